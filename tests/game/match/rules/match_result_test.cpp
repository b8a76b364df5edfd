// The period clock and its added time, when a period may end, who has won, and the penalty shoot-out.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/rules/clock.h"
#include "game/match/rules/result.h"
#include "game/match/rules/rules_state.h"
#include "game/match/rules/shootout.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

// Drives the clock and result rules one call at a time: each test writes a known state into the
// shared match globals, makes the rule call and reads the outcome back from those same globals.
// MatchResult supplies open play, a score setter and a combined check of whistle, end state and
// winner. PeriodClock adds a running clock with known values on top. Table tests call SetUp again
// for each row, because GoogleTest runs it only once per test and a row would otherwise inherit
// what the previous one left.
class MatchResult : public RulesTest {
protected:
    void SetUp() override {
        startOpenPlay(1);
        // The attack test puts the ball at z 1500 as team 0's attack, which holds only while that
        // team has side 0.
        ASSERT_EQ(matchteams[0].side, 0);  // home attacks positive z
        // With no step marked, the ball's path carries no goal, goal area or woodwork event into
        // the tests.
        ball.path.marks.goal = ball.path.marks.goalArea = ball.path.marks.woodwork = kNoStep;
    }

    static void setScore(uint32_t home, uint32_t away) {
        matchlog.score[0] = home;
        matchlog.score[1] = away;
    }
    // The match-over flag is derived from the end state: it must be set for every end except
    // PeriodOver. Clear it before the rule call, or a leftover flag would satisfy the check.
    static void expectResult(WhistleKind whistle, PlayState end, int32_t side) {
        EXPECT_EQ(enginestate.whistleKind, whistle);
        EXPECT_EQ(enginestate.endState, end);
        EXPECT_EQ(enginestate.resultSide, side);
        EXPECT_EQ(matchclock.matchflags.has(MatchFlag::MatchOver), end != PlayState::PeriodOver);
    }
};

// ---- Special win thresholds
// ------------------------------------------------------------------------------------------

TEST_F(MatchResult, WinnerOfATwoLeggedTieGoesByTheAggregate) {
    matchsettings.tieRule = TieRule::Aggregate;
    const struct {
        const char* name;
        uint32_t score0, score1, leg0, leg1;
        // In a braced list the second value is the lead threshold and the third the trail
        // threshold; kNoWinThreshold switches one off.
        WinThresholds home, away;
        int32_t winner;
    } cases[] = {
        // 1-2 and 1-0 is 2-2: then home's first-leg 1 against away's 2 today, and away's lead threshold 2 is met.
        {"level aggregate: first leg against today", 1, 2, 1, 0, {}, {kNoWinThreshold, 2, kNoWinThreshold}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setScore(c.score0, c.score1);
        matchsettings.sides[0].firstLegGoals = c.leg0;
        matchsettings.sides[1].firstLegGoals = c.leg1;
        matchsettings.sides[0].winThresholds = c.home;
        matchsettings.sides[1].winThresholds = c.away;
        EXPECT_EQ(RULES_matchwinner(), c.winner);
    }
}

// ---- The result at the end of a deciding period
// ----------------------------------------------------------------------

// Team 1 loses 1-2 on the day but its trail threshold of 1 gives it the win by rule.
TEST_F(MatchResult, AThresholdOverrulesTheScore) {
    matchsettings.tieRule = TieRule::DrawStands;
    matchsettings.sides[0].winThresholds = {};
    matchsettings.sides[1].winThresholds = {kNoWinThreshold, kNoWinThreshold, 1};
    setScore(2, 1);
    // Cleared here so that the flag expectResult looks for can only come from the call below.
    matchclock.matchflags.clear(MatchFlag::MatchOver);
    RULES_finalresult();
    // Team 0 leads 2-1, so team 1 trails by exactly its threshold of 1. The side given is
    // therefore 1, and the end is WonByRule rather than Won.
    expectResult(WhistleKind::ThreeBlasts, PlayState::WonByRule, 1);
}

// ---- The clock
// -------------------------------------------------------------------------------------------------------

class PeriodClock : public MatchResult {
protected:
    // The base set-up must run first, so that these values replace whatever starting open play
    // left in the clock.
    void SetUp() override {
        MatchResult::SetUp();
        matchclock.periodlength = 240;
        // 140 seconds short of the period's length, so a step of a few ticks cannot end the period
        // by accident; tests of the end move this to 240 themselves.
        matchclock.periodseconds = 100;
        matchclock.matchseconds = 100;
        matchclock.addedseconds = 0;
        matchclock.clockfraction = 0;
        matchclock.stoppedseconds = 0;
        matchclock.stoppedticks = 0;
        // The ticks that one RULES_clock call counts, so each row's expected values are its
        // starting values plus 5.
        matchclock.clockticks = 5;
        matchclock.matchflags.clear(MatchFlag::BallDead, MatchFlag::NotStarted, MatchFlag::TimeUp,
                                    MatchFlag::AddedTimeAnnounced, MatchFlag::MatchOver);
        matchsettings.clockstopsdead = 0;
    }
};

TEST_F(PeriodClock, CountsSecondsFromTheTicks) {
    const struct {
        const char* name;
        // Ticks left over from the last full second, at 60 to the second. 59 + 5 = 64 makes one
        // second and leaves 4; 58 + 5 = 63 leaves 3.
        uint32_t fraction;
        uint32_t seconds;
        uint32_t fractionAfter;
    } cases[] = {
        {"59 and 5 ticks leave 4", 59, 101, 4},
        {"58 and 5 ticks leave 3", 58, 101, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchclock.clockfraction = c.fraction;
        RULES_clock();
        EXPECT_EQ(matchclock.periodseconds, c.seconds);
        // Both counters start at 100 and gain the same second, so one expected value serves for
        // the two.
        EXPECT_EQ(matchclock.matchseconds, c.seconds);
        EXPECT_EQ(matchclock.clockfraction, c.fractionAfter);
    }
}

TEST_F(PeriodClock, AddsTimeForTheStoppageBeyondTenSeconds) {
    const struct {
        const char* name;
        bool dead;
        // The 600 free ticks are the ten seconds. 599 is still below the limit, so the whole step
        // of 5 is added, giving 604, and no stopped second is counted yet.
        uint32_t stoppedTicks, stoppedSeconds;
        uint32_t ticksAfter, secondsAfter, added;
        GameType game = GameType::Friendly;
    } cases[] = {
        // The free ticks are counted while below 600, so a step may carry them past it.
        {"from 600 they count", true, 599, 0, 604, 0, 0},
        {"play on forgets the stoppage but keeps its added time", false, 450, 115, 0, 115, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchsettings.gametype = c.game;
        matchclock.matchflags.assign(MatchFlag::BallDead, c.dead);
        matchclock.stoppedticks = c.stoppedTicks;
        matchclock.stoppedseconds = c.stoppedSeconds;
        RULES_clock();
        EXPECT_EQ(matchclock.stoppedticks, c.ticksAfter);
        EXPECT_EQ(matchclock.stoppedseconds, c.secondsAfter);
        // The added time is compared only for rows with a dead ball; in the play-on row the
        // stopped seconds, still 115, show what is kept.
        if (c.dead) {
            EXPECT_EQ(matchclock.addedseconds, c.added);
        }
    }
}

// At 0-0 with draws allowed, the golden goal period closes with two blasts and the match goes on,
// while the second half and the target-score period finish it as drawn with three.
TEST_F(PeriodClock, EndsThePeriodWhenItsTimeIsUp) {
    const struct {
        const char* name;
        PeriodKind kind;
        uint32_t seconds;
        uint32_t added;
        bool ends;
        WhistleKind whistle;
        PlayState end;
    } cases[] = {
        {"golden goal period", PeriodKind::GoldenGoal, 240, 0, true, WhistleKind::TwoBlasts, PlayState::PeriodOver},
        {"second half: a draw stands", PeriodKind::SecondHalf, 240, 0, true, WhistleKind::ThreeBlasts,
         PlayState::Drawn},
        {"a target-score period", PeriodKind::TargetScore, 240, 0, true, WhistleKind::ThreeBlasts, PlayState::Drawn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchsettings.clockstopsdead = 1;  // no waiting for a quiet moment
        matchsettings.tieRule = TieRule::DrawStands;
        setScore(0, 0);
        matchclock.periodkind = c.kind;
        matchclock.periodseconds = c.seconds;
        matchclock.stoppedseconds = c.added * 60;
        matchclock.addedseconds = c.added;
        // One tick on an empty fraction completes no second, so the period stands at exactly 240
        // of 240: reaching the length is enough, without passing it.
        matchclock.clockticks = 1;
        // Neither this value nor the KickOff below is expected by any row, so the checks cannot
        // pass on leftovers.
        enginestate.whistleKind = WhistleKind::None;
        enginestate.endState = PlayState::KickOff;
        RULES_clock();
        EXPECT_EQ(matchclock.matchflags.has(MatchFlag::TimeUp), c.ends);
        EXPECT_EQ(enginestate.whistleKind, c.whistle);
        EXPECT_EQ(enginestate.endState, c.end);
        if (c.ends) {
            // The end is announced through the whistle first: the result waits in endState while
            // Whistle is the state to come.
            EXPECT_EQ(enginestate.restartstate, PlayState::Whistle);
        }
    }
}

TEST_F(PeriodClock, WaitsForTheAttackToEndUnlessTheClockStopsWhenDead) {
    // The home team is through on goal with the ball in their attacking third.
    const auto attack = [] {
        // Time is already up here, so only the attack can keep the period open.
        matchclock.periodseconds = 240;
        matchclock.clockticks = 1;
        BALL_takepossession(player(0, 9), false);
        player(0, 9).mover.pos = {0, 0, 1500};
        BALL_place({0, 0, 1500}, true);
        enginestate.possessionticks = 0;
        enginestate.slowpossessionticks = 0;
    };
    attack();
    RULES_clock();
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::TimeUp));

    // Clears the flag and rebuilds the clock, so the second run differs from the first only in the
    // clockstopsdead setting.
    SetUp();
    matchsettings.clockstopsdead = 1;
    attack();
    RULES_clock();
    EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::TimeUp));
}

// ---- A quiet moment to end the period
// --------------------------------------------------------------------------------

TEST_F(PeriodClock, APlayerInAChallengeOrAFallHoldsThePeriodOpen) {
    const struct {
        const char* name;
        ActionId action;
        bool busy;
    } cases[] = {
        {"a fall", ACT_FALL, true},
        {"injured", ACT_INJURED, true},
        {"a stumble", ACT_STUMBLE, false},
        {"in the foul's scene", ACT_SCRIPTED_3, true},
        {"in the near miss's scene", ACT_SCRIPTED_2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Everyone stands first, so a busy side can only be due to the one player changed below.
        for (MatchTeam& team : matchteams) {
            for (MatchPlayer* p : team.onPitch()) p->action = ACT_STAND;
        }
        EXPECT_FALSE(RULES_sidebusy(matchteams[1]));
        player(1, 6).action = c.action;
        EXPECT_EQ(RULES_sidebusy(matchteams[1]), c.busy);
        // The other side must stay free: a player's action counts for his own team only.
        EXPECT_FALSE(RULES_sidebusy(matchteams[0]));
    }
    SetUp();
    for (MatchTeam& team : matchteams) {
        for (MatchPlayer* p : team.onPitch()) p->action = ACT_STAND;
    }
    // With all players standing, the foul phase alone makes the side busy.
    rulesstate.phase = RestartPhase::Foul;
    EXPECT_TRUE(RULES_sidebusy(matchteams[0])) << "while a foul is dealt with";
}

TEST_F(PeriodClock, APeriodDoesNotEndWithAShotOnItsWayIn) {
    matchclock.periodseconds = 240;
    BALL_place({0, 0, 0});
    // Ball and target are both at the origin, so the shot is recognised by its flag, not by where
    // the ball is.
    ball.target = {0, 0, 0};
    enginestate.possessionticks = 0;
    ball.flags.set(BallFlag::KickerGoal);
    EXPECT_FALSE(RULES_canendperiod());
    // Taken away so that the flag plays no part in the second refusal.
    ball.flags.clear(BallFlag::KickerGoal);
    enginestate.playstate = PlayState::Corner;
    EXPECT_FALSE(RULES_canendperiod()) << "nor while play is stopped";
}

}  // namespace
