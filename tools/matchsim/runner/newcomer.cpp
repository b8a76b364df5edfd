/*
 * Turns the state of the match into a control word for a scripted human player, and separately
 * tallies what came of his play. newcomerWord chooses between play with and without the ball for
 * the slot's current player; both branches join a stick direction with at most one tapped button.
 * NewcomerWatch reads the match's globals after a step and compares them with what it kept from
 * its last call, so it has to be called after every step.
 */
#include "tools/matchsim/runner/newcomer.h"

#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "tools/matchsim/runner/scripted_stick.h"

namespace {

// A newcomer taps a key: a few steps down, a few up.
constexpr uint32_t kTapTicks = 8;

constexpr int32_t kShootingRange = 1400;  // from the goal line
constexpr int32_t kShootingWidth = 900;   // either side of the goal's centre
constexpr int32_t kPressedDistance = 200;
constexpr int32_t kTackleReach = 150;
constexpr int32_t kFarFromTheBall = 900;
constexpr uint32_t kKickOffWatchTicks = kTicksPerSecond;

// The phase comes from the match clock, so no state is kept: the key is down for ticks 0 to 7, up
// for 8 to 15 and down again at 16.
uint32_t tap(uint32_t key) {
    return matchclock.ticks / kTapTicks % 2 == 0 ? key : 0;
}

Vec3 goalAttackedBy(const MatchPlayer& player) {
    return {0, 0, player.team->side == 0 ? pitch.halflength : -pitch.halflength};
}

bool anOpponentCloses(const MatchPlayer& player) {
    for (const MatchPlayer* opponent : player.team->opponents->onPitch()) {
        if (vectordistance(opponent->pos(), player.pos()) < kPressedDistance) return true;
    }
    return false;
}

uint32_t withTheBall(const MatchPlayer& player) {
    const Vec3 goal = goalAttackedBy(player);
    const uint32_t stick = stickTowards(player.pos(), goal);
    // Range is tested before pressure, so he shoots rather than passes when both apply.
    const bool inRange =
        std::abs(goal.z - player.pos().z) < kShootingRange && std::abs(player.pos().x) < kShootingWidth;
    if (inRange) return stick | tap(kControlShootButton);
    if (anOpponentCloses(player)) return stick | tap(kControlPassButton);
    return stick;
}

uint32_t withoutTheBall(const MatchPlayer& player) {
    const uint32_t stick = stickTowards(player.pos(), ball.position);
    const MatchPlayer* const holder = ball.holder;
    // With the ball loose or at a team-mate's feet he only runs; the buttons below mean tackle and
    // switch only against an opposing holder.
    if (!holder || holder->team == player.team) return stick;
    if (vectordistance(holder->pos(), player.pos()) < kTackleReach) return stick | tap(kControlShootButton);
    // Far from the play, he asks for the team-mate nearest to it.
    if (vectordistance(ball.position, player.pos()) > kFarFromTheBall) return stick | tap(kControlPassButton);
    return stick;
}

}  // namespace

uint32_t newcomerWord(int32_t slot) {
    const MatchPlayer* const player = controlslots[slot].player;
    if (!player) return 0;
    // At a stoppage he presses a key until play goes on, as the game asks him to.
    if (!inOpenPlay()) return kUnturnedStick | tap(kControlPassButton);
    return ball.holder == player ? withTheBall(*player) : withoutTheBall(*player);
}

void bindNewcomer() {
    ENG_bindcontrolslot(0, kNewcomerTeam, 0, kKeyboardControlSet);
}

void NewcomerWatch::afterStep() {
    // This comes before the goal log is read, so that a goal logged in the same step as its kick
    // is judged by that kick. The flag then stands until the next launch.
    if (ball.launchcount != launches) {
        launches = ball.launchcount;
        lastKickHis = ball.kicker && ball.kicker->isHuman();
    }
    for (; logged < matchlog.goalCount; ++logged) {
        const GoalLogEntry& goal = matchlog.goals[logged];
        if (goal.team == kNewcomerTeam && !goal.ownGoal && !goal.shootOut && lastKickHis) ++goals;
    }

    const PlayState state = enginestate.playstate;
    if (lastState == PlayState::KickOff && inOpenPlay() && enginestate.playstateteam == kNewcomerTeam) {
        ++kickOffs;
        kickOffAt = matchclock.ticks;
        kickOffPending = true;
    }
    lastState = state;
    if (kickOffPending && matchclock.ticks - kickOffAt >= kKickOffWatchTicks) {
        kickOffPending = false;
        // A loose ball counts for the side that held it last, and a stoppage at this moment counts
        // as not kept.
        const MatchPlayer* const last = ball.holder ? ball.holder : ball.lastholder;
        if (inOpenPlay() && last && last->team->index == kNewcomerTeam) ++kickOffsKept;
    }
}
