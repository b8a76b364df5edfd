// The pause screens on small layouts, with a match that only keeps the state the screens read and records what they
// ask of the match driver.

#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/render.h"
#include "game/fe/objects/simple_objects.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/present/camera/camera.h"
#include "game/present/overlay/host.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/training_scene.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Builds a button 80 units wide and 24 high with its top left corner at x, y. Without a wire of
// its own it gets kClickActivates. The length goes into the format as well, because a string_view
// need not end in a zero byte.
std::string textButton(std::string_view id, int x, int y, std::string_view wire = kClickActivates) {
    return layoutObject(FeType::Button, id, {float(x), float(y), float(x + 80), float(y + 24)},
                        formattext("TEXTID=2001|%.*s", int(wire.size()), wire.data()));
}

// Stacks one text object per id in rows 12 units high from the top of the screen, all from x 300
// to 620. The third id, for example, gets y 24 to 36.
std::string texts(std::initializer_list<std::string_view> ids) {
    std::string layout;
    int y = 0;
    for (const std::string_view id : ids) {
        layout += layoutObject(FeType::Text, id, {300, float(y), 620, float(y + 12)});
        y += 12;
    }
    return layout;
}

// Makes a button report CHANGED when the pointer is released on it, in place of the default
// kClickActivates. The buttons wired with it are the ones whose click the tests expect to arrive
// as a change.
const std::string kChangedOnClick = "MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";

// Every screen of the road, each with the objects whose handling the tests look at.
void addRoadScreens() {
    // Both text blocks start at y 0 and so overlap on the screens that carry both. That does no
    // harm, as the tests read these texts by id and do not click on them.
    const std::string scoreline = texts({"TITL", "TMHM", "TMAW", "HMSC", "AWSC"});
    const std::string figures =
        texts({"TX01", "TX02", "TX03", "TX04", "TX05", "TX06", "TX07", "TX08", "TX09", "TX10", "PER1", "PER2", "PER3"});
    // The two statistics screens share one layout, so a test tells them apart by the name of the
    // current screen. The texts end at y 156 (13 rows of 12), which leaves the middle of the
    // screen to the backdrop for the click that goes on.
    for (const std::string name : {"pmhalf", "pmfull"})
        RunningFrontEnd::addScreen(name, layoutBackdrop() + scoreline + figures);
    RunningFrontEnd::addScreen("pmpausg", layoutBackdrop() + scoreline + textButton("RESM", 40, 40, kChangedOnClick) +
                                              textButton("QUIT", 40, 80) + textButton("REST", 40, 120));
    RunningFrontEnd::addScreen("pmpostg", layoutBackdrop() + scoreline + textButton("CONT", 40, 40));
    RunningFrontEnd::addScreen("pmquit", layoutBackdrop() + scoreline);
    RunningFrontEnd::addScreen("pmtie", layoutBackdrop() + scoreline + textButton("PENT", 40, 40) +
                                            textButton("GOLD", 40, 80) + textButton("TIEG", 40, 120));
    // One layout serves both question boxes. In the tests BTN1 answers yes and BTN2 answers no;
    // they stand at x 200 and x 400, so a click meant for one cannot land on the other.
    const std::string box = layoutObject(FeType::FilledRectangle, "BACK", {160, 160, 480, 320}, "COLOUR=0xFF000000") +
                            texts({"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) + textButton("BTN1", 200, 280) +
                            textButton("BTN2", 400, 280);
    RunningFrontEnd::addScreen("pmover2", box);
    RunningFrontEnd::addScreen("pmover1", box);
    // The list is 220 high for ten rows of 22, so row n begins at y 100 + 22n; the tests click at
    // 105 + 22n to hit it. The columns are the slot number and, from 64 units in, the name.
    // EDTEXTLENGTH cuts a typed name at 15 characters.
    const std::string slots =
        layoutObject(FeType::List, "TAB1", {100, 100, 436, 320},
                     "NUMITEMSH=1|NUMITEMSV=10|NUMCOLUMNS=1|NUMLINES=10|ITEMWIDTH=336|ITEMHEIGHT=22|FONTID=1|"
                     "FORMAT=\"w48 ar{%s} x64 w272 al{%s}\"|EDTEXTLENGTH=15|" +
                         kChangedOnClick + "|MESSAGE=RELEASE,0,ACCEPTBUTTON,0,CHANGED,0,0");
    RunningFrontEnd::addScreen(
        "pmsave", layoutBackdrop() + slots + textButton("BUT1", 40, 400) + textButton("BUT2", 200, 400) +
                      textButton("UAR1", 500, 100, kChangedOnClick) + textButton("DAR1", 500, 300, kChangedOnClick));
    // Press and release both send CHANGED and differ only in the last value, 0 for the press and 1
    // for the release. The fast and play buttons need the two apart, because holding and letting
    // go have different effects.
    const std::string pressAndRelease =
        "MESSAGE=PRESS,0,POINTER1,0,CHANGED,0,0|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,1";
    // Nine items side by side with room for one, so the list shows the chosen camera alone and its
    // cursor runs from 0 to 8.
    const std::string cameras = layoutObject(FeType::List, "CAM1", {300, 300, 444, 320},
                                             "NUMITEMSH=9|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|ITEMWIDTH=144|"
                                             "ITEMHEIGHT=20|FONTID=1|FORMAT=\"w144 ac{%s}\"");
    // The buttons end at y 304, clear of the control panel that starts at y 392. The test of the
    // user camera depends on these panel edges when it puts the pointer at y 392 and y 440.
    RunningFrontEnd::addScreen(
        "pmreplay", layoutBackdrop() + cameras + textButton("BUT3", 40, 40, pressAndRelease) +
                        textButton("BUT5", 40, 80, pressAndRelease) + textButton("LAR1", 40, 120, kChangedOnClick) +
                        textButton("RAR1", 40, 160, kChangedOnClick) + textButton("BUT2", 40, 200) +
                        textButton("PLAY", 40, 240) + textButton("PAUS", 40, 280) +
                        layoutObject(FeType::FilledRectangle, "DRK1", {0, 392, 640, 480}, "COLOUR=0xFF000000") +
                        layoutObject(FeType::FilledRectangle, "BLK4", {16, 400, 624, 472}, "COLOUR=0xFF000080"));
    // The layout declares eleven items, but the screen decides how many it fills: the target score
    // list, which uses the same picker, reports ten.
    const std::string picker =
        "NUMITEMSH=11|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|ITEMWIDTH=80|ITEMHEIGHT=20|FONTID=1|FORMAT=\"w80 ac{%s}\"";
    RunningFrontEnd::addScreen(
        "pmnumber", layoutBackdrop() + layoutObject(FeType::List, "SWI1", {300, 40, 380, 60}, picker) +
                        layoutObject(FeType::List, "SWI2", {300, 80, 380, 100}, picker) +
                        layoutObject(FeType::List, "SWI3", {300, 120, 380, 140}, picker) + textButton("BUT2", 40, 400));
    RunningFrontEnd::addScreen("pmgold", layoutBackdrop() +
                                             layoutObject(FeType::List, "LIN2", {300, 40, 380, 60}, picker) +
                                             textButton("BUT2", 40, 400));
    // The scene screen and both objectives screens get the same objects. A test must therefore
    // check the screen's name to know which one it has reached.
    for (const std::string name : {"pmscene", "pmobjec1", "pmobjec2"}) {
        RunningFrontEnd::addScreen(name, layoutBackdrop() + textButton("LIN1", 40, 40) + textButton("LIN3", 40, 80) +
                                             textButton("BUT1", 40, 120) + texts({"ATK1"}));
    }
}

// The base of the pause tests: a front end in pause mode, the small layouts and a match that is
// ready to be paused. A test starts with no pause on and has to open one itself.
struct PauseRoad : FrontEndTest {
    PauseRoad() {
        restart(FeMode::Pause);
        // Layouts and handlers are in place before the match starts, so a pause raised from then
        // on finds its first screen.
        addRoadScreens();
        registerPauseScreens();
        startPausedMatch();
    }
    ~PauseRoad() override { endPausedMatch(); }

    // A friendly at the end of a period: the engine has stopped.
    static void endPeriod(PlayState state, PeriodKind kind = PeriodKind::FirstHalf) {
        // The state, the kind of period and the flags are all set before the event is raised,
        // because the pause opens during the raise and picks its screen from them. Won in the
        // second half, for example, sets both Stopped and MatchOver, while PeriodOver sets Stopped
        // alone. Flags are only added here, not cleared.
        enginestate.playstate = state;
        matchclock.periodkind = kind;
        matchclock.matchflags.set(MatchFlag::Stopped);
        if (state != PlayState::PeriodOver) matchclock.matchflags.set(MatchFlag::MatchOver);
        EVT_raise(MatchEvent::EngineStops);
    }

    void clickOn(std::string_view id) {
        // Finds the object on the current screen and clicks 4 units inside its corner, then gives
        // the front end two frames to handle the click and open whatever follows. If the id is
        // missing, the assertion returns from this helper only, and the calling test runs on with
        // the failure recorded.
        const FEObject* object = FEOBJ_find(*FE_currentscreen(), id);
        ASSERT_NE(object, nullptr) << id;
        click(int(object->x + 4), int(object->y + 4));
        frames(2);
    }

    // Gives an empty name when no screen is open, so a comparison fails with a readable message
    // instead of dereferencing null.
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
};

TEST_F(PauseRoad, HalfTimeGoesThroughTheStatisticsToThePauseMenuAndResumesTheNextPeriod) {
    endPeriod(PlayState::PeriodOver);
    // The raise itself pauses the match, before a single frame has run. Only the screen needs the
    // frames that follow.
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
    EXPECT_EQ(pauseHost.halted, 1);
    frames(2);
    EXPECT_EQ(top(), "pmhalf");

    // The middle of the screen lies below the statistics texts, so the click reaches the backdrop.
    click(320, 240);
    frames(2);
    EXPECT_EQ(top(), "pmpausg");
    // Once the pause menu is reached, it is also the screen that the side screens come back to.
    EXPECT_EQ(PAUSE_returnscreen(), "pmpausg");

    clickOn("RESM");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_EQ(pauseHost.resumed, 1);
    // The stopped engine needs the next period started, so the period loop must end.
    EXPECT_TRUE(PAUSE_endperiod());
    EXPECT_EQ(pauseHost.result, HostResult::None);
}

// The screens say "Click or press Enter", and the keyboard's Enter is only a typed key.
TEST_F(PauseRoad, TheKeyboardsEnterGoesOnFromHalfTime) {
    endPeriod(PlayState::PeriodOver);
    frames(2);
    ASSERT_EQ(top(), "pmhalf");
    // Another key must leave the statistics up; without this step the test would also pass if any
    // key at all went on.
    type("x");
    frames(2);
    EXPECT_EQ(top(), "pmhalf");
    type("\r");
    frames(2);
    EXPECT_EQ(top(), "pmpausg");
}

TEST_F(PauseRoad, FullTimeEndsTheMatchFromThePostMatchMenu) {
    // Won counts as the end of the match, so the road runs through pmfull to pmpostg, where half
    // time runs through pmhalf to pmpausg.
    endPeriod(PlayState::Won, PeriodKind::SecondHalf);
    frames(2);
    EXPECT_EQ(top(), "pmfull");
    click(320, 240);
    frames(2);
    EXPECT_EQ(top(), "pmpostg");
    clickOn("CONT");
    // Going on from the post-match menu reports End. Quitting in the middle of a match reports
    // Exit instead, and the host can tell the two apart.
    EXPECT_EQ(pauseHost.result, HostResult::End);
}

TEST_F(PauseRoad, LeavingAfterFullTimeEndsThePeriodWithoutResumingPlay) {
    endPeriod(PlayState::Won, PeriodKind::SecondHalf);
    frames(2);
    // Leaves straight from the statistics, without the menu. The period still has to end, but a
    // finished match must not be told to resume, so the count of resumes stays at 0.
    PAUSE_leave();
    EXPECT_TRUE(PAUSE_endperiod());
    EXPECT_EQ(pauseHost.resumed, 0);
}

TEST_F(PauseRoad, QuittingAtHalfTimeAsksFirstAndStartsNoSecondHalf) {
    endPeriod(PlayState::PeriodOver);
    frames(2);
    click(320, 240);
    frames(2);
    clickOn("QUIT");
    ASSERT_TRUE(FE_hasoverlay());
    clickOn("BTN2");  // no
    // After a no the match is still paused on the same menu and the host has been told nothing, so
    // the question can be asked again below.
    EXPECT_EQ(top(), "pmpausg");
    EXPECT_EQ(pauseHost.result, HostResult::None);

    clickOn("QUIT");
    clickOn("BTN1");  // yes
    EXPECT_EQ(pauseHost.result, HostResult::Exit);
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
}

TEST_F(PauseRoad, TheQuitScreenIsOnlyItsQuestion) {
    // Reaches pmquit directly instead of through the pause menu, so there is no menu to fall back
    // to.
    PAUSE_enter(PauseReason::PeriodEnd);
    PAUSE_setpaused(PauseState::Menu);
    FE_gotoscreen("pmquit");
    frames(2);
    clickOn("BTN2");  // no
    // A no here ends the pause altogether, whereas a no to the question asked from the pause menu
    // returns to that menu.
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_EQ(pauseHost.result, HostResult::None);
}

TEST_F(PauseRoad, ASecondPauseIsRefusedAndChangesNothing) {
    endPeriod(PlayState::PeriodOver);
    // Both ways in are refused while a pause is on. The count of halts stays at the first pause's
    // 1, and the pause is still not counted as the user's, although the second call was a request.
    EXPECT_FALSE(PAUSE_enter(PauseReason::Training));
    EXPECT_FALSE(PAUSE_request(PauseReason::ReplayFile));
    EXPECT_FALSE(PAUSE_isuserpause());
    EXPECT_EQ(pauseHost.halted, 1);
}

TEST_F(PauseRoad, EachReasonOpensItsOwnFirstScreen) {
    // One row is one pause: its reason, the match as it stood, and the first screen and pause
    // state expected from them.
    struct Case {
        PauseReason reason;
        PlayState state;
        PeriodKind period;
        GameType game;
        std::string_view first;
        PauseState paused;
    };
    constexpr GameType kFriendly = GameType::Friendly;
    // Three reasons have a fixed first screen, and ReplayFile alone gives the Replay state. For
    // PeriodEnd the match decides: a period over after the second half asks how to settle a
    // friendly (pmtie) but shows pmhalf in a season, while Drawn and Assembly both lead to pmfull.
    for (const Case& c : {
             Case{PauseReason::ReplayFile, PlayState::InPlay, PeriodKind::FirstHalf, kFriendly, "pmreplay",
                  PauseState::Replay},
             Case{PauseReason::Training, PlayState::InPlay, PeriodKind::FirstHalf, kFriendly, "pmscene",
                  PauseState::Menu},
             Case{PauseReason::TargetScore, PlayState::InPlay, PeriodKind::FirstHalf, kFriendly, "pmgold",
                  PauseState::Menu},
             Case{PauseReason::PeriodEnd, PlayState::PeriodOver, PeriodKind::FirstHalf, kFriendly, "pmhalf",
                  PauseState::Menu},
             Case{PauseReason::PeriodEnd, PlayState::PeriodOver, PeriodKind::SecondHalf, kFriendly, "pmtie",
                  PauseState::Menu},
             Case{PauseReason::PeriodEnd, PlayState::PeriodOver, PeriodKind::SecondHalf, GameType::Season, "pmhalf",
                  PauseState::Menu},
             Case{PauseReason::PeriodEnd, PlayState::Drawn, PeriodKind::SecondHalf, kFriendly, "pmfull",
                  PauseState::Menu},
             Case{PauseReason::PeriodEnd, PlayState::Assembly, PeriodKind::FirstHalf, kFriendly, "pmfull",
                  PauseState::Menu},
         }) {
        SCOPED_TRACE(testing::Message() << c.first << " from reason " << int(c.reason));
        // Each row begins with a new match. The row's own values are written after that and before
        // PAUSE_enter, which reads them to choose the screen.
        startPausedMatch();
        matchsettings.gametype = c.game;
        enginestate.playstate = c.state;
        matchclock.periodkind = c.period;
        ASSERT_TRUE(PAUSE_enter(c.reason));
        EXPECT_EQ(PAUSE_ispaused(), c.paused);
        // PAUSE_enter on its own does not make a user pause, even for Training; only PAUSE_request
        // does, as the test of the user pause shows.
        EXPECT_FALSE(PAUSE_isuserpause());
        frames(2);
        EXPECT_EQ(top(), c.first);
        // The pause has to be left before the next row, since a second pause is refused while one
        // is on.
        PAUSE_leave();
        frames(2);
    }
}

TEST_F(PauseRoad, AUserPauseKeepsTheCameraOfItsStartAndResumesPlay) {
    enginestate.playstate = PlayState::InPlay;
    // The camera is set before the request, which keeps its kind. It is then changed during the
    // pause, so BehindGoal can only be read back below if the kept value is separate from the live
    // camera.
    CAM_defaults(CameraKind::BehindGoal, 0, *MATCH_camera);
    ASSERT_TRUE(PAUSE_request(PauseReason::Training));
    EXPECT_TRUE(PAUSE_isuserpause());
    EXPECT_TRUE(PAUSE_isactive());
    CAM_defaults(CameraKind::LowSide, 0, *MATCH_camera);
    // The refused entry must not store the camera anew either. Had it done so, the check below
    // would find LowSide.
    EXPECT_FALSE(PAUSE_enter(PauseReason::TargetScore));
    EXPECT_EQ(PAUSE_getpausecamera(), CameraKind::BehindGoal);
    frames(2);

    PAUSE_leave();
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_FALSE(PAUSE_isuserpause());
    EXPECT_FALSE(PAUSE_isactive());
    EXPECT_EQ(pauseHost.resumed, 1);
    EXPECT_FALSE(PAUSE_endperiod()) << "play goes on within the period";
}

// The self-running match ends on any input instead, and its end of a period goes straight to the period loop.
TEST_F(PauseRoad, TheSelfRunningMatchIsNeverPaused) {
    // The game type is set before anything asks for a pause, and it governs both ways in: the
    // user's request is refused, and the end of the period halts nothing yet lets the period loop
    // end at once.
    matchsettings.gametype = GameType::Demonstration;
    EXPECT_FALSE(PAUSE_request(PauseReason::ReplayFile));
    EXPECT_FALSE(PAUSE_isactive());
    endPeriod(PlayState::PeriodOver);
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_EQ(pauseHost.halted, 0);
    EXPECT_TRUE(PAUSE_endperiod());
}

TEST_F(PauseRoad, OnlyACelebrationMatchEndsWhenItsScenarioEnds) {
    for (const bool celebration : {false, true}) {
        // A new match for each pass clears the host's result, so the End of one pass cannot be
        // mistaken for the other's.
        startPausedMatch();
        matchsettings.singleMatchInContext = celebration;
        EVT_raise(MatchEvent::ScenarioEnds);
        EXPECT_EQ(pauseHost.result, celebration ? HostResult::End : HostResult::None) << celebration;
    }
}

// The menus darken the scene through the pause's own table, and leave the library's alone while there is none.
TEST_F(PauseRoad, TheMenusInstallTheShadowTableOnlyWhenThereIsOne) {
    endPeriod(PlayState::PeriodOver);
    frames(2);
    // The identity table maps each colour to itself and serves as a marker: if it is still
    // installed after the first frame, the pause has not touched the library's table.
    RemapTable before{};
    for (size_t index = 0; index < before.size(); ++index) before[index] = static_cast<uint8_t>(index);
    setshadetable(before);
    PAUSE_frame(true);
    RemapTable now{};
    getshadetable(now);
    EXPECT_EQ(now, before);

    PAUSE_buildshadowtable();
    // This check has to stop the test when there is no table, as the comparison below dereferences
    // the pointer.
    ASSERT_NE(PAUSE_shadetable(), nullptr);
    PAUSE_frame(true);
    getshadetable(now);
    EXPECT_EQ(now, *PAUSE_shadetable());
    PAUSE_free();  // the table outlives the match otherwise, and the next case would start with one
}

TEST_F(PauseRoad, TheEngineStoppingOutsideAPeriodEndOpensNothing) {
    // The engine also stops after a goal and between kicks, so the event alone says nothing about
    // a period's end; the play state decides. The event is raised directly here because endPeriod
    // would set the flags of a stopped match as well.
    for (const PlayState state : {PlayState::Goal, PlayState::BetweenKicks}) {
        enginestate.playstate = state;
        EVT_raise(MatchEvent::EngineStops);
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
        EXPECT_FALSE(PAUSE_endperiod());
    }
}

TEST_F(PauseRoad, TheScorelineNamesTheHomeSideFirst) {
    // Side 0 is the home side. The names are in place before the period ends, because the screen
    // opened by that takes its texts from the snapshot.
    matchsnapshot.sides[0].team.fullName.assign("Olympique Belrive");
    matchsnapshot.sides[1].team.fullName.assign("Rivermouth Town");
    endPeriod(PlayState::PeriodOver);
    frames(2);
    const FEScreen& screen = *FE_currentscreen();
    EXPECT_EQ(FeWidget(screen, "TMHM").text(), "Olympique Belrive");
    EXPECT_EQ(FeWidget(screen, "TMAW").text(), "Rivermouth Town");
    // The snapshot outlives the fixture, so it is emptied for the tests that follow.
    matchsnapshot = {};
}

// Once the match's picture has been put behind a pause screen, the screen opened again without one shows the layout's
// own picture where the layout puts it.
TEST_F(PauseRoad, WithoutTheMatchPictureTheBackReturnsToItsLayout) {
    RunningFrontEnd::writeArt("global/back.fsh", shapeFileOf({{"BACK", TestShape(ShapeType::Indexed8, 8, 8, {1})}}));
    // The pause menu's own handler, on a layout of this picture alone.
    RunningFrontEnd::writeText(
        "pmpausg/pmpausg.lay",
        "[Screen]\n" + layoutObject(FeType::Picture, "BACK", {40, 30, 48, 38}, "FNAME=back.fsh|SHAPEID=BACK"));
    // A window held by the pause host stands for the match's picture. While there is one, the
    // screen puts it at x 0, well away from the layout's 40, so the position alone tells which
    // picture is shown.
    pauseHost.screenWindow = createwindow(320, 200, 16, kMemLow);
    ASSERT_NE(pauseHost.screenWindow, nullptr);
    FE_gotoscreen("pmpausg");
    frames(2);
    const FEObject* back = FEOBJ_find(*FE_currentscreen(), "BACK");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, 0) << "the match picture";
    // Goes to another screen first, so that pmpausg is really opened a second time and the window
    // is released while a different screen is up.
    FE_gotoscreen("pmquit");
    frames(2);
    purgewindow(pauseHost.screenWindow);
    // The pointer is cleared together with the window; otherwise the next screen would be handed a
    // window that has already been released.
    pauseHost.screenWindow = nullptr;

    FE_gotoscreen("pmpausg");
    frames(2);
    // Looked up again, because the screen has been opened anew since the first lookup and the
    // earlier pointer may no longer be valid.
    back = FEOBJ_find(*FE_currentscreen(), "BACK");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, 40) << "no match picture";
    EXPECT_EQ(back->y, 30);
}

// The pointer of 256 colours is fitted to the game's palette or to a backdrop's, by turns, and always from its own art.
TEST_F(PauseRoad, ThePointerTakesEachPaletteFromItsOwnArtWithoutDrifting) {
    constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
    // The pointer's own palette is black but for entry 1, a red slightly darker than the game's.
    // The match is thus a nearest colour, not an equal one: among the game's black, red and blue
    // it has to find red.
    PixelValues own(kPaletteSize, 0xFF000000);
    own[1] = 0xFFF00000;
    writeArt("global/mouse.fsh",
             shapeFileOf({{"ptr0", TestShape(ShapeType::Indexed8, 4, 1, {1})},
                          {"ptr1", TestShape(ShapeType::Indexed8, 4, 1, {1}).withTable(ShapeType::ClutArgb, own)}}));
    // The fixture has already started a front end without this art, so it is started again to load
    // the pointer just written.
    restart(FeMode::Pause);
    frames();
    ArgbPalette game{};
    game.fill(0xFF000000);
    game[1] = kRed;
    game[2] = kBlue;
    R3DPAL_setgame(game);
    TestShape backdrop =
        TestShape(ShapeType::Indexed8, 1, 1, {0}).withTable(ShapeType::ClutArgb, PixelValues(kPaletteSize, kBlue));
    // Looks up the colour of the arrow's first pixel in the palette it now carries. The alpha is
    // forced to full so that only the colour counts, and a missing pointer gives 0, which equals
    // neither red nor blue.
    const auto shown = [] {
        const auto* pointer = objectAs<PointerObject>(FE_cursorobject());
        if (!pointer || !pointer->arrow.shape) return uint32_t{0};
        const ShapeRecord& arrow = *pointer->arrow.shape->shape;
        return SHP_palette(arrow).colour(arrow.pixels()[0]) | 0xFF000000;
    };
    PAUSE_refreshpointer();
    EXPECT_EQ(shown(), kRed);
    PAUSE_refreshpointer(&backdrop.shape());
    EXPECT_EQ(shown(), kBlue) << "the backdrop has only blue";
    PAUSE_refreshpointer();
    // Back to the game's palette, the pointer must be red again. Had it been fitted from the blue
    // version, it would have matched the game's own blue at entry 2 and stayed blue.
    EXPECT_EQ(shown(), kRed);
    // Clears the palette set above, since it would otherwise remain for later tests.
    R3DPAL_setgame(ArgbPalette{});
}

TEST_F(PauseRoad, ATeamNameTooWideForItsBoxFallsBackToAShorterOne) {
    KddbTeamInfo& team = matchsnapshot.sides[0].team;
    team.fullName.assign("Olympique Belrive");  // 17 characters of 8 pixels
    team.middleName.assign("Belrive");
    team.shortName.assign("BEL");
    // The names are measured in the current font, so it is chosen before any width is tried.
    FER_setfont(0);
    // A name that fits exactly is kept: 136 pixels hold the 17 characters of the long name, 135
    // give the middle one. That needs 56, so 55 give the short one. The short name is the last
    // resort and comes back even when it does not fit, as in a box of width 0. A width of -1 sets
    // no limit.
    const struct {
        const char* name;
        int width;
        const char* shown;
    } kWidths[] = {
        {"no limit", -1, "Olympique Belrive"},
        {"room for the long name", 17 * 8, "Olympique Belrive"},
        {"one pixel short of the long name", 17 * 8 - 1, "Belrive"},
        {"room for the medium name", 100, "Belrive"},
        {"just room for the medium name", 7 * 8, "Belrive"},
        {"one pixel short of the medium name", 7 * 8 - 1, "BEL"},
        {"room for the short name", 40, "BEL"},
        {"a box of no width is a limit", 0, "BEL"},
    };
    for (const auto& c : kWidths) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PAUSE_teamname(0, c.width), c.shown);
    }
    // Not a rule of the pause screens, which ask only for sides 0 and 1: a guard that keeps a bad side from reading
    // past the match's two teams.
    EXPECT_EQ(PAUSE_teamname(2, -1), "") << "there are two sides";
    KddbTeamInfo& away = matchsnapshot.sides[1].team;
    away.fullName.assign("Rivermouth Town");  // 15 characters
    away.middleName.assign("Rivermouth");
    away.shortName.assign("RIV");
    EXPECT_EQ(PAUSE_teamname(1, 15 * 8), "Rivermouth Town") << "the away side has its own names";
    EXPECT_EQ(PAUSE_teamname(1, 10 * 8), "Rivermouth");
    EXPECT_EQ(PAUSE_teamname(1, 40), "RIV");
    matchsnapshot = {};
}

}  // namespace

namespace {

TEST_F(PauseRoad, AReplayIsNamedInItsRowAndTheSaveIsReported) {
    PAUSE_enter(PauseReason::PeriodEnd);
    FE_gotoscreen("pmsave");
    frames(2);
    const FeList slots(*FE_currentscreen(), "TAB1");
    EXPECT_EQ(slots.cellText(0, 0), "1.");
    // Lands in the first row, which covers y 100 to 122, and opens its name for editing.
    click(300, 105);
    frames(2);
    ASSERT_TRUE(slots.editing());
    EXPECT_EQ(slots.cellText(0, 1), "");
    type("The derby of the season");
    // A second click on the same row closes the edit and keeps the text.
    click(300, 105);
    frames(2);
    EXPECT_FALSE(slots.editing());
    // 23 characters were typed and the list keeps 15.
    EXPECT_EQ(slots.cellText(0, 1), "The derby of th");
    clickOn("BUT2");
    // The save system is closed here, so saving fails, and says so.
    EXPECT_TRUE(FE_hasoverlay());
}

// The slot list scrolls one slot at a time from slot 1, and a new visit from the replay starts at slot 1 again.
TEST_F(PauseRoad, TheReplaySlotsScrollFromTheFirstAndStartThereAgain) {
    PAUSE_enter(PauseReason::PeriodEnd);
    FE_gotoscreen("pmsave");
    frames(2);
    // Builds the list object anew on each call, because the save screen is closed and opened again
    // in the course of the test.
    const auto firstShown = [] { return FeList(*FE_currentscreen(), "TAB1").cellText(0, 0); };
    clickOn("UAR1");
    // At the first slot the up arrow has nowhere to go and must not wrap round or run below 1.
    EXPECT_EQ(firstShown(), "1.");
    clickOn("DAR1");
    clickOn("DAR1");
    EXPECT_EQ(firstShown(), "3.");
    clickOn("UAR1");
    EXPECT_EQ(firstShown(), "2.");
    PAUSE_gotoreplay();
    frames(2);
    FE_gotoscreen("pmsave");
    frames(2);
    EXPECT_EQ(firstShown(), "1.");
    // Nor past the last ten of the hundred slots.
    for (int click = 0; click < kSaveSlotCount; ++click) clickOn("DAR1");
    // With ten rows on show, the last full view of the hundred slots runs from 91 to 100, and
    // further clicks change nothing.
    EXPECT_EQ(firstShown(), "91.");
}

// Back from the slots before anything was saved asks first; yes goes back to the replay and no stays.
TEST_F(PauseRoad, LeavingTheSlotsUnsavedAsksFirst) {
    PAUSE_enter(PauseReason::PeriodEnd);
    PAUSE_gotoreplay();
    frames(2);
    // On the replay screen BUT2 opens the slots; on the slots' screen an object of the same id
    // saves.
    clickOn("BUT2");
    ASSERT_EQ(top(), "pmsave");
    clickOn("BUT2");
    EXPECT_FALSE(FE_hasoverlay()) << "nothing is saved before a row is named";
    clickOn("BUT1");
    ASSERT_TRUE(FE_hasoverlay());
    clickOn("BTN2");  // no
    EXPECT_EQ(top(), "pmsave");
    clickOn("BUT1");
    ASSERT_TRUE(FE_hasoverlay());
    clickOn("BTN1");  // yes
    EXPECT_EQ(top(), "pmreplay");
}

// A replay loaded from a file is already saved: its screen offers no Save.
TEST_F(PauseRoad, OnlyAReplayOfTheMatchMayBeSaved) {
    PAUSE_enter(PauseReason::PeriodEnd);
    // The first element spells out std::pair because the type of the list is deduced from it; the
    // braces after it take on that type.
    for (const auto& [mode, hidden] : {std::pair{ReplayMode::FromMatch, false}, {ReplayMode::FromFile, true}}) {
        RPL_setmode(mode);
        // The screen is opened again after each change of mode, since opening it is what settles
        // whether Save is offered.
        PAUSE_gotoreplay();
        frames(2);
        const FEObject* save = FEOBJ_find(*FE_currentscreen(), "BUT2");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(FEOBJ_ishidden(*save), hidden) << static_cast<int>(mode);
    }
    // The mode is put back, as it would otherwise carry over to the next test.
    RPL_setmode(ReplayMode::None);
}

TEST_F(PauseRoad, TheKeyboardsEnterEndsTheNameSoThatSaveSaves) {
    PAUSE_enter(PauseReason::PeriodEnd);
    FE_gotoscreen("pmsave");
    frames(2);
    const FeList slots(*FE_currentscreen(), "TAB1");
    click(300, 105);
    frames(2);
    type("Derby");
    // The keyboard's Enter, as a typed key.
    type("\r");
    frames(2);
    EXPECT_FALSE(slots.editing());
    EXPECT_EQ(slots.cellText(0, 1), "Derby");
    clickOn("BUT2");
    EXPECT_TRUE(FE_hasoverlay());
}

// A replay file that cannot be read is still the user's: saving into its place asks first, and no keeps the file.
TEST_F(PauseRoad, SavingOverADamagedReplayAsksFirst) {
    const ByteSpan foreign = asBytes("not a replay, though long enough to hold its header");
    // The name of the file belongs to the first slot. The list is built again right afterwards, so
    // that the screen opens with that slot already known as damaged.
    writeFileBytes("user/replay00.sav", foreign);
    SAVE_buildreplaylist();
    PAUSE_enter(PauseReason::PeriodEnd);
    FE_gotoscreen("pmsave");
    frames(2);
    const FeList slots(*FE_currentscreen(), "TAB1");
    // The damaged file shows up in the name column rather than as an empty slot, so the user can
    // see that something is there.
    EXPECT_EQ(slots.cellText(0, 1), KDLG_text(LangString::DamagedSlot));
    click(300, 105);
    frames(2);
    // Typing the name with Enter at its end closes the edit, so the click on Save that follows
    // meets a finished name.
    type("Derby\r");
    frames(2);
    clickOn("BUT2");
    ASSERT_TRUE(FE_hasoverlay());
    clickOn("BTN2");  // no
    // The bytes are compared with what was written, which proves that nothing reached the file
    // before the question was answered.
    EXPECT_TRUE(std::ranges::equal(readFileBytes("user/replay00.sav"), foreign));
}

// While a name is typed the list holds the pointer; a click on Save is still meant for Save, and saves exactly what
// was typed, a blank name too.
TEST_F(PauseRoad, SaveClickedWhileTypingSavesTheNameAsTyped) {
    PAUSE_enter(PauseReason::PeriodEnd);
    FE_gotoscreen("pmsave");
    frames(2);
    const FeList slots(*FE_currentscreen(), "TAB1");
    // Each name goes to a row of its own, at y 105, 127 and 149, so no case meets a slot that an
    // earlier one has filled. The empty name and the single blank check that a name is neither
    // refused nor trimmed.
    const struct {
        const char* typed;
        int row;
        std::string_view saved;
    } cases[] = {{"Derby", 0, "Derby"}, {"", 1, ""}, {" ", 2, " "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        click(300, 105 + 22 * c.row);
        frames(2);
        ASSERT_TRUE(slots.editing());
        type(c.typed);
        // No Enter comes first: this one click has to close the edit, keep the text and save it.
        clickOn("BUT2");
        EXPECT_FALSE(slots.editing());
        ASSERT_TRUE(FE_hasoverlay());
        FE_closeoverlay();
        frames(2);
        // The overlay does not show what was stored, so the list is built again and the slot's
        // header is read back.
        SAVE_buildreplaylist();
        const std::optional<ReplayHeader> header = SAVE_copyreplayentry(c.row);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->name.view(), c.saved);
    }
    // Saved, the replay may be left without a question.
    clickOn("BUT1");
    frames(2);
    EXPECT_FALSE(FE_hasoverlay());
}

}  // namespace

namespace {

// Starts on the replay screen. The base constructor runs first, so the match and the layouts exist
// by the time the pause is entered here.
struct PauseReplay : PauseRoad {
    PauseReplay() {
        PAUSE_enter(PauseReason::PeriodEnd);
        PAUSE_gotoreplay();
        frames(2);
    }
    // The cursor of the camera list is the number of the chosen camera, counted from 0.
    static int32_t camera() { return FeList(*FE_currentscreen(), "CAM1").cursor(); }
};

TEST_F(PauseReplay, TheCameraArrowsGoRoundTheNineCameras) {
    ASSERT_EQ(camera(), 0);
    clickOn("LAR1");
    // One step left of camera 0 wraps round to 8, the last of the nine.
    EXPECT_EQ(camera(), 8);  // the camera that the pointer steers
    clickOn("RAR1");
    EXPECT_EQ(camera(), 0);
    clickOn("RAR1");
    EXPECT_EQ(camera(), 1);
    clickOn("LAR1");
    EXPECT_EQ(camera(), 0);
    for (const auto& [key, shown] :
         {std::pair{FunctionKey::F3, 2}, {FunctionKey::F9, 8}, {FunctionKey::F1, 0}, {FunctionKey::F10, 0}}) {
        // The key goes to the screen as a message of its own, not as typed text. F3 gives cursor 2
        // and F9 gives 8. F10 has no tenth camera to pick, so after F1 the cursor still reads 0.
        FE_sendscreen(FE_currentscreen(), FeMsg::FunctionKey, {}, static_cast<int32_t>(key));
        frames();
        EXPECT_EQ(camera(), shown) << "F1 onwards pick the cameras in turn";
    }
}

// Play is offered while the replay stands still, and Pause while it runs, either way.
TEST_F(PauseReplay, PlayAndPauseAreOfferedEachInItsTurn) {
    // The sign of the speed is the direction, so normal speed backwards counts as running too. The
    // closing 0 checks that the buttons change back when the replay stops.
    for (const auto& [speed, running] : {std::pair{0, false}, {kFixedOne, true}, {-kFixedOne, true}, {0, false}}) {
        RPL_setspeed(speed);
        frames(2);
        const FEObject* play = FEOBJ_find(*FE_currentscreen(), "PLAY");
        const FEObject* pause = FEOBJ_find(*FE_currentscreen(), "PAUS");
        ASSERT_TRUE(play && pause);
        EXPECT_EQ(FEOBJ_isdisabled(*play), running) << speed;
        EXPECT_EQ(FEOBJ_isdisabled(*pause), !running) << speed;
    }
}

// The players have left the pitch behind the half-time menus, so the view must draw the last recorded tick instead.
TEST_F(PauseRoad, TheReplayScreenShowsTheRecordedFrameUntilItIsLeft) {
    RPLREC_alloc(kReplayRingSize, kMemLargest);
    // A single recorded tick gives the screen something to show. It is made before the pause,
    // which is why the test uses the plain fixture and not the one that starts on the replay
    // screen.
    RPLREC_recordframe();
    PAUSE_enter(PauseReason::PeriodEnd);
    // Entering the pause does not switch the view by itself; opening the replay does, and leaving
    // the replay undoes it.
    EXPECT_FALSE(RPLREC_showsrecorded());
    PAUSE_gotoreplay();
    frames(2);
    EXPECT_TRUE(RPLREC_showsrecorded());
    PAUSE_leavereplay();
    frames(2);
    EXPECT_FALSE(RPLREC_showsrecorded());
    RPLREC_free();
}

TEST_F(PauseReplay, LettingGoOfAFastButtonStopsTheReplayButNotOfNormalPlay) {
    const FEObject* fast = FEOBJ_find(*FE_currentscreen(), "BUT3");
    // The press and the release are sent apart, with a check between them, because the fast speed
    // lasts only as long as the button is held.
    moveTo(int(fast->x + 4), int(fast->y + 4));
    holdButton(true);
    EXPECT_EQ(RPL_getspeed(), 3 * kFixedOne);
    holdButton(false);
    EXPECT_EQ(RPL_getspeed(), 0);

    // A whole click is a press and a release. Normal play survives the release, where the fast
    // button's release stops the replay.
    clickOn("BUT5");
    EXPECT_EQ(RPL_getspeed(), kFixedOne);
    const FEObject* play = FEOBJ_find(*FE_currentscreen(), "BUT5");
    moveTo(int(play->x + 4), int(play->y + 4));
    holdButton(true);
    EXPECT_EQ(RPL_getspeed(), 0) << "the same button stops normal play";
    holdButton(false);
}

// A match to a target score starts at one goal, unless the user picks another.
TEST_F(PauseRoad, AMatchToATargetScoreStartsAtOneGoalUnlessAnotherIsPicked) {
    // The value -1 leaves the list alone, to test the default. Row n stands for n + 1 goals, so 2
    // gives a target of 3 and the last row, 9, gives 10.
    for (const int32_t picked : {-1, 2, 9}) {
        SCOPED_TRACE(picked);
        PAUSE_enter(PauseReason::TargetScore);
        frames(2);
        ASSERT_EQ(top(), "pmgold");
        const FeList goals(*FE_currentscreen(), "LIN2");
        // The list starts at its first row on each visit, also after an earlier pass has picked a
        // higher target.
        EXPECT_EQ(goals.cursor(), 0);
        EXPECT_EQ(goals.count(), 10) << "from one goal to ten";
        if (picked >= 0) goals.setCursor(picked);
        clickOn("BUT2");
        EXPECT_EQ(matchsettings.targetscore, picked >= 0 ? uint32_t(picked + 1) : 1u);
        frames(2);
    }
    // Settings outlast the test, so the target is taken out again.
    matchsettings.targetscore = 0;
}

// The user camera turns and comes nearer with the first button, and rises with the second, by the pointer's distance
// from the middle of the screen.
TEST_F(PauseReplay, ThePointerSteersTheUserCameraByItsDistanceFromTheMiddle) {
    clickOn("LAR1");
    ASSERT_EQ(camera(), 8);
    // The pointer counts in whole steps of 32 pixels from the middle (320, 240). Two steps right
    // turn the heading by 32, and each step up adds 8 to the distance. At y 392 the pointer is 152
    // below the middle, which is four whole steps, so 600 becomes 568. With the second button two
    // steps up take the elevation from 4000 to 3992 and leave the rest alone.
    const struct {
        const char* name;
        int32_t y;  // two steps right of the middle
        uint32_t button;
        CameraUserView moved;
    } cases[] = {
        {"two steps up", 240 - 64, platform::kLeftButton, {.heading = 32, .distance = 616, .elevation = 4000}},
        {"with the second button",
         240 - 64,
         platform::kRightButton,
         {.heading = 0, .distance = 600, .elevation = 3992}},
        {"over the control panel", 440, platform::kLeftButton, {.heading = 0, .distance = 600, .elevation = 4000}},
        {"on the panel's top edge", 392, platform::kLeftButton, {.heading = 32, .distance = 568, .elevation = 4000}},
        {"level with the middle", 240, platform::kLeftButton, {.heading = 32, .distance = 600, .elevation = 4000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same view, since steering adds to whatever the camera already
        // holds.
        MATCH_camera->user = {.heading = 0, .distance = 600, .elevation = 4000};
        controls.setPointer({320 + 64, c.y, c.button});
        frames(1);
        // The button is let go after exactly one frame, so a single step of steering is measured.
        // The frame at the end of the loop then runs with it up, so the next case begins with a
        // new press.
        controls.setPointer({320 + 64, c.y, 0});
        const CameraUserView& user = MATCH_camera->user;
        // Compares the three values together, which also catches a button that moves something it
        // should leave alone.
        EXPECT_EQ(std::tuple(user.heading, user.distance, user.elevation),
                  std::tuple(c.moved.heading, c.moved.distance, c.moved.elevation));
        frames(1);
    }
}

TEST_F(PauseRoad, TheTrainingNumbersStartFromEachSidesControllers) {
    struct Case {
        DrillType kind;
        std::array<uint8_t, 2> controllers;
        std::string_view fewestAttackers;
        std::string_view fewestDefenders;
        std::string_view objectives;  // a set piece's, or open play's
    };
    // For a set piece the fewest attackers are the first side's controllers but at least 2, and
    // the fewest defenders the second side's but at least 1. Open play cannot be read off one
    // side's count alone: with no controllers it allows 1 against 0, with {3, 0} it wants a
    // defender too, and with {1, 2} a second attacker.
    const Case cases[] = {
        {DrillType::Corner, {0, 0}, "2", "1", "pmobjec1"},   {DrillType::Corner, {3, 0}, "3", "1", "pmobjec1"},
        {DrillType::FreeKick, {0, 0}, "2", "1", "pmobjec1"}, {DrillType::Corner, {0, 2}, "2", "2", "pmobjec1"},
        {DrillType::OpenPlay, {0, 2}, "1", "2", "pmobjec2"}, {DrillType::OpenPlay, {3, 0}, "3", "1", "pmobjec2"},
        {DrillType::OpenPlay, {1, 2}, "2", "2", "pmobjec2"}, {DrillType::OpenPlay, {0, 0}, "1", "0", "pmobjec2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        startPausedMatch();
        matchsettings.gametype = GameType::Training;
        controllerports.sideCounts = {c.controllers[0], c.controllers[1]};
        PAUSE_trainingscene().kind = c.kind;
        // The kind of drill and the controllers are set before this call, so that the scene's
        // defaults are made for the case being tried.
        PAUSE_scenedefaults();
        PAUSE_enter(PauseReason::Training);
        FE_gotoscreen("pmnumber");
        frames(2);
        const FEScreen& screen = *FE_currentscreen();
        EXPECT_EQ(FeList(screen, "SWI1").cellText(0), c.fewestAttackers);
        // The upper end stays at 10 whatever the lower one is; starting from 3, for instance, the
        // list runs from 3 to 10.
        EXPECT_EQ(FeList(screen, "SWI1").cellText(FeList(screen, "SWI1").count() - 1), "10");
        EXPECT_EQ(FeList(screen, "SWI2").cellText(0), c.fewestDefenders);
        clickOn("BUT2");
        EXPECT_EQ(top(), c.objectives);
        // The first row of the keeper's switch is "with".
        EXPECT_TRUE(PAUSE_trainingscene().attackersKeeper);
        EXPECT_TRUE(PAUSE_trainingscene().defendersKeeper);
        PAUSE_leave();
        frames(2);
    }
    // The controller counts are shared with other tests and are emptied again.
    controllerports = {};
}

// Leaving the training from its first screen ends the match, once the user says yes.
TEST_F(PauseRoad, YesToLeavingTheTrainingEndsTheMatch) {
    matchsettings.gametype = GameType::Training;
    PAUSE_enter(PauseReason::Training);
    FE_gotoscreen("pmscene");
    frames(2);
    clickOn("BUT1");
    ASSERT_TRUE(FE_hasoverlay());
    clickOn("BTN1");  // yes
    // Giving up the training reports End, not the Exit of a match quit at half time.
    EXPECT_EQ(pauseHost.result, HostResult::End);
}

TEST_F(PauseRoad, APenaltySceneSkipsTheNumbers) {
    matchsettings.gametype = GameType::Training;
    PAUSE_enter(PauseReason::Training);
    FE_gotoscreen("pmscene");
    frames(2);
    clickOn("LIN1");
    // The first scene goes directly to the objectives without pmnumber, because a penalty has a
    // single attacker and no numbers to choose.
    EXPECT_EQ(top(), "pmobjec2");
    const TrainingScene& scene = PAUSE_trainingscene();
    EXPECT_EQ(scene.kind, DrillType::Penalty);
    EXPECT_EQ(scene.attackers, 1);
    frames();
    // Open play uses the same objectives screen, so the name of the screen does not prove that the
    // right texts are shown. The objectives are one string cut at the separator, and ATK1 shows
    // its first piece.
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "ATK1").text(),
              PAUSE_splittext(KDLG_text(LangString::PenaltyObjectives), ' ')[0])
        << "a penalty's own objectives";
    // A penalty has a keeper on the defending side only, unlike the scenes that pass through the
    // numbers, where both sides start with one.
    EXPECT_FALSE(scene.attackersKeeper);
    EXPECT_TRUE(scene.defendersKeeper);
}

}  // namespace
