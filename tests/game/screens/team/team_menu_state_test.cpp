// The team management menu and what its family of screens share: the names of the screens in the menus and in a
// pause, the words of each position, the ids of table cells, the save button, and when the shared state is kept or
// given back.
#include <gtest/gtest.h>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct TeamMenuStateTest : FrontEndTest {
    TeamMenuStateTest() {
        writeText("tmmenu/tmmenu.lay", "[Screen]\n" + teamMenuLayout());
        TMSCR_registermenu();
        for (const char* name : {"tmforma", "tmpositn", "tmstratg", "tmkickrs", "tmstart", "tmtranfr"}) {
            addScreen(name, layoutBackdrop());
        }
    }

    // The menu's state and the game mode outlive the front end, so each case leaves them as the next expects, even
    // when a failed check ends it early.
    void TearDown() override {
        TMSCR_state() = {};
        OPTIONS_setgamemode(GameMode::None);
    }

    // From a screen of our own, which the menu returns to.
    FEScreen& enterMenu() {
        open("");
        FE_gotoscreen("tmmenu");
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "tmmenu");
        return FE_screenat(FE_screencount() - 1);
    }
};

struct NameCase {
    TeamScreen screen;
    std::string_view inMenus;
    std::string_view inPause;
};

constexpr NameCase kNameCases[] = {
    {TeamScreen::Menu, "tmmenu", "pmteam1"},          {TeamScreen::Formation, "tmforma", "pmform1"},
    {TeamScreen::Positions, "tmpositn", "pmposit"},   {TeamScreen::Strategy, "tmstratg", "pmstrat"},
    {TeamScreen::KickTakers, "tmkickrs", "pmkickrs"}, {TeamScreen::LineUp, "tmstart", "pmsubs"},
    {TeamScreen::Transfers, "tmtranfr", ""},
};

TEST_F(TeamMenuStateTest, EachScreenOfTheFamilyHasItsNameInTheMenusAndInAPause) {
    for (const auto& c : kNameCases) {
        SCOPED_TRACE(c.inMenus);
        TMSCR_state().pausemode = 0;
        EXPECT_EQ(TMSCR_screenname(c.screen), c.inMenus);
        TMSCR_state().pausemode = 1;
        EXPECT_EQ(TMSCR_screenname(c.screen), c.inPause);
    }
}

constexpr int kPositionWords[] = {1007, 2074, 1888, 1889, 433,  1281, 1280, 1906, 1891,
                                  446,  1283, 1292, 1905, 1890, 434,  1282, 1289};

TEST_F(TeamMenuStateTest, EachFormationSlotNamesItsPosition) {
    for (int slot = 0; slot < 17; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(TMSCR_positiontext(slot), static_cast<LangString>(kPositionWords[slot]));
    }
}

TEST_F(TeamMenuStateTest, ACellsIdIsTwoLettersAndTwoDigits) {
    EXPECT_EQ(TMSCR_cellnametext('Y', 'E', 7), "YE07");
    EXPECT_EQ(TMSCR_cellnametext('A', 'T', 0), "AT00");
    EXPECT_EQ(TMSCR_cellnametext('A', 'T', 12), "AT12");
    EXPECT_EQ(TMSCR_cellname('Y', 'E', 7), FeName("YE07").id);
    EXPECT_EQ(TMSCR_cellname('A', 'T', 12), FeName("AT12").id);
}

struct MessageScreenCase {
    TeamScreen screen;
    std::string_view inPause;
};

constexpr MessageScreenCase kMessageScreenCases[] = {
    {TeamScreen::Menu, ""},
    {TeamScreen::Formation, "pmformes"},
    {TeamScreen::Positions, "pmposmes"},
    {TeamScreen::Strategy, "pmstrmes"},
    {TeamScreen::KickTakers, "pmkicmes"},
    {TeamScreen::LineUp, "pmsubmes"},
    {TeamScreen::Transfers, ""},
};

// In a pause each screen asks its questions on a box of its own; outside one, always on the standard box, whatever
// the last screen had chosen.
TEST_F(TeamMenuStateTest, EachScreenAsksOnItsOwnBoxInAPauseAndOnTheStandardOneOutside) {
    restart(FeMode::Pause);
    for (const auto& c : kMessageScreenCases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        TMSCR_setmessagescreen(TeamScreen::Formation);
        TMSCR_setmessagescreen(c.screen);
        EXPECT_EQ(TMSCR_state().messagescreen, c.inPause);
    }
    restart(FeMode::Menus);
    for (const auto& c : kMessageScreenCases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        TMSCR_state().messagescreen = "pmformes";
        TMSCR_setmessagescreen(c.screen);
        EXPECT_EQ(TMSCR_state().messagescreen, "");
    }
}

TEST_F(TeamMenuStateTest, OutsideACompetitionTheSaveButtonWaitsForAChange) {
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        OPTIONS_setgamemode(GameMode::None);
        TMSCR_state().changed = changed ? 1 : 0;
        FEScreen& screen = enterMenu();
        EXPECT_EQ(FeWidget(screen, "IC05").enabled(), changed);
        EXPECT_TRUE(FeWidget(screen, "BTL1").shown());
        EXPECT_TRUE(FeWidget(screen, "BTR1").shown());
        FE_sendscreen(&screen, FeMsg::Accept);
        frames(2);
    }
}

TEST_F(TeamMenuStateTest, InAGameModeTheLeagueIsFixedAndNothingIsSaved) {
    OPTIONS_setgamemode(GameMode::Friendly);
    TMSCR_state().changed = 1;
    FEScreen& screen = enterMenu();
    EXPECT_FALSE(FeWidget(screen, "BTL1").shown());
    EXPECT_FALSE(FeWidget(screen, "BTR1").shown());
    EXPECT_FALSE(FeWidget(screen, "IC05").enabled());
    FE_sendscreen(&screen, FeMsg::Accept);
    frames(2);
}

TEST_F(TeamMenuStateTest, TheSharedStateLivesUntilTheFamilyIsLeft) {
    OPTIONS_setgamemode(GameMode::None);
    enterMenu();
    const TeamMgmtState& state = TMSCR_state();
    EXPECT_EQ(state.created, 1);
    EXPECT_EQ(state.returnscreen, "test");
    EXPECT_EQ(state.moving, 0);
    EXPECT_EQ(state.formation, 0);
    // Going on to a screen of the family keeps it.
    TMSCR_goto(TeamScreen::Formation);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tmforma");
    EXPECT_EQ(state.created, 1);
    EXPECT_EQ(state.moving, 1);
    // Back in the menu, and then out of it, it is given back.
    FE_gotoscreen("tmmenu");
    frames(2);
    ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    FEScreen& again = FE_screenat(FE_screencount() - 1);
    EXPECT_EQ(state.moving, 0);
    FE_sendscreen(&again, FeMsg::Accept);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "test");
    EXPECT_EQ(state.created, 0);
}

}  // namespace
