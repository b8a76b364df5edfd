// A goal kick after a near miss first lets the players react: the referee stops play, every player on the pitch is
// given his scripted reaction, the players are held for a second, and the referee is then put at the goal-kick spot
// beside the centre before the goal kick is set up.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/action_id.h"
#include "game/match/rules/referee.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class NearMiss : public RulesTest {
protected:
    static bool everyoneReacts() {
        for (int team = 0; team < kTeamCount; ++team) {
            for (MatchPlayer* p : matchteams[team].onPitch()) {
                if (p->action != ACT_SCRIPTED_2) return false;
            }
        }
        return true;
    }
};

TEST_F(NearMiss, LetsThePlayersReactForASecondBeforeTheGoalKick) {
    startOpenPlay();
    RULES_event(RulesEvent::NearMiss, 1);
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::BallDead));
    EXPECT_EQ(enginestate.restartstate, PlayState::GoalKick);
    EXPECT_EQ(enginestate.playstateteam, 1);
    ASSERT_EQ(rulesstate.phase, RestartPhase::NearMiss);

    advance(1);
    EXPECT_EQ(enginestate.playstate, PlayState::NearMiss);
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SequenceRunning));
    EXPECT_FALSE(everyoneReacts()) << "the reactions start a tick after play stops";

    advance(1);
    EXPECT_TRUE(everyoneReacts());
    ASSERT_EQ(rulesstate.step, 2);

    // Held while the second runs (stepTicks 1..59), let go on the tick that makes it 60.
    int heldTicks = 0;
    while (rulesstate.phase == RestartPhase::NearMiss && rulesstate.step == 2 && heldTicks < 100) {
        advance(1);
        if (rulesstate.step == 2) {
            EXPECT_TRUE(enginestate.flags.has(EngineFlag::SequenceRunning)) << rulesstate.stepTicks;
            ++heldTicks;
        }
    }
    EXPECT_EQ(heldTicks, 59);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SequenceRunning));

    // Without a scene to wait for, the phase runs on to its end within a sequence wait's longest.
    int ticks = 0;
    while (rulesstate.phase == RestartPhase::NearMiss && ticks < 24100) advance(1), ++ticks;
    ASSERT_NE(rulesstate.phase, RestartPhase::NearMiss);
    EXPECT_EQ(refereefigure.mover.pos, (Vec3{160, 0, 0}));
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipAllowed));
}

}  // namespace
