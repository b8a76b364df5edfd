// The 34 functions that a 3D driver module defines and exports.
#pragma once

#include "lib/glavn/driver_interface.h"

extern "C" {
#define GLAVEN_DECLARE(Result, name, bytes, parameters) Result GLAVEN_##name parameters;
GLAVEN_ENTRY_POINTS(GLAVEN_DECLARE)
#undef GLAVEN_DECLARE
}
