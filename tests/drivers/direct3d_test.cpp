#include <array>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "game/shell/video/fog.h"
#include "platform/process.h"
#include "platform/virtual/simulation.h"
#include "tests/drivers/started_driver.h"

namespace {

class Direct3DModule : public StartedDriver {
protected:
    void SetUp() override {
        start(CardType::Direct3D);
        beginFrame();
    }
};

TEST_F(Direct3DModule, KeepsPixelsAndDepthAcrossALockInMidFrame) {
    glaven.drawtri(at(0, 0, 5, kRed), at(100, 0, 5, kRed), at(0, 100, 5, kRed));
    const DriverLock* lock = glaven.lockwindow();
    auto* pixels = reinterpret_cast<uint16_t*>(lock->pixels);
    for (int colour = 0; colour < 0x10000; ++colour) pixels[300 * 640 + colour] = static_cast<uint16_t>(colour);
    glaven.unlockwindow(lock);
    glaven.drawtri(at(0, 0, 9, kGreen), at(200, 0, 9, kGreen), at(0, 200, 9, kGreen));
    glaven.flushwindow();

    EXPECT_EQ(pixel(10, 10), kRed565);
    EXPECT_EQ(pixel(110, 10), kGreen565);
    for (int colour = 0; colour < 0x10000; ++colour) ASSERT_EQ(pixels[300 * 640 + colour], colour);
    EXPECT_NEAR(pixel(10, 10, DriverSurface::Depth), 0.05 * 0xFFFF, 1);
    EXPECT_EQ(pixel(400, 10, DriverSurface::Depth), 0xFFFF);
}

// A point is drawn at once, so it ends up under the triangles that were still waiting and over those already sent.
TEST_F(Direct3DModule, SendsTheBatchWithTheEightyFifthTriangle) {
    setdriverstate(DriverStateId::DepthBuffer, false);
    for (const auto& [triangles, onTop] : {std::pair{84, kRed565}, std::pair{85, kGreen565}}) {
        glaven.drawtri(at(0, 0, 5, kRed), at(20, 0, 5, kRed), at(0, 20, 5, kRed));
        for (int i = 1; i < triangles; ++i) glaven.drawtri(at(50, 0, 5, kRed), at(70, 0, 5, kRed), at(50, 20, 5, kRed));
        DriverVertex point = at(2.5f, 2.5f, 5, kGreen);
        glaven.drawpoint(point);
        EXPECT_EQ(pixel(2, 2), onTop) << triangles;
    }
}

// A mode set frees the surfaces, so none stays selected: copies and locks then touch no memory until one is chosen.
TEST_F(Direct3DModule, SelectsNoSurfaceAfterAModeSet) {
    ASSERT_TRUE(glaven.setvideomode(kDriverMode800x600, 2, true));
    uint16_t value = kRed565;
    EXPECT_FALSE(glaven.readrect(0, 0, 1, 1, &value));
    EXPECT_FALSE(glaven.writerect(0, 0, 1, 1, &value));
    EXPECT_EQ(glaven.lockwindow()->pixels, nullptr);
    EXPECT_EQ(value, kRed565);
    EXPECT_TRUE(glaven.window(DriverSurface::Back));
    EXPECT_TRUE(glaven.readrect(799, 599, 1, 1, &value));
}

// Triangles still waiting when the mode changes are dropped with the old surfaces, not drawn into the new ones.
TEST_F(Direct3DModule, DropsTheWaitingTrianglesWithAModeSet) {
    glaven.drawtri(at(0, 0, 5, kRed), at(20, 0, 5, kRed), at(0, 20, 5, kRed));
    ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
    beginFrame();
    glaven.flushwindow();
    EXPECT_EQ(pixel(2, 2), 0);
}

// Without a clip rectangle a clear takes the whole mode; with one, only that. There is nothing to clear without a
// device.
TEST_F(Direct3DModule, ClearsTheClipRectangleOrTheWholeMode) {
    setdriverstate(DriverStateId::Background, kRed);
    glaven.clip(0, 0, 0, 0);
    EXPECT_TRUE(glaven.clearwindow());
    EXPECT_EQ(pixel(639, 479), kRed565);
    setdriverstate(DriverStateId::Background, kGreen);
    glaven.clip(0, 0, 10, 10);
    EXPECT_TRUE(glaven.clearwindow());
    EXPECT_EQ(pixel(5, 5), kGreen565);
    EXPECT_EQ(pixel(20, 20), kRed565);
    glaven.restore();
    EXPECT_FALSE(glaven.clearwindow());
}

// The module knows one display; any other index, below or beyond, takes that one rather than reading past the table.
TEST_F(Direct3DModule, TakesTheFirstDisplayForAnIndexThatItDoesNotHave) {
    for (const int32_t index : {-1, 1, 7}) {
        EXPECT_TRUE(glaven.selectdisplay(index));
        EXPECT_STREQ(glaven.about()->deviceName.data(), "Primary Display Driver") << index;
    }
}

// The variable chooses the hardware or the ramp device when a display is chosen; any other value keeps the type set,
// of which only the hardware ones leave the software bit clear.
TEST_F(Direct3DModule, TakesTheDeviceTypeFromItsVariable) {
    const struct {
        const char* value;
        DriverDeviceType before;
        bool software;
    } kCases[] = {{nullptr, DriverDeviceType::Ramp, false}, {"1", DriverDeviceType::Hardware, true},
                  {"3", DriverDeviceType::Ramp, false},     {"0", DriverDeviceType::Ramp, true},
                  {"2", DriverDeviceType::Hardware, false}, {"0", DriverDeviceType::Hardware, false},
                  {"0", DriverDeviceType::Default, false},  {"2", DriverDeviceType::Rgb, true},
                  {"0", DriverDeviceType::Mmx, true}};
    for (const auto& c : kCases) {
        const std::string name = c.value ? c.value : "unset";
        setdriverstate(DriverStateId::D3dDeviceType, c.before);
        if (c.value) {
            platform::setEnvironmentValue("GLAVEN_D3DDEVICETYPE", c.value);
        } else {
            unsetenv("GLAVEN_D3DDEVICETYPE");
        }
        EXPECT_TRUE(glaven.selectdisplay(0)) << name;
        ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true)) << name;
        EXPECT_EQ((glaven.about()->capabilities & kDriverSoftwareDevice) != 0, c.software) << name;
    }
    unsetenv("GLAVEN_D3DDEVICETYPE");
}

// A card without room for the whole flipping chain gets as many back buffers as fit, rather than no mode at all.
TEST_F(Direct3DModule, AsksForFewerBackBuffersUntilTheyFit) {
    ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 5, true));
    EXPECT_TRUE(glaven.window(DriverSurface::Back));
}

// The host reads these by offset and takes every decision about textures and modes from them.
TEST_F(Direct3DModule, TellsTheHostWhoItIsAndWhatItTakes) {
    const DriverAbout& about = *glaven.about();
    EXPECT_EQ(about.identity, 0x44334435u);
    EXPECT_EQ(about.version, 104);
    EXPECT_EQ(about.capabilities, 0x0Fu);
    for (const TextureSideLimits& sides : {about.textureWidth, about.textureHeight}) {
        EXPECT_EQ(std::tuple(sides.smallest, sides.largest, sides.step), std::tuple(8, 256, 1));
    }
    EXPECT_EQ(about.textureAlignment, 0);
    EXPECT_EQ(about.highestTextureFormat, 11);
    // The device offers 565, 1555, 4444 and 8-bit palette textures.
    EXPECT_EQ(std::vector(about.textureFormats, about.textureFormats + 13),
              (std::vector{0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, -1}));
    EXPECT_EQ(about.highestClutFormat, 4);
    EXPECT_EQ(std::vector(about.clutFormats, about.clutFormats + 6), (std::vector{0, 0, 0, 0, 5, -1}));
    EXPECT_STREQ(about.deviceName.data(), "Primary Display Driver");
    // Both modes of the display are the presets' own, and video memory holds more than three buffers of each.
    ASSERT_EQ(about.modeCount, 3);
    for (const int32_t mode : {kDriverMode640x480, kDriverMode800x600}) {
        const DisplayMode& entry = about.modes[mode];
        EXPECT_EQ(std::tuple(entry.bitsPerPixel, entry.format, entry.valid, entry.buffers, entry.buffersWithDepth),
                  std::tuple(16, PixelFormatCode::Rgb565, true, 3, 3))
            << mode;
    }
    EXPECT_EQ(about.modes[3].width, 0);
    // The host may ask again how well the module suits the machine; the answer leaves the running display alone.
    EXPECT_GT(glaven.is(), 0);
    drawSquare(0, 0, 10, 5, kRed);
    glaven.flushwindow();
    EXPECT_EQ(pixel(5, 5), kRed565);
}

// A switch takes 0 for off and its own value for on, nothing else, and a state with a range refuses what lies outside
// it; a flush with nothing drawn succeeds, and there is nothing to update without a texture.
TEST_F(Direct3DModule, SwitchesTakeOnlyTheirOwnValues) {
    const struct {
        DriverStateId id;
        int32_t value;
        bool taken;
    } kCases[] = {{DriverStateId::AlphaBlend, 2, true},
                  {DriverStateId::AlphaBlend, 1, false},
                  {DriverStateId::AlphaBlend, 0, true},
                  {DriverStateId::Filter, 1, true},
                  {DriverStateId::Filter, 2, false},
                  {DriverStateId::TextureAddress, 1, true},
                  {DriverStateId::TextureAddress, 3, false},
                  {DriverStateId::Cull, 2, true},
                  {DriverStateId::Cull, 3, false},
                  {DriverStateId::Cull, -1, false},
                  {DriverStateId::D3dTextureBlend, 8, false},
                  // This device cannot anti-alias, so only turning it off is taken.
                  {DriverStateId::AntiAlias, 1, false},
                  {DriverStateId::AntiAlias, 0, true},
                  {DriverStateId::Fog, static_cast<int32_t>(DriverFog::Squared), true},
                  {DriverStateId::Fog, static_cast<int32_t>(DriverFog::Linear), true},
                  {DriverStateId::Fog, 3, false},
                  {DriverStateId::Windowed, 0, true},
                  {DriverStateId::D3dUserWord, 7, true}};
    for (const auto& c : kCases) {
        EXPECT_EQ(setdriverstate(c.id, c.value), c.taken) << static_cast<int>(c.id) << " " << c.value;
    }
    EXPECT_TRUE(glaven.flushwindow());
    EXPECT_TRUE(glaven.flushwindow());
    const std::array<uint16_t, 64> texels{};
    EXPECT_EQ(glaven.tupdate(nullptr, texels.data(), texels.data()), nullptr);
}

// Squares drawn before a new palette keep their colours, whether the texels come with it or not.
TEST_F(Direct3DModule, KeepsWhatWasDrawnWhenOnlyThePaletteChanges) {
    std::array<uint32_t, 256> clut{};
    clut[7] = kRed;
    const auto indices = texels<uint8_t>([](int, int) { return 7; });
    DriverTexture* texture = useTexture(PixelFormatCode::Indexed8, indices, ClutFormat::Argb8888, clut.data());
    drawSquare(0, 0, 32, 5, kWhite);
    clut[7] = kGreen;
    EXPECT_EQ(glaven.tupdate(texture, nullptr, clut.data()), texture);
    drawSquare(32, 0, 32, 5, kWhite);
    glaven.flushwindow();
    EXPECT_EQ(pixel(16, 16), kRed565);
    EXPECT_EQ(pixel(48, 16), kGreen565);
}

// Only the formats that the device offers make textures. One that the device cannot make refuses every later one until
// the textures are reset; the choice of a texture is taken whenever there is a device.
TEST_F(Direct3DModule, MakesTexturesOnlyInTheFormatsOnOffer) {
    for (int32_t code = 0; code <= kHighestPixelFormatCode; ++code) {
        const bool offered = code == 2 || code == 3 || code == 4 || code == 7;
        DriverTexture* texture = glaven.talloc(32, 32, static_cast<PixelFormatCode>(code), ClutFormat::None, 0);
        EXPECT_EQ(texture != nullptr, offered) << code;
        if (texture) {
            EXPECT_TRUE(glaven.settexture(texture)) << code;
        }
    }
    EXPECT_EQ(glaven.talloc(2048, 2048, PixelFormatCode::Rgb565, ClutFormat::None, 0), nullptr);
    EXPECT_EQ(glaven.talloc(32, 32, PixelFormatCode::Rgb565, ClutFormat::None, 0), nullptr);
    EXPECT_TRUE(glaven.treset());
    EXPECT_NE(glaven.talloc(32, 32, PixelFormatCode::Rgb565, ClutFormat::None, 0), nullptr);
    glaven.restore();
    EXPECT_FALSE(glaven.settexture(nullptr));
}

TEST_F(Direct3DModule, BlendsByEachMode) {
    const std::pair<DriverBlendMode, uint16_t> kCases[] = {{DriverBlendMode::Over, 0x7C00},
                                                           {DriverBlendMode::Add, 0xFC00},
                                                           {DriverBlendMode::Darken, 0x7800},
                                                           {DriverBlendMode::Multiply, 0x0000}};
    setdriverstate(DriverStateId::Background, kRed);
    for (const auto& [mode, blended] : kCases) {
        glaven.clearwindow();
        EXPECT_TRUE(setdriverstate(DriverStateId::BlendMode, mode));
        drawSquare(0, 0, 10, 5, 0x8000FF00);
        EXPECT_EQ(pixel(5, 5), blended) << static_cast<int>(mode);
    }
}

TEST_F(Direct3DModule, DepthBufferingTurnsDepthWritesBackOn) {
    setdriverstate(DriverStateId::DepthWrite, false);
    drawSquare(0, 0, 10, 5, kRed);
    setdriverstate(DriverStateId::DepthBuffer, true);
    drawSquare(20, 0, 10, 5, kRed);
    glaven.flushwindow();
    EXPECT_EQ(pixel(5, 5, DriverSurface::Depth), 0xFFFF);
    EXPECT_LT(pixel(25, 5, DriverSurface::Depth), 0xFFFF);
}

TEST_F(Direct3DModule, ClampsBiasedDepthAndDropsTheBiasWithTheScene) {
    setdriverstate(DriverStateId::SceneDepthBias, 3000);
    drawSquare(0, 0, 10, 99, kRed);
    drawSquare(20, 0, 10, 10, kRed);
    glaven.flushwindow();
    drawSquare(20, 0, 10, 15, kGreen);
    EXPECT_EQ(pixel(5, 5), kRed565);
    EXPECT_EQ(pixel(25, 5), kGreen565);
}

TEST_F(Direct3DModule, FogsByDepth) {
    R3D_setfog(128, 255, 0xFF0000FF);
    drawSquare(0, 0, 10, 40, kRed);
    drawSquare(20, 0, 10, 100, kRed);
    R3D_fogoff();
    drawSquare(40, 0, 10, 100, kRed);
    EXPECT_EQ(pixel(5, 5), kRed565);
    EXPECT_EQ(pixel(25, 5), kBlue565);
    EXPECT_EQ(pixel(45, 5), kRed565);

    // Points are prepared in place, which shows the table's entries.
    setdriverstate(DriverStateId::FogDensity, 2);
    setdriverstate(DriverStateId::Fog, DriverFog::BuildTable);
    setdriverstate(DriverStateId::Fog, DriverFog::On);
    DriverVertex points[] = {{.z = 0, .rhw = 1}, {.z = 1, .rhw = 1}, {.z = 8.0f / 255, .rhw = 1}};
    glaven.drawpointstrip(3, points);
    EXPECT_EQ(points[0].specular, 155u << 24);
    EXPECT_EQ(points[1].specular, 0u);
    // Between two entries of the host's table the alpha follows the line that joins them.
    EXPECT_EQ(points[2].specular, 131u << 24);
}

TEST_F(Direct3DModule, InAWindowCopiesTheBackBufferInsteadOfFlippingIt) {
    setdriverstate(DriverStateId::Windowed, true);
    ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
    drawSquare(0, 0, 10, 5, kRed);
    glaven.pageflip();
    EXPECT_EQ(platform::simulation::screenshot().at(5, 5), 0xFF0000u);
    EXPECT_EQ(pixel(5, 5), kRed565);
}

class Direct3DModuleDeathTest : public StartedDriver {
protected:
    Direct3DModuleDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Direct3DModuleDeathTest, EndsWithItsMessageWhenTheWindowThreadCannotMakeADevice) {
    EXPECT_EXIT((start(CardType::Direct3D), glaven.setvideomode(kDriverMode640x480, 1, true)),
                testing::ExitedWithCode(1), "IDirect3D2_CreateDevice failed");
}

TEST_F(Direct3DModuleDeathTest, EndsWithItsMessageForADeviceTypeThatItDoesNotKnow) {
    for (const int32_t type : {-2, 4}) {
        EXPECT_EXIT((start(CardType::Direct3D), setdriverstate(DriverStateId::D3dDeviceType, type),
                     glaven.setvideomode(kDriverMode640x480, 2, true)),
                    testing::ExitedWithCode(1), "D3D device type not recognised")
            << type;
    }
}

TEST_F(Direct3DModuleDeathTest, EndsWithItsMessageForAFoggedVertexBeyondTheFarPlane) {
    EXPECT_EXIT((start(CardType::Direct3D), R3D_setfog(0, 1, kRed), drawSquare(0, 0, 1, 101, kRed)),
                testing::ExitedWithCode(1), "ILLEGAL Z range");
}

}  // namespace
