// Starting the display: the default sizes, the options taken from the graphics flags, the mode search with its
// fallbacks, the pages made, locking the surfaces, showing the back page and pushing palette changes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/win_messages.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/display_setup.h"
#include "lib/win/gfx/display_surfaces.h"
#include "tests/support/fresh_program.h"
#include "tests/support/started_library.h"

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Default sizes.

struct DefaultsCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores; the
    // same goes for the other case tables here.
    std::string name;
    DisplaySize wanted;
    DisplaySize given;
};

class DisplayDefaults : public testing::TestWithParam<DefaultsCase> {};

TEST_P(DisplayDefaults, FillTheSizeAndDepth) {
    // Needs no display and no fixture: the defaults are worked out from the three numbers alone.
    const DisplaySize given = withDisplayDefaults(GetParam().wanted);
    EXPECT_EQ(given.width, GetParam().given.width);
    EXPECT_EQ(given.height, GetParam().given.height);
    EXPECT_EQ(given.depth, GetParam().given.depth);
}

// Each field is filled by itself: 0 gives 640 or 480, -1 gives 1024 or 768, and a depth of 0, -1
// or 15 gives 16. So {-1, 0, -1} becomes 1024 x 480 x 16, while values such as -2 or 24 pass
// through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DisplayDefaults,
    testing::Values(DefaultsCase{"zeros_are_640_480_16", {0, 0, 0}, {640, 480, 16}},
                    DefaultsCase{"minus_ones_are_1024_768_and_15_is_16", {-1, -1, 15}, {1024, 768, 16}},
                    DefaultsCase{"depth_minus_one_is_16", {800, 600, -1}, {800, 600, 16}},
                    DefaultsCase{"eight_bits_stay", {320, 200, 8}, {320, 200, 8}},
                    DefaultsCase{"sixteen_bits_stay", {640, 480, 16}, {640, 480, 16}},
                    DefaultsCase{"width_alone_defaults", {0, 600, 16}, {640, 600, 16}},
                    DefaultsCase{"height_alone_defaults", {800, -1, 16}, {800, 768, 16}},
                    DefaultsCase{"large_width_usual_height_usual_depth", {-1, 0, -1}, {1024, 480, 16}},
                    DefaultsCase{"eight_bits_at_800_600_stay", {800, 600, 8}, {800, 600, 8}},
                    DefaultsCase{"other_values_are_kept_as_asked", {1, -2, 24}, {1, -2, 24}}),
    [](const auto& info) { return info.param.name; });

// A depth of 0 stands for the display's own, which is 8 before any display is made; another depth is kept.
TEST(DisplayDepth, NoughtIsTheDisplaysOrEightBeforeThereIsOne) {
    // The other cases here make displays, so the program's first state is looked at in a fresh copy.
    inAFreshProgram([] { EXPECT_EQ(depthOrDisplays(0), 8) << "before there is a display"; });
    EXPECT_EQ(depthOrDisplays(24), 24);
}

// ---------------------------------------------------------------------------------------------------------------
// The display, started on the virtual platform.

class Display : public testing::Test {
protected:
    // Undoes all that a case may have changed, even when a check stopped it halfway. The program
    // is made active again first, since a case may leave it inactive. The memory is a member, so
    // it outlives this body and is still there for the exit functions.
    ~Display() override {
        windowproc(platform::MessageId::ActivateApp, 1, 0);
        runexitfunctions();
        freerow();
        graphicssettings = {};
        // Some cases raise the log level to read the trace, and it would stay raised for those
        // that follow.
        displaylog.level = 0;
    }

    StartedMemory memory;
};

// ---------------------------------------------------------------------------------------------------------------
// The options taken from the graphics flags.

struct OptionsCase {
    std::string name;
    uint8_t flags;
    // What the case asks for; the pages and buffers below are what must come of it, and they can
    // differ. A special configuration asked for 1 page ends with 2.
    int pagesSetting;
    bool fullscreen;
    bool libback;
    bool dramback;
    bool sysback;
    bool special3d;
    int pages;
    int buffers;
};

// Display is already a test, so only the parameter interface is added; TestWithParam would bring
// in a second test base.
class DisplayOptions : public Display, public testing::WithParamInterface<OptionsCase> {};

TEST_P(DisplayOptions, FollowTheGraphicsFlags) {
    const OptionsCase& c = GetParam();
    graphicssettings.flags = c.flags;
    graphicssettings.pages = c.pagesSetting;
    // Only the options are worked out here. No mode is selected, yet the state already counts as
    // on display afterwards.
    preinitgraphics();
    EXPECT_EQ(maindisplay.fullscreen, c.fullscreen);
    EXPECT_EQ(maindisplay.libback, c.libback);
    EXPECT_EQ(maindisplay.dramback, c.dramback);
    EXPECT_EQ(maindisplay.sysback, c.sysback);
    EXPECT_EQ(maindisplay.special3d, c.special3d);
    EXPECT_EQ(maindisplay.pages, c.pages);
    EXPECT_EQ(maindisplay.buffers, c.buffers);
    EXPECT_EQ(graphicsstate, GraphicsState::OnDisplay);
}

// The buffers equal the pages unless the back page is presented by copying, which bits 0x08 and
// 0x40 cause. For 0x47 that is 0x01 full screen, 0x02 dram back, 0x04 system back and 0x40 no flip
// chain, so 2 pages and 1 buffer. With 0x10 set, the three memory options are cleared, 0x40 has no
// effect, and both counts are 2 even when 1 page was asked for.
INSTANTIATE_TEST_SUITE_P(
    Flags, DisplayOptions,
    testing::Values(
        OptionsCase{"nothing_set_is_windowed_with_the_pages_as_buffers", 0x00, 2, false, false, false, false, false, 2,
                    2},
        OptionsCase{"full_screen", 0x01, 2, true, false, false, false, false, 2, 2},
        OptionsCase{"dram_back", 0x02, 2, false, false, true, false, false, 2, 2},
        OptionsCase{"system_back", 0x04, 2, false, false, false, true, false, 2, 2},
        OptionsCase{"library_back_presents_by_copying", 0x08, 2, false, true, false, false, false, 2, 1},
        OptionsCase{"no_flip_chain_presents_by_copying", 0x40, 2, false, false, false, false, false, 2, 1},
        OptionsCase{"one_page_is_one_buffer", 0x00, 1, false, false, false, false, false, 1, 1},
        OptionsCase{"the_library_default", 0x45, 2, true, false, false, true, false, 2, 1},
        OptionsCase{"the_games_setting", 0x47, 2, true, false, true, true, false, 2, 1},
        OptionsCase{"special_configuration_clears_the_memory_options", 0x1F, 1, true, false, false, false, true, 2, 2},
        OptionsCase{"special_configuration_ignores_no_flip_chain", 0x50, 1, false, false, false, false, true, 2, 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(Display, PreinitTellsWhenTheFullScreenOptionChanged) {
    graphicssettings.flags = 0x47;
    // The result is not checked, as it depends on the option left by whatever ran before; this
    // call only sets the state to compare with.
    preinitgraphics();
    EXPECT_FALSE(preinitgraphics()) << "unchanged";
    // 0x46 is 0x47 without the full-screen bit. The answer is true only on the call that sees the
    // change, so repeating the call gives false.
    graphicssettings.flags = 0x46;
    EXPECT_TRUE(preinitgraphics()) << "now windowed";
    EXPECT_FALSE(preinitgraphics());
    graphicssettings.flags = 0x47;
    EXPECT_TRUE(preinitgraphics()) << "full screen again";
}

// ---------------------------------------------------------------------------------------------------------------
// The mode search.

struct SearchCase {
    std::string name;
    std::vector<platform::DisplayMode> offered;
    DisplaySize wanted;
    bool found;
    DisplaySize published;  // width, height and depth the library is told
    // Half of what the mode has to spare: 640 x 480 in a mode of 800 x 600 gives (800 - 640) / 2 =
    // 80 across and (600 - 480) / 2 = 60 down.
    int offsetx;
    int offsety;
    int modeindex;  // of the mode set, among those offered
};

class ModeSearch : public Display, public testing::WithParamInterface<SearchCase> {};

TEST_P(ModeSearch, SetsTheModeWithTheLeastSurplus) {
    const SearchCase& c = GetParam();
    graphicssettings.flags = 0x47;
    graphicssettings.offeredModes = c.offered;
    EXPECT_EQ(selectdisplaymode(c.wanted.width, c.wanted.height, c.wanted.depth), c.found);
    if (c.found) {
        EXPECT_EQ(graphicsstate, GraphicsState::OnDisplay);
        EXPECT_EQ(displaysize.width, c.published.width);
        EXPECT_EQ(displaysize.height, c.published.height);
        EXPECT_EQ(displaysize.depth, c.published.depth);
        // The display keeps the size that was granted, not the mode's. In a mode of 800 x 600 it
        // is still 640 wide, and the offsets account for the rest.
        EXPECT_EQ(maindisplay.width, c.published.width);
        EXPECT_EQ(maindisplay.height, c.published.height);
        EXPECT_EQ(maindisplay.offsetx, c.offsetx);
        EXPECT_EQ(maindisplay.offsety, c.offsety);
        EXPECT_EQ(maindisplay.modeindex, c.modeindex);
    } else {
        EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
    }
}

using Mode = platform::DisplayMode;

// A mode must have the wanted depth and be at least as wide and high. Of those, the least spare
// width wins: for 640 the spare widths 384, 160 and 640 pick index 1. Height does not break a tie,
// so 800 x 700 listed first beats 800 x 600. If nothing fits, both sides shrink by 200, from 640 x
// 480 to 440 x 280 to 240 x 80. Eight bits are tried only after the smaller sixteen-bit sizes, so
// 440 x 280 x 16 beats an exact 640 x 480 x 8.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSearch,
    testing::Values(
        SearchCase{"exact_mode", {{640, 480, 16}}, {640, 480, 16}, true, {640, 480, 16}, 0, 0, 0},
        SearchCase{"larger_mode_is_centred", {{800, 600, 16}}, {640, 480, 16}, true, {640, 480, 16}, 80, 60, 0},
        SearchCase{"size_between_is_centred", {{800, 600, 16}}, {700, 500, 16}, true, {700, 500, 16}, 50, 50, 0},
        SearchCase{"least_surplus_width_wins",
                   {{1024, 768, 16}, {800, 600, 16}, {1280, 1024, 16}},
                   {640, 480, 16},
                   true,
                   {640, 480, 16},
                   80,
                   60,
                   1},
        SearchCase{
            "first_of_a_tie_wins", {{800, 700, 16}, {800, 600, 16}}, {700, 500, 16}, true, {700, 500, 16}, 50, 100, 0},
        SearchCase{"too_low_a_mode_is_passed_over",
                   {{640, 400, 16}, {800, 600, 16}},
                   {640, 480, 16},
                   true,
                   {640, 480, 16},
                   80,
                   60,
                   1},
        SearchCase{"other_depth_is_passed_over",
                   {{640, 480, 8}, {1024, 768, 16}},
                   {640, 480, 16},
                   true,
                   {640, 480, 16},
                   192,
                   144,
                   1},
        SearchCase{
            "defaults_ask_for_640_480_16", {{640, 480, 8}, {640, 480, 16}}, {0, 0, 0}, true, {640, 480, 16}, 0, 0, 1},
        SearchCase{
            "nothing_large_enough_tries_200_smaller", {{440, 280, 16}}, {640, 480, 16}, true, {440, 280, 16}, 0, 0, 0},
        SearchCase{"shrinks_twice", {{240, 80, 16}}, {640, 480, 16}, true, {240, 80, 16}, 0, 0, 0},
        SearchCase{
            "no_sixteen_bits_falls_back_to_eight", {{640, 480, 8}}, {640, 480, 16}, true, {640, 480, 8}, 0, 0, 0},
        SearchCase{"eight_bits_also_shrink", {{440, 280, 8}}, {640, 480, 16}, true, {440, 280, 8}, 0, 0, 0},
        SearchCase{"sixteen_bits_smaller_before_eight_bits",
                   {{640, 480, 8}, {440, 280, 16}},
                   {640, 480, 16},
                   true,
                   {440, 280, 16},
                   0,
                   0,
                   1}),
    [](const auto& info) { return info.param.name; });

TEST_F(Display, ThreePagesAreRefused) {
    // Full screen, a flip chain of the pages setting; windowed, the pages as buffers.
    for (const uint8_t flags : {uint8_t{0x01}, uint8_t{0x00}}) {
        SCOPED_TRACE(flags);
        graphicssettings.flags = flags;
        graphicssettings.pages = 3;
        // The reason for the refusal is told only in the trace, so the level is raised to have it
        // printed.
        displaylog.level = 9;
        testing::internal::CaptureStdout();
        const bool started = selectdisplaymode(640, 480, 16);
        // Taken before the checks, so that the capture has ended whatever they find.
        const std::string trace = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(started);
        EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
        EXPECT_NE(trace.find("ONLY 1 OR 2 VIDEO PAGES SUPPORTED."), std::string::npos) << trace;
        // Cleans up within the loop so that the windowed turn does not start from what the
        // full-screen one left; the fixture does so only once, at the end.
        runexitfunctions();
        freerow();
    }
}

TEST_F(Display, GamesSettingMakesAFrontAndABackPage) {
    graphicssettings.flags = 0x47;
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    EXPECT_EQ(graphicssettings.pages, 2) << "front and back windows made";
    EXPECT_NE(maindisplay.primary, nullptr);
    EXPECT_NE(maindisplay.backsurface, nullptr) << "a separate back surface, presented by copying";
    // One buffer beside two pages: the back page is a surface of its own and not a second buffer
    // of the primary.
    EXPECT_EQ(maindisplay.buffers, 1);
    EXPECT_NE(maindisplay.frontwin, nullptr);
    EXPECT_NE(maindisplay.backwin, nullptr);
    EXPECT_EQ(maindisplay.depth, 16);
    EXPECT_EQ(maindisplay.pixeldepth, 16);
}

// A back page presented by copying is an off-screen surface of the display's size; only a flip chain's back buffer
// takes the primary's. Here the display of 640 x 400 sits in a mode of 640 x 480.
TEST_F(Display, ACopiedBackPageIsTheDisplaysSizeInALargerMode) {
    graphicssettings.flags = 0x47;
    ASSERT_TRUE(selectdisplaymode(640, 400, 16));
    ASSERT_EQ(maindisplay.buffers, 1);
    // The primary has the mode's 480 rows. Were it 400 high as well, the checks below could not
    // tell which size the back surface took.
    ASSERT_EQ(getsurfaceinfo(maindisplay.primary.get()).height, 480);
    const SurfaceInfo back = getsurfaceinfo(maindisplay.backsurface.get());
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 400);
}

TEST_F(Display, OnePageMakesOnlyTheFront) {
    graphicssettings.flags = 0x45;
    graphicssettings.pages = 1;
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    EXPECT_EQ(graphicssettings.pages, 1);
    // With a single page there is no back surface, so code that draws to one has to allow for
    // null.
    EXPECT_EQ(maindisplay.backsurface, nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// Locks and presentation.

class StartedDisplay : public Display {
protected:
    // Done in SetUp and not in a constructor, so that the assertion can be used; when it fails the
    // case's body is not run.
    void SetUp() override {
        graphicssettings.flags = 0x47;
        ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    }
};

TEST_F(StartedDisplay, LockingTheBackSurfaceHoldsItAndUnlockingLetsGo) {
    platform::Surface* back = maindisplay.backsurface.get();
    ASSERT_TRUE(locksurface(maindisplay, back, nullptr));
    EXPECT_EQ(maindisplay.locked.load(), back);
    EXPECT_EQ(maindisplay.lockptr, back->pixels());
    // Locking the same surface again succeeds but does not nest: the single unlock below lets it
    // go.
    EXPECT_TRUE(locksurface(maindisplay, back, nullptr)) << "already locked";
    EXPECT_EQ(maindisplay.locked.load(), back);
    unlocksurface(maindisplay);
    EXPECT_EQ(maindisplay.locked.load(), nullptr);
    EXPECT_EQ(maindisplay.lockptr, nullptr);
}

TEST_F(StartedDisplay, LockingAnotherSurfaceUnlocksTheFirst) {
    ASSERT_TRUE(locksurface(maindisplay, maindisplay.backsurface.get(), nullptr));
    // The display holds one lock at a time, so taking the primary gives up the back surface
    // without an explicit unlock, and one unlock at the end is enough.
    ASSERT_TRUE(locksurface(maindisplay, maindisplay.primary.get(), nullptr));
    EXPECT_EQ(maindisplay.locked.load(), maindisplay.primary.get());
    unlocksurface(maindisplay);
    EXPECT_EQ(maindisplay.locked.load(), nullptr);
}

TEST_F(StartedDisplay, FullScreenLockIsRefusedWhileInactive) {
    // A first argument of 0 makes the program inactive and 1 makes it active again.
    windowproc(platform::MessageId::ActivateApp, 0, 0);
    ASSERT_FALSE(isappactive());
    EXPECT_FALSE(locksurface(maindisplay, maindisplay.backsurface.get(), nullptr));
    // A refused lock leaves nothing behind, neither a surface nor a pointer, so no unlock is
    // needed after it.
    EXPECT_EQ(maindisplay.locked.load(), nullptr);
    EXPECT_EQ(maindisplay.lockptr, nullptr);
    windowproc(platform::MessageId::ActivateApp, 1, 0);
    EXPECT_TRUE(locksurface(maindisplay, maindisplay.backsurface.get(), nullptr));
    unlocksurface(maindisplay);
}

TEST_F(StartedDisplay, LockedWindowDrawsIntoTheSurface) {
    WIND* back = maindisplay.backwin;
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(locksurface(maindisplay, maindisplay.backsurface.get(), back));
    // Checked while the lock is held, as it is the lock that points the window's base at the
    // surface's pixels.
    EXPECT_EQ(back->base, maindisplay.backsurface->pixels());
    unlocksurface(maindisplay);
}

TEST_F(StartedDisplay, RelockWithNothingLockedSucceeds) {
    // Having nothing to lock again counts as success, so a caller need not ask first whether a
    // surface is locked.
    EXPECT_TRUE(relocksurface(maindisplay));
}

TEST_F(StartedDisplay, RelockKeepsAnUnmovedSurfaceLocked) {
    platform::Surface* back = maindisplay.backsurface.get();
    ASSERT_TRUE(locksurface(maindisplay, back, nullptr));
    // A true result promises that the same surface is still held and that lockptr matches its
    // pixels.
    EXPECT_TRUE(relocksurface(maindisplay));
    EXPECT_EQ(maindisplay.locked.load(), back);
    EXPECT_EQ(maindisplay.lockptr, back->pixels());
    unlocksurface(maindisplay);
}

TEST_F(StartedDisplay, SurfaceInfoDescribesTheSurface) {
    const SurfaceInfo info = getsurfaceinfo(maindisplay.backsurface.get());
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
    EXPECT_EQ(info.depth, 16);
    // 640 pixels of 2 bytes each, with no padding at the end of a row.
    EXPECT_EQ(info.pitch, 1280);
    EXPECT_EQ(info.pixels, maindisplay.backsurface->pixels());
    const SurfaceInfo none = getsurfaceinfo(nullptr);
    // A null surface is allowed and gives an info with no size and no pixels, so callers can ask
    // without checking first.
    EXPECT_EQ(none.width + none.height + none.depth + none.pitch, 0);
    EXPECT_EQ(none.pixels, nullptr);
}

TEST_F(StartedDisplay, MadeSurfaceHasTheDisplaysFormat) {
    // Only the size is passed; the depth of 16 comes from the display. Whoever makes a surface has
    // to give it back with freesurface on the same display.
    platform::Surface* surface = makesurface(maindisplay, 32, 8);
    ASSERT_NE(surface, nullptr);
    const SurfaceInfo info = getsurfaceinfo(surface);
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(info.height, 8);
    EXPECT_EQ(info.depth, 16);
    freesurface(maindisplay, surface);
}

TEST_F(StartedDisplay, FreeingTheLockedSurfaceUnlocksIt) {
    platform::Surface* surface = makesurface(maindisplay, 16, 16);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(locksurface(maindisplay, surface, nullptr));
    // Freed while still locked, on purpose: without the unlock, the display would keep pointers to
    // a surface that is gone.
    freesurface(maindisplay, surface);
    EXPECT_EQ(maindisplay.locked.load(), nullptr);
    EXPECT_EQ(maindisplay.lockptr, nullptr);
}

TEST_F(Display, PaletteWithNothingChangedSetsNoEntries) {
    graphicssettings.flags = 0x47;
    ASSERT_TRUE(selectdisplaymode(640, 480, 8));
    ASSERT_EQ(maindisplay.depth, 8);
    // A lowest index above the highest is how an empty range is written, and it must lead to no
    // call at all.
    maindisplay.palmin = kPaletteSize;
    maindisplay.palmax = -1;
    displaylog.level = 9;
    // The capture starts after the display does, so the palette work of starting it cannot be
    // mistaken for this call's.
    testing::internal::CaptureStdout();
    setwinpalette(maindisplay);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(trace.find("set entries"), std::string::npos) << trace;
}

TEST_F(Display, PaletteChangesSetTheirRangeOfEntries) {
    graphicssettings.flags = 0x47;
    ASSERT_TRUE(selectdisplaymode(640, 480, 8));
    maindisplay.palmin = 3;
    // Both ends belong to the range: 3 to 5 is three entries, so the call starts at 3 with a count
    // of 5 - 3 + 1 = 3.
    maindisplay.palmax = 5;
    displaylog.level = 9;
    testing::internal::CaptureStdout();
    setwinpalette(maindisplay);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("[DDRAW] set entries (3, 3)"), std::string::npos) << trace;
}

}  // namespace

namespace {

uint16_t pixelAt(platform::Surface& surface, int x, int y) {
    uint16_t value = 0;
    // Rows are pitch bytes apart and a pixel takes 2 bytes, so this suits 16-bit surfaces only.
    // Pixel 3, 1 lies at pitch + 6. Copying the bytes avoids reading them through a pointer of
    // another type.
    std::memcpy(&value, surface.pixels() + y * surface.pitch() + x * 2, 2);
    return value;
}

TEST_F(StartedDisplay, FillColoursOnlyItsRectangle) {
    platform::Surface* surface = makesurface(maindisplay, 8, 4);
    ASSERT_NE(surface, nullptr);
    // The rectangle is left, top, width and height: 2, 1, 3, 2 covers columns 2 to 4 and rows 1 to
    // 2.
    EXPECT_TRUE(fillsurface(*surface, {2, 1, 3, 2}, 0x1234));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            // The pixels outside are expected to be 0, so this also relies on a newly made surface
            // starting out cleared.
            EXPECT_EQ(pixelAt(*surface, x, y), inside ? 0x1234 : 0) << x << ", " << y;
        }
    }
    freesurface(maindisplay, surface);
}

TEST_F(StartedDisplay, BlitCopiesAndMirrors) {
    platform::Surface* source = makesurface(maindisplay, 4, 1);
    platform::Surface* destination = makesurface(maindisplay, 4, 2);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(destination, nullptr);
    // Fills single pixels with 1, 2, 3, 4, all different, so that a mirrored row cannot pass for a
    // plain copy.
    for (int x = 0; x < 4; ++x) fillsurface(*source, {x, 0, 1, 1}, static_cast<uint32_t>(x + 1));
    EXPECT_TRUE(bltsurface(*source, {0, 0, 4, 1}, *destination, {0, 0, 4, 1}));
    platform::BlitEffects mirrored;
    mirrored.mirrorLeftRight = true;
    // The mirrored copy goes to the second row, leaving the plain one above it intact; it must
    // read 4, 3, 2, 1.
    EXPECT_TRUE(bltsurface(*source, {0, 0, 4, 1}, *destination, {0, 1, 4, 1}, mirrored));
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixelAt(*destination, x, 0), x + 1);
        EXPECT_EQ(pixelAt(*destination, x, 1), 4 - x);
    }
    freesurface(maindisplay, source);
    freesurface(maindisplay, destination);
}

TEST_F(Display, RectangleOnThePrimaryIsMovedByTheOffsets) {
    graphicssettings.flags = 0x47;
    // The only mode on offer is larger than the display, which is what makes the offsets differ
    // from 0.
    const std::array<platform::DisplayMode, 1> larger = {{{800, 600, 16}}};
    graphicssettings.offeredModes = larger;
    ASSERT_TRUE(selectdisplaymode(640, 480, 16));
    ASSERT_EQ(maindisplay.offsetx, 80);
    ASSERT_EQ(maindisplay.offsety, 60);
    platform::Surface& primary = *maindisplay.primary;
    EXPECT_TRUE(fillsurface(primary, {0, 0, 1, 1}, 0x4321));
    // pixelAt reads the surface's memory directly and adds no offset, so it finds the pixel drawn
    // at 0, 0 at 80, 60.
    EXPECT_EQ(pixelAt(primary, 80, 60), 0x4321);
    EXPECT_EQ(pixelAt(primary, 0, 0), 0);
}

}  // namespace
