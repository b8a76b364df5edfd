// A gait kept in step with the feet starts where its stride best continues the stride playing: over
// the same clip, that is the very point the player had reached, frame and fraction.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "motion_fixture.h"

namespace {

constexpr uint32_t kKeptInStep = kMoveCycle | kMoveLooping | kMoveMoverDriven;

// A running gait kept in step, of a full-rate clip: one whose stride changes from frame to frame.
std::optional<MoveId> gaitKeptInStep() {
    for (const MoveId id : {MoveId::Run, MoveId::Sprint, MoveId::RunTurnLeft, MoveId::RunTurnRight}) {
        const MoveRow& row = ANIM_row(id);
        if (!ANIM_rowavailable(id) || ANIM_resolverow(id) != id) continue;
        if ((row.flags & kKeptInStep) != kKeptInStep || (row.clip->data->flags & kClipHalfRate) != 0) continue;
        return id;
    }
    return std::nullopt;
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

TEST_F(GaitPhaseCases, AGaitOverTheSameClipPicksUpTheStrideWhereItWas) {
    const std::optional<MoveId> gait = gaitKeptInStep();
    ASSERT_TRUE(gait) << "the built table has no full-rate gait kept in step";
    const MoveId from = *gait;
    const MoveId to = *gait;

    // At an even time T the frame is T >> 9 and the fraction ((T >> 1) & 255) << 8, so the best
    // match, that same frame, gives back 512 x (T >> 9) + 2 x ((T >> 1) & 255) = T.
    const int32_t steps[] = {1, 2, 3, 7};
    for (const int32_t ticks : steps) {
        SCOPED_TRACE(ticks);
        ANIM_reset(anim, AnimReset::KeepChannel);
        ANIM_play(anim, from, {}, MoveStart::Fresh, 0);
        ASSERT_EQ(anim.move(), from);
        const int32_t start = anim.channel->time;
        for (int t = 0; t < ticks; ++t) {
            ANIM_step(1 << 16);
            MO_advanceall(anim.channel);
        }
        const int32_t reached = anim.channel->time;
        ASSERT_EQ(reached, start + 256 * ticks);
        ASSERT_EQ(reached % 2, 0);
        // The built table has no two such rows over one clip: the row is asked for again, the layer
        // being told by hand that another row plays, so that it starts over.
        anim.row = &ANIM_row(MoveId::Stand);
        const MotionState* before = anim.channel;
        const int32_t tickMark = before->eventMark;
        ANIM_play(anim, to, {}, MoveStart::Fresh, 0);
        ASSERT_EQ(anim.move(), to);
        ASSERT_TRUE(anim.channel != before || anim.channel->eventMark != tickMark) << "the clip was not started over";
        EXPECT_EQ(anim.channel->time, reached)
            << "rows " << static_cast<int>(from) << " and " << static_cast<int>(to) << ", from " << start;
    }
}

}  // namespace
