/*
 * Decides, tick by tick, whether a player goes in on the opponent with the ball or stands off and
 * screens his goal. ACT_PRESS_handler spends one tick on PRESS_setline and hands later ones to
 * pressHolder, which weighs PRESS_tacklescore against PRESS_holdscore, has PRESS_target move the
 * line and pick a point, and ends in a challenge or a run to that point. The line lives in
 * player.pressline between ticks, so it has to be set before PRESS_target moves it on. The team's
 * marking mode picks the row of kPressStyles that sets his room and patience.
 */
#include "game/match/ballplay/press.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/positioning.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/engine/searches.h"
#include "game/match/player/keeper_plans.h"

namespace {

// SetLine lasts a single tick; after it the action stays in Press until it ends.
enum PressStep : int32_t { SetLine, Press };

// How a team presses, by its marking mode.
struct PressStyle {
    int32_t depthBase;
    // While the ball is less than this far beyond the line, PRESS_target drops the screening point
    // back and looks out for a holder slipping past.
    int32_t margin;
    int32_t breakOffChance;  // out of 32
    // PRESS_tacklescore is 0 until the possession is this many ticks old; a 0 here switches the
    // wait off.
    uint32_t leastPossession;
    uint32_t slowLimit;  // ticks of slow possession after which he always goes in
    uint32_t impatientAfterSlow;
    uint32_t impatientAfterPossession;
    // The ball's target must lie more than this far on the goal side of the line before the line
    // counts as beaten.
    int32_t lineBeatenBy;
    std::array<int32_t, 5> zoneValues;  // from his own penalty area to the opponents'
    uint32_t keepsShapeWhileSlow;
    uint32_t keepsShapeWhilePossession;
};
// Indexed by markingMode, so the rows must run from kLoosestMarking to kTightestMarking.
constexpr std::array<PressStyle, 3> kPressStyles = {{
    {448, 288, 0, 45, 180, 120, 480, 480, {150, 200, 220, 250, 250}, 300, 1500},
    {320, 224, 12, 20, 120, 80, 120, 320, {80, 130, 150, 180, 180}, 180, 480},
    {240, 128, 32, 0, 60, 0, 60, 160, {30, 80, 100, 130, 130}, 60, 180},
}};
constexpr int32_t kLoosestMarking = 0;
constexpr int32_t kTightestMarking = 2;

// Taken off the hold score: the lowest skill9 raises the bar by 11, the highest lowers it by 20.
constexpr std::array<int32_t, kSkillLevels> kAggressionBonus = {-11, -9, -8, -6, -4, -3, -1, 0,  3,  5,
                                                                7,   8,  10, 13, 15, 17, 20, 20, 20, 20};
// 16.16, by sixteenths of a turn between the two players' directions to the ball.
constexpr std::array<int32_t, 9> kAngleWeights = {0,       0x4000,  0x8000, 0x10000, 0x18000,
                                                  0x18000, 0x10000, 0xCCCC, 0xC000};

constexpr int32_t kClosestPress = 64;
constexpr int32_t kGroundGiven = 64;  // less room for each spell of the possession
constexpr uint32_t kPossessionSpell = 128;
constexpr int32_t kScreenWidensPer = 16;  // of ball distance, for each unit of angle over a twelfth of a turn
constexpr int32_t kWideExtraRoom = 64;    // a holder out wide is given a little more room
constexpr int32_t kChallengeRange = 288;
constexpr int32_t kTackleAtFeet = 32;
constexpr int32_t kAtFeetScore = 200;
constexpr int32_t kFromHolderSideScore = 50;  // he comes at the ball the way the holder does, and cannot get round him
constexpr int32_t kWideFrom = 172;  // the holder is out wide between these angles of the goal's line to the ball
constexpr int32_t kWideTo = 340;
constexpr int32_t kMayGiveGroundBeyond = 448;
constexpr int32_t kSlipsPastBeyond = 160;
constexpr int32_t kSlipsPastAngle = 85;
constexpr int32_t kChaseArrived = 64;
constexpr int32_t kGoalMouthGuard = 96;  // in his own area he stands this far from the ball on its line to the goal
constexpr int32_t kChaseAheadTicks = 32;

// A presser at least as near the ball as the holder scores by how much nearer, more when he can reach it now.
constexpr int32_t kNearerScorePerUnit = 8;
constexpr int32_t kNearerScoreOffset = 56;
constexpr int32_t kWithinReachScore = 100;
// Otherwise by how near the holder lets the ball run, how awkwardly he is met, and how near the presser is.
constexpr int32_t kSixteenthTurn = kFullTurn / 16;
constexpr int32_t kHeadingAwkwardnessDivisor = 8;
constexpr int32_t kSlowPresser = unitsPerTick(1.5);
constexpr int32_t kSlowHolder = unitsPerTick(3.5);
constexpr int32_t kClosingSpeedAwkwardness = 4;  // a unit a tick of the speed between them
constexpr int32_t kCleanApproachScore = 50;
constexpr int32_t kStandingHolderScore = 30;
constexpr int32_t kNearnessScore = 70;
constexpr int32_t kNearnessFullWithin = 160;
constexpr int32_t kNearnessFadesOver = 288;
constexpr int32_t kNearnessFadeDivisor = 4;
// He is the second man when the key player is on the ball's line to the goal, or close by him and at the ball.
constexpr int32_t kCoverOnLineAngle = 56;
constexpr int32_t kCoverOnLineReach = 480;
constexpr int32_t kCoverBesideKey = 256;
constexpr int32_t kCoverKeyAtBall = 256;
constexpr int32_t kCoverMayLeaveBeyond = 192;
constexpr int32_t kLeftToHumanWithin = 864;
constexpr int32_t kSprintsFrom = 320;
constexpr int32_t kGoalOpenAngle = 85;
constexpr int32_t kKeepsRunningBeyond = 96;
constexpr int32_t kSlowsWithin = 64;

const PressStyle& styleOf(const MatchPlayer& player) {
    return kPressStyles[player.team->markingMode];
}

int32_t directionFromGoalToBall(const MatchPlayer& player) {
    return vectordirection(ownGoalCentre(player), ball.position);
}

int32_t offGoalLineOfSight(const MatchPlayer& player) {
    return anglebetween(player.mover.ballAngle, directionFromGoalToBall(player));
}

// The limit widens with his distance from the ball, so from far off he may stand further out of
// line and still count as screening.
bool screensGoal(const MatchPlayer& player) {
    return offGoalLineOfSight(player) < PRESS_anglelimit(distanceToBall(player));
}

bool threatensGoal(const MatchPlayer& holder) {
    return inOpposingPenaltyArea(*holder.team, holder.pos());
}

// The line is stored as a pitch z and read back as a depth; this relies on forward() being 1 or
// -1, so that applying it twice cancels out.
int32_t pressLineOf(const MatchPlayer& player) {
    return player.pressline * player.team->forward();
}

// Keeps the line out of both goal areas and returns the depth actually stored, which can differ
// from the one asked for.
int32_t storePressLine(MatchPlayer& player, int32_t line) {
    const int32_t limit = pitch.halflength - pitch.goalareadepth;
    player.pressline = std::clamp(line, -limit, limit) * player.team->forward();
    return pressLineOf(player);
}

// The edge of his own third: the goal line is at minus half the length, so a third of the pitch
// lies behind this depth.
int32_t defendersLimit() {
    return -pitch.length / 6;
}

// Capped at the half-way line, so that a slot in the opponents' half cannot draw the press line
// over it.
int32_t formationDepth(MatchPlayer& player) {
    return std::min(depthFor(*player.team, POS_slottarget(player)), 0);
}

bool mayLeaveHolderAlone(const MatchPlayer& player, const MatchPlayer& holder) {
    return standsInOwnThird(holder) && player.team->markingMode != kTightestMarking;
}

// Gives an index into zoneValues, 0 to 4. Only depth counts: a point by the touchline level with
// the penalty area is in the same zone as one inside it.
int32_t zoneOf(const MatchTeam& team, const Vec3& point) {
    const int32_t depth = depthFor(team, point);
    if (PITCH_inownthird(team.side, point.z)) return depth < -pitch.penaltyline ? 0 : 1;
    if (PITCH_inattackingthird(team.side, point.z)) return depth > pitch.penaltyline ? 4 : 3;
    return 2;
}

// The line follows the ball upfield, as far as the team's shape allows.
int32_t advancedLine(MatchPlayer& player, const MatchPlayer& holder, int32_t room) {
    const PressStyle& style = styleOf(player);
    const int32_t ballDepth = depthFor(*player.team, ball.position);
    const int32_t ownDepth = depthFor(*player.team, player.pos());
    int32_t line = pressLineOf(player);
    if (screensGoal(player)) {
        // A screening man gives ground when the ball comes within his room of the line, but only
        // while he is still well away from it; closer in, the line holds.
        if (line + room > ballDepth && distanceToBall(player) > kMayGiveGroundBeyond) line = ballDepth - room;
        // The line never falls behind where he already stands while he screens, so he is not sent
        // back towards his goal for nothing.
        line = std::max(line, ownDepth);
    }
    // The line moves up only when the ball is more than his room beyond it. With the line at -600,
    // room 448 and the ball at 0, it moves to -448.
    if (ballDepth <= line + room) return line;
    line = ballDepth - room;
    // Comes before the shape test, so a defender past his limit gets the limit whatever the state
    // of the possession.
    if (playsInDefence(player) && line > defendersLimit()) return defendersLimit();
    // Both clocks must still be short. Once the possession is slow or old enough for the style, he
    // leaves his formation place and follows the ball up.
    const bool keepsShape = mayLeaveHolderAlone(player, holder) &&
                            enginestate.slowpossessionticks < style.keepsShapeWhileSlow &&
                            enginestate.possessionticks < style.keepsShapeWhilePossession;
    if (!keepsShape) return line;
    const int32_t place = formationDepth(player);
    return std::min(line, screensGoal(player) ? std::max(place, ownDepth) : place);
}

Vec3 chasePoint(const MatchPlayer& player, const MatchPlayer& holder) {
    if (standsInOwnPenaltyArea(player)) {
        // The direction runs from goal to ball, so the point behind the ball lies on the goal side
        // of it.
        return pointbehind(ball.position, kGoalMouthGuard, directionFromGoalToBall(player));
    }
    const PlayerMover& mover = player.mover;
    const int32_t turnCost = fixmul(anglebetween(mover.heading, mover.ballAngle), 512);
    const int32_t lost = mover.speed() <= kMoverCreepSpeed ? unitsPerTick(1) : unitsPerTick(0.5) + turnCost;
    // Uses the holder's velocity, not the ball's, because the ball goes where he dribbles it.
    // Speed is taken off for getting under way or turning, and held at 0 so that it cannot turn
    // negative.
    const Interception meeting = meetRollingBall(player, std::max(mover.topSpeedB - lost, 0), holder.mover.velocity.dx,
                                                 holder.mover.velocity.dz);
    if (meeting.ticks) return meeting.point;
    // With no meeting found, he heads for where the ball's own velocity would carry it.
    return ball.position + toWhole({ball.velocity.x * kChaseAheadTicks, 0, ball.velocity.z * kChaseAheadTicks});
}

Vec3 screeningPoint(const MatchTeam& team, int32_t depth) {
    const int32_t ballFromGoal = depthFor(team, ball.position) + pitch.halflength;
    // A ball level with the goal line would make the divisor zero, so its own x is used.
    const int32_t x = ballFromGoal == 0 ? ball.position.x : ball.position.x * (depth + pitch.halflength) / ballFromGoal;
    return {x, 0, depth * team.forward()};
}

// Whether the key player already has the holder in hand, so that this one is the second man.
bool isCovering(const MatchPlayer& player) {
    // The key player is never a second man himself, so he has to win the comparison of scores
    // before he engages.
    const MatchPlayer* const key = player.team->keyPlayer;
    if (!key || key == &player) return false;
    return (offGoalLineOfSight(*key) <= kCoverOnLineAngle && distanceToBall(*key) < kCoverOnLineReach) ||
           (playerdistance(player, *key) <= kCoverBesideKey && distanceToBall(*key) < kCoverKeyAtBall);
}

void sendHelpAgainstLastMan(const MatchPlayer& player, const MatchPlayer& holder) {
    // Help is called only when the holder is the opponents' furthest man forward.
    if (&holder != player.team->opponents->mostAdvanced) return;
    // The search passes over a man who is down, so the help goes to whoever is best placed, whatever he is doing.
    MatchPlayer* const helper = SIDE_bestfacingor(holder.pos(), *player.team, kNobody);
    if (helper && helper != &player) PLAYER_setaction(*helper, ACT_PRESS);
}

// Overrides a poor tackle score when the ball is bound for his own penalty area. The break-off
// draw is made only after both place tests pass, so loosest marking never steps in here and
// tightest always may.
bool mustStopShot(const MatchPlayer& player, const MatchPlayer& holder, const PressTarget& target) {
    return PITCH_inownhalf(player.team->side, ball.target.z) && PITCH_inpenaltyarea(ball.target) &&
           PRESS_breakoff(player) && (target.far || holder.pendingstrike.flags.has(StrikeFlag::Armed));
}

// True when that is all for this tick: he has gone in, or he leaves the moment to a human on either side.
bool challenges(MatchPlayer& player, const MatchPlayer& holder) {
    const MatchTeam& team = *player.team;
    if (team.humancount > 0 && team.markingMode != kTightestMarking) {
        // With a human on his side and loosest marking he makes no challenge, and as this returns
        // true he is given no new target this tick either.
        if (team.markingMode == kLoosestMarking) return true;
        const MatchPlayer* const nearest = SIDE_nearesttoball(team, player.position);
        if (nearest && nearest->isHuman() && distanceToBall(*nearest) <= kLeftToHumanWithin) return true;
        return CHAL_try(player, ChallengeMode::Standing);
    }
    const bool lenient =
        team.opponents->humancount > 0 && team.markingMode == kLoosestMarking && (matchrandom() & 3) != 0;
    // Against humans, loosest marking lets a kick go unchallenged on three draws in four;
    // otherwise the challenge picks its own mode.
    return (lenient && holder.action == ACT_KICK) || CHAL_try(player, ChallengeMode::OwnChoice);
}

void goTo(MatchPlayer& player, const PressTarget& target) {
    const MatchPlayer* const key = player.team->keyPlayer;
    // The goal is open when no key player stands near the ball's line to it; then a long way to go
    // is reason enough to sprint.
    const bool goalIsOpen = !key || offGoalLineOfSight(*key) >= kGoalOpenAngle;
    bool hurries = target.far || (vectordistance(player.pos(), target.point) >= kSprintsFrom && goalIsOpen);
    if (hurries) {
        PLAYER_startsprint(player);
    } else {
        player.mover.targetSpeed = player.mover.topSpeedB;
    }
    // Once he has turned to run, he keeps running forwards until he is nearly there.
    const bool turnedToRun = (player.mover.resultFlags & kLocoFaceHeading) != 0;
    // Two different tests for starting and for going on keep him from switching between running
    // and facing the ball from one tick to the next.
    if (turnedToRun ? distanceToTarget(player) > kKeepsRunningBeyond : ballDrawsAway(player)) {
        PLAYER_request(player, kLocoFaceHeading);
    }
    // Close to the point he stops running through it, so that he comes to rest there instead of
    // overshooting.
    if (turnedToRun && distanceToTarget(player) < kSlowsWithin) hurries = false;
    hurries ? runThrough(player, withinLines(target.point)) : PLAYER_moveto(player, withinLines(target.point));
}

void pressHolder(MatchPlayer& player, const MatchPlayer& holder, bool covering) {
    // The second man engages whatever the scores, since the key player covers the goal behind him.
    const bool engage = covering || PRESS_tacklescore(player, holder) >= PRESS_holdscore(player, ball.target);
    sendHelpAgainstLastMan(player, holder);
    // Worked out before the challenge is considered, because it also moves the stored line on and
    // tells mustStopShot whether he is still chasing.
    const PressTarget target = PRESS_target(player, holder, engage);
    const bool inRange = ball.position.y < kWaistHeight && distanceToBall(player) < kChallengeRange;
    if (inRange && (engage || mustStopShot(player, holder, target)) && challenges(player, holder)) return;
    goTo(player, target);
}

void chaseLooseBall(MatchPlayer& player) {
    player.playerflags.set(PlayerFlag::LookEnabled);
    // Only the key player goes for a loose ball; the others look at it and get no new target.
    if (player.team->keyPlayer != &player) return;
    const Interception meeting =
        meetRollingBall(player, player.mover.topSpeedB - unitsPerTick(1), ball.velocity.x, ball.velocity.z);
    runThrough(player, meeting.ticks ? withinLines(meeting.point) : ball.position);
}

}  // namespace

int32_t PRESS_anglelimit(int32_t ballDistance) {
    // At 320 units from the ball this adds 20 to the twelfth of a turn, and a sixth of a turn is
    // the most he gets.
    return std::min(kTwelfthTurn + ballDistance / kScreenWidensPer, kSixthTurn);
}

bool PRESS_breakoff(const MatchPlayer& player) {
    // The draw is 0 to 31, so a chance of 0 never breaks off, 32 always does and 12 does three
    // times in eight.
    return (matchrandom() & 31) < styleOf(player).breakOffChance;
}

// Less as the possession goes on and as the holder nears the goal.
int32_t PRESS_depth(const MatchPlayer& player, const MatchPlayer& holder) {
    if (threatensGoal(holder)) return kClosestPress;
    const int32_t level = player.team->markingMode;
    const int32_t base = styleOf(player).depthBase;
    // In the presser's half the room starts from half the base and shrinks with the holder's
    // distance from half-way. Loosest marking with the holder at z 640 gives 224 - 40 = 184.
    const int32_t room = standsInOwnHalf(holder) || level == kTightestMarking
                             ? base
                             : base / 2 - (std::abs(holder.pos().z) >> (4 - level));
    const auto spells = static_cast<int32_t>(enginestate.possessionticks / kPossessionSpell);
    // Whole spells only: from 184 he is down to 120 after 128 ticks, and after 256 the 56 left is
    // raised to the minimum of 64.
    return std::max(room - kGroundGiven * spells, kClosestPress);
}

void PRESS_setline(MatchPlayer& player, const MatchPlayer& holder) {
    int32_t line = depthFor(*player.team, holder.pos()) - PRESS_depth(player, holder);
    if (playsInDefence(player)) line = std::min(line, defendersLimit());
    if (mayLeaveHolderAlone(player, holder)) line = std::min(line, formationDepth(player));
    // Last on purpose: a man already screening keeps his ground even where the two caps above
    // would pull the line back.
    if (screensGoal(player)) line = std::max(line, depthFor(*player.team, player.pos()));
    storePressLine(player, line);
}

int32_t PRESS_holdscore(const MatchPlayer& player, const Vec3& point) {
    constexpr int32_t kImpatience = 50;
    constexpr int32_t kLineBeaten = 80;
    const MatchTeam& team = *player.team;
    const PressStyle& style = styleOf(player);
    // From here on any tackle score that is not negative is enough to send him in.
    if (enginestate.slowpossessionticks > style.slowLimit) return 0;
    int32_t score = style.zoneValues[zoneOf(team, point)];
    if (enginestate.slowpossessionticks > style.impatientAfterSlow ||
        enginestate.possessionticks > style.impatientAfterPossession) {
        score -= kImpatience;
    }
    if (depthFor(team, point) < pressLineOf(player) - style.lineBeatenBy) score -= kLineBeaten;
    return score - kAggressionBonus[player.attributes->skill9] + 16 * (team.mentality - MentalityBalanced);
}

PressTarget PRESS_target(MatchPlayer& player, const MatchPlayer& holder, bool engage) {
    const MatchTeam& team = *player.team;
    const int32_t fromGoal = directionFromGoalToBall(player);
    const bool wide = standsInFinalThird(holder) && std::abs(fromGoal) >= kWideFrom && std::abs(fromGoal) <= kWideTo;
    const int32_t room = PRESS_depth(player, holder);
    // Against a holder out wide the line is simply his own depth, so he neither moves up nor drops
    // off.
    const int32_t line =
        storePressLine(player, wide ? depthFor(team, player.pos()) : advancedLine(player, holder, room));

    const int32_t ballDepth = depthFor(team, ball.position);
    // Positive when the ball is less than the margin beyond the line. Line -300, margin 224 and
    // ball at -200 give 124.
    const int32_t insideMargin = line + styleOf(player).margin - ballDepth;
    const bool slippingPast = insideMargin > 0 && distanceToBall(player) > kSlipsPastBeyond &&
                              holder.mover.speed() > kMoverCreepSpeed && offGoalLineOfSight(player) > kSlipsPastAngle;
    // Any one of these ends the holding off: the ball is behind the line, he has chosen to engage,
    // the holder is in the area, or the holder is getting round him.
    if (line > ballDepth || engage || threatensGoal(holder) || slippingPast) {
        const Vec3 point = chasePoint(player, holder);
        return {point, vectordistance(player.pos(), point) > kChaseArrived};
    }
    // The smaller of the two distances, so that he never backs away from the ball to make the
    // room.
    if (wide) return {pointbehind(ball.position, std::min(room + kWideExtraRoom, distanceToBall(player)), fromGoal)};
    // He stands back by half of the inside margin: 124 puts him 62 behind a line of -300, at -362.
    // The stored line itself is left alone.
    return {screeningPoint(team, line - std::max(insideMargin, 0) / 2)};
}

int32_t PRESS_tacklescore(const MatchPlayer& player, const MatchPlayer& holder) {
    if (CHAL_isstanding(holder) || CHAL_islunging(holder)) return 0;
    if (enginestate.possessionticks < styleOf(player).leastPossession) return 0;
    const int32_t distance = distanceToBall(player);
    if (distance < kTackleAtFeet) return kAtFeetScore;
    // Being nearer pays only from seven units: 7 * 8 - 56 = 0. At equal distance the score is -56,
    // or 44 when the ball is within reach.
    if (distance <= distanceToBall(holder)) {
        return (distanceToBall(holder) - distance) * kNearerScorePerUnit - kNearerScoreOffset +
               (distance < KEEPER_reach(player) ? kWithinReachScore : 0);
    }
    const PlayerMover& own = player.mover;
    const PlayerMover& other = holder.mover;
    const int32_t apart = anglebetween(own.ballAngle, other.ballAngle);
    // Also keeps the zero weight at the head of kAngleWeights from being used.
    if (apart < kSixteenthTurn) return kFromHolderSideScore;

    // Zero when he meets the holder head on, and greater the more he comes from the side or from
    // behind.
    int32_t awkwardness = anglebetween(own.ballAngle, other.heading + kHalfTurn) / kHeadingAwkwardnessDivisor;
    // With either man slow a heading says little, so the speed between them replaces the angle.
    if (own.speed() <= kSlowPresser || other.speed() <= kSlowHolder) {
        const int32_t closing =
            octagonallength(own.velocity.dx - other.velocity.dx, own.velocity.dz - other.velocity.dz) >> 16;
        awkwardness = kClosingSpeedAwkwardness * closing;
    }
    const int32_t fade = std::clamp(distance - kNearnessFullWithin, 0, kNearnessFadesOver) / kNearnessFadeDivisor;
    const int32_t score = distanceToBall(holder) / 2 + std::max(kCleanApproachScore - awkwardness, 0) +
                          (other.speed() < kMoverCreepSpeed ? kStandingHolderScore : 0) + kNearnessScore - fade;
    // Holder 60 from the ball and moving, presser 200 away, awkwardness 20: 30 + 30 + 70 - 10 =
    // 120. A quarter turn apart weighs 1.5 and makes it 180, enough for the 150 of normal marking
    // in midfield.
    return fixmul(score, kAngleWeights[apart / kSixteenthTurn]);
}

void ACT_PRESS_handler(MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    // Only a man in one of these three roles may keep the action; once he loses the role, it ends
    // on his next run.
    const bool named = team.keyPlayer == &player || team.goalSidePlayer == &player || team.chaser == &player;
    if (!inOpenPlay() || !named) return PLAYER_endaction(player);
    if (player.isHuman() || LOCO_facingball(player.mover)) PLAYER_request(player, kLocoPressing);
    // Comes before the think delay, so that a human's stick is obeyed at once.
    if (player.isHuman()) {
        player.playerflags.set(PlayerFlag::StickMove, PlayerFlag::LookEnabled);
        return PLAYER_moveto(player, PLAYER_sticktarget(player));
    }
    if (player.thinkdelay != 0) return;
    const bool covering = isCovering(player);
    // A second man still some way off may drop out. By the break-off draw he never does under
    // loosest marking and always does under tightest.
    if (covering && distanceToBall(player) > kCoverMayLeaveBeyond && PRESS_breakoff(player)) {
        return PLAYER_endaction(player);
    }
    // Everything below dereferences ball.holder, so a loose ball has to be dealt with first.
    if (!ball.holder) return chaseLooseBall(player);

    squareUpToBall(player);
    // Taking up the line is the whole of his first tick; he presses from the next.
    if (player.actionstep == SetLine) {
        PRESS_setline(player, *ball.holder);
        return PLAYER_setstep(player, Press);
    }
    pressHolder(player, *ball.holder, covering);
}
