/*
 * Sorts by the low 16 bits in two passes, first by the low byte into scratch, then by the high
 * byte back into items. Each pass keeps equal bytes in order, so the second does not undo the
 * first.
 */
#include "lib/cmn/gfx/radix_sort.h"

#include <array>
#include <numeric>

namespace {

void distributeByByte(std::span<const uint32_t> from, std::span<uint32_t> to, int shift) {
    // Inverting the byte puts the largest keys in the first bucket.
    const auto bucketOf = [shift](uint32_t item) { return ~item >> shift & 0xFF; };
    std::array<uint32_t, 256> next{};
    for (const uint32_t item : from) ++next[bucketOf(item)];
    // Counts become first positions: 2, 0, 3 turns into 0, 2, 2.
    std::exclusive_scan(next.begin(), next.end(), next.begin(), 0u);
    for (const uint32_t item : from) to[next[bucketOf(item)]++] = item;
}

}  // namespace

void radixsort16(std::span<uint32_t> items, std::span<uint32_t> scratch) {
    distributeByByte(items, scratch, 0);
    distributeByByte(scratch.first(items.size()), items, 8);
}
