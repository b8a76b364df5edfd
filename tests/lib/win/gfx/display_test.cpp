/*
 * Drives the display library on a simulated platform: a case selects a mode, draws into the back
 * page, the front page or a video window, and compares a screenshot with the colours it expects.
 * Settings, current window and display state are globals, so the fixture resets the settings
 * before each of its cases and runs the exit functions after it. Drawing needs a page selected
 * first, and a back page reaches the screen only through pageflip or zoneflip. The zone cases
 * build on the same fixture and run once for each of two kinds of back page.
 */
#include "lib/win/gfx/display.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/threads.h"
#include "lib/win/gfx/display_setup.h"
#include "lib/win/gfx/display_surfaces.h"
#include "lib/win/gfx/video_window.h"
#include "lib/win/gfx/zones.h"
#include "platform/virtual/simulation.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using platform::DisplayMode;
using platform::simulation::screenshot;

constexpr uint8_t kGameFlags = kGraphicsFullScreen | kGraphicsDramBack | kGraphicsSystemBack | kGraphicsNoFlipChain;
// The constants ending in Pixel are written into a 16-bit page; their partners are what a
// screenshot returns for them. 0xF800 has to come back as 0xFF0000, so a full five-bit field
// widens to FF, not F8.
constexpr uint32_t kRedPixel = 0xF800;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBluePixel = 0x001F;
constexpr uint32_t kBlue = 0x0000FF;

class Display : public testing::Test {
protected:
    // The settings as the program starts with them: a case may have left its own list of modes, in its own memory.
    Display() { graphicssettings = {.flags = kGameFlags}; }
    // A start that failed keeps its row space, which lives in this case's memory.
    ~Display() override {
        runexitfunctions();
        freerow();
    }

    // Leaves the back page selected, so a case can go on to flip it or read from it. A failed
    // ASSERT returns from this helper only: the failure is recorded, but the calling case runs on.
    static void fillBackPage(uint32_t pixel) {
        ASSERT_TRUE(selectbackwindow());
        clearwindow(pixel);
    }

    // The message is posted, not handled in this call; the short sleep gives it time to take
    // effect before the case goes on.
    static void setActive(bool active) {
        platform::postMessage({platform::MessageId::Activate, active});
        sleepms(5);
    }

    // Members are destroyed after the destructor's body has run, so the exit functions and freerow
    // still find this memory in place.
    StartedMemory memory_;
};

TEST_F(Display, ChangesDepthAndShowsPaletteAndFrontPageWithoutAFlip) {
    // Entry 7 is changed before the first start, so the comparison below can only succeed if that
    // start overwrites it.
    setargbpalette(7, 1, std::array{0xFF123456u});
    ASSERT_TRUE(selectdisplaymode(0, 0, 0));
    RgbPalette triples;
    getrgbpalette(0, kPaletteSize, triples);
    EXPECT_EQ(triples, defaultRgbPalette()) << "the first start sets the default palette";
    fillBackPage(kRedPixel);
    EXPECT_EQ(screenshot().at(639, 479), 0u);
    pageflip();
    EXPECT_EQ(screenshot().at(639, 479), kRed);

    ASSERT_TRUE(selectdisplaymode(640, 480, 8));
    setargbpalette(5, 1, std::array{0x123456u});
    // Selects the visible page, so the rectangle shows without a flip once the window has been
    // released.
    displaywindow();
    fillrect(10, 10, 2, 2, 5);
    releasecurrentwindow();
    EXPECT_EQ(screenshot().at(11, 11), 0x123456u);
    // The palette now changes while the back page is selected. The pixel on screen keeps its index
    // 5 and must take the new colour without being redrawn, and the selected page must end up
    // locked as before.
    selectbackwindow();
    setargbpalette(5, 1, std::array{0x654321u});
    EXPECT_EQ(screenshot().at(11, 11), 0x654321u);
    EXPECT_EQ(currentwindow.surface, maindisplay.locked) << "the page being drawn must be locked again";

    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    std::array<uint32_t, 1> kept;
    getargbpalette(5, 1, kept);
    EXPECT_EQ(kept[0] & 0xFFFFFF, 0x654321u) << "a later start keeps the palette";
    // The rectangle runs past both edges of a 640x480 page, so it is clipped to its first 10
    // columns and 10 rows. The check at (11, 11) shows that the change of mode also wiped the
    // square drawn earlier.
    fillvideowindow(getfrontwindow(), 630, 470, 50, 50, kBluePixel);
    EXPECT_EQ(screenshot().at(639, 479), kBlue);
    EXPECT_EQ(screenshot().at(11, 11), 0u);

    restoregraphics();
    EXPECT_TRUE(memory_.everyBlockWasPurged());
}

TEST_F(Display, EveryKindOfBackPageIsPresented) {
    constexpr uint8_t kFlipChain = kGraphicsFullScreen;
    constexpr uint8_t kWindowed = kGraphicsNoFlipChain;
    // The flags are uint8_t, but combining two with | gives an int, and a braced list needs one
    // type; hence the int{} here and the cast back below.
    for (const int flags :
         {int{kFlipChain}, int{kWindowed}, kFlipChain | kGraphicsLibraryBack, kFlipChain | kGraphicsSpecial3d}) {
        graphicssettings.flags = static_cast<uint8_t>(flags);
        ASSERT_TRUE(selectdisplaymode(640, 480, 16)) << flags;
        // Only a flip chain trades its pages; a copy leaves the back page as it was drawn, which the zones rely on.
        const bool trades = flags == kFlipChain;
        // With a flip chain the back page read after each flip holds what was on screen before it:
        // 0, then red, then blue. With a copy it holds the colour just drawn: red, blue, red.
        uint32_t shownBefore = 0;
        for (const auto& [pixel, colour] : {std::pair{kRedPixel, kRed}, {kBluePixel, kBlue}, {kRedPixel, kRed}}) {
            fillBackPage(pixel);
            pageflip();
            EXPECT_EQ(screenshot().at(320, 479), colour) << flags;
            EXPECT_EQ(screenshot().at(0, 0), colour) << flags << ", the first column";
            ASSERT_TRUE(selectbackwindow());
            EXPECT_EQ(readpixel(320, 479), trades ? shownBefore : pixel) << flags;
            shownBefore = pixel;
        }
        EXPECT_EQ(graphicssettings.pages, 2) << "the pages made are published";
    }
    // The loop above resets only the flags, so the published count of 2 carries over from round to
    // round. Here the whole struct is replaced, and a request for a single page must be kept as it
    // is.
    graphicssettings = {.flags = kGameFlags, .pages = 1};
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    EXPECT_EQ(graphicssettings.pages, 1);
}

// A smaller display sits in the middle of a larger mode, and an eight-bit one starts with the default palette.
TEST_F(Display, IsCentredInALargerModeAndStartsWithTheDefaultPalette) {
    const std::vector<DisplayMode> offered = {{800, 600, 16}, {800, 600, 8}};
    graphicssettings.offeredModes = offered;
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    fillBackPage(kRedPixel);
    pageflip();
    const auto shown = screenshot();
    // The margins are (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60, so the display covers x 80 to
    // 719 and y 60 to 539. The first two points are its opposite corners; the other three lie one
    // pixel outside and stay black.
    EXPECT_EQ(
        (std::array{shown.at(80, 60), shown.at(719, 539), shown.at(79, 60), shown.at(80, 59), shown.at(720, 539)}),
        (std::array{kRed, kRed, 0u, 0u, 0u}));
    // fillsurface refuses a rectangle that crosses the edge, whereas fillvideowindow clips it.
    EXPECT_FALSE(fillsurface(*maindisplay.primary, {790, 590, 20, 20}, kBluePixel)) << "not wholly on the surface";

    restoregraphics();
    constexpr int kOrange = 200;
    ASSERT_TRUE(selectdisplaymode(640, 480, 8));
    displaywindow();
    fillrect(0, 0, 2, 2, kOrange);
    releasecurrentwindow();
    const RgbPalette usual = defaultRgbPalette();
    // Drawing coordinates start at the display's own corner, so its pixel (1, 1) is seen at (81,
    // 61). The palette holds three bytes for each entry, red first, so entry 200 starts at byte
    // 600.
    EXPECT_EQ(screenshot().at(81, 61),
              uint32_t{usual[kOrange * 3]} << 16 | usual[kOrange * 3 + 1] << 8 | usual[kOrange * 3 + 2]);
}

// Uses plain TEST instead of the fixture, because the fixture would start the memory whose absence
// is being checked.
TEST(DisplayStart, NeedsTheMemorySystem) {
    RecordedReports reports;
    EXPECT_FALSE(selectdisplaymode(640, 480, 16));
    EXPECT_TRUE(reports.take("initgraphics - INITMEM REQUIRED BEFORE INITGRAPHICS"));
    EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
    // The report ends the program; where a filter lets it go on, nothing was taken over, so nothing changed.
    EXPECT_FALSE(preinitgraphics());
    EXPECT_TRUE(reports.take("initgraphics - INITMEM REQUIRED BEFORE INITGRAPHICS"));
    EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
}

TEST_F(Display, FallsBackToTheNearestModeThatWorks) {
    const struct {
        std::vector<DisplayMode> offered;
        DisplaySize wanted;
        // Holds the size and depth obtained and the margins of the display within the mode;
        // nullopt means that the start has to fail.
        std::optional<std::array<int, 5>> widthHeightDepthOffsets;
    } cases[] = {{{{1024, 768, 16}, {800, 600, 16}}, {640, 480, 16}, {{640, 480, 16, 80, 60}}},
                 {{{800, 600, 16}, {800, 608, 16}}, {640, 480, 16}, {{640, 480, 16, 80, 60}}},
                 {{{640, 480, 16}, {1024, 768, 8}}, {-1, -1, 15}, {{640, 480, 16, 0, 0}}},
                 {{{640, 480, 24}, {640, 480, 8}}, {640, 480, 24}, {{640, 480, 8, 0, 0}}},
                 {{{640, 480, 16}}, {640, 480, 8}, {{640, 480, 16, 0, 0}}},
                 {{{640, 480, 24}}, {640, 480, 24}, std::nullopt}};
    for (const auto& c : cases) {
        graphicssettings.offeredModes = c.offered;
        std::optional<std::array<int, 5>> got;
        if (selectdisplaymode(c.wanted.width, c.wanted.height, c.wanted.depth)) {
            got = {displaysize.width, displaysize.height, displaysize.depth, maindisplay.offsetx, maindisplay.offsety};
        }
        EXPECT_EQ(got, c.widthHeightDepthOffsets) << "case " << &c - cases;
        restoregraphics();
    }
    // Replacing the whole struct also drops the last row's list of modes, which would make the
    // start fail whatever the page count.
    graphicssettings = {.pages = 3};
    EXPECT_FALSE(selectdisplaymode(640, 480, 16));
}

TEST_F(Display, WhileInactiveRefusesLocksAndPostponesModeChanges) {
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    setActive(false);
    EXPECT_FALSE(selectbackwindow());
    clearwindow(kRedPixel);
    EXPECT_EQ((std::array{currentwindow.width, int{currentwindow.bpp}}), (std::array{8, 16}))
        << "the drawing goes to a small window of the display's depth";
    pageflip();
    EXPECT_EQ(screenshot().at(0, 0), 0u);

    bool reactivated = false;
    // The mode change below has to wait until the display is active again, so another thread must
    // wake it. The flag is set before the activation is posted; a call that returned without
    // waiting would find it still false.
    const platform::ThreadId user = platform::startThread([&] {
        sleepms(1000);
        reactivated = true;
        setActive(true);
    });
    EXPECT_TRUE(selectdisplaymode(640, 480, 8));
    EXPECT_TRUE(reactivated);
    EXPECT_EQ(displaysize.depth, 8);
    // The thread uses a local variable by reference, so it has to end before the case does.
    platform::joinThread(user);
}

TEST_F(Display, TracesTheFirstOfARunOfRefusedLocksAndTheLockAfterThem) {
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    // A lock that works ends a run of refusals that an earlier case may have left, before anything is traced.
    ASSERT_TRUE(selectbackwindow());
    releasecurrentwindow();
    displaylog.level = 1;
    debugdestination = DebugDestination::StandardOutput;
    const auto count = [](const std::string& traced, std::string_view line) {
        int found = 0;
        // Each search resumes one character after the last match, so every occurrence is counted;
        // a plain find would not tell one line from two.
        for (size_t at = traced.find(line); at != std::string::npos; at = traced.find(line, at + 1)) ++found;
        return found;
    };
    constexpr std::string_view kRefused = "[DDRAW] locksurface - FAILED TO LOCK SURFACE (00eacbad)\n";
    constexpr std::string_view kRestored = "[DDRAW] locksurface - RESTORED\n";

    setActive(false);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(selectbackwindow());
    // The second refusal belongs to the same run and must add no line of its own. Likewise, of the
    // two successful locks further down only the first reports the recovery.
    EXPECT_FALSE(selectbackwindow());
    const std::string whileRefused = testing::internal::GetCapturedStdout();
    EXPECT_EQ(count(whileRefused, kRefused), 1) << whileRefused;
    EXPECT_EQ(count(whileRefused, kRestored), 0) << whileRefused;

    setActive(true);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(selectbackwindow());
    releasecurrentwindow();
    EXPECT_TRUE(selectbackwindow());
    releasecurrentwindow();
    const std::string afterwards = testing::internal::GetCapturedStdout();
    // The level is a global that the fixture doesn't reset, so it is put back here for the cases
    // that follow.
    displaylog.level = 0;
    EXPECT_EQ(count(afterwards, kRefused), 0) << afterwards;
    EXPECT_EQ(count(afterwards, kRestored), 1) << afterwards;
}

// A fatal report gives the desktop back on the main thread; elsewhere it only keeps the display from being drawn to.
TEST_F(Display, AFatalReportReleasesTheDisplay) {
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    const auto giveUpDisplay = abortgraphicshook.load();
    ASSERT_NE(giveUpDisplay, nullptr);
    CriticalSection* heldElsewhere = nullptr;
    const platform::ThreadId reporter = platform::startThread([&] {
        // Off the main thread the hook returns the display lock still held, which keeps others
        // from drawing. The thread that took it has to leave it, so that happens here and not
        // after the join.
        heldElsewhere = giveUpDisplay();
        leavelock(heldElsewhere);
    });
    platform::joinThread(reporter);
    EXPECT_EQ(heldElsewhere, &displaylock);

    EXPECT_EQ(giveUpDisplay(), nullptr);
    EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
    EXPECT_FALSE(mainwindowstate().open);
}

// Only this case blits with the colour key, and onto the display's own front page as the player sees it.
TEST_F(Display, VideoWindowsAreBlittedWithClippingKeyAndScale) {
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    WIND* sprite = videowindowdefadr(12, 2, 0, kMemLow);
    fillvideowindow(*sprite, 10, 0, 1, 2, kRedPixel);
    fillvideowindow(getfrontwindow(), 0, 0, 640, 480, kBluePixel);
    // At x = -10 the first ten columns are clipped away, so column 10, the red one, lands on x =
    // 0. Column 11 holds 0, which the key skips, and x = 1 stays blue.
    movevideowindow(*sprite, getfrontwindow(), -10, 0, ColourKey::Use);
    // The scale is 16.16 fixed point, so 0x30000 means three times. Two source pixels become x 0
    // to 2 in red and x 3 to 5 in 0, written because the key is ignored, on rows 10 to 12; x = 6
    // stays blue.
    copyvideowindow(*sprite, 10, 0, 2, 1, getfrontwindow(), 0, 10, 0x30000, ColourKey::Ignore);
    const auto shown = screenshot();
    EXPECT_EQ((std::array{shown.at(0, 1), shown.at(1, 1), shown.at(2, 12), shown.at(3, 12), shown.at(6, 12)}),
              (std::array{kRed, kBlue, kRed, 0u, kBlue}));

    // Blits of a single row and of a single column.
    fillvideowindow(*sprite, 0, 0, 1, 2, kRedPixel);
    // At x = 639 only the sprite's first column fits on the screen, and at y = 479 only its first
    // row. Column 10 is still red from before, hence red at x = 610.
    movevideowindow(*sprite, getfrontwindow(), 639, 470, ColourKey::Ignore);
    movevideowindow(*sprite, getfrontwindow(), 600, 479, ColourKey::Ignore);
    const auto edges = screenshot();
    EXPECT_EQ((std::array{edges.at(639, 471), edges.at(600, 479), edges.at(610, 479), edges.at(601, 479)}),
              (std::array{kRed, kRed, kRed, 0u}));
    fillvideowindow(*sprite, 0, 0, 1, 2, 0);

    EXPECT_TRUE(pagelockvideowindow(*sprite));
    pageunlockvideowindow(*sprite);
    EXPECT_FALSE(pagelockvideowindow(WIND{})) << "no surface";
    // Reading from x = -2 leaves the sprite's first two columns untouched, since nothing lies
    // there. Column 2 receives the red of screen x = 0, and column 10 the blue of x = 8.
    readvideowindow(getfrontwindow(), *sprite, -2, 0);
    setcurrentwindow(sprite);
    EXPECT_EQ((std::array{readpixel(1, 0), readpixel(2, 0), readpixel(10, 0)}),
              (std::array{0u, kRedPixel, kBluePixel}));
    // The sprite is still the current window here; purging it must also give up its lock.
    purgewindow(sprite);
    EXPECT_EQ(maindisplay.locked, nullptr);

    RecordedReports reports;
    EXPECT_EQ(videowindowdefadr(2401, 1, 0, kMemLow), nullptr);
    EXPECT_TRUE(reports.take("INVALID WINDOW DIMENSIONS"));
    // A window without a surface is refused, whichever side it is on.
    WIND memoryWindow{};
    memoryWindow.width = memoryWindow.height = 4;
    movevideowindow(memoryWindow, getfrontwindow(), 0, 0, ColourKey::Ignore);
    readvideowindow(getfrontwindow(), memoryWindow, 0, 0);
    EXPECT_EQ(reports.count(), 2u);
    EXPECT_TRUE(reports.take("MUST BE CALLED WITH TWO VIDEO WINDOWS"));
    for (const int depth : {16, 8}) {
        purgewindow(videowindowdefadr(2, 2, depth, kMemLow));
        EXPECT_EQ(reports.take("DEPTHS DIFFERENT THAN THAT OF THE DISPLAY NOT YET SUPPORTED"), depth == 8) << depth;
    }
}

TEST_F(Display, AVideoWindowFollowsItsSurfaceToNewPixelsAndPitch) {
    std::array<int32_t, kSmallestRowSpaceWords> words;
    setrowspace(words);
    std::array<uint8_t, 64> pixels{};
    WIND window;
    ASSERT_TRUE(initvideowindow(window, 6, 4, 12, 16, pixels.data(), nullptr));
    // The tables hold byte offsets: row 3 starts at 3 * 12 = 36, and column 5 at 5 * 2 = 10 with
    // 16-bit pixels. The upper clip bounds are one past the last pixel.
    EXPECT_EQ((std::array{window.rowtable[3], window.coltable[5], window.maxx, window.maxy}),
              (std::array{36, 10, 6, 4}));
    setwindowclip(window, 1, 1, 5, 3);

    const int32_t* rows = window.rowtable;
    updatevideowindow(&window, 12, pixels.data() + 2);
    EXPECT_EQ(window.rowtable, rows) << "the same pitch keeps its run";
    EXPECT_EQ(window.base, pixels.data() + 2);
    // A new pitch needs new row offsets, 3 * 14 = 42, but the clip set above must survive it.
    updatevideowindow(&window, 14, pixels.data());
    EXPECT_EQ((std::array{window.pitch, window.rowtable[3]}), (std::array{14, 42}));
    EXPECT_EQ((std::array{window.minx, window.miny, window.maxx, window.maxy}), (std::array{1, 1, 5, 3}));

    RecordedReports reports;
    EXPECT_EQ(allocrow(0, 14, 0, 4), window.rowtable) << "another window of this height and pitch";
    // Uses up the row space. Every request has a different start, so none can share an existing
    // run and each takes room until one fails.
    for (int32_t start = 1000; allocrow(start, 1, 0, 1);) ++start;
    // No run exists for this pitch and there is no room to make one, so the update has to fail.
    updatevideowindow(&window, 1000, pixels.data());
    EXPECT_TRUE(reports.take("updatevideowindow - OUT OF ROW SPACE\nrequested: 6x4"));
    EXPECT_EQ(window.maxy, window.miny) << "with no row table nothing may be drawn";
    WIND another;
    EXPECT_FALSE(initvideowindow(another, 7, 5, 14, 16, pixels.data(), nullptr));
    EXPECT_TRUE(reports.take("makevideowindow - OUT OF ROW SPACE\nrequested: 7x5"));
    freevideowindow(&window);
}

class Zones : public Display, public testing::WithParamInterface<uint8_t> {
protected:
    // If the start fails here, googletest skips the body of the case, so the zone cases can count
    // on a working display.
    void SetUp() override {
        graphicssettings.flags = GetParam();
        ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    }

    // Each frame has a colour of its own, so the screen tells in which frame a pixel was last presented.
    static void showFrame(uint32_t pixel) {
        fillBackPage(pixel);
        zoneflip();
    }
};

TEST_P(Zones, ArePresentedForTwoFramesAndClearedAfterOne) {
    zoneinit(nullptr, 10);
    showFrame(kBluePixel);
    showFrame(0xFFFF);
    EXPECT_EQ(readpixel(639, 479), 0u) << "the first two frames are cleared whole";

    zoneaddrect(10, 20, 5, 5);
    showFrame(kRedPixel);
    EXPECT_EQ(screenshot().at(14, 24), kRed);
    EXPECT_EQ(readpixel(14, 24), 0u);
    EXPECT_EQ(readpixel(15, 24), kRedPixel);
    showFrame(kBluePixel);
    releasecurrentwindow();
    // Nothing is selected at this point, and the flip must not leave a page locked behind it. The
    // zone was presented in the red frame and again in the blue one, so the red frame that follows
    // must not reach the screen.
    zoneflip();
    EXPECT_EQ(maindisplay.locked, nullptr);
    showFrame(kRedPixel);

    const auto shown = screenshot();
    EXPECT_EQ(shown.at(10, 20), kBlue);
    // Everything outside the 5x5 zone still shows the second frame's white, the last one presented
    // whole.
    EXPECT_EQ(std::ranges::count(shown.pixels, 0xFFFFFFu), 640 * 480 - 5 * 5);
}

TEST_P(Zones, LoseNoPixelWhenTheyOverlapOrOutnumberTheCapacity) {
    for (const int capacity : {2, 30, 1000}) {
        zoneinit([] {}, capacity);
        showFrame(kBluePixel);
        // Only one of the two whole frames after zoneinit has been shown. The reset must cancel
        // the other, or the red frame would cover the entire screen and the exact check at
        // capacity 1000 would fail.
        zonereset();
        std::vector<bool> dirty(640 * 480);
        for (int zone = 0; zone < 30; ++zone) {
            // The steps scatter 30 zones of 40x25 within x < 140 and y < 115, so many overlap.
            // Zone 1, for example, lies at (37, 53), and its pixel 41 marks (38, 54).
            const int left = zone * 37 % 100;
            const int top = zone * 53 % 90;
            zoneaddrect(left, top, 40, 25);
            for (int pixel = 0; pixel < 40 * 25; ++pixel) dirty[(top + pixel / 40) * 640 + left + pixel % 40] = true;
        }
        showFrame(kRedPixel);
        const auto shown = screenshot();
        for (size_t pixel = 0; pixel < dirty.size(); ++pixel) {
            if (!dirty[pixel] && capacity < 1000) continue;  // short lists may present more
            ASSERT_EQ(shown.pixels[pixel], dirty[pixel] ? kRed : kBlue) << capacity;
        }
    }
}

// Both sets of flags include kGraphicsNoFlipChain: zones need a back page that keeps its contents
// after being presented.
INSTANTIATE_TEST_SUITE_P(BackPages, Zones, testing::Values(kGameFlags, kGameFlags | kGraphicsLibraryBack),
                         [](const auto& row) { return row.param == kGameFlags ? "OnASurface" : "InMemory"; });

}  // namespace
