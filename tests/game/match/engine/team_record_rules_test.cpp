// The team records: how they are linked and built, what a team's period start clears and keeps, the stored
// mentality and style, the positioning flags and the think delays, against cases read from the rules.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Sets up a started match before each test and checks the global team records through direct field
// access. The linking tests compare the records with the shared player array, and the others
// prepare fields, call a TEAM_ function and compare what it stored. Players are mostly reached
// through player(team, number), which names the same objects as the team's own pointers. Since a
// call works on whatever the record holds, tests that make several calls depend on their order and
// reset fields between cases.
class TeamRecords : public MatchTest {
protected:
    void SetUp() override { startMatch(); }
};

TEST_F(TeamRecords, TheTwentyTwoPlayersAreSharedElevenAndEleven) {
    for (int team = 0; team < kTeamCount; ++team) {
        SCOPED_TRACE(team);
        EXPECT_EQ(matchteams[team].index, team);
        EXPECT_EQ(matchteams[team].opponents, &matchteams[1 - team]);
        for (int number = 0; number < kPlayersPerTeam; ++number) {
            // Both teams share one flat array, team 0 first: with eleven to a team, number 3 of
            // team 1 is element 1 * 11 + 3 = 14.
            EXPECT_EQ(matchteams[team].players[number], &matchplayers[team * kPlayersPerTeam + number]);
            EXPECT_EQ(matchteams[team].players[number]->number, number);
            EXPECT_EQ(matchteams[team].players[number]->team, &matchteams[team]);
        }
    }
}

TEST_F(TeamRecords, ATeamOfSevenStillOwnsElevenPlayers) {
    matchsettings.sides[1].onpitch = 7;
    // SetUp built the records before the setting changed, so the match is loaded again to take it
    // in.
    loadMatch();
    EXPECT_EQ(matchteams[1].playerCount, 7);
    EXPECT_EQ(matchteams[1].onPitch().size(), 7u);
    for (int number = 0; number < kPlayersPerTeam; ++number) {
        EXPECT_NE(matchteams[1].players[number], nullptr);
    }
    // The size is set per side, so the other team keeps its eleven.
    EXPECT_EQ(matchteams[0].playerCount, 11);
}

TEST_F(TeamRecords, AMentalityOutsideTheScaleIsStoredAsBalanced) {
    constexpr struct {
        const char* name;
        int32_t value;
        Mentality stored;
    } kCases[] = {
        {"all-out attack", 0, MentalityAllOutAttack}, {"all-out defence", 4, MentalityAllOutDefence},
        {"one past the end", 5, MentalityBalanced},   {"below the start", -1, MentalityBalanced},
        {"defensive", 3, MentalityDefensive},
    };
    // The cases share one team, so each starts from the last stored value: 5 comes straight after
    // all-out defence, and a call that ignored it would leave that in place and fail.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TEAM_setmentality(matchteams[0], c.value);
        EXPECT_EQ(matchteams[0].mentality, c.stored);
    }
    struct StyleCase {
        int32_t value, stored;
    };
    // Only 0 to 2 are kept and anything else becomes 0; 3 follows a stored 2, so the fallback has
    // to be written.
    constexpr StyleCase kStyles[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}, {1, 1}};
    for (const auto& c : kStyles) {
        SCOPED_TRACE(c.value);
        TEAM_setstyle(matchteams[1], c.value);
        EXPECT_EQ(matchteams[1].teamstyle, c.stored);
    }
}

TEST_F(TeamRecords, PositioningAndSubstitutionFlagsAreSeenOnAnyPlayer) {
    MatchTeam& team = matchteams[0];
    TEAM_setpositioning(team, false);
    for (MatchPlayer* each : team.onPitch()) each->playerflags.clear(PlayerFlag::Substituting);
    EXPECT_FALSE(TEAM_anypositioning(team));
    EXPECT_FALSE(TEAM_anyflagged(team));
    player(0, 10).playerflags.set(PlayerFlag::Substituting);
    EXPECT_TRUE(TEAM_anyflagged(team));
    // The two queries read different flags: a substitution alone does not make the team count as
    // positioning.
    EXPECT_FALSE(TEAM_anypositioning(team));
    TEAM_setpositioning(team, true);
    for (MatchPlayer* each : team.onPitch()) EXPECT_TRUE(each->playerflags.has(PlayerFlag::Positioning));
    EXPECT_TRUE(TEAM_anypositioning(team));
    TEAM_setpositioning(team, false);
    EXPECT_FALSE(TEAM_anypositioning(team));
    player(0, 10).playerflags.clear(PlayerFlag::Substituting);
    player(0, 10).playerflags.set(PlayerFlag::Positioning);
    EXPECT_FALSE(TEAM_anyflagged(team)) << "positioning is not a substitution";
    player(0, 10).playerflags.clear(PlayerFlag::Positioning);
    // A player off the pitch does not count.
    team.playerCount = 10;
    // With a count of 10 the team on the pitch is places 0 to 9, so number 10 can carry the flag
    // without either query seeing him.
    player(0, 10).playerflags.set(PlayerFlag::Positioning);
    EXPECT_FALSE(TEAM_anypositioning(team));
    EXPECT_FALSE(TEAM_anyflagged(team));
    team.playerCount = 11;
}

TEST_F(TeamRecords, ThinkDelaysGrowAsReactionsFall) {
    MatchTeam& team = matchteams[0];
    MatchPlayer& watcher = player(0, 6);
    MatchPlayer& opponent = player(1, 6);
    constexpr struct {
        const char* name;
        int32_t reactions, delay;
    } kCases[] = {{"quickest", 19, 10}, {"plain", 10, 15}, {"slowest", 3, 18}, {"one above the slowest", 4, 18}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (MatchPlayer* each : team.onPitch()) {
            each->attributes->skill14 = c.reactions;
            // No case yields -1, so it marks a player the call did not touch.
            each->thinkdelay = -1;
            each->markTarget = nullptr;
            each->zoneTarget = nullptr;
        }
        // Set again for every case, because the loop above has just emptied all zone targets.
        watcher.zoneTarget = &opponent;
        // This call with both exemptions must come before the one without, which writes every
        // delay and would wipe out the -1 marks.
        TEAM_resetthink(team, 10, true, &opponent);
        EXPECT_EQ(player(0, 0).thinkdelay, -1);  // the goalkeeper, left out
        EXPECT_EQ(watcher.thinkdelay, -1);       // he watches the opponent
        EXPECT_EQ(player(0, 5).thinkdelay, c.delay);
        // With no opponent named, the watcher's zone target no longer spares him, and false brings
        // the goalkeeper in.
        TEAM_resetthink(team, 10, false, nullptr);
        EXPECT_EQ(player(0, 0).thinkdelay, c.delay);
        EXPECT_EQ(watcher.thinkdelay, c.delay);
    }
    // A man marking the opponent watches him as well.
    player(0, 7).markTarget = &opponent;
    // His zone target is still null from the loop, so the mark alone has to protect the 99.
    player(0, 7).thinkdelay = 99;
    TEAM_resetthink(team, 4, false, &opponent);
    EXPECT_EQ(player(0, 7).thinkdelay, 99);
    // The reactions are still 4 from the last case, and only the base has changed.
    EXPECT_EQ(player(0, 5).thinkdelay, 12);  // 4 + (20 - 4) / 2
}

TEST_F(TeamRecords, APeriodStartClearsTheTeamsPlanAndKeepsItsStandingFlags) {
    MatchTeam& team = matchteams[1];
    team.throughPlayer = &player(1, 3);
    team.caller = &player(1, 4);
    team.lastDefender = &player(1, 5);
    team.mostAdvanced = &player(1, 6);
    team.runner = &player(1, 7);
    team.passTarget = &player(1, 8);
    team.coverPlayer = &player(1, 9);
    team.tacticbanner = 30;
    team.keepermark = true;
    team.markingpairs = 3;
    team.tacticMode = TacticMode::WingRun;
    team.chaser = &player(1, 2);
    // Emptied first, so the flags present before the period start are exactly the six set below.
    team.teamflags = Flags<TeamFlag>{};
    for (TeamFlag flag : {TeamFlag::InPossession, TeamFlag::KeeperRushing, TeamFlag::OffsideMarks,
                          TeamFlag::LongBallBack, TeamFlag::WingAttack, TeamFlag::LeadBoost})
        team.teamflags.set(flag);
    // Side 0 for the team at index 1: the argument decides the side.
    TEAM_periodstart(team, 0);
    EXPECT_EQ(team.side, 0);
    EXPECT_EQ(team.throughPlayer, nullptr);
    EXPECT_EQ(team.caller, nullptr);
    EXPECT_EQ(team.runner, nullptr);
    EXPECT_EQ(team.passTarget, nullptr);
    EXPECT_EQ(team.coverPlayer, nullptr);
    EXPECT_EQ(team.tacticbanner, 0);
    EXPECT_FALSE(team.keepermark);
    EXPECT_EQ(team.markingpairs, 0u);
    EXPECT_EQ(team.tacticMode, TacticMode::None);
    EXPECT_EQ(team.keyPlayer, &player(1, 0));
    // The chaser was number 2 before the call, so this shows him replaced by place 0 and not
    // simply left alone.
    EXPECT_EQ(team.chaser, &player(1, 0));
    EXPECT_EQ(team.goalSidePlayer, &player(1, 0));
    EXPECT_EQ(team.nearestNotBusy, &player(1, 0));
    EXPECT_EQ(team.defenceLine, pitch.halflength);
    EXPECT_EQ(team.midfieldLine, pitch.halflength);
    // 0xFB81 keeps bits 0, 7..9 and 11..15.
    EXPECT_FALSE(team.teamflags.has(TeamFlag::InPossession));
    EXPECT_FALSE(team.teamflags.has(TeamFlag::KeeperRushing));
    EXPECT_FALSE(team.teamflags.has(TeamFlag::LeadBoost));
    EXPECT_TRUE(team.teamflags.has(TeamFlag::OffsideMarks));
    EXPECT_TRUE(team.teamflags.has(TeamFlag::LongBallBack));
    EXPECT_TRUE(team.teamflags.has(TeamFlag::WingAttack));
}

}  // namespace
