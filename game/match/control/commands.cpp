/*
 * Carries out the commands that the bindings yield for a human's control slot. PCMD_deliver is the
 * entry that serves the queue: it sends the oldest waiting command or, if none can go, the new
 * one. PCMD_send puts a command that can wait into the queue while the player's move is locked,
 * and otherwise passes it to run, which picks the routine for it. Those routines mostly leave a
 * request on the player, the team or the ball and then set an action that plays it out. Several
 * also move control to a team-mate, after which the order belongs to him and not to the player who
 * was passed in.
 */
#include "game/match/control/commands.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/tactics.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/gestures.h"
#include "game/match/control/kick_request.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/player/decisions.h"
#include "game/match/player/keeper.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

using enum PlayerCommand;

constexpr int32_t kFirstTimeReach = 160;
constexpr int32_t kFullPowerTicks = 40;
constexpr int32_t kLeastHoldShare = 19660;  // 0.3
// 2.5 in the fixed point in which 19660 is 0.3.
constexpr int32_t kStandingSpeed = 0x28000;
constexpr int32_t kFlickUpLockoutTicks = 90;
constexpr int32_t kCallTicks = 100;
constexpr int32_t kCallToSelfTicks = 60;
constexpr int32_t kFetchWithinTicks = 12;
constexpr int32_t kOwnKickSteps = 10;
constexpr int32_t kQuickPressTicks = 30;
constexpr int32_t kTacticBannerTicks = 2 * kTicksPerSecond;

struct Flick {
    int32_t length;
    int32_t apex;
    StrikeMotion motion;
};

constexpr Flick kFlickAhead = {360, 192, StrikeMotion::FlickUp};
constexpr Flick kRunningFlick = {400, 192, StrikeMotion::FlickUp};
constexpr Flick kLongFlick = {580, 144, StrikeMotion::FlickOverHead};
constexpr Flick kHurdle = {384, 64, StrikeMotion::Hurdle};

// Both ends are included and the test goes by enumerator value, so the order of PlayerCommand
// matters: moving or inserting a command changes what canWait queues and what run treats as a
// trick.
constexpr bool among(PlayerCommand command, PlayerCommand first, PlayerCommand last) {
    return command >= first && command <= last;
}

// The commands worth keeping until a locked move ends. Sprint and PushOn lie inside the first
// range and are taken out by name; like every command not covered here they go straight to run,
// locked or not.
constexpr bool canWait(PlayerCommand command) {
    return (among(command, LobOrCross, Chip) && command != Sprint && command != PushOn) ||
           among(command, SlidingTackle, GuardedBodyCheck) || among(command, ReturnPass, OneTwoPass) ||
           among(command, KeeperThrowLong, KeeperDropBall) || among(command, SetPieceHighThrough, ChipPenalty) ||
           command == SwapRunUp;
}

bool isInterruptible(const MatchPlayer& player) {
    return player.playerflags.has(PlayerFlag::Interruptible);
}

bool hasBallInPlay(const MatchPlayer& player) {
    return ball.holder == &player && inOpenPlay();
}

// Without an argument the hold counts as 0 ticks, which chargedKick treats as the shortest press
// and trickMove as a quick one.
int32_t durationOf(const GestureArgument* argument) {
    return argument ? argument->duration : 0;
}

// Kicks on the ball.

KickRequest lobOrCross(const MatchPlayer& player) {
    return PCMD_incrossingrange(player) ? KickRequest::Cross : KickRequest::Lob;
}

KickRequest throughLobOrCross(const MatchPlayer& player) {
    return PCMD_incrossingrange(player) ? KickRequest::ThroughCross : KickRequest::ThroughLob;
}

KickRequest passAheadOrClear(const MatchPlayer& player) {
    return PITCH_inownhalf(player.team->side, player.pos().z) ? KickRequest::Clearance : KickRequest::PassAhead;
}

// The holder kicks by a request made for the ball's present height. With a loose ball farther than
// kFirstTimeReach he is set to meet it first time instead. If someone else holds the ball, or a
// loose one is nearer than that, the command has no effect.
void kick(MatchPlayer& player, KickRequest kind) {
    if (!inOpenPlay() || !isInterruptible(player)) return;
    if (ball.holder == &player) {
        BALL_takepossession(player, false);
        KREQ_make(player, kind, ball.position.y);
        PLAYER_setaction(player, ACT_KICK);
    } else if (!ball.holder && player.mover.toBall.length > kFirstTimeReach) {
        // For this action trickword carries a KickRequest, while playTrick stores a MoveId in the
        // same field. The action set along with it decides how it is read, so the two must be
        // changed together.
        player.trickword = static_cast<int32_t>(kind);
        PLAYER_setaction(player, ACT_FIRST_TIME_KICK);
    }
}

// The longer the button was down, the higher the ball goes.
void chargedKick(MatchPlayer& player, KickRequest kind, const GestureArgument* argument) {
    const int32_t share = fixdiv(std::min(durationOf(argument), kFullPowerTicks), kFullPowerTicks);
    // holdpower falls as the hold grows: up to 12 of the 40 ticks it is about 1.0, at 20 ticks the
    // share is 0.5 and it is 1.3 - 0.5 = 0.8, and from 40 ticks on it stays at 0.3.
    player.holdpower = kFixedOne + kLeastHoldShare - std::max(share, kLeastHoldShare);
    kick(player, kind);
}

void flick(MatchPlayer& player, const Flick& shape, int32_t direction) {
    STRIKE_queuevector(player, planarvector(shape.length, direction), std::nullopt, shape.apex, kAnyTargetHeight, 0,
                       {StrikeKind::Flick, shape.motion});
    if (ball.holder == &player) ball.reservedby = &player;
    PLAYER_setaction(player, ACT_KICK);
}

void hurdleOrPickUp(MatchPlayer& player) {
    // An outfield player hurdles, and so does a goalkeeper outside his own area or while his team
    // has a keepermark. A goalkeeper left over picks the ball up, unless droppedball is set; then
    // the button does nothing.
    if (!player.isGoalkeeper() || !PITCH_inarea(player.team->side, player.pos()) || player.team->keepermark) {
        flick(player, kHurdle, player.mover.heading);
    } else if (!KEEPER_brain(player).droppedball) {
        PLAYER_setaction(player, ACT_KEEPER_PICKUP);
    }
}

void stopOrKnock(MatchPlayer& player) {
    PlayerMover& mover = player.mover;
    if (mover.speed() > kStandingSpeed) return flick(player, kRunningFlick, mover.facing);
    // From here on he is standing or nearly so. Speed, heading, velocity, destination and waypoint
    // are all reset, because any one left over could carry him away from the ball he is about to
    // flick up.
    mover.targetSpeed = 0;
    mover.heading = foldangle(mover.facing);
    mover.velocity = {};
    PLAYER_moveto(player, player.pos());
    LOCO_setwaypoint(mover, player.pos());
    ENG_lockdeflections(kFlickUpLockoutTicks);
    enginestate.lastplayer = &player;
    kick(player, KickRequest::FlickUp);
}

// A ball on its way: the control moves to whoever will meet it.

MatchPlayer* nearestTeamMate(const MatchPlayer& player, const Vec3& point) {
    return SIDE_nearestplayer(point, *player.team, player.position, true);
}

// Returns the chosen player, who may be null or the same player as before. Callers must check for
// null and give their order to the result, since the slot may have moved to him.
MatchPlayer* takeOver(MatchPlayer& player, MatchPlayer* chosen) {
    if (chosen && chosen != &player) switchcontrol(&player, chosen);
    return chosen;
}

void switchPlayer(MatchPlayer& player) {
    if (ball.holder == &player || (!inOpenPlay() && setpieceaim.aimreceiver == &player)) return;
    AI_handovercontrol(player, true);
}

bool keeperAimsFromHands() {
    const MatchPlayer* const taker = setpieceaim.aimtaker;
    return taker && taker->action == ACT_KEEPER_HOLD && ball.holder == taker;
}

// Control moves to the team-mate nearest the ball's target even if his move is locked; in that
// case the order itself is dropped, whereas orderFirstTime tries to queue it.
void orderInTheAir(MatchPlayer& player, KickRequest kind) {
    MatchPlayer* const chosen = takeOver(player, nearestTeamMate(player, ball.target));
    if (!chosen || chosen->anim.moveLocked()) return;
    chosen->trickword = static_cast<int32_t>(kind);
    PLAYER_setaction(*chosen, ACT_AWAIT_HIGH_BALL);
}

void orderFirstTime(MatchPlayer& player, KickRequest kind, PlayerCommand command) {
    MatchPlayer* const chosen = takeOver(player, nearestTeamMate(player, ball.lowdropposition));
    if (!chosen) return;
    if (chosen->anim.moveLocked()) {
        // The command is queued rather than the kick kind, since the queue holds commands and
        // sends them through run again. He has a slot only if control is with him, hence the test.
        if (chosen->controlSlot) PCMD_queue(*chosen->controlSlot, command);
        return;
    }
    chosen->trickword = static_cast<int32_t>(kind);
    // The request is made for the height at which he will meet the ball, not for its height now as
    // in kick().
    KREQ_make(*chosen, kind, kLowDropHeight);
    chosen->pendingstrike.reaimKick = kind;
    PLAYER_setaction(*chosen, ACT_FIRST_TIME_KICK, {.force = true});
}

void volleyAtGoal(MatchPlayer& player) {
    // In the attacking third every fourth value of launchcount gives an overhead shot: 8 does,
    // while 9, 10 and 11 give a volley. Using the count rather than a random roll keeps the choice
    // the same for repeated presses during one launch.
    if (PITCH_inattackingthird(player.team->side, player.pos().z) && ball.launchcount % 4 == 0) {
        orderInTheAir(player, KickRequest::OverheadShot);
    } else {
        orderFirstTime(player, KickRequest::VolleyShot, VolleyShot);
    }
}

void cancelOrder(MatchPlayer& player) {
    if (player.action == ACT_FIRST_TIME_KICK || player.action == ACT_AWAIT_HIGH_BALL) PLAYER_endaction(player);
}

void callForBall(MatchPlayer& player, KickRequest kind) {
    MatchTeam& team = *player.team;
    // Read before takeOver, which may pass the slot to another player and leave this one without
    // it.
    const bool offBall = PCMD_queuemode(player.controlSlot->gestures) == ContextOffBall;
    // An existing runner comes first, then the pass target, and then the team-mate nearest to
    // where the ball is going.
    MatchPlayer* called = team.runner ? team.runner : team.passTarget;
    called = takeOver(player, called ? called : nearestTeamMate(player, ball.target));
    // Outside ContextOffBall a runner who has already been called is not called again, so his
    // action and the call timer are left as they are. Control has been moved by this point all the
    // same.
    if (!called || called->anim.moveLocked() || (!offBall && called == team.runner)) return;
    team.runner = called;
    if (!enginestate.lastplayer) enginestate.lastplayer = called;
    team.requestedkick = kind;
    team.calltimer = kCallTicks;
    // True if the ball could cover the distance to him within 12 ticks at its present speed: at
    // 8.0 a tick that is 96, so at 90 he fetches the ball and at 100 he runs on.
    const bool arrivesSoon = called->mover.toBall.length < fixmul(kFetchWithinTicks, ball.speed);
    PLAYER_setaction(*called, arrivesSoon ? ACT_FETCH_BALL : ACT_RUN_ON);
}

// A second press of the button that made a pass must not order the next one.
void callForPass(MatchPlayer& player, KickRequest kind) {
    const bool justPassed = ball.nowstep < kOwnKickSteps && ball.kicker && ball.kicker->team == player.team;
    if (!justPassed) callForBall(player, kind);
}

void callToSelf(MatchPlayer& player, const GestureArgument* argument) {
    if (!inOpenPlay() && setpieceaim.aimreceiver == &player) return;
    // A player without the ball first tries to hand control over. The call for himself goes ahead
    // only if that leaves control with him and the ball is loose; the holder skips the test.
    if (ball.holder != &player && (AI_handovercontrol(player, true).result != HandoverResult::Himself || ball.holder)) {
        return;
    }
    MatchTeam& team = *player.team;
    team.runner = &player;
    // A plain press, or no argument at all, asks for a pass; any other gesture asks for a through
    // pass.
    team.requestedkick = argument && argument->gesture != Gesture::Press ? KickRequest::ThroughPass : KickRequest::Pass;
    team.calltimer = kCallToSelfTicks;
}

// Running and challenging.

void sprint(MatchPlayer& player) {
    if (!isInterruptible(player)) return;
    // A sprint withdraws the team's open call for the ball, both its timer and its runner.
    player.team->calltimer = 0;
    player.team->runner = nullptr;
    PLAYER_startsprint(player);
}

void challenge(MatchPlayer& player, ChallengeMode mode) {
    CHAL_try(player, mode);
}

void guardedBodyCheck(MatchPlayer& player) {
    // A keeper with the ball in hand blocks the check for the holder and for the taker and
    // receiver of a set piece; the other players may still make it.
    const bool keeperHolds = ball.isHeld() && ball.holder && ball.holder->isGoalkeeper();
    const bool involved =
        &player == ball.holder || &player == setpieceaim.aimtaker || &player == setpieceaim.aimreceiver;
    if (inOpenPlay() && isInterruptible(player) && !player.isInjured() && !(keeperHolds && involved)) {
        challenge(player, ChallengeMode::BodyCheck);
    }
}

void pushOn(MatchPlayer& player) {
    if (inOpenPlay() && isInterruptible(player)) PLAYER_setaction(player, ACT_PUSH_ON);
}

// One-twos.

void askForReturn(MatchPlayer& player, KickRequest kind) {
    // This just notes on the team which kick is wanted in return; no action starts here.
    if (inOpenPlay()) player.team->calledkick = kind;
}

bool mayStartOneTwo(const MatchPlayer& player) {
    return player.controlSlot->options.has(SlotOption::OneTwos) && hasBallInPlay(player);
}

void becomeCaller(MatchPlayer& player) {
    player.team->caller = &player;
    player.team->calledkick = KickRequest::None;
}

void oneTwoPass(MatchPlayer& player) {
    // The caller is named before the pass is requested. If a one-two is not allowed, the button
    // still plays an ordinary pass.
    if (mayStartOneTwo(player)) becomeCaller(player);
    kick(player, KickRequest::Pass);
}

void moveToCaller(MatchPlayer& player) {
    if (!mayStartOneTwo(player)) return;
    // A reference, so a target found here stays in enginestate and one that is already there is
    // used without a new search.
    MatchPlayer*& target = enginestate.sticktarget;
    if (!target) {
        target = AI_passtarget(ball.position, player, PCMD_stickdirection(player), *player.team, PassKind::Ground, 0);
    }
    if (!target) return;
    // Unlike in oneTwoPass, the receiver becomes the caller and takes the control, while the
    // player with the ball is left without it.
    becomeCaller(*target);
    takeOver(player, target);
}

void backToHolder(MatchPlayer& player) {
    if (player.team->caller != &player) return;
    // The one-two ends in any case, but control goes back only if a team-mate has the ball. With
    // the ball loose or lost, he keeps it.
    player.team->caller = nullptr;
    if (ball.holder && ball.holder->team == player.team) takeOver(player, ball.holder);
}

// Tricks and tactics.

MoveId trickMove(const MatchPlayer& player, PlayerCommand command, const GestureArgument* argument) {
    const uint32_t held = player.controlSlot->held;
    const bool other = (held & kControlSkillButton7) != 0;
    // A hold of 30 ticks or more makes the quick spins yield MoveId::None, which playTrick
    // ignores; the other tricks do not look at the duration.
    const bool quick = durationOf(argument) < kQuickPressTicks;
    switch (command) {
        case DragStepOver: return other ? MoveId::StepOverDragRight : MoveId::StepOverDragLeft;
        case Spin: return other ? MoveId::FullSpinRight : MoveId::FullSpinLeft;
        case SpinLeft: return MoveId::FullSpinLeft;
        case SpinRight: return MoveId::FullSpinRight;
        case QuickSpinLeft: return quick ? MoveId::FullSpinLeft : MoveId::None;
        case QuickSpinRight: return quick ? MoveId::FullSpinRight : MoveId::None;
        case StepOver: return other ? MoveId::StepOverGoRight : MoveId::StepOverGoLeft;
        case StepOverLeft: return MoveId::StepOverGoLeft;
        case StepOverRight: return MoveId::StepOverGoRight;
        case Cut: return other ? MoveId::CutPastTackleLeft : MoveId::CutPastTackleRight;
        case CutRight: return MoveId::CutPastTackleRight;
        case CutLeft: return MoveId::CutPastTackleLeft;
        case TurnToGoal: return DRIB_turnmove(player, (held & kControlSkillButton6) != 0);
        case Shuffle:
        case Shuffle2:
        case Shuffle3: return MoveId::DoubleStepOver;
        case DragBack: return MoveId::DragBack;
        default: return MoveId::Shimmy;
    }
}

void playTrick(MatchPlayer& player, MoveId move) {
    if (move == MoveId::None) return;
    player.trickword = static_cast<int32_t>(move);
    PLAYER_setaction(player, ACT_TRICK);
}

void nextTacticSet(MatchTeam& team) {
    if (inTraining() || matchsettings.gametype == GameType::ShootOut || inShootOut()) return;
    team.tacticbanner = kTacticBannerTicks;
    // Wraps round, so the set after the last is set 0.
    SHEET_selectset(team.index, (team.teamsheet.currentSet + 1) % kTacticSetCount);
}

void orderTeamMove(MatchPlayer& player, void (*start)(MatchTeam&)) {
    if (!inOpenPlay() || inShootOut()) return;
    // The slot number is taken before the move starts and written to the team after it, so
    // tacticslot names the human who gave the order whatever the start routine changes.
    const int32_t slot = player.controlSlot->number;
    start(*player.team);
    player.team->tacticslot = slot;
}

void run(MatchPlayer& player, PlayerCommand command, GestureArgument* argument) {
    // Everything from KeeperThrowLong upward belongs to restarts and must be split off before the
    // switch, whose default silently ignores what it does not list.
    if (command >= KeeperThrowLong) return PCMD_restartcommand(player, command, argument);
    // DragBack lies outside the range of the other tricks and has to be named on its own.
    if (among(command, Shimmy, Shimmy3) || command == DragBack) {
        return playTrick(player, trickMove(player, command, argument));
    }
    const bool inOwnThird = PITCH_inownthird(player.team->side, player.pos().z);
    switch (command) {
        case LobOrCross: return chargedKick(player, lobOrCross(player), argument);
        case ThroughLobOrCross: return chargedKick(player, throughLobOrCross(player), argument);
        case Pass: return kick(player, KickRequest::Pass);
        case ThroughPass: return kick(player, KickRequest::ThroughPass);
        // The limit here is the player's own third; passAheadOrClear clears from the whole of his
        // own half.
        case ShootOrClear: return kick(player, inOwnThird ? KickRequest::Clearance : KickRequest::Shot);
        case PassAheadOrClear: return kick(player, passAheadOrClear(player));
        case Chip: return kick(player, KickRequest::Chip);
        case StopOrKnock: return stopOrKnock(player);
        case FlickAhead: return flick(player, kFlickAhead, player.mover.facing);
        case LongFlick: return flick(player, kLongFlick, player.mover.facing);
        case HurdleOrPickUp: return hurdleOrPickUp(player);

        case HeadedLob: return orderInTheAir(player, KickRequest::HeadedLob);
        case HeadedShot: return orderInTheAir(player, KickRequest::HeadedShot);
        case HeadedPass:
            // While a goalkeeper is aiming a throw or kick from his hands there is no flight to
            // head yet, so the pass button changes the player instead. VolleyPass does the same.
            return keeperAimsFromHands() ? switchPlayer(player) : orderInTheAir(player, KickRequest::HeadedPass);
        case VolleyLob: return orderFirstTime(player, KickRequest::VolleyLob, command);
        case VolleyPass:
            return keeperAimsFromHands() ? switchPlayer(player)
                                         : orderFirstTime(player, KickRequest::VolleyPass, command);
        case VolleyShot: return volleyAtGoal(player);
        case CancelOrder: return cancelOrder(player);

        case Sprint: return sprint(player);
        case PushOn: return pushOn(player);
        case SwitchPlayer: return switchPlayer(player);
        case SlidingTackle: return challenge(player, ChallengeMode::Lunging);
        case StandingTackle: return challenge(player, ChallengeMode::Standing);
        case BodyCheck: return challenge(player, ChallengeMode::BodyCheck);
        case GuardedBodyCheck: return guardedBodyCheck(player);
        case Dive: return PLAYER_setaction(player, ACT_DIVE);

        case CallToSelf: return callToSelf(player, argument);
        // The kind of kick is judged by where the present player stands, before callForBall
        // chooses whom to call.
        case CallLobOrCross: return callForBall(player, lobOrCross(player));
        case CallThroughLobOrCross: return callForBall(player, throughLobOrCross(player));
        case CallPass: return callForPass(player, KickRequest::Pass);
        case CallThroughPass: return callForPass(player, KickRequest::ThroughPass);
        case CallShot: return callForBall(player, KickRequest::Shot);
        case CallPassAheadOrClear: return callForBall(player, passAheadOrClear(player));
        case CallChip: return callForBall(player, KickRequest::Chip);

        case OneTwoPass: return oneTwoPass(player);
        case MoveToCaller: return moveToCaller(player);
        case BackToHolder: return backToHolder(player);
        case ReturnPass: return askForReturn(player, KickRequest::Pass);
        case ReturnLob: return askForReturn(player, KickRequest::Lob);
        case ReturnShot: return askForReturn(player, KickRequest::Shot);
        case ReturnChip: return askForReturn(player, KickRequest::Chip);
        case ReturnPassAheadOrClear: return askForReturn(player, passAheadOrClear(player));
        case ReturnThroughPass: return askForReturn(player, KickRequest::ThroughPass);
        case ReturnThroughLob: return askForReturn(player, KickRequest::ThroughLob);

        case NextTacticSet: return nextTacticSet(*player.team);
        case OffsideTrap: return orderTeamMove(player, TACTIC_trapstart);
        case FarSideRun: return orderTeamMove(player, TACTIC_farrunstart);
        case WingRun: return orderTeamMove(player, TACTIC_wingrunstart);
        case DoubleTeam: return orderTeamMove(player, TACTIC_doubleteamstart);
        default: return;
    }
}

void append(CommandQueue& queue, PlayerCommand command, const GestureArgument* argument) {
    // A full queue drops the new command and keeps those that are waiting.
    if (queue.count == kCommandQueueLength) return;
    queue.arguments[queue.count] = argument ? *argument : GestureArgument{};
    queue.codes[queue.count++] = command;
}

}  // namespace

bool PCMD_incrossingrange(const MatchPlayer& player) {
    const Vec3& at = player.pos();
    // The wider he stands, the farther from the goal line a cross begins: with penaltyline at 1000
    // and x at 400, z must be beyond 800. During a one-two there are no crosses, and a human needs
    // the ShotCommands option.
    return inOpenPlay() && !PITCH_inownhalf(player.team->side, at.z) &&
           std::abs(at.z) > pitch.penaltyline - std::abs(at.x) / 2 && !player.team->caller &&
           (!player.isHuman() || player.controlSlot->options.has(SlotOption::ShotCommands));
}

int32_t PCMD_stickdirection(const MatchPlayer& player) {
    // The player must have a control slot, as it is read without a test. With the stick at rest
    // his facing is used.
    const StickDirection& stick = player.controlSlot->stick;
    return stick.x != 0 || stick.z != 0 ? vectorangle(stick.x, stick.z) : player.mover.facing;
}

void PCMD_send(ControlSlot& slot, PlayerCommand command, GestureArgument* argument) {
    if (!slot.player || command == None) return;
    if (canWait(command) && slot.player->anim.moveLocked()) return PCMD_queue(slot, command, argument);
    run(*slot.player, command, argument);
}

// Skill moves may be strung together; of any other orders only the first waits.
void PCMD_queue(ControlSlot& slot, PlayerCommand command, const GestureArgument* argument) {
    const int32_t context = PCMD_queuemode(slot.gestures);
    if (context != ContextFirstSkills && context != ContextSecondSkills) {
        // once stays set after the waiting order has been taken out, and is cleared when
        // PCMD_deliver resets the queue. Until then a second order is refused even if there is
        // room.
        if (slot.queue.once || slot.queue.count == kCommandQueueLength) return;
        slot.queue.once = true;
    }
    append(slot.queue, command, argument);
}

void PCMD_deliver(ControlSlot& slot, PlayerCommand command, GestureArgument* argument) {
    CommandQueue& queue = slot.queue;
    // Waiting commands are valid while he holds the ball in open play, so losing it wipes them.
    // Resetting an empty queue is not idle: it clears once. A missing player empties the queue
    // too, which is why the next line may use slot.player after testing the count.
    if (queue.count == 0 || !slot.player || !hasBallInPlay(*slot.player)) queue = {};
    if (queue.count == 0 || slot.player->anim.moveLocked()) return PCMD_send(slot, command, argument);

    const PlayerCommand oldest = queue.codes.front();
    // A copy, because the shift below overwrites the front entry and PCMD_send needs the argument
    // after that.
    GestureArgument oldestArgument = queue.arguments.front();
    std::shift_left(queue.codes.begin(), queue.codes.end(), 1);
    std::shift_left(queue.arguments.begin(), queue.arguments.end(), 1);
    --queue.count;
    // One command leaves for each call and the new one joins at the back: with A and B waiting and
    // C arriving, A is sent and B, C remain. The oldest is removed first, so there is room even if
    // the queue was full.
    if (command != None) append(queue, command, argument);
    PCMD_send(slot, oldest, &oldestArgument);
}
