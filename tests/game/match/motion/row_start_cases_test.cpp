// Starting a row hands its flags on: four of them to the player's state, the high bits to the channel, and a
// synchronised gait without events leaves its gait to the layer. Loading cuts a blend longer than half a clip
// without events to half its duration, rounded down to even. Expected values come from the rules and the rows' own
// stored fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/match/motion/move_table_file.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

int32_t wrapped(int32_t angle) {
    return ((angle + 512) & 1023) - 512;
}

class RowStart : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        anim = PlayerAnim{};
        mover = PlayerMover{};
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    PlayerAnim anim;
    PlayerMover mover;
};

TEST_F(RowStart, ARowsFlagsGoToThePlayerAndItsChannel) {
    constexpr uint32_t kRequestBits = kMotionMirrored | kMotionLooping | kMotionTimeFrozen | kMotionIgnoreRootX |
                                      kMotionIgnoreRootZ | kMotionKeepFading | kMotionFixedFacing |
                                      kMotionRealTimeEvents;
    int played = 0;
    for (int id = 0; id < 452; ++id) {
        const MoveId asked = static_cast<MoveId>(id);
        const MoveId move = ANIM_resolverow(asked);
        if (move == MoveId::Stand || move == MoveId::StandAlert) continue;  // already playing, or its stand-in
        TearDown();
        SetUp();
        anim.stateFlags |= kAnimBallHeld | kAnimScripted;
        EXPECT_EQ(ANIM_play(anim, asked, {}, MoveStart::Fresh, 0), move) << id;
        // Coming out of a scripted move the row starts with no blend, so a gait row whose first frame plants a foot
        // decides the gait from its start callback at once, and a player standing still goes back to standing.
        if (anim.move() != move) continue;
        const MoveRow& row = ANIM_row(move);
        const uint32_t f = row.flags;
        EXPECT_EQ((anim.stateFlags & kAnimFacingFollowsMover) != 0, (f & 0x2) != 0) << id;
        EXPECT_EQ((anim.stateFlags & kAnimCycle) != 0, (f & 0x1) != 0) << id;
        EXPECT_EQ((anim.stateFlags & kAnimLocked) != 0, (f & 0x10) != 0) << id;
        EXPECT_EQ((anim.stateFlags & kAnimMoverDriven) != 0, (f & 0x4) != 0) << id;
        // A clip whose contact lies at its start takes the ball at once, from its start callback.
        const MotionClip& clip = MO_lock(*row.clip);
        const bool eventAtStart = clip.contactTime == 0 || clip.endTime == 2;
        EXPECT_EQ(anim.stateFlags & (eventAtStart ? kAnimScripted : kAnimBallHeld | kAnimScripted), 0) << id;
        const bool synchronisedGait = (f & 0x1) && (f & 0x20000) && (f & 0x4);
        EXPECT_EQ((anim.stateFlags & kAnimDecidesGait) != 0, synchronisedGait && !(f & 0x40)) << id;
        ASSERT_NE(anim.channel, nullptr) << id;
        EXPECT_EQ(anim.channel->flags & kRequestBits, (f >> 15) & kRequestBits) << id;
        EXPECT_EQ(anim.channel->userWord, static_cast<int>(move)) << id;
        EXPECT_EQ(anim.facing, wrapped(row.facingOffset)) << id;
        // The next decision is 10 ticks on and the hold 30.
        EXPECT_EQ(static_cast<uint16_t>(anim.holdUntil - anim.nextDecision), 20) << id;
        ++played;
    }
    EXPECT_GT(played, 400);
}

TEST_F(RowStart, ABlendLongerThanHalfAClipWithoutEventsIsCutToHalfRoundedDownToEven) {
    std::optional<MoveTableFile> table = readMoveTableFile(builtMoveTable());
    ASSERT_TRUE(table.has_value());
    // Two rows whose clips have neither a contact nor an end-near event and last 8 ticks or more.
    std::vector<int> quiet;
    for (int id = 0; id < 452 && quiet.size() < 2; ++id) {
        const MoveId move = static_cast<MoveId>(id);
        if (!ANIM_rowavailable(move)) continue;
        const MotionClip& clip = MO_lock(clipOf(move));
        if (clip.contactTime >= 0 || clip.endTime >= 2 || ANIM_rowduration(move) < 8) continue;
        quiet.push_back(id);
    }
    ASSERT_EQ(quiet.size(), 2u);
    const int cut = quiet[0], kept = quiet[1];
    const int32_t cutDuration = ANIM_rowduration(static_cast<MoveId>(cut));
    const int32_t keptDuration = ANIM_rowduration(static_cast<MoveId>(kept));
    table->rows[static_cast<size_t>(cut)].blend = 200;
    table->rows[static_cast<size_t>(cut)].continueBlend = 201;
    table->rows[static_cast<size_t>(cut)].flags &= ~kMoveHasEvents;
    table->rows[static_cast<size_t>(kept)].blend = 3;  // odd, but under half: left as it is
    table->rows[static_cast<size_t>(kept)].continueBlend = static_cast<uint16_t>(keptDuration / 2);
    const std::vector<uint8_t> bytes = writeMoveTableFile(*table);
    ANIM_exit();
    ASSERT_TRUE(ANIM_init(clips, bytes, kMemLow, [] {}));
    const int32_t half = (cutDuration / 2) & ~1;
    EXPECT_EQ(ANIM_row(static_cast<MoveId>(cut)).blend, half) << cutDuration;
    EXPECT_EQ(ANIM_row(static_cast<MoveId>(cut)).continueBlend, half) << cutDuration;
    EXPECT_EQ(ANIM_row(static_cast<MoveId>(cut)).flags & kMoveHasEvents, 0u);
    EXPECT_EQ(ANIM_row(static_cast<MoveId>(kept)).blend, 3);
    // Equal to half is not above it.
    EXPECT_EQ(ANIM_row(static_cast<MoveId>(kept)).continueBlend, keptDuration / 2);
}

}  // namespace
