// What the ball-playing actions share: the ways of going to a point, how a player stands to the ball, and the calls by
// which two rivals for a loose ball keep each other informed. Points are whole pitch units. Main thread only.
#pragma once

#include <optional>

#include "game/match/ball/ball_path.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "game/match/player/decisions.h"
#include "lib/cmn/core/fixed_point.h"

constexpr int32_t kWaistHeight = 57;

// A 16.16 speed, from units a tick.
consteval int32_t unitsPerTick(double units) {
    return static_cast<int32_t>(units * kFixedOne);
}

// Unlike PLAYER_moveto, without slowing down for the point.
inline void runThrough(MatchPlayer& player, const Vec3& point) {
    LOCO_setwaypoint(player.mover, onGround(point));
}

// Runs through the point, and stays on it once he is there.
inline void steerTo(MatchPlayer& player, const Vec3& point) {
    if (LOCO_setwaypoint(player.mover, onGround(point))) PLAYER_moveto(player, point);
}

inline Vec3 withinLines(Vec3 point) {
    PITCH_clamp(point);
    return point;
}

inline int32_t distanceToBall(const MatchPlayer& player) {
    return player.mover.toBall.length;
}

inline int32_t distanceToTarget(const MatchPlayer& player) {
    return player.mover.toTarget.length;
}

inline bool ballDrawsAway(const MatchPlayer& player) {
    return distanceToBall(player) > player.mover.previousBallDistance;
}

inline bool anotherHoldsBall(const MatchPlayer& player) {
    return ball.holder && ball.holder != &player;
}

inline bool PLAYER_teamhasball(const MatchPlayer& player) {
    return ball.holder && ball.holder->team == player.team;
}

inline int32_t ticksToLowDrop() {
    return ball.lowdropstep - ball.nowstep;
}

inline int32_t ticksToHighDrop() {
    return ball.highdropstep - ball.nowstep;
}

// The ball's present position when its path does not reach that far.
Vec3 ballPositionIn(int32_t ticks, PathReach reach = PathReach::Predicted);
// Where he can meet the ball if it keeps that 16.16 velocity and stays on the pitch.
Interception meetRollingBall(const MatchPlayer& player, int32_t speed, int32_t velocityX, int32_t velocityZ);

// From the player's feet as the move starts to the ball at its contact.
MoveDisplacement contactOf(MoveId move);
// Bends the playing move by the offset, spread over that many ticks.
void driftBy(MatchPlayer& player, const Vec3& offset, int32_t ticks);
// Keeps the body turned to the ball, whichever way he steps.
void squareUpToBall(MatchPlayer& player);
void reserveBallIfHolder(MatchPlayer& player);
void dropBallReservation(const MatchPlayer& player);
// When the opposing key player has won the race, he lets go of the ball and needs a moment to recover.
bool yieldsToRival(MatchPlayer& player);

// Nothing for a computer player or a centred stick.
std::optional<int32_t> stickDirectionOf(const MatchPlayer& player);
// Whether he is a human who leaves high balls to the computer.
bool hasAutomaticHeaders(const MatchPlayer& player);

// What a player who goes for a loose ball is doing about it.
enum class RivalCall : int32_t {
    UnderHighBall = 1,
    AtLowDrop = 2,
    GoingForBall = 3,
    WaitingForDrop = 4,
    MakingWay = 5,
    TurnedAway = 6,
    RunningOn = 7,
};
// Tells the opposing key player, unless he has a more urgent call.
void callRival(const MatchPlayer& player, RivalCall call);
std::optional<PendingCall> takePendingCall(MatchPlayer& player);
