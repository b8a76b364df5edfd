// The calendar of a tournament: weekdays of the 1998 season and after, stepping from one match day to the next,
// kick-off times, the date key by which fixtures are ordered, and the rounds that the round robin pairs its teams in.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/tournament/calendar.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/records.h"

namespace {

using enum Weekday;

// Months count from 0 (January) to 11 (December), days from 1, and years from the first one, 1998,
// as year 0. The same numbering runs through every TournDate in these tables, so a row for
// September has month 8.
struct WeekdayCase {
    const char* name;
    int month;
    int day;
    int year;
    // Sunday is 0 and Saturday 6, the numbering the remainder mod 7 gives directly; a sum of 7, as
    // for 3 January of year 1, is therefore a Sunday.
    Weekday expected;
};

// (year + W[month] + day - 1) mod 7, W = 4, 0, 0, 3, 5, 1, 3, 6, 2, 4, 0, 2.
const WeekdayCase kWeekdays[] = {
    {"New Year's Day of the first year is a Thursday", 0, 1, 0, Thursday},  // 0 + 4 + 0 = 4
    {"the last day of February of the first year", 1, 28, 0, Saturday},     // 0 + 0 + 27 = 27, 27 mod 7 = 6
    {"the season's first Saturday", 7, 1, 0, Saturday},                     // 0 + 6 + 0 = 6
    {"a Wednesday in September", 8, 9, 0, Wednesday},                       // 0 + 2 + 8 = 10, 3
    {"the next year starts a day later in the week", 0, 1, 1, Friday},      // 1 + 4 + 0 = 5
    {"the last day of the second year", 11, 31, 1, Friday},                 // 1 + 2 + 30 = 33, 5
    {"the first Sunday of the second year's January", 0, 3, 1, Sunday},     // 1 + 4 + 2 = 7, 0
};

TEST(MatchDayCalendarCases, WeekdayOfADate) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
    // in the message tells which one failed.
    for (const WeekdayCase& c : kWeekdays) EXPECT_EQ(TOURN_weekday(c.month, c.day, c.year), c.expected) << c.name;
}

// Both dates carry their weekday, so a step has to move it along with the day: Saturday plus 3
// days is 6 + 3 = 9, 9 mod 7 = 2, a Tuesday.
struct StepCase {
    const char* name;
    TournDate from;
    int days;
    TournDate expected;
};

// The rows sit on both sides of a month's end. 24 + 7 = 31 has to stay 31 January, where a bare
// remainder by 31 would give day 0, while 25 + 7 = 32 goes over to 1 February. The month that is
// left sets the divisor: 28 + 1 = 29 gives 1 March, and 30 + 1 = 31 gives 1 May.
const StepCase kSteps[] = {
    {"a week within the month", {0, 8, 6, Sunday}, 7, {0, 8, 13, Sunday}},
    {"a week to the month's last day stays in the month", {0, 0, 24, Saturday}, 7, {0, 0, 31, Saturday}},
    {"a week past the month's last day", {0, 0, 25, Sunday}, 7, {0, 1, 1, Sunday}},
    // 28 + 7 = 35, 35 mod 31 = 4.
    {"a week from 28 January is 4 February", {0, 0, 28, Wednesday}, 7, {0, 1, 4, Wednesday}},
    // 27 + 7 = 34, 34 mod 31 = 3, and December gives way to January of the next year.
    {"a week from 27 December is 3 January of the next year", {0, 11, 27, Sunday}, 7, {1, 0, 3, Sunday}},
    {"February has 28 days", {0, 1, 28, Saturday}, 1, {0, 2, 1, Sunday}},
    {"a 30-day month", {0, 3, 30, Thursday}, 1, {0, 4, 1, Friday}},
    {"the weekday wraps past Saturday", {0, 8, 12, Saturday}, 3, {0, 8, 15, Tuesday}},
    {"two weeks", {0, 8, 6, Sunday}, 14, {0, 8, 20, Sunday}},
};

TEST(MatchDayCalendarCases, DateSomeDaysLater) {
    for (const StepCase& c : kSteps) EXPECT_EQ(dateAfter(c.from, c.days), c.expected) << c.name;
}

// The expected day follows from the weekday of the month's first. 1 June of year 1 is 1 + 1 + 0 =
// 2, a Tuesday, so the first Sunday comes five days later, on the 6th; 1 August is 1 + 6 + 0 = 7,
// 7 mod 7 = 0, already a Sunday, so it stays the 1st.
struct StartCase {
    const char* name;
    int month;
    TournDate expected;
};

// January to August belong to the second year, September to December to the first; the day is the month's first
// Sunday in that year.
const StartCase kStarts[] = {
    {"January starts in the second year", 0, {1, 0, 3, Sunday}},
    {"August is the last month of the second year", 7, {1, 7, 1, Sunday}},
    {"June of the second year", 5, {1, 5, 6, Sunday}},
    {"September is the first month of the first year", 8, {0, 8, 6, Sunday}},
    {"December of the first year", 11, {0, 11, 6, Sunday}},
};

TEST(MatchDayCalendarCases, ACustomCompetitionStartsOnTheMonthsFirstSunday) {
    for (const StartCase& c : kStarts) {
        TournCalendar calendar;
        // Starting sets the live and the saved date alike. The match day steps then move the live
        // one, and the saved one remains as the point to return to.
        TOURN_startcalendar(calendar, c.month);
        EXPECT_EQ(calendar.live, c.expected) << c.name;
        EXPECT_EQ(calendar.saved, c.expected) << c.name;
    }
}

struct GapCase {
    const char* name;
    int matchDaysPerWeek;
    // Each list is longer than its cycle of gaps, so the return to the first gap is covered too:
    // with four a week, 6 + 3 + 1 + 2 + 1 = 13 ends the cycle and the fifth step adds 3 again,
    // giving 16. The days all stay within September, which is why the day alone is enough to
    // compare.
    std::vector<int> days;  // the live day after each step, from Sunday 6 September
};

// Gaps: one a week [7], two [3, 4], three [3, 2, 2], four [3, 1, 2, 1], five [2, 2, 1, 1, 1], each used in a cycle.
const GapCase kGaps[] = {
    {"one match day a week", 1, {13, 20, 27}},
    {"two a week: 3 then 4 days", 2, {9, 13, 16, 20}},
    {"three a week: 3, 2, 2 days", 3, {9, 11, 13, 16}},
    {"four a week: 3, 1, 2, 1 days", 4, {9, 10, 12, 13, 16}},
    {"five a week: 2, 2, 1, 1, 1 days", 5, {8, 10, 11, 12, 13, 15}},
};

TEST(MatchDayCalendarCases, MatchDaysFollowTheGapsInACycle) {
    for (const GapCase& c : kGaps) {
        TournCalendar calendar;
        // Month 8 gives Sunday 6 September of year 0, the date the expected days are counted from.
        // Each row gets a new calendar, since the steps change it in place.
        TOURN_startcalendar(calendar, 8);
        std::vector<int> days;
        // The length of the expected list sets the number of steps, so a row can be made longer
        // without touching the test.
        for (size_t step = 0; step < c.days.size(); ++step) {
            TOURN_advancedate(calendar, c.matchDaysPerWeek);
            days.push_back(calendar.live.day);
        }
        EXPECT_EQ(days, c.days) << c.name;
        EXPECT_EQ(calendar.saved, (TournDate{0, 8, 6, Sunday})) << c.name << ": the saved date stays";
    }
}

TEST(MatchDayCalendarCases, TheNextRoundBeginsTwoWeeksOnFromTheSavedDate) {
    TournCalendar calendar;
    TOURN_startcalendar(calendar, 8);
    // This step parts the two dates, live 13 and saved 6, so that the result shows which one is
    // the base: 6 + 14 = 20, whereas counting from the live date would give 27.
    TOURN_advancedate(calendar, 1);
    TOURN_skiptwoweeks(calendar);
    // From the saved 6 September, not from the live 13th.
    EXPECT_EQ(calendar.saved, (TournDate{0, 8, 20, Sunday}));
    EXPECT_EQ(calendar.live, calendar.saved);
}

TEST(MatchDayCalendarCases, TheNextStageBeginsAsManyDaysOnAsTheWeekdaysNumber) {
    TournCalendar calendar;
    // Both dates start equal here, so the expected result does not depend on which of them the gap
    // is counted from. The weekday moves as well: 3 + 3 = 6, a Saturday.
    calendar.saved = calendar.live = {0, 8, 9, Wednesday};
    TOURN_stagedategap(calendar);
    // Wednesday is day 3: 9 + 3 = 12.
    EXPECT_EQ(calendar.saved, (TournDate{0, 8, 12, Saturday}));
    EXPECT_EQ(calendar.live, calendar.saved);
}

// The time follows from the kind, the kind of day (Saturday, Sunday or midweek) and the late bit.
// The rows are picked to show where the leagues differ and do not list every combination.
struct KickOffCase {
    const char* name;
    TournKind kind;
    Weekday weekday;
    TimeOfDay light;  // the template's, which only the cups keep
    // The bit picks the second of two times, which need not be the later one: HochmarkLeague on a
    // Saturday has 16:00 without it and 15:30 with it. Some leagues give the same time for both,
    // such as ValmontLeague with 20:30.
    bool late;
    int hour;
    int minute;
    // In the league rows the light follows from the chosen hour: matches up to 17:00 are day
    // matches, those from 18:00 on evening ones. The Tuesday row that goes in as evening and comes
    // out as day at 15:30 shows that the template's light is overwritten.
    TimeOfDay expectedLight;
};

using enum TournKind;
constexpr TimeOfDay kDay = TimeOfDay::Day;
constexpr TimeOfDay kEvening = TimeOfDay::Night;

const KickOffCase kKickOffs[] = {
    {"first league: Saturday at three", AlbriaLeague, Saturday, kDay, false, 15, 0, kDay},
    {"first league: Sunday, the later time", AlbriaLeague, Sunday, kDay, true, 16, 0, kDay},
    {"first league: midweek at seven", AlbriaLeague, Wednesday, kDay, false, 19, 0, kEvening},
    {"first league: midweek, later, at eight in the evening", AlbriaLeague, Wednesday, kDay, true, 20, 0, kEvening},
    {"the league that shares its times", StratheyLeague, Saturday, kDay, true, 16, 0, kDay},
    {"five o'clock is still a day match", CostaverdeLeague, Saturday, kDay, true, 17, 0, kDay},
    {"midweek at nine", CostaverdeLeague, Tuesday, kDay, false, 21, 0, kEvening},
    {"midweek, later, is an afternoon match", CostaverdeLeague, Tuesday, kEvening, true, 15, 30, kDay},
    {"Sunday at six is an evening match", HochmarkLeague, Sunday, kDay, false, 18, 0, kEvening},
    {"Sunday, later, at seven", HochmarkLeague, Sunday, kDay, true, 19, 0, kEvening},
    {"Saturday at four", HochmarkLeague, Saturday, kDay, false, 16, 0, kDay},
    {"Saturday, the other time, half past three", HochmarkLeague, Saturday, kDay, true, 15, 30, kDay},
    {"midweek, later, half past seven", HochmarkLeague, Thursday, kDay, true, 19, 30, kEvening},
    {"always half past eight, weekend", ValmontLeague, Saturday, kDay, false, 20, 30, kEvening},
    {"always half past eight, midweek", ValmontLeague, Wednesday, kDay, true, 20, 30, kEvening},
    {"the same times midweek as at the weekend", AuseniaLeague, Wednesday, kDay, true, 16, 0, kDay},
    {"Sunday at half past two", PolderenLeague, Sunday, kDay, true, 14, 30, kDay},
    {"Saturday evening at eight", PolderenLeague, Saturday, kDay, false, 20, 0, kEvening},
    {"Saturday evening, the other time", PolderenLeague, Saturday, kDay, true, 19, 30, kEvening},
    {"midweek at eight whatever the bit", PolderenLeague, Wednesday, kDay, true, 20, 0, kEvening},
    {"midweek at half past nine", LusaraLeague, Wednesday, kDay, false, 21, 30, kEvening},
    {"a weekend afternoon, later", LusaraLeague, Saturday, kDay, true, 16, 0, kDay},
    {"six on any day", SolaraLeague, Sunday, kDay, false, 18, 0, kEvening},
    {"seven on any day", SolaraLeague, Wednesday, kDay, true, 19, 0, kEvening},
    {"the weekend at three whatever the bit", NorrvikLeague, Saturday, kDay, true, 15, 0, kDay},
    {"midweek at six", NorrvikLeague, Wednesday, kDay, false, 18, 0, kEvening},
    {"a weekend lunchtime", WestmereLeague, Sunday, kDay, false, 13, 0, kDay},
    {"midweek, later, at eight", WestmereLeague, Wednesday, kDay, true, 20, 0, kEvening},
    {"Sunday at half past two, last league", BrevantLeague, Sunday, kDay, false, 14, 30, kDay},
    {"Saturday at eight", BrevantLeague, Saturday, kDay, true, 20, 0, kEvening},
    {"midweek at eight", BrevantLeague, Wednesday, kDay, false, 20, 0, kEvening},
    // The cups keep the template's light and choose between two times of it.
    {"a cup's day match", ChampionsCup, Wednesday, kDay, false, 12, 30, kDay},
    {"a cup's day match, later", ChampionsCup, Wednesday, kDay, true, 13, 30, kDay},
    {"a cup's evening match", OpenCup, Wednesday, kEvening, false, 19, 0, kEvening},
    {"a cup's evening match, later", PairedCup, Saturday, kEvening, true, 19, 30, kEvening},
    {"the super league's day match, later", SuperLeague, Sunday, kDay, true, 13, 30, kDay},
};

TEST(MatchDayCalendarCases, KickOffTimeOfAFixedFixture) {
    // 1998: 9 September a Wednesday, 12 a Saturday, 13 a Sunday; the other weekdays nearby.
    const auto dateOn = [](Weekday weekday) {
        // With Sunday as 0, 6 + n gives the 7th to the 12th for Monday to Saturday, and Sunday
        // takes the 13th, the end of that same week. The day and the weekday thus agree, whichever
        // of them is read.
        const int day = static_cast<int>(weekday) == 0 ? 13 : 6 + static_cast<int>(weekday);
        return TournDate{0, 8, static_cast<uint8_t>(day), weekday};
    };
    for (const KickOffCase& c : kKickOffs) {
        TournFixture fixture;
        fixture.date = dateOn(c.weekday);
        // The light is both input and result of the call below, so it has to be set before it; for
        // the cups it decides between the day and the evening times.
        fixture.light = c.light;
        TOURN_kickofftime(c.kind, fixture, c.late);
        EXPECT_EQ(fixture.hour, c.hour) << c.name;
        EXPECT_EQ(fixture.minute, c.minute) << c.name;
        EXPECT_EQ(fixture.light, c.expectedLight) << c.name;
    }
}

// The weekday is Sunday whatever the date, because the key has no term for it. A test that depends
// on the weekday has to set its own date.
TournFixture fixtureAt(int year, int month, int day, int hour, int minute, int group) {
    TournFixture fixture;
    // The casts are needed because a braced list does not accept an int variable where a narrower
    // type is stored.
    fixture.date = {static_cast<uint8_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day), Sunday};
    fixture.hour = static_cast<uint8_t>(hour);
    fixture.minute = static_cast<uint8_t>(minute);
    fixture.group = static_cast<uint8_t>(group);
    return fixture;
}

// The key packs the year highest, then month, day, hour and minute, and last 31 minus the group,
// so comparing two keys as numbers compares the kick-offs first. Group 0 adds 31 << 6 = 1984 and
// group 5 adds 26 << 6 = 1664; at the same kick-off group 5 has the smaller key, by 320.
struct KeyCase {
    const char* name;
    TournFixture fixture;
    uint32_t expected;
};

const KeyCase kKeys[] = {
    // 1 << 30 + 2 << 26 + 5 << 21 + 19 << 16 + 30 << 11 + 31 << 6
    // = 1073741824 + 134217728 + 10485760 + 1245184 + 61440 + 1984.
    {"every field in its place", fixtureAt(1, 2, 5, 19, 30, 0), 1219753920},
    // 1 << 21 + 12 << 16 + 30 << 11 + 26 << 6 = 2097152 + 786432 + 61440 + 1664.
    {"a higher group counts less", fixtureAt(0, 0, 1, 12, 30, 5), 2946688},
    {"the same kick-off in the first group", fixtureAt(0, 0, 1, 12, 30, 0), 2947008},
};

TEST(MatchDayCalendarCases, DateKeyOfAFixture) {
    for (const KeyCase& c : kKeys) EXPECT_EQ(TOURN_fixturekey(c.fixture), c.expected) << c.name;
}

TEST(MatchDayCalendarCases, DateOrderPutsEarlierKickOffsAndThenHigherGroupsFirst) {
    auto state = std::make_unique<TMCUP>();
    TournStage& stage = state->competition.stage;
    stage.format = TournFormat::Groups;
    // Six groups are needed for index 5 to be in range; groups 1 to 4 are given no fixtures.
    stage.groupCount = 6;
    stage.fixtures = {
        fixtureAt(0, 8, 13, 15, 0, 0),   // 0: group 0, a Sunday afternoon
        fixtureAt(0, 8, 12, 15, 0, 0),   // 1: group 0, the day before
        fixtureAt(0, 8, 13, 15, 0, 5),   // 2: group 5, the same kick-off as 0
        fixtureAt(0, 8, 13, 15, 0, 5),   // 3: group 5, the same key as 2
        fixtureAt(0, 8, 13, 14, 30, 5),  // 4: group 5, half an hour earlier
    };
    const uint16_t numbers[] = {0, 1, 0, 1, 2};  // within each group
    for (size_t i = 0; i < stage.fixtures.size(); ++i) stage.fixtures[i].number = numbers[i];
    stage.groups[0].fixtureCount = 2;
    // Group 5 owns the stretch of the shared list from index 2 to 4, right after the two fixtures
    // of group 0. These ranges have to match the group stored in each fixture.
    stage.groups[5].firstFixture = 2;
    stage.groups[5].fixtureCount = 3;
    TOURN_sortdates(*state);
    // The order holds indices into the stage's fixtures, which stay where they are. Fixture 1
    // leads by its day and 4 by its 14:30; at 15:00 group 5 comes before group 0, and 2 and 3,
    // whose keys are equal, keep their order.
    EXPECT_EQ(stage.dateOrder, (std::vector<int>{1, 4, 2, 3, 0}));
}

// The pairs hold slots from 0, not team ids, and both the order of the rounds and the order within
// a pair count, since the fixtures' dates and home sides are derived from them.
struct RoundRobinCase {
    const char* name;
    int teams;
    int meetings;
    std::vector<RoundRobinRound> expected;
};

// The pairs of slots in the order (0,1), (0,2) ... (30,31), walked from the second to the last and then the first.
// For one meeting each is stored (i, j) when i + j is odd and (j, i) otherwise; for two or more (i, j) when i is one of
// 0, 2, 4, 6, 9 ... and (j, i) otherwise.
const RoundRobinCase kRoundRobins[] = {
    {"three teams: a round for each pair", 3, 1, {{{2, 0}}, {{1, 2}}, {{0, 1}}}},
    {"four teams", 4, 1, {{{2, 0}, {3, 1}}, {{0, 3}, {1, 2}}, {{2, 3}, {0, 1}}}},
    {"four teams meeting twice take the other table", 4, 2, {{{0, 2}, {3, 1}}, {{0, 3}, {2, 1}}, {{2, 3}, {0, 1}}}},
    {"two teams", 2, 1, {{{0, 1}}}},
};

// For four teams the walk begins at (0,2); (0,3) and (1,2) share a slot with it and wait, and
// (1,3) fills the round. The second round takes (0,3) and (1,2), the third (2,3) and then (0,1),
// which comes last because the walk starts at the second pair.
TEST(MatchDayCalendarCases, RoundRobinPairsTeamsRoundByRound) {
    for (const RoundRobinCase& c : kRoundRobins) EXPECT_EQ(planRoundRobin(c.teams, c.meetings), c.expected) << c.name;
}

// Just the number of pairs in each round is compared; the sizes of a row add up to all pairs of
// its teams, 15 for six and 45 for ten.
struct RoundSizesCase {
    const char* name;
    int teams;
    std::vector<size_t> expected;
};

// Taking the first pair that fits can leave teams idle. With six teams the second round takes
// (0,3) and (1,2), and then (4,5) is already used in the first, so teams 4 and 5 sit out and a
// sixth round is needed where five full ones would hold all 15 pairs.
const RoundSizesCase kRoundSizes[] = {
    {"six teams need six rounds", 6, {3, 2, 3, 2, 3, 2}},
    {"ten teams need thirteen rounds", 10, {5, 4, 5, 4, 4, 4, 4, 4, 3, 2, 2, 2, 2}},
};

TEST(MatchDayCalendarCases, RoundRobinRoundsAreFilledGreedily) {
    for (const RoundSizesCase& c : kRoundSizes) {
        std::vector<size_t> sizes;
        for (const RoundRobinRound& round : planRoundRobin(c.teams, 1)) sizes.push_back(round.size());
        EXPECT_EQ(sizes, c.expected) << c.name;
    }
}

TEST(MatchDayCalendarCases, RoundRobinFixturesOfACustomLeague) {
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::CustomLeague;
    // A round's s is a draw mod 2 (its two pairs), so no fixture's place in its round is below it.
    state->random = {0, 0, 0, 0, 0, 1};
    TournStage& stage = state->competition.stage;
    stage.format = TournFormat::League;
    stage.groupCount = 1;
    TournGroup& group = stage.groups[0];
    group.size = 4;
    group.meetings = 2;
    group.winPoints = 3;
    group.drawPoints = 1;
    // Slot n holds team 11 + n, so a pair can be read straight from the ids: slots (0,2), with the
    // second at home, become 13 against 11.
    group.teams = {11, 12, 13, 14};
    state->calendar.saved = {0, 8, 6, Sunday};
    state->calendar.live = {0, 10, 1, Sunday};  // the saved date is restored first
    // The calendar, the group and the draw state have to be in place before this call, which
    // writes the fixtures into the stage and their range into the group.
    TOURN_roundrobin(*state, 0);

    // Rounds (0,2) (3,1); (0,3) (2,1); (2,3) (0,1). In the first meeting the second slot is at home, in the second the
    // first. 6 match days in a custom league: one a week.
    struct Expected {
        TeamId home;
        TeamId away;
        int day;
    };
    const Expected expected[] = {
        {13, 11, 6}, {12, 14, 6}, {14, 11, 13}, {12, 13, 13}, {14, 13, 20}, {12, 11, 20},
    };
    // Four teams have 6 pairs, and two meetings make 12 fixtures. These two checks are ASSERTs
    // because the loop below indexes up to firstFixture + 11 and would read past the end of a
    // shorter list.
    ASSERT_EQ(group.fixtureCount, 12);
    ASSERT_EQ(std::ssize(stage.fixtures), 12);
    for (int i = 0; i < 6; ++i) {
        const TournFixture& fixture = stage.fixtures[group.firstFixture + i];
        EXPECT_EQ(fixture.home, expected[i].home) << "first meeting, fixture " << i;
        EXPECT_EQ(fixture.away, expected[i].away) << "first meeting, fixture " << i;
        EXPECT_EQ(fixture.date.month, 8) << "first meeting, fixture " << i;
        EXPECT_EQ(fixture.date.day, expected[i].day) << "first meeting, fixture " << i;
        EXPECT_EQ(fixture.number, i) << "numbers run within the group";
        EXPECT_EQ(fixture.hour, 13) << "a Sunday fixture at or after s: half past one";
        EXPECT_EQ(fixture.minute, 30);
        EXPECT_EQ(fixture.light, TimeOfDay::Day);
        EXPECT_FALSE(fixture.user);
        // The second meeting is stored after the whole first one in the same order of pairs, so
        // the return of fixture i lies 6 further on: fixture 0 is 13 against 11, fixture 6 is 11
        // against 13.
        const TournFixture& second = stage.fixtures[group.firstFixture + 6 + i];
        EXPECT_EQ(second.home, expected[i].away) << "the second meeting turns each pair round, fixture " << i;
        EXPECT_EQ(second.away, expected[i].home) << "the second meeting turns each pair round, fixture " << i;
        EXPECT_EQ(second.number, 6 + i);
    }
}

}  // namespace
