// What the eight action buttons mean: on which device, in which context and for which gesture.
#pragma once

#include "game/match/control/control_slot.h"

// The bit of the controller word that is this button on that kind of device.
uint32_t buttonMask(int32_t controlSet, int32_t button);

PlayerCommand boundCommand(int32_t controlSet, int32_t context, Gesture gesture, int32_t button);

// Whether a gesture that is under way goes on when the context changes to a different one.
bool gestureSurvives(int32_t fromContext, int32_t toContext, int32_t button);
