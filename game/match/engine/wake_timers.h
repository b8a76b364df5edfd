// The times at which a simulation step must end, so that a move meets the ball on exactly the right tick.
// All times are 16.16 ticks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class WakeTimers {
public:
    // `ticks` is whole, and counts from the start of the current tick, of which `tickFraction` has passed.
    // False when the list is full or the time is not in the future.
    bool schedule(int32_t ticks, int32_t tickFraction);
    // How much of the time on offer the next step takes. What a wake time cuts off is kept for the following call;
    // what exceeds the longest step is lost.
    int32_t nextStep(int32_t offered, int32_t longestStep);

private:
    std::array<int32_t, 20> remaining_{};  // until each wake time, the soonest first
    size_t count_ = 0;
    int32_t carry_ = 0;
};
