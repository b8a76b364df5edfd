// The motion layer, started on the built clips.
#pragma once

#include <gtest/gtest.h>

#include "game/match/motion/motion_library.h"
#include "game/match/motion/move_table.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "lib/cmn/core/memory.h"
#include "tests/support/folders.h"

inline Bytes builtClips() {
    return readFileBytes(gameFolder() / "data/cmn/ai/moai.viv");
}

inline Bytes builtMoveTable() {
    return readFileBytes(gameFolder() / "data/cmn/ai/aiseqs.tbi");
}

class MotionTest : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        moveEvents = 0;
        ASSERT_TRUE(ANIM_init(clips, builtMoveTable(), kMemLow, [] { ++moveEvents; }));
    }

    void TearDown() override {
        ANIM_exit();
        freememory();
    }

    static const MotionEntry& clipOf(MoveId move) { return *ANIM_row(move).clip; }

    inline static int moveEvents = 0;
    const Bytes clips = builtClips();
};

// A player standing at the origin with his animation fresh, for cases that play his moves and step them.
class PlayerMotionTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        LOCO_init(mover, anim, {0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    PlayerMover mover;
    PlayerAnim anim;
};
