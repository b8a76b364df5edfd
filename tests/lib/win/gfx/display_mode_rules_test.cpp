// Showing the back page, the windows of the front and back pages, and giving the display back.
#include <gtest/gtest.h>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/display_setup.h"
#include "platform/virtual/simulation.h"
#include "tests/support/started_library.h"

namespace {

// Gives the display back when a case ends, even one stopped early by a failed check, so the next case starts clean.
struct DisplayCleanUp {
    DisplayCleanUp() { graphicssettings = {}; }
    // A copy would give the display back a second time.
    DisplayCleanUp(const DisplayCleanUp&) = delete;
    DisplayCleanUp& operator=(const DisplayCleanUp&) = delete;
    ~DisplayCleanUp() {
        // The exit functions run first, while the row space and the settings are still as the
        // display left them.
        runexitfunctions();
        freerow();
        graphicssettings = {};
    }
};

constexpr struct {
    const char* name;
    // Added to the default flags, not put in their place, so both rows share the other defaults.
    uint8_t extraFlags;
} kFlipCases[] = {
    {"a back surface is copied whole", 0},
    {"a library back page is drawn as a shape", kGraphicsLibraryBack},
};

TEST(PageFlip, ShowsTheBackPageAndLeavesNoWindowCurrent) {
    for (const auto& c : kFlipCases) {
        SCOPED_TRACE(c.name);
        // Made anew for each turn, so the display has to be given back at the end of the turn,
        // before this is destroyed.
        StartedMemory memory;
        graphicssettings = {};
        graphicssettings.flags |= c.extraFlags;
        ASSERT_TRUE(selectdisplaymode(640, 480, 16));
        ASSERT_TRUE(selectbackwindow());
        // Full red, no green and blue at 16 of 31, so that a swapped or shifted channel shows.
        constexpr uint16_t kColour = 0xF810;
        // The five-bit red 31 widens to 0xFF and blue 16 to 0x84, since 16 * 255 / 31 is about
        // 132.
        constexpr uint32_t kShown = 0xFF0084;
        // Clears the page, because the checks just outside the small square expect black there.
        fillrect(0, 0, 640, 480, 0);
        fillrect(10, 20, 5, 5, kColour);
        // The four corner pixels show that the whole page was carried over, with no row or column
        // lost at an edge.
        for (const int y : {0, 479}) {
            for (const int x : {0, 639}) fillrect(x, y, 1, 1, kColour);
        }
        pageflip();
        EXPECT_EQ(currentwindow.maxx - currentwindow.minx, 0);
        EXPECT_EQ(maindisplay.locked.load(), nullptr) << "no surface is left locked";
        const auto picture = platform::simulation::screenshot();
        for (const int y : {0, 479}) {
            for (const int x : {0, 639}) EXPECT_EQ(picture.at(x, y), kShown) << "corner " << x << ", " << y;
        }
        EXPECT_EQ(picture.at(10, 20), kShown);
        // The square starts at 10, 20 and is 5 wide and high, so 14, 24 is its last pixel, and 15
        // and 9 lie just outside it.
        EXPECT_EQ(picture.at(14, 24), kShown);
        EXPECT_EQ(picture.at(15, 24), 0U);
        EXPECT_EQ(picture.at(9, 20), 0U);
        runexitfunctions();
        freerow();
        graphicssettings = {};
    }
}

TEST(DisplayStart, MakesAFrontAndABackPageAndCountsThem) {
    StartedMemory memory;
    graphicssettings = {};
    // Zeros ask for the defaults, which the next three checks expect to be 640 x 480 in 16 bits.
    ASSERT_TRUE(selectdisplaymode(0, 0, 0));
    EXPECT_EQ(displaysize.width, 640);
    EXPECT_EQ(displaysize.height, 480);
    EXPECT_EQ(displaysize.depth, 16);
    EXPECT_EQ(graphicssettings.pages, 2);
    EXPECT_EQ(getfrontwindow().surfacenum, kVideoWindowSurface);
    EXPECT_EQ(getbackwindow().surfacenum, kVideoWindowSurface);
    EXPECT_EQ(getfrontwindow().width, 640);
    runexitfunctions();
    freerow();
    graphicssettings = {};
}

TEST(DisplayStart, ALibraryBackPageIsAMemoryWindow) {
    StartedMemory memory;
    graphicssettings = {};
    graphicssettings.flags |= kGraphicsLibraryBack;
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    // A back page in the library's own memory is counted as a page just like one on a surface.
    EXPECT_EQ(graphicssettings.pages, 2);
    EXPECT_EQ(getbackwindow().surfacenum, kMemoryWindowSurface);
    EXPECT_EQ(getbackwindow().width, 640);
    EXPECT_EQ(getbackwindow().bpp, 16);
    runexitfunctions();
    freerow();
    graphicssettings = {};
}

TEST(DisplayStart, GivingTheDisplayBackStopsGraphics) {
    StartedMemory memory;
    graphicssettings = {};
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    EXPECT_TRUE(hasRowSpace());
    restoregraphics();
    EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
    // restoregraphics has already given up the row space, so this case needs no freerow at its
    // end.
    EXPECT_FALSE(hasRowSpace());
    runexitfunctions();
    graphicssettings = {};
}

// A full-screen mode index at or past the end of the mode list means the list's first mode.
TEST(DisplayStart, AModeIndexPastTheListSetsTheFirstMode) {
    StartedMemory memory;
    // Declared after the memory, so it is destroyed before it and the display goes back while the
    // memory is still there.
    const DisplayCleanUp cleanUp;
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    ASSERT_TRUE(maindisplay.fullscreen);
    // With a single mode, the last entry and the fallback would be the same one and the case would
    // show nothing.
    ASSERT_GE(maindisplay.modes.size(), 2U);
    const platform::DisplayMode first = maindisplay.modes[0].mode;
    const auto count = static_cast<intptr_t>(maindisplay.modes.size());
    // With three modes the indexes are 2, 3 and 4: the first sets modes[2], the other two set
    // modes[0].
    for (const intptr_t index : {count - 1, count, count + 1}) {
        SCOPED_TRACE(index);
        const platform::DisplayMode wanted = index < count ? maindisplay.modes[count - 1].mode : first;
        EXPECT_EQ(sendddrawrequest(WinMessageId::SetDisplayMode, index), nullptr);
        const platform::DisplayMode got = getdirectdraw()->mode();
        EXPECT_EQ(got.width, wanted.width);
        EXPECT_EQ(got.height, wanted.height);
        EXPECT_EQ(got.bitsPerPixel, wanted.bitsPerPixel);
    }
}

}  // namespace
