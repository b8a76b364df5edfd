// Choosing a display mode from those offered, the sizes that the library then takes the display to be, and giving the
// display back.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/gfx/display.h"
#include "platform/virtual/simulation.h"
#include "tests/support/started_library.h"

namespace {

using platform::DisplayMode;

constexpr struct {
    const char* name;
    DisplaySize wanted;
    DisplaySize meant;
} kDefaultCases[] = {
    {"zeros mean 640 x 480 x 16", {0, 0, 0}, {640, 480, 16}},
    {"minus ones mean 1024 x 768 x 16", {-1, -1, -1}, {1024, 768, 16}},
    {"fifteen bits mean sixteen", {800, 600, 15}, {800, 600, 16}},
    {"eight bits stay", {800, 600, 8}, {800, 600, 8}},
};

TEST(DisplayDefaults, StandInForZeroAndMinusOne) {
    for (const auto& c : kDefaultCases) {
        SCOPED_TRACE(c.name);
        const DisplaySize got = withDisplayDefaults(c.wanted);
        EXPECT_EQ(got.width, c.meant.width);
        EXPECT_EQ(got.height, c.meant.height);
        EXPECT_EQ(got.depth, c.meant.depth);
    }
}

struct SearchCase {
    const char* name;
    std::vector<DisplayMode> offered;
    DisplaySize requested;
    int modeindex;
    DisplaySize published;
};

const SearchCase kSearchCases[] = {
    {"the least surplus width wins",
     {{640, 480, 16}, {1024, 768, 16}, {800, 600, 16}},
     {700, 500, 16},
     2,
     {700, 500, 16}},
    {"the first of a tie wins", {{800, 700, 16}, {800, 600, 16}}, {700, 500, 16}, 0, {700, 500, 16}},
    {"only modes of the depth count", {{1024, 768, 8}, {640, 480, 16}}, {800, 600, 16}, 1, {}},
    {"an exact mode", {{640, 480, 16}, {800, 600, 16}}, {800, 600, 16}, 1, {800, 600, 16}},
    {"no sixteen-bit mode: eight bits", {{640, 480, 8}}, {640, 480, 16}, 0, {640, 480, 8}},
};

TEST(DisplayModeSearch, TakesTheRightModeAndPublishesTheRequestedSize) {
    for (const auto& c : kSearchCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        graphicssettings = {};
        graphicssettings.offeredModes = c.offered;
        ASSERT_TRUE(selectdisplaymode(c.requested.width, c.requested.height, c.requested.depth));
        EXPECT_EQ(maindisplay.modeindex, c.modeindex);
        if (c.published.width != 0) {
            EXPECT_EQ(displaysize.width, c.published.width);
            EXPECT_EQ(displaysize.height, c.published.height);
            EXPECT_EQ(displaysize.depth, c.published.depth);
        }
        EXPECT_EQ(graphicsstate, GraphicsState::OnDisplay);
        runexitfunctions();
        freerow();
        graphicssettings = {};
    }
}

constexpr struct {
    const char* name;
    int width, height;
    int offsetx, offsety;
} kCentredCases[] = {
    {"a size between", 700, 500, 50, 50},
    {"the smallest standard size", 640, 480, 80, 60},
    {"the mode's own size", 800, 600, 0, 0},
};

TEST(DisplayModeSearch, ALargerModeCentresTheRequestedSize) {
    for (const auto& c : kCentredCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        const std::array<DisplayMode, 1> offered = {DisplayMode{800, 600, 16}};
        graphicssettings.offeredModes = offered;
        ASSERT_TRUE(selectdisplaymode(c.width, c.height, 16));
        EXPECT_EQ(maindisplay.width, c.width);
        EXPECT_EQ(maindisplay.height, c.height);
        EXPECT_EQ(maindisplay.offsetx, c.offsetx);
        EXPECT_EQ(maindisplay.offsety, c.offsety);
        EXPECT_EQ(displaysize.width, c.width);
        runexitfunctions();
        freerow();
        graphicssettings = {};
    }
}

constexpr struct {
    const char* name;
    int pages;
    bool started;
    int made;
} kPageCases[] = {
    {"one page", 1, true, 1},
    {"two pages", 2, true, 2},
    {"three pages are refused", 3, false, 0},
};

TEST(DisplayStart, TakesOneOrTwoPages) {
    for (const auto& c : kPageCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        graphicssettings = {};
        graphicssettings.pages = c.pages;
        EXPECT_EQ(selectdisplaymode(640, 480, 16), c.started);
        if (c.started) {
            EXPECT_EQ(graphicssettings.pages, c.made);
        } else {
            EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
        }
        runexitfunctions();
        freerow();
        graphicssettings = {};
    }
}

constexpr struct {
    const char* name;
    uint8_t extraFlags;
} kFlipCases[] = {
    {"a back surface is copied whole", 0},
    {"a library back page is drawn as a shape", kGraphicsLibraryBack},
};

TEST(PageFlip, ShowsTheBackPageAndLeavesNoWindowCurrent) {
    for (const auto& c : kFlipCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        graphicssettings = {};
        graphicssettings.flags |= c.extraFlags;
        ASSERT_TRUE(selectdisplaymode(640, 480, 16));
        ASSERT_TRUE(selectbackwindow());
        fillrect(0, 0, 640, 480, 0);
        fillrect(10, 20, 5, 5, 0xFFFF);
        pageflip();
        EXPECT_EQ(currentwindow.maxx - currentwindow.minx, 0);
        const auto picture = platform::simulation::screenshot();
        EXPECT_NE(picture.at(10, 20), 0U);
        EXPECT_NE(picture.at(14, 24), 0U);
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
    EXPECT_FALSE(hasRowSpace());
    runexitfunctions();
    graphicssettings = {};
}

}  // namespace
