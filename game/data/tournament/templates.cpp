#include "game/data/tournament/templates.h"

#include <utility>

namespace {

constexpr int kAugust = 7;
constexpr TournDate kFirstOfAugust = {.year = 0, .month = kAugust, .day = 1, .weekday = Weekday::Saturday};

constexpr int kWeek = 7;
constexpr int kSaturdayToWednesday = 4;
constexpr int kLeagueStartWeek = 2;
constexpr int kRoundsToAMidweek = 8;

// By TournTemplate: the week whose Wednesday begins a cup round. Its further match days follow fortnightly.
constexpr int kCupStartWeeks[] = {0, 6, 1, 6, 11, 30, 35, 42};

int daysToRound(TournTemplate calendar, int round) {
    if (calendar != TournTemplate::League) {
        return (kCupStartWeeks[static_cast<int>(calendar)] + 2 * round) * kWeek + kSaturdayToWednesday;
    }
    const int midweeksSoFar = (round + 1) / kRoundsToAMidweek;
    const bool midweek = (round + 1) % kRoundsToAMidweek == 0;
    return (kLeagueStartWeek + round - midweeksSoFar) * kWeek + (midweek ? kSaturdayToWednesday : 0);
}

// The circle method: the last slot stands still while the others turn past it. Swapping every other pair makes a team
// alternate between home and away.
std::pair<int, int> circlePair(int teams, int round, int pair) {
    const int turning = teams - 1;
    const int first = (round + pair) % turning;
    const int second = pair == 0 ? turning : (round + turning - pair) % turning;
    const bool swapped = (pair == 0 ? round : pair) % 2 == 1;
    return swapped ? std::pair(second, first) : std::pair(first, second);
}

}  // namespace

std::vector<TournTemplateRow> makeFixtureTemplate(TournTemplate calendar, int teams, int meetings) {
    std::vector<TournTemplateRow> rows;
    const int roundsPerMeeting = teams - 1;
    for (int round = 0; round < meetings * roundsPerMeeting; ++round) {
        const TournDate date = dateAfter(kFirstOfAugust, daysToRound(calendar, round));
        const TimeOfDay light = date.weekday == Weekday::Saturday ? TimeOfDay::Day : TimeOfDay::Night;
        for (int pair = 0; pair < teams / 2; ++pair) {
            auto [home, away] = circlePair(teams, round % roundsPerMeeting, pair);
            if (round / roundsPerMeeting % 2 == 1) std::swap(home, away);
            rows.push_back({static_cast<uint8_t>(home), static_cast<uint8_t>(away), date, light});
        }
    }
    return rows;
}
