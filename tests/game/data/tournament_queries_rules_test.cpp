// What the competition screens ask of a competition: group sizes, the teams that a list of a group or of the user's
// teams holds, and the next fixture that a person plays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/record_list.h"
#include "game/data/tournament/queries.h"
#include "tests/game/data/football_data_test.h"

namespace {

std::unique_ptr<TMCUP> quarterFinalBracket() {
    auto state = std::make_unique<TMCUP>();
    TournStage& stage = state->competition.stage;
    stage.bracket = TournBracket::Four;
    stage.format = TournFormat::KnockOut;
    stage.groupCount = 7;
    for (int group = 0; group < 7; ++group) {
        stage.groups[group].size = 2;
    }
    return state;
}

TEST(GroupSize, IsTheSizeOfThatGroup) {
    auto state = quarterFinalBracket();
    state->competition.stage.groups[5].size = 3;
    EXPECT_EQ(TOURN_groupsize(*state, 5), 3);
    EXPECT_EQ(TOURN_groupsize(*state, 4), 2);
}

TEST_F(FootballData, AGroupOrTheUserTeamsFillTheTeamWorkList) {
    auto state = quarterFinalBracket();
    state->competition.stage.groups[2].teams = {kKingsmere, 7, 12};
    state->participants = {30, 31, 32, 33};
    EXPECT_EQ(TOURN_listgroup(*state, 2), 3);
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::TeamIds)), (std::vector<uint16_t>{kKingsmere, 7, 12}));
    EXPECT_EQ(TOURN_listuserteams(*state), 4);
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::TeamIds)), (std::vector<uint16_t>{30, 31, 32, 33}));
}

TournFixture fixtureOn(int group, int day, bool user, bool played = false) {
    return {.home = 1,
            .away = 2,
            .group = static_cast<uint8_t>(group),
            .user = user,
            .played = played,
            .date = {.year = 0, .month = 3, .day = static_cast<uint8_t>(day)}};
}

// Three groups: the earliest fixture of all is nobody's, one person's fixture is played already, and of the two
// still to come the one of the last group is the earlier.
std::unique_ptr<TMCUP> threeGroupsToPlay() {
    auto state = std::make_unique<TMCUP>();
    TournStage& stage = state->competition.stage;
    stage.groupCount = 3;
    stage.fixtures = {fixtureOn(0, 1, false), fixtureOn(1, 2, true, true), fixtureOn(1, 9, true),
                      fixtureOn(2, 4, false), fixtureOn(2, 6, true)};
    stage.groups[0].fixtureCount = 1;
    stage.groups[1].firstFixture = 1;
    stage.groups[1].fixtureCount = 2;
    stage.groups[1].fixturesPlayed = 1;
    stage.groups[2].firstFixture = 3;
    stage.groups[2].fixtureCount = 2;
    return state;
}

TEST(NextFixture, IsTheEarliestThatAPersonStillPlays) {
    auto state = threeGroupsToPlay();
    const TournFixture next = TOURN_nextfixture(*state);
    EXPECT_EQ(next, state->competition.stage.fixtures[4]);
    EXPECT_EQ(state->competition.stage.currentFixture, 4);
    EXPECT_EQ(state->competition.stage.currentGroup, 2);
}

TEST(NextFixture, WithoutOneForAPersonStaysAtTheCurrentFixture) {
    auto state = threeGroupsToPlay();
    state->competition.stage.fixtures[2].user = false;
    state->competition.stage.fixtures[4].user = false;
    state->competition.stage.currentFixture = 3;
    EXPECT_EQ(TOURN_nextfixture(*state), state->competition.stage.fixtures[3]);
    EXPECT_EQ(state->competition.stage.currentFixture, 3);
}

}  // namespace
