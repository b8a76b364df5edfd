// Man marking: opponents who come near the penalty area are picked up, and let go when they leave.
#include <algorithm>

#include "game/match/ai/team_ai.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/control/places.h"
#include "game/match/engine/searches.h"

namespace {

constexpr int32_t kFreshMarkTicks = 2 * kTicksPerSecond;
constexpr int32_t kSpareDefenderRange = 240;
constexpr std::array kZoneMargins = {144, 144, 192, 240, 240};  // by mentality
constexpr int32_t kPressSlack = 48;

// How far the marking zone reaches beyond the penalty area. It is larger for letting go than for picking up.
struct Zone {
    int32_t beside;
    int32_t inFront;
};

constexpr Zone kPickUpZone = {144, 240};
constexpr Zone kLetGoZone = {192, 288};

void endOwnPair(MatchPlayer& marker) {
    TEAMAI_unmark(marker.markTarget);
    marker.markTarget = nullptr;
}

void reserve(MatchPlayer& player) {
    player.playerflags.set(PlayerFlag::Reserved);
}

bool keepsHisMan(const MatchPlayer& marker) {
    return marker.markTimer > 0 || !marker.playerflags.has(PlayerFlag::OutOfPosition) ||
           marker.markTarget == marker.team->opponents->mostAdvanced ||
           (marker.action != ACT_STAND && marker.action != ACT_POSITION);
}

// Returns how many defenders are marking.
int32_t reviewPairs(MatchTeam& team) {
    int32_t defenders = 0;
    for (MatchPlayer* player : team.onPitch()) {
        if (player->markTimer > 0) player->markTimer -= matchclock.stepticks;
        player->playerflags.clear(PlayerFlag::Reserved);
        if (team.markingMode == 0) endOwnPair(*player);
        if (!player->markTarget) continue;
        if (playsInDefence(*player)) ++defenders;
        if (keepsHisMan(*player)) reserve(*player);
    }
    return defenders;
}

// The search for the spare man passes over players held to their men this pass (a fresh pair, a man in position, ...)
// and players lying down, as every nearest-player search does, so a pair held this pass is never broken to free a
// sweeper. The man it finds may have no pair at all.
void freeSpareDefender(MatchTeam& team) {
    int32_t distance = 0;
    MatchPlayer* const spare = SIDE_nearest(pitch.penaltyspot[team.side], team, kGoalkeeperPlace, &distance);
    if (!spare || distance <= kSpareDefenderRange) return;
    endOwnPair(*spare);
    reserve(*spare);
}

bool needsNoMarker(const MatchTeam& team, const MatchPlayer& opponent) {
    return opponent.isGoalkeeper() || !isFit(opponent) || &opponent == opponent.team->keyPlayer ||
           &opponent == ball.holder || opponent.action == ACT_FETCH_BALL || opponent.action == ACT_SET_PIECE ||
           &opponent == team.manMarked;
}

// Positive inside the zone.
int32_t intoZone(const MatchTeam& team, const Vec3& point, const Zone& zone) {
    if (std::abs(point.x) > pitch.penaltyhalfwidth + zone.beside) return -1;
    return depthFor(*team.opponents, point) - (pitch.penaltyline - kZoneMargins[team.mentality] - zone.inFront);
}

// An all-out attack also marks opponents deep in their own half.
bool shouldLetGo(const MatchTeam& team, const MatchPlayer& opponent) {
    const bool pressedHigh =
        team.mentality == MentalityAllOutAttack && depthFor(team, opponent.pos()) >= pitch.length / 6 - kPressSlack;
    return intoZone(team, opponent.pos(), kLetGoZone) < 0 && !pressedHigh;
}

bool shouldPickUp(const MatchTeam& team, const MatchPlayer& opponent) {
    const Vec3& heading = opponent.mover.target;
    if (intoZone(team, opponent.pos(), kPickUpZone) > 0 && intoZone(team, heading, kPickUpZone) > 0) return true;
    return team.mentality == MentalityAllOutAttack &&
           depthFor(team, opponent.pos()) > pitch.quarterlength - kPressSlack &&
           depthFor(team, heading) > pitch.penaltyline;
}

void pickUp(MatchTeam& team, MatchPlayer& opponent) {
    MatchPlayer* marker = SIDE_goalsidereach(opponent.mover.target, team, kGoalkeeperPlace);
    if (!marker) marker = SIDE_nearest(opponent.mover.target, team, kGoalkeeperPlace);
    if (!marker) return;
    endOwnPair(*marker);
    reserve(*marker);
    TEAMAI_mark(marker, &opponent);
}

void markNearestFirst(MatchTeam& team) {
    auto sorted = team.opponents->players;
    const auto opponents = std::span(sorted).first(team.opponents->playerCount);
    std::ranges::sort(opponents, {},
                      [](const MatchPlayer* each) { return std::pair(each->mover.toBall.length, each->number); });
    for (MatchPlayer* opponent : opponents) {
        if (needsNoMarker(team, *opponent)) continue;
        if (opponent->markedBy) {
            if (shouldLetGo(team, *opponent)) TEAMAI_unmark(opponent);
        } else if (shouldPickUp(team, *opponent)) {
            pickUp(team, *opponent);
        }
    }
}

void keepFixedPair(MatchTeam& team) {
    MatchPlayer* const marker = team.manMarker;
    if (!marker) return;
    if (marker->markTarget && marker->markTarget != team.manMarked) {
        endOwnPair(*marker);
        TEAMAI_unmark(team.manMarked);
    }
    if (!marker->markTarget) TEAMAI_mark(marker, team.manMarked);
}

}  // namespace

void TEAMAI_mark(MatchPlayer* marker, MatchPlayer* opponent) {
    if (!marker || !opponent) return;
    marker->markTimer = kFreshMarkTicks;
    marker->markTarget = opponent;
    opponent->markedBy = marker;
}

void TEAMAI_unmark(MatchPlayer* opponent) {
    if (!opponent || !opponent->markedBy) return;
    opponent->markedBy->markTarget = nullptr;
    opponent->markedBy = nullptr;
}

void TEAMAI_clearmarks(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) endOwnPair(*player);
}

void TEAMAI_manmarking(MatchTeam& team) {
    if (!team.hasTurn()) return;
    const int32_t markingDefenders = reviewPairs(team);
    if (team.markingMode == 0) return;
    const TeamStyle& style = currentTactics(team).style;
    if (markingDefenders == style.sweeper + style.defenders) freeSpareDefender(team);
    if (team.manMarker) reserve(*team.manMarker);
    if (team.keyPlayer) {
        reserve(*team.keyPlayer);
        endOwnPair(*team.keyPlayer);
    }
    TEAMAI_unmark(team.opponents->keyPlayer);
    markNearestFirst(team);
    keepFixedPair(team);
    for (MatchPlayer* player : team.onPitch()) player->playerflags.clear(PlayerFlag::Reserved);
}
