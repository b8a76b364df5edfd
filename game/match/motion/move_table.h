// The match's catalogue of moves: it starts and steps the motion layer, and tells the action layer
// and the AI how long a move takes and where it meets the ball. Times are ticks, distances whole
// pitch units and angles 1024ths of a turn. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/match/motion/motion_state.h"
#include "game/match/motion/move_table_file.h"

// Runs at the end-near event of every move, after the ball has been released.
using MoveEventHook = void (*)();

enum class MoveFault {
    None,
    NoStates,  // the pool of motion states could not be had
    Table,     // the move table is damaged, or a row names a clip that it does not list
    Archive,   // the archive is damaged, or lacks a clip that the table lists
};

// What loading the layer found; true when it is loaded.
struct MoveLoad {
    MoveFault fault = MoveFault::None;
    std::string member;  // with Archive: the clip that is damaged or missing; empty when the bytes are no archive

    explicit operator bool() const { return fault == MoveFault::None; }
};

// Fails when the table or a clip is damaged, or a row can come to have no clip; the layer is then
// stopped. The archive's bytes must outlive the layer. After either call, reset every player in full.
MoveLoad ANIM_init(std::span<const uint8_t> archive, std::span<const uint8_t> moveTableFile, uint32_t memoryClass,
                   MoveEventHook hook);
MoveLoad ANIM_restart(std::span<const uint8_t> moveTableFile, std::span<const uint8_t> archive);
void ANIM_exit();
// The step is in 16.16 ticks.
void ANIM_step(int32_t step);
// Binds a second archive; an empty one releases it.
bool ANIM_setstreamed(std::span<const uint8_t> archive);

// A scenario's own motions, played by ANIM_playscripted.
constexpr uint32_t kMoveListMirrored = 0x8000;
constexpr int kMoveListMaxEntries = 128;

struct MoveListEntry {
    const MotionEntry* clip = nullptr;  // found at registration
    uint32_t flags = 0;
    std::string name;
};

using MoveList = std::span<MoveListEntry>;

// The id of the list's first entry, or nothing when there is no room. The list stays the caller's.
std::optional<int> ANIM_registerlist(MoveList list);
bool ANIM_unregisterlist(int firstId);

// MoveId::None reads as the standing row, here and below.
const MoveRow& ANIM_row(MoveId move);
MoveId ANIM_resolverow(MoveId move);
bool ANIM_rowavailable(MoveId move);

// -1 for a time that the clip does not have.
int32_t ANIM_rowduration(MoveId move);
int32_t ANIM_rowcontact(MoveId move);
int32_t ANIM_rowendnear(MoveId move);
int32_t ANIM_rowactiontime(MoveId move);

// A time in a move: one of these, or moveTick(n).
enum class MoveTime : int32_t { Start = 0, Contact = -100, EndNear = -99, Action = -98, End = -97 };

constexpr MoveTime moveTick(int32_t tick) {
    return static_cast<MoveTime>(tick);
}

enum class MovePoint { Root, Ball, Origin };

struct MoveDisplacement {
    int32_t ticks = -1;  // -1 when the clip lacks one of the times, or they are in the wrong order
    int32_t distance = 0;
    int32_t direction = 0;  // from the facing that the move is started with
};

constexpr int32_t kNoMoveTurn = 1024;

MoveDisplacement ANIM_rowdisplacement(MoveId move, MoveTime from, MoveTime to, MovePoint fromPoint, MovePoint toPoint);
// -1, kNoMoveTurn and false for a time that the clip does not have.
int32_t ANIM_rowballheight(MoveId move, MoveTime time);
int32_t ANIM_rowturnat(MoveId move, MoveTime time);
bool ANIM_rowpose(MoveId move, MoveTime time, BoneMatrices& matrices);

enum class ContactSide { Before, After };

// The velocity, in clip space, of the bone nearest the ball just before or after the action time.
// Each component fits a signed byte; all are 0 for a bone that never moves.
Vec3 ANIM_contactvelocity(MoveId move, ContactSide side);
