// How the referee's rules answer a report in a match: which reports stop play, and which goals end it.
#include <gtest/gtest.h>

#include "game/match/engine/event_log.h"
#include "game/match/rules/rules.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class Stoppages : public RulesTest {
protected:
    // GoogleTest runs this once per test, not per row, so the tests that loop over cases call
    // startOpenPlay() again for each one.
    void SetUp() override { startOpenPlay(); }
};

TEST_F(Stoppages, LetsPlayOnAfterAFoulThatTheRefereeMissed) {
    RULES_clearphases();
    RULES_pushphase(RestartPhase::Offside);
    RULES_nextphase(PhaseStart::InNextRulesStep);
    // A step of 1 serves as a marker: if the missed foul restarted the phase and reset its step,
    // the last check would catch it.
    rulesstate.step = 1;
    enginestate.playstate = PlayState::InPlay;
    foul(player(1, 3), FoulKind::Unseen, {300, 0, 1700});
    EXPECT_EQ(enginestate.playstate, PlayState::InPlay);
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::BallDead));
    // The queue is emptied, but the phase that was running goes on.
    EXPECT_EQ(rulesstate.phase, RestartPhase::Offside);
    EXPECT_EQ(rulesstate.step, 1);
}

TEST_F(Stoppages, GivesOffsideOnlyWhileTheBallIsNotInAKeepersHands) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "keeper holds the ball" : "ball loose");
        startOpenPlay();
        if (held) BALL_takepossession(player(0, 0), true);
        // Read after the restart and compared as a difference, so the check holds whatever count
        // the team starts with.
        const int32_t offsides = teamattributes[0].offsides;
        RULES_reportfoul(FoulKind::Offside, &player(0, 9), nullptr, Vec3{0, 0, 1500}, false);
        // The report is recorded in both cases; whether the keeper holds the ball matters only
        // when the event below is handled.
        ASSERT_EQ(foulrecord.kind, FoulKind::Offside);
        RULES_event(RulesEvent::Offside, 1);
        // Comparing with !held checks both directions: a free kick must follow when the ball is
        // loose and must not when it is held.
        EXPECT_EQ(enginestate.restartstate == PlayState::FreeKick, !held);
        EXPECT_EQ(matchclock.matchflags.has(MatchFlag::BallDead), !held);
        EXPECT_EQ(teamattributes[0].offsides, offsides + (held ? 0 : 1));
    }
}

TEST_F(Stoppages, EndsASuddenPeriodOnTheDecidingGoal) {
    const struct {
        const char* name;
        PeriodKind period;
        // Matters to the TargetScore rows; the others leave it at 0.
        uint32_t target;
        int32_t scorer;
        int32_t before;  // the scorer's goals before
        bool ends;
    } cases[] = {
        {"golden goal by the home side", PeriodKind::GoldenGoal, 0, 0, 0, true},
        {"golden goal by the away side", PeriodKind::GoldenGoal, 0, 1, 0, true},
        {"an ordinary half goes on", PeriodKind::SecondHalf, 0, 1, 0, false},
        {"one short of the target goes on", PeriodKind::TargetScore, 3, 0, 1, false},
        {"reaching the target ends it", PeriodKind::TargetScore, 3, 0, 2, true},
        {"reaching the target away ends it", PeriodKind::TargetScore, 3, 1, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        matchclock.periodkind = c.period;
        matchsettings.targetscore = c.target;
        // Set before score(), so the new goal counts on top: with a target of 3, 2 before becomes
        // 3 and ends the period, while 1 becomes 2 and play goes on.
        matchlog.score[c.scorer] = c.before;
        score(c.scorer);
        EXPECT_EQ(matchlog.score[c.scorer], c.before + 1);
        if (c.ends) {
            // The scorer leads, so he wins: side 1 wins when its score is at least side 0's.
            EXPECT_EQ(enginestate.resultSide, c.scorer);
            // A deciding goal must not lead into the Goal phase, which is where a goal that play
            // continues from ends up.
            EXPECT_NE(rulesstate.phase, RestartPhase::Goal);
        } else {
            EXPECT_EQ(enginestate.restartstate, PlayState::KickOff);
            EXPECT_EQ(rulesstate.phase, RestartPhase::Goal);
            EXPECT_EQ(enginestate.playstateteam, 1 - c.scorer);  // the side that conceded kicks off
        }
    }
}

}  // namespace
