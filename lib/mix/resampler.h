// The second stage of a voice: brings its frames to the output's rate. Steps and positions are 16.16 source frames.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kUnitStep = 0x10000;
constexpr uint32_t kLargestStep = 8 * kUnitStep;
// The room that the frames given to `resample` must have in front of them.
constexpr size_t kResamplerHeldSamples = 4;

template <typename Sample>
class Resampler {
public:
    Resampler() = default;
    Resampler(size_t channels, bool interpolates) : channels_(channels), interpolates_(interpolates) {}

    void setStep(uint32_t step) {
        step = std::min(step, kLargestStep);
        if (interpolates_ && (step <=> kUnitStep) != (step_ <=> kUnitStep)) position_ = heldFrames_ = 0;
        step_ = step;
    }

    // How many new source frames that many output frames take.
    int32_t needed(int32_t frames) const {
        if (step_ == kUnitStep) return frames;
        // Falling without interpolation takes every frame that the call passes, the last one skipped included.
        const int32_t lastUsed = !interpolates_ && step_ > kUnitStep
                                     ? static_cast<int32_t>((position_ + frames * step_) >> 16) - 1
                                     : static_cast<int32_t>((position_ + (frames - 1) * step_) >> 16) + interpolates_;
        return std::max(lastUsed + 1 - heldFrames_, 0);
    }

    // Returns where the output frames are: in `out`, or at the unit step still in `source`.
    const Sample* resample(int32_t frames, Sample* source, Sample* out) {
        if (step_ == kUnitStep) return source;
        const int32_t available = heldFrames_ + needed(frames);
        source -= heldFrames_ * channels_;
        std::copy_n(held_.begin(), heldFrames_ * channels_, source);
        if (channels_ == 1) {
            interpolates_ ? run<1, true>(frames, source, out) : run<1, false>(frames, source, out);
        } else {
            interpolates_ ? run<2, true>(frames, source, out) : run<2, false>(frames, source, out);
        }

        const int32_t passed = std::min(static_cast<int32_t>(position_ >> 16), available);
        position_ -= passed << 16;
        heldFrames_ = available - passed;
        std::copy_n(source + passed * channels_, heldFrames_ * channels_, held_.begin());
        return out;
    }

private:
    static Sample between(Sample first, Sample second, int32_t fraction) {
        if constexpr (std::is_floating_point_v<Sample>) {
            const float share = static_cast<float>(fraction) * 0.000015258f;
            return (1 - share) * first + share * second;
        } else {
            // One form for every frame, so that a frame does not depend on where a call ends: the faster form with
            // halved weights would differ from it by one unit at most. 8-bit sources arrive widened to 16 bits,
            // which keeps the fraction of a step that an 8-bit result would drop.
            return static_cast<Sample>((first * (0xFFFF - fraction) >> 16) + (second * fraction >> 16));
        }
    }

    template <size_t Channels, bool Interpolates>
    void run(int32_t frames, const Sample* source, Sample* out) {
        uint32_t position = position_;
        for (int32_t frame = 0; frame < frames; ++frame, position += step_) {
            const Sample* const at = source + (position >> 16) * Channels;
            for (size_t side = 0; side < Channels; ++side) {
                *out++ = Interpolates ? between(at[side], at[side + Channels], position & 0xFFFF) : at[side];
            }
        }
        position_ = position;
    }

    size_t channels_ = 1;
    bool interpolates_ = false;
    uint32_t step_ = kUnitStep;
    uint32_t position_ = 0;  // from the first held frame
    int32_t heldFrames_ = 0;
    std::array<Sample, kResamplerHeldSamples> held_{};
};
