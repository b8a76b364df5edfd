// A channel plays one clip at a time for one figure, cross-fades to the next, reports the clip's
// events to a callback and carries the figure along the clip's root path. Times are motion units,
// angles 1024ths of a turn, positions and speeds 16.16. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_state.h"

// A callback may start another clip on the channel that called it.
MotionState& MO_startmotion(MotionState*& channel, const MotionStart& request);
void MO_blendmotion(MotionState*& channel, const MotionStart& request, int32_t blendTime);
void MO_stopblend(MotionState& state);

// Catch up with the motion clock, by 12 ticks at most. The channel falls idle when its clip ends.
void MO_advance(MotionState*& channel);
void MO_advanceall(MotionState*& channel);

void MO_setspeed(MotionState& state, int32_t speed);
void MO_setfacing(MotionState& state, int32_t angle);
void MO_settwist(MotionState& state, int32_t angle);
void MO_setbend(MotionState& state, int32_t angle);
void MO_setrootposition(MotionState& state, const Vec3& position);

// On the grass: y is 0.
Vec3 MO_rootposition(MotionState& state);
int32_t MO_rootheight(MotionState& state);
Vec3 MO_ballpoint(MotionState& state, int32_t size);
// The turn that the clip has made so far.
int32_t MO_computeturn(MotionState& state);
int32_t MO_facing(MotionState& state);
// The tag of the current frame; 0 for an idle channel.
uint16_t MO_currentframe(MotionState* state);
PhasePair MO_framephases(MotionState& state);
