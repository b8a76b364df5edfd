// Stands in for the system's random source in a program of its own, so that a case can say what each draw from it
// gives: a number, a draw cut short, or a failure. Draws past the script give a full draw of ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace getrandom_stand_in {

struct Draw {
    long got = 4;   // bytes given, or -1 for a failure
    int error = 0;  // errno, for a failure
    uint32_t number = 0;
};

void script(std::vector<Draw> draws);
size_t drawsMade();

}  // namespace getrandom_stand_in
