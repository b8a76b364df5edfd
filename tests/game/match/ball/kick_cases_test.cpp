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
#include "game/match/engine/random.h"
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

}  // namespace
