// The small things on the pitch as a 3D card receives them: a penalty spot or ball shadow that would reach behind the
// eye, the pitch lines' quads and how faint they are, and the corner flags' shadows and places on the touchlines.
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

    Matrix34 view;

private:
    GlavenInterface real_;
};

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

}  // namespace
