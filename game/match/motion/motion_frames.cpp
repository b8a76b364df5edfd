/*
 * Rebuilds a clip's coded words frame by frame in a ring, and answers questions about turn, root
 * and stride straight from the stored records. MO_fetchframes turns a state's time into two
 * neighbouring frames and a fraction; it goes through MO_ringbind, which ties the ring to the
 * clip, and MO_ringframe, which decodes what is not yet held. Compressed frames build on the one
 * before, so decoding runs forward and a step back past the held frames starts again at frame 0.
 */
#include "game/match/motion/motion_frames.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "game/match/motion/motion_library.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/ima_adpcm.h"

namespace {

// MO_fetchframes keeps a pointer to frame f while it asks for f + 1, which can decode as far as f
// + 3. The ring therefore needs at least this many slots plus two.
constexpr int kFramesDecodedAhead = 2;
constexpr uint8_t kFirstStepIndex = 15;

// The decoders look ahead, so words past the record's end read as 0.
uint16_t payloadWord(std::span<const uint8_t> payload, size_t index) {
    const size_t at = 2 * index;
    return at + 1 < payload.size() ? static_cast<uint16_t>(payload[at] | payload[at + 1] << 8) : 0;
}

void copyAbsoluteWords(MotionFrame& out, std::span<const uint8_t> payload, size_t count) {
    for (size_t word = 0; word < count; ++word) out.words[word] = static_cast<int16_t>(payloadWord(payload, word));
}

// Deltas are signed bit fields, packed from the top bit of each stream word down. The position
// stays below 16 and a width is at most 16, so a field fits the 32-bit window and one refill is
// enough. With position 3 and width 5, the bits 10110 are shifted to the top and back down with
// their sign, giving -10. Width 0 is handled apart because a shift by 32 is undefined.
void MO_decodedelta(MotionFrame& out, const MotionFrame& previous, std::span<const uint8_t> stream,
                    std::span<const uint8_t> widths) {
    uint32_t window = uint32_t{payloadWord(stream, 0)} << 16 | payloadWord(stream, 1);
    size_t nextStreamWord = 2;
    int position = 0;
    for (size_t word = 0; word < widths.size(); ++word) {
        const int width = widths[word];
        const int32_t delta = width > 0 ? static_cast<int32_t>(window << position) >> (32 - width) : 0;
        out.words[word] = static_cast<int16_t>(previous.words[word] + delta);
        position += width;
        if (position >= 16) {
            position -= 16;
            window = window << 16 | payloadWord(stream, nextStreamWord++);
        }
    }
}

// Four codes share a payload word, lowest bits first: coded word 5 uses bits 4 to 7 of payload
// word 1. The step indexes carry over from frame to frame, so these records decode correctly only
// in order; the difference must be taken before its index moves on.
void MO_decodeadpcm(MotionFrame& out, const MotionFrame& previous, std::span<uint8_t> stepIndexes,
                    std::span<const uint8_t> codes, size_t count) {
    for (size_t word = 0; word < count; ++word) {
        const int code = payloadWord(codes, word / 4) >> (word % 4 * 4) & 0xF;
        out.words[word] = static_cast<int16_t>(previous.words[word] + imaDifference(stepIndexes[word], code));
        stepIndexes[word] = static_cast<uint8_t>(imaNextStepIndex(stepIndexes[word], code));
    }
}

MotionFrame& slotOf(MotionRing& ring, int frame) {
    return ring.frames[frame % MotionRing::kSize];
}

void decodeNextFrame(MotionRing& ring, const MotionClip& clip) {
    const int frame = ring.nextToDecode++;
    const MotionRecord& record = clip.records[frame];
    MotionFrame& out = slotOf(ring, frame);
    out.head = record.head;
    if (frame == 0 || (clip.flags & kClipUncompressed)) {
        copyAbsoluteWords(out, record.payload, clip.widths.size());
    } else if (record.head.tag & kTagAdpcmRecord) {
        MO_decodeadpcm(out, slotOf(ring, frame - 1), ring.stepIndexes, record.payload, clip.widths.size());
    } else {
        MO_decodedelta(out, slotOf(ring, frame - 1), record.payload, clip.widths);
    }
    // Once nextToDecode reaches kSize + 3, frames 0 to 2 have been overwritten and firstHeld is 3.
    ring.firstHeld = std::max(ring.firstHeld, ring.nextToDecode - MotionRing::kSize);
}

void restartRing(MotionRing& ring, const MotionClip& clip) {
    if (clip.flags & kClipHasAdpcm) {
        debugprintf("adpcm\n");
        ring.stepIndexes.fill(kFirstStepIndex);
    }
    ring.firstHeld = ring.nextToDecode = 0;
}

const MotionFrameHead& headAt(const MotionEntry& motion, int32_t time) {
    return MO_rawframe(motion, time / MO_lock(motion).frameTime()).head;
}

// Mirroring flips x alone. A stored 24 is 1.5 pitch units and becomes 0x18000.
Vec3 fixedPoint(const std::array<int16_t, 3>& stored, bool mirror) {
    return {(mirror ? -stored[0] : stored[0]) * kFixedPerClipUnit, stored[1] * kFixedPerClipUnit,
            stored[2] * kFixedPerClipUnit};
}

}  // namespace

const MotionRecord& MO_firstframe(const MotionEntry& motion) {
    return MO_lock(motion).records.front();
}

const MotionRecord& MO_rawframe(const MotionEntry& motion, int frame) {
    return MO_skipframes(motion, MO_firstframe(motion), frame);
}

// The reference must point into this motion's own records, not at a copy, because the frame number
// comes from pointer subtraction. A negative count steps back.
const MotionRecord& MO_skipframes(const MotionEntry& motion, const MotionRecord& from, int count) {
    const std::vector<MotionRecord>& records = MO_lock(motion).records;
    return records[std::clamp<ptrdiff_t>(&from - records.data() + count, 0, std::ssize(records) - 1)];
}

int32_t MO_duration(const MotionEntry& motion) {
    const MotionClip& clip = MO_lock(motion);
    return (clip.frameCount() - 1) * clip.frameTime();
}

// At full rate 1300 becomes 650, then 166400, which is frame 2.54; at half rate the same time is
// frame 1.27.
int32_t MO_frameposition(const MotionEntry& motion, int32_t time) {
    const int halfRate = MO_lock(motion).flags & kClipHalfRate;
    return (time >> (halfRate + 1)) << 8;
}

void MO_ringbind(MotionRing& ring, const MotionEntry& motion) {
    ring.clip = &motion;
    // Rebinding the same clip keeps the decoded frames. For another clip the zeroed counters make
    // the next MO_ringframe restart the ring.
    if (ring.clipIndex == motion.index) return;
    ring.clipIndex = motion.index;
    ring.firstHeld = ring.nextToDecode = 0;
}

const MotionFrame& MO_ringframe(MotionRing& ring, int frame) {
    const MotionClip& clip = MO_lock(*ring.clip);
    frame = std::clamp(frame, 0, clip.frameCount() - 1);
    // The second test matters for a newly bound clip: it gets the step indexes reset before frame
    // 0 is decoded.
    if (frame < ring.firstHeld || ring.nextToDecode == 0) restartRing(ring, clip);
    if (frame >= ring.nextToDecode) {
        // A jump ahead decodes everything between: asking for frame 10 when 5 is next decodes 5 to
        // 12, if the clip is that long.
        const int lastWanted = std::min(frame + kFramesDecodedAhead, clip.frameCount() - 1);
        while (ring.nextToDecode <= lastWanted) decodeNextFrame(ring, clip);
    }
    return slotOf(ring, frame);
}

const MotionFrame& MO_fetchframe(MotionState& state, int frame) {
    MO_ringbind(state.ring, *state.motion);
    return MO_ringframe(state.ring, frame);
}

void MO_fetchframes(MotionState& state) {
    const int32_t position = MO_frameposition(*state.motion, state.time);
    state.fraction = position & 0xFFFF;
    state.cache |= kMotionCacheFrames;
    // Only the frame number is compared, so code that gives the state another motion must also
    // change state.frame, or the old clip's frames stay in use.
    if (position >> 16 == state.frame) return;
    state.frame = position >> 16;
    state.frameA = &MO_fetchframe(state, state.frame);
    // On the last frame the clamp makes both pointers the same frame, so the pose holds still.
    state.frameB = &MO_fetchframe(state, state.frame + 1);
}

int32_t MO_frameturn(const MotionEntry& motion, int32_t time, bool mirror) {
    const int32_t turn = headAt(motion, time).turn;
    return mirror ? -turn : turn;
}

Vec3 MO_rootoffset(const MotionEntry& motion, int32_t time, bool mirror) {
    return fixedPoint(headAt(motion, time).rootOffset, mirror);
}

Vec3 MO_ballpointat(const MotionEntry& motion, int32_t time, bool mirror) {
    return fixedPoint(headAt(motion, time).ballPoint, mirror);
}

// Scores each pair of neighbouring frames by how far its phase step and its later phase are from
// those given. For phases 10 and 20, a pair 12 and 21 scores 1 + 1 = 2. The earliest of equal
// scores wins, and the result is the time of the pair's first frame. With no pair to try, best
// stays -1 and the time is negative.
int32_t MO_matchphase(const MotionEntry& motion, bool mirror, bool loop, PhasePair phases, int frameLimit) {
    const MotionClip& clip = MO_lock(motion);
    const int pairCount = loop ? clip.frameCount() - 1 : std::min(clip.frameCount() - 1, frameLimit);
    const int32_t sign = mirror ? -1 : 1;
    int best = -1;
    int32_t bestScore = std::numeric_limits<int32_t>::max();
    for (int frame = 0; frame < pairCount; ++frame) {
        const int32_t previous = sign * clip.records[frame].head.phase;
        const int32_t current = sign * clip.records[frame + 1].head.phase;
        const int32_t score =
            std::abs((current - previous) - (phases.current - phases.previous)) + std::abs(current - phases.current);
        if (score < bestScore) {
            bestScore = score;
            best = frame;
        }
    }
    return best * clip.frameTime();
}
