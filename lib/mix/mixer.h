// The software mixer: turns up to 32 voices into the output's frames, in floats or, on a processor that is said to
// have MMX, in 16-bit integers. Volumes are 0..127, negative to invert the phase. It allocates nothing, and every call
// needs the audio lock.
#pragma once

#include <array>
#include <cstdint>

#include "lib/mix/sample_format.h"

constexpr int32_t kSndChannelCount = 32;
constexpr int32_t kSndFullVolume = 127;
constexpr int32_t kSndCentre = 64;  // of a pan or a bend

// Formats of the output. 8-bit output is unsigned.
constexpr uint32_t kSndMono8 = 0x1;
constexpr uint32_t kSndStereo8 = 0x2;
constexpr uint32_t kSndMono16 = 0x4;
constexpr uint32_t kSndStereo16 = 0x8;

struct StereoGains {
    int32_t left = 0;
    int32_t right = 0;

    bool operator==(const StereoGains&) const = default;
};

struct MixSettings {
    StereoGains gains;
    uint32_t step = 0x10000;  // 16.16 source frames for each of the output's
    int32_t quality = 0;      // 0..100
    int32_t send = 0;         // to the effects bus
};

// The callback hears of every voice that ends or is stopped.
void iSNDmixinit(uint32_t mode, void (*voiceEnded)(int32_t voice));
void iSNDmixreinit(uint32_t mode);
// False after a report.
bool iSNDmixstart(int32_t voice, const SampleDescription& sample, const MixSettings& settings);
// Fades the voice out into the start of the next frames.
void iSNDmixstop(int32_t voice);
// The volumes move there by one for each frame.
void iSNDmixvol(int32_t voice, StereoGains gains);
void iSNDmixpitch(int32_t voice, uint32_t step);
void iSNDfxsend(int32_t voice, int32_t level);
// Until this is called there is no effects bus.
void iSNDmixreverb(int32_t outputRate);
void iSNDmixbuffer(void* output, int32_t frames);

StereoGains iSNDpansplit(int32_t pan, int32_t volume);
// Angles are in 65536ths of a turn, to the right from straight ahead and up from level.
StereoGains iSNDpan3d(int32_t azimuth, int32_t volume);
// A vector of length 65536.
std::array<float, 3> iSNDposto3d(int32_t azimuth, int32_t elevation);
