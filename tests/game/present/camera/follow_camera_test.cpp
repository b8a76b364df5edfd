// The follow camera behind the user's kinds: how angles are measured, limited and eased, where the eye stands after a
// change of kind and how it trails the ball, and how far ahead of the ball's holder it looks.
#include <gtest/gtest.h>

#include "game/data/team_sheet.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/present/camera/follow.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

// The distance of two angles, taken across the wrap only when one is in the last quarter turn and the other the first.
constexpr struct {
    const char* name;
    int32_t first, second, distance;
} kAngleDistanceCases[] = {
    {"plain", 100, 300, 200},
    {"plain the other way", 300, 100, 200},
    {"across the wrap from above", 0xFFF0, 0x0010, 0x20},
    {"across the wrap from below", 0x0010, 0xFFF0, 0x20},
    {"last and first quarters at their edges", 0xC001, 0x3FFF, 0x10000 - (0xC001 - 0x3FFF)},
    {"0xC000 is not in the last quarter", 0xC000, 0x0010, 0xC000 - 0x0010},
    {"0x4000 is not in the first quarter", 0xC001, 0x4000, 0xC001 - 0x4000},
    {"0xC000 is not in the last quarter, against the first quarter's top", 0xC000, 0x3FFF, 0xC000 - 0x3FFF},
    {"0x4000 is not in the first quarter, taken first", 0x4000, 0xC001, 0xC001 - 0x4000},
};

TEST(FollowAngleRules, AngleDistanceWrapsOnlyBetweenTheOuterQuarters) {
    for (const auto& c : kAngleDistanceCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FOLLOW_anglediff(c.first, c.second), c.distance);
    }
}

// A pitch that looks up (below 0x8000) is taken to the range's top; a range across 0 keeps each side of the circle on
// its own end.
constexpr struct {
    const char* name;
    int32_t angle;
    AngleRange range;
    int32_t pitch, heading;
} kClampCases[] = {
    {"within", 62000, {61900, 62500}, 62000, 62000},
    {"above the top", 63000, {61900, 62500}, 62500, 62500},
    {"below the bottom", 61000, {61900, 62500}, 61900, 61900},
    {"looking up goes to the top, a heading to the bottom", 100, {61900, 62500}, 62500, 61900},
    {"the last upward pitch", 0x7FFF, {61900, 62500}, 62500, 61900},
    {"the first downward pitch is below the range", 0x8000, {61900, 62500}, 61900, 61900},
    {"across 0, inside on the low side", 500, {64500, 1000}, 500, 500},
    {"across 0, beyond the low side", 2000, {64500, 1000}, 1000, 1000},
    {"across 0, inside on the high side", 65000, {64500, 1000}, 65000, 65000},
    {"across 0, beyond the high side", 60000, {64500, 1000}, 64500, 64500},
    {"across 0, the last of the low half", 0x7FFF, {64500, 1000}, 1000, 1000},
    {"across 0, the first of the high half", 0x8000, {64500, 1000}, 64500, 64500},
    {"a range of one angle, from below", 0, {100, 100}, 100, 100},
    {"a range of one angle, from above", 0xF000, {100, 100}, 100, 100},
};

TEST(FollowAngleRules, AnglesAreHeldWithinTheirRanges) {
    for (const auto& c : kClampCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FOLLOW_clamppitch(c.angle, c.range), c.pitch);
        EXPECT_EQ(FOLLOW_clampheading(c.angle, c.range), c.heading);
    }
}

// Each step the velocity becomes the mean of the difference over the divisor and the old velocity, and the angle moves
// by it once for each tick of the step, never past the target. Steps are 2 ticks unless a row says otherwise.
constexpr int32_t kOneTick = 1 << 16;
constexpr struct {
    const char* name;
    int32_t current, target, velocity, divisor;
    int32_t result, newVelocity;
    int32_t step = 2 << 16;
} kEaseCases[] = {
    {"upwards from rest", 1000, 2000, 0, 50, 1020, 10},
    {"upwards with some speed", 1020, 2000, 10, 50, 1048, 14},
    {"downwards", 2000, 1000, 0, 50, 1980, -10},
    {"downwards, truncated towards zero", 2000, 1001, 0, 50, 1982, -9},
    {"stops at the target", 1000, 1010, 100, 50, 1010, 50},
    {"up through the wrap onto the target", 0xFFF0, 0x0010, 0, 1, 0x0010, 16},
    {"up through the wrap, never past the target", 0xFFF0, 0x0010, 40, 1, 0x0010, 36},
    {"up onto the wrap", 0xFFF0, 0x0010, 0, 2, 0, 8},
    {"down through the wrap onto the target", 0x0010, 0xFFF0, 0, 1, 0xFFF0, -16},
    {"down onto the wrap", 0x0010, 0xFFF0, 0, 2, 0, -8},
    // +32: (32 / 4 + 0) / 2 = 4, twice
    {"up towards the wrap, short of it", 0xFFF0, 0x0010, 0, 4, 0xFFF8, 4},
    // +24: (6 + 4) / 2 = 5; 0xFFF8 + 10 crosses the wrap and comes back into one turn at 2
    {"up across the wrap, short of the target", 0xFFF8, 0x0010, 4, 4, 0x0002, 5},
    // -24: (-6 - 4) / 2 = -5; 8 - 10 is -2, that is 0xFFFE
    {"down across the wrap, short of the target", 0x0008, 0xFFF0, -4, 4, 0xFFFE, -5},
    // (100 / 1 + 1000) / 2 = 550 in a step of one tick, but it stops on the target
    {"a fast angle stops on its target in one tick", 0, 100, 1000, 1, 100, 550, kOneTick},
    // (-100 - 1000) / 2 = -550
    {"and from above", 100, 0, -1000, 1, 0, -550, kOneTick},
    // +32 with divisor 50: 32 / 50 = 0, (0 + 1) / 2 = 0
    {"a small difference over a large divisor does not move", 0xFFF0, 0x0010, 1, 50, 0xFFF0, 0},
};

TEST(FollowAngleRules, AnglesEaseTowardsTheirTargetTheShortWayRound) {
    for (const auto& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        int32_t velocity = c.velocity;
        EXPECT_EQ(FOLLOW_smoothangle(c.current, c.target, velocity, c.divisor, c.step), c.result);
        EXPECT_EQ(velocity, c.newVelocity);
    }
}

TEST(FollowAngleRules, EqualAnglesStay) {
    int32_t velocity = 30;
    EXPECT_EQ(FOLLOW_smoothangle(5000, 5000, velocity, 50, 2 << 16), 5000);
}

// Heading 0 looks along +z and a quarter turn along -x; a pitch of 65536 - n looks down by n. Along an axis the
// arctangent is exact, and so it is for equal sides. Elsewhere it is the table's: entry i is atan(i / 256) in 65536ths,
// and the slope's bits 8-23 interpolate between two entries, rounded down.
constexpr struct {
    const char* name;
    Vec3 eye, point;
    int32_t heading, pitch;
} kAngleCases[] = {
    // 650 above, 1700 away: the slope lies 57825 / 65536 of the way from entry 97 (3778) to entry 98 (3813), 3808.
    {"from the side camera's spot", {1700, 650, 0}, {0, 0, 0}, 0x4000, 65536 - 3808},
    // 700 above, 1500 away: 30583 / 65536 of the way from entry 119 (4539) to entry 120 (4572), 4554.
    {"from behind the goal", {0, 700, -1500}, {0, 0, 0}, 0, 65536 - 4554},
    {"level, from -x", {-1000, 0, 0}, {0, 0, 0}, 0xC000, 0},
    {"level, from +z", {0, 0, 1000}, {0, 0, 0}, 0x8000, 0},
    {"level, from -z", {0, 0, -1000}, {0, 0, 0}, 0, 0},
    {"level, from +x", {1000, 0, 0}, {0, 0, 0}, 0x4000, 0},
    {"from below looks up", {0, -100, -100}, {0, 0, 0}, 0, 0x2000},
};

TEST(FollowAngleRules, HeadingAndPitchPointTheEyeAtThePoint) {
    for (const auto& c : kAngleCases) {
        SCOPED_TRACE(c.name);
        const CameraAngles angles = FOLLOW_angles(c.eye, c.point);
        EXPECT_EQ(angles.heading, c.heading);
        EXPECT_EQ(angles.pitch, c.pitch);
    }
}

class FollowInPlay : public FilmedMatchTest {
protected:
    void SetUp() override {
        ball.holder = nullptr;
        ball.position = {0, 0, 0};
    }

    // A camera that has just changed kind.
    static CameraKey changeTo(CameraKind kind, FollowFlag also = FollowFlag::NewKind) {
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget, also);
        FOLLOW_loadpreset(kind);
        return follow();
    }

    static CameraKey follow() {
        CameraKey key;
        key.eye = eye;
        FOLLOW_compute(key);
        eye = key.eye;
        return key;
    }

    static inline Vec3 eye;
};

// The side camera (preset A) after a change of kind, the ball loose at the centre spot: the eye stands 1700 to the
// side at the fixed height 650; the view is held to heading zone 2 (14000..18768) and pitch zone 3 (60900..61200).
TEST_F(FollowInPlay, SideCameraStartsBesideTheBallAndClimbsToItsTableHeight) {
    const CameraKey start = changeTo(CameraKind::Side);
    EXPECT_EQ(start.eye, (Vec3{1700, 650, 0}));
    EXPECT_EQ(start.heading, 0x4000);
    EXPECT_EQ(start.pitch, 61200) << "looking down 3808, held to the zone's top";
    // The table gives height 800 and, half way from z -1000 to 1000, 75 more to the side. Each 2-tick step the height
    // rises by (150 / 64) * 2, and x by half of ((75 / 24) * 2 plus the last velocity).
    const CameraKey second = follow();
    EXPECT_EQ(second.eye, (Vec3{1703, 654, 0}));
    const CameraKey third = follow();
    EXPECT_EQ(third.eye, (Vec3{1707, 658, 0}));
}

TEST_F(FollowInPlay, JumpTakesTheTableHeightAtOnce) {
    const CameraKey start = changeTo(CameraKind::Side, FollowFlag::Jump);
    EXPECT_EQ(start.eye.y, 800);
}

// Preset B (high side) has divisor 24 and no table. Its eye starts 1600 to the side of the ball; the ball then rests
// at x 960, which the smoothed target reaches half way at each step: 480, 720, 840.
TEST_F(FollowInPlay, EyeTrailsTheBallWithItsLag) {
    const CameraKey start = changeTo(CameraKind::HighSide);
    EXPECT_EQ(start.eye, (Vec3{1600, 1520, 0}));
    ball.position = {960, 0, 0};
    // 480 short: (480 / 24) * 2 = 40, velocity 20.
    EXPECT_EQ(follow().eye.x, 1620);
    // 700 short: 29 * 2 = 58, velocity (58 + 20) / 2 = 39.
    EXPECT_EQ(follow().eye.x, 1659);
    // 781 short: 32 * 2 = 64, velocity (64 + 39) / 2 = 51.
    EXPECT_EQ(follow().eye.x, 1710);
    EXPECT_EQ(FOLLOW_gettarget().x, 840);
}

// The side camera's eye box is 50..3350 across and -2500..2500 along the pitch.
constexpr struct {
    const char* name;
    Vec3 ball;
    Vec3 eye;
} kEyeBoxCases[] = {
    {"within the box", {1000, 0, 1000}, {2700, 650, 1000}},
    {"beyond the far touch line the eye stops at the box", {2000, 0, 0}, {3350, 650, 0}},
    {"beyond the near side", {-2000, 0, 0}, {50, 650, 0}},
    {"along the pitch the eye stops at the box's end", {0, 0, 3200}, {1700, 650, 2500}},
    {"and at its other end", {0, 0, -2600}, {1700, 650, -2500}},
};

TEST_F(FollowInPlay, EyeStaysInItsBox) {
    for (const auto& c : kEyeBoxCases) {
        SCOPED_TRACE(c.name);
        ball.position = c.ball;
        EXPECT_EQ(changeTo(CameraKind::Side).eye, c.eye);
    }
}

// Preset A's pitch zones run on x with bounds -1000, -500, 500, 1000; its pitch box (x -2000..2000, z 3000..3500,
// strictly inside) gives the default 61900..62500 instead.
constexpr struct {
    const char* name;
    Vec3 ball;
    int32_t pitch;  // the plain pitch from the eye is steeper than every zone allows
} kPitchZoneCases[] = {
    {"on a zone bound, the zone above", {-500, 0, 0}, 61200},
    {"a unit below it, the zone below", {-501, 0, 0}, 61050},
    {"the first zone", {-1200, 0, 0}, 60900},
    {"the last zone", {1000, 0, 0}, 61500},
    {"the bound of the box is not within it", {0, 0, 3000}, 61200},
    // The eye is at (1700, 650, 2500), 1772.3 from the ball: looking down 3667, held to the range's bottom.
    {"strictly within the box, the default range", {0, 0, 3001}, 61900},
};

TEST_F(FollowInPlay, PitchIsHeldByTheZoneOfTheBall) {
    for (const auto& c : kPitchZoneCases) {
        SCOPED_TRACE(c.name);
        ball.position = c.ball;
        EXPECT_EQ(changeTo(CameraKind::Side).pitch, c.pitch);
    }
}

// Heading zones of preset A run on z with bounds -2000 and 2000. The eye keeps level with the ball along the pitch, so
// only where its box stops it does the heading turn enough to be held. A holder keeps the wide mode off; he faces
// away from the eye, so that his lead turns the look further the same way.
constexpr struct {
    const char* name;
    Vec3 ball;
    int32_t facing;  // 1024ths
    int32_t heading;
} kHeadingZoneCases[] = {
    {"square on, within the middle zone", {0, 0, 1999}, 256, 0x4000},
    // From (1700, 650, 2500), 700 and more beyond: heading 12309 or less, below zone 3's 15500.
    {"beyond the box at +z, the last zone", {0, 0, 3200}, 0, 15500},
    // From (1700, 650, -2500), 100 and more beyond: heading 16998 or more, above zone 1's 16768.
    {"beyond the box at -z, the first zone", {0, 0, -2600}, 512, 16768},
};

TEST_F(FollowInPlay, HeadingIsHeldByTheZoneOfTheBall) {
    MatchPlayer& holder = player(0, 6);
    ASSERT_NE(holder.position, kGoalkeeperPlace);
    for (const auto& c : kHeadingZoneCases) {
        SCOPED_TRACE(c.name);
        ball.position = c.ball;
        ball.holder = &holder;
        holder.mover.facing = c.facing;
        EXPECT_EQ(changeTo(CameraKind::Side).heading, c.heading);
    }
}

// A loose ball whose bearing is more than 100 off the held heading turns the view to it, within preset A's wide range
// 13000..20000.
constexpr struct {
    const char* name;
    Vec3 ball;
    int32_t heading;
} kWideCases[] = {
    {"far off, to the wide range's end", {0, 0, 3200}, 13000},
    {"228 off, straight to the ball", {0, 0, -2600}, 16998},
};

TEST_F(FollowInPlay, LooseBallFarOffTheHeldHeadingTurnsTheViewWide) {
    for (const auto& c : kWideCases) {
        SCOPED_TRACE(c.name);
        ball.position = c.ball;
        EXPECT_NEAR(changeTo(CameraKind::Side).heading, c.heading, 4);
        EXPECT_TRUE(followflags.has(FollowFlag::WideHeading));
        followflags.clear(FollowFlag::WideHeading);
    }
}

// A loose ball above preset A's 240 starts the high-ball mode: the eye's raw elevation above the ball lifted by -100
// (atan(450 / 1700), 2700) is more than 100 from the held pitch, so the pitch becomes that angle held to the high-ball
// range 59500..62000; a looking-up angle is taken to the range's top.
constexpr struct {
    const char* name;
    int32_t ballHeight;
    bool held;
    bool highBall;
    int32_t pitch;
} kHighBallCases[] = {
    {"loose and above the threshold", 300, false, true, 62000},
    {"loose at the threshold", 240, false, false, 61200},
    {"held above the threshold", 300, true, false, 61200},
};

TEST_F(FollowInPlay, HighLooseBallLiftsTheView) {
    MatchPlayer& holder = player(0, 6);
    holder.mover.facing = 256;
    for (const auto& c : kHighBallCases) {
        SCOPED_TRACE(c.name);
        followflags.clear(FollowFlag::HighBall, FollowFlag::WideHeading);
        ball.position = {0, c.ballHeight, 0};
        ball.holder = c.held ? &holder : nullptr;
        EXPECT_EQ(changeTo(CameraKind::Side).pitch, c.pitch);
        EXPECT_EQ(followflags.has(FollowFlag::HighBall), c.highBall);
    }
}

// The look leads the holder by the preset's distance along his facing. Behind the goal (preset D) the lead is 300 in
// every zone and for either end: with the eye 700 up and 1500 behind the ball, looking 300 behind the ball brings
// the point to 1200 away (looking down 5509), where the ball alone is 1500 away (4554).
TEST_F(FollowInPlay, LookLeadsTheHolderAlongHisFacing) {
    MatchPlayer& holder = player(0, 6);
    ball.holder = &holder;
    holder.mover.facing = 512;  // towards -z
    EXPECT_NEAR(changeTo(CameraKind::BehindGoal).pitch, 65536 - 5509, 2);
    ball.holder = nullptr;
    EXPECT_NEAR(changeTo(CameraKind::BehindGoal).pitch, 65536 - 4554, 2);
}

TEST_F(FollowInPlay, HoldMarkStopsTheLeadUntilTheClockReachesIt) {
    MatchPlayer& holder = player(0, 6);
    ball.holder = &holder;
    holder.mover.facing = 512;
    ASSERT_NE(enginestate.playstate, PlayState::KickOff);
    const uint32_t now = matchclock.ticks;
    FOLLOW_holdlead(now + 60);
    EXPECT_NEAR(changeTo(CameraKind::BehindGoal).pitch, 65536 - 4554, 2) << "held";
    matchclock.ticks = now + 59;
    EXPECT_NEAR(changeTo(CameraKind::BehindGoal).pitch, 65536 - 4554, 2) << "a tick short";
    matchclock.ticks = now + 60;
    EXPECT_NEAR(changeTo(CameraKind::BehindGoal).pitch, 65536 - 4554, 2) << "the mark is reached and cleared";
    EXPECT_NEAR(changeTo(CameraKind::BehindGoal).pitch, 65536 - 5509, 2) << "leading again";
}

}  // namespace
