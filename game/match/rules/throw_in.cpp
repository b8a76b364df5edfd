// The throw-in.
#include "game/match/ai/ball_decisions.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/commands.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/taker_steps.h"

namespace {

// The first four steps are each done once, a pause apart. Aiming is repeated until the throw is
// made or the restart is called off.
enum ThrowInStep { SettingOff, Walking, Arriving, PickingUp, Aiming };

constexpr StrikeStyle kThrow = {StrikeKind::ThrowIn, StrikeMotion::ThrowIn};
constexpr int32_t kBehindSpot = 64;
constexpr int32_t kShortestThrow = 160;
constexpr int32_t kLongestThrow = 1920;
// The computer holds the ball until a team-mate is nearer than this, but no longer than
// kLongestWaitForTeamMate.
constexpr int32_t kTeamMateInRange = 1120;
constexpr int32_t kLongestWaitForTeamMate = 5 * kTicksPerSecond;
constexpr int32_t kThrowsTowardsGoalFrom = 960;
constexpr int32_t kThrowSpread = 720;
constexpr int32_t kThrownStyle = 2;

void setOff(MatchPlayer& taker) {
    allowSkip();
    EVT_raise(MatchEvent::TakerInPosition);
    BALL_takepossession(taker, false);
    setPositioning(taker, true);
    // He walks to a point beyond the touch line: a spot at x = -1000 sends him to x = -1064.
    PLAYER_moveto(taker, ball.restartspot + Vec3{ball.restartspot.x < 0 ? -kBehindSpot : kBehindSpot, 0, 0});
}

// The steps are timed and do not check his distance, so he is put on the spot here however far he
// has walked. He then turns towards the middle of the pitch.
void arrive(MatchPlayer& taker) {
    LOCO_placefacing(taker.mover, &ball.restartspot, nullptr);
    taker.mover.desiredFacing = taker.pos().x >= 0 ? -kQuarterTurn : kQuarterTurn;
    BALL_place(ball.restartspot);
    // The focus is a pointer to his position and not a copy, so it follows him when he moves.
    enginestate.focus = &taker.pos();
}

void pickUp(MatchPlayer& taker) {
    beginAiming(taker, taker.pos().x < 0 ? kQuarterTurn : 1 - kQuarterTurn);
    BALL_takepossession(taker, true);
    ENG_cancelskip(SkipLevel::Level1);
    forbidSkip();
    // The restart waits for him until this point, when he has the ball in hand and the aim is
    // open.
    setPositioning(taker, false);
}

MatchPlayer* controlledReceiver() {
    return enginestate.aimStage == AimStage::ReceiverControlled ? setpieceaim.aimreceiver : nullptr;
}

// Runs at the start of each aiming call, so the ball stays in his hands and reserved for him. Once
// he is no longer aiming alone he faces the controlled receiver, or else the aim point, and the
// desired facing is set to match so that he doesn't turn away again.
void holdBallReady(MatchPlayer& taker) {
    if (enginestate.aimStage != AimStage::TakerAlone) {
        const MatchPlayer* const receiver = controlledReceiver();
        LOCO_placefacing(taker.mover, nullptr, receiver ? &receiver->pos() : &setpieceaim.aimpoint);
        taker.mover.desiredFacing = taker.mover.facing;
    }
    BALL_takepossession(taker, true);
    ball.reservedby = &taker;
}

// A human who controls the receiver has the throw called for as if by his own command. A taker
// aiming alone throws along his aim at half power. Otherwise the throw goes to the aim point,
// within the permitted lengths.
void throwForIdleHuman(MatchPlayer& taker) {
    if (MatchPlayer* const receiver = controlledReceiver()) {
        return PCMD_restartcommand(*receiver, PlayerCommand::SetPieceDriven, nullptr);
    }
    if (enginestate.aimStage == AimStage::TakerAlone) return queueHalfPowerKick(taker, kThrow);
    const PlanarVector vector =
        withLengthBetween(vectorbearing(ball.position, setpieceaim.aimpoint), kShortestThrow, kLongestThrow);
    // The longer the throw, the higher its arc: 160 units rise 20 above the player's height, and
    // 1920 rise 240.
    STRIKE_queuevector(taker, vector, std::nullopt, kPlayerHeight + vector.length / 8, kAnyTargetHeight, 0, kThrow);
}

// Must come before the strike is handed over, as both the human and the computer paths do, so that
// the aim is closed and the taker is on record when the ball leaves him.
void noteThrow(MatchPlayer& taker) {
    endAiming();
    enginestate.secondStyle = kThrownStyle;
    matchclock.countdown = kNoOffsideTicks;
    enginestate.lastRestartKicker = enginestate.throwInTaker = &taker;
    TOUCHLOG_record(taker, TouchKind::ThrowIn);
}

bool hasTeamMateInRange(const MatchPlayer& taker) {
    int32_t distance = 0;
    // The distance is meaningful only when a team-mate was found, so the result is tested first.
    return SIDE_nearest(taker.pos(), *taker.team, taker.position, &distance) && distance < kTeamMateInRange;
}

Vec3 pointToFace(const MatchPlayer& taker) {
    const Vec3& at = taker.pos();
    const int32_t forward = taker.team->forward();
    // Multiplying by the direction of play lets one test serve both teams. From z = 1000, playing
    // towards positive z with a half length of 2000, he faces the middle of the pitch at z = 1500.
    if (at.z * forward > kThrowsTowardsGoalFrom) return {0, 0, (at.z + pitch.halflength * forward) / 2};
    const int32_t across = matchrandom() % kThrowSpread;
    // Further back he faces level with himself, at a random point less than 720 from the centre
    // line and on his own side of it.
    return {at.x < 0 ? -across : across, 0, at.z};
}

void throwAsComputer(MatchPlayer& taker) {
    if (!hasTeamMateInRange(taker) && taker.steptimer <= kLongestWaitForTeamMate) return;
    enginestate.kickDecision = KickDecision::Pass;
    noteThrow(taker);
    const Vec3 point = pointToFace(taker);
    LOCO_placefacing(taker.mover, nullptr, &point);
    AI_distribute(taker, StrikeMotion::ThrowIn);
}

void aim(MatchPlayer& taker) {
    holdBallReady(taker);
    // The rebound controls start the aim afresh, and this call does nothing more than that.
    if (reaimForNewControls(taker)) return BALL_setheld(true);
    if (!humanAims(taker)) return throwAsComputer(taker);
    const HumanTurn turn = letHumanAim(taker);
    if (turn == HumanTurn::Aiming) return;
    // Only an overdue human needs a throw made for him here. Both outcomes then share the same
    // ending.
    if (turn == HumanTurn::Overdue) throwForIdleHuman(taker);
    noteThrow(taker);
    startKick(taker);
}

}  // namespace

void ACT_THROW_IN_handler(MatchPlayer& taker) {
    PLAYER_request(taker, kLocoFaceHeading | kLocoCapJog);
    if (restartCalledOff(PlayState::ThrowIn) || enginestate.flags.has(EngineFlag::SubstitutionPhase)) {
        return abandonRestart(taker);
    }
    skipIfWanted();
    // Aiming neither waits for the pause nor advances the step, so it has to be dealt with before
    // both. It stands still while the players are held.
    if (taker.actionstep == Aiming) {
        if (!playersAreHeld()) aim(taker);
        return;
    }
    // The first step starts at once; the others wait out the taker's pause.
    if (taker.actionstep != SettingOff && !hasPaused(taker)) return;
    switch (taker.actionstep) {
        case SettingOff: setOff(taker); break;
        case Walking: ENG_requestskip(SkipLevel::Level1); break;
        case Arriving: arrive(taker); break;
        case PickingUp: pickUp(taker); break;
    }
    advanceAction(taker);
}
