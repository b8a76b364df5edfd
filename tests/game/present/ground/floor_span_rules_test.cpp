// The pitch's reference points, the light map and the software floor's span fillers from their rules: which grid point
// takes which corner's colour and how a point between them blends; and: which texel of the 64 x 64 tile each pixel
// takes (u with 12 fraction bits along a row's columns, v with 18 along its rows, both wrapping), how far each filler
// writes, and which fillers paint every texel two pixels wide or two rows deep.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/present/ground/floor_spans.h"
#include "game/present/ground/light_map.h"
#include "game/present/ground/line_points.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/formats/model_file.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/textures/game_palette.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/glavn/fixed_projection.h"
#include "tests/game/present/ground/ground_fixture.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr uint32_t kU = 1u << 12;  // one texel along u
constexpr uint32_t kV = 1u << 18;  // one texel along v
constexpr uint8_t kUntouched = 0xEE;
constexpr ptrdiff_t kScreenRow = 640;

// Texel (row, column) of the test tile: neighbours in either direction differ.
uint8_t texel(int row, int column) {
    return static_cast<uint8_t>(row * 67 + column);
}

std::vector<uint8_t> testTile() {
    std::vector<uint8_t> tile(kTurfSide * kTurfSide);
    for (int r = 0; r < kTurfSide; ++r) {
        for (int c = 0; c < kTurfSide; ++c) tile[static_cast<size_t>(r * kTurfSide + c)] = texel(r, c);
    }
    return tile;
}

struct Pixel {
    int at;
    int row, column;  // the texel it shows
};

struct SpanRow {
    const char* name;
    void (*filler)(const FloorSpan&);
    uint32_t u, v, du, dv;
    int width;
    std::vector<Pixel> pixels;
    int written;  // bytes of the row written; the next one is left alone
    bool secondRow;
};

TEST(FloorSpans, EachPixelTakesItsTexelAndTheTileWraps) {
    const std::vector<uint8_t> tile = testTile();
    R3DPITCH_settexture(tile.data());
    const SpanRow rows[] = {
        {"one texel a pixel along u, in row 5",
         R3DSPAN_full,
         0,
         5 * kV,
         kU,
         0,
         70,
         {{0, 5, 0}, {1, 5, 1}, {63, 5, 63}, {64, 5, 0}, {69, 5, 5}},
         70,
         false},
        {"v fraction bits do not move the row",
         R3DSPAN_full,
         0,
         3 * kV + (kV - 1),
         kU,
         0,
         4,
         {{0, 3, 0}, {3, 3, 3}},
         4,
         false},
        {"half-texel steps take each texel twice",
         R3DSPAN_full,
         kU / 2,
         1 * kV,
         kU / 2,
         0,
         5,
         {{0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {4, 1, 2}},
         5,
         false},
        {"steps along v walk down the tile and wrap",
         R3DSPAN_full,
         2 * kU,
         62 * kV,
         0,
         kV,
         4,
         {{0, 62, 2}, {1, 63, 2}, {2, 0, 2}, {3, 1, 2}},
         4,
         false},
        {"a backward step wraps to the last column",
         R3DSPAN_full,
         0,
         2 * kV,
         0u - kU,
         0,
         3,
         {{0, 2, 0}, {1, 2, 63}, {2, 2, 62}},
         3,
         false},
        {"a width of 610 ends with single pixels",
         R3DSPAN_full,
         0,
         4 * kV,
         kU,
         0,
         610,
         {{600, 4, 600 % 64}, {608, 4, 608 % 64}, {609, 4, 609 % 64}},
         610,
         false},
        {"blocks of forty, one texel a pixel",
         R3DSPAN_full40,
         0,
         1 * kV,
         kU,
         0,
         80,
         {{0, 1, 0}, {39, 1, 39}, {40, 1, 40}, {79, 1, 79 % 64}},
         80,
         false},
        {"every texel two pixels wide",
         R3DSPAN_double,
         0,
         2 * kV,
         kU,
         0,
         40,
         {{0, 2, 0}, {1, 2, 0}, {2, 2, 2}, {3, 2, 2}, {38, 2, 38}, {39, 2, 38}},
         40,
         false},
        {"two pixels wide with steps along v",
         R3DSPAN_double,
         0,
         0,
         0,
         kV,
         40,
         {{0, 0, 0}, {1, 0, 0}, {2, 2, 0}, {3, 2, 0}, {4, 4, 0}},
         40,
         false},
        {"two pixels wide and two rows deep",
         R3DSPAN_double2rows,
         0,
         3 * kV,
         kU,
         0,
         80,
         {{0, 3, 0}, {1, 3, 0}, {2, 3, 2}, {78, 3, 78 % 64}, {79, 3, 78 % 64}},
         80,
         true},
    };
    for (const SpanRow& row : rows) {
        std::vector<uint8_t> screen(static_cast<size_t>(3 * kScreenRow), kUntouched);
        const FloorSpan span{.row = screen.data(),
                             .pitch = kScreenRow,
                             .u = row.u,
                             .v = row.v,
                             .du = row.du,
                             .dv = row.dv,
                             .width = row.width};
        row.filler(span);
        for (const Pixel& p : row.pixels) {
            EXPECT_EQ(screen[static_cast<size_t>(p.at)], texel(p.row, p.column)) << row.name << ", pixel " << p.at;
            if (row.secondRow) {
                EXPECT_EQ(screen[static_cast<size_t>(kScreenRow + p.at)], texel(p.row, p.column))
                    << row.name << ", the row below, pixel " << p.at;
            }
        }
        EXPECT_EQ(screen[static_cast<size_t>(row.written)], kUntouched) << row.name << ": past the span";
        if (!row.secondRow) {
            EXPECT_EQ(screen[static_cast<size_t>(kScreenRow)], kUntouched) << row.name << ": the row below";
        } else {
            EXPECT_EQ(screen[static_cast<size_t>(kScreenRow + row.written)], kUntouched) << row.name;
            EXPECT_EQ(screen[static_cast<size_t>(2 * kScreenRow)], kUntouched) << row.name << ": a third row";
        }
    }
}

// A light map 3200 x 6400 world units: grid steps of 100 across and along. Corners of distinct colours, placed so that
// no grid point is equally near two of them; G and H sit either side of the last grid column but one.
constexpr uint32_t kA = 0xFFC86400;  // (-1600, -3200): red 200, green 100, blue 0
constexpr uint32_t kB = 0xFF0064C9;  // (1700, -3200): red 0, green 100, blue 201
constexpr uint32_t kC = 0xFF102030;  // (1700, 3200)
constexpr uint32_t kD = 0xFF405060;  // (-1600, 3200)
constexpr uint32_t kG = 0xFF808080;  // (1490, 0): nearest to the grid column at 1500
constexpr uint32_t kH = 0xFF00FF00;  // (1610, 0): nearest to the last grid column, at 1600

TEST(LightMapRules, GridPointsTakeTheNearestCornerAndBlendBetween) {
    const StartedMemory memory;
    const std::vector<Vec3f> vertices = {{-1600, 0, -3200}, {1700, 0, -3200}, {1700, 0, 3200},
                                         {-1600, 0, 3200},  {1490, 0, 0},     {1610, 0, 0}};
    const std::array<uint32_t, 6> colours = {kA, kB, kC, kD, kG, kH};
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
        {"the first grid point", {-1600, 0, -3200}, kA},
        {"beyond the near left corner takes the edge cell", {-1700, 0, -3300}, kA},
        {"the height plays no part", {-1600, 900, -3200}, kA},
        {"the last grid point nearer A", {0, 0, -3200}, kA},
        {"the first grid point nearer B", {100, 0, -3200}, kB},
        {"halfway between A and B, each byte cut", {50, 0, -3200}, 0xFF646464},
        {"a quarter of the way from A to B", {25, 0, -3200}, 0xFF966432},  // 150, 100, 50.25
        {"the far edge takes the last column", {1600, 0, 0}, kH},
        {"beyond the far edge takes the column before it", {1700, 0, 0}, kG},
        {"between the last two columns", {1550, 0, 0}, 0xFF40BF40},  // 64, 191.5, 64
        {"the far end along the pitch", {-1600, 0, 3200}, kD},
        {"beyond the far end", {-1600, 0, 3500}, kD},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(map.at(row.point), row.colour) << row.name << std::hex << " gave 0x" << map.at(row.point);
    }
    R3DOBJ_free(object);
}

class PitchReferenceRules : public GroundTest {
public:
    static CameraView looking(const Vec3& eye, const Vec3& target) { return lookingAt(eye, target); }

protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        startGround(Conditions::Night);
    }
};

// From the stadium's grass of 9200 x 11600: a = 4600, b = 5800; c = a + (-8a)/10 = 920, d = 1840, e = 2760.
constexpr std::array<Vec3, kGroundReferenceCount> kReferences = {{{4600, 0, 5800},
                                                                  {4600, 0, -5800},
                                                                  {-4600, 0, -5800},
                                                                  {-4600, 0, 5800},
                                                                  {920, 0, 5800},
                                                                  {920, 0, -5800},
                                                                  {1840, 0, 5800},
                                                                  {1840, 0, -5800},
                                                                  {2760, 0, 5800},
                                                                  {2760, 0, -5800}}};

TEST_F(PitchReferenceRules, PointsOnTheEdgesOfTheGrass) {
    ASSERT_EQ(R3DSTAD_pitchsize().width, 9200);
    ASSERT_EQ(R3DSTAD_pitchsize().length, 11600);
    // Through a view that changes nothing, the camera's points are the table's.
    R3DLINE_project(Matrix34{});
    for (size_t i = 0; i < kGroundReferenceCount; ++i) {
        EXPECT_EQ(R3DLINE_reference(i).camera, kReferences[i]) << "point " << 105 + i;
    }
    // Half a turn about the vertical: (x, y, z) is seen at (-x, y, -z).
    Matrix34 turned;
    turned.m = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    R3DLINE_project(turned);
    for (size_t i = 0; i < kGroundReferenceCount; ++i) {
        const Vec3& p = kReferences[i];
        EXPECT_EQ(R3DLINE_reference(i).camera, (Vec3{-p.x, p.y, -p.z})) << "point " << 105 + i << ", turned";
    }
}

TEST_F(PitchReferenceRules, PointsBehindTheCameraAreMarked) {
    // Moved 5800 back along z: the far edge lies at depth 0 (below 1) and the near one behind; both are marked.
    Matrix34 view;
    view.t = {0, 0, -5800};
    R3DLINE_project(view);
    constexpr int32_t kMarked = 0x8000000;
    for (size_t i = 0; i < kGroundReferenceCount; ++i) {
        const ProjectedGroundPoint point = R3DLINE_reference(i);
        EXPECT_EQ(point.camera.z, kReferences[i].z - 5800) << "point " << 105 + i;
        EXPECT_EQ(point.screen.x, kMarked) << "point " << 105 + i;
        EXPECT_EQ(point.screen.y, kMarked) << "point " << 105 + i;
    }
    // Moved 5799 back and 920 across: point 109 lies straight ahead at depth 1 and is projected; point 111, 920 to
    // the side at that depth, lands far beyond 32767 pixels and is marked; the near edge stays marked.
    view.t = {-920, 0, -5799};
    R3DLINE_project(view);
    EXPECT_EQ(R3DLINE_reference(4).camera, (Vec3{0, 0, 1}));
    EXPECT_NE(R3DLINE_reference(4).screen.x, kMarked) << "point 109 at depth 1";
    EXPECT_EQ(R3DLINE_reference(6).screen.x, kMarked) << "point 111 far off the screen";
    EXPECT_EQ(R3DLINE_reference(5).screen.x, kMarked) << "point 110 behind";
}

// A point is kept on the screen while it lies below 32768 pixels from the left: at a depth equal to the horizontal
// projection factor, x across lands at x + centre exactly, and x / 2 more at twice that depth. Points are kept in whole
// pixels.
TEST_F(PitchReferenceRules, PointsFarOffTheSideAreMarkedFrom32768Pixels) {
    constexpr int32_t kMarked = 0x8000000;
    R3DLINE_project(Matrix34{});
    const int32_t depth = fixedprojection.xscale;
    const int32_t centre = fixedprojection.centrex;
    ASSERT_GT(depth, 0);
    const struct {
        const char* name;
        Vec3 point;
        int64_t screenX;  // 16.16, or marked
    } cases[] = {
        {"at 32767 pixels", {32767 - centre, 0, depth}, int64_t{32767} << 16},
        {"at 32767.5 pixels: the whole pixel", {2 * (32767 - centre) + 1, 0, 2 * depth}, int64_t{32767} << 16},
        {"at 32768 pixels", {32768 - centre, 0, depth}, kMarked},
    };
    for (const auto& c : cases) {
        std::array<Vec3, kGroundReferenceCount> points{};
        points.fill(c.point);
        R3DLINE_setreferences(points);
        R3DLINE_project(Matrix34{});
        EXPECT_EQ(R3DLINE_reference(0).screen.x, c.screenX) << c.name;
    }
}

// A point above the grass is turned with its height, as any point of the view is.
TEST_F(PitchReferenceRules, APointsHeightIsTransformedWithIt) {
    std::array<Vec3, kGroundReferenceCount> points{};
    points.fill({300, 100, 500});
    R3DLINE_setreferences(points);
    R3DLINE_project(Matrix34{});
    EXPECT_EQ(R3DLINE_reference(0).camera, (Vec3{300, 100, 500}));
    // A quarter turn about z: (x, y, z) is seen at (-y, x, z).
    Matrix34 turned;
    turned.m = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    R3DLINE_project(turned);
    EXPECT_EQ(R3DLINE_reference(0).camera, (Vec3{-100, 300, 500}));
}

class LineShades : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        startGround(Conditions::Night);
    }
};

// In software the palette is offered sixteen shades from the grass (colour 1 of the turf's palette) towards the line
// colour, k/16 of the way for k = 1..16. From the built grass 0x368939 to the lines' 0xF0F0F0 by hand, for the k
// whose channels all fall short of a half (so that truncating and rounding agree), and the line colour itself.
TEST_F(LineShades, TheSoftwarePaletteIsOfferedTheShadesFromTheGrassToTheLines) {
    const ShapeRecord* turf = getshape(MDATA_getparts(MatchRow::Turf), 0);
    ASSERT_NE(turf, nullptr);
    ASSERT_EQ(SHP_palette(*turf).colour(1) & 0xFFFFFF, 0x368939u);
    ASSERT_EQ(scenesettings.parameters.lineColour & 0xFFFFFF, 0xF0F0F0u);
    R3DPAL_histinit();
    R3DLINE_addcolours();
    const RgbPalette palette = R3DPAL_build(kPaletteSize);
    const auto offered = [&](uint32_t colour) {
        for (size_t entry = 0; entry < kPaletteSize; ++entry) {
            const uint32_t rgb =
                uint32_t{palette[entry * 3]} << 16 | uint32_t{palette[entry * 3 + 1]} << 8 | palette[entry * 3 + 2];
            if (rgb == colour) return true;
        }
        return false;
    };
    const struct {
        int k;
        uint32_t shade;
    } shades[] = {{5, 0x70A972}, {7, 0x87B689}, {10, 0xAAC9AB}, {16, 0xF0F0F0}};
    for (const auto& row : shades) {
        EXPECT_TRUE(offered(row.shade)) << row.k << "/16: " << std::hex << row.shade;
    }
}

// The floor cast from high behind one goal, into a 640 x 480 screen whose view is `viewWidth` wide. Counts the pixel
// pairs (2j, 2j + 1) of a row that differ, and the row pairs (2k, 2k + 1) that differ anywhere.
struct FloorCounts {
    int differentPixelPairs = 0;
    int differentRowPairs = 0;
    int painted = 0;
    int shades = 0;
};

FloorCounts castFloor(int viewWidth, bool lowDetail) {
    constexpr uint8_t kUnpainted = 0xFE;
    TestWindow screen(640, 480, 8, kUnpainted);
    R3DVIEW_setprojection(0, 0, viewWidth, 480, 0);
    matchview.x = 0;
    matchview.y = 0;
    matchview.width = viewWidth;
    matchview.height = 480;
    EXPECT_EQ(matchview.screenWidth, 640);
    const Vec3 eye = {0, 900, -3600};
    framecamera = PitchReferenceRules::looking(eye, {0, 0, 0});
    // The floor finds its rows from the reference points as the line projection last saw them.
    Matrix34 view = {R3DMATH_anglesmatrix(framecamera.pitch, framecamera.heading, 0)};
    view.t =
        R3DMATH_rotate(Vec3f{static_cast<float>(-eye.x), static_cast<float>(-eye.y), static_cast<float>(-eye.z)}, view);
    R3DLINE_project(view);
    // The pitch draw hands the fillers the turf's first picture, as it does before it casts the floor.
    ShapeFile* turf = MDATA_getparts(MatchRow::Turf);
    EXPECT_NE(turf, nullptr);
    if (turf == nullptr) return {};
    R3DPITCH_settexture(getshape(turf, 0)->pixels());
    setcurrentwindow(&screen.record());
    drawSoftwareFloor(lowDetail);
    const PixelValues pixels = screen.pixels();
    FloorCounts counts;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x + 1 < viewWidth; x += 2) {
            const size_t at = static_cast<size_t>(y * 640 + x);
            counts.differentPixelPairs += pixels[at] != pixels[at + 1] ? 1 : 0;
        }
        for (int x = 0; x < viewWidth; ++x) counts.painted += pixels[static_cast<size_t>(y * 640 + x)] != kUnpainted;
    }
    std::array<bool, 256> seen{};
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < viewWidth; ++x) seen[pixels[static_cast<size_t>(y * 640 + x)] & 0xFF] = true;
    }
    for (const bool shade : seen) counts.shades += shade ? 1 : 0;
    for (int y = 0; y + 1 < 480; y += 2) {
        for (int x = 0; x < viewWidth; ++x) {
            if (pixels[static_cast<size_t>(y * 640 + x)] != pixels[static_cast<size_t>((y + 1) * 640 + x)]) {
                ++counts.differentRowPairs;
                break;
            }
        }
    }
    return counts;
}

// From the centre spot 900 up, looking level along +z, the far corners and the three far points lie on one row below
// the screen's centre and the near ones are behind the eye. A point behind the eye puts the range's bottom at the
// view's bottom, so the floor runs from that row down to the bottom of the view and nothing above it is cast.
TEST_F(PitchReferenceRules, PointsBehindTheEyeLetTheFloorRunToTheViewsBottom) {
    constexpr uint8_t kUnpainted = 0xFE;
    TestWindow screen(640, 480, 8, kUnpainted);
    R3DVIEW_setprojection(0, 0, 640, 480, 0);
    matchview.x = 0;
    matchview.y = 0;
    matchview.width = 640;
    matchview.height = 480;
    const Vec3 eye = {0, 900, 0};
    framecamera = looking(eye, {0, 900, 1000});
    Matrix34 view = {R3DMATH_anglesmatrix(framecamera.pitch, framecamera.heading, 0)};
    view.t =
        R3DMATH_rotate(Vec3f{static_cast<float>(-eye.x), static_cast<float>(-eye.y), static_cast<float>(-eye.z)}, view);
    R3DLINE_project(view);
    ASSERT_LT(R3DLINE_reference(1).camera.z, kLineNearDepth);
    const int32_t farRow = R3DLINE_reference(0).screen.y >> 16;
    ASSERT_GT(farRow, 240);
    ASSERT_LT(farRow, 478);
    for (const size_t far : {3, 4, 6, 8}) {
        ASSERT_EQ(R3DLINE_reference(far).screen.y >> 16, farRow) << "point " << 105 + far;
    }
    R3DPITCH_settexture(getshape(MDATA_getparts(MatchRow::Turf), 0)->pixels());
    setcurrentwindow(&screen.record());
    drawSoftwareFloor(false);
    const PixelValues pixels = screen.pixels();
    const auto painted = [&](int y) { return pixels[static_cast<size_t>(y * 640 + 320)] != kUnpainted; };
    const int first = farRow + (480 - farRow) % 2;  // an even number of rows to the bottom
    EXPECT_FALSE(painted(first - 1));
    EXPECT_TRUE(painted(first));
    EXPECT_TRUE(painted(479));
}

TEST_F(PitchReferenceRules, FloorFillerFollowsTheViewWidthAndTheDetail) {
    struct Row {
        const char* name;
        int viewWidth;
        bool lowDetail;
        bool pixelPairs;  // each texel two pixels wide
        bool rowPairs;    // each texel two rows deep
    } rows[] = {
        {"600 wide on a 640 screen: doubled pixels", 600, false, true, false},
        {"600 wide at low detail: doubled pixels and rows", 600, true, true, true},
        {"610 wide: one texel a pixel", 610, false, false, false},
        {"610 wide at low detail: still one texel a pixel", 610, true, false, false},
        {"640 wide: doubled pixels", 640, false, true, false},
    };
    for (const Row& row : rows) {
        const FloorCounts counts = castFloor(row.viewWidth, row.lowDetail);
        ASSERT_GT(counts.painted, 0) << row.name;
        ASSERT_GT(counts.shades, 3) << row.name << ": the grass shows its texture";
        if (row.pixelPairs) {
            EXPECT_EQ(counts.differentPixelPairs, 0) << row.name;
        } else {
            EXPECT_GT(counts.differentPixelPairs, 0) << row.name;
        }
        if (row.rowPairs) {
            EXPECT_EQ(counts.differentRowPairs, 0) << row.name;
        } else {
            EXPECT_GT(counts.differentRowPairs, 0) << row.name;
        }
    }
}

}  // namespace
