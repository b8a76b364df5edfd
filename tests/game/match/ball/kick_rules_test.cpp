// The kicks that turn what a player wants into a launch, and the tables they read. Numbers come from the flight
// model (drag 235/65536, gravity 12124/65536, dry roll grip 0.98).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "game/match/ball/ball_path.h"
#include "game/match/ball/flight_tables.h"
#include "game/match/ball/kick_aim.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/trajectory.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/random.h"
#include "game/match/motion/move_table.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

constexpr int32_t kWhole = kFixedOne;
constexpr MoveId kDivingHeader = MoveId::DivingHeader;
constexpr MoveId kGlancingDivingHeader = MoveId::GlancingDivingHeader;

constexpr double units(int32_t value) {
    return value / 65536.0;
}

class Kicking : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        TRAJ_setweather(1);
        ball.holder = nullptr;
        BALL_place({});
    }
};

// Up to 480 the pass rolls, to arrive at 9 a tick: 480 takes 35.93 ticks, struck at 9.6 / (1 - 0.98^35) = 18.94.
// Either way it goes without spin, whatever spin the ball had.
TEST_F(Kicking, AShortPassRollsAndALongerOneIsLofted) {
    MatchPlayer& p = player(0, 5);
    struct Case {
        const char* name;
        int32_t distance;
        bool lofted;
    } const cases[] = {{"exactly 480 rolls", 480, false}, {"481 goes in the air", 481, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.spin = 3000;
        KICK_tablepass(&p, {c.distance, 0, c.distance, 0});
        EXPECT_EQ(ball.flags.has(BallFlag::TableKick), c.lofted);
        EXPECT_EQ(ball.path.launchspin, 0);
        EXPECT_EQ(ball.target, (Vec3{0, 0, c.distance}));
        EXPECT_EQ(ball.kicker, &p);
        EXPECT_EQ(ball.kickkind, StrikeKind::GroundPass);
        if (c.lofted) {
            EXPECT_GT(ball.velocity.y, 0);
        } else {
            EXPECT_EQ(ball.velocity.y, 0);
            EXPECT_EQ(ball.velocity.x, 0);
            EXPECT_NEAR(ball.velocity.z, 18.94 * kWhole, 0.1 * kWhole);
            EXPECT_EQ(ball.arrivalstep, 36);
        }
    }
}

// A ball lifted off the grass is put back on it before the pass.
TEST_F(Kicking, ATablePassIsStruckFromTheGround) {
    BALL_place({0, 30, 0});
    KICK_tablepass(&player(0, 5), {200, 0, 200, 0});
    EXPECT_EQ(ball.path.launchposition.y, 0);
}

TEST_F(Kicking, LoftedPassProfilesComeFromTheirTestFlights) {
    const int32_t speeds[12] = {98304,  131072, 140902, 144179, 147456, 163840,
                                180224, 196608, 212992, 229376, 262144, 294912};
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        const LoftedPass& pass = flighttables.LOFTTABLE[row];
        EXPECT_EQ(pass.verticalSpeed, speeds[row]);
        // The same flight again: (1.0, vy, 0) from the centre spot; the pass arrives seven steps after it starts to
        // roll.
        BALL_place({});
        BALL_launch({kWhole, pass.verticalSpeed, 0}, 0, kBallPathLength);
        ASSERT_NE(ball.path.marks.firstRoll, kNoStep);
        EXPECT_EQ(pass.arrivalStep, ball.path.marks.firstRoll + 7);
        const auto at = BALL_stepposition16(pass.arrivalStep);
        const auto next = BALL_stepposition16(pass.arrivalStep + 1);
        ASSERT_TRUE(at && next);
        EXPECT_EQ(pass.reach, at->position.x);
        EXPECT_EQ(pass.maxDistance, fixmul(9, fixdiv(at->position.x, next->position.x - at->position.x)));
    }
}

// A lofted pass takes the first profile that carries at least its distance, and the longest when none does: 1.5 up
// just past the roll's limit, 4.5 for any pass beyond the last profile's reach.
TEST_F(Kicking, ALoftedPassTakesTheFirstProfileLongEnough) {
    const auto& table = flighttables.LOFTTABLE;
    struct Case {
        const char* name;
        int32_t distance;
        int row;
        int32_t verticalSpeed;
    } const cases[] = {
        {"just past a roll", 481, 0, 98304},
        {"at the first profile's reach", table[0].maxDistance, 0, 98304},
        {"a unit beyond it", table[0].maxDistance + 1, 1, 131072},
        {"at the longest profile's reach", table[11].maxDistance, 11, 294912},
        {"beyond every profile", table[11].maxDistance + 1, 11, 294912},
        {"far beyond every profile", 6000, 11, 294912},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        KICK_tablepass(&player(0, 5), {c.distance, 0, c.distance, 0});
        EXPECT_NEAR(ball.velocity.y, c.verticalSpeed, 1);
        EXPECT_EQ(ball.arrivalstep, table[c.row].arrivalStep);
    }
}

// A roll that would need more than 30 a tick is struck at 35; 100 units in 50 ticks needs 2 / (1 - 0.98^50) = 3.146.
// A roll has no spin.
TEST_F(Kicking, RollingPassesAreStruckForTheirTicks) {
    struct Case {
        const char* name;
        int32_t distance, ticks;
        int32_t speed, tolerance;
    } const cases[] = {
        {"too fast is struck at 35", 2000, 10, 35 * kWhole, 0},
        {"within the limit", 100, 50, 206160, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.spin = -3000;
        KICK_rollto(&player(0, 5), {0, 0, c.distance}, c.ticks, StrikeKind::GroundPass);
        EXPECT_EQ(ball.path.launchspin, 0);
        EXPECT_EQ(ball.velocity.x, 0);
        EXPECT_EQ(ball.velocity.y, 0);
        EXPECT_NEAR(ball.velocity.z, c.speed, c.tolerance);
        EXPECT_EQ(ball.arrivalstep, c.ticks);
        EXPECT_EQ(ball.target, (Vec3{0, 0, c.distance}));
    }
}

// 100 along the ground in 30 ticks: 100 * 0.02 / (1 - 0.98^30) = 4.40; in 3 ticks 34.01, more than 30 allows. Ticks
// are whole.
TEST_F(Kicking, ARollingAimIsStruckAt35OverItsLimit) {
    struct Row {
        const char* name;
        int32_t ticks;
        double limit;
        double speed;
        bool limited;
    } const rows[] = {
        {"100 in 30 ticks", 30, 30, 4.400, false},
        {"100 in 3 ticks is over the limit and struck at 35", 3, 30, 35.0, true},
        {"the same under a higher limit", 3, 34.5, 34.01, false},
        {"just over a limit below it", 3, 33.5, 35.0, true},
        {"wanted in no time: 15", 0, 30, 15.0, false},
    };
    for (const Row& row : rows) {
        const KickAim aim = KICK_aimroll(fixed(0, 0, 0), fixed(0, 0, 100), row.ticks, fixed(row.limit));
        EXPECT_NEAR(units(aim.velocity.z), row.speed, row.speed * 0.01) << row.name;
        EXPECT_EQ(aim.velocity.x, 0) << row.name;
        EXPECT_EQ(aim.velocity.y, 0) << row.name;
        EXPECT_EQ(aim.limited, row.limited) << row.name;
    }
    const KickAim diagonal = KICK_aimroll(fixed(10, 0, 10), fixed(110, 0, 110), 30, fixed(30));
    EXPECT_NEAR(units(diagonal.velocity.x), units(diagonal.velocity.z), 0.05) << "along the diagonal to the target";
    EXPECT_GT(diagonal.velocity.x, 0);
}

TEST_F(Kicking, StepsOutsideTheTablesLaunchNothing) {
    const Vec3 from{};
    const Vec3 to{0, 0, 1000 * kWhole};
    struct Case {
        int32_t steps;
        bool moves;
    } const cases[] = {{-1, false}, {319, true}, {320, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const KickAim aim = KICK_aimsteps(from, to, 0, c.steps);
        EXPECT_EQ(aim.velocity != Vec3{}, c.moves);
        // Outside the tables; or at 319, where staying up so long needs a lift of 34.9, held to 25.
        EXPECT_TRUE(aim.limited);
    }
}

TEST_F(Kicking, AFlightTooFastForItsStepsIsCappedAt35) {
    const KickAim aim = KICK_aimsteps({}, {5000 * kWhole, 0, 0}, 0, 10);
    EXPECT_TRUE(aim.limited);
    EXPECT_EQ(aim.velocity.x, 35 * kWhole);
    EXPECT_EQ(aim.velocity.z, 0);
    const KickAim steep = KICK_aimsteps({}, fixed(0, 2000, 10), 0, 10);
    EXPECT_EQ(steep.velocity.y, 25 * kWhole) << "no steeper than 25";
    EXPECT_TRUE(steep.limited);
}

TEST_F(Kicking, StepsForASpeedComeFromTheReachTable) {
    EXPECT_EQ(KICK_stepsfor(kWhole, 30 * kWhole), 1);             // faster than the first step's reach
    EXPECT_EQ(KICK_stepsfor(10000 * kWhole, kWhole / 100), 319);  // slower than the last
    EXPECT_EQ(KICK_stepsfor(kWhole, flighttables.REACHTABLE[100]), 100);
    EXPECT_EQ(KICK_stepsfor(kWhole, flighttables.REACHTABLE[250]), 250);
    // From the reach table's recipe: 28 units after 30 steps, 22.7 after 44, 33 after 36 (to a step either way).
    struct Row {
        const char* name;
        double distance;
        double speed;
        int32_t steps;
    } const rows[] = {
        {"300 at the speed that takes 30 steps", 300, 702000 / 65536.0, 30},
        {"1000 at 25", 1000, 25, 44},
        {"1000 at 30", 1000, 30, 36},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(KICK_stepsfor(fixed(row.distance), fixed(row.speed)), row.steps, 1) << row.name;
    }
}

// The reach after 30 steps is 28 whole units, so 300 in 30 steps needs 300 * 2340 / 65536 = 10.71 and a lift of 2.73
// to be down again. Spin 3000 curls the ball by 3000 * 18351 / 65536 = 840 65536ths of a turn in 30 steps, so it is
// aimed that far the other way: 10.71 at -0.0806 radians.
TEST_F(Kicking, AFlightInStepsIsAimedOffByItsCurl) {
    struct Row {
        const char* name;
        int32_t spin;
        double vx;
    } const rows[] = {{"spin that curls to the right is aimed left", 3000, -0.862},
                      {"spin that curls to the left is aimed right", -3000, 0.862},
                      {"no spin, straight", 0, 0}};
    for (const Row& row : rows) {
        const KickAim aim = KICK_aimsteps(fixed(0, 0, 0), fixed(0, 0, 300), row.spin, 30);
        EXPECT_NEAR(units(aim.velocity.x), row.vx, 0.05) << row.name;
        EXPECT_NEAR(units(aim.velocity.z), row.spin == 0 ? 10.71 : 10.677, 0.1) << row.name;
        EXPECT_NEAR(units(aim.velocity.y), 2.73, 0.05) << row.name;
        EXPECT_FALSE(aim.limited) << row.name;
    }
}

// Whole units covered after i steps by the unit kick (the length truncated): 1 after one and two, 8 after 9, 28 after
// 30, 50 after 56, 189 after 319; entries 65536 / d. The curl of a ball struck at 4.0 with spin -1000, in whole
// 65536ths of a turn, over -1000 and times 65536: one 65536th of a turn is 65.5 in the table.
TEST_F(Kicking, TheReachAndCurlTablesFollowAUnitKick) {
    struct Row {
        int32_t step;
        uint16_t reach;
    } const rows[] = {{0, 0}, {1, 0xFFFF}, {2, 0xFFFF}, {9, 8192}, {30, 2340}, {56, 1310}, {319, 346}};
    for (const Row& row : rows) {
        EXPECT_EQ(flighttables.REACHTABLE[static_cast<size_t>(row.step)], row.reach) << row.step;
    }
    struct Curve {
        int32_t step;
        double entry;
        double slack;
    } const curves[] = {{1, 0, 100}, {10, 6681, 100}, {30, 18351, 100}, {60, 30000, 1000}, {100, 39435, 100}};
    for (const Curve& row : curves) {
        EXPECT_NEAR(flighttables.CURVETABLE[static_cast<size_t>(row.step)], row.entry, row.slack) << row.step;
    }
}

// A flight for a number of steps reaches its target then, and a curled one is aimed off so that it curls back onto it.
// The reach table counts whole units of the unit flight's 37.33 after 40 steps, 37, so the ball runs to 1008.
TEST_F(Kicking, AKickForStepsArrivesOnItsTargetEvenWhenCurled) {
    for (const int32_t spin : {0, 1000, -1000}) {
        SCOPED_TRACE(spin);
        BALL_place({});
        KICK_flightsteps(&player(0, 5), {0, 0, 1000}, 40, spin, StrikeKind::Lofted);
        const auto arrival = BALL_stepposition(39);  // after the fortieth tick
        ASSERT_TRUE(arrival);
        EXPECT_NEAR(arrival->position.x, 0, 5);
        EXPECT_NEAR(arrival->position.z, 1008, 2);
        EXPECT_LE(arrival->position.y, 2);
        EXPECT_GT(ball.apexheight, 20);
    }
}

// A flight through an apex of 200 peaks there and comes down on the target.
TEST_F(Kicking, AKickThroughAnApexPeaksThereAndLandsOnTheTarget) {
    BALL_place({});
    KICK_flightapex(&player(0, 5), {0, 0, 1500}, 0, 200, false, StrikeKind::Lofted);
    Vec3 far;
    BALL_positionahead(kBallPathLength, PathReach::Extend, far);  // the whole flight, past its landing
    EXPECT_NEAR(ball.apexheight, 200, 5);
    ASSERT_NE(ball.path.marks.firstBounce, kNoStep);
    EXPECT_NEAR(ball.target.z, 1500, 30);
    EXPECT_NEAR(ball.target.x, 0, 3);
}

// A flight at about a speed keeps it and lands on the target.
TEST_F(Kicking, AKickAtASpeedKeepsItAndLandsOnTheTarget) {
    BALL_place({});
    KICK_flightspeed(&player(0, 5), {0, 0, 1500}, 20 * kWhole, 0, StrikeKind::Lofted);
    Vec3 far;
    BALL_positionahead(kBallPathLength, PathReach::Extend, far);
    EXPECT_NEAR(ball.speed, 20 * kWhole, kWhole / 2);
    ASSERT_NE(ball.path.marks.firstBounce, kNoStep);
    EXPECT_NEAR(ball.target.z, 1500, 30);
}

TEST_F(Kicking, AKickAlongAShortVectorOnlyStopsTheBall) {
    struct Case {
        int32_t distance;
        bool moves;
    } const cases[] = {{15, false}, {16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        BALL_place({});
        KICK_vector(&player(0, 5), {c.distance, 0, c.distance, 0}, 0, 0, 0, StrikeKind::Shot);
        EXPECT_EQ(ball.velocity != Vec3{}, c.moves);
        EXPECT_EQ(ball.path.atrest, !c.moves);
    }
}

// Only a lob that needs more than the limits allow together is cut down: one that needs exactly that much is struck
// as aimed, and a limit a hair lower counts as cut (the approximate root of a share just under 1 is above 1, so the
// speed itself need not fall).
TEST_F(Kicking, ALobAtExactlyTheLimitsIsStruckAsAimed) {
    const Vec3 target = {0, 0, 600 * kWhole};
    const KickAim aimed = KICK_aimapex({}, target, 0, 200 * kWhole, false, {});
    ASSERT_FALSE(aimed.limited);
    ASSERT_EQ(aimed.velocity.x, 0);
    const KickAim atLimits =
        KICK_aimapex({}, target, 0, 200 * kWhole, false, {.vertical = aimed.velocity.y, .speed = aimed.velocity.z});
    EXPECT_EQ(atLimits.velocity, aimed.velocity);
    EXPECT_FALSE(atLimits.limited);
    const KickAim beyond =
        KICK_aimapex({}, target, 0, 200 * kWhole, false, {.vertical = aimed.velocity.y, .speed = aimed.velocity.z - 1});
    EXPECT_TRUE(beyond.limited);
}

// Peaking at 100 takes 31.72 ticks from the ground, and a lift of 6.227. It is at 50 after 9.31 and 55.78 ticks, when
// it has covered 8 and 50 units for each unit of speed. Too far, speed and lift are cut back in proportion to the
// limits of 30 and 25, to a length of 39.05 together: over 3000 the uncut speed is 51.69 (38.77 / 0.7501); over 6000 it
// doubles to 103.37, so both are cut by 39.05 / 103.56 = 0.3771, to 38.98 and 2.348.
TEST_F(Kicking, AFlightThroughAnApexMeetsItsTargetRisingOrFalling) {
    struct Row {
        const char* name;
        Vec3 to;
        bool rising;
        double speed;
        double vy;
        bool limited;
    } const rows[] = {
        {"meeting it on the way down", fixed(0, 50, 300), false, 300.0 / 50, 6.227, false},
        {"meeting it on the way up", fixed(0, 50, 300), true, 300.0 / 8, 6.227, false},
        {"too far: speed and lift cut back in proportion", fixed(0, 0, 3000), false, 38.77, 4.671, true},
        {"twice as far: cut back further, to the same limits", fixed(0, 0, 6000), false, 38.98, 2.348, true},
    };
    for (const Row& row : rows) {
        const KickAim aim = KICK_aimapex(fixed(0, 0, 0), row.to, 0, fixed(100), row.rising, {});
        EXPECT_NEAR(units(aim.velocity.z), row.speed, row.speed * 0.015) << row.name;
        EXPECT_NEAR(units(aim.velocity.y), row.vy, 0.07) << row.name;
        EXPECT_EQ(aim.limited, row.limited) << row.name;
    }
    const KickAim low = KICK_aimapex(fixed(0, 50, 0), fixed(0, 0, 300), 0, fixed(20), false, {});
    const KickAim lifted = KICK_aimapex(fixed(0, 50, 0), fixed(0, 0, 300), 0, fixed(54), false, {});
    EXPECT_EQ(low.velocity, lifted.velocity) << "an apex below the ball is taken 4 above it";
}

// Up at 4: apex 43.06, down again after 43.13 ticks, when a unit of speed has covered 39; up at 6: 93.2, 63.46, 56.
// Where the text leaves a figure open (the apex of a kick struck downwards, the reach of a flight longer than the
// reach table), the row says only what is certain: no length when it never leaves the ground, some length when it does.
TEST_F(Kicking, AKickFromTheGroundLandsWhereItsReachSays) {
    struct Row {
        const char* name;
        int32_t direction;
        double speed, vy;
        std::optional<int32_t> apex;
        int32_t apexSlack;
        int32_t dx;
        std::optional<int32_t> dz;  // none: only that it lands some way along its direction
        int32_t reachSlack;
    } const rows[] = {
        {"straight up the pitch at 4", 0, 10, 4.0, 43, 1, 0, 390, 2},
        {"a quarter turn across at 4", 256, 10, 4.0, 43, 1, 390, 0, 2},
        {"higher at 6", 0, 10, 6.0, 93, 1, 0, 560, 2},
        {"a quarter turn across at 20, rising at 5", kQuarterTurn, 20, 5.0, 65, 2, 983, 0, 25},
        {"struck downwards it never lands away", 0, 20, -60.0, std::nullopt, 0, 0, 0, 0},
        {"struck steeply up it lands some way off", 0, 20, 60.0, std::nullopt, 0, 0, std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const KickLanding landing = KICK_landingpoint(row.direction, fixed(row.speed), fixed(row.vy));
        if (row.apex) {
            EXPECT_NEAR(landing.apex, *row.apex, row.apexSlack);
        }
        EXPECT_NEAR(landing.vector.dx, row.dx, row.reachSlack);
        if (row.dz) {
            EXPECT_NEAR(landing.vector.dz, *row.dz, row.reachSlack);
        } else {
            EXPECT_GT(landing.vector.length, 0);
        }
        if (row.dx == 0 && row.dz == 0) {
            EXPECT_EQ(landing.vector.length, 0);
        }
    }
}

// 1000 at 25 takes 44 steps; asking 40 is held to 30, which takes 36 and goes at 30.29.
TEST_F(Kicking, AFlightAtASpeedIsHeldToItsLimits) {
    KICK_flightspeed(nullptr, {0, 0, 1000}, fixed(40), 0, StrikeKind::Shot);
    EXPECT_NEAR(units(ball.velocity.z), 30.29, 0.1) << "no flight is asked for faster than 30";
    const KickAim slow = KICK_aimspeed(fixed(0, 0, 0), fixed(0, 0, 5000), 0, fixed(5), fixed(25));
    EXPECT_TRUE(slow.offSpeed) << "5 cannot carry it 5000: the longest flight goes at 26.4";
    EXPECT_TRUE(slow.limited) << "and would have to climb at 34.9";
    EXPECT_EQ(slow.velocity.y, fixed(25));
    const KickAim right = KICK_aimspeed(fixed(0, 0, 0), fixed(0, 0, 1000), 0, fixed(25), fixed(25));
    EXPECT_FALSE(right.offSpeed) << "24.99 is within half a unit of 25";
    EXPECT_NEAR(units(right.velocity.z), 24.99, 0.05);
}

// A shot as hard as he can over 2000 units goes no faster than his kick power allows, at every level of it.
TEST_F(Kicking, KickPowerLimitsTheHardestShot) {
    MatchPlayer& p = player(0, 9);
    struct Case {
        int32_t power, most;
    } const cases[] = {{0, 20},  {1, 21},  {2, 22},  {3, 23},  {4, 23},  {5, 23},  {6, 24},
                       {7, 24},  {8, 24},  {9, 25},  {10, 26}, {11, 27}, {12, 28}, {13, 29},
                       {14, 29}, {15, 30}, {16, 30}, {17, 30}, {18, 30}, {19, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        p.attributes->skill16 = c.power;
        BALL_place({});
        KICK_vector(&p, {2000, 0, 2000, 0}, 0, 0, 0, StrikeKind::Shot);
        EXPECT_NEAR(ball.speed, c.most * kWhole, kWhole / 2);
    }
}

// The limits are his heading skill / 4 + 5.5 + 0.65 c and 0.4 c + 3, c the incoming ball's approximate speed: with
// the ball still 7.5 and 3.0; a ball at 30 reaches the caps of 23.5 and 10. The root's 0.8 per cent shows at 10.
// Diving at the ball (either diving header) adds 5 to the speed only: at 12 with heading 8, 2 + 5.5 + 7.8 + 5 = 20.3
// and 4.8 + 3 = 7.8.
TEST_F(Kicking, VolleyLimitsGrowWithTheIncomingBall) {
    MatchPlayer& p = player(0, 9);
    struct Case {
        const char* name;
        int32_t heading;
        int32_t speed;
        const MoveId* move;
        int32_t vertical, fastest, slack;
    } const cases[] = {
        {"a still ball", 10, 0, nullptr, 3 * kWhole, 7 * kWhole + kWhole / 2, 0},
        {"a ball at 30 reaches both caps", 10, 30 * kWhole, nullptr, 10 * kWhole, 0x178000, 0},
        {"a ball coming at 10", 8, 10 * kWhole, nullptr, 7 * kWhole, fixed(14.05), fixed(0.1)},
        {"a better header of it", 20, 10 * kWhole, nullptr, 7 * kWhole, fixed(17.05), fixed(0.1)},
        {"a diving header adds 5 to the speed", 8, 12 * kWhole, &kDivingHeader, fixed(7.8), fixed(20.3), fixed(0.1)},
        {"a glancing diving header adds 5 too", 8, 12 * kWhole, &kGlancingDivingHeader, fixed(7.8), fixed(20.3),
         fixed(0.1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.attributes->skill13 = c.heading;
        p.anim.row = c.move != nullptr ? &ANIM_row(*c.move) : nullptr;
        ball.speed = c.speed;
        ball.velocity = {0, 0, c.speed};
        const KickLimits limits = KICK_volleylimits(p);
        EXPECT_NEAR(limits.vertical, c.vertical, c.slack);
        EXPECT_NEAR(limits.speed, c.fastest, c.slack);
    }
}

TEST_F(Kicking, TheKickerIsRecordedAndTheOtherSidesRunnersStop) {
    MatchPlayer& striker = player(0, 5);
    MatchTeam& own = *striker.team;
    MatchPlayer* mate = own.players[8];
    MatchPlayer* other = own.players[7];
    MatchPlayer* rival = own.opponents->players[4];
    struct Row {
        const char* name;
        MatchPlayer* restartKicker;
        MatchPlayer* runner;
        MatchPlayer* passTarget;
        MatchPlayer* restartKickerAfter;
        MatchPlayer* runnerAfter;
    } const rows[] = {
        {"a restart's taker is forgotten once another kicks", mate, nullptr, nullptr, nullptr, nullptr},
        {"but not when he kicks again", &striker, nullptr, nullptr, &striker, nullptr},
        {"a team-mate called to run is called off", nullptr, mate, other, nullptr, nullptr},
        {"and so is one when no pass is meant", nullptr, mate, nullptr, nullptr, nullptr},
        {"unless he is the one the pass is for", nullptr, mate, mate, nullptr, mate},
        {"or the kicker himself", nullptr, &striker, other, nullptr, &striker},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        enginestate.lastRestartKicker = row.restartKicker;
        own.runner = row.runner;
        own.passTarget = row.passTarget;
        own.opponents->caller = rival;
        own.opponents->runner = rival;
        KICK_setkicker(striker, StrikeKind::Lofted);
        EXPECT_EQ(enginestate.lastRestartKicker, row.restartKickerAfter);
        EXPECT_EQ(own.runner, row.runnerAfter);
        EXPECT_EQ(own.opponents->caller, nullptr) << "the other side's one-two is off";
        EXPECT_EQ(own.opponents->runner, nullptr);
        EXPECT_EQ(ball.kicker, &striker);
        EXPECT_EQ(ball.teamkicker[static_cast<size_t>(own.index)], &striker);
        EXPECT_EQ(ball.kickkind, StrikeKind::Lofted);
    }
}

// A kick at a given velocity launches it as it is, with its spin, and records who kicked it, how and for what; its
// path is foreseen 60 steps ahead.
TEST_F(Kicking, AKickAtAVelocityKeepsItAndRecordsItsKicker) {
    MatchPlayer& p = player(0, 5);
    KICK_velocity(&p, fixed(1, 2, 3), 300, KickValue::Rebound, StrikeKind::Volley);
    EXPECT_EQ(ball.velocity, fixed(1, 2, 3));
    EXPECT_EQ(ball.spin, 300);
    EXPECT_EQ(ball.kicker, &p);
    EXPECT_EQ(ball.teamkicker[static_cast<size_t>(p.team->index)], &p);
    EXPECT_EQ(ball.kickkind, StrikeKind::Volley);
    EXPECT_EQ(ball.kickvalue, KickValue::Rebound);
    EXPECT_EQ(ball.path.step, 60);
}

// The rebound draws: the vertical range (below 86 only), the angle, its sign (below 85 only), the speed, the direction.
TEST_F(Kicking, ARandomReboundDrawsByTheBallsHeight) {
    MatchPlayer& p = player(1, 3);
    struct Case {
        int32_t height;
        int draws;
    } const cases[] = {{86, 3}, {85, 4}, {84, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        BALL_place({0, c.height, 0});
        ball.velocity = {0, -kWhole, kWhole};
        ball.speed = kWhole;
        seedmatchrandom(99);
        KICK_randomdeflect(p);
        const uint16_t next = matchrandom();
        seedmatchrandom(99);
        for (int i = 0; i < c.draws; ++i) matchrandom();
        EXPECT_EQ(next, matchrandom());
        EXPECT_EQ(ball.kicker, &p);
        EXPECT_EQ(ball.kickvalue, KickValue::Rebound);
        EXPECT_EQ(ball.kickkind, StrikeKind::Deflection);
    }
}

// A glance off an outfield player ends the set piece's takers (the throw-in taker and the penalty kicker, the same two
// that taking the ball ends); off a goalkeeper they stay.
TEST_F(Kicking, AGlanceOffAnOutfieldPlayerEndsTheSetPiecesTakers) {
    MatchPlayer* keeper = nullptr;
    for (MatchPlayer* candidate : matchteams[1].players) {
        if (candidate != nullptr && candidate->isGoalkeeper()) keeper = candidate;
    }
    ASSERT_NE(keeper, nullptr);
    struct Row {
        const char* name;
        MatchPlayer* body;
        bool cleared;
    } const rows[] = {{"off an outfield player", &player(1, 3), true}, {"off a goalkeeper", keeper, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.body->isGoalkeeper(), row.cleared);
        enginestate.throwInTaker = &player(0, 7);
        enginestate.penaltyKicker = &player(0, 8);
        BALL_place({0, 40, 0});
        ball.velocity = {0, -kWhole, kWhole};
        ball.speed = kWhole;
        KICK_randomdeflect(*row.body);
        EXPECT_EQ(enginestate.throwInTaker, row.cleared ? nullptr : &player(0, 7));
        EXPECT_EQ(enginestate.penaltyKicker, row.cleared ? nullptr : &player(0, 8));
    }
}

// A ball coming straight back off a normal facing it, at half its length of 10.
TEST_F(Kicking, ADeflectionMirrorsTheBallAndScalesIt) {
    MatchPlayer& p = player(1, 3);
    ball.velocity = {0, 0, -10 * kWhole};
    ball.flags.set(BallFlag::Rebound);
    KICK_deflect(&p, {0, 0, kWhole}, kWhole / 2, KickValue::Rebound);
    EXPECT_EQ(ball.velocity.x, 0);
    EXPECT_EQ(ball.velocity.y, 0);
    EXPECT_NEAR(ball.velocity.z, 5 * kWhole, kWhole / 10);
    EXPECT_FALSE(ball.flags.has(BallFlag::Rebound));
    EXPECT_EQ(ball.kickvalue, KickValue::Rebound);
    EXPECT_EQ(ball.kicker, &p);

    // Slanting down onto an upward normal, it comes off mirrored at half its speed: (3, -4) becomes (1.5, 2).
    BALL_place({0, 50, 0});
    ball.velocity = fixed(3, -4, 0);
    KICK_deflect(&p, {0, kWhole, 0}, kWhole / 2, KickValue::Rebound);
    EXPECT_NEAR(units(ball.velocity.x), 1.5, 0.05);
    EXPECT_NEAR(units(ball.velocity.y), 2.0, 0.05);
    EXPECT_EQ(ball.kickkind, StrikeKind::Deflection);

    // A ball at rest has nothing to mirror, and stays at rest.
    BALL_place({});
    KICK_deflect(&p, {kWhole, 0, 0}, kWhole / 2, KickValue::Rebound);
    EXPECT_EQ(ball.velocity, Vec3{});
}

// Below 8 the push is along the grass, rising or falling; higher, it keeps its rise or fall up to 6 a tick. Pushed at
// 100 of 1024 of a turn (35.16 degrees), 5 a tick goes 5 sin = 2.879 across and 5 cos = 4.088 along.
TEST_F(Kicking, APushKeepsALimitedFall) {
    struct Case {
        const char* name;
        int32_t height;
        int32_t vyBefore;
        int32_t direction;
        int32_t startY;
        Vec3 velocity;
        int32_t slack;  // on x and z
    } const cases[] = {
        {"falling below 8 it goes along the grass", 7, -10 * kWhole, 0, 0, {0, 0, 5 * kWhole}, 0},
        {"rising below 8 it goes along the grass too", 7, 3 * kWhole, 0, 0, {0, 0, 5 * kWhole}, 0},
        {"at 8 a fast fall is held to 6", 8, -10 * kWhole, 0, 8 * kWhole, {0, -6 * kWhole, 5 * kWhole}, 0},
        {"at 8 a fast rise is held to 6", 8, 9 * kWhole, 0, 8 * kWhole, {0, 6 * kWhole, 5 * kWhole}, 0},
        {"higher a fast fall is held to 6", 20, -10 * kWhole, 0, 20 * kWhole, {0, -6 * kWhole, 5 * kWhole}, 0},
        {"a slow rise is kept", 20, 2 * kWhole, 0, 20 * kWhole, {0, 2 * kWhole, 5 * kWhole}, 0},
        {"a quarter turn pushes it along x",
         20,
         2 * kWhole,
         256,
         20 * kWhole,
         {5 * kWhole, 2 * kWhole, 0},
         fixed(0.01)},
        {"at 100 of a turn it goes by its sine and cosine", 20, 2 * kWhole, 100, 20 * kWhole, fixed(2.879, 2, 4.088),
         fixed(0.01)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, c.height, 0});
        ball.velocity = {kWhole, c.vyBefore, 0};
        KICK_push(&player(0, 5), c.direction, 5 * kWhole);
        EXPECT_EQ(ball.path.launchposition.y, c.startY);
        const Vec3& v = ball.path.launchvelocity;
        EXPECT_NEAR(v.x, c.velocity.x, c.slack);
        EXPECT_EQ(v.y, c.velocity.y);
        EXPECT_NEAR(v.z, c.velocity.z, c.slack);
        EXPECT_EQ(ball.velocity, v);
        EXPECT_EQ(ball.position.y, c.startY >> 16);
        EXPECT_EQ(ball.path.step, 5);
        EXPECT_EQ(ball.kickkind, StrikeKind::GroundPass);
        EXPECT_EQ(ball.kicker, &player(0, 5));
    }
}

TEST_F(Kicking, StoppingTheBallLeavesItAtRest) {
    launchFrom({100, 0, 100}, {5 * kWhole, 0, 0});
    ball.spin = 3000;
    ball.kicker = &player(0, 5);
    KICK_stop();
    EXPECT_EQ(ball.velocity, Vec3{});
    EXPECT_EQ(ball.spin, 0);
    EXPECT_TRUE(ball.path.atrest);
    EXPECT_EQ(ball.position, (Vec3{100, 0, 100}));
    EXPECT_EQ(ball.kicker, nullptr) << "placing the ball clears the kicker, and a stop names none";
}

// A ball dropping onto a player's head (106 above his feet) bounces up at half its fall; whatever the draws, the
// rebound goes back the way the ball came, within a quarter turn, no faster than 0.4 of its speed plus 2.0, and
// without spin.
TEST_F(Kicking, ARandomReboundGoesBackTheWayItCame) {
    MatchPlayer& p = player(1, 3);
    ASSERT_EQ(p.pos().y, 0);
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        BALL_place({0, 106, 0});
        ball.velocity = {0, -2 * kWhole, 5 * kWhole};
        ball.speed = 5 * kWhole;
        ball.spin = 3000;
        seedmatchrandom(seed);
        KICK_randomdeflect(p);
        EXPECT_EQ(ball.path.launchspin, 0);
        const Vec3 v = ball.path.launchvelocity;
        EXPECT_EQ(v.y, kWhole);
        const int32_t away = foldangle(vectorangle(v.x, v.z) - kHalfTurn);
        EXPECT_LE(std::abs(away), kQuarterTurn);
        EXPECT_LE(octagonallength(v.x, v.z), (2 * kWhole + 2 * kWhole) * 112 / 100);
    }
    BALL_place({0, 140, 0});
    ball.velocity = {0, -2 * kWhole, 5 * kWhole};
    ball.speed = 5 * kWhole;
    KICK_randomdeflect(p);
    EXPECT_EQ(ball.path.launchvelocity.y, kWhole) << "higher still it bounces up at half its fall";
    int halved = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        BALL_place({0, 105, 0});
        ball.velocity = {0, -2 * kWhole, 5 * kWhole};
        ball.speed = 5 * kWhole;
        seedmatchrandom(seed);
        KICK_randomdeflect(p);
        if (ball.path.launchvelocity.y == kWhole) ++halved;
    }
    EXPECT_LT(halved, 20) << "below 106 the rise is drawn, not half the fall";
}

// Along a vector with an apex, to a target 50 high: as the flight through an apex of 100 on the way down; a ground pass
// and a back-heel along a vector go as table passes; a flight in steps keeps its curl; a flight through an apex on the
// way up meets the target at 8 units a unit of speed; a header is held to the limits of a ball met first time.
TEST_F(Kicking, EachKickGoesThroughItsAim) {
    MatchPlayer& p = player(0, 5);
    p.attributes->skill16 = 19;
    KICK_vector(&p, {300, 0, 300, 0}, 100, 50, 0, StrikeKind::Shot);
    EXPECT_NEAR(units(ball.velocity.z), 6.0, 0.1);
    EXPECT_NEAR(units(ball.velocity.y), 6.227, 0.07);
    EXPECT_NEAR(ball.apexheight, 100, 3);
    EXPECT_EQ(ball.kickkind, StrikeKind::Shot);

    for (StrikeKind kind : {StrikeKind::GroundPass, StrikeKind::BackHeel}) {
        SCOPED_TRACE(static_cast<int>(kind));
        BALL_place({});
        KICK_vector(&p, {300, 300, 0, 256}, 40, 0, 0, kind);
        EXPECT_EQ(ball.velocity.y, 0);
        EXPECT_EQ(ball.target, (Vec3{300, 0, 0}));
    }

    BALL_place({});
    KICK_flightsteps(&p, {0, 0, 300}, 30, 3000, StrikeKind::Lofted);
    EXPECT_NEAR(units(ball.velocity.z), 10.677, 0.1);
    EXPECT_NEAR(units(ball.velocity.x), -0.862, 0.05);
    EXPECT_NEAR(units(ball.velocity.y), 2.73, 0.05);
    EXPECT_EQ(ball.spin, 3000);

    BALL_place({});
    KICK_flightapex(&p, {0, 50, 300}, 0, 100, true, StrikeKind::Lofted);
    EXPECT_NEAR(units(ball.velocity.z), 37.5, 0.6);

    // A header along a vector takes its pace from the ball he meets: a cross at 20 and heading 8 give 2 + 5.5 + 13.
    BALL_place({});
    p.attributes->skill13 = 8;
    KICK_velocity(nullptr, fixed(20, 0, 0), 0, KickValue::Played, StrikeKind::Lofted);
    KICK_vector(&p, {600, 0, 600, 0}, 0, 0, 0, StrikeKind::Header);
    EXPECT_NEAR(units(ball.velocity.z), 20.5, 0.6);
}

}  // namespace
