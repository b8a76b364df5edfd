// The load screens: the load screen of each road, the step forward from a controller screen (no movie after a quick
// start), and a load screen that shows the two teams and ends the menus with result 2 on its first tick.
#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/load_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_selection.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

TEST(LoadScreenOfMode, EachRoadHasItsLoadScreen) {
    constexpr struct {
        GameMode mode;
        const char* screen;
    } kCases[] = {
        {GameMode::None, "fload"},         {GameMode::Demonstration, "fload"}, {GameMode::Friendly, "fload"},
        {GameMode::SuperLeague, "eload"},  {GameMode::TargetScore, "gload"},   {GameMode::Training, "tload"},
        {GameMode::SingleMatch, "fload"},  {GameMode::Multiplayer, "fload"},   {GameMode::CustomCup, "sload"},
        {GameMode::CustomLeague, "sload"}, {GameMode::Cup, "sload"},           {GameMode::League, "sload"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(LOADSCR_screenofmode(c.mode), c.screen);
    }
}

struct LoadScreenRules : FrontEndTest {
    void SetUp() override {
        for (const char* name : {"matchsel", "MatchSel", "fstadium", "tteam", "fcontrol", "fevideo"}) {
            addScreen(name, layoutBackdrop());
        }
        std::string teams = layoutBackdrop();
        int y = 40;
        for (const char* text : {"T1TX", "T2TX"}) {
            teams +=
                layoutObject(FeType::Text, text, FeRect::sized({20, static_cast<float>(y)}, {300, 16}), "FONTID=1");
            y += 20;
        }
        for (const char* name : {"fload", "gload", "tload", "eload", "sload"}) {
            addScreen(name, teams);
        }
        LOADSCR_register();
        FESETUP_reset();
        if (!TOURN_current()) {
            TOURN_alloc();
        }
    }
    void TearDown() override { OPTIONS_setgamemode(GameMode::None); }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    // Reaches the controller screen from `from`, so that `from` is its return screen.
    void controlsFrom(const char* from) {
        FE_gotoscreen(from);
        frames(2);
        FE_gotoscreen("fcontrol");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "fcontrol");
    }
};

// After a quick start (the controller screen reached from the main menu, in any letter case) no movie plays.
TEST_F(LoadScreenRules, NoStadiumMovieAfterAQuickStartOrOutsideTheFriendlyRoads) {
    constexpr struct {
        const char* name;
        const char* from;
        GameMode mode;
    } kCases[] = {
        {"a friendly after a quick start", "matchsel", GameMode::Friendly},
        {"the main menu in other letters", "MatchSel", GameMode::Friendly},
        {"training never has one", "tteam", GameMode::Training},
        {"a season never has one", "fstadium", GameMode::CustomLeague},
        {"nor a cup", "fstadium", GameMode::Cup},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_setgamemode(c.mode);
        controlsFrom(c.from);
        EXPECT_EQ(STADSEL_intromovie(), kNoMovie);
    }
}

TEST_F(LoadScreenRules, AQuickStartGoesStraightToTheFriendlysLoadScreen) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_defaultteams();
    TEAMSEL_creatematch(false);
    controlsFrom("matchsel");
    LOADSCR_choose();
    frames();
    EXPECT_EQ(FE_currentscreenname(), "fload");
}

TEST_F(LoadScreenRules, TrainingGoesToItsLoadScreen) {
    OPTIONS_setgamemode(GameMode::Training);
    FESETUP_setkit2(0, 37);
    FESETUP_setteam2(0, 215);
    TEAMSEL_creatematch(false);
    controlsFrom("tteam");
    LOADSCR_choose();
    frames();
    EXPECT_EQ(FE_currentscreenname(), "tload");
}

// The friendly's first pair shows by name, and the first tick ends the menus with result 2.
TEST_F(LoadScreenRules, TheLoadScreenShowsTheTeamsAndStartsTheMatch) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_defaultteams();
    TEAMSEL_creatematch(false);
    FE_gotoscreen("fload");
    frames(2);
    ASSERT_EQ(FE_currentscreenname(), "fload");
    EXPECT_EQ(FE_result(), FeResult::StartMatch);
    const auto home = FESETUP_teaminfo(215);
    const auto away = FESETUP_teaminfo(140);
    ASSERT_TRUE(home && away);
    EXPECT_EQ(FeWidget(FEOBJ_find(top(), "T1TX")).text().substr(0, home->fullName.view().size()),
              home->fullName.view());
    EXPECT_EQ(FeWidget(FEOBJ_find(top(), "T2TX")).text().substr(0, away->fullName.view().size()),
              away->fullName.view());
}

// In training the second team's text stays empty.
TEST_F(LoadScreenRules, TrainingShowsOneTeam) {
    OPTIONS_setgamemode(GameMode::Training);
    FESETUP_defaultteams();
    FESETUP_setkit2(0, 38);
    FESETUP_setteam2(0, 140);
    TEAMSEL_creatematch(false);
    FE_gotoscreen("tload");
    frames(2);
    ASSERT_EQ(FE_currentscreenname(), "tload");
    const auto trained = FESETUP_teaminfo(140);
    EXPECT_EQ(FeWidget(FEOBJ_find(top(), "T1TX")).text().substr(0, trained->fullName.view().size()),
              trained->fullName.view());
    EXPECT_EQ(FeWidget(FEOBJ_find(top(), "T2TX")).text(), "");
}

}  // namespace
