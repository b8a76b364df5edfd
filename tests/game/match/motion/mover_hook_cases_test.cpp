// The action layer's hook at the end of each locomotion update: when it says it has moved the
// player, his exact position is rebuilt from the whole units and fractions and the clip is put where
// he now stands; when it says not, neither happens. And the height he is given from his clip's root.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "motion_fixture.h"

namespace {

constexpr Vec3 kStart{400, 0, 300};

struct Hook {
    static inline bool saysMoved = false;
    static bool shiftAndTell(PlayerMover&, Vec3& pos) {
        pos.x += 100;
        return saysMoved;
    }
};

// A one-shot carried by its clip.
std::optional<MoveId> clipCarried() {
    for (int i = 0; i < kMoveRowCount; ++i) {
        const auto id = static_cast<MoveId>(i);
        const MoveRow& row = ANIM_row(id);
        if (row.id != id || !ANIM_rowavailable(id) || ANIM_resolverow(id) != id) continue;
        if ((row.flags & (kMoveCycle | kMoveMoverDriven)) == 0 && ANIM_rowduration(id) >= 20) return id;
    }
    return std::nullopt;
}

class MoverHookCases : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        LOCO_init(mover, anim, kStart);
        ANIM_reset(anim, AnimReset::Full);
    }

    PlayerMover mover;
    PlayerAnim anim;
};

TEST_F(MoverHookCases, AHookThatMovesHimRebuildsHisPositionOnlyWhenItSaysSo) {
    const std::optional<MoveId> move = clipCarried();
    ASSERT_TRUE(move);
    struct Row {
        const char* name;
        bool inAMove;  // else standing, his gait steered by the mover
        bool saysMoved;
    };
    const Row rows[] = {
        {"StandingHookSaysItMovedHim", false, true},
        {"StandingHookKeepsQuiet", false, false},
        {"InAMoveHookSaysItMovedHim", true, true},
        {"InAMoveHookKeepsQuiet", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mover.callback = nullptr;
        LOCO_place(mover, kStart);
        ANIM_reset(anim, AnimReset::KeepChannel);
        if (row.inAMove) ANIM_playmove(anim, *move, {}, 0);
        Hook::saysMoved = row.saysMoved;
        mover.callback = Hook::shiftAndTell;
        ANIM_step(1 << 16);
        LOCO_update(mover, 1);
        const Vec3 root = MO_rootposition(*anim.channel);
        if (row.saysMoved) {
            EXPECT_EQ(mover.fixedPos.x, (mover.pos.x << 16) + mover.posFraction.x);
            EXPECT_EQ(mover.fixedPos.z, (mover.pos.z << 16) + mover.posFraction.z);
            EXPECT_EQ(root.x >> 16, mover.pos.x) << "the clip is put where he now stands";
        } else {
            EXPECT_LE(mover.fixedPos.x >> 16, kStart.x + 5) << "his exact position was rebuilt";
            if (row.inAMove) {
                EXPECT_LE(root.x >> 16, kStart.x + 5) << "the clip was put where the hook moved him";
            }
        }
    }
}

// His height is the clip's root height less 80 units, never below the grass. Standing, the root is
// lower than that; a move that lifts it higher (a jump) is looked for among the clip-carried moves.
TEST_F(MoverHookCases, HisHeightIsTheRootHeightLessEightyUnits) {
    for (int t = 0; t < 3; ++t) {
        ANIM_step(1 << 16);
        LOCO_update(mover, 1);
        ASSERT_LT(MO_rootheight(*anim.channel), 0x500000);
        EXPECT_EQ(mover.pos.y, 0);
        EXPECT_EQ(mover.posFraction.y, 0);
    }

    int lifted = 0;
    for (int i = 0; i < kMoveRowCount && lifted < 3; ++i) {
        const auto id = static_cast<MoveId>(i);
        const MoveRow& row = ANIM_row(id);
        if (row.id != id || !ANIM_rowavailable(id) || ANIM_resolverow(id) != id) continue;
        if ((row.flags & (kMoveCycle | kMoveMoverDriven)) != 0) continue;
        LOCO_place(mover, kStart);
        ANIM_reset(anim, AnimReset::KeepChannel);
        ANIM_playmove(anim, id, {}, 0);
        const int32_t ticks = ANIM_rowduration(id) - row.continueBlend - 1;
        for (int t = 0; t < ticks && anim.move() == id; ++t) {
            ANIM_step(1 << 16);
            LOCO_update(mover, 1);
            const int32_t root = MO_rootheight(*anim.channel);
            if (root <= 0x500000) continue;
            SCOPED_TRACE(testing::Message() << "row " << i << " at tick " << t + 1);
            const int32_t h = root - 0x500000;  // e.g. a root at 95.5 units puts him 15.5 up
            EXPECT_EQ(mover.pos.y, h >> 16);
            EXPECT_EQ(mover.posFraction.y, h & 0xFFFF);
            EXPECT_EQ(mover.fixedPos.y, 0);
            ++lifted;
            break;
        }
    }
    EXPECT_GT(lifted, 0) << "no move lifts the root above 80 units";
}

}  // namespace
