// The small things on the pitch as a 3D card receives them: which of the ball's twelve pictures is drawn and whether it
// is mirrored, the ball's size by its distance, where its shadow falls, and which corner flags enter the draw list.
// Also the ball's picture and its mirror as the software path draws them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/match/engine/pitch.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/corner_flags.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/penalty_spots.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/frame.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/glavn/driver_interface.h"
#include "lib/glavn/fixed_projection.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

std::vector<DriverVertex> drawn;
std::vector<std::array<DriverVertex, 4>> quads;  // those that reach the card whole

void keepQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    drawn.insert(drawn.end(), {a, b, c, d});
    quads.push_back({a, b, c, d});
}

void keepTriangle(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    drawn.insert(drawn.end(), {a, b, c});
}

// What is left of a polygon cut at the edges of the view reaches the card as a mesh.
void keepTriangleMesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    for (int32_t corner = 0; corner < 3 * count; ++corner) drawn.push_back(vertices[indices[corner]]);
}

class BallMarks : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        startGround(Conditions::Night);
        real_ = glaven;
        drawn.clear();
        glaven.drawquad = keepQuad;
        glaven.drawtri = keepTriangle;
        glaven.drawtrimesh = keepTriangleMesh;
    }
    void TearDown() override { glaven = real_; }

    // A camera at `eye` (pitch units), looking along `heading` and `pitch` as the match camera does.
    void aim(const Vec3& eye, int32_t heading, int32_t pitchAngle, int32_t fov) {
        framecamera = {heading, pitchAngle, eye, fov};
        R3DVIEW_setfov(fov);
        view = {R3DMATH_anglesmatrix(pitchAngle, heading, 0)};
        view.t = R3DMATH_rotate(toWorld(-eye.x, -eye.y, -eye.z), view);
    }

    // What reaches the card while `draw` runs, in one frame.
    template <typename Draw>
    std::vector<DriverVertex> record(Draw draw) {
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        drawn.clear();
        quads.clear();
        draw();
        R3DVIEW_flush();
        releasecurrentwindow();
        return drawn;
    }

    Vec2f screenOf(const Vec3f& world) const { return R3DMATH_project(R3DMATH_transform(view, world)); }

    Matrix34 view;

private:
    GlavenInterface real_;
};

// The vertex nearest each screen corner of the drawn quad: top left, top right, bottom right, bottom left.
std::array<DriverVertex, 4> cornersOf(const std::vector<DriverVertex>& vertices) {
    std::array<DriverVertex, 4> corners{};
    const auto nearest = [&](float sx, float sy) {
        const DriverVertex* best = &vertices.front();
        for (const DriverVertex& v : vertices)
            if (sx * v.x + sy * v.y > sx * best->x + sy * best->y) best = &v;
        return *best;
    };
    corners[0] = nearest(-1, -1);
    corners[1] = nearest(1, -1);
    corners[2] = nearest(1, 1);
    corners[3] = nearest(-1, 1);
    return corners;
}

TEST_F(BallMarks, DrawsThePictureThatTheFrameCodeNamesMirroredWhenItSaysSo) {
    struct Case {
        const char* name;
        int32_t code;
        int picture;
        bool mirrored;
    };
    const auto draw = [&](int32_t code) {
        aim({0, 50, -1000}, 0, 0, 3200);
        R3DBALL_setstate({0, 50, 0}, code);
        return record([&] {
            R3DBALL_project(view);
            R3DBALL_draw();
        });
    };
    for (const Case& c : {
             Case{"the first picture", 0, 0, false},
             Case{"a middle one", 5, 5, false},
             Case{"the last", 11, 11, false},
             Case{"the first mirrored", kBallSpriteMirrored, 0, true},
             Case{"a middle one mirrored", kBallSpriteMirrored | 5, 5, true},
             Case{"the last mirrored", kBallSpriteMirrored | 11, 11, true},
             Case{"with the mirror bit only the low four bits count", kBallSpriteMirrored | 0x30 | 7, 7, true},
         }) {
        SCOPED_TRACE(c.name);
        const auto vertices = draw(c.code);
        ASSERT_FALSE(vertices.empty());
        char name[8];
        std::snprintf(name, sizeof name, "bl%.2d", c.picture);
        const TextureCorners& picture = R3DSHAD_find(name)->corners;
        // Screen corners top left, top right, bottom right, bottom left, and the picture's corner each shows: upright,
        // or with left and right exchanged; never turned.
        using Corners = std::array<TextureCorner, 4>;
        const Corners upright = {CornerTopLeft, CornerTopRight, CornerBottomRight, CornerBottomLeft};
        const Corners mirror = {CornerTopRight, CornerTopLeft, CornerBottomLeft, CornerBottomRight};
        const Corners& expected = c.mirrored ? mirror : upright;
        const auto corners = cornersOf(vertices);
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(corner);
            EXPECT_NEAR(corners[corner].u, picture.u[expected[corner]], 1e-4f);
            EXPECT_NEAR(corners[corner].v, picture.v[expected[corner]], 1e-4f);
        }
        // The picture's sides differ, or a mirror or a turn could not show.
        EXPECT_NE(picture.u[CornerTopLeft], picture.u[CornerTopRight]);
        EXPECT_NE(picture.v[CornerTopLeft], picture.v[CornerBottomLeft]);
    }
}

// In software the ball is the frame's own picture from the ball file, drawn as it stands, or read right to left for a
// mirrored code; its transparent pixels leave the cleared view. The eye stands so that the square of twice the radius
// less 4 shows pixel for pixel.
class SoftwareBall : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        startGround(Conditions::Night);
        R3DVIEW_setfov(3200);
    }
};

TEST_F(SoftwareBall, DrawsTheFramesPictureOrItsMirrorAsTheCodeSays) {
    struct Case {
        const char* name;
        int32_t code;
        int picture;
        bool mirrored;
    };
    for (const Case& c : {
             Case{"the first picture", 0, 0, false},
             Case{"a middle one", 5, 5, false},
             Case{"the last", 11, 11, false},
             Case{"the first mirrored", kBallSpriteMirrored, 0, true},
             Case{"a middle one mirrored", kBallSpriteMirrored | 5, 5, true},
             Case{"the last mirrored", kBallSpriteMirrored | 11, 11, true},
         }) {
        SCOPED_TRACE(c.name);
        const ShapeRecord* picture = getshape(MDATA_getparts(MatchRow::BallShapes), c.picture);
        ASSERT_NE(picture, nullptr);
        const int width = picture->width();
        const int height = picture->height();
        ASSERT_EQ(fixedprojection.xscale, -fixedprojection.yscale) << "square pixels";
        ASSERT_EQ(width, height);
        ASSERT_EQ(width % 2, 0);
        // A radius of 36 when near, so a half size of 32: the square's 64 units span `width` pixels at this depth.
        const float depth = 64.0f * float(fixedprojection.xscale) / float(width);
        ASSERT_LT(depth, 7000);
        Matrix34 view;
        view.t = {0, -36, depth};  // the ball's top point straight ahead
        R3DBALL_setstate({0, 0, 0}, c.code);
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        ASSERT_FLOAT_EQ(R3DBALL_project(view), depth);
        R3DBALL_draw();
        const int left = fixedprojection.centrex - width / 2;
        const int top = fixedprojection.centrey - height / 2;
        const uint32_t cleared = readpixel(0, 0);
        int seen = 0;
        bool sidesDiffer = false;
        for (int row = 0; row < height; ++row) {
            const uint8_t* pixels = picture->pixels() + row * shaperowbytes(*picture);
            for (int column = 0; column < width; ++column) {
                const uint8_t texel = pixels[c.mirrored ? width - 1 - column : column];
                sidesDiffer = sidesDiffer || pixels[column] != pixels[width - 1 - column];
                const uint32_t expected = texel == kTransparentIndex ? cleared : texel;
                seen += texel != kTransparentIndex;
                ASSERT_EQ(readpixel(left + column, top + row), expected) << column << ", " << row;
            }
        }
        EXPECT_EQ(readpixel(left - 1, top + height / 2), cleared) << "nothing left of the square";
        EXPECT_EQ(readpixel(left + width, top + height / 2), cleared) << "nothing right of it";
        releasecurrentwindow();
        // The picture shows, and its two sides differ, or a mirror could not show.
        EXPECT_GT(seen, 0);
        EXPECT_TRUE(sidesDiffer);
    }
}

TEST_F(BallMarks, GrowsTheBallWithItsDistanceSoThatItStaysInSight) {
    struct Case {
        const char* name;
        float distance;  // world units straight ahead
        float half;      // of the drawn square: the radius less 4
    };
    for (const Case& c : {
             Case{"near: radius 36", 6990, 32},
             Case{"beyond 7000: radius 40", 7010, 36},
             Case{"still 40 before 10000", 9990, 36},
             Case{"beyond 10000: radius 44", 10010, 40},
         }) {
        SCOPED_TRACE(c.name);
        // A narrow view, so that four units show as several pixels.
        const int32_t eyeZ = -static_cast<int32_t>(c.distance / kWorldUnitsPerPitchUnit);
        aim({0, 0, eyeZ}, 0, 0, 600);
        R3DBALL_setstate({0, 0, 0}, 0);
        const auto vertices = record([&] {
            R3DBALL_project(view);
            R3DBALL_draw();
        });
        ASSERT_FALSE(vertices.empty());
        // The square is centred on the ball's top point, a radius above its middle.
        const float depth = float(-eyeZ) * kWorldUnitsPerPitchUnit;
        const float top = c.half + 4;
        const Vec2f topLeft = R3DMATH_project({-c.half, top + c.half, depth});
        const Vec2f bottomRight = R3DMATH_project({c.half, top - c.half, depth});
        const auto corners = cornersOf(vertices);
        EXPECT_NEAR(corners[0].x, topLeft.x, 0.3f);
        EXPECT_NEAR(corners[0].y, topLeft.y, 0.3f);
        EXPECT_NEAR(corners[2].x, bottomRight.x, 0.3f);
        EXPECT_NEAR(corners[2].y, bottomRight.y, 0.3f);
    }
}

TEST_F(BallMarks, DrawsNothingOfABallBehindTheCamera) {
    aim({0, 50, 1000}, 0, 0, 3200);
    R3DBALL_setstate({0, 50, 0}, 3);
    EXPECT_TRUE(record([&] {
                    R3DBALL_project(view);
                    R3DBALL_drawshadow(view);
                    R3DBALL_draw();
                }).empty());
}

// The ball's picture is drawn only while its top point lies at depth 1.0 or more before the eye. The eye is straight
// behind the ball's top point (36 up, the radius of a near ball), at the depth of each row. (At exactly 1.0 the card's
// own near plane cuts the quad away, so the rows stand either side of it.)
TEST_F(BallMarks, DrawsTheBallOnlyFromTheNearestDepthOn) {
    R3DVIEW_setfov(3200);
    struct Case {
        const char* name;
        float depth;
        bool drawn;
    };
    for (const Case& c :
         {Case{"just nearer than 1.0", 1.0f - 1.0f / 512, false}, Case{"just beyond 1.0", 1.0f + 1.0f / 512, true},
          Case{"at 1.5", 1.5f, true}, Case{"well beyond it", 50.0f, true}}) {
        SCOPED_TRACE(c.name);
        const Matrix34 behind{.t = {0, -36, c.depth}};
        R3DBALL_setstate({0, 0, 0}, 0);
        const auto vertices = record([&] {
            ASSERT_EQ(R3DBALL_project(behind), c.depth) << "the eye is placed as meant";
            R3DBALL_draw();
        });
        EXPECT_EQ(!vertices.empty(), c.drawn);
    }
}

TEST_F(BallMarks, LaysTheShadowUnderTheBallOrAwayFromTheLight) {
    struct Case {
        const char* name;
        Vec3 ball;     // pitch units
        Vec3f centre;  // of the shadow, world units
    };
    // The scene's one light stands at (8640, 9600, 6400). A ball 200 up at (400, -800) throws its shadow by
    // 200 / 9400 of its distance from the light: (-8240, -7200) x 0.0212766 = (-175.32, -153.19).
    for (const Case& c : {
             Case{"on the grass: centred under it", {100, 0, -200}, {400, 0, -800}},
             Case{"in the air: away from the light", {100, 50, -200}, {224.68f, 0, -953.19f}},
         }) {
        SCOPED_TRACE(c.name);
        // About 2700 units from the ball, looking down at it: the radius is 36.
        const CameraView camera = lookingAt({100, 600, -600}, {100, 0, -200});
        aim(camera.eye, camera.heading, camera.pitch, camera.fov);
        R3DBALL_setstate(c.ball, 0);
        const auto vertices = record([&] {
            R3DBALL_project(view);
            R3DBALL_drawshadow(view);
        });
        ASSERT_FALSE(vertices.empty());
        for (const Vec3f& corner :
             {Vec3f{c.centre.x - 36, 0, c.centre.z - 36}, Vec3f{c.centre.x + 36, 0, c.centre.z - 36},
              Vec3f{c.centre.x + 36, 0, c.centre.z + 36}, Vec3f{c.centre.x - 36, 0, c.centre.z + 36}}) {
            const Vec2f expected = screenOf(corner);
            SCOPED_TRACE(testing::Message() << corner.x << ", " << corner.z);
            EXPECT_TRUE(std::ranges::any_of(vertices, [&](const DriverVertex& v) {
                return std::abs(v.x - expected.x) < 0.75f && std::abs(v.y - expected.y) < 0.75f;
            }));
        }
        for (const DriverVertex& v : vertices) EXPECT_EQ(v.colour, scenesettings.parameters.ballShadowColour);
    }
}

// A penalty spot is drawn only when every corner of its square lies beyond depth 1.0 before the eye: with its nearest
// corners at 1.0 it is left out whole, even though the rest of it lies farther. The eye looks down on the middle of
// the square, tipped a little so that depth grows up the pitch: 43.2 / 64 from the near side to the far one.
TEST_F(BallMarks, DrawsAPenaltySpotOnlyWithEveryCornerBeyondTheNearestDepth) {
    const Vec3f corner = toWorld(pitch.penaltyspot[1].x, 0, pitch.penaltyspot[1].z);  // its square runs 43.2 from here
    const Vec3f middle = corner + Vec3f{21.6f, 0, 21.6f};
    R3DVIEW_setfov(3200);
    struct Case {
        const char* name;
        float nearest;  // the depth of the near side's corners
        bool drawn;
    };
    for (const Case& c : {Case{"the near side at depth 1.0", 1.0f, false},
                          Case{"just beyond it", 1.0f + 1.0f / 512, true}, Case{"well beyond it", 50.0f, true}}) {
        SCOPED_TRACE(c.name);
        // Across stays across, up the pitch is up the screen, and height is nearness.
        const Matrix34 lookingDown{.m = {1, 0, 0, 0, 0, -1, 0, 1, 1.0f / 64},
                                   .t = {-middle.x, -middle.z, c.nearest - corner.z / 64}};
        ASSERT_EQ(R3DMATH_transform(lookingDown, corner).z, c.nearest) << "the eye is placed as meant";
        ASSERT_GT(R3DMATH_transform(lookingDown, corner + Vec3f{0, 0, 43.2f}).z, c.nearest);
        EXPECT_EQ(!record([&] { R3DSPOT_draw(lookingDown); }).empty(), c.drawn);
    }
}

// Kept against a test of the first corner alone: a square whose far side lies behind the eye would be thrown across
// the screen. Here depth falls up the pitch, 43.2 / 16 = 2.7 from the first corner to the far side.
TEST_F(BallMarks, LeavesOutAPenaltySpotThatReachesBehindTheEye) {
    const Vec3f corner = toWorld(pitch.penaltyspot[1].x, 0, pitch.penaltyspot[1].z);
    const Vec3f middle = corner + Vec3f{21.6f, 0, 21.6f};
    R3DVIEW_setfov(3200);
    struct Case {
        const char* name;
        float first;  // the depth of the first corner
        bool drawn;
    };
    for (const Case& c : {Case{"all of it in front", 5.0f, true}, Case{"the far side behind the eye", 2.0f, false}}) {
        SCOPED_TRACE(c.name);
        const Matrix34 fallingAway{.m = {1, 0, 0, 0, 0, -1, 0, 1, -1.0f / 16},
                                   .t = {-middle.x, -middle.z, c.first + corner.z / 16}};
        ASSERT_NEAR(R3DMATH_transform(fallingAway, corner).z, c.first, 1e-3f) << "the eye is placed as meant";
        ASSERT_NEAR(R3DMATH_transform(fallingAway, corner + Vec3f{0, 0, 43.2f}).z, c.first - 2.7f, 1e-3f);
        EXPECT_EQ(!record([&] { R3DSPOT_draw(fallingAway); }).empty(), c.drawn);
    }
}

// Kept against a test of the ball's top point alone: a shadow corner behind the eye would throw the shadow across the
// screen. The eye looks along the pitch, widely, at the height of the top of a ball on the grass (36 world units);
// the shadow spans 36 either side of the ball, so it reaches behind an eye nearer than that.
TEST_F(BallMarks, LeavesOutABallShadowThatReachesBehindTheEye) {
    constexpr int32_t kWideView = 8000;
    struct Case {
        const char* name;
        int32_t back;  // of the eye from the ball, pitch units (4 world units each)
        bool drawn;
    };
    for (const Case& c :
         {Case{"the shadow's near side in front", 25, true}, Case{"the shadow's near side behind the eye", 5, false}}) {
        SCOPED_TRACE(c.name);
        const CameraView camera = lookingAt({0, 9, -c.back}, {0, 9, 1000});
        aim(camera.eye, camera.heading, camera.pitch, kWideView);
        R3DBALL_setstate({0, 0, 0}, 0);
        const auto vertices = record([&] {
            ASSERT_GE(R3DBALL_project(view), 1.0f) << "the ball's top is in front";
            R3DBALL_drawshadow(view);
        });
        EXPECT_EQ(!vertices.empty(), c.drawn);
    }
}

// A pitch line's quad takes the line picture's four texture corners in order: its first corner the picture's first.
TEST_F(BallMarks, APitchLinesQuadTakesTheLinePicturesCornersInOrder) {
    const TextureEntry* picture = R3DSHAD_find("lin1");
    ASSERT_NE(picture, nullptr);
    const CameraView camera = lookingAt({0, 900, -900}, {0, 0, 0});
    aim(camera.eye, camera.heading, camera.pitch, camera.fov);
    record([&] {
        R3DLINE_project({view.m, view.t * (1.0f / kWorldUnitsPerPitchUnit)});
        R3DLINE_draw();
    });
    ASSERT_FALSE(quads.empty());
    for (const auto& quad : quads) {
        for (size_t corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(quad[corner].u, picture->corners.u[corner]) << corner;
            EXPECT_EQ(quad[corner].v, picture->corners.v[corner]) << corner;
        }
    }
}

// A line's quad is at least 0.6 pixels to either side of its ends. Where both its ends would be narrower than that it
// is drawn faint, in the line colour with half its alpha; any end wider and the whole quad takes the full colour. Seen
// low along the halfway line from farther and farther away, its quads come in every width.
TEST_F(BallMarks, APitchLineIsFaintOnlyWhereBothItsEndsAreUnderHalfTheNarrowestWidth) {
    const uint32_t full = scenesettings.parameters.lineColour;
    const uint32_t faint = (full >> 25 << 24) | (full & 0xFFFFFF);
    ASSERT_NE(full, faint);
    int faintQuads = 0;
    int fullQuads = 0;
    for (const int32_t back : {400, 800, 1200, 1600, 2000, 2400}) {
        const CameraView camera = lookingAt({-back, 30, 0}, {400, 0, 0});
        aim(camera.eye, camera.heading, camera.pitch, camera.fov);
        record([&] {
            R3DLINE_project({view.m, view.t * (1.0f / kWorldUnitsPerPitchUnit)});
            R3DLINE_draw();
        });
        for (const auto& quad : quads) {
            const bool acrossX = quad[0].y == quad[1].y;
            const float first = (acrossX ? quad[1].x - quad[0].x : quad[1].y - quad[0].y) / 2;
            const float second = (acrossX ? quad[2].x - quad[3].x : quad[2].y - quad[3].y) / 2;
            const bool bothNarrowest = std::abs(first - 0.6f) < 1e-3f && std::abs(second - 0.6f) < 1e-3f;
            SCOPED_TRACE(testing::Message() << back << " back, half widths " << first << " and " << second);
            for (const DriverVertex& corner : quad) EXPECT_EQ(corner.colour, bothNarrowest ? faint : full);
            ++(bothNarrowest ? faintQuads : fullQuads);
        }
    }
    EXPECT_GT(faintQuads, 0);
    EXPECT_GT(fullQuads, 0);
}

// Each corner flag throws a shadow for the scene's one light on a 3D card.
TEST_F(BallMarks, EveryCornerFlagThrowsAShadowOnACard) {
    Matrix34 straight;
    straight.t = {0, 0, 8.0f * static_cast<float>(matchsnapshot.pitchLength)};
    const std::vector<DriverVertex> shadows = record([&] { R3DCFLAG_drawshadows(straight); });
    ASSERT_FALSE(shadows.empty());
    EXPECT_EQ(shadows.size() % 4, 0u) << "the same shadow at each of the four corners";
}

// The flags stand on the touchlines, half the pitch's width either side of the middle: the even ones at +x, the odd
// ones at -x. Looking along +x from 100.5 before the -x touchline, the odd flags lie 100 deep and the even ones the
// whole width (4 x width) farther.
TEST_F(BallMarks, StandsTheCornerFlagsOnBothTouchlines) {
    ASSERT_EQ(matchsnapshot.pitchWidth % 2, 0);
    const float halfWidth = 2.0f * static_cast<float>(matchsnapshot.pitchWidth);
    const auto farDepth = static_cast<uint32_t>(2 * halfWidth + 100.5f);
    ASSERT_LT(farDepth, 65535u);
    const Matrix34 alongX{.m = {0, 0, 1, 0, 1, 0, 1, 0, 0}, .t = {0, 0, halfWidth + 100.5f}};
    std::array<uint32_t, kCornerFlagCount> keys{};
    const size_t count = R3DCFLAG_sort(alongX, keys, 0);
    std::vector<uint32_t> entered(keys.begin(), keys.begin() + count);
    std::ranges::sort(entered);
    EXPECT_EQ(entered, (std::vector<uint32_t>{251u << 16 | farDepth, 252u << 16 | 100, 253u << 16 | farDepth,
                                              254u << 16 | 100}));
}

TEST_F(BallMarks, EntersOnlyTheCornerFlagsInFrontAndNearEnough) {
    // Looking straight down the pitch, the flags at +z lie 4 x length farther than those at -z.
    // Each pair stands 4 x length / 2 from the half-way line.
    ASSERT_EQ(matchsnapshot.pitchLength % 2, 0);
    const float far = 2.0f * static_cast<float>(matchsnapshot.pitchLength);
    struct Case {
        const char* name;
        float nearDepth;  // of the two flags at -z
        std::vector<uint32_t> keys;
    };
    const auto key = [](uint32_t code, uint32_t depth) { return code << 16 | depth; };
    const float span = 2 * far;  // from the -z flags to the +z ones
    for (const Case& c : {
             Case{"the near pair in front, the far pair too far", 100.5f,
                  span + 100.5f < 65535
                      ? std::vector<uint32_t>{key(253, 100), key(254, 100), key(251, uint32_t(span + 100.5f)),
                                              key(252, uint32_t(span + 100.5f))}
                      : std::vector<uint32_t>{key(253, 100), key(254, 100)}},
             Case{"just short of the depth limit", 65534.5f, {key(253, 65534), key(254, 65534)}},
             Case{"at the depth limit", 65535, {}},
             Case{"the far pair at the eye, the near pair behind it", -span, {}},
         }) {
        SCOPED_TRACE(c.name);
        Matrix34 straight;
        straight.t = {0, 0, c.nearDepth + far};
        std::array<uint32_t, kCornerFlagCount> keys{};
        const size_t count = R3DCFLAG_sort(straight, keys, 0);
        std::vector<uint32_t> entered(keys.begin(), keys.begin() + count);
        std::ranges::sort(entered);
        std::vector<uint32_t> expected = c.keys;
        std::ranges::sort(expected);
        EXPECT_EQ(entered, expected);
    }
}

}  // namespace
