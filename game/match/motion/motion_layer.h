// What the move table and the player animation share while a match is loaded. Nothing outside this
// folder includes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "game/match/motion/gait_tables.h"
#include "game/match/motion/move_table.h"

constexpr int kMoveListSlots = 99;

struct MotionLayer {
    MoveTableFile table;
    std::span<const uint8_t> streamedArchive;
    MoveEventHook moveEventHook = nullptr;
    int32_t headTurnLimit = 0;  // in this step
    MotionPose sharedPose{};
    GaitTables gaits;
    std::array<std::optional<MoveList>, kMoveListSlots> lists{};
    int lastListSlot = 0;
};

extern MotionLayer motionlayer;

// Null for an id that names no entry of a registered list.
const MoveListEntry* findMoveListEntry(int id);
