// What start-up finds out about the machine. Written once, before anything reads it.
#pragma once

#include <cstdint>

// The processor's clock in Hz, marked down for makes that do less in a cycle. It chooses the levels of detail.
inline int64_t cpurating = 0;
// The cycle counter as the program started, before the display: a driver module's start takes its own time, and the
// generator's seed must not depend on which module drew.
inline uint64_t startcycles = 0;
