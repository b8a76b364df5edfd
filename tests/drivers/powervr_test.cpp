/*
 * Drives the PowerVR driver module through the host's glaven calls and checks both ends: what the
 * host gets back, and what the module hands to the library below it. Most tests put a recording
 * library in the place of the real one and share its SglRecord with the module. A test sets the
 * record's answers, issues state changes, draws, flushwindow and pageflip, and then compares the
 * recorded lists or the pixels of a surface. The timing tests also set the Idle state by hand at
 * the points where held work should move on, so the order of their calls matters.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <vector>

#include "lib/win/core/main_window.h"
#include "platform/process.h"
#include "tests/drivers/recording_sgl.h"
#include "tests/drivers/started_driver.h"

using platform::PvrEdgeFace;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

using PowerVrModule = StartedDriver;

TEST_F(PowerVrModule, CountsVertexAlphaOnlyWhenAsked) {
    start(CardType::PowerVr);
    beginFrame();
    drawSquare(0, 0, 10, 5, 0x80FF0000);
    // The same colour is drawn twice, so the state alone makes the difference. Ignored, alpha 0x80
    // leaves full red; counted, it leaves about half of red's 31 steps, 16, and 16 << 11 is
    // 0x8000.
    setdriverstate(DriverStateId::PvrVertexAlpha, true);
    drawSquare(20, 0, 10, 5, 0x80FF0000);
    glaven.flushwindow();
    EXPECT_EQ(pixel(5, 5), kRed565);
    EXPECT_EQ(pixel(25, 5), 0x8000);
}

// The host reads these by offset and takes every decision about textures from them.
TEST_F(PowerVrModule, TellsTheHostWhoItIsAndWhatItTakes) {
    start(CardType::PowerVr);
    const DriverAbout& about = *glaven.about();
    EXPECT_EQ(about.identity, 0x50575652u);
    EXPECT_EQ(about.version, 104);
    EXPECT_EQ(about.capabilities, 0x0Fu);
    for (const TextureSideLimits& sides : {about.textureWidth, about.textureHeight}) {
        EXPECT_EQ(std::tuple(sides.smallest, sides.largest, sides.step), std::tuple(16, 256, 16));
    }
    EXPECT_EQ(about.textureAlignment, 32);
    EXPECT_EQ(about.highestTextureFormat, 11);
    // Indexed by format code: entries 0 to 11 match the highest format above, and the thirteenth
    // is the -1 that ends the table. The palette table below has the same shape, with 0 to 4 and
    // then -1.
    EXPECT_EQ(std::vector(about.textureFormats, about.textureFormats + 13),
              (std::vector{0, 0, 3, 0, 3, 3, 0, 1, 0, 0, 0, 1, -1}));
    EXPECT_EQ(about.highestClutFormat, 4);
    EXPECT_EQ(std::vector(about.clutFormats, about.clutFormats + 6), (std::vector{0, 2, 2, 2, 2, -1}));
    EXPECT_STREQ(about.deviceName.data(), "NEC PowerVR");
    EXPECT_EQ(about.libraryLevel, 2);  // the library here is the first that filters
    // Two fixed modes, neither marked valid, with the buffers that fit without and with a depth buffer.
    ASSERT_EQ(about.modeCount, 2);
    // The mode constants are themselves the indexes into the table, so moving an entry would break
    // the host's lookup.
    for (const auto& [mode, buffers, withDepth] : {std::tuple{kDriverMode640x480, 3, 2}, {kDriverMode800x600, 2, 1}}) {
        const DisplayMode& entry = about.modes[mode];
        EXPECT_EQ(std::tuple(entry.valid, entry.buffers, entry.buffersWithDepth), std::tuple(false, buffers, withDepth))
            << mode;
    }
    // A restore forgets only a mode table of its own memory; the fixed one stays.
    glaven.restore();
    EXPECT_EQ(about.modeCount, 2);
    // A score given in the environment is a decimal number.
    platform::setEnvironmentValue("POWER_IS", "12");
    EXPECT_EQ(glaven.is(), 12);
    // The environment belongs to the whole process, so a score left here would also reach tests
    // that run later in it.
    unsetenv("POWER_IS");
}

// Only the module is copied, with no library beside it. The score variable is cleared first,
// because a value there would hide the score that the module finds by itself. The description must
// still answer after the failed start, with both of its modes.
TEST_F(PowerVrModule, WithoutItsLibraryScoresNothingAndDoesNotStart) {
    std::filesystem::create_directory("glaven");
    std::filesystem::copy_file(gameFolder() / "glaven/orbita.so", "glaven/orbita.so");
    platform::setProgramFolder(".");
    unsetenv("POWER_IS");
    EXPECT_FALSE(R3D_trydriver("orbita"));
    EXPECT_EQ(glaven.init(), 0);
    EXPECT_EQ(glaven.about()->modeCount, 2);
}

// The real module, in a folder of its own beside the recording library.
class RecordedPowerVr : public StartedDriver {
protected:
    // The library is loaded here, before any driver, so that a test can set the record's version
    // or refusals before the module first asks. The module later finds the library under the same
    // path, glaven/sgl, and both sides then work on one record. The recording library is looked
    // for beside the test program itself, since the current folder is not where it was built.
    RecordedPowerVr() {
        namespace fs = std::filesystem;
        fs::create_directory("glaven");
        fs::copy_file(gameFolder() / "glaven/orbita.so", "glaven/orbita.so");
        fs::copy_file(fs::read_symlink("/proc/self/exe").parent_path() / "recording_sgl.so", "glaven/sgl.so");
        platform::setProgramFolder(".");
        record =
            reinterpret_cast<SglRecord* (*)()>(platform::findEntry(platform::loadModule("glaven/sgl"), "sgl_record"))();
    }

    // Whatever the start loaded or drew is dropped from these three lists, so that an index such
    // as textureLoads[0] means the test's own first call. The frame is left open, ready for draws.
    void startRecording() {
        start(CardType::PowerVr);
        record->textureLoads.clear();
        record->quadRegions.clear();
        record->lineLists.clear();
        beginFrame();
    }

    SglRecord* record = nullptr;
};

// The level that the host reads follows the library's version: 1 from 0x2A, 2 from 0x46, 0 before or without one.
// The module learns the version already when the host first asks who it is, before it starts.
class PowerVrLibraryLevel : public RecordedPowerVr, public testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(PowerVrLibraryLevel, FollowsTheLibrarysVersion) {
    // Has to come before selectdriver, which is the earliest point at which the module may read
    // the version. The level is asked for twice, once with the driver only selected and once after
    // a full start, and must agree.
    record->version = GetParam().first;
    ASSERT_TRUE(selectdriver("!glaven\\orbita.dll"));
    EXPECT_EQ(glaven.about()->libraryLevel, GetParam().second);
    closedriver();
    start(CardType::PowerVr);
    EXPECT_EQ(glaven.about()->libraryLevel, GetParam().second);
}

// The values sit on both sides of each step: 0x0029 and 0x002A, then 0x0045 and 0x0046. The null
// pointer is a library that reports no version text.
INSTANTIATE_TEST_SUITE_P(, PowerVrLibraryLevel,
                         testing::Values(std::pair{"0x0029", 0}, std::pair{"0x002A", 1}, std::pair{"0x0045", 1},
                                         std::pair{"0x0046", 2}, std::pair{nullptr, 0}));

TEST_F(RecordedPowerVr, SplitsLongStripsAndHintsShortFans) {
    startRecording();
    // Counts are in triangles or lines, not vertices: a strip of 300 triangles needs 300 + 2
    // vertices, which is also enough for the fans and the line strip.
    std::vector<DriverVertex> vertices(302);
    glaven.drawtristrip(300, vertices.data());
    glaven.drawtrifan(20, vertices.data());
    glaven.drawtrifan(30, vertices.data());
    glaven.drawtrifan(31, vertices.data());
    const auto& lists = record->faceLists;
    ASSERT_THAT(lists, ElementsAre(SizeIs(256), SizeIs(44), SizeIs(20), SizeIs(30), SizeIs(31)));
    // Triangle 3 is odd, so its first two corners are swapped, {4, 3, 5} and not {3, 4, 5}, which
    // keeps the winding of the whole strip the same.
    EXPECT_EQ(lists[0][3], (PvrEdgeFace{{4, 3, 5}, 30}));
    EXPECT_EQ(lists[0][4], (PvrEdgeFace{{4, 5, 6}, 31}));
    // The second list carries on with the vertex numbers of the strip: 256 triangles went before,
    // so it opens at vertex 256.
    EXPECT_EQ(lists[1][0], (PvrEdgeFace{{256, 257, 258}, 0}));
    EXPECT_EQ(lists[2][0], (PvrEdgeFace{{0, 1, 2}, 19}));
    // A fan's first edge word is its count less one up to 30 triangles, 19 for 20 and 29 for 30;
    // from 31 on it is 0.
    EXPECT_EQ(lists[3][0].edge, 29);
    EXPECT_EQ(lists[4][0].edge, 0);

    glaven.drawlinestrip(300, vertices.data());
    ASSERT_THAT(record->lineLists, ElementsAre(SizeIs(256), SizeIs(44)));
    EXPECT_EQ(record->lineLists[1][0], (platform::PvrLine{256, 257}));

    const uint32_t pairs[] = {5, 9, 2, 7};
    glaven.drawlinemesh(2, vertices.data(), pairs);
    EXPECT_THAT(record->lineLists.back(), ElementsAre(platform::PvrLine{5, 9}, platform::PvrLine{2, 7}));
}

TEST_F(RecordedPowerVr, HoldsBackFlipsAndUpdatesWhileRendering) {
    startRecording();
    glaven.writerect(0, 0, 1, 1, &kRed565);
    DriverTexture* texture = glaven.talloc(kTextureSide, kTextureSide, PixelFormatCode::Rgb555, ClutFormat::None, 0);
    setdriverstate(DriverStateId::PvrDeferUpdates, true);
    // From here the library reports a running render, so the flip and both texture updates have to
    // wait. An Idle pass polls but must not release them: sync answers 2 with a render running and
    // a flip held.
    record->rendering = true;
    glaven.flushwindow();
    glaven.pageflip();
    const auto older = texels([](int, int) { return 1; });
    const auto newer = texels([](int, int) { return 2; });
    glaven.tupdate(texture, older.data(), nullptr);
    glaven.tupdate(texture, newer.data(), nullptr);
    setdriverstate(DriverStateId::Idle);
    EXPECT_EQ(glaven.sync(DriverSync::Test), 2);
    EXPECT_THAT(record->textureLoads, SizeIs(0));

    record->rendering = false;
    // With the render complete, one Idle pass is enough to show the back buffer.
    setdriverstate(DriverStateId::Idle);
    EXPECT_EQ(pixel(0, 0, DriverSurface::Front), kRed565);
    beginFrame();
    glaven.flushwindow();
    // Both updates arrive, oldest first. They are not merged, and the newer one must come last or
    // the texture would end up with stale texels.
    EXPECT_THAT(record->textureLoads, ElementsAre(testing::Each(1), testing::Each(2)));
}

TEST_F(RecordedPowerVr, FlipsAtOnceWhenTheRenderDoesNotStart) {
    startRecording();
    glaven.writerect(0, 0, 1, 1, &kRed565);
    // A poll that answers neither complete nor running must not leave the flip waiting for an end
    // that will not come. The flush still reports success, and the flip happens without an Idle
    // pass.
    record->failsToRender = true;
    EXPECT_TRUE(glaven.flushwindow());
    glaven.pageflip();
    EXPECT_EQ(glaven.sync(DriverSync::Test), 0);
    EXPECT_EQ(pixel(0, 0, DriverSurface::Front), kRed565);
}

TEST_F(RecordedPowerVr, NeverFlipsWhileTheSurfaceIsLocked) {
    startRecording();
    glaven.writerect(0, 0, 1, 1, &kRed565);
    glaven.flushwindow();
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    glaven.pageflip();
    // The render is already complete, so only the lock holds the flip back during this pass.
    // Unlocking does not flip by itself either: sync still answers 1 for the waiting flip, and the
    // next Idle pass carries it out.
    setdriverstate(DriverStateId::Idle);
    glaven.unlockwindow(lock);
    EXPECT_EQ(glaven.sync(DriverSync::Test), 1);
    setdriverstate(DriverStateId::Idle);
    EXPECT_EQ(glaven.sync(DriverSync::Test), 0);
    EXPECT_EQ(pixel(0, 0, DriverSurface::Front), kRed565);
}

class RecordedPowerVrDeathTest : public RecordedPowerVr {
protected:
    // The threadsafe style runs the test program afresh for each death check instead of going on
    // in a forked copy, which may have lost threads that the parent had.
    RecordedPowerVrDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The chip cannot render into, nor may anyone wait on, a surface that the host holds locked.
TEST_F(RecordedPowerVrDeathTest, EndsTheGameWhenTheHostRendersOrWaitsWithTheSurfaceLocked) {
    const struct {
        void (*call)();
        const char* message;
    } kCalls[] = {
        {[] { glaven.flushwindow(); }, "SURFACE MUST BE UNLOCKED TO START HARDWARE RENDER"},
        {[] { glaven.sync(DriverSync::Test); }, "CALLED WHILE USER HAS SURFACE LOCKED"},
    };
    for (const auto& c : kCalls) {
        // The driver is started inside the checked statement, so it lives in the child process
        // alone. If the lock is refused, the statement ends without an exit and the check fails,
        // so a missing lock cannot pass as success.
        EXPECT_EXIT(
            {
                startRecording();
                glaven.writerect(0, 0, 1, 1, &kRed565);
                if (glaven.lockwindow()) c.call();
            },
            testing::ExitedWithCode(1), c.message);
    }
}

// What each state makes of its value, as the library sees it when the frame is rendered.
TEST_F(RecordedPowerVr, HandsTheLibraryEachStateInItsOwnTerms) {
    using platform::PvrColour;
    using platform::PvrRenderContext;
    // Both come from 0xFF8000, but the background divides each channel by 255 and the fog by 256,
    // so green 128 becomes 128/255 in one and exactly 0.5 in the other.
    static constexpr PvrColour kOrange{1, 128 / 255.0f, 0};
    static constexpr PvrColour kOrangeFog{255 / 256.0f, 0.5f, 0};
    // Some values change scale or sense on the way: a fog density of 6144 arrives as 3, a 2048th
    // of it, and a depth bias of 3 as -24, times -8. Switching the depth buffer or dithering off
    // sets a flag instead of clearing one.
    const struct {
        DriverStateId id;
        int32_t value;
        bool (*holds)(const PvrRenderContext&);
    } kStates[] = {
        {DriverStateId::Background, 0xFF8000, [](const PvrRenderContext& c) { return c.background == kOrange; }},
        {DriverStateId::FogColour, 0xFF8000, [](const PvrRenderContext& c) { return c.fogColour == kOrangeFog; }},
        {DriverStateId::FogDensity, 6144, [](const PvrRenderContext& c) { return c.fogDensity == 3; }},
        {DriverStateId::DepthBuffer, 0, [](const PvrRenderContext& c) { return (c.flags & (1 << 13)) != 0; }},
        {DriverStateId::DepthBias, 3,
         [](const PvrRenderContext& c) { return (c.flags & (1 << 28)) != 0 && c.depthOffset == -24; }},
        {DriverStateId::Dither, 0, [](const PvrRenderContext& c) { return (c.flags & (1 << 23)) != 0; }},
        {DriverStateId::Shading, 2,
         [](const PvrRenderContext& c) { return (c.flags & (1 << 0)) != 0 && (c.flags & (1 << 2)) != 0; }},
        {DriverStateId::PvrQualityOption, 1, [](const PvrRenderContext& c) { return c.qualityOption == 1; }},
        {DriverStateId::PvrQualityOption, 0, [](const PvrRenderContext& c) { return c.qualityOption == 3; }},
        {DriverStateId::Fog, 4, [](const PvrRenderContext& c) { return c.fog; }},
    };
    startRecording();
    // States stay set from one case to the next, so each check looks at its own field only. A new
    // frame is begun and flushed for each, because the context is recorded when it is rendered.
    for (const auto& state : kStates) {
        EXPECT_TRUE(setdriverstate(state.id, state.value)) << static_cast<int>(state.id);
        beginFrame();
        glaven.flushwindow();
        ASSERT_FALSE(record->renders.empty());
        EXPECT_TRUE(state.holds(record->renders.back())) << static_cast<int>(state.id) << " " << state.value;
    }
    // Values that a state does not know are refused.
    const std::pair<DriverStateId, int32_t> kRefused[] = {{DriverStateId::Fog, 2},    {DriverStateId::Fog, 8},
                                                          {DriverStateId::Filter, 5}, {DriverStateId::Shading, 0},
                                                          {DriverStateId::Dither, 2}, {DriverStateId::Cull, 2}};
    for (const auto& [id, value] : kRefused) EXPECT_FALSE(setdriverstate(id, value)) << static_cast<int>(id) << value;
}

// The module has one display, a front and a back buffer, and takes any texture or none.
TEST_F(RecordedPowerVr, AnswersOnlyForWhatItHas) {
    startRecording();
    // A display number beyond the single display is accepted, whereas asking for a depth surface
    // is refused.
    EXPECT_TRUE(glaven.selectdisplay(3));
    EXPECT_FALSE(glaven.window(DriverSurface::Depth));
    EXPECT_TRUE(glaven.window(DriverSurface::Front));
    DriverTexture* texture = glaven.talloc(kTextureSide, kTextureSide, PixelFormatCode::Rgb555, ClutFormat::None, 0);
    EXPECT_TRUE(glaven.settexture(texture));
    EXPECT_TRUE(glaven.settexture(nullptr));
}

TEST_F(RecordedPowerVr, TwiddlesInvertsAlphaAndBuildsMipLevels) {
    startRecording();
    useTexture(PixelFormatCode::Argb4444, texels([](int x, int y) { return x << 4 | y; }));
    useTexture(PixelFormatCode::Rgb565, texels([](int x, int y) { return x < 16 && y < 16 ? 0xFFFF : 0; }),
               ClutFormat::None, nullptr, 1);
    const auto& loads = record->textureLoads;
    // Each texel holds its own x and y, which shows the twiddled order: y fills the even bits of
    // the index and x the odd ones. Index 8 is binary 1000, so x is 2 and y is 0. Alpha 0 comes
    // out as 0xF.
    EXPECT_EQ(loads[0][1], 0xF001);
    EXPECT_EQ(loads[0][2], 0xF010);
    EXPECT_EQ(loads[0][8], 0xF020);
    EXPECT_EQ(loads[0][15], 0xF033);
    // Index 1 is the 1 by 1 level and 2 to 5 are the 2 by 2 level. One white quarter averages to
    // 31 / 4, rounded to 8 in each channel, which is 0x2108 in 555.
    EXPECT_THAT(std::span(loads[1]).subspan(1, 5), ElementsAre(0x2108, 0x7FFF, 0, 0, 0));
    // Alpha is filtered into the smaller levels with the colours.
    useTexture(PixelFormatCode::Argb4444, texels([](int, int) { return 0x8421; }), ClutFormat::None, nullptr, 1);
    // Alpha 8 becomes 15 - 8 = 7, and the colours stay as they are.
    EXPECT_THAT(std::span(loads[2]).subspan(1, 5), testing::Each(0x7421));
    // The library takes 32-bit texels in rows as they come.
    useTexture(PixelFormatCode::Rgb888, texels<uint32_t>([](int x, int y) { return x + (y << 16); }));
    // Seen as 16-bit words, low half first, texels 0, 1 and 2 of the top row. In twiddled order
    // the second texel would come from the next row instead.
    EXPECT_THAT(std::span(loads[3]).first(6), ElementsAre(0, 0, 1, 0, 2, 0));
    // Each side alone is within the limits that the description gives, yet 64 by 32 is refused.
    EXPECT_EQ(glaven.talloc(64, 32, PixelFormatCode::Rgb565, ClutFormat::None, 0), nullptr);
    EXPECT_EQ(glaven.talloc(32, 32, PixelFormatCode::Argb1555, ClutFormat::None, 0), nullptr);
}

// Each kind of palette reaches the library as 16-bit entries, in 4444 only when it has alpha.
TEST_F(RecordedPowerVr, ConvertsEachKindOfPalette) {
    using enum platform::PvrPaletteFormat;
    // Channels are cut to their top bits: the bytes FF 80 08 give red 31, green 16 and blue 1, so
    // 0x7E01. The word 0x12345678 keeps the top four bits of each byte, 0x1357; unlike a
    // texture's, a palette's alpha is not inverted. Without a format the entries pass unchanged.
    const struct {
        ClutFormat format;
        std::vector<uint8_t> entries;  // the first two, as the host lays them out
        platform::PvrPaletteFormat converted;
        std::vector<uint16_t> expected;
    } kCases[] = {
        {ClutFormat::Rgb565, {0xFF, 0xFF, 0xE0, 0x07}, Rgb555, {0x7FFF, 0x03E0}},
        {ClutFormat::Rgb888, {0xFF, 0x80, 0x08, 0x07, 0x08, 0xF8}, Rgb555, {0x7E01, 0x003F}},
        {ClutFormat::Argb8888, {0x78, 0x56, 0x34, 0x12, 0xC0, 0xD0, 0xE0, 0xF0}, Argb4444, {0x1357, 0xFEDC}},
        {ClutFormat::None, {0xCD, 0xAB, 0x34, 0x12}, Rgb555, {0xABCD, 0x1234}},
    };
    startRecording();
    const auto indices = texels<uint8_t>([](int, int) { return 1; });
    for (const auto& c : kCases) {
        // Room for 256 entries of four bytes, the widest layout here, so that an 8-bit index stays
        // inside it for every case.
        std::vector<uint8_t> clut(1024);
        std::copy(c.entries.begin(), c.entries.end(), clut.begin());
        useTexture(PixelFormatCode::Indexed8, indices, c.format, clut.data());
        ASSERT_FALSE(record->paletteLoads.empty());
        EXPECT_EQ(record->paletteLoads.back(), std::pair(c.converted, c.expected)) << static_cast<int>(c.format);
    }
}

TEST_F(RecordedPowerVr, ClipsToWholeTilesEvenBeforeTheFirstFrame) {
    // Started by hand, because startRecording would already open a frame and the clip must come
    // before one.
    ASSERT_TRUE(R3D_trydriver("orbita") && inithal() && selectdisplaymode(0, 0, 0));
    glaven.clip(40, 0, 330, 480);
    drawSquare(0, 0, 10, 5, kRed);
    glaven.window(DriverSurface::Back);
    glaven.flushwindow();
    drawSquare(0, 0, 10, 5, kRed);
    // Set between frames, the clip waits for the next one to start.
    glaven.flushwindow();
    glaven.clip(40, 0, 330, 480);
    drawSquare(0, 0, 10, 5, kRed);
    // Tiles are 32 pixels wide: 40 lies in tile 1, and 330 covers ten whole tiles, so the last is
    // 9. The middle square, drawn in a frame without a clip of its own, gets the full 20 by 15
    // tiles again.
    const platform::PvrRegion clipped{1, 9, 0, 14};
    EXPECT_THAT(record->quadRegions, ElementsAre(clipped, platform::PvrRegion{0, 19, 0, 14}, clipped));
}

TEST_F(RecordedPowerVr, LeavesTheSoftwareDisplayUsableWhenNoModeCanBeSet) {
    // Set before the driver is chosen, since the device is asked for while a display mode is being
    // set.
    record->refusesDevice = true;
    choose("");
    EXPECT_EQ(R3D_cardtype(), CardType::Software);
    EXPECT_FALSE(mainwindowstate().open);
    EXPECT_TRUE(selectdisplaymode(0, 0, 0));
    EXPECT_EQ(graphicsstate, GraphicsState::OnDisplay);
}

}  // namespace
