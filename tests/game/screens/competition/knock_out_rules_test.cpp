// A cup's knock-out screens: entering marks a competition as entered and offers no charts before any statistics;
// forward from the cup in progress goes to the stadium, and from the finished cup ends the competition; the bracket's
// scroll bar reaches its last tie.
#include <gtest/gtest.h>

#include <functional>

#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/fe/core/render.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

constexpr TeamId kOurTeam = 215;

std::string debugLines;
int32_t keepDebugLine(std::string_view text) {
    debugLines += text;
    return 1;
}

struct KnockOutRules : CompetitionScreensTest {
    // A knock-out that the user builds, of eight clubs and one leg a tie unless asked otherwise.
    TMCUP& openCup(int clubs = 8, uint8_t legs = 1) {
        TournDescription cup = nightLeague(kOurTeam, clubs);
        cup.kind = TournKind::CustomCup;
        cup.shape = CustomShape::KnockOut;
        cup.groups = 0;
        cup.meetings = 0;
        cup.tieLegs = legs;
        cup.finalLegs = legs;
        EXPECT_TRUE(isSoundDescription(cup));
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), cup));
        OPTIONS_setgamemode(GameMode::CustomCup);
        return *TOURN_current();
    }
    static bool enabled(const char* id) { return FeWidget(FEOBJ_find(top(), id)).enabled(); }
};

// The play-off is filled into the screen remembered on its entry: with none open there is nothing to fill.
TEST_F(KnockOutRules, FillingThePlayOffNeedsItsScreen) {
    openCup();
    go("scpknoc");
    debugLines.clear();
    debugoutput = keepDebugLine;
    TRNSCR_fillplayoff();
    debugoutput = debugputs;
    EXPECT_EQ(debugLines.find("No Playoff Nodes"), std::string::npos) << "no play-off screen is open";
}

// Forward from the finished cup asks whether it earns one more match. Only a fixture list left behind (state 1)
// is settled; state 0 is returned as it is, so it leads to the main menu. The winner earns the match, and in a cup
// shown as a bracket the runner-up too.
TEST_F(KnockOutRules, ForwardFromTheFinishedCupEndsTheCompetition) {
    for (const CompetitionState before : {CompetitionState::None, CompetitionState::FixtureLeft}) {
        SCOPED_TRACE(static_cast<int>(before));
        TOURN_free();
        TMCUP& state = openCup();
        TOURN_simulaterest(state);
        ASSERT_TRUE(TOURN_isfinished(state));
        const bool weWon = TOURN_groupwinner(state) == kOurTeam;
        const bool runnerUpCounts = TOURN_stageformat(state) == StageDisplay::Bracket;
        const bool weCameSecond = TOURN_grouprunnerup(state) == kOurTeam;
        const bool earned = before == CompetitionState::FixtureLeft && (weWon || (runnerUpCounts && weCameSecond));
        FESETUP_setcompetition(before);
        go("scpfknoc");
        clickOn("IC03");
        EXPECT_EQ(FE_currentscreenname(), earned ? "sfload" : "matchsel");
    }
}

TEST_F(KnockOutRules, TheIconsLeadToTheirScreens) {
    constexpr struct {
        const char* icon;
        const char* screen;
    } kCases[] = {{"IC05", "savegame"}, {"IC08", "tmmenu"}, {"IC10", "sfixture"}, {"IC13", "foption"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.icon);
        TOURN_free();
        openCup();
        go("scpknoc");
        clickOn(c.icon);
        EXPECT_EQ(FE_currentscreenname(), c.screen);
    }
}

// A cup of 32 has sixteen ties in its first round, more than the shipped screen's bracket shows at once. However the
// player takes its scroll bar to the end, by pages on the bar below the thumb or by dragging the thumb down, the
// sixteenth tie comes whole into view: both its bubbles lie inside the bracket, with a row of the screen below them.
// The bubbles are made plain red, and only the last tie's away club is the player's, its name drawn in pure green.
TEST_F(KnockOutRules, TheBracketsScrollBarReachesTheLastTieWhole) {
    constexpr uint32_t kBubble = kArtRed;
    constexpr uint32_t kOurName = kArtGreen;
    constexpr int kMostPages = 20;
    constexpr int kAboveTheTracksEnd = 16;  // below the thumb until it comes to rest at the end
    const auto byPages = [this](FePoint thumb, FeRect bar) {
        for (int page = 0; page < kMostPages; ++page) {
            click(static_cast<int>(thumb.x), static_cast<int>(bar.y1) - kAboveTheTracksEnd);
        }
    };
    const auto byDraggingTheThumb = [this](FePoint thumb, FeRect bar) {
        moveTo(static_cast<int>(thumb.x), static_cast<int>(thumb.y));
        holdButton(true);
        for (int y = static_cast<int>(thumb.y); y < bar.y1 + 40; y += 20) moveTo(static_cast<int>(thumb.x), y);
        holdButton(false);
    };
    const struct {
        const char* name;
        std::function<void(FePoint, FeRect)> scroll;
    } cases[] = {{"paging down the bar", byPages}, {"dragging the thumb down", byDraggingTheThumb}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOURN_free();
        useShippedLayouts();
        writeArt("global/competition.fsh", plainShapeFile({{"BUBL", 200, 28, kBubble}, {"THMB", 16, 24, kArtBlue}}));
        TMCUP& state = openCup(32, 2);
        ASSERT_EQ(TOURN_bracketsize(state), 4) << "sixteen ties in the first round";
        const TeamId lastClub = TOURN_tiefixture(state, TOURN_bracketvalue(state, 15), 0).away;
        state.competition.userTeams = {TournUserTeam{.team = lastClub}};
        FEScreen& screen = go("scpknoc");
        FER_settextcolourpair(kFeColourUserTeam, {.text = 0xFF000000 | kOurName});
        frames();
        const FeRect tree = FEOBJ_find(screen, "TREE")->bounds();
        FEObject* bar = FEOBJ_find(screen, "SCRV");
        ASSERT_NE(bar, nullptr);
        const FePoint thumb{bar->x + 8, bar->y + static_cast<float>(FEOBJ_send(bar, FeMsg::GetThumb).number()) + 12};
        c.scroll(thumb, bar->bounds());
        frames(2);

        const auto shot = picture();
        const int left = static_cast<int>(tree.x0), top = static_cast<int>(tree.y0), bottom = static_cast<int>(tree.y1);
        int nameRow = -1;
        for (int y = top; y < bottom && nameRow < 0; ++y) {
            for (int x = left; x < left + 200; ++x) {
                if (shot.at(x, y) == kOurName) {
                    nameRow = y;
                    break;
                }
            }
        }
        EXPECT_GE(nameRow, 0) << "the last club's name is in view";
        if (nameRow < 0) continue;
        const int column = left + 4;  // left of the names
        int first = nameRow, last = nameRow;
        while (first > top && shot.at(column, first - 1) == kBubble) --first;
        while (last + 1 < bottom && shot.at(column, last + 1) == kBubble) ++last;
        EXPECT_GT(first, top) << "the tie's top is in view";
        EXPECT_LT(last + 1, bottom) << "the row below its away bubble is in view";
    }
}

}  // namespace
