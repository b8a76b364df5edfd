// The library palette on the display: entries set while an 8-bit mode is shown reach the screen, the changed range is
// shown and reset, a locked surface is let go around the change and taken again, and deeper modes keep their device
// palette while the library palette still changes.
#include <gtest/gtest.h>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/gfx/display.h"
#include "platform/virtual/simulation.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

class ShownDisplay {
public:
    explicit ShownDisplay(int depth) { started_ = selectdisplaymode(64, 48, depth); }
    ~ShownDisplay() {
        runexitfunctions();
        freerow();
    }
    bool started() const { return started_; }

private:
    StartedMemory memory_;
    bool started_ = false;
};

// A pixel of the drawing area, which the mode may hold in its middle.
uint32_t shownAt(int x, int y) {
    return platform::simulation::screenshot().at(maindisplay.offsetx + x, maindisplay.offsety + y);
}

void paintFront(uint32_t pixel) {
    setcurrentwindow(&getfrontwindow());
    fillrect(0, 0, 4, 4, pixel);
    releasecurrentwindow();
}

}  // namespace

TEST(DisplayPalette, ANewEntryShowsOnAnEightBitScreen) {
    ShownDisplay display(8);
    ASSERT_TRUE(display.started());
    ASSERT_EQ(maindisplay.depth, 8);
    RecordedReports reports;
    paintFront(5);
    const uint8_t triple[] = {0x12, 0x34, 0x56};
    setrgbpalette(5, 1, triple);
    EXPECT_EQ(shownAt(1, 1), 0x123456U);
    EXPECT_EQ(libpalette[5] & 0xFFFFFF, 0x123456U);
    EXPECT_EQ(maindisplay.palmin, 256) << "the changed range is reset once shown";
    EXPECT_EQ(maindisplay.palmax, -1);
    const uint32_t words[] = {0xFF00FF00, 0xFFFF0000};
    setargbpalette(5, 2, words);
    EXPECT_EQ(shownAt(1, 1), 0x00FF00U);
    const uint8_t vga[] = {63, 0, 0};
    vgapalette(5, 1, vga);
    EXPECT_EQ(shownAt(1, 1), 0xFF0000U);
    EXPECT_TRUE(reports.empty());
}

TEST(DisplayPalette, ALockedSurfaceIsLetGoAroundTheChangeAndTakenAgain) {
    ShownDisplay display(8);
    ASSERT_TRUE(display.started());
    RecordedReports reports;
    ASSERT_TRUE(setcurrentwindow(&getfrontwindow()));
    fillrect(0, 0, 4, 4, 7);
    const uint8_t triple[] = {0x20, 0x40, 0x60};
    setrgbpalette(7, 1, triple);
    EXPECT_TRUE(reports.empty()) << "no report of a surface locked while the palette was set";
    EXPECT_EQ(currentwindow.base, getfrontwindow().base) << "the same window is current again";
    EXPECT_NE(maindisplay.locked.load(), nullptr);
    fillrect(4, 0, 4, 4, 7);
    releasecurrentwindow();
    EXPECT_EQ(shownAt(1, 1), 0x204060U);
    EXPECT_EQ(shownAt(5, 1), 0x204060U);
}

TEST(DisplayPalette, ADeeperModeKeepsItsDevicePalette) {
    ShownDisplay display(16);
    ASSERT_TRUE(display.started());
    ASSERT_EQ(maindisplay.depth, 16);
    const ArgbPalette before = maindisplay.entries;
    const uint8_t triple[] = {0x12, 0x34, 0x56};
    setrgbpalette(9, 1, triple);
    EXPECT_EQ(maindisplay.entries, before);
    EXPECT_EQ(libpalette[9], 0xFF123456U) << "the library palette holds the new word";
}
