// The fixed calendars of the ready-made competitions, for the season that starts in August 1998. Leagues play on
// Saturdays with a few Wednesdays, cups on Wednesdays; the second meeting of a pair mirrors the first.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/match_setup.h"
#include "game/data/tournament/calendar.h"

enum class TournTemplate : int32_t {
    League,
    CupGroup,
    QualifyingTie,
    RoundOf32,
    RoundOf16,
    QuarterFinal,
    SemiFinal,
    Final,
};

struct TournTemplateRow {
    uint8_t homeSlot = 0;
    uint8_t awaySlot = 0;
    TournDate date;
    TimeOfDay light = TimeOfDay::Day;
};

// `teams` must be even. Nobody plays twice in a day.
std::vector<TournTemplateRow> makeFixtureTemplate(TournTemplate calendar, int teams, int meetings);
