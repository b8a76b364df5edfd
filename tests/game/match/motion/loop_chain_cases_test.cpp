// A looping move asks its chain at each wrap of its clip what to play next: another row is played
// on from where the loop left him; the same row goes on looping and hands the chain on to whoever the
// chain named, or to nobody.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "motion_fixture.h"

namespace {

// A looping row of the built table that is not a gait kept in step with the feet (cycle, looping
// and mover-driven together), short enough to wrap within a few seconds.
std::optional<MoveId> loopingRow() {
    for (int i = 0; i < kMoveRowCount; ++i) {
        const auto id = static_cast<MoveId>(i);
        const MoveRow& row = ANIM_row(id);
        if (row.id != id || !ANIM_rowavailable(id) || ANIM_resolverow(id) != id) continue;
        if ((row.flags & kMoveLooping) == 0 || id == MoveId::Stand) continue;
        const bool keptInStep = (row.flags & (kMoveCycle | kMoveMoverDriven)) == (kMoveCycle | kMoveMoverDriven);
        if (!keptInStep && ANIM_rowduration(id) >= 4 && ANIM_rowduration(id) <= 240) return id;
    }
    return std::nullopt;
}

struct Asked {
    static inline int calls = 0;
    static inline MoveId current = MoveId::None;
    static inline MoveId suggested = MoveId::None;
    static inline MoveId answer = MoveId::None;  // None: the row asked about
    static inline bool namesNext = false;

    static MoveId later(MoveId current, MoveId, MoveChain&) { return current; }
    static MoveId choose(MoveId now, MoveId offered, MoveChain& next) {
        ++calls;
        current = now;
        suggested = offered;
        if (namesNext) next.choose = later;
        return answer == MoveId::None ? now : answer;
    }
};

using LoopChainCases = PlayerMotionTest;

TEST_F(LoopChainCases, ALoopingMoveAsksItsChainAtEachWrap) {
    const std::optional<MoveId> loop = loopingRow();
    ASSERT_TRUE(loop) << "the built table has no such looping row";

    struct Row {
        const char* name;
        MoveId answer;
        bool namesNext;
        bool hasChain;
        MoveId wantMove;  // None: still the looping row
        MoveChain wantChain;
        int wantCalls;
    };
    const Row rows[] = {
        // Played on, the new row takes the chain that the old one named, as a one-shot's hand-over does.
        {"AnotherRowIsPlayedOnWithTheChainNamed",
         MoveId::StandAlert,
         true,
         true,
         MoveId::StandAlert,
         {Asked::later},
         1},
        {"TheSameRowHandsTheChainOn", MoveId::None, true, true, MoveId::None, {Asked::later}, 1},
        {"TheSameRowWithNobodyNamedLeavesNoChain", MoveId::None, false, true, MoveId::None, {}, 1},
        {"WithoutAChainItLoopsOn", MoveId::StandAlert, false, false, MoveId::None, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ANIM_reset(anim, AnimReset::KeepChannel);
        Asked::calls = 0;
        Asked::answer = row.answer;
        Asked::namesNext = row.namesNext;
        ASSERT_EQ(ANIM_play(anim, *loop, row.hasChain ? MoveChain{Asked::choose} : MoveChain{}, MoveStart::Fresh, 0),
                  *loop);
        ASSERT_NE(anim.channel, nullptr);
        const MotionState* channel = anim.channel;
        const int32_t length = anim.channel->length;
        const int32_t start = anim.channel->time;
        // The clip wraps at the first tick that takes its time to its length.
        int32_t t = 0;
        for (; start + 256 * (t + 1) < length; ++t) {
            ANIM_step(1 << 16);
            ANIM_update(anim, mover);
        }
        EXPECT_EQ(Asked::calls, 0) << "asked before the wrap, at tick " << t;
        ASSERT_EQ(anim.move(), *loop);
        ANIM_step(1 << 16);
        ANIM_update(anim, mover);
        EXPECT_EQ(Asked::calls, row.wantCalls);
        if (row.wantCalls > 0) {
            EXPECT_EQ(Asked::current, *loop);
            EXPECT_EQ(Asked::suggested, *loop);
        }
        EXPECT_EQ(anim.move(), row.wantMove == MoveId::None ? *loop : row.wantMove);
        if (row.wantMove == MoveId::None) {
            EXPECT_EQ(anim.channel, channel) << "it loops on on the same channel";
        }
        EXPECT_EQ(anim.chain.choose, row.wantChain.choose);
    }
}

}  // namespace
