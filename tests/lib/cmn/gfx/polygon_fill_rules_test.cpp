// Which pixels a flat or darkening polygon covers: columns from floor(left) up to but not including floor(right), rows
// from an edge's top row up to but not including its bottom row, edges stepping in 16.16 with the step rounded to
// nearest, the clip rectangle cutting the outline on its far sides, and the darkening rule of each depth. Expected
// pixels are worked out by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/polygon.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

struct PolygonFill : testing::Test {
    // Members are built in this order and destroyed in reverse, so the memory is started before
    // the graphics state is set up and outlives it.
    StartedMemory memory;
    CleanGraphics graphics;
};

using Points = std::vector<ScreenPoint>;

// The rows of a sketch, each as wide as the window, joined by spaces.
std::string rowsOf(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows) {
        // The space goes between rows and not after the last one, because expectCoverage works out
        // the window's size from the length of the text.
        if (!text.empty()) text += ' ';
        text += row;
    }
    return text;
}

// Half-open like the limits passed to setcliprect: {2, 1, 6, 4} admits columns 2 to 5 and rows 1
// to 3.
struct Clip {
    int x0, y0, x1, y1;
};

struct CoverageRow {
    const char* name;
    Points points;
    PolygonResult result;
    std::string sketch;  // colour 7 on 0; its rows give the window's size
    // When left out, setcliprect is not called and the window's own sides are the limits.
    std::optional<Clip> clip = std::nullopt;
};

void expectCoverage(const CoverageRow& row) {
    // The first space ends the first row, so its index is the width. A sketch therefore needs at
    // least two rows, for with a single one there is no space to find.
    const int width = static_cast<int>(row.sketch.find(' '));
    // Each row but the last carries a space, so adding one to the size makes every row width + 1
    // long. Seven rows of 12 give 90 characters, and 91 / 13 = 7.
    const int height = static_cast<int>(row.sketch.size() + 1) / (width + 1);
    // Each row gets a window of its own, made before its clip is set. A clip must not carry over:
    // in ClipRectangle, unclipped rows follow clipped ones and expect pixels beyond the earlier
    // limits.
    const TestWindow window(width, height, 8);
    if (row.clip) setcliprect(row.clip->x0, row.clip->y0, row.clip->x1, row.clip->y1);
    // The row's name is streamed into both checks, since the rows run in one loop and a failure
    // would not otherwise say which one it was.
    EXPECT_EQ(fillpoly(7, row.points), row.result) << row.name;
    EXPECT_EQ(window.sketch(), row.sketch) << row.name;
}

TEST_F(PolygonFill, FilledPixels) {
    // The two rounded edges pin the step from both sides. A step cut down to 43690 would put row 3
    // at 131070, short of the 131072 where column 2 begins; a step of -21846 would put row 3 of
    // the falling edge at 65534, in column 0 instead of 1. In the cut notch the left edge gains 3
    // / 7 a row, so row 2 runs from 0.86 to 2.5 and fills columns 0 and 1, while the uncut one
    // starts that row at 1.
    const CoverageRow rows[] = {
        {"a rectangle leaves its right column and bottom row",
         {{0, 0}, {10, 0}, {10, 5}, {0, 5}},
         PolygonResult::Drawn,
         rowsOf({"7777777777..", "7777777777..", "7777777777..", "7777777777..", "7777777777..", "............",
                 "............"})},
        {"the same rectangle the other way round",
         {{0, 5}, {10, 5}, {10, 0}, {0, 0}},
         PolygonResult::Drawn,
         rowsOf({"7777777777..", "7777777777..", "7777777777..", "7777777777..", "7777777777..", "............",
                 "............"})},
        {"all points on one row draw nothing",
         {{1, 3}, {9, 3}, {5, 3}},
         PolygonResult::Drawn,
         rowsOf({"............", "............", "............", "............", "............", "............",
                 "............"})},
        // left edge (0,0)-(4,6): step 4 << 16 / 6 = 43690.67, rounded to 43691; rows 0..5 start at x = 0, 0.67,
        // 1.33, 2.00002 (131073), 2.67, 3.33
        {"a left edge with a rounded-up step reaches column 2 on row 3",
         {{0, 0}, {8, 0}, {8, 6}, {4, 6}},
         PolygonResult::Drawn,
         rowsOf({"77777777....", "77777777....", ".7777777....", "..777777....", "..777777....", "...77777....",
                 "............"})},
        // left edge (2,0)-(0,6): step -(2 << 16) / 6 = -21845.33, rounded to -21845; row 3 at 131072 - 65535 = 65537
        {"a left edge with a rounded step falling back stays in column 1 on row 3",
         {{2, 0}, {8, 0}, {8, 6}, {0, 6}},
         PolygonResult::Drawn,
         rowsOf({"..777777....", ".7777777....", ".7777777....", ".7777777....", "77777777....", "77777777....",
                 "............"})},
        // (0,0) to (5,4) steps 1.25 a row, (0,0) to (5,10) steps 0.5; row 0 has no width, row 4 turns back up. The
        // window is 11 rows tall so that the bottom side does not cut the outline (a shorter one moves the slope)
        {"a notch in the upper side stops at the row where the outline turns back",
         {{0, 0}, {5, 10}, {10, 0}, {5, 4}},
         PolygonResult::TurnedBack,
         rowsOf({"............", "7...........", ".7..........", ".77.........", "............", "............",
                 "............", "............", "............", "............", "............"})},
        // the same notch in 7 rows: the bottom side cuts (0,0)-(5,10) at y = 7, x = 5 * 45875 / 65536 = 3.49998,
        // rounded to 3, so that edge steps 3 / 7 a row and row 2 starts in column 0
        {"a notch cut by the bottom side steps along the cut edge",
         {{0, 0}, {5, 10}, {10, 0}, {5, 4}},
         PolygonResult::TurnedBack,
         rowsOf({"............", "7...........", "77..........", ".77.........", "............", "............",
                 "............"})},
        {"a one-pixel square",
         {{3, 2}, {4, 2}, {4, 3}, {3, 3}},
         PolygonResult::Drawn,
         ".......... .......... ...7...... .......... .......... .........."},
        {"a triangle",
         {{0, 0}, {4, 0}, {0, 4}},
         PolygonResult::Drawn,
         rowsOf({"7777........", "777.........", "77..........", "7...........", "............", "............",
                 "............"})},
    };
    for (const CoverageRow& row : rows) expectCoverage(row);
}

TEST_F(PolygonFill, ClipRectangle) {
    // 8 x 5 windows clipped to columns 2..5 and rows 1..3, 10 x 6 ones to columns 3..7 and rows 1..4 (so that minx and
    // miny are told from 0 and maxx and maxy from the window's size), and 10 x 6 ones clipped by the window alone
    constexpr Clip kNarrow = {2, 1, 6, 4};
    // Against these limits the slanted triangle keeps columns 3 to 5 on row 1, 3 to 4 on row 2 and
    // 3 alone on row 3. Row 4 would run from 3 to 3 and is empty, though it lies inside the clip.
    constexpr Clip kInner = {3, 1, 8, 5};
    // The narrow cases sit on either side of a limit. At the right limit 6, a box starting at 6 is
    // rejected and one starting at 5 paints column 5. At the left limit 2, a box ending at 2 has
    // no width left, while one ending at 3 paints column 2. Being cut to a line reports
    // NothingDrawn, unlike an outline that was flat from the start.
    const CoverageRow rows[] = {
        {"smallest x at the right limit is outside",
         {{6, 1}, {9, 1}, {9, 3}, {6, 3}},
         PolygonResult::NothingDrawn,
         rowsOf({"........", "........", "........", "........", "........"}),
         kNarrow},
        {"one column left of the right limit is drawn",
         {{5, 1}, {9, 1}, {9, 3}, {5, 3}},
         PolygonResult::Drawn,
         rowsOf({"........", ".....7..", ".....7..", "........", "........"}),
         kNarrow},
        {"largest x left of the left limit is outside",
         {{0, 1}, {1, 1}, {1, 3}, {0, 3}},
         PolygonResult::NothingDrawn,
         rowsOf({"........", "........", "........", "........", "........"}),
         kNarrow},
        {"largest x at the left limit clips to nothing",
         {{0, 1}, {2, 1}, {2, 3}, {0, 3}},
         PolygonResult::NothingDrawn,
         rowsOf({"........", "........", "........", "........", "........"}),
         kNarrow},
        {"largest x one past the left limit draws its column",
         {{0, 1}, {3, 1}, {3, 3}, {0, 3}},
         PolygonResult::Drawn,
         rowsOf({"........", "..7.....", "..7.....", "........", "........"}),
         kNarrow},
        {"smallest y at the bottom limit is outside",
         {{2, 4}, {5, 4}, {5, 5}, {2, 5}},
         PolygonResult::NothingDrawn,
         rowsOf({"........", "........", "........", "........", "........"}),
         kNarrow},
        {"largest y above the top limit is outside",
         {{2, -3}, {5, -3}, {5, 0}, {2, 0}},
         PolygonResult::NothingDrawn,
         rowsOf({"........", "........", "........", "........", "........"}),
         kNarrow},
        {"a rectangle over the whole window fills only the clip rectangle",
         {{-5, -5}, {20, -5}, {20, 20}, {-5, 20}},
         PolygonResult::Drawn,
         rowsOf({"........", "..7777..", "..7777..", "..7777..", "........"}),
         kNarrow},
        {"partly right of the window",
         {{7, 0}, {14, 0}, {14, 2}, {7, 2}},
         PolygonResult::Drawn,
         ".......777 .......777 .......... .......... .......... .........."},
        {"through the top and the bottom",
         {{1, -3}, {3, -3}, {3, 10}, {1, 10}},
         PolygonResult::Drawn,
         ".77....... .77....... .77....... .77....... .77....... .77......."},
        {"starting at the right edge",
         {{10, 0}, {14, 0}, {14, 3}, {10, 3}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"starting at the bottom edge",
         {{0, 6}, {4, 6}, {4, 9}, {0, 9}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"ending a row above the top",
         {{0, -5}, {4, -5}, {4, -1}, {0, -1}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"ending a column left of the window",
         {{-5, 0}, {-1, 0}, {-1, 3}, {-5, 3}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"ending on the left edge is clipped to a line",
         {{-5, 0}, {0, 0}, {0, 3}, {-5, 3}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"smallest x a column before minx is cut there",
         {{2, 2}, {5, 2}, {5, 4}, {2, 4}},
         PolygonResult::Drawn,
         ".......... .......... ...77..... ...77..... .......... ..........",
         kInner},
        {"a row at miny reaches in",
         {{4, -1}, {6, -1}, {6, 2}, {4, 2}},
         PolygonResult::Drawn,
         ".......... ....77.... .......... .......... .......... ..........",
         kInner},
        // Row r of the unclipped triangle runs from 0 to 7 - r: cut at minx, its rows narrow to nothing at the edge.
        {"a slanted edge cut at minx",
         {{0, 0}, {7, 0}, {0, 7}},
         PolygonResult::Drawn,
         ".......... ...777.... ...77..... ...7...... .......... ..........",
         kInner},
    };
    for (const CoverageRow& row : rows) expectCoverage(row);
}

TEST_F(PolygonFill, ClippedEdgesKeepTheirSlope) {
    // A cut has to move both coordinates of the new corner along the edge. The side x = 16 - y
    // enters the 12-column window at (12, 4), so rows 0 to 4 are full and rows 5 and 6 end at 11
    // and 10; pulling (16, 0) straight to (12, 0) would change the slope and shorten those rows.
    const CoverageRow rows[] = {
        // (-4,0), (4,0), (-4,8) meets column 0 at row 4: the outline is (0,0), (4,0), (0,4)
        {"a triangle cut by the left side fills column 0",
         {{-4, 0}, {4, 0}, {-4, 8}},
         PolygonResult::Drawn,
         rowsOf({"7777........", "777.........", "77..........", "7...........", "............", "............",
                 "............"})},
        // the long side is x = 16 - y; the window's right and bottom sides cut it at (12,4) and (9,7)
        {"a triangle cut by the right and bottom sides",
         {{0, 0}, {16, 0}, {0, 16}},
         PolygonResult::Drawn,
         rowsOf({"777777777777", "777777777777", "777777777777", "777777777777", "777777777777", "77777777777.",
                 "7777777777.."})},
    };
    for (const CoverageRow& row : rows) expectCoverage(row);
}

TEST_F(PolygonFill, NeighboursSharingADiagonalPaintEachPixelOnce) {
    RemapTable plusOne;
    // Turns the shade table into a counter: a pixel starting at 0 ends at the number of times it
    // was darkened, so a gap shows as 0 and an overlap as 2.
    for (int i = 0; i < kPaletteSize; ++i) plusOne[i] = static_cast<uint8_t>(i + 1);
    setshadetable(plusOne);
    const TestWindow window(9, 7, 8);
    EXPECT_EQ(darkenpoly(Points{{0, 0}, {8, 0}, {0, 6}}), PolygonResult::Drawn);
    // The diagonal is the exclusive right side of the first triangle and the inclusive left side
    // of this one. On row 1 it stands at 8 - 4 / 3 = 6.67, so the first paints columns 0 to 5 and
    // this one 6 and 7. Both must reach the same rounded position on each row, or pixels along the
    // seam would be missed or darkened twice.
    EXPECT_EQ(darkenpoly(Points{{8, 0}, {8, 6}, {0, 6}}), PolygonResult::Drawn);
    EXPECT_EQ(window.sketch(),
              rowsOf({"11111111.", "11111111.", "11111111.", "11111111.", "11111111.", "11111111.", "........."}));
}

TEST_F(PolygonFill, DarkeningByWindowDepth) {
    struct Row {
        const char* name;
        int depth;
        uint32_t background;
        uint32_t inside;
    };
    // The case 0xFFFF at 15 bits has the unused top bit set and expects 0x3DEF, the same as
    // 0x7FFF, so that bit must not slide into the red field when the pixel is halved.
    const Row rows[] = {
        {"8 bits go through the shade table", 8, 5, 9},
        {"15 bits halve each component", 15, 0x7FFF, 0x3DEF},
        {"15 bits halve with the top bit cleared", 15, 0xFFFF, 0x3DEF},
        {"16 bits halve each component", 16, 0xFFFF, 0x7BEF},
        {"16 bits halve an odd mix", 16, 0x0841, 0x0020},  // red 1, green 2, blue 1 -> 0, 1, 0
        {"32 bits halve each byte", 32, 0xFFFFFFFF, 0x7F7F7F7F},
        {"32 bits halve a colour", 32, 0x80402010, 0x40201008},
        {"24 bits are not drawn", 24, 0x808080, 0x808080},
    };
    RemapTable shade;
    for (int i = 0; i < kPaletteSize; ++i) shade[i] = static_cast<uint8_t>(i);
    // The only entry that changes its value. Arithmetic halving would turn 5 into 2, so reading 9
    // proves that the table was used.
    shade[5] = 9;
    setshadetable(shade);
    for (const Row& row : rows) {
        const TestWindow window(6, 4, row.depth, row.background);
        // The colour is passed but must not show up in a pixel, as shadepoly darkens what is
        // already there.
        shadepoly(0x12345, Points{{1, 1}, {4, 1}, {4, 3}, {1, 3}});
        // Pixels (1, 1) and (3, 2) are opposite corners of the covered area, the first and last
        // painted; the later probes step just past its right column and bottom row. For the 24-bit
        // row inside equals background, so the same probes show that nothing was drawn.
        EXPECT_EQ(readpixel(1, 1), row.inside) << row.name;
        EXPECT_EQ(readpixel(3, 2), row.inside) << row.name;
        EXPECT_EQ(readpixel(4, 1), row.background) << row.name << ": the right column";
        EXPECT_EQ(readpixel(1, 3), row.background) << row.name << ": the bottom row";
        EXPECT_EQ(readpixel(0, 0), row.background) << row.name;
    }
}

TEST_F(PolygonFill, IdentityShadeTableLeavesPixels) {
    RemapTable identity;
    for (int i = 0; i < kPaletteSize; ++i) identity[i] = static_cast<uint8_t>(i);
    setshadetable(identity);
    const TestWindow window(6, 4, 8, 0x42);
    // The right and bottom corners equal the window's size, and being exclusive they cover all 6 x
    // 4 = 24 pixels.
    darkenpolyv({{0, 0}, {6, 0}, {6, 4}, {0, 4}});
    EXPECT_EQ(window.pixels(), PixelValues(24, 0x42));
}

TEST_F(PolygonFill, FillingByWindowDepth) {
    struct Row {
        int depth;
        uint32_t colour;
    };
    // 0x8421 has its top bit set at 15 bits and is expected back unchanged: filling stores the
    // colour as given, whereas darkening clears that bit.
    const Row rows[] = {{8, 0xC3}, {15, 0x8421}, {16, 0xF81F}, {32, 0x11223344}};
    for (const Row& row : rows) {
        const TestWindow window(5, 3, row.depth);
        EXPECT_EQ(fillpolyv(row.colour, {{1, 0}, {4, 0}, {4, 2}, {1, 2}}), PolygonResult::Drawn) << row.depth;
        // Pixels are listed row by row. Columns 0 and 4 and the whole of row 2 stay 0, which shows
        // the run's start, its exclusive end and the exclusive bottom row at each pixel size.
        EXPECT_EQ(window.pixels(), (PixelValues{0, row.colour, row.colour, row.colour, 0, 0, row.colour, row.colour,
                                                row.colour, 0, 0, 0, 0, 0, 0}))
            << row.depth;
    }
    const TestWindow deep(5, 3, 24, 0x010203);
    // Covers the whole window in a colour unlike the background, so an unchanged picture can only
    // mean that no pixel was written.
    fillpoly(0xFFFFFF, Points{{0, 0}, {5, 0}, {5, 3}, {0, 3}});
    EXPECT_EQ(deep.pixels(), PixelValues(15, 0x010203)) << "a 24-bit window is not drawn";
}

TEST_F(PolygonFill, DarkenModeIgnoresTheColour) {
    // The braces zero the other entries. Entry 0 becomes 3 and entry 3 stays 0, so a pixel
    // darkened twice would fall back to 0 and fail the check.
    RemapTable shade{};
    shade[0] = 3;
    setshadetable(shade);
    const TestWindow window(4, 2, 8);
    EXPECT_EQ(linpolyfill(0x77, Points{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, FillMode::Darken), PolygonResult::Drawn);
    EXPECT_EQ(window.pixels(), (PixelValues{3, 3, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PolygonFill, PointAddressesDrawAsThePoints) {
    const ScreenPoint corners[] = {{0, 0}, {4, 0}, {0, 4}};
    // The entry takes an array of addresses, so the points themselves have to stay alive until the
    // call returns.
    const ScreenPoint* addresses[] = {&corners[0], &corners[1], &corners[2]};
    const TestWindow window(12, 7, 8);
    EXPECT_EQ(linpolyfillptr(7, addresses, FillMode::Colour), PolygonResult::Drawn);
    EXPECT_EQ(window.sketch(), rowsOf({"7777........", "777.........", "77..........", "7...........", "............",
                                       "............", "............"}));
}

TEST_F(PolygonFill, NeighboursSharingAnUprightEdgeDarkenItOnce) {
    TestWindow window(10, 2, 16, 0xFFFF);
    EXPECT_EQ(darkenpoly(Points{{0, 0}, {5, 0}, {5, 2}, {0, 2}}), PolygonResult::Drawn);
    EXPECT_EQ(darkenpoly(Points{{5, 0}, {10, 0}, {10, 2}, {5, 2}}), PolygonResult::Drawn);
    // Column 5 is the first box's exclusive right side and the second one's left. A column
    // darkened twice would read 0x39E7, and one missed by both would still be 0xFFFF.
    for (const uint32_t pixel : window.pixels()) EXPECT_EQ(pixel, 0x7BEFU);
}

TEST_F(PolygonFill, DarkensEightBitRunsOfEveryLengthThroughTheShadeTable) {
    // Long runs and short ones, from an even and an odd column, so that every way through a run is taken, the unaligned
    // head of a run too.
    TestWindow window(16, 2, 8, 9);
    setshadetable(halvingTable());
    for (const int start : {0, 1}) {
        for (const int width : {1, 3, 4, 9, 10, 13}) {
            SCOPED_TRACE(testing::Message() << "from " << start << ", " << width << " wide");
            // The window is shared by all the runs, so it is reset each time; otherwise pixels
            // already at 4 would be halved again to 2.
            clearwindow(9);
            // The colour 0 is unused here. The longest run from column 1 ends before column 14, so
            // the 16-column window does not cut a run short.
            shadepoly(0, Points{{start, 0}, {start + width, 0}, {start + width, 1}, {start, 1}});
            const PixelValues pixels = window.pixels();
            for (int x = 0; x < 16; ++x) {
                // The halving table turns 9 into 4. Checking each column by number tells a run
                // that starts or ends one byte off from one with a hole in it.
                EXPECT_EQ(pixels[x], x >= start && x < start + width ? 4U : 9U) << "column " << x;
            }
            // Index 16 is column 0 of row 1, the first byte after the painted row; the window has
            // two rows so that this check has a pixel to read.
            EXPECT_EQ(pixels[16], 9U) << "the next row is not touched";
        }
    }
}

TEST_F(PolygonFill, TheOtherEntriesChooseTheirMode) {
    // One row of four pixels gives each of the three entries a column of its own, and the last
    // column stays as it was.
    TestWindow window(4, 1, 16, 0xFFFF);
    const ScreenPoint a{0, 0}, b{1, 0}, c{1, 1}, d{0, 1};
    // The corners are separate variables, so the outline has to be read through the addresses and
    // not as one block of points.
    const ScreenPoint* corners[] = {&a, &b, &c, &d};
    EXPECT_EQ(linpolyfillptr(0x1234, corners, FillMode::Colour), PolygonResult::Drawn);
    // Passes the same colour as the fill above but has to leave 0x7BEF, the halved background.
    EXPECT_EQ(shadepolyv(0x1234, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}), PolygonResult::Drawn);
    EXPECT_EQ(darkenpolyv({{2, 0}, {3, 0}, {3, 1}, {2, 1}}), PolygonResult::Drawn);
    EXPECT_EQ(window.pixels(), (PixelValues{0x1234, 0x7BEF, 0x7BEF, 0xFFFF})) << "the colour is unused when darkening";
}

TEST_F(PolygonFill, TooManyPointsOrNoneDrawNothing) {
    const TestWindow window(2, 1, 8);
    // One point over the limit. The points lie inside the window, so the clip limits give no
    // reason to reject them, and an outline on a single row otherwise reports Drawn; NothingDrawn
    // here speaks for the count.
    EXPECT_EQ(fillpoly(3, std::vector<ScreenPoint>(kMaxPolygonPoints + 1, {1, 0})), PolygonResult::NothingDrawn);
    // An empty outline has no first point to start from and must be turned away in the same
    // manner, with no pixel changed.
    EXPECT_EQ(fillpoly(3, {}), PolygonResult::NothingDrawn);
    EXPECT_EQ(window.pixels(), (PixelValues{0, 0}));
}

}  // namespace
