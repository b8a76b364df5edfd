// How a player's mover steers him: braking near the target, standing still below the creep speed,
// the caps of the request flags, top speed and turn class, acceleration, turn limits and sharp
// turns, the turn-class hysteresis, waypoints, and the reach estimate that the AI uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/match/engine/engine_state.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

constexpr int32_t kUnit = 0x10000;

// A player on the built clips whose mover drives him straight up the pitch, without turning.
class Locomotion : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        fresh();
    }

    // A new player on a pool just reset, without loading the layer again.
    virtual void fresh() {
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

    void run(int32_t speed, int32_t targetSpeed, int32_t heading = 0) {
        mover.velocity.length = speed;
        mover.heading = heading;
        mover.facing = heading;
        mover.desiredFacing = heading;
        mover.targetSpeed = targetSpeed;
    }

    PlayerMover mover;
    PlayerAnim anim;
};

TEST_F(Locomotion, BrakingNearTheTargetSlowsToADistanceOver32PlusOne) {
    struct Case {
        const char* name;
        int32_t distance;
        int32_t expectedSpeed;
        int32_t speed = 8 * kUnit;
        int32_t acceleration = 0;
    };
    const Case cases[] = {
        {"200 away he keeps his speed", 200, 8 * kUnit},
        {"160 away he still keeps it", 160, 8 * kUnit},
        {"159 away: 159/32 + 1", 159, 159 * 2048 + kUnit},
        {"100 away: 100/32 + 1 = 4.125", 100, 0x42000},
        {"8 away: 8/32 + 1", 8, 8 * 2048 + kUnit},
        {"7 away he stops", 7, 0},
        // From 2, speeding up by 4 would take him past the braking speed.
        {"speeding up, he is held to 100/32 + 1", 100, 0x42000, 2 * kUnit, 4 * kUnit},
    };
    for (const Case& c : cases) {
        fresh();
        mover.deceleration = 20 * kUnit;  // he can lose any speed in a tick
        mover.accelerationB = c.acceleration;
        LOCO_settarget(mover, Vec3{0, 0, c.distance});
        run(c.speed, 8 * kUnit);
        LOCO_update(mover, 1);
        EXPECT_EQ(mover.speed(), c.expectedSpeed) << c.name;
    }
}

TEST_F(Locomotion, WaypointIsNoPlaceToBrake) {
    mover.deceleration = 20 * kUnit;
    LOCO_settarget(mover, Vec3{0, 0, 100});
    LOCO_setwaypoint(mover, Vec3{0, 0, 100});
    run(8 * kUnit, 8 * kUnit);
    LOCO_update(mover, 1);
    EXPECT_EQ(mover.speed(), 8 * kUnit);
}

TEST_F(Locomotion, BelowTheCreepSpeedHeStandsDead) {
    struct Case {
        const char* name;
        int32_t speed;
        int32_t targetSpeed;
        int32_t expectedSpeed;
        int32_t expectedFixedZ;  // 16.16
    };
    const Case cases[] = {
        {"still and asked to creep", 0, 0x4CCB, 0, 0},
        {"creeping and asked to creep", 0x4CCB, 0x4CCB, 0, 0},
        // He speeds up past 0.3 in the tick, so he ends on it and covers (0 + 3 x 0x4CCC) / 4.
        {"still and asked for 0.3 he starts", 0, 0x4CCC, 0x4CCC, (3 * 0x4CCC) >> 2},
        {"at 0.3 and asked to stop he still slows", 0x4CCC, 0, 0, 0x4CCC >> 2},
        {"at 0.3 and asked for 0.3 he keeps going", 0x4CCC, 0x4CCC, 0x4CCC, 0x4CCC},
    };
    for (const Case& c : cases) {
        fresh();
        mover.accelerationB = kUnit;
        mover.deceleration = kUnit;
        run(c.speed, c.targetSpeed);
        LOCO_update(mover, 1);
        EXPECT_EQ(mover.speed(), c.expectedSpeed) << c.name;
        EXPECT_EQ(mover.fixedPos.z, c.expectedFixedZ) << c.name;
        EXPECT_EQ(mover.pos.x, 0) << c.name;
        EXPECT_EQ(mover.fixedPos.y, 0) << c.name << ": the pose holds any height";
    }
}

TEST_F(Locomotion, SpeedChangeAveragesTheOldAndNewSpeedsOverTheStep) {
    struct Case {
        const char* name;
        int32_t speed;
        int32_t targetSpeed;
        uint32_t request;
        int32_t ticks;
        int32_t expectedSpeed;
        int32_t expectedFixedZ;
        uint32_t expectedMode;
    };
    const Case cases[] = {
        {"speeding up within the target: 2 to 3 covers 2.5", 2 * kUnit, 8 * kUnit, 0, 1, 3 * kUnit, 0x28000,
         kAnimModeAccelerating},
        {"speeding up past the target: (2 + 3 x 2.5) / 4", 2 * kUnit, 0x28000, 0, 1, 0x28000, 0x26000,
         kAnimModeAccelerating},
        {"slowing within the target: 4 to 3 covers 3.5", 4 * kUnit, 2 * kUnit, 0, 1, 3 * kUnit, 0x38000,
         kAnimModeDecelerating},
        {"slowing past the target: (4 + 3 x 3.5) / 4", 4 * kUnit, 0x38000, 0, 1, 0x38000, 0x3A000,
         kAnimModeDecelerating},
        // Landing on the target speed exactly is not past it: the plain average.
        {"slowing onto the target: 4 to 3 covers 3.5", 4 * kUnit, 3 * kUnit, 0, 1, 3 * kUnit, 0x38000,
         kAnimModeDecelerating},
        {"speeding up onto the target: 2 to 3 covers 2.5", 2 * kUnit, 3 * kUnit, 0, 1, 3 * kUnit, 0x28000,
         kAnimModeAccelerating},
        {"at the target speed over two ticks", 3 * kUnit, 3 * kUnit, 0, 2, 3 * kUnit, 6 * kUnit, 0},
        {"the first set speeds up by its own acceleration", 2 * kUnit, 8 * kUnit, kLocoSpeedSetA, 1, 4 * kUnit,
         3 * kUnit, kAnimModeAccelerating},
    };
    for (const Case& c : cases) {
        fresh();
        mover.accelerationB = kUnit;
        mover.accelerationA = 2 * kUnit;
        mover.deceleration = kUnit;
        mover.requestFlags = c.request;
        run(c.speed, c.targetSpeed);
        LOCO_update(mover, c.ticks);
        EXPECT_EQ(mover.speed(), c.expectedSpeed) << c.name;
        EXPECT_EQ(mover.fixedPos.z, c.expectedFixedZ) << c.name;
        EXPECT_EQ(mover.pos.z, c.expectedFixedZ >> 16) << c.name;
        EXPECT_EQ(mover.posFraction.z, c.expectedFixedZ & 0xFFFF) << c.name;
        EXPECT_EQ(mover.fixedPos.y, 0) << c.name << ": the pose holds any height";
        EXPECT_EQ(anim.modeFlags & (kAnimModeAccelerating | kAnimModeDecelerating), c.expectedMode) << c.name;
    }
}

TEST_F(Locomotion, RequestFlagsTopSpeedAndTurnClassCapTheSpeed) {
    struct Case {
        const char* name;
        uint32_t request;
        int32_t topSpeedB;
        TurnClass turnClass;
        int32_t expectedSpeed;
        int32_t deceleration = 30 * kUnit;
    };
    const Case cases[] = {
        {"walking cap", kLocoCapWalk, 12 * kUnit, TurnClass::Forwards, 0x18000},
        {"jogging cap", kLocoCapJog, 12 * kUnit, TurnClass::Forwards, 0x40000},
        {"running cap", kLocoCapRun, 12 * kUnit, TurnClass::Forwards, 0x68000},
        {"the walking cap beats the running cap", kLocoCapWalk | kLocoCapRun, 12 * kUnit, TurnClass::Forwards, 0x18000},
        {"the jogging cap beats the running cap", kLocoCapJog | kLocoCapRun, 12 * kUnit, TurnClass::Forwards, 0x40000},
        {"his own top speed", 0, 6 * kUnit, TurnClass::Forwards, 6 * kUnit},
        {"his top speed less the reduction", kLocoReducedTopSpeed, 6 * kUnit, TurnClass::Forwards, 5 * kUnit},
        {"the first set's top speed", kLocoSpeedSetA, 6 * kUnit, TurnClass::Forwards, 7 * kUnit},
        {"sideways at most 5", 0, 12 * kUnit, TurnClass::Sideways, 5 * kUnit},
        {"backwards at most 5", 0, 12 * kUnit, TurnClass::Backwards, 5 * kUnit},
        {"forwards at most 12", 0, 20 * kUnit, TurnClass::Forwards, 12 * kUnit},
        {"a cap is come down to at his deceleration", kLocoCapJog, 12 * kUnit, TurnClass::Forwards, 13 * kUnit, kUnit},
    };
    for (const Case& c : cases) {
        fresh();
        mover.deceleration = c.deceleration;
        mover.topSpeedA = 7 * kUnit;
        mover.topSpeedB = c.topSpeedB;
        mover.topSpeedReduction = kUnit;
        mover.requestFlags = c.request;
        mover.turnClass = c.turnClass;
        run(14 * kUnit, 16 * kUnit);
        LOCO_update(mover, 1);
        EXPECT_EQ(mover.speed(), c.expectedSpeed) << c.name;
    }
}

TEST_F(Locomotion, SpeedLimitedFlagReportsTheTurnClassCap) {
    struct Case {
        const char* name;
        uint32_t request;
        int32_t speed;
        int32_t targetSpeed;
        TurnClass turnClass;
        int32_t desiredFacing;
        bool limited;
    };
    const Case cases[] = {
        {"sideways and already at the cap", 0, 5 * kUnit, 8 * kUnit, TurnClass::Sideways, 0, true},
        {"sideways, still below the cap", 0, 4 * kUnit, 8 * kUnit, TurnClass::Sideways, 0, false},
        {"facing his way, asked for half of 12", kLocoFaceHeading, 6 * kUnit, 6 * kUnit, TurnClass::Forwards, 0, true},
        {"facing his way, asked for less than half of 12", kLocoFaceHeading, 0x5F000, 0x5F000, TurnClass::Forwards, 0,
         false},
        // The desired facing 300 off the heading would make him step sideways, capped at 5.
        {"turning to face sideways, asked for half of 5", kLocoFaceHeading, 0x28000, 0x28000, TurnClass::Forwards, 300,
         true},
        {"turning to face sideways, below half of 5", kLocoFaceHeading, 0x27000, 0x27000, TurnClass::Forwards, 300,
         false},
        {"without the face-heading request the wish does not count", 0, 0x28000, 0x28000, TurnClass::Forwards, 300,
         false},
    };
    for (const Case& c : cases) {
        fresh();
        mover.accelerationB = kUnit;
        mover.deceleration = kUnit;
        mover.requestFlags = c.request;
        mover.turnClass = c.turnClass;
        run(c.speed, c.targetSpeed);
        mover.desiredFacing = c.desiredFacing;
        LOCO_update(mover, 1);
        EXPECT_EQ((mover.resultFlags & kLocoResultSpeedLimited) != 0, c.limited) << c.name;
    }
}

TEST_F(Locomotion, ResultEchoesOnlyTheRequestsThatTheActionLayerReadsBack) {
    mover.requestFlags = 0x5010009 | kLocoNoSharpStop | kLocoCapJog | kLocoPressing | kLocoSpeedSetA;
    run(0, 0);
    LOCO_update(mover, 1);
    EXPECT_EQ(mover.resultFlags, 0x5010009u);
}

// Turning: the mover follows the player's body.
class Turning : public Locomotion {
protected:
    void fresh() override {
        Locomotion::fresh();
        anim.stateFlags = kAnimMoverDriven | kAnimFacingFollowsMover;
        mover.deceleration = kUnit;
    }
};

TEST_F(Turning, HeadingTurnsWithinTheLimitAndAFarTurnStopsHim) {
    struct Case {
        const char* name;
        int32_t speed;
        int32_t heading;  // the target lies at angle 0
        uint32_t request;
        int32_t desiredFacing;
        int32_t expectedHeading;
        int32_t expectedSpeed;
    };
    const Case cases[] = {
        // At 6.0 with agility 10 he turns 18 a tick; 150 wanted leaves 132 over, more than 4 x 18.
        {"150 wanted at 6.0 is sharp and stops him", 6 * kUnit, -150, 0, -150, -132, 5 * kUnit},
        {"unless the turn may not stop him", 6 * kUnit, -150, kLocoNoSharpStop, -150, -132, 6 * kUnit},
        {"90 wanted leaves exactly 4 x 18 over: not sharp", 6 * kUnit, -90, 0, -90, -72, 6 * kUnit},
        {"91 wanted is sharp", 6 * kUnit, -91, 0, -91, -73, 5 * kUnit},
        {"a gentle turn goes half as far and never stops him", 6 * kUnit, -150, kLocoGentleTurn, -150, -141, 6 * kUnit},
        {"the other way", 6 * kUnit, 150, kLocoNoSharpStop, 150, 132, 6 * kUnit},
        {"only the negative way: 150 becomes -874", 6 * kUnit, -150, kLocoTurnLeftOnly | kLocoNoSharpStop, -150, -168,
         6 * kUnit},
        {"only the positive way: -150 becomes 874", 6 * kUnit, 150, kLocoTurnRightOnly | kLocoNoSharpStop, 150, 168,
         6 * kUnit},
        // 500 wanted: more than 455, so he turns the way that his body wants to face.
        {"a far turn goes the short way when he wants to face that way", 6 * kUnit, -500, kLocoNoSharpStop, -450, -482,
         6 * kUnit},
        {"a far turn goes the long way round when he wants to face the other way", 6 * kUnit, -500, kLocoNoSharpStop,
         474, 506, 6 * kUnit},
    };
    for (const Case& c : cases) {
        fresh();
        mover.requestFlags = c.request;
        run(c.speed, c.speed, c.heading);
        mover.desiredFacing = c.desiredFacing;
        LOCO_update(mover, 1);
        EXPECT_EQ(mover.heading, c.expectedHeading) << c.name;
        EXPECT_EQ(mover.speed(), c.expectedSpeed) << c.name;
    }
}

TEST_F(Turning, SlowPlayerTurnsHisHeadingToTheTargetAtOnce) {
    for (int32_t speed : {0, 0x4CCB}) {
        fresh();
        run(speed, 0, -300);
        LOCO_update(mover, 1);
        EXPECT_EQ(mover.heading, 0) << "speed " << speed;
    }
}

TEST_F(Turning, TurnClassMovesWithHysteresis) {
    struct Case {
        const char* name;
        TurnClass current;
        int32_t facing;  // the heading is 0
        TurnClass expected;
        bool steppingLeft;
    };
    const Case cases[] = {
        {"forwards up to 171", TurnClass::Forwards, 171, TurnClass::Forwards, false},
        {"sideways above 171", TurnClass::Forwards, 172, TurnClass::Sideways, true},
        {"sideways up to 455", TurnClass::Forwards, 455, TurnClass::Sideways, true},
        {"backwards above 455", TurnClass::Forwards, 456, TurnClass::Backwards, false},
        {"back to forwards only at 114", TurnClass::Sideways, 114, TurnClass::Forwards, false},
        {"still sideways at 115", TurnClass::Sideways, 115, TurnClass::Sideways, true},
        {"from backwards, sideways at 398", TurnClass::Backwards, 398, TurnClass::Sideways, true},
        {"from sideways, backwards above 455", TurnClass::Sideways, 456, TurnClass::Backwards, false},
        {"still backwards at 399", TurnClass::Backwards, 399, TurnClass::Backwards, false},
        {"from backwards straight to forwards at 114", TurnClass::Backwards, 114, TurnClass::Forwards, false},
        {"sideways the other way: heading less facing is positive", TurnClass::Forwards, -200, TurnClass::Sideways,
         false},
    };
    for (const Case& c : cases) {
        fresh();
        mover.agility = 1000;  // his body reaches the desired facing at once
        mover.turnClass = c.current;
        run(0, 0, 0);
        mover.facing = 0;
        mover.desiredFacing = c.facing;
        LOCO_update(mover, 1);
        EXPECT_EQ(mover.facing, c.facing) << c.name;
        EXPECT_EQ(mover.turnAngle, c.facing < 0 ? -c.facing : c.facing) << c.name;
        EXPECT_EQ(mover.turnClass, c.expected) << c.name;
        EXPECT_EQ((mover.flags & kMoverSteppingLeft) != 0, c.steppingLeft) << c.name;
        const bool changed = c.expected != c.current || c.steppingLeft;
        EXPECT_EQ((anim.modeFlags & kAnimModeGaitDecision) != 0, changed) << c.name << ": a new gait is wanted";
    }
}

TEST_F(Turning, FacingTurnsByAgilityPlus14ATick) {
    run(0, 0, 0);
    mover.desiredFacing = 100;
    LOCO_update(mover, 2);
    EXPECT_EQ(mover.facing, 48) << "(10 + 14) x 2 ticks";
    fresh();
    mover.requestFlags = kLocoGentleTurn;
    run(0, 0, 0);
    mover.desiredFacing = 100;
    LOCO_update(mover, 2);
    EXPECT_EQ(mover.facing, 24) << "halved for a gentle turn";
}

TEST_F(Locomotion, PassingAWaypointPutsHimExactlyOnIt) {
    // Heading 128: he runs diagonally, 8 units a tick, past the waypoint 3 across and 3 up.
    LOCO_settarget(mover, Vec3{500, 0, 500});
    LOCO_setwaypoint(mover, Vec3{3, 0, 3});
    run(8 * kUnit, 8 * kUnit, 128);
    LOCO_update(mover, 1);
    EXPECT_EQ(mover.pos, (Vec3{3, 0, 3}));
    EXPECT_EQ(mover.fixedPos.x, 3 * kUnit);
    EXPECT_EQ(mover.fixedPos.z, 3 * kUnit);
    EXPECT_EQ(mover.flags & kMoverWaypointActive, 0);
    EXPECT_NE(mover.resultFlags & kLocoResultWaypointReached, 0u);
    EXPECT_EQ(mover.activeTarget(), (Vec3{500, 0, 500}));
    EXPECT_EQ(mover.speed(), 8 * kUnit) << "a waypoint does not stop him";
}

// He is put on a waypoint that he runs past only when he ends the step under 80 beyond it, having passed it both
// across and up the pitch. At heading 128, 12 units a tick for 12 ticks carry him 144 along the diagonal, to
// (101, 101); the waypoint is laid so that he ends (a, b) beyond it, which measures a + b - min(a, b) / 2.
TEST_F(Locomotion, PassingAWaypointPlacesHimOnItOnlyWithin80) {
    struct Case {
        const char* name;
        Vec3 waypoint;
        bool placed;
    };
    const Case cases[] = {
        {"79 beyond it", {38, 0, 69}, true},   // (63, 32)
        {"80 beyond it", {37, 0, 69}, false},  // (64, 32)
        {"41 beyond it across, 49 short of it up the pitch", {60, 0, 150}, false},
        {"41 beyond it up the pitch, 49 short of it across", {150, 0, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        LOCO_settarget(mover, Vec3{500, 0, 500});
        LOCO_setwaypoint(mover, c.waypoint);
        run(12 * kUnit, 12 * kUnit, 128);
        LOCO_update(mover, 12);
        EXPECT_EQ(mover.pos, c.placed ? c.waypoint : (Vec3{101, 0, 101}));
        EXPECT_EQ((mover.flags & kMoverWaypointActive) == 0, c.placed);
    }
}

TEST_F(Locomotion, PassingTheTargetStopsHimOnIt) {
    LOCO_settarget(mover, Vec3{3, 0, 3});
    run(8 * kUnit, 8 * kUnit, 128);  // no deceleration: braking cannot hold him
    LOCO_update(mover, 1);
    EXPECT_EQ(mover.pos, (Vec3{3, 0, 3}));
    EXPECT_EQ(mover.speed(), 0);
}

TEST_F(Locomotion, WaypointWithinEightIsDroppedWithoutPlacingHim) {
    struct Case {
        const char* name;
        int32_t waypointZ;  // he runs 4 units straight up
        bool dropped;
    };
    const Case cases[] = {
        {"6 left", 10, true},
        {"7 left", 11, true},
        {"8 left", 12, false},
    };
    for (const Case& c : cases) {
        fresh();
        LOCO_setwaypoint(mover, Vec3{0, 0, c.waypointZ});
        run(4 * kUnit, 4 * kUnit);
        LOCO_update(mover, 1);
        EXPECT_EQ(mover.pos.z, 4) << c.name;
        EXPECT_EQ((mover.flags & kMoverWaypointActive) == 0, c.dropped) << c.name;
        EXPECT_EQ((mover.resultFlags & kLocoResultWaypointReached) != 0, c.dropped) << c.name;
    }
}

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

TEST_F(Locomotion, TargetAngleIsTheFacingWhenHeIsThere) {
    mover.facing = 77;
    LOCO_settarget(mover, Vec3{7, 0, 0});
    EXPECT_EQ(LOCO_targetangle(mover), 77) << "7 away";
    LOCO_settarget(mover, Vec3{9, 0, 0});
    EXPECT_EQ(LOCO_targetangle(mover), 256) << "9 away, to his right";
}

TEST_F(Locomotion, FacingQueries) {
    struct Case {
        const char* name;
        int32_t ballAngle;
        int32_t facing;
        bool facingBall;
    };
    const Case cases[] = {
        {"85 off", 85, 0, true},
        {"86 off", 86, 0, false},
        {"-85 off", -85, 0, true},
        {"-86 off", -86, 0, false},
        // Angles are compared folded into a half turn each way.
        {"across the half-turn line", 500, -500, true},
    };
    for (const Case& c : cases) {
        mover.ballAngle = c.ballAngle;
        mover.facing = c.facing;
        EXPECT_EQ(LOCO_facingball(mover), c.facingBall) << c.name;
    }
}

TEST_F(Locomotion, FacingSettledAllowsARunnerToLookAtMost114OffHisWay) {
    struct Case {
        const char* name;
        uint32_t result;
        int32_t speed;
        int32_t facing;
        bool settled;
    };
    // Heading 0, desired facing 200.
    const Case cases[] = {
        {"running, body as far round as it may go", kLocoFaceHeading, 0x4CCD, 114, true},
        {"running, body on the desired facing", kLocoFaceHeading, 0x4CCD, 200, false},
        {"creeping, body on the desired facing", kLocoFaceHeading, 0x4CCC, 200, true},
        {"creeping, body 114 round", kLocoFaceHeading, 0x4CCC, 114, false},
        {"running without the face-heading request", 0, 0x4CCD, 200, true},
        {"running without the request, 114 round", 0, 0x4CCD, 114, false},
    };
    for (const Case& c : cases) {
        mover.resultFlags = c.result;
        mover.velocity.length = c.speed;
        mover.heading = 0;
        mover.desiredFacing = 200;
        mover.facing = c.facing;
        EXPECT_EQ(LOCO_facingsettled(mover), c.settled) << c.name;
    }
}

TEST_F(Locomotion, FacingSettersLeaveTheWishAloneForNoDirection) {
    mover.desiredFacing = 33;
    LOCO_setfacingvector(mover, 0, 0);
    EXPECT_EQ(mover.desiredFacing, 33);
    LOCO_setfacingvector(mover, 5, 0);
    EXPECT_EQ(mover.desiredFacing, 256);
    LOCO_setfacingvector(mover, 0, -5);
    EXPECT_EQ(mover.desiredFacing == 512 || mover.desiredFacing == -512, true);

    mover.desiredFacing = 33;
    LOCO_facepoint(mover, mover.pos);
    EXPECT_EQ(mover.desiredFacing, 33);
    LOCO_facepoint(mover, Vec3{-20, 0, 0});
    EXPECT_EQ(mover.desiredFacing, -256);
}

TEST_F(Locomotion, PlacingFacingStopsHimAndTurnsHimAtOnce) {
    run(6 * kUnit, 6 * kUnit, 0);
    mover.turnClass = TurnClass::Backwards;
    const Vec3 spot{100, 0, 50};
    const Vec3 look{100, 0, -50};
    LOCO_placefacing(mover, &spot, &look);
    EXPECT_EQ(mover.pos, spot);
    EXPECT_EQ(mover.posFraction, (Vec3{0, 0, 0}));
    EXPECT_EQ(mover.fixedPos, (Vec3{100 * kUnit, 0, 50 * kUnit})) << "the 16.16 position from the whole units";
    EXPECT_EQ(mover.speed(), 0);
    EXPECT_EQ(mover.target, spot);
    EXPECT_TRUE(mover.facing == 512 || mover.facing == -512);
    EXPECT_EQ(mover.heading, mover.facing);
    EXPECT_EQ(mover.turnAngle, 0);
    EXPECT_EQ(mover.turnClass, TurnClass::Forwards);
    EXPECT_EQ(mover.facingOctant, 4);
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

// A player whom his move carries takes its pace as his speed, but never more than 12 units a tick, however far the
// move shifts him in one.
TEST_F(Locomotion, FollowingAMoveHeRunsAtMost12ATick) {
    struct Row {
        std::string rule;
        int32_t shift;  // units along +z in one tick
        int32_t speed;  // 16.16
    };
    const Row rows[] = {
        {"a slow move gives its pace", 5, 5 * kUnit},
        {"a move of 12 a tick is at the cap", 12, 12 * kUnit},
        {"a unit beyond is held to the cap", 13, 12 * kUnit},
        {"a jump across the pitch too", 200, 12 * kUnit},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        fresh();
        ANIM_playmove(anim, MoveId::StopBall, MoveChain{}, 0);
        anim.stateFlags &= static_cast<uint8_t>(~(kAnimMoverDriven | kAnimFacingFollowsMover));
        LOCO_update(mover, 1);
        const Vec3 start = MO_rootposition(*anim.channel);
        MO_setrootposition(*anim.channel, start + Vec3{0, 0, row.shift * kUnit});
        LOCO_update(mover, 1);
        EXPECT_EQ(mover.speed(), row.speed);
        EXPECT_EQ(mover.fixedPos.y, 0) << "the pose holds any height";
    }
}

}  // namespace
