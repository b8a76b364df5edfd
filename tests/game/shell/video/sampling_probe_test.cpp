// The probe that tells whether a driver samples a texture a texel off: it draws a texture whose first row alternates
// between the faintest blue and black over a 128-pixel square and reads that row back.
#include "game/shell/video/sampling_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "lib/glavn/driver.h"
#include "tests/game/shell/video/texture_manager_stand_in.h"

namespace {

constexpr int32_t kSide = 128;

// A driver that lays the bound texture texel for pixel onto its back surface, each pixel taking the texel `shift`
// to its right.
struct ShiftingDriver {
    int32_t shift = 0;
    std::array<uint16_t, kSide * kSide> surface{};
};

ShiftingDriver driver;

uint16_t surfaceAt(int32_t x, int32_t y) {
    return x >= 0 && x < kSide && y >= 0 && y < kSide ? driver.surface[y * kSide + x] : 0;
}

void useShiftingDriver() {
    glaven = {};
    glaven.setstate = [](DriverStateId, DriverStateValue) -> DriverStateValue { return 1; };
    glaven.window = [](DriverSurface surface) { return surface == DriverSurface::Back; };
    glaven.clearwindow = [] {
        driver.surface.fill(0);
        return true;
    };
    glaven.drawquad = [](const DriverVertex&, const DriverVertex&, const DriverVertex&, const DriverVertex&) {
        const BoundTexture& texture = boundTexture();
        if (!texture.bound) return;
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                const int32_t u = x + driver.shift;
                driver.surface[y * kSide + x] = u < kSide ? texture.texels[y * texture.width + u] : 0;
            }
        }
    };
    glaven.flushwindow = [] { return true; };
    glaven.sync = [](DriverSync) { return int32_t{0}; };
    glaven.readrect = [](int32_t x, int32_t y, int32_t width, int32_t height, void* destination) {
        auto* pixels = static_cast<uint16_t*>(destination);
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; column < width; ++column) *pixels++ = surfaceAt(x + column, y + row);
        }
        return true;
    };
}

}  // namespace

TEST(SamplingProbe, TellsADriverThatSamplesATexelOff) {
    // The first row read back holds 64 black pixels of 128 only when each pixel took its own texel.
    constexpr struct {
        const char* name;
        int32_t shift;
        bool shifted;
    } kCases[] = {
        {"each pixel on its own texel", 0, false},
        {"each pixel a texel to the right", 1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        driver = {.shift = c.shift};
        useShiftingDriver();
        EXPECT_EQ(R3D_uvtest(), c.shifted);
        EXPECT_FALSE(boundTexture().bound) << "the probe's texture is given back";
    }
    glaven = {};
}
