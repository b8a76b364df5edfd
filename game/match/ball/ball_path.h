// Questions about where the ball will be. `ticks` counts from the present: 1 is the position after the next tick.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "game/match/ball/ball_state.h"

// Whether a question beyond the prediction extends it, as far as the ring's length.
enum class PathReach { Predicted, Extend };

constexpr int32_t kNoPathIndex = -1;

// One entry later than the one that BALL_positionahead reads for the same ticks.
int32_t BALL_pathindex(int32_t ticks);
// -1 for an entry that is not part of the future.
int32_t BALL_ticksahead(int32_t index);
// Whether one of the path's marks is set and still has an entry in the ring.
bool BALL_markahead(int32_t mark);

struct PathPoint {
    Vec3 position;
    int32_t ticksAhead = 0;
    Flags<PathFlag> flags;
};

// Nothing for kNoStep or a step already consumed.
std::optional<PathPoint> BALL_stepposition(int32_t step);
std::optional<PathPoint> BALL_stepposition16(int32_t step);

// False when the path does not reach; the position is then the present one, and the other outputs are untouched.
bool BALL_positionahead(int32_t ticks, PathReach reach, Vec3& position);
bool BALL_velocityahead(int32_t ticks, PathReach reach, Vec3& velocity);
// The 16.16 height of the top of the flight that the ball is on at that time.
bool BALL_apexahead(int32_t ticks, PathReach reach, int32_t& height);

// The same, except that a ball which comes to rest answers with the end of its prediction.
bool BALL_positionaheadcapped(int32_t ticks, PathReach reach, Vec3& position);
bool BALL_velocityaheadcapped(int32_t ticks, PathReach reach, Vec3& velocity);
bool BALL_apexaheadcapped(int32_t ticks, PathReach reach, int32_t& height);

int32_t BALL_firstmarkafter(std::span<const int32_t> steps, int32_t step);
