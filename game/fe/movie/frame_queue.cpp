/*
 * Keeps decoded frames and free stores in one array split at `count`, and works out clock
 * corrections from the sound.
 */
#include "game/fe/movie/frame_queue.h"

#include <algorithm>
#include <cstdlib>

uint32_t* FrameQueue::freeStore() const {
    return count < kMovieFrameStores ? entries[size_t(count)].store : nullptr;
}

// Overwrites the first free entry, so `store` must be the one freeStore returns; another would
// lose a store and list one twice. At least one store must be free.
void FrameQueue::queue(int32_t time, uint32_t* store) {
    int32_t at = count;
    while (at > 0 && entries[size_t(at - 1)].time >= time) {
        entries[size_t(at)] = entries[size_t(at - 1)];
        --at;
    }
    entries[size_t(at)] = {time, store};
    ++count;
}

uint32_t* FrameQueue::takeDue(int32_t now, int32_t& passedOver) {
    int32_t due = 0;
    while (due < count && entries[size_t(due)].time <= now) ++due;
    passedOver = std::max(due - 1, 0);
    if (due == 0) return nullptr;
    uint32_t* const shown = entries[size_t(due - 1)].store;
    std::array<QueuedFrame, kMovieFrameStores> freed{};
    std::copy_n(entries.begin(), due, freed.begin());
    std::copy(entries.begin() + due, entries.end(), entries.begin());
    std::copy_n(freed.begin(), due, entries.end() - due);
    count -= due;
    return shown;
}

int32_t MOVIE_followsound(int32_t& drift, int32_t soundPlayedMs, int32_t clockMs) {
    // A steady lead of 33 ms settles at 264 and is tolerated; 34 ms crosses the limit.
    drift = drift - drift / 8 + (soundPlayedMs - clockMs);
    if (std::abs(drift) <= kMovieDriftLimitMs) return 0;
    const int32_t moved = drift / 8;
    drift = 0;
    return moved;
}
