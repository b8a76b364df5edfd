// Decides in every step what situation a human's player is in.
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/control/commands.h"
#include "game/match/control/gestures.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/player/decisions.h"
#include "game/match/player/keeper.h"

namespace {

// Turns one human's buttons into a control context and, in some contexts, into a stick target or a
// command. PCMD_update runs the whole path: it reads the skill buttons, sends a tactic key, lets a
// new call to the goalkeeper cut the step short, and otherwise chooses a context, sets it and acts
// in it. What the skill buttons say is handed on to the call and to the choice, because the same
// two buttons can mean a skill, team orders or a call. The rest comes from the shared ball, clock
// and engine state, and the stick target goes back into the engine state.
constexpr int32_t kJustKickedSteps = 20;

enum class SkillButtons { None, First, Second, Both };

// The order is a priority: of two keys pressed in one step, the earlier entry is sent and the
// other dropped.
constexpr std::pair<uint32_t, PlayerCommand> kTacticKeys[] = {
    {kControlWingRun, PlayerCommand::WingRun},
    {kControlFarSideRun, PlayerCommand::FarSideRun},
    {kControlOffsideTrap, PlayerCommand::OffsideTrap},
    {kControlDoubleTeam, PlayerCommand::DoubleTeam},
};

// Looks at fresh presses, so a key that stays down gives its order once. Any one of several keys
// is enough.
bool keyPressed(const ControlSlot& slot, uint32_t keys) {
    return slot.controlSet == kKeyboardControlSet && (slot.pressed & keys) != 0;
}

bool teamHasBall(const MatchPlayer& player) {
    return ball.holder && ball.holder->team == player.team;
}

// One button alone counts if he has the ball in open play, and then also sets his SkillButton
// flag; otherwise it reads as None. Both together read as Both even without the ball, since team
// orders do not need it.
SkillButtons readSkillButtons(MatchPlayer& player, const ControlSlot& slot) {
    const bool first = (slot.held & kControlSkillButton6) != 0;
    const bool second = (slot.held & kControlSkillButton7) != 0;
    const bool playsSkills = first != second && ball.holder == &player && inOpenPlay();
    player.playerflags.assign(PlayerFlag::SkillButton, playsSkills);
    if (playsSkills) return first ? SkillButtons::First : SkillButtons::Second;
    return first && second ? SkillButtons::Both : SkillButtons::None;
}

void sendTacticKey(ControlSlot& slot) {
    for (const auto& [key, command] : kTacticKeys) {
        if (keyPressed(slot, key)) return PCMD_send(slot, command);
    }
}

// True in the step in which the call begins.
bool callGoalkeeper(const MatchPlayer& player, ControlSlot& slot, SkillButtons skills) {
    const MatchPlayer* const keeper = SIDE_goalkeeper(*player.team);
    if (!keeper) return false;
    // The slot that is calling now, or null. The first caller keeps it until he lets go, so a
    // second human's call cannot begin before that.
    ControlSlot*& caller = KEEPER_brain(*keeper).callslot;
    const bool calling = (slot.held & kControlSkillButton7) != 0 && skills != SkillButtons::Both;
    // Done before the early return, so that letting go ends the call even if the team has won the
    // ball since. A slot clears its own call and leaves another's alone.
    if (!calling && caller == &slot) caller = nullptr;
    if (!calling || teamHasBall(player) || caller) return false;
    caller = &slot;
    return true;
}

bool takesNoOrders(const MatchPlayer& player) {
    if (player.action == ACT_SCRIPTED || player.action == ACT_KICKOFF || player.action == ACT_KICKOFF_PARTNER ||
        player.pendingstrike.flags.has(StrikeFlag::Armed)) {
        return true;
    }
    if (!player.isGoalkeeper()) return false;
    const bool penalty =
        enginestate.playstate == PlayState::Penalty || enginestate.playstate == PlayState::ShootOutKick;
    if (penalty && player.team->index != enginestate.playstateteam) return true;
    // The ball in his hands is not enough: he takes no orders until his action is ACT_KEEPER_HOLD.
    return ball.holder == &player && ball.isHeld() && player.action != ACT_KEEPER_HOLD;
}

bool inStoppage() {
    const PlayState state = enginestate.playstate;
    return state == PlayState::Foul || state == PlayState::Goal || state == PlayState::BetweenKicks ||
           matchclock.matchflags.has(MatchFlag::MatchOver);
}

bool inOpposingArea(const MatchPlayer& player) {
    // The third picks the end of the pitch; the absolute z alone would match both areas.
    return PITCH_inattackingthird(player.team->side, player.pos().z) &&
           std::abs(player.pos().x) < pitch.penaltyhalfwidth && std::abs(player.pos().z) > pitch.penaltyline;
}

// Also runs while a team-mate has the ball. A high ball outranks even the intended receiver,
// unless the player is locked in an interception.
ControlContext looseBallContext(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    const bool intercepting = player.action == ACT_INTERCEPT && player.anim.moveLocked();
    if (ball.peakHeight() >= kLowDropHeight && !intercepting) return ContextHighBall;
    if (&player == team.passTarget || &player == enginestate.lastplayer || player.action == ACT_SUPPORT ||
        player.action == ACT_RECEIVE) {
        return ContextReceiver;
    }
    if (&player == team.caller) return ContextOneTwo;
    // If nothing above applies, the kicker has no context up to a nowstep of 20 and is off the
    // ball from 21. In the opposing area he is off the ball at once.
    const bool justKicked = &player == ball.kicker && ball.nowstep <= kJustKickedSteps;
    return justKicked && !inOpposingArea(player) ? kNoControlContext : ContextOffBall;
}

// The first test that fits wins. Team orders precede takesNoOrders, so a player who cannot be
// steered can still give them. The penalty and keeper tests precede the general answer for play
// that is not open, which would otherwise swallow them.
ControlContext chooseContext(const MatchPlayer& player, const ControlSlot& slot, SkillButtons skills) {
    if (skills == SkillButtons::Both && inOpenPlay() && !inShootOut()) return ContextTeamOrders;
    if (takesNoOrders(player)) return kNoControlContext;
    if (inStoppage()) return ContextStoppage;

    const bool aiming = !inOpenPlay() && enginestate.mayAim && teamHasBall(player);
    if (aiming && enginestate.aimStage >= AimStage::ReceiverControlled) return ContextSetPieceReceiver;
    if (player.action == ACT_PENALTY_KICK || player.action == ACT_PENALTY_KICK_2) {
        return enginestate.mayAim ? ContextPenalty : kNoControlContext;
    }
    if (player.action == ACT_KEEPER_HOLD) return ContextKeeperHolding;
    if (!inOpenPlay()) return aiming ? ContextAiming : ContextDefending;

    if (ball.holder == &player) {
        // Both buttons held are no skill move: outside team orders (a shoot-out) he plays on the ball as usual.
        const bool skillMove = skills == SkillButtons::First || skills == SkillButtons::Second;
        if (!skillMove || !slot.options.has(SlotOption::SkillContexts)) return ContextOnBall;
        return skills == SkillButtons::First ? ContextFirstSkills : ContextSecondSkills;
    }
    return ball.holder && !teamHasBall(player) ? ContextDefending : looseBallContext(player);
}

// Notes the team-mate who would get the ball if the human passed now.
void findStickTarget(MatchPlayer& player, const ControlSlot& slot, const Vec3& from) {
    PassKind kind = PassKind::Ground;
    if ((slot.held & kControlLobButton) != 0) kind = PCMD_incrossingrange(player) ? PassKind::Cross : PassKind::Lofted;
    // Owner and target are one shared pair: a later call for another human replaces both.
    enginestate.stickOwner = &player;
    enginestate.sticktarget = AI_passtarget(from, player, PCMD_stickdirection(player), *player.team, kind, 0);
}

void actInContext(MatchPlayer& player, ControlSlot& slot, ControlContext context) {
    switch (context) {
        case ContextTeamOrders:
        case ContextKeeperHolding: return findStickTarget(player, slot, ball.position);
        // The ball is still on its way to him, so his pass is reckoned from ball.target.
        case ContextReceiver: return findStickTarget(player, slot, ball.target);
        case ContextOnBall:
            findStickTarget(player, slot, ball.position);
            // Returning here gives the one-two precedence when both keys go down in one step.
            if (keyPressed(slot, kControlOneTwo)) return PCMD_send(slot, PlayerCommand::OneTwoPass);
            if (keyPressed(slot, kControlMoveToCaller)) PCMD_send(slot, PlayerCommand::MoveToCaller);
            return;
        case ContextOneTwo:
            if (keyPressed(slot, kControlOneTwo | kControlMoveToCaller)) PCMD_send(slot, PlayerCommand::BackToHolder);
            return;
        default: return;
    }
}

}  // namespace

void PCMD_update(MatchPlayer& player) {
    ControlSlot& slot = *player.controlSlot;
    SkillButtons skills = SkillButtons::None;
    if ((slot.pressed & kControlNextTactics) != 0) {
        PCMD_send(slot, PlayerCommand::NextTacticSet);
    } else {
        skills = readSkillButtons(player, slot);
    }
    if (inOpenPlay()) sendTacticKey(slot);
    // In the step in which a call begins he gets no context and no stick target, though a tactic
    // key has already gone out. Later steps choose a context as usual while the call lasts.
    if (callGoalkeeper(player, slot, skills)) return PCMD_setcontext(slot, kNoControlContext);

    const ControlContext context = chooseContext(player, slot, skills);
    PCMD_setcontext(slot, context);
    actInContext(player, slot, context);
}
