// The pieces that every synthesised sound is made with: oscillators, filters, contours, mixing and reverberation.
// Signals are mono, times are seconds and frequencies are hertz.
#pragma once

#include <cmath>
#include <numbers>
#include <span>

#include "tools/mkdata/core/random.h"
#include "tools/mkdata/sound/encoders.h"

namespace mkdata {

constexpr double kFullTurn = 2 * std::numbers::pi;
// Pitches and filters change only this often, which is too fast to hear and saves most of the work.
constexpr size_t kControlFrames = 16;

inline size_t framesIn(double seconds, int rate) {
    return static_cast<size_t>(std::lround(seconds * rate));
}

inline double semitoneRatio(double semitones) {
    return std::exp2(semitones / 12);
}

inline float whiteNoise(Random& random) {
    return static_cast<float>(random.uniform(-1, 1));
}

// A contour is evenly spaced points joined by straight lines; `along` runs from 0 to 1.
double contourAt(std::span<const double> points, double along);

// A sawtooth whose edge is rounded, so that high notes do not alias.
class Sawtooth {
public:
    explicit Sawtooth(double phase = 0) : phase_(static_cast<float>(phase)) {}

    float next(float turnsPerFrame) {
        phase_ += turnsPerFrame;
        if (phase_ >= 1) phase_ -= 1;
        const float ramp = 2 * phase_ - 1;
        if (phase_ < turnsPerFrame) return ramp + squared(1 - phase_ / turnsPerFrame);
        if (1 - phase_ < turnsPerFrame) return ramp - squared(1 - (1 - phase_) / turnsPerFrame);
        return ramp;
    }

private:
    static float squared(float value) { return value * value; }

    float phase_;
};

// A two-pole state-variable filter, which stays stable while it is being retuned.
class Resonator {
public:
    void tune(double hertz, double sharpness, int rate);
    float bandPass(float input) { return step(input).band * damping_; }
    float lowPass(float input) { return step(input).low; }

private:
    struct Outputs {
        float band;
        float low;
    };

    Outputs step(float input) {
        const float band = scale_ * (bandState_ + gain_ * (input - lowState_));
        const float low = lowState_ + gain_ * band;
        bandState_ = 2 * band - bandState_;
        lowState_ = 2 * low - lowState_;
        return {band, low};
    }

    float gain_ = 0;
    float damping_ = 1;
    float scale_ = 1;
    float bandState_ = 0;
    float lowState_ = 0;
};

// Lengthens `mix` where needed.
void mixInto(Samples& mix, std::span<const float> sound, size_t start = 0, double gain = 1);
void fadeEnds(Samples& sound, size_t inFrames, size_t outFrames);
void scaleToPeak(Samples& sound, double peak);
// Like scaleToPeak, but first rounds off the rare peaks that would keep a dense sound quiet.
void limitToPeak(Samples& sound, double peak);
// The sound with its reverberation, which dies away over `seconds`. Two rooms differ as two ears' do.
Samples reverberated(const Samples& dry, int rate, double seconds, double wet, int room = 0);
// Lays whatever runs past the end over the start, so that the loop has no seam. Its length is rounded down to whole
// ADPCM blocks.
Samples wrappedIntoLoop(const Samples& sound, size_t frames);

}  // namespace mkdata
