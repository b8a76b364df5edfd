// The football clock of the score box, and the competition tag, worked out by hand from the rules.

#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/engine_state.h"
#include "tests/support/started_library.h"

namespace {

TEST(ScoreClock, ShowsFootballTimeHeldAtThePeriodsEnd) {
    struct {
        const char* name;
        uint32_t halfLength;  // real minutes
        uint32_t period;
        PeriodKind kind;
        uint32_t seconds;  // real seconds of the period
        DisplayedClock shown;
    } const cases[] = {
        {"no half length shows nothing", 0, 0, PeriodKind::FirstHalf, 120, {0, 0}},
        {"two minutes of a four-minute half are 22:30", 4, 0, PeriodKind::FirstHalf, 120, {1350, 0}},
        {"the end of the first half is 45:00 with no added time", 4, 0, PeriodKind::FirstHalf, 240, {2700, 0}},
        {"a minute beyond the first half is held at 45:00", 3, 0, PeriodKind::FirstHalf, 184, {2700, 60}},
        {"the second half starts from 45:00", 4, 1, PeriodKind::SecondHalf, 120, {4050, 0}},
        {"beyond the second half is held at 90:00", 4, 1, PeriodKind::SecondHalf, 250, {5400, 112}},
        // An extra half lasts a third of a half (80 s of a four-minute half) and shows its 15 minutes: kept at the
        // scale of the halves, since a third of it would show only 5 minutes and then jump to 105:00.
        {"extra time runs at the scale of the halves", 4, 2, PeriodKind::GoldenGoal, 40, {5850, 0}},
        {"a second before the end of the first extra half", 4, 2, PeriodKind::GoldenGoal, 79, {6288, 0}},
        {"the end of the first extra half is 105:00", 4, 2, PeriodKind::GoldenGoal, 80, {6300, 0}},
        {"beyond the first extra half is held at 105:00", 4, 2, PeriodKind::GoldenGoal, 84, {6300, 45}},
        {"the second extra half starts from 105:00", 4, 3, PeriodKind::GoldenGoal, 40, {6750, 0}},
        {"beyond the second extra half is held at 120:00", 4, 3, PeriodKind::GoldenGoal, 84, {7200, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings = {};
        matchclock = {};
        matchsettings.halflength = c.halfLength;
        matchclock.periodindex = c.period;
        matchclock.periodkind = c.kind;
        matchclock.periodseconds = c.seconds;
        EXPECT_EQ(POPUP_matchclock(), c.shown);
    }
    matchsettings = {};
    matchclock = {};
}

TEST(PopupTag, NamesTheCompetitionByGameType) {
    struct {
        GameType type;
        std::string_view tag;
    } const cases[] = {
        {GameType::Season, "SEAS"},        {GameType::SuperLeague, "ESL "}, {GameType::TargetScore, "GOLD"},
        {GameType::Training, "TRAN"},      {GameType::Friendly, "FRND"},    {GameType::ShootOut, "FRND"},
        {GameType::Demonstration, "FRND"},
    };
    StartedMemory memory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        matchsettings = {};
        matchsettings.gametype = c.type;
        POPUP_init();
        POPUP_loadall();
        EXPECT_EQ(POPUP_competitiontag(), c.tag);
        POPUP_free();
    }
    matchsettings = {};
}

}  // namespace
