// The crowd engine's calls, kept in order in place of its sound.
#pragma once

#include <cstdint>
#include <vector>

struct CrowdEngineCalls {
    int32_t inits = 0;
    std::vector<int32_t> starts;    // volumes
    std::vector<int32_t> controls;  // levels 0..511
    std::vector<int32_t> volumes;
    std::vector<int32_t> pauses;   // fade times in ticks
    std::vector<int32_t> resumes;  // fade times in ticks
    int32_t stops = 0;
    int32_t exits = 0;
};

inline CrowdEngineCalls crowdengine;
