// Playing hand-laid clips on a channel: starting, the capped advance, speed, the contact, end-near, end, wrap and
// periodic events, cross-fades and their weights, facing and clip turn, and the root path, against values worked
// out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_library.h"
#include "lib/cmn/core/memory.h"
#include "tests/game/match/motion/hand_clip.h"

namespace {

constexpr int32_t kTick = 256;
constexpr int32_t kOne = 0x10000;

// Nine full-rate frames (4096 units); contact at tick 4 (1024), end-near at 12 × 256 − 512 = 2560. The root moves 16
// clip units (one pitch unit) along z a frame, and rises as much; the turn words run 1000, 10, 20, ...; frame 3 carries
// a left-foot tag.
HandClip walkClip() {
    HandClip clip;
    clip.contactTime = 4;
    clip.endTime = 12;
    for (int n = 0; n < 9; ++n) {
        clip.records.push_back(HandRecord{.tag = static_cast<uint16_t>(n == 3 ? 0x0002 : 0),
                                          .turn = static_cast<int16_t>(n == 0 ? 1000 : 10 * n),
                                          .phase = 0,
                                          .rootOffset = {0, static_cast<int16_t>(16 * n), static_cast<int16_t>(16 * n)},
                                          .ballPoint = {},
                                          .payload = {}});
    }
    return clip;
}

std::vector<std::string> events;

std::string describe(const MotionState& state) {
    std::string text = std::to_string(state.time);
    if (state.flags & kMotionContactNow) text += " contact";
    if (state.flags & kMotionEndNearNow) text += " endnear";
    if (state.flags & kMotionWrappedNow) text += " wrapped";
    if (state.flags & kMotionEnded) text += " ended";
    if (state.flags & kMotionTickNow) text += " tick";
    return text;
}

// Records each call and clears the "now" bits as an owner would.
void recordEvent(MotionState& state) {
    events.push_back(describe(state));
    state.flags &= ~(kMotionContactNow | kMotionEndNearNow | kMotionWrappedNow | kMotionTickNow);
}

class Channels : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        MO_initstates(16, kMemLow);
        events.clear();
        bytes_ = handClipBytes(walkClip());
        walk_ = makeMotionEntry("WALK");
        ASSERT_TRUE(MO_bindclip(walk_, bytes_));
        HandClip single = walkClip();
        single.records.resize(1);
        singleBytes_ = handClipBytes(single);
        single_ = makeMotionEntry("POSE");
        ASSERT_TRUE(MO_bindclip(single_, singleBytes_));
    }
    void TearDown() override {
        MO_exitstates();
        freememory();
    }
    MotionStart request(uint32_t flags = 0, int32_t start = 0, MotionCallback callback = nullptr) const {
        return MotionStart{.motion = &walk_, .flags = flags, .startTime = start, .callback = callback};
    }
    static void runTicks(MotionState*& channel, int32_t ticks) {
        MO_addtime(ticks * kTick);
        MO_advance(channel);
    }

    MotionEntry walk_;
    MotionEntry single_;

private:
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> singleBytes_;
};

TEST_F(Channels, AStartedClipPlaysAtFullWeightFromItsStartTime) {
    MotionState* channel = nullptr;
    MO_settime(5000);
    MotionState& state = MO_startmotion(channel, request(kMotionLooping, 300));
    EXPECT_EQ(channel, &state);
    EXPECT_EQ(state.time, 300);
    EXPECT_EQ(state.stamp, 5000);
    EXPECT_EQ(state.weight, kOne);
    EXPECT_EQ(state.speed, kOne);
    EXPECT_EQ(state.length, 4096);
    EXPECT_NE(state.flags & kMotionLooping, 0u);
    EXPECT_NE(state.flags & kMotionInUse, 0u);
    // A one-frame clip still lasts a frame.
    MotionState* other = nullptr;
    EXPECT_EQ(MO_startmotion(other, MotionStart{.motion = &single_}).length, 512);
    // Restarting a channel reuses its state.
    EXPECT_EQ(&MO_startmotion(channel, request()), &state);
}

// The cap is read as 0xC00 units, twelve ticks at 256 units a tick (the "three ticks" beside it would be 1024 units a
// tick); a cap of three ticks would drop motion time from every ordinary step of up to six ticks.
TEST_F(Channels, AnAdvanceCatchesUpAtMost0xC00AndNothingAtSpeedZero) {
    MotionState* channel = nullptr;
    MotionState& state = MO_startmotion(channel, request(kMotionLooping));
    runTicks(channel, 2);
    EXPECT_EQ(state.time, 512);
    runTicks(channel, 20);
    EXPECT_EQ(state.time, 512 + 0xC00);  // 20 ticks behind, 12 taken
    const int32_t before = state.time;
    MO_setspeed(state, 0);
    EXPECT_EQ(state.speed, 0);
    const int32_t stamp = state.stamp;
    runTicks(channel, 4);
    EXPECT_EQ(state.time, before);
    EXPECT_EQ(state.stamp, stamp);  // stays behind
    MO_setspeed(state, -5);
    EXPECT_EQ(state.speed, 0);
    MO_setspeed(state, kOne / 2);
    runTicks(channel, 2);                        // 6 ticks behind now, at half speed: 768 units
    EXPECT_EQ(state.time, before + 768 - 4096);  // 4352 is past the clip's 4096 units: the looping clip wraps
}

TEST_F(Channels, ContactAndEndNearAreReportedAtTheirTimesOnce) {
    MotionState* channel = nullptr;
    MO_startmotion(channel, request(0, 0, recordEvent));
    runTicks(channel, 3);  // 768: nothing yet
    runTicks(channel, 1);  // 1024: contact
    runTicks(channel, 4);  // 2048
    runTicks(channel, 2);  // 2560: end-near
    runTicks(channel, 2);  // 3072
    // The start calls back too; a periodic tick falls 0x400 after the event mark, which each event's callback moves
    // to that event's time: so a tick at 2048, but none at 1024 or 3072.
    EXPECT_EQ(events, (std::vector<std::string>{"0", "1024 contact", "2048 tick", "2560 endnear"}));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->flags & kMotionPastContact, 0u);
    EXPECT_NE(channel->flags & kMotionPastEndNear, 0u);
}

TEST_F(Channels, AClipStartedPastItsContactReportsItAtTheStart) {
    MotionState* channel = nullptr;
    MO_startmotion(channel, request(0, 1100, recordEvent));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "1100 contact");
}

// An end time of 2 puts the end-near event at time 0: a clip started there reports it at once, and only once.
TEST_F(Channels, AnEndNearEventAtTimeZeroIsReportedAtTheStart) {
    HandClip clip = walkClip();
    clip.endTime = 2;
    const std::vector<uint8_t> bytes = handClipBytes(clip);
    MotionEntry early = makeMotionEntry("EARLY");
    ASSERT_TRUE(MO_bindclip(early, bytes));
    MotionState* channel = nullptr;
    MO_startmotion(channel, MotionStart{.motion = &early, .flags = 0, .startTime = 0, .callback = recordEvent});
    runTicks(channel, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"0 endnear"}));
}

TEST_F(Channels, ANonLoopingClipEndsAndTheChannelFallsIdle) {
    MotionState* channel = nullptr;
    MO_startmotion(channel, request(0, 3800, recordEvent));
    events.clear();
    runTicks(channel, 2);  // 4312: past the length of 4096
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "4096 ended");
    EXPECT_EQ(channel, nullptr);
    EXPECT_EQ(MO_currentframe(channel), 0);
}

TEST_F(Channels, ALoopingClipWrapsAndTicksEvery0x400) {
    MotionState* channel = nullptr;
    MotionState& state = MO_startmotion(channel, request(kMotionLooping, 3800, recordEvent));
    events.clear();
    state.flags |= kMotionPastEndNear;  // its events are behind it
    runTicks(channel, 2);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "4096 wrapped");
    EXPECT_EQ(state.time, 4312 - 4096);
    EXPECT_EQ(channel, &state);
    // Four ticks of play later a periodic tick falls due.
    events.clear();
    runTicks(channel, 4);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("tick"), std::string::npos);
}

struct BlendCase {
    const char* name;
    bool looping;
    int32_t oldTime, blendTime;
    bool blends;
    int32_t rate;
    int ticksToFull;
};
constexpr BlendCase kBlendCases[] = {
    {"2048 units", true, 0, 2048, true, 8192, 7},
    {"600 counts as 512", true, 0, 600, true, 32768, 1},
    {"512 exactly", true, 0, 512, true, 32768, 1},
    {"400 starts at once", true, 0, 400, false, 0, 0},
    {"two ticks left of a clip that ends", false, 4096 - 512, 2048, true, 32768, 1},
    {"less than a frame left starts at once", false, 4096 - 511, 2048, false, 0, 0},
};

TEST_F(Channels, ACrossFadeGainsWeightEachTickUntilFull) {
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.name);
        MotionState* channel = nullptr;
        MotionState& old = MO_startmotion(channel, request(c.looping ? kMotionLooping : 0, c.oldTime));
        MO_blendmotion(channel, request(kMotionLooping), c.blendTime);
        ASSERT_NE(channel, nullptr);
        if (!c.blends) {
            EXPECT_EQ(channel, &old);
            EXPECT_EQ(channel->older, nullptr);
            EXPECT_EQ(channel->weight, kOne);
            MO_startmotion(channel, request());
            continue;
        }
        MotionState& fresh = *channel;
        ASSERT_NE(&fresh, &old);
        EXPECT_EQ(fresh.older, &old);
        EXPECT_EQ(fresh.weightRate, c.rate);
        EXPECT_EQ(fresh.weight, c.rate);
        EXPECT_EQ(old.weight, kOne - c.rate);
        EXPECT_NE(old.flags & kMotionFadingOut, 0u);
        EXPECT_NE(fresh.flags & kMotionBlendingIn, 0u);
        EXPECT_NE(fresh.flags & kMotionHasOlder, 0u);
        for (int tick = 1; tick < c.ticksToFull; ++tick) {
            SCOPED_TRACE(tick);
            runTicks(channel, 1);
            EXPECT_EQ(fresh.weight, c.rate * (tick + 1));
            EXPECT_EQ(fresh.older, &old);
            EXPECT_EQ(old.time, (c.oldTime + tick * kTick) % 4096);  // the fading clip plays on beneath
        }
        runTicks(channel, 1);
        EXPECT_EQ(fresh.weight, kOne);
        EXPECT_EQ(fresh.older, nullptr);
        EXPECT_EQ(fresh.flags & kMotionBlendingIn, 0u);
        EXPECT_EQ(old.flags & kMotionInUse, 0u);
        MO_startmotion(channel, request());
    }
}

std::vector<bool> fadeSeen;  // at each call: whether the older clip is still fading beneath

void recordFade(MotionState& state) {
    fadeSeen.push_back((state.flags & kMotionHasOlder) != 0);
    state.flags &= ~(kMotionContactNow | kMotionEndNearNow | kMotionWrappedNow | kMotionTickNow);
}

// The old clip has 767 left, so the fade is cut to 767: a rate of 2^32 / (2 << 16) = 32768. Three ticks at once take
// the old clip 768 on, past its end, and the new one from 300 past its contact at 1024: its callback there sees the
// fade already stopped, unless the old clip was asked to keep fading. Either way the fade is full by the tick's end.
TEST_F(Channels, AFadingClipThatEndsStopsTheFadeUnlessKeptFading) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept fading" : "not kept");
        fadeSeen.clear();
        MotionState* channel = nullptr;
        MO_startmotion(channel, request(keep ? kMotionKeepFading : 0, 4096 - 767));
        MO_blendmotion(channel, request(kMotionLooping, 300, recordFade), 2048);
        ASSERT_NE(channel, nullptr);
        MotionState& fresh = *channel;
        ASSERT_EQ(fresh.weightRate, 32768);
        runTicks(channel, 3);
        EXPECT_EQ(fadeSeen, (std::vector<bool>{true, keep}));
        EXPECT_EQ(fresh.weight, kOne);
        EXPECT_EQ(fresh.older, nullptr);
        MO_startmotion(channel, request());
    }
}

TEST_F(Channels, FacingAddsTheClipsTurnTheShortWayRound) {
    MotionState* channel = nullptr;
    MotionState& state = MO_startmotion(channel, request(kMotionLooping, 256));  // halfway from frame 0 to 1
    // From 1000 to 10 is 34 forward through 1024: halfway is 1000 + 17.
    EXPECT_EQ((MO_facing(state) - 1017) & 1023, 0);
    MO_setfacing(state, 100);
    EXPECT_EQ((MO_facing(state) - 1117) & 1023, 0);
    MotionState* fixed = nullptr;
    MotionState& still = MO_startmotion(fixed, request(kMotionLooping | kMotionFixedFacing, 256));
    MO_setfacing(still, 100);
    EXPECT_EQ(MO_facing(still), 100);
    // Mirrored, the turn is negated.
    MotionState* mirrored = nullptr;
    MotionState& other = MO_startmotion(mirrored, request(kMotionLooping | kMotionMirrored, 256));
    EXPECT_EQ((MO_facing(other) + 1017) & 1023, 0);
}

TEST_F(Channels, TheCurrentFrameTagIsMirroredWithTheClip) {
    MotionState* channel = nullptr;
    MotionState& state = MO_startmotion(channel, request(kMotionLooping, 3 * 512 + 100));
    EXPECT_EQ(MO_currentframe(&state), 0x0002);
    MotionState* mirrored = nullptr;
    MotionState& other = MO_startmotion(mirrored, request(kMotionLooping | kMotionMirrored, 3 * 512 + 100));
    EXPECT_EQ(MO_currentframe(&other), 0x0004);
}

// Half a frame of play moves the root half a pitch unit along the clip's z, turned by the facing; its height follows
// the clip only together with a move along the ground.
TEST_F(Channels, TheRootFollowsTheClipTurnedByTheFacing) {
    constexpr struct {
        const char* name;
        int32_t facing;
        uint32_t flags;
        Vec3 moved;
    } kCases[] = {
        {"facing up the pitch", 0, 0, {0, 0x8000, 0x8000}},
        {"facing across", 256, 0, {0x8000, 0x8000, 0}},
        {"along z ignored: no move, and the height stays", 0, kMotionIgnoreRootZ, {0, 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MotionState* channel = nullptr;
        MotionStart start = request(kMotionLooping | c.flags);
        start.facing = c.facing;
        start.position = Vec3{10 * kOne, 0, 20 * kOne};
        MO_startmotion(channel, start);
        runTicks(channel, 1);
        const Vec3 root = MO_rootposition(*channel);
        EXPECT_EQ(root.x - 10 * kOne, c.moved.x);
        EXPECT_EQ(root.z - 20 * kOne, c.moved.z);
        EXPECT_EQ(MO_rootheight(*channel), c.moved.y);
        MO_setrootposition(*channel, Vec3{kOne, 0, 2 * kOne});
        EXPECT_EQ(MO_rootposition(*channel).x, kOne);
        EXPECT_EQ(MO_rootposition(*channel).z, 2 * kOne);
        MO_startmotion(channel, request());
    }
}

}  // namespace
