// The kicks: what each turns a player's wish into, read from the flight tables of a unit kick. The figures of the
// reach table were worked out by hand from its recipe (a ball at 1.0 along the ground, drag 235, spin 1000 decaying by
// 63963): after 30 steps it has covered 28 units, so a flight of 300 in 30 steps needs 300 * 2340 / 65536 = 10.71.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/match/ball/flight_tables.h"
#include "game/match/ball/kick_aim.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/trajectory.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

constexpr double units(int32_t value) {
    return value / 65536.0;
}

class KickCases : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        TRAJ_setweather(1);
    }
    static MatchPlayer& kicker() { return *matchteams[0].players[5]; }
    static double horizontal(const Vec3& v) { return std::sqrt(units(v.x) * units(v.x) + units(v.z) * units(v.z)); }
};

TEST_F(KickCases, RollingPass) {
    // 100 along the ground in 30 ticks: 100 * 0.02 / (1 - 0.98^30) = 4.40; in 3 ticks 34.01, more than it may.
    struct Row {
        const char* name;
        int32_t ticks;  // whole ticks
        double limit;
        double speed;
        bool limited;
    } rows[] = {
        {"100 in 30 ticks", 30, 30, 4.400, false},
        {"100 in 3 ticks is over the limit and struck at 35", 3, 30, 35.0, true},
        {"the same under a higher limit", 3, 34.5, 34.01, false},
        {"just over a limit below it", 3, 33.5, 35.0, true},
        {"wanted in no time: 15", 0, 30, 15.0, false},
    };
    for (const Row& row : rows) {
        KickAim aim = KICK_aimroll(fixed(0, 0, 0), fixed(0, 0, 100), row.ticks, fixed(row.limit));
        EXPECT_NEAR(units(aim.velocity.z), row.speed, row.speed * 0.01) << row.name;
        EXPECT_EQ(aim.velocity.x, 0) << row.name;
        EXPECT_EQ(aim.velocity.y, 0) << row.name;
        EXPECT_EQ(aim.limited, row.limited) << row.name;
    }
    KickAim diagonal = KICK_aimroll(fixed(10, 0, 10), fixed(110, 0, 110), 30, fixed(30));
    EXPECT_NEAR(units(diagonal.velocity.x), units(diagonal.velocity.z), 0.05) << "along the diagonal to the target";
    EXPECT_GT(diagonal.velocity.x, 0);
}

TEST_F(KickCases, FlightInSteps) {
    KickAim aim = KICK_aimsteps(fixed(0, 0, 0), fixed(0, 0, 300), 0, 30);
    EXPECT_NEAR(units(aim.velocity.z), 10.71, 0.15) << "300 in 30 steps";
    EXPECT_NEAR(units(aim.velocity.y), 2.73, 0.05) << "up so that it comes down again after 30";
    EXPECT_FALSE(aim.limited);

    struct Row {
        const char* name;
        int32_t steps;
        bool flies;
    } rows[] = {
        {"319 steps is the longest flight, though it must climb faster than 25 to stay up so long", 319, true},
        {"320 steps is beyond the tables", 320, false},
        {"a negative count", -1, false},
    };
    for (const Row& row : rows) {
        KickAim far = KICK_aimsteps(fixed(0, 0, 0), fixed(0, 0, 300), 0, row.steps);
        EXPECT_EQ(far.velocity == Vec3{}, !row.flies) << row.name;
        EXPECT_TRUE(far.limited) << row.name;
    }

    KickAim fast = KICK_aimsteps(fixed(0, 0, 0), fixed(0, 0, 3000), 0, 10);
    EXPECT_EQ(fast.velocity.z, fixed(35)) << "no faster than 35";
    EXPECT_TRUE(fast.limited);
    KickAim steep = KICK_aimsteps(fixed(0, 0, 0), fixed(0, 2000, 10), 0, 10);
    EXPECT_EQ(steep.velocity.y, fixed(25)) << "no steeper than 25";
    EXPECT_TRUE(steep.limited);
}

TEST_F(KickCases, StepsForASpeed) {
    struct Row {
        const char* name;
        double distance;
        double speed;
        int32_t steps;
    } rows[] = {
        {"faster than the distance: one step", 10, 20, 1},
        {"too slow ever to get there: the longest", 5000, 1, 319},
        {"300 at the speed that takes 30 steps", 300, 702000 / 65536.0, 30},
        {"1000 at 25", 1000, 25, 44},
        {"1000 at 30", 1000, 30, 36},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(KICK_stepsfor(fixed(row.distance), fixed(row.speed)), row.steps, row.steps > 1 ? 1 : 0) << row.name;
    }
}

TEST_F(KickCases, HowHardAPlayerCanKick) {
    // 1000 straight ahead as hard as he can: the speed table's figure, to the nearest step of the reach table.
    struct Row {
        const char* name;
        int32_t power;
        double speed;
    } rows[] = {
        {"the weakest kicks at 20", 0, 19.99},
        {"power 3 no faster than 23", 3, 23.25},
        {"power 9 at 25", 9, 24.99},
        {"power 15 at the 30 that every kick is held to", 15, 30.29},
        {"the strongest also at 30", 19, 30.29},
    };
    for (const Row& row : rows) {
        kicker().attributes->skill16 = row.power;
        BALL_place({0, 0, 0});
        KICK_vector(&kicker(), {1000, 0, 1000, 0}, 0, 0, 0, StrikeKind::Shot);
        EXPECT_NEAR(horizontal(ball.velocity), row.speed, 0.1) << row.name;
    }

    struct Short {
        const char* name;
        int32_t distance;
        bool moves;
    } shorts[] = {{"15 away only stops the ball", 15, false}, {"16 away is kicked", 16, true}};
    for (const Short& row : shorts) {
        BALL_place({0, 0, 0});
        KICK_vector(&kicker(), {row.distance, 0, row.distance, 0}, 0, 0, 0, StrikeKind::Shot);
        EXPECT_EQ(ball.velocity != Vec3{}, row.moves) << row.name;
    }
}

TEST_F(KickCases, FirstTimeLimits) {
    // Speed (heading >> 2) + 5.5 + 0.65 c, at most 23.5; lift 0.4 c + 3, at most 10; c the ball's speed coming in.
    struct Row {
        const char* name;
        int32_t heading;
        double incoming;
        double speed;
        double vertical;
    } rows[] = {
        {"a still ball", 8, 0, 7.5, 3.0},
        {"a ball coming at 10", 8, 10, 14.05, 7.0},
        {"a better header of it", 20, 10, 17.05, 7.0},
        {"a fast ball is held to the caps", 8, 30, 23.5, 10.0},
    };
    for (const Row& row : rows) {
        kicker().attributes->skill13 = row.heading;
        BALL_place({0, 0, 0});
        ball.speed = fixed(row.incoming);
        ball.velocity = {};
        KickLimits limits = KICK_volleylimits(kicker());
        EXPECT_NEAR(units(limits.speed), row.speed, 0.1) << row.name;
        EXPECT_NEAR(units(limits.vertical), row.vertical, 0.1) << row.name;
    }
}

TEST_F(KickCases, PassesFromTheTables) {
    // Up to 480 it rolls, to arrive at 9: 480 takes 35.93 ticks, struck for 35 at 480 * 0.02 / (1 - 0.98^35) = 18.94.
    struct Row {
        const char* name;
        int32_t distance;
        bool lofted;
    } rows[] = {
        {"480 along the ground", 480, false},
        {"481 lofted", 481, true},
        {"a short pass", 100, false},
        {"a long one", 1500, true},
    };
    for (const Row& row : rows) {
        BALL_place({0, 40, 0});
        KICK_tablepass(&kicker(), {row.distance, 0, row.distance, 0});
        EXPECT_EQ(ball.flags.has(BallFlag::TableKick), row.lofted) << row.name;
        EXPECT_EQ(ball.path.launchposition.y, 0) << row.name << ": always from the ground";
        EXPECT_EQ(ball.target, (Vec3{0, 0, row.distance})) << row.name;
        EXPECT_EQ(ball.kickkind, StrikeKind::GroundPass) << row.name;
        EXPECT_EQ(ball.velocity.y > 0, row.lofted) << row.name;
        if (!row.lofted) {
            EXPECT_EQ(ball.velocity.y, 0) << row.name;
        }
    }
    BALL_place({0, 0, 0});
    KICK_tablepass(&kicker(), {480, 0, 480, 0});
    EXPECT_NEAR(units(ball.velocity.z), 18.94, 0.2);
    EXPECT_EQ(ball.arrivalstep, 36) << "35.93 rounded";

    // A lofted pass leaves at one of the table's lifts.
    BALL_place({0, 0, 0});
    KICK_tablepass(&kicker(), {1500, 0, 1500, 0});
    bool known = false;
    for (double lift : {1.5, 2.0, 2.15, 2.2, 2.25, 2.5, 2.75, 3.0, 3.25, 3.5, 4.0, 4.5})
        known = known || ball.velocity.y == fixed(lift);
    EXPECT_TRUE(known) << units(ball.velocity.y);

    // A ground pass and a back-heel along a vector go as table passes.
    for (StrikeKind kind : {StrikeKind::GroundPass, StrikeKind::BackHeel}) {
        BALL_place({0, 0, 0});
        KICK_vector(&kicker(), {300, 300, 0, 256}, 40, 0, 0, kind);
        EXPECT_EQ(ball.velocity.y, 0) << static_cast<int>(kind);
        EXPECT_EQ(ball.target, (Vec3{300, 0, 0})) << static_cast<int>(kind);
    }
}

TEST_F(KickCases, PushAndKicker) {
    BALL_place({0, 5, 0});
    ball.velocity = fixed(0, 3, 0);
    KICK_push(&kicker(), 0, fixed(5));
    EXPECT_EQ(ball.velocity, fixed(0, 0, 5)) << "a low ball is pushed along the ground";
    EXPECT_EQ(ball.position.y, 0);
    EXPECT_EQ(ball.path.step, 5) << "and its path is foreseen for 5 steps";
    EXPECT_EQ(ball.kicker, &kicker());
    EXPECT_EQ(ball.kickkind, StrikeKind::GroundPass);

    struct Row {
        const char* name;
        double vy;
        double kept;
    } rows[] = {{"dropping fast, its fall is held to 6", -10, -6}, {"rising slowly it keeps rising", 2, 2}};
    for (const Row& row : rows) {
        BALL_place({0, 20, 0});
        ball.velocity = fixed(0, row.vy, 0);
        KICK_push(&kicker(), 256, fixed(5));
        EXPECT_EQ(ball.velocity.y, fixed(row.kept)) << row.name;
        EXPECT_NEAR(units(ball.velocity.x), 5, 0.01) << row.name << ": a quarter turn is along x";
    }

    BALL_place({0, 0, 0});
    KICK_velocity(&kicker(), fixed(1, 2, 3), 300, KickValue::Rebound, StrikeKind::Volley);
    EXPECT_EQ(ball.velocity, fixed(1, 2, 3)) << "the velocity as it is given";
    EXPECT_EQ(ball.spin, 300);
    EXPECT_EQ(ball.kicker, &kicker());
    EXPECT_EQ(ball.teamkicker[static_cast<size_t>(kicker().team->index)], &kicker());
    EXPECT_EQ(ball.kickkind, StrikeKind::Volley);
    EXPECT_EQ(ball.kickvalue, KickValue::Rebound);
    EXPECT_EQ(ball.path.step, 60) << "a kick's path is foreseen for 60 steps";

    KICK_stop();
    EXPECT_EQ(ball.velocity, Vec3{}) << "stopped dead";
    EXPECT_EQ(ball.spin, 0);
    EXPECT_EQ(ball.kicker, nullptr) << "placing the ball clears the kicker, and a stop names none";
}

TEST_F(KickCases, AGlanceOffABodyDraws) {
    // A ball 86 or higher takes its angle's range whole: one draw for the angle, one for the speed, one for the
    // direction. Lower, the range is drawn first, and below 85 the angle's sign too.
    struct Row {
        const char* name;
        int32_t height;
        int draws;
    } rows[] = {
        {"at head height", 86, 3},
        {"at 85", 85, 4},
        {"lower", 84, 5},
    };
    for (const Row& row : rows) {
        BALL_place({0, row.height, 0});
        ball.velocity = fixed(3, -1, 4);
        ball.speed = fixed(5);
        seedmatchrandom(7);
        KICK_randomdeflect(kicker());
        uint16_t next = matchrandom();
        seedmatchrandom(7);
        for (int i = 0; i < row.draws; ++i) matchrandom();
        EXPECT_EQ(matchrandom(), next) << row.name;
        EXPECT_EQ(ball.kicker, &kicker()) << row.name;
    }
}

TEST_F(KickCases, TheTablesOfAUnitKick) {
    // Whole units covered after i steps (the length truncated): 1 after one and two, 28 after 30, 189 after 319;
    // entries 65536 / d.
    struct Row {
        int32_t step;
        uint16_t reach;
    } rows[] = {{0, 0}, {1, 0xFFFF}, {2, 0xFFFF}, {9, 8192}, {30, 2340}, {56, 1310}, {319, 346}};
    for (const Row& row : rows)
        EXPECT_EQ(flighttables.REACHTABLE[static_cast<size_t>(row.step)], row.reach) << row.step;

    // The curl of a ball struck at 4.0 with spin -1000, in whole 65536ths of a turn, over -1000 and times 65536: one
    // 65536th of a turn is 65.5 in the table.
    struct Curve {
        int32_t step;
        double entry;
    } curves[] = {{1, 0}, {10, 6681}, {30, 18351}, {100, 39435}};
    for (const Curve& row : curves) {
        EXPECT_NEAR(flighttables.CURVETABLE[static_cast<size_t>(row.step)], row.entry, 100) << row.step;
    }

    const double lifts[] = {1.5, 2.0, 2.15, 2.2, 2.25, 2.5, 2.75, 3.0, 3.25, 3.5, 4.0, 4.5};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(flighttables.LOFTTABLE[i].verticalSpeed, fixed(lifts[i])) << i;
}

TEST_F(KickCases, CurlBringsTheBallBack) {
    // Spin 3000 curls the ball by 3000 * 18351 / 65536 = 840 65536ths of a turn in 30 steps, so it is aimed that far
    // the other way: 10.71 at -0.0806 radians.
    struct Row {
        const char* name;
        int32_t spin;
        double vx;
    } rows[] = {{"spin that curls to the right is aimed left", 3000, -0.862},
                {"spin that curls to the left is aimed right", -3000, 0.862},
                {"no spin, straight", 0, 0}};
    for (const Row& row : rows) {
        KickAim aim = KICK_aimsteps(fixed(0, 0, 0), fixed(0, 0, 300), row.spin, 30);
        EXPECT_NEAR(units(aim.velocity.x), row.vx, 0.05) << row.name;
        EXPECT_NEAR(units(aim.velocity.z), 10.677, 0.1) << row.name;
    }
}

TEST_F(KickCases, FlightThroughAnApex) {
    // Peaking at 100 takes 31.72 ticks from the ground, and 6.227 up. It is at 50 after 9.31 and 55.78 ticks, when
    // it has covered 8 and 50 units for each unit of speed.
    KickLimits limits;
    struct Row {
        const char* name;
        Vec3 to;
        bool rising;
        double speed;
        double vy;
        bool limited;
    } rows[] = {
        {"meeting it on the way down", fixed(0, 50, 300), false, 300.0 / 50, 6.227, false},
        {"meeting it on the way up", fixed(0, 50, 300), true, 300.0 / 8, 6.227, false},
        {"too far: speed and lift cut back in proportion", fixed(0, 0, 3000), false, 38.77, 4.671, true},
    };
    for (const Row& row : rows) {
        KickAim aim = KICK_aimapex(fixed(0, 0, 0), row.to, 0, fixed(100), row.rising, limits);
        EXPECT_NEAR(units(aim.velocity.z), row.speed, row.speed * 0.015) << row.name;
        EXPECT_NEAR(units(aim.velocity.y), row.vy, 0.07) << row.name;
        EXPECT_EQ(aim.limited, row.limited) << row.name;
    }
    KickAim low = KICK_aimapex(fixed(0, 50, 0), fixed(0, 0, 300), 0, fixed(20), false, limits);
    KickAim lifted = KICK_aimapex(fixed(0, 50, 0), fixed(0, 0, 300), 0, fixed(54), false, limits);
    EXPECT_EQ(low.velocity, lifted.velocity) << "an apex below the ball is taken 4 above it";
}

TEST_F(KickCases, WhereAKickLands) {
    // Up at 4: apex 43.06, down again after 43.13 ticks, when a unit of speed has covered 39; up at 6: 93.2, 63.46, 56.
    struct Row {
        const char* name;
        int32_t direction;
        double vy;
        int32_t apex;
        int32_t dx;
        int32_t dz;
    } rows[] = {
        {"straight up the pitch at 4", 0, 4.0, 43, 0, 390},
        {"a quarter turn across at 4", 256, 4.0, 43, 390, 0},
        {"higher at 6", 0, 6.0, 93, 0, 560},
    };
    for (const Row& row : rows) {
        KickLanding landing = KICK_landingpoint(row.direction, fixed(10), fixed(row.vy));
        EXPECT_NEAR(landing.apex, row.apex, 1) << row.name;
        EXPECT_NEAR(landing.vector.dx, row.dx, 2) << row.name;
        EXPECT_NEAR(landing.vector.dz, row.dz, 2) << row.name;
    }
}

TEST_F(KickCases, WhoKickedIt) {
    MatchPlayer& striker = kicker();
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
    } rows[] = {
        {"a restart's taker is forgotten once another kicks", mate, nullptr, nullptr, nullptr, nullptr},
        {"but not when he kicks again", &striker, nullptr, nullptr, &striker, nullptr},
        {"a team-mate called to run is called off", nullptr, mate, other, nullptr, nullptr},
        {"unless he is the one the pass is for", nullptr, mate, mate, nullptr, mate},
        {"or the kicker himself", nullptr, &striker, other, nullptr, &striker},
    };
    for (const Row& row : rows) {
        enginestate.lastRestartKicker = row.restartKicker;
        own.runner = row.runner;
        own.passTarget = row.passTarget;
        own.opponents->caller = rival;
        own.opponents->runner = rival;
        KICK_setkicker(striker, StrikeKind::Lofted);
        EXPECT_EQ(enginestate.lastRestartKicker, row.restartKickerAfter) << row.name;
        EXPECT_EQ(own.runner, row.runnerAfter) << row.name;
        EXPECT_EQ(own.opponents->caller, nullptr) << row.name << ": the other side's one-two is off";
        EXPECT_EQ(own.opponents->runner, nullptr) << row.name;
        EXPECT_EQ(ball.kicker, &striker) << row.name;
        EXPECT_EQ(ball.teamkicker[static_cast<size_t>(own.index)], &striker) << row.name;
        EXPECT_EQ(ball.kickkind, StrikeKind::Lofted) << row.name;
    }
}

TEST_F(KickCases, OtherKicks) {
    // A roll to a point in so many ticks, held to 30 or struck at 35.
    BALL_place({0, 0, 0});
    KICK_rollto(&kicker(), {0, 0, 100}, 30, StrikeKind::GroundPass);
    EXPECT_NEAR(units(ball.velocity.z), 4.40, 0.05);
    EXPECT_EQ(ball.target, (Vec3{0, 0, 100}));
    EXPECT_EQ(ball.arrivalstep, 30);
    BALL_place({0, 0, 0});
    KICK_rollto(&kicker(), {0, 0, 100}, 3, StrikeKind::GroundPass);
    EXPECT_EQ(ball.velocity.z, fixed(35)) << "34.01 is over the 30 of a roll";

    // At about a speed: 1000 at 25 takes 44 steps; asking 40 is held to 30, which takes 36.
    BALL_place({0, 0, 0});
    KICK_flightspeed(nullptr, {0, 0, 1000}, fixed(40), 0, StrikeKind::Shot);
    EXPECT_NEAR(units(ball.velocity.z), 30.29, 0.1) << "no flight is asked for faster than 30";
    KickAim slow = KICK_aimspeed(fixed(0, 0, 0), fixed(0, 0, 5000), 0, fixed(5), fixed(25));
    EXPECT_TRUE(slow.offSpeed) << "5 cannot carry it 5000: the longest flight goes at 26.4";
    EXPECT_TRUE(slow.limited) << "and would have to climb at 34.9";
    EXPECT_EQ(slow.velocity.y, fixed(25));
    KickAim right = KICK_aimspeed(fixed(0, 0, 0), fixed(0, 0, 1000), 0, fixed(25), fixed(25));
    EXPECT_FALSE(right.offSpeed) << "24.99 is within half a unit of 25";
    EXPECT_NEAR(units(right.velocity.z), 24.99, 0.05);

    // Off a surface: mirrored in its normal and scaled.
    BALL_place({0, 50, 0});
    ball.velocity = fixed(3, -4, 0);
    ball.flags.set(BallFlag::Rebound);
    KICK_deflect(&kicker(), {0, kFixedOne, 0}, kFixedOne / 2, KickValue::Rebound);
    EXPECT_NEAR(units(ball.velocity.x), 1.5, 0.05);
    EXPECT_NEAR(units(ball.velocity.y), 2.0, 0.05);
    EXPECT_FALSE(ball.flags.has(BallFlag::Rebound));
    EXPECT_EQ(ball.kickkind, StrikeKind::Deflection);
    EXPECT_EQ(ball.kickvalue, KickValue::Rebound);
}

TEST_F(KickCases, AGlanceOffABodyGoesBack) {
    // Whatever the draws: back the way it came within a quarter turn, at no more than 0.4 of its speed plus 2.
    MatchPlayer& body = kicker();
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        BALL_place({0, 60, 0});
        ball.velocity = fixed(3, -1, 4);
        ball.speed = fixed(5);
        seedmatchrandom(seed);
        KICK_randomdeflect(body);
        double dot = units(ball.velocity.x) * 3 + units(ball.velocity.z) * 4;
        EXPECT_LE(dot, 0.05) << "seed " << seed;
        EXPECT_LE(horizontal(ball.velocity), 0.4 * 5 + 2 + 0.01) << "seed " << seed;
        EXPECT_EQ(ball.spin, 0) << "seed " << seed;
    }

    // A ball dropping onto his head bounces up at half its fall, from 106 above his feet.
    struct Row {
        const char* name;
        int32_t above;
    } rows[] = {{"onto the head", 106}, {"higher still", 140}};
    for (const Row& row : rows) {
        BALL_place({0, body.pos().y + row.above, 0});
        ball.velocity = fixed(1, -4, 1);
        ball.speed = fixed(1.5);
        seedmatchrandom(3);
        KICK_randomdeflect(body);
        EXPECT_EQ(ball.velocity.y, fixed(2)) << row.name;
    }
    int halvedBelow = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        BALL_place({0, body.pos().y + 105, 0});
        ball.velocity = fixed(1, -4, 1);
        ball.speed = fixed(1.5);
        seedmatchrandom(seed);
        KICK_randomdeflect(body);
        if (ball.velocity.y == fixed(2)) ++halvedBelow;
    }
    EXPECT_LT(halvedBelow, 20) << "below 106 the rise is drawn, not half the fall";
}

TEST_F(KickCases, KicksThroughTheirAims) {
    // Along a vector with an apex, to a target 50 high: as the flight through an apex of 100 on the way down.
    kicker().attributes->skill16 = 19;
    BALL_place({0, 0, 0});
    KICK_vector(&kicker(), {300, 0, 300, 0}, 100, 50, 0, StrikeKind::Shot);
    EXPECT_NEAR(units(ball.velocity.z), 6.0, 0.1);
    EXPECT_NEAR(units(ball.velocity.y), 6.227, 0.07);
    EXPECT_EQ(ball.kickkind, StrikeKind::Shot);

    // In so many steps: 300 in 30, with curl.
    BALL_place({0, 0, 0});
    KICK_flightsteps(&kicker(), {0, 0, 300}, 30, 3000, StrikeKind::Lofted);
    EXPECT_NEAR(units(ball.velocity.z), 10.677, 0.1);
    EXPECT_NEAR(units(ball.velocity.x), -0.862, 0.05);
    EXPECT_NEAR(units(ball.velocity.y), 2.73, 0.05);
    EXPECT_EQ(ball.spin, 3000);

    // Through an apex on the way up.
    BALL_place({0, 0, 0});
    KICK_flightapex(&kicker(), {0, 50, 300}, 0, 100, true, StrikeKind::Lofted);
    EXPECT_NEAR(units(ball.velocity.z), 37.5, 0.6);
}

}  // namespace
