/*
 * Tests how windows are made, validated and selected, and how fills and outlines land in them.
 * Drawing goes to the one global current window, and constructing a TestWindow already selects it,
 * so the drawing cases never select one themselves. Refusals show up as report texts, which
 * RecordedReports collects; take() removes the report it matches, so a following empty() proves
 * that nothing else was reported.
 */
#include <gtest/gtest.h>

#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

class Windows : public testing::Test {
    // Members are destroyed in reverse order, so the graphics state goes while memory is still
    // running.
    StartedMemory memory_;
    CleanGraphics graphics_;
};

TEST_F(Windows, ImpossibleOnesAreRefusedWithTheirReason) {
    RecordedReports reports;
    EXPECT_EQ(createwindow(8, 8, 8, kMemLow), nullptr);
    EXPECT_TRUE(reports.take("ROW TABLE MANAGER NOT INITIALIZED"));
    initrow();
    // Measured after initrow(), so that only the refused windows can change the figure.
    const int32_t freeBytes = availmem();
    // Each row breaks a different limit: 16385 is one past the widest window, 16384 x 8192 at
    // eight bits needs 134217728 bytes, and 16384 x 1 needs only 16384 bytes but still finds no
    // row space.
    const struct {
        int width, height, depth;
        const char* report;
    } cases[] = {{16385, 1, 8, "INVALID WINDOW DIMENSIONS"},
                 {8, 8, 12, "INVALID DEPTH"},
                 {16384, 8192, 8, "OUT OF MEMORY"},
                 {16384, 1, 8, "OUT OF ROW SPACE"}};
    for (const auto& c : cases) {
        EXPECT_EQ(createwindow(c.width, c.height, c.depth, kMemLow), nullptr);
        EXPECT_TRUE(reports.take(c.report));
        EXPECT_EQ(createwindownoerr(c.width, c.height, c.depth, kMemLow), nullptr);
        EXPECT_TRUE(reports.empty());
    }
    EXPECT_EQ(availmem(), freeBytes);
    WIND* const empty = createwindow(0, 4, 8, kMemLow);
    ASSERT_NE(empty, nullptr) << "a window without width is made, but cannot be selected";
    EXPECT_NE(createwindow(4, 0, 8, kMemLow), nullptr);
    EXPECT_FALSE(setcurrentwindow(empty));
    EXPECT_TRUE(reports.take("'width'.\nVALUE IS 0.  SHOULD BE 1..16384.  0x4x8"));
}

TEST_F(Windows, EveryFieldOfARecordIsCheckedAgainstItsBounds) {
    initrow();
    const TestWindow window(4, 4, 8);
    // Rows sit on both sides of a bound: 0x4000 passes and 0x4001 fails. Edges may be 0 where
    // width and height may not.
    const struct {
        void (*spoil)(WIND&);
        const char* report;  // null when the record is still sound
    } cases[] = {
        {[](WIND& w) { w.id = 0x57494E6B; }, "'id'.\nVALUE IS 57494e6b.  SHOULD BE 57494e44."},
        {[](WIND& w) { w.width = 0x4000; }, nullptr},
        {[](WIND& w) { w.width = 0x4001; }, "'width'.\nVALUE IS 16385.  SHOULD BE 1..16384."},
        {[](WIND& w) { w.height = 0x4000; }, nullptr},
        {[](WIND& w) { w.height = 0; }, "'height'.\nVALUE IS 0.  SHOULD BE 1..16384."},
        {[](WIND& w) { w.bpp = 32; }, nullptr},
        {[](WIND& w) { w.bpp = 33; }, "'bpp'.\nVALUE IS 33.  SHOULD BE 1..32."},
        {[](WIND& w) { w.type = ShapeType::None; }, nullptr},
        {[](WIND& w) { w.type = static_cast<ShapeType>(127); }, nullptr},
        {[](WIND& w) { w.type = static_cast<ShapeType>(128); }, "'type'.\nVALUE IS 80.  SHOULD BE 0..7f."},
        {[](WIND& w) { w.minx = 0x4000; }, nullptr},
        {[](WIND& w) { w.minx = -1; }, "'minx'.\nVALUE IS -1.  SHOULD BE 0..16384."},
        {[](WIND& w) { w.maxx = 0; }, nullptr},
        {[](WIND& w) { w.maxx = 0x4001; }, "'maxx'.\nVALUE IS 16385."},
        {[](WIND& w) { w.miny = 0x4001; }, "'miny'.\nVALUE IS 16385."},
        {[](WIND& w) { w.maxy = 0; }, nullptr},
        {[](WIND& w) { w.maxy = 0x4000; }, nullptr},
        {[](WIND& w) { w.maxy = 0x4001; }, "'maxy'.\nVALUE IS 16385."},
    };
    RecordedReports reports;
    for (const auto& c : cases) {
        // A fresh copy for each row keeps one spoilt field from showing up in the next.
        WIND record = window.record();
        c.spoil(record);
        EXPECT_EQ(checkwindow(record), c.report == nullptr) << c.report;
        if (c.report) {
            EXPECT_TRUE(reports.take(c.report));
        }
        EXPECT_TRUE(reports.empty());
    }
    WIND twiceSpoilt = window.record();
    twiceSpoilt.id = 0;
    twiceSpoilt.maxy = -1;
    EXPECT_FALSE(checkwindow(twiceSpoilt));
    EXPECT_EQ(reports.count(), 2u) << "a failed field does not end the check";
}

TEST_F(Windows, NoWindowStaysCurrentOnceItIsGone) {
    const WindowState nothingCurrent = getwindowstate();
    {
        const TestWindow window(4, 4, 8, 7);
        EXPECT_TRUE(setwindowstate(nothingCurrent));
        // The window is filled with 7, so reading 0 shows that the pixel did not come from it.
        EXPECT_EQ(readpixel(0, 0), 0u);
        // Selected again so that the window is current when its scope ends.
        setcurrentwindow(&window.record());
    }
    EXPECT_EQ(currentwindow.base, nullptr);
}

TEST_F(Windows, AClipRectangleLimitsFillsUntilItIsReset) {
    const TestWindow window(4, 1, 8);
    // The right edge is exclusive, so columns 1 and 2 stay open; the vertical range may reach
    // beyond the one-row window.
    setcliprect(1, -5, 3, 9);
    fillrect(0, 0, 4, 1, 1);
    EXPECT_EQ(window.sketch(), ".11.");
    setcliprect(1, 0, 3, 1);
    resetcliprect();
    fillrect(0, 0, 4, 1, 2);
    EXPECT_EQ(window.sketch(), "2222");
}

TEST_F(Windows, OutlinesKeepBothCorners) {
    const TestWindow window(5, 3, 8);
    // Corners may come in either order and both are drawn: columns 1 to 3, rows 0 to 2.
    drawrect(3, 2, 1, 0, 2);
    EXPECT_EQ(window.sketch(), ".222. .2.2. .222.");
    const TestWindow inner(5, 5, 8);
    drawrect(1, 3, 3, 1, 2);
    EXPECT_EQ(inner.sketch(), "..... .222. .2.2. .222. .....");
}

}  // namespace
