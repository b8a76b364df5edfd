// What a reset leaves of a player's animation, what asking again for the row he plays changes, and what starting
// a row keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/match/motion/gait_tables.h"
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

TEST_F(AnimRules, FullResetForgetsTheBendKeepingTheChannelDoesNot) {
    anim.baseBend = 30;
    anim.bendTarget = 9;
    anim.gait = Gait::Run;
    ANIM_reset(anim, AnimReset::KeepChannel);
    EXPECT_EQ(anim.move(), MoveId::Stand);
    EXPECT_EQ(anim.gait, Gait::Stand);
    EXPECT_EQ(anim.baseBend, 30);
    EXPECT_EQ(anim.bend, 30);
    EXPECT_EQ(anim.bendTarget, 0);
    EXPECT_EQ(anim.lookAngle, anim.headAngle);

    anim.baseBend = 30;
    anim.bendTarget = 9;
    anim.gait = Gait::Run;
    ANIM_reset(anim, AnimReset::Full);
    EXPECT_EQ(anim.move(), MoveId::Stand);
    EXPECT_EQ(anim.gait, Gait::Stand);
    EXPECT_EQ(anim.baseBend, -14);
    EXPECT_EQ(anim.bend, -14);
    EXPECT_EQ(anim.bendTarget, 0);
}

TEST_F(AnimRules, AskingForTheRowAlreadyPlayingChangesNothing) {
    ASSERT_EQ(ANIM_playmove(anim, MoveId::StopBall, MoveChain{}, 100), MoveId::StopBall);
    anim.holdUntil = 7;
    anim.nextDecision = 8;
    anim.scriptedHeight = 5;
    EXPECT_EQ(ANIM_play(anim, MoveId::StopBall, MoveChain{}, MoveStart::Fresh, 300), MoveId::StopBall);
    EXPECT_EQ(anim.holdUntil, 7);
    EXPECT_EQ(anim.nextDecision, 8);
    EXPECT_EQ(anim.scriptedHeight, 5);
}

TEST_F(AnimRules, StartingARowKeepsAPendingGaitDecisionButAMoveDropsIt) {
    struct Row {
        std::string rule;
        bool asMove;
        bool stillRequested;
    };
    const Row rows[] = {
        {"a row started as it stands keeps the request", false, true},
        {"a row started as a move drops it", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        ANIM_reset(anim, AnimReset::KeepChannel);
        anim.stateFlags |= kAnimDecisionRequested;
        const MoveId played = row.asMove ? ANIM_playmove(anim, MoveId::StopBall, MoveChain{}, 0)
                                         : ANIM_play(anim, MoveId::StopBall, MoveChain{}, MoveStart::Fresh, 0);
        ASSERT_EQ(played, MoveId::StopBall);
        EXPECT_EQ((anim.stateFlags & kAnimDecisionRequested) != 0, row.stillRequested);
    }
}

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
