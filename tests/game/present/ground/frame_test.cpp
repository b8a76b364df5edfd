#include <set>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/engine/match_player.h"
#include "game/present/ground/aim_arrow.h"
#include "game/present/ground/corner_flags.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/textures/texture_manager.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

constexpr Vec3 kGantry = {1700, 650, 0};

int difference(const Vec3& one, const Vec3& other) {
    return std::abs(one.x - other.x) + std::abs(one.y - other.y) + std::abs(one.z - other.z);
}

// The most that a pixel within two of `point` differs from the colour.
int contrastNear(const Frame& frame, Vec2f point, const Vec3& colour) {
    int most = 0;
    for (int place = 0; place < 25; ++place)
        most = std::max(most, difference(frame.at({point.x + place % 5 - 2, point.y + place / 5 - 2}), colour));
    return most;
}

// Rec. 601's weights, in thousandths.
int luminance(const Vec3& colour) {
    return (299 * colour.x + 587 * colour.y + 114 * colour.z) / 1000;
}

// The palest kits (light grey, stone, sky blue) are about this bright; a pitch needs a clear step below them for
// their players to be picked out at a glance.
constexpr int kPalestKit = 195;
constexpr int kKitOverGrass = 40;

size_t coloursAround(const Frame& frame, Vec2f point) {
    std::set<std::array<int32_t, 3>> colours;
    for (int place = 0; place < 400; ++place) {
        const Vec3 colour = frame.at({point.x + place % 20 - 10, point.y + place / 20 - 10});
        colours.insert({colour.x, colour.y, colour.z});
    }
    return colours.size();
}

class GroundFrames : public GroundTest, public testing::WithParamInterface<CardType> {
protected:
    void SetUp() override { startDisplay(GetParam()); }

    // Whether something is drawn at the point that is not at the spot beside it.
    bool standsOut(const Frame& frame, const Vec3& point, const Vec3& beside) const {
        return contrastNear(frame, onScreen(point), frame.at(onScreen(beside))) > 110;
    }
};

TEST_P(GroundFrames, ShowEverythingWhereTheSimulationHasItInEveryCondition) {
    const std::pair<Conditions, std::string> kConditions[] = {
        {Conditions::Night, "night"}, {Conditions::Snow, "snow"}, {Conditions::Training, "training"}};
    for (const auto& [conditions, name] : kConditions) {
        SCOPED_TRACE(name);
        startGround(conditions);
        ball.position = {-200, 0, 100};

        const Frame side = film(lookingAt(kGantry, {-300, 0, 0}), name + "_side");
        const Vec3 grass = {0, 0, 150};
        EXPECT_FALSE(standsOut(side, {100, 0, 200}, grass));
        EXPECT_LT(luminance(side.at(onScreen(grass))), kPalestKit - kKitOverGrass) << "pale kits vanish on the grass";
        EXPECT_TRUE(standsOut(side, {200, 0, 0}, grass)) << "halfway line";
        EXPECT_TRUE(standsOut(side, {-200, 9, 100}, grass)) << "ball";
        EXPECT_GT(coloursAround(side, onScreen({-2400, 50, 200})), 4u) << "boards";

        const Frame goal = film(lookingAt({600, 600, 1300}, {300, 0, 2700}, 4000), name + "_goal");
        EXPECT_TRUE(standsOut(goal, {224, 40, 2832}, {400, 0, 2700})) << "post";
        EXPECT_TRUE(standsOut(goal, {5, 0, 2261}, {400, 0, 2700})) << "penalty spot";

        const Frame corner = film(lookingAt({1300, 260, -1900}, {2040, 120, -2832}, 4500), name + "_corner");
        EXPECT_TRUE(standsOut(corner, {2040, 30, -2832}, {1900, 0, -2700})) << "corner flag";

        const Frame stands = film(lookingAt({2600, 900, -2600}, {-2600, 1100, 2900}, 5600), name + "_stands");
        EXPECT_GT(coloursAround(stands, onScreen({-4000, 500, 2000})), 6u) << "spectators or trees";
        film(lookingAt({-300, 650, 900}, {-2100, 40, 1300}), name + "_touchline");
        freeGround();
    }
}

TEST_P(GroundFrames, PointTheArrowWhereTheKickIsAimed) {
    startGround(Conditions::Night);
    MatchPlayer taker;
    ball.position = {600, 0, 1500};
    setpieceaim = {.aimactive = &taker, .aimangle = kFullTurn / 8, .aimscale = 0x8000};
    const CameraView camera = lookingAt({600, 700, 500}, {600, 0, 1700});
    const Frame frame = film(camera);
    EXPECT_TRUE(standsOut(frame, {800, 2, 1700}, {400, 0, 1700}));
    EXPECT_FALSE(standsOut(frame, {400, 2, 1700}, {500, 0, 1700}));

    setpieceaim.aimelevation = 50;
    setpieceaim.aimcurve = -150;
    const Frame lofted = film(camera, "arrow");
    EXPECT_NE(lofted.pixels, frame.pixels);
}

// A ball in the air throws its shadow away from the light, as far beyond the ball as the light stands above it: what
// the ball adds to the frame is found where that puts the shadow.
TEST_P(GroundFrames, ThrowTheBallsShadowAwayFromTheLight) {
    startGround(Conditions::Night);
    const CameraView camera = lookingAt({-500, 1400, -900}, {-700, 0, -300});
    ball.position = {3000, 0, 3000};  // out of the view, and its shadow too
    const Frame without = film(camera);
    ball.position = {-200, 600, 100};
    const Frame with = film(camera, "ball_shadow");
    // The light stands at (2160, 2400, 1600), four times as high as the ball.
    const Vec2f shadow = onScreen({-200 - (2160 + 200) / 3, 0, 100 - (1600 - 100) / 3});
    Vec2f sum;
    int changed = 0;
    for (int pixel = 0; pixel < Frame::kWidth * Frame::kHeight; ++pixel) {
        if (with.pixels[pixel] == without.pixels[pixel]) continue;
        sum.x += static_cast<float>(pixel % Frame::kWidth);
        sum.y += static_cast<float>(pixel / Frame::kWidth);
        ++changed;
    }
    ASSERT_GT(changed, 0);
    EXPECT_NEAR(sum.x / changed, shadow.x, 6);
    EXPECT_NEAR(sum.y / changed, shadow.y, 6);
}

// A line's width grows with the camera's height over its depth. Straight from above the software band is as wide as its
// five units; a card's quad is two units wide by a height taken in world units, four times the markings' own.
TEST_P(GroundFrames, DrawTheLinesAsWideAsTheirRuleSays) {
    startGround(Conditions::Night);
    const bool software = GetParam() == CardType::Software;
    const int32_t width = software ? 5 : 2;
    const Frame frame = film(lookingAt({300, 400, -1}, {300, 0, 0}), "line_from_above");
    const Vec2f centre = onScreen({300, 0, 0});
    const float wide = std::abs(onScreen({300, 0, width}).y - centre.y) * (software ? 1 : 4);
    int bright = 0;
    for (int row = -40; row <= 40; ++row) bright += luminance(frame.at({centre.x, centre.y + row})) > 160;
    EXPECT_NEAR(bright, wide, 1.5);
}

TEST_P(GroundFrames, LookTheSameAfterTheTexturesAreMadeAnew) {
    startGround(Conditions::Night);
    ball.position = {60, 70, 2975};
    ball.netstate = NetMode::Inside;
    ball.netpart = NetPart::BackInside;
    const CameraView camera = lookingAt({500, 200, 2300}, {0, 70, 2900});
    const Frame before = film(camera, "scored");
    if (R3D_ishardware()) {
        R3DTEX_forget();
        R3DTEX_rebuild();
    }
    for (const auto rebind : {R3DSTAD_rebind, R3DPITCH_rebind, R3DARROW_rebind, R3DCFLAG_rebind}) rebind();
    EXPECT_TRUE(film(camera).pixels == before.pixels);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, GroundFrames,
                         testing::Values(CardType::Software, CardType::Direct3D, CardType::PowerVr));

TEST_F(GroundTest, PaintsFlatWhenTheTexturesAreSwitchedOff) {
    startDisplay(CardType::Software);
    startGround(Conditions::Night);
    scenesettings.texturedPitch = scenesettings.texturedStadium = false;
    const Frame frame = film(lookingAt(kGantry, {-2400, 100, 0}), "flat");
    EXPECT_EQ(coloursAround(frame, onScreen({-1000, 0, 300})), 1u);
    EXPECT_LE(coloursAround(frame, onScreen({-3000, 120, 200})), 2u);
}

// The floor is cast without the view matrix, so nothing else ties its stripes to the lines.
TEST_F(GroundTest, KeepsTheSoftwareFloorInPlaceFromAnyDirection) {
    startDisplay(CardType::Software);
    startGround(Conditions::Night);
    for (const Vec3& eye : {kGantry, Vec3{-900, 900, -1100}, Vec3{700, 1500, 2000}}) {
        const Frame frame = film(lookingAt(eye, {600, 0, 640}));
        int lighter = 0;
        for (int32_t x = 500; x < 700; x += 4)
            lighter += frame.at(onScreen({x, 0, 620})).y - frame.at(onScreen({x, 0, 660})).y;
        EXPECT_GT(lighter / 50, 10) << "the edge of a stripe, from x = " << eye.x;
    }
}

}  // namespace
