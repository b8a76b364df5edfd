/*
 * Logs the banner, text and radar calls without drawing or loading anything. No state is kept
 * between them, so starting something after its free is accepted here, and a test has to check the
 * order in the log.
 */
#include "game/present/overlay/banner.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/radar.h"
#include "tests/support/match_driver/match_driver_world.h"

void IGBANNER_free() {
    noteCall("IGBANNER_free");
}

void IGBANNER_load() {
    noteCall("IGBANNER_load");
}

void IGBANNER_reset() {
    noteCall("IGBANNER_reset");
}

void IGBANNER_start() {
    noteCall("IGBANNER_start");
}

void IGTEXT_buildcolours() {
    noteCall("IGTEXT_buildcolours");
}

void IGTEXT_freefonts() {
    noteCall("IGTEXT_freefonts");
}

void IGTEXT_loadfonts() {
    noteCall("IGTEXT_loadfonts");
}

void RADAR_free() {
    noteCall("RADAR_free");
}

void RADAR_start() {
    noteCall("RADAR_start");
}

// The colour is written in decimal, not through `hexColour`: 10 gives "IGTEXT_setcolour 10".
void IGTEXT_setcolour(int colour) {
    noteCall("IGTEXT_setcolour " + number(colour));
}
