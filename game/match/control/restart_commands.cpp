// A human at a throw-in, a set piece or a penalty, or with the ball in his goalkeeper's hands.
#include <algorithm>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/commands.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/rules/takers.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

using enum PlayerCommand;

constexpr int32_t kFullSpin = 8000;
constexpr StrikeStyle kThrowInStyle = {StrikeKind::ThrowIn, StrikeMotion::ThrowIn};
// Shared by the plain flight and by aimedKick when its apex comes out at zero.
constexpr StrikeStyle kAlongTheGround = {StrikeKind::GroundPass, StrikeMotion::Pass};

// The apex of a kick and of a throw, as the length divided by these; 0 adds nothing.
struct Flight {
    StrikeStyle style;
    int32_t kickDivisor;
    int32_t throwDivisor;
    int32_t throwHeight;
};

constexpr Flight kHighFlight = {{StrikeKind::Lofted, StrikeMotion::HighBall}, 6, 8, kLowDropHeight};
constexpr Flight kDrivenFlight = {{StrikeKind::Shot, StrikeMotion::Shot}, 12, 32, 0};
constexpr Flight kPlainFlight = {kAlongTheGround, 0, 0, 0};

bool isThrowIn() {
    return enginestate.playstate == PlayState::ThrowIn;
}

bool receiverHasControl() {
    return enginestate.aimStage == AimStage::ReceiverControlled;
}

bool isControlledReceiver(const MatchPlayer& player) {
    return receiverHasControl() && setpieceaim.aimreceiver == &player;
}

// True for the taker himself while no receiver is under control and aiming is still open. Queuing
// the kick clears mayAim, so a second press finds this false.
bool aimsAlone(const MatchPlayer& player) {
    return ball.holder == &player && enginestate.aimStage == AimStage::TakerAlone && enginestate.mayAim;
}

void queueSetPiece(MatchPlayer& taker, const PlanarVector& aim, const Flight& flight) {
    // The length is limited before anything is derived from it, so the apex below always matches
    // the length that is really played.
    const int32_t length = isThrowIn() ? std::clamp(aim.length, 192, 1600) : std::clamp(aim.length, 64, 2880);
    const PlanarVector vector = planarvector(length, vectorangle(aim.dx, aim.dz));
    const auto share = [length](int32_t divisor) { return divisor == 0 ? 0 : length / divisor; };
    if (isThrowIn()) {
        // For a high throw of 640 that is 10 + 80 + kLowDropHeight; the same length kicked high
        // has an apex of 640 / 6 = 106, and driven one of 53.
        const int32_t apex = share(64) + share(flight.throwDivisor) + flight.throwHeight;
        STRIKE_queuevector(taker, vector, std::nullopt, apex, flight.throwHeight, 0, kThrowInStyle);
    } else {
        // Multiplying before dividing keeps partial curves from rounding to zero. Full curve gives
        // 8000, and the sign of the curve carries over.
        const int32_t spin = setpieceaim.aimcurve * kFullSpin / kMostAimCurve;
        STRIKE_queuevector(taker, vector, std::nullopt, share(flight.kickDivisor), 0, spin, flight.style);
    }
}

void PCMD_setpiecekick(MatchPlayer& player, const Flight& flight, PassLead lead) {
    MatchPlayer* const taker = ball.holder;
    // Only one player may trigger the kick: the controlled receiver during his stage, otherwise
    // the holder. It is the holder who strikes the ball in both cases.
    if (!taker || &player != (receiverHasControl() ? setpieceaim.aimreceiver : taker)) return;
    if (receiverHasControl() && isThrowIn()) {
        // KREQ_make finds the receiver through setpieceaim.aimreceiver, which the check above has
        // shown to be this player. The throw takes its shape from the request, so `flight` and
        // `lead` play no part.
        KREQ_make(*taker, KickRequest::ThrowToReceiver, ball.position.y);
    } else {
        PlanarVector aim;
        if (receiverHasControl()) {
            // Naming the receiver skips the search by direction, so the taker's own stick is not
            // read. Without a controlled receiver the kick goes to the aim point and the lead is
            // not used.
            KREQ_passtarget(*taker, aim, PassKind::Ground, lead, &player);
        } else {
            vectordistance(ball.position, setpieceaim.aimpoint, aim);
        }
        queueSetPiece(*taker, aim, flight);
    }
    enginestate.mayAim = false;
}

void nextReceiver(MatchPlayer& player) {
    if (isControlledReceiver(player)) AI_handovercontrol(player, true);
}

// One button with two meanings: for a controlled receiver it hands control on and kicks nothing,
// for a lone taker it plays the ball along the ground.
void plainKickOrNextReceiver(MatchPlayer& player, PassLead lead) {
    if (receiverHasControl()) return nextReceiver(player);
    PCMD_setpiecekick(player, kPlainFlight, lead);
}

void startOneTwo(MatchPlayer& player) {
    if (!isControlledReceiver(player) || !player.controlSlot->options.has(SlotOption::OneTwos)) return;
    // The taker becomes the one who wants the ball back. KREQ_passtarget then turns down a
    // computer team-mate's pass that is not meant for him.
    player.team->caller = ball.holder;
    player.team->calledkick = KickRequest::None;
}

void aimedKick(MatchPlayer& player) {
    if (!aimsAlone(player)) return;
    const AimPreview aim = AIM_preview();
    // A throw leaves from above the ground, so its apex is raised by the player's height.
    const int32_t apex = aim.apex + (isThrowIn() ? kPlayerHeight : 0);
    StrikeStyle style = isThrowIn() ? kThrowInStyle : StrikeStyle{StrikeKind::Shot, StrikeMotion::HighBall};
    // Tested after the height is added, so it is the final apex that decides whether the ball is
    // rolled.
    if (apex == 0) style = kAlongTheGround;
    // No spin at all would let the kick choose some of its own.
    STRIKE_queuevector(player, aim.vector, std::nullopt, apex, kAnyTargetHeight, aim.spin == 0 ? 1 : aim.spin, style);
    enginestate.mayAim = false;
}

// The gauge goes on reading the button's own record, so a copy from the queue will not do.
void chargePower(MatchPlayer& player, const GestureArgument* argument) {
    // A gauge that is already running is left alone, so a repeated command cannot restart the
    // charge.
    if (!aimsAlone(player) || setpieceaim.aimgauge) return;
    for (GestureButton& button : player.controlSlot->gestures.buttons) {
        // Buttons are matched by address, not by value. An argument that belongs to none of them
        // starts nothing.
        if (&button.argument != argument) continue;
        button.argument.duration = 0;
        // The gauge keeps a pointer into the button, so it follows the duration as that changes.
        // The reset before it makes the charge start from zero.
        setpieceaim.aimgauge = &button.argument.duration;
    }
}

void cycleAim(const MatchPlayer& player) {
    const ActionId action = player.action;
    const bool takesRestart = action == ACT_THROW_IN || action == ACT_SET_PIECE || action == ACT_SET_PIECE_2 ||
                              action == ACT_GOAL_KICK || action == ACT_SET_PIECE_3;
    // While the taker is charging his kick, a change of aim would pull the target away under the
    // gauge, so the command is ignored.
    const bool charging = enginestate.aimStage == AimStage::TakerAlone && setpieceaim.aimgauge;
    if ((takesRestart || isControlledReceiver(player)) && !charging && ball.holder) AIM_cycle(*ball.holder);
}

void nextPenaltyTaker(MatchPlayer& player) {
    // Needs a third player, since a goalkeeper and the present taker leave nobody to step up. In a
    // shoot-out the taker cannot be changed this way.
    if (enginestate.restartstate != PlayState::Penalty || player.team->playerCount <= 2 ||
        enginestate.playstate == PlayState::ShootOutKick) {
        return;
    }
    // The old taker is released before the new one is put into the penalty action, so the two
    // never hold it together.
    PLAYER_endaction(player);
    PLAYER_setaction(*SUB_nextoutfield(player), ACT_PENALTY_KICK, {.force = true});
}

void decide(KickDecision decision) {
    enginestate.kickDecision = decision;
}

// Unlike a goalkeeper's decision, which is only noted, this also closes the aiming, after which
// SwapRunUp has no effect.
void takePenalty(KickDecision decision) {
    decide(decision);
    enginestate.mayAim = false;
}

}  // namespace

// Each command checks for itself whether the player may give it, and one that does not apply does
// nothing. Commands that are not listed are ignored.
void PCMD_restartcommand(MatchPlayer& player, PlayerCommand command, GestureArgument* argument) {
    switch (command) {
        case KeeperThrowLong: return decide(KickDecision::ThrowLong);
        case KeeperThrowShort: return decide(KickDecision::ThrowShort);
        case KeeperThrowLofted: return decide(KickDecision::ThrowLofted);
        case KeeperThrowThrough: return decide(KickDecision::ThrowThrough);
        case KeeperKick: return decide(KickDecision::KickToReceiver);
        case KeeperKickLong: return decide(KickDecision::KickOverdue);
        case KeeperDropBall: return decide(KickDecision::DropBall);

        case CycleAim: return cycleAim(player);
        case NextReceiver: return nextReceiver(player);
        case ChargePower: return chargePower(player, argument);
        case AimedKick: return aimedKick(player);
        case SetPieceHighThrough: return PCMD_setpiecekick(player, kHighFlight, PassLead::Through);
        case SetPieceHigh: return PCMD_setpiecekick(player, kHighFlight, PassLead::Ahead);
        case SetPieceDrivenThrough: return PCMD_setpiecekick(player, kDrivenFlight, PassLead::Through);
        case SetPieceDriven: return PCMD_setpiecekick(player, kDrivenFlight, PassLead::Ahead);
        case SetPiecePlain:
        case SetPiecePlain2: return plainKickOrNextReceiver(player, PassLead::Ahead);
        // The caller is set first, while the ball's holder is still the taker.
        case SetPieceOneTwo: startOneTwo(player); return plainKickOrNextReceiver(player, PassLead::Through);
        case SetPieceDrivenOneTwo:
            startOneTwo(player);
            return PCMD_setpiecekick(player, kDrivenFlight, PassLead::Ahead);

        case TakePenalty: return takePenalty(KickDecision::None);
        // A penalty taker's decision is read as an AimType, so what counts here is the number
        // behind the name and not its meaning for a goalkeeper.
        case ChipPenalty: return takePenalty(KickDecision::KickToReceiver);
        case NextPenaltyTaker: return nextPenaltyTaker(player);
        case SwapRunUp:
            if (enginestate.mayAim) RESTART_swaprunup(player);
            return;
        default: return;
    }
}
