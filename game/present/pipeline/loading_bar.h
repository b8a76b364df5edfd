// What is shown while a match loads, drawn straight onto the displayed page. Colours are 0xRRGGBB. Main thread only.
#pragma once

#include <cstdint>

void R3DLOAD_drawtitle();

void R3DLOAD_init(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t firstColour, uint32_t secondColour);
// Grows by the time that has passed; a full bar starts again in the other colour.
void R3DLOAD_tick();
// Waits until the bar has been full once.
void R3DLOAD_finish();
