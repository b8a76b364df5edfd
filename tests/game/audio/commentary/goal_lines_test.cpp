// What a goal costs and earns in commentary points, and the lines of a goal in a game played to a target score.

#include <gmock/gmock.h>

#include <set>
#include <vector>

#include "lib/cmn/core/random.h"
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

// A scored penalty says 983; one that went in more than 32 from the centre and at least 32 from the keeper also offers
// a line for the side it went (985 or 987), so over some seeds one of those is heard.
TEST_F(GoalLines, APenaltyPlacedWideOfTheKeeperOffersItsSideLine) {
    const struct {
        const char* name;
        int32_t ballX;
        int32_t keeperX;
        bool sideLine;
    } rows[] = {
        {"33 from the centre, the keeper in it", 33, 0, true},
        {"32 from the centre is not more than 32", 32, 0, false},
        {"-33 from the centre", -33, 0, true},
        {"32 from the keeper is enough", 40, 8, true},
        {"31 from the keeper is not", 40, 9, false},
        {"32 from the keeper on his other side", -40, -8, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::set<int32_t> lines;
        for (uint32_t seed = 0; seed < 20; ++seed) {
            listenToOpenPlay();
            srnd(seed * 2654435761u);
            enginestate.playstate = PlayState::Penalty;
            player(1, 0).mover.pos = {row.keeperX, 0, -pitch.halflength};
            ball.outposition = {row.ballX, 0, -pitch.halflength};
            ball.holder = nullptr;
            ball.lastholder = &player(0, 9);
            commentary.keeperTouched = false;
            heard = {};
            COMMENT_ongoal(&player(1, 0), &player(0, 9));
            lines.insert(heard.phrases.begin(), heard.phrases.end());
        }
        EXPECT_TRUE(lines.contains(983));
        EXPECT_EQ(lines.contains(985) || lines.contains(987), row.sideLine);
    }
}

}  // namespace
