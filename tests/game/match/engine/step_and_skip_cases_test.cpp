// What one scheduler tick does to the engine: when a step runs and says so, the turn order, the play state's team,
// and when a skip may be asked for, with the answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/engine/engine.h"
#include "game/match/engine/events.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Drives the engine by ticks and by direct calls, then reads the answers back from the global
// clock, engine state and teams. The fixture starts a match and hangs countStep on the event that
// ends a step, so stepsEnded tells how many steps a case has run.
int stepsEnded = 0;
void countStep(MatchEvent) {
    ++stepsEnded;
}

class StepAndSkipCases : public MatchTest {
protected:
    StepAndSkipCases() {
        startMatch();
        stepsEnded = 0;
        // Registered only after the match has started and the counter is zeroed, so a case counts
        // from nought.
        EVT_register(MatchEvent::StepEnds, countStep);
    }
    ~StepAndSkipCases() override { EVT_unregister(MatchEvent::StepEnds, countStep); }
};

TEST_F(StepAndSkipCases, EveryStepEndsWithItsEventAndTurnsTheOrderOver) {
    const int32_t order = enginestate.sideorder;
    const uint32_t clock = matchclock.eventclock;
    // The amounts are 16.16 fixed point: 0x8000 is half a tick, and the remainder is kept, so two
    // calls add up to 0x10000, one whole tick.
    advancematch(0x8000, 0x8000);
    EXPECT_EQ(stepsEnded, 0) << "half a tick is no step";
    EXPECT_EQ(enginestate.sideorder, order);
    advancematch(0x8000, 0x8000);
    EXPECT_EQ(stepsEnded, 1);
    EXPECT_NE(enginestate.sideorder, order);
    EXPECT_EQ(matchclock.eventclock - clock, 1u) << "the two halves make one tick of the event clock";
    // Three ticks at once make a single step of stepticks 3, not three steps. The order turns over
    // per step, so this second step brings it back to where it began.
    advance(3);
    EXPECT_EQ(stepsEnded, 2);
    EXPECT_EQ(enginestate.sideorder, order);
    EXPECT_EQ(matchclock.stepticks, 3);
}

TEST_F(StepAndSkipCases, AHaltedEngineDoesNothing) {
    const uint32_t ticks = matchclock.ticks;
    const uint32_t clock = matchclock.eventclock;
    enginestate.flags.set(EngineFlag::Halted);
    advance(6);
    EXPECT_EQ(matchclock.ticks, ticks);
    EXPECT_EQ(matchclock.eventclock, clock);
    EXPECT_EQ(stepsEnded, 0);
    enginestate.flags.clear(EngineFlag::Halted);
    // Ticks passed while halted are dropped, not made up later: the clock ends at +6, not +12.
    advance(6);
    EXPECT_EQ(matchclock.ticks, ticks + 6);
}

TEST_F(StepAndSkipCases, APlayStateIsEnteredForATeamAndItsEnd) {
    struct Row {
        const char* name;
        PlayState state;
        int32_t team, side1;
        int32_t storedTeam, end;
    };
    const Row rows[] = {
        {"a throw-in for team 1", PlayState::ThrowIn, 1, 1, 1, 1},
        {"after the change of ends", PlayState::Corner, 1, 0, 1, 0},
        {"nobody counts as team 0", PlayState::GoalKick, kNoTeam, 1, 0, 0},
    };
    for (const Row& row : rows) {
        // The two teams hold opposite ends. In the kNoTeam row side1 is 1, so team 0 has end 0,
        // which is the end expected.
        matchteams[1].side = row.side1;
        matchteams[0].side = 1 - row.side1;
        const PlayState before = enginestate.playstate;
        ENG_setplaystate(row.state, row.team);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(enginestate.previousplaystate, before);
        EXPECT_EQ(enginestate.playstate, row.state);
        EXPECT_EQ(enginestate.playstateteam, row.storedTeam);
        EXPECT_EQ(enginestate.playstateend, row.end);
    }
}

TEST_F(StepAndSkipCases, ASkipIsAskedForOnlyWhileTheBallIsDead) {
    struct Row {
        const char* name;
        PlayState state;
        bool allowed;
        SkipLevel asked;
        bool level1, level2;
    };
    const Row rows[] = {
        {"the first level at a restart", PlayState::ThrowIn, false, SkipLevel::Level1, true, false},
        {"not while the ball is in play", PlayState::InPlay, true, SkipLevel::Both, false, false},
        {"the second level only when allowed", PlayState::ThrowIn, false, SkipLevel::Level2, false, false},
        {"the second level when allowed", PlayState::ThrowIn, true, SkipLevel::Level2, false, true},
        {"both when allowed", PlayState::Corner, true, SkipLevel::Both, true, true},
    };
    for (const Row& row : rows) {
        enginestate.flags.clear(EngineFlag::SkipLevel1, EngineFlag::SkipLevel2);
        enginestate.flags.assign(EngineFlag::SkipAllowed, row.allowed);
        enginestate.playstate = row.state;
        // Any count but zero would do, so that the reset shows. Outside open play even a refused
        // request clears it, as in the row for the second level without permission.
        enginestate.skipsteps = 7;
        ENG_requestskip(row.asked);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(enginestate.flags.has(EngineFlag::SkipLevel1), row.level1);
        EXPECT_EQ(enginestate.flags.has(EngineFlag::SkipLevel2), row.level2);
        if (row.state != PlayState::InPlay) {
            EXPECT_EQ(enginestate.skipsteps, 0u);
        }
    }
    // With both levels set, cancelling one must leave the other standing.
    enginestate.flags.set(EngineFlag::SkipLevel1, EngineFlag::SkipLevel2);
    ENG_cancelskip(SkipLevel::Level1);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1));
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipLevel2));
    ENG_cancelskip(SkipLevel::Level2);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel2));
}

}  // namespace
