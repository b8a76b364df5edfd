// The pitch lines as the 3D back end receives them: thin quads along each segment, never thinner than 1.2 pixels,
// and in a fainter colour where the whole segment would be thinner than that.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/present/ground/model_tools.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "lib/glavn/driver.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

struct Quad {
    std::array<DriverVertex, 4> corners;
};
std::vector<Quad> drawn;

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    drawn.push_back({{a, b, c, d}});
}

class LineQuads : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        startGround(Conditions::Night);
    }

    std::vector<Quad> lines(const Vec3& eye, const Vec3& target) {
        const CameraView camera = lookingAt(eye, target);
        framecamera = camera;
        R3DVIEW_setfov(camera.fov);
        Matrix34 view = {R3DMATH_anglesmatrix(camera.pitch, camera.heading, 0)};
        view.t = R3DMATH_rotate(toWorld(-camera.eye.x, -camera.eye.y, -camera.eye.z), view);
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        const auto quad = std::exchange(glaven.drawquad, recordQuad);
        drawn.clear();
        R3DLINE_project({view.m, view.t * (1.0f / kWorldUnitsPerPitchUnit)});
        R3DLINE_draw();
        R3DVIEW_flush();
        glaven.drawquad = quad;
        releasecurrentwindow();
        return drawn;
    }

    // Corners 0 and 1 are one end moved either way, 3 and 2 the other end.
    static float widthAtStart(const Quad& q) {
        return std::hypot(q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y);
    }
    static float widthAtEnd(const Quad& q) {
        return std::hypot(q.corners[2].x - q.corners[3].x, q.corners[2].y - q.corners[3].y);
    }

    static uint32_t full() { return scenesettings.parameters.lineColour; }
    // The top byte halved.
    static uint32_t faint() { return (full() >> 24) / 2 << 24 | (full() & 0xFFFFFF); }
};

TEST_F(LineQuads, FarLinesAreDrawnFaintAndOnePointTwoPixelsWide) {
    ASSERT_NE(faint(), full());
    const std::vector<Quad> quads = lines({0, 9000, -12000}, {0, 0, 0});
    ASSERT_GT(quads.size(), 20u);
    for (const Quad& q : quads) {
        for (const DriverVertex& corner : q.corners) {
            EXPECT_EQ(corner.colour, faint());
        }
        EXPECT_NEAR(widthAtStart(q), 1.2f, 0.01f);
        EXPECT_NEAR(widthAtEnd(q), 1.2f, 0.01f);
    }
}

TEST_F(LineQuads, NearLinesAreFullAndNeverBelowOnePointTwoPixels) {
    // Standing over the touch line and looking along it: it runs up the screen, seen end on at its full width.
    const std::vector<Quad> quads = lines({2040, 60, -300}, {2040, 0, 300});
    ASSERT_FALSE(quads.empty());
    int fullOnes = 0;
    for (const Quad& q : quads) {
        const uint32_t colour = q.corners[0].colour;
        EXPECT_TRUE(colour == full() || colour == faint());
        for (const DriverVertex& corner : q.corners) {
            EXPECT_EQ(corner.colour, colour) << "one colour a quad";
        }
        EXPECT_GE(widthAtStart(q), 1.19f);
        EXPECT_GE(widthAtEnd(q), 1.19f);
        if (colour == full()) {
            ++fullOnes;
            EXPECT_GT(std::max(widthAtStart(q), widthAtEnd(q)), 1.2f);
        }
    }
    EXPECT_GT(fullOnes, 0);
}

}  // namespace
