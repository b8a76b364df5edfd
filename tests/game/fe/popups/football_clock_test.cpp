// The clock in the corner of the match shows halves of 45 minutes and extra halves of 15 whatever their real length,
// and holds at the end of each period while the time beyond it runs on in the stoppage box.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/engine_state.h"

namespace {

struct ClockCase {
    const char* name;
    uint32_t halfLength;  // real minutes
    PeriodKind kind;
    uint32_t period;
    uint32_t seconds;  // real seconds of the period
    int32_t shown;
    int32_t stoppage;
};

// A half of 4 real minutes: a real second is 11.25 seconds of the clock. An extra half lasts a third of a half (80 real
// seconds here), so the one scale of 45 / L brings it to its 15 minutes on the dot; a third of that scale would stop
// it at 5 minutes and jump to 105:00 at the next. Extra time is the third and fourth period, whichever kind the
// schedule gave them.
constexpr ClockCase kClockCases[] = {
    {"a quarter of a half in", 4, PeriodKind::FirstHalf, 0, 120, 1350, 0},
    {"a second short of half time", 4, PeriodKind::FirstHalf, 0, 239, 2688, 0},
    {"half time on the dot", 4, PeriodKind::FirstHalf, 0, 240, 2700, 0},
    {"past half time the clock holds and stoppage runs", 4, PeriodKind::FirstHalf, 0, 245, 2700, 56},
    {"a minute of stoppage in the first half", 3, PeriodKind::FirstHalf, 0, 184, 2700, 60},
    {"the second half starts at 45 minutes", 4, PeriodKind::SecondHalf, 1, 0, 2700, 0},
    {"a quarter into the second half", 4, PeriodKind::SecondHalf, 1, 120, 4050, 0},
    {"full time on the dot", 4, PeriodKind::SecondHalf, 1, 240, 5400, 0},
    {"past full time the clock holds and stoppage runs", 4, PeriodKind::SecondHalf, 1, 245, 5400, 56},
    {"half way through the first extra half", 4, PeriodKind::GoldenGoal, 2, 40, 5850, 0},
    {"a second before the first extra half ends", 4, PeriodKind::GoldenGoal, 2, 79, 6288, 0},
    {"the first extra half ends on the dot", 4, PeriodKind::GoldenGoal, 2, 80, 6300, 0},
    {"past the first extra half", 4, PeriodKind::GoldenGoal, 2, 84, 6300, 45},
    {"half way through the second extra half", 4, PeriodKind::GoldenGoal, 3, 40, 6750, 0},
    {"the second extra half ends on the dot", 4, PeriodKind::GoldenGoal, 3, 80, 7200, 0},
    {"past the second extra half", 4, PeriodKind::GoldenGoal, 3, 84, 7200, 45},
    {"extra time of the deciding kind runs the same", 4, PeriodKind::SecondHalf, 2, 40, 5850, 0},
    {"a first half of 45 real minutes keeps real time", 45, PeriodKind::FirstHalf, 0, 1000, 1000, 0},
    {"a first half of 120 real minutes runs slower", 120, PeriodKind::FirstHalf, 0, 1000, 375, 0},
};

TEST(FootballClock, ShowsFootballTimeAndStoppageWhateverTheRealHalfLength) {
    for (const auto& c : kClockCases) {
        SCOPED_TRACE(c.name);
        matchsettings = {};
        matchclock = {};
        matchsettings.halflength = c.halfLength;
        matchclock.periodkind = c.kind;
        matchclock.periodindex = c.period;
        matchclock.periodseconds = c.seconds;
        const DisplayedClock clock = POPUP_matchclock();
        EXPECT_EQ(clock.time, c.shown);
        EXPECT_EQ(clock.stoppage, c.stoppage);
    }
    matchsettings = {};
    matchclock = {};
}

TEST(FootballClock, StandsAtNoughtWithoutAHalfLength) {
    matchsettings = {};
    matchclock = {};
    matchclock.periodseconds = 300;
    const DisplayedClock clock = POPUP_matchclock();
    EXPECT_EQ(clock.time, 0);
    EXPECT_EQ(clock.stoppage, 0);
    matchclock = {};
}

}  // namespace
