// Counts the calls of the commentary's end-of-match hook.
#pragma once

#include "game/match/host.h"

inline int endOfMatchHooks = 0;
