// Stores frames as a clip file, losslessly: the first frame whole and the others as deltas.
#pragma once

#include <span>

#include "game/match/motion/motion_state.h"
#include "tools/mkdata/core/bytes.h"

namespace mkdata::motion {

// Takes the times, flags and masks from `header`. With kClipUncompressed every frame is stored whole.
Bytes writeClip(const MotionClip& header, std::span<const MotionFrame> frames);

// The clip of one frame that gives every bone its length.
Bytes writeRestClip();

}  // namespace mkdata::motion
