/*
 * Judges offside at the pass and at reception, steers players back from restarts and from offside
 * targets, and carries out the strike a move has armed. AI_onkick executes the current player's
 * pending strike and hands its vector to OFFSIDE_checkpass, which either reports an offence at
 * once or leaves a distance in each offending player's offsidemark. OFFSIDE_checkreceive reads
 * those marks when the ball is taken and then wipes them. Positions are compared as depths along a
 * side's forward direction, so the same code serves both ends of the pitch.
 */
#include "game/match/player/offside.h"

#include <algorithm>

#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules.h"

namespace {

constexpr int32_t kBenefitOfDoubt = 32;
constexpr int32_t kOnsideMargin = 48;
constexpr int32_t kKickOffDistance = 384;
constexpr int32_t kThrowInDistance = 192;
constexpr int32_t kKickDistance = 480;
// Added to the restart radius: around a free kick of 480, players begin to be turned aside at 624,
// before they reach the circle.
constexpr int32_t kStartsGivingWay = 144;
constexpr int32_t kStraightAway = 29;
constexpr int32_t kThrowLockoutTicks = 30;
constexpr int32_t kReactionTicks = 15;

void giveOffside(MatchPlayer& player) {
    RULES_reportfoul(FoulKind::Offside, &player, nullptr, player.pos(), false);
    RULES_event(RulesEvent::Offside, player.team->opponents->index);
}

// With a dx of 800 a dz of 199 still counts as sideways and 200 does not. The last test wants the
// ball to travel towards the touchline on the passer's own side, so a ball switched across the
// pitch does not qualify.
bool isLongSidewaysBall(const MatchPlayer& passer, const PlanarVector& strike) {
    const int32_t across = std::abs(strike.dx);
    return across > pitch.quarterlength && std::abs(strike.dz) < across / 4 && (passer.pos().x > 0) == (strike.dx > 0);
}

// Reads team.mostAdvanced without a null check, so the caller must have tested it. Without a
// chosen pass target, a strike of length 1000 needs that player within 750 of where the vector
// ends; otherwise there is no known receiver.
const MatchPlayer* likelyReceiver(const MatchPlayer& passer, const PlanarVector& strike) {
    const MatchTeam& team = *passer.team;
    if (team.passTarget) return team.passTarget;
    const Vec3 destination = ball.position + Vec3{strike.dx, 0, strike.dz};
    if (vectordistance(team.mostAdvanced->pos(), destination) > strike.length * 3 / 4) return nullptr;
    const MatchPlayer* const nearest = SIDE_nearest(destination, team, kNobody);
    return nearest == &passer ? nullptr : nearest;
}

// Freezes each distance as it stands at the pass, because by the time the ball arrives the
// defenders and the ball have moved.
void markOffsidePlayers(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) {
        const int32_t beyond = OFFSIDE_distance(player, team.opponents->lastDefender);
        if (beyond == 0) continue;
        player->offsidemark = beyond;
        team.teamflags.set(TeamFlag::OffsideMarks);
    }
}

void clearMarks(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) player->offsidemark = 0;
}

bool isRestarting(const MatchPlayer& player) {
    return player.action == ACT_THROW_IN || player.action == ACT_SET_PIECE || player.action == ACT_GOAL_KICK ||
           player.action == ACT_KEEPER_HOLD;
}

int32_t restartDistance() {
    if (enginestate.playstate == PlayState::KickOff) return kKickOffDistance;
    return enginestate.playstate == PlayState::ThrowIn ? kThrowInDistance : kKickDistance;
}

// At a goal kick this holds for both sides. At a penalty the taker is let off both while he waits
// and while he kicks, and the caller exempts goalkeepers.
bool mustLeaveArea(const MatchPlayer& player) {
    const bool takesPenalty = player.action == ACT_PENALTY_KICK || player.action == ACT_KICK;
    return enginestate.playstate == PlayState::GoalKick ||
           (enginestate.playstate == PlayState::Penalty && !takesPenalty);
}

// The side taking the restart may stay close, except that at a kick-off its positioning players
// must keep out too. Players in a wall are left where they are.
bool mustGiveWay(const MatchPlayer& player) {
    const bool atKickOff = player.action == ACT_POSITION && enginestate.playstate == PlayState::KickOff;
    return (player.team->index != enginestate.playstateteam || atKickOff) &&
           enginestate.flags.has(EngineFlag::KeepDistance) && player.action != ACT_WALL;
}

// He goes round the circle a little at a time, towards the side on which his target lies.
void giveWay(MatchPlayer& player) {
    PlayerMover& mover = player.mover;
    const int32_t radius = restartDistance() + (enginestate.flags.has(EngineFlag::SequenceRunning) ? 32 : 0);
    if (mover.toBall.length >= radius + kStartsGivingWay) return;
    const PlanarVector spotToTarget = vectorbearing(ball.restartspot, mover.target);
    // Seen from the player, the circle fills an angle of arcsin(radius / distance) to either side
    // of the ball. At a radius of 480 and a distance of 600 that is about 53 degrees, and a
    // heading inside it would cut through.
    const bool runsThroughCircle =
        anglebetween(LOCO_targetangle(mover), mover.ballAngle) < arcsinratio(radius, mover.toBall.length);
    if (spotToTarget.length > radius && !runsThroughCircle) return;

    // The bearing to the ball turned round, which gives the player's own direction as seen from
    // the ball.
    const int32_t outwards = mover.ballAngle - kHalfTurn;
    // A target off the pitch sends him round the opposite way, so that he is not led over the
    // line.
    const int32_t wanted = spotToTarget.angle + (PITCH_inside(mover.target) ? 0 : kHalfTurn);
    // Wrapping picks the shorter way round, and the clamp limits one step to 28 angle units: a
    // target 100 units away gives a step of 28.
    const int32_t turn = std::clamp(wrapangle(wanted - outwards), 1 - kStraightAway, kStraightAway - 1);
    // The extra 16 puts the new target outside the circle, so it passes the length test above on
    // the next call.
    PLAYER_moveto(player, pointatangle(ball.restartspot, radius + 16, outwards + turn));
    if (player.isHuman()) player.stickOffset = {};
}

// Runs after a strike that succeeded. The offside check comes first because a known receiver is
// judged on positions at the moment of the kick.
void afterStrike(MatchPlayer& striker) {
    MatchTeam& team = *striker.team;
    if (team.runner == &striker) team.runner = nullptr;
    OFFSIDE_checkpass(striker, striker.pendingstrike.vector);
    if (striker.prevaction == ACT_THROW_IN || striker.prevaction == ACT_KEEPER_HOLD)
        ENG_lockdeflections(kThrowLockoutTicks);
    enginestate.lastplayer = team.passTarget;
    if (inOpenPlay() && team.opponents->markingMode != 2) {
        TEAM_resetthink(*team.opponents, kReactionTicks, true, team.passTarget);
    }
}

}  // namespace

// The line is whichever is deeper, defender or ball. A player at depth 900 with the defender at
// 850 and the ball at 700 is 50 beyond; with the ball at 950 the result is 0.
int32_t OFFSIDE_distance(const MatchPlayer* player, const MatchPlayer* lastDefender) {
    if (!player || !lastDefender || standsInOwnHalf(*player)) return 0;
    const MatchTeam& team = *player->team;
    const int32_t line = std::max(depthFor(team, lastDefender->pos()), depthFor(team, ball.position));
    return std::max(depthFor(team, player->pos()) - line, 0);
}

void OFFSIDE_checkpass(const MatchPlayer& passer, const PlanarVector& strike) {
    MatchTeam& team = *passer.team;
    MatchPlayer* const foremost = team.mostAdvanced;
    // The product is negative for a ball played backwards. A dz of 0 is square and still gets
    // judged.
    if (inTraining() || matchclock.countdown > 0 || !ruleIsOn(kRuleOffside) || strike.dz * team.forward() < 0) return;
    // If even the most advanced player is in his own half, nobody further back can be offside.
    if (!foremost || standsInOwnHalf(*foremost) || foremost == &passer || foremost == enginestate.lastRestartKicker ||
        isLongSidewaysBall(passer, strike)) {
        return;
    }
    const MatchPlayer* const receiver = likelyReceiver(passer, strike);
    // With no known receiver, or with a strike flagged as going for goal, it is not yet clear who
    // will play the ball, so the verdict waits for OFFSIDE_checkreceive.
    if (!receiver || ball.flags.has(BallFlag::KickerGoal)) return markOffsidePlayers(team);
    if (receiver->anim.moveLocked()) return;

    const int32_t beyond = OFFSIDE_distance(receiver, team.opponents->lastDefender);
    // Distances from 1 to 32 pass unpunished. The number drawn is discarded, but the call still
    // advances the generator, so removing it would change the draws that follow.
    if (beyond > 0 && beyond <= kBenefitOfDoubt) matchrandom();
    if (beyond > kBenefitOfDoubt && !isRestarting(*foremost)) giveOffside(*foremost);
}

// An offence needs both a mark from the pass and a distance still above 0 now. The receiver's own
// side is wiped last, since his mark must be read first; the other side's marks lapse because the
// ball has changed hands.
void OFFSIDE_checkreceive(MatchPlayer& player) {
    MatchTeam& opponents = *player.team->opponents;
    if (opponents.teamflags.has(TeamFlag::OffsideMarks)) clearMarks(opponents);
    if (player.offsidemark != 0 && OFFSIDE_distance(&player, opponents.lastDefender) != 0) giveOffside(player);
    clearMarks(*player.team);
}

Vec3 OFFSIDE_clamptarget(const MatchPlayer& player, Vec3 point) {
    const MatchTeam& team = *player.team;
    const MatchPlayer* const defender = team.opponents->lastDefender;
    if (!ruleIsOn(kRuleOffside) || enginestate.playstate == PlayState::ThrowIn || !defender ||
        PITCH_inownhalf(team.side, point.z)) {
        return point;
    }
    int32_t line = depthFor(team, defender->pos());
    // A defender who has crossed halfway moves the line to depth 0, as nobody is offside in his
    // own half.
    if (PITCH_inownhalf(team.side, defender->pos().z)) {
        // The ball may push the line further forward, but not while the opposing goalkeeper holds
        // it.
        line = 0;
    } else if (!ball.holder || ball.holder != team.opponents->goalkeeper) {
        line = std::max(line, depthFor(team, ball.position));
    }
    // With the line at 600, a target at depth 700 comes back to 552, while one at 500 stays.
    // Multiplying by forward() turns the depth back into a pitch z.
    point.z = std::min(depthFor(team, point), line - kOnsideMargin) * team.forward();
    return point;
}

void AI_holdline(MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    const MatchTeam& opponents = *team.opponents;
    const Vec3& threat = ball.peakHeight() > kLowDropHeight ? ball.target : ball.position;
    if (!playsInDefence(player) || !ruleIsOn(kRuleOffside) || !PITCH_inownhalf(team.side, threat.z)) return;
    // The man only decides whether the line is held at all; the new position comes from the
    // player's own target and the ball.
    const MatchPlayer* const man =
        player.markTarget ? player.markTarget : SIDE_nearest(player.pos(), opponents, kNobody);
    if (!man || (man == opponents.passTarget && !ball.holder)) return;

    const int32_t deepest = pitch.penaltyline + pitch.penaltyhalfdepth;
    // Depth is measured in the opponents' direction here, so a larger value lies nearer to this
    // defender's own goal.
    const int32_t ballDepth = depthFor(opponents, threat);
    int32_t depth = depthFor(opponents, player.mover.target);
    constexpr int32_t kDropBehindBall = 112;
    constexpr int32_t kLessForEachMarkingStep = 32;
    // Gives 112, 80 and 48 for marking modes 0, 1 and 2: the higher the mode, the less he drops.
    const int32_t drop = kDropBehindBall - kLessForEachMarkingStep * team.markingMode;
    // With the ball at 500 and a drop of 80, a target at 400 moves to 500 and one at 520 moves to
    // 600, or to deepest if that is less.
    depth = depth < ballDepth ? ballDepth : std::min(depth + drop, deepest);
    PLAYER_moveto(player, {player.mover.target.x, 0, depth * opponents.forward()});
}

// The circle is handled second, so where both rules apply its target is the one set last.
void PLAYER_keepdistance(MatchPlayer& player) {
    if (mustLeaveArea(player) && !player.isGoalkeeper()) {
        Vec3 target = player.mover.target;
        PITCH_keepoutofarea(ball.restartspot.z > 0, player.pos(), target);
        PLAYER_moveto(player, target);
    }
    if (mustGiveWay(player)) giveWay(player);
}

// Exactly on the distance counts as clear. The extra 32 that giveWay adds during a sequence is not
// included.
bool AI_clearofrestart(const Vec3& point) {
    return vectordistance(point, ball.restartspot) >= restartDistance();
}

// Relies on enginestate.currentPlayer, which the tick functions set before the body moves. The
// ball's reservation is dropped even when no strike is armed.
void AI_onkick() {
    MatchPlayer* const player = enginestate.currentPlayer;
    if (!player) return;
    if (ball.reservedby == player) ball.reservedby = nullptr;
    PendingStrike& strike = player->pendingstrike;
    if (!strike.flags.has(StrikeFlag::Armed)) return;
    // Depends on the order of StrikeKind: Feint and every kind after it are cancelled without
    // being counted.
    if (strike.strikeKind >= StrikeKind::Feint) return STRIKE_cancel(strike);
    ++strikecount.played;
    if (STRIKE_execute(*player)) return afterStrike(*player);
    // A miss has already been counted as played, so played minus missed gives the strikes that
    // connected.
    ++strikecount.missed;
    if (enginestate.lastplayer == player) enginestate.lastplayer = nullptr;
}
