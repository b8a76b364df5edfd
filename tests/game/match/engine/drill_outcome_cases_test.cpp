// How a drill attempt's outcome is credited, how the computer's best lead is kept, and how the last twenty outcomes
// are remembered, with the answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/engine/drills.h"
#include "game/match/engine/event_log.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Drives the drill bookkeeping in drillphase and matchlog directly, without playing any football.
// The tests write the state an attempt would leave behind, call PHASE_score, PHASE_attemptend or
// PHASE_next, and compare the result. PHASE_score credits a team and updates the lead,
// PHASE_attemptend turns a drill type and result into a credit or a failure, and PHASE_next files
// the last outcome in the history. Every test begins with a fresh open play drill set up by the
// constructor.
class DrillOutcomeCases : public MatchTest {
protected:
    DrillOutcomeCases() {
        // The game type is set first so that the match is loaded as training, and the drill is
        // then initialised on the loaded match.
        matchsettings.gametype = GameType::Training;
        loadMatch();
        PHASE_init(DrillType::OpenPlay, {10, true}, {10, true});
    }
};

// Pins the starting values that the other tests in this fixture build on.
TEST_F(DrillOutcomeCases, StartingDrillsClearsTheCount) {
    EXPECT_EQ(matchlog.score, (std::array<uint32_t, 2>{0, 0}));
    EXPECT_EQ(drillphase.drilltype, DrillType::OpenPlay);
    EXPECT_TRUE(drillphase.kickoffpending);
    EXPECT_TRUE(drillphase.firstsetup);
    EXPECT_EQ(drillphase.outcomes, 0);
    EXPECT_EQ(drillphase.maxlead, 0);
    EXPECT_EQ(drillphase.historycount, 0);
    EXPECT_EQ(drillphase.elapsed, 0);
    EXPECT_EQ(drillphase.humanside, 1) << "team 0 has no human";
}

// The lead is the computer's score minus the human side's, taken after the new goal is added, and
// maxlead only ever rises. From 0-1 with humans on team 0, a goal for team 1 makes the lead 2,
// which leaves a stored best of 3 alone.
TEST_F(DrillOutcomeCases, AnOutcomeIsCreditedAndTheComputersBestLeadKept) {
    struct Row {
        const char* name;
        // The computer is the other team. The value 2 means humans on both sides, so even a 0-6
        // score leaves maxlead at 0.
        int32_t humanside;
        std::array<uint32_t, 2> score;
        int32_t maxlead;
        int32_t team;
        std::array<uint32_t, 2> scoreAfter;
        int32_t maxleadAfter;
    };
    const Row rows[] = {
        {"the computer goes ahead", 0, {0, 0}, 0, 1, {0, 1}, 1},           // 1 - 0
        {"the computer still behind", 0, {2, 0}, 0, 1, {2, 1}, 0},         // 1 - 2 is below 0
        {"the human side is team 1", 1, {0, 0}, 0, 0, {1, 0}, 1},          // 1 - 0
        {"a lower lead keeps the best", 0, {0, 1}, 3, 1, {0, 2}, 3},       // 2 - 0 is below 3
        {"the human scoring lowers nothing", 1, {4, 1}, 3, 1, {4, 2}, 3},  // 4 - 2 is below 3
        {"humans on both sides keep no lead", 2, {0, 5}, 0, 1, {0, 6}, 0},
    };
    for (const Row& row : rows) {
        drillphase.humanside = row.humanside;
        drillphase.maxlead = row.maxlead;
        matchlog.score = row.score;
        PHASE_score(row.team);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchlog.score, row.scoreAfter);
        EXPECT_EQ(drillphase.maxlead, row.maxleadAfter);
        EXPECT_EQ(drillphase.lastoutcome.lastscorer, row.team);
    }
}

// The same result can count differently by drill type: a cleared ball is a failure in open play
// but a goal for team 1 at a corner or free kick. With 125 seconds played, ordinary drills expect
// 100 + 125 = 225 elapsed and 125 / 60 = 2 whole minutes, while penalties expect 1124 or 1125 and
// no minutes.
TEST_F(DrillOutcomeCases, TheEndOfAnAttemptIsBookedByItsKindAndResult) {
    struct Row {
        const char* name;
        DrillType type;
        DrillResult result;
        int32_t humanside;
        std::array<uint32_t, 2> scoreAfter;
        uint32_t failuresAfter;
        int32_t elapsedAfter;  // from 100, after an attempt of 125 seconds
        int32_t minutes;
    };
    const Row rows[] = {
        {"open play scored", DrillType::OpenPlay, DrillResult::Scored, 1, {1, 0}, 0, 225, 2},
        {"open play conceded", DrillType::OpenPlay, DrillResult::Conceded, 1, {0, 1}, 0, 225, 2},
        {"open play cleared is a failure", DrillType::OpenPlay, DrillResult::Cleared, 1, {0, 0}, 1, 225, 2},
        {"a penalty scored by the human taker", DrillType::Penalty, DrillResult::Scored, 0, {1, 0}, 0, 1125, 0},
        {"a penalty scored by the computer taker", DrillType::Penalty, DrillResult::Scored, 1, {1, 0}, 0, 1124, 0},
        {"a penalty saved by the human keeper", DrillType::Penalty, DrillResult::PenaltyMissed, 1, {0, 1}, 0, 1125, 0},
        {"a penalty missed by the human taker", DrillType::Penalty, DrillResult::PenaltyMissed, 0, {0, 1}, 0, 1124, 0},
        {"any other penalty result goes to the keeper", DrillType::Penalty, DrillResult::TimeUp, 0, {0, 1}, 0, 1124, 0},
        {"a corner scored", DrillType::Corner, DrillResult::Scored, 1, {1, 0}, 0, 225, 2},
        {"a corner cleared goes to the defenders", DrillType::Corner, DrillResult::Cleared, 1, {0, 1}, 0, 225, 2},
        {"a corner conceded is a failure", DrillType::Corner, DrillResult::Conceded, 1, {0, 0}, 1, 225, 2},
        {"a free kick cleared goes to the defenders", DrillType::FreeKick, DrillResult::Cleared, 1, {0, 1}, 0, 225, 2},
        {"a free kick timed out is a failure", DrillType::FreeKick, DrillResult::TimeUp, 1, {0, 0}, 1, 225, 2},
    };
    for (const Row& row : rows) {
        // PHASE_init is not called between rows, so the score, failures and elapsed time left by
        // the previous row are reset by hand.
        matchlog.score = {0, 0};
        drillphase.drilltype = row.type;
        drillphase.result = row.result;
        drillphase.humanside = row.humanside;
        drillphase.failures = 0;
        drillphase.elapsed = 100;
        matchclock.periodseconds = 125;
        PHASE_attemptend();
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchlog.score, row.scoreAfter);
        EXPECT_EQ(drillphase.failures, row.failuresAfter);
        EXPECT_EQ(drillphase.elapsed, row.elapsedAfter);
        EXPECT_EQ(drillphase.lastoutcome.lastresult, row.result);
        EXPECT_EQ(drillphase.lastoutcome.lastminutes, row.minutes);
    }
}

// PHASE_next files an outcome only when the score has grown since the last call, so each step
// raises the score as well as writing lastoutcome.
TEST_F(DrillOutcomeCases, TheHistoryKeepsTheLastTwentyOutcomes) {
    PHASE_next();
    EXPECT_FALSE(drillphase.firstsetup);
    EXPECT_EQ(drillphase.historycount, 0) << "no outcome yet";
    for (int32_t outcome = 1; outcome <= 21; ++outcome) {
        ++matchlog.score[outcome % 2];
        // The minutes field carries the outcome's number, which lets the checks below tell which
        // entry sits in which slot.
        drillphase.lastoutcome = {outcome % 2, DrillResult::Scored, outcome};
        PHASE_next();
        EXPECT_EQ(drillphase.outcomes, outcome);
        // The count goes on to 21 although only twenty entries are kept, so it cannot serve as an
        // index into the history.
        EXPECT_EQ(drillphase.historycount, outcome);
        // At twenty the history is exactly full and nothing has moved yet: the oldest is in slot
        // 0, the newest in slot 19.
        if (outcome == 20) {
            EXPECT_EQ(drillphase.history[0].lastminutes, 1);
            EXPECT_EQ(drillphase.history[19].lastminutes, 20);
        }
    }
    // Every entry has moved down one slot, so slot 18 now holds outcome 20, which was in slot 19.
    EXPECT_EQ(drillphase.history[0].lastminutes, 2) << "the 21st outcome drops the oldest";
    EXPECT_EQ(drillphase.history[18].lastminutes, 20);
    EXPECT_EQ(drillphase.history[19].lastminutes, 21);
    EXPECT_EQ(drillphase.history[19].lastscorer, 1);

    // The score is left alone here, so the 99 must not reach the history even though lastoutcome
    // has changed.
    drillphase.lastoutcome = {0, DrillResult::Scored, 99};
    PHASE_next();  // no new outcome
    EXPECT_EQ(drillphase.history[19].lastminutes, 21);
    EXPECT_EQ(drillphase.historycount, 21);
}

}  // namespace
