#include "lib/cmn/core/memory_fill.h"

#include <cstring>

void clearmem(void* address, int64_t size) {
    fillmem(address, size, 0);
}

void fillmem(void* address, int64_t size, uint8_t value) {
    if (size > 0) std::memset(address, value, size);
}

void fillmemw(void* address, int64_t size, uint16_t value) {
    fillmemd(address, size, uint32_t{value} << 16 | value);
}

// The pattern runs on from the first byte whatever its alignment, so a word written at an odd address stays whole.
void fillmemd(void* address, int64_t size, uint32_t pattern) {
    constexpr int64_t kStep = sizeof pattern;
    auto* next = static_cast<uint8_t*>(address);
    for (; size >= kStep; size -= kStep, next += kStep) std::memcpy(next, &pattern, kStep);
    if (size > 0) std::memcpy(next, &pattern, size);
}

// The standard library's move already picks the widest moves that the processor has, so there are no integer,
// floating-point and MMX copies of our own to choose between.
void movemem(const void* source, void* destination, int64_t length) {
    if (length > 0) std::memmove(destination, source, length);
}
