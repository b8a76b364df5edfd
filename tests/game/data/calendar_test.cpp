// The calendar, the kick-off times and the date key by which fixtures are ordered.
#include "game/data/tournament/calendar.h"

#include <gtest/gtest.h>

#include "game/data/tournament/fixtures.h"

namespace {

// The order changes on the way: this helper takes year, month and day, while TOURN_weekday takes
// month, day and year. Months count from 0 and days from 1. The weekday comes from the calendar
// code itself, so comparing a moved date with one built here also checks that the weekday carried
// along agrees with the one worked out afresh.
TournDate date(int year, int month, int day) {
    return {.year = static_cast<uint8_t>(year),
            .month = static_cast<uint8_t>(month),
            .day = static_cast<uint8_t>(day),
            .weekday = TOURN_weekday(month, day, year)};
}

// Months count from 0, so September is 8. May has no name here and appears below as a plain 4.
constexpr int kJanuary = 0, kFebruary = 1, kMarch = 2, kApril = 3, kAugust = 7, kSeptember = 8, kDecember = 11;

// The light is left at its default, so a test that depends on it must set it after this call.
TournFixture fixtureAt(TournDate when, int hour, int minute, int group = 0) {
    return {.group = static_cast<uint8_t>(group),
            .date = when,
            .hour = static_cast<uint8_t>(hour),
            .minute = static_cast<uint8_t>(minute)};
}

}  // namespace

TEST(Calendar, KnowsTheWeekdayOfEveryMonthInBothYears) {
    // The first Sunday of each month of 1998 and of 1999.
    constexpr int kFirstSundays[2][12] = {{4, 1, 1, 5, 3, 7, 5, 2, 6, 4, 1, 6}, {3, 7, 7, 4, 2, 6, 4, 1, 5, 3, 7, 5}};
    // The loop index is both the row of the table and the year passed on: 0 stands for 1998 and 1
    // for 1999.
    for (int year = 0; year < 2; ++year) {
        for (int month = 0; month < 12; ++month) {
            EXPECT_EQ(TOURN_weekday(month, kFirstSundays[year][month], year), Weekday::Sunday) << year << " " << month;
        }
    }
    // These dates tie the two years together. A year of 365 days is 52 weeks and one day, so 1998
    // begins and ends on a Thursday and 1999 opens on a Friday.
    const struct {
        int year, month, day;
        Weekday weekday;
    } cases[] = {
        {0, kJanuary, 1, Weekday::Thursday},
        {0, kDecember, 31, Weekday::Thursday},
        {1, kJanuary, 1, Weekday::Friday},
        {0, kMarch, 4, Weekday::Wednesday},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TOURN_weekday(c.month, c.day, c.year), c.weekday) << c.year << "/" << c.month + 1 << "/" << c.day;
    }
}

TEST(Calendar, RunsOverMonthAndYearEndsAndKeepsTheWeekday) {
    // Moving on seven days from 28 January uses three to reach the 31st and leaves four, hence 4
    // February. A step of 0 must give back the same date, even on the last day of a month.
    const struct {
        TournDate from;
        int days;
        TournDate to;
    } cases[] = {
        {date(0, kJanuary, 28), 7, date(0, kFebruary, 4)}, {date(0, kDecember, 27), 7, date(1, kJanuary, 3)},
        {date(0, kFebruary, 28), 1, date(0, kMarch, 1)},   {date(0, kFebruary, 27), 1, date(0, kFebruary, 28)},
        {date(0, kApril, 30), 14, date(0, 4, 14)},         {date(1, kAugust, 31), 0, date(1, kAugust, 31)},
        {date(0, kJanuary, 31), 6, date(0, kFebruary, 6)},
    };
    for (const auto& c : cases) EXPECT_EQ(dateAfter(c.from, c.days), c.to) << int{c.from.month} << " " << c.days;
    // A date keeps its year in two bits: the fourth year runs on into the first, and the weekday goes on as ever.
    const TournDate lastWeek = date(3, kDecember, 27);
    // The expected date is written out by hand because date(0, kJanuary, 3) would take its weekday
    // from the first year, where that day is a Saturday. Seven days after 27 December the weekday
    // must be the one it started from, although year 3 plus one has wrapped to 0.
    EXPECT_EQ(dateAfter(lastWeek, 7), (TournDate{.year = 0, .month = kJanuary, .day = 3, .weekday = lastWeek.weekday}));
}

TEST(Calendar, EveryMonthHasItsLengthAndTheYearEndsAfterDecember) {
    constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 0; month < 12; ++month) {
        // December needs its own branch, since month + 1 would be 12, which is no month.
        const TournDate next = month == kDecember ? date(1, kJanuary, 1) : date(0, month + 1, 1);
        EXPECT_EQ(dateAfter(date(0, month, kLengths[month]), 1), next) << month;
        // The day before the last must still step to the last one. Together with the check above,
        // this fixes the length from both sides: a month that ended a day early would fail here,
        // one that ended late would fail there.
        EXPECT_EQ(dateAfter(date(0, month, kLengths[month] - 1), 1), date(0, month, kLengths[month])) << month;
    }
}

// A season that starts in the autumn belongs to the first year, one that starts later to the second.
TEST(Calendar, StartsOnTheFirstSundayOfTheSeasonsMonth) {
    // August and September mark the boundary: a season from August starts in year 1, one from
    // September in year 0. The days agree with the table of first Sundays, such as 6 September
    // 1998 and 1 August 1999.
    const struct {
        int month;
        TournDate start;
    } cases[] = {
        {kJanuary, date(1, kJanuary, 3)},
        {kAugust, date(1, kAugust, 1)},
        {kSeptember, date(0, kSeptember, 6)},
        {kDecember, date(0, kDecember, 6)},
    };
    for (const auto& c : cases) {
        TournCalendar calendar;
        TOURN_startcalendar(calendar, c.month);
        EXPECT_EQ(calendar.live, c.start) << c.month;
        // Starting sets both dates. The live one moves with the match days, while the saved one is
        // what TOURN_restoredate goes back to.
        EXPECT_EQ(calendar.saved, c.start) << c.month;
        EXPECT_EQ(calendar.live.weekday, Weekday::Sunday);
    }
}

// The rate is the number of match days in a week, and the gaps of one round add up to seven: for
// rate 4 they are 3, 1, 2 and 1. Each list holds one full round and then its first gap again, to
// show that the sequence wraps.
TEST(Calendar, SpacesMatchDaysByTheGapsOfItsRateInTurn) {
    const struct {
        int rate;
        std::vector<int> gaps;
    } cases[] = {
        {1, {7, 7}}, {2, {3, 4, 3}}, {3, {3, 2, 2, 3}}, {4, {3, 1, 2, 1, 3}}, {5, {2, 2, 1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        TournCalendar calendar;
        TOURN_startcalendar(calendar, kSeptember);
        std::vector<int> gaps;
        for (size_t day = 0; day < c.gaps.size(); ++day) {
            // This has to be a copy, because the next call changes the live date in place.
            const TournDate before = calendar.live;
            TOURN_advancedate(calendar, c.rate);
            // Subtracting the days alone works only within one month. The longest run here is two
            // weeks from 6 September, which ends on the 20th; a longer list of gaps would need a
            // real difference of dates.
            gaps.push_back(calendar.live.day - before.day);
        }
        EXPECT_EQ(gaps, c.gaps) << c.rate;
        EXPECT_EQ(calendar.saved, date(0, kSeptember, 6)) << "the stage's first day stays";
        // Restoring must reset the position in the gaps as well as the date. At rate 2 three steps
        // have been taken, so the next gap would be 4 and lead to the 10th; starting again with 3
        // gives the 9th.
        TOURN_restoredate(calendar);
        TOURN_advancedate(calendar, c.rate);
        EXPECT_EQ(calendar.live.day, 6 + c.gaps[0]) << "restoring starts the gaps again";
    }
}

TEST(Calendar, MovesTheStagesFirstDayOnBetweenRoundsAndStages) {
    TournCalendar calendar;
    TOURN_startcalendar(calendar, kSeptember);
    // Two weeks from the 6th is the 20th, and both dates move, so a later restore returns to the
    // new first day.
    TOURN_skiptwoweeks(calendar);
    EXPECT_EQ(calendar.saved, date(0, kSeptember, 20));
    EXPECT_EQ(calendar.live, calendar.saved);

    // The next stage begins after the last match day of this one, and not on the first day of this one.
    TOURN_advancedate(calendar, 3);
    // The first two gaps of rate 3 are 3 and 2, so the live date goes from the 20th to the 23rd
    // and then to the 25th, while the saved one stays on the 20th.
    TOURN_advancedate(calendar, 3);
    ASSERT_EQ(calendar.live, date(0, kSeptember, 25));
    // The gap is counted from the live date: five days after the 25th is the 30th. The saved date
    // then follows, which makes the 30th the day that a restore returns to.
    TOURN_stagedategap(calendar);
    EXPECT_EQ(calendar.live, date(0, kSeptember, 30));
    EXPECT_EQ(calendar.saved, calendar.live);
}

TEST(KickOff, FollowsEachLeaguesCustomByDayAndTheDrawnBit) {
    // Times as on a clock, for the drawn bit 0 and 1: Saturday, Sunday, midweek.
    const struct {
        TournKind kind;
        std::array<int, 6> times;
    } cases[] = {
        {TournKind::AlbriaLeague, {1500, 1600, 1500, 1600, 1900, 2000}},
        {TournKind::CostaverdeLeague, {1600, 1700, 1600, 1700, 2100, 1530}},
        {TournKind::HochmarkLeague, {1600, 1530, 1800, 1900, 2000, 1930}},
        {TournKind::ValmontLeague, {2030, 2030, 2030, 2030, 2030, 2030}},
        {TournKind::AuseniaLeague, {1500, 1600, 1500, 1600, 1500, 1600}},
        {TournKind::PolderenLeague, {2000, 1930, 1430, 1430, 2000, 2000}},
        {TournKind::LusaraLeague, {1500, 1600, 1500, 1600, 2130, 2130}},
        {TournKind::StratheyLeague, {1500, 1600, 1500, 1600, 1900, 2000}},
        {TournKind::SolaraLeague, {1800, 1900, 1800, 1900, 1800, 1900}},
        {TournKind::NorrvikLeague, {1500, 1500, 1500, 1500, 1800, 1900}},
        {TournKind::WestmereLeague, {1300, 1400, 1300, 1400, 1900, 2000}},
        {TournKind::BrevantLeague, {2000, 2000, 1430, 1430, 2000, 2000}},
    };
    // January of the first year: the 3rd is a Saturday, the 4th a Sunday; every other day is midweek.
    const int saturday = 3, sunday = 4;
    for (const auto& c : cases) {
        // The days 5 to 9 run from Monday to Friday, so each weekday is shown to share the midweek
        // times.
        for (const int day : {saturday, sunday, 5, 6, 7, 8, 9}) {
            const int column = day == saturday ? 0 : day == sunday ? 2 : 4;
            for (const bool late : {false, true}) {
                TournFixture fixture = fixtureAt(date(0, kJanuary, day), 0, 0);
                TOURN_kickofftime(c.kind, fixture, late);
                // The drawn bit adds 0 or 1 to the column. A late Costaverde match in midweek
                // reads entry 4 + 1, which is 1530, and the check below splits that into hour 15
                // and minute 30.
                const int time = c.times[column + late];
                SCOPED_TRACE(testing::Message()
                             << "kind " << static_cast<int>(c.kind) << " day " << day << " late " << late);
                EXPECT_EQ(std::pair(int{fixture.hour}, int{fixture.minute}), std::pair(time / 100, time % 100));
            }
        }
    }
}

// A league match is played in daylight up to five o'clock.
TEST(KickOff, ALeagueMatchTakesItsLightFromTheHour) {
    const struct {
        TournKind kind;
        int day;
        bool late;
        TimeOfDay light;
    } cases[] = {
        {TournKind::CostaverdeLeague, 4, true, TimeOfDay::Day},  // 17:00
        {TournKind::SolaraLeague, 4, false, TimeOfDay::Night},   // 18:00
        {TournKind::CostaverdeLeague, 6, true, TimeOfDay::Day},  // 15:30 midweek
        {TournKind::AlbriaLeague, 7, true, TimeOfDay::Night},    // 20:00 on a Wednesday
    };
    for (const auto& c : cases) {
        // Both starting lights are tried, so a value merely left over from before the call would
        // fail in one of the two runs.
        for (const TimeOfDay before : {TimeOfDay::Day, TimeOfDay::Night}) {
            TournFixture fixture = fixtureAt(date(0, kJanuary, c.day), 0, 0);
            fixture.light = before;
            TOURN_kickofftime(c.kind, fixture, c.late);
            EXPECT_EQ(fixture.light, c.light) << static_cast<int>(c.kind) << " " << c.day;
        }
    }
}

TEST(KickOff, ACupKeepsTheLightOfItsCalendarAndTakesOneOfItsTwoTimes) {
    const struct {
        TimeOfDay light;
        bool late;
        int hour, minute;
    } cases[] = {
        {TimeOfDay::Day, false, 12, 30},
        {TimeOfDay::Day, true, 13, 30},
        {TimeOfDay::Night, false, 19, 0},
        {TimeOfDay::Night, true, 19, 30},
    };
    for (const auto& c : cases) {
        TournFixture fixture = fixtureAt(date(0, kJanuary, 7), 0, 0);
        // For a cup the light is an input and has to be set before the call: it selects the pair
        // of times, and the drawn bit selects one of that pair. In a league the hour decides the
        // light instead.
        fixture.light = c.light;
        TOURN_kickofftime(TournKind::ChampionsCup, fixture, c.late);
        EXPECT_EQ(std::tuple(int{fixture.hour}, int{fixture.minute}, fixture.light),
                  std::tuple(c.hour, c.minute, c.light));
    }
}

// Each pair is the same two fixtures in the order that the key must give them.
TEST(FixtureKey, OrdersByDateThenTimeThenTheHigherGroupFirst) {
    // In the pairs half an hour and a minute apart, the earlier match has group 0 and the later
    // one group 31. The group alone would put them the other way round, so the time must outweigh
    // it.
    const struct {
        const char* name;
        TournFixture first, second;
    } cases[] = {
        {"the last month of a year before the first of the next", fixtureAt(date(0, kDecember, 31), 23, 59),
         fixtureAt(date(1, kJanuary, 1), 0, 0)},
        {"the last day of a month before the first of the next", fixtureAt(date(0, kJanuary, 31), 23, 59),
         fixtureAt(date(0, kFebruary, 1), 0, 0)},
        {"the last kick-off of a day before the first of the next", fixtureAt(date(0, kMarch, 1), 23, 59, 31),
         fixtureAt(date(0, kMarch, 2), 0, 0, 0)},
        {"half past before the next hour", fixtureAt(date(0, kMarch, 1), 14, 30, 0),
         fixtureAt(date(0, kMarch, 1), 15, 0, 31)},
        {"a minute earlier before any group", fixtureAt(date(0, kMarch, 1), 15, 0, 0),
         fixtureAt(date(0, kMarch, 1), 15, 1, 31)},
        {"group 5 before group 0 at the same kick-off", fixtureAt(date(0, kMarch, 1), 15, 0, 5),
         fixtureAt(date(0, kMarch, 1), 15, 0, 0)},
        {"group 31 before group 30", fixtureAt(date(0, kMarch, 1), 15, 0, 31),
         fixtureAt(date(0, kMarch, 1), 15, 0, 30)},
    };
    for (const auto& c : cases) EXPECT_LT(TOURN_fixturekey(c.first), TOURN_fixturekey(c.second)) << c.name;
    // The weekday and the light are no part of the key.
    TournFixture other = cases[0].first;
    other.light = TimeOfDay::Night;
    // The 31st of December 1998 is a Thursday, so Monday really is a different value.
    other.date.weekday = Weekday::Monday;
    EXPECT_EQ(TOURN_fixturekey(other), TOURN_fixturekey(cases[0].first));
}
