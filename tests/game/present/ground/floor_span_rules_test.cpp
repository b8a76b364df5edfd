// The pitch's reference points from their rules: where the grass's edges are seen, which points are marked as behind
// the eye or far off the side, the shades offered between the grass and the lines, and how far down the software floor
// is cast when points lie behind the eye.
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

}  // namespace
