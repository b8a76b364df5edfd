/*
 * Codes float samples as ADPCM by trial: each block is coded with every pair of predictor and
 * shift, and the pair with the least squared error is written. The trials run the decoder itself,
 * so the state in channels_ is what a player will have reached, not the original sound. That state
 * passes from block to block and from call to call; startPacket both writes and rounds it.
 */
#include <cmath>
#include <limits>

#include "tools/mkdata/sound/encoders.h"

namespace mkdata {
namespace {

using BlockSamples = std::array<float, kAdpcmBlockFrames>;

struct CodedBlock {
    int predictor = 0;
    int shift = 0;
    std::array<int, kAdpcmBlockFrames> codes{};
    AdpcmChannel<float> after;
    float error = 0;
};

// Codes each sample against what the decoder makes of the codes before it, so rounding errors are
// corrected rather than piled up. A trial that reaches `giveUpAt` stops early with the rest of its
// codes unset; its error is then too large for bestBlock to take it.
CodedBlock codeBlock(const BlockSamples& samples, const AdpcmChannel<float>& before, int predictor, int shift,
                     float giveUpAt) {
    CodedBlock block{.predictor = predictor, .shift = shift, .after = before};
    const auto step = static_cast<float>(4096 >> shift);
    for (size_t i = 0; i < samples.size() && block.error < giveUpAt; ++i) {
        // Decoding code 0 on a copy of the state gives the bare prediction.
        const float predicted = AdpcmChannel<float>(block.after).decode(predictor, shift, 0);
        // With shift 4 the step is 256: a difference of 600 gives 2.34 and so code 2, one of 5000
        // gives 19.5 and is held to 7, the most that four signed bits carry.
        block.codes[i] = static_cast<int>(std::lrint(std::clamp((samples[i] - predicted) / step, -8.0f, 7.0f)));
        const float miss = samples[i] - block.after.decode(predictor, shift, block.codes[i]);
        block.error += miss * miss;
    }
    return block;
}

CodedBlock bestBlock(const BlockSamples& samples, const AdpcmChannel<float>& before) {
    CodedBlock best{.error = std::numeric_limits<float>::max()};
    for (int shift = kAdpcmLargestShift; shift >= 0; --shift) {
        for (int predictor = 0; predictor < kAdpcmPredictors; ++predictor) {
            const CodedBlock tried = codeBlock(samples, before, predictor, shift, best.error);
            // Ties keep the earlier trial. Once the error is 0, later trials end before their
            // first sample.
            if (tried.error < best.error) best = tried;
        }
    }
    return best;
}

void writeHalves(ByteWriter& out, int high, int low) {
    // Codes may be negative: -3 and 5 give 0xD5. The low one needs the mask, or its sign bits
    // would cover the high half; the cast cuts those of the high one.
    out.u8(static_cast<uint8_t>(high << 4 | (low & 15)));
}

}  // namespace

void AdpcmEncoder::startPacket(ByteWriter& out) {
    for (AdpcmChannel<float>& channel : channels_) {
        // The rounded values are stored back too, so the encoder goes on from exactly what the
        // decoder reads here.
        for (float* sample : {&channel.last, &channel.beforeLast}) {
            *sample = std::rint(std::clamp(*sample, -32768.0f, 32767.0f));
            out.i16(static_cast<int16_t>(*sample));
        }
    }
}

void AdpcmEncoder::encode(std::span<const float> samples, ByteWriter& out) {
    for (size_t start = 0; start < samples.size(); start += kAdpcmBlockFrames * channelCount_) {
        std::array<CodedBlock, 2> blocks;
        for (size_t side = 0; side < channelCount_; ++side) {
            // Starts as zeros, which is the silence that fills a short last block.
            BlockSamples block{};
            for (size_t i = 0, at = start + side; i < block.size() && at < samples.size(); ++i, at += channelCount_)
                block[i] = samples[at] * 32767;
            blocks[side] = bestBlock(block, channels_[side]);
            channels_[side] = blocks[side].after;
        }
        const auto& [left, right] = blocks;
        if (channelCount_ == 1) {
            writeHalves(out, left.predictor, left.shift);
            // Two successive codes share a byte, so the block's length must be even. In stereo a
            // byte holds the left and right codes of one frame instead.
            for (size_t i = 0; i < left.codes.size(); i += 2) writeHalves(out, left.codes[i], left.codes[i + 1]);
        } else {
            writeHalves(out, left.predictor, right.predictor);
            writeHalves(out, left.shift, right.shift);
            for (size_t i = 0; i < left.codes.size(); ++i) writeHalves(out, left.codes[i], right.codes[i]);
        }
    }
}

}  // namespace mkdata
