// A fixture that starts the real 3D modules as the game does, on the virtual display.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "game/shell/video/render_path.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_display.h"
#include "lib/win/gfx/display.h"
#include "platform/module.h"
#include "platform/settings.h"
#include "tests/support/started_library.h"

// Puts a real 3D driver behind the global `glaven` and gives tests helpers to draw with it and
// read pixels back. start() writes a settings file, loads it and has the driver chosen from it; a
// test then calls beginFrame, sets a texture if it needs one, draws and reads with pixel(). The
// helpers share the one `glaven`, so a surface or texture that one selects is what the next works
// with.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
// Pixels read back hold red in the top five bits, green in the middle six and blue in the low
// five, unlike the 32-bit colours above.
constexpr uint16_t kRed565 = 0xF800;
constexpr uint16_t kGreen565 = 0x07E0;
constexpr uint16_t kBlue565 = 0x001F;

class StartedDriver : public testing::Test {
protected:
    StartedDriver() { platform::setProgramFolder(gameFolder().string()); }
    ~StartedDriver() override { stop(); }

    static void choose(std::string_view settings, const RenderOptions& options = {}) {
        // The stream is a temporary, closed at the semicolon, so the file is complete before
        // loadSettings reads it.
        std::ofstream(std::string(platform::kSettingsFileName)) << settings;
        platform::loadSettings();
        R3D_choosedriver(options);
    }

    static void start(CardType card) {
        choose(card == CardType::Direct3D ? "Glaven Driver = glyd\nGroup = d3d\n"
                                          : "Glaven Driver = orbit\nGroup = NEC\n");
        ASSERT_EQ(R3D_cardtype(), card);
    }

    static void stop() {
        runexitfunctions();
        restorehal();
        closedriver();
        // The chosen path still names the module just closed: a later start in this process begins as the game does.
        R3D_choosedriver({.softwareOnly = true});
    }

    // A corner at that distance from the eye, with the far plane at 100.
    static DriverVertex at(float x, float y, float distance, uint32_t colour, float u = 0, float v = 0) {
        // A distance of 25 gives depth 0.25 and reciprocal 0.04; it must be above zero.
        return {x, y, distance / 100, 1 / distance, colour, 0, u, v};
    }

    static void drawSquare(float left, float top, float side, float distance, uint32_t colour) {
        glaven.drawquad(at(left, top, distance, colour, 0, 0), at(left + side, top, distance, colour, 1, 0),
                        at(left + side, top + side, distance, colour, 1, 1),
                        at(left, top + side, distance, colour, 0, 1));
    }

    static void beginFrame() {
        // pixel() may have left another surface selected, so the back one is chosen again before
        // the clear.
        glaven.window(DriverSurface::Back);
        glaven.clearwindow();
    }

    static uint16_t pixel(int x, int y, DriverSurface surface = DriverSurface::Back) {
        uint16_t value = 0;
        EXPECT_TRUE(glaven.window(surface) && glaven.readrect(x, y, 1, 1, &value));
        return value;
    }

    template <typename Texel>
    static DriverTexture* useTexture(PixelFormatCode format, const std::vector<Texel>& texels,
                                     ClutFormat clutFormat = ClutFormat::None, const void* clut = nullptr,
                                     int mips = 0) {
        // tupdate gets a bare pointer, so `texels` must hold all 32 x 32 values, in a type that
        // matches `format`.
        DriverTexture* texture = glaven.talloc(kTextureSide, kTextureSide, format, clutFormat, mips);
        EXPECT_NE(texture, nullptr);
        glaven.tupdate(texture, texels.data(), clut);
        glaven.settexture(texture);
        return texture;
    }

    template <typename Texel = uint16_t, typename TexelAt>
    static std::vector<Texel> texels(TexelAt texelAt) {
        std::vector<Texel> all;
        // Goes row by row: i = 33 gives x 1, y 1.
        for (int i = 0; i < kTextureSide * kTextureSide; ++i)
            all.push_back(texelAt(i % kTextureSide, i / kTextureSide));
        return all;
    }

    static constexpr int kTextureSide = 32;

    // Both members are built before the constructor's body and destroyed after the destructor's,
    // so stop() still has them.
    StartedMemory memory;
    ScratchFolder folder;
};
