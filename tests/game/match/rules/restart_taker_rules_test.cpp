// How a goal-kick taker starts: with the plain style, walking into place.
#include <gtest/gtest.h>

#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "game/match/rules/rule_actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class RestartTakerRules : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        // Cleared after startStillPlay, so a test begins with no substitution under way and no
        // skip wanted, whatever the fixture left set.
        enginestate.flags.clear(EngineFlag::SubstitutionRunning);
        enginestate.flags.clear(EngineFlag::SubstitutionPhase);
        enginestate.flags.clear(EngineFlag::SkipWanted);
    }
};

TEST_F(RestartTakerRules, AGoalKickTakerStartsWithThePlainStyleAndWalksIntoPlace) {
    MatchPlayer& taker = player(0, 0);
    PLAYER_setaction(taker, ACT_GOAL_KICK);
    enginestate.playstate = PlayState::GoalKick;
    // A style other than 0 and a cleared Positioning flag, so that the checks below can pass only
    // if the handler itself changes both.
    enginestate.kickStyle = 3;
    taker.playerflags.clear(PlayerFlag::Positioning);
    ACT_GOAL_KICK_handler(taker);
    EXPECT_EQ(enginestate.kickStyle, 0);
    EXPECT_TRUE(taker.playerflags.has(PlayerFlag::Positioning));
    // One direct call of the handler, with no match tick run, has to leave him on step 1.
    EXPECT_EQ(taker.actionstep, 1);
}

}  // namespace
