// The builder's generator (SplitMix64). Its numbers are the same with every compiler and library, which those of the
// standard distributions are not. Never draw twice in one expression: the order would be the compiler's choice.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "tools/mkdata/core/bytes.h"

namespace mkdata {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    // A stream for each thing, as in Random("squad", teamId), keeps an edit to one from changing all the others.
    explicit Random(std::string_view purpose, uint64_t number = 0) : state_(hashOf(concat(purpose, '/', number))) {}

    uint32_t next() {
        uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
        return static_cast<uint32_t>((mixed ^ mixed >> 31) >> 32);
    }

    // 0 to count - 1.
    int below(int count) { return static_cast<int>(uint64_t{next()} * static_cast<uint64_t>(count) >> 32); }
    // Both ends included.
    int between(int least, int most) { return least + below(most - least + 1); }
    bool percent(int chance) { return below(100) < chance; }
    // From `least` up to, but not including, `most`.
    double uniform(double least = 0, double most = 1) { return least + (most - least) * (next() * 0x1p-32); }

    template <typename Items>
    const auto& pick(const Items& items) {
        return items[below(static_cast<int>(std::size(items)))];
    }

    template <typename Items>
    void shuffle(Items& items) {
        for (int count = static_cast<int>(std::size(items)); count > 1; --count) {
            std::swap(items[count - 1], items[below(count)]);
        }
    }

private:
    uint64_t state_;
};

}  // namespace mkdata
