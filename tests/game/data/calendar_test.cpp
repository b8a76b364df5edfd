// The calendar, the kick-off times and the date key by which fixtures are ordered.
#include <gtest/gtest.h>

#include "game/data/tournament/calendar.h"
#include "game/data/tournament/fixtures.h"

namespace {

TournDate date(int year, int month, int day) {
    return {.year = static_cast<uint8_t>(year),
            .month = static_cast<uint8_t>(month),
            .day = static_cast<uint8_t>(day),
            .weekday = TOURN_weekday(month, day, year)};
}

constexpr int kJanuary = 0, kFebruary = 1, kMarch = 2, kApril = 3, kAugust = 7, kSeptember = 8, kDecember = 11;

TournFixture fixtureAt(TournDate when, int hour, int minute, int group = 0) {
    return {.group = static_cast<uint8_t>(group),
            .date = when,
            .hour = static_cast<uint8_t>(hour),
            .minute = static_cast<uint8_t>(minute)};
}

}  // namespace

TEST(Calendar, KnowsTheWeekdayOfEveryMonthInBothYears) {
    const struct {
        int year, month, day;
        Weekday weekday;
    } cases[] = {
        {0, kJanuary, 4, Weekday::Sunday},     {0, kFebruary, 1, Weekday::Sunday},
        {0, kApril, 5, Weekday::Sunday},       {0, kSeptember, 6, Weekday::Sunday},
        {0, kDecember, 6, Weekday::Sunday},    {1, kJanuary, 3, Weekday::Sunday},
        {1, kMarch, 7, Weekday::Sunday},       {1, kAugust, 1, Weekday::Sunday},
        {0, kJanuary, 1, Weekday::Thursday},   {0, kDecember, 31, Weekday::Thursday},
        {1, kJanuary, 1, Weekday::Friday},     {0, kMarch, 4, Weekday::Wednesday},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TOURN_weekday(c.month, c.day, c.year), c.weekday) << c.year << "/" << c.month + 1 << "/" << c.day;
    }
}

TEST(Calendar, RunsOverMonthAndYearEndsAndKeepsTheWeekday) {
    const struct {
        TournDate from;
        int days;
        TournDate to;
    } cases[] = {
        {date(0, kJanuary, 28), 7, date(0, kFebruary, 4)},  {date(0, kDecember, 27), 7, date(1, kJanuary, 3)},
        {date(0, kFebruary, 28), 1, date(0, kMarch, 1)},    {date(0, kFebruary, 27), 1, date(0, kFebruary, 28)},
        {date(0, kApril, 30), 14, date(0, 4, 14)},          {date(1, kAugust, 31), 0, date(1, kAugust, 31)},
        {date(0, kJanuary, 31), 6, date(0, kFebruary, 6)},
    };
    for (const auto& c : cases) EXPECT_EQ(dateAfter(c.from, c.days), c.to) << int{c.from.month} << " " << c.days;
}

// A season that starts in the autumn belongs to the first year, one that starts later to the second.
TEST(Calendar, StartsOnTheFirstSundayOfTheSeasonsMonth) {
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
        EXPECT_EQ(calendar.saved, c.start) << c.month;
        EXPECT_EQ(calendar.live.weekday, Weekday::Sunday);
    }
}

TEST(Calendar, SpacesMatchDaysByTheGapsOfItsRateInTurn) {
    const struct {
        int rate;
        std::vector<int> gaps;
    } cases[] = {
        {1, {7, 7}},
        {2, {3, 4, 3}},
        {3, {3, 2, 2, 3}},
        {4, {3, 1, 2, 1, 3}},
        {5, {2, 2, 1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        TournCalendar calendar;
        TOURN_startcalendar(calendar, kSeptember);
        std::vector<int> gaps;
        for (size_t day = 0; day < c.gaps.size(); ++day) {
            const TournDate before = calendar.live;
            TOURN_advancedate(calendar, c.rate);
            gaps.push_back(calendar.live.day - before.day);
        }
        EXPECT_EQ(gaps, c.gaps) << c.rate;
        EXPECT_EQ(calendar.saved, date(0, kSeptember, 6)) << "the stage's first day stays";
        TOURN_restoredate(calendar);
        TOURN_advancedate(calendar, c.rate);
        EXPECT_EQ(calendar.live.day, 6 + c.gaps[0]) << "restoring starts the gaps again";
    }
}

TEST(Calendar, MovesTheStagesFirstDayOnBetweenRoundsAndStages) {
    TournCalendar calendar;
    TOURN_startcalendar(calendar, kSeptember);
    TOURN_skiptwoweeks(calendar);
    EXPECT_EQ(calendar.saved, date(0, kSeptember, 20));
    EXPECT_EQ(calendar.live, calendar.saved);

    // The next stage begins after the last match day of this one, and not on the first day of this one.
    TOURN_advancedate(calendar, 3);
    TOURN_advancedate(calendar, 3);
    ASSERT_EQ(calendar.live, date(0, kSeptember, 25));
    TOURN_stagedategap(calendar);
    EXPECT_EQ(calendar.live, date(0, kSeptember, 30));
    EXPECT_EQ(calendar.saved, calendar.live);
}

TEST(KickOff, FollowsEachLeaguesCustomByDayAndTheDrawnBit) {
    const struct {
        TournKind kind;
        int weekday;  // of a date in January of the first year
        bool late;
        int hour, minute;
        TimeOfDay light;
    } cases[] = {
        {TournKind::AlbriaLeague, 7 /*Wednesday*/, true, 20, 0, TimeOfDay::Night},
        {TournKind::AlbriaLeague, 3 /*Saturday*/, false, 15, 0, TimeOfDay::Day},
        {TournKind::CostaverdeLeague, 4 /*Sunday*/, true, 17, 0, TimeOfDay::Day},
        {TournKind::CostaverdeLeague, 6 /*Tuesday*/, true, 15, 30, TimeOfDay::Day},
        {TournKind::CostaverdeLeague, 6, false, 21, 0, TimeOfDay::Night},
        {TournKind::HochmarkLeague, 3 /*Saturday*/, false, 16, 0, TimeOfDay::Day},
        {TournKind::HochmarkLeague, 3, true, 15, 30, TimeOfDay::Day},
        {TournKind::HochmarkLeague, 4 /*Sunday*/, false, 18, 0, TimeOfDay::Night},
        {TournKind::HochmarkLeague, 7, true, 19, 30, TimeOfDay::Night},
        {TournKind::ValmontLeague, 4, false, 20, 30, TimeOfDay::Night},
        {TournKind::AuseniaLeague, 7, true, 16, 0, TimeOfDay::Day},
        {TournKind::PolderenLeague, 4 /*Sunday*/, true, 14, 30, TimeOfDay::Day},
        {TournKind::PolderenLeague, 3 /*Saturday*/, true, 19, 30, TimeOfDay::Night},
        {TournKind::LusaraLeague, 7, false, 21, 30, TimeOfDay::Night},
        {TournKind::StratheyLeague, 4, true, 16, 0, TimeOfDay::Day},
        {TournKind::SolaraLeague, 4 /*Sunday*/, true, 19, 0, TimeOfDay::Night},
        {TournKind::NorrvikLeague, 3, true, 15, 0, TimeOfDay::Day},
        {TournKind::NorrvikLeague, 7, true, 19, 0, TimeOfDay::Night},
        {TournKind::WestmereLeague, 3, true, 14, 0, TimeOfDay::Day},
        {TournKind::BrevantLeague, 3 /*Saturday*/, false, 20, 0, TimeOfDay::Night},
        {TournKind::BrevantLeague, 4 /*Sunday*/, true, 14, 30, TimeOfDay::Day},
    };
    for (const auto& c : cases) {
        TournFixture fixture = fixtureAt(date(0, kJanuary, c.weekday), 0, 0);
        fixture.light = c.light == TimeOfDay::Day ? TimeOfDay::Night : TimeOfDay::Day;
        TOURN_kickofftime(c.kind, fixture, c.late);
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " on " << c.weekday << " late "
                                        << c.late);
        EXPECT_EQ(std::pair(int{fixture.hour}, int{fixture.minute}), std::pair(c.hour, c.minute));
        EXPECT_EQ(fixture.light, c.light) << "the light follows the hour";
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
        fixture.light = c.light;
        TOURN_kickofftime(TournKind::ChampionsCup, fixture, c.late);
        EXPECT_EQ(std::tuple(int{fixture.hour}, int{fixture.minute}, fixture.light),
                  std::tuple(c.hour, c.minute, c.light));
    }
}

// Each pair is the same two fixtures in the order that the key must give them.
TEST(FixtureKey, OrdersByDateThenTimeThenTheHigherGroupFirst) {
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
        {"group 31 before group 30", fixtureAt(date(0, kMarch, 1), 15, 0, 31), fixtureAt(date(0, kMarch, 1), 15, 0, 30)},
    };
    for (const auto& c : cases) EXPECT_LT(TOURN_fixturekey(c.first), TOURN_fixturekey(c.second)) << c.name;
    // The weekday and the light are no part of the key.
    TournFixture other = cases[0].first;
    other.light = TimeOfDay::Night;
    other.date.weekday = Weekday::Monday;
    EXPECT_EQ(TOURN_fixturekey(other), TOURN_fixturekey(cases[0].first));
}
