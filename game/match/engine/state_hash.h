// A fingerprint of a match's course, for runs that must have played the same match to compare: the simulation
// generator's last draw after every step and the ball at each of the step's ticks.
#pragma once

#include <cstdint>

struct MatchStateHash {
    uint64_t value = 14695981039346656037ull;  // FNV-1a's starting value

    // After each step of the simulation.
    void addStep();
    void add(uint32_t word);
};
