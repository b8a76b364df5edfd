// Where a player's move holds the ball, as the ball's underside.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

class AnimRules : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        LOCO_init(mover, anim, Vec3{0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    PlayerMover mover;
    PlayerAnim anim;
};

// The ball point of a move is given at the ball's underside: the clip's point less the 8 that it lies above it, and
// never below the turf.
TEST_F(AnimRules, TheBallPointIsTheClipsLessEightAndNeverUnderTheTurf) {
    int onTheTurf = 0;
    int aloft = 0;
    for (const MoveId move : {MoveId::StopBall, MoveId::JumpingHeader}) {
        SCOPED_TRACE(static_cast<int>(move));
        ANIM_playmove(anim, move, MoveChain{}, 0);
        for (int tick = 0; tick < 90 && !anim.moveEnded(); ++tick) {
            const Vec3 clip = MO_ballpoint(*anim.channel, 0x10000);
            const Vec3 point = ANIM_ballpoint(anim);
            const int32_t clipY = clip.y >> 16;
            EXPECT_EQ(point.x, clip.x >> 16);
            EXPECT_EQ(point.z, clip.z >> 16);
            if (clipY <= 8) {
                ++onTheTurf;
                EXPECT_EQ(point.y, 0);
            } else {
                ++aloft;
                EXPECT_EQ(point.y, clipY - 8);
            }
            MO_advanceall(anim.channel);
        }
    }
    // Both sides of the turf are met.
    EXPECT_GT(onTheTurf, 0);
    EXPECT_GT(aloft, 0);
}
