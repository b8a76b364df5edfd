// A player who was knocked down lightly gets up when his fall has played and carries on; when the referee has
// stopped play for the foul he stays where he is and turns to face him.
#include <gtest/gtest.h>

#include "game/match/ai/falls.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class FallRecovery : public BallPlayTest {
protected:
    static MatchPlayer& victim() { return player(0, kStriker); }
};

TEST_F(FallRecovery, GetsUpAfterALightFallAndFacesTheRefereeWhilePlayIsStopped) {
    for (const PlayState state : {PlayState::InPlay, PlayState::Foul}) {
        const bool stopped = state == PlayState::Foul;
        SCOPED_TRACE(stopped ? "play stopped for the foul" : "play goes on");
        matchsettings.rulebits = 0;
        startStillPlay();
        standAt(victim(), {300, 0, 1000});
        BALL_place({0, 0, -1500});
        foulrecord = {};
        foulrecord.severity = FoulSeverity::Light;
        foulrecord.victim = &victim();
        PLAYER_setaction(victim(), ACT_FALL, {.first = static_cast<int32_t>(MoveId::FallHeadlong), .second = 0});
        advance(1);
        ASSERT_EQ(victim().action, ACT_FALL_RECOVER);
        ASSERT_TRUE(victim().playerflags.has(PlayerFlag::Down));
        enginestate.playstate = state;

        // While the fall plays he stays down.
        victim().anim.stateFlags &= ~kAnimCycle;
        ACT_FALL_RECOVER_handler(victim());
        EXPECT_EQ(victim().action, ACT_FALL_RECOVER);
        EXPECT_TRUE(victim().playerflags.has(PlayerFlag::Down));
        // Once it has played, the recovery's step alone, so that nothing after it moves him.
        victim().anim.stateFlags |= kAnimCycle;
        ACT_FALL_RECOVER_handler(victim());
        EXPECT_NE(victim().action, ACT_FALL_RECOVER);
        EXPECT_FALSE(victim().playerflags.has(PlayerFlag::Down));
        const int32_t toReferee = vectordirection(victim().pos(), RULES_refereeposition());
        EXPECT_EQ(victim().mover.desiredFacing == toReferee, stopped);
        if (stopped) {
            EXPECT_EQ(victim().mover.target, victim().pos());
        }
    }
}

}  // namespace
