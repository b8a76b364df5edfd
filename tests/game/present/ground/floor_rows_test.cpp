// The light on the grass, baked from a ground model's corner colours, and the software floor's rows: which texel of the
// repeating 64 x 64 tile lands on each pixel, at full and at half horizontal resolution, and the second row of the
// slowest machines.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/present/ground/floor_spans.h"
#include "game/present/ground/light_map.h"
#include "game/present/pipeline/object.h"
#include "tests/support/started_library.h"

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

class FloorRows : public testing::Test {
protected:
    FloorRows() : frame(3 * kScreenWidth, kUntouched) { R3DPITCH_settexture(tile.data()); }

    FloorSpan span(uint32_t u, uint32_t v, uint32_t du, uint32_t dv, int width) {
        return {frame.data(), kScreenWidth, u, v, du, dv, width};
    }

    std::array<uint8_t, 64 * 64> tile = makeTile();
    std::vector<uint8_t> frame;
};

constexpr uint32_t kU = 1u << 12;  // one texel
constexpr uint32_t kV = 1u << 18;

TEST_F(FloorRows, FullSpanTakesOneTexelAPixelAndWraps) {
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

TEST_F(FloorRows, FractionsOfATexelStayInIt) {
    // A hair short of u 6 and half way into v 3.
    R3DSPAN_full(span(6 * kU - 1, 3 * kV + kV / 2, 0, 0, 4));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame[i], texel(5, 3)) << "pixel " << i;
    }
}

TEST_F(FloorRows, VRunsDownTheTileAndWrapsBelowZero) {
    // v steps a texel a pixel from row 62: 62, 63, 0, 1; u stays at -1, which is column 63.
    R3DSPAN_full(span(0u - kU, 62 * kV, 0, kV, 4));
    EXPECT_EQ(frame[0], texel(63, 62));
    EXPECT_EQ(frame[1], texel(63, 63));
    EXPECT_EQ(frame[2], texel(63, 0));
    EXPECT_EQ(frame[3], texel(63, 1));
}

TEST_F(FloorRows, BlocksOfFortyAtFullResolution) {
    R3DSPAN_full40(span(10 * kU, 1 * kV, kU, 0, 80));
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(frame[i], texel(10 + i, 1)) << "pixel " << i;
    }
    EXPECT_EQ(frame[80], kUntouched);
}

// At half resolution pixels 2k and 2k + 1 both show the texel at 2k steps.
TEST_F(FloorRows, HalfResolutionPaintsEachTexelTwice) {
    R3DSPAN_double(span(7 * kU, 2 * kV, kU, 0, 40));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(frame[i], texel(7 + (i & ~1), 2)) << "pixel " << i;
    }
    EXPECT_EQ(frame[40], kUntouched);
    EXPECT_EQ(frame[kScreenWidth], kUntouched);
}

TEST_F(FloorRows, SlowMachinesPaintTheRowBelowAlike) {
    R3DSPAN_double2rows(span(60 * kU, 0, kU, 0, 40));
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame[i], texel(60 + (i & ~1), 0));
        EXPECT_EQ(frame[kScreenWidth + i], texel(60 + (i & ~1), 0));
    }
    EXPECT_EQ(frame[2 * kScreenWidth], kUntouched) << "two rows, not three";
}

// A ground 3200 across and 6400 long, baked on a grid every 100 units: the grid takes each point's nearest vertex's
// colour, the first one found when two are as near, and a point between grid points mixes its four.
constexpr uint32_t kLeft = 0xFF204060;   // at x -800
constexpr uint32_t kRight = 0xFF80A0C0;  // at x 800 and 1500
constexpr uint32_t kEdge = 0xFFF0F0F0;   // at x 1600, the far edge

class GrassLight : public testing::Test {
protected:
    GrassLight() {
        const auto corner = [](int32_t vertex, uint32_t colour) {
            return ModelCorner{.vertex = vertex, .colour = colour};
        };
        const ModelDescription model{
            .textures = {{.name = "turf", .kind = DrawKind::Flat}},
            .nodes = {{.name = "ground",
                       .vertices = {{-800, 0, 0}, {800, 0, 0}, {1500, 0, 0}, {1600, 0, 0}, {0, 0, 100000}},
                       .polygons = {{.corners = {corner(0, kLeft), corner(1, kRight), corner(4, kLeft)}},
                                    {.corners = {corner(2, kRight), corner(3, kEdge), corner(4, kLeft)}}}}}};
        ground = R3DOBJ_build(model, CullMode::None, kMemLow);
        map.bake(*ground, 3200, 6400);
    }
    ~GrassLight() override { R3DOBJ_free(ground); }

    StartedMemory memory;
    PCOB* ground = nullptr;
    LightMap map;
};

constexpr struct {
    const char* name;
    Vec3f point;
    uint32_t colour;
} kLightCases[] = {
    {"on a grid point by the left vertex", {-1000, 0, 0}, kLeft},
    {"on a grid point by the right vertex", {1000, 0, 500}, kRight},
    {"height does not matter", {1000, 900, 500}, kRight},
    {"the centre line is as near to both: the first vertex's", {-50, 0, 0}, kLeft},
    // Half way from x 0 (left) to 100 (right): the mean of each byte.
    {"half way between unlike grid points", {50, 0, 0}, 0xFF507090},
    // A quarter of the way: 0.75 * 0x20 + 0.25 * 0x80 = 0x38, and so on.
    {"a quarter of the way", {25, 0, 0}, 0xFF385878},
    {"before the near edge, the edge's own", {-5000, 0, 0}, kLeft},
    {"beyond the far edge, the last cell's first column", {5000, 0, 0}, kRight},
    {"on the far edge, the last column", {1600, 0, 0}, kEdge},
    {"beyond the ends along the pitch", {-1000, 0, 9000}, kLeft},
};

TEST_F(GrassLight, GrassTakesTheLightOfItsNearestCorners) {
    for (const auto& c : kLightCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map.at(c.point), c.colour);
    }
}

}  // namespace
