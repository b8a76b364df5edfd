// Animates one player: chooses his gait from his speed and turning, plays the moves that actions and
// scripts ask for, aims his head, and reports when a clip takes and releases the ball. Times are
// ticks and angles 1024ths of a turn. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/motion/motion_state.h"
#include "game/match/motion/move_id.h"
#include "game/match/motion/move_table_file.h"

struct PlayerAnim;
struct PlayerMover;

enum class Gait : uint8_t {
    Stand,
    Walk,
    Jog,
    Run,
    Sprint,
    BackSlow,
    BackFast,
    LeftSlow,
    LeftFast,
    RightSlow,
    RightFast,
    Forced,  // a move or a scripted motion carries the player
};

// The bend of a fresh runner, who runs upright; weariness adds to it.
constexpr int16_t kUprightBend = -14;

// PlayerAnim::modeFlags: the upper half of the mover's request flags.
constexpr int kAnimModeShift = 16;
constexpr uint32_t kAnimModeHoldingBall = 0x1;
constexpr uint32_t kAnimModePressing = 0x2;
constexpr uint32_t kAnimModeKeeperReady = 0x4;
constexpr uint32_t kAnimModeLimping = 0x8;
constexpr uint32_t kAnimModeAccelerating = 0x20;
constexpr uint32_t kAnimModeDecelerating = 0x40;
constexpr uint32_t kAnimModeGaitDecision = 0x80;
constexpr uint32_t kAnimModeAlert = 0x100;  // MoveId::StandAlert in place of MoveId::Stand
constexpr uint32_t kAnimModeBendToTarget = 0x200;
constexpr uint32_t kAnimModeHeadFollowsBody = 0x400;
constexpr uint32_t kAnimModeTrickTurns = 0x800;  // gait moves come from the second table
constexpr uint32_t kAnimModeKeeperRush = 0x1000;

// PlayerAnim::stateFlags.
constexpr uint8_t kAnimFacingFollowsMover = 0x1;
constexpr uint8_t kAnimCycle = 0x2;
constexpr uint8_t kAnimLocked = 0x4;
constexpr uint8_t kAnimMoverDriven = 0x8;
constexpr uint8_t kAnimBallHeld = 0x10;
constexpr uint8_t kAnimDecisionRequested = 0x20;
constexpr uint8_t kAnimScripted = 0x40;
constexpr uint8_t kAnimDecidesGait = 0x80;  // in ANIM_update, for the gait's clip has no events

// Chooses the row to play when one hands over or a loop wraps, and who is asked the time after
// that: `next` starts out empty.
struct MoveChain {
    MoveId (*choose)(MoveId current, MoveId suggested, MoveChain& next) = nullptr;

    bool operator==(const MoveChain&) const = default;
};

using AnimTimerCallback = void (*)(PlayerAnim& anim, MoveId move);

struct PlayerAnim {
    PlayerMover* mover = nullptr;
    const MoveRow* row = nullptr;
    MoveChain chain;
    AnimTimerCallback timerCallback = nullptr;
    MotionState* channel = nullptr;
    const MotionPose* pose = nullptr;  // the layer's own; never for drawing
    uint32_t modeFlags = 0;
    int32_t speedRequest = 0;  // 16.16 playback speed still to apply; 0 for none
    int16_t turnStep = 0;      // each update of a scripted move
    int16_t scriptedHeight = 0;
    int16_t baseBend = 0;  // while jogging or faster
    int16_t bend = 0;
    int16_t bendTarget = 0;
    int16_t lookAngle = 0;
    int16_t headAngle = 0;
    int16_t timer = 0;
    uint16_t holdUntil = 0;     // match tick; wraps
    uint16_t nextDecision = 0;  // match tick; wraps
    int16_t facing = 0;         // when the row started
    Gait gait = Gait::Stand;
    uint8_t stateFlags = 0;
    int32_t driftX = 0;  // 16.16 a tick
    int32_t driftZ = 0;
    int32_t driftTicks = 0;

    MoveId move() const { return row ? row->id : MoveId::None; }
    // A move has ended once it has handed over to a gait.
    bool moveEnded() const { return (stateFlags & kAnimCycle) != 0; }
    bool moveLocked() const { return (stateFlags & kAnimLocked) != 0; }
    bool holdsBall() const { return (stateFlags & kAnimBallHeld) != 0; }
};

enum class AnimReset { KeepChannel, Full };
enum class MoveStart { Fresh, Continuing };
enum class GaitMove { StopBall, CutLeft, CutRight, TurnBackLeft, TurnBackRight, StraightOn };

// Needs anim.mover. A full reset is for after the layer has been started or restarted.
void ANIM_reset(PlayerAnim& anim, AnimReset kind);

// The results are the row that plays.
MoveId ANIM_play(PlayerAnim& anim, MoveId move, MoveChain chain, MoveStart start, int32_t facing);
MoveId ANIM_playmove(PlayerAnim& anim, MoveId move, MoveChain chain, int32_t facing);
// False when the player's gait has no such move.
bool ANIM_playgaitmove(PlayerAnim& anim, GaitMove kind, int32_t facing);
// The id is a row's number or a registered list's entry; one that names no clip plays the standing
// row. A negative blend is the row's own.
int ANIM_playscripted(PlayerAnim& anim, int id, int32_t facing, int32_t startTick, int32_t blendTicks, bool mirror);
MoveId ANIM_choosegait(PlayerAnim& anim);

void ANIM_update(PlayerAnim& anim, PlayerMover& mover);
void ANIM_updatescripted(PlayerAnim& anim, PlayerMover& mover);
void ANIM_aimhead(PlayerAnim& anim, PlayerMover& mover, bool placed, const Vec3* lookPoint);

// Spreads an extra displacement of whole units over a forced move's next ticks.
bool ANIM_setdrift(PlayerAnim& anim, int32_t dx, int32_t dz, int32_t ticks);
// Both in whole units: where the move will leave the player, and where its clip has the ball.
Vec3 ANIM_predictend(const PlayerAnim& anim);
Vec3 ANIM_ballpoint(const PlayerAnim& anim);
int32_t ANIM_time(const PlayerAnim& anim);
int32_t ANIM_length(const PlayerAnim& anim);
int32_t ANIM_actiontime(const PlayerAnim& anim);
