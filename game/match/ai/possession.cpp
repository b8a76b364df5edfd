// Whether a team should be in its attacking shape: because it has the ball, or is likely to get it.
#include <algorithm>
#include <optional>

#include "game/match/ai/team_ai.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"

namespace {

constexpr int32_t kClearOfLastDefender = 96;
constexpr int32_t kPressedInOwnArea = 192;
constexpr int32_t kPressedInOwnThird = 96;
constexpr int32_t kWingContest = 160;
constexpr int32_t kClearAdvantage = 96;

void endBreak(MatchTeam& team) {
    team.throughPlayer = nullptr;
    team.teamflags.clear(TeamFlag::WingAttack);
}

bool isThrough(const MatchPlayer& player) {
    PlanarVector toGoal;
    return TEAMAI_breakaway(player, toGoal);
}

// The ball must be travelling towards the team's own goal and cover more than half of
// `halflength`, which is a quarter of the pitch.
bool longBallComingBack(const MatchTeam& team) {
    return PITCH_inownhalf(team.side, ball.target.z - ball.position.z) &&
           2 * vectordistance(ball.position, ball.target) > pitch.halflength;
}

// Notes a wing attack or a breakaway by the team's own human holder; a computer holder judges his own breakaway as
// he dribbles.
bool holderIsBreaking(MatchTeam& team, MatchPlayer& holder) {
    // The holder's team has the ball, so whatever break its opponents had is over, even when the
    // holder is a computer player.
    endBreak(*team.opponents);
    if (!holder.isHuman()) return false;
    if (liesInFinalThird(*holder.team, holder.pos()) && isWiderThanArea(holder.pos())) {
        team.teamflags.set(TeamFlag::WingAttack);
        return true;
    }
    const MatchPlayer* const lastDefender = team.opponents->lastDefender;
    // With no defender to beat he counts as breaking, but no through player is named.
    if (!lastDefender) return true;
    // Depth is compared without its sign, which works for either end because a holder in his own
    // half is turned down below. A holder at 1100 against a defender at 1000 is 100 beyond, just
    // over the 96 needed.
    const int32_t beyond = std::abs(holder.pos().z) - std::abs(lastDefender->pos().z);
    if (standsInOwnHalf(holder) || beyond <= kClearOfLastDefender || !isThrough(holder)) return false;
    team.throughPlayer = &holder;
    return true;
}

// Asked for both teams about the same holder, who may therefore belong to the opponents. The order
// matters: the team's own break comes first, then a rival's breakaway, then a wing attack noted
// earlier.
bool attacksWithHolder(MatchTeam& team, MatchPlayer& holder) {
    if (inOpenPlay()) {
        if (holder.team == &team && holderIsBreaking(team, holder)) return true;
        if (team.opponents->throughPlayer) return false;
        if (team.teamflags.has(TeamFlag::WingAttack)) return true;
    }
    team.throughPlayer = nullptr;
    // TEAMAI_possession has made sure that this chaser exists. A holder pressed from 150 away
    // gives up the attacking shape in his own penalty area, but not in the rest of his own third,
    // where the limit is 96. For the team without the ball every path from here gives false.
    const int32_t pressure = team.opponents->chaser->mover.toBall.length;
    if (standsInOwnPenaltyArea(holder) && pressure < kPressedInOwnArea) return false;
    if (liesInDefensiveThird(*holder.team, holder.pos()) && pressure < kPressedInOwnThird) return false;
    return holder.team == &team;
}

// `advantage` is by how much the team's key player is nearer to where the ball is going.
void noteWingAttacks(MatchTeam& team, int32_t advantage) {
    const Vec3& target = ball.target;
    MatchTeam& opponents = *team.opponents;
    if (isWiderThanArea(target)) {
        if (liesInFinalThird(opponents, target) && advantage > -kWingContest) {
            opponents.teamflags.set(TeamFlag::WingAttack);
        }
        if (liesInFinalThird(team, target) && advantage < kWingContest) {
            team.teamflags.set(TeamFlag::WingAttack);
        }
        return;
    }
    // The ball is crossing when its sideways speed is more than twice its speed along the pitch:
    // 500 against 200 passes, 500 against 250 does not. A high cross into an area gives the wing
    // attack to the team that attacks that end.
    const bool across = std::abs(ball.velocity.x) >> 1 > std::abs(ball.velocity.z);
    if (ball.peakHeight() > kPlayerHeight && PITCH_inpenaltyarea(target) && across) {
        (PITCH_inownhalf(team.side, target.z) ? opponents : team).teamflags.set(TeamFlag::WingAttack);
    }
}

// Empty when no pass is on its way, and then the caller goes on to judge the loose ball by
// distance.
std::optional<bool> attacksDuringPass(const MatchTeam& team) {
    if (!ball.lastholder || !ball.lastholder->team->passTarget) return std::nullopt;
    if (ball.lastholder->team != &team) return false;
    const MatchPlayer* const poacher = team.opponents->mostAdvanced;
    // The passing team keeps attacking unless the receiver is in his own penalty area while the
    // rivals' most advanced player waits in their final third. `passTarget` is set here, as the
    // first test checked it for this same team.
    return !poacher || !standsInOwnPenaltyArea(*team.passTarget) || !liesInFinalThird(*poacher->team, poacher->pos());
}

int32_t keyPlayersDistance(const MatchTeam& team) {
    return vectordistance(ball.target, (team.keyPlayer ? team.keyPlayer : team.chaser)->pos());
}

bool attacksWithLooseBall(MatchTeam& team) {
    MatchTeam& opponents = *team.opponents;
    team.teamflags.clear(TeamFlag::WingAttack);
    opponents.throughPlayer = nullptr;
    const int32_t advantage = keyPlayersDistance(opponents) - keyPlayersDistance(team);
    // Done before the pass is considered, because that can return early and the flags must be up
    // to date either way.
    noteWingAttacks(team, advantage);
    if (const std::optional<bool> attacks = attacksDuringPass(team)) return *attacks;

    MatchPlayer* const rival = opponents.keyPlayer;
    // A rival who is nearly as close to the ball, is his team's most advanced and has nobody in
    // front of him counts as through before the ball reaches him.
    if (inOpenPlay() && advantage < kClearAdvantage && rival && rival == opponents.mostAdvanced && isThrough(*rival)) {
        opponents.throughPlayer = rival;
        return false;
    }
    // The lead needed depends on where the ball is going. With a lead of 50 the team attacks in
    // the middle third, but not in its own third, where it takes more than 96. In the final third
    // it attacks even when further away.
    if (liesInDefensiveThird(team, ball.target)) return advantage > kClearAdvantage;
    return liesInFinalThird(team, ball.target) || advantage >= 0;
}

}  // namespace

bool TEAMAI_possession(MatchTeam& team) {
    team.teamflags.clear(TeamFlag::LongBallBack);
    if (!team.chaser || !team.opponents->chaser) return false;
    if (longBallComingBack(team)) {
        team.teamflags.set(TeamFlag::LongBallBack);
        return false;
    }
    // A wing attack or breakaway does not outlive a stoppage.
    if (!inOpenPlay()) endBreak(team);
    return ball.holder ? attacksWithHolder(team, *ball.holder) : attacksWithLooseBall(team);
}

// `toGoal` is written only when the first test is passed, so it must not be relied on after a
// refusal there.
bool TEAMAI_breakaway(const MatchPlayer& player, PlanarVector& toGoal) {
    if ((ball.holder && ball.holder != &player) || standsInOwnHalf(player)) return false;
    const Vec3 goal = {0, 0, opposingGoalLine(*player.team)};
    const int32_t distance = vectordistance(player.pos(), goal, toGoal);
    return std::ranges::none_of(player.team->opponents->onPitch(), [&](const MatchPlayer* opponent) {
        // Measured as distance to the centre of the goal, not as depth. One available outfield
        // opponent who is nearer spoils the breakaway, while one exactly as far away does not.
        return !opponent->isGoalkeeper() && opponent->isAvailable() && vectordistance(opponent->pos(), goal) < distance;
    });
}
