/*
 * Cuts simulation steps short at scheduled times. The list stays sorted and without duplicates, so
 * the first entry alone decides, and the entries left are still above 0 after a step.
 */
#include "game/match/engine/wake_timers.h"

#include <algorithm>
#include <span>

bool WakeTimers::schedule(int32_t ticks, int32_t tickFraction) {
    if (ticks < 1) return false;
    const int32_t time = (ticks << 16) - tickFraction;
    const auto end = remaining_.begin() + count_;
    const auto place = std::lower_bound(remaining_.begin(), end, time);
    if (place != end && *place == time) return true;
    if (count_ == remaining_.size()) return false;
    std::shift_right(place, end + 1, 1);
    *place = time;
    ++count_;
    return true;
}

// With 2 ticks offered, nothing carried and a wake time at 1.25, the step is 1.25 and 0.75 is
// carried over.
int32_t WakeTimers::nextStep(int32_t offered, int32_t longestStep) {
    const int32_t available = std::min(offered + carry_, longestStep);
    const bool wakes = count_ > 0 && remaining_[0] <= available;
    const int32_t step = wakes ? remaining_[0] : available;
    carry_ = available - step;
    if (wakes) std::shift_left(remaining_.begin(), remaining_.begin() + count_--, 1);
    for (int32_t& time : std::span(remaining_).first(count_)) time -= step;
    return step;
}
