/*
 * Decides what a player does next and switches him to it. PLAYER_chooseaction asks nextAction,
 * which looks at who has the ball, and PLAYER_setaction then tidies up after the old action, looks
 * up the handler and resets the action's state. Handlers are found by range in a sorted table, so
 * neighbouring ids can share one. Team roles such as passTarget, chaser and goalSidePlayer are
 * read here to share out the work, so they should be up to date before players choose.
 */
#include "game/match/player/actions.h"

#include <algorithm>

#include "game/match/ai/falls.h"
#include "game/match/ai/positioning.h"
#include "game/match/ai/tactics.h"
#include "game/match/ai/team_ai.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/searches.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/rules/rule_actions.h"

namespace {

constexpr int32_t kEndedStep = -1;
constexpr int32_t kPressHandOver = 64;

struct ActionEntry {
    ActionId first;  // the entry serves every id up to the next entry's
    ActionHandler handler;
    bool interruptible = false;
};

constexpr bool kInterruptible = true;

// Entries follow the numeric order of the ids, and the first must be the lowest id in use. An id
// without an entry of its own silently gets the handler and interruptibility of the entry before
// it.
constexpr ActionEntry kActionTable[] = {
    {ACT_STAND, ACT_STAND_handler, kInterruptible},
    {ACT_PAUSE, ACT_PAUSE_handler, kInterruptible},
    {ACT_POSITION_ATTACK, ACT_POSITION_ATTACK_handler, kInterruptible},
    {ACT_POSITION_DEFEND, ACT_POSITION_DEFEND_handler, kInterruptible},
    {ACT_POSITION, ACT_POSITION_handler, kInterruptible},

    {ACT_FALL, ACT_FALL_handler},
    {ACT_GET_UP, ACT_GET_UP_handler},
    {ACT_DIVE, ACT_DIVE_handler},
    {ACT_FALL_RECOVER, ACT_FALL_RECOVER_handler},
    {ACT_HURT, ACT_HURT_handler},
    {ACT_INJURED, ACT_INJURED_handler},
    {ACT_STUMBLE, ACT_STUMBLE_handler},
    {ACT_CHALLENGE, ACT_CHALLENGE_handler},

    {ACT_KICKOFF, ACT_KICKOFF_handler},
    {ACT_KICKOFF_PARTNER, ACT_KICKOFF_PARTNER_handler},
    {ACT_THROW_IN, ACT_THROW_IN_handler},
    {ACT_SET_PIECE, ACT_SET_PIECE_handler},
    {ACT_PENALTY_KICK, ACT_PENALTY_KICK_handler},
    {ACT_SUBSTITUTION, ACT_SUBSTITUTION_handler},
    {ACT_SUBSTITUTION_QUICK, ACT_SUBSTITUTION_QUICK_handler},
    {ACT_GOAL_KICK, ACT_GOAL_KICK_handler},
    {ACT_PENALTY_KICK_2, ACT_PENALTY_KICK_handler},
    {ACT_SCRIPTED, ACT_SCRIPTED_handler},
    {ACT_SET_PIECE_3, ACT_SET_PIECE_handler},
    {ACT_WALL, ACT_WALL_handler},
    {ACT_SCRIPTED_WALK, ACT_SCRIPTED_WALK_handler},
    {ACT_SCRIPTED_2, ACT_SCRIPTED_handler},

    {ACT_KEEPER_READY, ACT_KEEPER_READY_handler, kInterruptible},
    {ACT_KEEPER_HOLD, ACT_KEEPER_HOLD_handler},
    {ACT_KEEPER_FREEKICK, ACT_KEEPER_FREEKICK_handler},
    {ACT_KEEPER_PENALTY, ACT_KEEPER_PENALTY_handler},
    {ACT_KEEPER_TIPOVER, ACT_KEEPER_TIPOVER_handler},
    {ACT_KEEPER_SWEEP, ACT_KEEPER_SWEEP_handler},
    {ACT_KEEPER_RUSH, ACT_KEEPER_RUSH_handler, kInterruptible},
    {ACT_KEEPER_CLAIM, ACT_KEEPER_CLAIM_handler},
    {ACT_KEEPER_PICKUP, ACT_KEEPER_PICKUP_handler},
    {ACT_KEEPER_CATCH, ACT_KEEPER_CATCH_handler},
    {ACT_KEEPER_SAVE, ACT_KEEPER_SAVE_handler},

    {ACT_PRESS, ACT_PRESS_handler, kInterruptible},
    {ACT_MARK, ACT_MARK_handler, kInterruptible},

    {ACT_KICK, ACT_KICK_handler},
    {ACT_HEADER, ACT_HEADER_handler},
    {ACT_RUN_ON, ACT_RUN_ON_handler},
    {ACT_AWAIT_HIGH_BALL, ACT_AWAIT_HIGH_BALL_handler},
    {ACT_INTERCEPT, ACT_INTERCEPT_handler},
    {ACT_KNOCK_ON, ACT_KNOCK_ON_handler},
    {ACT_NONE, [](MatchPlayer&) {}},
    {ACT_RECEIVE, ACT_RECEIVE_handler},
    {ACT_DRIBBLE, ACT_DRIBBLE_handler, kInterruptible},
    {ACT_FETCH_BALL, ACT_FETCH_BALL_handler, kInterruptible},
    {ACT_FIRST_TIME_KICK, ACT_FIRST_TIME_KICK_handler},
    {ACT_SUPPORT, ACT_SUPPORT_handler, kInterruptible},
    {ACT_PUSH_ON, ACT_PUSH_ON_handler},
    {ACT_TRICK, ACT_TRICK_handler},
    {ACT_TO_FETCH, ACT_TO_FETCH_handler},

    {ACT_TACTIC_1, ACT_TACTIC_1_handler},
    {ACT_TACTIC_2, ACT_TACTIC_2_handler},
    {ACT_TACTIC_3, ACT_TACTIC_3_handler},
    {ACT_TACTIC_4, ACT_TACTIC_4_handler},
};
static_assert(std::ranges::is_sorted(kActionTable, {}, &ActionEntry::first));

// Steps back from the first entry that starts above the id; an id below the first entry would step
// off the front of the table.
const ActionEntry& entryOf(ActionId action) {
    return *std::prev(std::ranges::upper_bound(kActionTable, action, {}, &ActionEntry::first));
}

// Runs while player.action is still the old action, and also when an action is forced to restart
// itself.
void leaveAction(MatchPlayer& player) {
    if (player.action == ACT_DRIBBLE) DRIB_resetstate();
    if (player.action == ACT_TRICK) player.trickword = kNoTrick;
}

void prepareFor(MatchPlayer& player, ActionId action) {
    if (action == ACT_FETCH_BALL) BALL_release(player);
    if (action == ACT_RECEIVE && player.team->humancount > 0 && !player.team->caller) SIDE_takecontrol(player);
    // Whoever is still on the ground gets up for the restart.
    if (player.playerflags.has(PlayerFlag::Down) && !inOpenPlay() && enginestate.playstate != PlayState::Foul) {
        getUpIfLying(player);
        player.playerflags.clear(PlayerFlag::Down);
    }
}

// Needs a ball holder. The current presser keeps his job until the goal-side player is more than
// 64 units nearer to the ball: at 200 units he goes on against one at 140, but hands over to one
// at 130. With no goal-side player he carries on, but nobody new starts.
bool keepsPressing(const MatchPlayer& player) {
    const MatchPlayer* const better = player.team->goalSidePlayer;
    if (ball.holder->isGoalkeeper() && ball.isHeld()) return false;
    if (&player == better) return true;
    return player.action == ACT_PRESS &&
           (!better || better->mover.toBall.length + kPressHandOver >= player.mover.toBall.length);
}

ActionId actionAgainstCarrier(MatchPlayer& player) {
    if (keepsPressing(player)) {
        TEAMAI_unmark(&player);
        return ACT_PRESS;
    }
    // A presser who hands over stops for a moment, and that pause runs its course before he stands.
    if (player.action == ACT_PRESS) PLAYER_setaction(player, ACT_PAUSE);
    if (player.action == ACT_PAUSE) return ACT_PAUSE;
    // The others take up the team's shape; left as they were, those standing or supporting would stay so.
    return ACT_POSITION;
}

// If the last player was a team-mate, only that player fetches the ball, even when the team has
// another chaser; otherwise the chaser goes.
ActionId actionForLooseBall(const MatchPlayer& player) {
    const MatchPlayer* const receiver = enginestate.lastplayer;
    const bool fetches = receiver && receiver->team == player.team
                             ? receiver == &player
                             : player.team->chaser == &player && player.action != ACT_AWAIT_HIGH_BALL;
    return fetches ? ACT_FETCH_BALL : ACT_POSITION;
}

// The order of the tests matters: the holder is noted as key player even at a kick-off, and the
// kick-off comes before possession. Returning the player's own action means no change.
ActionId nextAction(MatchPlayer& player) {
    if (ball.holder == &player) player.team->keyPlayer = &player;
    if (enginestate.playstate == PlayState::KickOff) return ACT_POSITION;
    if (ball.holder == &player) return player.action;
    if (ball.holder && ball.holder->team == player.team) {
        return player.team->passTarget == &player ? ACT_SUPPORT : ACT_POSITION;
    }
    // Out of open play a human's player keeps his action, while the others go to their positions.
    if (!inOpenPlay()) return player.isHuman() ? player.action : ACT_POSITION;
    return ball.holder ? actionAgainstCarrier(player) : actionForLooseBall(player);
}

}  // namespace

void PLAYER_setaction(MatchPlayer& player, ActionId action, const ActionOptions& options) {
    if (player.playerflags.has(PlayerFlag::Locked) && action != ACT_SUBSTITUTION) return;
    // Done before the comparison below, so a ready keeper who is sent to his position again does
    // not restart his action.
    if (player.isGoalkeeper() && action == ACT_POSITION) action = ACT_KEEPER_READY;
    // The handler is null until the first action has been set, so that one goes through even if it
    // equals the initial value.
    if (action == player.action && !options.force && player.actionhandler) return;
    leaveAction(player);
    prepareFor(player, action);

    const ActionEntry& entry = entryOf(action);
    player.prevaction = player.action;
    player.action = action;
    player.actionhandler = entry.handler;
    player.actionvariant = 0;
    player.actionarg1 = options.first;
    player.actionarg2 = options.second;
    PLAYER_setstep(player, 0);
    player.playerflags.clear(PlayerFlag::Substituting, PlayerFlag::ActionMark);
    player.playerflags.assign(PlayerFlag::Interruptible, entry.interruptible);
    player.playerflags.set(PlayerFlag::LookEnabled, PlayerFlag::SpeedEnabled);
    player.pendingcall = false;
    player.pendingcallvalue.priority = 0;
    // Each action starts at full speed; a handler that wants less has to set it again.
    player.mover.targetSpeed = player.mover.topSpeedB;
    // Comes last because the handler may itself change the action, and nothing here may overwrite
    // that.
    if (options.runNow) entry.handler(player);
}

void PLAYER_endaction(MatchPlayer& player) {
    // Set before the change of action, which starts the next one at step 0. A keeper's
    // ACT_POSITION below turns into ACT_KEEPER_READY.
    player.actionstep = kEndedStep;
    player.playerflags.clear(PlayerFlag::Positioning, PlayerFlag::Substituting);
    player.mover.targetSpeed = player.mover.topSpeedB;
    BALL_release(player);
    PLAYER_setaction(player, player.isGoalkeeper() ? ACT_POSITION : ACT_STAND);
}

void PLAYER_moveto(MatchPlayer& player, const Vec3& point) {
    if (!player.playerflags.has(PlayerFlag::FreeRetarget) && inOpenPlay()) {
        const int32_t distance = vectordistance(player.pos(), point);
        // Ignores small shifts of the target, the more so the farther the ball is. With the ball
        // 800 units away, a point 60 away is dropped if the present target is 40 away, but taken
        // if that is 90 away; a point 120 away is taken either way.
        if (distance <= player.mover.toBall.length / 8 && distance >= player.mover.toTarget.length) {
            player.playerflags.set(PlayerFlag::KeptTarget);
            return;
        }
    }
    LOCO_settarget(player.mover, onGround(point));
}

void PLAYER_droproles(MatchPlayer& player) {
    MatchTeam& team = *player.team;
    // Holds the addresses of the pointers, so that clearing one changes the role itself.
    // lastplayer belongs to the match, not to the team.
    for (MatchPlayer** role : {&team.passTarget, &team.runner, &team.caller, &enginestate.lastplayer}) {
        if (*role == &player) *role = nullptr;
    }
}

void PLAYER_chooseaction(MatchPlayer& player) {
    // nextAction may already have switched a presser to ACT_PAUSE, so the comparison has to read
    // player.action after the call.
    const ActionId action = nextAction(player);
    if (action != player.action) PLAYER_setaction(player, action);
}
