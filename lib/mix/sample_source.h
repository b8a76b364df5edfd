// The first stage of a voice: decodes its sample, once, in a loop or from packets. `Sample` is float or int16_t, at
// 16-bit scale. Whatever the data lacks is played as silence.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "lib/mix/adpcm.h"
#include "lib/mix/sample_format.h"
#include "lib/mix/speech_codec.h"

// Clamping comes before the conversion, since a decoded value can lie outside the 16-bit range:
// 40000 gives 32767 instead of wrapping.
inline int16_t roundToPcm16(float value) {
    return static_cast<int16_t>(std::lrint(std::clamp(value, -32768.0f, 32767.0f)));
}

template <typename Sample>
struct PcmDecoder {
    ByteReader in{ByteSpan()};
    size_t width = 2;

    void startSample(ByteSpan data) { in = ByteReader(data); }
    // Packets carry no header in this coding, so both kinds of start are the same.
    void startPacket(ByteSpan data) { startSample(data); }

    void read(std::span<Sample> out) {
        // Only whole samples are taken: of 7 bytes left at width 2, 6 are read as 3 samples, and
        // the rest of `out` is cleared below.
        const ByteSpan bytes = in.bytes(std::min(out.size(), in.remaining() / width) * width);
        const size_t count = bytes.size() / width;
        if (width == 1) {
            // 8-bit data is signed: the byte 0x80 becomes -32768 and 0x7F becomes 32512.
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(bytes[i] << 8);
        } else {
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        }
        std::ranges::fill(out.subspan(count), Sample{});
    }
};

template <typename Sample>
struct AdpcmDecoder {
    size_t channelCount = 1;
    ByteReader in{ByteSpan()};
    std::array<AdpcmChannel<Sample>, 2> channels{};
    std::array<Sample, 2 * kAdpcmBlockFrames> block{};
    size_t unread = 0;  // samples at the end of the block

    // The state of the channels is not reset here; for a sample in memory it is fresh because
    // `open` makes a new decoder.
    void startSample(ByteSpan data) {
        in = ByteReader(data);
        unread = 0;
    }

    void startPacket(ByteSpan data) {
        startSample(data);
        // Both channel states are read even for mono, so a packet's header always takes four
        // 16-bit values. Braces evaluate from left to right, which fixes the order of the two
        // reads.
        for (AdpcmChannel<Sample>& channel : channels)
            channel = {static_cast<Sample>(in.i16()), static_cast<Sample>(in.i16())};
    }

    void read(std::span<Sample> out) {
        const size_t blockSamples = kAdpcmBlockFrames * channelCount;
        while (!out.empty()) {
            // A block is decoded only when the last one is used up, so reads need not end on block
            // borders: with 5 samples unread, the next read begins 5 before the block's end.
            if (unread == 0) {
                decodeAdpcmBlock(in, std::span(channels).first(channelCount), block.data());
                unread = blockSamples;
            }
            const size_t count = std::min(out.size(), unread);
            std::copy_n(block.begin() + (blockSamples - unread), count, out.begin());
            unread -= count;
            out = out.subspan(count);
        }
    }
};

template <typename Sample>
struct SpeechDecoder {
    SpeechCodec codec;
    size_t unread = 0;

    // `unread` stays as it is, so what is left of the previous frame is played before the first
    // frame of the new data.
    void startSample(ByteSpan data) { iSNDspeechheader(data, codec); }

    // The first byte says whether the stream starts afresh.
    void startPacket(ByteSpan data) {
        ByteReader in(data);
        if (in.u8() != 0) return startSample(in.rest());
        // A continued stream keeps its gains, filter and history; only the input moves on, to the
        // first bit of the new packet.
        codec.data = in.rest();
        codec.bitPosition = 0;
    }

    void read(std::span<Sample> out) {
        for (Sample& sample : out) {
            if (unread == 0) {
                iSNDspeechframe(codec);
                unread = kSpeechFrame;
            }
            // With 432 unread this takes value 0 of the frame, and with 1 unread value 431.
            const float value = codec.frame[kSpeechFrame - unread--];
            sample = std::is_floating_point_v<Sample> ? static_cast<Sample>(value) : roundToPcm16(value);
        }
    }
};

// `Ended` leaves the output untouched; after the other two it is filled, with silence where
// nothing was decoded.
enum class SourceRead { Delivered, Starved, Ended };

template <typename Sample>
class SampleSource {
public:
    void open(const SampleDescription& sample) {
        sample_ = sample;
        // A loop start of -1 becomes 0 and one past the loop's end becomes that end, so each pass
        // has at least one frame and `readLoop` always advances.
        sample_.loopStart = std::clamp(sample.loopStart, 0, std::max(sample.loopEnd, 0));
        position_ = packetLeft_ = unreported_ = 0;
        switch (sample.format.coding) {
            case SampleCoding::Adpcm: decoder_ = AdpcmDecoder<Sample>{.channelCount = channels()}; break;
            case SampleCoding::Speech: decoder_ = SpeechDecoder<Sample>{}; break;
            default:
                decoder_ = PcmDecoder<Sample>{.width = sample.format.coding == SampleCoding::Pcm8 ? 1u : 2u};
                break;
        }
        // A feed has no data yet; its packets are asked for by the reads.
        if (sample.playType == SndPlayType::Memory)
            std::visit([&](auto& decoder) { decoder.startSample(sample.data); }, decoder_);
    }

    size_t channels() const { return static_cast<size_t>(sample_.format.channels); }

    SourceRead read(int32_t frames, Sample* out) {
        if (sample_.playType != SndPlayType::Memory) return readPackets(frames, out);
        if (sample_.looped()) return readLoop(frames, out);
        // A sample of 100 frames, read 64 at a time, gives 64, then 36 with 28 of silence, then
        // `Ended`.
        if (position_ >= sample_.frames) return SourceRead::Ended;
        const int32_t count = std::min(frames, sample_.frames - position_);
        position_ += count;
        silence(frames - count, decode(count, out));
        return SourceRead::Delivered;
    }

private:
    using Decoder = std::variant<PcmDecoder<Sample>, AdpcmDecoder<Sample>, SpeechDecoder<Sample>>;

    Sample* decode(int32_t frames, Sample* out) {
        const std::span<Sample> samples(out, frames * channels());
        std::visit([&](auto& decoder) { decoder.read(samples); }, decoder_);
        return out + samples.size();
    }

    void silence(int32_t frames, Sample* out) const { std::fill_n(out, frames * channels(), Sample{}); }

    // Every pass starts from the decoder as it was on the first.
    SourceRead readLoop(int32_t frames, Sample* out) {
        while (frames > 0) {
            // The copy includes a partly used block, so a loop may start in the middle of one.
            if (position_ == sample_.loopStart) atLoopStart_ = decoder_;
            // With a loop from 10 to 19, a read of 32 frames from 0 runs through 0-9, 10-19, 10-19
            // and 10-11. The first run must stop at the loop start, where the copy is taken. The
            // sum is 64-bit because `loopEnd` + 1 could overflow 32 bits.
            const int64_t until = position_ < sample_.loopStart ? sample_.loopStart : int64_t{sample_.loopEnd} + 1;
            const auto count = static_cast<int32_t>(std::min<int64_t>(frames, until - position_));
            out = decode(count, out);
            frames -= count;
            if (int64_t{position_} + count > sample_.loopEnd) {
                position_ = sample_.loopStart;
                decoder_ = atLoopStart_;
            } else {
                position_ += count;
            }
        }
        return SourceRead::Delivered;
    }

    // Frames count as played one read later, when the mixer has used them.
    SourceRead readPackets(int32_t frames, Sample* out) {
        const SampleFeed& feed = sample_.feed;
        // `unreported_` first holds the frames of the last read, then counts those of this one.
        // Silence is never counted.
        if (unreported_ > 0) feed.played(feed.owner, std::exchange(unreported_, 0));
        // An empty packet leaves `packetLeft_` at 0, so another is asked for at once.
        while (unreported_ < frames && (packetLeft_ > 0 || startNextPacket())) {
            const int32_t count = std::min(frames - unreported_, packetLeft_);
            out = decode(count, out);
            packetLeft_ -= count;
            unreported_ += count;
        }
        silence(frames - unreported_, out);
        // If 40 of 64 frames arrive, the read still counts as delivered; only one that gets none
        // is starved. A `Refilled` feed never starves, it just plays silence.
        const bool starved = sample_.playType == SndPlayType::Packets && frames > 0 && unreported_ == 0;
        return starved ? SourceRead::Starved : SourceRead::Delivered;
    }

    bool startNextPacket() {
        const std::optional<SamplePacket> packet = sample_.feed.next(sample_.feed.owner);
        if (!packet) return false;
        packetLeft_ = packet->frames;
        std::visit([&](auto& decoder) { decoder.startPacket(packet->data); }, decoder_);
        return true;
    }

    SampleDescription sample_;
    Decoder decoder_;
    Decoder atLoopStart_;
    int32_t position_ = 0;
    int32_t packetLeft_ = 0;
    int32_t unreported_ = 0;
};
