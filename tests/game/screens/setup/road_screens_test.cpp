// The screens from the legal notice to the load screen, on the layouts that the game ships.
#include <gtest/gtest.h>

#include <functional>

#include "game/data/database/players.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/controller_screens.h"
#include "game/screens/setup/host.h"
#include "game/screens/setup/load_screens.h"
#include "game/screens/setup/match_selection.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/stadium_screen.h"
#include "game/screens/setup/title_screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/device_pool.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The layouts that the game ships; a controller screen draws the keyboard waiting in the middle as it opens.
constexpr struct {
    // Names both the folder and the layout in it, as in "title/title.lay", and is the name the
    // screen is opened by.
    const char* name;
    // Picks the screens on which the keyboard's opening place is checked.
    bool controllers;
} kShippedScreens[] = {
    {"legalscr", false}, {"title", false},   {"matchsel", false}, {"fload", false},   {"gload", false},
    {"tload", false},    {"fevideo", false}, {"fstadium", false}, {"fcontrol", true}, {"gcontrol", true},
    {"tcontrol", true},  {"econtrol", true}, {"scontrol", true},
};

class RoadScreens : public FrontEndTest {
protected:
    // Copies the shipped layouts and the two shared art files from the game folder into the test's
    // own art, so these tests need the game's data. Devices come before the ports and both before
    // any screen. The last lines clear the choices, the mode and the tournament, which are not
    // members of the fixture and could carry over from an earlier test.
    void SetUp() override {
        for (const auto& [name, controllers] : kShippedScreens) {
            writeArt(formattext("%s/%s.lay", name, name),
                     readFileBytes(gameFolder() / formattext("data/feart/%s/%s.lay", name, name)));
        }
        for (const char* art : {"flags", "setup"}) {
            writeArt(formattext("global/%s.fsh", art),
                     readFileBytes(gameFolder() / formattext("data/feart/global/%s.fsh", art)));
        }
        INDEV_init();
        CTRL_initports();
        LEGAL_register();
        TITLE_register();
        FEVIDEO_register();
        MATCHSEL_register();
        LOADSCR_register();
        CTRLSCR_register();
        STADSEL_register();
        FESETUP_reset();
        FESETUP_record() = {};
        OPTIONS_setgamemode(GameMode::None);
        TOURN_free();
    }
    // Ports go before devices, the reverse of SetUp(). The match settings are emptied because a
    // test may have written a side into them.
    void TearDown() override {
        CTRL_exitports();
        INDEV_exit();
        matchsettings = {};
    }

    // At least one frame has to run for the requested screen to open; the screen returned is then
    // the last in the list.
    FEScreen& go(std::string_view name, int frameCount = 1) {
        FE_gotoscreen(name);
        frames(frameCount);
        return FE_screenat(FE_screencount() - 1);
    }
    static std::string_view current() { return FE_currentscreenname(); }
};

// Counted from the notice's own start, which here comes well after the front end's.
TEST_F(RoadScreens, TheLegalNoticeGivesWayToTheTitleAfter500Ticks) {
    // The menu runs for 100 frames first, so a notice timed from the front end's start instead of
    // its own would end too early.
    go("matchsel");
    frames(100);
    go("legalscr");
    // Read after the notice's first frame, and the change is seen only between frames, hence the
    // two frames of leeway below. The loop gives up at 1000 ticks, so a notice that never ends
    // fails the test instead of hanging it.
    const uint32_t start = FE_ticks();
    while (current() == "legalscr" && FE_ticks() - start < 1000) frames();
    EXPECT_EQ(current(), "title");
    EXPECT_GT(FE_ticks() - start, kLegalNoticeTicks);
    EXPECT_LE(FE_ticks() - start, kLegalNoticeTicks + 2 * kFeTicksPerFrame);
}

TEST_F(RoadScreens, TheTitlePromptIsShownFor100TicksAndHiddenFor50) {
    FEScreen& title = go("title");
    const FeWidget prompt(title, "PRES");
    // Each entry holds the state that the prompt changed to and the tick at which this was seen.
    std::vector<std::pair<bool, uint32_t>> changes;
    // Five changes enclose four full periods. The time before the first change is left out, since
    // the prompt's period was already running when the watch began.
    for (bool last = prompt.shown(); changes.size() < 5; frames()) {
        if (prompt.shown() != last) changes.emplace_back(last = prompt.shown(), FE_ticks());
    }
    for (size_t at = 1; at < changes.size(); ++at) {
        const uint32_t lasted = changes[at].second - changes[at - 1].second;
        // The earlier entry tells which state lasted until this one: a prompt that had turned
        // visible is held to the shown time, one that had turned hidden to the hidden time.
        const uint32_t expected = changes[at - 1].first ? kPromptShownTicks : kPromptHiddenTicks;
        EXPECT_NEAR(lasted, expected, kFeTicksPerFrame) << at;
    }
    click(320, 240);
    frames();
    EXPECT_EQ(current(), "matchsel");
}

// A list's frame picture shows the shape after the list's state: state 0 the first shape, 1 the second.
TEST_F(RoadScreens, AListsFramePictureFollowsItsState) {
    FEScreen& screen = open(layoutObject(FeType::List, "LIST", {100, 100, 200, 120}) +
                            layoutObject(FeType::Picture, "PICT", {300, 100, 340, 120}, "FNAME=art.fsh|LOADALL=1"));
    const FePicture picture(screen, "PICT");
    std::vector<FeId> shapes;
    // Learns the ids of the first two shapes from the picture itself, so the test does not depend
    // on what the art file calls them.
    for (const int32_t number : {1, 2}) {
        picture.selectNumber(number);
        shapes.push_back(picture.shapeId());
    }
    // With equal ids the comparisons below would pass whichever shape was chosen.
    ASSERT_NE(shapes[0], shapes[1]);
    // State 1 must give shape number 2 and state 0 number 1. Ending on 0 makes the picture change
    // from the shape that it was left with.
    for (const int32_t state : {1, 0}) {
        FeWidget(screen, "LIST").setToggled(state == 1);
        FE_showlistnumber(screen, "LIST", "PICT");
        EXPECT_EQ(picture.shapeId(), shapes[size_t(state)]) << state;
    }
}

// Its prompt asks for any key or a click, from the frame in which it appears.
TEST_F(RoadScreens, TheTitleGoesOnAtAnyKeyOrAClick) {
    // Each action takes the fixture as its argument, since typing and clicking are fixture
    // methods.
    const std::pair<const char*, std::function<void(RoadScreens&)>> cases[] = {
        {"space", [](RoadScreens& road) { road.type(" "); }},
        {"a letter", [](RoadScreens& road) { road.type("q"); }},
        {"a click", [](RoadScreens& road) { road.click(10, 10); }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        FE_gotoscreen("title");
        // No frame is run between asking for the title and acting, so the input belongs to the
        // title's first moments.
        act(*this);
        frames();
        EXPECT_EQ(current(), "matchsel");
    }
}

TEST_F(RoadScreens, QuickStartPlaysTheDefaultTeamsOrTheChosenOnes) {
    go("matchsel");
    click(176, 176);  // QKBN
    frames();
    EXPECT_EQ(current(), "fcontrol");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Friendly);
    ASSERT_TRUE(TOURN_current()) << "the friendly is built";
    // Without a choice of teams the quick start fills in both sides, each with its team and its
    // kit.
    EXPECT_EQ((std::pair{FESETUP_team(0), FESETUP_kit(0)}), (std::pair<TeamId, GroupId>{215, 37}));
    EXPECT_EQ((std::pair{FESETUP_team(1), FESETUP_kit(1)}), (std::pair<TeamId, GroupId>{140, 38}));

    // The default teams with their sides swapped, so a quick start that put the defaults back
    // would give 215 here instead of 140.
    FESETUP_setteam(0, 140);
    FESETUP_setteam(1, 215);
    go("matchsel");
    MATCHSEL_quickstart();
    EXPECT_EQ(FESETUP_team(0), 140) << "chosen teams are kept";
}

TEST_F(RoadScreens, TheMainMenuOpensTheScreenOfItsButton) {
    // This screen has no layout here; the default handler is enough for the menu to have somewhere
    // to go.
    FE_registerscreen("fteam", FE_defaulthandler);
    FEScreen& menu = go("matchsel");
    EXPECT_TRUE(FeWidget(menu, "FRBN").enabled());
    FE_sendscreen(&menu, FeMsg::Activated, FEOBJ_find(menu, "FRBN"));
    frames();
    EXPECT_EQ(current(), "fteam");
}

TEST_F(RoadScreens, TheButtonUnderThePointerExplainsItself) {
    FEScreen& menu = go("matchsel");
    moveTo(176, 176);  // QKBN
    EXPECT_TRUE(FeWidget(menu, "HP00").shown());
    // Quit is explained in IL01 and the other button in HP00, so moving between them must also
    // hide the first text.
    moveTo(564, 32);  // IC01, Quit in the top right corner
    EXPECT_FALSE(FeWidget(menu, "HP00").shown());
    EXPECT_TRUE(FeWidget(menu, "IL01").shown());
}

TEST_F(RoadScreens, AcceptStartsOnlyWhenQuickStartHasTheFocus) {
    FEScreen& menu = go("matchsel");
    // FRBN would open a screen if activated, but with only the focus on it the accept key does
    // nothing. The menu stays open, so the same reference serves for the second half.
    FE_sendscreen(&menu, FeMsg::Focus, FEOBJ_find(menu, "FRBN"));
    FE_sendscreen(&menu, FeMsg::Accept);
    frames();
    EXPECT_EQ(current(), "matchsel");
    FE_sendscreen(&menu, FeMsg::Focus, FEOBJ_find(menu, "QKBN"));
    FE_sendscreen(&menu, FeMsg::Accept);
    frames();
    EXPECT_EQ(current(), "fcontrol");
}

TEST_F(RoadScreens, AnsweringTheQuitQuestionOtherThanYesOnlyHidesItsLabel) {
    FEScreen& menu = go("matchsel");
    FeWidget(menu, "IL01").show();
    // No frame runs between an answer and its checks, so the label and the result have to change
    // while the message is handled.
    FE_sendscreen(&menu, FeMsg::Answer, 0, FeAnswer::No);
    EXPECT_FALSE(FeWidget(menu, "IL01").shown());
    EXPECT_EQ(FE_result(), FeResult::Running);
    FE_sendscreen(&menu, FeMsg::Answer, 0, FeAnswer::Yes);
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

TEST_F(RoadScreens, TheLoadScreenShowsBothLineUpsAndStartsTheMatch) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_setteam(0, 215);
    FESETUP_setteam(1, 140);
    FE_gotoscreen("fload");
    // Carries out the screen change without running a frame. The first frame already starts the
    // match, as the end of this test shows, so the lists are read before it.
    FE_processscreenchanges();
    FEScreen& load = FE_screenat(FE_screencount() - 1);
    for (const auto& [name, positions, players] : {std::tuple{"T1TX", "P1TX", "TMT1"}, {"T2TX", "P2TX", "TMT2"}}) {
        // The second character of the widget's name tells the side: '1' in T1TX is side 0, '2' in
        // T2TX is side 1.
        EXPECT_EQ(FeWidget(load, name).text(), FESETUP_teamname(name[1] == '1' ? 0 : 1));
        EXPECT_EQ(FeList(load, players).count(), 11) << players;
        EXPECT_EQ(FeList(load, positions).count(), FeList(load, players).count()) << positions;
    }
    frames();
    EXPECT_EQ(FE_result(), FeResult::StartMatch);
}

// The keeper first, then each line from the right, as the team sheet's places name them.
TEST_F(RoadScreens, TheLoadScreenListsTheLineUpInItsOrderWithEachPlayersPlace) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_setteam(0, 215);
    FESETUP_setteam(1, 140);
    FE_gotoscreen("fload");
    FE_processscreenchanges();
    FEScreen& load = FE_screenat(FE_screencount() - 1);
    // The expected rows come from the database's team sheet, from the set that it marks as
    // current.
    const std::optional<KddbTeamSheet> sheet = KDDB_getteamsheet(215);
    ASSERT_TRUE(sheet);
    const TacticSet& set = sheet->sets[sheet->currentSet];
    // All 17 places of a sheet, in the order in which the screen lists them: 0 and 1, then three
    // groups of five, each from its highest number down.
    constexpr uint8_t kShownOrder[] = {0, 1, 6, 5, 4, 3, 2, 11, 10, 9, 8, 7, 16, 15, 14, 13, 12};
    int32_t row = 0;
    for (const uint8_t slot : kShownOrder) {
        // An unused place takes no row, so row falls behind the place number; 11 used places out
        // of 17 end the count at 11.
        if (!set.slots[slot].used) continue;
        // Cast because a uint8_t would be printed as a character.
        SCOPED_TRACE(testing::Message() << "place " << int(slot));
        EXPECT_EQ(FeList(load, "P1TX").cellText(row), KDLG_text(kFormationPlaceNames[slot]));
        EXPECT_EQ(FeList(load, "TMT1").cellText(row), KDDB_getplayer(set.slots[slot].player)->name.view());
        ++row;
    }
    EXPECT_EQ(row, 11);
    EXPECT_EQ(FeList(load, "P1TX").cellText(0), KDLG_text(LangString::PlaceGoalkeeper));
}

// A plain TEST: the screen follows from the mode alone, so no front end has to run.
TEST(LoadScreens, EachGameModeLoadsOnItsOwnScreen) {
    const std::pair<GameMode, std::string_view> kScreens[] = {
        {GameMode::Demonstration, "fload"}, {GameMode::Friendly, "fload"},     {GameMode::SuperLeague, "eload"},
        {GameMode::TargetScore, "gload"},   {GameMode::Training, "tload"},     {GameMode::SingleMatch, "fload"},
        {GameMode::CustomCup, "sload"},     {GameMode::CustomLeague, "sload"}, {GameMode::Cup, "sload"},
        {GameMode::League, "sload"}};
    for (const auto& [mode, screen] : kScreens) EXPECT_EQ(LOADSCR_screenofmode(mode), screen) << int(mode);
}

TEST_F(RoadScreens, ALoadScreenOfTrainingLeavesTheSecondSideEmpty) {
    OPTIONS_setgamemode(GameMode::Training);
    FESETUP_setteam2(0, 215);
    FE_gotoscreen("tload");
    FE_processscreenchanges();
    FEScreen& load = FE_screenat(FE_screencount() - 1);
    // Only side 0 was given a team, and the lists are read before a frame can run.
    EXPECT_EQ(FeList(load, "TMT1").count(), 11);
    EXPECT_EQ(FeList(load, "TMT2").count(), 0);
}

TEST_F(RoadScreens, TheForwardStepPlaysTheStadiumMovieOnlyOffTheQuickStart) {
    struct Case {
        const char* name;
        GameMode mode;
        const char* from;
        const char* expected;
    };
    FESETUP_setteam(0, 215);
    OPTIONS_setgamemode(GameMode::Friendly);
    // Visiting the stadium screen picks a movie first. The quick start then skips it because of
    // the way it came, not for want of a stadium.
    go("fstadium");
    ASSERT_GE(STADSEL_chosenmovie(), kFirstStadiumMovie) << "the home side's stadium was chosen";
    for (const Case& c : {Case{"quick start", GameMode::Friendly, "matchsel", "fload"},
                          Case{"friendly", GameMode::Friendly, "fstadium", "fevideo"},
                          Case{"training", GameMode::Training, "fstadium", "tload"}}) {
        SCOPED_TRACE(c.name);
        OPTIONS_setgamemode(c.mode);
        // The screen before the controls is what sets the quick start apart from the friendly,
        // whose mode is the same.
        go(c.from);
        const std::string_view controls = c.mode == GameMode::Training ? "tcontrol" : "fcontrol";
        go(controls);
        LOADSCR_choose();
        LOADSCR_choose();  // a second press in the same frame changes nothing
        FE_processscreenchanges();
        EXPECT_EQ(current(), c.expected);
        // Had the second press entered the screen again, the return screen would be that screen
        // itself and not the controls.
        EXPECT_EQ(FE_getreturnscreen(), controls) << "entered once, straight from the controls";
        // Nothing may be left waiting either, or a later frame would change the screen once more.
        EXPECT_FALSE(FE_changespending());
    }
}

TEST_F(RoadScreens, TheVideoScreenMovesOnByItsMovieAndOnlyOnce) {
    OPTIONS_setgamemode(GameMode::TargetScore);
    FEVIDEO_play(kFirstStadiumMovie);
    frames();
    // The movie may end within its first frame or last into the next, so both outcomes are
    // accepted; after the second frame only the load screen is.
    EXPECT_TRUE(FEVIDEO_isopen() || current() == "gload");
    frames();
    EXPECT_EQ(current(), "gload");
    EXPECT_FALSE(FEVIDEO_isopen());

    FEVIDEO_play(static_cast<uint8_t>(FrontEndMovie::Opening));
    // Allows up to five frames for the two movies and stops as soon as the title is reached.
    for (int frame = 0; frame < 5 && current() != "title"; ++frame) frames();
    EXPECT_EQ(current(), "title") << "the opening, then the title movie, then the title";

    // A key released in the frame in which the movie ends moves on once.
    FEVIDEO_play(kFirstStadiumMovie);
    // Opens the video screen without running a frame, so the movie has not yet moved on by itself.
    FE_processscreenchanges();
    ASSERT_EQ(current(), "fevideo");
    FEScreen& video = FE_screenat(FE_screencount() - 1);
    // The key release and the tick each ask to move on, before any screen change is carried out. A
    // return screen of "fevideo" shows that the load screen was entered once; a second entry would
    // make it "gload".
    FE_sendscreen(&video, FeMsg::InputRelease, {}, 0);
    FE_sendscreen(&video, FeMsg::Tick, {}, 0);
    FE_processscreenchanges();
    EXPECT_EQ(current(), "gload");
    EXPECT_EQ(FE_getreturnscreen(), "fevideo");
}

TEST_F(RoadScreens, ANationalTeamShowsItsOwnFlagAndAClubItsColours) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_setkit(0, kNationalTeamsGroup);
    FESETUP_setteam(0, 701);
    FESETUP_setkit(1, 37);
    FESETUP_setteam(1, 215);
    FEScreen& screen = go("fcontrol");
    // A national team's flag is the shape named after its team number in four digits, so 701 gives
    // "0701". A club gets the shape "0000" whatever its number, here 215.
    EXPECT_EQ(FePicture(screen, "FLG1").shapeId(), "0701"_id);
    EXPECT_EQ(FePicture(screen, "FLG2").shapeId(), "0000"_id);
}

// The match that a finished competition earns has no second flag; a competition's own fixture keeps it.
TEST_F(RoadScreens, OnlyTheEarnedMatchHidesTheSecondFlag) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_setkit(0, 37);
    FESETUP_setteam(0, 215);
    FESETUP_setkit(1, 38);
    FESETUP_setteam(1, 140);
    // The mode and the teams stay the same throughout, so only the competition's state can make
    // the flag come and go.
    for (const auto& [state, shown] :
         {std::pair{CompetitionState::FixtureLeft, true}, std::pair{CompetitionState::EarnedMatch, false},
          std::pair{CompetitionState::MatchStarting, true}}) {
        SCOPED_TRACE(int(state));
        FESETUP_setcompetition(state);
        // Entered anew for each state, since the flags are checked as the screen sets them on
        // opening.
        FEScreen& screen = go("fcontrol");
        EXPECT_TRUE(FePicture(screen, "FLG1").shown());
        EXPECT_EQ(FePicture(screen, "FLG2").shown(), shown);
    }
    FESETUP_setcompetition(CompetitionState::None);
}

TEST_F(RoadScreens, InAPauseATeamIsTheRunningMatchsSide) {
    matchsettings.sides[1].team = *KDDB_getteaminfo(140);
    // The new name exists only in the match's own copy of the team, so an answer taken from the
    // database would not match it.
    matchsettings.sides[1].team.fullName.assign("Renamed for the match");
    restart(FeMode::Pause);
    const std::optional<KddbTeamInfo> side = FESETUP_teaminfo(1);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->fullName.view(), "Renamed for the match");
    // In a pause the argument is a side, so a team's number finds nothing, although the database
    // knows the team.
    EXPECT_FALSE(FESETUP_teaminfo(215)) << "a team id is no side";
    FESETUP_setteam(0, 140);
    FESETUP_reset();
    EXPECT_EQ(FESETUP_team(0), 140) << "the pause menus leave the choice alone";
}

// Until it is pushed to a side, the keyboard waits under the middle heading in its small picture. The game draws a
// picture's first shape, so this holds only if each shipped layout gives that picture first.
TEST_F(RoadScreens, EachControllerScreenOpensWithTheKeyboardWaitingInTheMiddle) {
    for (const auto& [name, controllers] : kShippedScreens) {
        if (!controllers) continue;
        SCOPED_TRACE(name);
        // Starts each screen from fresh ports, so that nothing assigned on the one before moves
        // the keyboard.
        CTRL_resetports();
        const FePicture keyboard(go(name), "CNKB");
        ASSERT_TRUE(keyboard);
        EXPECT_TRUE(keyboard.shown());
        EXPECT_EQ(keyboard.shapeId(), "KBSM"_id);
    }
}

// Redrawing every entry shows the assigned controllers of both sides, each at its own entry, and hides the others.
TEST_F(RoadScreens, RedrawingTheEntriesShowsTheControllersOfBothSides) {
    FEScreen& screen = go("fcontrol");
    std::array<ControlsRecord, kMaxMachines> records{};
    // A controller held to the left belongs to side 0 and one to the right to side 1. The icon's
    // first digit is the side and its second the entry, so these two end up at CN00 and CN11.
    records[0].setDescriptor(0, {.type = DeviceType::ProPad, .id = 1, .directions = kControllerLeft});
    records[0].setDescriptor(1, {.type = DeviceType::ProPad, .id = 2, .directions = kControllerRight});
    CTRLSCR_assign(screen, records);
    const char* const icons[] = {"CN00", "CN01", "CN02", "CN03", "CN10", "CN11", "CN12", "CN13"};
    // Gives each icon the opposite of the state expected below, so CTRLSCR_showall() has to set
    // all eight: showing two and hiding six.
    for (const char* icon : icons)
        FeWidget(screen, icon).show(std::string_view(icon) != "CN00" && std::string_view(icon) != "CN11");
    CTRLSCR_showall(screen);
    for (const char* icon : icons) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(FeWidget(screen, icon).shown(), std::string_view(icon) == "CN00" || std::string_view(icon) == "CN11");
    }
}

}  // namespace
