// Rain and snow, as particles that fall across the match view and drift against the camera's movement. They have a
// generator of their own, so the simulation never notices them. Main thread only.
#pragma once

#include <cstdint>

#include "game/data/match_setup.h"

void R3DWTHR_load(Weather weather);
// Once the match palette is built.
void R3DWTHR_start();
void R3DWTHR_free();

// The time by which the next frames move the particles.
void R3DWTHR_setelapsed(int32_t milliseconds);
void R3DWTHR_resetelapsed();
void R3DWTHR_draw();
