// How a player's mover steers him: he turns his heading within agility + 14 - speed a tick, stops on a sharp turn,
// brakes to d / 32 + 1 near his target, speeds up and slows down within his caps, changes turn class with hysteresis,
// lands exactly on a waypoint he runs past, and estimates how far he can get; gaits follow his speed and turning.
// Expected values are worked out from the rules by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

constexpr int32_t kUnit = 0x10000;

// A player on the built clips whose mover drives him, for the waypoint and target setters and the reach estimate.
class Locomotion : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        fresh();
    }

    // A new player on a pool just reset, without loading the layer again.
    void fresh() {
        MO_resetstates();
        mover = PlayerMover{};
        anim = PlayerAnim{};
        matchclock.ticks = 1000;
        LOCO_init(mover, anim, Vec3{0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
        anim.stateFlags = kAnimMoverDriven;
        anim.modeFlags = 0;
        mover.agility = 10;
        mover.topSpeedA = 12 * kUnit;
        mover.topSpeedB = 12 * kUnit;
        LOCO_settarget(mover, Vec3{0, 0, 1000});
    }

    PlayerMover mover;
    PlayerAnim anim;
};

// A waypoint says whether he is already within 8 of it (octagonal), and the target angle is then his facing; the
// same waypoint again changes nothing and says nothing, but another one takes the place of the one he has.
TEST_F(Locomotion, WaypointSetterSaysWhetherItIsAlreadyReached) {
    constexpr int32_t kNotChecked = 9999;
    struct Row {
        const char* name;
        Vec3 point;
        bool within;
        int32_t targetAngle;                         // his facing is 100
        std::optional<Vec3> earlier = std::nullopt;  // a waypoint he already has
    } const rows[] = {
        {"7 away", {0, 0, 7}, true, 100},
        {"7 away across", {7, 0, 0}, true, 100},
        {"8 away", {0, 0, 8}, false, 0},
        // 6 + 4 - 2 = 8.
        {"a slanting waypoint 8 away", {6, 0, 4}, false, kNotChecked},
        {"a waypoint across the pitch", {-300, 0, 0}, false, -256},
        {"a new waypoint over one within reach", {0, 0, 6}, true, 100, Vec3{0, 0, 7}},
        {"a new waypoint over one out of reach", {0, 0, 7}, true, 100, Vec3{0, 0, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        mover.facing = 100;
        if (row.earlier) LOCO_setwaypoint(mover, *row.earlier);
        EXPECT_EQ(LOCO_setwaypoint(mover, row.point), row.within);
        EXPECT_TRUE(mover.flags & kMoverWaypointActive);
        EXPECT_EQ(mover.activeTarget(), row.point);
        if (row.targetAngle != kNotChecked) {
            EXPECT_EQ(LOCO_targetangle(mover), row.targetAngle);
        }
        EXPECT_FALSE(LOCO_setwaypoint(mover, row.point)) << "the same waypoint again";
    }
}

TEST_F(Locomotion, TargetSetterIgnoresTheSameTargetUnlessPlacedOrOnAWaypoint) {
    LOCO_settarget(mover, Vec3{0, 0, 100});
    mover.pos = Vec3{0, 0, 40};  // he has moved since
    LOCO_settarget(mover, Vec3{0, 0, 100});
    EXPECT_EQ(mover.toTarget.length, 100) << "same target: the old vector stands";

    mover.flags |= kMoverPlaced;
    LOCO_settarget(mover, Vec3{0, 0, 100});
    EXPECT_EQ(mover.toTarget.length, 60) << "after a placing it is worked out again";
    EXPECT_EQ(mover.flags & kMoverPlaced, 0);

    mover.pos = Vec3{0, 0, 80};
    LOCO_setwaypoint(mover, Vec3{50, 0, 50});  // 50 + 30 - 15 = 65 away
    LOCO_settarget(mover, Vec3{0, 0, 100});
    EXPECT_EQ(mover.flags & kMoverWaypointActive, 0) << "the same target clears the waypoint";
    EXPECT_EQ(mover.activeTarget(), (Vec3{0, 0, 100}));
    EXPECT_EQ(mover.toTarget.length, 20) << "and measures the way to the target again";
}

TEST_F(Locomotion, ReachEstimate) {
    struct Case {
        const char* name;
        int32_t speed;
        int32_t heading;  // the direction asked for is 0
        TurnClass turnClass;
        int32_t topSpeed;
        SpeedSet set;
        bool straight;
        int32_t ticks;
        int32_t expected;
        int32_t direction = 0;
    };
    // Set B: top speed 8, acceleration 0.5, 2 ticks for each unit gained. Set A: top speed 4.
    // Slowing: 1 a tick, 1 tick for each unit lost.
    const Case cases[] = {
        {"at top speed 4 for 10 ticks", 4 * kUnit, 0, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 10, 40},
        {"at exactly 1.0", kUnit, 0, TurnClass::Forwards, kUnit, SpeedSet::B, true, 10, 10},
        {"just below 1.0 he counts as getting nowhere", kUnit - 1, 0, TurnClass::Forwards, kUnit - 1, SpeedSet::B, true,
         10, 0},
        // A turn of 320 at 4.0 costs (320 >> 5) x 1 = 10 ticks.
        {"the turn eats all 10 ticks", 4 * kUnit, 320, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 10, 0},
        {"the turn leaves 1 tick of 11", 4 * kUnit, 320, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 11, 4},
        {"a turn of 319 costs 9", 4 * kUnit, 319, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 10, 4},
        {"the turn is from his heading to the way asked", 4 * kUnit, 0, TurnClass::Forwards, 4 * kUnit, SpeedSet::B,
         true, 11, 4, 320},
        // 0 to 4 takes 8 ticks and 16 units, then 12 ticks at 4.
        {"speeding up, then at speed", 0, 0, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 20, 64},
        {"speeding up all the time: 0 to 2 in 4 ticks", 0, 0, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 4, 4},
        {"speeding up for exactly the time", 0, 0, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 8, 16},
        // 8 to 4 takes 4 ticks and 24 units, then 6 ticks at 4.
        {"slowing, then at speed", 8 * kUnit, 0, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 10, 48},
        {"slowing all the time: 8 to 6 in 2 ticks", 8 * kUnit, 0, TurnClass::Forwards, 4 * kUnit, SpeedSet::B, true, 2,
         14},
        {"sideways he is held to 5", 5 * kUnit, 0, TurnClass::Sideways, 8 * kUnit, SpeedSet::B, false, 10, 50},
        // Straight, the cap is 12 and set B's 8: 5 to 8 takes 6 ticks and 39 units, then 4 at 8.
        {"running straight the turn class does not hold him", 5 * kUnit, 0, TurnClass::Sideways, 8 * kUnit, SpeedSet::B,
         true, 10, 71},
        {"set A holds him at its top speed", 4 * kUnit, 0, TurnClass::Forwards, 10 * kUnit, SpeedSet::A, true, 10, 40},
        // Set A speeds up by its own figures: 2 to 4 takes 2 ticks and 6 units, then 8 ticks at 4.
        {"set A speeds up by its own acceleration", 2 * kUnit, 0, TurnClass::Forwards, 10 * kUnit, SpeedSet::A, true,
         10, 38},
        // Set B: 4 to 8 takes 8 ticks and 48 units, then 2 ticks at 8.
        {"set B lets him speed up", 4 * kUnit, 0, TurnClass::Forwards, 10 * kUnit, SpeedSet::B, true, 10, 64},
        {"a top speed below the creep speed gets nowhere", 0, 0, TurnClass::Forwards, 0x3333, SpeedSet::B, true, 10, 0},
        // The creep speed itself counts as moving: 0 to 0.3 takes 0.6 ticks (0x9998) and 5898 raw, then 6.4 ticks at
        // 0.3 make 125824 raw; together just over 2 units.
        {"up to the creep speed itself", 0, 0, TurnClass::Forwards, 0x4CCC, SpeedSet::B, true, 7, 2},
        {"up to a hair below it: nowhere", 0, 0, TurnClass::Forwards, 0x4CCB, SpeedSet::B, true, 7, 0},
    };
    for (const Case& c : cases) {
        mover.velocity.length = c.speed;
        mover.heading = c.heading;
        mover.turnClass = c.turnClass;
        mover.topSpeedA = 4 * kUnit;
        mover.topSpeedB = 8 * kUnit;
        mover.accelerationA = kUnit;
        mover.accelerationB = kUnit / 2;
        mover.speedUpTimeA = kUnit;
        mover.speedUpTimeB = 2 * kUnit;
        mover.deceleration = kUnit;
        mover.slowDownTime = kUnit;
        EXPECT_EQ(LOCO_reachdistance(mover, c.topSpeed, c.direction, c.ticks, c.set, c.straight), c.expected) << c.name;
    }
}

// Slowing to a stop from the creep speed itself still covers ground: with 30 ticks for each unit lost, 0.3 to 0 takes
// 9 ticks (589800 raw) at a mean of 0.15 (9830 raw), 88467 raw, a whole unit. From a hair below it he counts as
// standing and gets nowhere.
TEST_F(Locomotion, SlowingFromTheCreepSpeedStillCovers) {
    constexpr struct {
        const char* name;
        int32_t speed;
        int32_t expected;
    } kCases[] = {{"from the creep speed", 0x4CCC, 1}, {"from a hair below it", 0x4CCB, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        mover.velocity.length = c.speed;
        mover.heading = 0;
        mover.turnClass = TurnClass::Forwards;
        mover.topSpeedB = 8 * kUnit;
        mover.deceleration = kUnit;
        mover.slowDownTime = 30 * kUnit;
        EXPECT_EQ(LOCO_reachdistance(mover, 0, 0, 10, SpeedSet::B, true), c.expected);
    }
}

class Steering : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        matchclock = MatchClock{};
        anim = PlayerAnim{};
        mover = PlayerMover{};
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
        mover.agility = 10;
        mover.topSpeedA = 12 * kUnit;
        mover.topSpeedB = 12 * kUnit;
        mover.deceleration = kUnit / 2;
        mover.accelerationA = kUnit / 4;
        mover.accelerationB = kUnit / 4;
    }

    // A fresh layer and player for the next row.
    void again() {
        TearDown();
        SetUp();
    }

    // One update of a player steered by his mover, with his body following the heading.
    void update(int32_t ticks = 1) {
        anim.stateFlags |= kAnimFacingFollowsMover | kAnimMoverDriven;
        LOCO_update(mover, ticks);
    }

    void moving(int32_t speed, int32_t targetSpeed) {
        mover.velocity.length = speed;
        mover.targetSpeed = targetSpeed;
    }

    PlayerAnim anim;
    PlayerMover mover;
};

TEST_F(Steering, TheHeadingTurnsWithinTheAgilityLessTheSpeed) {
    struct Row {
        const char* what;
        int32_t speed;
        int32_t agility;
        uint32_t request;
        Vec3 target;
        int32_t desiredFacing;
        int32_t heading;  // after one tick
        int32_t speedAfter;
        int32_t startHeading = 0;  // and facing
    };
    constexpr uint32_t kRunOn = kLocoFaceHeading | kLocoNoSharpStop;
    const Vec3 right45 = {1000, 0, 1000};  // direction 128
    const Vec3 ahead = {0, 0, 1000};       // direction 0
    const Row rows[] = {
        {"45 degrees off at 6.0: 10 + 14 - 6 = 18", 6 * kUnit, 10, kRunOn, right45, 0, 18, 6 * kUnit},
        {"at 12.0 only 12", 12 * kUnit, 10, kRunOn, right45, 0, 12, 12 * kUnit},
        {"a gentle turn halves it", 6 * kUnit, 10, kRunOn | kLocoGentleTurn, right45, 0, 9, 6 * kUnit},
        {"a player slower than 0x4CCC turns at once", 0x4000, 10, kRunOn, right45, 0, 128, -1},
        {"just under 0x4CCC too", 0x4CCB, 10, kRunOn, right45, 0, 128, -1},
        {"standing too", 0, 10, kRunOn, right45, 0, 128, -1},
        {"always the negative way: 128 - 1024", 6 * kUnit, 10, kRunOn | kLocoTurnLeftOnly, right45, 0, -18, 6 * kUnit},
        {"always the positive way: -128 + 1024",
         6 * kUnit,
         10,
         kRunOn | kLocoTurnRightOnly,
         {-1000, 0, 1000},
         0,
         18,
         6 * kUnit},
        {"straight behind, the desired facing on the positive side",
         6 * kUnit,
         10,
         kRunOn,
         {0, 0, -1000},
         100,
         18,
         6 * kUnit},
        {"straight behind, the desired facing on the negative side",
         6 * kUnit,
         10,
         kRunOn,
         {0, 0, -1000},
         -100,
         -18,
         6 * kUnit},
        // The turn is sharp when the part clamped off exceeds 4 r; a sharp turn sets the speed target to 0.
        {"128 wanted, 18 allowed: 110 > 72 is sharp and he slows by 0.5", 6 * kUnit, 10, kLocoFaceHeading, right45, 0,
         18, 6 * kUnit - kUnit / 2},
        {"agility 17: 103 > 100 is sharp", 6 * kUnit, 17, kLocoFaceHeading, right45, 0, 25, 6 * kUnit - kUnit / 2},
        {"agility 18: 102 is not over 104", 6 * kUnit, 18, kLocoFaceHeading, right45, 0, 26, 6 * kUnit},
        {"a gentle turn never stops him", 6 * kUnit, 10, kLocoFaceHeading | kLocoGentleTurn, right45, 0, 9, 6 * kUnit},
        // Heading -90 and the target at 0: 90 wanted, 18 allowed, 72 over is exactly 4 x 18.
        {"90 wanted leaves exactly 4 x 18 over: not sharp", 6 * kUnit, 10, 0, ahead, -90, -72, 6 * kUnit, -90},
        {"91 wanted is sharp", 6 * kUnit, 10, 0, ahead, -91, -73, 6 * kUnit - kUnit / 2, -91},
        {"the negative way to a target on that side", 6 * kUnit, 10, kLocoNoSharpStop, ahead, 150, 132, 6 * kUnit, 150},
        // 500 wanted: more than 455, so he turns the way that his body wants to face.
        {"a far turn goes the short way when he wants to face that way", 6 * kUnit, 10, kLocoNoSharpStop, ahead, -450,
         -482, 6 * kUnit, -500},
        {"a far turn goes the long way round when he wants to face the other way", 6 * kUnit, 10, kLocoNoSharpStop,
         ahead, 474, 506, 6 * kUnit, -500},
    };
    for (const Row& row : rows) {
        again();
        mover.agility = row.agility;
        mover.requestFlags = row.request;
        mover.heading = mover.facing = row.startHeading;
        mover.desiredFacing = row.desiredFacing;
        moving(row.speed, row.speed > 6 * kUnit ? row.speed : 6 * kUnit);
        LOCO_settarget(mover, row.target);
        update();
        EXPECT_EQ(mover.heading, row.heading) << row.what;
        if (row.speedAfter >= 0) {
            EXPECT_EQ(mover.speed(), row.speedAfter) << row.what;
        }
    }
}

TEST_F(Steering, TheBodyTurnsToItsGoalWithinTheAgilityPlusFourteen) {
    struct Row {
        const char* what;
        uint32_t request;
        int32_t desiredFacing;
        int32_t facing;
        int32_t ticks = 1;
    };
    const Row rows[] = {
        {"100 wanted, 10 + 14 allowed", 0, 100, 24},
        {"halved by a gentle turn", kLocoGentleTurn, 100, 12},
        {"a small turn is made whole", 0, 10, 10},
        {"the other way", 0, -100, -24},
        {"(10 + 14) x 2 ticks", 0, 100, 48, 2},
        {"halved by a gentle turn over 2 ticks", kLocoGentleTurn, 100, 24, 2},
    };
    for (const Row& row : rows) {
        again();
        mover.requestFlags = row.request;
        mover.desiredFacing = row.desiredFacing;
        LOCO_settarget(mover, {0, 0, 1000});
        update(row.ticks);
        EXPECT_EQ(mover.facing, row.facing) << row.what;
    }
}

TEST_F(Steering, TheSpeedMovesTowardItsTargetWithinTheCaps) {
    struct Row {
        const char* what;
        int32_t speed, targetSpeed;
        uint32_t request;
        int32_t acceleration, deceleration;
        int32_t topSpeed, reduction;
        int32_t distance;  // to the target straight ahead
        int32_t speedAfter;
        int32_t topSpeedA = 12 * kUnit;
        bool waypoint = false;  // one laid on the target
    };
    const int32_t far = 1000;
    const Row rows[] = {
        {"braking from 100 units: 100 / 32 + 1 = 4.125", 8 * kUnit, 8 * kUnit, 0, 0, 8 * kUnit, 12 * kUnit, 0, 100,
         0x42000},
        {"at 159 units: 159 x 2048 + 1.0", 8 * kUnit, 8 * kUnit, 0, 0, 8 * kUnit, 12 * kUnit, 0, 159, 391168},
        {"no braking from 160 units", 8 * kUnit, 8 * kUnit, 0, 0, 8 * kUnit, 12 * kUnit, 0, 160, 8 * kUnit},
        {"at 8 units: 8 / 32 + 1 = 1.25", 8 * kUnit, 8 * kUnit, 0, 0, 8 * kUnit, 12 * kUnit, 0, 8, 0x14000},
        {"inside 8 units the speed target is 0", 8 * kUnit, 8 * kUnit, 0, 0, 8 * kUnit, 12 * kUnit, 0, 7, 0},
        {"speeding up, he is held to 100 / 32 + 1", 2 * kUnit, 8 * kUnit, 0, 4 * kUnit, 8 * kUnit, 12 * kUnit, 0, 100,
         0x42000},
        {"both speeds under 0x4CCC: he stops dead", 0x4CCB, 0x4CCB, 0, 0, 0, 12 * kUnit, 0, far, 0},
        {"at 0x4CCC he keeps going", 0x4CCC, 0x4CCC, 0, 0, 0, 12 * kUnit, 0, far, 0x4CCC},
        {"speeding up by the acceleration", 0, 6 * kUnit, 0, kUnit / 4, 0, 12 * kUnit, 0, far, kUnit / 4},
        {"not past the target speed", 0x5E666, 6 * kUnit, 0, kUnit / 4, 0, 12 * kUnit, 0, far, 6 * kUnit},
        {"slowing by the deceleration", 6 * kUnit, 2 * kUnit, 0, 0, kUnit / 2, 12 * kUnit, 0, far, 0x58000},
        {"not below the target speed", 6 * kUnit, 0x5CCCC, 0, 0, kUnit, 12 * kUnit, 0, far, 0x5CCCC},
        {"a walk is at most 1.5", 0, 6 * kUnit, kLocoCapWalk, 2 * kUnit, 0, 12 * kUnit, 0, far, 0x18000},
        {"a jog at most 4.0", 0, 6 * kUnit, kLocoCapJog, 5 * kUnit, 0, 12 * kUnit, 0, far, 0x40000},
        {"a run at most 6.5", 0, 8 * kUnit, kLocoCapRun, 7 * kUnit, 0, 12 * kUnit, 0, far, 0x68000},
        {"the walk's cap comes first", 0, 6 * kUnit, kLocoCapWalk | kLocoCapJog, 5 * kUnit, 0, 12 * kUnit, 0, far,
         0x18000},
        {"the top speed caps", 0, 6 * kUnit, 0, 5 * kUnit, 0, 3 * kUnit, 0, far, 3 * kUnit},
        {"less its reduction when asked", 0, 6 * kUnit, kLocoReducedTopSpeed, 5 * kUnit, 0, 3 * kUnit, kUnit, far,
         2 * kUnit},
        {"the reduction only when asked", 0, 6 * kUnit, 0, 5 * kUnit, 0, 3 * kUnit, kUnit, far, 3 * kUnit},
        {"a waypoint is no place to brake", 8 * kUnit, 8 * kUnit, 0, 0, 8 * kUnit, 12 * kUnit, 0, 100, 8 * kUnit,
         12 * kUnit, true},
        // From 14.0 asked for 16.0, with a deceleration that reaches any cap at once.
        {"the walk's cap beats the run's", 14 * kUnit, 16 * kUnit, kLocoCapWalk | kLocoCapRun, 0, 30 * kUnit,
         12 * kUnit, kUnit, far, 0x18000},
        {"the jog's cap beats the run's", 14 * kUnit, 16 * kUnit, kLocoCapJog | kLocoCapRun, 0, 30 * kUnit, 12 * kUnit,
         kUnit, far, 0x40000},
        {"the first set's top speed", 14 * kUnit, 16 * kUnit, kLocoSpeedSetA, 0, 30 * kUnit, 6 * kUnit, kUnit, far,
         7 * kUnit, 7 * kUnit},
        {"a cap is come down to at his deceleration", 14 * kUnit, 16 * kUnit, kLocoCapJog, 0, kUnit, 12 * kUnit, kUnit,
         far, 13 * kUnit},
    };
    for (const Row& row : rows) {
        again();
        mover.requestFlags = row.request;
        mover.accelerationB = row.acceleration;
        mover.deceleration = row.deceleration;
        mover.topSpeedA = row.topSpeedA;
        mover.topSpeedB = row.topSpeed;
        mover.topSpeedReduction = row.reduction;
        moving(row.speed, row.targetSpeed);
        LOCO_settarget(mover, {0, 0, row.distance});
        if (row.waypoint) LOCO_setwaypoint(mover, {0, 0, row.distance});
        update();
        EXPECT_EQ(mover.speed(), row.speedAfter) << row.what;
    }
}

TEST_F(Steering, TheSpeedSetsAreChosenByTheRequest) {
    mover.accelerationA = kUnit / 2;
    mover.accelerationB = kUnit / 8;
    mover.topSpeedA = 6 * kUnit;
    mover.topSpeedB = 12 * kUnit;
    mover.requestFlags = kLocoSpeedSetA;
    moving(0, 8 * kUnit);
    LOCO_settarget(mover, {0, 0, 1000});
    update();
    EXPECT_EQ(mover.speed(), kUnit / 2);
    mover.requestFlags = 0;
    update();
    EXPECT_EQ(mover.speed(), kUnit / 2 + kUnit / 8);
}

TEST_F(Steering, TheStepIsTheMeanOfTheOldAndNewSpeeds) {
    constexpr uint32_t kModeNotChecked = ~0u;
    struct Row {
        const char* what;
        int32_t speed, targetSpeed;
        uint32_t request;
        int32_t accelerationA, accelerationB, deceleration;
        int32_t ticks;
        int32_t speedAfter;
        int32_t fixedZ;  // 16.16, along heading 0
        uint32_t mode;   // speeding up or slowing down
    };
    const Row rows[] = {
        {"from 0 to 0.25 within the step: (0 + 0.25) / 2", 0, 6 * kUnit, 0, kUnit / 4, kUnit / 4, kUnit / 2, 1,
         kUnit / 4, 0x2000, kAnimModeAccelerating},
        // Reaching the target speed within the step: (speed + 3 x target) / 4 = (0x5E666 + 0x120000) >> 2.
        {"speeding up past the target: (speed + 3 x target) / 4", 0x5E666, 6 * kUnit, 0, kUnit / 4, kUnit / 4,
         kUnit / 2, 1, 6 * kUnit, 391577, kAnimModeAccelerating},
        {"slowing within the target: 4 to 3 covers 3.5", 4 * kUnit, 2 * kUnit, 0, 2 * kUnit, kUnit, kUnit, 1, 3 * kUnit,
         0x38000, kAnimModeDecelerating},
        {"slowing past the target: (4 + 3 x 3.5) / 4", 4 * kUnit, 0x38000, 0, 2 * kUnit, kUnit, kUnit, 1, 0x38000,
         0x3A000, kAnimModeDecelerating},
        // Landing on the target speed exactly is not past it: the plain average.
        {"slowing onto the target: 4 to 3 covers 3.5", 4 * kUnit, 3 * kUnit, 0, 2 * kUnit, kUnit, kUnit, 1, 3 * kUnit,
         0x38000, kAnimModeDecelerating},
        {"speeding up onto the target: 2 to 3 covers 2.5", 2 * kUnit, 3 * kUnit, 0, 2 * kUnit, kUnit, kUnit, 1,
         3 * kUnit, 0x28000, kAnimModeAccelerating},
        {"at the target speed over two ticks", 3 * kUnit, 3 * kUnit, 0, 2 * kUnit, kUnit, kUnit, 2, 3 * kUnit,
         6 * kUnit, 0},
        {"the first set speeds up by its own acceleration", 2 * kUnit, 8 * kUnit, kLocoSpeedSetA, 2 * kUnit, kUnit,
         kUnit, 1, 4 * kUnit, 3 * kUnit, kAnimModeAccelerating},
        // Below the creep speed of 0.3 (0x4CCC) he stands dead.
        {"still and asked to creep he stays", 0, 0x4CCB, 0, 0, kUnit, kUnit, 1, 0, 0, kModeNotChecked},
        // He speeds up past 0.3 in the tick, so he ends on it and covers (0 + 3 x 0x4CCC) / 4.
        {"still and asked for 0.3 he starts", 0, 0x4CCC, 0, 0, kUnit, kUnit, 1, 0x4CCC, (3 * 0x4CCC) >> 2,
         kModeNotChecked},
        {"at 0.3 and asked to stop he still slows", 0x4CCC, 0, 0, 0, kUnit, kUnit, 1, 0, 0x4CCC >> 2, kModeNotChecked},
    };
    for (const Row& row : rows) {
        again();
        mover.requestFlags = row.request;
        mover.accelerationA = row.accelerationA;
        mover.accelerationB = row.accelerationB;
        mover.deceleration = row.deceleration;
        moving(row.speed, row.targetSpeed);
        LOCO_settarget(mover, {0, 0, 1000});
        update(row.ticks);
        EXPECT_EQ(mover.speed(), row.speedAfter) << row.what;
        EXPECT_EQ(mover.fixedPos.z, row.fixedZ) << row.what;
        EXPECT_EQ(mover.pos.z, row.fixedZ >> 16) << row.what;
        EXPECT_EQ(mover.posFraction.z, row.fixedZ & 0xFFFF) << row.what;
        EXPECT_EQ(mover.fixedPos.x, 0) << row.what;
        EXPECT_EQ(mover.pos.x, 0) << row.what;
        EXPECT_EQ(mover.fixedPos.y, 0) << row.what << ": the pose holds any height";
        if (row.mode != kModeNotChecked) {
            EXPECT_EQ(anim.modeFlags & (kAnimModeAccelerating | kAnimModeDecelerating), row.mode) << row.what;
        }
    }
}

TEST_F(Steering, TheTurnClassChangesWithHysteresis) {
    struct Row {
        const char* what;
        TurnClass current;
        int32_t facing;  // the body turns to it by one from one less; the heading stays 0
        TurnClass after;
        bool marked;  // sideways with heading less facing negative
    };
    const Row rows[] = {
        {"forwards up to 171", TurnClass::Forwards, 171, TurnClass::Forwards, false},
        {"sideways from 172", TurnClass::Forwards, 172, TurnClass::Sideways, true},
        {"sideways up to 455", TurnClass::Forwards, 455, TurnClass::Sideways, true},
        {"backwards from 456", TurnClass::Forwards, 456, TurnClass::Backwards, false},
        {"from sideways, back to forwards at 114", TurnClass::Sideways, 114, TurnClass::Forwards, false},
        {"from sideways, still sideways at 115", TurnClass::Sideways, 115, TurnClass::Sideways, true},
        {"from backwards, sideways at 398", TurnClass::Backwards, 398, TurnClass::Sideways, true},
        {"from backwards, still backwards at 399", TurnClass::Backwards, 399, TurnClass::Backwards, false},
        {"from sideways, backwards from 456", TurnClass::Sideways, 456, TurnClass::Backwards, false},
        {"from backwards, forwards at 114", TurnClass::Backwards, 114, TurnClass::Forwards, false},
        {"from backwards, sideways at 115", TurnClass::Backwards, 115, TurnClass::Sideways, true},
        {"sideways with the facing on the negative side of the heading: no mark", TurnClass::Forwards, -200,
         TurnClass::Sideways, false},
    };
    for (const Row& row : rows) {
        again();
        mover.turnClass = row.current;
        const int32_t step = row.facing > 0 ? 1 : -1;
        mover.facing = row.facing - step;
        mover.turnAngle = row.facing > 0 ? row.facing - step : step - row.facing;
        mover.desiredFacing = row.facing;
        LOCO_settarget(mover, {0, 0, 1000});
        update();
        EXPECT_EQ(mover.facing, row.facing) << row.what;
        EXPECT_EQ(mover.turnAngle, row.facing > 0 ? row.facing : -row.facing) << row.what;
        EXPECT_EQ(mover.turnClass, row.after) << row.what;
        EXPECT_EQ((mover.flags & kMoverSteppingLeft) != 0, row.marked) << row.what;
        // A new class or a new mark asks the animation for a gait decision.
        EXPECT_EQ((anim.modeFlags & kAnimModeGaitDecision) != 0, row.after != row.current || row.marked) << row.what;
    }
}

// He is put exactly on a waypoint that he runs past only when he ends the step under 80 beyond it, having passed it
// both across and up the pitch. At heading 128, 12 units a tick for 12 ticks carry him 144 along the diagonal, to
// (101, 101); the waypoint is laid so that he ends (a, b) beyond it, which measures a + b - min(a, b) / 2.
TEST_F(Steering, RunningPastAWaypointPutsHimExactlyOnIt) {
    struct Row {
        const char* what;
        Vec3 waypoint;
        int32_t ticks;
        bool placed;
        Vec3 pos;  // where he ends
    };
    const Row rows[] = {
        // 36 units at 45 degrees: about 25.5 along each axis, past (20, 20), which was 20 + 20 - 10 = 30 away.
        {"past it by a little", {20, 0, 20}, 3, true, {20, 0, 20}},
        {"79 beyond it", {38, 0, 69}, 12, true, {38, 0, 69}},     // (63, 32)
        {"80 beyond it", {37, 0, 69}, 12, false, {101, 0, 101}},  // (64, 32)
        {"41 beyond it across, 49 short of it up the pitch", {60, 0, 150}, 12, false, {101, 0, 101}},
        {"41 beyond it up the pitch, 49 short of it across", {150, 0, 60}, 12, false, {101, 0, 101}},
    };
    for (const Row& row : rows) {
        again();
        mover.heading = 128;
        mover.facing = 128;
        mover.requestFlags = kLocoFaceHeading;
        moving(12 * kUnit, 12 * kUnit);
        LOCO_settarget(mover, {500, 0, 500});
        EXPECT_FALSE(LOCO_setwaypoint(mover, row.waypoint)) << row.what;
        anim.stateFlags = kAnimMoverDriven;  // his body leads, so he runs straight on at 128
        LOCO_update(mover, row.ticks);
        EXPECT_EQ(mover.pos, row.pos) << row.what;
        EXPECT_EQ((mover.flags & kMoverWaypointActive) == 0, row.placed) << row.what;
        EXPECT_EQ(mover.speed(), 12 * kUnit) << row.what;  // he runs on for the target
        if (row.placed) {
            EXPECT_EQ(mover.posFraction, (Vec3{0, 0, 0})) << row.what;
            EXPECT_NE(mover.resultFlags & kLocoResultWaypointReached, 0u) << row.what;
            EXPECT_EQ(mover.activeTarget(), (Vec3{500, 0, 500})) << row.what;
        }
    }
}

TEST_F(Steering, RunningPastTheTargetStopsHimOnIt) {
    mover.heading = 128;
    mover.facing = 128;
    mover.requestFlags = kLocoFaceHeading;
    mover.deceleration = 0;
    moving(12 * kUnit, 12 * kUnit);
    LOCO_settarget(mover, {20, 0, 20});
    update(3);
    EXPECT_EQ(mover.pos, (Vec3{20, 0, 20}));
    EXPECT_EQ(mover.speed(), 0);
}

TEST(FacingChecks, TheBallIsFacedWithin85) {
    struct Row {
        const char* what;
        int32_t facing, ballAngle;
        bool faced;
    };
    const Row rows[] = {
        {"straight at it", 100, 100, true},  {"85 to one side", 100, 185, true},
        {"86 to one side", 100, 186, false}, {"85 to the other", 100, 15, true},
        {"86 to the other", 100, 14, false}, {"across the half-turn line", -500, 500, true},
    };
    for (const Row& row : rows) {
        PlayerMover mover;
        mover.facing = row.facing;
        mover.ballAngle = row.ballAngle;
        EXPECT_EQ(LOCO_facingball(mover), row.faced) << row.what;
    }
}

TEST(FacingChecks, TheBodyHasSettledWithin114OfTheHeadingWhileItRunsFacingIt) {
    struct Row {
        const char* what;
        uint32_t result;
        int32_t speed, facing;
        bool settled;
    };
    // Heading 0, desired facing 200.
    const Row rows[] = {
        {"running facing the heading: held at 114", kLocoFaceHeading, kUnit, 114, true},
        {"running facing the heading: not yet", kLocoFaceHeading, kUnit, 113, false},
        {"running facing the heading: the desired facing is too far", kLocoFaceHeading, kUnit, 200, false},
        {"at 0x4CCC he is not running: the desired facing", kLocoFaceHeading, 0x4CCC, 200, true},
        {"at 0x4CCC, 114 is not settled", kLocoFaceHeading, 0x4CCC, 114, false},
        {"just above 0x4CCC he runs", kLocoFaceHeading, 0x4CCD, 114, true},
        {"not facing the heading: the desired facing", 0, kUnit, 200, true},
        {"not facing the heading: 114 is not it", 0, kUnit, 114, false},
    };
    for (const Row& row : rows) {
        PlayerMover mover;
        mover.resultFlags = row.result;
        mover.velocity.length = row.speed;
        mover.heading = 0;
        mover.desiredFacing = 200;
        mover.facing = row.facing;
        EXPECT_EQ(LOCO_facingsettled(mover), row.settled) << row.what;
    }
}

TEST_F(Steering, PlacedFacingAPointHeStopsTurnedToIt) {
    moving(6 * kUnit, 6 * kUnit);
    mover.turnClass = TurnClass::Backwards;
    const Vec3 spot = {10, 0, 10};
    const Vec3 look = {110, 0, 10};  // straight along +x from the spot: direction 256
    LOCO_placefacing(mover, &spot, &look);
    EXPECT_EQ(mover.pos, spot);
    EXPECT_EQ(mover.posFraction, (Vec3{0, 0, 0}));
    EXPECT_EQ(mover.fixedPos, (Vec3{10 * kUnit, 0, 10 * kUnit}));  // the 16.16 position from the whole units
    EXPECT_EQ(mover.target, spot);
    EXPECT_EQ(mover.facing, 256);
    EXPECT_EQ(mover.facingOctant, 2);
    EXPECT_EQ(mover.heading, 256);
    EXPECT_EQ(mover.turnAngle, 0);
    EXPECT_EQ(mover.turnClass, TurnClass::Forwards);
    EXPECT_EQ(mover.speed(), 0);
    // Set, then cleared again by taking his own position as the target.
    EXPECT_EQ(mover.flags & kMoverPlaced, 0);
}

TEST_F(Steering, WithinEightUnitsOfHisTargetHeKeepsHisFacing) {
    mover.facing = 77;
    LOCO_settarget(mover, {7, 0, 0});
    EXPECT_EQ(LOCO_targetangle(mover), 77);
    LOCO_settarget(mover, {100, 0, 0});
    EXPECT_EQ(LOCO_targetangle(mover), 256);
    LOCO_setfacingvector(mover, 0, 0);  // no direction: nothing changes
    EXPECT_EQ(mover.desiredFacing, 0);
    LOCO_setfacingvector(mover, 5, 0);
    EXPECT_EQ(mover.desiredFacing, 256);
    LOCO_facepoint(mover, {0, 0, 0});  // his own position: nothing changes
    EXPECT_EQ(mover.desiredFacing, 256);
    LOCO_facepoint(mover, {0, 0, 50});
    EXPECT_EQ(mover.desiredFacing, 0);
}

TEST_F(Steering, DriftCarriesAForcedMoveOverItsTicksOnly) {
    // The same kick twice, once with 8 units of drift along x over 4 ticks: 2 units a tick, then no more.
    auto kick = [&](bool drift) {
        std::vector<int32_t> xs;
        ANIM_playmove(anim, MoveId::StandPassRight, {}, 0);
        if (drift) {
            EXPECT_TRUE(ANIM_setdrift(anim, 8, 0, 4));
        }
        for (int tick = 0; tick < 6; ++tick) {
            matchclock.stepticks = 1;  // the engine's whole ticks of this step
            ANIM_step(0x10000);
            LOCO_update(mover, 1);
            xs.push_back(MO_rootposition(*anim.channel).x);
        }
        return xs;
    };
    const std::vector<int32_t> plain = kick(false);
    again();
    const std::vector<int32_t> drifted = kick(true);
    const int32_t expected[] = {2, 4, 6, 8, 8, 8};
    for (size_t tick = 0; tick < plain.size(); ++tick) {
        EXPECT_EQ(drifted[tick] - plain[tick], expected[tick] * kUnit) << tick;
    }
    EXPECT_EQ(anim.driftTicks, 0);
}

// A player whom his move carries takes its pace as his speed: how far the clip moved him (octagonal,
// dx + dz - min(dx, dz) / 2) over the ticks of the step, but never more than 12 units a tick, however far the move
// shifts him in one.
TEST_F(Steering, AClipCarriedPlayerTakesHisSpeedFromHowFarTheClipMovedHim) {
    struct Row {
        const char* what;
        Vec3 shift;  // 16.16, of the clip's root in the step
        int32_t ticks;
        int32_t speed;  // 16.16
    };
    const Row rows[] = {
        {"a slow move gives its pace", {0, 0, 5 * kUnit}, 1, 5 * kUnit},
        {"a move of 12 a tick is at the cap", {0, 0, 12 * kUnit}, 1, 12 * kUnit},
        {"a unit beyond is held to the cap", {0, 0, 13 * kUnit}, 1, 12 * kUnit},
        {"a jump across the pitch too", {0, 0, 200 * kUnit}, 1, 12 * kUnit},
        {"across and up: 8 + 6 - 3", {8 * kUnit, 0, 6 * kUnit}, 1, 11 * kUnit},
        {"backwards and to the side: 3 + 1 - 0.5", {-3 * kUnit, 0, -kUnit}, 1, 0x38000},
        {"with a part of a unit: 5.5", {0, 0, 0x58000}, 1, 0x58000},
        {"over two ticks, the pace a tick", {0, 0, 10 * kUnit}, 2, 5 * kUnit},
        {"over two ticks, 13 a tick is held to the cap", {0, 0, 26 * kUnit}, 2, 12 * kUnit},
    };
    for (const Row& row : rows) {
        again();
        ANIM_playmove(anim, MoveId::StopBall, MoveChain{}, 0);
        anim.stateFlags &= static_cast<uint8_t>(~(kAnimMoverDriven | kAnimFacingFollowsMover));
        LOCO_update(mover, 1);
        const Vec3 start = MO_rootposition(*anim.channel);
        MO_setrootposition(*anim.channel, start + row.shift);
        LOCO_update(mover, row.ticks);
        EXPECT_EQ(mover.speed(), row.speed) << row.what;
        EXPECT_EQ(mover.fixedPos.y, 0) << row.what << ": the pose holds any height";
        // The whole units and fractions are taken from where the clip put him.
        EXPECT_EQ(mover.pos.x * kUnit + mover.posFraction.x, mover.fixedPos.x) << row.what;
        EXPECT_EQ(mover.pos.z * kUnit + mover.posFraction.z, mover.fixedPos.z) << row.what;
    }
}

TEST_F(Steering, AWaypointCameWithinEightUnitsIsDroppedWhereHeIs) {
    struct Row {
        const char* what;
        int32_t speed;      // straight up the pitch, whole units a tick
        int32_t waypointZ;  // straight ahead
        int updates;        // of one tick each
        int32_t z;          // where he ends
        bool dropped;
    };
    const Row rows[] = {
        {"at 2: 8 left, not below 8", 2, 10, 1, 2, false},
        {"at 4: 7 left", 4, 11, 1, 4, true},
        {"kept at 8 left, then at 4: 6 left", 2, 10, 2, 4, true},
    };
    for (const Row& row : rows) {
        again();
        moving(row.speed * kUnit, row.speed * kUnit);
        LOCO_settarget(mover, {0, 0, 500});
        EXPECT_FALSE(LOCO_setwaypoint(mover, {0, 0, row.waypointZ})) << row.what;
        for (int i = 0; i < row.updates; ++i) update();
        EXPECT_EQ(mover.pos.z, row.z) << row.what;  // not moved on to it
        EXPECT_EQ((mover.flags & kMoverWaypointActive) == 0, row.dropped) << row.what;
        EXPECT_EQ((mover.resultFlags & kLocoResultWaypointReached) != 0, row.dropped) << row.what;
        EXPECT_EQ(mover.activeTarget(), (row.dropped ? Vec3{0, 0, 500} : Vec3{0, 0, row.waypointZ})) << row.what;
    }
}

TEST_F(Steering, TheResultEchoesOnlyTheRequestsThatItKeeps) {
    moving(0, 0);
    LOCO_settarget(mover, {0, 0, 500});
    mover.requestFlags = 0x5010009u | kLocoCapJog | kLocoReducedTopSpeed | kLocoTurnRightOnly | kLocoSpeedSetA |
                         kLocoPressing | kLocoBendToTarget;
    update();
    EXPECT_EQ(mover.resultFlags & ~(kLocoResultSpeedLimited | kLocoResultWaypointReached), 0x5010009u);
    mover.requestFlags = 0;
    update();
    EXPECT_EQ(mover.resultFlags & ~(kLocoResultSpeedLimited | kLocoResultWaypointReached), 0u);
}

TEST_F(Steering, TheTurnClassCapsTheSpeedAndMarksItLimited) {
    struct Row {
        const char* what;
        uint32_t request;
        int32_t desiredFacing;
        TurnClass turnClass;
        int32_t facing;
        int32_t speed, targetSpeed;
        bool limited;
        int32_t speedAfter;
        int32_t deceleration = kUnit / 2;
    };
    // Caps: forwards 12.0, sideways and backwards 5.0. The heading stays 0 (the target is straight ahead).
    const Row rows[] = {
        {"facing the heading, wanting to face 300 away: 3.0 is over half of 5.0", kLocoFaceHeading, 300,
         TurnClass::Forwards, 0, 3 * kUnit, 3 * kUnit, true, 3 * kUnit},
        {"2.5 is half", kLocoFaceHeading, 300, TurnClass::Forwards, 0, 0x28000, 0x28000, true, 0x28000},
        {"2.0 is under half", kLocoFaceHeading, 300, TurnClass::Forwards, 0, 2 * kUnit, 2 * kUnit, false, 2 * kUnit},
        {"facing his way and wanting to: 6.0 is half of 12.0", kLocoFaceHeading, 0, TurnClass::Forwards, 0, 6 * kUnit,
         6 * kUnit, true, 6 * kUnit},
        {"facing his way and wanting to: 0x5F000 is under half of 12.0", kLocoFaceHeading, 0, TurnClass::Forwards, 0,
         0x5F000, 0x5F000, false, 0x5F000},
        {"without the face-heading request the wish to face 300 away does not count", 0, 300, TurnClass::Forwards, 0,
         0x28000, 0x28000, false, 0x28000},
        {"wanting to face 100 away is forwards: 3.0 is under half of 12.0", kLocoFaceHeading, 100, TurnClass::Forwards,
         0, 3 * kUnit, 3 * kUnit, false, 3 * kUnit},
        {"sideways at the cap of 5.0", 0, 200, TurnClass::Sideways, 200, 5 * kUnit, 8 * kUnit, true, 5 * kUnit},
        {"backwards at the cap of 5.0", 0, 500, TurnClass::Backwards, 500, 5 * kUnit, 8 * kUnit, true, 5 * kUnit},
        // 14.0 less a deceleration of 30.0 falls below the cap, so he ends on it.
        {"backwards at 14.0 asking 16.0: brought down to the cap of 5.0", 0, 500, TurnClass::Backwards, 500, 14 * kUnit,
         16 * kUnit, true, 5 * kUnit, 30 * kUnit},
        {"sideways under the cap: capped but not yet limited", 0, 200, TurnClass::Sideways, 200, 4 * kUnit, 8 * kUnit,
         false, 4 * kUnit + kUnit / 4},
        {"forwards asking 12.0: no cap", 0, 0, TurnClass::Forwards, 0, 12 * kUnit, 12 * kUnit, false, 12 * kUnit},
        {"forwards asking 13.0 at 12.0: capped and limited", 0, 0, TurnClass::Forwards, 0, 12 * kUnit, 13 * kUnit, true,
         12 * kUnit},
    };
    for (const Row& row : rows) {
        again();
        mover.topSpeedB = 16 * kUnit;
        mover.requestFlags = row.request;
        mover.desiredFacing = row.desiredFacing;
        mover.facing = row.facing;
        mover.turnAngle = row.facing;
        mover.turnClass = row.turnClass;
        mover.deceleration = row.deceleration;
        moving(row.speed, row.targetSpeed);
        LOCO_settarget(mover, {0, 0, 1000});
        update();
        EXPECT_EQ((mover.resultFlags & kLocoResultSpeedLimited) != 0, row.limited) << row.what;
        EXPECT_EQ(mover.speed(), row.speedAfter) << row.what;
    }
}

}  // namespace
