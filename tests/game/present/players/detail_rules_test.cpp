// How the detail limits share out the levels among many figures, and where the light throws a figure's shadow. Every
// expected value is worked out by hand from the detail tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/present/ground/host.h"
#include "game/present/players/detail_levels.h"
#include "game/present/players/figure_shadows.h"

namespace {

TEST(FigureLevels, GiveTheFinestLevelsToTheLargestWithinTheSetsLimits) {
    // Eight big figures listed smallest first; the coarsest detail set allows two at each of the two finest levels,
    // three at the one below, and for shadows two, two, three and four.
    DrawParams params = R3DPLYR_setparams(0);
    for (int figure = 0; figure < 8; ++figure) {
        params.sizes[figure] = 200 + figure;
        params.levels[figure] = 3;
        params.shadows[figure] = 4;
    }
    DrawParams unlimited = params;
    R3DPLYR_chooselevels(params, true);
    const std::vector<int> levels(params.levels.begin(), params.levels.begin() + 8);
    const std::vector<int> shadows(params.shadows.begin(), params.shadows.begin() + 8);
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(shadows, (std::vector<int>{1, 2, 2, 2, 3, 3, 4, 4}));

    R3DPLYR_chooselevels(unlimited, false);
    for (int figure = 0; figure < 8; ++figure) {
        EXPECT_EQ(unlimited.levels[figure], 3);
        EXPECT_EQ(unlimited.shadows[figure], 4);
    }
}

TEST(FigureLevels, CountOnlyTheFiguresSeen) {
    // An unseen figure holding the finest level takes no room from the two that are seen.
    DrawParams params = R3DPLYR_setparams(0);
    params.levels = {3, 3, 3};
    params.shadows = {4, 4, 4};
    params.sizes = {0, 300, 301};
    R3DPLYR_chooselevels(params, true);
    EXPECT_EQ(params.levels[0], 3);
    EXPECT_EQ(params.levels[1], 3);
    EXPECT_EQ(params.levels[2], 3);
    EXPECT_EQ(params.shadows[1], 4);
    EXPECT_EQ(params.shadows[2], 4);
}

// Where the top of an upright stick `height` tall standing at `position` falls on the grass.
Vec3f shadowOfTop(const Vec3f& position, const Vec3f& light, float height) {
    return R3DMATH_transform(R3DPLYR_lightmatrix(position, light), Vec3f{0, height, 0});
}

TEST(FigureShadow, StretchesAwayFromTheLightUpToTwiceTheHeight) {
    struct Case {
        const char* name;
        Vec3f position, light;
        int32_t shadowHeight;
        Vec3f top;  // of a stick 100 tall
    };
    for (const Case& c : {
             Case{"half as long when the light is twice as high as far", {300, 0, 400}, {0, 1000, 0}, 0, {330, 0, 440}},
             Case{"on the other side of the light", {-300, 0, -400}, {0, 1000, 0}, 0, {-330, 0, -440}},
             Case{"the stretch is at most two", {3000, 0, 4000}, {0, 1000, 0}, 0, {3120, 0, 4160}},
             Case{"the distance is measured in whole units", {0.9f, 0, 0.9f}, {0, 1, 0}, 0, {0.9f, 0, 0.9f}},
             Case{"under the light no shadow", {8640, 0, 6400}, {8640, 9600, 6400}, 0, {8640, 0, 6400}},
             Case{"lifted to the shadow height", {300, 0, 400}, {0, 1000, 0}, -3, {330, -3, 440}},
         }) {
        SCOPED_TRACE(c.name);
        setFigureShadowHeight(c.shadowHeight);
        const Vec3f top = shadowOfTop(c.position, c.light, 100);
        // The shadow points straight away from the light.
        EXPECT_NEAR(top.x, c.top.x, 0.5f);
        EXPECT_NEAR(top.y, c.top.y, 0.01f);
        EXPECT_NEAR(top.z, c.top.z, 0.5f);
        const Vec3f foot = R3DMATH_transform(R3DPLYR_lightmatrix(c.position, c.light), Vec3f{});
        EXPECT_NEAR(foot.x, c.position.x, 0.01f);
        EXPECT_NEAR(foot.y, float(c.shadowHeight), 0.01f);
        EXPECT_NEAR(foot.z, c.position.z, 0.01f);
    }
    setFigureShadowHeight(0);
}

}  // namespace
