// What the chosen teams' results grid shows for games still to play, what the grids offer on entering, and
// their quit question.
#include <gmock/gmock.h>

#include "game/data/language_strings.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/tournament.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

std::string language(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct ResultsGridCells : CompetitionScreensTest {
    void startLeague() {
        TeamId ours = kNoTeamId;
        for (TeamId team = 1; team < 2048 && ours == kNoTeamId; ++team) {
            const auto info = FESETUP_teaminfo(team);
            if (info && info->isClub) ours = team;
        }
        ASSERT_NE(ours, kNoTeamId);
        TMCUP& state = TOURN_alloc();
        ASSERT_TRUE(TOURN_create(state, nightLeague(ours, 4)));
    }
};

TEST_F(ResultsGridCells, AGameStillToPlayShowsFourDashesOnTheChosenTeamsGrid) {
    startLeague();
    go("sresults");
    const FeList cells(top(), "TM03");
    ASSERT_GE(cells.count(), 4 * 4) << "a cell for each opponent column of each club";
    for (int item = 0; item < cells.count(); ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(cells.cellText(item), "----");
    }
}

TEST_F(ResultsGridCells, EnteringThePotsGridOffersBothPotsAndHidesItsIconLabels) {
    startLeague();
    go("eresults");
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
        FE_setresult(FeResult::Running);
        TOURN_free();
    }
}

}  // namespace
