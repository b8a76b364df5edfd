// The round robin's fixtures: who is at home, on which day each round falls, at what time each match kicks off, and
// how many draws the generator gives for it.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/data/tournament/calendar.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/tournament.h"
#include "tests/support/started_library.h"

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
TEST(RoundRobinFixtures, FourTeamsMeetInTheTablesRoundsWithTheSecondSlotAtHomeFirst) {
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
TEST(RoundRobinFixtures, TwoMeetingsTurnTheHomeSideRound) {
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
// 46) for a custom league, and of 1 in a knock-out stage: table 1 is [7], table 2 [3, 4]. With two teams every
// meeting is one match day.
TEST(RoundRobinFixtures, TheGapBetweenMatchDaysFollowsTheNumberOfMatchDays) {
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
TEST(RoundRobinFixtures, EachRoundIsOneMatchDay) {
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
TEST(RoundRobinFixtures, DrawsOnceForEveryRoundOfEveryMeeting) {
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
TEST(RoundRobinFixtures, TheRoundsDrawSplitsItsKickOffTimes) {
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
