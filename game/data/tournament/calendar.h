// Dates of the 1998 season and after, without leap years, and the calendar by which custom competitions space their
// match days.
#pragma once

#include <cstdint>

constexpr int kFirstCalendarYear = 1998;

enum class Weekday : uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct TournDate {
    uint8_t year = 0;   // 0..3, from kFirstCalendarYear
    uint8_t month = 0;  // 0..11
    uint8_t day = 0;    // 1..31
    Weekday weekday = Weekday::Sunday;

    bool operator==(const TournDate&) const = default;
};

Weekday TOURN_weekday(int month, int day, int year);
TournDate dateAfter(TournDate date, int days);

struct TournCalendar {
    TournDate live;   // of the match day being laid out
    TournDate saved;  // on which every group of the stage or round begins
    int gapCursor = 0;
};

// Begins on the month's first Sunday.
void TOURN_startcalendar(TournCalendar& calendar, int month);
void TOURN_restoredate(TournCalendar& calendar);
// On to the next match day, at a rate of one to five a week.
void TOURN_advancedate(TournCalendar& calendar, int matchDaysPerWeek);
// From one knock-out round to the next.
void TOURN_skiptwoweeks(TournCalendar& calendar);
// From the end of one stage to the start of the next.
void TOURN_stagedategap(TournCalendar& calendar);
