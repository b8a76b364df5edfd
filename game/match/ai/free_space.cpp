/*
 * Finds a point to which an attacker can run to be free. The first guess depends on the opponents
 * given: none, one or both. A team-mate close to the player then replaces it with a step to the
 * side, and a run too far off the attack becomes a short one. The margins come last, so that they
 * bind whichever point was chosen before.
 */
#include "game/match/ai/free_space.h"

#include <algorithm>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"

namespace {

constexpr int32_t kDeepInArea = 96;
constexpr int32_t kLeastGapAngle = 43;
constexpr int32_t kCrowdedWithin = 288;
constexpr int32_t kWidestRun = 199;
constexpr int32_t kOffTouchLine = 576;
constexpr int32_t kOffGoalLine = 288;

enum class Turn { Positive, Negative };

Turn randomTurn() {
    return (matchrandom() & 1) != 0 ? Turn::Negative : Turn::Positive;
}

Vec3 straightAhead(const MatchPlayer& player, int32_t distance) {
    return player.pos() + Vec3{0, 0, distance * player.team->forward()};
}

Vec3 towardsNearPost(const MatchPlayer& player, int32_t distance) {
    const Vec3 post = {player.pos().x < 0 ? -pitch.goalhalfwidth : pitch.goalhalfwidth, 0,
                       opposingGoalLine(*player.team)};
    return pointatangle(player.pos(), distance, vectordirection(player.pos(), post));
}

// The point that is equally far from both, unless running straight on already leaves the other behind.
Vec3 SPACE_sidestep(const MatchPlayer& player, const MatchPlayer& other, int32_t distance, Turn turn) {
    const int32_t sign = turn == Turn::Positive ? 1 : -1;
    // Player, other and point form a triangle with two equal sides, so the angle off the other has
    // the cosine playerdistance / (2 * distance). With both distances equal that is 1/2: the
    // arcsine is a twelfth of a turn and the swerve a sixth.
    const int32_t swerve = kQuarterTurn - arcsinratio(playerdistance(player, other), 2 * distance);
    const int32_t direction = playerangle(player, other) + sign * swerve;
    // With a positive turn and the other at -300 off the attack, a swerve of 171 gives -129. That
    // is still on the other's side of straight on, so straight on is taken.
    if (foldangle(direction - attackDirection(*player.team)) * sign < 0) return straightAhead(player, distance);
    return pointatangle(player.pos(), distance, direction);
}

bool aloneInEndZone(const MatchPlayer& player, int32_t distance) {
    if (depthFor(*player.team, player.pos()) <= pitch.penaltyline + kDeepInArea) return false;
    const int32_t front = pitch.penaltyline * player.team->forward();
    const int32_t back = opposingGoalLine(*player.team);
    // Ordered by min and max, because the goal line has the smaller z for a team attacking -z.
    const PitchBox endZone = {-pitch.halfwidth, pitch.halfwidth, std::min(front, back), std::max(front, back)};
    return !SIDE_opponentinbox(player, endZone, distance, kGoalkeeperPlace);
}

// Bearings as the team sees them, from the way it attacks, so that both ends of the pitch find the same gap.
int32_t bearingInFrame(const MatchPlayer& player, const MatchPlayer& other) {
    return foldangle(playerangle(player, other) - attackDirection(*player.team));
}

Vec3 pastBoth(const MatchPlayer& player, const MatchPlayer& first, const MatchPlayer& second, int32_t distance) {
    // The one on his own -x side keeps that side even straight behind him (-512), so that the gap across the front
    // is measured from there.
    const int32_t firstDirection = wrapangle(bearingInFrame(player, first));
    const int32_t gap = bearingInFrame(player, second) - firstDirection;  // the second is on his +x side, so never -512
    if (gap > kLeastGapAngle) {
        // Through the middle of the gap: bearings of -100 and 150 make it 250 wide, and he runs at
        // 25 off the attack.
        return pointatangle(player.pos(), distance, attackDirection(*player.team) + firstDirection + gap / 2);
    }
    if (standsInFinalThird(player)) return towardsNearPost(player, distance);
    const Turn turn = randomTurn();
    // Round the outside of one of them: a positive turn goes past the second, a negative one past
    // the first.
    return SPACE_sidestep(player, turn == Turn::Positive ? second : first, distance, turn);
}

const MatchPlayer* nearestTeamMate(const MatchPlayer& player, const Vec3& point) {
    const MatchPlayer* nearest = nullptr;
    for (const MatchPlayer* mate : player.team->onPitch()) {
        if (mate == &player || mate->isGoalkeeper() || !mate->isAvailable()) continue;
        if (!nearest || vectordistance(mate->pos(), point) < vectordistance(nearest->pos(), point)) nearest = mate;
    }
    return nearest;
}

Vec3 withinMargins(const MatchPlayer& player, Vec3 point, int32_t distance) {
    const int32_t widest = pitch.halfwidth - kOffTouchLine;
    const int32_t deepest = pitch.halflength - kOffGoalLine;
    if (std::abs(point.z) > deepest) {
        // A point too near a goal line is dropped for the player's own place. Only a wide player
        // still moves, straight on in his own half and infield elsewhere.
        point = player.pos();
        if (std::abs(point.x) > widest && standsInOwnHalf(player)) {
            point = straightAhead(player, distance);
        } else if (std::abs(point.x) > widest) {
            point.x += point.x > 0 ? -distance : distance;
        }
    } else if (std::abs(point.x) > widest) {
        point = straightAhead(player, distance);
    }
    // His own place may itself lie outside the margins, hence the clamp. It needs both limits to
    // be at least 0.
    return {std::clamp(point.x, -widest, widest), 0, std::clamp(point.z, -deepest, deepest)};
}

}  // namespace

Vec3 SPACE_freepoint(const MatchPlayer& player, const MatchPlayer* first, const MatchPlayer* second, int32_t distance) {
    Vec3 point;
    if ((!first && !second) || distance == 0) {
        point = towardsNearPost(player, distance);
    } else if (!first || !second) {
        // Away from the lone opponent, so the turn is the reverse of the one in pastBoth.
        point = SPACE_sidestep(player, first ? *first : *second, distance, first ? Turn::Positive : Turn::Negative);
    } else if (aloneInEndZone(player, distance)) {
        // The halved distance also holds for the steps further down.
        distance /= 2;
        point = straightAhead(player, -distance);
    } else {
        point = pastBoth(player, *first, *second, distance);
    }

    const MatchPlayer* const mate = nearestTeamMate(player, point);
    // The mate is the one nearest to the point, but the crowding is measured from the player.
    if (mate && playerdistance(player, *mate) <= kCrowdedWithin)
        point = SPACE_sidestep(player, *mate, distance, randomTurn());
    // Measured from the way the team attacks: taken from +z for both teams, nothing towards -z would ever pass.
    if (anglebetween(vectordirection(player.pos(), point), attackDirection(*player.team)) >= kWidestRun) {
        point = pointatangle(player.pos(), distance / 2, player.mover.facing);
    }
    return withinMargins(player, point, distance);
}
