// What a goal costs and earns in commentary points, and the lines of a goal in a game played to a target score.

#include <gmock/gmock.h>

#include <vector>

#include "tests/game/audio/commentary/listening.h"

namespace {

class GoalLines : public CommentaryMatch {
protected:
    GoalLines() { matchsettings.commentaryVariants = {false, false}; }

    void goalBy(int team, int number, uint32_t home, uint32_t away, bool ownGoal) {
        matchlog.score = {home, away};
        matchlog.goalCount = 1;
        matchlog.goals[0] = {};
        matchlog.goals[0].team = static_cast<uint8_t>(team);
        matchlog.goals[0].ownGoal = ownGoal;
        ball.holder = nullptr;
        ball.lastholder = &player(team, number);
        heard = {};
        COMMENT_ongoal(&player(ownGoal ? team : 1 - team, 0), &player(team, number));
    }
};

TEST_F(GoalLines, TargetScoreGoalLines) {
    const struct {
        const char* name;
        uint32_t home;  // after the goal of the home side
        uint32_t away;
        int32_t first;
        bool onlyLine;
    } rows[] = {
        {"the goal that reaches the target", 3, 1, 506, true},
        {"one short, the others are not", 2, 1, 508, false},
        {"one short, and so are the others", 2, 2, 507, false},
    };
    for (const auto& row : rows) {
        matchsettings.gametype = GameType::TargetScore;
        matchsettings.targetscore = 3;
        listenToOpenPlay();
        goalBy(0, 9, row.home, row.away, false);
        ASSERT_FALSE(heard.phrases.empty()) << row.name;
        EXPECT_EQ(heard.phrases[0], row.first) << row.name;
        if (row.onlyLine) {
            EXPECT_THAT(heard.phrases, testing::ElementsAre(506)) << row.name;
            EXPECT_TRUE(commentary.finalLines) << row.name;
        }
    }
}

// A scorer of the conceding keeper's own side loses 30 points and nobody gains any.
TEST_F(GoalLines, OwnGoalCostsTheScorerThirtyPoints) {
    listenToOpenPlay();
    goalBy(1, 5, 1, 0, true);
    EXPECT_EQ(pointsOf(player(1, 5)).attack, -30);
    EXPECT_EQ(pointsOf(player(1, 0)).defence, 0);
}

}  // namespace
