// The ball as the 3D back end receives it: which of the twelve pictures is drawn, which way round, how large, and where
// its shadow falls on the grass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/pitch.h"
#include "game/present/ground/aim_arrow.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/corner_flags.h"
#include "game/present/ground/host.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/penalty_spots.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/frame.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/window.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/fixed_projection.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

std::vector<DriverVertex> drawn;

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    drawn.insert(drawn.end(), {a, b, c, d});
}

void recordTriangle(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    drawn.insert(drawn.end(), {a, b, c});
}

// What is left of a polygon cut at the edges of the view reaches the driver as a mesh.
void recordTriangleMesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    for (int32_t corner = 0; corner < 3 * count; ++corner) drawn.push_back(vertices[indices[corner]]);
}

struct Box {
    float left, top, right, bottom;
};

Box boxOf(const std::vector<DriverVertex>& vertices) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const DriverVertex& v : vertices) {
        box = {std::min(box.left, v.x), std::min(box.top, v.y), std::max(box.right, v.x), std::max(box.bottom, v.y)};
    }
    return box;
}

Box boxOf(Vec2f a, Vec2f b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class BallAsDrawn : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        startGround(Conditions::Night);
    }

    // The eye and target in pitch units, as the match camera gives them.
    void aimAt(const Vec3& eye, const Vec3& target, int32_t fov = 3200) {
        const CameraView camera = lookingAt(eye, target, fov);
        framecamera = camera;
        R3DVIEW_setfov(camera.fov);
        view = {R3DMATH_anglesmatrix(camera.pitch, camera.heading, 0)};
        view.t = R3DMATH_rotate(toWorld(-camera.eye.x, -camera.eye.y, -camera.eye.z), view);
    }

    // What reaches the driver from one drawing call, within a frame of its own.
    template <typename Draw>
    std::vector<DriverVertex> capture(const Draw& draw) {
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        const auto quad = std::exchange(glaven.drawquad, recordQuad);
        const auto triangle = std::exchange(glaven.drawtri, recordTriangle);
        const auto mesh = std::exchange(glaven.drawtrimesh, recordTriangleMesh);
        drawn.clear();
        draw();
        R3DVIEW_flush();
        glaven.drawquad = quad;
        glaven.drawtri = triangle;
        glaven.drawtrimesh = mesh;
        releasecurrentwindow();
        return drawn;
    }

    std::vector<DriverVertex> sprite(const Vec3& ball, int32_t frameCode) {
        R3DBALL_setstate(ball, frameCode);
        const auto draw = [&] {
            R3DBALL_project(view);
            R3DBALL_draw();
        };
        return capture(draw);
    }

    std::vector<DriverVertex> shadow(const Vec3& ball) {
        R3DBALL_setstate(ball, 0);
        const auto draw = [&] {
            R3DBALL_project(view);
            R3DBALL_drawshadow(view);
        };
        return capture(draw);
    }

    Vec2f screenOf(const Vec3f& world) const { return R3DMATH_project(R3DMATH_transform(view, world)); }

    Matrix34 view;
};

std::string frameName(int frame) {
    char name[8];
    std::snprintf(name, sizeof name, "bl%.2d", frame);
    return name;
}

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

// The u of the vertex that lies leftmost on the screen, and of the one rightmost.
std::pair<float, float> uAtLeftAndRight(const std::vector<DriverVertex>& quad) {
    const auto byX = [](const DriverVertex& a, const DriverVertex& b) { return a.x < b.x; };
    return {std::min_element(quad.begin(), quad.end(), byX)->u, std::max_element(quad.begin(), quad.end(), byX)->u};
}

// Each frame of the ball file is a picture of its own in "Misc1"; the low four bits choose it when the mirror bit is
// set, and the whole code otherwise.
constexpr struct {
    const char* name;
    int32_t code;
    int frame;
    bool mirrored;
} kFrameCases[] = {
    {"the first picture as it is", 0, 0, false},
    {"a middle picture as it is", 5, 5, false},
    {"the last picture as it is", 11, 11, false},
    {"the first picture mirrored", kBallSpriteMirrored, 0, true},
    {"a side view mirrored", 3 | kBallSpriteMirrored, 3, true},
    {"a middle picture mirrored", 5 | kBallSpriteMirrored, 5, true},
    {"the last picture mirrored", 11 | kBallSpriteMirrored, 11, true},
    {"bits above the low four ignored beside the mirror bit", 0x10 | 7 | kBallSpriteMirrored, 7, true},
    {"two bits above the low four ignored", 0x30 | 7 | kBallSpriteMirrored, 7, true},
};

TEST_F(BallAsDrawn, ShowsThePictureThatTheFrameCodeNamesTheRightWayRound) {
    aimAt({0, 20, -800}, {0, 20, 0});
    for (const auto& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        const TextureEntry& entry = *R3DSHAD_find(frameName(c.frame));
        const auto [uLow, uHigh] = std::minmax_element(entry.corners.u.begin(), entry.corners.u.end());
        const auto [vLow, vHigh] = std::minmax_element(entry.corners.v.begin(), entry.corners.v.end());
        const std::vector<DriverVertex> quad = sprite({0, 20, 0}, c.code);
        ASSERT_EQ(quad.size(), 4u);
        float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
        for (const DriverVertex& v : quad) {
            u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
        }
        EXPECT_FLOAT_EQ(u0, *uLow);
        EXPECT_FLOAT_EQ(u1, *uHigh);
        EXPECT_FLOAT_EQ(v0, *vLow);
        EXPECT_FLOAT_EQ(v1, *vHigh);
        // The picture's own left edge is on the screen's left, or on its right when mirrored.
        const auto [leftU, rightU] = uAtLeftAndRight(quad);
        if (c.mirrored) {
            EXPECT_GT(leftU, rightU);
        } else {
            EXPECT_LT(leftU, rightU);
        }
        // Each screen corner, top left, top right, bottom right, bottom left, shows the picture's corner upright, or
        // with left and right exchanged; never turned.
        using Corners = std::array<TextureCorner, 4>;
        const Corners upright = {CornerTopLeft, CornerTopRight, CornerBottomRight, CornerBottomLeft};
        const Corners mirror = {CornerTopRight, CornerTopLeft, CornerBottomLeft, CornerBottomRight};
        const Corners& expected = c.mirrored ? mirror : upright;
        const auto corners = cornersOf(quad);
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(corner);
            EXPECT_NEAR(corners[corner].u, entry.corners.u[expected[corner]], 1e-4f);
            EXPECT_NEAR(corners[corner].v, entry.corners.v[expected[corner]], 1e-4f);
        }
        // The picture's sides differ, or a mirror or a turn could not show.
        EXPECT_NE(entry.corners.u[CornerTopLeft], entry.corners.u[CornerTopRight]);
        EXPECT_NE(entry.corners.v[CornerTopLeft], entry.corners.v[CornerBottomLeft]);
    }
}

TEST_F(BallAsDrawn, MirroredPictureIsTheSameQuadWithItsSidesExchanged) {
    aimAt({0, 20, -800}, {0, 20, 0});
    const std::vector<DriverVertex> plain = sprite({0, 20, 0}, 4);
    const std::vector<DriverVertex> mirrored = sprite({0, 20, 0}, 4 | kBallSpriteMirrored);
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(mirrored.size(), 4u);
    const Box a = boxOf(plain), b = boxOf(mirrored);
    EXPECT_FLOAT_EQ(a.left, b.left);
    EXPECT_FLOAT_EQ(a.right, b.right);
    EXPECT_FLOAT_EQ(a.top, b.top);
    EXPECT_FLOAT_EQ(a.bottom, b.bottom);
    const auto [plainLeft, plainRight] = uAtLeftAndRight(plain);
    const auto [mirroredLeft, mirroredRight] = uAtLeftAndRight(mirrored);
    EXPECT_FLOAT_EQ(mirroredLeft, plainRight);
    EXPECT_FLOAT_EQ(mirroredRight, plainLeft);
}

// The ball grows with its distance from the camera, and is drawn four units smaller than that on each side of its top
// point. Distances are world units; the eye is level with the ball, so the distance is the depth.
constexpr struct {
    const char* name;
    int32_t pitchDistance;  // four world units each
    float radius;
} kSizeCases[] = {
    {"near: 7000 away is still near", 1750, 36},
    {"a step beyond 7000 is the middle size", 1751, 40},
    {"10000 away is still the middle size", 2500, 40},
    {"a step beyond 10000 is the far size", 2501, 44},
};

TEST_F(BallAsDrawn, GrowsWithItsDistanceFromTheCamera) {
    for (const auto& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        // A narrow view, so that a few world units are many pixels.
        aimAt({0, 25, -c.pitchDistance}, {0, 25, 0}, 200);
        const Vec3f top = R3DMATH_transform(view, Vec3f{0, 100 + c.radius, 0});
        ASSERT_NEAR(top.z, c.pitchDistance * 4.0f, 0.5f);
        const float half = c.radius - 4;
        const Box expected = boxOf(R3DMATH_project({top.x - half, top.y + half, top.z}),
                                   R3DMATH_project({top.x + half, top.y - half, top.z}));
        const std::vector<DriverVertex> quad = sprite({0, 25, 0}, 0);
        ASSERT_EQ(quad.size(), 4u);
        const Box box = boxOf(quad);
        const float tolerance = (expected.right - expected.left) * 0.02f;
        EXPECT_NEAR(box.left, expected.left, tolerance);
        EXPECT_NEAR(box.right, expected.right, tolerance);
        EXPECT_NEAR(box.top, expected.top, tolerance);
        EXPECT_NEAR(box.bottom, expected.bottom, tolerance);
    }
}

// A ball whose top point is not at least one unit in front of the eye draws neither picture nor shadow.
constexpr struct {
    const char* name;
    int32_t pitchDepth;
    bool drawn;
} kBehindCases[] = {
    {"behind the eye", -4, false},
    {"level with the eye", 0, false},
    {"in front of the eye", 100, true},
};

TEST_F(BallAsDrawn, BehindTheEyeDrawsNothing) {
    for (const auto& c : kBehindCases) {
        SCOPED_TRACE(c.name);
        // Level, so that depth is distance along the pitch, and wide, so that the grass below is in view.
        aimAt({0, 25, 0}, {0, 25, 100}, 16000);
        EXPECT_EQ(sprite({0, 25, c.pitchDepth}, 0).empty(), !c.drawn);
        EXPECT_EQ(shadow({0, 25, c.pitchDepth}).empty(), !c.drawn);
    }
}

// The ball's picture is drawn only while its top point lies at depth 1.0 or more before the eye. The eye is straight
// behind the ball's top point (36 up, the radius of a near ball), at the depth of each row. (At exactly 1.0 the card's
// own near plane cuts the quad away, so the rows stand either side of it.)
TEST_F(BallAsDrawn, DrawsTheBallOnlyFromTheNearestDepthOn) {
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
        const auto draw = [&] {
            ASSERT_EQ(R3DBALL_project(behind), c.depth) << "the eye is placed as meant";
            R3DBALL_draw();
        };
        EXPECT_EQ(!capture(draw).empty(), c.drawn);
    }
}

// The shadow is a square of the ball's radius about the point under it; in the air it is pushed away from the first
// light along the line from the light through the ball. The fixture's light is at (8640, 9600, 6400).
constexpr struct {
    const char* name;
    Vec3 ball;     // pitch units
    Vec3f centre;  // world units, worked from the light
    Vec3 eye = {0, 300, -300}, target = {0, 0, 0};
} kShadowCases[] = {
    {"on the grass, centred under the ball", {0, 0, 0}, {0, 0, 0}},
    {"on the grass away from the centre", {100, 0, 50}, {400, 0, 200}},
    // y 400 world: 400 / (9600 - 400) of (0 - 8640, 0 - 6400).
    {"in the air, pushed away from the light", {0, 100, 0}, {-375.6522f, 0, -278.2609f}},
    // y 800 at (400, 800, 200): 800 / 8800 of (400 - 8640, 200 - 6400) added to (400, 200).
    {"higher and off centre, pushed further", {100, 200, 50}, {-349.0909f, 0, -363.6364f}},
    // Seen from about 2700 units, looking down at the ball.
    {"on the grass off centre on the other side", {100, 0, -200}, {400, 0, -800}, {100, 600, -600}, {100, 0, -200}},
    // y 200 world at (400, 200, -800): 200 / 9400 of (400 - 8640, -800 - 6400) added to (400, -800).
    {"a little up, off centre", {100, 50, -200}, {224.68f, 0, -953.19f}, {100, 600, -600}, {100, 0, -200}},
};

TEST_F(BallAsDrawn, ShadowFallsUnderTheBallAndAwayFromTheLight) {
    ASSERT_FALSE(R3DPLYR_lights().empty());
    constexpr float kNearRadius = 36;  // the eye is well within 7000 of every ball here
    for (const auto& c : kShadowCases) {
        SCOPED_TRACE(c.name);
        aimAt(c.eye, c.target);
        const std::vector<DriverVertex> drawnShadow = shadow(c.ball);
        ASSERT_FALSE(drawnShadow.empty());
        for (const float dx : {-kNearRadius, kNearRadius}) {
            for (const float dz : {-kNearRadius, kNearRadius}) {
                const Vec2f corner = screenOf({c.centre.x + dx, 0, c.centre.z + dz});
                const auto near = [&](const DriverVertex& v) {
                    return std::abs(v.x - corner.x) < 0.5f && std::abs(v.y - corner.y) < 0.5f;
                };
                EXPECT_TRUE(std::any_of(drawnShadow.begin(), drawnShadow.end(), near))
                    << "no corner at " << corner.x << ", " << corner.y << " (from " << dx << ", " << dz << ")";
            }
        }
        for (const DriverVertex& v : drawnShadow) {
            EXPECT_EQ(v.colour, scenesettings.parameters.ballShadowColour);
        }
    }
}

// The set piece's arrow and its shadow are drawn only while the aim is shown, and stand on the ball's spot.
TEST_F(BallAsDrawn, AimArrowShowsOnlyWhileTheAimIsShownAndStandsAtTheBall) {
    // From straight above, where a move along the grass moves every point of it alike on the screen.
    aimAt({0, 1500, 0}, {0, 0, 1}, 6000);
    MatchPlayer taker{};
    const auto arrowAt = [&](const Vec3& ball) {
        R3DBALL_setstate(ball, 0);
        const auto draw = [&] {
            R3DBALL_project(view);
            R3DARROW_drawshadow(view);
            R3DARROW_draw(view, true);
        };
        return capture(draw);
    };
    setpieceaim = {};
    EXPECT_TRUE(arrowAt({0, 0, 0}).empty()) << "no aim shown";
    setpieceaim.aimactive = &taker;
    setpieceaim.aimangle = 0;
    setpieceaim.aimscale = 0x4000;
    const std::vector<DriverVertex> here = arrowAt({0, 0, 0});
    ASSERT_FALSE(here.empty());
    const std::vector<DriverVertex> across = arrowAt({100, 0, 0});
    ASSERT_FALSE(across.empty());
    // The whole arrow moves with the ball: 400 world units across, the ball's own shift on the screen.
    const float shift = screenOf({400, 0, 0}).x - screenOf({0, 0, 0}).x;
    const Box a = boxOf(here), b = boxOf(across);
    ASSERT_GT(std::abs(shift), 20.0f);
    EXPECT_NEAR(b.left - a.left, shift, std::abs(shift) * 0.05f);
    EXPECT_NEAR(b.right - a.right, shift, std::abs(shift) * 0.05f);
    EXPECT_NEAR(b.top, a.top, std::abs(shift) * 0.05f);
    // More power lengthens the chain of the arrow (power / 75 a link).
    const auto extent = [](const Box& box) { return std::max(box.right - box.left, box.bottom - box.top); };
    setpieceaim.aimscale = 0x8000;
    EXPECT_GT(extent(boxOf(arrowAt({0, 0, 0}))), extent(a) * 1.6f) << "twice the power, nearly twice the length";
    setpieceaim = {};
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

// In software the mirrored frame is drawn from the file's mirrored copy of the same picture, into the same rectangle.
class BallInSoftware : public BallAsDrawn {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        startGround(Conditions::Night);
    }

    std::vector<uint32_t> drawnFrame(const Vec3& ball, int32_t frameCode) {
        R3DBALL_setstate(ball, frameCode);
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        R3DBALL_project(view);
        R3DBALL_draw();
        R3DVIEW_flush();
        releasecurrentwindow();
        std::vector<uint32_t> indices;
        selectbackwindow();
        for (int index = 0; index < Frame::kWidth * Frame::kHeight; ++index)
            indices.push_back(readpixel(index % Frame::kWidth, index / Frame::kWidth));
        releasecurrentwindow();
        return indices;
    }
};

TEST_F(BallInSoftware, MirroredPictureIsThePlainOneTurnedLeftToRight) {
    aimAt({0, 20, -300}, {0, 20, 0});
    const std::vector<uint32_t> cleared = drawnFrame({0, 20, 30000}, 0);
    for (const int frame : {2, 4, 9}) {
        SCOPED_TRACE(frame);
        const std::vector<uint32_t> plain = drawnFrame({0, 20, 0}, frame);
        const std::vector<uint32_t> mirrored = drawnFrame({0, 20, 0}, frame | kBallSpriteMirrored);
        int left = Frame::kWidth, right = -1;
        for (int index = 0; index < Frame::kWidth * Frame::kHeight; ++index) {
            if (plain[index] == cleared[index]) continue;
            left = std::min(left, index % Frame::kWidth);
            right = std::max(right, index % Frame::kWidth);
        }
        ASSERT_GT(right, left + 8) << "the ball is not on the screen";
        int same = 0, turned = 0, total = 0;
        for (int y = 0; y < Frame::kHeight; ++y) {
            for (int x = left; x <= right; ++x) {
                const uint32_t shown = mirrored[y * Frame::kWidth + x];
                if (shown == cleared[y * Frame::kWidth + x] && plain[y * Frame::kWidth + x] == shown) continue;
                ++total;
                same += shown == plain[y * Frame::kWidth + x];
                turned += shown == plain[y * Frame::kWidth + left + right - x];
            }
        }
        // A column's rounding aside, every pixel is the plain picture's from the other side.
        EXPECT_GE(turned * 100, total * 90) << turned << " of " << total;
        EXPECT_LT(same * 100, total * 90) << "the picture looks the same either way round, and proves nothing";
    }
}

// The flags stand at the corners of a pitch 5664 long and 4080 wide (pitch units): x = 8160 and z = 11328 in world
// units, x negative for the odd flags and z negative for the last two. A flag is listed with its depth when it is in
// front of the eye and nearer than 65535.
constexpr uint32_t key(int flag, uint32_t depth) {
    return (kFirstCornerFlagCode + flag) << 16 | depth;
}

constexpr struct {
    const char* name;
    int32_t eyeZ;  // pitch units, the eye level and looking towards +z
    std::initializer_list<uint32_t> keys;
} kCornerFlagCases[] = {
    {"from the centre the near two are listed", 0, {key(0, 11328), key(1, 11328)}},
    {"level with the far line, those two are not in front", 2832, {}},
    {"a step short of the far line they are", 2831, {key(0, 4), key(1, 4)}},
    {"just nearer than 65535 all four are listed",
     2832 - 16383,
     {key(0, 65532), key(1, 65532), key(2, 42876), key(3, 42876)}},
    {"65536 away the far two are left out", 2832 - 16384, {key(2, 42880), key(3, 42880)}},
};

TEST_F(BallAsDrawn, CornerFlagsInFrontAndInRangeAreListedWithTheirDepth) {
    ASSERT_EQ(matchsnapshot.pitchLength, 5664);
    ASSERT_EQ(matchsnapshot.pitchWidth, 4080);
    for (const auto& c : kCornerFlagCases) {
        SCOPED_TRACE(c.name);
        aimAt({0, 10, c.eyeZ}, {0, 10, c.eyeZ + 100});
        std::array<uint32_t, 6> keys{0x12345678, 0, 0, 0, 0, 0};
        const size_t count = R3DCFLAG_sort(view, keys, 1);
        ASSERT_EQ(count, 1 + c.keys.size());
        EXPECT_EQ(keys[0], 0x12345678u) << "a key already listed is kept";
        std::vector<uint32_t> listed(keys.begin() + 1, keys.begin() + count);
        std::vector<uint32_t> expected(c.keys);
        std::ranges::sort(listed);
        std::ranges::sort(expected);
        EXPECT_EQ(listed, expected);
    }
}

// A flag is listed only while its depth is below 65535. Looking straight down the pitch, the flags at +z lie
// 4 x length farther than those at -z, so only the near pair can stand at the limit.
TEST_F(BallAsDrawn, CornerFlagsAtTheDepthLimitAreLeftOut) {
    const float far = 2.0f * static_cast<float>(matchsnapshot.pitchLength);
    const struct {
        const char* name;
        float nearDepth;  // of the two flags at -z
        std::vector<uint32_t> keys;
    } cases[] = {
        {"just short of the depth limit", 65534.5f, {key(2, 65534), key(3, 65534)}},
        {"at the depth limit", 65535, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix34 straight;
        straight.t = {0, 0, c.nearDepth + far};
        std::array<uint32_t, kCornerFlagCount> keys{};
        const size_t count = R3DCFLAG_sort(straight, keys, 0);
        std::vector<uint32_t> entered(keys.begin(), keys.begin() + count);
        std::ranges::sort(entered);
        EXPECT_EQ(entered, c.keys);
    }
}

// Each spot is a square 43.2 world units a side whose first corner is at the spot (four times its pitch position), and
// it is drawn when that corner is more than a unit in front of the eye. The spots are at z = -2256 and 2256.
constexpr struct {
    const char* name;
    Vec3 eye, target;
    float spotZ;  // of the spot in view, world units
} kSpotCases[] = {
    {"looking towards the spot at +z", {0, 100, 2000}, {0, 0, 2256}, 9024},
    {"looking towards the spot at -z", {0, 100, -2000}, {0, 0, -2256}, -9024},
};

// A penalty spot is drawn only when every corner of its square lies beyond depth 1.0 before the eye: with its nearest
// corners at 1.0 it is left out whole, even though the rest of it lies farther. The eye looks down on the middle of
// the square, tipped a little so that depth grows up the pitch: 43.2 / 64 from the near side to the far one.
TEST_F(BallAsDrawn, DrawsAPenaltySpotOnlyWithEveryCornerBeyondTheNearestDepth) {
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
        const auto draw = [&] { R3DSPOT_draw(lookingDown); };
        EXPECT_EQ(!capture(draw).empty(), c.drawn);
    }
}

TEST_F(BallAsDrawn, PenaltySpotInFrontIsDrawnAsItsSquareAndTheOneBehindIsNot) {
    ASSERT_EQ(pitch.penaltyspot[0].z, -2256);
    ASSERT_EQ(pitch.penaltyspot[1].z, 2256);
    for (const auto& c : kSpotCases) {
        SCOPED_TRACE(c.name);
        aimAt(c.eye, c.target, 16000);
        const auto draw = [&] { R3DSPOT_draw(view); };
        const std::vector<DriverVertex> spot = capture(draw);
        ASSERT_FALSE(spot.empty());
        const std::array<Vec2f, 4> corners = {screenOf({0, 0, c.spotZ}), screenOf({43.2f, 0, c.spotZ}),
                                              screenOf({43.2f, 0, c.spotZ + 43.2f}), screenOf({0, 0, c.spotZ + 43.2f})};
        for (const Vec2f& corner : corners) {
            const auto near = [&](const DriverVertex& v) {
                return std::abs(v.x - corner.x) < 0.5f && std::abs(v.y - corner.y) < 0.5f;
            };
            EXPECT_TRUE(std::any_of(spot.begin(), spot.end(), near)) << corner.x << ", " << corner.y;
        }
        for (const DriverVertex& v : spot) {
            const auto isCorner = [&](const Vec2f& corner) {
                return std::abs(v.x - corner.x) < 0.5f && std::abs(v.y - corner.y) < 0.5f;
            };
            EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), isCorner))
                << "a corner at " << v.x << ", " << v.y << " that no spot in view has";
        }
    }
}

}  // namespace
