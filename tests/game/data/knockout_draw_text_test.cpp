// The play-off after the super league: the two semi-finals send their winners to the final, the winner of the tie
// that did not finish last taking the final's first slot, whichever tie that is.
#include <gtest/gtest.h>

#include <utility>

#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/stages.h"
#include "tests/game/data/football_data_test.h"

namespace {

// A tie's last fixture, whose time is moved after the other tie's.
TournFixture& lastFixtureOf(TMCUP& state, int tie) {
    const TournGroup& group = state.competition.stage.groups[tie];
    return state.competition.stage.fixtures[group.firstFixture + group.fixtureCount - 1];
}

TEST_F(FootballData, TheSemiFinalThatEndsLastSendsItsWinnerToTheFinalsSecondSlot) {
    for (const int endsLast : {0, 1}) {
        SCOPED_TRACE(endsLast == 0 ? "the first semi-final ends last" : "the second semi-final ends last");
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {})));
        TOURN_play(cup());  // the league, up to the draw of the play-off
        ASSERT_TRUE(std::exchange(cup().stagePending, false));
        TOURN_nextstage(cup());
        ASSERT_EQ(TOURN_groupcount(cup()), 2);
        TournFixture& mine = lastFixtureOf(cup(), endsLast);
        TournFixture& other = lastFixtureOf(cup(), 1 - endsLast);
        if (TOURN_fixturekey(mine) < TOURN_fixturekey(other)) {
            mine.date = other.date;
            mine.hour = other.hour;
            mine.minute = static_cast<uint8_t>(other.minute + 1);
        }
        ASSERT_GT(TOURN_fixturekey(mine), TOURN_fixturekey(other));
        TOURN_simulaterest(cup());
        ASSERT_GE(TOURN_groupcount(cup()), 3);
        const TeamId lastWinner = TOURN_tablerow(cup(), endsLast, 0).team;
        const TeamId otherWinner = TOURN_tablerow(cup(), 1 - endsLast, 0).team;
        EXPECT_EQ(TOURN_group(cup(), 2).teams, (std::vector<TeamId>{otherWinner, lastWinner}));
    }
}

}  // namespace
