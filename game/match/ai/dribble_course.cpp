/*
 * Works out the angle at which a computer player runs with the ball, and judges whether the wing
 * lane is open and how many opponents close off a direction. The wanted way is bent round the
 * chaser, or away from him, and then kept inside the pitch unless a trick stands. The trick and
 * the sprint are left on the player; the angle is returned.
 */
#include "game/match/ai/dribble_course.h"

#include <algorithm>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/evasion.h"
#include "game/match/player/actions.h"

namespace {

constexpr int32_t kTurnOutWithin = 320;
constexpr int32_t kNearLine = 128;
constexpr int32_t kLaneHalfAngle = 43;     // an opponent this far off the wing lane, or less, closes it
constexpr int32_t kTurnsAwayBeyond = 185;  // off the chaser, when he holds the ball up
constexpr int32_t kWidestSwerve = 100;     // off his own way, round a chaser who is not in it
constexpr int32_t kCloseAhead = 288;       // an opponent this near and within kCloseAheadAngle is in the way
constexpr int32_t kCloseAheadAngle = 199;
constexpr int32_t kAtHand = 144;  // an opponent this near is in the way wherever he stands

// Closed down in front of the area, he turns out and back.
int32_t wantedDirection(const MatchPlayer& player, const Chaser& chaser) {
    const bool crowdedOut = chaser.distance < kTurnOutWithin &&
                            depthFor(*player.team, player.pos()) > pitch.quarterlength &&
                            std::abs(player.pos().x) < pitch.penaltyhalfwidth;
    if (!crowdedOut) return runningDirection(player);
    return vectordirection(player.pos(), wingLanePoint(player, pitch.thirdline[player.team->side]));
}

void considerTrick(MatchPlayer& player, const Chaser& chaser) {
    if (!chaser.player) return;
    const std::optional<MoveId> trick =
        EVADE_choosemove(player, *chaser.player, chaser.distance, chaser.direction - player.mover.facing,
                         chaser.player->mover.facing - player.mover.heading);
    // AI_dribbledirection reads this word straight afterwards, to decide whether to skip the line
    // and sprint checks. Without a chaser the early return leaves the earlier word standing.
    player.trickword = trick ? static_cast<int32_t>(*trick) : kNoTrick;
    player.trickDirection = chaser.direction;
}

int32_t keptOnPitch(const MatchPlayer& player, int32_t direction) {
    const bool byTouchLine = std::abs(ball.position.x) > pitch.halfwidth - kNearLine;
    const bool byGoalLine = std::abs(ball.position.z) > pitch.halflength - kNearLine;
    const bool towardsPlusZ = std::abs(direction) <= kQuarterTurn;
    if (byTouchLine && !byGoalLine && direction * ball.position.x > 0) return towardsPlusZ ? 0 : kHalfTurn;
    const bool mustStayIn = standsInOwnHalf(player) || std::abs(player.pos().x) <= pitch.goalhalfwidth;
    if (byGoalLine && !byTouchLine && mustStayIn && towardsPlusZ == (ball.position.z > 0)) {
        return direction < 0 ? -kQuarterTurn : kQuarterTurn;
    }
    return direction;
}

bool hasRoomToSprint(const MatchPlayer& player, const Chaser& chaser, int32_t direction) {
    const MatchTeam& team = *player.team;
    if (anglebetween(chaser.direction, direction) <= kSixthTurn ||
        anglebetween(player.mover.heading, direction) > kTwelfthTurn || standsInOwnHalf(player) ||
        team.markingMode == 0) {
        return false;
    }
    // Past the penalty line he sprints only from outside the width of the area, on a course at
    // least a sixth of a turn off the attack.
    const bool cutsInside = std::abs(player.pos().x) >= pitch.penaltyhalfwidth &&
                            anglebetween(direction, attackDirection(team)) >= kSixthTurn;
    return depthFor(team, player.pos()) <= pitch.penaltyline || cutsInside;
}

}  // namespace

int32_t AI_dribbledirection(MatchPlayer& player, const Chaser& chaser, bool holdUp) {
    const int32_t wanted = wantedDirection(player, chaser);
    const int32_t offChaser = foldangle(wanted - chaser.direction);
    // 0 counts as negative, so a wanted way straight through the chaser is bent to the negative
    // side.
    const int32_t side = offChaser > 0 ? 1 : -1;
    const int32_t dodge = dodgeAngle(chaser.distance);
    int32_t direction = 0;
    if (holdUp && std::abs(offChaser) > kTurnsAwayBeyond) {
        // Straight away from the chaser, eased by the dodge towards the side he wanted: chaser at
        // 0, wanted 300 and dodge 100 give -612, which folds to 412.
        direction = chaser.direction - kHalfTurn - side * dodge;
    } else {
        // A chaser in the way is passed by the full dodge: with him at 0, 50 wanted and a dodge of
        // 120, the run is at 120. One further off only bends the wanted way, by 100 at most: 300
        // becomes 400.
        direction = std::abs(offChaser) <= kSixthTurn ? chaser.direction + side * dodge
                                                      : wanted + side * std::min(dodge, kWidestSwerve);
        considerTrick(player, chaser);
    }
    direction = foldangle(direction);
    if (player.trickword != kNoTrick) return direction;
    direction = keptOnPitch(player, direction);
    if (hasRoomToSprint(player, chaser, direction)) PLAYER_startsprint(player);
    return direction;
}

std::optional<int32_t> AI_winglaneclear(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    const int32_t wideFrom = team.teamstyle == 1 ? pitch.halfwidth - pitch.width / 6 : pitch.quarterwidth;
    if (std::abs(player.pos().x) < wideFrom) return std::nullopt;
    const PlanarVector lane = vectorbearing(player.pos(), wingLanePoint(player, opposingGoalLine(team)));
    const bool blocked = std::ranges::any_of(team.opponents->onPitch(), [&](const MatchPlayer* opponent) {
        // Opponents in the far half of the lane do not close it.
        return !opponent->isGoalkeeper() && isFit(*opponent) && playerdistance(player, *opponent) < lane.length / 2 &&
               anglebetween(playerangle(player, *opponent), lane.angle) <= kLaneHalfAngle;
    });
    return blocked ? std::nullopt : std::optional(lane.angle);
}

int32_t AI_countahead(const MatchPlayer& player, int32_t goalDirection) {
    const auto inTheWay = [&](const MatchPlayer* opponent) {
        if (opponent->isGoalkeeper() || opponent->anim.moveLocked()) return false;
        const int32_t offset = anglebetween(playerangle(player, *opponent), goalDirection);
        const int32_t distance = playerdistance(player, *opponent);
        return offset <= kTwelfthTurn || (distance <= kCloseAhead && offset <= kCloseAheadAngle) || distance <= kAtHand;
    };
    return static_cast<int32_t>(std::ranges::count_if(player.team->opponents->onPitch(), inTheWay));
}
