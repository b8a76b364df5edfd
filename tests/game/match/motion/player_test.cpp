/*
 * Runs a whole player, mover and animation together, through steps as the match would give them,
 * and checks where he ends up, how fast, which way he faces and which row he plays. enter() puts a
 * fresh player on the pitch and may be called many times in one test; play() moves both clocks,
 * copies the mover's requests into the animation's mode flags and then updates the mover, which in
 * turn drives the animation. The first tests set one state and look at a single update, with the
 * numbers worked out in 16.16, while the later ones let him run, fall, catch or follow a script
 * for many ticks. Angles go 1024 to the circle, with 0 along +z.
 */
#include <set>

#include "game/match/ball/vector_ops.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/gait_tables.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "game/match/motion/player_mover.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

class Player : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        enter();
    }

    // Makes the player anew: the motion states are reset first, then the anim that pointed to them
    // is emptied, then the two are joined and reset. The tuning values come last, so that they
    // stand whatever LOCO_init has set. Anything a test wants different, including matchclock and
    // the request flags, must be set after this call.
    void enter(const Vec3& at = {}) {
        MO_resetstates();
        matchclock = {};
        anim = {};
        moveEvents = 0;
        played.clear();
        LOCO_init(mover, anim, at);
        ANIM_reset(anim, AnimReset::Full);
        mover.agility = 10;
        // Both speed sets get the same values, so it makes no difference which one is used until a
        // test sets them apart. Gaining a quarter unit a tick, he needs 28 ticks from rest to 7.
        mover.targetSpeed = mover.topSpeedA = mover.topSpeedB = 7 * kFixedOne;
        mover.accelerationA = mover.accelerationB = mover.deceleration = kFixedOne / 4;
        mover.speedUpTimeA = mover.speedUpTimeB = mover.slowDownTime = 4 * kFixedOne;
        // By default he turns his body to the way he goes. Tests of sideways and backward movement
        // clear this, as otherwise his facing would follow his heading.
        mover.requestFlags = kLocoFaceHeading;
    }

    // The ticks are rounded up to whole steps: 7 ticks in steps of 3 are three updates and 9
    // ticks. The move is noted after each update, so a row that is replaced within its first
    // update never gets into the set.
    void play(int ticks, int step = 1) {
        for (int tick = 0; tick < ticks; tick += step) {
            matchclock.stepticks = step;
            matchclock.ticks += step;
            ANIM_step(step * kFixedOne);
            // The mode flags are the request flags shifted down, written again at every update. A
            // test that goes through play() therefore has to set the mover's requests, as a value
            // put into anim.modeFlags would be lost.
            anim.modeFlags = mover.requestFlags >> kAnimModeShift;
            LOCO_update(mover, step);
            played.insert(anim.move());
        }
    }

    // One update of a player on his way to a point far ahead, at the given speed and heading.
    void stepTowardsGoal(int32_t speed, int32_t heading, int32_t desiredFacing, int32_t facing) {
        // Both flags must be set for the case to mean anything: the mover and not a clip has to
        // carry him, and his body has to follow the mover's facing. A failed check here leaves
        // only this helper, not the test that called it.
        ASSERT_TRUE(anim.stateFlags & kAnimMoverDriven);
        ASSERT_TRUE(anim.stateFlags & kAnimFacingFollowsMover);
        LOCO_settarget(mover, kGoal);
        mover.heading = heading;
        mover.desiredFacing = desiredFacing;
        LOCO_setfacing(mover, facing);
        // The velocity is laid along the given heading, so the update begins with him moving the
        // way his heading says.
        mover.velocity = planarvector(speed, heading);
        play(1);
    }

    // Far beyond the 160 units at which braking starts, so that only the caps and rates under test
    // act on his speed.
    static constexpr Vec3 kGoal{0, 0, 3000};  // straight ahead, at angle 0

    PlayerMover mover;
    PlayerAnim anim;
    std::set<MoveId> played;
};

// Agility 10 at 6 units a tick turns the heading by 18 a tick.
TEST_F(Player, HeadingTurnsByItsRateAndTheWayItIsTold) {
    // A value that none of the cases works out to, so finding it afterwards proves that the update
    // didn't write the field.
    constexpr int32_t kUnchanged = 77;
    // The wanted change is counted the way he will turn: from -90 to 0 it is 90, but told to go
    // left it is 90 - 1024 = -934. In an about turn the facing he wants picks the side: from -500
    // he goes to -518, which wraps to 506, with 500 - 1024 = -524 to go.
    const struct {
        const char* name;
        uint32_t requests;
        int32_t heading, desiredFacing, speed;
        int32_t newHeading, headingChange;
    } kCases[] = {
        {"by the rate", 0, -90, 0, 6 * kFixedOne, -72, 90},
        {"on course already, the last wanted turn stands", 0, 0, 0, 6 * kFixedOne, 0, kUnchanged},
        {"told the negative way", kLocoTurnLeftOnly, -90, 0, 6 * kFixedOne, -108, -934},
        {"told the negative way, turning that way", kLocoTurnLeftOnly, 90, 0, 6 * kFixedOne, 72, -90},
        {"told the positive way", kLocoTurnRightOnly, 90, 0, 6 * kFixedOne, 108, 934},
        {"told both ways, the long way round", kLocoTurnLeftOnly | kLocoTurnRightOnly, -90, 0, 6 * kFixedOne, -108,
         -934},
        {"told both ways, the other side", kLocoTurnLeftOnly | kLocoTurnRightOnly, 90, 0, 6 * kFixedOne, 108, 934},
        {"about turn towards the facing he wants", 0, -500, -600, 6 * kFixedOne, 506, -524},
        {"about turn, facing wanted on the short side", 0, -500, -400, 6 * kFixedOne, -482, 500},
        {"not yet an about turn", 0, -455, -600, 6 * kFixedOne, -437, 455},
        {"about turn, facing wanted along the heading: the short way", 0, -500, -500, 6 * kFixedOne, -482, 500},
        {"about turn, the facing wanted a step the other way", 0, 500, 501, 6 * kFixedOne, -506, 524},
        {"gently at half the rate", kLocoGentleTurn, -90, 0, 6 * kFixedOne, -81, 90},
        {"gently, at least 2", kLocoGentleTurn, -90, 0, 22 * kFixedOne, -88, 90},
        {"creeping, at once", 0, -300, 50, kMoverCreepSpeed - 1, 0, 50},
        {"faster than creeping, by the rate", 0, -300, -300, kMoverCreepSpeed, -276, 300},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter();
        mover.requestFlags = c.requests;
        mover.headingChange = kUnchanged;
        // The creeping case, the only one with a wanted facing of 50, starts facing 0. Its heading
        // jumps to the goal at once, and the change of 50 comes from the facing, not from the 300
        // between the headings.
        stepTowardsGoal(c.speed, c.heading, c.desiredFacing, c.desiredFacing == 50 ? 0 : c.desiredFacing);
        EXPECT_EQ(mover.heading, c.newHeading);
        EXPECT_EQ(mover.headingChange, c.headingChange);
    }
}

// With agility 10 at 6 units a tick a turn is sharp when more than 4 x 18 of it is left over.
TEST_F(Player, TurnLeavingMoreThanFourTicksOfItIsSharp) {
    const struct {
        const char* name;
        uint32_t requests;
        int32_t heading;
        bool slowed;
    } kCases[] = {
        {"72 left", 0, -90, false},
        {"73 left", 0, -91, true},
        {"73 left, told not to stop", kLocoNoSharpStop, -91, false},
        {"gently never", kLocoGentleTurn, -300, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter();
        mover.requestFlags = c.requests;
        stepTowardsGoal(6 * kFixedOne, c.heading, c.heading, c.heading);
        // A sharp turn brakes him to 5.75, any other lets him gain to 6.25 on his way to 7, so the
        // two outcomes can't be confused.
        EXPECT_EQ(mover.speed(), c.slowed ? 6 * kFixedOne - kFixedOne / 4 : 6 * kFixedOne + kFixedOne / 4);
    }
}

TEST_F(Player, SpeedComesUpOrDownByItsRateAndCoversTheMeanOfTheStep) {
    // In a step that only speeds up or slows, he covers the mean: from 4 to 4.25 it is 4.125. When
    // the wanted speed is reached early, the distance is halfway between that mean and the wanted
    // speed: from 4 to 8 the mean is 6, so he covers 7, and from 6 to 4 he covers 4.5.
    const struct {
        const char* name;
        int32_t speed, wanted, change;
        int32_t newSpeed, covered;
    } kCases[] = {
        {"speeding up", 4 * kFixedOne, 8 * kFixedOne, kFixedOne / 4, 0x44000, 0x42000},
        {"up to the wanted speed early", 4 * kFixedOne, 8 * kFixedOne, 16 * kFixedOne, 8 * kFixedOne, 7 * kFixedOne},
        {"slowing", 6 * kFixedOne, 4 * kFixedOne, kFixedOne / 4, 0x5C000, 0x5E000},
        {"down to the wanted speed early", 6 * kFixedOne, 4 * kFixedOne, 16 * kFixedOne, 4 * kFixedOne, 0x48000},
        {"steady", 5 * kFixedOne, 5 * kFixedOne, kFixedOne / 4, 5 * kFixedOne, 5 * kFixedOne},
        {"creeping, stops dead", kMoverCreepSpeed - 1, kMoverCreepSpeed - 1, kFixedOne / 4, 0, 0},
        {"a creep slows to a stop", kMoverCreepSpeed, 0, 16 * kFixedOne, 0, kMoverCreepSpeed >> 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter();
        mover.requestFlags = 0;
        mover.targetSpeed = c.wanted;
        mover.topSpeedB = 8 * kFixedOne;
        mover.accelerationB = mover.deceleration = c.change;
        // A player who hasn't asked for the first speed set must not use its acceleration. With 0
        // here he would gain nothing if he did.
        mover.accelerationA = 0;
        stepTowardsGoal(c.speed, 0, 0, 0);
        EXPECT_EQ(mover.speed(), c.newSpeed);
        EXPECT_EQ(mover.fixedPos.z, c.covered);
        // The position is kept twice, as 16.16 and as whole units with a fraction, and both must
        // give the same place after an update.
        EXPECT_EQ(mover.pos.z * kFixedOne + mover.posFraction.z, c.covered);
    }
}

TEST_F(Player, SpeedIsCappedByRequestTurnAndBrakingNearTheTarget) {
    using enum TurnClass;
    // Closer than 160 the speed is held to distance / 32 + 1: 100 gives 3.125 + 1 = 4.125, or
    // 0x42000, and below 8 he stops. At 160 itself the formula would give 6, yet he still gets his
    // full 8. When two caps are asked for, the lower wins, as with walking and jogging together,
    // which gives 1.5.
    const struct {
        const char* name;
        uint32_t requests;
        TurnClass turnClass;
        int32_t desiredFacing, distance, speed, targetSpeed;
        int32_t wanted;
        bool limited;
    } kCases[] = {
        {"far from the target", 0, Forwards, 0, 160, 4 * kFixedOne, 8 * kFixedOne, 8 * kFixedOne, false},
        {"braking at 159", 0, Forwards, 0, 159, 4 * kFixedOne, 8 * kFixedOne, 159 * kFixedOne / 32 + kFixedOne, false},
        {"braking at 100", 0, Forwards, 0, 100, 4 * kFixedOne, 8 * kFixedOne, 0x42000, false},
        {"braking at 8", 0, Forwards, 0, 8, 4 * kFixedOne, 8 * kFixedOne, kFixedOne / 4 + kFixedOne, false},
        {"stopping at 7", 0, Forwards, 0, 7, 4 * kFixedOne, 8 * kFixedOne, 0, false},
        {"walking", kLocoCapWalk | kLocoCapJog, Forwards, 0, 3000, 0, 8 * kFixedOne, 0x18000, false},
        {"jogging", kLocoCapJog | kLocoCapRun, Forwards, 0, 3000, 0, 8 * kFixedOne, 0x40000, false},
        {"running", kLocoCapRun, Forwards, 0, 3000, 0, 8 * kFixedOne, 0x68000, false},
        {"below the top speed", kLocoReducedTopSpeed, Forwards, 0, 3000, 0, 8 * kFixedOne, 6 * kFixedOne, false},
        {"on the first set", kLocoSpeedSetA, Forwards, 0, 3000, 0, 8 * kFixedOne, 3 * kFixedOne, false},
        {"sideways", 0, Sideways, 0, 3000, 4 * kFixedOne, 8 * kFixedOne, 5 * kFixedOne, false},
        {"sideways at the cap", 0, Sideways, 0, 3000, 5 * kFixedOne, 8 * kFixedOne, 5 * kFixedOne, true},
        {"backwards at the cap", 0, Backwards, 0, 3000, 5 * kFixedOne, 8 * kFixedOne, 5 * kFixedOne, true},
        {"facing his way, half the cap", kLocoFaceHeading, Forwards, 0, 3000, 5 * kFixedOne, 6 * kFixedOne,
         6 * kFixedOne, true},
        {"facing his way, under half", kLocoFaceHeading, Forwards, 0, 3000, 5 * kFixedOne, 6 * kFixedOne - 1,
         6 * kFixedOne - 1, false},
        {"facing aside, half its cap", kLocoFaceHeading, Forwards, 172, 3000, 2 * kFixedOne, 0x28000, 0x28000, true},
        {"facing aside, under half", kLocoFaceHeading, Forwards, 172, 3000, 2 * kFixedOne, 0x27FFF, 0x27FFF, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter();
        mover.requestFlags = c.requests;
        mover.targetSpeed = c.targetSpeed;
        mover.topSpeedB = 8 * kFixedOne;
        mover.topSpeedA = 3 * kFixedOne;
        mover.topSpeedReduction = 2 * kFixedOne;
        // Changes of 16 a tick bring him to the wanted speed within one update, so the speed read
        // afterwards is the cap itself and not a point on the way to it.
        mover.accelerationA = mover.accelerationB = mover.deceleration = 16 * kFixedOne;
        mover.turnClass = c.turnClass;
        LOCO_settarget(mover, {0, 0, c.distance});
        mover.desiredFacing = c.desiredFacing;
        mover.velocity = planarvector(c.speed, 0);
        play(1);
        EXPECT_EQ(mover.speed(), c.wanted);
        // The limited flag isn't set just because a cap has cut the wanted speed: going sideways
        // at 4 he is held to 5 without it, and only at 5 already does it appear. When he faces his
        // heading, half the cap is enough to set it.
        EXPECT_EQ((mover.resultFlags & kLocoResultSpeedLimited) != 0, c.limited);
    }
}

// Put on a spot during a move whose clip carries him, the clip's root goes to the spot with him; turned without being
// moved, the root stays where the clip has carried it, wherever his feet are.
TEST_F(Player, PlacedInAMoveTheClipsRootGoesWithHimOnlyWhenHeIsMoved) {
    LOCO_placefacing(mover, nullptr, nullptr);
    ANIM_playmove(anim, MoveId::SpinLeft, {}, 0);
    // Makes sure that the clip carries him, since the root's position is what the rest of the test
    // depends on.
    ASSERT_FALSE(anim.stateFlags & kAnimMoverDriven);
    play(6);
    const Vec3 carried = MO_rootposition(*anim.channel);
    mover.pos = mover.pos + Vec3{50, 0, 0};  // his feet are set apart from the clip's root
    // Both forms of the position are moved together, as leaving one behind would put him in two
    // places at once.
    mover.fixedPos = mover.fixedPos + Vec3{50 << 16, 0, 0};
    const Vec3 look{400, 0, 500};
    LOCO_placefacing(mover, nullptr, &look);
    // Giving only a point to look at turns him and must not pull the clip's root over to his feet,
    // 50 units away.
    EXPECT_EQ(MO_rootposition(*anim.channel), carried);
    const Vec3 spot{100, 0, 200};
    LOCO_placefacing(mover, &spot, nullptr);
    // With a spot given, the root is put on it exactly, which also drops the 50 units by which it
    // was apart from him.
    EXPECT_EQ(MO_rootposition(*anim.channel), (Vec3{100 << 16, 0, 200 << 16}));
}

TEST_F(Player, PassingAPointPutsHimOnIt) {
    // He covers 12 in the update. The point at (4, 6) is about 7.2 away, so he would run past it
    // and is set on it instead. The one at 19 is still 7 ahead afterwards, close enough to count
    // as reached, and he isn't moved onto it. Only the target itself stops him.
    const struct {
        const char* name;
        bool waypoint;
        Vec3 point;
        Vec3 endsAt;
        bool stops;
    } kCases[] = {
        {"a waypoint passed", true, {4, 0, 6}, {4, 0, 6}, false},
        {"a waypoint reached", true, {0, 0, 19}, {0, 0, 12}, false},
        {"the target passed", false, {4, 0, 6}, {4, 0, 6}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter();
        mover.requestFlags = 0;
        mover.targetSpeed = mover.topSpeedB = 12 * kFixedOne;
        LOCO_settarget(mover, c.waypoint ? kGoal : c.point);
        // The waypoint is set after the target and stands in front of it. Once he has reached it,
        // the active target must be the goal again.
        if (c.waypoint) LOCO_setwaypoint(mover, c.point);
        mover.heading = vectorangle(c.point.x, c.point.z);
        mover.velocity = planarvector(12 * kFixedOne, mover.heading);
        play(1);
        EXPECT_EQ(mover.pos, c.endsAt);
        EXPECT_EQ(mover.flags & kMoverWaypointActive, 0);
        EXPECT_EQ(mover.activeTarget(), c.waypoint ? kGoal : c.point);
        EXPECT_EQ((mover.resultFlags & kLocoResultWaypointReached) != 0, c.waypoint);
        EXPECT_EQ(mover.speed() == 0, c.stops);
    }
}

TEST_F(Player, GaitKeepsItsBandOfSpeeds) {
    // The gait for whole speeds 0 to 17, by the gait he has.
    constexpr std::array<std::string_view, kGaitCount> kForwards = {
        "011223334444444444", "011123334444444444", "012223334444444444", "012233333444444444",
        "011223344444444444", "011123334444444444", "012222334444444444", "011123334444444444",
        "012222333444444444", "011123334444444444", "012222334444444444"};
    // Only the speed and the present gait change between calls, since the heading is kept. gaitFor
    // answers for the state as it stands, so no update is needed.
    const auto gaitAt = [this](int32_t speed, Gait current) {
        mover.velocity = planarvector(speed, mover.heading);
        return static_cast<int>(gaitFor(mover, current));
    };
    for (int current = 0; current < kGaitCount; ++current) {
        for (int speed = 0; speed < 18; ++speed) {
            // Each digit is the number of a gait, and each string belongs to the gait he has now.
            // At speed 8 a runner's string gives 3, so he goes on running, while the standing one
            // gives 4, a sprint.
            EXPECT_EQ(gaitAt(speed * kFixedOne, static_cast<Gait>(current)), kForwards[current][speed] - '0')
                << current << " at " << speed;
        }
    }
    // The creeping speed itself still counts as standing, and one step of 1/65536 more is walking.
    // For a jogger 1.5 is the lower edge of the jog and belongs to it.
    EXPECT_EQ(gaitAt(kMoverCreepSpeed, Gait::Stand), 0);
    EXPECT_EQ(gaitAt(kMoverCreepSpeed + 1, Gait::Stand), 1);
    EXPECT_EQ(gaitAt(0x17FFF, Gait::Jog), 1);
    EXPECT_EQ(gaitAt(0x18000, Gait::Jog), 2);

    const struct {
        TurnClass turnClass;
        int32_t facing;
        std::array<Gait, 4> bySpeed;  // at 0, 1, 2 and 3 units a tick
    } kAside[] = {
        {TurnClass::Backwards, 0, {Gait::Stand, Gait::BackSlow, Gait::BackSlow, Gait::BackFast}},
        {TurnClass::Sideways, 1, {Gait::Stand, Gait::LeftSlow, Gait::LeftSlow, Gait::LeftFast}},
        {TurnClass::Sideways, -1, {Gait::Stand, Gait::RightSlow, Gait::RightSlow, Gait::RightFast}},
    };
    for (const auto& c : kAside) {
        mover.turnClass = c.turnClass;
        mover.heading = 0;
        // One unit to either side is enough to tell left from right: with the turn class set to
        // sideways, just the sign of the angle between facing and heading matters.
        mover.facing = c.facing;
        for (int speed = 0; speed < 4; ++speed) {
            EXPECT_EQ(gaitAt(speed * kFixedOne, Gait::Sprint), static_cast<int>(c.bySpeed[speed])) << speed;
        }
    }
}

// The straight run covers 234 units in its 36 ticks, so it plays at normal speed at 6.5 units a tick.
// A gait whose clip has no events is looked at again every 10 ticks, and then takes up its playback speed.
TEST_F(Player, GaitIsDecidedAgainTenTicksAfterItStarts) {
    mover.requestFlags = 0;
    LOCO_settarget(mover, kGoal);
    // 4.375 units a tick keeps him in the jogging band, so the second decision chooses the same
    // row and only its playback speed changes.
    mover.targetSpeed = 0x46000;
    mover.velocity = planarvector(mover.targetSpeed, 0);
    ANIM_play(anim, MoveId::Jog, {}, MoveStart::Fresh, 0);
    ASSERT_TRUE(anim.stateFlags & kAnimDecidesGait);
    // Nine ticks stay one short of the decision, so the clip still plays at the 1.0 it started
    // with. The tenth tick brings the decision and the new speed.
    play(9);
    EXPECT_EQ(anim.channel->speed, kFixedOne);
    play(1);
    EXPECT_EQ(anim.move(), MoveId::Jog);
    EXPECT_NE(anim.channel->speed, kFixedOne);
}

TEST_F(Player, GaitHeldByHysteresisFallsBackOnceItsTimeIsUp) {
    for (const int ticksHeld : {0, 1, 30}) {
        anim.gait = Gait::Run;
        matchclock.ticks = 65535;
        // The deadline is kept in 16 bits and wraps: 65535 + 1 becomes 0 and + 30 becomes 29. A
        // plain comparison would find both already past. With 0 ticks held, the deadline is the
        // present tick and the hold is over.
        anim.holdUntil = static_cast<uint16_t>(matchclock.ticks + ticksHeld);
        mover.velocity = planarvector(4 * kFixedOne, 0);
        EXPECT_EQ(ANIM_choosegait(anim), ticksHeld ? MoveId::Run : MoveId::Jog);
    }
}

// A row with a facing offset and a blend of its own, to see which of them a start uses.
MoveId offsetRow() {
    for (int row = 0; row < kMoveRowCount; ++row) {
        const MoveRow& move = ANIM_row(static_cast<MoveId>(row));
        // The offset and the two blends must differ enough to tell them apart in the checks. Cycle
        // and looping rows are left out as they aren't forced moves that end, and mirrored ones
        // because mirroring turns the sign of the offset.
        if (move.facingOffset > 50 && move.blend >= 4 && move.continueBlend >= 2 && move.continueBlend != move.blend &&
            !(move.flags & (kMoveCycle | kMoveLooping | kMoveMirrored)) && ANIM_rowavailable(move.id))
            return move.id;
    }
    return MoveId::None;
}

TEST_F(Player, RowStartsFromTheFacingAndBlendItsWayOfStartingAsks) {
    const MoveId move = offsetRow();
    ASSERT_NE(move, MoveId::None);
    const MoveRow& row = ANIM_row(move);
    // The weight rises by 1.0 / blend a tick, 16384 for four ticks, and never by less than 256, so
    // even a very long blend comes to an end.
    const auto rateOf = [](int32_t blendTicks) { return std::max(kFixedOne / blendTicks, 256); };

    ANIM_playmove(anim, move, {}, 100);
    EXPECT_EQ(anim.facing, wrapangle(100 + row.facingOffset));
    EXPECT_EQ(anim.channel->facing, anim.facing);
    EXPECT_EQ(anim.channel->weightRate, rateOf(row.blend));
    EXPECT_EQ(anim.gait, Gait::Forced);
    const MotionState* playing = anim.channel;
    // The row is playing already, so the new facing of 300 is ignored and the first one stays.
    EXPECT_EQ(ANIM_playmove(anim, move, {}, 300), move);
    EXPECT_EQ(anim.channel, playing);
    EXPECT_EQ(anim.facing, wrapangle(100 + row.facingOffset));

    // Following a move without a facing to pass on, the row faces the way the last one carried him.
    enter();
    LOCO_placefacing(mover, nullptr, nullptr);
    ANIM_playmove(anim, MoveId::SpinLeft, {}, 0);
    play(6);
    const Vec3 root = MO_rootposition(*anim.channel);
    // Measured from the mover's position to the clip's root. It is taken before the next row
    // starts, because afterwards the channel belongs to that row and the old root can't be read
    // from it.
    const int32_t carried = vectorangle(root.x - mover.fixedPos.x, root.z - mover.fixedPos.z);
    const int32_t passed = MO_facing(*anim.channel);
    const bool passesOnFacing = anim.row->flags & kMovePassesOnFacing;
    // The 400 handed in must not show in the result: a continuing start takes its facing from the
    // move before it, either passed on or from the way he was carried.
    ANIM_play(anim, move, {}, MoveStart::Continuing, 400);
    EXPECT_EQ(anim.facing, wrapangle((passesOnFacing ? passed : carried) + row.facingOffset));
    EXPECT_EQ(anim.channel->weightRate, rateOf(row.continueBlend));

    // A script gives way at once.
    enter();
    ANIM_playscripted(anim, static_cast<int>(MoveId::Wave), 0, 0, 0, false);
    ANIM_playmove(anim, move, {}, 0);
    // After a script there is no fade: the script's state is gone and the new row has its full
    // weight from the start.
    EXPECT_EQ(anim.channel->older, nullptr);
    EXPECT_EQ(anim.channel->weight, kFixedOne);
}

// A forced move takes him the way his root moves in the step: a drift to one side turns his heading that way, and
// where he stands on the pitch makes no difference.
TEST_F(Player, AForcedMoveHeadsTheWayItCarriesHimWhereverHeStands) {
    int32_t undrifted = 0;
    // The run without drift has to come first, as the other two are compared with its heading.
    for (const int32_t drift : {0, -60, 60}) {
        SCOPED_TRACE(drift);
        const auto headingAt = [&](const Vec3& at) {
            enter(at);
            ANIM_playmove(anim, MoveId::SpinLeft, {}, 0);
            if (drift != 0) {
                EXPECT_TRUE(ANIM_setdrift(anim, drift, 0, 8));
            }
            play(3);
            return mover.reportedHeading;
        };
        const int32_t inTheMiddle = headingAt({});
        EXPECT_EQ(headingAt({1500, 0, 1500}), inTheMiddle);
        EXPECT_EQ(headingAt({-1500, 0, 200}), inTheMiddle);
        if (drift == 0) {
            undrifted = inTheMiddle;
        } else {
            // The headings are compared as plain numbers, which holds as long as the drift doesn't
            // take one of them across the wrap at half a circle.
            EXPECT_EQ(inTheMiddle > undrifted, drift > 0);
        }
    }
}

TEST_F(Player, FacingOctantsAreCentredOnTheEightDirections) {
    // Each octant is 128 wide and begins 64 before its direction: facing plus 64, divided by 128
    // and rounded down, then taken modulo 8. So 63 gives 0, 64 gives 1, and -65 gives -1, which is
    // octant 7.
    const std::pair<int32_t, int32_t> kOctants[] = {{-64, 0}, {63, 0},   {64, 1},  {447, 3},
                                                    {448, 4}, {-512, 4}, {-65, 7}, {-1, 0}};
    for (const auto& [facing, octant] : kOctants) {
        LOCO_setfacing(mover, facing);
        EXPECT_EQ(mover.facingOctant, octant) << facing;
    }
}

TEST_F(Player, ActionTimeIsTheClipsOwnElseItsContactElseNone) {
    // Asked while he stands, before any move is started: the standing clip has neither an action
    // nor a contact time.
    EXPECT_EQ(ANIM_actiontime(anim), -1);
    for (const MoveId move : {MoveId::BackHeel, MoveId::JumpingHeader}) {
        ANIM_playmove(anim, move, {}, 0);
        EXPECT_EQ(ANIM_actiontime(anim), ANIM_rowactiontime(move));
        EXPECT_GE(ANIM_actiontime(anim), ANIM_rowcontact(move));
    }
}

TEST_F(Player, MoveThatFollowsOnToItselfPlaysAgain) {
    MoveTableFile table = *readMoveTableFile(builtMoveTable());
    table.rows[static_cast<int>(MoveId::SpinLeft)].followOn = MoveId::SpinLeft;
    // The changed table only counts after a restart, and the player is entered again after it so
    // that nothing he holds dates from before the restart.
    ASSERT_TRUE(ANIM_restart(writeMoveTableFile(table), clips));
    enter();
    ANIM_playmove(anim, MoveId::SpinLeft, {}, 0);
    const int32_t length = ANIM_length(anim);
    play(length + 4);
    // Asking for the row that is playing normally changes nothing. A follow-on to itself must be
    // exempt from that, or he would stay at the end of the clip. The small time that is left shows
    // that the clip really began again.
    EXPECT_EQ(anim.move(), MoveId::SpinLeft);
    ASSERT_NE(anim.channel, nullptr);
    EXPECT_LT(ANIM_time(anim), 12);
}

TEST_F(Player, EveryMoveCallsTheHookOnceAndHandsOverToAGaitWhateverTheStep) {
    for (int row = 0; row < kMoveRowCount; ++row) {
        const auto move = static_cast<MoveId>(row);
        if (ANIM_rowendnear(move) < 0) continue;
        for (const int step : {1, 2, 6}) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", step " << step);
            enter();
            ANIM_playmove(anim, move, {}, 0);
            // The largest number of steps that stays before the end event. For an event at 28 with
            // steps of 6 it is 27 / 6 = 4, so 24 ticks pass without a call, and the next step goes
            // over 28 to 30 and must make exactly one.
            const int stepsBefore = (ANIM_rowendnear(move) - 1) / step;
            play(stepsBefore * step, step);
            ASSERT_EQ(moveEvents, 0);
            play(step, step);
            ASSERT_EQ(moveEvents, 1);
            // Long enough for the move to hand over to a gait. The count must stay at 1, even
            // though later steps also lie past the event.
            play(120, step);
            ASSERT_EQ(moveEvents, 1);
            ASSERT_TRUE(anim.moveEnded());
            ASSERT_FALSE(anim.holdsBall());
        }
    }
}

TEST_F(Player, KeeperHoldsACaughtBallThroughGettingUpAndWalking) {
    const MoveChain getUpHolding{[](MoveId, MoveId, MoveChain&) { return MoveId::GetUpHoldingFromLeft; }};
    int caught = 0;
    for (int row = 0; row < kMoveRowCount; ++row) {
        const auto move = static_cast<MoveId>(row);
        const bool gait = ANIM_row(move).flags & kMoveCycle;
        // Leaves the forced moves that touch the ball and have no end event, which are the ones in
        // which he keeps it. Gaits are skipped, as are moves that only play the ball and carry on.
        if (gait || ANIM_rowcontact(move) < 0 || ANIM_rowendnear(move) >= 0) continue;
        SCOPED_TRACE(testing::Message() << "row " << row);
        enter();
        // Holding the ball is added to the default requests so that he still faces his heading,
        // and the walking cap makes HoldWalk the gait he must settle into.
        mover.requestFlags |= kLocoHoldingBall | kLocoCapWalk;
        ANIM_playmove(anim, move, getUpHolding, 0);
        LOCO_settarget(mover, {0, 0, 2000});
        // One tick past the contact, as the ball is his only from then on. The loop below then
        // asks at every tick, so a single gap at the change from one row to the next would be
        // found.
        play(ANIM_rowcontact(move) + 1);
        for (int tick = 0; tick < 200; ++tick) {
            ASSERT_TRUE(anim.holdsBall()) << tick;
            play(1);
        }
        EXPECT_TRUE(played.contains(MoveId::GetUpHoldingFromLeft) || played.contains(MoveId::HoldStand));
        EXPECT_EQ(anim.move(), MoveId::HoldWalk);
        EXPECT_EQ(moveEvents, 0);
        ++caught;
    }
    // Without a lower bound, a filter that matched no row at all would pass.
    EXPECT_GE(caught, 30);
}

TEST_F(Player, RunsToATargetAndStandsThereAlsoAsTheTickCountWraps) {
    // 40000 is past the middle of the 16-bit range, where a signed 16-bit value would be negative,
    // and from 65500 the count passes 65535 during the run. The deadlines for gaits have to work
    // in both.
    for (const uint32_t firstTick : {0u, 40000u, 65500u}) {
        enter();
        matchclock.ticks = firstTick;
        const Vec3 target{600, 0, 800};
        LOCO_settarget(mover, target);
        play(300);
        EXPECT_TRUE(played.contains(MoveId::Run)) << firstTick;
        // He stops once he is less than 8 from the target and isn't moved onto it, so being
        // exactly there can't be expected.
        EXPECT_LT(vectordistance(mover.pos, target), 8);
        EXPECT_EQ(anim.move(), MoveId::Stand);
    }
}

TEST_F(Player, GaitFollowsTheAngleBetweenFacingAndHeading) {
    const std::pair<Vec3, MoveId> cases[] = {{{0, 0, -2000}, MoveId::JogBackwards},
                                             {{-2000, 0, 0}, MoveId::SideSkipLeft},
                                             {{2000, 0, 0}, MoveId::SideSkipRight}};
    for (const auto& [target, gait] : cases) {
        enter();
        mover.requestFlags = 0;
        LOCO_settarget(mover, target);
        play(80);
        EXPECT_EQ(anim.move(), gait);
        // His own wanted speed is 7, but sideways and backwards he is held to 5.
        EXPECT_EQ(mover.speed(), 5 * kFixedOne);
        EXPECT_EQ(wrapangle(MO_facing(*anim.channel)), 0);
    }
}

TEST_F(Player, SharpTurnSlowsHimUnlessAskedNotTo) {
    for (const uint32_t request : {0u, kLocoNoSharpStop}) {
        enter();
        mover.targetSpeed = 6 * kFixedOne;
        LOCO_settarget(mover, {0, 0, 3000});
        play(60);
        mover.requestFlags |= request;
        // The new target lies about 151 to his right. After the first 18 there are some 133 left,
        // far more than the 72 that are allowed before a turn is sharp.
        LOCO_settarget(mover, mover.pos + Vec3{2000, 0, 1500});
        play(1);
        // The request changes only the braking: the heading turns by the same 18 in both runs.
        EXPECT_EQ(mover.heading, 18);
        EXPECT_EQ(mover.speed() < 6 * kFixedOne, request == 0);
    }
}

TEST_F(Player, ReachEstimateMatchesTheRun) {
    // Top speed is reached after 28 ticks, so these three are still speeding up, just there, and
    // long since at a steady speed.
    for (const int ticks : {10, 28, 90}) {
        enter();
        const int32_t estimate = LOCO_reachdistance(mover, 7 * kFixedOne, 0, ticks, SpeedSet::B, true);
        LOCO_settarget(mover, {0, 0, 3000});
        play(ticks);
        EXPECT_NEAR(mover.pos.z, estimate, 1);
    }
}

TEST_F(Player, MoveEndsWhereItWasPredictedTo) {
    for (const MoveId move : {MoveId::ParryHighRight, MoveId::KnockedBackwards, MoveId::JumpingHeader}) {
        enter();
        ANIM_playmove(anim, move, {}, 200);
        ASSERT_TRUE(ANIM_setdrift(anim, 30, -20, 10));
        // Predicted after the drift is set, since the prediction has to include the 30 and -20
        // still to be covered.
        const Vec3 predicted = ANIM_predictend(anim);
        int highest = 0;
        // The loop ends when the next row takes over, so the position compared is the one he has
        // at the handover. The height is noted on the way, because at the end he is on the ground
        // again.
        for (; anim.move() == move; play(1)) highest = std::max(highest, mover.pos.y);
        EXPECT_LT(vectordistance(mover.pos, predicted), 6);
        EXPECT_EQ(highest > 0, move != MoveId::KnockedBackwards);
        EXPECT_EQ(mover.pos.y, 0);
    }
}

TEST_F(Player, ScriptPlaysAListsClipUnderTheStandingRow) {
    // The third entry lies beyond the list that is registered.
    std::vector<MoveListEntry> list = {
        {.flags = kMoveListMirrored, .name = "WAVE"}, {.name = "NOSUCH"}, {.name = "WAVE"}};
    const int first = *ANIM_registerlist(MoveList(list).first(2));
    // The entry is given a clip that would play, so only the length of the registered list can be
    // the reason for refusing it.
    list[2].clip = &clipOf(MoveId::Wave);
    for (const bool mirror : {false, true}) {
        EXPECT_EQ(ANIM_playscripted(anim, first, 0, 0, 0, mirror), first);
        EXPECT_EQ(anim.move(), MoveId::Stand);
        EXPECT_EQ(anim.channel->motion, &clipOf(MoveId::Wave));
        // The entry is mirrored itself, so asking for mirroring as well turns it back to the plain
        // clip.
        EXPECT_EQ(anim.channel->mirrored(), !mirror);
    }
    // An entry whose clip wasn't found, one past the end of the list, one in a slot without a
    // list, and a negative number all end with the standing clip, not with an old or missing one.
    for (const int unknown : {first + 1, first + 2, first + 128, -1}) {
        ANIM_playscripted(anim, unknown, 0, 0, 0, false);
        EXPECT_EQ(anim.channel->motion, &clipOf(MoveId::Stand));
    }
}

TEST_F(Player, DrawingAndReplaysChangeNothingThatTheMatchReads) {
    // Runs the same 400 updates with or without the drawing calls in between and returns what the
    // match would read. Everything he does follows from the step number, so any difference can
    // only come from the drawing.
    const auto trace = [this](bool drawn) {
        enter();
        std::vector<Vec3> points;
        for (int step = 0; step < 400; ++step) {
            if (step % 50 == 0) LOCO_settarget(mover, {step * 7 % 900 - 450, 0, step * 13 % 700});
            if (step % 70 == 30) ANIM_playmove(anim, MoveId::SpinLeft, {}, mover.facing);
            // One update of 1, 2 or 3 ticks, as both arguments are the same.
            play(1 + step % 3, 1 + step % 3);
            points.insert(points.end(), {mover.fixedPos, ANIM_ballpoint(anim)});
            if (drawn) {
                MotionPose pose = MO_restpose();
                MO_pose(anim.channel, pose);
                MO_scalebones(pose, 70000);
                MO_sample(clipOf(MoveId::Walk), step * 100, false, 0, pose, MO_playerslot(0, step % 2));
            }
            // Sampled in both runs, right after the drawing when there is any, so a pose left over
            // from it would show in this value.
            points.push_back(ANIM_contactvelocity(MoveId::Punch, ContactSide::Before));
        }
        return points;
    };
    EXPECT_EQ(trace(false), trace(true));
}

}  // namespace
