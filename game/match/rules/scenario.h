// Plays the scripted scenes of a match: walk-outs, celebrations, cards and ceremonies.
#pragma once

#include <cstdint>

void SCN_init();
// While true, SCN_timestep advances the motion clock in the engine's place.
bool SCN_isplaying();
void SCN_tick(int32_t ticks);
// 16.16 ticks.
void SCN_timestep(int32_t ticks);
