/*
 * Makes a group's fixtures either from a dated template or by pairing its slots round by round and
 * dating the rounds from the tournament's calendar. Both ways append to the stage's shared list
 * and then add the growth to the group's count, so the group being filled has to be the last one
 * in that list. Kick-off times use random draws from the tournament's state, so changing the
 * number or order of the draws would change what a replay produces.
 */
#include <bitset>

#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/tournament.h"

namespace {

// Times are written as on a clock: 1530 is half past three.
using TimeChoice = std::array<int, 2>;
constexpr TimeChoice kCupDayTimes = {1230, 1330};
constexpr TimeChoice kCupEveningTimes = {1900, 1930};
// Only the hour is compared, so a league match at 17:59 would still be by day and one at 18:00 is
// by night.
constexpr int kLastDaylightHour = 17;

struct LeagueTimes {
    TimeChoice saturday;
    TimeChoice sunday;
    TimeChoice midweek;
};

// In the order of the leagues' kinds.
constexpr std::array<LeagueTimes, kNationalLeagues.size()> kLeagueTimes = {{
    {{1500, 1600}, {1500, 1600}, {1900, 2000}},
    {{1600, 1700}, {1600, 1700}, {2100, 1530}},
    {{1600, 1530}, {1800, 1900}, {2000, 1930}},
    {{2030, 2030}, {2030, 2030}, {2030, 2030}},
    {{1500, 1600}, {1500, 1600}, {1500, 1600}},
    {{2000, 1930}, {1430, 1430}, {2000, 2000}},
    {{1500, 1600}, {1500, 1600}, {2130, 2130}},
    {{1500, 1600}, {1500, 1600}, {1900, 2000}},
    {{1800, 1900}, {1800, 1900}, {1800, 1900}},
    {{1500, 1500}, {1500, 1500}, {1800, 1900}},
    {{1300, 1400}, {1300, 1400}, {1900, 2000}},
    {{2000, 2000}, {1430, 1430}, {2000, 2000}},
}};

// A custom competition plays more often each week so as to fit into about this many weeks.
constexpr int kCustomCupWeeks = 40;
constexpr int kCustomLeagueWeeks = 46;
// With more early kick-offs than this on a Sunday, the rest wait for the evening.
constexpr int kMostEarlyKickOffs = 7;

void setTime(TournFixture& fixture, int time) {
    fixture.hour = static_cast<uint8_t>(time / 100);
    fixture.minute = static_cast<uint8_t>(time % 100);
}

// The number is the fixture's place in its group, worked out from the stage's present size, so one
// fixture must be appended before the next is made. The light is left to the caller.
TournFixture newFixture(const TournStage& stage, int group, int homeSlot, int awaySlot, TournDate date) {
    const TournGroup& teams = stage.groups[group];
    return {.home = teams.slot(homeSlot),
            .away = teams.slot(awaySlot),
            .number = static_cast<uint16_t>(std::ssize(stage.fixtures) - teams.firstFixture),
            .group = static_cast<uint8_t>(group),
            .date = date};
}

// Which way round a pair is listed spreads each team's home matches.
std::pair<int, int> orientedPair(int low, int high, int meetings) {
    // Must stay in ascending order, because it is searched by halves.
    constexpr int kListedFirst[] = {0, 2, 4, 6, 9, 11, 13, 16, 18, 20, 22, 24, 26, 28, 30};
    // For a single meeting an odd sum puts the low slot first: 0 and 1 give (0, 1), but 0 and 2
    // give (2, 0). For more meetings only the low slot decides: 0 and 2 give (0, 2), 1 and 2 give
    // (2, 1).
    const bool lowFirst = meetings < 2 ? (low + high) % 2 == 1 : std::ranges::binary_search(kListedFirst, low);
    return lowFirst ? std::pair(low, high) : std::pair(high, low);
}

// Positions count from 1. On an ordinary Sunday with `firstLate` 4, matches 1 to 3 start at 12:30
// and the rest at 13:30; with `firstLate` 10, matches 1 to 9 start at 12:30 and the rest at 19:00.
void setRoundRobinTime(TournFixture& fixture, bool isFinal, int position, int firstLate) {
    const bool late = position >= firstLate;
    if (fixture.date.weekday != Weekday::Sunday || isFinal) {
        fixture.light = TimeOfDay::Night;
        setTime(fixture, kCupEveningTimes[late]);
    } else if (late && firstLate > kMostEarlyKickOffs) {
        fixture.light = TimeOfDay::Night;
        setTime(fixture, kCupEveningTimes[0]);
    } else {
        setTime(fixture, kCupDayTimes[late]);
    }
}

int matchDaysPerWeek(const TMCUP& state, int matchDays) {
    if (state.competition.stage.format == TournFormat::KnockOut) return 1;
    const int weeks = state.kind == TournKind::CustomCup ? kCustomCupWeeks : kCustomLeagueWeeks;
    // Rounds up, so that the weeks suffice: 46 match days in a custom league give 1 a week, 47
    // give 2.
    return (matchDays + weeks - 1) / weeks;
}

}  // namespace

void TOURN_kickofftime(TournKind kind, TournFixture& fixture, bool late) {
    if (!isNationalLeague(kind)) {
        setTime(fixture, (fixture.light == TimeOfDay::Day ? kCupDayTimes : kCupEveningTimes)[late]);
        return;
    }
    // The league's place in `kNationalLeagues` is also its row here, so the two tables must keep
    // the same order.
    const LeagueTimes& times = kLeagueTimes[&nationalLeagueOf(kind) - kNationalLeagues.data()];
    switch (fixture.date.weekday) {
        case Weekday::Saturday: setTime(fixture, times.saturday[late]); break;
        case Weekday::Sunday: setTime(fixture, times.sunday[late]); break;
        default: setTime(fixture, times.midweek[late]); break;
    }
    fixture.light = fixture.hour <= kLastDaylightHour ? TimeOfDay::Day : TimeOfDay::Night;
}

void TOURN_templatefixtures(TMCUP& state, int group) {
    TournStage& stage = state.competition.stage;
    TournGroup& shape = stage.groups[group];
    const int before = static_cast<int>(stage.fixtures.size());
    for (const TournTemplateRow& row : makeFixtureTemplate(shape.calendar, shape.size, shape.meetings)) {
        TournFixture fixture = newFixture(stage, group, row.homeSlot, row.awaySlot, row.date);
        fixture.light = row.light;
        // One draw is made for each row, even where both times are equal, so editing the times
        // does not shift later draws.
        TOURN_kickofftime(state.kind, fixture, TOURN_random(state) & 1);
        stage.fixtures.push_back(fixture);
    }
    shape.fixtureCount += static_cast<int>(stage.fixtures.size()) - before;
    // Sorts from the group's first fixture to the end of the list. Fixtures with equal keys keep
    // the template's order, and the numbers given before the sort stay with their fixtures.
    std::ranges::stable_sort(std::span(stage.fixtures).subspan(shape.firstFixture), {}, TOURN_fixturekey);
}

// Each pass takes, in list order, the pairs whose slots are both still free and leaves the others
// for the next. The first waiting pair always fits, so the loop ends. Four slots give 0-2 with
// 1-3, then 0-3 with 1-2, then 2-3 with 0-1; fewer than two give no rounds.
std::vector<RoundRobinRound> planRoundRobin(int teams, int meetings) {
    RoundRobinRound waiting;
    for (int low = 0; low < teams; ++low) {
        for (int high = low + 1; high < teams; ++high) waiting.push_back(orientedPair(low, high, meetings));
    }
    // The very first pair is always considered last.
    if (!waiting.empty()) std::rotate(waiting.begin(), waiting.begin() + 1, waiting.end());

    std::vector<RoundRobinRound> rounds;
    while (!waiting.empty()) {
        RoundRobinRound& round = rounds.emplace_back();
        RoundRobinRound later;
        std::bitset<kMaxTournTeams> playing;
        for (const auto& [first, second] : waiting) {
            const bool free = !playing[first] && !playing[second];
            (free ? round : later).emplace_back(first, second);
            if (free) playing.set(first).set(second);
        }
        waiting = std::move(later);
    }
    return rounds;
}

void TOURN_roundrobin(TMCUP& state, int group) {
    TournStage& stage = state.competition.stage;
    TournGroup& shape = stage.groups[group];
    const int before = static_cast<int>(stage.fixtures.size());
    const std::vector<RoundRobinRound> rounds = planRoundRobin(shape.size, shape.meetings);
    const int rate = matchDaysPerWeek(state, shape.meetings * static_cast<int>(rounds.size()));
    TOURN_restoredate(state.calendar);
    for (int meeting = 0; meeting < shape.meetings; ++meeting) {
        for (const RoundRobinRound& round : rounds) {
            // Drawn once per round, before its fixtures, and from the size of the first round. A
            // shorter round may end before reaching this position and then has no late match.
            const int firstLate = drawBelow(state, rounds[0].size());
            int position = 0;
            // The pair is copied, so the swap below leaves the plan intact for the next meeting.
            // The slot listed first plays away in even meetings, counted from 0, and at home in
            // odd ones.
            for (auto [away, home] : round) {
                if (meeting % 2 == 1) std::swap(home, away);
                TournFixture fixture = newFixture(stage, group, home, away, state.calendar.live);
                setRoundRobinTime(fixture, shape.round == TournRound::Final, ++position, firstLate);
                stage.fixtures.push_back(fixture);
            }
            TOURN_advancedate(state.calendar, rate);
        }
    }
    shape.fixtureCount += static_cast<int>(stage.fixtures.size()) - before;
}
