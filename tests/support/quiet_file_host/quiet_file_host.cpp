// For tests that load the game's files without the rest of the game.
#include "game/shell/files/host.h"

void fileHostUpdateMusic() {}
void fileHostStopSound() {}
void fileHostStopGame() {}

std::string_view fileHostLoadFailureText() {
    return "A file could not be loaded.";
}
