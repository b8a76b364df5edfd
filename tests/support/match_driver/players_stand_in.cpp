/*
 * Logs the calls that load, start, refresh and free the players and their jersey palettes, keeping
 * no record of which steps have run.
 */
#include "game/present/players/players.h"
#include "tests/support/match_driver/match_driver_world.h"

void R3DPLYR_free() {
    noteCall("R3DPLYR_free");
}

void R3DPLYR_freejerseypal() {
    noteCall("R3DPLYR_freejerseypal");
}

void R3DPLYR_init() {
    noteCall("R3DPLYR_init");
}

void R3DPLYR_load() {
    noteCall("R3DPLYR_load");
}

void R3DPLYR_loadjerseypal() {
    noteCall("R3DPLYR_loadjerseypal");
}

void R3DPLYR_start() {
    noteCall("R3DPLYR_start");
}

void R3DSKIN_init() {
    noteCall("R3DSKIN_init");
}

void R3DPLYR_refresh(bool force) {
    // The flag is logged as 0 or 1, so forced and unforced refreshes give different lines.
    noteCall("R3DPLYR_refresh " + number(force));
}

void R3DPLYR_sethwtextures(bool hardware) {
    noteCall("R3DPLYR_sethwtextures " + number(hardware));
}
