// Turns the controls record of the machine that owns the menus into messages for the top screen, with auto-repeat, and
// keeps the front end's clock. For the frame driver only.
#pragma once

#include <cstdint>

#include "game/shell/controls/controls_record.h"

void resetMenuInput();
// Advances the clock by a frame. It does nothing while no screen is open.
void stepMenuInput();
// The time that a screen change took does not count as idle.
void noteScreenChange();

PointerReading menuPointer();
uint32_t menuTickDelta();
