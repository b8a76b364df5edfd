/*
 * Synthesises a voice by sending a sawtooth mixed with noise through four parallel resonators,
 * whose frequencies glide from vowel to vowel. Pitch, loudness and filters are set once per block
 * of frames, and the source runs frame by frame in between. Everything irregular is drawn from the
 * caller's generator, so the order of the draws is part of the result.
 */
#include "tools/mkdata/kinds/sounds/voice.h"

#include <algorithm>
#include <array>

namespace mkdata {
namespace {

// The fourth resonance is the ring of a raised voice, which carries across a stadium.
constexpr size_t kFormants = 4;
// One row for each letter of `kVowels`, in the same order, because the letter's position there
// picks the row.
constexpr std::array<std::array<double, kFormants>, kVowels.size()> kVowelFormants = {{
    {780, 1220, 2600, 3500},
    {580, 1800, 2550, 3600},
    {340, 2200, 2900, 3700},
    {540, 880, 2500, 3400},
    {350, 760, 2350, 3300},
    {520, 1400, 2450, 3400},
    {260, 1000, 2200, 3200},
}};
constexpr std::array<double, kFormants> kFormantSharpness = {5.5, 8, 11, 9};
// Alternate signs keep neighbouring resonances from cancelling between their peaks.
constexpr std::array<float, kFormants> kFormantGains = {1, -1.1F, 0.7F, -0.6F};

// No throat holds a pitch: it wanders by about a third of a semitone.
std::vector<double> pitchWander(const Utterance& utterance, Random& random) {
    const double reach = utterance.spoken ? 0.16 : 0.02;
    const double turnsPerSecond = utterance.spoken ? 5 : 11;
    // Two points are the least that make a line. A spoken utterance of 2 seconds gets 12 points,
    // each up to 16% off the pitch; a sung one strays by only 2%.
    std::vector<double> wander(2 + static_cast<size_t>(utterance.seconds * turnsPerSecond));
    for (double& ratio : wander) ratio = 1 + random.uniform(-reach, reach);
    return wander;
}

// One hump for each vowel, with silence between them: three vowels fall silent at 0, 1/3, 2/3 and
// 1.
double syllableLoudness(const Utterance& utterance, double along) {
    if (!utterance.spoken) return 1;
    return std::abs(std::sin(std::numbers::pi * along * static_cast<double>(utterance.vowels.size())));
}

}  // namespace

// `pitch` and `vowels` must not be empty, and each vowel must be a letter of `kVowels`, as its
// position is used unchecked.
Samples utter(const Utterance& utterance, int rate, Random& random) {
    // One factor scales all resonances together, as a shorter or longer throat would, so that
    // voices differ in more than pitch.
    const double throat = random.uniform(0.9, 1.14);
    const std::vector<double> wander = pitchWander(utterance, random);
    std::array<std::vector<double>, kFormants> formants;
    for (const char vowel : utterance.vowels) {
        for (size_t i = 0; i < kFormants; ++i) formants[i].push_back(throat * kVowelFormants[kVowels.find(vowel)][i]);
    }

    Samples sound(framesIn(utterance.seconds, rate));
    // A random starting phase keeps voices that are mixed together from buzzing in step.
    Sawtooth folds(random.uniform());
    std::array<Resonator, kFormants> mouth;
    const auto breath = static_cast<float>(utterance.breath);
    constexpr size_t kBlock = 4 * kControlFrames;  // a mouth moves slowly
    for (size_t start = 0; start < sound.size(); start += kBlock) {
        const double along = static_cast<double>(start) / static_cast<double>(sound.size());
        const double roughness = 1 + 0.04 * breath * whiteNoise(random);
        // Hertz divided by the rate gives the turns per frame that the sawtooth expects.
        const auto step =
            static_cast<float>(contourAt(utterance.pitch, along) * contourAt(wander, along) * roughness / rate);
        const auto loudness = static_cast<float>(syllableLoudness(utterance, along));
        for (size_t i = 0; i < kFormants; ++i) mouth[i].tune(contourAt(formants[i], along), kFormantSharpness[i], rate);
        for (size_t frame = start; frame < std::min(start + kBlock, sound.size()); ++frame) {
            // The noise joins before the resonators, so the breath takes on the vowel's colour
            // too.
            const float source = loudness * (folds.next(step) + 0.6F * breath * whiteNoise(random));
            for (size_t i = 0; i < kFormants; ++i) sound[frame] += kFormantGains[i] * mouth[i].bandPass(source);
        }
    }
    return sound;
}

}  // namespace mkdata
