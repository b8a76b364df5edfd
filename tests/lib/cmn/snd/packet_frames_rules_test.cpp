/*
 * Checks the two frame counts of a packet player against a tally the test keeps itself. One count
 * covers the frames the mixer has taken and not yet played, the other adds those still queued. The
 * player's consumed callback sums up the frames played, and the free submit space tells how many
 * packets still wait; from these two the expected counts are worked out after every tick. Both
 * counts need a player that has been started: before that they give 0 with a report, and for a bad
 * handle an error.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "lib/cmn/snd/packet_player.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

constexpr int32_t kBytesPerFrame = 2;  // 16 bits, one channel
// Three different lengths, 6000 frames in all, so that a count shows which packets it is made of.
constexpr std::array<int32_t, 3> kPacketFrames = {1000, 2000, 3000};

class PacketFrames : public testing::Test, protected StartedSound {
protected:
    // Nothing to free: the packets' bytes are held by keepForSound.
    static void release(int32_t, ByteSpan) {}
    static void consume(int32_t, int32_t frames) { consumed += frames; }

    // Static because the callbacks are plain functions without a fixture to reach. It keeps its
    // value between tests, so a test that reads it sets it to 0 first.
    static inline int32_t consumed = 0;
};

TEST_F(PacketFrames, AreReportedBeforeTheStartAndRefusedForABadPlayer) {
    const int32_t player = SNDPKTPLAY_create(8, {.release = release, .consumed = consume});
    ASSERT_GE(player, 0);
    {
        RecordedReports reports;
        EXPECT_EQ(SNDPKTPLAY_hardwareframesoutstanding(player), 0);
        EXPECT_TRUE(reports.take("SNDPKTPLAY_hardwareframesoutstanding - DO NOT CALL BEFORE SNDPKTPLAY_start.\n"));
        EXPECT_EQ(iSNDpktframesoutstanding(player), 0);
        EXPECT_TRUE(reports.take("SNDPKTPLAY_framesoutstanding - DO NOT CALL BEFORE SNDPKTPLAY_start.\n"));
        EXPECT_TRUE(reports.empty());
    }
    ASSERT_GE(SNDPKTPLAY_start(player, {}, {}, {}), 0);
    {
        RecordedReports reports;
        EXPECT_EQ(SNDPKTPLAY_hardwareframesoutstanding(player), 0);
        EXPECT_EQ(iSNDpktframesoutstanding(player), 0);
        EXPECT_TRUE(reports.empty()) << "a started player is asked without a report";
    }
    EXPECT_EQ(SNDPKTPLAY_stop(player), 0);
    EXPECT_EQ(SNDPKTPLAY_destroy(player), 0);
    // A negative handle, one too high, and one that was good until it was destroyed just above.
    for (const int32_t bad : {-1, 32, player}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SNDPKTPLAY_hardwareframesoutstanding(bad), kSndBadHandle);
        EXPECT_EQ(iSNDpktframesoutstanding(bad), kSndBadHandle);
    }
}

// The mixer takes a packet whole and plays it bit by bit: the frames it has taken and not yet played are the ones in
// the mixer, and those with the packets still queued are all that is outstanding.
TEST_F(PacketFrames, InTheMixerAreThoseTakenAndNotYetPlayed) {
    consumed = 0;
    const int32_t player = SNDPKTPLAY_create(8, {.release = release, .consumed = consume});
    ASSERT_GE(player, 0);
    ASSERT_GE(SNDPKTPLAY_start(player, {}, {}, {}), 0);
    for (const int32_t frames : kPacketFrames) {
        const ByteSpan data = keepForSound(Bytes(static_cast<size_t>(frames * kBytesPerFrame), 0x10));
        ASSERT_GE(SNDPKTPLAY_submit(player, {.frames = frames, .data = data}), 0);
    }
    EXPECT_EQ(SNDPKTPLAY_hardwareframesoutstanding(player), 0);
    EXPECT_EQ(iSNDpktframesoutstanding(player), 6000);

    bool seenInTheMixer = false;
    // The limit on ticks turns a player that stalls into a failed check below instead of an
    // endless loop.
    for (int tick = 0; tick < 120 && consumed < 6000; ++tick) {
        listen(1);
        // A player made for 8 packets offers 7 free places when it is empty, so what is missing
        // from 7 is queued.
        const int32_t queued = 7 - SNDPKTPLAY_submitspace(player);
        ASSERT_GE(queued, 0);
        ASSERT_LE(queued, 3);
        // Packets leave in the order they came, so those still queued are the last ones. With 2
        // queued, 1000 frames are taken and 5000 wait; after 300 played, 700 are in the mixer and
        // 5700 outstanding. The two ASSERTs above keep this iterator inside the array.
        const auto firstQueued = kPacketFrames.begin() + (3 - queued);
        const int32_t taken = std::accumulate(kPacketFrames.begin(), firstQueued, 0);
        const int32_t waiting = std::accumulate(firstQueued, kPacketFrames.end(), 0);
        SCOPED_TRACE(testing::Message() << "tick " << tick << ", " << queued << " queued, " << consumed << " played");
        EXPECT_EQ(SNDPKTPLAY_hardwareframesoutstanding(player), taken - consumed);
        EXPECT_EQ(iSNDpktframesoutstanding(player), waiting + taken - consumed);
        // Without this the loop could pass with nothing ever seen in the mixer, comparing 0 with 0
        // at every tick.
        seenInTheMixer |= taken - consumed > 0;
    }
    EXPECT_TRUE(seenInTheMixer);
    EXPECT_EQ(consumed, 6000);
    EXPECT_EQ(SNDPKTPLAY_hardwareframesoutstanding(player), 0);
    EXPECT_EQ(iSNDpktframesoutstanding(player), 0);
    EXPECT_EQ(SNDPKTPLAY_stop(player), 0);
    EXPECT_EQ(SNDPKTPLAY_destroy(player), 0);
}

}  // namespace
