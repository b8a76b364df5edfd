// Memory by whole pages, for the few users that set aside much address space and fill it as they go.
// Any thread may call these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

size_t pageSize();

// Address space that must be committed before it is touched, rounded up to whole pages. Empty when refused.
std::span<uint8_t> reservePages(size_t size);

// Makes the pages under the range readable and writable. They start as zeros.
bool commitPages(std::span<uint8_t> range);

// Takes back the whole of a reservation.
void releasePages(std::span<uint8_t> reservation);

// Keeps the pages under the range in memory, so that reading them never waits for the disk; false when refused.
bool keepPagesResident(std::span<const uint8_t> range);
void letPagesGo(std::span<const uint8_t> range);

}  // namespace platform
