// The top of the game: it starts everything, alternates between the front end and a match, and shuts down. The
// program and the scripted player both run this, each on its own platform. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "platform/window.h"

// The arguments are those after the program's name.
[[noreturn]] void runGame(std::span<char* const> arguments);

// May be called however little has been started.
void stopgame();

platform::Size getdesktopsize();
