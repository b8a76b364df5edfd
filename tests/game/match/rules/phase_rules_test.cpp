// The restart phases, one step at a time: each handler is called directly on a started match, so that the rules
// machine's own step timer does not move, and the whistles, waits and hand-overs are read from the state it leaves.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/engine/action_id.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/match_team.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/rules/rules_fixture.h"
#include "tests/game/match/rules/sound_effects.h"

namespace {

class PhaseRules : public RulesTest {
protected:
    void SetUp() override { startMatch(); }

    // The phase is current with an empty queue behind it, at that step and that many ticks into it.
    static void enter(RestartPhase phase, int32_t step, int32_t ticks) {
        RULES_clearphases();
        rulesstate.phase = phase;
        rulesstate.step = step;
        rulesstate.stepTicks = ticks;
        playedsounds.clear();
        enginestate.flags.clear(EngineFlag::SkipAllowed, EngineFlag::SkipWanted, EngineFlag::SkipLevel1,
                                EngineFlag::SkipLevel2);
    }
    static bool finished(RestartPhase phase) { return rulesstate.phase != phase; }
};

// Once the players are in place the ball goes to the restart spot, except where the taker places it himself (throw-in,
// corner, goal kick, free kick); the camera follows the ball except at a corner, a free kick or a shoot-out kick.
TEST_F(PhaseRules, SetPiecePutsTheBallOnTheSpotUnlessItsTakerPlacesIt) {
    constexpr struct {
        const char* name;
        PlayState restart;
        bool onSpot, focused;
    } kCases[] = {
        {"kick-off", PlayState::KickOff, true, true},
        {"throw-in", PlayState::ThrowIn, false, true},
        {"corner", PlayState::Corner, false, false},
        {"goal kick", PlayState::GoalKick, false, true},
        {"penalty", PlayState::Penalty, true, true},
        {"free kick", PlayState::FreeKick, false, false},
        {"shoot-out kick", PlayState::ShootOutKick, true, false},
    };
    const Vec3 elsewhere(1234, 0, -567);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter(RestartPhase::SetPiece, 4, 0);
        enginestate.playstate = c.restart;
        enginestate.restartstate = c.restart;
        enginestate.focus = nullptr;
        TEAM_setpositioning(matchteams[0], false);
        TEAM_setpositioning(matchteams[1], false);
        BALL_place(elsewhere);
        RESTART_setpiece();
        ASSERT_NE(ball.restartspot, elsewhere);
        EXPECT_EQ(ball.position, c.onSpot ? ball.restartspot : elsewhere);
        EXPECT_EQ(enginestate.focus == &ball.position, c.focused);
    }
}

// Skip prologue: only skip allowed and skip wanted together, without skip level 2 yet, grant the user's skip.
TEST_F(PhaseRules, SkipIsGrantedOnlyWhenAllowedWantedAndNotYetGranted) {
    constexpr struct {
        const char* name;
        bool allowed, wanted, level2;
        bool grants;
    } kCases[] = {
        {"allowed and wanted", true, true, false, true},
        {"wanted but not allowed", false, true, false, false},
        {"allowed but not wanted", true, false, false, false},
        {"already granted", true, true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A goal's scene wait: the step after the prologue does not touch the skip flags.
        enter(RestartPhase::Goal, 2, 0);
        enginestate.flags.assign(EngineFlag::SkipAllowed, c.allowed);
        enginestate.flags.assign(EngineFlag::SkipWanted, c.wanted);
        enginestate.flags.assign(EngineFlag::SkipLevel2, c.level2);
        RESTART_goal();
        EXPECT_EQ(enginestate.flags.has(EngineFlag::SkipLevel2), c.grants || c.level2);
        EXPECT_EQ(enginestate.flags.has(EngineFlag::SkipAllowed), c.allowed && !c.grants);
    }
}

// A set piece has no skip prologue.
TEST_F(PhaseRules, SetPieceNeverGrantsASkipByItself) {
    enter(RestartPhase::SetPiece, 5, 0);
    enginestate.playstate = PlayState::KickOff;
    enginestate.flags.set(EngineFlag::SkipAllowed, EngineFlag::SkipWanted);
    RESTART_setpiece();
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel2));
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipAllowed));
}

// The scene wait of the kick-off ceremony ends after 24000 ticks, or at once once the user's skip runs; only the first
// asks for skip level 1.
TEST_F(PhaseRules, SceneWaitEndsAfter24000TicksOrOnTheSkip) {
    constexpr struct {
        const char* name;
        int32_t ticks;
        bool level2;
        int32_t stepAfter;
        bool level1;
    } kCases[] = {
        {"24000 ticks: still waits", 24000, false, 2, false},
        {"24001 ticks: ends and runs ahead", 24001, false, 3, true},
        {"user's skip: ends without level 1", 0, true, 3, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter(RestartPhase::KickOff, 2, c.ticks);
        enginestate.flags.assign(EngineFlag::SkipLevel2, c.level2);
        RESTART_kickoff();
        EXPECT_EQ(rulesstate.step, c.stepAfter);
        EXPECT_EQ(enginestate.flags.has(EngineFlag::SkipLevel1), c.level1);
    }
}

// Without a scene for it (the fixture loads none) the ceremony goes straight to placing the referee, and the end of a
// period jumps from `AwaitingScene` to `ChoosingCeremony`.
// Reading: the end of a period runs `ChoosingCeremony` in that same tick. A tick without a held sequence in between
// sends the scripted players off the pitch before `ChoosingCeremony` can hold them, and a closing ceremony that follows
// has nobody to play.
TEST_F(PhaseRules, PhasesWithoutAStartedSceneJumpAhead) {
    enter(RestartPhase::KickOff, 0, 17);
    RESTART_kickoff();
    EXPECT_EQ(rulesstate.step, 3);
    EXPECT_EQ(rulesstate.stepTicks, 0);

    enter(RestartPhase::PeriodEnd, 2, 5);
    enginestate.flags.set(EngineFlag::SkipAllowed, EngineFlag::SkipLevel1);
    RESTART_periodend();
    EXPECT_EQ(rulesstate.step, 11) << "no closing ceremony follows: on to placing the referee";
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipAllowed));
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1));
}

// The end of a drill attempt prepares the next one at 240 ticks.
TEST_F(PhaseRules, DrillAttemptEndsAt240Ticks) {
    constexpr struct {
        const char* name;
        int32_t ticks;
        bool finishes;
    } kCases[] = {{"239 ticks: holds", 239, false}, {"240 ticks: next attempt", 240, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter(RestartPhase::DrillEnd, 3, c.ticks);
        RESTART_drillend();
        EXPECT_EQ(finished(RestartPhase::DrillEnd) || rulesstate.step != 3, c.finishes);
    }
}

// After a goal, and between two shoot-out kicks, the scene of what follows starts only once the pause is past: 90
// ticks after a goal, 30 between kicks.
TEST_F(PhaseRules, AGoalOrAShootOutKickPausesUntilItsTicksArePast) {
    constexpr struct {
        const char* name;
        void (*handler)();
        RestartPhase phase;
        int32_t ticks;
        bool goesOn;
    } kCases[] = {
        {"goal, 90 ticks: still pausing", RESTART_goal, RestartPhase::Goal, 90, false},
        {"goal, 91 ticks: the scene starts", RESTART_goal, RestartPhase::Goal, 91, true},
        {"between kicks, 30 ticks: still pausing", RESTART_nextpenalty, RestartPhase::NextPenalty, 30, false},
        {"between kicks, 31 ticks: the scene starts", RESTART_nextpenalty, RestartPhase::NextPenalty, 31, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter(c.phase, 1, c.ticks);
        enginestate.flags.set(EngineFlag::SequenceRunning);
        c.handler();
        EXPECT_EQ(rulesstate.step != 1, c.goesOn);
        EXPECT_EQ(enginestate.flags.has(EngineFlag::SequenceRunning), !c.goesOn);
    }
}

// The presentation ends the match won by a rule for side 0, without a whistle, and stops the engine.
TEST_F(PhaseRules, PresentationEndsTheMatchForSideZero) {
    enter(RestartPhase::Presentation, 4, 0);
    matchclock.matchflags.clear(MatchFlag::Stopped, MatchFlag::MatchOver);
    enginestate.whistleKind = WhistleKind::ThreeBlasts;
    enginestate.resultSide = 2;
    RESTART_presentation();
    EXPECT_EQ(enginestate.whistleKind, WhistleKind::None);
    EXPECT_EQ(enginestate.endState, PlayState::WonByRule);
    EXPECT_EQ(enginestate.resultSide, 0);
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::MatchOver));
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::Stopped));
    EXPECT_TRUE(playedsounds.empty());
    EXPECT_TRUE(finished(RestartPhase::Presentation));
}

// The referee's walk to a foul: done when 120 ticks have passed and he is within 32 of where he is going.
TEST_F(PhaseRules, RefereeWalkEndsAt120TicksOnceHeIsThere) {
    constexpr struct {
        const char* name;
        int32_t ticks;
        int32_t short_;  // units short of his target
        bool finishes;
    } kCases[] = {
        {"there at 119 ticks: holds", 119, 0, false},
        {"there at 120 ticks: done", 120, 0, true},
        {"32 short at 120 ticks: done", 120, 32, true},
        {"33 short at 120 ticks: holds", 120, 33, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const auto phase : {RestartPhase::RefereeWalk, RestartPhase::SilentRefereeWalk}) {
            enter(phase, 1, c.ticks);
            const Vec3 target(1000, 0, 500);
            placeReferee(Vec3(1000 - c.short_, 0, 500));
            LOCO_settarget(refereefigure.mover, target);
            phase == RestartPhase::RefereeWalk ? RESTART_refwalk() : RESTART_refwalk2();
            EXPECT_EQ(finished(phase), c.finishes);
        }
    }
}

// In a shoot-out the referee stands beside the penalty spot: 480 nearer the centre and 384 to the side, by the end.
TEST_F(PhaseRules, ShootOutRefereeStandsBesideTheSpot) {
    const struct {
        const char* name;
        void (*handler)();
        RestartPhase phase;
        Vec3 spot;
        Vec3 at;
    } kCases[] = {
        {"after a goal, spot at -z", RESTART_goal, RestartPhase::Goal, {0, 0, -2300}, {384, 0, -1820}},
        {"after a goal, spot at +z", RESTART_goal, RestartPhase::Goal, {0, 0, 2300}, {-384, 0, 1820}},
        {"between kicks, spot at -z", RESTART_nextpenalty, RestartPhase::NextPenalty, {0, 0, -2300}, {384, 0, -1820}},
        {"between kicks, spot at +z", RESTART_nextpenalty, RestartPhase::NextPenalty, {0, 0, 2300}, {-384, 0, 1820}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter(c.phase, 6, 0);
        matchclock.periodkind = PeriodKind::ShootOut;
        ball.restartspot = c.spot;
        BALL_place(Vec3(700, 0, 700));
        c.handler();
        const Vec3& at = RULES_refereeposition();
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.z, c.at.z);
        EXPECT_EQ(ball.position.x, c.spot.x);
        EXPECT_EQ(ball.position.z, c.spot.z);
        EXPECT_EQ(rulesstate.step, 7);
        matchclock.periodkind = PeriodKind::FirstHalf;
    }
}

// Before a restart a goalkeeper lets go of a ball in his hands; a ball at his feet, or one that an outfield player
// holds, stays where it is.
TEST_F(PhaseRules, OnlyAKeepersBallInHisHandsIsDropped) {
    constexpr struct {
        const char* name;
        int team, number;
        bool held, dropped;
    } kCases[] = {
        {"home keeper, in his hands: dropped", 0, 0, true, true},
        {"away keeper, in his hands: dropped", 1, 0, true, true},
        {"keeper, at his feet: kept", 1, 0, false, false},
        {"outfield player, in his hands: kept", 1, 3, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& holder = player(c.team, c.number);
        BALL_takepossession(holder, c.held);
        dropKeepersBall();
        EXPECT_EQ(ball.holder == nullptr, c.dropped);
        if (ball.holder) {
            BALL_release(*ball.holder);
        }
    }
}

}  // namespace
