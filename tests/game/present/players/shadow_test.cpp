/*
 * Checks the geometry and strength of the figures' shadows against numbers worked by hand. The leg
 * tests pass hips and feet straight to the stick figure's functions: legs that cross get their
 * feet exchanged, and a pair of legs becomes three triangles round a common centre. The figure
 * tests cover the choice of a light shadow by its colour and the matrix that throws a point onto
 * the ground. Those two depend on shared state, the scene settings and the shadow height, so each
 * is set before the call that uses it.
 */
#include <gtest/gtest.h>

#include "game/present/ground/host.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/players/figure_shadows.h"

namespace {

// Hips across, feet ahead; only x and z matter.
constexpr Vec3f kLeftHip = {-60, 0, 0};
constexpr Vec3f kRightHip = {60, 0, 0};

constexpr struct {
    const char* name;
    Vec3f leftFoot;
    Vec3f rightFoot;
    // True where the legs cross between hip and foot. Touching does not count: a left foot at x
    // -10, z -150 lies exactly half-way along the right leg from 60, 0 to -80, -300, and still
    // stays with its own hip.
    bool exchanged;
} kLegCases[] = {
    {"apart", {-80, 0, -300}, {80, 0, -300}, false},
    {"crossed", {80, 0, -300}, {-80, 0, -300}, true},
    {"crossed just inside the hips", {59, 0, -300}, {-59, 0, -300}, true},
    {"a foot within the other leg's reach", {0, 0, -100}, {-80, 0, -300}, false},
    {"a foot on the other leg", {-10, 0, -150}, {-80, 0, -300}, false},
    {"the other foot on the other leg", {80, 0, -300}, {10, 0, -150}, false},
    {"a foot on the other leg, the other way round", {-10, 0, 150}, {-80, 0, 300}, false},
    {"meeting beyond the feet", {-50, 0, -300}, {50, 0, -300}, false},
    {"meeting behind the hips", {-70, 0, -300}, {70, 0, -300}, false},
    {"side by side", {-60, 0, -300}, {60, 0, -300}, false},
    {"the other way round, crossed", {80, 0, 300}, {-80, 0, 300}, true},
};

TEST(StickShadow, UncrossesOnlyLegsThatCross) {
    for (const auto& c : kLegCases) {
        SCOPED_TRACE(c.name);
        const StickLegs legs = uncrossedLegs({kLeftHip, kRightHip, c.leftFoot, c.rightFoot});
        EXPECT_EQ(legs.leftFoot, c.exchanged ? c.rightFoot : c.leftFoot);
        EXPECT_EQ(legs.rightFoot, c.exchanged ? c.leftFoot : c.rightFoot);
        EXPECT_EQ(legs.leftHip, kLeftHip);
        EXPECT_EQ(legs.rightHip, kRightHip);
    }
}

// The centre is the mean of the four points in x and z: (-60 + 60 - 80 + 100) / 4 = 5 and (-300 -
// 340) / 4 = -160. Its height is not a mean: it is 0 like the feet's, though the hips are at 4.
// The order of the corners in each triangle is part of what is compared.
TEST(StickShadow, MeetsUnderTheMiddleOfHipsAndFeet) {
    const StickLegs legs = {{-60, 4, 0}, {60, 4, 0}, {-80, 0, -300}, {100, 0, -340}};
    constexpr Vec3f kCentre = {5, 0, -160};
    EXPECT_EQ(legTriangles(legs), (std::array<std::array<Vec3f, 3>, 3>{{{legs.rightHip, legs.leftHip, kCentre},
                                                                        {legs.rightHip, kCentre, legs.rightFoot},
                                                                        {legs.leftHip, legs.leftFoot, kCentre}}}));
}

// A point above the ground falls away from the light by its height over the light's, twice its height at most.
constexpr struct {
    const char* name;
    Vec3f position;
    Vec3f light;
    int32_t height;
    // Relative to the figure's position. For the low light the point is 100 up under a light 1000
    // up and 5000 away, which would move it by 500; the limit of twice its height makes that 200,
    // hence 5200.
    Vec3f above;
    Vec3f shadow;
} kShadowCases[] = {
    {"light to one side", {1000, 0, 0}, {0, 1000, 0}, 0, {0, 100, 0}, {1100, 0, 0}},
    {"light behind", {0, 0, -500}, {0, 2000, 500}, 0, {0, 100, 0}, {0, 0, -550}},
    {"light on a slant", {300, 0, 400}, {0, 1000, 0}, 0, {0, 100, 0}, {330, 0, 440}},
    {"a low light stretches twice at most", {5000, 0, 0}, {0, 1000, 0}, 0, {0, 100, 0}, {5200, 0, 0}},
    {"the ground stays put", {300, 0, 400}, {0, 1000, 0}, 0, {10, 0, -20}, {310, 0, 380}},
    {"at the card's height", {300, 0, 400}, {0, 1000, 0}, -3, {0, 0, 0}, {300, -3, 400}},
};

// Shadows fainter than 0x32 take the pictures made for a light shadow.
TEST(FigureShadows, AreLightBelowAFifthOfFullStrength) {
    for (const auto& [colour, light] : {std::pair{0x31102030u, true}, {0x32102030u, false}, {0xFF000000u, false}}) {
        scenesettings.parameters.shadowColour = colour;
        EXPECT_EQ(R3DPLYR_lightshadows(), light) << std::hex << colour;
    }
}

TEST(FigureShadows, FallAwayFromTheLight) {
    for (const auto& c : kShadowCases) {
        SCOPED_TRACE(c.name);
        setFigureShadowHeight(c.height);
        const Vec3f shadow = R3DMATH_transform(R3DPLYR_lightmatrix(c.position, c.light), c.above);
        // Half a unit of rounding is allowed along the ground, but the height must match exactly.
        EXPECT_NEAR(shadow.x, c.shadow.x, 0.5f);
        EXPECT_EQ(shadow.y, c.shadow.y);
        EXPECT_NEAR(shadow.z, c.shadow.z, 0.5f);
    }
    // The height outlasts the call that set it, and the last row leaves it at -3.
    setFigureShadowHeight(0);
}

}  // namespace
