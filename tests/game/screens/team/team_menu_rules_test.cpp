// The team management menu and what its family shares: the screen names, the position and attribute texts, the
// cell ids, and the menu's state as the player enters it, saves and leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/football_data/night_league.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

TEST(TeamFamily, EachSlotHasItsPositionText) {
    constexpr int kTexts[] = {1007, 2074, 1888, 1889, 433,  1281, 1280, 1906, 1891,
                              446,  1283, 1292, 1905, 1890, 434,  1282, 1289};
    for (int slot = 0; slot < 17; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(static_cast<int>(TMSCR_positiontext(slot)), kTexts[slot]);
    }
}

TEST(TeamFamily, ACellIdIsTwoLettersAndTwoDigits) {
    EXPECT_EQ(TMSCR_cellname('Y', 'E', 7), FEOBJ_makeid("YE07"));
    EXPECT_EQ(TMSCR_cellnametext('Y', 'E', 7), "YE07");
    EXPECT_EQ(TMSCR_cellnametext('A', 'B', 0), "AB00");
    EXPECT_EQ(TMSCR_cellnametext('A', 'B', 42), "AB42");
}

// Hiding a run of cells starts at the cell numbered 00 and stops at the first number missing from the screen.
struct TeamCells : FrontEndTest {};
TEST_F(TeamCells, HidingARunStartsAtNoughtAndStopsAtTheFirstGap) {
    std::string layout = layoutBackdrop();
    for (const char* id : {"YE00", "YE01", "YE02", "YE04"}) {
        layout += layoutObject(FeType::Text, id, FeRect::sized({20, 20}, {20, 16}), "FONTID=1");
    }
    addScreen("cells", layout);
    FE_gotoscreen("cells");
    frames(2);
    FEScreen& screen = FE_screenat(FE_screencount() - 1);
    TMSCR_hidecells(screen, 'Y', 'E');
    for (const char* id : {"YE00", "YE01", "YE02"}) {
        EXPECT_FALSE(FeWidget(screen, id).shown()) << id;
    }
    EXPECT_TRUE(FeWidget(screen, "YE04").shown()) << "past the gap";
}

struct TeamMenuRules : FrontEndTest {
    void SetUp() override {
        addScreen("tmmenu", teamMenuLayout());
        addScreen("back", layoutBackdrop());
        addScreen("tmforma", layoutBackdrop());
        TMSCR_registermenu();
        FESETUP_reset();
        OPTIONS_setgamemode(GameMode::None);
    }
    void TearDown() override {
        OPTIONS_setgamemode(GameMode::None);
        TOURN_free();
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    void enter() {
        FE_gotoscreen("back");
        frames(2);
        FE_gotoscreen("tmmenu");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    }
    static bool shown(const char* id) { return FeWidget(FEOBJ_find(top(), id)).shown(); }
    static bool enabled(const char* id) { return FeWidget(FEOBJ_find(top(), id)).enabled(); }
};

TEST_F(TeamMenuRules, TheAttributeNamesComeShortOrLongInTheirOrder) {
    enter();
    const FeList list(top(), "LEAG");
    const std::vector<int> shortNames{2261, 2213, 2207, 229, 2357, 1159, 380, 264, 953, 642, 261};
    const std::vector<int> longNames{2262, 2199, 2198, 229, 2364, 1156, 346, 264, 954, 642, 261};
    for (const bool longOnes : {false, true}) {
        SCOPED_TRACE(longOnes ? "long" : "short");
        TMSCR_fillattributenames(list, longOnes);
        ASSERT_EQ(list.count(), 11);
        for (int column = 0; column < 11; ++column) {
            EXPECT_EQ(list.cellText(column), said((longOnes ? longNames : shortNames)[static_cast<size_t>(column)]));
        }
        EXPECT_EQ(list.cursor(), 0);
    }
}

TEST_F(TeamMenuRules, TheFamilysScreensHaveTheirNamesInTheMenus) {
    constexpr struct {
        TeamScreen screen;
        const char* name;
    } kCases[] = {{TeamScreen::Menu, "tmmenu"},         {TeamScreen::Formation, "tmforma"},
                  {TeamScreen::Positions, "tmpositn"},  {TeamScreen::Strategy, "tmstratg"},
                  {TeamScreen::KickTakers, "tmkickrs"}, {TeamScreen::LineUp, "tmstart"},
                  {TeamScreen::Transfers, "tmtranfr"}};
    enter();
    for (const auto& c : kCases) {
        EXPECT_EQ(TMSCR_screenname(c.screen), c.name);
    }
}

// Entering outside a competition starts on the set-up's home team, the default one when none was chosen.
TEST_F(TeamMenuRules, EnteringStartsOnTheHomeTeamOfTheSetUp) {
    enter();
    const TeamMgmtState& state = TMSCR_state();
    EXPECT_TRUE(state.created);
    ASSERT_NE(state.controller, nullptr);
    EXPECT_EQ(TMLIST_current(*state.controller), (ChosenTeam{37, 215}));
    EXPECT_EQ(state.returnscreen, "back");
    EXPECT_EQ(state.formation, 0);
    EXPECT_FALSE(state.moving);
    EXPECT_FALSE(enabled("IC05")) << "save is offered before any change";
    EXPECT_TRUE(shown("BTL1"));
    EXPECT_TRUE(shown("BTR1"));
}

// In a competition the menu starts on its first controlled team; a competition that names none starts on the set-up's
// home team as outside one.
TEST_F(TeamMenuRules, ACompetitionStartsOnItsFirstControlledTeam) {
    const struct {
        const char* name;
        int controlled;
        int startsOn;  // the league's entry
    } kCases[] = {
        {"one controlled team", 1, 1},
        {"two controlled teams: the first", 2, 1},
        {"no controlled team: the set-up's home team", 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TournDescription league = nightLeague(215, 6);
        league.userTeamCount = 1;
        league.userTeams[0] = league.teams[1];
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), league));
        TournDescription& held = TOURN_current()->description;
        held.userTeamCount = static_cast<uint8_t>(c.controlled);
        held.userTeams[0] = league.teams[1];  // also behind a count of none
        held.userTeams[1] = league.teams[2];
        OPTIONS_setgamemode(GameMode::CustomLeague);
        enter();
        ASSERT_NE(TMSCR_state().controller, nullptr);
        EXPECT_EQ(TMLIST_current(*TMSCR_state().controller).team, league.teams[static_cast<size_t>(c.startsOn)]);
        FE_gotoscreen("back");
        frames(2);
        TOURN_free();
    }
}

TEST_F(TeamMenuRules, ASuccessfulSaveClearsTheChange) {
    enter();
    TMSCR_state().changed = true;
    FE_sendscreen(&top(), FeMsg::Saved, 1, 0);
    frames();
    EXPECT_TRUE(TMSCR_state().changed) << "only the value nought says the save was done";
    FE_sendscreen(&top(), FeMsg::Saved, 0, 0);
    frames();
    EXPECT_FALSE(TMSCR_state().changed);
    EXPECT_FALSE(enabled("IC05"));
}

// In a competition the league is fixed: its arrows are hidden and the save is not offered.
TEST_F(TeamMenuRules, InACompetitionTheLeagueIsFixed) {
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), nightLeague(215, 6)));
    OPTIONS_setgamemode(GameMode::CustomLeague);
    enter();
    EXPECT_FALSE(shown("BTL1"));
    EXPECT_FALSE(shown("BTR1"));
    EXPECT_FALSE(enabled("IC05"));
}

// The team arrows step through the list's teams, so they stay while it holds two.
TEST_F(TeamMenuRules, ACompetitionOfTwoTeamsKeepsTheTeamArrows) {
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), nightLeague(215, 2)));
    OPTIONS_setgamemode(GameMode::CustomLeague);
    enter();
    ASSERT_EQ(FeList(top(), "TEAM").count(), 2);
    EXPECT_TRUE(shown("BTL3"));
    EXPECT_TRUE(shown("BTL4"));
}

// Leaving the family for its return screen frees the controller and the formation data.
TEST_F(TeamMenuRules, LeavingTheFamilyFreesItsState) {
    enter();
    FE_sendscreen(&top(), FeMsg::Accept);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "back");
    EXPECT_FALSE(TMSCR_state().created);
    EXPECT_EQ(TMSCR_state().controller, nullptr);
}

}  // namespace
