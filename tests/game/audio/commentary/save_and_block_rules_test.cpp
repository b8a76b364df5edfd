// A keeper's save earns him extra points late in a close match or in extra time, and a player who blocks a ball that is
// still on its way in only marks the block for what follows; both worked out by hand from the rules of the triggers.
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

class SaveAndBlock : public TriggerTest {
protected:
    // From inside the striker's attacking third.
    static MatchPlayer& shotHeld() { return shotHeldByKeeper(0, pitch.halflength - 700); }

    static void predictIntoGoal(bool in) {
        ball.path.step = 10;
        ball.path.marks.goal = in ? ball.nowstep + 5 : kNoStep;
    }
};

}  // namespace

// A real save (types 0 to 4) adds 7 to the keeper's B when his side is level or one ahead past the second half's
// middle, or in extra time, never in a target-score game. The save's own points come first: a plain shot (no cross)
// saved by types 0, 1, 3, 4 gives B +4; type 2 of kind 1 gives B +3 and +3 more; types 5 and 6 give B +3.
TEST_F(SaveAndBlock, ALateCloseSaveEarnsTheKeeperSevenMore) {
    const uint32_t half = plainMatchSettings().halflength * 60;  // seconds of a period
    struct Case {
        const char* name;
        SaveType type;
        int32_t kind;
        uint32_t period;
        uint32_t seconds;
        uint32_t keeperGoals;
        uint32_t strikerGoals;
        bool targetScore;
        int32_t keeperPoints;  // B gained by the save
    };
    const Case cases[] = {
        {"tipped over early in the second half", SaveType::TipOver, 1, 1, half / 4, 0, 0, false, 4},
        {"tipped over at the half's middle", SaveType::TipOver, 1, 1, half / 2, 0, 0, false, 4},
        {"tipped over a second past the middle, level", SaveType::TipOver, 1, 1, half / 2 + 1, 0, 0, false, 11},
        {"tipped over late, one ahead", SaveType::TipOver, 1, 1, half * 7 / 8, 1, 0, false, 11},
        {"tipped over late, two ahead", SaveType::TipOver, 1, 1, half * 7 / 8, 2, 0, false, 4},
        {"tipped over late, one behind", SaveType::TipOver, 1, 1, half * 7 / 8, 0, 1, false, 4},
        {"tipped over late in the first half", SaveType::TipOver, 0, 0, half * 7 / 8, 0, 0, false, 4},
        {"parried late, level", SaveType::Parry, 1, 1, half * 7 / 8, 0, 0, false, 11},
        {"diving catch late, level", SaveType::DivingCatch, 1, 1, half * 7 / 8, 0, 0, false, 11},
        {"gathered late, level", SaveType::Gather, 1, 1, half * 7 / 8, 0, 0, false, 11},
        {"caught late, level", SaveType::Catch, 1, 1, half * 7 / 8, 0, 0, false, 13},
        {"blocked late, level: not a real save", SaveType::Block, 1, 1, half * 7 / 8, 0, 0, false, 3},
        {"rush dive late, level: not a real save", SaveType::RushDive, 1, 1, half * 7 / 8, 0, 0, false, 3},
        {"tipped over early in extra time, level", SaveType::TipOver, 1, 2, half / 8, 0, 0, false, 11},
        {"tipped over in the second half of extra time", SaveType::TipOver, 1, 3, half / 8, 1, 1, false, 11},
        {"tipped over late, level, in a target-score game", SaveType::TipOver, 1, 1, half * 7 / 8, 0, 0, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        if (c.targetScore) {
            matchsettings.gametype = GameType::TargetScore;
        }
        clockAt(c.period, c.seconds);
        matchlog.score[1] = c.keeperGoals;
        matchlog.score[0] = c.strikerGoals;
        shotHeld();
        const int32_t before = pointsOf(player(1, 0)).defence;
        srnd(1);
        COMMENT_onkeepersave(player(1, 0), c.type, c.kind);
        EXPECT_EQ(pointsOf(player(1, 0)).defence - before, c.keeperPoints);
        matchsettings.gametype = plainMatchSettings().gametype;
    }
}

// A block sounds row 1 and then one of rows 9..15 drawn at random, at the ball; while the ball is still on its way into
// the goal it only marks the block (an outfield player) or the keeper's touch, and says nothing.
TEST_F(SaveAndBlock, ABlockOfABallStillGoingInOnlyMarksIt) {
    struct Case {
        const char* name;
        int blockerNumber;  // of team 1, whose goal it is; 0 is the keeper
        bool goingIn;
        bool someoneHolds;
        bool lastStriker;
        bool blocked;
        bool keeperTouched;
    };
    const Case cases[] = {
        {"a defender blocks a ball going in", 4, true, false, true, true, false},
        {"the keeper blocks a ball going in", 0, true, false, true, false, true},
        {"a defender blocks while a player holds the ball", 4, true, true, true, false, false},
        {"a defender blocks a ball nobody struck", 4, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        MatchPlayer& striker = standing(0, 9, 0, pitch.halflength - 700);
        if (c.lastStriker) {
            TOUCHLOG_record(striker, TouchKind::Possession);
            COMMENT_onstrike(striker, StrikeKind::Shot);
        }
        MatchPlayer& blocker = player(1, c.blockerNumber);
        blocker.mover.pos = {0, 0, towardGoal(0, pitch.halflength - 200)};
        ball.position = blocker.pos();
        ball.holder = c.someoneHolds ? &player(0, 7) : nullptr;
        ball.lastholder = &striker;
        predictIntoGoal(c.goingIn);
        commentary.blocked = false;
        commentary.keeperTouched = false;
        captured = {};
        COMMENT_onblock(blocker);
        EXPECT_EQ(commentary.blocked, c.blocked);
        EXPECT_EQ(commentary.keeperTouched, c.keeperTouched);
        if (c.goingIn && !c.someoneHolds && c.lastStriker) {
            EXPECT_TRUE(captured.phrases.empty());
            EXPECT_FALSE(heardReaction(static_cast<CrowdReaction>(6)));
        }
        ASSERT_EQ(captured.effects.size(), 2u);
        EXPECT_EQ(captured.effects[0].row, 1);
        EXPECT_GE(captured.effects[1].row, 9);
        EXPECT_LE(captured.effects[1].row, 15);
    }
}

// A ball struck by the other side and blocked by a player in his defensive third, or by the keeper wherever he stands,
// is said to be blocked (352) to a gasp of the crowd, and marks the block or the keeper's touch; one blocked further
// out, or by the striker's own side, is not.
TEST_F(SaveAndBlock, ABlockIsSaidInTheBlockersOwnThirdOrForTheKeeper) {
    struct Case {
        const char* name;
        int team;
        int number;  // 0 is the keeper
        bool deep;   // near the goal that team 1 guards, else on the half-way line
        bool said;
    };
    const Case cases[] = {
        {"a defender deep in his third", 1, 4, true, true},
        {"a defender on the half-way line", 1, 4, false, false},
        {"the keeper in his goalmouth", 1, 0, true, true},
        {"the keeper out on the half-way line", 1, 0, false, true},
        {"the striker's team-mate deep in the defenders' third", 0, 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        MatchPlayer& striker = standing(0, 9, 0, pitch.halflength - 700);
        TOUCHLOG_record(striker, TouchKind::Possession);
        COMMENT_onstrike(striker, StrikeKind::Shot);
        later();
        MatchPlayer& blocker = player(c.team, c.number);
        blocker.mover.pos = {0, 0, towardGoal(0, c.deep ? pitch.halflength - 200 : 0)};
        ball.position = blocker.pos();
        ball.holder = nullptr;
        ball.lastholder = &striker;
        predictIntoGoal(false);
        commentary.blocked = false;
        commentary.keeperTouched = false;
        captured = {};
        COMMENT_onblock(blocker);
        EXPECT_EQ(captured.phrases, c.said ? std::vector<int32_t>{352} : std::vector<int32_t>{});
        EXPECT_EQ(heardReaction(static_cast<CrowdReaction>(6)), c.said);
        EXPECT_EQ(commentary.blocked, c.said && c.number != 0);
        EXPECT_EQ(commentary.keeperTouched, c.said && c.number == 0);
    }
}

// The keeper's first save is noted (1005) once the game is 480 seconds old and his side's sheet is clean, and only when
// it is the first of his side both for the commentary and in the match's record.
TEST_F(SaveAndBlock, AKeepersFirstSaveIsNotedFromTheEighthMinute) {
    struct Case {
        const char* name;
        uint32_t seconds;  // of the game's 2700 in a half
        int32_t noticedBefore;
        uint32_t recorded;  // in the match's record, with this one
        uint32_t conceded;
        bool noted;
    };
    const Case cases[] = {
        {"the first, at 480 seconds", 480, 0, 1, 0, true},          {"the first, at 479 seconds", 479, 0, 1, 0, false},
        {"the second the commentary noticed", 600, 1, 1, 0, false}, {"the second in the record", 600, 0, 2, 0, false},
        {"the first, after a goal against", 600, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({1005});
        matchclock.periodindex = 0;
        matchclock.periodlength = 2700;
        matchclock.periodseconds = c.seconds;
        shotHeld();
        MatchPlayer& keeper = player(1, 0);
        keeper.team->attributes().saves = c.recorded;
        commentary.stats[keeper.team->index].saves = c.noticedBefore;
        matchlog.score = {c.conceded, 0};
        COMMENT_onkeepersave(keeper, SaveType::Catch, 2);
        EXPECT_EQ(heardLine(1005), c.noted);
    }
}

// The second effect of a block is the library generator's to choose among all seven rows, and it is its only draw here.
TEST_F(SaveAndBlock, TheBlocksSecondEffectIsDrawnAmongSevenRows) {
    std::set<int32_t> rows;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        listen();
        MatchPlayer& blocker = player(1, 4);
        ball.position = blocker.pos();
        ball.holder = &player(0, 7);  // nothing more is said or drawn once the effects are played
        captured = {};
        srnd(seed * 2654435761u);
        COMMENT_onblock(blocker);
        const uint32_t afterBlock = rnd();
        srnd(seed * 2654435761u);
        (void)rnd();
        EXPECT_EQ(afterBlock, rnd()) << "one draw, seed " << seed;
        ASSERT_EQ(captured.effects.size(), 2u);
        rows.insert(captured.effects[1].row);
    }
    EXPECT_EQ(rows, (std::set<int32_t>{9, 10, 11, 12, 13, 14, 15}));
}
