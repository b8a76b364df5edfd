/*
 * Passes music updates to the test's watch, if one is set, and otherwise does nothing but supply a
 * text.
 */
#include "tests/support/quiet_file_host/quiet_file_host.h"

#include "game/shell/files/host.h"

void fileHostUpdateMusic() {
    if (musicUpdateWatch) musicUpdateWatch();
}
void fileHostStopSound() {}
void fileHostStopGame() {}

std::string_view fileHostLoadFailureText() {
    return "A file could not be loaded.";
}
