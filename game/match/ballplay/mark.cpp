// Marking a man: staying between him and the goal, the tighter the more dangerous he is.
#include <algorithm>
#include <cstdlib>

#include "game/match/ai/team_ai.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/press.h"
#include "game/match/player/keeper_plans.h"

namespace {

using enum MarkDistance;

constexpr int32_t kUsualGap = 48;
constexpr int32_t kNearArea = 288;
constexpr int32_t kSettleTicks = 10;
constexpr int32_t kFurthestGap = 480;
// Tight marking: the nearer his own goal, the closer he stays.
constexpr int32_t kGoalMouth = 288;
constexpr int32_t kGoalMouthGap = 16;
constexpr int32_t kNearGoal = 2 * kGoalMouth;
constexpr int32_t kNearGoalGap = 32;
constexpr int32_t kPaceGap = 80;  // plus the opponent's pace

// Tight marking leaves 16 within 288 of his own goal, 32 within 576 and 48 beyond. By ball and
// goal, 400 from the ball and 300 from the goal gives the smaller of 200 and 150, so 150, and
// never more than 480.
int32_t gapTo(const MatchPlayer& opponent, const MatchPlayer& marker) {
    const int32_t fromGoal = vectordistance(marker.pos(), ownGoalCentre(marker));
    const int32_t halfWayToBall = distanceToBall(marker) / 2;
    switch (MARK_distancemode(opponent, marker.team->mentality)) {
        case Tight: return fromGoal < kGoalMouth ? kGoalMouthGap : fromGoal < kNearGoal ? kNearGoalGap : kUsualGap;
        case ByPace: return opponent.attributes->skill8 + kPaceGap;
        case ByBallAndGoal: return std::min({std::max(halfWayToBall, kUsualGap), fromGoal / 2, kFurthestGap});
        case ByBall: break;
    }
    return halfWayToBall;
}

}  // namespace

// Positions are seen from the opponent's side, so his own third is the one furthest from the
// marker's goal. The third is tested before the half that contains it, and each table needs an
// entry for every mentality value.
MarkDistance MARK_distancemode(const MatchPlayer& opponent, Mentality mentality) {
    constexpr std::array kInAttackingHalf = {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace};
    constexpr std::array kInOwnHalf = {ByPace, ByBallAndGoal, ByBall, ByBallAndGoal, ByPace};
    constexpr std::array kInOwnThird = {Tight, ByPace, ByBall, ByBall, ByBall};
    if (standsInOwnThird(opponent)) return kInOwnThird[mentality];
    if (standsInOwnHalf(opponent)) return kInOwnHalf[mentality];
    // The danger zone reaches 288 beyond the penalty area in front and at the sides; inside it,
    // marking is tight whatever the mentality.
    const bool nearArea = depthFor(*opponent.team, opponent.pos()) >= pitch.penaltyline - kNearArea &&
                          std::abs(opponent.pos().x) <= pitch.penaltyhalfwidth + kNearArea;
    return nearArea || standsInFinalThird(opponent) ? Tight : kInAttackingHalf[mentality];
}

void ACT_MARK_handler(MatchPlayer& player) {
    MatchPlayer* const opponent = player.markTarget;
    // After play stops, he holds his position for the first 10 ticks of the step before he follows
    // his man again.
    if (!opponent || (!inOpenPlay() && player.steptimer < kSettleTicks)) return;
    const MatchTeam& team = *player.team;
    const Vec3& goal = ownGoalCentre(player);
    const Vec3& at = opponent->pos();

    // Goal side of his man, he stands on the line from the man to the goal, at the chosen gap.
    if (depthFor(team, player.pos()) < depthFor(team, at)) {
        const int32_t gap = inOpenPlay() ? gapTo(*opponent, player) : kUsualGap;
        PLAYER_moveto(player, pointatangle(at, gap, vectordirection(at, goal)));
    } else if (playsInDefence(player) || team.freeDefendersGoalSide <= 2) {
        PLAYER_startsprint(player);
        // Beaten, he sprints for the point halfway between man and goal, to get back in front of
        // him and not chase from behind.
        PLAYER_moveto(player, {(at.x + goal.x) / 2, 0, (at.z + goal.z) / 2});
    } else {
        // With more than two free defenders already goal side, a player from outside the defence
        // frees the man for another marker before he ends his own action.
        TEAMAI_unmark(opponent);
        PLAYER_endaction(player);
    }
}
