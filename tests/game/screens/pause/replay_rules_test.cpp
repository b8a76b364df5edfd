// The pause camera, instant replay and replay-save screens as the user works them: which cameras may be chosen, the
// replay's speeds and cameras, the way out, and the list of replay slots.

#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/present/replay/replay.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/controls_record.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/text_format.h"
#include "platform/window.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string button(std::string_view id, int x, int y) {
    return layoutObject(FeType::Button, id, {float(x), float(y), float(x + 60), float(y + 24)},
                        "TEXTID=2001|" + kClickActivates);
}

void addReplayScreens() {
    std::string cameras = layoutBackdrop() + button("BUT1", 40, 400);
    // A ninth button of that name is no camera: there are eight.
    for (int n = 1; n <= 9; ++n) cameras += button(formattext("CAM%d", n), 40 + 70 * (n - 1), 40);
    RunningFrontEnd::addScreen("pmcamera", cameras);
    std::string replay = layoutBackdrop() + layoutObject(FeType::List, "CAM1", {300, 300, 444, 320},
                                                         "NUMITEMSH=9|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|"
                                                         "ITEMWIDTH=144|ITEMHEIGHT=20|FONTID=1|FORMAT=\"w144 ac{%s}\"");
    int x = 0;
    for (const char* id : {"BUT1", "BUT2", "BUT3", "BUT4", "BUT5", "BUT6", "BUT7", "LAR1", "RAR1", "PLAY", "PAUS"})
        replay += button(id, 10 + 56 * x++, 40);
    replay += layoutObject(FeType::FilledRectangle, "DRK1", {0, 392, 640, 480}, "COLOUR=0xFF000000") +
              layoutObject(FeType::FilledRectangle, "BLK4", {16, 400, 624, 472}, "COLOUR=0xFF000080");
    RunningFrontEnd::addScreen("pmreplay", replay);
    RunningFrontEnd::addScreen(
        "pmsave", layoutBackdrop() +
                      layoutObject(FeType::List, "TAB1", {100, 100, 436, 320},
                                   "NUMITEMSH=1|NUMITEMSV=10|NUMCOLUMNS=2|NUMLINES=10|ITEMWIDTH=336|ITEMHEIGHT=22|"
                                   "FONTID=1|FORMAT=\"w48 ar{%s} x64 w272 al{%s}\"|EDTEXTLENGTH=15") +
                      button("BUT1", 40, 400) + button("BUT2", 200, 400) + button("UAR1", 500, 100) +
                      button("DAR1", 500, 300));
    const std::string box = layoutObject(FeType::FilledRectangle, "BACK", {160, 160, 480, 320}, "COLOUR=0xFF000000") +
                            layoutObject(FeType::Text, "LIN1", {170, 170, 470, 182}) +
                            layoutObject(FeType::Text, "LIN2", {170, 182, 470, 194}) + button("BTN1", 200, 280) +
                            button("BTN2", 400, 280);
    RunningFrontEnd::addScreen("pmover2", box);
    RunningFrontEnd::addScreen("pmover1", box);
    RunningFrontEnd::addScreen("pmpausg", layoutBackdrop());
}

struct ReplayScreens : FrontEndTest {
    ReplayScreens() {
        restart(FeMode::Pause);
        addReplayScreens();
        registerPauseScreens();
        startPausedMatch();
        RPL_setmode(ReplayMode::FromMatch);
        RPL_setspeed(0);
    }
    ~ReplayScreens() override {
        FE_closeall();  // the camera screen's leaving asks the match camera, which goes with the match
        RPL_setmode(ReplayMode::None);
        RPL_setspeed(0);
        endPausedMatch();
    }

    // A pause of the period's end, from whose menu the screen is opened.
    void openFromMenu(std::string_view name, bool userPause = false) {
        ASSERT_TRUE(userPause ? PAUSE_request(PauseReason::ReplayFile) : PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        PAUSE_setreturnscreen("pmpausg");
        if (name == "pmreplay") PAUSE_setpaused(PauseState::Replay);
        FE_gotoscreen(name);
        frames(2);
    }
    static FEScreen& screen() { return *FE_currentscreen(); }
    static FEObject* object(std::string_view id) { return FEOBJ_find(screen(), id); }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    void activate(std::string_view id) {
        ASSERT_NE(object(id), nullptr) << id;
        FE_sendscreen(FE_currentscreen(), FeMsg::Activated, object(id));
        frames(2);
    }
    // The object's value changed: 0 as it is pressed, 1 as it is let go.
    void change(std::string_view id, int32_t value) {
        ASSERT_NE(object(id), nullptr) << id;
        FE_sendscreen(FE_currentscreen(), FeMsg::Changed, object(id), value);
        frames(1);
    }
    void key(FunctionKey which) {
        FE_sendscreen(FE_currentscreen(), FeMsg::FunctionKey, {}, static_cast<int32_t>(which));
        frames(2);
    }
    static int32_t camera() { return FeList(screen(), "CAM1").cursor(); }
};

// Camera button n chooses preset n - 1, with its transition; the button of the match's own preset is the one disabled.
TEST_F(ReplayScreens, EachCameraButtonChoosesItsPreset) {
    pauseHost.rememberedPreset = 4;
    openFromMenu("pmcamera");
    EXPECT_FALSE(FeWidget(screen(), "CAM5").enabled());
    EXPECT_TRUE(FeWidget(screen(), "CAM1").enabled());
    for (const int n : {1, 2, 8}) {
        SCOPED_TRACE(n);
        pauseHost.chosenCamera = -1;
        activate(formattext("CAM%d", n));
        EXPECT_EQ(pauseHost.chosenCamera, n - 1);
        EXPECT_TRUE(pauseHost.chosenWithTransition);
    }
    pauseHost.chosenCamera = -1;
    activate("CAM9");
    EXPECT_EQ(pauseHost.chosenCamera, -1) << "a ninth button chooses no camera";
}

TEST_F(ReplayScreens, OnlyTheMachineThatOwnsTheMenusMayChooseACamera) {
    CTRL_op(ControlsOp::SetOwnRecord, 1);
    openFromMenu("pmcamera");
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(FeWidget(screen(), FeName(formattext("CAM%d", n))).enabled()) << n;
    CTRL_op(ControlsOp::ResetOwnRecord);
}

TEST_F(ReplayScreens, TheCameraScreensWayBackIsThePauseMenu) {
    openFromMenu("pmcamera");
    activate("BUT1");
    EXPECT_EQ(top(), "pmpausg");
    FE_gotoscreen("pmcamera");
    frames(2);
    key(FunctionKey::Escape);
    EXPECT_EQ(top(), "pmpausg");
}

TEST_F(ReplayScreens, TheReplayOffersTheNineCamerasStartingFromTheMatchsOwn) {
    openFromMenu("pmreplay");
    const FeList cameras(screen(), "CAM1");
    constexpr int kNames[] = {117, 1239, 119, 1297, 1298, 1237, 1245, 111, 3450};
    ASSERT_EQ(cameras.count(), 9);
    for (int row = 0; row < 9; ++row) EXPECT_EQ(cameras.cellText(row), KDLG_text(KDLG_textindex(kNames[row]))) << row;
    EXPECT_EQ(camera(), 0) << "the remembered preset";
    EXPECT_TRUE(FeWidget(screen(), "BUT2").shown()) << "a match's own replay may be saved";
}

TEST_F(ReplayScreens, ALoadedReplayCannotBeSavedAgain) {
    RPL_setmode(ReplayMode::FromFile);
    openFromMenu("pmreplay", true);
    EXPECT_FALSE(FeWidget(screen(), "BUT2").shown());
}

// With the steered camera, a pointer 32 pixels or more from the middle of the screen steers it while a button is held:
// the left button turns it and moves it nearer or further, the right raises or lowers it. A step that changes
// nothing, or the pointer over the control panel (strictly inside its edges, from the top of "DRK1" to the bottom of
// "BLK4"), leaves the camera and the scene alone.
TEST_F(ReplayScreens, ThePointerSteersTheUserCameraOnlyWhereItChangesSomething) {
    constexpr uint32_t kLeft = platform::kLeftButton;
    constexpr uint32_t kRight = platform::kRightButton;
    constexpr struct {
        const char* name;
        PointerReading pointer;
        bool steers;
    } kCases[] = {
        {"the middle, left button", {320, 240, kLeft}, false},
        {"31 right, left button", {351, 240, kLeft}, false},
        {"32 right, left button", {352, 240, kLeft}, true},
        {"31 left, left button", {289, 240, kLeft}, false},
        {"32 left, left button", {288, 240, kLeft}, true},
        {"32 down, left button", {320, 272, kLeft}, true},
        {"32 right, right button only", {352, 240, kRight}, false},
        {"32 down, right button", {320, 272, kRight}, true},
        {"32 up, right button", {320, 208, kRight}, true},
        {"far right, no button", {600, 240, 0}, false},
        {"over the panel", {320, 420, kLeft}, false},
        {"on the top edge of the panel", {320, 392, kLeft}, true},
        {"on the left edge of the panel", {16, 420, kLeft}, true},
    };
    openFromMenu("pmreplay");
    ASSERT_EQ(top(), "pmreplay");
    PAUSE_setreplaycamera(screen(), 8);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int before = pauseHost.redraws;
        FE_sendscreen(FE_currentscreen(), FeMsg::Tick, &c.pointer, 1);
        EXPECT_EQ(pauseHost.redraws - before, c.steers ? 1 : 0);
    }
}

TEST_F(ReplayScreens, LeavingTheReplayGoesBackToThePauseMenu) {
    openFromMenu("pmreplay");
    key(FunctionKey::Escape);
    EXPECT_EQ(top(), "pmpausg");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
}

TEST_F(ReplayScreens, LeavingTheReplayOfAUsersPauseEndsThePause) {
    openFromMenu("pmreplay", true);
    activate("BUT1");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_EQ(pauseHost.result, HostResult::None);
}

TEST_F(ReplayScreens, LeavingALoadedReplayEndsTheMatch) {
    RPL_setmode(ReplayMode::FromFile);
    openFromMenu("pmreplay", true);
    activate("BUT1");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_EQ(pauseHost.result, HostResult::End);
}

TEST_F(ReplayScreens, SavingGoesToTheSlotsOverTheMenu) {
    openFromMenu("pmreplay");
    activate("BUT2");
    EXPECT_EQ(top(), "pmsave");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
}

// A replay's name keeps all of its 15 characters.
TEST_F(ReplayScreens, AReplaySavedUnderAFifteenCharacterNameKeepsItWhole) {
    openFromMenu("pmsave");
    const FeList slots(screen(), "TAB1");
    slots.placeCursor(0);
    change("TAB1", 0);
    ASSERT_TRUE(slots.editing());
    slots.focus();
    type("ABCDEFGHIJKLMNO");
    slots.stopEditing();
    activate("BUT2");
    ASSERT_EQ(top(), "pmover1") << "the saved notice";
    EXPECT_EQ(slots.cellText(0, 1), "ABCDEFGHIJKLMNO") << "as the slot list reads it back";
    // The save lets the row go: no row is being named, so the slots scroll again.
    FEMSG_defaultanswer();
    frames(2);
    ASSERT_EQ(top(), "pmsave");
    change("DAR1", 0);
    EXPECT_EQ(slots.cellText(0, 0), "2.");
}

TEST_F(ReplayScreens, GoingBackUnsavedAsksFirst) {
    openFromMenu("pmsave");
    activate("BUT1");
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(top(), "pmover2");
    activate("BTN1");
    EXPECT_EQ(top(), "pmreplay");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Replay);
}

}  // namespace
