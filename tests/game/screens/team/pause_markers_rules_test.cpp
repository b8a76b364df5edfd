// The formation and strategy screens of a pause as the game ships them: the marker beside a formation's label is shown
// for the formation being edited alone, on the screen as well as in the objects.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/present/pipeline/pause_background.h"
#include "game/present/replay/snapshot.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct MarkedScreen {
    const char* name;
    int markerX[3];  // the middle of each formation's marker
    int markerY[3];
};
// The panel's own colour is read just left of the first marker, where nothing else is drawn.
constexpr MarkedScreen kScreens[] = {
    {"pmform1", {36, 140, 244}, {348, 348, 348}},
    {"pmstrat", {236, 236, 236}, {224, 248, 272}},
};
constexpr int kNextFormationX = 296;  // the right arrow beside the formation's name
constexpr int kNextFormationY = 144;

struct PauseMarkers : FrontEndTest {
    PauseMarkers() {
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        for (const char* file : {"global/match.fsh", "global/team.fsh", "global/flags.fsh", "pmform1/pmform1.lay",
                                 "pmstrat/pmstrat.lay"}) {
            writeArt(file, readFileBytes(gameFolder() / "data/beart" / file));
        }
        const std::string button = "TEXTID=2001|" + kClickActivates;
        addScreen("pmteam1", layoutObject(FeType::Button, "IC03", {480, 368, 608, 400}, button));
        addScreen("pmpausg", layoutBackdrop());
        registerPauseScreens();
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
        OPTIONS_current().gameMode = GameMode::Friendly;
    }
    ~PauseMarkers() override {
        FE_closeall();
        R3DVIEW_forgetpause();
        matchsnapshot = {};
        matchsettings = {};
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
    }
    // From the pause menu through the side's management menu, as the user goes.
    void enter(std::string_view name) {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        PAUSE_setreturnscreen("pmpausg");
        FE_gotoscreen("pmpausg");
        frames(2);
        FE_gotoscreen("pmteam1");
        frames(2);
        FE_gotoscreen(name);
        frames(3);
    }
};

TEST_F(PauseMarkers, OnlyTheFormationBeingEditedIsMarkedOnTheScreen) {
    for (const MarkedScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        enter(screen.name);
        ASSERT_EQ(std::string_view(FE_currentscreen()->name), screen.name);
        const uint32_t panel = colourAt(screen.markerX[0] - 12, screen.markerY[0]);
        for (int formation = 0; formation < 3; ++formation) {
            SCOPED_TRACE(formattext("formation %d", formation + 1));
            if (formation > 0) {
                click(kNextFormationX, kNextFormationY);
                frames(3);
            }
            for (int marker = 0; marker < 3; ++marker) {
                SCOPED_TRACE(formattext("marker %d", marker + 1));
                const bool marked = colourAt(screen.markerX[marker], screen.markerY[marker]) != panel;
                EXPECT_EQ(marked, marker == formation);
            }
        }
        PAUSE_leave();
        frames(2);
    }
}

}  // namespace
