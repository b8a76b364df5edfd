#include "game/match/ball/flight_tables.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/vector_math.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

constexpr Vec3 kStart = {-600, 0, -1300};
constexpr int32_t kDirection = 70;
constexpr int32_t kSpins[] = {0, 4000, -8000};

Vec3 targetAt(int32_t distance, int32_t height) {
    return pointatangle(kStart, distance, kDirection) + Vec3{0, height, 0};
}

// A whole step at the hardest kick, and a share of the distance for the tables' rounding.
int32_t toleranceAt(int32_t distance) {
    return 16 + distance / 40;
}

}  // namespace

class Kicks : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        BALL_place(kStart);
    }

    // Of the flight up to its first bounce; the ball is then put back for the next kick.
    static int32_t closestApproach(const Vec3& target) {
        int32_t closest = INT32_MAX;
        for (int tick = 0; tick < kFlightTableSteps && ball.contacts == 0; ++tick) {
            BALL_tick();
            closest = std::min(closest, vectorlength3(ball.position, target));
        }
        BALL_place(kStart);
        return closest;
    }
};

TEST_F(Kicks, MeasureTheirTablesWithTheRealFlight) {
    EXPECT_EQ(flighttables.LOFTTABLE.front().maxDistance, 598);
    EXPECT_EQ(flighttables.LOFTTABLE.back().maxDistance, 3823);
    EXPECT_NEAR(flighttables.CURVETABLE[60], 30000, 1000);
    EXPECT_EQ(KICK_stepsfor(0, fixed(20)), 1);
    EXPECT_EQ(KICK_stepsfor(fixed(5000), fixed(1)), kFlightTableSteps - 1);
}

TEST_F(Kicks, RollToTheTargetOnTime) {
    for (const auto& [distance, ticks] : {std::pair{40, 8}, {200, 20}, {500, 60}, {1100, 100}}) {
        BALL_place(kStart);
        KICK_rollto(nullptr, targetAt(distance, 0), ticks, StrikeKind::GroundPass);
        fly(ticks);
        EXPECT_LE(vectorlength3(ball.position, targetAt(distance, 0)), 3 + distance / 100) << distance;
    }
    BALL_place(kStart);
    KICK_rollto(nullptr, targetAt(1000, 0), 10, StrikeKind::GroundPass);
    EXPECT_NEAR(vectorlength3({}, toWhole(ball.velocity)), 35, 1);
}

TEST_F(Kicks, ReachTheirTargetsInTheRealFlight) {
    for (const int32_t spin : kSpins) {
        for (const int32_t distance : {200, 500, 1000, 1600, 2400}) {
            for (const int32_t height : {0, 100}) {
                SCOPED_TRACE(testing::Message() << distance << " away, " << height << " high, spin " << spin);
                const Vec3 target = targetAt(distance, height);
                KICK_flightsteps(nullptr, target, 20 + distance / 25, spin, StrikeKind::Lofted);
                EXPECT_LE(closestApproach(target), toleranceAt(distance)) << "by steps";
                KICK_flightapex(nullptr, target, spin, height + 40 + distance / 8, false, StrikeKind::Lofted);
                EXPECT_LE(closestApproach(target), toleranceAt(distance)) << "by apex";
                KICK_flightspeed(nullptr, target, fixed(26), spin, StrikeKind::Shot);
                EXPECT_LE(closestApproach(target), toleranceAt(distance)) << "by speed";
            }
        }
    }
    KICK_flightapex(nullptr, targetAt(300, 100), 0, 200, true, StrikeKind::Shot);
    EXPECT_NEAR(ball.apexheight, 200, 8);
    EXPECT_LE(closestApproach(targetAt(300, 100)), toleranceAt(300));
}

TEST_F(Kicks, PassAlongTheGroundOrLoftedSoAsToArriveRolling) {
    for (const int32_t distance : {100, 480, 481, 1200, 3000}) {
        SCOPED_TRACE(distance);
        BALL_place(kStart);
        KICK_vector(&player(0, 5), planarvector(distance, kDirection), 0, 0, 0, StrikeKind::GroundPass);
        EXPECT_EQ(ball.velocity.y > 0, distance > 480);
        EXPECT_EQ(ball.target, targetAt(distance, 0));
        fly(ball.arrivalstep);
        EXPECT_LE(vectorlength3(ball.position, targetAt(distance, 0)), toleranceAt(distance));
        EXPECT_TRUE(ball.tickflags.has(PathFlag::Rolling));
    }
}

TEST_F(Kicks, AreLimitedByThePlayerAndByTheBallThatHeMeets) {
    MatchPlayer& kicker = player(0, 9);
    const PlanarVector ahead = planarvector(1200, 0);
    kicker.attributes->skill16 = 3;
    KICK_vector(&kicker, ahead, 0, 0, 0, StrikeKind::Shot);
    EXPECT_NEAR(ball.velocity.z, fixed(23), fixed(0.5));
    EXPECT_EQ(ball.teamkicker[0], &kicker);

    // A header gets its pace from the cross.
    kicker.attributes->skill13 = 8;
    KICK_velocity(nullptr, fixed(20, 0, 0), 0, KickValue::Played, StrikeKind::Lofted);
    KICK_vector(&kicker, planarvector(600, 0), 0, 0, 0, StrikeKind::Header);
    EXPECT_NEAR(ball.velocity.z, fixed(2 + 5.5 + 0.65 * 20), fixed(0.6));

    KICK_vector(&kicker, planarvector(15, 0), 0, 0, 0, StrikeKind::Shot);
    EXPECT_EQ(ball.velocity, Vec3{});
    KICK_flightsteps(&kicker, {}, kFlightTableSteps, 0, StrikeKind::Lofted);
    EXPECT_EQ(ball.velocity, Vec3{});
    KICK_deflect(&kicker, fixed(1, 0, 0), fixed(0.5), KickValue::Rebound);
    EXPECT_EQ(ball.velocity, Vec3{});
}

TEST_F(Kicks, PreviewTheirLanding) {
    const KickLanding landing = KICK_landingpoint(kQuarterTurn, fixed(20), fixed(5));
    EXPECT_NEAR(landing.vector.dx, 983, 25);
    EXPECT_NEAR(landing.apex, 65, 2);
    EXPECT_EQ(KICK_landingpoint(0, fixed(20), fixed(-60)).vector.length, 0);
    EXPECT_GT(KICK_landingpoint(0, fixed(20), fixed(60)).vector.length, 0);
}
