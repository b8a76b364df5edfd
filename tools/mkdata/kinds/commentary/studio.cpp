#include "tools/mkdata/kinds/commentary/studio.h"

#include <flite/flite.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <numeric>
#include <thread>

#include "tools/mkdata/core/error.h"

extern "C" {
cst_voice* register_cmu_us_awb(const char* folder);
cst_voice* register_cmu_us_rms(const char* folder);
}

namespace mkdata {
namespace {

constexpr size_t kSilenceFrames = kStudioRate * 3 / 10;
constexpr size_t kLeastFrames = kStudioRate / 5;  // the stream player needs 150 ms
constexpr ptrdiff_t kMarginFrames = kStudioRate / 40;
constexpr float kAudibleShareOfPeak = 0.02f;
constexpr size_t kSyllableFrames = kStudioRate * 4 / 100;
// A syllable 6 dB softer than its line is lifted by 3 dB, and a pause by no more than 6 dB.
constexpr float kEvenness = 0.5f;
constexpr float kMostLift = 2;
constexpr float kLoudness = 0.34f;
// A line starts before the crowd has turned down under it, so its peaks leave room for a roar and a whistle.
constexpr float kCeiling = 0.48f;

struct Delivery {
    float stretch;
    float pitch;  // in hertz, as is its spread
    float pitchSpread;
};

constexpr Delivery kCalm = {0.85f, 112, 18};
constexpr Delivery kRaised = {0.85f, 150, 28};
constexpr Delivery kPundit = {0.95f, 125, 18};

float levelOf(const Samples& sound) {
    return std::sqrt(std::inner_product(sound.begin(), sound.end(), sound.begin(), 0.0f) / sound.size());
}

// Lifts the soft syllables toward the loud ones, so that a line carries over a crowd without louder peaks.
void evenOut(Samples& sound) {
    const float level = levelOf(sound);
    std::vector<double> energyBefore(sound.size() + 1);
    for (size_t i = 0; i < sound.size(); ++i) energyBefore[i + 1] = energyBefore[i] + sound[i] * sound[i];
    Samples lifted(sound.size());
    for (size_t i = 0; i < sound.size(); ++i) {
        const size_t from = i > kSyllableFrames / 2 ? i - kSyllableFrames / 2 : 0;
        const size_t to = std::min(i + kSyllableFrames / 2, sound.size() - 1) + 1;
        const double around = std::sqrt((energyBefore[to] - energyBefore[from]) / static_cast<double>(to - from));
        const double lift = around > 0 ? std::pow(level / around, kEvenness) : kMostLift;
        lifted[i] = sound[i] * static_cast<float>(std::min<double>(lift, kMostLift));
    }
    sound = std::move(lifted);
}

// Cuts the silence off both ends, so that names join their sentences, and evens the level out under a soft limit.
Samples mastered(Samples sound) {
    float peak = 0;
    for (const float sample : sound) peak = std::max(peak, std::abs(sample));
    if (peak == 0) return Samples(kSilenceFrames);
    const auto audible = [peak](float sample) { return std::abs(sample) > peak * kAudibleShareOfPeak; };
    const ptrdiff_t tail = std::find_if(sound.rbegin(), sound.rend(), audible) - sound.rbegin();
    const ptrdiff_t head = std::ranges::find_if(sound, audible) - sound.begin();
    sound = Samples(sound.begin() + std::max<ptrdiff_t>(head - kMarginFrames, 0),
                    sound.end() - std::max<ptrdiff_t>(tail - kMarginFrames, 0));

    evenOut(sound);
    const float level = levelOf(sound);
    for (float& sample : sound) sample = kCeiling * std::tanh(sample * kLoudness / level / kCeiling);
    sound.resize(std::max(sound.size(), kLeastFrames));
    return sound;
}

Samples speak(const Take& take) {
    if (std::ranges::none_of(take.text, [](unsigned char letter) { return std::isalnum(letter); }))
        return Samples(kSilenceFrames);
    const bool pundit = take.speaker == Speaker::Pundit;
    const Delivery& delivery = pundit ? kPundit : take.text.find('!') != std::string::npos ? kRaised : kCalm;
    cst_voice* const voice = pundit ? register_cmu_us_awb(nullptr) : register_cmu_us_rms(nullptr);
    flite_feat_set_float(voice->features, "duration_stretch", delivery.stretch);
    flite_feat_set_float(voice->features, "int_f0_target_mean", delivery.pitch);
    flite_feat_set_float(voice->features, "int_f0_target_stddev", delivery.pitchSpread);
    std::srand(1);  // the voices' breath noise must not depend on what was spoken before
    const std::unique_ptr<cst_wave, decltype(&delete_wave)> wave(flite_text_to_wave(take.text.c_str(), voice),
                                                                 delete_wave);
    if (!wave || wave->sample_rate != kStudioRate) return {};
    return mastered(Samples(wave->samples, wave->samples + wave->num_samples));
}

// Flite is not safe in threads, so each share of the takes is spoken by a process that leaves them on a tape.
struct Booth {
    std::unique_ptr<FILE, int (*)(FILE*)> tape{std::tmpfile(), std::fclose};
    pid_t process = -1;

    void start(const std::vector<Take>& takes, size_t first, size_t stride) {
        if (!tape || (process = fork()) != 0) return;
        flite_init();
        for (size_t i = first; i < takes.size(); i += stride) {
            const Samples sound = speak(takes[i]);
            const size_t frames = sound.size();
            std::fwrite(&frames, sizeof frames, 1, tape.get());
            std::fwrite(sound.data(), sizeof(float), frames, tape.get());
        }
        _exit(std::fflush(tape.get()) != 0);
    }

    void finish() {
        if (process < 0) return;
        waitpid(process, nullptr, 0);
        std::rewind(tape.get());
    }

    // Empty when the take was not recorded.
    Samples next() {
        size_t frames = 0;
        if (!tape || std::fread(&frames, sizeof frames, 1, tape.get()) != 1) return {};
        Samples sound(frames);
        return std::fread(sound.data(), sizeof(float), frames, tape.get()) == frames ? sound : Samples();
    }
};

}  // namespace

Recordings recordTakes(const std::set<Take>& takes) {
    const std::vector<Take> ordered(takes.begin(), takes.end());
    std::vector<Booth> booths(std::max(std::thread::hardware_concurrency(), 1u));
    for (size_t i = 0; i < booths.size(); ++i) booths[i].start(ordered, i, booths.size());
    for (Booth& booth : booths) booth.finish();

    Recordings recordings;
    for (size_t i = 0; i < ordered.size(); ++i) {
        if ((recordings[ordered[i]] = booths[i % booths.size()].next()).empty())
            fail({"commentary"}, "Flite could not speak \"", ordered[i].text, "\"");
    }
    return recordings;
}

Samples resampled(const Samples& recording, int32_t rate) {
    if (rate == kStudioRate) return recording;
    constexpr int kReach = 6;
    constexpr float kPi = std::numbers::pi_v<float>;
    const float ratio = static_cast<float>(rate) / kStudioRate;
    Samples result(recording.size() * rate / kStudioRate);
    for (size_t i = 0; i < result.size(); ++i) {
        const float centre = i / ratio;
        const int end = std::min(static_cast<int>(centre) + kReach + 1, static_cast<int>(recording.size()));
        for (int j = std::max(static_cast<int>(centre) - kReach + 1, 0); j < end; ++j) {
            const float angle = kPi * (j - centre);
            const float lowPass = std::abs(angle) < 1e-3f ? ratio : std::sin(angle * ratio) / angle;
            result[i] += recording[j] * lowPass * (1 + std::cos(angle / kReach)) / 2;
        }
    }
    return result;
}

}  // namespace mkdata
