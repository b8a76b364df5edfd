// The follow camera of the user's kinds, seen through the key that it fills: where the eye stands after a change of
// kind and how it trails the ball, how the view is held within each kind's angles, and how it looks ahead of the
// player on the ball.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/present/camera/camera_record.h"
#include "game/present/camera/follow.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

// Angles that are exact quarter turns or clamp limits are compared exactly; an angle worked from a
// slope by hand is allowed the few units that the table arctangent may round.
constexpr int32_t kSlopeTolerance = 8;

class FollowPresetsSeen : public FilmedMatchTest {
protected:
    void SetUp() override {
        ball.holder = nullptr;
        ball.lastholder = nullptr;
        ball.position = {0, 0, 0};
        matchclock.stepticks = 2;
    }

    // A change of kind: the preset is loaded and the next update starts from the plain view.
    static CameraKey changeTo(CameraKind kind) {
        followflags.set(FollowFlag::NewKind);
        followflags.set(FollowFlag::ResetTarget);
        FOLLOW_loadpreset(kind);
        CameraKey key;
        FOLLOW_compute(key);
        return key;
    }
};

// The distance between two angles, the short way round.
constexpr struct {
    const char* name;
    int32_t first, second, distance;
} kAngleDistanceCases[] = {
    {"from past three quarters to below a quarter goes round", 0xC001, 0x3FFF, 0x7FFE},
    {"from three quarters exactly does not go round", 0xC000, 0x3FFF, 0x8001},
    {"from below a quarter to past three quarters goes round", 0x3FFF, 0xC001, 0x7FFE},
    {"from a quarter exactly does not go round", 0x4000, 0xC001, 0x8001},
    {"a plain difference", 100, 50, 50},
    {"a plain difference the other way", 50, 100, 50},
};

TEST_F(FollowPresetsSeen, AnglesAreApartByTheShortWayRound) {
    for (const auto& c : kAngleDistanceCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FOLLOW_anglediff(c.first, c.second), c.distance);
    }
}

// Pitch and heading held within a range; a range whose low end lies above its high end runs across 0.
constexpr struct {
    const char* name;
    bool pitch;
    int32_t angle, low, high, held;
} kClampCases[] = {
    {"a pitch looking up is held at the range's top", true, 0x7FFF, 60000, 62000, 62000},
    {"a pitch just past half a turn is held at the bottom", true, 0x8000, 60000, 62000, 60000},
    {"a pitch a unit above the range", true, 62001, 60000, 62000, 62000},
    {"a pitch a unit below the range", true, 59999, 60000, 62000, 60000},
    {"a pitch inside the range", true, 61000, 60000, 62000, 61000},
    {"a pitch just past 0 in a range across 0", true, 500, 64000, 1000, 500},
    {"a pitch a unit past the top of a range across 0", true, 1001, 64000, 1000, 1000},
    {"a pitch at half a turn in a range across 0", true, 0x8000, 64000, 1000, 64000},
    {"a pitch inside the low part of a range across 0", true, 65000, 64000, 1000, 65000},
    {"a heading below a quarter is clamped plainly to the top", false, 0x7FFF, 8192, 24576, 24576},
    {"a heading below the range", false, 100, 8192, 24576, 8192},
    {"a heading inside the range", false, 10000, 8192, 24576, 10000},
    {"a heading past the top of a range across 0", false, 1001, 64500, 1000, 1000},
    {"a heading below the bottom of a range across 0", false, 0x8000, 64500, 1000, 64500},
};

TEST_F(FollowPresetsSeen, AnglesAreHeldWithinTheirRange) {
    for (const auto& c : kClampCases) {
        SCOPED_TRACE(c.name);
        const AngleRange range{c.low, c.high};
        EXPECT_EQ(c.pitch ? FOLLOW_clamppitch(c.angle, range) : FOLLOW_clampheading(c.angle, range), c.held);
    }
}

// Easing from just below a whole turn towards just above 0: upwards through the turn, and never past the target.
TEST_F(FollowPresetsSeen, AnAngleEasesUpThroughAWholeTurnWithoutPassingItsTarget) {
    int32_t velocity = 0;
    const int32_t oneTick = 1 << 16;  // steps are 16.16 ticks
    int32_t angle = FOLLOW_smoothangle(0xFFF0, 0x0010, velocity, 4, oneTick);
    EXPECT_EQ(angle, 0xFFF4);  // (0x20 / 4 + 0) / 2 = 4
    EXPECT_EQ(velocity, 4);
    angle = FOLLOW_smoothangle(angle, 0x0010, velocity, 4, oneTick);
    EXPECT_EQ(angle, 0xFFF9);  // (0x1C / 4 + 4) / 2 = 5
    for (int i = 0; i < 20; ++i) {
        angle = FOLLOW_smoothangle(angle, 0x0010, velocity, 4, oneTick);
        EXPECT_TRUE(angle >= 0xFFF9 || angle <= 0x0010) << angle;
    }
    // 0xFFFE, 2, 5, 7, 9, 10, 11, 12, 13: three short, the eased step (3 / 4 + 1) / 2 is 0 and it rests there.
    EXPECT_EQ(angle, 13);
    EXPECT_EQ(FOLLOW_smoothangle(1234, 1234, velocity, 4, oneTick), 1234);
}

TEST_F(FollowPresetsSeen, AStepIsTheWholeTicksInSixteenSixteen) {
    matchclock.stepticks = 2;
    EXPECT_EQ(FOLLOW_step(), 2 << 16);
    matchclock.stepticks = 3;
    EXPECT_EQ(FOLLOW_step(), 3 << 16);
}

// The side camera after a change of kind, the ball on the centre spot and nobody on it: the eye stands beside the
// ball at its fixed height, and the view is held within the zones of the middle of the pitch.
TEST_F(FollowPresetsSeen, TheSideCameraStartsBesideTheBallAndClimbsToItsTableHeight) {
    CameraKey key = changeTo(CameraKind::Side);
    EXPECT_EQ(key.eye.x, 1700);
    EXPECT_EQ(key.eye.y, 650);
    EXPECT_EQ(key.eye.z, 0);
    EXPECT_EQ(key.heading, 16384);  // straight across the pitch, within 14000..18768
    EXPECT_EQ(key.pitch, 61200);    // looking down more steeply than the middle zone allows
    // The table height at z = 0 is 800, 150 above: 150 / 64 = 2 a tick; the table's x offset there is 75, a sixth
    // of it over 24 a tick: 3 a tick, 6 over the step, half of that taken.
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye.y, 654);
    EXPECT_EQ(key.eye.x, 1703);
    EXPECT_EQ(key.eye.z, 0);
}

// On a change of kind the eye is put beside the ball, inside its box: the side camera's box runs from 50 to 3350 across
// and from -2500 to 2500 along.
constexpr struct {
    const char* name;
    int32_t ballX, ballZ, eyeX, eyeZ;
} kSideBoxCases[] = {
    {"a ball a unit short of the box's far edge", 1649, 0, 3349, 0},
    {"a ball that puts the eye on the far edge", 1650, 0, 3350, 0},
    {"a ball a unit beyond", 1651, 0, 3350, 0},
    {"a ball that puts the eye on the near edge", -1650, 0, 50, 0},
    {"a ball a unit beyond the near edge", -1651, 0, 50, 0},
    {"a ball at the end of the box", 0, 2500, 1700, 2500},
    {"a ball a unit past the end", 0, 2501, 1700, 2500},
    {"a ball a unit past the other end", 0, -2501, 1700, -2500},
};

TEST_F(FollowPresetsSeen, TheEyeStartsInsideItsBox) {
    for (const auto& c : kSideBoxCases) {
        SCOPED_TRACE(c.name);
        ball.position = {c.ballX, 0, c.ballZ};
        const CameraKey key = changeTo(CameraKind::Side);
        EXPECT_EQ(key.eye.x, c.eyeX);
        EXPECT_EQ(key.eye.z, c.eyeZ);
        EXPECT_EQ(key.eye.y, 650);
    }
}

// The side camera's pitch is held by zones across the pitch (boundaries -1000, -500, 500, 1000; a ball on a boundary
// is in the zone beyond it), except inside its box behind the far goal (x -2000..2000, z strictly within 3000..3500),
// where its own range 61900..62500 holds. From 1700 across and 650 up the ball is 61727: too steep for every zone.
constexpr struct {
    const char* name;
    int32_t ballX, ballZ;
    int32_t pitch;
} kSidePitchCases[] = {
    {"a unit short of the first boundary", -1001, 0, 60900},
    {"on the first boundary", -1000, 0, 61050},
    {"a unit short of the second", -501, 0, 61050},
    {"on the second", -500, 0, 61200},
    {"a unit short of the third", 499, 0, 61200},
    {"on the third", 500, 0, 61350},
    {"a unit short of the last", 999, 0, 61350},
    {"on the last", 1000, 0, 61500},
    {"inside the box behind the goal", 0, 3001, 61900},
    {"on the box's edge", 0, 3000, 61200},
};

TEST_F(FollowPresetsSeen, TheSideCamerasPitchIsHeldByItsZonesAndItsBox) {
    for (const auto& c : kSidePitchCases) {
        SCOPED_TRACE(c.name);
        ball.position = {c.ballX, 0, c.ballZ};
        const CameraKey key = changeTo(CameraKind::Side);
        EXPECT_EQ(key.pitch, c.pitch);
    }
}

// The high side camera has no height table and follows with a divisor of 24: an eye 480 short of where it wants to be
// moves 20 on the first two-tick step (480 / 24 x 2 = 40, halved with a velocity of 0) and 29 on the second
// (460 / 24 x 2 = 38, with the velocity of 20).
TEST_F(FollowPresetsSeen, TheEyeTrailsTheBallWithHalfOfEachStepsPull) {
    ball.position = {-480, 0, 0};
    CameraKey key = changeTo(CameraKind::HighSide);
    EXPECT_EQ(key.eye.x, 1120);
    EXPECT_EQ(key.eye.y, 1520);
    ball.position = {0, 0, 0};
    followflags.set(FollowFlag::ResetTarget);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye.x, 1140);
    followflags.set(FollowFlag::ResetTarget);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye.x, 1169);
    EXPECT_EQ(key.eye.y, 1520);
}

// The smoothed target goes half-way to the ball each update, unless it is told to start again at the ball.
TEST_F(FollowPresetsSeen, TheFollowedPointGoesHalfWayToTheBall) {
    changeTo(CameraKind::HighSide);
    ball.position = {400, 0, -200};
    FOLLOW_smoothtarget();
    EXPECT_EQ(FOLLOW_gettarget().x, 200);
    EXPECT_EQ(FOLLOW_gettarget().z, -100);
    FOLLOW_smoothtarget();
    EXPECT_EQ(FOLLOW_gettarget().x, 300);
    followflags.set(FollowFlag::ResetTarget);
    ball.position = {-1000, 0, 40};
    FOLLOW_smoothtarget();
    EXPECT_EQ(FOLLOW_gettarget().x, -1000);
    EXPECT_EQ(FOLLOW_gettarget().z, 40);
    EXPECT_FALSE(followflags.has(FollowFlag::ResetTarget));
}

// A preset sets only what it uses: the low diagonal camera uses no zones, so after the side camera it is held only by
// its own ranges, heading 3000..10500 and pitch 62000..63000.
TEST_F(FollowPresetsSeen, TheLowDiagonalCameraUsesNoZonesOfTheKindBefore) {
    changeTo(CameraKind::Side);
    const CameraKey key = changeTo(CameraKind::LowDiagonal);
    EXPECT_EQ(key.eye.x, 950);
    EXPECT_EQ(key.eye.y, 600);
    EXPECT_EQ(key.eye.z, -1650);
    // From (950, 600, -1650) to the centre spot: a bearing of 150.07 degrees, 27320 units, gives 98304 - 27320 =
    // 70984, 5448 in the turn; the eye is 1905 away across the ground and 600 up, 17.48 degrees: 65536 - 3183.
    EXPECT_NEAR(key.heading, 5448, kSlopeTolerance);
    EXPECT_NEAR(key.pitch, 62353, kSlopeTolerance);
}

// The high side camera looks 500 ahead of the player on the ball, along his facing; a hold mark stops that until
// play has started and the clock has reached the mark. From the eye at (1600, 1520, 0) the ball straight across is
// heading 16384; 500 ahead along +z is 13225, held at 15000; 500 along -z is 19543, held at 17600.
TEST_F(FollowPresetsSeen, TheViewLooksAheadOfThePlayerOnTheBall) {
    MatchPlayer& holder = *matchteams[0].players[6];
    holder.mover.pos = {0, 0, 0};
    ball.position = {0, 0, 0};
    ball.holder = &holder;
    constexpr struct {
        const char* name;
        int32_t facing;
        int32_t heading;
    } kCases[] = {{"facing along the pitch", 0, 15000}, {"facing the other way", 512, 17600}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        holder.mover.facing = c.facing;
        const CameraKey key = changeTo(CameraKind::HighSide);
        EXPECT_EQ(key.eye.x, 1600);
        EXPECT_EQ(key.heading, c.heading);
    }
}

TEST_F(FollowPresetsSeen, AHoldMarkStopsTheLookAheadUntilPlayHasStartedAndTheClockHasReachedIt) {
    MatchPlayer& holder = *matchteams[0].players[6];
    holder.mover.pos = {0, 0, 0};
    holder.mover.facing = 0;
    ball.position = {0, 0, 0};
    ball.holder = &holder;
    CameraKey key = changeTo(CameraKind::HighSide);
    const auto jumpedView = [&key] {
        followflags.set(FollowFlag::Jump);
        FOLLOW_compute(key);
        return key.heading;
    };
    enginestate.playstate = PlayState::KickOff;
    FOLLOW_holdlead(matchclock.ticks + 60);
    EXPECT_EQ(jumpedView(), 16384);
    matchclock.ticks += 60;
    EXPECT_EQ(jumpedView(), 16384) << "the play state is still 0";
    enginestate.playstate = PlayState::InPlay;
    matchclock.ticks -= 1;
    EXPECT_EQ(jumpedView(), 16384) << "a tick before the mark";
    matchclock.ticks += 1;
    EXPECT_EQ(jumpedView(), 16384) << "the mark is cleared, the lead skipped once more";
    EXPECT_EQ(jumpedView(), 15000);
}

}  // namespace
