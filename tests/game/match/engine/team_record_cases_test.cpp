// A team's record at the start of a period and the small operations on it: style, positioning, think delays, with
// the answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Each test writes fields of the global team records directly, calls one TEAM_ function and reads
// the fields back, with no match step run in between. The fixture starts a match in its
// constructor, so the player links and attributes the tests go through exist before a test body
// begins. What a test leaves behind in a record is input to its next call, which is why flags,
// targets and delays are first put into a known state. The test that changes the match settings
// starts the match a second time to have the records built from them.
class TeamRecordCases : public MatchTest {
protected:
    TeamRecordCases() { startMatch(); }
};

TEST_F(TeamRecordCases, APeriodStartKeepsOnlyTheLastingTeamFlags) {
    MatchTeam& team = matchteams[0];
    // Flags of both kinds are set together, three that must go and three that must stay, so
    // neither clearing the whole set nor leaving it alone would pass.
    team.teamflags.set(TeamFlag::InPossession, TeamFlag::KeeperRushing, TeamFlag::OffsideMarks, TeamFlag::LongBallBack,
                       TeamFlag::WingAttack, TeamFlag::LeadBoost);
    team.caller = team.players[4];
    team.runner = team.players[5];
    team.passTarget = team.players[6];
    team.coverPlayer = team.players[7];
    team.markingpairs = 3;
    team.tacticMode = TacticMode::WingRun;
    // The side given is 1 for the team at index 0, so a side taken from the index instead of the
    // argument would fail.
    TEAM_periodstart(team, 1);
    EXPECT_EQ(team.side, 1);
    EXPECT_FALSE(team.teamflags.has(TeamFlag::InPossession));
    EXPECT_FALSE(team.teamflags.has(TeamFlag::KeeperRushing));
    EXPECT_FALSE(team.teamflags.has(TeamFlag::LeadBoost));
    EXPECT_TRUE(team.teamflags.has(TeamFlag::OffsideMarks));
    EXPECT_TRUE(team.teamflags.has(TeamFlag::LongBallBack));
    EXPECT_TRUE(team.teamflags.has(TeamFlag::WingAttack));
    EXPECT_EQ(team.caller, nullptr);
    EXPECT_EQ(team.runner, nullptr);
    EXPECT_EQ(team.passTarget, nullptr);
    EXPECT_EQ(team.coverPlayer, nullptr);
    EXPECT_EQ(team.markingpairs, 0u);
    EXPECT_EQ(team.tacticMode, TacticMode::None);
    EXPECT_EQ(team.defenceLine, pitch.halflength);
    EXPECT_EQ(team.midfieldLine, pitch.halflength);
    // Unlike the four pointers above, these three are not null after the reset but name a real
    // player.
    EXPECT_EQ(team.chaser, team.players[0]) << "the player in place 0 until the team's first update";
    EXPECT_EQ(team.goalSidePlayer, team.players[0]);
    EXPECT_EQ(team.keyPlayer, team.players[0]);
}

TEST_F(TeamRecordCases, AStyleOutsideTheThreeIsTheFirst) {
    struct Row {
        int32_t given, stored;
    };
    // The order matters: 3 follows a stored 1, so a call that merely ignored a bad value would
    // leave 1 behind and fail against the expected 0.
    const Row rows[] = {{0, 0}, {2, 2}, {1, 1}, {3, 0}, {-1, 0}};
    for (const Row& row : rows) {
        TEAM_setstyle(matchteams[0], row.given);
        EXPECT_EQ(matchteams[0].teamstyle, row.stored) << row.given;
    }
}

TEST_F(TeamRecordCases, TheRestartWaitsWhileAnyoneIsStillPositioning) {
    MatchTeam& team = matchteams[1];
    TEAM_setpositioning(team, false);
    EXPECT_FALSE(TEAM_anypositioning(team));
    // One flagged player out of the whole team is enough to give true.
    team.players[6]->playerflags.set(PlayerFlag::Positioning);
    EXPECT_TRUE(TEAM_anypositioning(team));
    TEAM_setpositioning(team, true);
    for (const MatchPlayer* each : team.onPitch()) EXPECT_TRUE(each->playerflags.has(PlayerFlag::Positioning));
    TEAM_setpositioning(team, false);
    EXPECT_FALSE(TEAM_anypositioning(team));

    // Substituting is a separate flag, cleared here by hand so the next check starts with nobody
    // carrying it.
    for (MatchPlayer* each : team.onPitch()) each->playerflags.clear(PlayerFlag::Substituting);
    EXPECT_FALSE(TEAM_anyflagged(team));
    team.players[10]->playerflags.set(PlayerFlag::Substituting);
    EXPECT_TRUE(TEAM_anyflagged(team));
    team.players[10]->playerflags.clear(PlayerFlag::Substituting);
    team.players[10]->playerflags.set(PlayerFlag::Positioning);
    EXPECT_FALSE(TEAM_anyflagged(team)) << "positioning is not a substitution";
}

TEST_F(TeamRecordCases, SlowReactionsThinkLonger) {
    MatchTeam& team = matchteams[0];
    MatchPlayer* keeper = nullptr;
    MatchPlayer* a = nullptr;
    MatchPlayer* b = nullptr;
    MatchPlayer* c = nullptr;
    for (MatchPlayer* each : team.onPitch()) {
        // A player whose mark or zone target is the opponent named in the call is passed over, so
        // both are emptied before the first round.
        each->markTarget = nullptr;
        each->zoneTarget = nullptr;
        if (each->isGoalkeeper()) {
            keeper = each;
        } else if (a == nullptr) {
            a = each;
        } else if (b == nullptr) {
            b = each;
        } else if (c == nullptr) {
            c = each;
        }
    }
    ASSERT_NE(keeper, nullptr);
    // The three are filled in order, so a non-null c means a and b were found too.
    ASSERT_NE(c, nullptr);
    // The delay is the base plus half of 20 less skill14, rounded down by the shift; the keeper's
    // 10 comes into play only in the second call.
    keeper->attributes->skill14 = 10;
    a->attributes->skill14 = 10;  // 10 + (10 >> 1)
    b->attributes->skill14 = 19;  // 10 + (1 >> 1)
    c->attributes->skill14 = 3;   // 10 + (17 >> 1)
    // 99 is none of the delays worked out below, so a player still showing it was skipped.
    for (MatchPlayer* each : team.onPitch()) each->thinkdelay = 99;
    // True leaves the goalkeeper out. The null opponent must not count as a match for the null
    // targets set above, or nobody would get a new delay.
    TEAM_resetthink(team, 10, true, nullptr);
    EXPECT_EQ(a->thinkdelay, 15);
    EXPECT_EQ(b->thinkdelay, 10);
    EXPECT_EQ(c->thinkdelay, 18);
    EXPECT_EQ(keeper->thinkdelay, 99) << "outfield players only";

    MatchPlayer& opponent = *matchteams[1].players[9];
    // One man is tied to the opponent by his mark and the other by his zone, since either link
    // alone exempts him.
    a->markTarget = &opponent;
    b->zoneTarget = &opponent;
    for (MatchPlayer* each : team.onPitch()) each->thinkdelay = 99;
    // With base 4 and the keeper included, c gets 4 + (17 >> 1) = 12 and the keeper 4 + (10 >> 1)
    // = 9.
    TEAM_resetthink(team, 4, false, &opponent);
    EXPECT_EQ(a->thinkdelay, 99) << "he watches that opponent";
    EXPECT_EQ(b->thinkdelay, 99);
    EXPECT_EQ(c->thinkdelay, 12);
    EXPECT_EQ(keeper->thinkdelay, 9);
}

TEST_F(TeamRecordCases, ATeamOfSevenStillOwnsElevenPlayers) {
    matchsettings.sides[1].onpitch = 7;
    // The fixture has already started a match with the earlier setting, so it is started again for
    // the 7 to reach the record.
    startMatch();
    EXPECT_EQ(matchteams[1].playerCount, 7);
    EXPECT_EQ(matchteams[1].onPitch().size(), 7u);
    // The loop runs over every place and not over onPitch(), which ends at seven; places 7 to 10
    // must still hold linked players.
    for (int number = 0; number < kPlayersPerTeam; ++number) {
        ASSERT_NE(matchteams[1].players[number], nullptr);
        EXPECT_EQ(matchteams[1].players[number]->number, number);
        EXPECT_EQ(matchteams[1].players[number]->team, &matchteams[1]);
        EXPECT_EQ(matchteams[0].players[number]->team, &matchteams[0]);
    }
    EXPECT_EQ(matchteams[1].opponents, &matchteams[0]);
    EXPECT_EQ(matchteams[0].opponents, &matchteams[1]);
}

}  // namespace
