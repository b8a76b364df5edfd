// What all of the network library shares: its one lock, its settings and its way of waiting. Packets travel up from
// the drivers on some threads and down from their owner on others, so separate locks would deadlock. The lock is
// recursive, and is never held across a wait, a thread's start or end, or a change to the timer's handlers.
#pragma once

#include <atomic>
#include <cstdint>

#include "lib/cmn/core/memory.h"
#include "lib/win/core/locks.h"

inline CriticalSection networklock;

struct NetworkSettings {
    std::atomic<int32_t> inactivityTicks = 0;   // of silence that end a connection; set it before opening one
    std::atomic<MemType> memoryType = kMemLow;  // of every block that the library reserves
    std::atomic<int32_t> packetTraceLevel = 0;
    std::atomic<int32_t> sessionTraceLevel = 0;
};

inline NetworkSettings networksettings;

// What the library has turned away since the process started, for the curious and for tests.
struct NetworkCounters {
    std::atomic<uint64_t> refusedFrames = 0;  // sound frames of a connection that did not carry its tokens
    // Queries and requests left without an answer: from outside the game's network, and beyond a source's allowance.
    std::atomic<uint64_t> asksFromElsewhere = 0;
    std::atomic<uint64_t> asksTooOften = 0;
    std::atomic<uint64_t> strayAnswers = 0;  // answers to a search that do not name the search under way
};

inline NetworkCounters networkcounters;

// Ticks in a second, also while no timer runs.
int32_t netTickRate();

// One step of a wait loop: about a millisecond, in which the main thread runs the system tasks. False when a task
// reports that the user asked to stop.
bool netIdle();

// False when the user cut the wait short.
bool netPause(int32_t ticks);

class TickDeadline {
public:
    TickDeadline() = default;
    explicit TickDeadline(int32_t ticksFromNow);
    bool passed() const;

private:
    int32_t due_ = 0;
};

// A value-initialised record in a named block of the library's memory type, for `purgememadr`; null on failure.
template <typename T>
T* reserveNetRecord(std::string_view name) {
    return reservearray<T>(name, 1, networksettings.memoryType).data();
}
