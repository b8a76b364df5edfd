// Two deterministic generators. The match's is drawn from only inside the simulation, so that machines which start
// from one seed stay in step; the game's serves everything else. Only the low 7 bits of a seed count. Main thread.
#pragma once

#include <cstdint>

// Also seeds the core library's generator.
void seedgamerandom(uint32_t seed);
void seedgamerandomfixed();
uint16_t gamerandom();

void seedmatchrandom(uint32_t seed);
// The order of draws matters: never put two in one expression.
uint16_t matchrandom();
// The last value drawn from the match's generator, which network peers compare.
uint32_t MATCH_randstate();
