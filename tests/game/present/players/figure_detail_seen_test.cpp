// How finely the figures are drawn, and how their shadows lie: the detail set that a machine gets, the levels that a
// figure's size on the screen chooses with their overlap and their limits, the stick figure's legs on the grass, and
// the flattening of a shadow away from its light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/present/ground/host.h"
#include "game/present/players/detail_levels.h"
#include "game/present/players/figure_shadows.h"

namespace {

// The speed class is the processor's hertz over 33,000,000, at most 9.
constexpr int64_t speedOfClass(int64_t speedClass) {
    return speedClass * 33'000'000;
}

constexpr struct {
    const char* name;
    int64_t hertz;
    int card;
    int set;
} kDetailSetCases[] = {
    {"just short of class 4, on a 3D card", speedOfClass(4) - 1, 4, 0},
    {"class 4 in software", speedOfClass(4), 0, 0},
    {"class 4 on the third older card", speedOfClass(4), 2, 0},
    {"class 4 on the first newer card", speedOfClass(4), 3, 1},
    {"class 4 on the high-resolution card", speedOfClass(4), 7, 1},
    {"class 5 in software", speedOfClass(5), 0, 0},
    {"class 5 on a 3D card", speedOfClass(5), 6, 1},
    {"class 5 on the high-resolution card", speedOfClass(5), 7, 2},
    {"class 6 in software", speedOfClass(6), 0, 1},
    {"class 6 on a 3D card", speedOfClass(6), 5, 2},
    {"class 6 on the high-resolution card", speedOfClass(6), 7, 2},
    {"class 7 in software", speedOfClass(7), 0, 1},
    {"class 7 on a 3D card", speedOfClass(7), 4, 2},
    {"class 7 on the high-resolution card", speedOfClass(7), 7, 3},
    {"class 8 in software", speedOfClass(8), 0, 2},
    {"class 8 on a 3D card", speedOfClass(8), 4, 3},
    {"class 9 and beyond in software", speedOfClass(30), 0, 2},
    {"class 9 and beyond on the high-resolution card", speedOfClass(30), 7, 3},
    {"a slow machine on the high-resolution card", speedOfClass(3), 7, 0},
};

TEST(FigureDetailSeen, AMachineGetsTheDetailItsSpeedAndCardAfford) {
    for (const auto& c : kDetailSetCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detailSetFor(c.hertz, static_cast<CardType>(c.card)), c.set);
    }
}

constexpr struct {
    int set;
    std::array<int32_t, 4> mostAtLevel;
    std::array<int32_t, 5> mostWithShadow;
    bool netShadows, cornerFlagShadows, positionShading;
} kDetailSetContents[] = {
    {0, {23, 3, 2, 2}, {23, 4, 3, 2, 2}, false, false, false},
    {1, {23, 8, 3, 2}, {23, 4, 3, 2, 2}, false, false, false},
    {2, {23, 23, 6, 3}, {23, 5, 4, 3, 2}, true, true, false},
    {3, {23, 23, 8, 4}, {23, 8, 6, 4, 3}, true, true, true},
};

TEST(FigureDetailSeen, EachDetailSetLimitsTheLevelsAndSwitchesTheShadows) {
    for (const auto& c : kDetailSetContents) {
        SCOPED_TRACE(c.set);
        const DrawParams params = R3DPLYR_setparams(c.set);
        EXPECT_EQ(params.detail.mostAtLevel, c.mostAtLevel);
        EXPECT_EQ(params.detail.mostWithShadow, c.mostWithShadow);
        EXPECT_EQ(params.detail.netShadows, c.netShadows);
        EXPECT_EQ(params.detail.cornerFlagShadows, c.cornerFlagShadows);
        EXPECT_EQ(params.detail.positionShading, c.positionShading);
    }
}

// A figure's size: its height on the screen to the nearest pixel, nothing when it has none, and a tenth more for each
// favour (a figure that somebody controls, a scene of a script).
constexpr struct {
    const char* name;
    float height;
    int favours;
    int32_t size;
} kSizeCases[] = {
    {"a plain figure", 100.0f, 0, 100}, {"rounded down", 100.4f, 0, 100},        {"rounded up", 100.6f, 0, 101},
    {"no height", 0.0f, 0, 0},          {"a height below nothing", -5.0f, 1, 0}, {"one favour", 100.0f, 1, 110},
    {"two favours", 100.0f, 2, 121},
};

TEST(FigureDetailSeen, AFiguresSizeIsItsHeightEnlargedByATenthForEachFavour) {
    for (const auto& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DPLYR_objectsize(c.height, c.favours), c.size);
    }
}

// One figure alone, with no limit reached: it climbs from its last level while it is larger than the level's top,
// and falls while it is smaller than the level's bottom, so the overlapping bounds hold it where it was.
// Levels of detail: (0, 50), (40, 80), (70, 150), (140, 1000); shadows: (0, 40), (30, 60), (50, 80), (70, 130),
// (120, 1000).
constexpr struct {
    const char* name;
    int32_t size;
    int before;
    int level;
    int beforeShadow;
    int shadow;
} kLevelCases[] = {
    {"50 stays at the coarsest", 50, 0, 0, 0, 1},        {"51 climbs one", 51, 0, 1, 0, 1},
    {"80 stays at the second", 80, 0, 1, 0, 2},          {"81 climbs two", 81, 0, 2, 0, 3},
    {"150 stays at the third", 150, 0, 2, 0, 4},         {"151 climbs to the finest", 151, 0, 3, 0, 4},
    {"140 stays at the finest", 140, 3, 3, 4, 4},        {"139 falls one", 139, 3, 2, 4, 4},
    {"69 falls two from the finest", 69, 3, 1, 4, 2},    {"39 falls to the coarsest", 39, 3, 0, 4, 1},
    {"40 holds a shadow at the second", 40, 1, 1, 1, 1}, {"41 lifts a plain shadow", 41, 0, 0, 0, 1},
    {"40 keeps a plain shadow", 40, 0, 0, 0, 0},         {"29 drops a shadow to the plainest", 29, 1, 0, 1, 0},
    {"120 holds the finest shadow", 120, 2, 2, 4, 4},    {"119 drops the finest shadow", 119, 2, 2, 4, 3},
};

TEST(FigureDetailSeen, AFiguresLevelsFollowItsSizeWithOverlap) {
    for (const auto& c : kLevelCases) {
        SCOPED_TRACE(c.name);
        DrawParams params = R3DPLYR_setparams(3);
        params.sizes.fill(0);
        params.levels.fill(0);
        params.shadows.fill(0);
        params.sizes[5] = c.size;
        params.levels[5] = c.before;
        params.shadows[5] = c.beforeShadow;
        R3DPLYR_chooselevels(params, true);
        EXPECT_EQ(params.levels[5], c.level);
        EXPECT_EQ(params.shadows[5], c.shadow);
    }
}

TEST(FigureDetailSeen, AFigureThatIsNotSeenKeepsItsLevels) {
    DrawParams params = R3DPLYR_setparams(3);
    params.sizes.fill(0);
    params.levels.fill(2);
    params.shadows.fill(3);
    R3DPLYR_chooselevels(params, true);
    EXPECT_TRUE(std::ranges::all_of(params.levels, [](int level) { return level == 2; }));
    EXPECT_TRUE(std::ranges::all_of(params.shadows, [](int kind) { return kind == 3; }));
}

// Eight large figures on the slowest set: two may be drawn finest, two at the third level, three at the second, and
// the rest at the coarsest; shadows 2, 2, 3 at the top three kinds, 1 at the second. Without the limit all are finest.
TEST(FigureDetailSeen, TheLargestFiguresTakeTheFinestLevelsUntilEachIsFull) {
    DrawParams params = R3DPLYR_setparams(0);
    params.sizes.fill(0);
    params.levels.fill(3);
    params.shadows.fill(4);
    for (int f = 0; f < 8; ++f) params.sizes[f] = 1200 - f;
    R3DPLYR_chooselevels(params, true);
    EXPECT_EQ(params.levels[0], 3);
    EXPECT_EQ(params.levels[1], 3);
    EXPECT_EQ(params.levels[2], 2);
    EXPECT_EQ(params.levels[3], 2);
    EXPECT_EQ(params.levels[4], 1);
    EXPECT_EQ(params.levels[5], 1);
    EXPECT_EQ(params.levels[6], 1);
    EXPECT_EQ(params.levels[7], 0);
    EXPECT_EQ(params.shadows[0], 4);
    EXPECT_EQ(params.shadows[1], 4);
    EXPECT_EQ(params.shadows[2], 3);
    EXPECT_EQ(params.shadows[3], 3);
    EXPECT_EQ(params.shadows[4], 2);
    EXPECT_EQ(params.shadows[5], 2);
    EXPECT_EQ(params.shadows[6], 2);
    EXPECT_EQ(params.shadows[7], 1);
    EXPECT_EQ(params.levels[8], 3) << "not seen: kept";

    DrawParams free = R3DPLYR_setparams(0);
    free.sizes.fill(0);
    free.levels.fill(3);
    free.shadows.fill(4);
    for (int f = 0; f < 8; ++f) free.sizes[f] = 1200 - f;
    R3DPLYR_chooselevels(free, false);
    for (int f = 0; f < 8; ++f) {
        EXPECT_EQ(free.levels[f], 3) << f;
        EXPECT_EQ(free.shadows[f], 4) << f;
    }
}

TEST(FigureDetailSeen, TheLargerFigureChoosesFirstWhateverItsPlace) {
    DrawParams params = R3DPLYR_setparams(0);
    params.sizes.fill(0);
    params.levels.fill(3);
    params.shadows.fill(4);
    params.sizes[20] = 500;  // the largest, though last
    params.sizes[21] = 400;
    params.sizes[22] = 300;
    R3DPLYR_chooselevels(params, true);
    EXPECT_EQ(params.levels[20], 3);
    EXPECT_EQ(params.levels[21], 3);
    EXPECT_EQ(params.levels[22], 2);
}

// Legs on the ground (x and z): crossed legs change feet, so that the two legs' shadows do not overlap.
constexpr struct {
    const char* name;
    StickLegs legs;
    bool swapped;
} kLegCases[] = {
    {"crossed legs", {{-10, 0, 0}, {10, 0, 0}, {20, 0, 100}, {-20, 0, 100}}, true},
    {"legs apart", {{-10, 0, 0}, {10, 0, 0}, {-20, 0, 100}, {20, 0, 100}}, false},
    {"a left foot inside the other leg's triangle", {{-10, 0, 0}, {10, 0, 0}, {0, 0, 5}, {-20, 0, 100}}, false},
    {"legs that cross near the feet", {{-10, 0, 0}, {10, 0, 0}, {5, 0, 100}, {-5, 0, 100}}, true},
};

TEST(FigureDetailSeen, CrossedLegsChangeFeetOnTheGround) {
    for (const auto& c : kLegCases) {
        SCOPED_TRACE(c.name);
        const StickLegs out = uncrossedLegs(c.legs);
        const Vec3f& left = c.swapped ? c.legs.rightFoot : c.legs.leftFoot;
        const Vec3f& right = c.swapped ? c.legs.leftFoot : c.legs.rightFoot;
        EXPECT_FLOAT_EQ(out.leftFoot.x, left.x);
        EXPECT_FLOAT_EQ(out.leftFoot.z, left.z);
        EXPECT_FLOAT_EQ(out.rightFoot.x, right.x);
        EXPECT_FLOAT_EQ(out.rightFoot.z, right.z);
        EXPECT_FLOAT_EQ(out.leftHip.x, c.legs.leftHip.x);
        EXPECT_FLOAT_EQ(out.rightHip.x, c.legs.rightHip.x);
    }
}

// The legs' shadow: three triangles meeting at the middle of hips and feet on the grass.
TEST(FigureDetailSeen, TheLegsShadowMeetsUnderTheMiddleOfHipsAndFeet) {
    const StickLegs legs{{-12, 300, 4}, {12, 300, -4}, {-30, 0, 100}, {40, 0, 60}};
    const auto triangles = legTriangles(legs);
    const Vec3f centre{(-12.0f + 12 - 30 + 40) * 0.25f, 0, (4.0f - 4 + 100 + 60) * 0.25f};  // (2.5, 0, 40)
    const auto same = [](const Vec3f& a, const Vec3f& b) {
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(a.z, b.z);
    };
    same(triangles[0][0], legs.rightHip);
    same(triangles[0][1], legs.leftHip);
    same(triangles[0][2], centre);
    same(triangles[1][0], legs.rightHip);
    same(triangles[1][1], centre);
    same(triangles[1][2], legs.rightFoot);
    same(triangles[2][0], legs.leftHip);
    same(triangles[2][1], legs.leftFoot);
    same(triangles[2][2], centre);
}

// A shadow is laid on the grass at the figure's place and stretched away from the light by the ground distance over
// the light's height, at most twice.
constexpr struct {
    const char* name;
    Vec3f position, light;
    float stretch;
} kLightCases[] = {
    {"a light straight above", {1000, 0, 2000}, {1000, 5000, 2000}, 0.0f},
    {"a light half as high as it is far", {1000, 0, 2000}, {1000, 1000, 2500}, 0.5f},
    {"a light across the pitch", {0, 0, 0}, {-600, 800, 0}, 0.75f},
    {"a low light is held at twice", {0, 0, 0}, {3000, 100, 0}, 2.0f},
};

TEST(FigureDetailSeen, AShadowStretchesAwayFromItsLight) {
    setFigureShadowHeight(0);
    for (const auto& c : kLightCases) {
        SCOPED_TRACE(c.name);
        const Matrix34 m = R3DPLYR_lightmatrix(c.position, c.light);
        EXPECT_FLOAT_EQ(m.m[0], 1.0f);
        EXPECT_FLOAT_EQ(m.m[1], 0.0f);
        EXPECT_FLOAT_EQ(m.m[2], 0.0f);
        EXPECT_FLOAT_EQ(m.m[4], 0.0f);
        EXPECT_NEAR(std::hypot(m.m[3], m.m[5]), c.stretch, 0.001f);
        // Each unit of height is laid along the ground away from the light.
        const float awayX = c.position.x - c.light.x, awayZ = c.position.z - c.light.z;
        const float away = std::hypot(awayX, awayZ);
        if (away > 0) {
            EXPECT_NEAR(m.m[3], c.stretch * awayX / away, 0.01f);
            EXPECT_NEAR(m.m[5], c.stretch * awayZ / away, 0.01f);
        }
        EXPECT_FLOAT_EQ(m.m[6], 0.0f);
        EXPECT_FLOAT_EQ(m.m[7], 0.0f);
        EXPECT_FLOAT_EQ(m.m[8], 1.0f);
        EXPECT_FLOAT_EQ(m.t.x, c.position.x);
        EXPECT_FLOAT_EQ(m.t.y, 0.0f);
        EXPECT_FLOAT_EQ(m.t.z, c.position.z);
    }
}

TEST(FigureDetailSeen, AShadowStandsAtTheHeightLastSet) {
    setFigureShadowHeight(-3);
    const Matrix34 m = R3DPLYR_lightmatrix({100, 0, 100}, {100, 5000, 100});
    EXPECT_FLOAT_EQ(m.t.y, -3.0f);
    setFigureShadowHeight(0);
}

}  // namespace
