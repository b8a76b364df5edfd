// How far a player can get in a given time, and how his mover steers, turns, brakes and stops, worked out by hand
// from the mover's rules. Speeds are 16.16 units a tick, distances whole units, angles 1024ths of a turn.
#include <gtest/gtest.h>

#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

constexpr int32_t kUnit = 0x10000;

struct ReachRow {
    const char* name;
    int32_t speed;
    int32_t heading;
    TurnClass turnClass;
    int32_t topSpeedA;
    int32_t topSpeedB;
    int32_t accelerationB;
    int32_t speedUpTimeB;
    int32_t deceleration;
    int32_t slowDownTime;
    int32_t askedTop;
    int32_t direction;
    int32_t ticks;
    SpeedSet set;
    bool straight;
    int32_t expected;
};

TEST(MoverReachCases, HowFarHeGetsInTheTime) {
    const ReachRow rows[] = {
        // 6 a tick for 10 ticks.
        {"cruising at his top speed", 6 * kUnit, 0, TurnClass::Forwards, 0, 12 * kUnit, kUnit, 0x8000, kUnit, 0x4000,
         6 * kUnit, 0, 10, SpeedSet::B, true, 60},
        // Below one unit a tick a steady jog counts for nothing.
        {"drifting slower than a unit a tick", 0x8000, 0, TurnClass::Forwards, 0, 12 * kUnit, kUnit, 0x8000, kUnit,
         0x4000, 0x8000, 0, 10, SpeedSet::B, true, 0},
        // Turning half a turn at 6 a tick costs (512 >> 5) x (6.0 >> 18) = 16 x 1 ticks: none of 16 are left.
        {"the turn takes all the time", 6 * kUnit, 0, TurnClass::Forwards, 0, 12 * kUnit, kUnit, 0x8000, kUnit, 0x4000,
         6 * kUnit, 512, 16, SpeedSet::B, true, 0},
        // One tick of 17 left: 6 units.
        {"one tick left after the turn", 6 * kUnit, 0, TurnClass::Forwards, 0, 12 * kUnit, kUnit, 0x8000, kUnit, 0x4000,
         6 * kUnit, 512, 17, SpeedSet::B, true, 6},
        // From 2 to 6 takes 4 x 0.5 = 2 ticks, covering (2 + 6) / 2 x 2 = 8; then 6 x 8 = 48.
        {"speeding up to his top speed", 2 * kUnit, 0, TurnClass::Forwards, 0, 8 * kUnit, kUnit, 0x8000, kUnit, 0x4000,
         6 * kUnit, 0, 10, SpeedSet::B, true, 56},
        // Only 1 tick of the 2 he needs: he reaches 2 + 1 = 3 and covers (3 + 2) / 2 = 2.5.
        {"still speeding up when the time ends", 2 * kUnit, 0, TurnClass::Forwards, 0, 8 * kUnit, kUnit, 0x8000, kUnit,
         0x4000, 6 * kUnit, 0, 1, SpeedSet::B, true, 2},
        // From 8 down to 4 takes 4 x 0.25 = 1 tick, covering 6; then 4 x 4 = 16.
        {"slowing down to the speed asked", 8 * kUnit, 0, TurnClass::Forwards, 0, 12 * kUnit, kUnit, 0x8000, kUnit,
         0x4000, 4 * kUnit, 0, 5, SpeedSet::B, true, 22},
        // Stepping sideways caps him at 5, his speed already: 5 x 4.
        {"a sideways step keeps him to its cap", 5 * kUnit, 0, TurnClass::Sideways, 0, 12 * kUnit, kUnit, 0x8000, kUnit,
         0x4000, 8 * kUnit, 0, 4, SpeedSet::B, false, 20},
        // Running straight the cap is 12: 5 to 8 takes 1.5 ticks covering 6.5 x 1.5 = 9.75, then 8 x 2.5 = 20.
        {"running straight ignores the sideways cap", 5 * kUnit, 0, TurnClass::Sideways, 0, 12 * kUnit, kUnit, 0x8000,
         kUnit, 0x4000, 8 * kUnit, 0, 4, SpeedSet::B, true, 29},
        // Set A caps him at its own top speed 3, his speed: 3 x 10.
        {"the first speed set has its own top speed", 3 * kUnit, 0, TurnClass::Forwards, 3 * kUnit, 12 * kUnit, kUnit,
         0x8000, kUnit, 0x4000, 8 * kUnit, 0, 10, SpeedSet::A, true, 30},
    };
    for (const ReachRow& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerMover mover;
        mover.velocity.length = row.speed;
        mover.heading = row.heading;
        mover.facing = row.heading;
        mover.turnClass = row.turnClass;
        mover.topSpeedA = row.topSpeedA;
        mover.topSpeedB = row.topSpeedB;
        mover.accelerationA = row.accelerationB;
        mover.accelerationB = row.accelerationB;
        mover.speedUpTimeA = row.speedUpTimeB;
        mover.speedUpTimeB = row.speedUpTimeB;
        mover.deceleration = row.deceleration;
        mover.slowDownTime = row.slowDownTime;
        EXPECT_EQ(LOCO_reachdistance(mover, row.askedTop, row.direction, row.ticks, row.set, row.straight),
                  row.expected);
    }
}

TEST(MoverFacingCases, FacingTheBallAndASettledBody) {
    struct Row {
        const char* name;
        int32_t facing;
        int32_t heading;
        int32_t desiredFacing;
        int32_t ballAngle;
        uint32_t resultFlags;
        int32_t speed;
        bool facingBall;
        bool settled;
    } const rows[] = {
        {"the ball a twelfth of a turn off", 0, 0, 0, 85, 0, 0, true, true},
        {"the ball just beyond a twelfth", 0, 0, 0, 86, 0, 0, false, true},
        {"the ball a twelfth off the other way", 0, 0, 0, -85, 0, 0, true, true},
        // Running with the body on the heading: the body may lean at most 114 off it toward the desired facing.
        {"running, leaning as far as he may", 114, 0, 300, 114, kLocoFaceHeading, 0x4CCD, true, true},
        {"running, turned all the way to the desired facing", 300, 0, 300, 0, kLocoFaceHeading, 0x4CCD, false, false},
        // At creeping speed the body goes to the desired facing.
        {"creeping, turned to the desired facing", 300, 0, 300, 300, kLocoFaceHeading, 0x4CCC, true, true},
        {"creeping, still leaning", 114, 0, 300, 0, kLocoFaceHeading, 0x4CCC, false, false},
        {"not following the heading, on the desired facing", 300, 0, 300, 0, 0, 6 * kUnit, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerMover mover;
        mover.facing = row.facing;
        mover.heading = row.heading;
        mover.desiredFacing = row.desiredFacing;
        mover.ballAngle = row.ballAngle;
        mover.resultFlags = row.resultFlags;
        mover.velocity.length = row.speed;
        EXPECT_EQ(LOCO_facingball(mover), row.facingBall);
        EXPECT_EQ(LOCO_facingsettled(mover), row.settled);
    }
}

class MoverSteeringCases : public MotionTest {
protected:
    // A player at the centre spot, on a gait, with a plain runner's limits.
    PlayerMover& standingPlayer() {
        LOCO_init(mover, anim, Vec3{});
        ANIM_reset(anim, AnimReset::Full);
        // On a gait: the mover carries him and turns his body.
        anim.stateFlags |= kAnimMoverDriven | kAnimFacingFollowsMover;
        mover.agility = 10;
        mover.topSpeedA = 12 * kUnit;
        mover.topSpeedB = 12 * kUnit;
        mover.accelerationA = kUnit;
        mover.accelerationB = kUnit;
        mover.deceleration = kUnit;
        return mover;
    }

    PlayerAnim anim;
    PlayerMover mover;
};

TEST_F(MoverSteeringCases, WaypointsAndTheTargetAngle) {
    constexpr int32_t kNotChecked = 9999;
    struct Row {
        const char* name;
        Vec3 point;
        bool within;
        int32_t targetAngle;  // his facing is 100
    } const rows[] = {
        // Octagonal distance 7 + 0 - 0.
        {"a waypoint 7 away is reached", {7, 0, 0}, true, 100},
        {"a waypoint 8 away is not", {0, 0, 8}, false, 0},
        // 6 + 4 - 2 = 8.
        {"a slanting waypoint 8 away is not", {6, 0, 4}, false, kNotChecked},
        {"a waypoint across the pitch", {-300, 0, 0}, false, -256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        standingPlayer();
        mover.facing = 100;
        EXPECT_EQ(LOCO_setwaypoint(mover, row.point), row.within);
        EXPECT_TRUE(mover.flags & kMoverWaypointActive);
        if (row.targetAngle != kNotChecked) {
            EXPECT_EQ(LOCO_targetangle(mover), row.targetAngle);
        }
        // The same waypoint again changes nothing and reports nothing.
        EXPECT_FALSE(LOCO_setwaypoint(mover, row.point));
    }
}

TEST_F(MoverSteeringCases, OneStepOfTurningAndSpeed) {
    struct Row {
        const char* name;
        uint32_t requests;
        int32_t speed;
        int32_t targetSpeed;
        int32_t heading;
        Vec3 target;
        int32_t ticks;
        int32_t expectedHeading;
        int32_t expectedSpeed;
        int32_t acceleration = kUnit;
        int32_t deceleration = kUnit;
    } const rows[] = {
        // Slower than 0x4CCC: the heading goes to the target (a quarter turn) at once, and he stays still.
        {"a standing player turns to the target at once", 0, 0, 0, 0, {2000, 0, 0}, 1, 256, 0},
        // 10 + 14 - 6 = 18 a tick; 256 - 18 = 238 cut off is more than 4 x 18: a sharp turn stops him, so
        // he slows by his deceleration 1 from 6 to 5.
        {"a sharp turn at speed slows him", 0, 6 * kUnit, 6 * kUnit, 0, {2000, 0, 0}, 1, 18, 5 * kUnit},
        {"a sharp turn that may not stop him",
         kLocoNoSharpStop,
         6 * kUnit,
         6 * kUnit,
         0,
         {2000, 0, 0},
         1,
         18,
         6 * kUnit},
        // Half the limit, 9, and no stop.
        {"a gentle turn turns half as far", kLocoGentleTurn, 6 * kUnit, 6 * kUnit, 0, {2000, 0, 0}, 1, 9, 6 * kUnit},
        // Braking 100 from the target: 100 / 32 + 1 = 4.125 a tick in place of 8.
        // (Speeding up by 4 would overshoot it.)
        {"braking toward the target", 0, 2 * kUnit, 8 * kUnit, 0, {0, 0, 100}, 1, 0, 0x42000, 4 * kUnit},
        // Within 8 of it the speed wanted is 0; 2 - 4 is below it, so 0.
        {"stopping on the target", 0, 2 * kUnit, 8 * kUnit, 0, {0, 0, 7}, 1, 0, 0, kUnit, 4 * kUnit},
        // Both below 0x4CCC: he stops dead.
        {"creeping with a creep asked stops dead", 0, 0x4CCB, 0x4CCB, 0, {0, 0, 2000}, 1, 0, 0},
        // At 0x4CCC and with 0x4CCC asked he keeps it.
        {"at creeping speed he keeps going", 0, 0x4CCC, 0x4CCC, 0, {0, 0, 2000}, 1, 0, 0x4CCC},
        // A jog's cap of 4.0 holds him to it from 6.
        {"a jog's cap slows him", kLocoCapJog, 6 * kUnit, 8 * kUnit, 0, {0, 0, 2000}, 1, 0, 5 * kUnit},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        standingPlayer();
        mover.accelerationA = row.acceleration;
        mover.accelerationB = row.acceleration;
        mover.deceleration = row.deceleration;
        LOCO_settarget(mover, row.target);
        mover.heading = row.heading;
        mover.facing = row.heading;
        mover.desiredFacing = row.heading;
        mover.velocity.length = row.speed;
        mover.targetSpeed = row.targetSpeed;
        mover.requestFlags = row.requests;
        LOCO_update(mover, row.ticks);
        EXPECT_EQ(mover.heading, row.expectedHeading);
        EXPECT_EQ(mover.speed(), row.expectedSpeed);
    }
}

}  // namespace
