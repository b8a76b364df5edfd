// What the commentary says as a period ends: the half-time score, the undecided score after normal time and each
// extra period, the golden goal that ends a match, the final score and the competition's outcome line. The lines are
// held while the period closes and are heard when the closing scene lets them go.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

// With the scores undecided, the period index picks the single closing phrase: 724 after period 1,
// 454 after period 2 and 461 after period 3.
constexpr int32_t kUndecidedAfterNormalTime = 724;
constexpr int32_t kUndecidedAfterFirstExtraPeriod = 454;
constexpr int32_t kUndecidedAfterSecondExtraPeriod = 461;
// Phrase 426 opens the close of extra time. The phrase after it is 67 in an ordinary match, but
// 754 or 753 when the match is a final with one human side.
constexpr int32_t kExtraTimeEnds = 426;
constexpr int32_t kAfterExtraTimeEnds = 67;
constexpr int32_t kCupFinalWon = 754;
constexpr int32_t kCupFinalLost = 753;

// The rows fill this struct by position, so a field added in the middle would shift every value
// after it. The schedule comes last because its default lets a row leave it out; only the full
// extra time row names one.
struct EndCase {
    const char* name;
    GameType game;
    uint32_t period;
    PlayState state;
    uint32_t home;
    uint32_t away;
    bool ownGoalLast;
    StageType stage;
    int32_t humanSide;  // the only side with human controllers, or -1 for neither
    // The phrases expected in the order they are heard. Only the first test compares them, so the
    // rows of the later tests leave the list empty.
    std::vector<int32_t> heard;
    ScheduleKind schedule = ScheduleKind::GoldenGoalMatch;
};

class MatchEnd : public TriggerTest {
protected:
    // Puts the match into the state a row describes and then ends the period. The row's values are
    // written after listen(), and COMMENT_endperiod() comes last because it has to see all of
    // them.
    void endPeriod(const EndCase& c) {
        listen();
        matchsettings.gametype = c.game;
        matchsettings.stage = c.stage;
        // With a target of 3, a row at 3-1 has reached it and a row at 2-1 has not.
        matchsettings.targetscore = 3;
        setperiodschedule(0, c.schedule);
        matchclock.periodindex = c.period;
        // The kind is looked up from the period index instead of being given by the row, so the
        // schedule has to be chosen before this.
        matchclock.periodkind = ENG_period(c.period).kind;
        enginestate.playstate = c.state;
        matchlog.score = {c.home, c.away};
        // One goal is logged whatever the score, so even a 6-0 row has a single entry. That entry
        // is therefore the last goal, and its own-goal flag decides whether the golden-goal lines
        // are expected.
        matchlog.goalCount = 1;
        matchlog.goals[0] = {.team = 0, .ownGoal = c.ownGoalLast};
        // The rules' winner is the side ahead, or nobody when level.
        enginestate.resultSide = c.home > c.away ? 0 : c.away > c.home ? 1 : kNoTeam;
        // With humanSide at -1 both counts become 0, so neither side counts as the only human one.
        matchteams[0].humancount = c.humanSide == 0 ? 1 : 0;
        matchteams[1].humancount = c.humanSide == 1 ? 1 : 0;
        // A score remark is left pending on purpose: without it, the check that none remains after
        // the period's end would prove nothing.
        commentary.scoreRemarkDue = matchclock.ticks + 5;
        later();
        // Cleared just before the call, so what is captured from here on comes from the period's
        // end and not from the setup.
        captured = {};
        COMMENT_endperiod();
    }
};

TEST_F(MatchEnd, EachPeriodEndsWithItsLines) {
    // The score rows follow one pattern: with h the higher and l the lower score, the offset is h
    // * (h + 1) / 2 + l. For 2-1 that is 3 + 1 = 4, giving 387 + 4 = 391 and 204 + 4 = 208 at half
    // time, and 429 + 4 = 433 and 160 + 4 = 164 at full time. A 6-0 score has offset 21, which
    // gives 408 and 225, or 450 and 181.
    const EndCase cases[] = {
        {"half time at 2-1",
         GameType::Friendly,
         0,
         PlayState::PeriodOver,
         2,
         1,
         false,
         StageType::League,
         -1,
         {391, 208}},
        {"half time at 6-0",
         GameType::Friendly,
         0,
         PlayState::PeriodOver,
         6,
         0,
         false,
         StageType::League,
         -1,
         {408, 225}},
        {"a demonstration's half time says nothing",
         GameType::Demonstration,
         0,
         PlayState::PeriodOver,
         2,
         1,
         false,
         StageType::League,
         -1,
         {}},
        {"a demonstration's full time has its final score",
         GameType::Demonstration,
         1,
         PlayState::Won,
         2,
         1,
         false,
         StageType::League,
         -1,
         {433, 164}},
        {"a cup tie level after normal time",
         GameType::SuperLeague,
         1,
         PlayState::PeriodOver,
         1,
         1,
         false,
         StageType::League,
         -1,
         {kUndecidedAfterNormalTime}},
        {"a friendly says the final score instead",
         GameType::Friendly,
         1,
         PlayState::PeriodOver,
         1,
         0,
         false,
         StageType::League,
         -1,
         {430, 161}},
        {"a cup tie won at full time",
         GameType::SuperLeague,
         1,
         PlayState::Won,
         2,
         1,
         false,
         StageType::League,
         -1,
         {433, 164}},
        {"a final score above five",
         GameType::SuperLeague,
         1,
         PlayState::Won,
         6,
         0,
         false,
         StageType::League,
         -1,
         {450, 181}},
        {"level after the first extra period",
         GameType::SuperLeague,
         2,
         PlayState::PeriodOver,
         1,
         1,
         false,
         StageType::League,
         -1,
         {kUndecidedAfterFirstExtraPeriod}},
        {"level after the second extra period",
         GameType::SuperLeague,
         3,
         PlayState::PeriodOver,
         1,
         1,
         false,
         StageType::League,
         -1,
         {kUndecidedAfterSecondExtraPeriod}},
        {"a golden goal in the first extra period",
         GameType::SuperLeague,
         2,
         PlayState::Won,
         2,
         1,
         false,
         StageType::League,
         -1,
         {kExtraTimeEnds, kAfterExtraTimeEnds}},
        {"a golden goal in the second extra period",
         GameType::SuperLeague,
         3,
         PlayState::Won,
         2,
         1,
         false,
         StageType::League,
         -1,
         {kExtraTimeEnds, kAfterExtraTimeEnds}},
        {"the winner in the second period of full extra time",
         GameType::SuperLeague,
         3,
         PlayState::Won,
         2,
         1,
         false,
         StageType::League,
         -1,
         {kExtraTimeEnds, kAfterExtraTimeEnds},
         ScheduleKind::FullExtraTimeMatch},
        {"an own golden goal says no golden-goal line",
         GameType::SuperLeague,
         2,
         PlayState::Won,
         2,
         1,
         true,
         StageType::League,
         -1,
         {}},
        {"a golden goal that wins the final for the only human side",
         GameType::SuperLeague,
         2,
         PlayState::Won,
         2,
         1,
         false,
         StageType::Final,
         0,
         {kExtraTimeEnds, kCupFinalWon}},
        {"a golden goal that loses the final for the only human side",
         GameType::SuperLeague,
         2,
         PlayState::Won,
         2,
         1,
         false,
         StageType::Final,
         1,
         {kExtraTimeEnds, kCupFinalLost}},
        {"a target-score game won says nothing",
         GameType::TargetScore,
         1,
         PlayState::Won,
         3,
         1,
         false,
         StageType::League,
         -1,
         {}},
    };
    // The rows share one fixture, so endPeriod() must set everything a row depends on, or a value
    // from the row before would leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        endPeriod(c);
        EXPECT_TRUE(captured.phrases.empty()) << "held until the closing scene lets them go";
        EXPECT_FALSE(commentary.scoreRemarkDue.has_value());
        PHRASE_playheld();
        // Whole lists are compared, so a missing, extra or swapped phrase fails the row.
        EXPECT_EQ(captured.phrases, c.heard);
    }
}

// The end of a match marks the final lines as said, and the crowd cheers a competition line or whistles without one.
TEST_F(MatchEnd, TheMatchEndsWithTheFinalWhistleOrACheer) {
    // The whistle and the cheer are separate flags because a row may expect neither, as with a
    // target not yet reached.
    const struct {
        EndCase end;
        bool finalLines;
        bool finalWhistle;
        bool cheer;
    } cases[] = {
        {{"a friendly's full time", GameType::Friendly, 1, PlayState::Won, 1, 0, false, StageType::League, -1, {}},
         true,
         true,
         false},
        {{"the final won", GameType::SuperLeague, 1, PlayState::Won, 1, 0, false, StageType::Final, 0, {}},
         true,
         false,
         true},
        {{"a target reached", GameType::TargetScore, 1, PlayState::Won, 3, 1, false, StageType::League, -1, {}},
         true,
         true,
         false},
        {{"a target not yet reached", GameType::TargetScore, 1, PlayState::Won, 2, 1, false, StageType::League, -1, {}},
         true,
         false,
         false},
        {{"a cup tie level after normal time",
          GameType::SuperLeague,
          1,
          PlayState::PeriodOver,
          1,
          1,
          false,
          StageType::League,
          -1,
          {}},
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.name);
        endPeriod(c.end);
        // Nothing is cleared between the period's end and this call, so a reaction counts whether
        // it came with the one or the other.
        PHRASE_playheld();
        // The flag does not depend on a phrase being heard: a target-score win says nothing and
        // still sets it, while an undecided cup tie leaves it unset.
        EXPECT_EQ(commentary.finalLines, c.finalLines);
        EXPECT_EQ(heardReaction(CrowdReaction::FinalWhistle), c.finalWhistle);
        EXPECT_EQ(heardReaction(CrowdReaction::Celebration), c.cheer);
    }
}

// A side left short of players ends the match at once with only the outcome line, and nothing waits for the closing
// scene.
TEST_F(MatchEnd, ASideShortOfPlayersHearsOnlyTheOutcomeAtOnce) {
    // The row is copied by hand because endPeriod() calls listen() itself, and the short side has
    // to be set up after that call.
    EndCase c{"short", GameType::SuperLeague, 1, PlayState::Won, 2, 0, false, StageType::Final, 0, {}};
    listen();
    matchteams[1].playerCount = kFewestPlayers - 1;
    ASSERT_TRUE(teamtoofewplayers(1));
    matchsettings.gametype = c.game;
    matchsettings.stage = c.stage;
    matchclock.periodindex = c.period;
    enginestate.playstate = c.state;
    matchlog.score = {2, 0};
    enginestate.resultSide = 0;
    matchteams[0].humancount = 1;
    matchteams[1].humancount = 0;
    captured = {};
    COMMENT_endperiod();
    // PHRASE_playheld() is not called before this check, so a line that was merely held would fail
    // it. The final-score pair must be absent too.
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{kCupFinalWon});
}

// The hook after the end of a period is empty: it says nothing and changes nothing.
TEST_F(MatchEnd, TheHookAfterAPeriodEndsDoesNothing) {
    listen();
    // COMMENT_endperiod() drops a pending remark, so finding this one still there at the end tells
    // the hook apart from it.
    commentary.scoreRemarkDue = matchclock.ticks + 5;
    COMMENT_endperiodhook();
    // Lets go of anything the hook might have held, so that the empty list below rules out held
    // lines as well as spoken ones.
    PHRASE_playheld();
    EXPECT_TRUE(captured.phrases.empty());
    EXPECT_TRUE(captured.reactions.empty());
    EXPECT_FALSE(commentary.finalLines);
    EXPECT_TRUE(commentary.scoreRemarkDue.has_value());
}

}  // namespace
