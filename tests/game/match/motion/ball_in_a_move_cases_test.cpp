// A move that plays the ball: from its contact the player holds the ball, and at its end-near moment
// he lets it go and the action layer's move hook runs, once.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "motion_fixture.h"

namespace {

// A one-shot with a contact and, after it, an end-near moment that comes before the move hands over
// (the ticks left at end-near are at least its continue blend).
std::optional<MoveId> moveThatPlaysTheBall() {
    for (int i = 0; i < kMoveRowCount; ++i) {
        const auto id = static_cast<MoveId>(i);
        const MoveRow& row = ANIM_row(id);
        if (row.id != id || !ANIM_rowavailable(id) || ANIM_resolverow(id) != id) continue;
        if ((row.flags & (kMoveCycle | kMoveLooping | kMoveMoverDriven)) != 0) continue;
        const int32_t contact = ANIM_rowcontact(id);
        const int32_t endNear = ANIM_rowendnear(id);
        const int32_t duration = ANIM_rowduration(id);
        if (contact >= 1 && endNear > contact + 1 && duration - endNear >= row.continueBlend + 1) return id;
    }
    return std::nullopt;
}

using BallInAMoveCases = PlayerMotionTest;

TEST_F(BallInAMoveCases, HeHoldsTheBallFromContactAndLetsItGoAtEndNearWithTheMoveHook) {
    const std::optional<MoveId> move = moveThatPlaysTheBall();
    ASSERT_TRUE(move) << "the built table has no one-shot whose end-near comes before it hands over";
    const int32_t contact = ANIM_rowcontact(*move);
    const int32_t endNear = ANIM_rowendnear(*move);
    SCOPED_TRACE(static_cast<int>(*move));

    ANIM_playmove(anim, *move, {}, 0);
    ASSERT_EQ(anim.channel->time, 0);
    moveEvents = 0;
    // After tick t the clip stands at t ticks: the contact is reported at the tick reaching it, the
    // end-near at the tick reaching it.
    for (int32_t t = 1; t <= endNear; ++t) {
        ANIM_step(1 << 16);
        LOCO_update(mover, 1);
        SCOPED_TRACE(t);
        ASSERT_EQ(anim.move(), *move) << "handed over before its end-near";
        if (t < contact) {
            EXPECT_FALSE(anim.holdsBall());
        } else if (t < endNear) {
            EXPECT_TRUE(anim.holdsBall());
        } else {
            EXPECT_FALSE(anim.holdsBall());
        }
        EXPECT_EQ(moveEvents, t < endNear ? 0 : 1);
    }
}

}  // namespace
