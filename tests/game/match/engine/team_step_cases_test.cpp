// What a team's step counts down for it and its players, and who is sent to the ball at a kick-off, with the
// answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/engine/engine.h"
#include "game/match/engine/team_update.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Runs single team steps and a kick-off on a started match and compares timers and actions with
// fixed answers. The timer tests use team 1 while sideorder names team 0, so only the countdowns
// are under test, and stepticks sets how much one TEAM_update takes off. The kick-off test instead
// goes through ENG_setplaystate and counts the actions handed out to both teams.
class TeamStepCases : public MatchTest {
protected:
    TeamStepCases() { startMatch(); }
};

TEST_F(TeamStepCases, TheTeamsTimersRunDownByTheStepsTicks) {
    struct Row {
        const char* name;
        bool runner;
        int32_t calltimer, banner;
        int32_t calltimerAfter, bannerAfter;
        bool runnerAfter;
    };
    // With a step of 4 ticks, a call of 5 leaves 1 and keeps the runner, while a call of 4 reaches
    // 0 and drops him. The banner runs down with or without a runner and is held at 0 when 3 - 4
    // would go below it.
    const Row rows[] = {
        {"a call runs down", true, 10, 9, 6, 5, true},
        {"a call one tick longer than the step", true, 5, 5, 1, 1, true},
        {"a call as long as the step ends with its runner", true, 4, 4, 0, 0, false},
        {"a short banner stops at nothing", true, 10, 3, 6, 0, true},
        {"without a runner the call stays", false, 10, 9, 10, 5, false},
    };
    MatchTeam& team = matchteams[1];
    enginestate.sideorder = 0;  // not this team's turn to think
    matchclock.stepticks = 4;
    for (const Row& row : rows) {
        // All three inputs are written for every row, because the previous update has changed
        // them.
        team.runner = row.runner ? team.players[5] : nullptr;
        team.calltimer = row.calltimer;
        team.tacticbanner = row.banner;
        TEAM_update(team);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(team.calltimer, row.calltimerAfter);
        EXPECT_EQ(team.tacticbanner, row.bannerAfter);
        EXPECT_EQ(team.runner != nullptr, row.runnerAfter);
    }
}

TEST_F(TeamStepCases, EachPlayersClocksMoveOnByTheStepsTicks) {
    MatchTeam& team = matchteams[1];
    enginestate.sideorder = 0;
    matchclock.stepticks = 4;
    MatchPlayer& slow = *team.players[3];
    MatchPlayer& ready = *team.players[4];
    // The two clocks run opposite ways: steptimer counts up, 7 + 4 = 11, and thinkdelay counts
    // down, 10 - 4 = 6.
    slow.steptimer = 7;
    slow.thinkdelay = 10;
    ready.steptimer = 0;
    ready.thinkdelay = 3;
    ready.playerflags.clear(PlayerFlag::Interruptible);
    TEAM_update(team);
    EXPECT_EQ(slow.steptimer, 11);
    EXPECT_EQ(slow.thinkdelay, 6);
    EXPECT_EQ(ready.steptimer, 4);
    EXPECT_EQ(ready.thinkdelay, 0) << "3 - 4 stops at nothing";
}

TEST_F(TeamStepCases, ATeamWithNobodyOnThePitchIsLeftAlone) {
    MatchTeam& team = matchteams[1];
    enginestate.sideorder = 0;
    matchclock.stepticks = 4;
    // With a runner and a call of 10, an ordinary step would leave 6, so an unchanged 10 shows the
    // update did nothing.
    team.runner = team.players[5];
    team.calltimer = 10;
    const int32_t kept = team.playerCount;
    team.playerCount = 0;
    TEAM_update(team);
    team.playerCount = kept;
    EXPECT_EQ(team.calltimer, 10);
}

TEST_F(TeamStepCases, AKickOffSendsATakerAndAPartnerOrALonePlayer) {
    struct Row {
        const char* name;
        int32_t players;
        int takers, partners;
    };
    const Row rows[] = {
        {"a full team", 11, 1, 1},
        {"a lone player takes it himself", 1, 1, 0},
    };
    for (const Row& row : rows) {
        // Starting afresh gives each row new actions and a full count before the row's own count
        // is applied.
        startMatch();
        matchteams[0].playerCount = row.players;
        ENG_setplaystate(PlayState::KickOff, 0);
        int takers = 0;
        int partners = 0;
        // For the lone player this visits place 0 only, so the goalkeeper's place must hold the
        // taker.
        for (const MatchPlayer* each : matchteams[0].onPitch()) {
            takers += each->action == ACT_KICKOFF ? 1 : 0;
            partners += each->action == ACT_KICKOFF_PARTNER ? 1 : 0;
        }
        int others = 0;
        for (const MatchPlayer* each : matchteams[1].onPitch()) {
            others += each->action == ACT_KICKOFF || each->action == ACT_KICKOFF_PARTNER ? 1 : 0;
        }
        SCOPED_TRACE(row.name);
        EXPECT_EQ(takers, row.takers);
        EXPECT_EQ(partners, row.partners);
        EXPECT_EQ(others, 0) << "the other team only takes its place";
    }
}

}  // namespace
