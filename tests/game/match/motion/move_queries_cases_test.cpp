// What the planners ask of a move at a moment of it: the ball's height (its ball point in whole units
// less 8, never below the grass) and which way the body turns (the row's facing offset plus the
// clip's own turn there, folded into -512..511). A moment before the start fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/match/motion/motion_frames.h"
#include "game/match/motion/move_table.h"
#include "motion_fixture.h"

namespace {

int32_t folded(int32_t angle) {
    return ((angle + 512) & 1023) - 512;
}

// An unmirrored one-shot with a contact, an end-near moment and a facing offset, as the built table has them.
std::optional<MoveId> kickWithEvents(bool wantOffset) {
    for (int i = 0; i < kMoveRowCount; ++i) {
        const auto id = static_cast<MoveId>(i);
        const MoveRow& row = ANIM_row(id);
        if (row.id != id || row.mirrored() || !ANIM_rowavailable(id) || ANIM_resolverow(id) != id) continue;
        if ((row.flags & kMoveCycle) != 0 || ANIM_rowcontact(id) < 1 || ANIM_rowendnear(id) <= ANIM_rowcontact(id)) {
            continue;
        }
        if ((row.facingOffset != 0) == wantOffset) return id;
    }
    return std::nullopt;
}

TEST_F(MotionTest, TheBallsHeightAndTheBodysTurnAtAMomentOfAMove) {
    int tried = 0;
    for (const bool withOffset : {false, true}) {
        const std::optional<MoveId> move = kickWithEvents(withOffset);
        if (!move) continue;
        SCOPED_TRACE(static_cast<int>(*move));
        const MotionEntry& clip = clipOf(*move);
        const int32_t offset = ANIM_row(*move).facingOffset;
        const int32_t contact = ANIM_rowcontact(*move);
        const int32_t endNear = ANIM_rowendnear(*move);
        const int32_t duration = ANIM_rowduration(*move);
        struct Row {
            const char* name;
            MoveTime code;
            int32_t ticks;  // the moment it names
        };
        const Row rows[] = {
            {"AtTheStart", MoveTime::Start, 0},        {"ThreeTicksIn", moveTick(3), 3},
            {"AtContact", MoveTime::Contact, contact}, {"AtEndNear", MoveTime::EndNear, endNear},
            {"AtTheEnd", MoveTime::End, duration},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const int32_t time = row.ticks * 256;
            const int32_t height = std::max((MO_ballpointat(clip, time, false).y >> 16) - 8, 0);
            EXPECT_EQ(ANIM_rowballheight(*move, row.code), height);
            EXPECT_EQ(ANIM_rowturnat(*move, row.code), folded(offset + MO_frameturn(clip, time, false)));
        }
        EXPECT_EQ(ANIM_rowballheight(*move, moveTick(-1)), -1) << "a tick before the start";
        EXPECT_EQ(ANIM_rowturnat(*move, moveTick(-1)), kNoMoveTurn);
        ++tried;
    }
    EXPECT_GT(tried, 0);
}

}  // namespace
