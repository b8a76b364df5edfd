// Decodes a clip's frames through a small ring, so that forward play decodes each frame once, and
// reads a frame's fixed fields without decoding. Times are motion units, and every motion given
// must be available. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/motion/motion_state.h"

const MotionRecord& MO_firstframe(const MotionEntry& motion);
// Frame numbers are clamped to the clip, here and below.
const MotionRecord& MO_rawframe(const MotionEntry& motion, int frame);
const MotionRecord& MO_skipframes(const MotionEntry& motion, const MotionRecord& from, int count);
int32_t MO_duration(const MotionEntry& motion);
// The time as a 16.16 frame number.
int32_t MO_frameposition(const MotionEntry& motion, int32_t time);

void MO_ringbind(MotionRing& ring, const MotionEntry& motion);
// The frame stays valid while only its successor is asked for.
const MotionFrame& MO_ringframe(MotionRing& ring, int frame);
const MotionFrame& MO_fetchframe(MotionState& state, int frame);
void MO_fetchframes(MotionState& state);

// Fields of the frame at or before a time; positions are 16.16.
int32_t MO_frameturn(const MotionEntry& motion, int32_t time, bool mirror);
Vec3 MO_rootoffset(const MotionEntry& motion, int32_t time, bool mirror);
Vec3 MO_ballpointat(const MotionEntry& motion, int32_t time, bool mirror);

// The stride phases of two frames in a row.
struct PhasePair {
    int32_t previous = 0;
    int32_t current = 0;
};

// The time at which the clip's stride best continues the given one. A clip that does not loop is
// searched for frameLimit frames. Negative for a clip of one frame.
int32_t MO_matchphase(const MotionEntry& motion, bool mirror, bool loop, PhasePair phases, int frameLimit);
