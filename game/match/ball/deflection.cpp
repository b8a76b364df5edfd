/*
 * Decides whether a loose ball strikes a player, and advises the current runner how to get round
 * others in his way. BALL_strikesplayer first asks mayDeflect, then tests the body or the limbs,
 * and on a hit records the touch before it kicks the ball away. The body test can also have the
 * engine end a step early so that a fast ball is not missed. PLAYER_steeraround works separately,
 * letting an ObstacleSearch go through the runner's own team and then the opponents. Both halves
 * take their context from enginestate.
 */
#include "game/match/ball/deflection.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/limbs.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kFarthestApproach = 342;
constexpr int32_t kHighestDeflection = 228;
constexpr int32_t kFarthestBlock = 228;
constexpr int32_t kLyingHeight = 28;
constexpr int32_t kBodyRadius = 15;
// Both how far ahead the path is examined and the longest wait that ticksUntilBlock returns.
constexpr int32_t kBlockLookAhead = 6;  // ticks

constexpr int32_t kSteeringRangeOfBall = 576;
constexpr int32_t kSteeringRange = 134;
constexpr int32_t kPersonalSpace = 54;
constexpr int32_t kStopShortBy = 38;
constexpr int32_t kPassingDistance = 70;
constexpr int32_t kKickOffMargin = 32;

// Such a player is spared deflections. A sweeping keeper counts only while he is outside the area
// at his own side.
bool isPlayingTheBall(const MatchPlayer& player) {
    const bool passIsForHisTeam = enginestate.lastplayer != nullptr && enginestate.lastplayer->team == player.team;
    if (passIsForHisTeam || player.team->passTarget == &player || ball.kicker == &player) return true;
    switch (player.action) {
        case ACT_KEEPER_CLAIM:
        case ACT_NONE:
        case ACT_RECEIVE: return true;
        case ACT_KEEPER_SWEEP: return !PITCH_inarea(player.team->side, player.pos());
        default: return false;
    }
}

bool mayDeflect(const MatchPlayer& player, DeflectionTest test) {
    if (matchclock.ticks < enginestate.deflectionLockout || ball.holder != nullptr) return false;
    const int32_t distance = player.mover.toBall.length;
    // The ball must have come nearer since the previous distance was taken, so one that is leaving
    // him cannot strike his body. The limb test does without this.
    const bool closingIn = distance < player.mover.previousBallDistance && distance <= kFarthestApproach;
    if (test == DeflectionTest::Body && !closingIn) return false;
    if (ball.position.y > kHighestDeflection || ball.velocity == Vec3{} || isPlayingTheBall(player)) return false;
    return ball.kicker == nullptr || !(CHAL_islunging(*ball.kicker) || CHAL_isstanding(*ball.kicker));
}

// Makes him the last man to have touched the ball.
void touchBall(MatchPlayer& player) {
    for (MatchTeam& team : matchteams) team.passTarget = nullptr;
    enginestate.lastplayer = nullptr;
    BALL_takepossession(player, false);
    BALL_release(player);
}

bool aboutToPassThrough(const MatchPlayer& player, int32_t reach) {
    Vec3 ahead;
    BALL_positionaheadcapped(kBlockLookAhead, PathReach::Predicted, ahead);
    const Vec3 travel = onGround(ahead - ball.position);
    // A path that does not reach that far yields the present position, so the travel is zero and
    // there is nothing to pass through.
    if (travel == Vec3{}) return false;
    // A direction at right angles to the travel. The angles to the ball now and later, measured
    // from it, differ in sign when the ball goes from one side of him to the other; a product of
    // zero or more means that it does not.
    const int32_t across = vectorangle(travel.z, -travel.x);
    const int32_t sideThen = foldangle(vectordirection(player.pos(), ahead) - across);
    const int32_t sideNow = foldangle(player.mover.ballAngle - across);
    if (sideThen * sideNow >= 0) return false;
    const PlanarVector& toBall = player.mover.toBall;
    // The length cannot be zero here, as BALL_hitsbody has already returned for distances within
    // reach.
    return std::abs((travel.z * toBall.dx - travel.x * toBall.dz) / toBall.length) <= reach;
}

int32_t ticksUntilBlock(const MatchPlayer& player, int32_t reach) {
    const bool alongX = ball.velocity.x > ball.velocity.z;
    const int32_t speed = std::abs(alongX ? ball.velocity.x : ball.velocity.z) >> 16;
    const int32_t distance = std::abs(alongX ? player.mover.toBall.dx : player.mover.toBall.dz);
    // With a distance of 40, a reach of 20 and a speed of 25, this gives 50 / 25, or 2 ticks. A
    // speed under one whole unit counts as 0 and takes the full six instead of dividing by it.
    return speed == 0 ? kBlockLookAhead : std::min((distance + reach / 2) / speed, kBlockLookAhead);
}

bool needsSteering(const MatchPlayer& runner) {
    if (inOpenPlay() || !runner.isHuman()) {
        // For a ball that goes over head height, the place where it drops to volley height matters
        // more than its target.
        const Vec3& play = ball.peakHeight() <= kPlayerHeight ? ball.target : ball.lowdropposition;
        if (vectordistance(runner.pos(), play) > kSteeringRangeOfBall) return false;
    }
    return runner.mover.speed() >= kFixedOne;
}

// Looks through the players near a runner for the one who blocks most of his way.
struct ObstacleSearch {
    MatchPlayer& runner;
    SteeringAdvice advice;
    int32_t widestBlock = 0;
    int32_t passingAngle = 0;

    // True when the other stands on the runner's target, which ends the search.
    bool consider(MatchPlayer& other) {
        if (&other == &runner || playerdistance(runner, other) > kSteeringRange) return false;
        PlayerMover& mover = runner.mover;
        const PlanarVector toOther = vectorbearing(runner.pos(), other.pos());
        if (!(mover.flags & kMoverWaypointActive) && vectordistance(other.pos(), mover.target) <= kPersonalSpace) {
            // The point lies 38 units from the other man, on the side that the runner comes from.
            advice = {true, pointatangle(other.pos(), kStopShortBy, toOther.angle - kHalfTurn), &other};
            return true;
        }
        if (mover.toTarget.length == 0) return false;
        // Half the angle that the other takes up in the runner's view, so nearer men block more:
        // at a distance of 108 it is 30 degrees. He is in the way only if the course to the target
        // falls within it.
        const int32_t block = arcsinratio(kPersonalSpace, toOther.length);
        const int32_t offCourse = foldangle(LOCO_targetangle(mover) - toOther.angle);
        if (block > widestBlock && std::abs(offCourse) < block) {
            widestBlock = block;
            // Passes on the side of the obstacle to which the course already leans.
            passingAngle = offCourse < 0 ? toOther.angle - block : toOther.angle + block;
            advice.obstacle = &other;
        }
        return false;
    }

    bool consider(const MatchTeam& team) {
        return std::ranges::any_of(team.onPitch(), [this](MatchPlayer* other) { return consider(*other); });
    }
};

void stayInOwnHalf(const MatchTeam& team, SteeringAdvice& advice) {
    // With a forward of 1, a z of 10 is moved back to -32; with a forward of -1, a z of -10
    // becomes 32.
    if (advice.point.z * team.forward() <= -kKickOffMargin) return;
    advice.point.z = -kKickOffMargin * team.forward();
    advice.runThere = true;
}

}  // namespace

bool BALL_strikesplayer(MatchPlayer& player, DeflectionTest test) {
    if (!mayDeflect(player, test)) return false;
    if (test == DeflectionTest::Body) {
        if (!BALL_hitsbody(player)) return false;
        touchBall(player);
        KICK_randomdeflect(player);
        return true;
    }
    const auto contact = BALL_hitslimbs(player);
    if (!contact) return false;
    touchBall(player);
    KICK_deflect(&player, contact->normal, kFixedOne / 2, KickValue::Rebound);
    return true;
}

bool BALL_hitsbody(const MatchPlayer& player) {
    const bool lying = player.playerflags.has(PlayerFlag::Down) || CHAL_islunging(player);
    const int32_t distance = player.mover.toBall.length;
    if (ball.position.y > (lying ? kLyingHeight : kPlayerHeight) || distance > kFarthestBlock) return false;
    // 5 + 15 with the usual ball radius, so a ball within 20 units hits him.
    const int32_t reach = ball.radius + kBodyRadius;
    if (distance <= reach) return true;

    // A long step could carry the ball clean through him, so end one where it arrives.
    if (matchclock.ticks <= enginestate.blockCheckTime && aboutToPassThrough(player, reach)) {
        ENG_scheduletime(ticksUntilBlock(player, reach));
        // Closes this branch once a step end has been asked for, until a new check time is set.
        // The result is still false, since the ball has not reached him yet.
        enginestate.blockCheckTime = 0;
    }
    return false;
}

uint32_t ENG_lockdeflections(int32_t ticks) {
    const uint32_t until = matchclock.ticks + ticks;
    // A shorter lock never cuts a longer one: at tick 480 with a lock until 500, asking for 10
    // leaves 500 in place, yet returns 490.
    enginestate.deflectionLockout = std::max(enginestate.deflectionLockout, until);
    return until;
}

SteeringAdvice PLAYER_steeraround() {
    MatchPlayer* const runner = enginestate.currentPlayer;
    if (runner == nullptr) return {};
    ObstacleSearch search{*runner, {.point = runner->mover.activeTarget()}};
    SteeringAdvice& advice = search.advice;
    if (!needsSteering(*runner)) return advice;

    // The opponents are searched only if no team-mate ended the search; the widest block carries
    // over from one team to the other.
    if (!search.consider(*runner->team)) search.consider(*runner->team->opponents);
    // The angle is applied from the obstacle's position, so the point lies beyond him and to one
    // side: at a block of 30 degrees, about 61 units on and 35 across.
    if (search.widestBlock > 0)
        advice.point = pointatangle(advice.obstacle->pos(), kPassingDistance, search.passingAngle);
    // Comes after the detour, which could otherwise lead over the halfway line.
    if (enginestate.playstate == PlayState::KickOff) stayInOwnHalf(*runner->team, advice);
    advice.point.y = runner->mover.target.y;
    return advice;
}
