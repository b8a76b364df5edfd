// The wait behind the library's sleeps and events, for threads.cpp and events.cpp alone.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/thread.h"

// The index of the first event that is set, or nothing when the time runs out. A thread that has been removed ends
// here instead.
std::optional<size_t> waitUnlessRemoved(std::vector<platform::Event*> events, int32_t milliseconds);

int32_t millisecondsOfTicks(int32_t ticks);
