// The play-off after the super league: its pool is shuffled before the draw, and the two semi-finals send their
// winners to the final, the winner of the tie that did not finish last taking the final's first slot.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/stages.h"
#include "game/data/tournament/tournament.h"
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

// Before the next stage is drawn, the pool gets 50 swaps, each of entry (draw mod count) with entry (draw mod count).
TEST_F(FootballData, ThePoolIsShuffledByFiftySwapsBeforeTheNextStageIsDrawn) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {})));
    TOURN_play(cup());
    ASSERT_TRUE(std::exchange(cup().stagePending, false));
    TMCUP byHand = cup();
    std::vector<TournPoolEntry>& pool = byHand.competition.pool;
    ASSERT_GE(pool.size(), 2U);
    for (int swap = 0; swap < 50; ++swap) {
        const size_t first = TOURN_random(byHand) % pool.size();
        const size_t second = TOURN_random(byHand) % pool.size();
        std::swap(pool[first], pool[second]);
    }
    TOURN_nextstage(cup());
    const std::vector<TournPoolEntry>& drawn = cup().competition.pool;
    ASSERT_EQ(drawn.size(), pool.size());
    for (size_t entry = 0; entry < pool.size(); ++entry) {
        EXPECT_EQ(drawn[entry].team, pool[entry].team) << entry;
        EXPECT_EQ(drawn[entry].destination, pool[entry].destination) << entry;
    }
}

}  // namespace
