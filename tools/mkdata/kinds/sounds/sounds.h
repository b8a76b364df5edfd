// The kind that synthesises everything that the game plays except speech. Its files go under "audio/".
#pragma once

#include "tools/mkdata/core/build.h"
#include "tools/mkdata/sound/sound_files.h"

namespace mkdata {

// Of the songs and shouts from the stands and of the training ground, where memory is short.
constexpr int kCrowdRate = 16000;
constexpr int kNearRate = 22050;

// The effects, the shouts, the crowds and their phrases: all that stays in memory during a match.
void buildBanks(Build& build);
void buildChants(Build& build);
void buildMusic(Build& build);

inline Timbre monoTimbre(Samples samples, int rate, int32_t priority) {
    Timbre timbre;
    timbre.format = {rate, 1, SampleCoding::Adpcm};
    timbre.samples = std::move(samples);
    timbre.tags[SndTag::Priority] = priority;
    return timbre;
}

}  // namespace mkdata
