// The lines of an ordinary goal that mark its place in the match: a lead taken by ten men against eleven, and a goal
// that keeps a side level or just ahead late in the match. Each case gives recordings to one line and its remark only,
// so the line is heard exactly when the goal asks for it.
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

class TenMenGoal : public TriggerTest {
protected:
    // Team 0's forward shoots from inside his attacking third, nobody touches the ball again, and it goes in past team
    // 1's keeper: no frame, no keeper, no set piece, nothing of note about the strike.
    static void goalFromOpenPlay(uint32_t scorerGoals, uint32_t keeperGoals) {
        MatchPlayer& scorer = standing(0, 9, 0, pitch.halflength - 700);
        TOUCHLOG_record(scorer, TouchKind::Possession);
        COMMENT_onstrike(scorer, StrikeKind::Shot);
        MatchPlayer& keeper = player(1, 0);
        keeper.mover.pos = {0, 0, towardGoal(0, pitch.halflength - 40)};
        ball.holder = nullptr;
        ball.lastholder = &scorer;
        ball.position = {0, 10, towardGoal(0, pitch.halflength)};
        ball.speed = 0x100000;
        commentary.keeperTouched = false;
        commentary.blocked = false;
        commentary.woodwork = Woodwork::None;
        matchlog.score = {scorerGoals, keeperGoals};
        matchlog.goalCount = 1;
        matchlog.goals[0] = {};
        matchlog.goals[0].team = 0;
        captured = {};
        COMMENT_ongoal(&keeper, &scorer);
    }
};

}  // namespace

// 485 (then 14) when the goal puts the scorer's side one ahead with 10 players against 11.
TEST_F(TenMenGoal, TenMenTakingTheLeadIsRemarked) {
    struct Case {
        const char* name;
        int32_t scorers;  // players on the pitch
        int32_t others;
        uint32_t scorerGoals;  // after the goal
        uint32_t keeperGoals;
        bool heard;
    };
    const Case cases[] = {
        {"ten men go one up", 10, 11, 1, 0, true},
        {"ten men go one up at 3-2", 10, 11, 3, 2, true},
        {"ten men go two up", 10, 11, 2, 0, false},
        {"ten men draw level", 10, 11, 1, 1, false},
        {"eleven go one up against eleven", 11, 11, 1, 0, false},
        {"ten go one up against ten", 10, 10, 1, 0, false},
        {"eleven go one up against ten", 11, 10, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({static_cast<int32_t>(Phrase::TenMenLead), static_cast<int32_t>(Phrase::TenMenLeadRemark)});
        clockAt(0, 10);
        matchteams[0].playerCount = c.scorers;
        matchteams[1].playerCount = c.others;
        goalFromOpenPlay(c.scorerGoals, c.keeperGoals);
        EXPECT_EQ(heardLine(485), c.heard);
        if (c.heard) {
            EXPECT_TRUE(heardLine(14)) << "its remark follows";
        }
    }
}

// 486 (then 16) when the goal leaves the scorer's side level or one ahead past the second half's middle, not in a
// target-score game.
TEST_F(TenMenGoal, ALateGoalThatKeepsASideInItIsRemarked) {
    const uint32_t half = plainMatchSettings().halflength * 60;
    struct Case {
        const char* name;
        uint32_t period;
        uint32_t seconds;
        uint32_t scorerGoals;
        uint32_t keeperGoals;
        bool targetScore;
        bool heard;
    };
    const Case cases[] = {
        {"late equaliser", 1, half * 7 / 8, 1, 1, false, true},
        {"late goal to go one up", 1, half * 7 / 8, 2, 1, false, true},
        {"a second past the middle", 1, half / 2 + 1, 1, 1, false, true},
        {"at the middle of the second half", 1, half / 2, 1, 1, false, false},
        {"late goal to go two up", 1, half * 7 / 8, 3, 1, false, false},
        {"late goal still one behind", 1, half * 7 / 8, 1, 2, false, false},
        {"late in the first half", 0, half * 7 / 8, 1, 1, false, false},
        {"late equaliser in a target-score game", 1, half * 7 / 8, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({static_cast<int32_t>(Phrase::VitalGoal), static_cast<int32_t>(Phrase::VitalGoalRemark)});
        if (c.targetScore) {
            matchsettings.gametype = GameType::TargetScore;
            matchsettings.targetscore = 10;  // far from this score
        }
        clockAt(c.period, c.seconds);
        goalFromOpenPlay(c.scorerGoals, c.keeperGoals);
        EXPECT_EQ(heardLine(486), c.heard);
        if (c.heard) {
            EXPECT_TRUE(heardLine(16)) << "its remark follows";
        }
        matchsettings = plainMatchSettings();
        matchsettings.commentaryVariants = {false, false};
    }
}
