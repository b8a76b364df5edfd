/*
 * Kicks a ball from one fixed spot, runs the match's own ticks and checks where it goes, so kicks
 * are judged by their real flight as well as by the values they leave on the ball. Targets are
 * laid out from that spot along a single direction. A helper flies a kick to its first bounce and
 * puts the ball back, so tests can chain kicks. The rebound tests instead record the random
 * numbers that follow a seed, then reseed so that the deflection takes those same numbers.
 */
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/match/ball/flight_tables.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

constexpr Vec3 kStart = {-600, 0, -1300};
// A full turn is 1024 units, so 70 is about 25 degrees and targets differ from the start in both x
// and z.
constexpr int32_t kDirection = 70;
constexpr int32_t kSpins[] = {0, 4000, -8000};

Vec3 targetAt(int32_t distance, int32_t height) {
    return pointatangle(kStart, distance, kDirection) + Vec3{0, height, 0};
}

// A whole step at the hardest kick, and a share of the distance for the tables' rounding.
int32_t toleranceAt(int32_t distance) {
    // Whole-number division: 200 away allows 16 + 5 = 21, and 2400 away allows 76.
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
        // If the ball already has a contact, no tick runs and this value comes back, which fails
        // any tolerance.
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
    // Even no distance at all takes one step; at the other end, a kick too slow for its distance
    // is held to the last step of the tables.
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
    // Covering 1000 in 10 ticks would need an average of 100 a tick, but the launch speed is held
    // to about 35.
    KICK_rollto(nullptr, targetAt(1000, 0), 10, StrikeKind::GroundPass);
    EXPECT_NEAR(vectorlength3({}, toWhole(ball.velocity)), 35, 1);
}

TEST_F(Kicks, ReachTheirTargetsInTheRealFlight) {
    for (const int32_t spin : kSpins) {
        for (const int32_t distance : {200, 500, 1000, 1600, 2400}) {
            for (const int32_t height : {0, 100}) {
                SCOPED_TRACE(testing::Message() << distance << " away, " << height << " high, spin " << spin);
                const Vec3 target = targetAt(distance, height);
                // No placing is needed between these kicks, because closestApproach has just put
                // the ball back at kStart.
                KICK_flightsteps(nullptr, target, 20 + distance / 25, spin, StrikeKind::Lofted);
                EXPECT_LE(closestApproach(target), toleranceAt(distance)) << "by steps";
                // The apex asked for is at least 40 above the target: 65 for a ground target 200
                // away, 440 for one 2400 away and 100 high.
                KICK_flightapex(nullptr, target, spin, height + 40 + distance / 8, false, StrikeKind::Lofted);
                EXPECT_LE(closestApproach(target), toleranceAt(distance)) << "by apex";
                KICK_flightspeed(nullptr, target, fixed(26), spin, StrikeKind::Shot);
                EXPECT_LE(closestApproach(target), toleranceAt(distance)) << "by speed";
            }
        }
    }
    KICK_flightapex(nullptr, targetAt(300, 100), 0, 200, true, StrikeKind::Shot);
    // Read before closestApproach, which flies the ball and then places it again.
    EXPECT_NEAR(ball.apexheight, 200, 8);
    EXPECT_LE(closestApproach(targetAt(300, 100)), toleranceAt(300));
}

TEST_F(Kicks, PassAlongTheGroundOrLoftedSoAsToArriveRolling) {
    // 480 and 481 stand either side of the change from a ground pass to a lofted one.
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

    // A pass of a ball in the air sets it down first, which is one more launch for the keepers to notice.
    for (const int32_t height : {0, 30}) {
        BALL_place(kStart + Vec3{0, height, 0});
        // Read after the ball is placed, so the difference covers the pass alone.
        const int32_t launches = ball.launchcount;
        KICK_tablepass(&player(0, 5), planarvector(300, kDirection));
        EXPECT_EQ(ball.launchcount - launches, height == 0 ? 2 : 3) << height;
        EXPECT_EQ(ball.position.y, 0);
    }
}

namespace {

// A rebound off a body, worked out from the draws that it will take, in the order it takes them.
struct Rebound {
    Vec3 velocity;
    // Doubles as the index of the first number left over, which should be the generator's next
    // one.
    size_t draws = 0;
};

// The order of the draws is part of the result: a body hit at 86 or higher uses 3 of them, at
// exactly 85 it uses 4, and lower down 5.
Rebound expectedRebound(const std::vector<uint16_t>& drawn, const Vec3& velocity, int32_t height, int32_t crown) {
    size_t next = 0;
    int32_t range = height >= 86 ? 85 : drawn[next++] % 85;
    // Vertical speed widens the range by 128 for each whole unit: 85 becomes 213 at a speed of 1,
    // and from 4 upwards the cap of 511 applies.
    range = std::min(range + std::abs(velocity.y) / 512, 511);
    // Drawn before the range is tested, so a range of 0 avoids the division but still uses up a
    // number.
    const uint16_t elevationDraw = drawn[next++];
    int32_t elevation = range == 0 ? 0 : elevationDraw % range;
    if (height < 85 && (drawn[next++] & 1) != 0) elevation = -elevation;
    int32_t upward = 0;
    int32_t level = 0;
    getsincos(elevation, upward, level);
    // 26214 is 0.4 in 16.16, so a level speed of 10 keeps about 4, less the share lost to the
    // elevation. The draw adds less than one whole unit.
    const int32_t speed = fixmul(fixmul(octagonallength(velocity.x, velocity.z), 26214), level) + drawn[next++];
    const bool moving = velocity.x != 0 || velocity.z != 0;
    // A moving ball goes back the way it came, up to a quarter turn either side (-256 to 255). One
    // with no level speed has no heading to reverse, so the draw picks from the whole circle.
    const int32_t direction =
        moving ? vectorangle(-velocity.x, -velocity.z) + (drawn[next++] & 0x1FF) - 256 : drawn[next++] & 0x3FF;
    Vec3 rebound = offsetatangle(speed, direction);
    // A ball falling on to the crown or above bounces up at half its falling speed, so -3 gives
    // 1.5. Otherwise the rise comes from the elevation.
    rebound.y = velocity.y < 0 && height >= crown ? -(velocity.y / 2) : fixmul(speed, upward);
    return {rebound, next};
}

}  // namespace

TEST_F(Kicks, GlanceOffABodyByTheirDraws) {
    constexpr struct {
        const char* name;
        int32_t height;
        Vec3 velocity;
    } kGlances[] = {
        {"high, with the full range", 150, fixed(0, 0, 15)},
        {"just over the low range", 86, fixed(-9, 1, 4)},
        {"at the top of the low range", 85, fixed(9, -1, 4)},
        {"low, up or down", 40, fixed(6, 2, -11)},
        {"along the ground", 0, fixed(0, 0, -20)},
        {"falling steeply", 150, fixed(3, -30, 2)},
        {"dropping on to his head", 106, fixed(2, -3, 8)},
        {"dropping just short of his head", 105, fixed(2, -3, 8)},
        {"dropping straight down", 120, fixed(0, -4, 0)},
    };
    MatchPlayer& body = player(1, 3);
    PLAYER_place(body, Vec3{-600, 0, -1250});
    for (const auto& glance : kGlances) {
        for (const uint32_t seed : {3u, 17u, 90u}) {
            SCOPED_TRACE(testing::Message() << glance.name << ", seed " << seed);
            BALL_place(kStart + Vec3{0, glance.height, 0});
            // Kicked with no kicker and as Played, so the kicker and Rebound checked below must
            // come from the deflection. It also comes before the seeding, so it cannot shift the
            // draws.
            KICK_velocity(nullptr, glance.velocity, 0, KickValue::Played, StrikeKind::Shot);
            seedmatchrandom(seed);
            // Eight leaves room for the longest case, 5 draws, and the one after it.
            std::vector<uint16_t> drawn(8);
            for (uint16_t& draw : drawn) draw = matchrandom();
            seedmatchrandom(seed);

            // With the crown at 106, the rows at heights 106 and 105 fall either side of the head
            // bounce.
            const Rebound expected = expectedRebound(drawn, glance.velocity, glance.height, 106);
            KICK_randomdeflect(body);
            EXPECT_EQ(ball.velocity, expected.velocity);
            EXPECT_EQ(matchrandom(), drawn[expected.draws]) << "draws taken";
            EXPECT_EQ(ball.kicker, &body);
            EXPECT_EQ(ball.kickvalue, KickValue::Rebound);
        }
    }
}

// A low ball that leaves no range for its angle still takes the angle's draw.
TEST_F(Kicks, GlanceTakesEveryDrawEvenWithoutARange) {
    MatchPlayer& body = player(1, 3);
    PLAYER_place(body, Vec3{-600, 0, -1250});
    seedmatchrandom(11);
    int skipped = 0;
    while (matchrandom() % 85 != 0) ++skipped;
    // The loop above has already used the draw that gives a range of 0, so these are the numbers
    // after it.
    std::vector<uint16_t> drawn(6);
    for (uint16_t& draw : drawn) draw = matchrandom();

    BALL_place(kStart + Vec3{0, 30, 0});
    // No vertical speed, or it would widen the range from 0.
    KICK_velocity(nullptr, fixed(0, 0, 12), 0, KickValue::Played, StrikeKind::Shot);
    seedmatchrandom(11);
    // Stops just short of the draw that makes the range 0, leaving it for the deflection to take
    // first.
    for (int draw = 0; draw < skipped; ++draw) matchrandom();
    KICK_randomdeflect(body);
    // After the range draw come elevation, sign, speed and direction, drawn[0] to drawn[3].
    // Skipping the elevation draw would leave drawn[3] next.
    EXPECT_EQ(matchrandom(), drawn[4]);
}
