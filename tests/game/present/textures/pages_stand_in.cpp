// Address space that is refused above a size the test sets, and records the sizes asked for.
#include "tests/game/present/textures/pages_stand_in.h"

#include <memory>

namespace {

struct Reservation {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
};

Reservation held;

}  // namespace

PageStandIn pageStandIn;

namespace platform {

size_t pageSize() {
    return 4096;
}

std::span<uint8_t> reservePages(size_t size) {
    pageStandIn.asked.push_back(size);
    if (size > pageStandIn.largestGiven || held.bytes) return {};
    held = {std::make_unique<uint8_t[]>(size), size};
    return {held.bytes.get(), size};
}

bool commitPages(std::span<uint8_t>) {
    return true;
}

void releasePages(std::span<uint8_t> reservation) {
    if (reservation.data() == held.bytes.get()) held = {};
}

bool keepPagesResident(std::span<const uint8_t>) {
    return false;
}

void letPagesGo(std::span<const uint8_t>) {}

}  // namespace platform
