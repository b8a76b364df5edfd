// A golden goal ends the match at once, and so, in a match played to a number of goals, does the goal that brings the
// scoring side to that number; the side with more goals wins, and on level scores the away side.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/engine/event_log.h"
#include "game/match/rules/result.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

constexpr int kPlayOn = -1;

struct GoalTargetCase {
    const char* name;
    uint32_t target;
    PeriodKind period;
    std::array<uint32_t, kTeamCount> before;
    int scorer;  // the team of the player who puts the ball in
    bool ownGoal;
    int winner;  // or kPlayOn
};

constexpr GoalTargetCase kGoalTargetCases[] = {
    {"the home side's third goal of three wins", 3, PeriodKind::TargetScore, {2, 0}, 0, false, 0},
    {"the away side's third goal of three wins", 3, PeriodKind::TargetScore, {1, 2}, 1, false, 1},
    {"a second goal of three plays on", 3, PeriodKind::TargetScore, {1, 0}, 0, false, kPlayOn},
    {"the away side's second goal of three plays on", 3, PeriodKind::TargetScore, {2, 1}, 1, false, kPlayOn},
    {"a goal beyond the target also wins", 3, PeriodKind::TargetScore, {3, 0}, 0, false, 0},
    {"a target of one: the first goal wins", 1, PeriodKind::TargetScore, {0, 0}, 1, false, 1},
    {"an own goal counts for the other side's target", 3, PeriodKind::TargetScore, {2, 0}, 1, true, 0},
    {"an own goal short of the target plays on", 3, PeriodKind::TargetScore, {1, 0}, 1, true, kPlayOn},
    {"the target means nothing in an ordinary half", 3, PeriodKind::FirstHalf, {2, 0}, 0, false, kPlayOn},
    {"an ordinary second half goes on", 0, PeriodKind::SecondHalf, {0, 0}, 1, false, kPlayOn},
    {"a golden goal ends it", 0, PeriodKind::GoldenGoal, {0, 0}, 0, false, 0},
    {"a golden goal by the away side ends it", 0, PeriodKind::GoldenGoal, {0, 0}, 1, false, 1},
};

class GoalTarget : public RulesTest {};

TEST_F(GoalTarget, EndsTheMatchWithAGoldenGoalOrTheGoalThatReachesIt) {
    for (const auto& c : kGoalTargetCases) {
        SCOPED_TRACE(c.name);
        matchsettings = plainMatchSettings();
        matchsettings.targetscore = c.target;
        startOpenPlay();
        matchclock.periodkind = c.period;
        matchlog.score = c.before;
        // No competition's threshold decides this match; the goals alone do.
        ASSERT_EQ(RULES_matchwinner(), kNoTeam);

        const int credited = c.ownGoal ? 1 - c.scorer : c.scorer;
        touch(player(c.scorer, 9));
        putOut({0, 0, matchteams[credited].forward() * (pitch.halflength + 20)}, true);

        std::array<uint32_t, kTeamCount> after = c.before;
        ++after[credited];
        EXPECT_EQ(matchlog.score, after);
        if (c.winner == kPlayOn) {
            EXPECT_EQ(rulesstate.phase, RestartPhase::Goal);
            EXPECT_EQ(enginestate.restartstate, PlayState::KickOff);
            EXPECT_EQ(enginestate.playstateteam, 1 - credited) << "the side that conceded kicks off";
            EXPECT_FALSE(isOver());
        } else {
            EXPECT_EQ(rulesstate.phase, RestartPhase::PeriodEnd);
            EXPECT_EQ(enginestate.restartstate, PlayState::Whistle);
            EXPECT_EQ(enginestate.resultSide, c.winner);
            EXPECT_EQ(enginestate.endState, PlayState::Won);
            EXPECT_TRUE(isOver());
        }
    }
}

}  // namespace
