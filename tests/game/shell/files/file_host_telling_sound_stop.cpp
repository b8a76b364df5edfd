// The game's file host for the fatal message's cases: stopping the sound says so on standard error, where the message
// box also writes, so that a case sees the order of the two. The rest does nothing.
#include <cstdio>

#include "game/shell/files/host.h"

void fileHostStopSound() {
    std::fputs("sound stopped\n", stderr);
}

void fileHostUpdateMusic() {}
void fileHostStopGame() {}

std::string_view fileHostLoadFailureText() {
    return "A file could not be loaded.";
}
