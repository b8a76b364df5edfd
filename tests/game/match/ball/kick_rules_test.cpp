// The kicks that turn what a player wants into a launch, and the tables they read. Numbers come from the flight
// model (drag 235/65536, gravity 12124/65536, dry roll grip 0.98).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "game/match/ball/ball_path.h"
#include "game/match/ball/flight_tables.h"
#include "game/match/ball/kick_aim.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/random.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

constexpr int32_t kWhole = kFixedOne;

class Kicking : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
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
        if (!c.moves) {
            EXPECT_TRUE(aim.limited);
        }
    }
}

TEST_F(Kicking, AFlightTooFastForItsStepsIsCappedAt35) {
    const KickAim aim = KICK_aimsteps({}, {5000 * kWhole, 0, 0}, 0, 10);
    EXPECT_TRUE(aim.limited);
    EXPECT_EQ(aim.velocity.x, 35 * kWhole);
    EXPECT_EQ(aim.velocity.z, 0);
}

TEST_F(Kicking, StepsForASpeedComeFromTheReachTable) {
    EXPECT_EQ(KICK_stepsfor(kWhole, 30 * kWhole), 1);             // faster than the first step's reach
    EXPECT_EQ(KICK_stepsfor(10000 * kWhole, kWhole / 100), 319);  // slower than the last
    EXPECT_EQ(KICK_stepsfor(kWhole, flighttables.REACHTABLE[100]), 100);
    EXPECT_EQ(KICK_stepsfor(kWhole, flighttables.REACHTABLE[250]), 250);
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

// With the ball still, the limits are his heading skill / 4 + 5.5 and 3.0; a ball at 30 reaches the caps.
TEST_F(Kicking, VolleyLimitsGrowWithTheIncomingBall) {
    MatchPlayer& p = player(0, 9);
    p.attributes->skill13 = 10;
    struct Case {
        const char* name;
        int32_t speed;
        int32_t vertical, fastest;
    } const cases[] = {
        {"a still ball", 0, 3 * kWhole, 7 * kWhole + kWhole / 2},
        {"a ball at 30 reaches both caps", 30 * kWhole, 10 * kWhole, 0x178000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball.speed = c.speed;
        ball.velocity = {0, 0, c.speed};
        const KickLimits limits = KICK_volleylimits(p);
        EXPECT_EQ(limits.vertical, c.vertical);
        EXPECT_EQ(limits.speed, c.fastest);
    }
}

TEST_F(Kicking, TheKickerIsRecordedAndTheOtherSidesRunnersStop) {
    MatchPlayer& p = player(0, 5);
    MatchTeam& ours = matchteams[0];
    MatchTeam& theirs = matchteams[1];
    theirs.caller = &player(1, 4);
    theirs.runner = &player(1, 5);
    ours.runner = &player(0, 7);
    ours.passTarget = nullptr;
    enginestate.lastRestartKicker = &player(0, 2);
    KICK_setkicker(p, StrikeKind::Volley);
    EXPECT_EQ(ball.kicker, &p);
    EXPECT_EQ(ball.teamkicker[0], &p);
    EXPECT_EQ(ball.kickkind, StrikeKind::Volley);
    EXPECT_EQ(theirs.caller, nullptr);
    EXPECT_EQ(theirs.runner, nullptr);
    EXPECT_EQ(ours.runner, nullptr);
    EXPECT_EQ(enginestate.lastRestartKicker, nullptr);
}

TEST_F(Kicking, TheKickersOwnRunnerKeepsRunningForThePass) {
    MatchPlayer& p = player(0, 5);
    MatchTeam& ours = matchteams[0];
    ours.runner = &player(0, 7);
    ours.passTarget = &player(0, 7);
    enginestate.lastRestartKicker = &p;
    KICK_setkicker(p, StrikeKind::GroundPass);
    EXPECT_EQ(ours.runner, &player(0, 7));
    EXPECT_EQ(enginestate.lastRestartKicker, &p);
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
}

// Below 8 the push is along the grass; higher, it keeps its fall up to 6 a tick.
TEST_F(Kicking, APushKeepsALimitedFall) {
    struct Case {
        int32_t height;
        int32_t startY, vy;
    } const cases[] = {{7, 0, 0}, {8, 8 * kWhole, -6 * kWhole}, {20, 20 * kWhole, -6 * kWhole}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        BALL_place({0, c.height, 0});
        ball.velocity = {0, -10 * kWhole, 0};
        KICK_push(&player(0, 5), 0, 5 * kWhole);
        EXPECT_EQ(ball.path.launchposition.y, c.startY);
        EXPECT_EQ(ball.path.launchvelocity, (Vec3{0, c.vy, 5 * kWhole}));
        EXPECT_EQ(ball.path.step, 5);
        EXPECT_EQ(ball.kickkind, StrikeKind::GroundPass);
    }
}

TEST_F(Kicking, StoppingTheBallLeavesItAtRest) {
    launchFrom({100, 0, 100}, {5 * kWhole, 0, 0});
    ball.spin = 3000;
    KICK_stop();
    EXPECT_EQ(ball.velocity, Vec3{});
    EXPECT_EQ(ball.spin, 0);
    EXPECT_TRUE(ball.path.atrest);
    EXPECT_EQ(ball.position, (Vec3{100, 0, 100}));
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
}

}  // namespace
