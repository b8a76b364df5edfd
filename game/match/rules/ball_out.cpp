// What a ball that has left the pitch means, and where each restart is taken from.
#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_path.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/formations.h"
#include "game/match/engine/events.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/shootout.h"

namespace {

// A shot from this box around the front of the penalty area is a near miss.
constexpr int32_t kNearMissOutside = 288;
constexpr int32_t kNearMissInside = 240;

constexpr int32_t kThrowerBehindLine = 32;

// The scorer's distance from where the ball went in that makes his goal a scorcher.
constexpr int32_t kScorcherRange = 1680;  // pitch units
constexpr int32_t kFreeKickInsideLines = 80;
constexpr int32_t kFarthestOutside = 64;

// The present holder outranks the last one, and the kicker counts only when there has been no
// holder. Null when all three are missing.
MatchPlayer* lastToTouch() {
    return ball.holder ? ball.holder : ball.lastholder ? ball.lastholder : ball.kicker;
}

bool playsFor(const MatchPlayer* player, const MatchTeam& team) {
    return player && player->team == &team;
}

// A keeper's parry is not treated as a real touch, so the attackers can still be credited.
bool isKeeperRebound(const MatchPlayer& player) {
    return player.isGoalkeeper() && ball.kickvalue == KickValue::Rebound;
}

// Null when the last real touch was a defender's.
MatchPlayer* attackingScorer(const MatchTeam& attackers) {
    const MatchTeam& defenders = *attackers.opponents;
    if (playsFor(ball.holder, defenders) && !isKeeperRebound(*ball.holder)) return nullptr;
    // After a parry the kicker is the keeper, so the scorer is looked up as the attacking side's
    // own last kicker. That may be null, which creditGoal then treats as an own goal.
    if (playsFor(ball.kicker, defenders) && isKeeperRebound(*ball.kicker)) return ball.teamkicker[attackers.index];
    if (playsFor(ball.holder, attackers)) return ball.holder;
    return playsFor(ball.kicker, attackers) ? ball.kicker : nullptr;
}

// Falls back from holder to kicker to the nearest defender, and finally to the first in the list,
// so that an own goal has a name against it.
MatchPlayer* defenderAtFault(const MatchTeam& defenders) {
    if (playsFor(ball.holder, defenders)) return ball.holder;
    if (playsFor(ball.kicker, defenders)) return ball.kicker;
    MatchPlayer* const nearest = SIDE_nearest(ball.outposition, defenders, kNobody);
    return nearest ? nearest : defenders.players.front();
}

void creditGoal() {
    // In a shoot-out the end of the pitch does not tell who is attacking, so the kicking side is
    // asked for instead.
    const MatchTeam& attackers = matchteams[inShootOut() ? shootoutKickingTeam() : SIDE_attackerat(ball.position.z)];
    enginestate.scorer = attackingScorer(attackers);
    enginestate.ownGoalPlayer = nullptr;
    // An own goal fills both fields with the defender, so scorer can be read on the next line
    // without a null check.
    if (!enginestate.scorer) enginestate.scorer = enginestate.ownGoalPlayer = defenderAtFault(*attackers.opponents);
    enginestate.scorcher =
        !enginestate.ownGoalPlayer && vectordistance(enginestate.scorer->pos(), ball.outposition) >= kScorcherRange;
    enginestate.goalMarks[attackers.index] = true;
    enginestate.goalMarks[attackers.opponents->index] = attackers.setup().computercontrolled;
    RULES_event(RulesEvent::Goal, attackers.index);
}

// Skips balls whose path still has a goal mark ahead, and those that left wider than the penalty
// area.
void countShotWide() {
    if (BALL_markahead(ball.path.marks.goal) || inShootOut() || std::abs(ball.outposition.x) > pitch.penaltyhalfwidth) {
        return;
    }
    const MatchTeam& attackers = matchteams[SIDE_attackerat(ball.position.z)];
    // The last holder stands in only when there is neither kicker nor holder. A holder without a
    // kicker yields null, and no shot is counted.
    const MatchPlayer* const shooter = ball.kicker || ball.holder ? ball.kicker : ball.lastholder;
    if (!playsFor(shooter, attackers)) return;
    ++attackers.attributes().shotswide;
    EVT_raise(MatchEvent::ShotWide);
}

// The shooter must be in the half where the ball went out. Measured from the penalty area line, he
// may be up to 288 outside it or 240 inside.
bool isNearMiss(const MatchPlayer* shooter) {
    if (!shooter || (shooter->pos().z >= 0) != (ball.position.z >= 0)) return false;
    const int32_t intoArea = std::abs(shooter->pos().z) - pitch.penaltyline;
    return intoArea >= -kNearMissOutside && intoArea <= kNearMissInside &&
           std::abs(shooter->pos().x) <= pitch.goalareawidth + kNearMissOutside;
}

Vec3 freeKickSpot() {
    const int32_t widest = pitch.halfwidth - kFreeKickInsideLines;
    const int32_t x = std::clamp(foulrecord.position.x, -widest, widest);
    // In front of goal the kick is brought out to the goal area line; elsewhere it need only be 80
    // inside the goal line.
    const int32_t deepest =
        std::abs(x) < pitch.goalareahalfwidth ? pitch.goalarealine : pitch.halflength - kFreeKickInsideLines;
    return {x, 0, std::clamp(foulrecord.position.z, -deepest, deepest)};
}

Vec3 spotFor(PlayState restart) {
    const Vec3 out = onGround(ball.outposition);
    const int32_t end = matchteams[enginestate.playstateteam].side;
    switch (restart) {
        case PlayState::KickOff: return pitch.centrespot;
        // The spot lies 32 outside the touchline the ball crossed, which leaves it within the 64
        // that RULES_placeball allows.
        case PlayState::ThrowIn: return out + Vec3{out.x <= 0 ? -kThrowerBehindLine : kThrowerBehindLine, 0, 0};
        case PlayState::Corner: return PITCH_cornerspot(out);
        case PlayState::GoalKick:
        case PlayState::NearMiss: return PITCH_goalkickspot(out);
        case PlayState::Penalty: return pitch.penaltyspot[1 - end];
        case PlayState::FreeKick: return freeKickSpot();
        case PlayState::ShootOutKick: return pitch.penaltyspot[end];
        default: return out;
    }
}

}  // namespace

void RULES_ballout() {
    const MatchPlayer* const player = lastToTouch();
    // A ball that nobody is on record as touching still goes out off somebody: the side that last held it.
    const MatchTeam& team = player ? *player->team : matchteams[enginestate.lastholderteam];
    const int32_t opponents = team.opponents->index;
    // The touchline is tested first, and the ball must be wholly over: its centre has to be a full
    // radius past the line.
    if (std::abs(ball.outposition.x) >= pitch.halfwidth + ball.radius) {
        if (inOpenPlay()) RULES_event(RulesEvent::ThrowIn, opponents);
        return;
    }

    // A throw that enters the goal untouched is no goal. It falls through to the corner and goal
    // kick tests below.
    const bool thrownStraightIn =
        enginestate.previousplaystate == PlayState::ThrowIn && player && player == enginestate.throwInTaker;
    // Stands before the open play test, so a goal is credited even when play is not open, whereas
    // shots wide and the restarts below need open play.
    if (ball.flags.has(BallFlag::InGoal) && !thrownStraightIn) return creditGoal();
    if (!inOpenPlay()) return;
    countShotWide();
    // Last touched by the side defending this end, it is a corner; otherwise a goal kick, or a
    // near miss if the shooter was close enough.
    if (PITCH_inownhalf(team.side, ball.position.z)) return RULES_event(RulesEvent::Corner, opponents);
    RULES_event(isNearMiss(player) ? RulesEvent::NearMiss : RulesEvent::GoalKick, opponents);
}

void RULES_placeball(PlayState restart) {
    const Vec3 spot = spotFor(restart);
    const int32_t widest = pitch.halfwidth + kFarthestOutside;
    const int32_t longest = pitch.halflength + kFarthestOutside;
    ball.restartspot = {std::clamp(spot.x, -widest, widest), 0, std::clamp(spot.z, -longest, longest)};
    // Derived from the clamped spot, so it has to follow the line above.
    ball.restartcell = FORM_ballcell(ball.restartspot, false);
}
