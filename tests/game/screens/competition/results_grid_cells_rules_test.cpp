// What the pots grid shows for games still to play and how its arrows switch the pot, what the grids offer on
// entering, and their quit question.
#include <gmock/gmock.h>

#include <algorithm>
#include <utility>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/tournament.h"
#include "game/screens/competition/screen_kit.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

// Expected texts are fetched by number from the language table, so the tests do not depend on the
// wording.
std::string language(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct ResultsGridCells : CompetitionScreensTest {
    void startLeague() {
        TeamId ours = kNoTeamId;
        // Takes the lowest id from 1 to 2047 that belongs to a club. The second condition ends the
        // search at the first hit, and ids without team information are skipped.
        for (TeamId team = 1; team < 2048 && ours == kNoTeamId; ++team) {
            const auto info = FESETUP_teaminfo(team);
            if (info && info->isClub) ours = team;
        }
        ASSERT_NE(ours, kNoTeamId);
        TMCUP& state = TOURN_alloc();
        ASSERT_TRUE(TOURN_create(state, nightLeague(ours, 4)));
    }
};

// The super league's two pots of ten clubs meet four times: two legs, so each club takes two rows. Either arrow
// flips the pot, whichever pot is shown.
TEST_F(ResultsGridCells, ThePotsGridShowsFiveDashesForGamesToPlayAndEitherArrowFlipsThePot) {
    constexpr TeamId kSuperLeagueClub = 74;
    OPTIONS_setgamemode(GameMode::SuperLeague);
    TMCUP& state = TOURN_alloc();
    ASSERT_TRUE(
        TOURN_create(state, {.kind = TournKind::SuperLeague, .userTeamCount = 1, .userTeams = {kSuperLeagueClub}}));
    FEScreen& screen = go("eresults");
    const FeList grid(screen, "TEAM");
    // Ten clubs with two rows each.
    ASSERT_EQ(grid.count(), 20);
    for (int row = 0; row < grid.count(); ++row) {
        for (int column = 0; column < 10; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            // The opponents start at cell 2 of a row. Padding is removed before comparing, and the
            // club's own cell holds the same five dashes.
            std::string shown = grid.cellText(row, 2 + column);
            std::erase(shown, ' ');
            EXPECT_EQ(shown, "-----");
        }
    }
    // Tells the pot from the club named in the first row, so it checks what is drawn and not a
    // stored index; -1 means that the name is in neither pot.
    const auto potShown = [&] {
        const std::string first = grid.cellText(0);
        for (int pot = 0; pot < 2; ++pot) {
            if (std::ranges::find(state.pots[pot], first, [](TeamId id) { return longName(id); }) !=
                state.pots[pot].end()) {
                return pot;
            }
        }
        return -1;
    };
    EXPECT_EQ(potShown(), 0) << "entering shows the first pot";
    // Starting at pot 0, the four clicks go 1, 0, 1, 0, so each arrow is tried from both pots.
    const std::vector<std::pair<const char*, int>> clicks = {{"ARO4", 1}, {"ARO4", 0}, {"AR03", 1}, {"AR03", 0}};
    for (const auto& [arrow, pot] : clicks) {
        SCOPED_TRACE(arrow);
        clickOn(arrow);
        EXPECT_EQ(potShown(), pot);
        EXPECT_EQ(grid.count(), 20);
    }
}

TEST_F(ResultsGridCells, EnteringThePotsGridOffersBothPotsAndHidesItsIconLabels) {
    startLeague();
    go("eresults");
    // Exactly these two entries in this order; a third one would fail as well.
    EXPECT_THAT(entries("GRUP"), testing::ElementsAre(language(1018), language(1019)));
    for (const char* id : {"IL01", "IL03"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(FeWidget(top(), id).shown());
    }
}

TEST_F(ResultsGridCells, AnsweringYesToTheQuitQuestionQuits) {
    for (const char* screen : {"eresults", "sresults"}) {
        SCOPED_TRACE(screen);
        startLeague();
        go(screen);
        clickOn("IC01");
        answerYes();
        EXPECT_EQ(FE_result(), FeResult::Quit);
        // The result outlives the screen, so it is set back to Running before the second grid is
        // opened.
        FE_setresult(FeResult::Running);
        TOURN_free();
    }
}

}  // namespace
