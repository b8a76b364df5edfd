// A fingerprint of one whole match between the plain test teams, shared by the programs that play it with and without
// a commentary. It changes with the game's clips, formations or rules, never with a build.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t kSeedSeven = 7;
constexpr uint64_t kSeedSevenDrawsHash = 0xb54735fc167e55d0;

// Of the generator's last value after each tick.
inline uint64_t drawsHash(const std::vector<uint16_t>& draws) {
    uint64_t hash = 14695981039346656037u;
    for (const uint16_t draw : draws) {
        hash = (hash ^ (draw & 0xff)) * 1099511628211u;
        hash = (hash ^ (draw >> 8)) * 1099511628211u;
    }
    return hash;
}
