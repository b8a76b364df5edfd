// Corners and free kicks.
#include <cstdlib>

#include "game/match/ai/move_sequence.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "game/match/player/keeper.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/taker_steps.h"

namespace {

enum SetPieceStep { SettingOff, Walking, Arriving, LookingUp, AwaitingWhistle, Aiming };

constexpr int32_t kRunUp = 160;
constexpr int32_t kSettleTicks = 40;
constexpr int32_t kCornerWaitAtMinusX = 200;
constexpr int32_t kCornerWaitAtPlusX = 140;
constexpr int32_t kShortestKick = 64;
constexpr int32_t kLongestKick = 2880;
constexpr int32_t kAlwaysCrossWithin = 576;  // of the goal line
constexpr int32_t kClosestShot = 960;
constexpr int32_t kShotRangeSpread = 720;
constexpr int32_t kShotError = 19660;  // 0.3
constexpr int32_t kSpinUnit = 1000;
constexpr int32_t kClearOfWallTicks = 90;

bool atCorner() {
    return enginestate.restartstate == PlayState::Corner;
}

// Counted round the pitch from the corner at +x, +z.
int32_t cornerQuadrant() {
    const Vec3& spot = ball.restartspot;
    if (spot.z > 0) return spot.x > 0 ? 0 : 1;
    return spot.x > 0 ? 3 : 2;
}

int32_t alongGoalLineFromCorner() {
    return ball.restartspot.x > 0 ? -kQuarterTurn : kQuarterTurn;
}

Vec3 FREEKICK_standpoint(const MatchTeam& team, int32_t distance) {
    return pointatangle(ball.restartspot, distance, vectordirection(pitch.goalcentre[1 - team.side], ball.restartspot));
}

Vec3 standPoint(const MatchPlayer& taker) {
    return atCorner() ? pointatangle(ball.restartspot, kRunUp, -alongGoalLineFromCorner())
                      : FREEKICK_standpoint(*taker.team, kRunUp);
}

int32_t facingForKick(const MatchPlayer& taker) {
    return atCorner() ? alongGoalLineFromCorner() : vectordirection(taker.pos(), ball.position);
}

void setOff(MatchPlayer& taker) {
    setpieceaim.aimtaker = &taker;
    allowSkip();
    if (taker.action != ACT_SET_PIECE_2 || inTraining() || !giveToFouledHuman(taker)) giveToNextHuman(taker);
    BALL_takepossession(taker, false);
    setPositioning(taker, true);
    enginestate.secondStyle = cornerQuadrant();
    PLAYER_moveto(taker, standPoint(taker));
}

void arrive(MatchPlayer& taker) {
    const Vec3 point = standPoint(taker);
    LOCO_placefacing(taker.mover, &point, nullptr);
    BALL_place(ball.restartspot);
    holdFacing(taker, facingForKick(taker));
    enginestate.focus = &taker.pos();
}

void lookUp(MatchPlayer& taker) {
    if (taker.isGoalkeeper()) TEAM_clearsteering(*taker.team);
    forbidSkip();
    ENG_cancelskip(SkipLevel::Level1);
    EVT_raise(MatchEvent::TakerInPosition);
    holdFacing(taker, facingForKick(taker));
    if (!atCorner()) COMMENT_onfreekick(taker);
}

bool isComputersCorner(const MatchPlayer& taker) {
    return atCorner() && !taker.isHuman();
}

void awaitWhistle(MatchPlayer& taker) {
    if (taker.steptimer < kSettleTicks && !isComputersCorner(taker)) return;
    setPositioning(taker, false);
    if (playersAreHeld()) return;
    beginAiming(taker, facingForKick(taker));
    advanceAction(taker);
}

void queueLofted(MatchPlayer& taker, const PlanarVector& vector, int32_t apex, int32_t spin) {
    STRIKE_queuevector(taker, vector, std::nullopt, apex, kAnyTargetHeight, spin, kLoftedRestart);
}

void kickForIdleHuman(MatchPlayer& taker) {
    if (enginestate.aimStage == AimStage::TakerAlone) return queueHalfPowerKick(taker, kLoftedRestart);
    PlanarVector vector = vectorbearing(ball.position, setpieceaim.aimpoint);
    MatchPlayer* const receiver = setpieceaim.aimreceiver;
    if (enginestate.aimStage == AimStage::ReceiverControlled && receiver) {
        switchcontrol(receiver, &taker);
        KREQ_passtarget(taker, vector, PassKind::Ground, PassLead::Ahead, receiver);
        taker.team->passTarget = receiver;
        PLAYER_setaction(*receiver, ACT_SUPPORT, {.runNow = true});
    }
    vector = withLengthBetween(vector, kShortestKick, kLongestKick);
    queueLofted(taker, vector, vector.length / 6, 0);
}

// 0 to 7, most often near the middle.
int32_t drawCurl() {
    int32_t curl = matchrandom() & 3;
    curl += matchrandom() & 3;
    return curl + (matchrandom() & 1);
}

// A lofted restart rises to between 1/steepest and 1/(steepest + 7) of its length.
int32_t drawApex(const PlanarVector& vector, int32_t steepest) {
    constexpr int32_t kApexSpread = 7;  // a mask
    return vector.length / (steepest + (matchrandom() & kApexSpread));
}

void passTo(MatchPlayer& taker, const MatchPlayer& receiver) {
    constexpr int32_t kSteepestPass = 4;
    constexpr int32_t kLeastPassCurl = 3;
    constexpr int32_t kPassCurlSpread = 3;  // a mask
    const PlanarVector vector = vectorbearing(ball.position, receiver.pos());
    if (matchrandom() & 1) {
        const int32_t apex = drawApex(vector, kSteepestPass);
        return queueLofted(taker, vector, apex, kSpinUnit * (kLeastPassCurl + (matchrandom() & kPassCurlSpread)));
    }
    STRIKE_prepare(taker, vector,
                   {.routine = KickRoutine::TablePass, .aimMode = StrikeAim::Point, .point = receiver.pos()},
                   kLoftedRestart);
}

void shoot(MatchPlayer& taker) {
    const int32_t flair = (taker.attributes->skill4 + taker.attributes->skill15) / 4 + 1;
    int32_t spin = kSpinUnit * (drawCurl() + flair);
    if (matchrandom() & 1) spin = -spin;
    const GoalAim aim = KREQ_aim(taker, AimType::Corners, kShotError);
    const Vec3 target = ball.position + Vec3{aim.vector.dx, 0, aim.vector.dz};
    STRIKE_queuevector(taker, aim.vector, target, aim.kickParam, aim.height, spin, kShotRestart);
}

// Towards the far post; the further from the goal line, the more it swings.
void cross(MatchPlayer& taker) {
    constexpr int32_t kSteepestCross = 6;
    constexpr int32_t kNearPost = 228;
    constexpr int32_t kAcrossSpread = 1023;  // a mask: up to this far across the goal from the near post
    constexpr int32_t kNearestToGoalLine = 320;
    constexpr int32_t kPullBackSpread = 960;
    constexpr int32_t kPullBackPerSpinUnit = 800;  // of each step of curl
    const int32_t across = kNearPost - (matchrandom() & kAcrossSpread);
    const int32_t pullBack = matchrandom() % kPullBackSpread;
    const Vec3 target = {taker.pos().x < 0 ? -across : across, 0,
                         (pitch.halflength - kNearestToGoalLine - pullBack) * taker.team->forward()};
    const int32_t spin = pullBack * drawCurl() * kSpinUnit / kPullBackPerSpinUnit;
    const PlanarVector vector = vectorbearing(ball.position, target);
    queueLofted(taker, vector, drawApex(vector, kSteepestCross), spin);
}

bool fanciesShot(const MatchPlayer& taker, int32_t fromGoalLine) {
    return PITCH_inattackingthird(taker.team->side, taker.pos().z) &&
           std::abs(ball.position.x) <= 3 * (pitch.halfwidth / 4) &&
           fromGoalLine - kClosestShot >= matchrandom() % kShotRangeSpread;
}

void kickAsComputer(MatchPlayer& taker) {
    const int32_t fromGoalLine = pitch.halflength - std::abs(ball.position.z);
    if (atCorner() || fromGoalLine < kAlwaysCrossWithin) {
        enginestate.kickDecision = KickDecision::Cross;
        return cross(taker);
    }
    const MatchPlayer* const receiver =
        fanciesShot(taker, fromGoalLine) ? nullptr : SIDE_nearestahead(*taker.team, ball.position.z, taker.position);
    enginestate.kickDecision = receiver ? KickDecision::Pass : KickDecision::Shot;
    receiver ? passTo(taker, *receiver) : shoot(taker);
}

bool kickIsChosen(MatchPlayer& taker) {
    const int32_t cornerWait = ball.restartspot.x <= 0 ? kCornerWaitAtMinusX : kCornerWaitAtPlusX;
    if ((isComputersCorner(taker) && taker.steptimer < cornerWait) || reaimForNewControls(taker)) return false;
    if (humanAims(taker)) {
        const HumanTurn turn = letHumanAim(taker);
        if (turn == HumanTurn::Overdue) kickForIdleHuman(taker);
        return turn != HumanTurn::Aiming;
    }
    if (hasPaused(taker)) kickAsComputer(taker);
    return hasPaused(taker);
}

void take(MatchPlayer& taker) {
    endAiming();
    enginestate.lastRestartKicker = &taker;
    if (atCorner()) {
        COMMENT_notecorner(taker);
        matchclock.countdown = kNoOffsideTicks;
    } else {
        COMMENT_notesetpiece(taker);
    }
    if (taker.isGoalkeeper()) KEEPER_givecontrol(taker);
    ENG_lockdeflections(kClearOfWallTicks);
    startKick(taker);
}

}  // namespace

void ACT_SET_PIECE_handler(MatchPlayer& taker) {
    if (restartCalledOff(atCorner() ? PlayState::Corner : PlayState::FreeKick)) return abandonRestart(taker);
    skipIfWanted();
    if (taker.actionstep == AwaitingWhistle) return awaitWhistle(taker);
    if (taker.actionstep == Aiming) {
        if (kickIsChosen(taker)) take(taker);
        return;
    }
    if (taker.actionstep != SettingOff && !hasPaused(taker)) return;
    switch (taker.actionstep) {
        case SettingOff: setOff(taker); break;
        case Walking: ENG_requestskip(SkipLevel::Level1); break;
        case Arriving: arrive(taker); break;
        case LookingUp: lookUp(taker); break;
    }
    advanceAction(taker);
}
