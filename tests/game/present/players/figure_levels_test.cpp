// How finely each figure is drawn and how its shadow falls: the detail set a machine gets, the levels chosen from a
// figure's height on the screen, the light's shadow matrix and the stick figure's legs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/present/ground/host.h"
#include "game/present/players/detail_levels.h"
#include "game/present/players/figure_shadows.h"

namespace {

// The speed class is the processor's Hz over 33,000,000, at most 9; card types 0..2, 3..6 and the high-resolution
// type 7 each have their own column.
constexpr struct {
    const char* name;
    int64_t hz;
    CardType card;
    int set;
} kDetailSetCases[] = {
    {"class 0 on a card", 0, CardType::Direct3D, 0},
    {"class 1 on a card", 33'000'000, CardType::Direct3D, 0},
    {"class 2 PowerVR", 98'999'999, CardType::PowerVr, 0},
    {"class 3 software", 131'999'999, CardType::Software, 0},
    {"class 3 fast card", 131'999'999, CardType::ThreeDfxHighResolution, 0},
    {"class 4 software", 132'000'000, CardType::Software, 0},
    {"class 4 Direct3D", 132'000'000, CardType::Direct3D, 1},
    {"class 4 fast card", 132'000'000, CardType::ThreeDfxHighResolution, 1},
    {"class 5 software", 165'000'000, CardType::Software, 0},
    {"class 5 software at its top", 197'999'999, CardType::Software, 0},
    {"class 5 PowerVR", 165'000'000, CardType::PowerVr, 1},
    {"class 5 fast card", 165'000'000, CardType::ThreeDfxHighResolution, 2},
    {"class 6 software", 198'000'000, CardType::Software, 1},
    {"class 6 PowerVR", 198'000'000, CardType::PowerVr, 2},
    {"class 6 fast card", 198'000'000, CardType::ThreeDfxHighResolution, 2},
    {"class 7 software", 263'999'999, CardType::Software, 1},
    {"class 7 type-6 card", 231'000'000, CardType::ThreeDfx, 2},
    {"class 7 fast card", 231'000'000, CardType::ThreeDfxHighResolution, 3},
    {"class 7 Direct3D", 231'000'000, CardType::Direct3D, 2},
    {"class 8 software", 264'000'000, CardType::Software, 2},
    {"class 8 PowerVR", 264'000'000, CardType::PowerVr, 3},
    {"class 8 Direct3D", 264'000'000, CardType::Direct3D, 3},
    {"class 9 software", 297'000'000, CardType::Software, 2},
    {"a 3 GHz machine is class 9", 3'000'000'000, CardType::Software, 2},
    {"a 3 GHz machine with a card", 3'000'000'000, CardType::Direct3D, 3},
};

TEST(FigureDetailSets, MachineGetsTheDetailSetOfItsSpeedAndCard) {
    for (const auto& c : kDetailSetCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detailSetFor(c.hz, c.card), c.set);
    }
}

constexpr struct {
    std::array<int32_t, 4> mostAtLevel;
    std::array<int32_t, 5> mostWithShadow;
    bool netShadows, cornerFlagShadows, positionShading;
} kDetailSets[] = {
    {{23, 3, 2, 2}, {23, 4, 3, 2, 2}, false, false, false},
    {{23, 8, 3, 2}, {23, 4, 3, 2, 2}, false, false, false},
    {{23, 23, 6, 3}, {23, 5, 4, 3, 2}, true, true, false},
    {{23, 23, 8, 4}, {23, 8, 6, 4, 3}, true, true, true},
};

TEST(FigureDetailSets, EachDetailSetAllowsItsCountsAndSwitches) {
    for (int set = 0; set < 4; ++set) {
        SCOPED_TRACE(set);
        const DrawParams params = R3DPLYR_setparams(set);
        const auto& expected = kDetailSets[set];
        EXPECT_EQ(params.detail.mostAtLevel, expected.mostAtLevel);
        EXPECT_EQ(params.detail.mostWithShadow, expected.mostWithShadow);
        EXPECT_EQ(params.detail.netShadows, expected.netShadows);
        EXPECT_EQ(params.detail.cornerFlagShadows, expected.cornerFlagShadows);
        EXPECT_EQ(params.detail.positionShading, expected.positionShading);
        for (int figure = 0; figure < kMotionFigureCount; ++figure) {
            EXPECT_EQ(params.sizes[figure], 0);
            EXPECT_EQ(params.levels[figure], 0);
            EXPECT_EQ(params.shadows[figure], 0);
        }
    }
}

// A figure's size is its height on the screen, a tenth larger for each favour, to the nearest whole pixel.
constexpr struct {
    const char* name;
    float height;
    int favours;
    int32_t size;
} kSizeCases[] = {
    {"as it is", 100, 0, 100},
    {"one favour", 100, 1, 110},
    {"two favours", 100, 2, 121},
    {"rounded down", 44.4f, 0, 44},
    {"rounded up", 44.6f, 0, 45},
    {"favoured and rounded", 37, 1, 41},
    {"rounded after the favour: 44.6 x 1.1 = 49.06", 44.6f, 1, 49},
    {"nothing seen stays nothing", 0, 2, 0},
    {"below nothing is nothing", -30, 1, 0},
};

TEST(FigureDetailSets, SizeIsTheHeightEnlargedForEachFavour) {
    for (const auto& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DPLYR_objectsize(c.height, c.favours), c.size);
    }
}

// Level bounds, lower and upper: figures (0, 50), (40, 80), (70, 150), (140, 1000); shadows (0, 40), (30, 60),
// (50, 80), (70, 130), (120, 1000). A figure moves from last frame's level only past a bound.
constexpr struct {
    const char* name;
    int32_t size;
    int lastLevel, level;
    int lastShadow, shadow;
} kLevelCases[] = {
    {"at the top of the lowest level it stays", 50, 0, 0, 0, 1},
    {"a pixel above, one level up", 51, 0, 1, 0, 1},
    {"past two upper bounds, two levels up", 81, 0, 2, 0, 3},
    {"at the bottom of the highest level it stays", 140, 3, 3, 4, 4},
    {"a pixel below, one level down", 139, 3, 2, 4, 4},
    {"shadow at the bottom of its highest kind", 120, 3, 2, 4, 4},
    {"shadow a pixel below", 119, 3, 2, 4, 3},
    {"small from the highest, all the way down", 39, 3, 0, 4, 1},
    {"shadow at the top of the lowest kind", 40, 0, 0, 0, 0},
    {"shadow a pixel above", 41, 0, 0, 0, 1},
    {"from the top of the second level down", 40, 1, 1, 1, 1},
    {"a pixel lower, down from the second level", 29, 1, 0, 1, 0},
    {"huge goes no higher than the highest", 5000, 0, 3, 0, 4},
    {"above the shadow's fourth bound", 131, 0, 2, 0, 4},
    {"a pixel below the second level's bottom", 39, 1, 0, 1, 1},
    {"at the top of the highest level", 1000, 0, 3, 0, 4},
    {"past the highest level's top there is no higher", 1001, 3, 3, 4, 4},
    {"at the top of the third level it stays", 150, 2, 2, 3, 4},
    {"a pixel above, the highest", 151, 2, 3, 3, 4},
    {"at the second shadow kind's bottom", 30, 3, 0, 4, 1},
};

TEST(FigureDetailSets, LevelsMoveOnlyPastTheirBounds) {
    for (const auto& c : kLevelCases) {
        SCOPED_TRACE(c.name);
        DrawParams params = R3DPLYR_setparams(3);
        params.sizes[5] = c.size;
        params.levels[5] = c.lastLevel;
        params.shadows[5] = c.lastShadow;
        R3DPLYR_chooselevels(params, true);
        EXPECT_EQ(params.levels[5], c.level);
        EXPECT_EQ(params.shadows[5], c.shadow);
    }
}

TEST(FigureDetailSets, UnseenFigureKeepsItsLevels) {
    DrawParams params = R3DPLYR_setparams(3);
    params.levels[7] = 2;
    params.shadows[7] = 3;
    R3DPLYR_chooselevels(params, true);
    EXPECT_EQ(params.levels[7], 2);
    EXPECT_EQ(params.shadows[7], 3);
}

// Detail set 0 allows 2 figures at level 3, 2 at level 2 and 3 at level 1; 2 shadows of kind 4, 2 of kind 3 and 3 of
// kind 2. The largest choose first, and a figure is sent down while its level is full.
TEST(FigureDetailSets, LargestFiguresTakeTheFewFineLevels) {
    constexpr struct {
        int figure;
        int32_t size;
        int level, shadow;
    } kCrowd[] = {{0, 500, 1, 2}, {3, 900, 3, 4}, {9, 700, 2, 3}, {12, 800, 3, 4}, {22, 600, 2, 3}};
    for (const bool limit : {true, false}) {
        SCOPED_TRACE(limit ? "with limits" : "without limits");
        DrawParams params = R3DPLYR_setparams(0);
        for (const auto& f : kCrowd) {
            params.sizes[f.figure] = f.size;
            params.levels[f.figure] = 3;
            params.shadows[f.figure] = 4;
        }
        R3DPLYR_chooselevels(params, limit);
        for (const auto& f : kCrowd) {
            SCOPED_TRACE(f.figure);
            EXPECT_EQ(params.levels[f.figure], limit ? f.level : 3);
            EXPECT_EQ(params.shadows[f.figure], limit ? f.shadow : 4);
        }
    }
}

TEST(FigureDetailSets, LimitsAreCountedAfreshEachFrame) {
    DrawParams params = R3DPLYR_setparams(0);
    for (const int figure : {1, 2, 4}) {
        params.sizes[figure] = 900;
        params.levels[figure] = 3;
        params.shadows[figure] = 4;
    }
    R3DPLYR_chooselevels(params, true);
    R3DPLYR_chooselevels(params, true);
    // The third largest stays at level 2 after falling there; the counts of the first frame are not carried over.
    params.sizes[1] = 902, params.sizes[2] = 901, params.sizes[4] = 900;
    R3DPLYR_chooselevels(params, true);
    EXPECT_EQ(params.levels[1], 3);
    EXPECT_EQ(params.levels[2], 3);
    EXPECT_EQ(params.levels[4], 2);
}

// The light's shadow matrix leans the figure away from the light: up becomes (dx, dz) / light height along the ground,
// stretched no further than twice, and the origin is the figure's own spot on the ground.
constexpr struct {
    const char* name;
    Vec3f position, light;
    Vec3f up;         // the image of the y axis
    float tolerance;  // the direction is a whole angle, which is coarser off the axes
} kLightCases[] = {
    // (-8640, -6400) is 10752.2 long: 1.12 of the height 9600.
    {"under a floodlight's reach", {0, 0, 0}, {8640, 9600, 6400}, {-0.9f, 0, -0.666667f}, 2e-3f},
    {"the other side of the light", {17280, 0, 12800}, {8640, 9600, 6400}, {0.9f, 0, 0.666667f}, 2e-3f},
    // (-28640, -12800) is 31370.1 long, more than twice 9600: twice its direction.
    {"far from the light, stretched no more than twice",
     {-20000, 0, -6400},
     {8640, 9600, 6400},
     {-1.825937f, 0, -0.816063f},
     8e-3f},
    // (-43200, 0) from a light 92160 high.
    {"a high light far along x", {0, 0, 0}, {43200, 92160, 0}, {-0.46875f, 0, 0}, 4e-4f},
    // The distance is taken to whole units: 0.9 - 100 is -99.1, truncated to -99.
    {"the distance truncated to whole units", {0.9f, 0, 0}, {100, 100, 0}, {-0.99f, 0, 0}, 4e-4f},
};

TEST(FigureDetailSets, LightMatrixLeansTheShadowAwayFromTheLight) {
    for (const auto& c : kLightCases) {
        SCOPED_TRACE(c.name);
        const Matrix34 matrix = R3DPLYR_lightmatrix(c.position, c.light);
        // Row by row, each the image of an axis.
        const std::array<float, 9> expected = {1, 0, 0, c.up.x, 0, c.up.z, 0, 0, 1};
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(matrix.m[k], expected[k], c.tolerance) << "row " << k / 3 << ", column " << k % 3;
        }
        // The lean's length is the stretch, whatever its direction.
        EXPECT_NEAR(std::hypot(matrix.m[3], matrix.m[5]), std::hypot(c.up.x, c.up.z),
                    1e-3f * std::hypot(c.up.x, c.up.z));
        EXPECT_FLOAT_EQ(matrix.t.x, c.position.x);
        EXPECT_FLOAT_EQ(matrix.t.z, c.position.z);
        EXPECT_FLOAT_EQ(matrix.t.y, 0) << "the shadow height is 0 until a frame sets it";
    }
}

// The stick figure's feet change places only when each lies outside the triangle of the hips and the other foot, and
// the two legs cross within the box of hips and feet. Points are (x, z) on the ground.
Vec3f ground(float x, float z) {
    return {x, 0, z};
}

constexpr struct {
    const char* name;
    Vec3f leftFoot, rightFoot;
    bool exchanged;
} kLegCases[] = {
    {"apart", {-80, 0, 300}, {80, 0, 300}, false},
    {"crossed", {80, 0, 300}, {-80, 0, 300}, true},
    // The lines from the hips to the feet meet at z 360, beyond the feet.
    {"meeting beyond the feet", {-10, 0, 300}, {10, 0, 300}, false},
    // The legs cross at (26.4, 72), but the left foot is within the other leg's triangle.
    {"a foot within the other leg", {0, 0, 50}, {-80, 0, 300}, false},
    // The left foot lies on the edge from the right hip to the right foot, which counts as inside.
    {"a foot on the edge of the other leg", {-10, 0, 150}, {-80, 0, 300}, false},
    // Crossed the other way about: the right foot swings over the left.
    {"crossed with the right foot over", {40, 0, 200}, {-60, 0, 250}, true},
};

TEST(FigureDetailSets, CrossedLegsHaveTheirFeetExchanged) {
    for (const auto& c : kLegCases) {
        SCOPED_TRACE(c.name);
        const StickLegs legs{ground(-60, 0), ground(60, 0), c.leftFoot, c.rightFoot};
        const StickLegs result = uncrossedLegs(legs);
        const Vec3f& left = c.exchanged ? c.rightFoot : c.leftFoot;
        const Vec3f& right = c.exchanged ? c.leftFoot : c.rightFoot;
        const struct {
            const char* name;
            const Vec3f &actual, expected;
        } points[] = {{"left foot", result.leftFoot, left},
                      {"right foot", result.rightFoot, right},
                      {"left hip", result.leftHip, ground(-60, 0)},
                      {"right hip", result.rightHip, ground(60, 0)}};
        for (const auto& p : points) {
            SCOPED_TRACE(p.name);
            EXPECT_FLOAT_EQ(p.actual.x, p.expected.x);
            EXPECT_FLOAT_EQ(p.actual.y, p.expected.y);
            EXPECT_FLOAT_EQ(p.actual.z, p.expected.z);
        }
    }
}

TEST(FigureDetailSets, LegShadowsMeetUnderTheMiddleOfHipsAndFeet) {
    const StickLegs legs{{-60, 5, 0}, {60, 5, 0}, ground(-100, 300), ground(60, 340)};
    const auto triangles = legTriangles(legs);
    // The middle: ((-60 + 60 - 100 + 60) / 4, 0, (0 + 0 + 300 + 340) / 4).
    const Vec3f centre{-10, 0, 160};
    const std::array<std::array<Vec3f, 3>, 3> expected = {{{legs.rightHip, legs.leftHip, centre},
                                                           {legs.rightHip, centre, legs.rightFoot},
                                                           {legs.leftHip, legs.leftFoot, centre}}};
    for (int t = 0; t < 3; ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            SCOPED_TRACE(testing::Message() << "triangle " << t << ", corner " << corner);
            EXPECT_FLOAT_EQ(triangles[t][corner].x, expected[t][corner].x);
            EXPECT_FLOAT_EQ(triangles[t][corner].y, expected[t][corner].y);
            EXPECT_FLOAT_EQ(triangles[t][corner].z, expected[t][corner].z);
        }
    }
}

}  // namespace
