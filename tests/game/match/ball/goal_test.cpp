#include <cstdlib>

#include "game/match/ball/goal_net.h"
#include "game/match/ball/kicks.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

enum class Outcome { Goal, Post, Crossbar, SideNet, RoofNet, Missed };

// Depths are measured from the goal line, so that one shot serves both ends.
struct Shot {
    const char* name;
    Vec3 from;
    Vec3 at;
    int32_t steps;
    Outcome outcome;
};

constexpr Shot kShots[] = {
    {"low and central", {0, 0, -600}, {0, 10, 0}, 22, Outcome::Goal},
    {"into the top corner", {300, 0, -700}, {-190, 125, 0}, 28, Outcome::Goal},
    {"across into the side net", {-700, 0, -300}, {190, 40, 0}, 34, Outcome::Goal},
    {"rising into the roof", {0, 0, -100}, {0, 120, 0}, 8, Outcome::Goal},
    {"at the post", {231, 0, -600}, {231, 60, 0}, 24, Outcome::Post},
    {"at the other post", {-231, 0, -600}, {-231, 20, 0}, 24, Outcome::Post},
    {"at the bar", {0, 0, -600}, {0, 150, 0}, 30, Outcome::Crossbar},
    {"into the outside of the net", {900, 0, -200}, {236, 30, 60}, 28, Outcome::SideNet},
    {"dropping on to the roof", {0, 0, -500}, {0, 155, 40}, 110, Outcome::RoofNet},
    {"over the bar", {0, 0, -600}, {0, 200, 0}, 24, Outcome::Missed},
    {"wide", {0, 0, -600}, {300, 40, 0}, 24, Outcome::Missed},
};

Vec3 atEnd(int end, const Vec3& point) {
    const int32_t z = pitch.halflength + point.z;
    return {point.x, point.y, end == 0 ? -z : z};
}

Outcome outcomeOf(Flags<PathFlag> met) {
    if (met.has(PathFlag::Post)) return Outcome::Post;
    if (met.has(PathFlag::Crossbar)) return Outcome::Crossbar;
    if (met.has(PathFlag::Goal)) return Outcome::Goal;
    if (met.has(pathFlagOf(NetPart::SameSideOutside), pathFlagOf(NetPart::OppositeSideOutside)))
        return Outcome::SideNet;
    return met.has(pathFlagOf(NetPart::RoofOutside)) ? Outcome::RoofNet : Outcome::Missed;
}

}  // namespace

using Goals = BallTest;

TEST_F(Goals, SlopeTheirBackNetsToTheRightDepths) {
    EXPECT_NEAR(goalshape.netbottominner / 65536.0, 2975.98, 0.02);
    EXPECT_NEAR(goalshape.nettopinner / 65536.0, 2904.88, 0.02);
    EXPECT_NEAR(goalshape.netbottomouter / 65536.0, 2987.12, 0.02);
    EXPECT_NEAR(goalshape.nettopouter / 65536.0, 2911.12, 0.02);
}

TEST_F(Goals, TellEveryKindOfShotApartAtBothEnds) {
    for (const int end : {0, 1}) {
        for (const Shot& shot : kShots) {
            SCOPED_TRACE(testing::Message() << shot.name << " at end " << end);
            MatchPlayer& striker = player(1 - end, 10);
            const uint32_t missesBefore = striker.team->attributes().shotswide;
            BALL_place(atEnd(end, shot.from));
            KICK_flightsteps(&striker, atEnd(end, shot.at), shot.steps, 0, StrikeKind::Shot);

            EXPECT_EQ(outcomeOf(fly(500)), shot.outcome);
            const bool scored = shot.outcome == Outcome::Goal;
            const bool woodwork = shot.outcome == Outcome::Post || shot.outcome == Outcome::Crossbar;
            EXPECT_EQ(ball.flags.has(BallFlag::InGoal), scored);
            EXPECT_EQ(ball.flags.has(BallFlag::KickerGoal), scored);
            EXPECT_EQ(PITCH_ingoal(end, ball.position) && ball.position.y == 0, scored);
            EXPECT_EQ(striker.team->attributes().shotswide - missesBefore, woodwork ? 1u : 0u);
        }
    }
}

TEST_F(Goals, NeverLetAScoredBallThroughTheNet) {
    int scored = 0;
    int backOutOfMouth = 0;
    for (const int end : {0, 1}) {
        for (int32_t fromX = -1200; fromX <= 1200; fromX += 300) {
            for (int32_t x = -210; x <= 210; x += 35) {
                for (int32_t y = 0; y <= 135; y += 27) {
                    for (const int32_t speed : {12, 20, 30}) {
                        BALL_place(atEnd(end, {fromX, 0, -400}));
                        KICK_flightspeed(nullptr, atEnd(end, {x, y, 0}), speed << 16, 0, StrikeKind::Shot);
                        if (!fly(500).has(PathFlag::Goal)) continue;
                        ++scored;
                        const bool rebounded = std::abs(ball.position.z) < pitch.halflength;
                        backOutOfMouth += rebounded;
                        EXPECT_TRUE(PITCH_ingoal(end, ball.position) || rebounded)
                            << "from " << fromX << " to " << x << ", " << y << " at " << speed << " rests at "
                            << ball.position.x << ", " << ball.position.y << ", " << ball.position.z;
                    }
                }
            }
        }
    }
    EXPECT_GT(scored, 3000);
    EXPECT_LT(backOutOfMouth, scored / 20);
}

TEST_F(Goals, HoldARollingBallFromEitherSideOfTheBackNet) {
    for (int32_t speed = 6; speed <= 30; ++speed) {
        SCOPED_TRACE(speed);
        launchFrom(atEnd(1, {0, 0, -60}), {0, 0, speed << 16});
        EXPECT_TRUE(fly(400).has(PathFlag::Goal));
        EXPECT_TRUE(PITCH_ingoal(1, ball.position));

        launchFrom(atEnd(1, {0, 0, 220}), {0, 0, -speed << 16});
        EXPECT_FALSE(fly(400).has(PathFlag::Goal));
        EXPECT_GE(ball.position16.z, goalshape.netbottominner);
    }
}
