/*
 * Defines the program's own getrandom, which the linker takes in place of the C library's, and
 * answers each call from the script in order. Failed draws and draws past the script's end count
 * as made too.
 */
#include "tests/platform/host/getrandom_stand_in.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace getrandom_stand_in {
namespace {

struct Script {
    std::vector<Draw> draws;
    size_t made = 0;
};

Script scripted;

}  // namespace

void script(std::vector<Draw> draws) {
    // Leaving out made sets it back to 0, so each script counts afresh.
    scripted = {.draws = std::move(draws)};
}

size_t drawsMade() {
    return scripted.made;
}

}  // namespace getrandom_stand_in

ssize_t getrandom(void* buffer, size_t length, unsigned int) {
    using getrandom_stand_in::scripted;
    const getrandom_stand_in::Draw draw = scripted.made < scripted.draws.size()
                                              ? scripted.draws[scripted.made]
                                              : getrandom_stand_in::Draw{.got = 4, .number = ~0u};
    ++scripted.made;
    // Tested before the cast to size_t below, where -1 would become a huge length.
    if (draw.got < 0) {
        errno = draw.error;
        return -1;
    }
    const size_t given = std::min({length, sizeof draw.number, static_cast<size_t>(draw.got)});
    std::memcpy(buffer, &draw.number, given);
    return static_cast<ssize_t>(given);
}
