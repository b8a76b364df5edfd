// The results grid of the user's competition ("sresults"): a row a club and leg, a column an opponent, four dashes
// for a game not played, the score for one played, and labels "T1".."T9" then the number from the tenth club on.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/fe/objects/list_box.h"
#include "game/screens/setup/match_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

constexpr TeamId kOurTeam = 215;

struct ResultsGridRules : CompetitionScreensTest {
    // A double round (two meetings) is one leg: each pair's home and away games are two cells of one grid.
    TMCUP& league(int teams, int meetings = 2) {
        TournDescription description = nightLeague(kOurTeam, teams, meetings);
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), description));
        OPTIONS_setgamemode(GameMode::CustomLeague);
        return *TOURN_current();
    }
    static std::optional<int32_t> colourOf(std::string_view list, int item) {
        auto* object = static_cast<ListObject*>(FEOBJ_find(top(), list));
        const ListItem* row = object ? object->itemAt(item) : nullptr;
        if (!row || row->cells.empty()) {
            return std::nullopt;
        }
        return row->cells[0].colour;
    }
};

TEST_F(ResultsGridRules, EachClubTakesARowALegAndItsNameOnlyOnTheFirst) {
    constexpr int kTeams = 6;
    TMCUP& state = league(kTeams, 4);
    ASSERT_EQ(TOURN_legs(state), 2) << "four meetings make two legs of home and away";
    go("sresults");
    const auto names = entries("TM02");
    ASSERT_EQ(names.size(), 2u * kTeams);
    bool ours = false;
    for (int club = 0; club < kTeams; ++club) {
        SCOPED_TRACE(club);
        EXPECT_NE(names[static_cast<size_t>(2 * club)], " ");
        EXPECT_EQ(names[static_cast<size_t>(2 * club + 1)], " ") << "the second leg repeats the name";
        if (names[static_cast<size_t>(2 * club)] == FESETUP_teaminfo(kOurTeam)->fullName.view()) {
            ours = true;
            EXPECT_EQ(colourOf("TM02", 2 * club), 2) << "our club is not marked";
        }
    }
    EXPECT_TRUE(ours) << "our club is not listed";
    EXPECT_EQ(entries("TM01"), (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5", "T6"}));
    const auto cells = entries("TM03");
    ASSERT_EQ(cells.size(), static_cast<size_t>(kTeams * 2 * kTeams));
    for (const auto& cell : cells) {
        EXPECT_EQ(cell, "----") << "a game not played";
    }
}

TEST_F(ResultsGridRules, FromTheTenthClubTheLabelIsItsNumber) {
    league(11);
    go("sresults");
    EXPECT_EQ(entries("TM01"),
              (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "10", "11"}));
}

// Once every game is played, each cell against another club holds a score and a club's cell against itself stays
// blank.
TEST_F(ResultsGridRules, APlayedGameShowsItsScore) {
    constexpr int kTeams = 4;
    TMCUP& state = league(kTeams, 4);
    ASSERT_EQ(TOURN_legs(state), 2);
    TOURN_simulaterest(state);
    go("sresults");
    const auto cells = entries("TM03");
    ASSERT_EQ(cells.size(), static_cast<size_t>(kTeams * 2 * kTeams));
    const std::regex score("[0-9]+-[0-9]+");
    for (int club = 0; club < kTeams; ++club) {
        for (int leg = 0; leg < 2; ++leg) {
            for (int opponent = 0; opponent < kTeams; ++opponent) {
                SCOPED_TRACE(testing::Message() << club << " leg " << leg << " against " << opponent);
                const std::string& cell = cells[static_cast<size_t>((club * 2 + leg) * kTeams + opponent)];
                if (club == opponent) {
                    EXPECT_EQ(cell, "----");
                } else {
                    EXPECT_TRUE(std::regex_match(cell, score)) << cell;
                }
            }
        }
    }
}

TEST_F(ResultsGridRules, ForwardAndBackReturnToTheTable) {
    league(4);
    go("sleastnd");
    go("sresults");
    clickOn("IC03");
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
}

}  // namespace
