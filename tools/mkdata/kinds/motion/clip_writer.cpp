/*
 * Packs frames of 16-bit words into the bytes of a clip file. writeClip first finds, for each
 * word, the fewest bits that hold its change between any two neighbouring frames, then writes the
 * header, the masks, that table of widths and one record per frame. The masks decide how many
 * words of a frame count, so they must agree with the order in which the frame was filled:
 * positions first, then rotations. writeRestClip builds such a frame from the skeleton and passes
 * it through the same path.
 */
#include "tools/mkdata/kinds/motion/clip_writer.h"

#include <algorithm>
#include <bit>

#include "lib/cmn/core/byte_writer.h"

namespace mkdata::motion {
namespace {

constexpr int kWordBits = 16;

// The difference wraps round at 16 bits: from 30000 to -30000 it is 5536, and adding that in 16
// bits gives -30000 again. So no delta needs more than 16 bits.
int16_t deltaOf(std::span<const MotionFrame> frames, size_t frame, size_t word) {
    return static_cast<int16_t>(frames[frame].words[word] - frames[frame - 1].words[word]);
}

Bytes deltaWidths(std::span<const MotionFrame> frames, size_t wordCount) {
    Bytes widths(wordCount);
    for (size_t frame = 1; frame < frames.size(); ++frame) {
        for (size_t word = 0; word < wordCount; ++word) {
            const int delta = deltaOf(frames, frame, word);
            // The extra bit is the sign. 5 needs 3 bits and the sign, so 4, and -8 is flipped to 7
            // and needs 4 as well. A word that stays the same takes no bits at all.
            const int width = delta == 0 ? 0 : std::bit_width(static_cast<unsigned>(delta < 0 ? ~delta : delta)) + 1;
            widths[word] = static_cast<uint8_t>(std::max<int>(widths[word], width));
        }
    }
    return widths;
}

std::vector<uint16_t> packDeltas(std::span<const MotionFrame> frames, size_t frame, const Bytes& widths) {
    std::vector<uint16_t> stream;
    int position = 0;
    for (size_t word = 0; word < widths.size(); ++word) {
        for (int bit = widths[word] - 1; bit >= 0; --bit, position = (position + 1) % kWordBits) {
            // Bits go in from the top of each word down, and a delta may run over into the next
            // word. A new word is begun just when a bit is due, so a frame whose widths are all 0
            // gives an empty stream, and unused low bits at the end stay 0.
            if (position == 0) stream.push_back(0);
            stream.back() |= (deltaOf(frames, frame, word) >> bit & 1) << (kWordBits - 1 - position);
        }
    }
    return stream;
}

void writeRecord(ByteWriter& out, const MotionFrameHead& head, const std::vector<uint16_t>& payload) {
    out.u16(static_cast<uint16_t>(kClipRecordHeadSize + payload.size() * sizeof(uint16_t)));
    out.u16(head.tag);
    out.i16(head.turn);
    out.i16(head.phase);
    for (const int16_t word : head.rootOffset) out.i16(word);
    for (const int16_t word : head.ballPoint) out.i16(word);
    for (const uint16_t word : payload) out.u16(word);
}

}  // namespace

Bytes writeClip(const MotionClip& header, std::span<const MotionFrame> frames) {
    const size_t wordCount = 3 * std::popcount(header.positionMask) + 4 * std::popcount(header.rotationMask);
    // Rounds up to an even offset, so the 16-bit records stay aligned: 47 becomes 48, and 46
    // stays.
    const size_t firstFrameOffset = (kClipWidthTableOffset + wordCount + 1) / 2 * 2;
    const Bytes widths = deltaWidths(frames, wordCount);

    ByteWriter out;
    out.u16(0);
    out.u16(static_cast<uint16_t>(firstFrameOffset));
    out.u16(0);
    out.u16(static_cast<uint16_t>(frames.size()));
    for (const int16_t time : {header.contactTime, header.endTime, header.actionTime}) out.i16(time);
    out.u16(header.flags);
    out.u16(static_cast<uint16_t>(kClipLastFixedWord + wordCount));
    out.seek(kClipMasksOffset);
    out.u32(header.positionMask);
    out.u32(header.rotationMask);
    out.seek(kClipWidthTableOffset);
    out.bytes(widths);
    out.seek(firstFrameOffset);
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        const auto words = frames[frame].words.begin();
        // The first frame has none before it to take a delta from, so it must be whole.
        const bool whole = frame == 0 || (header.flags & kClipUncompressed);
        writeRecord(out, frames[frame].head,
                    whole ? std::vector<uint16_t>(words, words + wordCount) : packDeltas(frames, frame, widths));
    }
    return out.take();
}

Bytes writeRestClip() {
    MotionClip header{.positionMask = (1 << kBoneCount) - 1};
    MotionFrame frame;
    auto word = frame.words.begin();
    for (const BoneDefinition& bone : kSkeleton) {
        for (const int length : bone.offset) *word++ = static_cast<int16_t>(length * kClipUnitsPerPitchUnit);
    }
    for (int bone = 0; bone < kBoneCount; ++bone) {
        // A straight bone gets no mask bit and no words. Both must be skipped together, or the
        // rotations after it would be read for the wrong bones.
        if (kSkeleton[bone].rotation == kBoneStraight) continue;
        header.rotationMask |= 1 << bone;
        for (const int component : kSkeleton[bone].rotation) *word++ = static_cast<int16_t>(component);
    }
    // Word 1 is the upward part of the first bone's offset, so the root stands at that bone's
    // height.
    frame.head.rootOffset[1] = frame.words[1];
    return writeClip(header, {&frame, 1});
}

}  // namespace mkdata::motion
