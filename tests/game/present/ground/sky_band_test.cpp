// The sky band above the horizon, as the 3D back end receives it: one quad from the view's top down to the horizon,
// shaded from the sky's top colour to its bottom colour, behind everything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/data/options.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/sky.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "lib/glavn/driver.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

std::vector<DriverVertex> drawn;

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    drawn.insert(drawn.end(), {a, b, c, d});
}

class SkyBand : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        startGround(Conditions::Night);
    }

    std::vector<DriverVertex> sky(int32_t pitch) {
        const CameraView camera{0, pitch, {0, 0, 0}, 3200};
        framecamera = camera;
        R3DVIEW_setfov(camera.fov);
        Matrix34 view = {R3DMATH_anglesmatrix(camera.pitch, camera.heading, 0)};
        view.t = R3DMATH_rotate(toWorld(0, 0, 0), view);
        horizon = R3DMATH_project(R3DMATH_transform(view, Vec3f{0, 0, 21000})).y;
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        const auto quad = std::exchange(glaven.drawquad, recordQuad);
        drawn.clear();
        R3DSKY_draw(view);
        R3DVIEW_flush();
        glaven.drawquad = quad;
        releasecurrentwindow();
        return drawn;
    }

    float horizon = 0;
};

TEST_F(SkyBand, SkyFillsTheViewDownToTheHorizon) {
    const std::vector<DriverVertex> level = sky(0);
    ASSERT_EQ(level.size(), 4u);
    ASSERT_GT(horizon, matchview.top() + 10);
    ASSERT_LT(horizon, matchview.bottom() - 10);
    const uint32_t top = scenesettings.parameters.skyTopColour & 0xFFFFFF;
    const uint32_t bottom = scenesettings.parameters.skyBottomColour & 0xFFFFFF;
    for (const DriverVertex& v : level) {
        const bool upper = v.y < horizon - 1;
        SCOPED_TRACE(testing::Message() << "corner at " << v.x << ", " << v.y);
        EXPECT_TRUE(v.x == matchview.left() || v.x == matchview.right());
        if (upper) {
            EXPECT_EQ(v.y, matchview.top());
            EXPECT_EQ(v.colour & 0xFFFFFF, top);
        } else {
            EXPECT_EQ(v.y, static_cast<int32_t>(horizon));
            EXPECT_EQ(v.colour & 0xFFFFFF, bottom);
        }
        EXPECT_FLOAT_EQ(v.z, 0.999985f);
        EXPECT_FLOAT_EQ(v.rhw, 1.0f / 65536);
    }
}

// In a special match the horizon is drawn 50 rows lower.
TEST_F(SkyBand, SpecialMatchLowersTheHorizon) {
    OPTIONS_inforce().specialFlags = kOptionSpecialMatch;
    const std::vector<DriverVertex> level = sky(0);
    OPTIONS_inforce().specialFlags = 0;
    ASSERT_EQ(level.size(), 4u);
    const auto byRow = [](const DriverVertex& a, const DriverVertex& b) { return a.y < b.y; };
    EXPECT_EQ(std::max_element(level.begin(), level.end(), byRow)->y, static_cast<int32_t>(horizon) + 50);
}

// Looking well up, the horizon is below the view and the sky covers it all; looking well down, there is no sky.
TEST_F(SkyBand, HorizonBeyondTheViewGivesAllSkyOrNone) {
    const std::vector<DriverVertex> up = sky(0x1800);
    ASSERT_EQ(up.size(), 4u);
    EXPECT_GT(horizon, matchview.bottom());
    const auto byRow = [](const DriverVertex& a, const DriverVertex& b) { return a.y < b.y; };
    const auto [low, high] = std::minmax_element(up.begin(), up.end(), byRow);
    EXPECT_EQ(low->y, matchview.top());
    EXPECT_EQ(high->y, matchview.bottom());
    EXPECT_TRUE(sky(0x10000 - 0x1800).empty());
    EXPECT_LT(horizon, matchview.top());
}

// Reading: the ground colour is filled only where no pitch is drawn. A 3D card always draws its pitch, so looking
// down it fills nothing below the horizon, whichever way the software pitch option is set.
TEST_F(SkyBand, CardFillsNoGroundBelowTheHorizonWhateverTheSoftwarePitch) {
    const bool textured = scenesettings.texturedPitch;
    for (const bool option : {true, false}) {
        SCOPED_TRACE(option);
        scenesettings.texturedPitch = option;
        EXPECT_TRUE(sky(0x10000 - 0x1800).empty());
    }
    scenesettings.texturedPitch = textured;
}

}  // namespace
