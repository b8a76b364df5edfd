/*
 * Time is read from the steady clock in nanoseconds, and the 32-bit milliseconds derived from it
 * wrap round to zero.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

uint32_t milliseconds() {
    return static_cast<uint32_t>(cycles() / (kCyclesPerSecond / 1000));
}

uint64_t cycles() {
    const std::chrono::nanoseconds sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(sinceBoot.count());
}

void sleep(uint32_t ms) {
    // Zero yields rather than sleeps.
    if (ms == 0) return std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void idle() {
    sleep(1);
}

}  // namespace platform
