// Playing hand-laid clips on a channel: a channel catches up with the motion clock by at most 0xC00 units at a time,
// cross-fades with a weight that ramps per tick, reports contact, end-near, wrap, end and periodic ticks, turns
// through the short way and carries the figure along the clip's root path. Expected values are worked out from the
// rules by hand.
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

// Records each call with the marks of the stretch it is in, clearing the "now" bits as an owner would.
void recordEventAndMarks(MotionState& state) {
    std::string text = describe(state);
    if (state.flags & kMotionPastContact) text += " pastcontact";
    if (state.flags & kMotionPastEndNear) text += " pastendnear";
    events.push_back(text);
    state.flags &= ~(kMotionContactNow | kMotionEndNearNow | kMotionWrappedNow | kMotionTickNow);
}

// Contact at 1024 and end-near at 2560, each reported once when the time reaches it. The start calls back too; a
// periodic tick falls 0x400 after the event mark, which each event's callback moves to that event's time: so a tick
// at 2048, but none at 1024 or 3072. The end-near ends the stretch past the contact.
TEST_F(Channels, ContactAndEndNearAreReportedAtTheirTimesOnce) {
    struct Row {
        const char* what;
        int32_t units;  // added to the clock before the advance
        std::vector<std::string> calls;
        bool pastContact;  // of the channel afterwards
    };
    const Row rows[] = {
        {"one unit short of the contact: nothing", 1023, {}, false},
        {"at the contact", 1, {"1024 contact pastcontact"}, true},
        {"a tick 0x400 after it", 1024, {"2048 tick pastcontact"}, true},
        {"at the end-near, no longer past the contact", 512, {"2560 endnear pastendnear"}, false},
        {"then nothing", 512, {}, false},
    };
    MotionState* channel = nullptr;
    MO_startmotion(channel, request(0, 0, recordEventAndMarks));
    EXPECT_EQ(events, (std::vector<std::string>{"0"})) << "the start, with no contact";
    for (const Row& row : rows) {
        events.clear();
        MO_addtime(row.units);
        MO_advance(channel);
        EXPECT_EQ(events, row.calls) << row.what;
        ASSERT_NE(channel, nullptr) << row.what;
        EXPECT_EQ((channel->flags & kMotionPastContact) != 0, row.pastContact) << row.what;
    }
    EXPECT_NE(channel->flags & kMotionPastEndNear, 0u);

    // A longer clip of 36 ticks with its contact at tick 5: a periodic tick comes before it, every event restarts
    // the count of the ticks, and the end is reported last.
    HandClip longer = walkClip();
    longer.contactTime = 5;
    while (longer.records.size() < 19) longer.records.push_back(longer.records.back());
    const std::vector<uint8_t> longerBytes = handClipBytes(longer);
    MotionEntry stride = makeMotionEntry("STRIDE");
    ASSERT_TRUE(MO_bindclip(stride, longerBytes));
    const struct {
        const char* what;
        int32_t startTick;
        int ticks;
        std::vector<std::string> calls;
    } runs[] = {
        {"tick by tick to the end",
         0,
         40,
         {"0", "1024 tick", "1280 contact", "2304 tick", "2560 endnear", "3584 tick", "4608 tick", "5632 tick",
          "6656 tick", "7680 tick", "8704 tick", "9216 ended"}},
        {"started past its contact", 6, 4, {"1536 contact", "2560 endnear"}},
    };
    for (const auto& run : runs) {
        events.clear();
        MotionState* played = nullptr;
        MO_startmotion(played,
                       MotionStart{.motion = &stride, .startTime = run.startTick * kTick, .callback = recordEvent});
        for (int tick = 0; played && tick < run.ticks; ++tick) runTicks(played, 1);
        EXPECT_EQ(events, run.calls) << run.what;
        EXPECT_EQ(played == nullptr, run.ticks >= 36) << run.what;
        if (played) MO_freestate(*played);
    }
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

        // Under a fade of 8 ticks (starting weight 2^32 / (8 << 16) = 8192), the old clip brought to 100 units
        // before its end: the tick that ends it stops the fade at once, unless it keeps fading, when the weight
        // goes on up by one tick's worth, 8192 + (256 x 8192) >> 8.
        MotionState* fading = nullptr;
        MO_startmotion(fading, request(keep ? kMotionKeepFading : 0));
        MotionState* older = fading;
        MO_blendmotion(fading, request(kMotionLooping), 8 * kTick);
        ASSERT_EQ(fading->older, older);
        ASSERT_EQ(fading->weight, 0x2000);
        older->time = older->length - 100;
        MO_addtime(kTick);
        MO_advanceall(fading);
        if (keep) {
            EXPECT_EQ(fading->weight, 0x4000);
            EXPECT_NE(fading->flags & kMotionHasOlder, 0u);
            EXPECT_EQ(fading->older, older);
        } else {
            EXPECT_EQ(fading->weight, kOne);
            EXPECT_EQ(fading->flags & (kMotionHasOlder | kMotionWeightRamp), 0u);
            EXPECT_EQ(fading->older, nullptr);
        }
        MO_startmotion(fading, request());
    }
}

constexpr int32_t kLength = 8192;  // 17 frames at full rate: 16 x 512

// Frame 0 turns 1000 and the others 10, frame 0 plants a foot and the others mark a hand, the stride phase is
// 10 a frame, the ball is held one unit to the side and two up; the root walks one pitch unit (16 sixteenths) along x a
// frame at a height of 3 units. Contact at tick 4 (1024), end-near at tick 10 - 2 (2048), unless the events are left
// out.
HandClip walkingClip(bool events) {
    HandClip clip;
    if (events) {
        clip.contactTime = 4;
        clip.endTime = 10;
    }
    for (int i = 0; i < 17; ++i) {
        HandRecord record;
        record.turn = static_cast<int16_t>(i == 0 ? 1000 : 10);
        record.rootOffset = {static_cast<int16_t>(16 * i), 48, 0};
        record.ballPoint = {16, 32, 0};  // one unit to the side, two up
        record.tag = static_cast<uint16_t>(i == 0 ? 0x0002 : 0x0038);
        record.phase = static_cast<int16_t>(10 * i);
        clip.records.push_back(record);
    }
    return clip;
}

struct Call {
    uint32_t flags;
    int32_t time;
};
std::vector<Call> calls;

void noteCall(MotionState& state) {
    calls.push_back({state.flags, state.time});
}

class ChannelPlay : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        MO_initstates(8, kMemLow);
        table = {makeMotionEntry("EVENTS"), makeMotionEntry("QUIET")};
        MO_indexmotions(table);
        withEvents = handClipBytes(walkingClip(true));
        quiet = handClipBytes(walkingClip(false));
        ASSERT_TRUE(MO_bindclip(table[0], withEvents));
        ASSERT_TRUE(MO_bindclip(table[1], quiet));
        calls.clear();
    }
    void TearDown() override {
        MO_exitstates();
        freememory();
    }

    MotionStart request(int32_t startTime, uint32_t flags = 0, bool events = true, bool callback = false) {
        MotionStart start;
        start.motion = &table[events ? 0 : 1];
        start.startTime = startTime;
        start.flags = flags;
        start.callback = callback ? noteCall : nullptr;
        return start;
    }

    void step(int32_t units) {
        MO_addtime(units);
        MO_advance(channel);
    }

    std::vector<MotionEntry> table;
    std::vector<uint8_t> withEvents, quiet;
    MotionState* channel = nullptr;
};

// The cap is read as 0xC00 units, twelve ticks at 256 units a tick (the "three ticks" beside it would be 1024 units a
// tick); a cap of three ticks would drop motion time from every ordinary step of up to six ticks.
TEST_F(ChannelPlay, AdvanceCatchesUpByAtMost0xC00UnitsTimesTheSpeed) {
    struct Row {
        const char* what;
        int32_t speed;
        int32_t clockStep;
        int32_t time;   // after one advance
        int32_t stamp;  // after it
    };
    const Row rows[] = {
        {"just under the cap", 0x10000, 0xBFF, 0xBFF, 0xBFF},
        {"at the cap", 0x10000, 0xC00, 0xC00, 0xC00},
        {"just over the cap: the rest is dropped", 0x10000, 0xC01, 0xC00, 0xC01},
        {"far over the cap", 0x10000, 0x2000, 0xC00, 0x2000},
        {"half speed: 0x200 x 0.5", 0x8000, 0x200, 0x100, 0x200},
        {"half speed of the capped step: 0xC00 x 0.5", 0x8000, 0x2000, 0x600, 0x2000},
        {"speed 0 moves nothing and keeps the stamp", 0, 0x200, 0, 0},
        {"a negative speed is stored as 0", -0x10000, 0x200, 0, 0},
    };
    for (const Row& row : rows) {
        MO_resetstates();
        channel = nullptr;
        MotionState& state = MO_startmotion(channel, request(0));
        MO_setspeed(state, row.speed);
        step(row.clockStep);
        ASSERT_NE(channel, nullptr) << row.what;
        EXPECT_EQ(channel->time, row.time) << row.what;
        EXPECT_EQ(channel->stamp, row.stamp) << row.what;
    }
}

TEST_F(ChannelPlay, AfterSpeedZeroTheChannelCatchesUpWhatItMissedUpToTheCap) {
    MotionState& state = MO_startmotion(channel, request(0));
    MO_setspeed(state, 0);
    EXPECT_EQ(state.speed, 0);
    step(0x200);
    EXPECT_EQ(state.time, 0);
    MO_setspeed(state, 0x10000);
    step(0);  // the clock has not moved since, but the stamp stayed behind
    EXPECT_EQ(state.time, 0x200);
    MO_setspeed(state, 0);
    step(0x2000);
    MO_setspeed(state, 0x10000);
    step(0);
    EXPECT_EQ(state.time, 0x200 + 0xC00);
}

TEST_F(ChannelPlay, AFrozenTimeStaysPut) {
    MO_startmotion(channel, request(300, kMotionTimeFrozen));
    step(0x200);
    EXPECT_EQ(channel->time, 300);
}

TEST_F(ChannelPlay, ACrossFadeStartsWithOneTicksWeightOfItsRate) {
    struct Row {
        const char* what;
        int32_t oldStart;
        bool oldLooping;
        int32_t blend;
        bool fades;
        int32_t rate;  // 2^32 / ((t >> 8) << 16), at least 256
    };
    const Row rows[] = {
        {"2048 units: 8 ticks", 0, false, 2048, true, 8192},
        {"600 units count as 512", 0, false, 600, true, 32768},
        {"512 units: the shortest fade", 0, false, 512, true, 32768},
        {"511 units start at once", 0, false, 511, false, 0},
        {"400 units start at once", 0, false, 400, false, 0},
        {"a fade longer than 256 ticks ramps at 256", 0, true, 0x20000, true, 256},
        {"two ticks left of a one-shot clip cut the fade to 512", kLength - 512, false, 2048, true, 32768},
        {"one tick left of a one-shot clip starts at once", kLength - 256, false, 2048, false, 0},
        {"a looping clip is not cut", kLength - 512, true, 2048, true, 8192},
    };
    for (const Row& row : rows) {
        MO_resetstates();
        channel = nullptr;
        MotionState& old = MO_startmotion(channel, request(row.oldStart, row.oldLooping ? kMotionLooping : 0u));
        MO_settwist(old, 50);
        MO_blendmotion(channel, request(0, 0, false), row.blend);
        ASSERT_NE(channel, nullptr) << row.what;
        EXPECT_EQ(channel->motion, &table[1]) << row.what;
        EXPECT_EQ(channel->twist, 0) << row.what;  // the clip starts with no head twist, fading or not
        if (!row.fades) {
            EXPECT_EQ(channel, &old) << row.what;  // the state is reused
            EXPECT_EQ(channel->weight, 0x10000) << row.what;
            EXPECT_EQ(channel->flags & kMotionHasOlder, 0u) << row.what;
            continue;
        }
        EXPECT_EQ(channel->older, &old) << row.what;
        EXPECT_EQ(channel->weightRate, row.rate) << row.what;
        EXPECT_EQ(channel->weight, row.rate) << row.what;
        EXPECT_EQ(old.weight, 0x10000 - row.rate) << row.what;
        const uint32_t fadeIn = kMotionBlendingIn | kMotionHasOlder | kMotionWeightRamp;
        EXPECT_EQ(channel->flags & fadeIn, fadeIn) << row.what;
        EXPECT_NE(old.flags & kMotionFadingOut, 0u) << row.what;
    }
}

TEST_F(ChannelPlay, AnIdleChannelBlendsByStartingAtOnce) {
    MO_blendmotion(channel, request(0), 2048);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->weight, 0x10000);
    EXPECT_EQ(channel->older, nullptr);
}

TEST_F(ChannelPlay, AFadeOf2048UnitsReachesFullWeightSevenTicksLater) {
    MotionState& old = MO_startmotion(channel, request(0));
    MO_blendmotion(channel, request(0, 0, false), 2048);
    MotionState* newest = channel;
    for (int tick = 1; tick <= 6; ++tick) step(256);
    EXPECT_EQ(newest->weight, 8192 * 7);  // 8192 at the start and 8192 a tick
    EXPECT_EQ(newest->older, &old);
    EXPECT_EQ(old.time, 6 * 256);  // the fading clip plays on beneath
    step(256);
    EXPECT_EQ(old.flags & kMotionInUse, 0u);  // and is freed once the fade is full
    EXPECT_EQ(channel, newest);
    EXPECT_EQ(newest->weight, 0x10000);
    EXPECT_EQ(newest->older, nullptr);
    EXPECT_EQ(newest->flags & (kMotionBlendingIn | kMotionHasOlder | kMotionWeightRamp), 0u);
}

TEST_F(ChannelPlay, AClipStartedPastItsEventsReportsThemAtTheStart) {
    struct Row {
        const char* what;
        int32_t start;
        bool callback;
        uint32_t flags;  // of the events, at the start
    };
    const Row rows[] = {
        {"before the contact", 1023, true, 0},
        {"at the contact", 1024, true, kMotionContactNow | kMotionPastContact},
        {"between contact and end-near", 1536, true, kMotionContactNow | kMotionPastContact},
        {"at the end-near: past both", 2048, true, kMotionContactNow | kMotionEndNearNow | kMotionPastEndNear},
        {"without a callback nothing is preset", 1536, false, 0},
    };
    const uint32_t events = kMotionContactNow | kMotionPastContact | kMotionEndNearNow | kMotionPastEndNear;
    for (const Row& row : rows) {
        MO_resetstates();
        channel = nullptr;
        calls.clear();
        MotionState& state = MO_startmotion(channel, request(row.start, 0, true, row.callback));
        EXPECT_EQ(state.flags & events, row.flags) << row.what;
        EXPECT_EQ(calls.size(), row.callback ? 1u : 0u) << row.what;
    }
}

TEST_F(ChannelPlay, AOneShotClipEndsAndTheChannelFallsIdle) {
    MO_startmotion(channel, request(kLength - 512, 0, true, true));
    calls.clear();
    step(256);
    EXPECT_NE(channel, nullptr);
    step(256);
    EXPECT_EQ(channel, nullptr);
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.back().flags & kMotionEnded, 0u);
    EXPECT_EQ(calls.back().time, kLength);
}

TEST_F(ChannelPlay, ALoopingClipWrapsToItsStart) {
    MO_startmotion(channel, request(kLength - 512, kMotionLooping));
    step(768);  // 8448 - 8192
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->time, 256);
    EXPECT_NE(channel->flags & kMotionWrappedNow, 0u);
}

TEST_F(ChannelPlay, APeriodicTickComesEvery0x400UnitsAtMostOncePerAdvance) {
    MO_startmotion(channel, request(0, 0, false, true));
    calls.clear();
    step(0x3FF);
    EXPECT_TRUE(calls.empty());
    step(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].flags & kMotionTickNow, 0u);
    EXPECT_EQ(calls[0].time, 0x400);
    // 0xC00 units at once reach 0x1000, three periods on, but give one tick, at 0x800.
    step(0xC00);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].time, 0x800);
    // The next advance that moves at all gives the next one, at 0xC00.
    step(1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].time, 0xC00);
}

TEST_F(ChannelPlay, TheClipTurnsTheShortWayRound) {
    struct Row {
        const char* what;
        int32_t time;
        bool mirrored;
        int32_t turn;
    };
    // From 1000 to 10 forward is (10 - 1000) AND 0x3FF = 34 steps; back would be 990.
    const Row rows[] = {
        {"at frame 0", 0, false, 1000},
        {"half way: 1000 + 34 x 0.5", 256, false, 1017},
        {"a quarter of the way: 1000 + 34 x 0.25, rounded", 128, false, 1009},  // 8.5 rounds up
        {"mirrored", 256, true, -1017},
    };
    for (const Row& row : rows) {
        MO_resetstates();
        channel = nullptr;
        MotionState& state = MO_startmotion(channel, request(row.time, row.mirrored ? kMotionMirrored : 0u));
        EXPECT_EQ(MO_computeturn(state), row.turn) << row.what;
    }

    // Half way from a frame turned 0 to one turned by the step: backwards when the two ways are equal.
    struct StepRow {
        int16_t step;
        int32_t halfway;
    };
    const StepRow steps[] = {{100, 50}, {511, 256}, {512, -256}, {513, -256}, {-100, -50}};
    for (const StepRow& row : steps) {
        HandClip clip;
        for (int n = 0; n < 3; ++n) {
            HandRecord record;
            record.turn = static_cast<int16_t>(n == 0 ? 0 : row.step);
            clip.records.push_back(record);
        }
        const std::vector<uint8_t> bytes = handClipBytes(clip);
        MotionEntry turning = makeMotionEntry("TURNING");
        ASSERT_TRUE(MO_bindclip(turning, bytes));
        for (const bool mirror : {false, true}) {
            MO_resetstates();
            channel = nullptr;
            MotionStart start;
            start.motion = &turning;
            start.startTime = 256;
            start.flags = mirror ? kMotionMirrored : 0u;
            start.facing = 100;
            MotionState& state = MO_startmotion(channel, start);
            const int32_t turn = mirror ? -row.halfway : row.halfway;
            EXPECT_EQ(MO_computeturn(state), turn) << "a step of " << row.step << (mirror ? ", mirrored" : "");
            EXPECT_EQ(MO_facing(state), 100 + turn) << "a step of " << row.step << (mirror ? ", mirrored" : "");
        }
    }
}

TEST_F(ChannelPlay, RootMotionCarriesTheFigureAlongItsFacing) {
    struct Row {
        const char* what;
        uint32_t flags;
        int32_t facing;
        int32_t x, z, height;
    };
    // Half a frame (256 units) of one pitch unit a frame: 0.5 = 32768 along the clip's x.
    const Row rows[] = {
        {"facing 0", 0, 0, 32768, 0, 3 * 65536},
        {"mirrored", kMotionMirrored, 0, -32768, 0, 3 * 65536},
        {"x movement ignored: no move, so no new height", kMotionIgnoreRootX, 0, 0, 0, 0},
        {"z movement ignored leaves x", kMotionIgnoreRootZ, 0, 32768, 0, 3 * 65536},
        {"a quarter turn: cos 0, sin -1", 0, 256, 0, -32768, 3 * 65536},
    };
    for (const Row& row : rows) {
        MO_resetstates();
        channel = nullptr;
        MotionStart start = request(0, row.flags, false);
        start.facing = row.facing;
        MO_startmotion(channel, start);
        step(256);
        ASSERT_NE(channel, nullptr) << row.what;
        const Vec3 root = MO_rootposition(*channel);
        EXPECT_EQ(root.x, row.x) << row.what;
        EXPECT_EQ(root.y, 0) << row.what;
        EXPECT_EQ(root.z, row.z) << row.what;
        EXPECT_EQ(MO_rootheight(*channel), row.height) << row.what;
    }
}

TEST_F(ChannelPlay, ABlendWithNoFreeSlotStartsAtOnce) {
    MotionState& old = MO_startmotion(channel, request(0));
    while (MO_hasfreestate()) MO_takestate();
    MO_blendmotion(channel, request(0, 0, false), 2048);
    EXPECT_EQ(channel, &old);
    EXPECT_EQ(channel->motion, &table[1]);
    EXPECT_EQ(channel->weight, 0x10000);
    EXPECT_EQ(channel->older, nullptr);
}

TEST_F(ChannelPlay, TheFacingKeepsTheSineAndCosineOfItsNegative) {
    MotionState& state = MO_startmotion(channel, request(0));
    MO_setfacing(state, 256);
    EXPECT_EQ(state.facing, 256);
    EXPECT_EQ(state.facingCosine, 0);
    EXPECT_EQ(state.facingSine, -65536);
    MO_setfacing(state, -512);
    EXPECT_EQ(state.facingCosine, -65536);
    EXPECT_EQ(state.facingSine, 0);
}

TEST_F(ChannelPlay, TheFacingAddsTheClipsTurnUnlessItIsFixed) {
    MotionStart start = request(512);  // frame 1, whose turn is 10
    start.facing = 100;
    MO_startmotion(channel, start);
    EXPECT_EQ(MO_facing(*channel), 110);
    MO_resetstates();
    channel = nullptr;
    start.flags = kMotionFixedFacing;
    MO_startmotion(channel, start);
    EXPECT_EQ(MO_facing(*channel), 100);
}

TEST_F(ChannelPlay, TheBallPointIsLiftedForBiggerPlayers) {
    struct Row {
        const char* what;
        uint32_t flags;
        int32_t size;
        int32_t x, y;
    };
    // Two units up, plus 48 x size - 48, not below 0.
    const Row rows[] = {
        {"full size", 0, 0x10000, 65536, 131072},
        {"half size sinks it below the grass", 0, 0x8000, 65536, 0},
        {"one and a half", 0, 0x18000, 65536, 131072 + 0x180000},
        {"mirrored: to the other side", kMotionMirrored, 0x10000, -65536, 131072},
    };
    for (const Row& row : rows) {
        MO_resetstates();
        channel = nullptr;
        MO_startmotion(channel, request(0, row.flags, false));
        const Vec3 ball = MO_ballpoint(*channel, row.size);
        EXPECT_EQ(ball.x, row.x) << row.what;
        EXPECT_EQ(ball.y, row.y) << row.what;
        EXPECT_EQ(ball.z, 0) << row.what;
    }
}

// The tag and phases are those of the frame at or before the time; an idle channel has no tag, so nobody is taken
// for holding the ball.
TEST_F(ChannelPlay, TheCurrentFrameTagAndPhasesFollowTheMirror) {
    EXPECT_EQ(MO_currentframe(nullptr), 0);
    struct Row {
        const char* what;
        int32_t time;
        bool mirrored;
        uint16_t tag;
        PhasePair phases;
    };
    const Row rows[] = {
        {"at frame 0", 0, false, 0x0002, {0, 10}},
        {"between frames 0 and 1", 256, false, 0x0002, {0, 10}},
        {"one unit short of frame 1", 511, false, 0x0002, {0, 10}},
        {"at frame 1", 512, false, 0x0038, {10, 20}},
        {"at frame 1 mirrored", 512, true, 0x01C0, {-10, -20}},
    };
    for (const Row& row : rows) {
        MO_resetstates();
        channel = nullptr;
        MO_startmotion(channel, request(row.time, row.mirrored ? kMotionMirrored : 0u));
        EXPECT_EQ(MO_currentframe(channel), row.tag) << row.what;
        const PhasePair phases = MO_framephases(*channel);
        EXPECT_EQ(phases.previous, row.phases.previous) << row.what;
        EXPECT_EQ(phases.current, row.phases.current) << row.what;
    }
    // Reached by playing, not only by starting there.
    MO_resetstates();
    channel = nullptr;
    MO_startmotion(channel, request(0));
    step(511);
    EXPECT_EQ(MO_currentframe(channel), 0x0002);
    step(1);
    EXPECT_EQ(MO_currentframe(channel), 0x0038);
}

int contacts = 0;
int endNears = 0;

// Counts each event once, clearing its "now" bit as an owner does.
void countEvents(MotionState& state) {
    if (state.flags & kMotionContactNow) ++contacts;
    if (state.flags & kMotionEndNearNow) ++endNears;
    state.flags &= ~(kMotionContactNow | kMotionEndNearNow | kMotionWrappedNow | kMotionTickNow);
}

TEST_F(ChannelPlay, ALoopingClipsEventsComeInItsFirstCycleOnlyUntilTheOwnerClearsThem) {
    contacts = endNears = 0;
    MotionStart start = request(0, kMotionLooping);
    start.callback = countEvents;
    MO_startmotion(channel, start);
    for (int tick = 0; tick < 64; ++tick) step(256);  // two whole cycles of 32 ticks
    EXPECT_EQ(contacts, 1);
    EXPECT_EQ(endNears, 1);
    channel->flags &= ~(kMotionPastContact | kMotionPastEndNear);
    for (int tick = 0; tick < 32; ++tick) step(256);
    EXPECT_EQ(contacts, 2);
    EXPECT_EQ(endNears, 2);

    // Started at tick 26 of 32, past both events, in steps of 6 ticks: both come at the start, the wrap at the end
    // of the first step, and after it the periodic ticks count from just before the start, one an advance at most.
    MO_resetstates();
    channel = nullptr;
    calls.clear();
    start = request(26 * 256, kMotionLooping);
    start.callback = [](MotionState& state) {
        noteCall(state);
        state.flags &= ~(kMotionContactNow | kMotionEndNearNow | kMotionWrappedNow | kMotionTickNow);
    };
    MO_startmotion(channel, start);
    for (int n = 0; n < 3; ++n) step(6 * 256);
    const uint32_t reported = kMotionContactNow | kMotionEndNearNow | kMotionWrappedNow | kMotionTickNow;
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {26 * 256, kMotionContactNow | kMotionEndNearNow},
        {kLength, kMotionWrappedNow},
        {4 * 256 - 1, kMotionTickNow},
        {8 * 256 - 1, kMotionTickNow},
    };
    std::vector<std::pair<int32_t, uint32_t>> heard;
    for (const Call& call : calls) heard.emplace_back(call.time, call.flags & reported);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(channel->time, 12 * 256);
}

TEST_F(ChannelPlay, SettingTheRootPositionUsesUpTheRootMotionPendingBeforeIt) {
    MO_startmotion(channel, request(0, 0, false));
    step(256);  // half a frame of root motion pending: 0.5 along x
    MO_setrootposition(*channel, {1000 * 65536, 0, 2000 * 65536});
    EXPECT_EQ(MO_rootposition(*channel), (Vec3{1000 * 65536, 0, 2000 * 65536}));
    EXPECT_EQ(MO_rootheight(*channel), 3 * 65536);  // the pending move brought the clip's height
    step(256);                                      // only the next half frame moves him on
    EXPECT_EQ(MO_rootposition(*channel), (Vec3{1000 * 65536 + 32768, 0, 2000 * 65536}));
}

TEST_F(ChannelPlay, ASecondCrossFadeEndsTheFirstSoAChannelHoldsTwoStatesAtMost) {
    MotionState& first = MO_startmotion(channel, request(0));
    MO_blendmotion(channel, request(0, 0, false), 2048);
    MotionState* second = channel;
    ASSERT_EQ(second->older, &first);
    MO_blendmotion(channel, request(0), 2048);
    ASSERT_NE(channel, second);
    EXPECT_EQ(channel->older, second);
    EXPECT_EQ(second->older, nullptr);  // the first was freed...
    EXPECT_EQ(channel, &first);         // ...onto the head of the free list, and taken again for the newest
    EXPECT_EQ(second->weight, 0x10000 - 8192);
    EXPECT_NE(second->flags & kMotionFadingOut, 0u);
    EXPECT_EQ(second->flags & (kMotionHasOlder | kMotionWeightRamp), 0u);
}

}  // namespace
