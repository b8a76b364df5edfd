// A goal kick after a near miss first lets the players react: the referee stops play, every player on the pitch is
// given his scripted reaction, the players are held for a second, and a skip is allowed while the reaction plays on
// before the goal kick is set up. Where the referee is put meanwhile is in the restart phases' table of places.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/action_id.h"
#include "game/match/rules/phases.h"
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

    // No skip is allowed until the reaction's scene has started; from then on it is, while the phase waits.
    int ticksWithTheWrongSkip = 0;
    int skippableWaitTicks = 0;
    const auto watchTheSkip = [&] {
        if (rulesstate.phase != RestartPhase::NearMiss) return;
        const bool skipAllowed = enginestate.flags.has(EngineFlag::SkipAllowed);
        if (skipAllowed != (rulesstate.step >= 4)) ++ticksWithTheWrongSkip;
        if (skipAllowed && rulesstate.step == 4) ++skippableWaitTicks;
    };

    advance(1);
    watchTheSkip();
    EXPECT_EQ(enginestate.playstate, PlayState::NearMiss);
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SequenceRunning));
    EXPECT_FALSE(everyoneReacts()) << "the reactions start a tick after play stops";

    advance(1);
    watchTheSkip();
    EXPECT_TRUE(everyoneReacts());
    ASSERT_EQ(rulesstate.step, 2);

    // Held while the second runs (stepTicks 1..59), let go on the tick that makes it 60.
    int heldTicks = 0;
    while (rulesstate.phase == RestartPhase::NearMiss && rulesstate.step == 2 && heldTicks < 100) {
        advance(1);
        watchTheSkip();
        if (rulesstate.step == 2) {
            EXPECT_TRUE(enginestate.flags.has(EngineFlag::SequenceRunning)) << rulesstate.stepTicks;
            ++heldTicks;
        }
    }
    EXPECT_EQ(heldTicks, 59);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SequenceRunning));

    // Without a scene to wait for, the phase runs on to its end within a sequence wait's longest.
    int ticks = 0;
    while (rulesstate.phase == RestartPhase::NearMiss && ticks < 24100) {
        advance(1), ++ticks;
        watchTheSkip();
    }
    ASSERT_NE(rulesstate.phase, RestartPhase::NearMiss);
    EXPECT_EQ(ticksWithTheWrongSkip, 0);
    EXPECT_GT(skippableWaitTicks, 0);
    // The goal kick that follows in the same tick clears it as well, so this is the restart's outcome; the phase's own
    // clearing is shown below.
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipAllowed));
}

// Its last step takes the skip away again as it ends, whatever phase follows.
TEST_F(NearMiss, AllowsNoSkipOnceItEnds) {
    startOpenPlay();
    RULES_clearphases();
    rulesstate.phase = RestartPhase::NearMiss;
    rulesstate.step = 7;
    rulesstate.stepTicks = 0;
    enginestate.flags.clear(EngineFlag::SkipWanted, EngineFlag::SkipLevel2);
    enginestate.flags.set(EngineFlag::SkipAllowed);

    RESTART_nearmiss();

    EXPECT_NE(rulesstate.phase, RestartPhase::NearMiss);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipAllowed));
}

}  // namespace
