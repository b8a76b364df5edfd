// The frame's pass over the figures in a real match: who is seen at the edge of the depth range, and when a goalkeeper
// casts his full shadow because the ball is near him.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/players/figure_records.h"
#include "game/present/replay/frame.h"
#include "game/present/replay/recorder.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

class FigurePass : public FigureTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        loadFiles();
        loadFigures();
    }

    static Vec3f shownAt(int figure) {
        RPLREC_recordframe();
        const ShownPositions shown = RPLFRAME_positions();
        const Vec3& place = shown.players[sideOfFigure(figure)][figure % kPlayersPerTeam].position;
        return Vec3f{float(place.x), float(place.y), float(place.z)} * kWorldUnitsPerPitchUnit;
    }
};

// A figure is seen from 44 units in front of the eye.
constexpr struct {
    const char* name;
    float depth;  // world units from the eye, straight ahead
    bool visible;
} kDepthCases[] = {
    {"44 in front is seen", 44.0f, true},
    {"43.9 in front is not", 43.9f, false},
    {"well in front is seen", 400.0f, true},
    {"behind the eye is not", -100.0f, false},
};

TEST_F(FigurePass, FigureIsSeenFrom44UnitsInFrontOfTheEye) {
    const int figure = kPlayersPerTeam + 3;
    for (const auto& c : kDepthCases) {
        SCOPED_TRACE(c.name);
        const Vec3f at = shownAt(figure);
        const Vec3f eye = at - Vec3f{0, 0, c.depth};
        film(eye, eye + Vec3f{0, 0, 100});
        EXPECT_EQ(figures.records[figure].visible, c.visible);
    }
}

// The keeper casts the full shadow with arms while the ball is nearer than 1280 over the ground; from 1280 his size
// on the screen decides, as for anyone. Ball positions are whole pitch units, four world units each.
TEST_F(FigurePass, KeeperNearTheBallCastsTheFullShadow) {
    const int keeper = figures.teams[0].keeper;
    ASSERT_TRUE(figureKeepsGoal(keeper));
    RPLREC_recordframe();
    const Vec3 keeperPlace = RPLFRAME_positions().players[0][keeper].position;
    const Vec3f at = shownAt(keeper);
    // From afar, so that his size alone would give him a lesser shadow.
    const Vec3f eye = at + Vec3f{0, 600, at.z > 0 ? -4000.0f : 4000.0f};
    const auto shadowWithBallAt = [&](int32_t pitchUnitsAway) {
        ball.position = {keeperPlace.x + pitchUnitsAway, 0, keeperPlace.z};
        RPLREC_recordframe();
        EXPECT_EQ(RPLFRAME_positions().ball.x, keeperPlace.x + pitchUnitsAway);
        film(eye, at);
        EXPECT_TRUE(figures.records[keeper].visible);
        return figures.records[keeper].shadow;
    };
    const ShadowKind bySize = shadowWithBallAt(3000);
    ASSERT_NE(bySize, ShadowKind::FineWithArms) << "the camera is too near to tell";
    EXPECT_EQ(shadowWithBallAt(319), ShadowKind::FineWithArms) << "1276 away";
    EXPECT_EQ(shadowWithBallAt(-319), ShadowKind::FineWithArms) << "1276 away on the other side";
    EXPECT_EQ(shadowWithBallAt(320), bySize) << "1280 away";
    EXPECT_EQ(shadowWithBallAt(0), ShadowKind::FineWithArms) << "at his feet";
}

// Only a goalkeeper is given the full shadow for a ball near him.
TEST_F(FigurePass, OutfieldPlayerNearTheBallKeepsTheShadowOfHisSize) {
    const int figure = 4;
    ASSERT_FALSE(figureKeepsGoal(figure));
    RPLREC_recordframe();
    const Vec3 place = RPLFRAME_positions().players[0][figure].position;
    const Vec3f at = shownAt(figure);
    const Vec3f eye = at + Vec3f{0, 600, -4000};
    ball.position = {place.x + 3000, 0, place.z};
    film(eye, at);
    const ShadowKind bySize = figures.records[figure].shadow;
    ball.position = {place.x, 0, place.z};
    film(eye, at);
    EXPECT_EQ(figures.records[figure].shadow, bySize);
}

}  // namespace
