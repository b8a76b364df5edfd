// The stadium around the pitch: which one is chosen, and at what time of day and in what weather. Main thread only.
#pragma once

#include <cstdint>

constexpr int32_t kStadiumCount = 20;
constexpr int32_t kStadiumKindCount = 4;
constexpr int32_t kNoStadium = -1;

struct StadiumChoice {
    int32_t stadium = kNoStadium;
    int32_t kind = 0;     // the time of day
    int32_t variant = 0;  // the weather
};

// Gives the stadium's attribute.
int32_t R3DSTAD_setfiles(int32_t stadium, int32_t kind, int32_t variant);
StadiumChoice R3DSTAD_current();
