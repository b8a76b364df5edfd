// Recording a result: the fixture is played, the counters and the tournament's goals grow, the table is updated and
// ranked, and in the first stage of a league the results grid keeps the score. Also the choice of the next fixture.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/standings.h"

namespace {

TournFixture fixtureOf(TeamId home, TeamId away, int goalsHome, int goalsAway, int group = 0) {
    TournFixture fixture;
    fixture.home = home;
    fixture.away = away;
    fixture.homeGoals = static_cast<uint8_t>(goalsHome);
    fixture.awayGoals = static_cast<uint8_t>(goalsAway);
    fixture.group = static_cast<uint8_t>(group);
    fixture.date = {0, 8, 12, Weekday::Saturday};
    fixture.hour = 15;
    return fixture;
}

// A league of three: 10, 20 and 30, with 30 at home to 10 as its first fixture.
std::unique_ptr<TMCUP> leagueOfThree(TournKind kind = TournKind::CustomLeague) {
    auto state = std::make_unique<TMCUP>();
    state->kind = kind;
    state->description.kind = kind;
    state->participants = {30, 10, 20};
    state->stageTeams = {30, 10, 20};
    TournCompetition& competition = state->competition;
    competition.stageCount = 1;
    TournStage& stage = competition.stage;
    stage.format = TournFormat::League;
    stage.groupCount = 1;
    TournGroup& group = stage.groups[0];
    group.size = 3;
    group.meetings = 2;
    group.winPoints = 3;
    group.drawPoints = 1;
    group.tieBreaks = {TieBreak::GoalDifference, TieBreak::GoalsFor};
    group.teams = {30, 10, 20};
    group.rows = {{.team = 10}, {.team = 20}, {.team = 30}};
    stage.fixtures = {fixtureOf(30, 10, 2, 1), fixtureOf(10, 30, 0, 0), fixtureOf(30, 10, 4, 4),
                      fixtureOf(20, 10, 1, 0), fixtureOf(10, 20, 1, 0), fixtureOf(20, 30, 1, 0)};
    for (size_t i = 0; i < stage.fixtures.size(); ++i) stage.fixtures[i].number = static_cast<uint16_t>(i);
    group.fixtureCount = 6;
    stage.dateOrder = {0, 1, 2, 3, 4, 5};
    return state;
}

void record(TMCUP& state, int fixture) {
    state.competition.stage.currentGroup = 0;
    state.competition.stage.currentFixture = fixture;
    TOURN_recordresult(state);
    TOURN_recordgrid(state);
}

TEST(ResultRecordingCases, AResultIsBookedEverywhere) {
    auto state = leagueOfThree();
    state->totalGoals = 5;
    state->competition.fixturesPlayed = 7;
    record(*state, 0);
    const TournStage& stage = state->competition.stage;
    EXPECT_TRUE(stage.fixtures[0].played);
    EXPECT_EQ(stage.groups[0].fixturesPlayed, 1);
    EXPECT_EQ(state->competition.fixturesPlayed, 8) << "counted over all stages";
    EXPECT_EQ(state->totalGoals, 8) << "5 + 2 + 1";
    // Ranked: 30 won, 20 has not played (0 points, goal difference 0), 10 lost.
    ASSERT_EQ(stage.groups[0].rows.size(), 3u);
    EXPECT_EQ(stage.groups[0].rows[0].team, 30);
    EXPECT_EQ(stage.groups[0].rows[0].points, 3);
    EXPECT_EQ(stage.groups[0].rows[1].team, 20);
    EXPECT_EQ(stage.groups[0].rows[2].team, 10);
    EXPECT_EQ(stage.groups[0].rows[2].lost, 1);
}

TEST(ResultRecordingCases, TheGridKeepsTheFirstMeetingAndOverwritesTheLater) {
    auto state = leagueOfThree();
    // Teams by id: 10, 20, 30; 30 at home to 10 is row 2, column 0.
    record(*state, 0);
    EXPECT_EQ(TOURN_resultgoals(*state, 0, 2, 0), (TournGridCell{2, 1, true}));
    EXPECT_FALSE(TOURN_resultplayed(*state, 1, 2, 0));
    record(*state, 1);  // 10 at home to 30: row 0, column 2, a cell of its own
    EXPECT_EQ(TOURN_resultgoals(*state, 0, 0, 2), (TournGridCell{0, 0, true}));
    EXPECT_FALSE(TOURN_resultplayed(*state, 1, 0, 2));
    record(*state, 2);  // 30 at home to 10 again: the first grid's cell is taken
    EXPECT_EQ(TOURN_resultgoals(*state, 0, 2, 0), (TournGridCell{2, 1, true}));
    EXPECT_EQ(TOURN_resultgoals(*state, 1, 2, 0), (TournGridCell{4, 4, true}));
}

TEST(ResultRecordingCases, ACustomCupKeepsNoGrid) {
    auto state = leagueOfThree(TournKind::CustomCup);
    record(*state, 0);
    EXPECT_FALSE(TOURN_resultplayed(*state, 0, 2, 0));
    EXPECT_TRUE(state->competition.stage.fixtures[0].played) << "the result itself is booked";
}

TEST(ResultRecordingCases, OnlyTheFirstStageKeepsAGrid) {
    auto state = leagueOfThree();
    state->competition.stageCount = 2;
    state->competition.currentStage = 1;
    record(*state, 0);
    EXPECT_FALSE(TOURN_resultplayed(*state, 0, 2, 0));
}

TEST(ResultRecordingCases, TheNextFixtureIsTheEarliestOfEveryGroupsNext) {
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::CustomCup;
    state->description.kind = TournKind::CustomCup;
    state->competition.stageCount = 1;
    TournStage& stage = state->competition.stage;
    stage.format = TournFormat::Groups;
    stage.groupCount = 6;
    // Group 0: its played first fixture, then one on Saturday at three. Group 5: Saturday at three too.
    stage.fixtures = {fixtureOf(1, 2, 1, 0, 0), fixtureOf(2, 1, 0, 0, 0), fixtureOf(3, 4, 0, 0, 5)};
    stage.fixtures[0].played = true;
    stage.fixtures[0].date.day = 5;
    stage.fixtures[1].number = 1;
    for (int g = 0; g < 6; ++g) stage.groups[g].size = 2;
    stage.groups[0].teams = {1, 2};
    stage.groups[0].fixtureCount = 2;
    stage.groups[0].fixturesPlayed = 1;
    stage.groups[5].teams = {3, 4};
    stage.groups[5].firstFixture = 2;
    stage.groups[5].fixtureCount = 1;
    ASSERT_TRUE(TOURN_findnextfixture(*state));
    // At the same kick-off the higher group's key is smaller.
    EXPECT_EQ(stage.currentGroup, 5);
    EXPECT_EQ(stage.currentFixture, 2);
    stage.fixtures[1].hour = 14;
    ASSERT_TRUE(TOURN_findnextfixture(*state));
    EXPECT_EQ(stage.currentGroup, 0) << "an hour earlier comes first";
    EXPECT_EQ(stage.currentFixture, 1) << "the group's next is its first plus those played";
}

}  // namespace
