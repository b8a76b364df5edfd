// The instant replay's controls as the user presses them in the pause: each speed button's speed, the normal-play
// toggle, a release that stops a fast or slow replay but not a normal one, and the camera arrows that wrap through the
// eight presets and the steered camera.
#include <gtest/gtest.h>

#include <string>

#include "game/fe/core/front_end.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/widgets.h"
#include "game/present/camera/camera.h"
#include "game/present/replay/replay.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

constexpr int32_t kNormal = 0x10000;
constexpr int32_t kPressed = 0;
constexpr int32_t kLetGo = 1;

std::string replayLayout() {
    std::string layout;
    int row = 0;
    for (const char* id : {"BUT1", "BUT2", "BUT3", "BUT4", "BUT5", "BUT6", "BUT7", "LAR1", "RAR1", "PLAY", "PAUS"}) {
        layout += layoutObject(FeType::Button, id, FeRect::sized({20.f + 44 * row++, 440}, {40, 20}),
                               "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN");
    }
    layout += layoutObject(FeType::List, "CAM1", FeRect::sized({500, 400}, {120, 16}),
                           "NUMITEMSH=1|NUMITEMSV=9|NUMCOLUMNS=1|NUMLINES=1|ITEMHEIGHT=16|ITEMWIDTH=120|FONTID=1|"
                           "FORMAT=\"{%s}\"");
    for (const char* id : {"BLK4", "DRK1"}) {
        layout += layoutObject(FeType::FilledRectangle, id, {0, 400, 640, 480}, "COLOUR=0xFF000000");
    }
    return layout;
}

struct ReplayScreen : FrontEndTest {
    FEScreen* screen = nullptr;

    ReplayScreen() {
        restart(FeMode::Pause);
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
        writeText("pmreplay/pmreplay.lay", "[Screen]\n" + replayLayout());
        PAUSE_registerreplay();
        PAUSE_setpaused(PauseState::Replay);
        RPL_setspeed(kNormal);
        FE_gotoscreen("pmreplay");
        frames();
        screen = &FE_screenat(FE_screencount() - 1);
    }
    ~ReplayScreen() override {
        FE_closeall();
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
    }
    void change(std::string_view id, int32_t value) const {
        FEObject* object = FEOBJ_find(*screen, id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(screen, FeMsg::Changed, object, value);
    }
    int32_t camera() const { return FeList(*screen, "CAM1").cursor(); }
};

// ---------------------------------------------------------------------------------------------------------------------
// The speeds, 16.16.

// Every change of a value, a let-go included, first meets the other machines at a barrier.
TEST_F(ReplayScreen, EveryValueChangeWaitsAtTheBarrierFirst) {
    for (const int32_t value : {kPressed, kLetGo}) {
        SCOPED_TRACE(value);
        const int barriers = netSyncStandIn.barriers;
        change("BUT3", value);
        EXPECT_EQ(netSyncStandIn.barriers, barriers + 1);
    }
    const int barriers = netSyncStandIn.barriers;
    change("RAR1", kPressed);
    EXPECT_EQ(netSyncStandIn.barriers, barriers + 1) << "a camera arrow too";
}

TEST_F(ReplayScreen, ThePlayAndPauseButtonsFollowTheSpeed) {
    RPL_setspeed(kNormal);
    frames();
    EXPECT_TRUE(FeWidget(*screen, "PAUS").enabled());
    EXPECT_FALSE(FeWidget(*screen, "PLAY").enabled());
    RPL_setspeed(0);
    frames();
    EXPECT_FALSE(FeWidget(*screen, "PAUS").enabled());
    EXPECT_TRUE(FeWidget(*screen, "PLAY").enabled());
    RPL_setspeed(-0x30000);
    frames();
    EXPECT_TRUE(FeWidget(*screen, "PAUS").enabled()) << "a backward replay is running";
}

// ---------------------------------------------------------------------------------------------------------------------
// The replay camera: eight presets and the steered camera, 0..8, wrapping.

TEST_F(ReplayScreen, TheCameraArrowsWrapThroughNineCameras) {
    ASSERT_EQ(camera(), 0) << "the match's remembered preset";
    EXPECT_EQ(FeList(*screen, "CAM1").count(), 9);
    change("LAR1", kPressed);
    EXPECT_EQ(camera(), 8) << "down from the first preset: the steered camera";
    change("RAR1", kPressed);
    EXPECT_EQ(camera(), 0) << "up from the steered camera: the first preset";
    change("RAR1", kPressed);
    change("RAR1", kPressed);
    EXPECT_EQ(camera(), 2);
    change("LAR1", kPressed);
    EXPECT_EQ(camera(), 1);
}

TEST_F(ReplayScreen, ACameraChoiceAsksTheMatchCameraForItsKind) {
    const int redraws = pauseHost.redraws;
    change("RAR1", kPressed);
    EXPECT_EQ(CAM_takerequest(*MATCH_camera), static_cast<CameraKind>(1));
    EXPECT_GT(pauseHost.redraws, redraws) << "and draws it again";
    change("LAR1", kPressed);
    change("LAR1", kPressed);
    EXPECT_EQ(CAM_takerequest(*MATCH_camera), static_cast<CameraKind>(8)) << "the steered camera";
}

// Key 1 leaves the replay: it is stopped, the pause's own state follows, and the camera that the match had when the
// pause began is asked for again.
TEST_F(ReplayScreen, KeyOneLeavesTheReplay) {
    RPL_setrequest(ReplayRequest::None);
    RPL_setspeed(kNormal);
    change("RAR1", kPressed);  // the replay asks for camera 1 meanwhile
    ASSERT_NE(PAUSE_getpausecamera(), static_cast<CameraKind>(1));
    FE_sendscreen(screen, FeMsg::FunctionKey, {}, 1);
    EXPECT_EQ(RPL_getrequest(), ReplayRequest::Ended) << "stopped";
    EXPECT_NE(PAUSE_ispaused(), PauseState::Replay);
    EXPECT_EQ(CAM_takerequest(*MATCH_camera), PAUSE_getpausecamera());
}

TEST_F(ReplayScreen, ADigitKeyChoosesACamera) {
    for (int key = 2; key <= 10; ++key) {
        SCOPED_TRACE(key);
        FE_sendscreen(screen, FeMsg::FunctionKey, {}, key);
        EXPECT_EQ(camera(), key - 2);
    }
}

}  // namespace
