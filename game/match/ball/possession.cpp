// Who has the ball, and who had it before him.

#include "game/match/ball/ball.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/team_update.h"
#include "game/match/host.h"
#include "game/match/player/keeper.h"
#include "game/match/player/offside.h"

namespace {

// Runs for a player who has just stopped being the holder, whether the ball was taken from him or
// released. A goalkeeper who is his team's caller is not put in charge again.
void partWithBall(MatchPlayer& player) {
    if (player.isGoalkeeper() && player.team->caller != &player) KEEPER_takecharge(player);
    if (ball.reservedby == &player) ball.reservedby = nullptr;
}

void makeHolder(MatchPlayer& player) {
    MatchPlayer* const dispossessed = ball.holder;
    ball.holder = &player;
    if (dispossessed != nullptr) {
        // The older name moves down before it is overwritten. If C takes the ball from A, who had
        // it after B, then A is last and B is previous.
        ball.previousholder = ball.lastholder;
        ball.lastholder = dispossessed;
        partWithBall(*dispossessed);
    } else if (ball.lastholder == &player) {
        // A player who picks up his own loose ball must not count as the man before himself, so
        // the one before him moves up.
        ball.lastholder = ball.previousholder;
    }
}

void endPlansForLooseBall(MatchPlayer& player) {
    MatchTeam& team = *player.team;
    team.keyPlayer = &player;
    // A pass target outlives the touch of a team-mate only while the team has a runner and that
    // team-mate is not the goalkeeper.
    const bool runnerStillExpectsPass = team.runner != nullptr && team.passTarget != &player && !player.isGoalkeeper();
    if (!runnerStillExpectsPass) team.passTarget = nullptr;
    team.opponents->passTarget = nullptr;
    team.opponents->caller = nullptr;
    if (team.caller == &player) team.caller = nullptr;
}

}  // namespace

void BALL_setheld(bool held) {
    ball.flags.assign(BallFlag::Held, held);
}

void BALL_takepossession(MatchPlayer& player, bool held) {
    BALL_setheld(held);
    ball.flags.clear(BallFlag::Rebound);
    // A further touch by the holder is only logged; the clocks and plans belong to a change of
    // holder.
    if (ball.holder == &player) {
        TOUCHLOG_record(player, TouchKind::Possession);
        return;
    }

    ball.possessiontime = matchclock.ticks;
    // Comes before makeHolder, while the ball still names its former holders.
    OFFSIDE_checkreceive(player);
    enginestate.trickCount = 0;
    makeHolder(player);

    enginestate.lastplayer = nullptr;
    enginestate.throwInTaker = nullptr;
    enginestate.penaltyKicker = nullptr;
    if (ball.lastholder == nullptr) enginestate.possessionticks = 0;
    enginestate.slowpossessionticks = 0;

    endPlansForLooseBall(player);
    TEAM_keepermark(player, true);
    TOUCHLOG_newtouch(player);
}

// Does nothing for a player who is not the holder. The holder is cleared before partWithBall runs,
// and the ball keeps him as its last holder.
void BALL_release(MatchPlayer& player) {
    if (ball.holder != &player) return;
    enginestate.trickCount = 0;
    enginestate.possessionticks = 0;
    ball.previousholder = ball.lastholder;
    ball.lastholder = &player;
    ball.holder = nullptr;
    BALL_setheld(false);
    partWithBall(player);
    if (player.team->caller != &player) player.team->caller = nullptr;
    TEAM_keepermark(player, false);
}
