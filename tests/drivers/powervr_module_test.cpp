// The PowerVR module over a library that records what it is asked: its context words and state answers, its frames,
// flips and waits, the faces it hands over, its clip region in tiles, and its textures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "lib/glavn/driver_services.h"
#include "platform/process.h"
#include "platform/virtual/simulation.h"
#include "tests/drivers/recording_sgl.h"
#include "tests/drivers/started_driver.h"

using platform::PvrEdgeFace;
using platform::PvrLine;
using platform::PvrRegion;

namespace {

// A fatal error ends the process with a failure code, not 0, so that it cannot pass for a normal exit.
bool exitedWithAFailure(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

// The module and the recording library, in a folder of their own.
class PowerVrOverARecorder : public StartedDriver {
protected:
    PowerVrOverARecorder() {
        namespace fs = std::filesystem;
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        fs::create_directory("glaven");
        fs::copy_file(gameFolder() / "glaven/orbita.so", "glaven/orbita.so");
        fs::copy_file(fs::read_symlink("/proc/self/exe").parent_path() / "recording_sgl.so", "glaven/sgl.so");
        platform::setProgramFolder(".");
        record =
            reinterpret_cast<SglRecord* (*)()>(platform::findEntry(platform::loadModule("glaven/sgl"), "sgl_record"))();
    }

    void startRecording() {
        start(CardType::PowerVr);
        beginFrame();
    }

    // The context as the library saw it at the frame's render.
    const platform::PvrRenderContext& rendered() {
        glaven.flushwindow();
        EXPECT_FALSE(record->renders.empty());
        return record->renders.back();
    }

    std::vector<DriverVertex> vertices(size_t count) { return std::vector<DriverVertex>(count, at(1, 1, 5, kRed)); }

    SglRecord* record = nullptr;
};

TEST_F(PowerVrOverARecorder, StartsFromTheContextsInitialWords) {
    startRecording();
    const platform::PvrRenderContext& context = rendered();
    // The game's start leaves shading and filtering as they begin, and turns culling off.
    EXPECT_EQ(context.flags, 0x80001u);
    EXPECT_FALSE(context.fog);
    EXPECT_EQ(context.fogColour, (platform::PvrColour{1, 1, 1}));
    EXPECT_EQ(context.fogDensity, 0u);
    EXPECT_FALSE(context.texturing);
    EXPECT_EQ(context.texture, 0);
    EXPECT_EQ(context.background, (platform::PvrColour{0, 0, 0}));
    EXPECT_EQ(context.depthOffset, 0);
    EXPECT_EQ(context.qualityOption, 0);
}

// Each state writes its word or flag bit of the context, which the library reads at the render.
TEST_F(PowerVrOverARecorder, WritesEachStateIntoItsContextWord) {
    using platform::PvrRenderContext;
    constexpr struct {
        const char* name;
        DriverStateId id;
        intptr_t value;
        bool taken;
        uint32_t flagsSet;
        uint32_t flagsClear;
    } kFlagCases[] = {
        {"depth buffering off", DriverStateId::DepthBuffer, 0, true, platform::kPvrNoDepthTest, 0},
        {"depth buffering on", DriverStateId::DepthBuffer, 1, true, 0, platform::kPvrNoDepthTest},
        {"dithering off", DriverStateId::Dither, 0, true, platform::kPvrNoDither, 0},
        {"dithering on", DriverStateId::Dither, 1, true, 0, platform::kPvrNoDither},
        {"gouraud with highlights", DriverStateId::Shading, 2, true, platform::kPvrGouraud | platform::kPvrHighlights,
         0},
        {"gouraud", DriverStateId::Shading, 1, true, platform::kPvrGouraud, platform::kPvrHighlights},
        {"point filtering", DriverStateId::Filter, 0, true, 0, platform::kPvrBilinear},
        {"bilinear filtering", DriverStateId::Filter, 1, true, platform::kPvrBilinear, 0},
        {"backdrop", DriverStateId::PvrBackdrop, 7, true, platform::kPvrBackdrop, 0},
        {"vertex alpha", DriverStateId::PvrVertexAlpha, 1, true, platform::kPvrVertexAlpha, 0},
        {"new pass", DriverStateId::PvrNewPass, 1, true, platform::kPvrNewPass, 0},
        {"no new pass", DriverStateId::PvrNewPass, 0, true, 0, platform::kPvrNewPass},
        {"depth offset on", DriverStateId::DepthBias, 3, true, platform::kPvrDepthOffset, 0},
        {"depth offset off", DriverStateId::DepthBias, 0, true, 0, platform::kPvrDepthOffset},
    };
    startRecording();
    for (const auto& c : kFlagCases) {
        SCOPED_TRACE(c.name);
        beginFrame();
        EXPECT_EQ(glaven.setstate(c.id, c.value), c.taken ? 1 : 0);
        const uint32_t flags = rendered().flags;
        EXPECT_EQ(flags & c.flagsSet, c.flagsSet);
        EXPECT_EQ(flags & c.flagsClear, 0u);
    }
    // Refused values change nothing.
    beginFrame();
    setdriverstate(DriverStateId::Shading, DriverShading::GouraudWithHighlights);
    setdriverstate(DriverStateId::Dither, true);
    EXPECT_FALSE(setdriverstate(DriverStateId::Shading, DriverShading::Flat));
    EXPECT_FALSE(setdriverstate(DriverStateId::Shading, 3));
    EXPECT_FALSE(setdriverstate(DriverStateId::Dither, 2));
    EXPECT_FALSE(setdriverstate(DriverStateId::Filter, 2));
    const uint32_t kept = rendered().flags;
    EXPECT_EQ(kept & (platform::kPvrGouraud | platform::kPvrHighlights),
              platform::kPvrGouraud | platform::kPvrHighlights);
    EXPECT_EQ(kept & platform::kPvrNoDither, 0u);

    // The words.
    beginFrame();
    EXPECT_TRUE(setdriverstate(DriverStateId::Cull, DriverCull::CounterClockwise));
    EXPECT_TRUE(setdriverstate(DriverStateId::Background, 0x00FF3300));
    EXPECT_TRUE(setdriverstate(DriverStateId::FogDensity, 4097));
    EXPECT_TRUE(setdriverstate(DriverStateId::FogColour, 0x00FF8040));
    EXPECT_TRUE(setdriverstate(DriverStateId::Fog, DriverFog::BuildTable));
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrSceneOption, 77));
    EXPECT_TRUE(setdriverstate(DriverStateId::DepthBias, 5));
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrShadows, 9));
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrLightLevel, 12));
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrQualityOption, 0));
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrTranslucentSort, 5));
    const PvrRenderContext words = rendered();
    EXPECT_TRUE(words.cull);
    EXPECT_EQ(words.background, (platform::PvrColour{1.0f, 0x33 / 255.0f, 0}));
    EXPECT_EQ(words.fogDensity, 2u) << "4097 / 2048";
    EXPECT_EQ(words.fogColour, (platform::PvrColour{255 / 256.0f, 0.5f, 0.25f})) << "each byte / 256";
    EXPECT_TRUE(words.fog);
    EXPECT_EQ(words.sceneOption, 77);
    EXPECT_EQ(words.depthOffset, -40);
    EXPECT_EQ(words.shadows, 1);
    EXPECT_EQ(words.shadowLevel, 12);
    EXPECT_EQ(words.qualityOption, 3) << "0 gives 3";
    EXPECT_EQ(words.translucentSort, 5);

    beginFrame();
    EXPECT_FALSE(setdriverstate(DriverStateId::Cull, DriverCull::Clockwise)) << "the other winding is refused";
    EXPECT_FALSE(setdriverstate(DriverStateId::Fog, DriverFog::Linear));
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrQualityOption, 4));
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrShadowLevel, 3));
    EXPECT_TRUE(setdriverstate(DriverStateId::FogDensity, 2047));
    const PvrRenderContext later = rendered();
    EXPECT_FALSE(later.cull) << "yet culling is turned off";
    EXPECT_TRUE(later.fog) << "a refused fog mode changes nothing";
    EXPECT_EQ(later.qualityOption, 1);
    EXPECT_EQ(later.shadowLevel, 3);
    EXPECT_EQ(later.fogDensity, 0u);
}

TEST_F(PowerVrOverARecorder, AnswersEachStateIdAsItHandlesIt) {
    std::array<uint8_t, 16> bounds{};
    constexpr intptr_t kBounds = -1;
    constexpr struct {
        int32_t id;
        intptr_t value;
        intptr_t answer;
    } kCases[] = {
        {0, 0, 1},   {1, 0, 1},   {2, 0, 1},   {2, 1, 1},   {2, 2, 0},   {2, 3, 0},         {3, 0, 1},    {4, 1, 1},
        {5, 1, 1},   {5, 2, 0},   {6, 1, 1},   {6, 0, 0},   {7, 1, 1},   {7, 2, 0},         {8, 0, 0},    {9, 1, 0},
        {10, 2, 0},  {11, 1, 1},  {11, 3, 0},  {12, 0, 0},  {13, 1, 0},  {14, 9, 1},        {15, 0, 1},   {16, 0, 1},
        {17, 1, 1},  {18, 0, 0},  {19, 0, 1},  {20, 0, 0},  {21, 0, 1},  {21, 1, 1},        {21, 4, 1},   {21, 2, 0},
        {21, 8, 0},  {22, 0, 0},  {23, 0, 0},  {24, 0, 1},  {29, 0, 0},  {30, 0, 0},        {31, 104, 0}, {32, 0, 0},
        {33, 0, 0},  {34, 0, 0},  {35, 0, 0},  {36, 1, 0},  {37, 0, 1},  {101, 0, 0},       {102, 0, 0},  {103, 0, 0},
        {104, 0, 0}, {106, 0, 0}, {201, 0, 1}, {202, 1, 1}, {203, 0, 1}, {204, kBounds, 1}, {205, 0, 1},  {206, 0, 1},
        {207, 0, 1}, {208, 5, 1}, {209, 0, 1}, {210, 0, 1}, {211, 0, 1}, {212, 1, 1},       {213, 1, 1},  {214, 1, 1},
        {400, 3, 0}, {401, 1, 0}, {402, 0, 0}, {403, 0, 0}, {404, 0, 0}, {407, 0, 0},       {706, 0, 0},  {999, 0, 0},
    };
    startRecording();
    for (const auto& c : kCases) {
        const DriverStateValue value = c.value == kBounds ? toDriverStateValue(bounds.data()) : c.value;
        EXPECT_EQ(glaven.setstate(static_cast<DriverStateId>(c.id), value), c.answer)
            << "id " << c.id << " value " << c.value;
    }
}

// Bilinear filtering and translucent sorting need a library from version 0x46; before it they are refused unchanged.
TEST_F(PowerVrOverARecorder, RefusesFilteringAndSortingToAnOlderLibrary) {
    record->version = "0x0045";
    startRecording();
    EXPECT_EQ(glaven.about()->libraryLevel, 1);
    EXPECT_TRUE(setdriverstate(DriverStateId::Filter, DriverFilter::Nearest));
    EXPECT_FALSE(setdriverstate(DriverStateId::Filter, DriverFilter::Bilinear));
    EXPECT_FALSE(setdriverstate(DriverStateId::PvrTranslucentSort, 2));
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrTranslucentSort, 0));
    const platform::PvrRenderContext& context = rendered();
    EXPECT_EQ(context.flags & platform::kPvrBilinear, 0u);
    EXPECT_EQ(context.translucentSort, 0);
}

TEST_F(PowerVrOverARecorder, TellsTheLibraryLevelByItsVersion) {
    constexpr struct {
        const char* version;
        int32_t level;
    } kCases[] = {{"0x0029", 0}, {"0x002a", 1}, {"0x0045", 1}, {"0x0046", 2}, {nullptr, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.version ? c.version : "none");
        record->version = c.version;
        ASSERT_TRUE(selectdriver("!glaven\\orbita.dll"));
        EXPECT_EQ(glaven.about()->libraryLevel, c.level);
        closedriver();
    }
}

TEST_F(PowerVrOverARecorder, ScoresByTheEnvironmentOrElseByItsLibrary) {
    ASSERT_TRUE(selectdriver("!glaven\\orbita.dll"));
    unsetenv("POWER_IS");
    EXPECT_EQ(glaven.is(), 100);
    platform::setEnvironmentValue("POWER_IS", "0");
    EXPECT_EQ(glaven.is(), 0) << "even with the library present";
    platform::setEnvironmentValue("POWER_IS", "7");
    EXPECT_EQ(glaven.is(), 7);
    unsetenv("POWER_IS");
}

TEST_F(PowerVrOverARecorder, FailsToSetAModeWhenTheLibraryRefusesTheScreen) {
    startRecording();
    record->refusesDevice = true;
    EXPECT_FALSE(glaven.setvideomode(kDriverMode640x480, 3, false));
    record->refusesDevice = false;
    EXPECT_TRUE(glaven.setvideomode(kDriverMode640x480, 3, false));
    EXPECT_TRUE(glaven.restore());
}

// A mode is an entry of the table that the about record gives; entry 0 is never used, and one past the count is
// beyond the table. Asking for either changes nothing: the display and the frame begun on it go on.
TEST_F(PowerVrOverARecorder, SetsNoModeThatItsTableDoesNotHold) {
    startRecording();
    for (const int32_t mode : {-1, 0, 3}) {
        EXPECT_FALSE(glaven.setvideomode(mode, 2, false)) << mode;
    }
    const size_t rendersBefore = record->renders.size();
    glaven.flushwindow();
    EXPECT_EQ(record->renders.size(), rendersBefore + 1);
    EXPECT_TRUE(glaven.setvideomode(kDriverMode800x600, 2, false));
    EXPECT_TRUE(glaven.restore());
}

TEST_F(PowerVrOverARecorder, FailsToSetAModeWithoutAWindowToMakeItsDisplayFor) {
    ASSERT_TRUE(selectdriver("!glaven\\orbita.dll"));
    ASSERT_TRUE(glaven.init());
    EXPECT_FALSE(glaven.setvideomode(kDriverMode640x480, 2, false));
    EXPECT_FALSE(glaven.window(DriverSurface::Back));
    closedriver();
}

// A second initialisation keeps the library that is loaded, answers 1 again, and starts the context from its initial
// words: the fog and culling that were set before it are gone.
TEST_F(PowerVrOverARecorder, InitialisesAgainOverTheLibraryItHasLoaded) {
    startRecording();
    glaven.flushwindow();
    ASSERT_TRUE(setdriverstate(DriverStateId::Fog, DriverFog::BuildTable));
    EXPECT_EQ(glaven.init(), 1);
    beginFrame();
    const platform::PvrRenderContext& context = rendered();
    EXPECT_FALSE(context.fog);
    EXPECT_TRUE(context.cull) << "the game's start had turned culling off";
    EXPECT_EQ(context.flags, 0x80001u);
}

TEST_F(PowerVrOverARecorder, SelectsOnlyTheFrontAndBackSurfaces) {
    startRecording();
    glaven.flushwindow();
    for (const auto& [window, exists] : {std::pair{0, false}, {1, true}, {2, true}, {3, false}, {7, false}}) {
        EXPECT_EQ(glaven.window(static_cast<DriverSurface>(window)), exists) << window;
    }
}

// A mode is set with one buffer fewer behind the front: one buffer, or none asked for, makes no back buffer.
TEST_F(PowerVrOverARecorder, MakesABackBufferOnlyForTwoBuffersOrMore) {
    startRecording();
    glaven.flushwindow();
    for (const auto& [buffers, hasBack] : {std::pair{0, false}, {1, false}, {2, true}}) {
        SCOPED_TRACE(buffers);
        ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, buffers, false));
        EXPECT_TRUE(glaven.window(DriverSurface::Front));
        EXPECT_EQ(glaven.window(DriverSurface::Back), hasBack);
    }
}

// The library asks for the target when it renders; the module gives the selected surface's address and depth.
TEST_F(PowerVrOverARecorder, GivesTheLibraryTheSelectedSurfaceWhenItAsks) {
    startRecording();
    glaven.flushwindow();
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    const DriverLock held = *lock;
    EXPECT_EQ(glaven.lockwindow(), lock) << "a second lock hands back the same record";
    EXPECT_TRUE(glaven.unlockwindow(lock));
    EXPECT_FALSE(glaven.unlockwindow(nullptr)) << "nothing is locked";
    EXPECT_EQ(held.format, PixelFormatCode::Rgb565);
    EXPECT_EQ(held.width, 640);
    platform::PvrAddressRecord target;
    ASSERT_NE(record->askForAddress, nullptr);
    EXPECT_EQ(record->askForAddress(target), 0);
    EXPECT_EQ(target.pixels, held.pixels);
    EXPECT_EQ(target.pitch, held.pitch);
    EXPECT_EQ(target.depth, 16) << "565 pixels";
}

// A flip waits for the render; sync counts the pending flip and the running render; idle performs what is due.
TEST_F(PowerVrOverARecorder, FlipsOnlyOnceTheRenderHasCompleted) {
    static int finished = 0;
    finished = 0;
    startRecording();
    glaven.flushwindow();
    setdriverstate(DriverStateId::Idle);
    const auto countFinished = +[] { ++finished; };
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrRenderDone, countFinished));
    beginFrame();
    drawSquare(0, 0, 10, 5, kRed);
    record->rendering = true;
    const size_t renders = record->renders.size();
    glaven.flushwindow();
    EXPECT_EQ(record->renders.size(), renders + 1);
    glaven.flushwindow();
    EXPECT_EQ(record->renders.size(), renders + 1) << "no frame was started";
    glaven.pageflip();
    EXPECT_EQ(glaven.sync(DriverSync::Test), 2);
    EXPECT_EQ(glaven.sync(DriverSync::WaitForVerticalBlank), 0);
    setdriverstate(DriverStateId::Idle);
    EXPECT_EQ(finished, 0);
    record->rendering = false;
    EXPECT_EQ(glaven.sync(DriverSync::Test), 1) << "the flip is still pending";
    setdriverstate(DriverStateId::Idle);
    EXPECT_EQ(finished, 1) << "the render's end is seen";
    EXPECT_EQ(glaven.sync(DriverSync::Test), 0) << "and the flip made";
    // A flip asked for while a surface is locked waits for the unlock.
    ASSERT_TRUE(glaven.window(DriverSurface::Front));
    ASSERT_NE(glaven.lockwindow(), nullptr);
    glaven.pageflip();
    setdriverstate(DriverStateId::Idle);
    glaven.unlockwindow(nullptr);
    EXPECT_EQ(glaven.sync(DriverSync::Test), 1);
    setdriverstate(DriverStateId::Idle);
    EXPECT_EQ(glaven.sync(DriverSync::Test), 0);
    EXPECT_EQ(glaven.sync(DriverSync::WaitUntilIdle), 0);
    setdriverstate(DriverStateId::Idle);
    EXPECT_EQ(finished, 1) << "once a render";
}

// Without a display there is no flip or render to count and no vertical blank to wait for: every mode answers 0 at
// once, before the first mode and after the restore alike.
TEST_F(PowerVrOverARecorder, CountsNothingBusyWithoutADisplay) {
    const auto expectNothingBusy = [] {
        for (const DriverSync mode : {DriverSync::WaitUntilIdle, DriverSync::Test, DriverSync::WaitForVerticalBlank}) {
            EXPECT_EQ(glaven.sync(mode), 0) << static_cast<int>(mode);
        }
    };
    {
        SCOPED_TRACE("before any mode");
        ASSERT_TRUE(selectdriver("!glaven\\orbita.dll"));
        ASSERT_TRUE(glaven.init());
        expectNothingBusy();
        closedriver();
    }
    SCOPED_TRACE("after the restore");
    startRecording();
    ASSERT_TRUE(glaven.restore());
    expectNothingBusy();
}

// The program's tasks, as a waiting module runs them: the render ends after the third call, or the program asks the
// module to stop waiting.
struct WaitingProgram {
    SglRecord* record = nullptr;
    int32_t calls = 0;
    bool asksToStop = false;
};
WaitingProgram waiting;

int32_t runTasksWhileWaiting() {
    if (++waiting.calls == 3) waiting.record->rendering = false;
    return waiting.asksToStop ? -1 : 0;
}

// Waiting until idle runs the program's tasks between counts until nothing is busy, a single running render too, and
// gives up with the count when the program asks.
TEST_F(PowerVrOverARecorder, WaitsForASingleRunningRenderThroughTheProgramsTasks) {
    constexpr struct {
        const char* name;
        bool asksToStop;
        int32_t busy;
        int32_t calls;
    } kCases[] = {{"until the render has ended", false, 0, 3}, {"until the program asks to stop", true, 1, 1}};
    startRecording();
    DriverServices services = driverservices;
    services.yield = runTasksWhileWaiting;
    ASSERT_TRUE(setdriverstate(DriverStateId::Services, &services));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        waiting = {.record = record, .asksToStop = c.asksToStop};
        beginFrame();
        record->rendering = true;
        glaven.flushwindow();
        ASSERT_EQ(glaven.sync(DriverSync::Test), 1) << "the render alone";
        EXPECT_EQ(glaven.sync(DriverSync::WaitUntilIdle), c.busy);
        EXPECT_EQ(waiting.calls, c.calls);
        record->rendering = false;
        setdriverstate(DriverStateId::Idle);
    }
    setdriverstate(DriverStateId::Services, &driverservices);
}

TEST_F(PowerVrOverARecorder, NarrowsTheRenderRegionToWholeTiles) {
    // The library's tiles are 32 pixels and its full region columns 0 to 19, rows 0 to 14.
    constexpr struct {
        const char* name;
        std::array<int32_t, 4> clip;
        PvrRegion region;
    } kCases[] = {
        {"the whole display", {0, 0, 640, 480}, {0, 19, 0, 14}},
        {"a pixel into the second tile", {33, 65, 100, 200}, {1, 2, 2, 5}},
        {"ending on a tile's edge", {0, 0, 64, 64}, {0, 1, 0, 1}},
        {"ending a pixel short of it", {31, 31, 63, 63}, {0, 0, 0, 0}},
    };
    startRecording();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(glaven.clip(c.clip[0], c.clip[1], c.clip[2], c.clip[3]));
        drawSquare(0, 0, 10, 5, kRed);
        EXPECT_EQ(record->quadRegions.back(), c.region);
    }
    // The render covers the full region; a clip made between frames holds for the next one.
    EXPECT_EQ(rendered().region, (PvrRegion{0, 19, 0, 14}));
    drawSquare(0, 0, 10, 5, kRed);
    EXPECT_EQ(record->quadRegions.back(), (PvrRegion{0, 19, 0, 14})) << "the next frame starts full";
    glaven.flushwindow();
    glaven.clip(32, 32, 64, 64);
    drawSquare(0, 0, 10, 5, kRed);
    EXPECT_EQ(record->quadRegions.back(), (PvrRegion{1, 1, 1, 1}));
}

// Strip faces alternate their winding with edge words 30 and 31, at most 256 to a call.
TEST_F(PowerVrOverARecorder, HandsOverStripsAsFacesWithEdgeWords) {
    startRecording();
    record->faceLists.clear();
    std::vector<DriverVertex> strip = vertices(302);
    glaven.drawtristrip(5, strip.data());
    ASSERT_EQ(record->faceLists.size(), 1u);
    EXPECT_EQ(
        record->faceLists[0],
        (std::vector<PvrEdgeFace>{{{0, 1, 2}, 0}, {{2, 1, 3}, 30}, {{2, 3, 4}, 31}, {{4, 3, 5}, 30}, {{4, 5, 6}, 31}}));
    glaven.drawtristrip(300, strip.data());
    ASSERT_EQ(record->faceLists.size(), 3u);
    ASSERT_EQ(record->faceLists[1].size(), 256u);
    EXPECT_EQ(record->faceLists[1][255], (PvrEdgeFace{{256, 255, 257}, 30}));
    ASSERT_EQ(record->faceLists[2].size(), 44u);
    EXPECT_EQ(record->faceLists[2][0], (PvrEdgeFace{{256, 257, 258}, 0}));
    EXPECT_EQ(record->faceLists[2][1], (PvrEdgeFace{{258, 257, 259}, 30}));
    EXPECT_EQ(record->faceLists[2][43], (PvrEdgeFace{{300, 299, 301}, 30}));
    EXPECT_EQ(rendered().flags & platform::kPvrEdgeFaces, 0u) << "the face bits last only for the call";
}

// Fans are (0, i, i + 1) with edge word 31; with the hint, a fan of at most 30 tells its length less one in its first.
TEST_F(PowerVrOverARecorder, HandsOverFansWithTheirLengthWhenHinted) {
    constexpr struct {
        const char* name;
        bool hint;
        int32_t triangles;
        uint16_t firstEdge;
    } kCases[] = {
        {"a hinted fan of 20", true, 20, 19},
        {"a hinted fan of 30", true, 30, 29},
        {"a hinted fan of 31 is too long", true, 31, 0},
        {"without the hint", false, 20, 0},
    };
    startRecording();
    std::vector<DriverVertex> fan = vertices(302);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        record->faceLists.clear();
        EXPECT_TRUE(setdriverstate(DriverStateId::FanHint, c.hint));
        glaven.drawtrifan(c.triangles, fan.data());
        ASSERT_EQ(record->faceLists.size(), 1u);
        ASSERT_EQ(record->faceLists[0].size(), static_cast<size_t>(c.triangles));
        EXPECT_EQ(record->faceLists[0][0], (PvrEdgeFace{{0, 1, 2}, c.firstEdge}));
        EXPECT_EQ(record->faceLists[0][1], (PvrEdgeFace{{0, 2, 3}, 31}));
    }
    record->faceLists.clear();
    glaven.drawtrifan(300, fan.data());
    ASSERT_EQ(record->faceLists.size(), 2u);
    EXPECT_EQ(record->faceLists[0].size(), 256u);
    EXPECT_EQ(record->faceLists[1].size(), 44u);
    EXPECT_EQ(record->faceLists[1][0], (PvrEdgeFace{{0, 257, 258}, 0}));
    EXPECT_EQ(record->faceLists[1][43], (PvrEdgeFace{{0, 300, 301}, 31}));
    record->faceLists.clear();
    glaven.drawtrifan(0, fan.data());
    EXPECT_TRUE(record->faceLists.empty()) << "an empty fan submits nothing";
}

TEST_F(PowerVrOverARecorder, HandsOverLinesAsIndexPairsInBatches) {
    startRecording();
    record->lineLists.clear();
    std::vector<DriverVertex> points = vertices(301);
    glaven.drawline(points[0], points[1]);
    EXPECT_EQ(record->lineLists.back(), (std::vector<PvrLine>{{0, 1}}));
    glaven.drawlinestrip(3, points.data());
    EXPECT_EQ(record->lineLists.back(), (std::vector<PvrLine>{{0, 1}, {1, 2}, {2, 3}}));
    const std::vector<uint32_t> pairs = {5, 7, 9, 11};
    glaven.drawlinemesh(2, points.data(), pairs.data());
    EXPECT_EQ(record->lineLists.back(), (std::vector<PvrLine>{{5, 7}, {9, 11}}));
    record->lineLists.clear();
    glaven.drawlinestrip(300, points.data());
    ASSERT_EQ(record->lineLists.size(), 2u);
    ASSERT_EQ(record->lineLists[0].size(), 256u);
    EXPECT_EQ(record->lineLists[0][255], (PvrLine{255, 256}));
    ASSERT_EQ(record->lineLists[1].size(), 44u);
    EXPECT_EQ(record->lineLists[1][0], (PvrLine{256, 257}));
    EXPECT_EQ(record->lineLists[1][43], (PvrLine{299, 300}));
    record->lineLists.clear();
    std::vector<uint32_t> many(2 * 300);
    for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<uint32_t>(i % 301);
    glaven.drawlinemesh(300, points.data(), many.data());
    ASSERT_EQ(record->lineLists.size(), 2u);
    EXPECT_EQ(record->lineLists[0].size(), 256u);
    EXPECT_EQ(record->lineLists[1].size(), 44u);
    EXPECT_EQ(record->lineLists[1][0], (PvrLine{512 % 301, 513 % 301}));
}

// A point or a strip is one call with all its vertices; a mesh is one call of one vertex for each of its indices, in
// their order, the first as well as the last.
TEST_F(PowerVrOverARecorder, HandsOverPointsAndOneCallForEachIndexOfAPointMesh) {
    using PointLists = std::vector<std::vector<float>>;
    startRecording();
    std::vector<DriverVertex> points;
    for (int i = 0; i < 4; ++i) points.push_back(at(static_cast<float>(i), 1, 5, kRed));
    record->pointLists.clear();
    glaven.drawpoint(points[3]);
    EXPECT_EQ(record->pointLists, (PointLists{{3}}));
    record->pointLists.clear();
    glaven.drawpointmesh(3, points.data(), std::array<uint32_t, 3>{2, 0, 1}.data());
    EXPECT_EQ(record->pointLists, (PointLists{{2}, {0}, {1}}));
    record->pointLists.clear();
    glaven.drawpointstrip(4, points.data());
    EXPECT_EQ(record->pointLists, (PointLists{{0, 1, 2, 3}}));
}

// Drawing, handing a frame over, flipping and counting what is busy never wait for the renderer: every poll has
// time-out 0. Only the restore waits, up to a second, for a render still running.
TEST_F(PowerVrOverARecorder, PollsTheRenderWithoutWaitingExceptAtTheRestore) {
    startRecording();
    record->pollTimeouts.clear();
    record->rendering = true;
    drawSquare(0, 0, 10, 5, kRed);
    glaven.flushwindow();
    drawSquare(0, 0, 10, 5, kRed);
    glaven.pageflip();
    EXPECT_EQ(glaven.sync(DriverSync::Test), 2);
    setdriverstate(DriverStateId::Idle);
    ASSERT_FALSE(record->pollTimeouts.empty());
    EXPECT_EQ(record->pollTimeouts, std::vector<uint32_t>(record->pollTimeouts.size(), 0));
    record->rendering = false;
    record->pollTimeouts.clear();
    EXPECT_TRUE(glaven.restore());
    ASSERT_FALSE(record->pollTimeouts.empty());
    EXPECT_EQ(record->pollTimeouts.front(), 1000u);
}

// With its library unloaded the module has nothing to draw with: a drawing call does nothing, where calling into the
// library that is gone would end the program.
TEST_F(PowerVrOverARecorder, DrawsNothingOnceItsLibraryIsUnloaded) {
    startRecording();
    ASSERT_TRUE(glaven.restore());
    std::vector<DriverVertex> points = vertices(4);
    EXPECT_EXIT(
        {
            glaven.clearwindow();
            drawSquare(0, 0, 10, 5, kRed);
            glaven.drawpoint(points[0]);
            glaven.drawpointstrip(4, points.data());
            glaven.drawtristrip(2, points.data());
            glaven.drawlinestrip(3, points.data());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// Square sides of 32 to 256 in the 16-bit, 888, 8888 and 8-bit palette formats; anything else is refused.
TEST_F(PowerVrOverARecorder, MakesOnlyTheTexturesTheChipCanTake) {
    constexpr struct {
        const char* name;
        int32_t width, height;
        PixelFormatCode format;
        bool made;
    } kCases[] = {
        {"565 of 32", 32, 32, PixelFormatCode::Rgb565, true},
        {"555 of 256", 256, 256, PixelFormatCode::Rgb555, true},
        {"4444 of 64", 64, 64, PixelFormatCode::Argb4444, true},
        {"8888", 128, 128, PixelFormatCode::Argb8888, true},
        {"888", 32, 32, PixelFormatCode::Rgb888, true},
        {"8-bit palette", 32, 32, PixelFormatCode::Indexed8, true},
        {"not square", 64, 32, PixelFormatCode::Rgb565, false},
        {"1555", 32, 32, PixelFormatCode::Argb1555, false},
        {"4-bit palette", 32, 32, PixelFormatCode::Indexed4, false},
        {"alpha and intensity", 32, 32, PixelFormatCode::AlphaIntensity44, false},
        {"alpha and index", 32, 32, PixelFormatCode::AlphaIndexed88, false},
        {"the spare code", 32, 32, PixelFormatCode::Spare16, false},
        {"a code beyond the interface", 32, 32, static_cast<PixelFormatCode>(12), false},
    };
    startRecording();
    std::vector<DriverTexture*> made;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DriverTexture* texture = glaven.talloc(c.width, c.height, c.format, ClutFormat::None, 0);
        EXPECT_EQ(texture != nullptr, c.made);
        if (texture) made.push_back(texture);
    }
    // A texture the library named keeps its node until the reset; the next is made in another.
    std::ranges::sort(made);
    EXPECT_EQ(std::ranges::adjacent_find(made), made.end()) << "two textures share a node";
    EXPECT_TRUE(glaven.treset());
}

// The library gets the twiddled, converted texels; smaller levels come first in a mipped map.
TEST_F(PowerVrOverARecorder, LoadsTwiddledTexelsInTheChipsForm) {
    startRecording();
    const auto load = [&](PixelFormatCode format, int mips, const std::vector<uint16_t>& texels) {
        DriverTexture* texture = glaven.talloc(kTextureSide, kTextureSide, format, ClutFormat::None, mips);
        EXPECT_NE(texture, nullptr);
        record->textureLoads.clear();
        EXPECT_EQ(glaven.tupdate(texture, texels.data(), nullptr), texture);
        EXPECT_EQ(record->textureLoads.size(), 1u);
        return record->textureLoads.empty() ? std::vector<uint16_t>(16) : record->textureLoads.back();
    };
    std::vector<uint16_t> red = texels([](int x, int y) { return x == 1 && y == 0 ? kRed565 : 0; });
    const std::vector<uint16_t> plain = load(PixelFormatCode::Rgb565, 0, red);
    EXPECT_EQ(plain[2], 0x7C00) << "(1, 0) is texel 2, in 555";
    EXPECT_EQ(plain[0], 0);
    EXPECT_EQ(load(PixelFormatCode::Argb4444, 0, texels([](int, int) { return uint16_t{0x0FFF}; }))[0], 0xFFFF);
    const std::vector<uint16_t> mipped =
        load(PixelFormatCode::Rgb565, 1, texels([](int, int) { return uint16_t{0xFFFF}; }));
    EXPECT_EQ(mipped[1], 0x7FFF) << "the single texel";
    EXPECT_EQ(mipped[5], 0x7FFF) << "the 2x2 level";
    const std::vector<uint16_t> asGiven = texels([](int x, int y) { return static_cast<uint16_t>(x + 32 * y); });
    EXPECT_EQ(load(PixelFormatCode::Rgb888, 0, asGiven), std::vector(asGiven.begin(), asGiven.begin() + 16))
        << "the library converts 888 from the caller's texels";
}

TEST_F(PowerVrOverARecorder, LoadsPalettesInTheFormOfTheirClut) {
    startRecording();
    std::array<uint16_t, 256> rgb565{};
    rgb565[0] = 0xF800, rgb565[1] = 0x07E0;
    std::array<uint32_t, 256> argb{};
    argb[0] = 0x80FF4020, argb[1] = 0xFFFFFFFF;
    const std::vector<uint8_t> indices(kTextureSide * kTextureSide, 0);
    constexpr struct {
        ClutFormat format;
        platform::PvrPaletteFormat palette;
        std::array<uint16_t, 2> first;
    } kCases[] = {{ClutFormat::Rgb565, platform::PvrPaletteFormat::Rgb555, {0x7C00, 0x03E0}},
                  {ClutFormat::Argb8888, platform::PvrPaletteFormat::Argb4444, {0x8F42, 0xFFFF}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        DriverTexture* texture = glaven.talloc(kTextureSide, kTextureSide, PixelFormatCode::Indexed8, c.format, 0);
        ASSERT_NE(texture, nullptr);
        record->paletteLoads.clear();
        const void* clut = c.format == ClutFormat::Rgb565 ? static_cast<const void*>(rgb565.data()) : argb.data();
        EXPECT_EQ(glaven.tupdate(texture, indices.data(), clut), texture);
        ASSERT_EQ(record->paletteLoads.size(), 1u);
        EXPECT_EQ(record->paletteLoads[0].first, c.palette);
        EXPECT_EQ(record->paletteLoads[0].second, std::vector(c.first.begin(), c.first.end()));
    }
}

// Asked to, the module holds updates back while the chip renders and applies them, oldest first, when the library next
// asks where to render.
TEST_F(PowerVrOverARecorder, AppliesDeferredUpdatesOldestFirst) {
    startRecording();
    DriverTexture* texture = glaven.talloc(kTextureSide, kTextureSide, PixelFormatCode::Rgb555, ClutFormat::None, 0);
    ASSERT_NE(texture, nullptr);
    const std::vector<uint16_t> older(kTextureSide * kTextureSide, 0x1111);
    const std::vector<uint16_t> newer(kTextureSide * kTextureSide, 0x2222);
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrDeferUpdates, true));
    drawSquare(0, 0, 10, 5, kRed);
    record->rendering = true;
    glaven.flushwindow();
    record->textureLoads.clear();
    EXPECT_EQ(glaven.tupdate(texture, older.data(), nullptr), texture);
    EXPECT_EQ(glaven.tupdate(texture, newer.data(), nullptr), texture);
    EXPECT_TRUE(record->textureLoads.empty()) << "held back while the chip renders";
    record->rendering = false;
    platform::PvrAddressRecord target;
    EXPECT_EQ(record->askForAddress(target), 0);
    ASSERT_EQ(record->textureLoads.size(), 2u);
    EXPECT_EQ(record->textureLoads[0][0], 0x1111);
    EXPECT_EQ(record->textureLoads[1][0], 0x2222);
    // Without the request, an update during a render goes at once.
    EXPECT_TRUE(setdriverstate(DriverStateId::PvrDeferUpdates, false));
    beginFrame();
    record->rendering = true;
    glaven.flushwindow();
    record->textureLoads.clear();
    glaven.tupdate(texture, older.data(), nullptr);
    EXPECT_EQ(record->textureLoads.size(), 1u);
    record->rendering = false;
}

TEST_F(PowerVrOverARecorder, SelectsATextureForTheFollowingPrimitives) {
    startRecording();
    DriverTexture* texture = glaven.talloc(kTextureSide, kTextureSide, PixelFormatCode::Rgb565, ClutFormat::None, 0);
    EXPECT_TRUE(glaven.settexture(texture));
    const platform::PvrRenderContext textured = rendered();
    EXPECT_TRUE(textured.texturing);
    EXPECT_GT(textured.texture, 0);
    EXPECT_NE(textured.flags & platform::kPvrTextured, 0u);
    beginFrame();
    EXPECT_TRUE(glaven.settexture(nullptr));
    const platform::PvrRenderContext plain = rendered();
    EXPECT_FALSE(plain.texturing);
    EXPECT_EQ(plain.texture, 0);
    EXPECT_EQ(plain.flags & platform::kPvrTextured, 0u);
}

TEST_F(PowerVrOverARecorder, EndsTheProgramForTexturesItCannotTake) {
    const std::vector<uint16_t> texels(32 * 32);
    for (const int32_t side : {48, 16, 512}) {
        EXPECT_EXIT((startRecording(), glaven.talloc(side, side, PixelFormatCode::Rgb565, ClutFormat::None, 0)),
                    exitedWithAFailure, "POWERVR_talloc - VALID TEXTURE SIZES ARE 32, 64, 128, OR 256.")
            << side;
    }
    EXPECT_EXIT((startRecording(), glaven.tupdate(nullptr, texels.data(), nullptr)), exitedWithAFailure,
                "POWERVR_tupdate - UPDATING NULL TEXTURE.");
    // The entry point is read only once the module is started.
    const auto update = [this](PixelFormatCode format, const void* texels) {
        startRecording();
        glaven.tupdate(glaven.talloc(32, 32, format, ClutFormat::Rgb565, 0), texels, nullptr);
    };
    EXPECT_EXIT(update(PixelFormatCode::Rgb565, nullptr), exitedWithAFailure,
                "POWERVR_tupdate - UPDATING WITH NULL TEXTURE POINTER.");
    EXPECT_EXIT(update(PixelFormatCode::Indexed8, texels.data()), exitedWithAFailure,
                "POWERVR_tupdate - UPDATING 8 BIT WITH NULL CLUT.");
}

// A triangle mesh is handed over as shadow volumes while a shadow mode is set: with the shadow parameter block, and
// with the context's shadow word at the mode for that call alone.
TEST_F(PowerVrOverARecorder, DrawsTriangleMeshesAsShadowVolumesWhileAShadowModeIsSet) {
    startRecording();
    std::array<uint8_t, 16> bounds{};
    for (size_t place = 0; place < bounds.size(); ++place) bounds[place] = static_cast<uint8_t>(place + 1);
    const std::vector<DriverVertex> corners = vertices(6);
    constexpr std::array<uint32_t, 6> kIndices = {0, 1, 2, 3, 4, 5};
    ASSERT_EQ(glaven.setstate(DriverStateId::PvrShadowBounds, toDriverStateValue(bounds.data())), 1);
    ASSERT_EQ(glaven.setstate(DriverStateId::PvrShadows, 1), 1);
    const int32_t shadowWord = rendered().shadows;

    beginFrame();
    ASSERT_EQ(glaven.setstate(DriverStateId::PvrShadowMode, 3), 1);
    glaven.drawtrimesh(2, corners.data(), kIndices.data());
    ASSERT_EQ(record->shadowMeshes.size(), 1u);
    EXPECT_EQ(record->shadowMeshes[0].shadowWord, 3);
    EXPECT_EQ(record->shadowMeshes[0].count, 2);
    EXPECT_EQ(record->shadowMeshes[0].bounds, bounds);
    EXPECT_TRUE(record->triangleMeshes.empty());
    EXPECT_EQ(rendered().shadows, shadowWord) << "the word is given back after the call";

    beginFrame();
    ASSERT_EQ(glaven.setstate(DriverStateId::PvrShadowMode, 0), 1);
    glaven.drawtrimesh(2, corners.data(), kIndices.data());
    EXPECT_EQ(record->shadowMeshes.size(), 1u);
    ASSERT_EQ(record->triangleMeshes.size(), 1u);
    EXPECT_EQ(record->triangleMeshes[0].count, 2);
    EXPECT_EQ(record->triangleMeshes[0].shadowWord, shadowWord);
}

std::vector<bool> lockNotes;  // each lock notification, in order

void noteLock(bool locked) {
    lockNotes.push_back(locked);
}

void tellOnTheErrorStream(DriverMessageKind kind, const char* text) {
    std::fprintf(stderr, "told as kind %d: %s", static_cast<int>(kind), text);
}

// A service given by its own id replaces that one service: the lock notification hears each lock and unlock of the
// surface until it is taken away again, and a fatal error is told to the message service as kind 0.
TEST_F(PowerVrOverARecorder, TakesAServiceGivenByItsOwnId) {
    startRecording();
    glaven.flushwindow();
    lockNotes.clear();
    EXPECT_EQ(glaven.setstate(DriverStateId::LockNotifyService, toDriverStateValue(&noteLock)), 1);
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    glaven.unlockwindow(glaven.lockwindow());
    EXPECT_EQ(lockNotes, (std::vector<bool>{true, false}));
    EXPECT_EQ(glaven.setstate(DriverStateId::LockNotifyService, 0), 1);
    glaven.unlockwindow(glaven.lockwindow());
    EXPECT_EQ(lockNotes.size(), 2u);
    EXPECT_EQ(glaven.setstate(DriverStateId::SetHandlerService, toDriverStateValue(driverservices.sethandler)), 1);
}

TEST_F(PowerVrOverARecorder, TellsAFatalErrorToTheMessageServiceGivenByItsOwnId) {
    EXPECT_EXIT((startRecording(), glaven.flushwindow(),
                 glaven.setstate(DriverStateId::MessageService, toDriverStateValue(&tellOnTheErrorStream)),
                 glaven.window(DriverSurface::Back), glaven.lockwindow(), glaven.window(DriverSurface::Front)),
                exitedWithAFailure, "told as kind 0: POWERVR_window - CALLED WHILE WINDOW LOCKED.");
}

TEST_F(PowerVrOverARecorder, EndsTheProgramForMisusedSurfaces) {
    const auto locked = [this] {
        startRecording();
        glaven.flushwindow();
        glaven.window(DriverSurface::Back);
        glaven.lockwindow();
    };
    EXPECT_EXIT((locked(), glaven.window(DriverSurface::Front)), exitedWithAFailure,
                "POWERVR_window - CALLED WHILE WINDOW LOCKED.");
    EXPECT_EXIT((locked(), glaven.sync(DriverSync::Test)), exitedWithAFailure,
                "POWERVR_sync - CALLED WHILE USER HAS SURFACE LOCKED.");
    EXPECT_EXIT((locked(), glaven.flushwindow()), exitedWithAFailure,
                "POWERVR_flushwindow - SURFACE MUST BE UNLOCKED TO START HARDWARE RENDER.");
    EXPECT_EXIT((startRecording(), glaven.flushwindow(), glaven.window(DriverSurface::None), glaven.lockwindow()),
                exitedWithAFailure, "POWERVR_lockwindow - NOT HARDWARE WINDOW SELECTED.");
    EXPECT_EXIT((startRecording(), glaven.window(DriverSurface::None), glaven.flushwindow()), exitedWithAFailure,
                "POWERVR_flushwindow - VALID HARDWARE WINDOW NOT SET.");
}

}  // namespace
