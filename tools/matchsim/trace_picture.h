// A match seen from above as a PNG picture of three pitches: where each team's players stood, with each one's average
// spot ringed, and the ball's path.
#pragma once

#include <array>
#include <string>

#include "tools/matchsim/runner/headless_match.h"

// False when the file cannot be written.
bool drawTrace(const MatchTrace& trace, const std::array<std::string, 3>& captions, const std::string& path);
