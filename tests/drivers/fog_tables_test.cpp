// The Direct3D module's fog tables, worked from their rules by hand: 64 thicknesses on an exponential curve scaled so
// that the last is full, and their resampling into 256 fog factors by depth.
#include "drivers/d3d/fog_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Thickness i stands for the distance 2^(3 + i / 4) / (8 - i % 4); entry i is the fog at that distance, 0 to 255.
TEST(FogTable, FollowsTheExponentialCurveScaledToTheLastEntry) {
    constexpr struct {
        const char* name;
        float density;
        int entry;
        int fog;
    } kCases[] = {
        {"the nearest at density one half", 0.5f, 0, 100},  // 1 - e^-0.5 = 0.3935
        {"distance 8/6", 0.5f, 2, 124},
        {"distance 8/5", 0.5f, 3, 140},
        {"distance 2", 0.5f, 4, 161},  // 1 - e^-1
        {"the farthest is full", 0.5f, 63, 255},
        // So thin a fog that the farthest entry needs the scale of 1 / (1 - e^-0.524) to reach full.
        {"thin: the nearest is clear", 1e-5f, 0, 0},
        {"thin: distance 2^17 / 8", 1e-5f, 56, 94},
        {"thin: distance 2^17 / 6", 1e-5f, 58, 122},
        {"thin: distance 2^18 / 8", 1e-5f, 60, 174},
        {"thin: distance 2^18 / 6", 1e-5f, 62, 221},
        {"thin: the farthest is full", 1e-5f, 63, 255},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(D3D_fogtableexp(c.density)[c.entry], c.fog);
    }
}

// Fog factor i (255 = clear) reads the table at i * 63 / 255, between two entries, with 1/255 held as a float.
TEST(FogAlphaTable, InterpolatesTheTableByDepth) {
    FogTable ramp{};
    for (int i = 0; i < kDriverFogTableSize; ++i) ramp[i] = static_cast<uint8_t>(4 * i);
    constexpr struct {
        const char* name;
        int depth;
        int factor;
    } kCases[] = {
        {"at the eye, exactly on the first entry", 0, 255},
        // Reading: the whole of 255 - (interpolated fog) is truncated: 255 - 0.988 gives 254.
        {"a quarter of the way to the second entry", 1, 254},
        {"almost at the second entry", 4, 251},  // 255 - 3.953
        // 85 * (1/255 as a float) * 63 is just above 21, so entry 21 is read with a tiny fraction: 255 - 84.000005.
        {"a third of the way, just past entry 21", 85, 170},
        {"the far plane reads the last entry alone", 255, 3},
    };
    const FogAlphaTable factors = D3D_fogtableresample(ramp);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(factors[c.depth], c.factor);
    }
}

TEST(FogAlphaTable, OfTheHalfDensityFogIsPartlyClearAtTheEyeAndFullAtTheFarPlane) {
    const FogAlphaTable factors = D3D_fogtableresample(D3D_fogtableexp(0.5f));
    EXPECT_EQ(factors[0], 155);  // 255 - 100
    EXPECT_EQ(factors[255], 0);
}

}  // namespace
