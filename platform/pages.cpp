/*
 * Reserves address space without access, then opens parts of it to reading and writing on demand.
 */
#include "platform/pages.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

size_t pageSize() {
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

std::span<uint8_t> reservePages(size_t size) {
    // With pages of 4096 bytes, 5000 becomes (5000 + 4095) / 4096 * 4096 = 8192.
    const size_t rounded = (size + pageSize() - 1) / pageSize() * pageSize();
    void* const address = mmap(nullptr, rounded, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) return {};
    return {static_cast<uint8_t*>(address), rounded};
}

bool commitPages(std::span<uint8_t> range) {
    // mprotect wants a start on a page boundary, so the range grows backwards by the lead and its
    // end stays put.
    const size_t lead = reinterpret_cast<uintptr_t>(range.data()) % pageSize();
    return mprotect(range.data() - lead, range.size() + lead, PROT_READ | PROT_WRITE) == 0;
}

void releasePages(std::span<uint8_t> reservation) {
    if (!reservation.empty()) munmap(reservation.data(), reservation.size());
}

bool keepPagesResident(std::span<const uint8_t> range) {
    return !range.empty() && mlock(range.data(), range.size()) == 0;
}

void letPagesGo(std::span<const uint8_t> range) {
    if (!range.empty()) munlock(range.data(), range.size());
}

}  // namespace platform
