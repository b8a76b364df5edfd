// The game's file host for tests that load the game's files without the rest of the game. Every whole-file read and
// save first updates the music, so a test can watch the attempts here.
#pragma once

#include <functional>

inline std::function<void()> musicUpdateWatch;
