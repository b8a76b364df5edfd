/*
 * Turns a stored clip's bytes into a checked MotionClip, and mirrors frame tags. readMotionClip
 * reads the fixed fields, tests them, takes the width table and has readRecords walk the frames; a
 * value that does not fit ends the read with no clip. Widths and payloads stay spans into the
 * input, while frame heads are copied out.
 */
#include "game/match/motion/motion_clip.h"

#include <algorithm>
#include <bit>

#include "game/match/motion/skeleton.h"
#include "lib/cmn/core/byte_reader.h"

namespace {

constexpr int kMostFrames = 0x3FFF;  // keeps 16.16 frame positions inside 32 bits

MotionFrameHead readFrameHead(ByteReader& in) {
    MotionFrameHead head{.tag = in.u16(), .turn = in.i16(), .phase = in.i16()};
    for (int16_t& word : head.rootOffset) word = in.i16();
    for (int16_t& word : head.ballPoint) word = in.i16();
    return head;
}

bool readRecords(ByteReader& in, int frameCount, MotionClip& clip) {
    for (int frame = 0; frame < frameCount; ++frame) {
        const size_t size = in.u16();
        // The size counts its own word and the 18 bytes of head, so 20 is the least; a smaller one
        // would wrap the unsigned subtraction below.
        if (size < kClipRecordHeadSize) return false;
        const MotionRecord record{.head = readFrameHead(in), .payload = in.bytes(size - kClipRecordHeadSize)};
        // Frame 0 has no predecessor to add to, so it needs two bytes for every coded word. Delta
        // records may run short, as the decoders read 0 past the end.
        const bool absolute = frame == 0 || (clip.flags & kClipUncompressed);
        if (!in.ok() || (absolute && record.payload.size() < clip.widths.size() * sizeof(int16_t))) return false;
        clip.records.push_back(record);
    }
    return true;
}

}  // namespace

std::optional<MotionClip> readMotionClip(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    in.skip(2);
    const size_t firstFrameOffset = in.u16();
    in.skip(2);
    const int frameCount = in.u16();
    MotionClip clip{.contactTime = in.i16(), .endTime = in.i16(), .actionTime = in.i16(), .flags = in.u16()};
    const int codedWords = in.u16() - kClipLastFixedWord;
    in.seek(kClipMasksOffset);
    clip.positionMask = in.u32();
    clip.rotationMask = in.u32();

    if (frameCount < 1 || frameCount > kMostFrames || (clip.positionMask | clip.rotationMask) >> kBoneCount) {
        return std::nullopt;
    }
    // A position takes 3 words and a rotation 4: one position and 16 rotations make 67. The
    // equality also rejects a negative count before it serves as a size.
    if (codedWords > kClipMaxCodedWords ||
        codedWords != 3 * std::popcount(clip.positionMask) + 4 * std::popcount(clip.rotationMask)) {
        return std::nullopt;
    }
    in.seek(kClipWidthTableOffset);
    clip.widths = in.bytes(codedWords);
    if (std::ranges::any_of(clip.widths, [](uint8_t width) { return width > kClipMaxCodeWidth; })) return std::nullopt;

    in.seek(firstFrameOffset);
    if (!in.ok() || !readRecords(in, frameCount, clip)) return std::nullopt;
    return clip;
}

uint16_t MO_mirrortag(uint16_t tag) {
    constexpr uint16_t kSideless = kTagBallInHands | kTagHeadMask << kTagHeadShift;
    // Bits not carried over are dropped, kTagAdpcmRecord among them. A left plant with a left Ball
    // hand, 0x001A, becomes 0x00C4.
    uint16_t mirrored = tag & kSideless;
    if (tag & kTagLeftFootPlant) mirrored |= kTagRightFootPlant;
    if (tag & kTagRightFootPlant) mirrored |= kTagLeftFootPlant;
    mirrored |= (tag >> kTagLeftHandShift & kTagHandMask) << kTagRightHandShift;
    mirrored |= (tag >> kTagRightHandShift & kTagHandMask) << kTagLeftHandShift;
    return mirrored;
}
