// Memory windows, the row space, pixels, clipped lines and fills, each rule pinned at its edges. Expected values are
// worked out by hand from the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Whole bytes a row, no alignment: (width x bits + 7) / 8, with 15 bits counted as 16.
constexpr struct {
    const char* name;
    // Width and depth are the inputs. The row length and the column offset below follow from them.
    int width;
    int depth;
    // Expected bytes a row. Five pixels of 4 bits are 20 bits, and (20 + 7) / 8 gives 3. Seven
    // pixels of 15 bits count as 7 x 16 = 112 bits, so 14.
    int32_t pitch;
    int column;
    // Byte in the row where `column` begins, rounded down: column 3 at 4 bits starts at bit 12,
    // which lies in byte 1. For depths under 8 the offset alone does not say which part of the
    // byte is meant.
    int32_t columnOffset;
} kWindowPitchCases[] = {
    {"four bits, odd width rounds up to a whole byte", 5, 4, 3, 3, 1},
    {"four bits, even width", 6, 4, 3, 5, 2},
    {"one bit, nine pixels take two bytes", 9, 1, 2, 7, 0},
    {"fifteen bits count as sixteen", 7, 15, 14, 3, 6},
    {"twenty-four bits, three bytes a pixel", 3, 24, 9, 2, 6},
    {"thirty-two bits", 2, 32, 8, 1, 4},
};

TEST(WindowGeometry, RowsAreWholeBytesAndColumnsAreBitOffsets) {
    // Declared first in each test, so it is destroyed last, after the windows and recorders
    // declared below it.
    StartedMemory memory;
    // The row space is set up before the first window is made and released only after the last one
    // is purged. The other tests that call createwindow keep the same order.
    initrow();
    for (const auto& c : kWindowPitchCases) {
        SCOPED_TRACE(c.name);
        WIND* window = createwindow(c.width, 4, c.depth, kMemLow);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->pitch, c.pitch);
        // Row entries start at 16, not 0, and grow by one pitch a row. With a pitch of 3, row 3 is
        // at 16 + 9 = 25.
        EXPECT_EQ(window->rowtable[0], 16);
        EXPECT_EQ(window->rowtable[3], 16 + 3 * c.pitch);
        EXPECT_EQ(window->coltable[c.column], c.columnOffset);
        // The depth is kept as it was given: a 15-bit window still says 15 here, although its
        // pitch was worked out with 16.
        EXPECT_EQ(window->bpp, c.depth);
        purgewindow(window);
    }
    freerow();
}

TEST(WindowGeometry, AFifteenBitWindowIsOfTheFifteenBitShapeType) {
    StartedMemory memory;
    initrow();
    WIND* window = createwindow(4, 2, 15, kMemLow);
    ASSERT_NE(window, nullptr);
    // The type is held both in the window record and in its shape, and the two must agree. Pitch
    // alone could not tell 15 bits from 16.
    EXPECT_EQ(window->type, ShapeType::Argb1555);
    EXPECT_EQ(window->shape().type(), ShapeType::Argb1555);
    purgewindow(window);
    freerow();
}

TEST(WindowGeometry, ADepthOfZeroIsTheDisplaysOrEightWithoutADisplay) {
    StartedMemory memory;
    initrow();
    WIND* window = createwindow(3, 2, 0, kMemLow);
    ASSERT_NE(window, nullptr);
    // No display has been opened here, so the fallback of 8 bits applies. One byte a pixel then
    // makes the pitch equal to the width, 3.
    EXPECT_EQ(window->bpp, 8);
    EXPECT_EQ(window->pitch, 3);
    EXPECT_EQ(window->type, ShapeType::Indexed8);
    purgewindow(window);
    freerow();
}

// Width 0..16384 and height 0..8192 pass the size check; beyond either, the dimensions are refused.
constexpr struct {
    const char* name;
    int width;
    int height;
    // Text that tells the two refusals apart. The call returns null for both, so the return value
    // alone would not show whether the size check or the allocation failed.
    const char* report;
} kWindowSizeCases[] = {
    {"widest and tallest pass the size check, then lack memory", 16384, 8192, "OUT OF MEMORY"},
    {"a pixel too wide", 16385, 1, "INVALID WINDOW DIMENSIONS"},
    {"a pixel too tall", 1, 8193, "INVALID WINDOW DIMENSIONS"},
    {"a negative width", -1, 1, "INVALID WINDOW DIMENSIONS"},
    {"a negative height", 1, -1, "INVALID WINDOW DIMENSIONS"},
};

// The first case needs 16384 x 8192 bytes, 128 MiB, at 8 bits a pixel. That it ends in the memory
// report proves both limits are themselves allowed.
TEST(WindowSize, IsCheckedBeforeTheMemoryIsAskedFor) {
    StartedMemory memory;
    initrow();
    for (const auto& c : kWindowSizeCases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so a report left from the case before cannot satisfy this
        // one.
        RecordedReports reports;
        EXPECT_EQ(createwindowadra(c.width, c.height, 8, kMemLow, true), nullptr);
        EXPECT_TRUE(reports.take(c.report));
    }
    freerow();
}

// Creation accepts a width of 0, while checkwindow demands at least 1. Code that creates a window
// must therefore not take a non-null result as proof that it can be selected.
TEST(WindowSize, AnEmptyWindowIsMadeButCannotBeSelected) {
    StartedMemory memory;
    initrow();
    WIND* window = createwindow(0, 3, 8, kMemLow);
    ASSERT_NE(window, nullptr);
    RecordedReports reports;
    // Turned on before the two checks, since the test also looks for the name of the failing field
    // in the report.
    errorreporting = true;
    EXPECT_FALSE(checkwindow(*window));
    EXPECT_FALSE(setcurrentwindow(window));
    EXPECT_TRUE(reports.contains("'width'"));
    // No window may stay current while its memory is purged, so the release comes first, then the
    // purge, then the row space.
    releasecurrentwindow();
    purgewindow(window);
    freerow();
}

// Every field passes at its bounds and fails one beyond.
TEST(WindowCheck, EachBoundHoldsAtItsEdge) {
    StartedMemory memory;
    initrow();
    WIND* window = createwindow(4, 4, 8, kMemLow);
    ASSERT_NE(window, nullptr);
    struct Edge {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and reach the
        // window only through their parameter.
        void (*change)(WIND&);
        bool passes;
    };
    // checkwindow tests ranges, not whether the fields fit each other: a 4 x 4 window passes with
    // its width set to 0x4000. Its height limit, 0x4000, is also higher than the 8192 that
    // creation accepts.
    const Edge edges[] = {
        {"widest", [](WIND& w) { w.width = 0x4000; }, true},
        {"a pixel too wide", [](WIND& w) { w.width = 0x4001; }, false},
        {"tallest", [](WIND& w) { w.height = 0x4000; }, true},
        {"a pixel too tall", [](WIND& w) { w.height = 0x4001; }, false},
        {"height one", [](WIND& w) { w.height = 1; }, true},
        {"height zero", [](WIND& w) { w.height = 0; }, false},
        {"deepest", [](WIND& w) { w.bpp = 32; }, true},
        {"a bit too deep", [](WIND& w) { w.bpp = 33; }, false},
        {"depth zero", [](WIND& w) { w.bpp = 0; }, false},
        {"highest type", [](WIND& w) { w.type = static_cast<ShapeType>(127); }, true},
        {"a type too high", [](WIND& w) { w.type = static_cast<ShapeType>(128); }, false},
        {"no type", [](WIND& w) { w.type = ShapeType::None; }, true},
        {"right clip edge at its limit", [](WIND& w) { w.maxx = 0x4000; }, true},
        {"right clip edge beyond", [](WIND& w) { w.maxx = 0x4001; }, false},
        {"left clip edge negative", [](WIND& w) { w.minx = -1; }, false},
        {"top clip edge negative", [](WIND& w) { w.miny = -1; }, false},
        {"bottom clip edge beyond", [](WIND& w) { w.maxy = 0x4001; }, false},
        {"a purged tag", [](WIND& w) { w.id = kPurgedWindowTag; }, false},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        // Each case alters a copy, so just one field differs from a valid window, and the original
        // keeps the tag and sizes it needs to be purged.
        WIND copy = *window;
        e.change(copy);
        RecordedReports reports;
        EXPECT_EQ(checkwindow(copy), e.passes);
    }
    purgewindow(window);
    freerow();
}

// ---------------------------------------------------------------------------------------------------------------------
// The row space, seen through an array of our own: head words are count, then reference count.

TEST(RowSpaceRuns, AFreeRunIsSplitOnlyWithEightEntriesToSpare) {
    StartedMemory memory;
    // Filled with -7, a value no head word or entry in this test should have, so the zero expected
    // in words[197] must have been written by the row space code.
    std::vector<int32_t> words(kSmallestRowSpaceWords, -7);
    setrowspace(words);
    // One free run of 202 entries: 202 = 194 + 8 is enough to split.
    const int32_t* run = allocrow(0, 1, 0, 194);
    // The pointer returned is to the first entry, just past the two head words.
    ASSERT_EQ(run, words.data() + 2);
    EXPECT_EQ(words[0], 194);
    EXPECT_EQ(words[1], 1);
    // Entry 193 is the last of the 194 and sits at word 2 + 193 = 195, so the next head begins at
    // 196.
    EXPECT_EQ(words[195], 193);
    // The new head takes two words out of the remainder: 202 - 194 - 2 = 6. The margin of eight
    // thus means that a leftover run holds at least six entries.
    EXPECT_EQ(words[196], 6) << "the rest is a free run of its own";
    EXPECT_EQ(words[197], 0);
    // Starting at 1000 keeps these requests from being met by sharing the run in use, which begins
    // with 0. They can succeed only from free entries.
    EXPECT_EQ(allocrow(1000, 1, 0, 7), nullptr) << "the leftover run holds only six";
    EXPECT_EQ(allocrow(1000, 1, 0, 6), words.data() + 198);

    // Setting the space again forgets the runs handed out before and makes one free run of 202
    // once more.
    setrowspace(words);
    ASSERT_EQ(allocrow(0, 1, 0, 195), words.data() + 2) << "202 is less than 195 + 8: the whole run is taken";
    EXPECT_EQ(allocrow(1000, 1, 0, 1), nullptr) << "nothing is left free";
}

TEST(RowSpaceRuns, ARunInUseIsSharedOnlyWhenItBeginsWithTheRequestedEntries) {
    StartedMemory memory;
    std::vector<int32_t> words(kSmallestRowSpaceWords, 0);
    setrowspace(words);
    const int32_t* first = allocrow(16, 10, 0, 5);  // 16, 26, 36, 46, 56
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(allocrow(16, 10, 0, 3), first) << "a shorter request that begins alike";
    // Sharing hands back the same pointer and raises the reference count, so each allocrow needs
    // its own removerow.
    EXPECT_EQ(words[1], 2);
    const int32_t* longer = allocrow(16, 10, 0, 6);
    EXPECT_NE(longer, first) << "a run too short is not shared";
    EXPECT_NE(allocrow(17, 10, 0, 3), first) << "another first entry";
    // The first entry, 16, agrees here and only the second differs, 27 against 26. Comparing first
    // entries alone would share the wrong run.
    EXPECT_NE(allocrow(16, 11, 0, 3), first) << "another step";
}

TEST(RowSpaceRuns, EntriesShiftArithmetically) {
    StartedMemory memory;
    std::vector<int32_t> words(kSmallestRowSpaceWords, 0);
    setrowspace(words);
    // The arguments are first value, step, shift and count. The step is added at full precision
    // and the shift is applied to each sum, not to the start or the step.
    const int32_t* run = allocrow(-5, 3, 1, 4);  // -5, -2, 1, 4 halved towards minus infinity
    ASSERT_NE(run, nullptr);
    // -5 shifted right by one is -3, whereas the division -5 / 2 would give -2. Rows above the
    // origin depend on this rounding.
    EXPECT_EQ(run[0], -3);
    EXPECT_EQ(run[1], -1);
    EXPECT_EQ(run[2], 0);
    EXPECT_EQ(run[3], 2);
}

TEST(RowSpaceRuns, AFreedRunJoinsTheFreeRunsOnBothSides) {
    StartedMemory memory;
    std::vector<int32_t> words(kSmallestRowSpaceWords, 0);
    setrowspace(words);
    // The three runs begin with 0, 1 and 2, so none can be shared and each takes 10 + 2 words of
    // its own.
    const int32_t* a = allocrow(0, 1, 0, 10);  // words 0..11
    const int32_t* b = allocrow(1, 1, 0, 10);  // words 12..23
    const int32_t* c = allocrow(2, 1, 0, 10);  // words 24..35, then a free run of 166 entries at 36
    ASSERT_EQ(c, words.data() + 26);
    // Three runs of twelve words leave 202 - 36 = 166 entries.
    ASSERT_EQ(words[36], 166);
    // Nothing merges yet, because the run after this one is still in use. Freeing b last leaves it
    // with a free neighbour on either side.
    removerow(a);
    removerow(c);  // merges with the free run after it: 10 + 2 + 166
    EXPECT_EQ(words[24], 178);
    EXPECT_EQ(words[25], 0);
    removerow(b);  // joins both: 10 + 2 + 10 + 2 + 178
    EXPECT_EQ(words[0], 202);
    EXPECT_EQ(words[1], 0);
    // A request for all 202 entries fits only if no head word is left standing between the merged
    // parts.
    EXPECT_NE(allocrow(5, 1, 0, 202), nullptr) << "the whole space is one free run again";
}

TEST(RowSpaceRuns, ARunStillSharedStaysInUseWhenOneReferenceGoes) {
    StartedMemory memory;
    std::vector<int32_t> words(kSmallestRowSpaceWords, 0);
    setrowspace(words);
    const int32_t* run = allocrow(0, 2, 0, 4);
    ASSERT_EQ(allocrow(0, 2, 0, 4), run);
    removerow(run);
    EXPECT_EQ(words[1], 1);
    // Entry 3 is 0 + 3 x 2 = 6. The entries must stay intact for the remaining holder, not just
    // the count.
    EXPECT_EQ(run[3], 6);
    removerow(run);
    EXPECT_EQ(words[1], 0);
}

// ---------------------------------------------------------------------------------------------------------------------
// Pixels.

TEST(PixelFormat, TwentyFourBitsWriteThreeBytesAndLeaveTheFourth) {
    StartedMemory memory;
    TestWindow window(3, 1, 24, 0);
    writepixel(1, 0, 0x00ABCDEF);
    // Pixel 0 is written after its neighbour on purpose. A four-byte write would put 0x11 into
    // byte 3, the low byte of pixel 1, and in the other order the second write would hide that.
    writepixel(0, 0, 0x11223344);
    const uint8_t* pixels = window.record().pixelAddress(0, 0);
    EXPECT_EQ(pixels[0], 0x44);
    EXPECT_EQ(pixels[1], 0x33);
    EXPECT_EQ(pixels[2], 0x22);
    EXPECT_EQ(pixels[3], 0xEF) << "the next pixel is not overwritten by the colour's top byte";
    EXPECT_EQ(readpixel(0, 0), 0x223344u);
    EXPECT_EQ(readpixel(1, 0), 0xABCDEFu);
    EXPECT_EQ(readpixel(2, 0), 0u);
}

TEST(PixelFormat, FourBitsTakeTheColoursLowNibbleOnly) {
    StartedMemory memory;
    TestWindow window(4, 1, 4, 0);
    writepixel(0, 0, 0xF3);
    writepixel(1, 0, 0x2C);
    // The even column is in the low nibble and the odd one in the high nibble: 3 and 0xC make
    // 0xC3. The second write must keep the nibble already there.
    EXPECT_EQ(*window.record().pixelAddress(0, 0), 0xC3);
    EXPECT_EQ(readpixel(0, 0), 3u);
    EXPECT_EQ(readpixel(1, 0), 0xCu);
}

TEST(PixelFormat, TheClipRectangleIsHalfOpen) {
    StartedMemory memory;
    TestWindow window(8, 8, 8, 0);
    setcliprect(2, 3, 5, 6);
    constexpr std::pair<int, int> inside[] = {{2, 3}, {4, 5}};
    // One pixel beyond each side: left, right, top and bottom. Column 5 and row 6 are the given
    // limits themselves and already lie outside.
    constexpr std::pair<int, int> outside[] = {{1, 3}, {5, 3}, {2, 2}, {2, 6}};
    for (const auto& [x, y] : inside) writepixel(x, y, 9);
    for (const auto& [x, y] : outside) writepixel(x, y, 9);
    for (const auto& [x, y] : inside) {
        EXPECT_EQ(readpixel(x, y), 9u) << x << "," << y;
    }
    EXPECT_EQ(readpixel(5, 3), 0u);
    // The rectangle is lifted before the outside pixels are read, so that the zeros speak for the
    // stored pixels and not for any clipping of the reads.
    resetcliprect();
    for (const auto& [x, y] : outside) {
        EXPECT_EQ(readpixel(x, y), 0u) << x << "," << y;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Line clipping, in a 20 x 20 window (edges 0, 0, 20, 20).

constexpr struct {
    const char* name;
    std::array<int, 4> line;
    bool left;
    // Compared only when `left` is true, so refused lines leave it empty.
    std::array<int, 4> clipped;
} kLineClipCases[] = {
    {"both inside is left as it is, even right to left", {15, 4, 2, 9}, true, {15, 4, 2, 9}},
    {"both right of the window", {20, 1, 25, 9}, false, {}},
    {"both left of the window", {-1, 1, -9, 9}, false, {}},
    {"both below the window", {1, 20, 9, 25}, false, {}},
    {"both above the window", {1, -1, 9, -4}, false, {}},
    {"crossing both sides, cut to the left edge and the last column", {-4, 1, 24, 15}, true, {0, 3, 19, 13}},
    {"given right to left, it comes back left to right", {24, 15, -4, 1}, true, {0, 3, 19, 13}},
    {"a negative quotient truncates towards zero", {-3, 10, 4, 0}, true, {4, 0, 0, 6}},
    {"crossing the top and the bottom", {2, -10, 12, 30}, true, {4, 0, 9, 19}},
    {"a vertical line through both edges", {3, -5, 3, 25}, true, {3, 0, 3, 19}},
    {"a line that passes outside the corner keeps nothing", {-10, 5, 5, -10}, false, {}},
};

// For the line from (-3, 10) to (4, 0), the height at column 0 is 10 + (-10 x 3) / 7 = 10 - 4 = 6;
// rounding down would give 5. The line outside the corner has one end to the left and one above,
// so no single edge rules it out and it is refused only after cutting.
TEST(LineClipEdges, CutsAtEachEdgeAndSaysWhetherAnythingIsLeft) {
    StartedMemory memory;
    TestWindow window(20, 20, 8, 0);
    for (const auto& c : kLineClipCases) {
        SCOPED_TRACE(c.name);
        // clipline changes its arguments in place, so it is given copies and the table stays as it
        // is.
        int x0 = c.line[0], y0 = c.line[1], x1 = c.line[2], y1 = c.line[3];
        EXPECT_EQ(clipline(x0, y0, x1, y1), c.left);
        if (c.left) {
            EXPECT_EQ((std::array{x0, y0, x1, y1}), c.clipped);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Lines, at depth 8 (direct), 16 (direct) and 24 (through writepixel).

using Points = std::vector<std::pair<int, int>>;

Points drawnPoints(const TestWindow& window) {
    Points points;
    const PixelValues values = window.pixels();
    for (size_t i = 0; i < values.size(); ++i) {
        // Only non-zero values count as drawn, so the colour must not be 0 and the background must
        // be. In a window 12 wide, index 14 is the point (2, 1).
        if (values[i] != 0)
            points.emplace_back(static_cast<int>(i) % window.record().width,
                                static_cast<int>(i) / window.record().width);
    }
    return points;
}

Points sortedByRow(Points points) {
    // Swapping each pair compares rows before columns, the order in which drawnPoints scans.
    // Sorting also means that the order of plotting is not tested, only the set of points.
    std::ranges::sort(points,
                      [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    return points;
}

// Not constexpr like the other tables, because Points is a vector and its heap memory cannot
// outlast constant evaluation.
const struct {
    const char* name;
    std::array<int, 4> line;
    // For (0, 0) to (4, 2) the points agree with an error that starts at 2, loses 2 a column, and
    // at zero steps down and gains 4: it steps at columns 1 and 3. Cutting comes before plotting,
    // so a line past column 11 ends there and, lacking its end point, stops at 10.
    Points plotted;
} kLineCases[] = {
    {"a shallow line steps down once its error reaches zero", {0, 0, 4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
    {"the same line drawn backwards steps at other places", {4, 2, 0, 0}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    {"a steep line", {0, 0, 1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    {"an equal slope is walked down the rows", {0, 0, 3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
    {"a single point draws nothing", {5, 5, 5, 5}, {}},
    {"a line from left of the window starts at column 0", {-10, 5, 3, 5}, {{0, 5}, {1, 5}, {2, 5}}},
    {"a line past the right edge stops before the last column", {9, 1, 100, 1}, {{9, 1}, {10, 1}}},
};

TEST(LinePlot, PlotsItsPointsWithoutTheEndPointAtEveryDepth) {
    StartedMemory memory;
    for (const int depth : {8, 16, 24}) {
        for (const auto& c : kLineCases) {
            SCOPED_TRACE(testing::Message() << c.name << " at depth " << depth);
            // A new window for each case, so points from an earlier line cannot be counted.
            TestWindow window(12, 8, depth, 0);
            drawline(c.line[0], c.line[1], c.line[2], c.line[3], 7);
            EXPECT_EQ(drawnPoints(window), sortedByRow(c.plotted));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Fills.

TEST(RectangleFill, FourBitsFillWholeBytesOnly) {
    StartedMemory memory;
    TestWindow window(8, 2, 4, 0);
    fillrect(0, 0, 3, 1, 0x5A);
    EXPECT_EQ(window.sketch(), "aa...... ........") << "three pixels fill one byte, the colour's low nibble in both";
}

// The fill's size is carried as a signed 16-bit number, so a negative or zero size draws nothing.
constexpr struct {
    const char* name;
    int width;
    int height;
    // One character a pixel, a dot for 0, with a space between rows.
    const char* sketch;
} kFillSizeCases[] = {
    {"65538 wide is 2 wide", 0x10002, 1, "33.... ......"},
    {"32768 wide is negative and draws nothing", 0x8000, 1, "...... ......"},
    {"32767 wide is clipped to the window", 0x7FFF, 1, "333333 ......"},
    {"65537 high is 1 high", 2, 0x10001, "33.... ......"},
    {"no rows draw nothing", 3, 0, "...... ......"},
    {"a negative width draws nothing", -2, 2, "...... ......"},
};

TEST(RectangleFill, TheSizeIsASixteenBitNumber) {
    StartedMemory memory;
    for (const auto& c : kFillSizeCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(6, 2, 8, 0);
        fillrect(0, 0, c.width, c.height, 3);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

TEST(RectangleFill, EachDepthRepeatsThePixelValueAcrossTheRectangle) {
    StartedMemory memory;
    constexpr struct {
        int depth;
        uint32_t colour;
        // The value read back, which is the colour cut to its low `depth` bits: 0xABCD1234 leaves
        // 0x1234 at 16 bits.
        uint32_t pixel;
    } depths[] = {
        {8, 0x1234, 0x34}, {16, 0xABCD1234, 0x1234}, {24, 0xFF123456, 0x123456}, {32, 0x89ABCDEF, 0x89ABCDEF}};
    for (const auto& d : depths) {
        SCOPED_TRACE(d.depth);
        TestWindow window(5, 3, d.depth, 0);
        // The last two numbers are width and height, not a corner. Five rows from row 1 run past
        // the window's three, so the fill must stop after row 2.
        fillrect(1, 1, 3, 5, d.colour);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(readpixel(x, 0), 0u);
            EXPECT_EQ(readpixel(x, 1), (x >= 1 && x <= 3) ? d.pixel : 0u) << x;
            EXPECT_EQ(readpixel(x, 2), (x >= 1 && x <= 3) ? d.pixel : 0u) << x;
        }
    }
}

TEST(RectangleOutline, AnyTwoOppositeCornersGiveTheSameOutline) {
    StartedMemory memory;
    TestWindow window(7, 5, 8, 0);
    // Unlike fillrect, this takes two corners, and both belong to the outline: columns 1 to 5 and
    // rows 1 to 3.
    drawrect(5, 3, 1, 1, 2);
    EXPECT_EQ(window.sketch(), "....... .22222. .2...2. .22222. .......");
    TestWindow dot(3, 3, 8, 0);
    // Drawing goes to the window made last, so the first sketch is checked before this one exists.
    // Equal corners give one pixel here, while drawline with equal ends draws nothing.
    drawrect(1, 1, 1, 1, 6);
    EXPECT_EQ(dot.sketch(), "... .6. ...");
}

TEST(RectangleOutline, ATwoRowOutlineHasNoSides) {
    StartedMemory memory;
    TestWindow window(4, 3, 8, 0);
    // Rows 0 and 1 are the top and bottom edges, which leaves no row between them for the sides.
    drawrect(0, 0, 3, 1, 1);
    EXPECT_EQ(window.sketch(), "1111 1111 ....");
}

}  // namespace
