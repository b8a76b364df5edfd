/*
 * Chooses a gait from speed and turn class, and prepares the tables that turn style and gait into
 * a move. ANIM_preparegaits resolves the fixed rows against the loaded move table and measures the
 * straight ones; gaitStyleFor then selects a row and gaitFor a column. gaitFor takes the gait of
 * the moment as input, so that a player near a limit does not flicker between two gaits. Nothing
 * here keeps state between calls.
 */
#include "game/match/motion/gait_tables.h"

#include <algorithm>

#include "game/match/motion/move_table.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

using enum MoveId;

constexpr int kReferenceSpeedShift = 5;  // reference speeds are whole 2048ths
constexpr int kFastSideStepSpeed = 3;

// For each current gait, the least whole speed for jogging, running and sprinting.
struct GaitBands {
    int jog, run, sprint;
};

// clang-format off
constexpr std::array<GaitBands, kGaitCount> kForwardBands = {{
    {3, 5, 8}, {4, 5, 8}, {2, 5, 8}, {2, 4, 9}, {3, 5, 7},  // from standing to sprinting
    {4, 5, 8}, {2, 6, 8},                                   // backwards
    {4, 5, 8}, {2, 6, 9},                                   // to the left
    {4, 5, 8}, {2, 6, 8},                                   // to the right
}};

// By GaitStyle, then by Gait.
constexpr GaitRows kStraightRows = {{
    {Stand, Walk, Jog, Run, Sprint,
     WalkBackwards, JogBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {Stand, Walk, Limp, Limp, Limp,
     WalkBackwards, WalkBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {KeeperReady, Walk, Jog, Run, Sprint,
     WalkBackwards, JogBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {KeeperReady, KeeperRushWalk, KeeperRushJog, KeeperRushRun, Sprint,
     KeeperRushBackwards, KeeperRushBackwards, KeeperRushLeft, KeeperRushLeft, KeeperRushRight, KeeperRushRight},
    {HoldStand, HoldWalk, HoldWalk, HoldWalk, HoldWalk,
     HoldWalkBackwards, HoldWalkBackwards, HoldWalk, HoldWalk, HoldWalk, HoldWalk},
    {PressStand, PressWalk, PressJog, Run, Sprint,
     PressWalkBackwards, PressJogBackwards, PressStepLeft, PressSkipLeft, PressStepRight, PressSkipRight},
}};

// The standing column equals the straight table's, so no turn shows without movement. Sprinting
// borrows RunTurnLeft, except when limping or holding the ball, where the straight clips stay.
constexpr GaitRows kTurningLeftRows = {{
    {Stand, WalkTurnLeft, JogTurnLeft, RunTurnLeft, RunTurnLeft,
     WalkBackwards, JogBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {Stand, WalkTurnLeft, Limp, Limp, Limp,
     WalkBackwards, WalkBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {KeeperReady, WalkTurnLeft, JogTurnLeft, RunTurnLeft, RunTurnLeft,
     WalkBackwards, JogBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {KeeperReady, KeeperRushWalk, KeeperRushJog, KeeperRushRun, RunTurnLeft,
     WalkBackwards, JogBackwards, KeeperRushLeft, KeeperRushLeft, KeeperRushRight, KeeperRushRight},
    {HoldStand, HoldWalk, HoldWalk, HoldWalk, HoldWalk,
     HoldWalkBackwards, HoldWalkBackwards, HoldWalk, HoldWalk, HoldWalk, HoldWalk},
    {PressStand, PressWalk, PressJog, RunTurnLeft, RunTurnLeft,
     PressWalkBackwards, PressJogBackwards, PressStepLeft, PressStepLeft, PressStepRight, PressStepRight},
}};

// The keeper on his guard leans the same way into both turns.
constexpr GaitRows kTurningRightRows = {{
    {Stand, WalkTurnRight, JogTurnRight, RunTurnRight, RunTurnRight,
     WalkBackwards, JogBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {Stand, WalkTurnRight, Limp, Limp, Limp,
     WalkBackwards, WalkBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {KeeperReady, WalkTurnLeft, JogTurnLeft, RunTurnLeft, RunTurnLeft,
     WalkBackwards, JogBackwards, SideStepLeft, SideSkipLeft, SideStepRight, SideSkipRight},
    {KeeperReady, KeeperRushWalk, KeeperRushJog, KeeperRushRun, RunTurnRight,
     WalkBackwards, JogBackwards, KeeperRushLeft, KeeperRushLeft, KeeperRushRight, KeeperRushRight},
    {HoldStand, HoldWalk, HoldWalk, HoldWalk, HoldWalk,
     HoldWalkBackwards, HoldWalkBackwards, HoldWalk, HoldWalk, HoldWalk, HoldWalk},
    {PressStand, PressWalk, PressJog, RunTurnRight, RunTurnRight,
     PressWalkBackwards, PressJogBackwards, PressStepLeft, PressStepLeft, PressStepRight, PressStepRight},
}};

// None stands in the JogBackwards, SideSkipLeft and SideSkipRight columns, so those gaits have no
// such move.
constexpr MovesByGait kStopBallMoves =
    {StopBall, StopBall, StopBall, StopBall, StopBall, StopBall, None, StopBall, None, StopBall, None};

// Fills the six backward and sideways columns with None, so these moves grow only out of standing
// or going forwards.
constexpr MovesByGait forwardsOnly(MoveId stand, MoveId walk, MoveId jog, MoveId run, MoveId sprint) {
    return {stand, walk, jog, run, sprint, None, None, None, None, None, None};
}

// By GaitMove.
constexpr GaitMoveRows kPlainMoves = {
    kStopBallMoves,
    forwardsOnly(None, None, JogCutLeft, RunCutLeft, RunCutLeft),
    forwardsOnly(None, None, JogCutRight, RunCutRight, RunCutRight),
    forwardsOnly(WalkTurnBackLeft, WalkTurnBackLeft, JogTurnBackLeft, RunTurnBackLeft, SprintTurnBackLeft),
    forwardsOnly(WalkTurnBackRight, WalkTurnBackRight, JogTurnBackRight, RunTurnBackRight, SprintTurnBackRight),
    forwardsOnly(None, None, None, None, None),
};

// Differs from the plain table in the two cut rows and in standing, where it has no turn back.
constexpr GaitMoveRows kTrickMoves = {
    kStopBallMoves,
    forwardsOnly(None, None, StepOverGoLeft, FeintAndCutLeft, SpinLeft),
    forwardsOnly(None, None, StepOverGoRight, FeintAndCutRight, SpinRight),
    forwardsOnly(None, WalkTurnBackLeft, JogTurnBackLeft, RunTurnBackLeft, SprintTurnBackLeft),
    forwardsOnly(None, WalkTurnBackRight, JogTurnBackRight, RunTurnBackRight, SprintTurnBackRight),
    forwardsOnly(None, None, None, None, None),
};
// clang-format on

GaitRows resolvedGaits(GaitRows rows) {
    for (MovesByGait& style : rows) std::ranges::transform(style, style.begin(), ANIM_resolverow);
    return rows;
}

// A move that falls back to a gait is no move at all.
GaitMoveRows resolvedMoves(GaitMoveRows rows) {
    // The flags are read after resolving, so a replacement that is itself a one-off move is kept,
    // while one that cycles becomes None.
    for (MovesByGait& kind : rows) {
        for (MoveId& move : kind) {
            if (move == None) continue;
            move = ANIM_resolverow(move);
            if (ANIM_row(move).flags & kMoveCycle) move = None;
        }
    }
    return rows;
}

// Needs ticks above 0 to divide; other rows get 0. A clip that covers 100 units in 30 ticks gives
// 218453, cut to 218432, or about 3.33 units a tick.
int32_t referenceSpeed(MoveId move) {
    const MoveDisplacement cycle =
        ANIM_rowdisplacement(move, MoveTime::Start, MoveTime::End, MovePoint::Root, MovePoint::Root);
    if (cycle.ticks <= 0) return 0;
    return cycle.distance * kFixedOne / cycle.ticks >> kReferenceSpeedShift << kReferenceSpeedShift;
}

// Rounds to the nearest whole speed, so 2.5 counts as 3. A speed of 0.4 rounds to 0, but if it is
// above the creep speed it counts as 1, so that he does not slide along standing.
int wholeSpeed(int32_t speed) {
    const int rounded = (speed + kFixedOne / 2) >> 16;
    return rounded == 0 && speed > kMoverCreepSpeed ? 1 : rounded;
}

}  // namespace

GaitTables ANIM_preparegaits() {
    GaitTables tables{.straight = resolvedGaits(kStraightRows),
                      .turningLeft = resolvedGaits(kTurningLeftRows),
                      .turningRight = resolvedGaits(kTurningRightRows),
                      .plainMoves = resolvedMoves(kPlainMoves),
                      .trickMoves = resolvedMoves(kTrickMoves)};
    // Runs after the rows are resolved, so that a fallback clip is measured by its own travel.
    // Turning rows get no speeds.
    for (int style = 0; style < kGaitStyleCount; ++style) {
        std::ranges::transform(tables.straight[style], tables.referenceSpeeds[style].begin(), referenceSpeed);
    }
    return tables;
}

// The first matching flag wins, so the order matters: a limping player who holds the ball shows
// HoldingBall, and limping counts only when no other style applies.
GaitStyle gaitStyleFor(uint32_t modeFlags) {
    if (modeFlags & kAnimModeKeeperReady) return GaitStyle::KeeperReady;
    if (modeFlags & kAnimModeHoldingBall) return GaitStyle::HoldingBall;
    if (modeFlags & kAnimModePressing) return GaitStyle::Pressing;
    if (modeFlags & kAnimModeKeeperRush) return GaitStyle::KeeperRush;
    if (modeFlags & kAnimModeLimping) return GaitStyle::Limping;
    return GaitStyle::Plain;
}

// `current` must lie below Gait::Forced, since it indexes the bands. It affects forward movement
// alone; backward and sideways steps change at the same speed from any gait.
Gait gaitFor(const PlayerMover& mover, Gait current) {
    const int speed = wholeSpeed(mover.speed());
    if (speed <= 0) return Gait::Stand;

    const bool fast = speed >= kFastSideStepSpeed;
    if (mover.turnClass == TurnClass::Backwards) return fast ? Gait::BackFast : Gait::BackSlow;
    if (mover.turnClass == TurnClass::Sideways) {
        // Facing 0 and heading -256 give 256, a step to the left; heading 256 gives -256, to the
        // right.
        if (wrapangle(mover.facing - mover.heading) > 0) return fast ? Gait::LeftFast : Gait::LeftSlow;
        return fast ? Gait::RightFast : Gait::RightSlow;
    }
    // At speed 4 a walking or jogging player jogs, while one who already runs keeps running; at 7
    // a sprinter goes on sprinting, where a runner needs 9 to start.
    const GaitBands& bands = kForwardBands[static_cast<int>(current)];
    if (speed >= bands.sprint) return Gait::Sprint;
    if (speed >= bands.run) return Gait::Run;
    return speed >= bands.jog ? Gait::Jog : Gait::Walk;
}
