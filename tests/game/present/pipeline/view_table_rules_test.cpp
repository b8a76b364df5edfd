// The match view beyond the frame itself: the player viewer's set-up, reopening the display, blanking every page,
// handing the page to the front end, the overlays' rectangles, and the input-frame timer.
#include <gtest/gtest.h>

#include "game/present/pipeline/match_view.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"
#include "tests/game/present/pipeline/match_driver_stand_in.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

class ViewTableRules : public SceneTest {
protected:
    void SetUp() override { startScene(CardType::Software); }

    static void paintBack(uint8_t colour, int x = 0, int y = 0, int width = 640, int height = 480) {
        selectbackwindow();
        fillrect(x, y, width, height, colour);
        releasecurrentwindow();
    }

    // R3DVIEW_clearrects draws into the selected window, so the back page is selected before the
    // call and released after it.
    static void clearRectsOnTheBackPage() {
        selectbackwindow();
        R3DVIEW_clearrects();
        releasecurrentwindow();
    }
};

// The rectangles are 20 pixels apart and 10 wide: number i covers x 20i + 5 to 20i + 14. Sampling
// at 20i + 10 hits its middle; x 317 lies in the gap after the sixteenth, and 330 inside the
// seventeenth.
TEST_F(ViewTableRules, AddRectKeepsSixteenAndClearRectsBlanksThem) {
    paintBack(White);
    for (int i = 0; i < 17; ++i) R3DVIEW_addrect(20 * i + 5, 20, 10, 10);
    clearRectsOnTheBackPage();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colourAt(20 * i + 10, 25), Black);
    }
    EXPECT_EQ(colourAt(20 * 16 + 10, 25), White) << "the seventeenth is ignored";
    EXPECT_EQ(colourAt(20 * 15 + 17, 25), White) << "only the rectangle itself";

    // The page is white again and nothing was added, so black here would mean that an entry had
    // outlived the first clear.
    paintBack(White);
    clearRectsOnTheBackPage();
    EXPECT_EQ(colourAt(10, 25), White) << "cleared entries are free again";
}

TEST_F(ViewTableRules, InitEmptiesTheRectsButTheViewerKeepsThem) {
    R3DVIEW_addrect(100, 100, 20, 20);
    // Values unlike those the set-up gives, so the checks can tell a field that was reset from one
    // left alone: the 16 must survive, the 9000 must not.
    matchview.depth = 16;
    matchview.fov = 9000;
    R3DVIEW_centre(320, 240);
    R3DVIEW_initviewer();
    EXPECT_EQ(matchview.depth, 16) << "the viewer leaves the depth";
    EXPECT_EQ(matchview.fov, kDefaultFieldOfView);
    EXPECT_EQ(matchview.screenWidth, 640);
    EXPECT_EQ(matchview.screenHeight, 480);
    EXPECT_EQ(matchview.x, 0);
    EXPECT_EQ(matchview.y, 0);
    EXPECT_EQ(matchview.width, 640);
    EXPECT_EQ(matchview.height, 480);
    paintBack(White);
    clearRectsOnTheBackPage();
    EXPECT_EQ(colourAt(110, 110), Black) << "the viewer leaves the overlay list";

    // Added again because the clear above used up the first one; without it, the white below would
    // prove nothing about R3DVIEW_init.
    R3DVIEW_addrect(100, 100, 20, 20);
    R3DVIEW_init();
    EXPECT_EQ(matchview.depth, 8);
    paintBack(White);
    clearRectsOnTheBackPage();
    EXPECT_EQ(colourAt(110, 110), White) << "the match's set-up empties it";
}

// Rectangles that were erased are marked to be shown again, and only they reach the displayed page.
TEST_F(ViewTableRules, FlushRectsMarksTheErasedRectanglesDirty) {
    // Painting, flipping and painting again leaves both pages blue, so a later change to the
    // displayed page stands out.
    paintBack(Blue);
    pageflip();
    paintBack(Blue);
    R3DVIEW_addrect(100, 100, 20, 20);
    clearRectsOnTheBackPage();
    paintBack(Green);
    // Emptied after the painting, so that what zoneflip shows comes from the marks of
    // R3DVIEW_flushrects alone.
    zonereset();
    R3DVIEW_flushrects();
    zoneflip();
    releasecurrentwindow();
    EXPECT_EQ(colourAt(110, 110, true), Green);
    EXPECT_EQ(colourAt(300, 300, true), Blue) << "nothing else was dirty";

    // Marked once: a second flush has nothing to add.
    paintBack(Red);
    zonereset();
    R3DVIEW_flushrects();
    zoneflip();
    releasecurrentwindow();
    EXPECT_NE(colourAt(110, 110, true), Red);
}

TEST_F(ViewTableRules, ClearAllBlanksBothPages) {
    paintBack(Red);
    pageflip();
    paintBack(Green);
    R3DVIEW_clearall();
    EXPECT_EQ(colourAt(50, 50), Black);
    EXPECT_EQ(colourAt(50, 50, true), Black);
}

TEST_F(ViewTableRules, ReopenGivesTheSoftwareRendererItsEightBitDisplay) {
    // The display is moved to 16 bits first, so the depth of 8 below has to be the work of
    // R3DVIEW_reopen.
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    ASSERT_EQ(maindisplay.depth, 16);
    R3DVIEW_reopen();
    EXPECT_EQ(maindisplay.depth, 8);
    EXPECT_EQ(maindisplay.width, 640);
    EXPECT_EQ(maindisplay.height, 480);
}

TEST_F(ViewTableRules, ReopenBlanksThePagesOfAnUnchangedDisplay) {
    paintBack(Red);
    pageflip();
    paintBack(Green);
    R3DVIEW_reopen();
    EXPECT_EQ(maindisplay.depth, 8);
    EXPECT_EQ(colourAt(50, 50), Black);
    EXPECT_EQ(colourAt(50, 50, true), Black);
}

TEST_F(ViewTableRules, ShowFrontEndScreenCopiesThePageIntoTheWindow) {
    paintBack(Red);
    paintBack(Green, 320, 0, 320, 480);
    WIND& window = *scenehost.window;
    R3DVIEW_showfescreen(window);
    EXPECT_EQ(*window.pixelAddress(10, 10), Red);
    EXPECT_EQ(*window.pixelAddress(630, 470), Green);
    // Columns 319 and 320 lie on either side of the seam, so a copy shifted by one pixel would
    // fail at one of them.
    EXPECT_EQ(*window.pixelAddress(319, 200), Red);
    EXPECT_EQ(*window.pixelAddress(320, 200), Green);
}

TEST_F(ViewTableRules, TimingClearsTheCountersAndAddsOneHandlerThatFreeTakesAway) {
    schedulerCalls = {};
    // The count is compared with what was there before, so timers already installed by the scene
    // do not matter.
    const int32_t before = counttimers();
    R3DVIEW_timinginit();
    EXPECT_EQ(schedulerCalls.resets, 1);
    EXPECT_EQ(counttimers(), before + 1);
    R3DVIEW_timingfree();
    EXPECT_EQ(counttimers(), before);
}

}  // namespace
