// A channel fading from one clip to the next: the clip faded out advances once a step, under the
// newer one; and a clip started from the periodic tick of the one before keeps the tick's phase.
#include <gtest/gtest.h>

#include "game/match/motion/motion_channel.h"
#include "motion_fixture.h"

namespace {

constexpr int32_t kTick = 256;  // motion units

class ChannelFadeCases : public MotionTest {
protected:
    static MotionStart request(MoveId move, uint32_t flags, int32_t startTime, MotionCallback callback = nullptr) {
        MotionStart start;
        start.motion = &clipOf(move);
        start.flags = flags;
        start.startTime = startTime;
        start.callback = callback;
        return start;
    }

    static void ticks(int32_t n) { ANIM_step(n << 16); }

    MotionState* channel = nullptr;
};

// The faded-out clip moves on with the newer one, by the same time, once a step: 2 ticks in before the
// fade, one tick after it, so it stands at 3 ticks and the newer clip at one.
TEST_F(ChannelFadeCases, TheClipFadedOutAdvancesOnceAStepUnderTheNewerOne) {
    MO_startmotion(channel, request(MoveId::Stand, kMotionLooping, 0));
    ASSERT_GT(channel->length, 4 * kTick);
    ticks(2);
    MO_advanceall(channel);
    ASSERT_EQ(channel->time, 2 * kTick);
    MotionState* older = channel;

    MO_blendmotion(channel, request(MoveId::Run, kMotionLooping, 0), 8 * kTick);
    ASSERT_NE(channel, older);
    ASSERT_EQ(channel->older, older);

    struct Row {
        const char* name;
        int32_t newer, faded;  // times after each further tick
    };
    const Row rows[] = {
        {"FirstTickOfTheFade", 1 * kTick, 3 * kTick},
        {"SecondTick", 2 * kTick, 4 * kTick},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ticks(1);
        MO_advanceall(channel);
        EXPECT_EQ(channel->time, row.newer);
        EXPECT_EQ(older->time, row.faded);
    }
}

// The clip started from inside the periodic tick of the one playing. A step of 3 ticks takes the
// older clip from 0 to 768 and then to 1536: its tick falls due at 1024 and its callback sees 1024
// (unless it asked for the real time, 1536). The clip it starts at 0 then has its tick mark at
// 0 - (1536 - 1024) = -512, so that its first tick comes at 512, four ticks after the older one's
// (with the real time, the mark is 0 and the first tick comes at 1024).
struct TickStart {
    static inline MotionState** channel = nullptr;
    static inline bool started = false;
    static inline int32_t timeSeen = -1;
    static inline int32_t firstTick = -1;  // of the clip started
    static void heard(MotionState& state) {
        if ((state.flags & kMotionTickNow) != 0 && firstTick < 0) firstTick = state.time;
        state.flags &= ~kMotionTickNow;
    }
    static void onEvent(MotionState& state) {
        if ((state.flags & kMotionTickNow) == 0 || started) return;
        started = true;
        timeSeen = state.time;
        MotionStart next;
        next.motion = ANIM_row(MoveId::Run).clip;
        next.flags = kMotionLooping;
        next.startTime = 0;
        next.callback = heard;
        MO_blendmotion(*channel, next, 8 * kTick);
        state.flags &= ~kMotionTickNow;
    }
};

TEST_F(ChannelFadeCases, AClipStartedFromAPeriodicTickKeepsTheTicksPhase) {
    struct Row {
        const char* name;
        uint32_t olderFlags;
        int32_t timeSeen;
        int32_t newMark;
        int32_t firstTick;  // the new clip's first tick: 0x400 past its mark
    };
    const Row rows[] = {
        {"CallbackSeesTheTicksTime", 0, 1024, -512, 512},
        {"CallbackSeesTheRealTime", kMotionRealTimeEvents, 1536, 0, 1024},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MO_resetstates();
        channel = nullptr;
        TickStart::channel = &channel;
        TickStart::started = false;
        TickStart::timeSeen = -1;
        TickStart::firstTick = -1;
        MO_startmotion(channel, request(MoveId::Stand, kMotionLooping | row.olderFlags, 0, TickStart::onEvent));
        MotionState* older = channel;
        ASSERT_GT(older->length, 1536);
        ticks(3);
        MO_advanceall(channel);
        ASSERT_FALSE(TickStart::started);
        ticks(3);
        MO_advanceall(channel);
        ASSERT_TRUE(TickStart::started);
        EXPECT_EQ(TickStart::timeSeen, row.timeSeen);
        ASSERT_NE(channel, older);
        EXPECT_EQ(channel->eventMark, row.newMark);
        EXPECT_EQ(older->time, 1536) << "the older clip's own time is restored after its callback";
        for (int t = 0; t < 5 && TickStart::firstTick < 0; ++t) {
            ticks(1);
            MO_advanceall(channel);
        }
        EXPECT_EQ(TickStart::firstTick, row.firstTick);
    }
}

// A clip started from outside any callback takes its start time as its tick mark.
TEST_F(ChannelFadeCases, AClipStartedOutsideACallbackMarksItsTicksFromItsStart) {
    MO_startmotion(channel, request(MoveId::Stand, kMotionLooping, 0));
    ticks(3);
    MO_advanceall(channel);
    MO_blendmotion(channel, request(MoveId::Run, kMotionLooping, 300), 8 * kTick);
    EXPECT_EQ(channel->eventMark, 300);
}

}  // namespace
