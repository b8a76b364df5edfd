// How a sound's samples are stored and how they reach the mixer. A frame is one sample of each channel, left first.
#pragma once

#include <cstdint>
#include <optional>

#include "lib/cmn/core/byte_reader.h"

// The numbers are the output module's.
enum class SampleCoding : int32_t { Pcm16 = 0, Pcm8 = 2, Adpcm = 3, Speech = 4, Unplayable = 6 };

struct SampleFormat {
    int32_t rate = 22050;
    int32_t channels = 1;
    SampleCoding coding = SampleCoding::Pcm16;

    bool operator==(const SampleFormat&) const = default;
};

enum class SndPlayType : int32_t { Packets = 0, Memory = 1, Refilled = 2 };

struct SamplePacket {
    int32_t frames = 0;
    ByteSpan data;
};

// Hands a voice its data piece by piece, with the audio lock held. A packet is in use until the next is asked for.
struct SampleFeed {
    std::optional<SamplePacket> (*next)(int32_t owner) = [](int32_t) { return std::optional<SamplePacket>(); };
    void (*played)(int32_t owner, int32_t frames) = [](int32_t, int32_t) {};
    int32_t owner = 0;
};

struct SampleDescription {
    SampleFormat format;
    SndPlayType playType = SndPlayType::Memory;
    ByteSpan data;  // these four describe a sample in memory
    int32_t frames = 0;
    int32_t loopStart = -1;
    int32_t loopEnd = -1;  // inclusive
    SampleFeed feed;

    bool looped() const { return playType == SndPlayType::Memory && loopEnd > 0; }
};
