// A gait kept in step with the feet starts at the frame whose stride best continues the stride
// playing, and as far into it as the playing clip is into its own frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_layer.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/hand_clip.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

constexpr uint32_t kKeptInStep = kMoveCycle | kMoveLooping | kMoveMoverDriven;

// Nine full-rate frames whose phase climbs by 10 a frame from the given start.
std::vector<uint8_t> strideClip(int16_t firstPhase) {
    HandClip clip;
    clip.endTime = 16;
    for (int16_t n = 0; n < 9; ++n) {
        clip.records.push_back(HandRecord{.phase = static_cast<int16_t>(firstPhase + 10 * n)});
    }
    return handClipBytes(clip);
}

class GaitPhaseCases : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    PlayerMover mover;
    PlayerAnim anim;
};

// The clip playing is a one-shot of phases 0, 10, .. 80; at time T it is in frame T >> 9, at the
// share ((T >> 1) & 255) / 256 of it. The gait's frame i scores |(its phase step) - 10| + |(phase of
// frame i + 1) - (phase of the frame after the one playing)|; the lowest wins, the earlier on a tie.
TEST_F(GaitPhaseCases, AGaitKeptInStepJoinsTheBestMatchingStrideAtTheShareOfTheFramePlaying) {
    constexpr MoveId kPlaying = MoveId::Punch;
    constexpr MoveId kGait = MoveId::JumpingHeader;
    MoveRow& playingRow = motionlayer.table.rows[static_cast<int>(kPlaying)];
    MoveRow& gaitRow = motionlayer.table.rows[static_cast<int>(kGait)];
    const MoveRow playingWas = playingRow;
    const MoveRow gaitWas = gaitRow;
    const std::vector<uint8_t> playingBytes = strideClip(0);
    MotionEntry playingEntry = makeMotionEntry("HANDOLD");
    ASSERT_TRUE(MO_bindclip(playingEntry, playingBytes));
    playingRow.clip = &playingEntry;
    playingRow.flags &= ~(kKeptInStep | kMoveMirrored);

    struct Row {
        const char* name;
        int16_t gaitFirstPhase;
        int32_t time;   // into the clip playing
        int32_t start;  // where the gait starts
    };
    const Row rows[] = {
        {"half of the first frame", 0, 256, 256},  // frame 0, 128 / 256 of 512
        {"a quarter into frame 3", 0, 3 * 512 + 128, 3 * 512 + 128},
        {"an odd time: the share is of whole pairs of units", 0, 3 * 512 + 129, 3 * 512 + 128},
        // A looping gait looks at all eight frame pairs, not only the first six.
        {"frame 7 of a gait that loops", 0, 7 * 512 + 300, 7 * 512 + 300},
        // Phases 20, 30, ..: frame 1 of the gait steps from 30 to 40, as frame 3 playing does.
        {"a gait two frames ahead in its stride joins two frames earlier", 20, 3 * 512 + 256, 512 + 256},
        {"nothing earlier than its first frame: the nearest", 20, 512 + 100, 100},
        // Phases 25, 35, ..: frames 0 and 1 both miss the step to 40 by 5.
        {"between two strides, the earlier", 25, 3 * 512 + 256, 256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> gaitBytes = strideClip(row.gaitFirstPhase);
        MotionEntry gaitEntry = makeMotionEntry("HANDGAIT");
        ASSERT_TRUE(MO_bindclip(gaitEntry, gaitBytes));
        gaitRow.clip = &gaitEntry;
        gaitRow.flags = (gaitRow.flags | kKeptInStep) & ~kMoveMirrored;
        MO_resetstates();
        anim = PlayerAnim{};
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
        anim.gait = Gait::Walk;
        ANIM_play(anim, kPlaying, MoveChain{}, MoveStart::Fresh, 0);
        ASSERT_EQ(anim.move(), kPlaying);
        ASSERT_NE(anim.channel, nullptr);
        anim.channel->time = row.time;
        anim.channel->cache &= ~kMotionCacheFrames;
        ANIM_play(anim, kGait, MoveChain{}, MoveStart::Fresh, 0);
        ASSERT_EQ(anim.move(), kGait);
        EXPECT_EQ(anim.channel->time, row.start);
        MO_resetstates();
    }
    playingRow = playingWas;
    gaitRow = gaitWas;
}

}  // namespace
