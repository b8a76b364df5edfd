// The calendar of a season and the fixtures laid out on it: weekdays, gaps between match days, the rounds of the
// round robin, kick-off times, and the key by which every fixture list is put in date order.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/tournament/calendar.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/queries.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

constexpr TournDate date(int year, int month, int day, Weekday weekday) {
    return {.year = static_cast<uint8_t>(year),
            .month = static_cast<uint8_t>(month),
            .day = static_cast<uint8_t>(day),
            .weekday = weekday};
}

constexpr int kAugust = 7;

}  // namespace

TEST(CalendarRules, WeekdaysOfTheTwoSeasonsAreRight) {
    struct Case {
        const char* name;
        int month, day, year;
        Weekday weekday;
    } cases[] = {
        {"new year's day of the first year", 0, 1, 0, Weekday::Thursday},
        {"the last day of February", 1, 28, 0, Weekday::Saturday},
        {"the first of August of the second year", kAugust, 1, 1, Weekday::Sunday},
        {"the last day of the second year", 11, 31, 1, Weekday::Friday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TOURN_weekday(c.month, c.day, c.year), c.weekday);
    }
}

TEST(CalendarRules, DaysOnCrossIntoTheNextMonthAndYear) {
    struct Case {
        const char* name;
        TournDate from;
        int days;
        TournDate to;
    } cases[] = {
        {"a week on from the 28th of January", date(0, 0, 28, Weekday::Wednesday), 7,
         date(0, 1, 4, Weekday::Wednesday)},
        {"a week on from the 27th of December is next year", date(0, 11, 27, Weekday::Sunday), 7,
         date(1, 0, 3, Weekday::Sunday)},
        {"the last day of a month stays in it", date(0, 0, 24, Weekday::Saturday), 7,
         date(0, 0, 31, Weekday::Saturday)},
        {"February has 28 days", date(0, 1, 28, Weekday::Saturday), 1, date(0, 2, 1, Weekday::Sunday)},
        {"a gap of three days moves the weekday by three", date(1, kAugust, 1, Weekday::Sunday), 3,
         date(1, kAugust, 4, Weekday::Wednesday)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dateAfter(c.from, c.days), c.to);
    }
}

// A custom competition starts on the first Sunday of its month: January to August in the second year.
TEST(CalendarRules, ACustomSeasonStartsOnTheMonthsFirstSunday) {
    struct Case {
        const char* name;
        int month;
        TournDate start;
    } cases[] = {
        {"January is in the second year", 0, date(1, 0, 3, Weekday::Sunday)},
        {"August is the last month of the second year", kAugust, date(1, kAugust, 1, Weekday::Sunday)},
        {"September is the first of the first year", 8, date(0, 8, 6, Weekday::Sunday)},
        {"December", 11, date(0, 11, 6, Weekday::Sunday)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TournCalendar calendar;
        TOURN_startcalendar(calendar, c.month);
        EXPECT_EQ(calendar.live, c.start);
        EXPECT_EQ(calendar.saved, c.start);
    }
}

// The gaps between match days are used in a cycle: the more match days a week, the shorter the gaps.
TEST(CalendarRules, MatchDaysFollowTheGapsInACycle) {
    struct Case {
        const char* name;
        int matchDaysPerWeek;
        std::vector<int> days;  // of August, from Sunday the 1st
    } cases[] = {
        {"one a week", 1, {8, 15}},
        {"two a week", 2, {4, 8, 11}},
        {"three a week", 3, {4, 6, 8, 11}},
        {"four a week", 4, {4, 5, 7, 8, 11}},
        {"five a week", 5, {3, 5, 6, 7, 8, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TournCalendar calendar;
        TOURN_startcalendar(calendar, kAugust);
        for (int day : c.days) {
            TOURN_advancedate(calendar, c.matchDaysPerWeek);
            EXPECT_EQ(calendar.live.day, day);
            EXPECT_EQ(calendar.live.weekday, TOURN_weekday(kAugust, day, 1));
        }
        EXPECT_EQ(calendar.saved, date(1, kAugust, 1, Weekday::Sunday));
    }
}

TEST(CalendarRules, TheSavedDateMovesOnAndTheLiveDateFollows) {
    TournCalendar calendar;
    TOURN_startcalendar(calendar, kAugust);
    TOURN_skiptwoweeks(calendar);
    EXPECT_EQ(calendar.saved, date(1, kAugust, 15, Weekday::Sunday));
    EXPECT_EQ(calendar.live, calendar.saved);

    // After a stage, as many days as the weekday's number: from a Wednesday, three.
    calendar.saved = calendar.live = date(1, kAugust, 4, Weekday::Wednesday);
    TOURN_stagedategap(calendar);
    EXPECT_EQ(calendar.saved, date(1, kAugust, 7, Weekday::Saturday));
    EXPECT_EQ(calendar.live, calendar.saved);

    calendar.live = date(1, 9, 20, Weekday::Wednesday);
    TOURN_restoredate(calendar);
    EXPECT_EQ(calendar.live, calendar.saved);
}

// Rounds are filled by walking the fixed table of pairs; which side of a stored pair is first depends on the table.
TEST(RoundRobinRules, EveryPairMeetsInTheRoundsOfTheTable) {
    struct Case {
        const char* name;
        int teams, meetings;
        std::vector<Pairs> rounds;
    } cases[] = {
        {"four teams", 4, 1, {{{2, 0}, {3, 1}}, {{0, 3}, {1, 2}}, {{2, 3}, {0, 1}}}},
        {"three teams play one pair a round", 3, 1, {{{2, 0}}, {{1, 2}}, {{0, 1}}}},
        {"two meetings take the other table", 4, 2, {{{0, 2}, {3, 1}}, {{0, 3}, {2, 1}}, {{2, 3}, {0, 1}}}},
        {"no meetings take the first table", 4, 0, {{{2, 0}, {3, 1}}, {{0, 3}, {1, 2}}, {{2, 3}, {0, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rounds = planRoundRobin(c.teams, c.meetings);
        ASSERT_EQ(rounds.size(), c.rounds.size());
        for (size_t r = 0; r < rounds.size(); ++r) EXPECT_EQ(rounds[r], c.rounds[r]) << "round " << r;
    }
}

TEST(RoundRobinRules, GreedyRoundsTakeMoreThanTheFewest) {
    const auto six = planRoundRobin(6, 1);
    std::vector<size_t> sizes;
    for (const auto& round : six) sizes.push_back(round.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 2, 3, 2, 3, 2}));
    EXPECT_EQ(planRoundRobin(10, 1).size(), 13u);
}

// A league of four with two meetings, laid out from its calendar's first Sunday.
TEST(RoundRobinRules, TheSecondMeetingTurnsEveryPairRound) {
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::CustomLeague;
    state->competition.stage.format = TournFormat::League;
    state->competition.stage.groupCount = 1;
    auto& group = state->competition.stage.groups[0];
    group.size = 4;
    group.meetings = 2;
    group.teams = {10, 20, 30, 40};
    TOURN_startcalendar(state->calendar, kAugust);
    TOURN_roundrobin(*state, 0);

    const auto& fixtures = state->competition.stage.fixtures;
    ASSERT_EQ(fixtures.size(), 12u);
    EXPECT_EQ(group.fixtureCount, 12);
    // Pairs (0,2) (3,1) | (0,3) (2,1) | (2,3) (0,1): the second of each at home first, then the first.
    const std::pair<TeamId, TeamId> sides[] = {{30, 10}, {20, 40}, {40, 10}, {20, 30}, {40, 30}, {20, 10},
                                               {10, 30}, {40, 20}, {10, 40}, {30, 20}, {30, 40}, {10, 20}};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fixtures[i].home, sides[i].first);
        EXPECT_EQ(fixtures[i].away, sides[i].second);
        EXPECT_EQ(fixtures[i].number, i);
        EXPECT_EQ(fixtures[i].group, 0);
        EXPECT_FALSE(fixtures[i].played);
        EXPECT_FALSE(fixtures[i].user);
        // On a Sunday, a round of two never has a place below the drawn number (0 or 1): all at half past one.
        EXPECT_EQ(fixtures[i].date.weekday, Weekday::Sunday);
        EXPECT_EQ(fixtures[i].hour, 13);
        EXPECT_EQ(fixtures[i].minute, 30);
        EXPECT_EQ(fixtures[i].light, TimeOfDay::Day);
    }
    // A custom league of six match days has one a week; each group starts on the saved date.
    EXPECT_EQ(fixtures[0].date, date(1, kAugust, 1, Weekday::Sunday));
    EXPECT_EQ(fixtures[1].date, fixtures[0].date);
    EXPECT_EQ(fixtures[2].date, date(1, kAugust, 8, Weekday::Sunday));
    EXPECT_EQ(fixtures[4].date, date(1, kAugust, 15, Weekday::Sunday));
    // Reading: a round's end moves to the next round only within a meeting, and the meeting's own gap follows its
    // last round, so every match day is followed by one gap and the second meeting starts a week after the first ends.
    EXPECT_EQ(fixtures[6].date, date(1, kAugust, 22, Weekday::Sunday));
    EXPECT_EQ(fixtures[8].date, date(1, kAugust, 29, Weekday::Sunday));
    EXPECT_EQ(fixtures[10].date, date(1, kAugust + 1, 5, Weekday::Sunday));
}

// A league's kick-off follows its country's custom; the cups' follow the light of the fixture.
TEST(KickOffRules, EachCompetitionKicksOffAtItsOwnHours) {
    constexpr TournDate kTuesday = date(0, kAugust, 4, Weekday::Tuesday);
    constexpr TournDate kWednesday = date(0, kAugust, 5, Weekday::Wednesday);
    constexpr TournDate kSaturday = date(0, kAugust, 8, Weekday::Saturday);
    constexpr TournDate kSunday = date(0, kAugust, 9, Weekday::Sunday);
    struct Case {
        const char* name;
        int kind;
        TournDate date;
        TimeOfDay light;  // of the fixture before; only the cups keep it
        bool late;
        int hour, minute;
        TimeOfDay lightAfter;
    } cases[] = {
        {"kind 4 midweek, the later time is an evening match", 4, kWednesday, TimeOfDay::Day, true, 20, 0,
         TimeOfDay::Night},
        {"kind 4 on a Saturday", 4, kSaturday, TimeOfDay::Night, false, 15, 0, TimeOfDay::Day},
        {"kind 11 on a Sunday", 11, kSunday, TimeOfDay::Day, true, 16, 0, TimeOfDay::Day},
        {"kind 5 at five is still a day match", 5, kSaturday, TimeOfDay::Night, true, 17, 0, TimeOfDay::Day},
        {"kind 5 midweek, the later time is the afternoon", 5, kWednesday, TimeOfDay::Night, true, 15, 30,
         TimeOfDay::Day},
        {"kind 5 midweek, the first time", 5, kWednesday, TimeOfDay::Day, false, 21, 0, TimeOfDay::Night},
        {"kind 6 on a Sunday at six is an evening match", 6, kSunday, TimeOfDay::Day, false, 18, 0, TimeOfDay::Night},
        {"kind 6 on a Saturday", 6, kSaturday, TimeOfDay::Night, true, 15, 30, TimeOfDay::Day},
        {"kind 6 midweek", 6, kWednesday, TimeOfDay::Day, true, 19, 30, TimeOfDay::Night},
        {"kind 7 at half past eight", 7, kSaturday, TimeOfDay::Day, false, 20, 30, TimeOfDay::Night},
        {"kind 8 midweek as at the weekend", 8, kTuesday, TimeOfDay::Night, true, 16, 0, TimeOfDay::Day},
        {"kind 9 on a Sunday", 9, kSunday, TimeOfDay::Night, true, 14, 30, TimeOfDay::Day},
        {"kind 9 on a Saturday", 9, kSaturday, TimeOfDay::Day, true, 19, 30, TimeOfDay::Night},
        {"kind 9 midweek", 9, kWednesday, TimeOfDay::Day, true, 20, 0, TimeOfDay::Night},
        {"kind 10 midweek", 10, kWednesday, TimeOfDay::Day, false, 21, 30, TimeOfDay::Night},
        {"kind 12 on any day", 12, kSunday, TimeOfDay::Day, true, 19, 0, TimeOfDay::Night},
        {"kind 13 at the weekend", 13, kSaturday, TimeOfDay::Night, true, 15, 0, TimeOfDay::Day},
        {"kind 13 midweek", 13, kTuesday, TimeOfDay::Day, false, 18, 0, TimeOfDay::Night},
        {"kind 14 at the weekend", 14, kSaturday, TimeOfDay::Night, true, 14, 0, TimeOfDay::Day},
        {"kind 15 on a Saturday", 15, kSaturday, TimeOfDay::Day, false, 20, 0, TimeOfDay::Night},
        {"kind 15 on a Sunday", 15, kSunday, TimeOfDay::Night, false, 14, 30, TimeOfDay::Day},
        {"a cup's day match, later", 16, kSaturday, TimeOfDay::Day, true, 13, 30, TimeOfDay::Day},
        {"a cup's day match, earlier", 19, kWednesday, TimeOfDay::Day, false, 12, 30, TimeOfDay::Day},
        {"a cup's evening match, earlier", 17, kWednesday, TimeOfDay::Night, false, 19, 0, TimeOfDay::Night},
        {"a cup's evening match, later", 18, kSunday, TimeOfDay::Night, true, 19, 30, TimeOfDay::Night},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TournFixture fixture{.date = c.date, .light = c.light};
        TOURN_kickofftime(static_cast<TournKind>(c.kind), fixture, c.late);
        EXPECT_EQ(fixture.hour, c.hour);
        EXPECT_EQ(fixture.minute, c.minute);
        EXPECT_EQ(fixture.light, c.lightAfter);
    }
}

TEST(FixtureOrderRules, TheDateKeyPacksTheKickOffAndPutsHigherGroupsFirst) {
    TournFixture fixture{.group = 0, .date = date(1, kAugust, 1, Weekday::Sunday), .hour = 15, .minute = 0};
    // 1 << 30, 7 << 26, 1 << 21, 15 << 16 and 31 << 6
    EXPECT_EQ(TOURN_fixturekey(fixture), 1546586048u);
    auto halfPast = fixture;
    halfPast.minute = 30;
    EXPECT_EQ(TOURN_fixturekey(halfPast), 1546586048u + (30u << 11));
    auto groupFive = fixture;
    groupFive.group = 5;
    EXPECT_LT(TOURN_fixturekey(groupFive), TOURN_fixturekey(fixture));
    auto nextYear = fixture;
    nextYear.date = date(2, 0, 1, Weekday::Saturday);
    EXPECT_GT(TOURN_fixturekey(nextYear), TOURN_fixturekey(halfPast));
}

TEST(FixtureOrderRules, TheStagesFixturesAreListedByKickOff) {
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::CustomCup;
    auto& stage = state->competition.stage;
    stage.format = TournFormat::Groups;
    stage.groupCount = 6;
    const TournDate sunday = date(1, kAugust, 1, Weekday::Sunday);
    const TournDate monday = date(1, kAugust, 2, Weekday::Monday);
    // Group 0: a Monday match and a Sunday one; group 5: the same Sunday at the same time.
    stage.fixtures = {{.home = 1, .away = 2, .number = 0, .group = 0, .date = monday, .hour = 19},
                      {.home = 3, .away = 4, .number = 1, .group = 0, .date = sunday, .hour = 19},
                      {.home = 5, .away = 6, .number = 0, .group = 5, .date = sunday, .hour = 19},
                      {.home = 7, .away = 8, .number = 1, .group = 5, .date = sunday, .hour = 12}};
    stage.groups[0].firstFixture = 0;
    stage.groups[0].fixtureCount = 2;
    stage.groups[5].firstFixture = 2;
    stage.groups[5].fixtureCount = 2;
    TOURN_sortdates(*state);
    ASSERT_EQ(stage.dateOrder.size(), 4u);
    const TeamId homes[] = {7, 5, 3, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TOURN_fixture(*state, i).home, homes[i]) << i;
}
