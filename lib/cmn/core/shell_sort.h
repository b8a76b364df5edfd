// Sorting of values by integer keys. The method is fixed because the simulation depends on the order in which it leaves
// equal keys.
#pragma once

#include <cstdint>
#include <utility>

// Sorts the first `count` keys, largest first, and moves each value with its key.
template <typename Value>
void shellsortpairs(int32_t count, int32_t* keys, Value* values) {
    int32_t gap = 1;
    while (3 * gap + 1 < count) gap = 3 * gap + 1;
    for (; gap > 0; gap /= 3) {
        for (int32_t next = gap; next < count; ++next) {
            for (int32_t at = next; at >= gap && keys[at - gap] < keys[at]; at -= gap) {
                std::swap(keys[at - gap], keys[at]);
                std::swap(values[at - gap], values[at]);
            }
        }
    }
}
