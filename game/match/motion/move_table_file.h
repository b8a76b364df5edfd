// The move-table file, which the data builder shares: the rows that give each move its clip, blends
// and successors, and the names of all clips. Times are ticks and angles 1024ths of a turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/match/motion/motion_state.h"
#include "game/match/motion/move_id.h"

// MoveRow::flags.
constexpr uint32_t kMoveCycle = 0x1;  // a gait
constexpr uint32_t kMoveFacingFollowsMover = 0x2;
constexpr uint32_t kMoveMoverDriven = 0x4;     // else the clip's root carries the player
constexpr uint32_t kMovePassesOnFacing = 0x8;  // the next row starts from the channel's facing
constexpr uint32_t kMoveLocked = 0x10;         // the player takes no commands
constexpr uint32_t kMoveHasEvents = 0x40;      // set at load
constexpr uint32_t kMoveUnchecked = 0x80;      // never replaced by its fallback
constexpr int kMoveStartFlagsShift = 15;       // the channel's start flags lie above
constexpr uint32_t kMoveMirrored = kMotionMirrored << kMoveStartFlagsShift;
constexpr uint32_t kMoveLooping = kMotionLooping << kMoveStartFlagsShift;

struct MoveRow {
    MoveId id = MoveId::None;
    MoveId followOn = MoveId::Stand;
    MoveId fallback = MoveId::Stand;  // played when the clip is not available
    int16_t facingOffset = 0;
    std::string clipName;
    uint16_t blend = 0;
    uint16_t continueBlend = 0;  // also how long before its end a one-shot row hands over
    uint32_t flags = 0;
    const MotionEntry* clip = nullptr;  // found at load

    bool mirrored() const { return (flags & kMoveMirrored) != 0; }
};

struct MoveTableFile {
    std::vector<MoveRow> rows;  // kMoveRowCount of them
    std::vector<MotionEntry> motions;
};

// Nothing when the bytes are not a sound table.
std::optional<MoveTableFile> readMoveTableFile(std::span<const uint8_t> bytes);
std::vector<uint8_t> writeMoveTableFile(const MoveTableFile& table);
