// Stands in for the commentary's tick, the last call of a match step before the camera focus is chosen: a test sets
// what it does there, such as lifting the ball.
#pragma once

#include <functional>

#include "game/match/host.h"

inline std::function<void()> onCommentaryTick;
