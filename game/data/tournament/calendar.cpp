#include "game/data/tournament/calendar.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kCalendarYears = 4;
constexpr int kSeptember = 8;
constexpr std::array<uint8_t, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<uint8_t, 12> kFirstWeekdays = {4, 0, 0, 3, 5, 1, 3, 6, 2, 4, 0, 2};  // of each month in year 0

// The days between match days, for one to five of them a week.
constexpr int kMostMatchDaysPerWeek = 5;
constexpr uint8_t kGaps[kMostMatchDaysPerWeek][kMostMatchDaysPerWeek] = {
    {7}, {3, 4}, {3, 2, 2}, {3, 1, 2, 1}, {2, 2, 1, 1, 1}};

}  // namespace

Weekday TOURN_weekday(int month, int day, int year) {
    return static_cast<Weekday>((year + kFirstWeekdays[month] + day - 1) % kDaysPerWeek);
}

TournDate dateAfter(TournDate date, int days) {
    int day = date.day + days;
    while (day > kMonthLengths[date.month]) {
        day -= kMonthLengths[date.month];
        date.month = static_cast<uint8_t>((date.month + 1) % kMonthLengths.size());
        if (date.month == 0) date.year = static_cast<uint8_t>((date.year + 1) % kCalendarYears);
    }
    date.day = static_cast<uint8_t>(day);
    date.weekday = static_cast<Weekday>((static_cast<int>(date.weekday) + days) % kDaysPerWeek);
    return date;
}

void TOURN_startcalendar(TournCalendar& calendar, int month) {
    TournDate date{.year = static_cast<uint8_t>(month < kSeptember), .month = static_cast<uint8_t>(month), .day = 1};
    while (TOURN_weekday(month, date.day, date.year) != Weekday::Sunday) ++date.day;
    calendar = {.live = date, .saved = date};
}

void TOURN_restoredate(TournCalendar& calendar) {
    calendar.live = calendar.saved;
    calendar.gapCursor = 0;
}

void TOURN_advancedate(TournCalendar& calendar, int matchDaysPerWeek) {
    const int rate = std::clamp(matchDaysPerWeek, 1, kMostMatchDaysPerWeek);
    calendar.gapCursor %= rate;
    calendar.live = dateAfter(calendar.live, kGaps[rate - 1][calendar.gapCursor++]);
}

void TOURN_skiptwoweeks(TournCalendar& calendar) {
    calendar.live = calendar.saved = dateAfter(calendar.saved, 2 * kDaysPerWeek);
}

// Counted from the last match day laid out. Counted from the stage's first day, a Sunday when the calendar starts, it
// would add nothing and date the next stage back to the day on which this one began.
void TOURN_stagedategap(TournCalendar& calendar) {
    calendar.live = calendar.saved = dateAfter(calendar.live, static_cast<int>(calendar.live.weekday));
}
