// The final score as the commentary says it: after extra time it is the golden-goal line and its remark with nobody
// named, unless the last goal was an own goal; after normal time it is the score's own line for the leading side.
#include <gmock/gmock.h>

#include "tests/game/audio/commentary/listening.h"

namespace {

constexpr int32_t kCaptainNameId = 77;

class ExtraTimeScore : public CommentaryMatch {
protected:
    ExtraTimeScore() { matchsettings.commentaryVariants = {false, false}; }

    struct Goal {
        uint8_t team;
        bool ownGoal;
    };

    // The match ends in a period with these goals logged in order; the home side's first player has a spoken name.
    void finalScoreAfter(uint32_t period, std::initializer_list<Goal> goals) {
        listenToOpenPlay();
        spoken_ = *player(0, 0).info;
        spoken_.nameId = kCaptainNameId;
        player(0, 0).info = &spoken_;
        matchclock.periodindex = period;
        matchlog.score = {0, 0};
        matchlog.goalCount = 0;
        for (const Goal& goal : goals) {
            matchlog.goals[matchlog.goalCount++] = {.team = goal.team, .ownGoal = goal.ownGoal};
            const uint8_t credited = goal.ownGoal ? 1 - goal.team : goal.team;
            ++matchlog.score[credited];
        }
        heard = {};
        COMMENT_finalscore();
    }

private:
    KddbPlayerInfo spoken_;
};

}  // namespace

TEST_F(ExtraTimeScore, ExtraTimeEndsWithTheGoldenGoalLineUnlessAnOwnGoalDecidedIt) {
    struct Case {
        const char* name;
        uint32_t period;
        std::initializer_list<Goal> goals;
        std::vector<int32_t> phrases;
        std::vector<int32_t> speakers;
    };
    const Case cases[] = {
        {"won in the first half of extra time", 2, {{0, false}}, {426, 67}, {-1, -1}},
        {"won in the second half of extra time", 3, {{0, false}, {1, false}, {0, false}}, {426, 67}, {-1, -1}},
        {"an own goal earlier, a real goal last", 3, {{1, true}, {1, false}}, {426, 67}, {-1, -1}},
        {"an own goal last, in the first half of extra time", 2, {{1, true}}, {}, {}},
        {"an own goal last, in the second half of extra time", 3, {{0, false}, {0, true}, {1, true}}, {}, {}},
        // After normal time the score's line is said for the leading side's first player (1-0: 430, then 161).
        {"won 1-0 in normal time", 1, {{0, false}}, {430, 161}, {kCaptainNameId, kCaptainNameId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finalScoreAfter(c.period, c.goals);
        EXPECT_EQ(heard.phrases, c.phrases);
        EXPECT_EQ(heard.speakers, c.speakers);
    }
}

TEST_F(ExtraTimeScore, ATargetScoreGameHasNoFinalScoreLine) {
    matchsettings.gametype = GameType::TargetScore;
    matchsettings.targetscore = 3;
    finalScoreAfter(2, {{0, false}});
    EXPECT_THAT(heard.phrases, testing::IsEmpty());
}
