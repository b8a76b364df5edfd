// How finely each figure and its shadow are drawn: the machine's detail set, the size on screen, the levels chosen
// with their overlaps and limits, and the stick figure's shadow on the grass. Every expected value is worked out by
// hand from the detail tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/present/ground/host.h"
#include "game/present/players/detail_levels.h"
#include "game/present/players/figure_shadows.h"

namespace {

constexpr int64_t kSpeedStep = 33'000'000;  // Hz between one speed class and the next

TEST(DetailSet, FollowsTheMachinesSpeedAndCard) {
    struct Case {
        const char* name;
        int64_t hz;
        CardType card;
        int set;
    };
    for (const Case& c : {
             Case{"class 0 on a card", 0, CardType::Direct3D, 0},
             Case{"class 1 on a card", kSpeedStep, CardType::Direct3D, 0},
             Case{"class 2 on a card", 3 * kSpeedStep - 1, CardType::PowerVr, 0},
             Case{"class 3 on any card", 4 * kSpeedStep - 1, CardType::ThreeDfxHighResolution, 0},
             Case{"class 3 on a card", 4 * kSpeedStep - 1, CardType::Direct3D, 0},
             Case{"class 4 in software", 4 * kSpeedStep, CardType::Software, 0},
             Case{"class 4 on a card", 4 * kSpeedStep, CardType::Direct3D, 1},
             Case{"class 4 on the high-resolution card", 4 * kSpeedStep, CardType::ThreeDfxHighResolution, 1},
             Case{"class 5 in software", 6 * kSpeedStep - 1, CardType::Software, 0},
             Case{"class 5 on a card", 5 * kSpeedStep, CardType::PowerVr, 1},
             Case{"class 5 on the high-resolution card", 5 * kSpeedStep, CardType::ThreeDfxHighResolution, 2},
             Case{"class 6 in software", 6 * kSpeedStep, CardType::Software, 1},
             Case{"class 6 on a card", 6 * kSpeedStep, CardType::ThreeDfx, 2},
             Case{"class 6 on the high-resolution card", 6 * kSpeedStep, CardType::ThreeDfxHighResolution, 2},
             Case{"class 7 on a card", 7 * kSpeedStep, CardType::Direct3D, 2},
             Case{"class 7 on the high-resolution card", 7 * kSpeedStep, CardType::ThreeDfxHighResolution, 3},
             Case{"class 7 in software", 8 * kSpeedStep - 1, CardType::Software, 1},
             Case{"class 8 in software", 8 * kSpeedStep, CardType::Software, 2},
             Case{"class 8 on a card", 8 * kSpeedStep, CardType::PowerVr, 3},
             Case{"a fast machine counts as class 9", 100 * kSpeedStep, CardType::Software, 2},
             Case{"and on a card", 100 * kSpeedStep, CardType::Direct3D, 3},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detailSetFor(c.hz, c.card), c.set);
    }
}

TEST(DetailSet, GivesEachSetsLimitsAndSwitches) {
    struct Case {
        std::array<int32_t, 4> levels;
        std::array<int32_t, 5> shadows;
        bool netShadows, flagShadows, positionShading;
    };
    constexpr Case kSets[] = {
        {{23, 3, 2, 2}, {23, 4, 3, 2, 2}, false, false, false},
        {{23, 8, 3, 2}, {23, 4, 3, 2, 2}, false, false, false},
        {{23, 23, 6, 3}, {23, 5, 4, 3, 2}, true, true, false},
        {{23, 23, 8, 4}, {23, 8, 6, 4, 3}, true, true, true},
    };
    for (int set = 0; set < 4; ++set) {
        SCOPED_TRACE(set);
        const DrawParams params = R3DPLYR_setparams(set);
        EXPECT_EQ(params.detail.mostAtLevel, kSets[set].levels);
        EXPECT_EQ(params.detail.mostWithShadow, kSets[set].shadows);
        EXPECT_EQ(params.detail.netShadows, kSets[set].netShadows);
        EXPECT_EQ(params.detail.cornerFlagShadows, kSets[set].flagShadows);
        EXPECT_EQ(params.detail.positionShading, kSets[set].positionShading);
        for (int figure = 0; figure < kMotionFigureCount; ++figure) {
            EXPECT_EQ(params.sizes[figure], 0);
            EXPECT_EQ(params.levels[figure], 0);
            EXPECT_EQ(params.shadows[figure], 0);
        }
    }
}

TEST(FigureSize, GrowsByATenthForEachFavourAndRounds) {
    struct Case {
        const char* name;
        float height;
        int favours;
        int32_t size;
    };
    for (const Case& c : {
             Case{"as measured", 100, 0, 100},
             Case{"one favour", 100, 1, 110},
             Case{"two favours", 100, 2, 121},
             Case{"rounded down", 45.4f, 0, 45},
             Case{"rounded up", 45.6f, 0, 46},
             Case{"rounded after the favour: 44.6 x 1.1 = 49.06", 44.6f, 1, 49},
             Case{"nothing seen stays nothing", 0, 2, 0},
             Case{"a negative height is nothing", -20, 1, 0},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DPLYR_objectsize(c.height, c.favours), c.size);
    }
}

// One figure alone: its level this frame from last frame's and its size, without limits.
TEST(FigureLevels, MoveThroughTheOverlappingBounds) {
    struct Case {
        const char* name;
        int32_t size;
        int was, level;         // of detail: bounds (0, 50), (40, 80), (70, 150), (140, 1000)
        int wasShadow, shadow;  // shadow kinds: (0, 40), (30, 60), (50, 80), (70, 130), (120, 1000)
    };
    for (const Case& c : {
             Case{"at the top of the coarsest", 50, 0, 0, 0, 1},
             Case{"one above it", 51, 0, 1, 1, 1},
             Case{"at the bottom of the next", 40, 1, 1, 1, 1},
             Case{"one below it", 39, 1, 0, 1, 1},
             Case{"a big figure climbs all the way", 1000, 0, 3, 0, 4},
             Case{"past the finest's top there is no higher level", 1001, 3, 3, 4, 4},
             Case{"the finest keeps 140", 140, 3, 3, 4, 4},
             Case{"and drops at 139", 139, 3, 2, 4, 4},
             Case{"150 stays in the third", 150, 2, 2, 3, 4},
             Case{"151 climbs from it", 151, 2, 3, 3, 4},
             Case{"a small figure falls all the way", 30, 3, 0, 4, 1},
             Case{"shadow at 40 from the blob", 40, 0, 0, 0, 0},
             Case{"shadow at 41 from the blob", 41, 0, 0, 0, 1},
             Case{"shadow at 119 from the full", 119, 3, 2, 4, 3},
             Case{"shadow at 120 from the full", 120, 3, 2, 4, 4},
             Case{"an unseen figure keeps its levels", 0, 2, 2, 3, 3},
         }) {
        SCOPED_TRACE(c.name);
        DrawParams params = R3DPLYR_setparams(3);
        params.sizes[5] = c.size;
        params.levels[5] = c.was;
        params.shadows[5] = c.wasShadow;
        R3DPLYR_chooselevels(params, false);
        EXPECT_EQ(params.levels[5], c.level);
        EXPECT_EQ(params.shadows[5], c.shadow);
    }
}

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

bool same(const Vec3f& a, const Vec3f& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST(StickShadow, ExchangesTheFeetOnlyWhenTheLegsCross) {
    struct Case {
        const char* name;
        Vec3f leftFoot, rightFoot;
        bool exchanged;
    };
    // The hips are at (-10, 0) and (10, 0) on the grass; feet are (x, z).
    for (const Case& c : {
             Case{"legs apart", {-20, 0, 100}, {20, 0, 100}, false},
             Case{"legs crossing in the middle", {20, 0, 100}, {-20, 0, 100}, true},
             Case{"the right foot within the left leg's triangle", {30, 0, 100}, {5, 0, 20}, false},
             Case{"lines that meet beyond the feet", {-15, 0, 100}, {-5, 0, 100}, false},
             Case{"a foot on the other leg counts as within", {10, 0, 100}, {0, 0, 50}, false},
             Case{"crossing at a point", {10, 0, 100}, {-10, 0, 100}, true},
         }) {
        SCOPED_TRACE(c.name);
        const StickLegs legs{{-10, 0, 0}, {10, 0, 0}, c.leftFoot, c.rightFoot};
        const StickLegs out = uncrossedLegs(legs);
        EXPECT_TRUE(same(out.leftHip, legs.leftHip));
        EXPECT_TRUE(same(out.rightHip, legs.rightHip));
        EXPECT_TRUE(same(out.leftFoot, c.exchanged ? c.rightFoot : c.leftFoot));
        EXPECT_TRUE(same(out.rightFoot, c.exchanged ? c.leftFoot : c.rightFoot));
    }
}

TEST(StickShadow, MeetsTheLegsUnderTheMiddleOfHipsAndFeet) {
    const StickLegs legs{{-10, 7, 0}, {10, 7, 4}, {-20, 0, 100}, {24, 0, 96}};
    const Vec3f centre{1, 0, 50};  // (-10 + 10 - 20 + 24) / 4, (0 + 4 + 100 + 96) / 4
    const auto triangles = legTriangles(legs);
    const std::array<std::array<Vec3f, 3>, 3> expected = {{{legs.rightHip, legs.leftHip, centre},
                                                           {legs.rightHip, centre, legs.rightFoot},
                                                           {legs.leftHip, legs.leftFoot, centre}}};
    for (int t = 0; t < 3; ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            SCOPED_TRACE(t * 3 + corner);
            EXPECT_TRUE(same(triangles[t][corner], expected[t][corner]));
        }
    }
}

}  // namespace
