/*
 * Replaces the loading, starting and freeing of the pitch, ball, stadium, flags and other ground
 * objects with one log line per call. No routine holds a resource or checks that its partner ran
 * first, so a misordered or unbalanced sequence goes through here without failing and shows only
 * in the order of `driverWorld.calls`. The logged names are string literals, separate from the
 * function names, so a rename has to change both, or the log keeps the old name.
 */
#include "game/present/ground/aim_arrow.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/corner_flags.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/penalty_spots.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/stadium.h"
#include "game/present/ground/team_flags.h"
#include "tests/support/match_driver/match_driver_world.h"

void R3DARROW_free() {
    noteCall("R3DARROW_free");
}

void R3DARROW_load() {
    noteCall("R3DARROW_load");
}

void R3DARROW_start() {
    noteCall("R3DARROW_start");
}

void R3DBALL_free() {
    noteCall("R3DBALL_free");
}

void R3DBALL_init() {
    noteCall("R3DBALL_init");
}

void R3DBALL_load() {
    noteCall("R3DBALL_load");
}

void R3DBALL_start() {
    noteCall("R3DBALL_start");
}

void R3DCFLAG_free() {
    noteCall("R3DCFLAG_free");
}

void R3DCFLAG_load() {
    noteCall("R3DCFLAG_load");
}

void R3DCFLAG_start() {
    noteCall("R3DCFLAG_start");
}

void R3DSHAD_load() {
    noteCall("R3DSHAD_load");
}

void R3DSPOT_load() {
    noteCall("R3DSPOT_load");
}

void R3DSPOT_start() {
    noteCall("R3DSPOT_start");
}

void R3DSPOT_free() {
    noteCall("R3DSPOT_free");
}

void R3DLINE_addcolours() {
    noteCall("R3DLINE_addcolours");
}

void R3DLINE_free() {
    noteCall("R3DLINE_free");
}

void R3DLINE_start() {
    noteCall("R3DLINE_start");
}

void R3DPITCH_free() {
    noteCall("R3DPITCH_free");
}

void R3DPITCH_init() {
    noteCall("R3DPITCH_init");
}

void R3DPITCH_load() {
    noteCall("R3DPITCH_load");
}

void R3DPITCH_start() {
    noteCall("R3DPITCH_start");
}

void R3DSTAD_free() {
    noteCall("R3DSTAD_free");
}

void R3DSTAD_init() {
    noteCall("R3DSTAD_init");
}

void R3DSTAD_load() {
    noteCall("R3DSTAD_load");
}

void R3DSTAD_setfog() {
    noteCall("R3DSTAD_setfog");
}

void R3DSTAD_settunnelpoint() {
    noteCall("R3DSTAD_settunnelpoint");
}

void R3DSTAD_start() {
    noteCall("R3DSTAD_start");
}

// Hands the argument straight back and leaves it out of the line, so the log shows that the call
// came but not with which value: `R3DSTAD_stub(5)` logs "R3DSTAD_stub" and returns 5.
int32_t R3DSTAD_stub(int32_t value) {
    noteCall("R3DSTAD_stub");
    return value;
}

void R3DTFLAG_load() {
    noteCall("R3DTFLAG_load");
}

void R3DTFLAG_start() {
    noteCall("R3DTFLAG_start");
}

void R3DTFLAG_free() {
    noteCall("R3DTFLAG_free");
}
