// The calendar of a season and the fixtures laid out on it: weekdays, gaps between match days, the rounds of the
// round robin and who is at home in them, kick-off times and the draws that split them, a stage's groups readied for
// their fixtures (the shuffle of their slots, their first tables, a template's fixtures), and the key by which every
// fixture list is put in date order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "game/data/tournament/calendar.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/templates.h"
#include "game/data/tournament/tournament.h"
#include "tests/support/started_library.h"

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
        {"the last day of the first year", 11, 31, 0, Weekday::Thursday},
        {"new year's day of the second year", 0, 1, 1, Weekday::Friday},
        {"the fourth of March", 2, 4, 0, Weekday::Wednesday},
        {"a Wednesday in September", 8, 9, 0, Weekday::Wednesday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TOURN_weekday(c.month, c.day, c.year), c.weekday);
    }
    // Reading: the list of first Sundays gives the 7th for September of the second year, which the weekday rule makes
    // a Tuesday; the rule gives the 5th. No season starts then (September starts in the first year), so the rule wins.
    constexpr int kFirstSundays[2][12] = {{4, 1, 1, 5, 3, 7, 5, 2, 6, 4, 1, 6}, {3, 7, 7, 4, 2, 6, 4, 1, 5, 3, 7, 5}};
    for (int year = 0; year < 2; ++year) {
        for (int month = 0; month < 12; ++month) {
            EXPECT_EQ(TOURN_weekday(month, kFirstSundays[year][month], year), Weekday::Sunday) << year << " " << month;
        }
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
        {"the 27th of February is followed by the 28th", date(0, 1, 27, Weekday::Friday), 1,
         date(0, 1, 28, Weekday::Saturday)},
        {"two weeks on from the last of April", date(0, 3, 30, Weekday::Thursday), 14,
         date(0, 4, 14, Weekday::Thursday)},
        {"a week past the month's last day", date(0, 0, 25, Weekday::Sunday), 7, date(0, 1, 1, Weekday::Sunday)},
        {"the weekday wraps past Saturday", date(0, 8, 12, Weekday::Saturday), 3, date(0, 8, 15, Weekday::Tuesday)},
        {"no days on is the same day", date(1, kAugust, 31, Weekday::Tuesday), 0,
         date(1, kAugust, 31, Weekday::Tuesday)},
        {"six days on from the last of January", date(0, 0, 31, Weekday::Saturday), 6, date(0, 1, 6, Weekday::Friday)},
        {"a date keeps its year in two bits: the fourth year runs on into the first", date(3, 11, 27, Weekday::Sunday),
         7, date(0, 0, 3, Weekday::Sunday)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dateAfter(c.from, c.days), c.to);
    }
    constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 0; month < 12; ++month) {
        SCOPED_TRACE(month);
        const TournDate next = month == 11 ? date(1, 0, 1, Weekday::Monday) : date(0, month + 1, 1, Weekday::Monday);
        EXPECT_EQ(dateAfter(date(0, month, kLengths[month], Weekday::Sunday), 1), next) << "the month's last day";
        EXPECT_EQ(dateAfter(date(0, month, kLengths[month] - 1, Weekday::Sunday), 1),
                  date(0, month, kLengths[month], Weekday::Monday))
            << "the day before it";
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
        TOURN_restoredate(calendar);
        TOURN_advancedate(calendar, c.matchDaysPerWeek);
        EXPECT_EQ(calendar.live.day, c.days[0]) << "restoring the date starts the gaps again";
    }
}

TEST(CalendarRules, TheSavedDateMovesOnAndTheLiveDateFollows) {
    TournCalendar calendar;
    TOURN_startcalendar(calendar, kAugust);
    TOURN_skiptwoweeks(calendar);
    EXPECT_EQ(calendar.saved, date(1, kAugust, 15, Weekday::Sunday));
    EXPECT_EQ(calendar.live, calendar.saved);
    // Two weeks on from the saved date, not from the live one a match day later.
    TOURN_advancedate(calendar, 1);
    TOURN_skiptwoweeks(calendar);
    EXPECT_EQ(calendar.saved, date(1, kAugust, 29, Weekday::Sunday));
    EXPECT_EQ(calendar.live, calendar.saved);

    // After a stage, as many days as the weekday's number: from a Wednesday, three.
    calendar.saved = calendar.live = date(1, kAugust, 4, Weekday::Wednesday);
    TOURN_stagedategap(calendar);
    EXPECT_EQ(calendar.saved, date(1, kAugust, 7, Weekday::Saturday));
    EXPECT_EQ(calendar.live, calendar.saved);

    calendar.live = date(1, 9, 20, Weekday::Wednesday);
    TOURN_restoredate(calendar);
    EXPECT_EQ(calendar.live, calendar.saved);

    // Reading: the gap after a stage is counted from the stage's last match day, not from the saved date. The saved
    // date is the stage's first day, a Sunday (the calendar starts on one and knock-out rounds move it on by whole
    // weeks), so counted from it the gap would always be nought days and every group of the next stage, which starts
    // on the saved date, would be dated back to the day this stage began: the player's fixture list would show the
    // next stage's matches before this one's last.
    TOURN_startcalendar(calendar, 8);
    TOURN_skiptwoweeks(calendar);
    ASSERT_EQ(calendar.saved, date(0, 8, 20, Weekday::Sunday));
    TOURN_advancedate(calendar, 3);
    TOURN_advancedate(calendar, 3);
    ASSERT_EQ(calendar.live, date(0, 8, 25, Weekday::Friday));
    TOURN_stagedategap(calendar);
    EXPECT_EQ(calendar.live, date(0, 8, 30, Weekday::Wednesday));
    EXPECT_EQ(calendar.saved, calendar.live);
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

// A round takes every pair that still fits, so six teams need six rounds of 3, 2, 3, 2, 3 and 2 pairs and ten need
// thirteen; the second table, walked the same way, needs as many.
TEST(RoundRobinRules, GreedyRoundsTakeMoreThanTheFewest) {
    std::vector<size_t> sizes;
    for (const auto& round : planRoundRobin(6, 1)) sizes.push_back(round.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 2, 3, 2, 3, 2}));
    const struct {
        const char* name;
        int teams, meetings;
        size_t rounds;
    } cases[] = {
        {"ten teams", 10, 1, 13},
        {"three teams meeting twice", 3, 2, 3},
        {"six teams meeting twice", 6, 2, 6},
        {"ten teams meeting twice", 10, 2, 13},
    };
    for (const auto& c : cases) EXPECT_EQ(planRoundRobin(c.teams, c.meetings).size(), c.rounds) << c.name;
}

// Table A stores a pair lower slot first when the two add up to an odd number; table B when the lower slot is one of
// 0, 2, 4, 6, 9, 11, 13, 16, 18, 20, 22, 24, 26, 28 and 30. The first of a stored pair plays away in the first meeting.
TEST(RoundRobinRules, EachPairIsStoredTheWayRoundItsTableSays) {
    constexpr std::array kLowerFirstWhenMeetingTwice = {0, 2, 4, 6, 9, 11, 13, 16, 18, 20, 22, 24, 26, 28, 30};
    for (const int meetings : {1, 2}) {
        SCOPED_TRACE(meetings);
        int pairs = 0;
        for (const auto& round : planRoundRobin(32, meetings)) {
            for (const auto& [first, second] : round) {
                const int lower = std::min(first, second);
                const bool lowerFirst = meetings == 1 ? (first + second) % 2 == 1
                                                      : std::ranges::count(kLowerFirstWhenMeetingTwice, lower) == 1;
                EXPECT_EQ(first == lower, lowerFirst) << first << "-" << second;
                ++pairs;
            }
        }
        EXPECT_EQ(pairs, 32 * 31 / 2) << "every pair of 32 slots meets once";
    }
}

// A league of four with two meetings, laid out from its calendar's first Sunday.
// Only this case shows the table of an even number of meetings laid out, both meetings' sides, and their dates.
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
        EXPECT_EQ(fixtures[i].date.weekday, Weekday::Sunday);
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

namespace {

// 1998: 1 January is a Thursday, so the 4th is a Sunday and the 5th a Monday.
constexpr TournDate kSunday4January{.year = 0, .month = 0, .day = 4, .weekday = Weekday::Sunday};
constexpr TournDate kMonday5January{.year = 0, .month = 0, .day = 5, .weekday = Weekday::Monday};

struct RoundRobinGroup {
    StartedMemory memory;
    TMCUP state;

    RoundRobinGroup(TournKind kind, int teams, int meetings, TournDate start = kSunday4January) {
        state.kind = kind;
        state.competition.stage.format = TournFormat::Groups;
        state.competition.stage.groupCount = 1;
        TournGroup& group = state.competition.stage.groups[0];
        group.size = teams;
        group.meetings = meetings;
        group.teams.resize(static_cast<size_t>(teams));
        std::iota(group.teams.begin(), group.teams.end(), TeamId{101});  // slot i holds team 101 + i
        state.calendar.saved = start;
        state.calendar.live = kMonday5January;  // the round robin starts from the saved date, never from this
        state.random = {1, 2, 3, 4, 5, 6};
    }

    // A generator state whose next draw leaves `remainder` when divided by `divisor`.
    void firstDrawLeaving(int remainder, int divisor) {
        for (uint16_t seed = 1; seed < 5000; ++seed) {
            TMCUP probe;
            probe.random = {seed, 7, 11, 13, 17, 19};
            const TournRandomState start = probe.random;
            if (TOURN_random(probe) % divisor == remainder) {
                state.random = start;
                return;
            }
        }
        FAIL() << "no seed gives that draw";
    }

    const std::vector<TournFixture>& play() {
        TOURN_roundrobin(state, 0);
        return state.competition.stage.fixtures;
    }
};

TeamId slotTeam(int slot) {
    return static_cast<TeamId>(101 + slot);
}

}  // namespace

// Table A for four teams gives the rounds (2-0, 3-1), (0-3, 1-2), (2-3, 0-1); in the first meeting the second slot of
// each pair is at home, in the second the first.
// Only this case shows the table of a single meeting laid out, with its sides.
TEST(RoundRobinRules, FourTeamsMeetInTheTablesRoundsWithTheSecondSlotAtHomeFirst) {
    RoundRobinGroup group(TournKind::CustomLeague, 4, 1);
    const auto& fixtures = group.play();
    constexpr int kHomeAway[6][2] = {{0, 2}, {1, 3}, {3, 0}, {2, 1}, {3, 2}, {1, 0}};
    ASSERT_EQ(fixtures.size(), 6u);
    for (size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fixtures[i].home, slotTeam(kHomeAway[i][0]));
        EXPECT_EQ(fixtures[i].away, slotTeam(kHomeAway[i][1]));
        EXPECT_EQ(fixtures[i].number, i) << "numbered within the group from 0";
        EXPECT_EQ(fixtures[i].group, 0);
    }
    EXPECT_EQ(group.state.competition.stage.groups[0].fixtureCount, 6);
}

// Table B stores (0, 1) as it stands, as 0 is one of its listed slots: slot 1 is at home in the even meetings.
TEST(RoundRobinRules, TwoMeetingsTurnTheHomeSideRound) {
    RoundRobinGroup group(TournKind::CustomLeague, 2, 3);
    const auto& fixtures = group.play();
    ASSERT_EQ(fixtures.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(fixtures[k].home, slotTeam(k % 2 == 0 ? 1 : 0));
        EXPECT_EQ(fixtures[k].away, slotTeam(k % 2 == 0 ? 0 : 1));
        EXPECT_EQ(fixtures[k].number, k);
    }
}

// The days between match days come from the gap table of ceil(match days / 40) for a custom cup, of ceil(match days /
// 46) for a custom league, and of 1 in a knock-out stage: table 1 is [7], table 2 [3, 4], table 3 [3, 2, 2]. With two
// teams every meeting is one match day.
TEST(RoundRobinRules, TheGapBetweenMatchDaysFollowsTheNumberOfMatchDays) {
    constexpr struct {
        const char* name;
        TournKind kind;
        TournFormat format;
        int meetings;
        int secondDay, thirdDay;  // of January
        Weekday secondWeekday;
    } kCases[] = {
        {"a cup of 40 match days plays weekly", TournKind::CustomCup, TournFormat::Groups, 40, 11, 18, Weekday::Sunday},
        {"a cup of 41 plays twice a week", TournKind::CustomCup, TournFormat::Groups, 41, 7, 11, Weekday::Wednesday},
        {"a league of 46 plays weekly", TournKind::CustomLeague, TournFormat::Groups, 46, 11, 18, Weekday::Sunday},
        {"a league of 47 plays twice a week", TournKind::CustomLeague, TournFormat::Groups, 47, 7, 11,
         Weekday::Wednesday},
        {"a league of 92 still plays twice a week", TournKind::CustomLeague, TournFormat::Groups, 92, 7, 11,
         Weekday::Wednesday},
        {"a league of 93 plays three times a week", TournKind::CustomLeague, TournFormat::Groups, 93, 7, 9,
         Weekday::Wednesday},
        {"a knock-out stage plays weekly however long", TournKind::CustomCup, TournFormat::KnockOut, 41, 11, 18,
         Weekday::Sunday},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RoundRobinGroup group(c.kind, 2, c.meetings);
        group.state.competition.stage.format = c.format;
        const auto& fixtures = group.play();
        ASSERT_EQ(fixtures.size(), static_cast<size_t>(c.meetings));
        EXPECT_EQ(fixtures[0].date, kSunday4January) << "every group starts on the saved date";
        EXPECT_EQ(fixtures[1].date.day, c.secondDay);
        EXPECT_EQ(fixtures[1].date.weekday, c.secondWeekday);
        EXPECT_EQ(fixtures[2].date.day, c.thirdDay);
        EXPECT_EQ(fixtures[1].date.month, 0);
    }
}

// Six teams give rounds of 3, 2, 3, 2, 3 and 2 pairs: a new date after each round, 7 days on for a league of 6 match
// days.
// Only this case shows rounds of unequal size each taking one date, and the dates running into the next month.
TEST(RoundRobinRules, EachRoundIsOneMatchDay) {
    RoundRobinGroup group(TournKind::CustomLeague, 6, 1);
    const auto& fixtures = group.play();
    ASSERT_EQ(fixtures.size(), 15u);
    constexpr int kDays[15] = {4, 4, 4, 11, 11, 18, 18, 18, 25, 25, 1, 1, 1, 8, 8};
    for (size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fixtures[i].date.day, kDays[i]);
        EXPECT_EQ(fixtures[i].date.month, i < 10 ? 0 : 1);
        EXPECT_EQ(fixtures[i].date.weekday, Weekday::Sunday);
    }
}

// One draw at the start of every meeting and one at every new round within it: six rounds make six draws a meeting.
TEST(RoundRobinRules, DrawsOnceForEveryRoundOfEveryMeeting) {
    constexpr struct {
        const char* name;
        int teams, meetings, draws;
    } kCases[] = {
        {"six teams once", 6, 1, 6},
        {"three teams twice", 3, 2, 6},
        {"two teams five times", 2, 5, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RoundRobinGroup group(TournKind::CustomLeague, c.teams, c.meetings);
        TMCUP expected;
        expected.random = group.state.random;
        for (int i = 0; i < c.draws; ++i) {
            TOURN_random(expected);
        }
        TMCUP oneLess;
        oneLess.random = group.state.random;
        for (int i = 0; i < c.draws - 1; ++i) {
            TOURN_random(oneLess);
        }
        group.play();
        EXPECT_EQ(group.state.random, expected.random);
        EXPECT_NE(group.state.random, oneLess.random);
    }
}

// The round's first draw s (mod the pairs of round 0) splits it: on a Sunday the first s - 1 matches are at 12:30 and
// the rest at 13:30, or at 19:00 in the evening when s is above 7; on other days, and in a final, the first s - 1 at
// 19:00 and the rest at 19:30, all in the evening.
TEST(RoundRobinRules, TheRoundsDrawSplitsItsKickOffTimes) {
    struct KickOff {
        int hour, minute;
        TimeOfDay light;
    };
    constexpr KickOff k1230{12, 30, TimeOfDay::Day};
    constexpr KickOff k1330{13, 30, TimeOfDay::Day};
    constexpr KickOff k1900{19, 0, TimeOfDay::Night};
    constexpr KickOff k1930{19, 30, TimeOfDay::Night};
    struct Case {
        const char* name;
        int teams, s;
        TournDate start;
        TournRound round;
        std::vector<KickOff> firstRound;
    };
    const Case kCases[] = {
        {"a Sunday with s 2", 6, 2, kSunday4January, TournRound::None, {k1230, k1330, k1330}},
        {"a Sunday with s 0", 6, 0, kSunday4January, TournRound::None, {k1330, k1330, k1330}},
        {"a Sunday with s 1", 6, 1, kSunday4January, TournRound::None, {k1330, k1330, k1330}},
        {"a Monday with s 2", 6, 2, kMonday5January, TournRound::None, {k1900, k1930, k1930}},
        {"a Monday with s 0", 6, 0, kMonday5January, TournRound::None, {k1930, k1930, k1930}},
        {"a final on a Sunday", 6, 2, kSunday4January, TournRound::Final, {k1900, k1930, k1930}},
        {"a semi-final on a Sunday", 6, 2, kSunday4January, TournRound::SemiFinal, {k1230, k1330, k1330}},
        // Twenty teams: round 0 is (0,2), (1,3), (4,5) ... (18,19), ten pairs.
        {"a Sunday with s 7 of ten",
         20,
         7,
         kSunday4January,
         TournRound::None,
         {k1230, k1230, k1230, k1230, k1230, k1230, k1330, k1330, k1330, k1330}},
        {"a Sunday with s 8 of ten has evening matches",
         20,
         8,
         kSunday4January,
         TournRound::None,
         {k1230, k1230, k1230, k1230, k1230, k1230, k1230, k1900, k1900, k1900}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RoundRobinGroup group(TournKind::CustomLeague, c.teams, 1, c.start);
        group.state.competition.stage.groups[0].round = c.round;
        group.firstDrawLeaving(c.s, c.teams / 2);
        const auto& fixtures = group.play();
        ASSERT_GE(fixtures.size(), c.firstRound.size());
        for (size_t i = 0; i < c.firstRound.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(fixtures[i].hour, c.firstRound[i].hour);
            EXPECT_EQ(fixtures[i].minute, c.firstRound[i].minute);
            EXPECT_EQ(fixtures[i].light, c.firstRound[i].light);
            EXPECT_EQ(fixtures[i].date, c.start);
        }
    }
}

// The light a kick-off gives: a league's day match up to five o'clock and its evening match from six; the cups keep
// the light of the fixture and take their hour from it. The leagues' hours themselves are the grid below.
TEST(KickOffRules, EachKickOffGivesTheLightOfItsHour) {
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
        {"kind 5 at five is still a day match", 5, kSaturday, TimeOfDay::Night, true, 17, 0, TimeOfDay::Day},
        {"kind 5 midweek, the later time is the afternoon", 5, kWednesday, TimeOfDay::Night, true, 15, 30,
         TimeOfDay::Day},
        {"kind 6 on a Sunday at six is an evening match", 6, kSunday, TimeOfDay::Day, false, 18, 0, TimeOfDay::Night},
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

// Every league on Saturday, Sunday and each midweek day, with the drawn bit 0 and 1.
TEST(KickOffRules, EveryLeagueKicksOffAtItsHoursOnEveryDay) {
    constexpr struct {
        int kind;
        std::array<int, 6> times;  // as on a clock: Saturday, Sunday and midweek, each for the bit 0 and 1
    } kCases[] = {
        {4, {1500, 1600, 1500, 1600, 1900, 2000}},  {5, {1600, 1700, 1600, 1700, 2100, 1530}},
        {6, {1600, 1530, 1800, 1900, 2000, 1930}},  {7, {2030, 2030, 2030, 2030, 2030, 2030}},
        {8, {1500, 1600, 1500, 1600, 1500, 1600}},  {9, {2000, 1930, 1430, 1430, 2000, 2000}},
        {10, {1500, 1600, 1500, 1600, 2130, 2130}}, {11, {1500, 1600, 1500, 1600, 1900, 2000}},
        {12, {1800, 1900, 1800, 1900, 1800, 1900}}, {13, {1500, 1500, 1500, 1500, 1800, 1900}},
        {14, {1300, 1400, 1300, 1400, 1900, 2000}}, {15, {2000, 2000, 1430, 1430, 2000, 2000}},
    };
    // August of the first year: the 8th is a Saturday, the 9th a Sunday, the 10th to the 14th midweek.
    constexpr Weekday kWeekdays[] = {Weekday::Saturday,  Weekday::Sunday,   Weekday::Monday, Weekday::Tuesday,
                                     Weekday::Wednesday, Weekday::Thursday, Weekday::Friday};
    for (const auto& c : kCases) {
        for (int day = 8; day <= 14; ++day) {
            const int column = day == 8 ? 0 : day == 9 ? 2 : 4;
            for (const bool late : {false, true}) {
                SCOPED_TRACE(testing::Message() << "kind " << c.kind << " day " << day << " late " << late);
                TournFixture fixture{.date = date(0, kAugust, day, kWeekdays[day - 8])};
                TOURN_kickofftime(static_cast<TournKind>(c.kind), fixture, late);
                const int time = c.times[column + late];
                EXPECT_EQ(std::pair(int{fixture.hour}, int{fixture.minute}), std::pair(time / 100, time % 100));
            }
        }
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

// Each pair is two fixtures in the order that the key must give them: each field outranks every field below it.
TEST(FixtureOrderRules, EachFieldOfTheKeyOutranksTheFieldsBelowIt) {
    const auto at = [](int year, int month, int day, int hour, int minute, int group) {
        return TournFixture{.group = static_cast<uint8_t>(group),
                            .date = date(year, month, day, Weekday::Sunday),
                            .hour = static_cast<uint8_t>(hour),
                            .minute = static_cast<uint8_t>(minute)};
    };
    const struct {
        const char* name;
        TournFixture first, second;
    } cases[] = {
        {"the last month of a year before the first of the next", at(0, 11, 31, 23, 59, 0), at(1, 0, 1, 0, 0, 0)},
        {"the last day of a month before the first of the next", at(0, 0, 31, 23, 59, 0), at(0, 1, 1, 0, 0, 0)},
        {"the last kick-off of a day before the first of the next", at(0, 2, 1, 23, 59, 31), at(0, 2, 2, 0, 0, 0)},
        {"half past before the next hour", at(0, 2, 1, 14, 30, 0), at(0, 2, 1, 15, 0, 31)},
        {"a minute earlier before any group", at(0, 2, 1, 15, 0, 0), at(0, 2, 1, 15, 1, 31)},
        {"group 5 before group 0 at the same kick-off", at(0, 2, 1, 15, 0, 5), at(0, 2, 1, 15, 0, 0)},
        {"group 31 before group 30", at(0, 2, 1, 15, 0, 31), at(0, 2, 1, 15, 0, 30)},
    };
    for (const auto& c : cases) EXPECT_LT(TOURN_fixturekey(c.first), TOURN_fixturekey(c.second)) << c.name;
    TournFixture other = cases[0].first;
    other.light = TimeOfDay::Night;
    other.date.weekday = Weekday::Monday;
    EXPECT_EQ(TOURN_fixturekey(other), TOURN_fixturekey(cases[0].first)) << "the weekday and light are no part of it";
}

// Only this case shows the order that the date sort gives; the progress calls are the date sort's other case.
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

// In a knock-out stage the date order lists only the ties whose teams are known; in a stage of groups, every group,
// though no group of one is ever marked as a drawn tie.
TEST(FixtureOrderRules, AKnockOutListsOnlyItsDrawnTies) {
    constexpr struct {
        const char* name;
        TournFormat format;
        std::array<int, 3> homes;  // in date order; 0 for none
    } kCases[] = {
        {"a knock-out leaves out a tie not yet drawn", TournFormat::KnockOut, {3, 1, 0}},
        {"a stage of groups lists every group", TournFormat::Groups, {5, 3, 1}},
    };
    const TournDate sunday = date(1, kAugust, 1, Weekday::Sunday);
    const TournDate monday = date(1, kAugust, 2, Weekday::Monday);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<TMCUP>();
        state->kind = TournKind::CustomCup;
        auto& stage = state->competition.stage;
        stage.format = c.format;
        stage.groupCount = 2;
        // Tie 0 is drawn and plays on the Sunday and Monday; tie 1's fixture, earlier than both, belongs to no drawn
        // tie.
        stage.fixtures = {{.home = 1, .away = 2, .number = 0, .group = 0, .date = monday, .hour = 19},
                          {.home = 3, .away = 4, .number = 1, .group = 0, .date = sunday, .hour = 19},
                          {.home = 5, .away = 6, .number = 0, .group = 1, .date = sunday, .hour = 12}};
        stage.groups[0].active = c.format == TournFormat::KnockOut;
        stage.groups[0].fixtureCount = 2;
        stage.groups[1].firstFixture = 2;
        stage.groups[1].fixtureCount = 1;
        TOURN_sortdates(*state);
        std::array<int, 3> homes{};
        for (int i = 0; i < TOURN_fixturecount(*state); ++i) homes[i] = TOURN_fixture(*state, i).home;
        EXPECT_EQ(homes, c.homes);
    }
}

namespace {

// The first generator state from which the draws that follow satisfy `wanted`.
TournRandomState seedWhere(const std::function<bool(TMCUP&)>& wanted) {
    for (uint16_t low = 1; low < 400; ++low) {
        for (uint16_t high = 1; high < 400; ++high) {
            TMCUP probe;
            probe.random = {low, 40503, 7, 52429, static_cast<uint16_t>(high * 163), 31};
            const TournRandomState start = probe.random;
            if (wanted(probe)) {
                return start;
            }
        }
    }
    ADD_FAILURE() << "no seed gives those draws";
    return {};
}

TournRandomState afterDraws(TournRandomState random, int draws) {
    TMCUP probe;
    probe.random = random;
    for (int i = 0; i < draws; ++i) {
        TOURN_random(probe);
    }
    return probe.random;
}

TournGroup groupOf(std::vector<TeamId> teams) {
    TournGroup group;
    group.size = static_cast<int>(teams.size());
    group.teams = std::move(teams);
    return group;
}

int callbacks = 0;
void countCallback() {
    ++callbacks;
}

// The date order as the first call of the hook finds it.
const TMCUP* sorting = nullptr;
std::vector<int> orderAtFirstCall;
void keepTheFirstOrder() {
    if (orderAtFirstCall.empty()) orderAtFirstCall = sorting->competition.stage.dateOrder;
}

// Fixtures of one group on one day, numbered by their index but for the given numbers.
TMCUP sameDayFixtures(int count, std::initializer_list<std::pair<int, uint16_t>> numbers) {
    TMCUP state;
    TournStage& stage = state.competition.stage;
    stage.format = TournFormat::League;
    stage.groupCount = 1;
    stage.groups[0].fixtureCount = count;
    for (int i = 0; i < count; ++i) {
        TournFixture fixture;
        fixture.number = static_cast<uint16_t>(i);
        fixture.date = TournDate{.year = 0, .month = 8, .day = 1};
        fixture.hour = 15;
        stage.fixtures.push_back(fixture);
    }
    for (const auto& [index, number] : numbers) stage.fixtures[index].number = number;
    return state;
}

}  // namespace

// One draw r, then r and 63 swaps, each of two draws: slot (draw and 127) mod size with slot (draw and 255) mod size.
TEST(StageBuildingRules, TheSlotsAreMixedByAsManySwapsAsTheFirstDrawSays) {
    StartedMemory memory;
    {
        SCOPED_TRACE("r and 63 = 0: no swap, one draw");
        TMCUP state;
        state.random = seedWhere([](TMCUP& p) { return (TOURN_random(p) & 63) == 0 && p.random[0] != 0; });
        const TournRandomState start = state.random;
        TournGroup group = groupOf({101, 102, 103, 104, 105, 106});
        TOURN_mixslots(state, group);
        EXPECT_EQ(group.teams, (std::vector<TeamId>{101, 102, 103, 104, 105, 106}));
        EXPECT_EQ(state.random, afterDraws(start, 1));
    }
    {
        // r is 65 or more, so that r itself would give other swaps; the draws are 128 and 256 or more, so that without
        // their masks they would name other slots.
        SCOPED_TRACE("r and 63 = 1: one swap of slots 0 and 5, three draws");
        TMCUP state;
        state.random = seedWhere([](TMCUP& p) {
            const uint16_t r = TOURN_random(p);
            const uint16_t first = TOURN_random(p);
            const uint16_t second = TOURN_random(p);
            return (r & 63) == 1 && r >= 64 && first >= 128 && (first & 127) % 6 == 0 && first % 6 != 0 &&
                   second >= 256 && (second & 255) % 6 == 5 && second % 6 != 5;
        });
        const TournRandomState start = state.random;
        TournGroup group = groupOf({101, 102, 103, 104, 105, 106});
        TOURN_mixslots(state, group);
        EXPECT_EQ(group.teams, (std::vector<TeamId>{106, 102, 103, 104, 105, 101}));
        EXPECT_EQ(state.random, afterDraws(start, 3));
    }
    {
        // From the counter word alone the draws are 2, 13, 49, 140 and 336: slots 13 mod 5 = 3 and 49 mod 5 = 4, then
        // (140 and 127) mod 5 = 2 and (336 and 255) mod 5 = 0.
        SCOPED_TRACE("r = 2: both swaps made, in turn, five draws");
        TMCUP state;
        state.random = {0, 0, 0, 0, 0, 2};
        TournGroup group = groupOf({1, 2, 3, 4, 5});
        TOURN_mixslots(state, group);
        EXPECT_EQ(group.teams, (std::vector<TeamId>{3, 2, 1, 5, 4}));
        EXPECT_EQ(state.random, afterDraws({0, 0, 0, 0, 0, 2}, 5));
    }
    {
        // r and 31 would give none, and r unmasked more than 63.
        SCOPED_TRACE("r and 63 = 32: 32 swaps, 65 draws");
        TMCUP state;
        state.random = seedWhere([](TMCUP& p) {
            const uint16_t r = TOURN_random(p);
            return (r & 63) == 32 && r >= 64;
        });
        const TournRandomState start = state.random;
        TournGroup group = groupOf({101, 102, 103, 104, 105, 106});
        TOURN_mixslots(state, group);
        EXPECT_EQ(state.random, afterDraws(start, 65));
        EXPECT_TRUE(std::ranges::is_permutation(group.teams, std::vector<TeamId>{101, 102, 103, 104, 105, 106}));
    }
    // Reading: a group of six slots holding four teams keeps its teams in the first four. A swap with an empty slot
    // spends its two draws, as every swap does, and moves nobody, so that no gap opens among the teams; the slots are
    // still drawn modulo the group's size.
    const auto oneSwap = [](int firstSlot, int secondSlot) {
        return seedWhere([=](TMCUP& p) {
            const uint16_t r = TOURN_random(p);
            const uint16_t first = TOURN_random(p);
            const uint16_t second = TOURN_random(p);
            return (r & 63) == 1 && (first & 127) % 6 == firstSlot && (second & 255) % 6 == secondSlot;
        });
    };
    constexpr struct {
        const char* name;
        int firstSlot, secondSlot;
        TeamId after[4];
    } kShortGroupCases[] = {
        {"a swap of two filled slots of a short group", 0, 3, {104, 102, 103, 101}},
        {"a swap with an empty slot moves nobody", 0, 5, {101, 102, 103, 104}},
        {"nor one from an empty slot", 4, 1, {101, 102, 103, 104}},
    };
    for (const auto& c : kShortGroupCases) {
        SCOPED_TRACE(c.name);
        TMCUP state;
        state.random = oneSwap(c.firstSlot, c.secondSlot);
        const TournRandomState start = state.random;
        TournGroup group = groupOf({101, 102, 103, 104});
        group.size = 6;
        TOURN_mixslots(state, group);
        EXPECT_EQ(group.teams, (std::vector<TeamId>(std::begin(c.after), std::end(c.after))));
        EXPECT_EQ(state.random, afterDraws(start, 3));
    }
}

// The table lists the filled slots' teams by id, each with a zeroed row; the slots keep their order.
TEST(StageBuildingRules, AGroupsFirstTableListsItsTeamsByIdAndLeavesTheSlots) {
    StartedMemory memory;
    TournGroup group = groupOf({105, 102, kNoTeamId, 109});
    group.rows = {{.team = 1, .points = 9}};  // an earlier table goes
    TOURN_inittable(group);
    EXPECT_EQ(group.teams, (std::vector<TeamId>{105, 102, kNoTeamId, 109}));
    ASSERT_EQ(group.rows.size(), 3u);
    EXPECT_EQ(group.rows[0], TournTableRow{.team = 102});
    EXPECT_EQ(group.rows[1], TournTableRow{.team = 105});
    EXPECT_EQ(group.rows[2], TournTableRow{.team = 109});
}

// No competition fills the state's team pool, so a later stage's group that draws from it gains nobody, whatever
// room it has.
TEST(StageBuildingRules, AGroupThatDrawsFromTheEmptyTeamPoolGainsNobody) {
    StartedMemory memory;
    const auto state = std::make_unique<TMCUP>();
    state->random = {0, 0, 0, 0, 0, 2};
    state->competition.currentStage = 1;
    TournStage& stage = state->competition.stage;
    stage.format = TournFormat::League;
    stage.groupCount = 1;
    TournGroup& group = stage.groups[0];
    group = groupOf({101, 102});
    group.size = 4;
    group.meetings = 1;
    group.drawsFromTeamPool = true;
    TOURN_buildfixtures(*state);
    EXPECT_TRUE(std::ranges::is_permutation(group.teams, std::vector<TeamId>{101, 102}));
    EXPECT_TRUE(state->teamPool.empty());
}

// Each template row gives one fixture and one draw b; a cup's day match is at 12:30 when b is even and 13:30 when
// odd, its evening match at 19:00 or 19:30. The fixture takes the slots, date and light of its row.
TEST(StageBuildingRules, ACupTieTakesItsTemplateRowsAndOneDrawEach) {
    StartedMemory memory;
    const auto rows = makeFixtureTemplate(TournTemplate::QualifyingTie, 2, 2);
    ASSERT_EQ(rows.size(), 2u) << "a knock-out tie template has two rows";
    constexpr struct {
        const char* name;
        int firstBit, secondBit;
    } kCases[] = {{"even then odd", 0, 1}, {"odd then even", 1, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TMCUP state;
        state.kind = TournKind::ChampionsCup;
        state.random = seedWhere([&](TMCUP& p) {
            const int first = TOURN_random(p) & 1;
            return first == c.firstBit && (TOURN_random(p) & 1) == c.secondBit;
        });
        const TournRandomState start = state.random;
        TournStage& stage = state.competition.stage;
        stage.format = TournFormat::QualifyingTies;
        stage.usesTemplates = true;
        stage.groupCount = 1;
        TournGroup& tie = stage.groups[0];
        tie = groupOf({201, 202});
        tie.meetings = 2;
        tie.calendar = TournTemplate::QualifyingTie;
        TOURN_templatefixtures(state, 0);
        EXPECT_EQ(state.random, afterDraws(start, 2));
        ASSERT_EQ(stage.fixtures.size(), 2u);
        EXPECT_EQ(tie.fixtureCount, 2);
        const int bits[2] = {c.firstBit, c.secondBit};
        for (const auto& fixture : stage.fixtures) {
            const size_t row = fixture.number;
            SCOPED_TRACE(row);
            ASSERT_LT(row, 2u);
            EXPECT_EQ(fixture.home, tie.teams[rows[row].homeSlot]);
            EXPECT_EQ(fixture.away, tie.teams[rows[row].awaySlot]);
            EXPECT_EQ(fixture.date.day, rows[row].date.day);
            EXPECT_EQ(fixture.date.month, rows[row].date.month);
            EXPECT_EQ(fixture.date.year, rows[row].date.year);
            EXPECT_EQ(fixture.light, rows[row].light);
            EXPECT_FALSE(fixture.user);
            EXPECT_FALSE(fixture.played);
            const bool day = rows[row].light == TimeOfDay::Day;
            EXPECT_EQ(fixture.hour, day ? (bits[row] ? 13 : 12) : 19);
            EXPECT_EQ(fixture.minute, day ? 30 : (bits[row] ? 30 : 0));
        }
        EXPECT_LE(TOURN_fixturekey(stage.fixtures[0]), TOURN_fixturekey(stage.fixtures[1])) << "sorted by date";
    }
}

// The date sort compares every pair once, n(n - 1) / 2 times, and calls the progress hook after every 501.
TEST(StageBuildingRules, TheDateSortCallsTheProgressHookEvery501Comparisons) {
    // 168 fixtures make 28 times 501 comparisons: the last call comes with the last comparison.
    constexpr struct { int fixtures, calls; } kCases[] = {{32, 0}, {33, 1}, {45, 1}, {46, 2}, {168, 28}, {1000, 997}};
    StartedMemory memory;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.fixtures);
        TMCUP state;
        TournStage& stage = state.competition.stage;
        stage.format = TournFormat::League;
        stage.groupCount = 1;
        stage.groups[0].fixtureCount = c.fixtures;
        for (int i = 0; i < c.fixtures; ++i) {
            TournFixture fixture;
            fixture.number = static_cast<uint16_t>(i);
            fixture.date = TournDate{.year = 0, .month = 8, .day = static_cast<uint8_t>(1 + (c.fixtures - i) % 28)};
            fixture.hour = 15;
            stage.fixtures.push_back(fixture);
        }
        callbacks = 0;
        TOURN_sethook(state, countCallback);
        ASSERT_EQ(state.hook, countCallback);
        TOURN_sortdates(state);
        EXPECT_EQ(callbacks, c.calls);
        EXPECT_EQ(stage.dateOrder.size(), static_cast<size_t>(c.fixtures));
    }

    // The first call comes after the 501st comparison, not the 500th. Of 33 fixtures, the first 25 places are compared
    // with every later one in 32 + 31 + ... + 8 = 500 comparisons; the 501st compares the 26th place with the 27th,
    // the only two out of order.
    TMCUP state = sameDayFixtures(33, {{25, 26}, {26, 25}});
    sorting = &state;
    orderAtFirstCall.clear();
    TOURN_sethook(state, keepTheFirstOrder);
    TOURN_sortdates(state);
    ASSERT_EQ(orderAtFirstCall.size(), 33u);
    EXPECT_EQ(orderAtFirstCall[25], 26) << "the 501st comparison has swapped them";
    EXPECT_EQ(orderAtFirstCall[26], 25);
    sorting = nullptr;
}
