/*
 * Shapes finished signals and steers how they are made: it reads contours, tunes filters, mixes,
 * fades, levels, reverberates and closes loops. Most functions change the caller's samples in
 * place, while the reverberation and the loop come back as new ones. The reverberation runs eight
 * echo lines side by side over the dry sound, then smears their sum through three diffusers in
 * turn.
 */
#include "tools/mkdata/kinds/sounds/signal.h"

#include <algorithm>
#include <array>

namespace mkdata {
namespace {

constexpr std::array kEchoSeconds = {0.0431, 0.0533, 0.0617, 0.0719, 0.0837, 0.0971, 0.1093, 0.1277};
constexpr std::array kDiffuserSeconds = {0.0126, 0.0077, 0.0051};
constexpr float kEchoBrightness = 0.6F;
constexpr double kSixtyDecibelsDown = 0.001;

// Each echo is fed back into its own line, so it returns after every `delay`, weaker and duller
// each time. `room` must be at least as long as `dry`, since the line is cut to its length.
void addEchoes(Samples& room, const Samples& dry, size_t delay, float feedback) {
    Samples line = dry;
    line.resize(room.size());
    float dulled = 0;
    for (size_t i = delay; i < room.size(); ++i) {
        dulled += kEchoBrightness * (line[i - delay] - dulled);
        line[i] += feedback * dulled;
        room[i] += dulled;
    }
}

// An all-pass filter: it smears sounds in time but keeps the balance of frequencies. `line` is a
// ring of the last `delay` values, so `delay` cannot be 0.
void diffuse(Samples& sound, size_t delay) {
    constexpr float kFeedback = 0.6F;
    Samples line(delay);
    for (size_t i = 0; i < sound.size(); ++i) {
        const float delayed = line[i % delay];
        line[i % delay] = sound[i] + kFeedback * delayed;
        sound[i] = delayed - kFeedback * line[i % delay];
    }
}

}  // namespace

double contourAt(std::span<const double> points, double along) {
    // There must be at least one point. With points 1, 2 and 4, an `along` of 0.75 gives position
    // 1.5 and so the value 3.
    const double position = std::clamp(along, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    const auto before = static_cast<size_t>(position);
    return std::lerp(points[before], points[std::min(before + 1, points.size() - 1)], position - before);
}

void Resonator::tune(double hertz, double sharpness, int rate) {
    // The tangent shoots up towards half the sample rate, so the frequency stops at 0.47 of the
    // rate.
    gain_ = std::tan(static_cast<float>(std::numbers::pi * std::min(hertz / rate, 0.47)));
    damping_ = static_cast<float>(1 / sharpness);
    scale_ = 1 / (1 + gain_ * (gain_ + damping_));
}

void mixInto(Samples& mix, std::span<const float> sound, size_t start, double gain) {
    if (mix.size() < start + sound.size()) mix.resize(start + sound.size());
    for (size_t i = 0; i < sound.size(); ++i) mix[start + i] += static_cast<float>(gain) * sound[i];
}

void fadeEnds(Samples& sound, size_t inFrames, size_t outFrames) {
    const auto eased = [](size_t frame, size_t frames) {
        const float along = static_cast<float>(frame) / static_cast<float>(frames);
        return along * along * (3 - 2 * along);
    };
    for (size_t i = 0; i < std::min(inFrames, sound.size()); ++i) sound[i] *= eased(i, inFrames);
    for (size_t i = 0; i < std::min(outFrames, sound.size()); ++i) sound[sound.size() - 1 - i] *= eased(i, outFrames);
}

void scaleToPeak(Samples& sound, double peak) {
    float highest = 0;
    for (const float sample : sound) highest = std::max(highest, std::abs(sample));
    if (highest == 0) return;
    for (float& sample : sound) sample *= static_cast<float>(peak) / highest;
}

void limitToPeak(Samples& sound, double peak) {
    // The tangent curve squeezes high samples more than low ones: a sample at half the peak ends
    // at about 0.64 of it.
    scaleToPeak(sound, 1.2);
    for (float& sample : sound) sample = std::tanh(sample);
    scaleToPeak(sound, peak);
}

Samples reverberated(const Samples& dry, int rate, double seconds, double wet, int room) {
    const double size = 1 + 0.07 * room;
    Samples echoes(dry.size() + framesIn(seconds, rate));
    for (const double delay : kEchoSeconds) {
        // A longer delay goes round less often, so it must lose more each time for all lines to
        // fade to a thousandth after `seconds`. A delay of 0.0431 over 2 seconds gives about 0.86.
        const auto feedback = static_cast<float>(std::pow(kSixtyDecibelsDown, delay * size / seconds));
        addEchoes(echoes, dry, framesIn(delay * size, rate), feedback);
    }
    for (const double delay : kDiffuserSeconds) diffuse(echoes, framesIn(delay * size, rate));
    Samples mix = dry;
    mixInto(mix, echoes, 0, wet / std::sqrt(kEchoSeconds.size()));
    return mix;
}

Samples wrappedIntoLoop(const Samples& sound, size_t frames) {
    Samples loop(frames - frames % kAdpcmBlockFrames);
    // The modulo lets a long tail wrap round more than once; `frames` must hold at least one whole
    // block.
    for (size_t i = 0; i < sound.size(); ++i) loop[i % loop.size()] += sound[i];
    return loop;
}

}  // namespace mkdata
