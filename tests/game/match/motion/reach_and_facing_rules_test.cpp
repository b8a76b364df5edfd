// How far a player can get in a given time, and whether his body has settled on the ball or on the
// facing he wants, with the numbers worked by hand from the rules of the mover.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/match/motion/player_mover.h"

TEST(ReachEstimate, TurnSpeedUpCruiseAndSlowDownAddUp) {
    struct Row {
        std::string rule;
        int32_t speed;
        int32_t heading;
        TurnClass turn;
        int32_t topSpeed;
        int32_t direction;
        int32_t ticks;
        SpeedSet set;
        bool straight;
        int32_t expected;
    };
    const Row rows[] = {
        // From standing with set A (top 6, one tick a unit to speed up): 3 x 6 while speeding up, then 6 x 4.
        {"speeding up from standing then cruising", 0, 0, TurnClass::Forwards, 0x80000, 0, 10, SpeedSet::A, true, 42},
        {"set B has its own top speed", 0, 0, TurnClass::Forwards, 0x80000, 0, 10, SpeedSet::B, true, 37},
        {"the asked top speed caps the set's", 0, 0, TurnClass::Forwards, 0x40000, 0, 10, SpeedSet::A, true, 32},
        // Sideways caps him at 5: 2.5 x 5 speeding up, then 5 x 5.
        {"a sideways runner who does not run straight is capped at five", 0, 0, TurnClass::Sideways, 0x80000, 0, 10,
         SpeedSet::A, false, 37},
        {"running straight lifts the turn class cap", 0, 0, TurnClass::Sideways, 0x80000, 0, 10, SpeedSet::A, true, 42},
        // At 4 a tick a turn of 320 costs 10 ticks: nothing is left of 10.
        {"a turn that uses up the time leaves no reach", 0x40000, 0, TurnClass::Forwards, 0x40000, 320, 10, SpeedSet::A,
         true, 0},
        {"one tick left after the turn", 0x40000, 0, TurnClass::Forwards, 0x40000, 320, 11, SpeedSet::A, true, 4},
        {"a turn just short of the next 32 costs a tick less", 0x40000, 0, TurnClass::Forwards, 0x40000, 319, 10,
         SpeedSet::A, true, 4},
        {"cruising at one unit a tick covers the ticks", 0x10000, 0, TurnClass::Forwards, 0x10000, 0, 5, SpeedSet::A,
         true, 5},
        {"cruising slower than a unit a tick counts for nothing", 0xC000, 0, TurnClass::Forwards, 0xC000, 0, 50,
         SpeedSet::A, true, 0},
        // Slowing from 6 to 4 takes one tick at half a tick a unit: 5 for that tick, then 4 x 2.
        {"slowing to the top speed then cruising", 0x60000, 0, TurnClass::Forwards, 0x40000, 0, 3, SpeedSet::B, true,
         13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        PlayerMover mover;
        mover.velocity.length = row.speed;
        mover.velocity.angle = row.heading;
        mover.heading = row.heading;
        mover.facing = row.heading;
        mover.turnClass = row.turn;
        mover.topSpeedA = 0x60000;
        mover.accelerationA = 0x10000;
        mover.speedUpTimeA = 0x10000;
        mover.topSpeedB = 0x50000;
        mover.accelerationB = 0x8000;
        // Set B tops out at 5 after five ticks: 2.5 x 5, then 5 x 5.
        mover.speedUpTimeB = 0x10000;
        mover.slowDownTime = 0x8000;
        mover.deceleration = 0x20000;
        EXPECT_EQ(LOCO_reachdistance(mover, row.topSpeed, row.direction, row.ticks, row.set, row.straight),
                  row.expected);
    }
}

TEST(ReachEstimate, SlowingThatOutlastsTheTimeCoversTheMeanOfItsSpeeds) {
    PlayerMover mover;
    mover.velocity.length = 0x60000;
    mover.slowDownTime = 0x20000;  // two ticks a unit: four ticks to shed two units
    mover.deceleration = 0x20000;
    mover.topSpeedB = 0x40000;
    // 6 falls to 0 over 3 ticks: a mean of 3 a tick.
    EXPECT_EQ(LOCO_reachdistance(mover, 0x40000, 0, 3, SpeedSet::B, true), 9);
}

TEST(FacingQueries, BallIsInFrontWithin85EitherWay) {
    struct Row {
        int32_t ballAngle;
        bool expected;
    };
    const Row rows[] = {{185, true}, {186, false}, {15, true}, {14, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ballAngle);
        PlayerMover mover;
        mover.facing = 100;
        mover.ballAngle = row.ballAngle;
        EXPECT_EQ(LOCO_facingball(mover), row.expected);
    }
}

TEST(FacingQueries, RunnerFacingTheHeadingSettlesWithin114OfItStanderOnTheWish) {
    struct Row {
        std::string rule;
        uint32_t resultFlags;
        int32_t speed;
        int32_t facing;
        bool expected;
    };
    // Heading 0, desired facing 200.
    const Row rows[] = {
        {"a runner who faces his way looks at most 114 off it", kLocoFaceHeading, 0x4CCD, 114, true},
        {"a runner who faces his way is not settled on the wish beyond 114", kLocoFaceHeading, 0x4CCD, 200, false},
        {"at the creep speed he counts as standing and settles on the wish", kLocoFaceHeading, 0x4CCC, 200, true},
        {"at the creep speed 114 off is not the wish", kLocoFaceHeading, 0x4CCC, 114, false},
        {"without facing his way a runner settles on the wish", 0, 0x60000, 200, true},
        {"without facing his way a runner at 114 is not settled", 0, 0x60000, 114, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        PlayerMover mover;
        mover.heading = 0;
        mover.desiredFacing = 200;
        mover.facing = row.facing;
        mover.resultFlags = row.resultFlags;
        mover.velocity.length = row.speed;
        EXPECT_EQ(LOCO_facingsettled(mover), row.expected);
    }
}
