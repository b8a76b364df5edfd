// What a league table still allows: the places that a result makes certain for a team about to play, and whether a
// user's team can still reach a qualifying place.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/match_setup.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/records.h"

namespace {

// Four teams meeting twice: six matches each, five played, one left; 3 points a win, 1 a draw.
std::unique_ptr<TMCUP> leagueWithOneMatchLeft() {
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::AlbriaLeague;
    state->description.kind = TournKind::AlbriaLeague;
    TournStage& stage = state->competition.stage;
    stage.format = TournFormat::League;
    stage.groupCount = 1;
    TournGroup& group = stage.groups[0];
    group.size = 4;
    group.meetings = 2;
    group.winPoints = 3;
    group.drawPoints = 1;
    group.teams = {1, 2, 3, 4};
    group.rows = {{.team = 1, .played = 5, .points = 15},
                  {.team = 2, .played = 5, .points = 8},
                  {.team = 3, .played = 5, .points = 5},
                  {.team = 4, .played = 5, .points = 2}};
    group.fixtureCount = 12;
    group.fixturesPlayed = 10;
    return state;
}

struct StakeCase {
    const char* name;
    TeamId team;
    uint16_t expected;
};

// Every other team is given a win in each match it has left: 1 reaches 18, 2 reaches 11, 3 reaches 8, 4 reaches 5.
const StakeCase kStakes[] = {
    // 15 + 3, 15 + 1 and 15 + 0 are all above 11.
    {"seven points clear with one left: first whatever the result", 1,
     kStakeFirstOnWin | kStakeFirstOnDraw | kStakeFirstOnLoss},
    // 11 and 9 stand between 18 and 8; a loss leaves 8, level with the third.
    {"second on a win or a draw, not on a loss", 2, kStakeSecondOnWin | kStakeSecondOnDraw},
    // 2 + 3 = 5, 2 + 1 = 3 and 2 are all below 8.
    {"bottom whatever the result", 4, kStakeLastOnWin | kStakeLastOnDraw | kStakeLastOnLoss},
    // 8 is third; 6 is above the fourth's 5; a loss leaves 5, level with the fourth, which is not certain.
    {"nothing certain in the middle", 3, 0},
};

TEST(LeagueStakesCases, PlacesThatAResultMakesCertain) {
    for (const StakeCase& c : kStakes) {
        auto state = leagueWithOneMatchLeft();
        const std::vector<TournTableRow> before = state->competition.stage.groups[0].rows;
        EXPECT_EQ(stakesOfTeam(*state, c.team), c.expected) << c.name;
        EXPECT_EQ(state->competition.stage.groups[0].rows, before) << c.name << ": the table is left as it was";
    }
}

struct QualifyCase {
    const char* name;
    int userPoints;
    int userPlayed;
    bool groupComplete;
    bool inStageTeams;
    bool carried;
    std::vector<QualifierRule> qualifiers;
    std::vector<int> secondRows;
    bool inAGroup;
    bool expectedOut;
};

// A group of four meeting twice (six matches each); the second row has 10 points. Qualifier rows count from 0.
const QualifyCase kQualifies[] = {
    // 0 + 3 x (6 - 3) = 9, below 10.
    {"ten behind second with three left is out", 0, 3, false, true, false, {{1, 0}}, {}, true, true},
    // 1 + 9 = 10, level with it.
    {"nine behind second with three left can still reach it", 1, 3, false, true, false, {{1, 0}}, {}, true, false},
    // 0 + 3 x (6 - 2) = 12.
    {"ten behind with four left can still reach it", 0, 2, false, true, false, {{1, 0}}, {}, true, false},
    {"a group with no qualifiers puts everyone out", 1, 3, false, true, false, {}, {}, true, true},
    // 1 + 9 = 10: below the first's 12, level with the second's 10.
    {"a team that cannot reach first but can reach a second place is not out",
     1,
     3,
     false,
     true,
     false,
     {{0, 0}},
     {1},
     true,
     false},
    {"a team that reaches neither is out", 0, 3, false, true, false, {{0, 0}}, {1}, true, true},
    // Matches left would give 9 + 9 = 18, but a finished group is ranked: 9 stands fourth.
    {"a finished group: only the row the team stands in counts", 9, 3, true, true, false, {{1, 0}}, {}, true, true},
    // 12, 11, 10, 10: second.
    {"a finished group: a team in the qualifying row is not out", 11, 6, true, true, false, {{1, 0}}, {}, true, false},
    {"a team not put into the stage is left alone", 0, 3, false, false, false, {{1, 0}}, {}, true, false},
    {"the carried-over team is left alone", 0, 3, false, true, true, {{1, 0}}, {}, true, false},
    {"a team in no group is out", 0, 3, false, true, false, {{1, 0}}, {}, false, true},
};

TEST(LeagueStakesCases, AUsersTeamIsOutWhenItCanReachNoQualifyingPlace) {
    for (const QualifyCase& c : kQualifies) {
        auto state = std::make_unique<TMCUP>();
        state->kind = TournKind::CustomCup;
        state->description.kind = TournKind::CustomCup;
        state->competition.userTeams = {{4, false}};
        if (c.carried) state->competition.carriedTeam = 4;
        state->stageTeams = {1, 2, 3};
        if (c.inStageTeams) state->stageTeams.push_back(4);
        TournStage& stage = state->competition.stage;
        stage.format = TournFormat::Groups;
        stage.groupCount = 1;
        TournGroup& group = stage.groups[0];
        group.size = 4;
        group.meetings = 2;
        group.winPoints = 3;
        group.drawPoints = 1;
        group.qualifiers = c.qualifiers;
        group.secondQualifierRows = c.secondRows;
        group.teams = {1, 2, 3, c.inAGroup ? TeamId{4} : TeamId{5}};
        group.rows = {{.team = 1, .played = c.userPlayed, .points = 12},
                      {.team = 2, .played = c.userPlayed, .points = 10},
                      {.team = 3, .played = c.userPlayed, .points = 10},
                      {.team = group.teams[3], .played = c.userPlayed, .points = c.userPoints}};
        group.fixtureCount = 12;
        group.fixturesPlayed = c.groupComplete ? 12 : 6;
        TOURN_updatequalified(*state);
        EXPECT_EQ(state->competition.userTeams[0].out, c.expectedOut) << c.name;
    }
}

}  // namespace
