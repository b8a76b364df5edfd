#include "game/present/replay/recorder.h"

#include <random>
#include <vector>

#include "game/match/engine/events.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "game/present/camera/follow.h"
#include "game/present/replay/delta.h"
#include "game/present/replay/pose_record.h"
#include "game/present/replay/replay.h"
#include "lib/cmn/core/fixed_point.h"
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
            ASSERT_EQ(RPLREC_displayed().next, kept[index + 1]) << index;
            ASSERT_EQ(RPLREC_displayed().fraction, 0) << "whole frames leave nothing between two";
        }
        for (int32_t index = 2; index < count; ++index) {
            ASSERT_EQ(RPLREC_stepforward(kOneFrame), index == count - 1 ? ReplayStep::AtEnd : ReplayStep::Moved);
            ASSERT_EQ(RPLREC_displayed().frame, kept[index]) << index;
            ASSERT_EQ(RPLREC_displayed().next, kept[std::min(index + 1, count - 1)]) << index;
            ASSERT_EQ(RPLREC_displayed().fraction, 0);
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

// Playback owns the frames: a tick neither records nor moves what is shown, and a resume only notes itself.
TEST_F(Recording, NothingIsRecordedOrMarkedWhilePlaying) {
    record(4);
    EVT_raise(MatchEvent::PlayStops);
    RPLREC_startplayback({}, kAnyReplayOwner);
    followflags = {};
    RPLREC_hold(false);
    EXPECT_FALSE(followflags.has(FollowFlag::ResetTarget));
    ball.position.x += 300;
    matchclock.ticks += kStepTicks;
    RPLREC_recordframe();
    EXPECT_FALSE(RPLREC_showlast({})) << "the view holds nothing still over a playback";
    EXPECT_EQ(RPLREC_framecount(), 4);
    EXPECT_EQ(RPLREC_displayed().frame, frames.back());
    EXPECT_TRUE(RPLREC_stopplayback(kAnyReplayOwner));
    EXPECT_TRUE(followflags.has(FollowFlag::ResetTarget));
    EXPECT_FALSE(RPLREC_stopplayback(kAnyReplayOwner)) << "nothing left to stop";
}

// A playback stops for its owner or for anyone when either side is "any".
TEST_F(Recording, APlaybackStopsOnlyForItsOwner) {
    record(3);
    const struct {
        int32_t started, stopping;
        bool stops;
    } cases[] = {{3, 5, false}, {3, 3, true}, {3, kAnyReplayOwner, true}, {kAnyReplayOwner, 5, true}};
    for (const auto& c : cases) {
        ASSERT_EQ(RPLREC_startplayback({}, c.started), 3);
        EXPECT_EQ(RPLREC_stopplayback(c.stopping), c.stops) << c.started << " " << c.stopping;
        RPLREC_stopplayback(kAnyReplayOwner);
    }
}

// Stepping back past the first frame stops on it, with nothing left between it and the next.
TEST_F(Recording, AStepBackBeyondTheStartStopsWholeOnFrameOne) {
    record(4);
    RPLREC_startplayback({}, kAnyReplayOwner);
    EXPECT_EQ(RPLREC_stepback(3 * kOneFrame + kOneFrame / 2), ReplayStep::AtEnd);
    EXPECT_EQ(RPLREC_displayed().frame, frames[1]);
    EXPECT_EQ(RPLREC_displayed().fraction, 0);
}

// A goal is kept for 90 ticks and a restart's presentation for 20; then the recorder rests and the rules go on. Before
// a shoot-out kick of a match the recorder starts afresh, so that the kicks are not saved behind the match.
TEST_F(Recording, TimedEventsKeepTheirTicksBeforeResting) {
    const struct {
        const char* name;
        MatchEvent event;
        PlayState restart;
        GameType type;
        int32_t kept;
    } cases[] = {
        {"a goal", MatchEvent::Goal, PlayState::Corner, GameType::Friendly, 90},
        {"a corner", MatchEvent::RestartPresented, PlayState::Corner, GameType::Friendly, 20},
        {"a match's shoot-out kick", MatchEvent::RestartPresented, PlayState::ShootOutKick, GameType::Friendly, 0},
        {"a shoot-out game", MatchEvent::RestartPresented, PlayState::ShootOutKick, GameType::ShootOut, 20},
        {"training", MatchEvent::RestartPresented, PlayState::ShootOutKick, GameType::Training, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RPLREC_reset();
        RPLREC_hold(false);
        enginestate.restartstate = c.restart;
        matchsettings.gametype = c.type;
        EVT_raise(c.event);
        int waited = 0;
        for (; waited < 1000 && EVT_dispatch(c.event); ++waited) {
            ++matchclock.eventclock;
            RPLREC_recordframe();
        }
        EXPECT_LT(waited, 1000) << "the rules wait for ever";
        EXPECT_EQ(RPLREC_framecount(), c.kept);
    }
    matchsettings.gametype = GameType::Friendly;
}

// A record never starts past the ring's size less the longest record and the length of the next: the ninth of 96 bytes
// ends at 960, which a ring of 1812 bytes still takes. In one of 1808 the writing starts again at the front, and the
// records that the next could overwrite are given up.
TEST_F(Recording, TheRingStartsAgainOnlyPastItsWriteLimit) {
    for (const auto& [size, kept] : {std::pair{1808, 2}, {1812, 11}}) {
        RPL_freerecorder();
        RPL_allocrecorder(size, kMemLargest);
        for (int frame = 0; frame < 11; ++frame) RPLREC_recordframe();
        EXPECT_EQ(RPLREC_framecount(), kept) << size;
    }
    RPL_freerecorder();
    RPL_allocrecorder(kReplayRingSize, kMemLargest);
}

// A block holds its count and the newest frame whole, and then only the records that fit.
TEST_F(Recording, ACopyTakesTheNewestRecordsThatFitItsLimit) {
    RPLREC_reset();
    EXPECT_TRUE(RPLREC_copy(5).empty()) << "nothing recorded";
    RPLREC_recordframe();
    EXPECT_EQ(RPLREC_copy(1, 760).size(), 760u);
    EXPECT_TRUE(RPLREC_copy(1, 759).empty());
    RPLREC_recordframe();
    EXPECT_EQ(RPLREC_copy(2, 855).size(), 760u);
    EXPECT_EQ(RPLREC_copy(2, 856).size(), 856u);
    EXPECT_EQ(RPLREC_copy(1).size(), 760u);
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
    RPLREC_stepforward(kOneFrame);
    EXPECT_TRUE(RPLREC_playedcut()) << "until the playback stops";
    RPLREC_stopplayback(kAnyReplayOwner);
    EXPECT_FALSE(RPLREC_playedcut());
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
    EXPECT_TRUE(RPLREC_showsrecorded());
    EXPECT_EQ(RPL_balltarget(), Vec3(520, 0, -180)) << "the cameras look at the ball that is drawn";
    MotionPose still;
    RPLFRAME_pose(figure, nullptr, still, false);
    expectAlike(still, recorded);  // the frame's pose, not that of the player's motion now

    RPL_hideview();
    EXPECT_EQ(kickerShown(), Vec3(0, 0, 3500));
    EXPECT_FALSE(RPLREC_showsrecorded());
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

// Between two recorded frames a figure is posed from both of them, not as the older one alone.
TEST_F(Recording, APoseBetweenTwoFramesIsBlendedFromBoth) {
    MatchPlayer& kicker = player(1, 4);
    const int figure = kPlayersPerTeam + 4;
    ANIM_playmove(kicker.anim, static_cast<MoveId>(70), {}, -300);
    for (int frame = 0; frame < 4; ++frame) {  // the first is never shown
        for (int tick = 0; tick < 30; ++tick) {
            MO_addtime(kMotionTick);
            MO_advance(kicker.anim.channel);
        }
        record(1);
    }
    RPLREC_startplayback({}, kAnyReplayOwner);
    std::array<MotionPose, 3> replayed;  // the newest frame, halfway back to the one before, and that one
    for (MotionPose& pose : replayed) {
        RPLFRAME_pose(figure, nullptr, pose, false);
        RPLREC_stepback(kOneFrame / 2);
    }
    const auto& [newer, halfway, older] = replayed;
    ASSERT_NE(newer, older);
    EXPECT_NE(halfway, older);
    EXPECT_NE(halfway, newer);
}

// Replay files hold pose records, so their bits are a stored layout. A blend keeps the older motion's share of what
// the newer leaves, and the head halfway by that share.
TEST_F(Recording, APoseRecordKeepsItsStoredLayout) {
    MatchPlayer& kicker = player(1, 4);
    ANIM_playmove(kicker.anim, static_cast<MoveId>(70), {}, -300);
    for (int tick = 0; tick < 30; ++tick) {
        MO_addtime(kMotionTick);
        MO_advance(kicker.anim.channel);
    }
    MotionState& now = *kicker.anim.channel;
    ASSERT_EQ(now.older, nullptr);
    now.twist = 0x123;
    now.bend = -0x45;
    const auto layer = [](const MotionState& state, uint32_t share) {
        return static_cast<uint32_t>(state.time >> 6) << 20 | static_cast<uint32_t>(state.motion->index) << 8 |
               share << 1 | (state.mirrored() ? 1 : 0);
    };
    const uint32_t frameBits = static_cast<uint32_t>(MO_currentframe(&now)) << 16;

    const PoseRecord single = POSE_pack(&now);
    EXPECT_EQ(single.words[0], layer(now, 32));
    EXPECT_EQ(single.words[1] & 0xFFFFC000, frameBits | 1u << 14) << "a single motion";
    EXPECT_EQ(single.words[2], 0x123u);
    EXPECT_EQ(single.words[3], 0u);
    EXPECT_EQ(single.words[5], static_cast<uint32_t>(-0x45) & 0x3FFF);

    MotionState before = now;
    before.time = now.time / 2;
    before.weight = kFixedOne;
    before.twist = 0x200;
    before.bend = 0;
    now.older = &before;
    now.weight = kFixedOne / 4;
    const PoseRecord blend = POSE_pack(&now);
    now.older = nullptr;
    EXPECT_EQ(blend.words[0], layer(now, 24));
    EXPECT_EQ(blend.words[3], layer(before, 24));
    EXPECT_EQ(blend.words[1] & 0xFFFFC000, frameBits | 2u << 14) << "a blend of two";
    EXPECT_NEAR(static_cast<int32_t>(blend.words[2]), 0x123 + (0x200 - 0x123) * 3 / 4, 1);
    EXPECT_NEAR(static_cast<int32_t>(blend.words[5] << 18) >> 18, -0x45 / 4, 1);

    // What a blend gives back is made whole again, each bone's turn of unit length.
    MotionPose unpacked = MO_restpose();
    POSE_unpack(blend, unpacked, kPlayersPerTeam + 4);
    for (const PoseBone& bone : unpacked) {
        const BoneRotation& turn = bone.rotation;
        const double length = std::hypot(std::hypot(turn.x, turn.y), std::hypot(turn.z, turn.w)) / kFixedOne;
        EXPECT_NEAR(length, 1, 0.005);  // as near as the turns of the head, in whole units, leave it
    }
}

// A player whose size is not switched on is drawn at his full size, not shrunk to nothing.
TEST_F(Recording, AFigureWithoutASizeIsDrawnWhole) {
    MatchPlayer& kicker = player(1, 4);
    const int figure = kPlayersPerTeam + 4;
    ANIM_playmove(kicker.anim, static_cast<MoveId>(70), {}, -300);
    MO_addtime(kMotionTick);
    MO_advance(kicker.anim.channel);
    MotionPose unsized;
    MotionPose whole;
    kicker.motionscale = 0;
    RPLFRAME_pose(figure, kicker.anim.channel, unsized, false);
    kicker.motionscale = kFixedOne;
    RPLFRAME_pose(figure, kicker.anim.channel, whole, false);
    EXPECT_EQ(unsized, whole);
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
