// The follow camera during the playback of a replay: it moves by the change of the replay clock rather than by the
// match's ticks, takes nothing on an update that jumps or reloads, and jumps when the played frames cross a cut.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/engine/events.h"
#include "game/present/camera/follow.h"
#include "game/present/replay/recorder.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

constexpr int32_t kTestOwner = 7;

class ReplayFollow : public FilmedMatchTest {
protected:
    ReplayFollow() {
        RPLREC_alloc(kReplayRingSize, kMemLow);
        RPL_registerevents();
    }
    ~ReplayFollow() override { RPLREC_stopplayback(kAnyReplayOwner); }

    static void record(int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i) {
            ++matchclock.ticks;
            ++matchclock.eventclock;
            RPLREC_recordframe();
        }
    }

    // The change of the clock as the follow camera counts it: the whole ticks and the fraction apart.
    static int32_t counted(const ReplayClock& from, const ReplayClock& to) {
        return std::abs(to.ticks - from.ticks) * 65536 + std::abs(to.fraction - from.fraction);
    }
};

TEST_F(ReplayFollow, TheStepIsTheChangeOfTheReplayClock) {
    EVT_raise(MatchEvent::PlayResumes);
    record(30);
    ASSERT_GT(RPLREC_startplayback({}, kTestOwner), 0);

    followflags = {};
    followflags.set(FollowFlag::Jump);
    EXPECT_EQ(FOLLOW_replaystep(), 0) << "a jump only notes the clock";
    followflags = {};

    const struct {
        const char* name;
        int32_t back;  // 16.16 frames
    } cases[] = {
        {"half a frame", 0x8000}, {"a frame and a half", 0x18000}, {"three frames", 0x30000}, {"a quarter", 0x4000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayClock before = RPL_clockparts();
        RPLREC_stepback(c.back);
        const ReplayClock after = RPL_clockparts();
        ASSERT_NE(counted(before, after), 0);
        EXPECT_EQ(FOLLOW_replaystep(), counted(before, after));
    }

    // A reload takes nothing either, and the next step counts from the clock that it noted.
    RPLREC_stepback(0x20000);
    followflags.set(FollowFlag::NewKind);
    EXPECT_EQ(FOLLOW_replaystep(), 0);
    followflags = {};
    const ReplayClock noted = RPL_clockparts();
    RPLREC_stepforward(0x10000);
    EXPECT_EQ(FOLLOW_replaystep(), counted(noted, RPL_clockparts()));
}

// Frames played back across the point where recording resumed make the follow camera jump and take the ball as its
// target at once; without a cut the target only moves half way towards it.
TEST_F(ReplayFollow, ACutInThePlayedFramesMakesTheCameraJump) {
    EVT_raise(MatchEvent::PlayResumes);
    record(20);
    EVT_raise(MatchEvent::PlayStops);
    record(5);
    EVT_raise(MatchEvent::PlayResumes);
    record(10);
    FOLLOW_loadpreset(CameraKind::Side);
    CameraKey key{};
    for (const bool acrossTheCut : {false, true}) {
        SCOPED_TRACE(acrossTheCut ? "across the cut" : "short of the cut");
        // A smoothed target far from the recorded ball.
        ball.position = {1500, 0, 2000};
        followflags = {};
        followflags.set(FollowFlag::ResetTarget);
        FOLLOW_smoothtarget();
        ASSERT_GT(RPLREC_startplayback({}, kTestOwner), 0);
        RPLREC_stepback(acrossTheCut ? 0x100000 : 0x30000);
        ASSERT_EQ(RPLREC_playedcut(), acrossTheCut);
        const Vec3 recordedBall = FOLLOW_balltarget();
        ASSERT_NE(recordedBall.x, 1500);
        followflags = {};
        FOLLOW_compute(key);
        const Vec3 target = FOLLOW_gettarget();
        if (acrossTheCut) {
            EXPECT_EQ(target.x, recordedBall.x);
            EXPECT_EQ(target.z, recordedBall.z);
        } else {
            EXPECT_EQ(target.x, (1500 + recordedBall.x) / 2);
            EXPECT_EQ(target.z, (2000 + recordedBall.z) / 2);
        }
        RPLREC_stopplayback(kTestOwner);
    }
}

}  // namespace
