// Turns recordings into the sample codings that the sound engine plays. An encoder carries its state from one piece
// of a recording to the next.
#pragma once

#include <span>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/mix/adpcm.h"
#include "lib/mix/speech_codec.h"

namespace mkdata {

// Interleaved, from -1 to 1.
using Samples = std::vector<float>;

class AdpcmEncoder {
public:
    explicit AdpcmEncoder(int channels) : channelCount_(static_cast<size_t>(channels)) {}

    // Rounds the state to what a packet's header can hold, and writes that header.
    void startPacket(ByteWriter& out);
    // The last block is filled up with silence.
    void encode(std::span<const float> samples, ByteWriter& out);

private:
    size_t channelCount_;
    std::array<AdpcmChannel<float>, 2> channels_{};
};

class SpeechEncoder {
public:
    // The last frame is filled up with silence. The first piece starts with the stream's header.
    void encode(std::span<const float> samples, ByteWriter& out);
    bool hasBegun() const { return begun_; }

private:
    class Bits;

    void encodeFrame(const std::array<float, kSpeechFrame>& frame, Bits& bits);

    bool begun_ = false;
    SpeechCoefficients reflection_{};
    SpeechCoefficients heard_{};  // what the decoder has made, the latest first
};

}  // namespace mkdata
