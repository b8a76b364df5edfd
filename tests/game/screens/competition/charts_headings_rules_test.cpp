// What the charts screen shows on entering, before any match has been played.
#include <gmock/gmock.h>

#include "game/data/language_strings.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/tournament.h"
#include "game/screens/competition/screen_kit.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

std::string language(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct ChartsHeadings : CompetitionScreensTest {
    TeamId ours = kNoTeamId;
    void startLeague() {
        // Takes the lowest id from 1 to 2047 that belongs to a club. Ids without team information
        // are passed over, and the loop ends once ours is set.
        for (TeamId team = 1; team < 2048 && ours == kNoTeamId; ++team) {
            const auto info = FESETUP_teaminfo(team);
            if (info && info->isClub) ours = team;
        }
        ASSERT_NE(ours, kNoTeamId);
        const TournDescription description = nightLeague(ours, 4);
        TMCUP& state = TOURN_alloc();
        ASSERT_TRUE(TOURN_create(state, description));
        // The statistics are initialised after the tournament exists and no match is played, which
        // is the empty state the test below looks at.
        TOURN_initstats();
    }
    static std::string text(std::string_view id) { return std::string(FeWidget(top(), id).text()); }
    static bool shown(std::string_view id) { return FeWidget(top(), id).shown(); }
};

TEST_F(ChartsHeadings, EnteringShowsTheScorersOfAllPlayers) {
    startLeague();
    go("spcharts");
    EXPECT_EQ(text("PLY2"), language(1768));
    EXPECT_EQ(text("REDD"), language(1065));
    EXPECT_EQ(text("YELO"), "");
    EXPECT_EQ(text("TEM2"), language(2365));
    // ElementsAre compares the order as well, so the entry at cursor 0, checked below, is text
    // 1677 for the scope and 1065 for the kind of chart.
    EXPECT_THAT(entries("LEAG"), testing::ElementsAre(language(1677), language(2368)));
    EXPECT_THAT(entries("GLTX"), testing::ElementsAre(language(1065), language(493)));
    EXPECT_EQ(FeList(top(), "LEAG").cursor(), 0);
    EXPECT_EQ(FeList(top(), "GLTX").cursor(), 0);
    for (const char* id : {"TEAM", "ALG5", "ALG6", "TMBR", "IL01", "IL03", "IL04", "SCRO"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(shown(id));
    }
    // The single line in the player column is a message, not a player, which is why the RCRD
    // column beside it has no entry at all.
    EXPECT_THAT(entries("PLY1"), testing::ElementsAre(language(1606))) << "no match yet";
    EXPECT_THAT(entries("RCRD"), testing::IsEmpty());
}

}  // namespace
