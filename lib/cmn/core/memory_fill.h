// Block fills and the overlap-safe block move. Sizes are in bytes, and a negative size does nothing. Mind the order of
// the arguments, which is not the C library's.
#pragma once

#include <cstdint>

void clearmem(void* address, int64_t size);
void fillmem(void* address, int64_t size, uint8_t value);
void fillmemw(void* address, int64_t size, uint16_t value);
void fillmemd(void* address, int64_t size, uint32_t pattern);
void movemem(const void* source, void* destination, int64_t length);
