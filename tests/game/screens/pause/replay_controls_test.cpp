// The pause menu's camera and replay screens as a user drives them: which camera button is offered, which preset a
// click chooses, which speed each replay button sets and how the replay camera steps round its choices.
#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/present/replay/replay.h"
#include "game/screens/pause/pause_screens.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Writes small camera, replay and save layouts, clicks their buttons by coordinates and checks the
// replay speed, the chosen camera or the list that results. The fixture starts a paused match,
// writes the layouts and registers the three screens; enter() then opens one of them and returns
// it. The replay buttons carry a fixed value in their click message, so a layout stands either for
// pressing or for letting go, and layOutReplay() has to run before the screen is entered. The
// speed and the recorded host state are shared, so each case sets its own start.
constexpr int32_t kNormal = 0x10000;
// Speeds are 16.16 fixed point, with 0x10000 as normal play: this is three times normal and 0x8000
// is half. A negative speed plays backward.
constexpr int32_t kFast = 0x30000;
constexpr int32_t kSlow = 0x8000;
constexpr int kCameraChoices = 9;

struct ReplayControlsTest : FrontEndTest {
    ReplayControlsTest() {
        restart(FeMode::Pause);
        startPausedMatch();
        std::string camera = layoutBackdrop();
        for (int n = 1; n <= 8; ++n) {
            const float x = 8.f + static_cast<float>(n - 1) * 48.f;
            camera += layoutObject(FeType::Button, formattext("CAM%d", n), {x, 100, x + 40, 120}, kClickActivates);
        }
        camera += layoutObject(FeType::Button, "BUT1", {8, 400, 48, 420}, kClickActivates);
        writeText("pmcamera/pmcamera.lay", "[Screen]\n" + camera);

        layOutReplay(0);
        std::string save = layoutBackdrop();
        const std::string changes = "MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";
        save += layoutObject(FeType::Button, "UAR1", {560, 100, 600, 120}, changes);
        save += layoutObject(FeType::Button, "DAR1", {560, 300, 600, 320}, changes);
        save += layoutObject(FeType::Button, "BUT1", {8, 400, 48, 420}, kClickActivates);
        save += layoutObject(FeType::Button, "BUT2", {56, 400, 96, 420}, kClickActivates);
        save += layoutObject(FeType::List, "TAB1", {40, 100, 540, 260},
                             "NUMITEMSH=1|NUMITEMSV=10|NUMCOLUMNS=1|NUMLINES=10|ITEMWIDTH=500|ITEMHEIGHT=16|"
                             "FORMAT=\"w100{%s}w400{%s}\"");
        writeText("pmsave/pmsave.lay", "[Screen]\n" + save);
        PAUSE_registersave();
        PAUSE_registercamera();
        PAUSE_registerreplay();
    }
    // The screens leave before the match gives back its camera.
    ~ReplayControlsTest() override {
        FE_closeall();
        endPausedMatch();
    }

    // Each button tells the screen of a change to `value` when it is clicked.
    static void layOutReplay(int value) {
        // The value ends up as the last field of the message: 0 is a press and 1 a let-go. The
        // constructor writes the press layout, which the speed and camera step tests use as it
        // stands.
        const std::string changes = formattext("MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,%d", value);
        std::string replay = layoutBackdrop();
        for (int n = 1; n <= 7; ++n) {
            const float x = 8.f + static_cast<float>(n - 1) * 48.f;
            replay += layoutObject(FeType::Button, formattext("BUT%d", n), {x, 400, x + 40, 420}, changes);
        }
        replay += layoutObject(FeType::Button, "LAR1", {400, 400, 440, 420}, changes);
        replay += layoutObject(FeType::Button, "RAR1", {560, 400, 600, 420}, changes);
        replay += layoutObject(FeType::List, "CAM1", {440, 440, 560, 456},
                               "NUMITEMSH=1|NUMITEMSV=9|NUMCOLUMNS=1|NUMLINES=1|ITEMWIDTH=120|ITEMHEIGHT=16");
        writeText("pmreplay/pmreplay.lay", "[Screen]\n" + replay);
    }

    void clickButton(int n) {
        // Buttons are 40 wide and 48 apart from x = 8, so button 3 spans 104 to 144 and is clicked
        // in its middle, at 124.
        click(8 + (n - 1) * 48 + 20, 410);
        frames();
    }

    FEScreen& enter(const char* name) {
        open("");
        FE_gotoscreen(name);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), name);
        // The screen just opened is the last one on the stack; the reference is good while that
        // screen stays open.
        return FE_screenat(FE_screencount() - 1);
    }
};

TEST_F(ReplayControlsTest, OnlyTheCurrentPresetsButtonIsWithheld) {
    for (int preset = 0; preset < 8; preset += 3) {
        SCOPED_TRACE(preset);
        // The preset is set before the screen opens, as that is when its buttons are set up.
        // Preset 3 withholds CAM4, since button n stands for preset n - 1.
        pauseHost.rememberedPreset = preset;
        FEScreen& screen = enter("pmcamera");
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(FeWidget(screen, FeName(formattext("CAM%d", n))).enabled(), n - 1 != preset) << n;
        }
    }
}

TEST_F(ReplayControlsTest, ACameraButtonChoosesItsPresetWithItsTransition) {
    pauseHost.rememberedPreset = 0;
    enter("pmcamera");
    // The count is taken after the screen has opened, so a rise can come only from the click and
    // the frames after it.
    const int redraws = pauseHost.redraws;
    click(8 + 2 * 48 + 20, 110);  // the third button
    frames(2);
    EXPECT_EQ(pauseHost.chosenCamera, 2);
    EXPECT_TRUE(pauseHost.chosenWithTransition);
    EXPECT_GT(pauseHost.redraws, redraws);
}

struct SpeedCase {
    const char* name;
    int button;
    int32_t from;
    int32_t speed;
};

constexpr SpeedCase kSpeedCases[] = {
    {"fast forward", 3, kNormal, kFast},
    {"slow forward", 4, kNormal, kSlow},
    {"the toggle stops a replay at normal speed", 5, kNormal, 0},
    {"the toggle plays a stopped replay at normal speed", 5, 0, kNormal},
    {"slow backward", 6, kNormal, -kSlow},
    {"fast backward", 7, kNormal, -kFast},
};

TEST_F(ReplayControlsTest, EachSpeedButtonSetsItsSpeed) {
    for (const auto& c : kSpeedCases) {
        SCOPED_TRACE(c.name);
        enter("pmreplay");
        // Set after entering and just before the click, because the toggle, button 5, decides by
        // the current speed: normal becomes 0, and 0 becomes normal.
        RPL_setspeed(c.from);
        clickButton(c.button);
        EXPECT_EQ(RPL_getspeed(), c.speed);
    }
}

struct LetGoCase {
    const char* name;
    int32_t speed;
    int32_t after;
};

constexpr LetGoCase kLetGoCases[] = {
    {"letting go of fast forward stops the replay", kFast, 0},
    {"letting go of slow forward stops the replay", kSlow, 0},
    {"letting go of slow backward stops the replay", -kSlow, 0},
    {"letting go at normal speed leaves it playing", kNormal, kNormal},
};

TEST_F(ReplayControlsTest, LettingGoOfAButtonStopsAnyButNormalPlay) {
    for (const auto& c : kLetGoCases) {
        SCOPED_TRACE(c.name);
        // Rewrites the layout so that a click reports a let-go. Button 3 serves every case, as the
        // running speed decides the outcome and not the button: had it counted as a press, the
        // last case would end at kFast instead of kNormal.
        layOutReplay(1);
        enter("pmreplay");
        RPL_setspeed(c.speed);
        clickButton(3);
        EXPECT_EQ(RPL_getspeed(), c.after);
    }
}

struct CameraStepCase {
    const char* name;
    int from;
    bool right;
    int to;
};

constexpr CameraStepCase kCameraStepCases[] = {
    {"left from the first camera is the user's camera", 0, false, 8},
    {"left steps down one", 5, false, 4},
    {"right from the user's camera is the first camera", 8, true, 0},
    {"right steps up one", 7, true, 8},
};

TEST_F(ReplayControlsTest, TheReplayCameraStepsRoundItsNineChoices) {
    for (const auto& c : kCameraStepCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = enter("pmreplay");
        EXPECT_EQ(FeList(screen, "CAM1").count(), kCameraChoices);
        PAUSE_setreplaycamera(screen, c.from);
        // Confirms the starting camera first, so that a wrong end position can be blamed on the
        // step alone.
        EXPECT_EQ(FeList(screen, "CAM1").cursor(), c.from);
        click(c.right ? 580 : 420, 410);
        frames();
        EXPECT_EQ(FeList(screen, "CAM1").cursor(), c.to);
    }
}

TEST_F(ReplayControlsTest, TheSaveListShowsTenSlotsAndScrollsBetweenTheFirstAndTheHundredth) {
    FEScreen& screen = enter("pmsave");
    const FeList list(screen, "TAB1");
    // The text shown in the second column for a slot without a replay; the first column holds the
    // slot's number.
    const std::string empty(KDLG_text(static_cast<LangString>(801)));
    ASSERT_EQ(list.count(), 10);
    EXPECT_EQ(list.cellText(0, 0), "1.");
    EXPECT_EQ(list.cellText(9, 0), "10.");
    EXPECT_EQ(list.cellText(0, 1), empty);
    const auto clickArrow = [&](bool down) {
        // Sounds are cleared before each click, so that the last one recorded belongs to this
        // click and not to an earlier one.
        frontEndRecord.sounds.clear();
        click(580, down ? 310 : 110);
        frames();
    };
    // A click makes sounds of its own first: the list's answer is the last.
    const auto lastSound = [] { return frontEndRecord.sounds.empty() ? FeSound::None : frontEndRecord.sounds.back(); };
    clickArrow(false);
    EXPECT_EQ(list.cellText(0, 0), "1.");
    EXPECT_EQ(lastSound(), FeSound::Refused) << "nothing above the first";
    clickArrow(true);
    EXPECT_EQ(list.cellText(0, 0), "2.");
    EXPECT_EQ(list.cellText(9, 0), "11.");
    EXPECT_EQ(lastSound(), FeSound::Move);
    // One click has already moved the list to slot 2, so 89 more bring slot 91 to the top. Ten
    // rows then end at slot 100, the furthest the list goes, and the next click down is refused.
    for (int step = 1; step < 90; ++step) clickArrow(true);
    EXPECT_EQ(list.cellText(0, 0), "91.");
    EXPECT_EQ(list.cellText(9, 0), "100.");
    clickArrow(true);
    EXPECT_EQ(list.cellText(0, 0), "91.");
    EXPECT_EQ(lastSound(), FeSound::Refused) << "nothing below the hundredth";
    clickArrow(false);
    EXPECT_EQ(list.cellText(0, 0), "90.");
}

}  // namespace
