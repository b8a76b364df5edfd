// The depth sort of the software renderer: linear in the number of items. Any thread.
#pragma once

#include <cstdint>
#include <span>

// Sorts by the low 16 bits, largest first, keeping the order of equal keys. `scratch` is at least as long as `items`.
void radixsort16(std::span<uint32_t> items, std::span<uint32_t> scratch);
