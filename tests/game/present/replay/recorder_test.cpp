#include "game/present/replay/recorder.h"

#include <random>
#include <vector>

#include "game/match/engine/events.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "game/present/replay/delta.h"
#include "game/present/replay/replay.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

constexpr int32_t kOneFrame = 0x10000;
constexpr int32_t kMotionTick = 256;

// A pose comes back from its record as near as the record's precision allows.
void expectAlike(const MotionPose& replayed, const MotionPose& live) {
    for (size_t bone = 0; bone < live.size(); ++bone) {
        for (const auto part : {&BoneRotation::x, &BoneRotation::y, &BoneRotation::z, &BoneRotation::w}) {
            EXPECT_NEAR(replayed[bone].rotation.*part, live[bone].rotation.*part, 2000) << bone;
        }
    }
}

class Recording : public FilmedMatchTest {
protected:
    // Scatters a varying number of players, so that the records differ in length.
    void record(int count) {
        for (; count > 0; --count) {
            for (int moved = random_() % 40; moved > 0; --moved) {
                const auto coordinate = [&] { return static_cast<int32_t>(random_() % 4000) - 2000; };
                matchplayers[random_() % matchplayers.size()].mover.fixedPos = toFixed({coordinate(), 0, coordinate()});
            }
            matchclock.ticks += kStepTicks;
            RPLREC_recordframe();
            frames.push_back(RPLREC_displayed().frame);
        }
    }

    void expectPlaysTheNewest(int32_t count) {
        const std::span<const ReplayFrame> kept = std::span(frames).last(count);
        for (int32_t index = count - 2; index >= 1; --index) {
            ASSERT_EQ(RPLREC_stepback(kOneFrame), index == 1 ? ReplayStep::AtEnd : ReplayStep::Moved);
            ASSERT_EQ(RPLREC_displayed().frame, kept[index]) << index;
        }
        for (int32_t index = 2; index < count; ++index) {
            ASSERT_EQ(RPLREC_stepforward(kOneFrame), index == count - 1 ? ReplayStep::AtEnd : ReplayStep::Moved);
            ASSERT_EQ(RPLREC_displayed().frame, kept[index]) << index;
        }
        EXPECT_TRUE(RPLREC_stopplayback(kAnyReplayOwner));
    }

    std::vector<ReplayFrame> frames;

private:
    std::mt19937 random_;
};

TEST_F(Recording, EveryKeptFrameComesBackAfterTheRingHasWrapped) {
    for (int round = 0; round < 12; ++round) {
        record(333);
        ASSERT_EQ(RPLREC_startplayback({}, kAnyReplayOwner), RPLREC_framecount());
        expectPlaysTheNewest(RPLREC_framecount());
    }
    EXPECT_GT(RPLREC_framecount(), 300);
    EXPECT_LT(RPLREC_framecount(), 700);

    const Bytes block = RPLREC_copy(RPLREC_framecount(), 20000);
    EXPECT_LE(block.size(), 20000u);
    EXPECT_GT(block.size(), 20000 - kLongestReplayDelta);
    expectPlaysTheNewest(RPLREC_startplayback(block, kAnyReplayOwner));
    EXPECT_EQ(RPLREC_startplayback(ByteSpan(block).first(block.size() - 1), kAnyReplayOwner), 0);
}

TEST_F(Recording, AStoppageIsShownButNotKeptAndIsNeverBlendedAcross) {
    record(3);
    EVT_raise(MatchEvent::PlayStops);
    ball.position = {100, 0, 0};
    record(5);
    EXPECT_EQ(RPLREC_framecount(), 3);
    EXPECT_EQ(RPLFRAME_positions().ball.x, 100);

    EVT_raise(MatchEvent::PlayResumes);
    for (const int32_t x : {1000, 1100, 1200}) {
        ball.position.x = x;
        record(1);
        EXPECT_EQ(frames.back().followsCut(), x == 1000);
    }
    RPLREC_startplayback({}, kAnyReplayOwner);
    for (const int32_t x : {1150, 1100, 1000, 1000, int32_t{frames[2].ballX}}) {
        RPLREC_stepback(kOneFrame / 2);
        EXPECT_EQ(RPLFRAME_positions().ball.x, x);
    }
    EXPECT_TRUE(RPLREC_playedcut());
}

// At a period's end the players walk off while the recorder rests: play shows them going, the replay view shows them
// where the last recorded tick had them.
TEST_F(Recording, TheReplayViewHoldsTheNewestRecordedFrameWithItsPlayers) {
    MatchPlayer& kicker = player(1, 4);
    const int figure = kPlayersPerTeam + 4;
    kicker.mover.fixedPos = toFixed({500, 0, -200});
    ball.position = {520, 0, -180};
    ANIM_playmove(kicker.anim, static_cast<MoveId>(70), {}, -300);
    for (int tick = 0; tick < 30; ++tick) {
        MO_addtime(kMotionTick);
        MO_advance(kicker.anim.channel);
    }
    matchclock.ticks += kStepTicks;
    RPLREC_recordframe();
    MotionPose recorded;
    RPLFRAME_pose(figure, kicker.anim.channel, recorded, false);
    ASSERT_NE(recorded, MO_restpose());

    EVT_raise(MatchEvent::PeriodEnds);
    for (MatchPlayer& gone : matchplayers) gone.mover.fixedPos = toFixed({0, 0, 3500});
    ball.position = {};
    for (int tick = 0; tick < 3; ++tick) RPLREC_recordframe();
    const auto kickerShown = [] { return RPLFRAME_positions().players[1][4].position; };
    EXPECT_EQ(kickerShown(), Vec3(0, 0, 3500)) << "play goes on behind the menus";

    RPL_showview();
    EXPECT_EQ(kickerShown(), Vec3(500, 0, -200));
    EXPECT_EQ(RPLFRAME_positions().playerCounts, (std::array{kPlayersPerTeam, kPlayersPerTeam}));
    EXPECT_EQ(RPLFRAME_positions().ball, Vec3(520, 0, -180));
    MotionPose still;
    RPLFRAME_pose(figure, nullptr, still, false);
    expectAlike(still, recorded);  // the frame's pose, not that of the player's motion now

    RPL_hideview();
    EXPECT_EQ(kickerShown(), Vec3(0, 0, 3500));
}

TEST_F(Recording, ReplayedPosesAreThoseThatWereShown) {
    MatchPlayer& kicker = player(1, 4);
    const int figure = kPlayersPerTeam + 4;
    ANIM_playmove(kicker.anim, static_cast<MoveId>(70), {}, -300);
    for (int tick = 0; tick < 30; ++tick) {
        MO_addtime(kMotionTick);
        MO_advance(kicker.anim.channel);
    }
    MotionPose live;
    const uint16_t tag = RPLFRAME_pose(figure, kicker.anim.channel, live, false);
    RPLREC_recordframe();

    RPLREC_startplayback({}, kAnyReplayOwner);
    MotionPose replayed;
    EXPECT_EQ(RPLFRAME_pose(figure, nullptr, replayed, false), tag);
    ASSERT_NE(live, MO_restpose());
    expectAlike(replayed, live);
}

TEST(ReplayDelta, StoredBytesKeepTheirLayout) {
    const struct {
        uint32_t change;
        uint8_t codes;
        Bytes data;
    } cases[] = {
        {0, 0, {}}, {127, 0x40, {127}}, {128, 0x80, {0, 128}}, {0xFF80, 0x40, {0x80}}, {0xFF7F, 0x80, {0xFF, 0x7F}}};
    for (const auto& c : cases) {
        ReplayFrame changed;
        changed.poses[0].words[0] = c.change;
        std::array<uint8_t, kLongestReplayDelta> record;
        const size_t length = RPLREC_encode({}, changed, record);
        EXPECT_EQ(ByteReader(record).u16Be(), kShortestReplayDelta + c.data.size());
        EXPECT_EQ(record[2], c.codes);
        EXPECT_EQ(Bytes(record.begin() + kShortestReplayDelta, record.begin() + length), c.data);
    }
    static_assert(offsetof(ReplayFrame, figures) == 552 && offsetof(ReplayFrame, ballX) == 736 &&
                  offsetof(ReplayFrame, clock) == 748);
}

}  // namespace
