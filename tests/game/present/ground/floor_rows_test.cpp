// The light on the grass, baked from a ground model's corner colours, and the software floor's rows: which texel of the
// repeating 64 x 64 tile lands on each pixel, at full and at half horizontal resolution, and the second row of the
// slowest machines.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/present/ground/floor_spans.h"
#include "game/present/ground/light_map.h"
#include "game/present/pipeline/formats/model_file.h"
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
    EXPECT_EQ(frame[40], kUntouched) << "nothing beyond the span";
    EXPECT_EQ(frame[kScreenWidth + 40], kUntouched) << "nor beyond it in the row below";
    EXPECT_EQ(frame[2 * kScreenWidth], kUntouched) << "two rows, not three";
}

// More spans through a tile whose neighbours differ in both directions: texel (row, column) is row * 67 + column.
uint8_t tileTexel(int row, int column) {
    return static_cast<uint8_t>(row * 67 + column);
}

TEST(FloorSpans, StepsOfEveryKindTakeTheirTexels) {
    std::vector<uint8_t> tile(64 * 64);
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) tile[static_cast<size_t>(r * 64 + c)] = tileTexel(r, c);
    }
    R3DPITCH_settexture(tile.data());
    struct Pixel {
        int at;
        int row, column;  // the texel it shows
    };
    const struct {
        const char* name;
        void (*filler)(const FloorSpan&);
        uint32_t u, v, du, dv;
        int width;
        std::vector<Pixel> pixels;
    } rows[] = {
        {"v's fraction bits all set do not move the row",
         R3DSPAN_full,
         0,
         3 * kV + (kV - 1),
         kU,
         0,
         4,
         {{0, 3, 0}, {3, 3, 3}}},
        {"half-texel steps take each texel twice",
         R3DSPAN_full,
         kU / 2,
         1 * kV,
         kU / 2,
         0,
         5,
         {{0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {4, 1, 2}}},
        {"a backward step wraps to the last column",
         R3DSPAN_full,
         0,
         2 * kV,
         0u - kU,
         0,
         3,
         {{0, 2, 0}, {1, 2, 63}, {2, 2, 62}}},
        {"a width of 610 ends with single pixels",
         R3DSPAN_full,
         0,
         4 * kV,
         kU,
         0,
         610,
         {{600, 4, 600 % 64}, {608, 4, 608 % 64}, {609, 4, 609 % 64}}},
        {"two pixels wide with steps along v",
         R3DSPAN_double,
         0,
         0,
         0,
         kV,
         40,
         {{0, 0, 0}, {1, 0, 0}, {2, 2, 0}, {3, 2, 0}, {4, 4, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> screen(static_cast<size_t>(2 * kScreenWidth), kUntouched);
        row.filler({screen.data(), kScreenWidth, row.u, row.v, row.du, row.dv, row.width});
        for (const Pixel& p : row.pixels) {
            EXPECT_EQ(screen[static_cast<size_t>(p.at)], tileTexel(p.row, p.column)) << "pixel " << p.at;
        }
        EXPECT_EQ(screen[static_cast<size_t>(row.width)], kUntouched) << "past the span";
        EXPECT_EQ(screen[static_cast<size_t>(kScreenWidth)], kUntouched) << "the row below";
    }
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
    // Half way from x 1500 (right) to 1600 (the edge): (0x80 + 0xF0) / 2 = 0xB8, and so on.
    {"between the last two columns", {1550, 0, 0}, 0xFFB8C8D8},
    {"beyond the ends along the pitch", {-1000, 0, 9000}, kLeft},
};

TEST_F(GrassLight, GrassTakesTheLightOfItsNearestCorners) {
    for (const auto& c : kLightCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map.at(c.point), c.colour);
    }
}

// Across and along the pitch alike: a light map 3200 x 6400 world units, grid steps of 100 across and along. Corners of
// distinct colours, placed so that no grid point is equally near two of them; G and H sit either side of the last grid
// column but one.
constexpr uint32_t kCornerA = 0xFFC86400;  // (-1600, -3200): red 200, green 100, blue 0
constexpr uint32_t kCornerB = 0xFF0064C9;  // (1700, -3200): red 0, green 100, blue 201
constexpr uint32_t kCornerC = 0xFF102030;  // (1700, 3200)
constexpr uint32_t kCornerD = 0xFF405060;  // (-1600, 3200)
constexpr uint32_t kCornerG = 0xFF808080;  // (1490, 0): nearest to the grid column at 1500
constexpr uint32_t kCornerH = 0xFF00FF00;  // (1610, 0): nearest to the last grid column, at 1600

TEST(GrassLightAlongThePitch, GridPointsTakeTheNearestCornerAndBlendBetween) {
    const StartedMemory memory;
    const std::vector<Vec3f> vertices = {{-1600, 0, -3200}, {1700, 0, -3200}, {1700, 0, 3200},
                                         {-1600, 0, 3200},  {1490, 0, 0},     {1610, 0, 0}};
    const std::array<uint32_t, 6> colours = {kCornerA, kCornerB, kCornerC, kCornerD, kCornerG, kCornerH};
    const auto corner = [&](int32_t vertex) { return ModelCorner{.vertex = vertex, .colour = colours[vertex]}; };
    ModelNode ground = {.name = "ground", .vertices = vertices};
    ground.polygons.push_back({0, {corner(0), corner(1), corner(2)}});
    ground.polygons.push_back({0, {corner(0), corner(2), corner(3)}});
    ground.polygons.push_back({0, {corner(4), corner(5), corner(2)}});
    const ModelDescription model = {{{.name = "", .kind = DrawKind::Flat}}, {ground}};
    PCOB* object = R3DOBJ_build(model, CullMode::None, kMemLow);
    ASSERT_NE(object, nullptr);
    LightMap map;
    EXPECT_EQ(map.at({0, 0, 0}), 0xFF000000u) << "black until baked";
    map.bake(*object, 3200, 6400);
    struct Row {
        const char* name;
        Vec3f point;
        uint32_t colour;
    } rows[] = {
        {"the first grid point", {-1600, 0, -3200}, kCornerA},
        {"beyond the near left corner takes the edge cell", {-1700, 0, -3300}, kCornerA},
        {"the last grid point nearer A", {0, 0, -3200}, kCornerA},
        {"the first grid point nearer B", {100, 0, -3200}, kCornerB},
        {"halfway between A and B, each byte cut", {50, 0, -3200}, 0xFF646464},
        {"a quarter of the way from A to B", {25, 0, -3200}, 0xFF966432},  // 150, 100, 50.25
        {"between the last two columns", {1550, 0, 0}, 0xFF40BF40},        // 64, 191.5, 64
        {"the far end along the pitch", {-1600, 0, 3200}, kCornerD},
        {"beyond the far end", {-1600, 0, 3500}, kCornerD},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(map.at(row.point), row.colour) << row.name << std::hex << " gave 0x" << map.at(row.point);
    }
    R3DOBJ_free(object);
}

}  // namespace
