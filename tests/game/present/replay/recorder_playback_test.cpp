// What the replay recorder keeps of a match and plays back: the difference records between frames, the frames kept in
// the ring, the block of the newest frames, and playback that shows every recorded frame in order. Expected values are
// worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/present/camera/follow.h"
#include "game/present/replay/delta.h"
#include "game/present/replay/recorder.h"
#include "lib/cmn/core/byte_reader.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

using Record = std::array<uint8_t, kLongestReplayDelta>;

// A frame whose first 376 words all hold `word`.
ReplayFrame frameOfWords(uint16_t word) {
    Bytes bytes(kReplayFrameSize, 0);
    // 752 bytes are the 376 words, low byte first: 1000 is stored as 0xE8, 0x03. The bytes after
    // them stay 0.
    for (size_t i = 0; i < 752; i += 2) {
        bytes[i] = static_cast<uint8_t>(word & 0xFF);
        bytes[i + 1] = static_cast<uint8_t>(word >> 8);
    }
    ByteReader in(bytes);
    return readReplayFrame(in);
}

// A record starts with 2 bytes of length and 94 control bytes, one for each group of four words,
// which makes 96 before any data. The first word of a group has the top two bits of its control
// byte: 0x40 there means one data byte and 0x80 two. From 32767 to -32768 is a step of +1 in 16
// bits, so it costs a single byte.
TEST(ReplayDeltaTest, AChangedWordCostsOneOrTwoDataBytesByItsSize) {
    struct Row {
        const char* name;
        int16_t before;
        int16_t after;
        size_t length;
        uint8_t control;  // the code of the ball's x, the first word of its group
        std::vector<uint8_t> data;
    };
    const Row rows[] = {
        {"unchanged frames need only the codes", 5, 5, 96, 0x00, {}},
        {"+127 fits one byte", 0, 127, 97, 0x40, {0x7F}},
        {"+128 needs two, high byte first", 0, 128, 98, 0x80, {0x00, 0x80}},
        {"-128 fits one byte", 0, -128, 97, 0x40, {0x80}},
        {"-129 needs two", 0, -129, 98, 0x80, {0xFF, 0x7F}},
        {"the difference wraps round 16 bits", 32767, -32768, 97, 0x40, {0x01}},
    };
    for (const Row& row : rows) {
        ReplayFrame previous;
        ReplayFrame newest;
        previous.ballX = row.before;
        newest.ballX = row.after;
        Record out{};
        ASSERT_EQ(RPLREC_encode(previous, newest, out), row.length) << row.name;
        EXPECT_EQ(out[0], 0) << row.name;
        EXPECT_EQ(out[1], row.length) << row.name << ": big-endian length, header included";
        // The ball's x is word 368: group 92, whose control byte follows the length.
        EXPECT_EQ(out[2 + 92], row.control) << row.name;
        for (size_t i = 0; i < row.data.size(); ++i) {
            EXPECT_EQ(out[96 + i], row.data[i]) << row.name << " data byte " << i;
        }
        // The same record serves both ways: applied forwards it leads from the earlier frame to
        // the later one, backwards to the earlier again.
        ReplayFrame played = previous;
        RPLREC_apply(played, ByteSpan(out.data(), row.length), DeltaDirection::Forwards);
        EXPECT_EQ(played.ballX, row.after) << row.name;
        RPLREC_apply(played, ByteSpan(out.data(), row.length), DeltaDirection::Backwards);
        EXPECT_EQ(played.ballX, row.before) << row.name;
    }
}

// Both words belong to group 92. The y changes by 3, one byte, code 1 in bits 5-4, which is 0x10;
// the row changes by 300, two bytes, code 2 in bits 1-0, so the control byte is 0x12. The data
// follow in word order: 0x03, then 300 as 0x01, 0x2C.
TEST(ReplayDeltaTest, CodesFollowTheWordOrderAndLeaveTheSpareWordsOut) {
    ReplayFrame previous;
    ReplayFrame newest;
    newest.ballY = 3;      // word 369: second in its group, bits 5-4
    newest.ballRow = 300;  // word 371: fourth, bits 1-0
    // A change here must cost no byte and set no code, and playing the record leaves the field at
    // 0.
    newest.spare = 0x12345678;
    Record out{};
    ASSERT_EQ(RPLREC_encode(previous, newest, out), 96u + 1 + 2);
    EXPECT_EQ(out[2 + 92], 0x12);
    EXPECT_EQ(out[96], 0x03);
    EXPECT_EQ(out[97], 0x01);
    EXPECT_EQ(out[98], 0x2C);
    ReplayFrame played = previous;
    RPLREC_apply(played, ByteSpan(out.data(), 99), DeltaDirection::Forwards);
    EXPECT_EQ(played.ballY, 3);
    EXPECT_EQ(played.ballRow, 300);
    EXPECT_EQ(played.spare, 0u);
}

// A difference of 1000 does not fit one byte, so each of the 376 words takes two: 96 + 752 = 848
// bytes, written as 0x03, 0x50 in the header.
TEST(ReplayDeltaTest, EveryWordChangedGivesTheLongestRecordAndPlaysBothWays) {
    const ReplayFrame previous = frameOfWords(0);
    const ReplayFrame newest = frameOfWords(1000);
    Record out{};
    ASSERT_EQ(RPLREC_encode(previous, newest, out), kLongestReplayDelta);
    EXPECT_EQ(out[0], 848 >> 8);
    EXPECT_EQ(out[1], 848 & 0xFF);
    ReplayFrame played = previous;
    RPLREC_apply(played, out, DeltaDirection::Forwards);
    EXPECT_EQ(played, newest);
    RPLREC_apply(played, out, DeltaDirection::Backwards);
    EXPECT_EQ(played, previous);
}

// Drives the recorder over a filmed match one frame at a time. The recorder's state is shared by
// the whole program, so each test starts from a reset and ends by stopping whatever playback is
// still running, whoever owns it.
class RecorderTest : public FilmedMatchTest {
protected:
    RecorderTest() { RPLREC_reset(); }
    ~RecorderTest() override { RPLREC_stopplayback(kAnyReplayOwner); }

    // One tick of the match at this clock, with the ball at this x.
    static void record(uint32_t ticks, int32_t ballX = 0) {
        matchclock.ticks = ticks;
        ball.position = {ballX, 0, 0};
        // The fixed-point position is kept in step with the other, so that both describe the same
        // place when the frame is taken.
        ball.position16 = toFixed(ball.position);
        RPLREC_recordframe();
    }
    // Reads the displayed frame, which is the present while recording and the replay's position
    // during playback.
    static int32_t shownClock() { return RPLREC_displayed().frame.clock; }
    static int32_t shownBallX() { return RPLREC_displayed().frame.ballX; }
    // The block begins with the number of difference records, which is one less than the number of
    // frames it holds.
    static int32_t blockCount(const Bytes& block) {
        ByteReader in(block);
        return in.i32();
    }
};

TEST_F(RecorderTest, TheFirstFrameIsKeptWholeAndEachLaterOneAddsARecord) {
    EXPECT_EQ(RPLREC_framecount(), 0);
    EXPECT_TRUE(RPLREC_copy(10).empty()) << "nothing recorded";

    record(500, 40);
    EXPECT_EQ(RPLREC_framecount(), 1);
    Bytes one = RPLREC_copy(10);
    // 4 bytes of count and 756 of the frame. Asking for 10 frames when there is one is no error;
    // the block holds what there is.
    ASSERT_EQ(one.size(), 760u) << "the count and the newest frame only";
    EXPECT_EQ(blockCount(one), 0);
    ByteReader frameBytes(ByteSpan(one).subspan(4));
    const ReplayFrame newest = readReplayFrame(frameBytes);
    EXPECT_EQ(newest.clock, 500);
    EXPECT_EQ(newest.ballX, 40);

    record(501, 41);
    EXPECT_EQ(RPLREC_framecount(), 2);
    Bytes two = RPLREC_copy(10);
    // The clock and the ball's x each moved by one: a byte each beside the 96 of the codes.
    ASSERT_EQ(two.size(), 760u + 98);
    EXPECT_EQ(blockCount(two), 1);
    // The record follows the frame directly, so its two length bytes are at 760 and 761.
    EXPECT_EQ(two[760], 0);
    EXPECT_EQ(two[761], 98);
}

// Frames 100 and 101 are kept and 102 is not, though it is displayed. After the release, 103 is
// stored with its clock negated as the mark of the cut, and 104 is positive again.
TEST_F(RecorderTest, AHeldRecorderRecordsNothingAndTheFrameAfterItIsACut) {
    record(100);
    record(101);
    RPLREC_hold(true);
    record(102);
    EXPECT_EQ(RPLREC_framecount(), 2);
    EXPECT_EQ(shownClock(), 102) << "the held recorder still shows the present";
    // Cleared first, so that the flag found below can come from the release alone.
    followflags.bits = 0;
    RPLREC_hold(false);
    EXPECT_TRUE(followflags.has(FollowFlag::ResetTarget));
    record(103);
    EXPECT_EQ(RPLREC_framecount(), 3);
    EXPECT_EQ(shownClock(), -103);
    record(104);
    EXPECT_EQ(shownClock(), 104);
}

// The limit is 32000 either way, and 32000 itself is still stored as it is. One unit beyond it in
// x or in z replaces both by 32016, while the height of 7 stays.
TEST_F(RecorderTest, FiguresFarOffThePitchAreStoredAtTheParkingPlace) {
    struct Row {
        Vec3 at;
        FrameFigure stored;
    };
    const Row rows[] = {
        {{32000, 7, -32000}, {32000, 7, -32000, 0}}, {{32001, 7, 100}, {32016, 7, 32016, 0}},
        {{-32001, 7, 100}, {32016, 7, 32016, 0}},    {{100, 7, 32001}, {32016, 7, 32016, 0}},
        {{100, 7, -32001}, {32016, 7, 32016, 0}},
    };
    MatchPlayer& first = *matchteams[0].onPitch()[0];
    for (const Row& row : rows) {
        first.mover.pos = row.at;
        // Both forms of the position are set, and the facing is 0 to give the 0 that ends each
        // expected figure.
        first.mover.fixedPos = toFixed(row.at);
        first.mover.reportedFacing = 0;
        record(10);
        FrameFigure stored = RPLREC_displayed().frame.figures[0];
        EXPECT_EQ(stored, row.stored) << row.at.x << ", " << row.at.z;
    }
}

TEST_F(RecorderTest, AFrameCountsThePlayersOfEachTeam) {
    record(10);
    // The first team's count is in the lowest four bits and the second's in the next four: 11
    // players each would make 0xBB.
    const uint16_t nibbles = RPLREC_displayed().frame.nibbles;
    EXPECT_EQ(nibbles & 0xF, matchteams[0].playerCount);
    EXPECT_EQ((nibbles >> 4) & 0xF, matchteams[1].playerCount);
}

TEST_F(RecorderTest, TheBlockTakesOnlyTheNewestRecordsThatFit) {
    for (uint32_t t = 0; t < 6; ++t) {
        record(1000 + t);  // each record: 96 bytes of codes and one for the clock
    }
    struct Row {
        int32_t count;
        size_t limit;
        int32_t records;
    };
    // The count includes the whole newest frame, so 3 frames are 2 records. The limit is in bytes
    // for the block: 760 + 2 * 97 = 954 holds two records, 953 only one, and 760 the frame alone.
    const Row rows[] = {
        {10, SIZE_MAX, 5},     {3, SIZE_MAX, 2},          {1, SIZE_MAX, 0},
        {10, 760 + 2 * 97, 2}, {10, 760 + 2 * 97 - 1, 1}, {10, 760, 0},
    };
    for (const Row& row : rows) {
        Bytes block = RPLREC_copy(row.count, row.limit);
        ASSERT_EQ(block.size(), 760u + row.records * 97) << row.count << " within " << row.limit;
        EXPECT_EQ(blockCount(block), row.records);
        ByteReader frameBytes(ByteSpan(block).subspan(4));
        EXPECT_EQ(readReplayFrame(frameBytes).clock, 1005) << "always the newest frame";
    }
}

// Steps are in 16.16 fixed point, so 0x10000 is one frame. Six frames have the ball at 0 to 50,
// and playback starts at the newest. Going back it stops at the second frame, ball at 10, so the
// oldest is never shown. The step that arrives at an end already answers AtEnd, and further steps
// repeat that answer without moving.
TEST_F(RecorderTest, PlaybackShowsEveryFrameBackToTheSecondAndForwardToTheNewest) {
    for (int32_t i = 0; i < 6; ++i) {
        record(200 + i, 10 * i);
    }
    // Cleared so that the bits checked after the start were set by it.
    followflags.bits = 0;
    ASSERT_EQ(RPLREC_startplayback({}, 3), 6);
    EXPECT_TRUE(RPL_playing());
    EXPECT_EQ(followflags.bits & 0x400040u, 0x400040u);
    EXPECT_EQ(shownBallX(), 50);

    const struct {
        ReplayStep result;
        int32_t ballX;
    } back[] = {{ReplayStep::Moved, 40},
                {ReplayStep::Moved, 30},
                {ReplayStep::Moved, 20},
                {ReplayStep::AtEnd, 10},
                {ReplayStep::AtEnd, 10}};
    for (const auto& step : back) {
        EXPECT_EQ(RPLREC_stepback(0x10000), step.result) << step.ballX;
        EXPECT_EQ(shownBallX(), step.ballX);
        EXPECT_EQ(shownClock(), 200 + step.ballX / 10);
    }
    const struct {
        ReplayStep result;
        int32_t ballX;
    } forward[] = {{ReplayStep::Moved, 20},
                   {ReplayStep::Moved, 30},
                   {ReplayStep::Moved, 40},
                   {ReplayStep::AtEnd, 50},
                   {ReplayStep::AtEnd, 50}};
    for (const auto& step : forward) {
        EXPECT_EQ(RPLREC_stepforward(0x10000), step.result) << step.ballX;
        EXPECT_EQ(shownBallX(), step.ballX);
    }
}

// A step longer than the way left is cut short: five frames back from 30 stop at 10, and nine
// forward from 40 stop at 50. The steps of two and three frames that end short of both ends answer
// Moved.
TEST_F(RecorderTest, LongStepsStopAtTheEnds) {
    for (int32_t i = 0; i < 6; ++i) {
        record(200 + i, 10 * i);
    }
    ASSERT_EQ(RPLREC_startplayback({}, 3), 6);
    EXPECT_EQ(RPLREC_stepback(0x20000), ReplayStep::Moved);
    EXPECT_EQ(shownBallX(), 30);
    EXPECT_EQ(RPLREC_stepback(0x50000), ReplayStep::AtEnd);
    EXPECT_EQ(shownBallX(), 10) << "never before the second frame";
    EXPECT_EQ(RPLREC_stepforward(0x30000), ReplayStep::Moved);
    EXPECT_EQ(shownBallX(), 40);
    EXPECT_EQ(RPLREC_stepforward(0x90000), ReplayStep::AtEnd);
    EXPECT_EQ(shownBallX(), 50);
}

// Three frames back from 50 show 20. Half a frame forward keeps the displayed frame and changes
// the fraction alone, so the ball is drawn at 20 + (30 - 20) / 2 = 25. The second half fills the
// fraction to 0x10000, which becomes a whole frame.
TEST_F(RecorderTest, HalfStepsShowTheWayBetweenTwoFrames) {
    for (int32_t i = 0; i < 6; ++i) {
        record(200 + i, 10 * i);
    }
    ASSERT_EQ(RPLREC_startplayback({}, 3), 6);
    ASSERT_EQ(RPLREC_stepback(0x30000), ReplayStep::Moved);
    ASSERT_EQ(shownBallX(), 20);
    EXPECT_EQ(RPLREC_stepforward(0x8000), ReplayStep::NotMoved) << "half a frame does not move";
    EXPECT_EQ(shownBallX(), 20);
    EXPECT_EQ(RPLREC_displayed().next.ballX, 30);
    EXPECT_EQ(RPLREC_displayed().fraction, 0x8000);
    EXPECT_EQ(RPLFRAME_positions().ball.x, 25) << "half-way from 20 to 30";
    // The clock is in 16.16 as well: frame 202 and a half.
    EXPECT_EQ(RPL_clock(), (int64_t{202} << 16) + 0x8000);
    EXPECT_EQ(RPL_balltarget().x, 25);
    EXPECT_EQ(RPLREC_stepforward(0x8000), ReplayStep::Moved) << "the second half makes a whole frame";
    EXPECT_EQ(shownBallX(), 30);
}

// A step back that lands on the second frame with half a frame over keeps the half; a further step back from there
// answers at once and leaves the position alone, so half a frame forward then makes a whole one.
TEST_F(RecorderTest, AStepBackFromTheSecondFrameLeavesItsFractionAlone) {
    for (int32_t i = 0; i < 6; ++i) {
        record(200 + i, 10 * i);
    }
    ASSERT_EQ(RPLREC_startplayback({}, 3), 6);
    // 3.5 frames back from the sixth: half a frame borrowed, four whole ones
    ASSERT_EQ(RPLREC_stepback(0x38000), ReplayStep::AtEnd);
    // 3.5 frames back from 50 is 15: the frame with 10 is displayed and the fraction holds the
    // other half.
    ASSERT_EQ(shownBallX(), 10);
    ASSERT_EQ(RPLREC_displayed().fraction, 0x8000);
    EXPECT_EQ(RPLREC_stepback(0x4000), ReplayStep::AtEnd);
    EXPECT_EQ(shownBallX(), 10);
    EXPECT_EQ(RPLREC_displayed().fraction, 0x8000);
    // Still half-way from 10 to 20, as before the refused step.
    EXPECT_EQ(RPLFRAME_positions().ball.x, 15);
    EXPECT_EQ(RPLREC_stepforward(0x8000), ReplayStep::Moved);
    EXPECT_EQ(shownBallX(), 20);
}

// Stepping back by nothing does not move; by the smallest amount, 1, it borrows a whole frame and shows the one before.
TEST_F(RecorderTest, TheSmallestStepBackStillMovesAFrame) {
    for (int32_t i = 0; i < 6; ++i) {
        record(200 + i, 10 * i);
    }
    ASSERT_EQ(RPLREC_startplayback({}, 3), 6);
    ASSERT_EQ(shownBallX(), 50);
    EXPECT_EQ(RPLREC_stepback(0), ReplayStep::NotMoved);
    EXPECT_EQ(shownBallX(), 50);
    EXPECT_EQ(RPLREC_stepback(1), ReplayStep::Moved);
    EXPECT_EQ(shownBallX(), 40);
    // Taking 1 from a fraction of 0 borrows 0x10000 and leaves 0xFFFF. The place shown is
    // therefore almost at 50, though the displayed frame is the one with 40.
    EXPECT_EQ(RPLREC_displayed().fraction, 0xFFFF);
}

// A start returns the number of frames, or 0 when it is refused, with nothing recorded or a
// playback already running. A stop by an owner other than 3 returns false and leaves the playback
// going.
TEST_F(RecorderTest, APlaybackBelongsToItsOwnerAndCannotBeStartedTwice) {
    EXPECT_EQ(RPLREC_startplayback({}, 3), 0) << "nothing recorded";
    EXPECT_EQ(RPLREC_stepforward(0x10000), ReplayStep::NotMoved);
    EXPECT_EQ(RPLREC_stepback(0x10000), ReplayStep::NotMoved);
    record(1);
    record(2);
    ASSERT_EQ(RPLREC_startplayback({}, 3), 2);
    EXPECT_EQ(RPLREC_startplayback({}, 4), 0) << "already playing";
    EXPECT_FALSE(RPLREC_stopplayback(4));
    EXPECT_TRUE(RPL_playing());
    // Called during playback to show that the ring is left alone; the count stays at 2.
    record(3);
    EXPECT_EQ(RPLREC_framecount(), 2) << "nothing is recorded while playing";
    followflags.bits = 0;
    EXPECT_TRUE(RPLREC_stopplayback(3));
    EXPECT_FALSE(RPL_playing());
    EXPECT_EQ(followflags.bits & 0x400002u, 0x400002u);
    EXPECT_EQ(RPL_clock(), 0);
    // Stopped where it started, at the newest frame: a step still gives "not playing", not "at the end".
    EXPECT_EQ(RPLREC_stepforward(0x10000), ReplayStep::NotMoved);
    EXPECT_EQ(RPLREC_stepback(0x10000), ReplayStep::NotMoved);
    EXPECT_FALSE(RPLREC_stopplayback(kAnyReplayOwner)) << "nothing left to stop";
    // Stopping discards no frames, so the same two can be played again by another owner.
    ASSERT_EQ(RPLREC_startplayback({}, 5), 2);
    EXPECT_TRUE(RPLREC_stopplayback(kAnyReplayOwner));
}

// Of eight frames the block takes the newest five, ball at 21 to 49. They play after the reset has
// emptied the ring, so the playback draws on the block. Its second frame has the ball at 28, where
// the third step back arrives; the fourth can go no further.
TEST_F(RecorderTest, ACopiedBlockPlaysTheSameFramesAfterTheRingIsGone) {
    for (int32_t i = 0; i < 8; ++i) {
        record(300 + i, 7 * i);
    }
    const Bytes block = RPLREC_copy(5);
    ASSERT_EQ(blockCount(block), 4);
    RPLREC_reset();
    ASSERT_EQ(RPLREC_framecount(), 0);
    ASSERT_EQ(RPLREC_startplayback(block, 9), 5);
    EXPECT_EQ(shownBallX(), 49);
    for (int32_t expected : {42, 35, 28}) {
        RPLREC_stepback(0x10000);
        EXPECT_EQ(shownBallX(), expected);
        EXPECT_EQ(shownClock(), 300 + expected / 7);
    }
    EXPECT_EQ(RPLREC_stepback(0x10000), ReplayStep::AtEnd) << "at its second frame";
}

// 2000 ticks of 97-byte records (only the clock moves): the ring keeps those that fit beside a gap of 852 bytes, 665
// records after the last wrap, and playback walks them all in order across the ring's end.
TEST_F(RecorderTest, AFullRingKeepsTheNewestFramesAndPlaysThemInOrderAcrossItsEnd) {
    for (uint32_t t = 0; t < 2000; ++t) {
        record(10000 + t);
    }
    // 665 records and the newest frame.
    ASSERT_EQ(RPLREC_framecount(), 666);
    ASSERT_EQ(RPLREC_startplayback({}, 1), 666);
    int32_t expected = 10000 + 1999;
    EXPECT_EQ(shownClock(), expected);
    int steps = 0;
    ReplayStep result = ReplayStep::Moved;
    // The limit of 1000 steps ends the loop should AtEnd never come.
    while (result == ReplayStep::Moved && steps < 1000) {
        result = RPLREC_stepback(0x10000);
        --expected;
        ++steps;
        // Checked at each step, because a mistake at the ring's end would show as a jump in the
        // clock there and could be hidden in the totals.
        ASSERT_EQ(shownClock(), expected) << "after " << steps << " steps back";
    }
    EXPECT_EQ(result, ReplayStep::AtEnd);
    // 666 frames lie 665 steps apart from first to last, and the oldest is not shown, which leaves
    // 664.
    EXPECT_EQ(steps, 664) << "from the newest back to the second oldest";
    // The same number of steps forward leads back to the newest clock, 11999, and crosses the
    // ring's end in the other direction.
    for (int i = 0; i < 664; ++i) {
        RPLREC_stepforward(0x10000);
        ++expected;
        ASSERT_EQ(shownClock(), expected) << "after " << i + 1 << " steps forward";
    }
}

}  // namespace
