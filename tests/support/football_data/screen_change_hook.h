// Where the football data's screen changes go besides being recorded. None by default, so that a test of the data
// alone sees only recordedFrontEnd.screen. A case that runs the real front end sets it to a function that queues the
// screen (FE_gotoscreen), so that the front end changes screen as in the game, and sets it back to null when done.
#pragma once

#include <string_view>

inline void (*footballDataScreenChange)(std::string_view screen) = nullptr;
