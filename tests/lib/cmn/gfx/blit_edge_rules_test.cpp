// The shape blitter's clipping and row walk, seen through a table of row routines that record each call, and the clip
// rectangle setter, each rule pinned at its edges.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// One call of a row routine. The pointers are kept to compare addresses, not to be read, and the
// defaulted comparison lets a whole call be checked at once.
struct RowCall {
    int depth;
    const uint8_t* source;
    uint8_t* destination;
    int count;
    bool operator==(const RowCall&) const = default;
};

// Global because the row routines are plain functions and can carry no state of their own. Each
// test clears it just before movdfl, or calls from an earlier draw would be counted too.
std::vector<RowCall> calls;

// One function for each depth, so that a recorded call tells which entry of the table was taken.
template <int kDepth>
void recordRow(const uint8_t* source, uint8_t* destination, int count) {
    calls.push_back({kDepth, source, destination, count});
}

constexpr RowOps kRecordingRows = {
    .row4 = recordRow<4>,
    .row8 = recordRow<8>,
    .row15 = recordRow<15>,
    .row16 = recordRow<16>,
    .row24 = recordRow<24>,
    .row32 = recordRow<32>,
};

// An 8-bit shape into a 20 x 20 8-bit window: where it lands, how many routine calls and of how many pixels, and
// which source pixel the first call starts at.
constexpr struct {
    // The last three expectations, the source offset and the window corner, have no meaning where
    // rows is 0, and the test leaves them unread.
    const char* name;
    int width;
    int height;
    int x;
    int y;
    int rows;    // calls
    int pixels;  // each
    // From the shape's first pixel, and so also in bytes at 8 bits: starting at column 3 of row 2
    // in a shape 10 wide is 2 x 10 + 3 = 23.
    int sourceOffset;
    int windowX;
    int windowY;
} kClipCases[] = {
    {"clipped top and left: seven columns of eight rows from (3, 2)", 10, 10, -3, -2, 8, 7, 23, 0, 0},
    {"whole rows on both sides: one call", 20, 4, 0, 0, 1, 80, 0, 0, 0},
    {"whole rows cut at the bottom: still one call", 20, 4, 0, 17, 1, 60, 0, 0, 17},
    {"cut on the right: a call a row", 20, 4, 1, 0, 4, 19, 0, 1, 0},
    {"one pixel over the top-left corner", 4, 4, -3, -3, 1, 1, 15, 0, 0},
    {"one column inside the right edge", 4, 4, 19, 0, 4, 1, 0, 19, 0},
    {"inside and narrower than the window: a call a row", 10, 10, 2, 3, 10, 10, 0, 2, 3},
    {"at the right edge: nothing", 4, 4, 20, 0, 0, 0, 0, 0, 0},
    {"left of the left edge: nothing", 4, 4, -4, 0, 0, 0, 0, 0, 0},
    {"above the top: nothing", 4, 4, 0, -4, 0, 0, 0, 0, 0},
    {"at the bottom edge: nothing", 4, 4, 0, 20, 0, 0, 0, 0, 0},
};

// When the visible part spans the full width of both shape and window, the rows lie end to end in
// memory and go out as one call: 4 rows of 20 are 80 pixels, or 60 when the bottom leaves 3 of
// them. Otherwise there is one call a row.
TEST(BlitClip, HandsEachVisibleRowToTheRoutineOnce) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kClipCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(20, 20, 8, 0);
        TestShape shape(ShapeType::Indexed8, c.width, c.height, {1});
        calls.clear();
        movdfl(shape.shape(), c.x, c.y, kRecordingRows);
        // An assertion that stops the test, because the lines below index into calls.
        ASSERT_EQ(static_cast<int>(calls.size()), c.rows);
        if (c.rows == 0) continue;
        const uint8_t* source = shape.shape().pixels() + c.sourceOffset;
        uint8_t* destination = window.record().pixelAddress(c.windowX, c.windowY);
        EXPECT_EQ(calls[0], (RowCall{8, source, destination, c.pixels}));
        for (size_t row = 1; row < calls.size(); ++row) {
            SCOPED_TRACE(row);
            // The source steps by the shape's full width and not by the clipped count; the
            // destination steps by the 20 bytes of a window row.
            EXPECT_EQ(calls[row], (RowCall{8, source + row * c.width, destination + row * 20, c.pixels}));
        }
    }
}

TEST(BlitClip, KeepsToTheClipRectangleThatWasSet) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(20, 20, 8, 0);
    TestShape shape(ShapeType::Indexed8, 10, 10, {1});
    // The far corner is exclusive: columns 2 to 4 and rows 3 to 6 remain, three pixels in each of
    // four calls. The first starts at 3 x 10 + 2 = 32 in the shape, and the last goes to row 6.
    setcliprect(2, 3, 5, 7);
    calls.clear();
    movdfl(shape.shape(), 0, 0, kRecordingRows);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (RowCall{8, shape.shape().pixels() + 32, window.record().pixelAddress(2, 3), 3}));
    EXPECT_EQ(calls[3].destination, window.record().pixelAddress(2, 6));
}

// Two pixels share a byte, so cutting two columns moves the source on by one byte, while the count
// stays in pixels: 8 - 2 = 6.
TEST(BlitClip, AFourBitShapeCutOnTheLeftMovesItsSourceByWholeBytes) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(8, 1, 4, 0);
    TestShape shape(ShapeType::Indexed4, 8, 1, {1});
    calls.clear();
    movdfl(shape.shape(), -2, 0, kRecordingRows);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (RowCall{4, shape.shape().pixels() + 1, window.record().pixelAddress(0, 0), 6}));
}

TEST(BlitDepth, TakesTheRoutineOfTheWindowsDepth) {
    StartedMemory memory;
    CleanGraphics graphics;
    constexpr struct {
        int depth;
        ShapeType type;
    } depths[] = {{4, ShapeType::Indexed4}, {8, ShapeType::Indexed8}, {15, ShapeType::Argb1555},
                  {16, ShapeType::Rgb565},  {24, ShapeType::Rgb888},  {32, ShapeType::Argb8888}};
    // Each shape has the type its window's depth takes without conversion. The count is in pixels
    // whatever their size: 4 x 2 = 8 at every depth.
    for (const auto& d : depths) {
        SCOPED_TRACE(d.depth);
        TestWindow window(4, 2, d.depth, 0);
        TestShape shape(d.type, 4, 2, {1});
        calls.clear();
        movdfl(shape.shape(), 0, 0, kRecordingRows);
        ASSERT_EQ(calls.size(), 1u) << "whole rows on both sides";
        EXPECT_EQ(calls[0].depth, d.depth);
        EXPECT_EQ(calls[0].count, 8);
    }
}

// Each corner value below 0 becomes 0, then each is limited to the window's width or height.
constexpr struct {
    const char* name;
    std::array<int, 4> asked;
    std::array<int32_t, 4> clip;  // minx, miny, maxx, maxy
} kClipRectCases[] = {
    {"far beyond every side gives the whole window", {-5, -5, 10000, 10000}, {0, 0, 20, 12}},
    {"inside is kept", {3, 4, 9, 10}, {3, 4, 9, 10}},
    {"the far corner exactly at the window's size", {0, 0, 20, 12}, {0, 0, 20, 12}},
    {"a corner beyond the size is pulled in", {21, 13, 25, 14}, {20, 12, 20, 12}},
    {"negative far corner becomes 0", {2, 2, -1, -1}, {2, 2, 0, 0}},
};

// The near corner is limited to the size as well, not just the far one, so (21, 13) becomes (20,
// 12) and leaves an empty rectangle. A far corner equal to the size is kept, since it is
// exclusive.
TEST(ClipRectangle, IsLimitedToTheWindow) {
    StartedMemory memory;
    TestWindow window(20, 12, 8, 0);
    for (const auto& c : kClipRectCases) {
        SCOPED_TRACE(c.name);
        setcliprect(c.asked[0], c.asked[1], c.asked[2], c.asked[3]);
        EXPECT_EQ((std::array{currentwindow.minx, currentwindow.miny, currentwindow.maxx, currentwindow.maxy}), c.clip);
    }
}

TEST(ClipRectangle, CornersTheWrongWayRoundDrawNothing) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(20, 20, 8, 0);
    TestShape shape(ShapeType::Indexed8, 10, 10, {1});
    // The setter limits each corner but does not swap them, so the blitter meets a rectangle of -6
    // by -6 and must take it as empty, not as a count.
    setcliprect(8, 8, 2, 2);
    calls.clear();
    movdfl(shape.shape(), 0, 0, kRecordingRows);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
