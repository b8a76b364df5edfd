// The library's own random numbers, for effects and choices that the simulation never sees. The match and the front end
// have generators of their own. Any thread may draw.
#pragma once

#include <cstdint>

void srnd(uint32_t seed);
uint32_t rnd();
