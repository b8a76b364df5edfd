// The goal kick.
#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/host.h"
#include "game/match/player/keeper.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/taker_steps.h"

namespace {

enum GoalKickStep { Starting, Waiting, Fetching, WalkingBack, Turning, AwaitingWhistle, Aiming };

constexpr int32_t kWalkSpeed = 0x28000;  // 2.5
constexpr Vec3 kRunUp = {140, 0, 160};

void walk(MatchPlayer& taker) {
    taker.mover.targetSpeed = kWalkSpeed;
    PLAYER_request(taker, kLocoFaceHeading);
}

void faceSpot(MatchPlayer& taker) {
    holdFacing(taker, vectordirection(taker.pos(), ball.restartspot));
}

void runAhead(MatchPlayer& taker) {
    allowSkip();
    COMMENT_takerdelay(taker);
    TEAM_clearsteering(*taker.team);
    ENG_requestskip(SkipLevel::Level1);
}

void placeBall(MatchPlayer& taker) {
    giveToNextHuman(taker);
    BALL_takepossession(taker, false);
    BALL_place(ball.restartspot);
    // The focus is a pointer to his position, so it follows him back without being set again.
    enginestate.focus = &taker.pos();
    walk(taker);
    // The offset leads away from z = 0, so he lines up behind the ball: a spot at z = 2000 sends
    // him to z = 2160, one at z = -2000 to z = -2160.
    PLAYER_moveto(taker, ball.restartspot.z > 0 ? ball.restartspot + kRunUp : ball.restartspot - kRunUp);
    EVT_raise(MatchEvent::TakerInPosition);
}

void kickLong(MatchPlayer& taker) {
    const PlanarVector vector = KEEPER_randomkick(taker);
    STRIKE_queuevector(taker, vector, std::nullopt, vector.length / 8, kAnyTargetHeight, 0, kLoftedRestart);
}

// A human who is still aiming returns here and is asked again on the next call. If his time runs
// out, the kick is made for him just as for the computer. In the other cases no strike is queued
// here, and the shared steps at the end still log the touch and start the kick.
void aim(MatchPlayer& taker) {
    if (reaimForNewControls(taker)) return;
    if (humanAims(taker)) {
        const HumanTurn turn = letHumanAim(taker);
        if (turn == HumanTurn::Aiming) return;
        if (turn == HumanTurn::Overdue) kickLong(taker);
    } else {
        enginestate.kickDecision = KickDecision::Pass;
        kickLong(taker);
    }
    TOUCHLOG_record(taker, TouchKind::GoalKick);
    endAiming();
    if (taker.isGoalkeeper()) KEEPER_givecontrol(taker);
    startKick(taker);
}

}  // namespace

void ACT_GOAL_KICK_handler(MatchPlayer& taker) {
    if (restartCalledOff(PlayState::GoalKick)) return abandonRestart(taker);
    skipIfWanted();
    // A break leads to advanceAction below; a return keeps the step for the next call.
    switch (taker.actionstep) {
        case Starting:
            enginestate.kickStyle = 0;
            setPositioning(taker, true);
            break;
        case Waiting:
            if (!hasPaused(taker)) return;
            runAhead(taker);
            break;
        case Fetching:
            if (!hasPaused(taker)) return;
            placeBall(taker);
            break;
        case WalkingBack:
            if (taker.mover.toTarget.length > kTakerArrived) return walk(taker);
            faceSpot(taker);
            break;
        // Does not wait: the next step checks that the turn has settled.
        case Turning:
            setPositioning(taker, false);
            faceSpot(taker);
            break;
        case AwaitingWhistle:
            if (!LOCO_facingsettled(taker.mover)) return;
            // Comes before the test for held players, so skipping is already over while he waits
            // to be released.
            endSkip();
            if (playersAreHeld()) return;
            // The two ends need headings half a turn apart.
            beginAiming(taker, ball.restartspot.z > 0 ? kHalfTurn : 0);
            break;
        case Aiming: return aim(taker);
    }
    advanceAction(taker);
}
