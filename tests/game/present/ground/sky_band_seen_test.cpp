// The sky above the stadium on a 3D card, seen through the quads that reach the driver: one untextured band across the
// view from its top down to the horizon, at the far depth, none when the horizon lies above the view, and the whole
// view when it lies below.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/present/pipeline/scene_settings.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_records.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

struct SkyQuad {
    std::array<DriverVertex, 4> corners;
};

std::vector<SkyQuad> skyQuads;

// The sky is the one quad drawn at the far depth with a reciprocal w of 1/65536.
bool isSkyDepth(const DriverVertex& v) {
    return std::abs(v.z - 0.999985f) < 1e-6f && std::abs(v.rhw - 1.0f / 65536.0f) < 1e-9f;
}

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    if (isSkyDepth(a) && isSkyDepth(b) && isSkyDepth(c) && isSkyDepth(d)) skyQuads.push_back({{a, b, c, d}});
}

class SkyBandSeen : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        startGround(Conditions::Night);
        original_ = glaven;
        glaven.drawquad = recordQuad;
        skyQuads.clear();
    }
    void TearDown() override { glaven = original_; }

private:
    GlavenInterface original_{};
};

TEST_F(SkyBandSeen, AViewLookingDownOnThePitchHasNoSky) {
    filmSky(lookingAt({0, 2000, 0}, {0, 0, 100}));
    EXPECT_TRUE(skyQuads.empty());
}

TEST_F(SkyBandSeen, AViewLookingUpIsAllSky) {
    filmSky(lookingAt({0, 10, 0}, {0, 4000, 200}));
    ASSERT_EQ(skyQuads.size(), 1u);
    const auto& q = skyQuads[0].corners;
    const auto [minY, maxY] = std::minmax({q[0].y, q[1].y, q[2].y, q[3].y});
    const auto [minX, maxX] = std::minmax({q[0].x, q[1].x, q[2].x, q[3].x});
    EXPECT_FLOAT_EQ(minY, 0.0f);
    EXPECT_FLOAT_EQ(maxY, static_cast<float>(Frame::kHeight));
    EXPECT_FLOAT_EQ(minX, 0.0f);
    EXPECT_FLOAT_EQ(maxX, static_cast<float>(Frame::kWidth));
}

// Looking level along the pitch the band stops at the horizon: the two upper corners take the sky's top colour, the
// two lower ones its bottom colour.
TEST_F(SkyBandSeen, ALevelViewHasABandDownToTheHorizonShadedTopToBottom) {
    filmSky(lookingAt({0, 100, -3000}, {0, 100, 3000}));
    ASSERT_EQ(skyQuads.size(), 1u);
    auto corners = skyQuads[0].corners;
    std::ranges::sort(corners, {}, &DriverVertex::y);
    EXPECT_FLOAT_EQ(corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(corners[1].y, 0.0f);
    EXPECT_GT(corners[2].y, 0.0f);
    EXPECT_LT(corners[2].y, static_cast<float>(Frame::kHeight));
    EXPECT_FLOAT_EQ(corners[2].y, corners[3].y);
    const uint32_t top = scenesettings.parameters.skyTopColour & 0xFFFFFF;
    const uint32_t bottom = scenesettings.parameters.skyBottomColour & 0xFFFFFF;
    ASSERT_NE(top, bottom) << "the night sky must be shaded, or colours the wrong way up would pass";
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner < 2 ? "an upper corner" : "a lower corner");
        EXPECT_EQ(corners[corner].colour & 0xFFFFFF, corner < 2 ? top : bottom);
    }
}

}  // namespace
