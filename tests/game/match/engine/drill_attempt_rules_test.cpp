// How the end of a drill attempt is booked: the time it took, the minutes the history shows, and which team the
// result is credited to.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/match/engine/drills.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Replays drill endings one table row at a time through PHASE_attemptend and compares the booking
// it leaves in drillphase and matchlog. Each row starts again from PHASE_init, then overwrites the
// side, elapsed time, result and clock that the booking reads. The match itself is started once
// per test, so rows share it and depend on that reset to stay independent.
class DrillAttempts : public MatchTest {
protected:
    void SetUp() override { startMatch(); }
};

}  // namespace

TEST_F(DrillAttempts, AnAttemptAddsItsTimeAndBooksItsResult) {
    struct Row {
        std::string rule;
        DrillType type;
        DrillResult result;
        int32_t humanside;
        uint32_t seconds;
        int32_t elapsed;  // after 100 already
        int32_t minutes;
        // A credited team must gain exactly one goal, while -1 expects both scores to stay 0 and
        // the failure count to rise by one.
        int credited;  // team, or -1 for a failure
    };
    // Minutes are whole ones, rounded down: 119 / 60 gives 1. Penalty rows expect 0 minutes even
    // at 75 seconds, and their elapsed value leaves those seconds out: 100 + 1024 + 1 = 1125 when
    // the human side wins it.
    const Row rows[] = {
        {"59 seconds of play is no whole minute", DrillType::OpenPlay, DrillResult::Scored, 0, 59, 159, 0, 0},
        {"60 seconds of play is a minute", DrillType::OpenPlay, DrillResult::Scored, 0, 60, 160, 1, 0},
        {"119 seconds of play is still a minute", DrillType::OpenPlay, DrillResult::Conceded, 0, 119, 219, 1, 1},
        {"from the centre a cleared ball is no outcome", DrillType::OpenPlay, DrillResult::Cleared, 0, 30, 130, 0, -1},
        {"at a corner a cleared ball is the defenders'", DrillType::Corner, DrillResult::Cleared, 0, 30, 130, 0, 1},
        {"at a corner a goal conceded is no outcome", DrillType::Corner, DrillResult::Conceded, 0, 30, 130, 0, -1},
        {"at a free kick a goal is the attackers'", DrillType::FreeKick, DrillResult::Scored, 0, 30, 130, 0, 0},
        // A penalty counts 1024 whatever its time, and one more when the human side won it.
        {"a penalty scored by the human attackers", DrillType::Penalty, DrillResult::Scored, 0, 75, 1125, 0, 0},
        {"a penalty scored against the human keeper", DrillType::Penalty, DrillResult::Scored, 1, 75, 1124, 0, 0},
        {"a penalty missed against the human keeper", DrillType::Penalty, DrillResult::PenaltyMissed, 1, 75, 1125, 0,
         1},
        {"a penalty missed by the human attackers", DrillType::Penalty, DrillResult::PenaltyMissed, 0, 75, 1124, 0, 1},
        {"a penalty that ran out of time is the defenders'", DrillType::Penalty, DrillResult::TimeUp, 1, 75, 1125, 0,
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        PHASE_init(row.type, DrillTeam{5, true}, DrillTeam{5, true});
        // These writes must follow PHASE_init, which sets the human side itself and puts elapsed
        // back to 0.
        drillphase.humanside = row.humanside;
        drillphase.elapsed = 100;
        drillphase.result = row.result;
        matchclock.periodseconds = row.seconds;
        // Read after the reset and before the booking, so the check below measures this attempt
        // alone.
        const uint32_t failures = drillphase.failures;
        PHASE_attemptend();
        EXPECT_EQ(drillphase.elapsed, row.elapsed);
        EXPECT_EQ(drillphase.lastoutcome.lastminutes, row.minutes);
        EXPECT_EQ(drillphase.lastoutcome.lastresult, row.result);
        EXPECT_EQ(matchlog.score[0], row.credited == 0 ? 1u : 0u);
        EXPECT_EQ(matchlog.score[1], row.credited == 1 ? 1u : 0u);
        EXPECT_EQ(drillphase.failures, failures + (row.credited < 0 ? 1u : 0u));
        // A failure credits nobody, so there is no scorer to compare.
        if (row.credited >= 0) {
            EXPECT_EQ(drillphase.lastoutcome.lastscorer, row.credited);
        }
    }
}
