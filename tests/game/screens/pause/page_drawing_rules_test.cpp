// The pause menus' texture pages as the menus use them: which page a new one takes, how an 8-bit shape's colours
// become the page's 4444 pixels at the shape's own place, how shapes are found by id, and which way each drawing goes
// (through the card, or straight into the window).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/screens/pause/texture_pages.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_states.h"
#include "tests/game/screens/pause/pause_art_record.h"
#include "tests/support/drawing.h"
#include "tests/support/shape_file.h"
#include "tests/support/started_library.h"

namespace {

// Builds small texture pages in memory and draws from them, checking page contents, drawing calls
// sent to the card and pixels left in a window. A page goes through a fixed order:
// FETEX_createpage takes a slot, FETEX_addshape converts a shape's pixels into the image, and
// FETEX_uploadpages makes the texture that card drawings use. The pages, pauseArt and glaven are
// global, so they are reset before use, and settings for a case come after the reset. pauseArt
// plays both roles: it tells the code which machine and pause it is in, and it collects what the
// card was given.
constexpr int kPageWidth = 4;
// Width and height differ, so a mix-up of the two shows in the size checks and in the row
// arithmetic of pagePixel.
constexpr int kPageHeight = 3;

// A colour table of all 256 entries, each entry's value given by the case.
PixelValues tableOf(uint32_t first, uint32_t middle, uint32_t last) {
    // Entries 1 to 254 share the middle value, so pixel 254 shows how the last ordinary index is
    // treated, right beside 255, which some tables treat differently.
    PixelValues entries(256, middle);
    entries[0] = first;
    entries[255] = last;
    return entries;
}

// The memory is a member, so it exists before the constructor body resets the pages and is still
// there when the destructor body frees them. The fresh pauseArt stands for a machine with a card;
// a test that wants none switches hardware off itself, before it creates its page.
struct PageCase : testing::Test {
    StartedMemory memory;
    PageCase() {
        pauseArt = {};
        FETEX_resetpages();
    }
    ~PageCase() override { FETEX_freepages(); }
};

// One pixel of the page, as the card will show it.
uint16_t pagePixel(int32_t page, int x, int y) {
    // With a width of 4, pixel (3, 1) is index 1 * 4 + 3 = 7. The at() throws for an index past
    // the image, also for a page without one, but an x beyond the width would quietly read the
    // next row.
    return FETEX_page(page).image.at(static_cast<size_t>(y * FETEX_page(page).width + x));
}

// ---------------------------------------------------------------------------------------------------------------------
// Which page a new page takes.

TEST_F(PageCase, ANewPageTakesTheFirstFreeOne) {
    EXPECT_EQ(FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444), 0) << "both free: page 0";
    EXPECT_EQ(FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444), 1) << "page 0 taken: page 1";
    // Page 1 stays in use while page 0 is given back, so the next page shows that the search
    // starts from the lowest slot again and does not go on after the last one taken.
    FETEX_freepage(0);
    EXPECT_TRUE(FETEX_page(0).free);
    EXPECT_FALSE(FETEX_page(1).free);
    EXPECT_EQ(FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444), 0) << "page 0 freed again";
}

TEST_F(PageCase, ANewPageKeepsItsSizeAndFormatAndStartsEmptyAndBlack) {
    // The texture row is 5 rather than 0, so that a value that was never stored cannot pass for
    // the one given.
    const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 5, PixelFormatCode::Argb4444);
    const TexturePage& made = FETEX_page(page);
    EXPECT_EQ(made.width, kPageWidth);
    EXPECT_EQ(made.height, kPageHeight);
    EXPECT_EQ(made.textureRow, 5);
    EXPECT_EQ(made.format, PixelFormatCode::Argb4444);
    EXPECT_FALSE(made.free);
    EXPECT_FALSE(made.active);
    EXPECT_EQ(made.shapeCount, 0);
    // The size is asserted first because the loop below would pass without checking anything on an
    // empty image.
    ASSERT_EQ(made.image.size(), static_cast<size_t>(kPageWidth * kPageHeight)) << "with a card, a 16-bit image";
    for (const uint16_t pixel : made.image) EXPECT_EQ(pixel, 0);
}

TEST_F(PageCase, ANewPageWithAShapeFileTakesEveryShapeInItsOrder) {
    TestShape first(ShapeType::Indexed8, 1, 1, {0});
    TestShape second(ShapeType::Indexed8, 1, 1, {0});
    TestShape third(ShapeType::Indexed8, 1, 1, {0});
    // The page's shapes point into these bytes, so the buffer has to stay alive and unmoved for as
    // long as the page is looked at.
    Bytes bytes = testShapeFile({{"AAAA", &first}, {"BBBB", &second}, {"CCCC", &third}});
    ShapeFile* file = asShapeFile(bytes);
    ASSERT_NE(file, nullptr);
    const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444, file);
    EXPECT_EQ(FETEX_page(page).shapeCount, 3);
    // In directory order: each shape's width is told apart by its place in the file.
    const uint8_t* start = bytes.data();
    ASSERT_NE(FETEX_page(page).shapes[0], nullptr);
    // The shapes are all 1 x 1 and alike, so only their offsets in the one buffer can tell them
    // apart; rising offsets mean that the file's order was kept.
    EXPECT_LT(FETEX_page(page).shapes[0]->bytes() - start, FETEX_page(page).shapes[1]->bytes() - start);
    EXPECT_LT(FETEX_page(page).shapes[1]->bytes() - start, FETEX_page(page).shapes[2]->bytes() - start);
}

TEST_F(PageCase, WithoutACardAPageHasNoImageAndAShapeIsOnlyRecorded) {
    // This has to come before FETEX_createpage, since the image is given or left out when the page
    // is made.
    pauseArt.hardware = false;
    TestShape shape = TestShape(ShapeType::Indexed8, 1, 1, {0}).withTable(ShapeType::ClutRgb, tableOf(0, 0, 0));
    const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
    EXPECT_TRUE(FETEX_page(page).image.empty());
    // The shape still gets its index and its id without an image to convert into, so finding
    // shapes by id does not depend on a card.
    EXPECT_EQ(FETEX_addshape(page, shape.shape(), 3), 0);
    EXPECT_EQ(FETEX_page(page).shapeCount, 1);
    EXPECT_EQ(FETEX_page(page).ids[0], 3u);
}

// ---------------------------------------------------------------------------------------------------------------------
// Shapes found by their ids.

TEST_F(PageCase, AShapeIsFoundByTheFirstOfItsIdAndAMissingIdByMinusOne) {
    const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
    EXPECT_EQ(FETEX_findshape(page, 7), -1) << "an empty page";
    // Id 0 is also what a shape added without an id gets. The search therefore has to stop at the
    // page's shape count: an unused slot that holds 0 must not count as a match.
    EXPECT_EQ(FETEX_findshape(page, 0), -1) << "an empty page has no shape of id 0 either";
    TestShape shape = TestShape(ShapeType::Indexed8, 1, 1, {0}).withTable(ShapeType::ClutRgb, tableOf(0, 0, 0));
    // The same shape is added four times. Nothing is merged, neither the repeated shape nor the
    // repeated id 7: each call returns the next index, 0 to 3.
    EXPECT_EQ(FETEX_addshape(page, shape.shape(), 7), 0);
    EXPECT_EQ(FETEX_addshape(page, shape.shape(), 9), 1);
    EXPECT_EQ(FETEX_addshape(page, shape.shape(), 7), 2);
    EXPECT_EQ(FETEX_addshape(page, shape.shape()), 3) << "a shape added without an id";
    EXPECT_EQ(FETEX_page(page).ids[3], 0u) << "has id 0";
    EXPECT_EQ(FETEX_page(page).shapeCount, 4);
    EXPECT_EQ(FETEX_findshape(page, 7), 0) << "the first of two with the id";
    EXPECT_EQ(FETEX_findshape(page, 9), 1);
    EXPECT_EQ(FETEX_findshape(page, 8), -1);
    EXPECT_EQ(FETEX_findshape(page, 0), 3) << "the shape without an id";
}

// ---------------------------------------------------------------------------------------------------------------------
// The colours of a shape in the page.

struct ConversionCase {
    const char* name;
    ShapeType table;
    // In a three-byte table red is the lowest byte: 0x563412 is red 0x12, green 0x34, blue 0x56,
    // whose top four bits 1, 3 and 5 behind an opaque F give 0xF135.
    uint32_t firstEntry, middleEntry, lastEntry;  // as the table stores them
    // Low bits are cut, not rounded: 0x0F0F0F0F becomes 0x0000. Pixel 255 loses its alpha only
    // with a three-byte table, where 0xEFCDAB becomes 0x0ACE; with a four-byte table 0x10203040
    // simply becomes 0x1234.
    uint16_t first, middle, last;                 // pixels 0, 254 and 255 in the page
};

// Entries of three bytes are given red lowest; entries of four bytes as 0xAARRGGBB, stored blue first.
constexpr ConversionCase kConversionCases[] = {
    {"three bytes: opaque, the top four bits of red, green and blue", ShapeType::ClutRgb, 0x563412, 0x0FF01F, 0xEFCDAB,
     0xF135, 0xF1F0, 0x0ACE},
    {"three bytes: pixel 255 is see-through but keeps its colour", ShapeType::ClutRgb, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
     0xFFFF, 0xFFFF, 0x0FFF},
    {"four bytes: alpha, red, green and blue from the entry", ShapeType::ClutArgb, 0x80FF4020, 0x0F0F0F0F, 0x10203040,
     0x8F42, 0x0000, 0x1234},
    {"four bytes: pixel 255 keeps the entry's own alpha", ShapeType::ClutArgb, 0xFFFFFFFF, 0xF0E0D0C0, 0xFFFFFFFF,
     0xFFFF, 0xFEDC, 0xFFFF},
    {"any other table: the pixel is black and see-through", ShapeType::Clut565, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0},
};

TEST_F(PageCase, AShapesColoursBecomeTheTopFourBitsOfEachChannel) {
    for (const ConversionCase& c : kConversionCases) {
        SCOPED_TRACE(c.name);
        // All pages are free again for each case, so the cases cannot use up the pages or see
        // pixels left by the one before.
        FETEX_resetpages();
        // Pixels 0, 254 and 255 of the table on the page's middle row.
        TestShape shape = TestShape(ShapeType::Indexed8, 3, 1, {0, 254, 255})
                              .withTable(c.table, tableOf(c.firstEntry, c.middleEntry, c.lastEntry));
        // The position is set before FETEX_addshape, because the pixels are written into the image
        // during that call. From column 1, three pixels fill columns 1 to 3 and end exactly at the
        // page's right edge.
        shape.shape().setPosition(1, 1);
        const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
        FETEX_addshape(page, shape.shape());
        EXPECT_EQ(pagePixel(page, 1, 1), c.first);
        EXPECT_EQ(pagePixel(page, 2, 1), c.middle);
        EXPECT_EQ(pagePixel(page, 3, 1), c.last);
        EXPECT_EQ(pagePixel(page, 0, 1), 0) << "left of the shape";
        // The rows above and below must still be black, so a shape written a row off, or one pixel
        // too far, is noticed.
        for (int x = 0; x < kPageWidth; ++x) {
            EXPECT_EQ(pagePixel(page, x, 0), 0) << "above the shape, column " << x;
            EXPECT_EQ(pagePixel(page, x, 2), 0) << "below the shape, column " << x;
        }
        FETEX_freepages();
    }
}

TEST_F(PageCase, AShapeOfPixel255AloneIsAFullySeeThroughRectangle) {
    // The single value 255 fills all four pixels of the 2 x 2 shape. Entry 0 is opaque black in
    // this table, so a pixel that came out as index 0 would fail.
    TestShape shape =
        TestShape(ShapeType::Indexed8, 2, 2, {255}).withTable(ShapeType::ClutRgb, tableOf(0, 0, 0xFFFFFF));
    const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
    FETEX_addshape(page, shape.shape());
    for (int y = 0; y < 2; ++y) {
        // Only the alpha is compared, by shifting the 12 colour bits away: the white entry leaves
        // 0x0FFF, which is see-through but not 0.
        for (int x = 0; x < 2; ++x) EXPECT_EQ(pagePixel(page, x, y) >> 12, 0) << x << "," << y;
    }
}

// Each shape row lands a page row lower, at the shape's own column; a second shape at its own place.
TEST_F(PageCase, EachShapeRowLandsOnePageRowLowerAtTheShapesPlace) {
    // The blues 1 to 4 lie below the four bits that are kept, so all four pixels become 0xF000.
    // The expected page therefore shows where the square lies, while the dot's blue 0x50 gives
    // 0xF005 and stands apart from it.
    TestShape square = TestShape(ShapeType::Indexed8, 2, 2, {1, 2, 3, 4})
                           .withTable(ShapeType::ClutArgb, {0, 0xF0000001, 0xF0000002, 0xF0000003, 0xF0000004});
    // At (2, 1) the 2 x 2 square covers columns 2 and 3 of rows 1 and 2, right up to the page's
    // last corner.
    square.shape().setPosition(2, 1);
    TestShape dot = TestShape(ShapeType::Indexed8, 1, 1, {1}).withTable(ShapeType::ClutArgb, {0, 0xF0000050});
    dot.shape().setPosition(0, 0);
    const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
    FETEX_addshape(page, square.shape());
    FETEX_addshape(page, dot.shape());
    const uint16_t expected[kPageHeight][kPageWidth] = {
        {0xF005, 0, 0, 0},
        {0, 0, 0xF000, 0xF000},
        {0, 0, 0xF000, 0xF000},
    };
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) EXPECT_EQ(pagePixel(page, x, y), expected[y][x]) << x << "," << y;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Upload, deactivation and freeing.

TEST_F(PageCase, AnUploadMakesEveryPageInUseActiveAndNoFreeOne) {
    const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
    FETEX_uploadpages();
    EXPECT_TRUE(FETEX_page(page).active);
    EXPECT_NE(FETEX_page(page).texture, nullptr) << "a texture of its own";
    // After the reset in the fixture only one page has been taken, so 1 - page is the free one
    // whichever index was returned.
    EXPECT_FALSE(FETEX_page(1 - page).active) << "a free page is not uploaded";
    EXPECT_EQ(FETEX_page(1 - page).texture, nullptr);
}

TEST_F(PageCase, DeactivatingLeavesFreePagesAndImagesAsTheyWere) {
    TestShape shape = TestShape(ShapeType::Indexed8, 1, 1, {1}).withTable(ShapeType::ClutArgb, {0, 0xF0000050});
    const int32_t page = FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
    FETEX_addshape(page, shape.shape());
    FETEX_uploadpages();
    // Deactivating ends only the page's life on the card. The slot, shapes and image stay, which
    // is why the upload further down can make the page active again without adding the shapes
    // anew.
    FETEX_deactivatepages();
    EXPECT_FALSE(FETEX_page(page).active);
    EXPECT_FALSE(FETEX_page(page).free) << "still in use";
    EXPECT_EQ(FETEX_page(page).shapeCount, 1);
    EXPECT_EQ(pagePixel(page, 0, 0), 0xF005) << "its image kept";
    EXPECT_TRUE(FETEX_page(1 - page).free) << "a free page stays free";
    FETEX_uploadpages();
    EXPECT_TRUE(FETEX_page(page).active) << "uploaded again";
}

// Both pages are taken first, so that freeing has something to do in each of them and not just in
// page 0.
TEST_F(PageCase, FreeingThePagesMarksEachFreeAndForgetsItsImage) {
    FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
    FETEX_createpage(kPageWidth, kPageHeight, 0, PixelFormatCode::Argb4444);
    FETEX_freepages();
    for (int32_t page = 0; page < kTexturePageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(FETEX_page(page).free);
        EXPECT_TRUE(FETEX_page(page).image.empty());
    }
}

TEST(PageCount, IsAHundred) {
    // No page is made here, so the number cannot be a count of pages in use.
    EXPECT_EQ(FETEX_pagecount(), 100);
}

// ---------------------------------------------------------------------------------------------------------------------
// Which way a drawing goes: through the card only on a 3D card, with the pause not flat and the controls in the
// match's mode; each of the three alone sends it into the window.

struct PathCase {
    const char* name;
    bool hardware;
    PauseState paused;
    ControlsMode controls;
    bool card;
};

// The first three rows go through the pause states that still allow the card. The other four
// change one condition each from the first row, so a failure names the condition that was not
// looked at.
constexpr PathCase kPathCases[] = {
    {"a card, a pause menu, the match's controls", true, PauseState::Menu, ControlsMode::Match, true},
    {"a card, the replay, the match's controls", true, PauseState::Replay, ControlsMode::Match, true},
    {"a card, a pause beginning, the match's controls", true, PauseState::Beginning, ControlsMode::Match, true},
    {"no card", false, PauseState::Menu, ControlsMode::Match, false},
    {"a flat pause screen", true, PauseState::FlatScreen, ControlsMode::Match, false},
    {"the menu's controls", true, PauseState::Menu, ControlsMode::Menu, false},
    {"the set-up controls", true, PauseState::Menu, ControlsMode::Setup, false},
};

// What the card was given, or nothing.
bool cardDrewAnything() {
    // All four lists are looked at, so a test does not depend on which kind of drawing the card
    // was asked for.
    return !pauseArt.rects.empty() || !pauseArt.quads.empty() || !pauseArt.lines.empty() || !pauseArt.sprites.empty();
}

TEST(PagePath, AFilledRectangleGoesThroughTheCardOnlyWhenAllThreeHold) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        TestWindow window(8, 8, 16);
        // The resets come before the case's own values, which they would otherwise wipe out. The
        // line recorder goes in after glaven is cleared for the same reason.
        pauseArt = {};
        glaven = {};
        glaven.drawline = recordDriverLine;
        pauseArt.hardware = c.hardware;
        pauseArt.paused = c.paused;
        pauseArt.controls = c.controls;
        FETEX_fillrect(2, 2, kDefaultPageDepth, 3, 3, 0xFF0000);
        EXPECT_EQ(cardDrewAnything(), c.card);
        const PixelValues pixels = window.pixels();
        // Pixel (2, 2) is the first of the rectangle, index 2 * 8 + 2 = 18 in a window 8 wide. The
        // window starts at 0, so any other value there was drawn.
        const bool windowChanged = pixels[2 * 8 + 2] != 0;
        // Together with the check above this demands exactly one way: a drawing that went both
        // ways, or neither, fails.
        EXPECT_EQ(windowChanged, !c.card) << "in the window instead";
    }
}

TEST(PagePath, ARectangleOutlineGoesThroughTheCardOnlyWhenAllThreeHold) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        TestWindow window(8, 8, 16);
        pauseArt = {};
        glaven = {};
        glaven.drawline = recordDriverLine;
        pauseArt.hardware = c.hardware;
        pauseArt.paused = c.paused;
        pauseArt.controls = c.controls;
        FETEX_drawrect(1, 1, kDefaultPageDepth, 4, 4, 0xFFFFFF);
        EXPECT_EQ(cardDrewAnything(), c.card);
        if (c.card) {
            EXPECT_EQ(pauseArt.lines.size(), 4u) << "four lines around it";
        }
        const PixelValues pixels = window.pixels();
        EXPECT_EQ(pixels[1 * 8 + 1] != 0, !c.card) << "the window's corner";
    }
}

// In software an outline runs from x, y to x + width, y + height.
TEST(PagePath, ASoftwareOutlineReachesXPlusWidth) {
    StartedMemory memory;
    TestWindow window(8, 8, 16);
    pauseArt = {};
    pauseArt.hardware = false;
    // From (1, 1) with width 3 and height 2 the far corner is (4, 3), so the outline spans 4 x 3
    // pixels, one more each way than a filled rectangle of the same size covers.
    FETEX_drawrect(1, 1, kDefaultPageDepth, 3, 2, 0xFFFFFF);
    const PixelValues pixels = window.pixels();
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 8 + x)] != 0; };
    EXPECT_TRUE(at(1, 1));
    EXPECT_TRUE(at(4, 1)) << "x + width";
    EXPECT_TRUE(at(4, 3)) << "x + width, y + height";
    EXPECT_TRUE(at(1, 3)) << "y + height";
    EXPECT_FALSE(at(5, 1)) << "a pixel beyond x + width";
    EXPECT_FALSE(at(1, 4)) << "a pixel beyond y + height";
    EXPECT_FALSE(at(2, 2)) << "inside is left alone";
}

// ---------------------------------------------------------------------------------------------------------------------
// The colour and depth of a filled rectangle on the card.

struct FillCase {
    const char* name;
    // The shadow is one exact colour value: its neighbours 253 and 255 stay ordinary blues and
    // come out opaque, as 0xFF0000FD and 0xFF0000FF.
    uint32_t colour;
    // kDefaultPageDepth means that no depth was given. What replaces it depends on the colour, 11
    // for the shadow and 2 for others; a depth that was given, such as 5 or 7, passes through
    // unchanged.
    float depth;
    uint32_t cardColour;  // 0xAARRGGBB
    float cardDepth;
};

// The card takes colours with their alpha, and a colour of 0xRRGGBB is opaque there: an alpha of 0 would hide it.

constexpr FillCase kFillCases[] = {
    {"the shadow colour without a depth: translucent black at depth 11", kPageShadowColour, kDefaultPageDepth,
     0x50000000, 11},
    {"the shadow colour at a depth of its own", kPageShadowColour, 5, 0x50000000, 5},
    {"another colour without a depth: its own at depth 2", 0x123456, kDefaultPageDepth, 0xFF123456, 2},
    {"another colour at a depth of its own", 0x123456, 7, 0xFF123456, 7},
    {"colour 253 is no shadow", 253, kDefaultPageDepth, 0xFF0000FD, 2},
    {"colour 255 is no shadow", 255, kDefaultPageDepth, 0xFF0000FF, 2},
};

TEST(PageFill, TheShadowColourIsTranslucentBlackAndAMissingDepthHasItsDefault) {
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.name);
        // A fresh pauseArt already meets all the conditions for the card, so nothing else has to
        // be set for the fill to go there.
        pauseArt = {};
        glaven = {};
        // Position and size are four different numbers, so arguments that were swapped on the way
        // to the card show up.
        FETEX_fillrect(2, 3, c.depth, 4, 5, c.colour);
        // The fill may reach the card as one plain rectangle or as one quad without a texture.
        // Either is accepted, with the same colour, depth and place.
        if (!pauseArt.rects.empty()) {
            ASSERT_EQ(pauseArt.rects.size(), 1u);
            EXPECT_EQ(pauseArt.rects[0].colour, c.cardColour);
            EXPECT_EQ(pauseArt.rects[0].depth, c.cardDepth);
            EXPECT_EQ(pauseArt.rects[0].x, 2);
            EXPECT_EQ(pauseArt.rects[0].y, 3);
            EXPECT_EQ(pauseArt.rects[0].width, 4);
            EXPECT_EQ(pauseArt.rects[0].height, 5);
        } else {
            ASSERT_EQ(pauseArt.quads.size(), 1u) << "one untextured quad";
            EXPECT_EQ(pauseArt.quads[0].texture, nullptr);
            for (const DriverVertex& corner : pauseArt.quads[0].corners) {
                EXPECT_EQ(corner.colour, c.cardColour);
                EXPECT_EQ(corner.z, c.cardDepth);
            }
            EXPECT_EQ(pauseArt.quads[0].corners[0].x, 2);
            EXPECT_EQ(pauseArt.quads[0].corners[0].y, 3);
            // Corner 2 lies opposite corner 0, at x + width and y + height: (2 + 4, 3 + 5) = (6,
            // 8).
            EXPECT_EQ(pauseArt.quads[0].corners[2].x, 2 + 4);
            EXPECT_EQ(pauseArt.quads[0].corners[2].y, 3 + 5);
        }
    }
}

// In software the shadow colour halves what lies under the rectangle instead of painting it.
TEST(PageFill, InSoftwareTheShadowColourDarkensAndAnotherColourPaints) {
    StartedMemory memory;
    constexpr uint32_t kGrey = 0x7BEF;  // 16 bits: 15, 31, 15
    TestWindow window(8, 8, 16, kGrey);
    pauseArt = {};
    pauseArt.hardware = false;
    FETEX_fillrect(0, 0, kDefaultPageDepth, 4, 4, kPageShadowColour);
    PixelValues pixels = window.pixels();
    // Halving 15, 31, 15 gives about 7, 15, 7. Only a change that is not black is demanded, so the
    // test does not fix how halves are rounded.
    EXPECT_NE(pixels[1 * 8 + 1], kGrey) << "darkened";
    EXPECT_NE(pixels[1 * 8 + 1], 0u) << "halved, not blacked out";
    EXPECT_EQ(pixels[6 * 8 + 6], kGrey) << "outside the rectangle";
    FETEX_fillrect(0, 0, kDefaultPageDepth, 4, 4, 0xFFFFFF);
    // The variable holds the pixels from before the white fill, so the window has to be read
    // again.
    pixels = window.pixels();
    EXPECT_EQ(pixels[1 * 8 + 1], 0xFFFFu) << "white in 16 bits";
    EXPECT_EQ(pixels[6 * 8 + 6], kGrey);
}

// ---------------------------------------------------------------------------------------------------------------------
// A page's shape on the card: its texture, white, and the shape's rectangle of the page as texture coordinates.

std::vector<std::pair<DriverStateId, DriverStateValue>> statesSet;

// Stands in for the driver's state call and keeps each setting in order, repeats included. The
// list is global, so a test has to clear it before the drawing it wants to judge.
DriverStateValue recordState(DriverStateId id, DriverStateValue value) {
    statesSet.emplace_back(id, value);
    return 1;
}

// The last blending that the card was set to, or -1.
DriverStateValue lastBlending() {
    // The start value -1 differs from both 0 and 2, the values the tests expect, so a drawing that
    // sets no blending at all fails instead of passing as opaque.
    DriverStateValue blending = -1;
    for (const auto& [id, value] : statesSet) {
        if (id == DriverStateId::AlphaBlend) blending = value;
    }
    return blending;
}

// A card page that is ready to draw, on top of the resets of PageCase, which run first. The shapes
// are members because the page refers to them after the constructor ends. The first is 4 x 2 at
// the page's corner, the second 2 x 4.
struct CardShapeCase : PageCase {
    TestShape first = TestShape(ShapeType::Indexed8, 4, 2, {1}).withTable(ShapeType::ClutArgb, {0, 0xF0000050});
    TestShape second = TestShape(ShapeType::Indexed8, 2, 4, {1}).withTable(ShapeType::ClutArgb, {0, 0xF0000050});
    int32_t page = -1;

    CardShapeCase() {
        glaven = {};
        glaven.setstate = recordState;
        statesSet.clear();
        // A page of 16 x 8 with the second shape at (8, 4).
        second.shape().setPosition(8, 4);
        page = FETEX_createpage(16, 8, 0, PixelFormatCode::Argb4444);
        FETEX_addshape(page, first.shape());
        FETEX_addshape(page, second.shape());
        // The upload comes after the shapes are added and gives the page the texture that
        // expectTexturedQuad compares with.
        FETEX_uploadpages();
    }
    // Checks the only quad drawn since the list was last cleared, so a test that draws again has
    // to empty pauseArt.quads first. A failed ASSERT here leaves just this helper; the test that
    // called it goes on.
    void expectTexturedQuad(float u0, float v0, float u1, float v1) const {
        ASSERT_EQ(pauseArt.quads.size(), 1u);
        const ClippedQuad& quad = pauseArt.quads[0];
        EXPECT_EQ(quad.texture, FETEX_page(page).texture) << "the page's own texture";
        // The corners go round the quad from the top left: top right, bottom right, bottom left.
        // So u changes between corners 0 and 1, and v between corners 1 and 2.
        const float us[] = {u0, u1, u1, u0};
        const float vs[] = {v0, v0, v1, v1};
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(corner);
            EXPECT_EQ(quad.corners[corner].colour, 0xFFFFFFFFu) << "white";
            EXPECT_FLOAT_EQ(quad.corners[corner].u, us[corner]);
            EXPECT_FLOAT_EQ(quad.corners[corner].v, vs[corner]);
        }
    }
};

TEST_F(CardShapeCase, AShapeAtTheCornerOfThePageMapsFromZero) {
    FETEX_drawshape(page, 0, 10, 20, kDefaultPageDepth, -1, -1, PageDraw::Opaque);
    expectTexturedQuad(0, 0, 4.f / 16, 2.f / 8);
}

TEST_F(CardShapeCase, AShapeInsideThePageMapsFromItsPlace) {
    FETEX_drawshape(page, 1, 10, 20, kDefaultPageDepth, -1, -1, PageDraw::Opaque);
    // The shape covers columns 8 to 10 of 16 and rows 4 to 8 of 8: 0.5 to 0.625 across and 0.5 to
    // 1 down. The place on the screen, (10, 20), has no part in this.
    expectTexturedQuad(8.f / 16, 4.f / 8, 10.f / 16, 8.f / 8);
}

TEST_F(CardShapeCase, AShapeOfItsOwnSizeSpansItsWidthAndHeight) {
    // A width and height of -1 ask for the shape's own size.
    FETEX_drawshape(page, 0, 10, 20, kDefaultPageDepth, -1, -1, PageDraw::Opaque);
    ASSERT_EQ(pauseArt.quads.size(), 1u);
    const auto& corners = pauseArt.quads[0].corners;
    const float width = corners[1].x - corners[0].x;
    const float height = corners[3].y - corners[0].y;
    EXPECT_GT(width, 0);
    // Only the proportion is compared, 4 / 2 = 2, so the test holds whatever scale the card's
    // coordinates have.
    EXPECT_FLOAT_EQ(width / height, 4.f / 2) << "the shape's own width and height";
    EXPECT_FLOAT_EQ(corners[2].x, corners[1].x);
    EXPECT_FLOAT_EQ(corners[2].y, corners[3].y);
    pauseArt.quads.clear();
    // The size 12 x 2 has the proportion 6, well away from the shape's own 2, so a size that was
    // ignored would be noticed.
    FETEX_drawshape(page, 0, 10, 20, kDefaultPageDepth, 12, 2, PageDraw::Scaled);
    ASSERT_EQ(pauseArt.quads.size(), 1u);
    const auto& scaled = pauseArt.quads[0].corners;
    EXPECT_FLOAT_EQ((scaled[1].x - scaled[0].x) / (scaled[3].y - scaled[0].y), 12.f / 2) << "a size given";
}

TEST_F(CardShapeCase, AShapesDefaultDepthIsTwo) {
    FETEX_drawshape(page, 0, 10, 20, kDefaultPageDepth, -1, -1, PageDraw::Opaque);
    FETEX_drawshape(page, 0, 10, 20, 2, -1, -1, PageDraw::Opaque);
    // The third drawing guards the comparison: if depth were ignored altogether, the first two
    // would agree as well, but so would this one.
    FETEX_drawshape(page, 0, 10, 20, 3, -1, -1, PageDraw::Opaque);
    ASSERT_EQ(pauseArt.quads.size(), 3u);
    EXPECT_FLOAT_EQ(pauseArt.quads[0].corners[0].z, pauseArt.quads[1].corners[0].z) << "as depth 2";
    EXPECT_NE(pauseArt.quads[0].corners[0].z, pauseArt.quads[2].corners[0].z) << "not as depth 3";
}

struct BlendCase {
    const char* name;
    PageDraw mode;
    DriverStateValue blending;
};

// The scaled case is drawn at the shape's own size in the test below, so it is the mode that
// decides the blending, not an actual change of size.
constexpr BlendCase kBlendCases[] = {
    {"opaque: no blending", PageDraw::Opaque, 0},
    {"colour-keyed: blended", PageDraw::Keyed, 2},
    {"scaled: blended", PageDraw::Scaled, 2},
};

TEST_F(CardShapeCase, OnlyAnOpaqueShapeIsDrawnWithoutBlending) {
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.name);
        // Without this, a drawing that set no blending would be judged by the value left from the
        // case before, and scaled would pass on the 2 of colour-keyed.
        statesSet.clear();
        FETEX_drawshape(page, 0, 10, 20, kDefaultPageDepth, -1, -1, c.mode);
        EXPECT_EQ(lastBlending(), c.blending);
    }
}

TEST_F(CardShapeCase, AQuadIsBlendedOnlyWhenTranslucent) {
    // The quad is 40 x 20 while the shape is 2 x 4. The texture coordinates expected below are
    // those of FETEX_drawshape, since they depend on the shape's place in the page and not on the
    // quad's size.
    const std::array<Vec2f, 4> corners = {Vec2f{0, 0}, Vec2f{40, 0}, Vec2f{40, 20}, Vec2f{0, 20}};
    FETEX_drawquad(page, 1, corners, 2, true);
    EXPECT_EQ(lastBlending(), 2);
    expectTexturedQuad(8.f / 16, 4.f / 8, 10.f / 16, 8.f / 8);
    pauseArt.quads.clear();
    // The translucent drawing's 2 is dropped, so that the 0 expected below has to come from the
    // second drawing itself.
    statesSet.clear();
    FETEX_drawquad(page, 1, corners, 2, false);
    EXPECT_EQ(lastBlending(), 0);
}

}  // namespace
