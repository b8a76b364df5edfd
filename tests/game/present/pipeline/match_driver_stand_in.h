// Stands in for the match driver's input-frame scheduler, counting what the view asks of it.
#pragma once

#include <cstdint>

struct SchedulerCalls {
    int32_t resets = 0;
    int32_t inputFrames = 0;
};

inline SchedulerCalls schedulerCalls;
