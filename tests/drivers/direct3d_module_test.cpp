// The Direct3D module as the game starts it on the virtual display: its description of itself, its surfaces, locks and
// rectangles, its batching, shading, fog and depth rules, its set-state answers and its textures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "lib/glavn/driver_services.h"
#include "lib/win/core/win_messages.h"
#include "platform/gl/module_window.h"
#include "platform/process.h"
#include "platform/virtual/simulation.h"
#include "tests/drivers/started_driver.h"

namespace {

constexpr uint32_t kBlue = 0xFF0000FF;

// A fatal error ends the process with a failure code, not 0, so that it cannot pass for a normal exit.
bool exitedWithAFailure(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

DriverVertex corner(float x, float y, float z, uint32_t colour) {
    return {x, y, z, 1, colour, 0, 0, 0};
}

void drawTriangleAtTheCorner(uint32_t colour) {
    glaven.drawtri(corner(0, 0, 0.05f, colour), corner(20, 0, 0.05f, colour), corner(0, 20, 0.05f, colour));
}

void drawTriangleElsewhere(uint32_t colour) {
    glaven.drawtri(corner(100, 100, 0.05f, colour), corner(120, 100, 0.05f, colour), corner(100, 120, 0.05f, colour));
}

// A strip goes to the device at once, so it opens a scene.
void drawStripAtTheCorner(uint32_t colour) {
    std::array<DriverVertex, 3> strip = {corner(0, 0, 0.05f, colour), corner(20, 0, 0.05f, colour),
                                         corner(0, 20, 0.05f, colour)};
    glaven.drawtristrip(1, strip.data());
}

void drawQuadAt(float left, float top, uint32_t colour) {
    glaven.drawquad(corner(left, top, 0.05f, colour), corner(left + 20, top, 0.05f, colour),
                    corner(left + 20, top + 20, 0.05f, colour), corner(left, top + 20, 0.05f, colour));
}

using Direct3DDriver = StartedDriver;

// The host reads the record by offset: who the module is, what it takes and which modes it can set.
TEST_F(Direct3DDriver, DescribesItselfWithTheDevicesFormatsAndModes) {
    start(CardType::Direct3D);
    const DriverAbout& about = *glaven.about();
    EXPECT_EQ(about.identity, 0x44334435u);  // 'D3D5'
    // The size word gives the record's real size: with 8-byte table pointers it cannot be the 128 bytes of the packed
    // layout.
    EXPECT_EQ(about.size, static_cast<int32_t>(sizeof(DriverAbout)));
    EXPECT_EQ(about.version, 104);
    EXPECT_EQ(about.capabilities, 0x0Fu) << "a hardware device";
    for (const TextureSideLimits& sides : {about.textureWidth, about.textureHeight}) {
        EXPECT_EQ(sides.smallest, 8);
        EXPECT_EQ(sides.largest, 256);
        EXPECT_EQ(sides.step, 1);
    }
    EXPECT_EQ(about.textureAlignment, 0);
    EXPECT_EQ(about.libraryLevel, 0);
    EXPECT_STREQ(about.deviceName.data(), "Primary Display Driver");
    // The device offers 565, 1555, 4444 and an 8-bit palette.
    ASSERT_EQ(about.highestTextureFormat, 11);
    EXPECT_EQ(std::vector(about.textureFormats, about.textureFormats + 13),
              (std::vector{0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, -1}));
    ASSERT_EQ(about.highestClutFormat, 4);
    EXPECT_EQ(std::vector(about.clutFormats, about.clutFormats + 6), (std::vector{0, 0, 0, 0, 5, -1}));
    // Both of the display's modes are 565 and replace their presets; with room for more than three buffers each
    // records three, with or without a z-buffer.
    ASSERT_EQ(about.modeCount, 3);
    for (const int32_t index : {kDriverMode640x480, kDriverMode800x600}) {
        SCOPED_TRACE(index);
        const DisplayMode& mode = about.modes[index];
        EXPECT_EQ(mode.width, index == kDriverMode640x480 ? 640 : 800);
        EXPECT_EQ(mode.height, index == kDriverMode640x480 ? 480 : 600);
        EXPECT_EQ(mode.bitsPerPixel, 16);
        EXPECT_EQ(mode.format, PixelFormatCode::Rgb565);
        EXPECT_TRUE(mode.valid);
        EXPECT_EQ(mode.buffers, 3);
        EXPECT_EQ(mode.buffersWithDepth, 3);
    }
    EXPECT_EQ(about.modes[3].width, 0) << "the host's scan ends on a zeroed entry";
}

TEST_F(Direct3DDriver, BeforeItHasAWindowOffersNoModesAndNoFormats) {
    ASSERT_TRUE(selectdriver("!glaven\\glyda.dll"));
    const DriverAbout& about = *glaven.about();
    EXPECT_EQ(about.modeCount, 0);
    if (about.modes) {
        EXPECT_EQ(about.modes[kDriverMode640x480].width, 0);
    }
    ASSERT_NE(about.textureFormats, nullptr);
    for (int code = 0; code <= kHighestPixelFormatCode; ++code) EXPECT_EQ(about.textureFormats[code], 0) << code;
}

// The software bit follows the device type of the last creation of the device.
TEST_F(Direct3DDriver, MarksASoftwareDeviceInItsCapabilities) {
    start(CardType::Direct3D);
    constexpr struct {
        DriverDeviceType type;
        uint32_t capabilities;
    } kCases[] = {{DriverDeviceType::Rgb, 0x1F},
                  {DriverDeviceType::Hardware, 0x0F},
                  {DriverDeviceType::Ramp, 0x1F},
                  {DriverDeviceType::Default, 0x0F},
                  {DriverDeviceType::Mmx, 0x1F}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_TRUE(setdriverstate(DriverStateId::D3dDeviceType, c.type));
        EXPECT_EQ(glaven.about()->capabilities, 0x0Fu) << "only the next creation uses it";
        ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
        EXPECT_EQ(glaven.about()->capabilities, c.capabilities);
        setdriverstate(DriverStateId::D3dDeviceType, DriverDeviceType::Hardware);
        ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
    }
}

// Choosing a display reads the device type from the environment: 3 hardware, 1 ramp, anything else leaves it.
TEST_F(Direct3DDriver, TakesTheDeviceTypeFromTheEnvironmentWhenADisplayIsChosen) {
    start(CardType::Direct3D);
    constexpr struct {
        const char* name;
        const char* value;  // null: not set
        uint32_t capabilities;
    } kCases[] = {
        {"0 leaves the hardware device", "0", 0x0F},
        {"2 leaves the hardware device", "2", 0x0F},
        {"1 is the ramp device", "1", 0x1F},
        {"0 leaves the ramp device", "0", 0x1F},
        {"3 is the hardware device", "3", 0x0F},
        {"1 again", "1", 0x1F},
        {"not set means the hardware device", nullptr, 0x0F},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.value) {
            platform::setEnvironmentValue("GLAVEN_D3DDEVICETYPE", c.value);
        } else {
            unsetenv("GLAVEN_D3DDEVICETYPE");
        }
        EXPECT_TRUE(glaven.selectdisplay(0));
        ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
        EXPECT_EQ(glaven.about()->capabilities, c.capabilities);
    }
    unsetenv("GLAVEN_D3DDEVICETYPE");
}

TEST_F(Direct3DDriver, ChoosesTheFirstDeviceForADisplayOutOfRange) {
    start(CardType::Direct3D);
    for (const int32_t display : {7, 1, -1}) {
        SCOPED_TRACE(display);
        EXPECT_TRUE(glaven.selectdisplay(display));
        EXPECT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
        EXPECT_STREQ(glaven.about()->deviceName.data(), "Primary Display Driver");
    }
    platform::setEnvironmentValue("GLAVEN_DISPLAY", "5");
    EXPECT_TRUE(glaven.restore());
    EXPECT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true)) << "a mode set after a restore chooses a display";
    EXPECT_STREQ(glaven.about()->deviceName.data(), "Primary Display Driver");
    unsetenv("GLAVEN_DISPLAY");
}

TEST_F(Direct3DDriver, SelectsOnlyTheFrontBackAndDepthSurfaces) {
    start(CardType::Direct3D);
    constexpr struct {
        int32_t window;
        bool exists;
    } kCases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {7, false}};
    for (const auto& c : kCases) {
        EXPECT_EQ(glaven.window(static_cast<DriverSurface>(c.window)), c.exists) << c.window;
    }
}

TEST_F(Direct3DDriver, LocksTheSelectedSurfaceInTheModesSizeAndFormat) {
    start(CardType::Direct3D);
    D3DDeviceCaps caps;
    glaven.setstate(DriverStateId::D3dDeviceCaps, toDriverStateValue(&caps));
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->format, PixelFormatCode::Rgb565);
    EXPECT_EQ(lock->width, 640);
    EXPECT_EQ(lock->height, 480);
    EXPECT_GE(lock->pitch, 1280);
    EXPECT_TRUE(glaven.unlockwindow(lock));
    ASSERT_TRUE(glaven.window(DriverSurface::Depth));
    lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(static_cast<int32_t>(lock->format), caps.depthBits) << "a z-buffer gives its depth in bits";
    EXPECT_TRUE(caps.depthBits == 32 || caps.depthBits == 24 || caps.depthBits == 16 || caps.depthBits == 8);
    EXPECT_TRUE(glaven.unlockwindow(nullptr));
    EXPECT_TRUE(glaven.unlockwindow(nullptr)) << "unlocking with nothing locked still answers 1";
}

TEST_F(Direct3DDriver, WithNoSurfaceSelectedHandsBackThePreviousLockAndLocksNothing) {
    start(CardType::Direct3D);
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    const DriverLock before = *lock;
    glaven.unlockwindow(lock);
    EXPECT_FALSE(glaven.window(DriverSurface::None));
    const DriverLock* again = glaven.lockwindow();
    EXPECT_EQ(again, lock);
    EXPECT_EQ(again->pixels, before.pixels);
    EXPECT_EQ(again->pitch, before.pitch);
    // Nothing was locked, so a real lock now does not end the program.
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    EXPECT_NE(glaven.lockwindow(), nullptr);
    glaven.unlockwindow(nullptr);
}

// Rows of the caller's buffer are packed, two bytes a pixel; the surface's rows are a pitch apart.
TEST_F(Direct3DDriver, CopiesRectanglesIntoAndOutOfTheSelectedSurface) {
    start(CardType::Direct3D);
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    const std::array<uint16_t, 6> block = {kRed565, kGreen565, kBlue565, 0xFFFF, 0x1234, 0x4321};  // 3 wide, 2 high
    EXPECT_TRUE(glaven.writerect(3, 4, 3, 2, block.data()));
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    const auto at = [&](int x, int y) { return reinterpret_cast<const uint16_t*>(lock->pixels + y * lock->pitch)[x]; };
    EXPECT_EQ((std::array{at(3, 4), at(4, 4), at(5, 4), at(3, 5), at(4, 5), at(5, 5)}), block);
    const uint16_t outside = at(6, 4);
    glaven.unlockwindow(lock);
    std::array<uint16_t, 8> back{};
    EXPECT_TRUE(glaven.readrect(3, 4, 4, 2, back.data()));
    EXPECT_EQ(back, (std::array<uint16_t, 8>{kRed565, kGreen565, kBlue565, outside, 0xFFFF, 0x1234, 0x4321, back[7]}));
    EXPECT_EQ(glaven.sync(DriverSync::WaitUntilIdle), 0);
    EXPECT_EQ(glaven.sync(DriverSync::Test), 0);
}

// The clear covers the clip rectangle, x1 and y1 outside it; an x1 of 0 means the whole display.
TEST_F(Direct3DDriver, ClearsTheClipRectangleToTheBackground) {
    start(CardType::Direct3D);
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    EXPECT_TRUE(glaven.clearwindow());
    EXPECT_TRUE(setdriverstate(DriverStateId::Background, 0x00FF0000));
    EXPECT_TRUE(glaven.clip(10, 10, 20, 20));
    EXPECT_TRUE(glaven.clearwindow());
    EXPECT_TRUE(glaven.flushwindow());
    EXPECT_EQ(pixel(10, 10), kRed565);
    EXPECT_EQ(pixel(19, 19), kRed565);
    EXPECT_NE(pixel(20, 20), kRed565);
    EXPECT_NE(pixel(9, 15), kRed565);
    EXPECT_TRUE(setdriverstate(DriverStateId::Background, 0x0000FF00));
    EXPECT_TRUE(glaven.clip(0, 0, 0, 0));
    EXPECT_TRUE(glaven.clearwindow());
    EXPECT_TRUE(glaven.flushwindow());
    EXPECT_EQ(pixel(0, 0), kGreen565);
    EXPECT_EQ(pixel(639, 479), kGreen565);
}

// A page flip shows the back buffer and answers 1; with no display it shows nothing and answers 0.
TEST_F(Direct3DDriver, ShowsTheBackBufferAtAPageFlip) {
    start(CardType::Direct3D);
    setdriverstate(DriverStateId::Background, 0x00FF0000);
    beginFrame();
    EXPECT_TRUE(glaven.pageflip());
    const uint32_t shown = platform::simulation::screenshot().at(320, 240);
    EXPECT_GE(shown >> 16, 0xF8u);
    EXPECT_EQ(shown & 0xFFFF, 0u);
    ASSERT_TRUE(glaven.restore());
    EXPECT_FALSE(glaven.pageflip()) << "with no display there is nothing to show";
}

// Flat shading draws every vertex white, so a surface shows its texture unmodulated.
TEST_F(Direct3DDriver, DrawsFlatShadedVerticesWhite) {
    start(CardType::Direct3D);
    setdriverstate(DriverStateId::DepthBuffer, false);
    beginFrame();
    EXPECT_TRUE(setdriverstate(DriverStateId::Shading, DriverShading::Flat));
    drawSquare(0, 0, 10, 5, kRed);
    EXPECT_TRUE(setdriverstate(DriverStateId::Shading, DriverShading::Gouraud));
    drawSquare(20, 0, 10, 5, kRed);
    glaven.flushwindow();
    EXPECT_EQ(pixel(5, 5), 0xFFFF);
    EXPECT_EQ(pixel(25, 5), kRed565);
}

// Triangles and quads wait in a batch of 253 vertices: a triangle finds no room once more than 250 wait, a quad once
// more than 249. Strips go at once, ahead of the batch; so the colour on top at the corner tells whether the batch
// went before the strip.
TEST_F(Direct3DDriver, SendsTheBatchOnlyWhenTheNextPrimitiveFindsNoRoom) {
    constexpr struct {
        const char* name;
        int triangles;  // at the corner, then the quads
        int quads;
        int laterTriangles;  // elsewhere, before the strip
        int laterQuads;
        bool batchSent;
    } kCases[] = {
        {"84 triangles fill 252 vertices and wait", 84, 0, 0, 0, false},
        {"the 85th triangle sends the 84 before it", 84, 0, 1, 0, true},
        {"63 quads fill 252 vertices and wait", 0, 63, 0, 0, false},
        {"the 64th quad sends the 63 before it", 0, 63, 0, 1, true},
        {"249 vertices leave room for a quad", 83, 0, 0, 1, false},
        {"250 vertices leave room for a triangle", 82, 1, 1, 0, false},
        {"250 vertices leave no room for a quad", 82, 1, 0, 1, true},
    };
    start(CardType::Direct3D);
    setdriverstate(DriverStateId::DepthBuffer, false);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        beginFrame();
        for (int i = 0; i < c.triangles; ++i) drawTriangleAtTheCorner(kGreen);
        for (int i = 0; i < c.quads; ++i) drawQuadAt(0, 0, kGreen);
        for (int i = 0; i < c.laterTriangles; ++i) drawTriangleElsewhere(kRed);
        for (int i = 0; i < c.laterQuads; ++i) drawQuadAt(100, 100, kRed);
        drawStripAtTheCorner(kBlue);
        glaven.flushwindow();
        EXPECT_EQ(pixel(5, 5), c.batchSent ? kBlue565 : kGreen565);
    }
}

// The bias, in 32768ths of the depth range, is added to every z until the scene ends.
TEST_F(Direct3DDriver, BiasesDepthUntilTheSceneEnds) {
    for (const DriverStateId id : {DriverStateId::DepthBias, DriverStateId::SceneDepthBias}) {
        SCOPED_TRACE(static_cast<int>(id));
        start(CardType::Direct3D);
        setdriverstate(DriverStateId::DepthBuffer, true);
        beginFrame();
        EXPECT_TRUE(setdriverstate(id, 3000));
        drawSquare(0, 0, 10, 50, kRed);  // z 0.5
        glaven.flushwindow();
        EXPECT_NEAR(pixel(5, 5, DriverSurface::Depth), (0.5 + 0.091552734375) * 65535, 64);
        beginFrame();
        drawSquare(0, 0, 10, 50, kRed);
        glaven.flushwindow();
        EXPECT_NEAR(pixel(5, 5, DriverSurface::Depth), 0.5 * 65535, 64) << "the end of the scene reset the bias";
        stop();
    }
}

// A new bias sends the waiting batch first; the bias already in force does not. The strip goes ahead of whatever still
// waits, so the colour on top at the corner tells whether the batch went before it.
TEST_F(Direct3DDriver, SendsTheBatchForADepthBiasOnlyWhenTheBiasChanges) {
    constexpr struct {
        const char* name;
        DriverStateId id;
        int32_t bias;  // at the start of a scene the bias is 0
        bool batchSent;
    } kCases[] = {
        {"the scene's bias again", DriverStateId::SceneDepthBias, 0, false},
        {"a new scene bias", DriverStateId::SceneDepthBias, 1, true},
        {"the bias again", DriverStateId::DepthBias, 0, false},
        {"a new bias", DriverStateId::DepthBias, -1, true},
    };
    start(CardType::Direct3D);
    setdriverstate(DriverStateId::DepthBuffer, false);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        beginFrame();
        drawTriangleAtTheCorner(kGreen);
        EXPECT_TRUE(glaven.setstate(c.id, c.bias));
        drawStripAtTheCorner(kBlue);
        glaven.flushwindow();
        EXPECT_EQ(pixel(5, 5), c.batchSent ? kBlue565 : kGreen565);
    }
}

// With vertex fog the fog factor comes from the table by depth: density 2 (0.5) leaves 155 of 255 clear at the eye and
// none at the far plane. Without it the vertex's own specular word stands.
TEST_F(Direct3DDriver, FogsEachVertexByItsDepth) {
    start(CardType::Direct3D);
    setdriverstate(DriverStateId::DepthBuffer, false);
    EXPECT_TRUE(setdriverstate(DriverStateId::FogColour, 0x000000FF));
    EXPECT_TRUE(setdriverstate(DriverStateId::FogDensity, 2));
    EXPECT_TRUE(setdriverstate(DriverStateId::Fog, DriverFog::BuildTable));
    EXPECT_TRUE(setdriverstate(DriverStateId::Fog, DriverFog::On));
    beginFrame();
    const auto square = [](float left, float z) {
        glaven.drawquad(corner(left, 0, z, kRed), corner(left + 10, 0, z, kRed), corner(left + 10, 10, z, kRed),
                        corner(left, 10, z, kRed));
    };
    square(0, 1.0f);
    square(20, 0.0f);
    glaven.flushwindow();
    EXPECT_EQ(pixel(5, 5), kBlue565) << "fully fogged at the far plane";
    const uint16_t near = pixel(25, 5);
    EXPECT_NEAR(near >> 11, 0.608 * 31, 1.5) << "155/255 of red";
    EXPECT_NEAR(near & 0x1F, 0.392 * 31, 1.5) << "100/255 of the fog's blue";
    EXPECT_TRUE(setdriverstate(DriverStateId::Fog, DriverFog::Off));
    beginFrame();
    square(0, 1.0f);
    glaven.flushwindow();
    EXPECT_EQ(pixel(5, 5), kRed565);
}

// A vertex's fog factor is the entry at its depth times 255, taken to the nearest whole entry. A caller's table that
// goes from clear to full between its entries 46 and 47 sets neighbouring entries far apart there. Each entry is 255
// less the value read between the caller's two entries, the difference truncated as a whole: entry 188 reads 0.447 of
// the way from 46 to 47 (255 - 114.0007 gives 140 of 255 clear), entry 187 0.2 of the way (255 - 51.0007 gives 203),
// entry 189 0.694 (255 - 177.0007 gives 77).
TEST_F(Direct3DDriver, FogsAVertexByTheEntryNearestItsDepth) {
    constexpr struct {
        const char* name;
        float depth;
        double clear;  // of 255
    } kCases[] = {
        {"exactly on entry 188", 188.0f / 255, 140},
        {"six tenths past entry 187 is nearest 188", 187.6f / 255, 140},
        {"four tenths past entry 188 is nearest 188", 188.4f / 255, 140},
    };
    std::array<uint8_t, kDriverFogTableSize> table{};
    std::fill(table.begin() + 47, table.end(), 255);
    start(CardType::Direct3D);
    setdriverstate(DriverStateId::DepthBuffer, false);
    EXPECT_TRUE(setdriverstate(DriverStateId::FogColour, 0x000000FF));
    EXPECT_TRUE(glaven.setstate(DriverStateId::FogTable, toDriverStateValue(table.data())));
    EXPECT_TRUE(setdriverstate(DriverStateId::Fog, DriverFog::On));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        beginFrame();
        glaven.drawquad(corner(0, 0, c.depth, kRed), corner(10, 0, c.depth, kRed), corner(10, 10, c.depth, kRed),
                        corner(0, 10, c.depth, kRed));
        glaven.flushwindow();
        const uint16_t fogged = pixel(5, 5);
        EXPECT_NEAR(fogged >> 11, c.clear / 255 * 31, 1.5) << "that much of the red";
        EXPECT_NEAR(fogged & 0x1F, (255 - c.clear) / 255 * 31, 1.5) << "the rest of the fog's blue";
    }
}

// The answers of the set-state entry: 1 where the id is handled and the value taken, else 0.
TEST_F(Direct3DDriver, AnswersEachStateIdAsItHandlesIt) {
    const std::array<uint8_t, kDriverFogTableSize> fogTable{};
    constexpr intptr_t kTable = -1;  // stands for the fog table's address
    constexpr struct {
        int32_t id;
        intptr_t value;
        intptr_t answer;
    } kCases[] = {
        {0, 0, 0},    {1, 0, 1},    {2, 0, 1},    {2, 1, 1},    {2, 2, 1},   {2, 3, 0},           {3, 0x102030, 1},
        {4, 0, 1},    {4, 1, 1},    {6, 0, 1},    {6, 1, 1},    {7, 0, 1},   {7, 1, 1},           {7, 2, 0},
        {8, 0, 0},    {9, 0, 1},    {10, 0, 1},   {10, 2, 1},   {10, 1, 0},  {10, 3, 0},          {11, 1, 0},
        {12, 0, 0},   {13, 0, 1},   {13, 1, 1},   {13, 2, 0},   {14, 2, 1},  {15, 0xFFFFFF, 1},   {16, 1, 0},
        {17, 1, 0},   {18, 0, 1},   {19, 0, 1},   {20, 0, 0},   {21, 0, 1},  {21, 1, 1},          {21, 2, 1},
        {21, 4, 1},   {21, 8, 1},   {21, 3, 0},   {21, 5, 0},   {22, 0, 1},  {23, 0x3F800000, 1}, {24, 0, 1},
        {26, 0, 0},   {27, 0, 0},   {28, 0, 0},   {29, 0, 0},   {30, 0, 0},  {31, 104, 0},        {32, 0, 0},
        {33, 0, 0},   {34, 0, 0},   {35, 0, 1},   {36, 0, 1},   {36, 1, 1},  {37, 0, 0},          {101, 0, 0},
        {102, 0, 1},  {103, 0, 0},  {104, 0, 1},  {104, 3, 1},  {104, 4, 0}, {104, -1, 0},        {105, kTable, 1},
        {106, 0, 1},  {106, 1, 1},  {201, 0, 0},  {202, 1, 0},  {205, 1, 0}, {207, 0, 0},         {211, 1, 0},
        {214, 1, 0},  {400, 3, 1},  {401, 5, 1},  {402, 0, 0},  {403, 0, 0}, {404, 0, 1},         {404, 9, 1},
        {404, 12, 1}, {405, 12, 1}, {405, -1, 1}, {406, 0, 1},  {406, 7, 1}, {406, 8, 0},         {406, -1, 0},
        {407, 0, 1},  {706, 0, 0},  {999, 0, 0},  {1000, 0, 0},
    };
    start(CardType::Direct3D);
    for (const auto& c : kCases) {
        const DriverStateValue value = c.value == kTable ? toDriverStateValue(fogTable.data()) : c.value;
        EXPECT_EQ(glaven.setstate(static_cast<DriverStateId>(c.id), value), c.answer)
            << "id " << c.id << " value " << c.value;
    }
}

// The two factors take the ten blend factors by number; any other number changes nothing, and every number is
// answered 1. Each row sets a first pair of factors, then the row's pair, and draws half-transparent green over the red
// background. The usual blend (source alpha over its inverse) would give half of each, 0x7C00, so the rows of numbers
// out of range start from another pair, which they must keep.
TEST_F(Direct3DDriver, SetsEachBlendFactorByNumberAndKeepsItForAnyOther) {
    constexpr struct {
        const char* name;
        int32_t firstSource, firstDestination;
        int32_t source, destination;
        uint16_t pixel;
    } kCases[] = {
        {"one and zero copy the green", 2, 3, 0, 1, kGreen565},
        {"zero and one keep the red", 2, 3, 1, 0, kRed565},
        // The inverse of the red below is full green and blue, so all of the green comes through, over all the red.
        {"the last factor, the inverse of the destination's colour", 2, 3, 9, 0, kRed565 | kGreen565},
        {"one past the last keeps zero and one", 1, 0, 10, 10, kRed565},
        {"a negative number keeps one and zero", 0, 1, -1, -1, kGreen565},
        {"one out of range keeps only its own factor", 0, 1, 10, 0, kRed565 | kGreen565},  // one and one
    };
    start(CardType::Direct3D);
    setdriverstate(DriverStateId::DepthBuffer, false);
    setdriverstate(DriverStateId::Background, kRed);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        beginFrame();
        EXPECT_TRUE(setdriverstate(DriverStateId::BlendMode, DriverBlendMode::Over));
        EXPECT_TRUE(glaven.setstate(DriverStateId::D3dSourceBlend, c.firstSource));
        EXPECT_TRUE(glaven.setstate(DriverStateId::D3dDestinationBlend, c.firstDestination));
        EXPECT_TRUE(glaven.setstate(DriverStateId::D3dSourceBlend, c.source));
        EXPECT_TRUE(glaven.setstate(DriverStateId::D3dDestinationBlend, c.destination));
        drawSquare(0, 0, 10, 5, 0x8000FF00);
        glaven.flushwindow();
        EXPECT_EQ(pixel(5, 5), c.pixel);
    }
}

// Dithering is answered by the dithering word of the device's capabilities, whichever way it is switched; a software
// device leaves that word as the device before it left it. Reading: of this system's devices the hardware one dithers,
// and the module has made one before the game can ask.
TEST_F(Direct3DDriver, AnswersDitheringByTheDevicesDitheringWord) {
    start(CardType::Direct3D);
    const struct {
        const char* name;
        DriverDeviceType type;
        int32_t value;
        intptr_t answer;
    } kCases[] = {{"the hardware device, off", DriverDeviceType::Hardware, 0, 1},
                  {"the hardware device, on", DriverDeviceType::Hardware, 1, 1},
                  {"a software device after it", DriverDeviceType::Rgb, 1, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setdriverstate(DriverStateId::D3dDeviceType, c.type));
        ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
        EXPECT_EQ(glaven.setstate(DriverStateId::Dither, c.value), c.answer);
        glaven.flushwindow();
    }
}

// Words 3 to 6 and 13 of the caller's record are left as they are; the others come from the device.
TEST_F(Direct3DDriver, CopiesOnlyTheDeviceWordsOfItsCapabilities) {
    start(CardType::Direct3D);
    D3DDeviceCaps clear{};
    D3DDeviceCaps set{};
    set.depthInVideoMemory = set.hasDepthBuffer = set.backInVideoMemory = set.dither = true;
    set.antiAliasing = 0x55;
    EXPECT_EQ(glaven.setstate(DriverStateId::D3dDeviceCaps, toDriverStateValue(&clear)), toDriverStateValue(&clear));
    EXPECT_EQ(glaven.setstate(DriverStateId::D3dDeviceCaps, toDriverStateValue(&set)), toDriverStateValue(&set));
    EXPECT_FALSE(clear.depthInVideoMemory || clear.hasDepthBuffer || clear.backInVideoMemory || clear.dither);
    EXPECT_EQ(clear.antiAliasing, 0u);
    EXPECT_TRUE(set.depthInVideoMemory && set.hasDepthBuffer && set.backInVideoMemory && set.dither);
    EXPECT_EQ(set.antiAliasing, 0x55u);
    EXPECT_EQ(clear.hardware, set.hardware);
    EXPECT_NE(clear.depthBits, 0) << "the device has a depth buffer";
    EXPECT_EQ(clear.depthBits, set.depthBits);
    EXPECT_EQ(clear.renderDepths, set.renderDepths);
    EXPECT_EQ(clear.perspective, set.perspective);
    EXPECT_EQ(clear.modulateAlpha, set.modulateAlpha);
    EXPECT_EQ(clear.gouraudColour, set.gouraudColour);
}

// A palette is loaded only into a texture made with a colour-table format; the top byte of an entry is ignored.
TEST_F(Direct3DDriver, LoadsAPaletteOnlyForATextureMadeWithAClutFormat) {
    start(CardType::Direct3D);
    setdriverstate(DriverStateId::DepthBuffer, false);
    setdriverstate(DriverStateId::AlphaTest, false);
    setdriverstate(DriverStateId::AlphaBlend, DriverAlphaBlend::Off);
    std::array<uint32_t, 256> clut{};
    clut[1] = 0xAB00FF00;
    const std::vector<uint8_t> indices(kTextureSide * kTextureSide, 1);
    constexpr struct {
        ClutFormat format;
        uint16_t shown;
    } kCases[] = {{ClutFormat::Argb8888, kGreen565}, {ClutFormat::None, 0x0000}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        DriverTexture* texture = glaven.talloc(kTextureSide, kTextureSide, PixelFormatCode::Indexed8, c.format, 0);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(glaven.tupdate(texture, indices.data(), clut.data()), texture);
        beginFrame();
        EXPECT_TRUE(glaven.settexture(texture));
        drawSquare(0, 0, 10, 5, kWhite);
        glaven.flushwindow();
        EXPECT_EQ(pixel(5, 5), c.shown);
    }
    EXPECT_EQ(glaven.tupdate(nullptr, indices.data(), clut.data()), nullptr);
    EXPECT_TRUE(glaven.settexture(nullptr));
    EXPECT_TRUE(glaven.treset());
}

// A display request handled for the window thread hands back the module's last result: 0 when it was done.
TEST_F(Direct3DDriver, AnswersADisplayRequestWithItsResult) {
    start(CardType::Direct3D);
    constexpr struct {
        const char* name;
        int32_t mode;
        bool done;
    } kCases[] = {{"a listed mode", kDriverMode640x480, true}, {"the zeroed entry after the last", 3, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const intptr_t result = windowproc(WinMessageId::SetDisplayMode, c.mode, 2);
        // Handled here rather than posted, the request still signals its end; taken, so that the next one waits.
        driverservices.mainwindow()->waitUntilRequestDone();
        EXPECT_EQ(result == 0, c.done) << result;
    }
    EXPECT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
}

int handlersRegistered = 0;

bool countRegistration(WinMessageId id, WinMessageHandler handler) {
    ++handlersRegistered;
    return addwinmessagehandler(id, handler);
}

// Without a window service the module sets its display up on the caller's thread, through the window handed to it,
// and registers nothing with the window thread, however the services offer registration.
TEST_F(Direct3DDriver, WithoutAWindowServiceSetsItsDisplayUpOnTheCallersThread) {
    start(CardType::Direct3D);
    platform::ModuleWindow* window = driverservices.mainwindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(glaven.restore());
    DriverServices services = driverservices;
    services.mainwindow = nullptr;
    services.sethandler = countRegistration;
    handlersRegistered = 0;
    EXPECT_TRUE(setdriverstate(DriverStateId::Services, &services));
    EXPECT_TRUE(setdriverstate(DriverStateId::MainWindow, window));
    EXPECT_TRUE(glaven.selectdisplay(0));
    EXPECT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
    EXPECT_TRUE(glaven.window(DriverSurface::Back));
    EXPECT_TRUE(glaven.restore());
    EXPECT_EQ(handlersRegistered, 0);
    setdriverstate(DriverStateId::Services, &driverservices);
}

std::vector<bool> displaysShared;  // true for a display handed over, false for taking it back

void noteSharedDisplay(const platform::DisplayDevice* device) {
    displaysShared.push_back(device != nullptr);
}

// On the window thread the module hands its display to the host as it makes it and takes it back at the restore; the
// direct path hands the host nothing. The texture memory kind word: 3 when local video memory can be had for textures
// (the display has no non-local memory to add 0x8000 for), and on the direct path the free non-local memory, none.
TEST_F(Direct3DDriver, HandsTheHostItsDisplayAndLocalTextureMemoryOnlyOnTheWindowThreadsPath) {
    start(CardType::Direct3D);
    platform::ModuleWindow* window = driverservices.mainwindow();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* name;
        bool windowService;
        std::vector<bool> shared;
        uint32_t textureMemoryKind;
    } kCases[] = {{"through the window thread", true, {true, false}, 3}, {"direct", false, {}, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(glaven.restore());
        DriverServices services = driverservices;
        if (!c.windowService) services.mainwindow = nullptr;
        services.sharedirectdraw = noteSharedDisplay;
        EXPECT_TRUE(setdriverstate(DriverStateId::Services, &services));
        EXPECT_TRUE(setdriverstate(DriverStateId::MainWindow, window));
        displaysShared.clear();
        EXPECT_TRUE(glaven.selectdisplay(0));
        EXPECT_EQ(glaven.about()->textureMemoryKind, c.textureMemoryKind);
        EXPECT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
        EXPECT_TRUE(glaven.restore());
        EXPECT_EQ(displaysShared, c.shared);
        setdriverstate(DriverStateId::Services, &driverservices);
    }
}

// Made directly, the module counts no video memory, so each mode of the display that replaces a preset records n = 0
// buffers, and n - 1 with a z-buffer.
TEST_F(Direct3DDriver, ListsModesWithoutVideoMemoryOnTheDirectPath) {
    start(CardType::Direct3D);
    platform::ModuleWindow* window = driverservices.mainwindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(glaven.restore());
    DriverServices services = driverservices;
    services.mainwindow = nullptr;
    EXPECT_TRUE(setdriverstate(DriverStateId::Services, &services));
    EXPECT_TRUE(setdriverstate(DriverStateId::MainWindow, window));
    ASSERT_TRUE(glaven.selectdisplay(0));
    const DriverAbout& about = *glaven.about();
    ASSERT_EQ(about.modeCount, 3);
    for (const int32_t index : {kDriverMode640x480, kDriverMode800x600}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(about.modes[index].buffers, 0);
        EXPECT_EQ(about.modes[index].buffersWithDepth, -1);
    }
    setdriverstate(DriverStateId::Services, &driverservices);
}

class Direct3DDriverDeathTest : public StartedDriver {
protected:
    Direct3DDriverDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Direct3DDriverDeathTest, EndsTheProgramWhenLocksAndScenesOverlap) {
    const auto locked = [] {
        start(CardType::Direct3D);
        glaven.window(DriverSurface::Back);
        glaven.lockwindow();
    };
    EXPECT_EXIT((locked(), glaven.lockwindow()), exitedWithAFailure, "D3D lock called while locked");
    EXPECT_EXIT((locked(), glaven.pageflip()), exitedWithAFailure, "D3D pageflip called in while locked");
    EXPECT_EXIT((locked(), drawStripAtTheCorner(kRed)), exitedWithAFailure, "D3D startrender called in while locked");
    EXPECT_EXIT((start(CardType::Direct3D), beginFrame(), drawStripAtTheCorner(kRed),
                 glaven.setvideomode(kDriverMode640x480, 2, true)),
                exitedWithAFailure, "D3D Setting videomode in 3d scene");
}

// The device type is kept as given, and only the next creation of the device finds out that it knows no such type.
TEST_F(Direct3DDriverDeathTest, EndsTheProgramForADeviceTypeItDoesNotKnow) {
    for (const int32_t type : {-2, 4}) {
        SCOPED_TRACE(type);
        EXPECT_EXIT((start(CardType::Direct3D), glaven.setstate(DriverStateId::D3dDeviceType, type) == 1
                                                    ? glaven.setvideomode(kDriverMode640x480, 2, true)
                                                    : false),
                    exitedWithAFailure, "D3D device type not recognised");
    }
}

// A program without a message service still sees a fatal report end the process with a failure, not a crash.
TEST_F(Direct3DDriverDeathTest, EndsTheProgramWhenTheServicesOfferNoMessageSlot) {
    const auto lockedTwiceWithoutMessages = [] {
        start(CardType::Direct3D);
        DriverServices services = driverservices;
        services.message = nullptr;
        setdriverstate(DriverStateId::Services, &services);
        glaven.window(DriverSurface::Back);
        glaven.lockwindow();
        glaven.lockwindow();
    };
    EXPECT_EXIT(lockedTwiceWithoutMessages(), exitedWithAFailure, "D3D lock called while locked");
}

// With vertex fog a z beyond 1.0 ends the program; 1.0 itself passes, and without vertex fog so does 1.0001.
TEST_F(Direct3DDriverDeathTest, EndsTheProgramForAFoggedVertexBeyondTheFarPlane) {
    const auto fogged = [](DriverFog fog, float z) {
        start(CardType::Direct3D);
        setdriverstate(DriverStateId::Fog, fog);
        beginFrame();
        glaven.drawtri(corner(0, 0, z, kRed), corner(20, 0, z, kRed), corner(0, 20, z, kRed));
        glaven.flushwindow();
    };
    EXPECT_EXIT(fogged(DriverFog::On, 1.0001f), exitedWithAFailure, "ILLEGAL Z range!");
    fogged(DriverFog::On, 1.0f);
    stop();
    fogged(DriverFog::Off, 1.0001f);
}

}  // namespace
