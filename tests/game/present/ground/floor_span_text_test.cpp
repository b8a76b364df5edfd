// The software floor's rows: which texel of the repeating 64 x 64 tile lands on each pixel, at full and at half
// horizontal resolution, and the second row of the slowest machines.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/present/ground/floor_spans.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr uint8_t kUntouched = 0xEE;

// Texel (u, v) is (v mod 4) * 64 + u, so that each pixel tells its u and, within four rows, its v.
std::array<uint8_t, 64 * 64> makeTile() {
    std::array<uint8_t, 64 * 64> tile{};
    for (int v = 0; v < 64; ++v) {
        for (int u = 0; u < 64; ++u) tile[v * 64 + u] = static_cast<uint8_t>((v & 3) * 64 + u);
    }
    return tile;
}

constexpr uint8_t texel(int u, int v) {
    return static_cast<uint8_t>((v & 3) * 64 + (u & 63));
}

class FloorSpanFromTheText : public testing::Test {
protected:
    FloorSpanFromTheText() : frame(3 * kScreenWidth, kUntouched) { R3DPITCH_settexture(tile.data()); }

    FloorSpan span(uint32_t u, uint32_t v, uint32_t du, uint32_t dv, int width) {
        return {frame.data(), kScreenWidth, u, v, du, dv, width};
    }

    std::array<uint8_t, 64 * 64> tile = makeTile();
    std::vector<uint8_t> frame;
};

constexpr uint32_t kU = 1u << 12;  // one texel
constexpr uint32_t kV = 1u << 18;

TEST_F(FloorSpanFromTheText, FullSpanTakesOneTexelAPixelAndWraps) {
    // From u 5 in row 3, a texel a pixel: u reaches 63 at pixel 58 and wraps to 0 at 59. 61 pixels end in single bytes.
    R3DSPAN_full(span(5 * kU, 3 * kV, kU, 0, 61));
    for (int i = 0; i < 61; ++i) {
        EXPECT_EQ(frame[i], texel(5 + i, 3)) << "pixel " << i;
    }
    EXPECT_EQ(frame[58], texel(63, 3));
    EXPECT_EQ(frame[59], texel(0, 3));
    EXPECT_EQ(frame[61], kUntouched) << "nothing beyond the span";
    EXPECT_EQ(frame[kScreenWidth], kUntouched) << "one row only";
}

TEST_F(FloorSpanFromTheText, FractionsOfATexelStayInIt) {
    // A hair short of u 6 and half way into v 3.
    R3DSPAN_full(span(6 * kU - 1, 3 * kV + kV / 2, 0, 0, 4));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame[i], texel(5, 3)) << "pixel " << i;
    }
}

TEST_F(FloorSpanFromTheText, VRunsDownTheTileAndWrapsBelowZero) {
    // v steps a texel a pixel from row 62: 62, 63, 0, 1; u stays at -1, which is column 63.
    R3DSPAN_full(span(0u - kU, 62 * kV, 0, kV, 4));
    EXPECT_EQ(frame[0], texel(63, 62));
    EXPECT_EQ(frame[1], texel(63, 63));
    EXPECT_EQ(frame[2], texel(63, 0));
    EXPECT_EQ(frame[3], texel(63, 1));
}

TEST_F(FloorSpanFromTheText, BlocksOfFortyAtFullResolution) {
    R3DSPAN_full40(span(10 * kU, 1 * kV, kU, 0, 80));
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(frame[i], texel(10 + i, 1)) << "pixel " << i;
    }
    EXPECT_EQ(frame[80], kUntouched);
}

// At half resolution pixels 2k and 2k + 1 both show the texel at 2k steps.
TEST_F(FloorSpanFromTheText, HalfResolutionPaintsEachTexelTwice) {
    R3DSPAN_double(span(7 * kU, 2 * kV, kU, 0, 40));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(frame[i], texel(7 + (i & ~1), 2)) << "pixel " << i;
    }
    EXPECT_EQ(frame[40], kUntouched);
    EXPECT_EQ(frame[kScreenWidth], kUntouched);
}

TEST_F(FloorSpanFromTheText, SlowMachinesPaintTheRowBelowAlike) {
    R3DSPAN_double2rows(span(60 * kU, 0, kU, 0, 40));
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame[i], texel(60 + (i & ~1), 0));
        EXPECT_EQ(frame[kScreenWidth + i], texel(60 + (i & ~1), 0));
    }
    EXPECT_EQ(frame[2 * kScreenWidth], kUntouched) << "two rows, not three";
}

}  // namespace
