/*
 * Makes a mono reverb from four all-pass delay lines in a row, with a low-pass filter after each
 * pair. setUp must run first, since it cuts the lines' rings from one shared storage.
 */
#include "lib/mix/reverb.h"

#include <cmath>

namespace {

// A tail that is left to decay reaches numbers that are very slow to compute with.
float withoutDust(float value) {
    return std::abs(value) < 1e-15f ? 0 : value;
}

bool isPrime(int32_t number) {
    for (int32_t divisor = 2; divisor * divisor <= number; ++divisor) {
        if (number % divisor == 0) return false;
    }
    return true;
}

}  // namespace

int32_t iSNDnextprime(int32_t value, float factor) {
    auto number = static_cast<int32_t>(value * static_cast<double>(factor));
    while (!isPrime(number)) ++number;
    return number;
}

void Reverb::setUp(int32_t rate) {
    storage_ = {};
    std::span<float> room = storage_;
    float seconds = 0.1f;
    for (DelayLine& line : lines_) {
        // The new line starts at its first slot without feedback. The four take 0.1, 0.07, 0.049
        // and 0.0343 seconds, so storage_ must hold about 0.2533 * rate samples.
        line = {.ring = room.first(iSNDnextprime(rate, seconds) - 1)};
        room = room.subspan(line.ring.size());
        seconds = static_cast<float>(seconds * 0.7);
    }
}

std::array<int32_t, 4> Reverb::lineLengths() const {
    std::array<int32_t, 4> lengths{};
    for (size_t k = 0; k < lines_.size(); ++k) lengths[k] = static_cast<int32_t>(lines_[k].ring.size()) + 1;
    return lengths;
}

float Reverb::DelayLine::pass(float input, float gain) {
    // The slot after the one being written is the oldest, and the next call overwrites it.
    const size_t read = write + 1 == ring.size() ? 0 : write + 1;
    const float stored = withoutDust(input + feedback);
    const float delayed = ring[read];
    ring[write] = stored;
    write = read;
    feedback = gain * delayed;
    return delayed - gain * stored;
}

// Replaces the samples with the reverb alone. Lines and filters keep their state, so a sound may
// be split between calls anywhere.
void Reverb::iSNDreverb(std::span<float> samples) {
    const auto smooth = [](float& state, float input) { return state = withoutDust(0.75f * state + 0.25f * input); };
    for (float& sample : samples) {
        const float early = smooth(lowPass_[0], lines_[1].pass(lines_[0].pass(sample, 0.5f), 0.5f));
        sample = smooth(lowPass_[1], lines_[3].pass(lines_[2].pass(early, 0.6f), 0.6f));
    }
}
