// A carrier asked for a trick first gets to where its move meets the ball, flat out; once the move has played the
// commentary knows him as the trick's player and he dribbles on.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/motion/player_anim.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/game/match/ballplay/trick_players.h"

namespace {

class TrickSteps : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    static MatchPlayer& trickster(int32_t ballDistance) {
        MatchPlayer& p = standAt(player(0, kStriker), {0, 0, -300}, 0);
        BALL_place({0, 0, -300 + ballDistance});
        BALL_takepossession(p, false);
        PLAYER_setaction(p, ACT_TRICK, ActionOptions{.force = true});
        p.trickword = static_cast<int32_t>(MoveId::DragBack);
        p.trickDirection = 0;
        p.playerflags.set(PlayerFlag::SpeedEnabled);
        p.mover.targetSpeed = 0;
        return p;
    }
};

// Far from the spot he runs to it at his sprint speed with his own speed choice switched off; near it the move plays.
TEST_F(TrickSteps, HeRunsFlatOutToTheSpotBeforeTheMovePlays) {
    const struct {
        const char* name;
        int32_t ballDistance;
        bool runs;
    } kCases[] = {{"far from the ball", 900, true}, {"with the ball at his feet", 20, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = trickster(c.ballDistance);
        ACT_TRICK_handler(p);
        EXPECT_EQ(p.action, ACT_TRICK);
        if (c.runs) {
            EXPECT_FALSE(p.playerflags.has(PlayerFlag::SpeedEnabled));
            EXPECT_EQ(p.mover.targetSpeed, p.mover.topSpeedA);
            EXPECT_NE(p.anim.move(), MoveId::DragBack);
            EXPECT_GT(p.mover.target.z, -300);
        } else {
            EXPECT_TRUE(p.playerflags.has(PlayerFlag::SpeedEnabled));
            EXPECT_EQ(static_cast<int32_t>(p.anim.move()), p.trickword);
        }
    }
}

// He plays the move from where he stands while he is within six units for each tick to the move's contact and six
// more of the spot where its ball point meets the ball.
TEST_F(TrickSteps, HePlaysTheMoveWithinSixUnitsATickOfTheSpot) {
    const MoveDisplacement contact = contactOf(ANIM_resolverow(MoveId::DragBack));
    ASSERT_GE(contact.ticks, 0);
    const int32_t reach = 6 * (contact.ticks + 6);
    const struct {
        const char* name;
        int32_t away;
        bool runs;
    } kCases[] = {{"at the edge of his reach", reach, false}, {"a unit beyond it", reach + 1, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = trickster(20);
        BALL_place({0, 0, 0});  // a still ball: where it will be is where it is
        const Vec3 spot = pointbehind(ball.position, contact.distance, foldangle(contact.direction));
        standAt(p, spot - Vec3{0, 0, c.away}, 0);
        ACT_TRICK_handler(p);
        EXPECT_EQ(p.playerflags.has(PlayerFlag::SpeedEnabled), !c.runs);
        if (c.runs) {
            EXPECT_EQ(p.mover.targetSpeed, p.mover.topSpeedA);
        }
    }
}

TEST_F(TrickSteps, OnceTheMoveHasPlayedTheCommentaryKnowsHimAndHeDribbles) {
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "the move has ended" : "the move still plays");
        MatchPlayer& p = trickster(20);
        ACT_TRICK_handler(p);
        ASSERT_EQ(p.action, ACT_TRICK);
        trickplayers.clear();
        p.anim.stateFlags = ended ? p.anim.stateFlags | kAnimCycle : p.anim.stateFlags & ~kAnimCycle;
        ACT_TRICK_handler(p);
        EXPECT_EQ(p.action, ended ? ACT_DRIBBLE : ACT_TRICK);
        ASSERT_EQ(trickplayers.size(), ended ? 1u : 0u);
        if (ended) {
            EXPECT_EQ(trickplayers[0], &p);
        }
    }
}

// The trick is for the holder in open play only.
TEST_F(TrickSteps, NoTrickOutsideOpenPlayOrWithoutTheBall) {
    for (const bool openPlay : {false, true}) {
        SCOPED_TRACE(openPlay ? "open play, ball lost" : "a restart");
        MatchPlayer& p = trickster(20);
        if (openPlay) {
            ball.holder = &player(1, 4);
        } else {
            enginestate.playstate = PlayState::ThrowIn;
        }
        ACT_TRICK_handler(p);
        EXPECT_NE(p.action, ACT_TRICK);
        enginestate.playstate = PlayState::InPlay;
    }
}

class DribbleSteps : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    static MatchPlayer& dribbler(int32_t step, int32_t timer) {
        MatchPlayer& p = standAt(player(0, kStriker), {0, 0, -300}, 0);
        BALL_place({0, 0, -280});
        BALL_takepossession(p, false);
        matchteams[1].keyPlayer = nullptr;
        matchteams[0].runner = nullptr;
        matchteams[0].caller = nullptr;
        PLAYER_setaction(p, ACT_DRIBBLE, ActionOptions{.force = true});
        PLAYER_setstep(p, step);
        p.steptimer = timer;
        p.mover.toBall.length = 20;
        p.mover.previousBallDistance = 20;
        return p;
    }
};

// While he runs after his push, a computer dribbler aims for his sprint speed when sprinting, else his run speed.
TEST_F(DribbleSteps, RunningAfterThePushAtSprintOrRunSpeed) {
    for (const bool sprinting : {false, true}) {
        SCOPED_TRACE(sprinting ? "sprinting" : "running");
        MatchPlayer& p = dribbler(2, 3);
        p.attributes->sprintrequest = 0;
        if (sprinting) PLAYER_startsprint(p);
        ASSERT_EQ(PLAYER_issprinting(p), sprinting);
        p.mover.targetSpeed = 0;
        ACT_DRIBBLE_handler(p);
        EXPECT_EQ(p.action, ACT_DRIBBLE);
        EXPECT_EQ(p.mover.targetSpeed, sprinting ? p.mover.topSpeedA : p.mover.topSpeedB);
    }
}

// After a push he waits for his move for at most 4 ticks before he decides afresh.
TEST_F(DribbleSteps, WaitingForThePushMoveLastsFourTicks) {
    for (const int32_t timer : {3, 4}) {
        SCOPED_TRACE(timer);
        MatchPlayer& p = dribbler(1, timer);
        ANIM_playmove(p.anim, MoveId::DragBack, {}, p.mover.facing);
        p.anim.stateFlags &= static_cast<uint8_t>(~kAnimCycle);
        ACT_DRIBBLE_handler(p);
        EXPECT_EQ(p.action, ACT_DRIBBLE);
        if (timer < 4) {
            EXPECT_EQ(p.actionstep, 1);
        } else {
            EXPECT_NE(p.actionstep, 1);
        }
    }
}

}  // namespace
