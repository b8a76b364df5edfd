// Distance fog on a 3D driver module. Everything here does nothing on the software path. Main thread only.
#pragma once

#include <cstdint>

// `start` is in 256ths of the depth range; the alpha byte of `colour` (0xAARRGGBB) is the thickest the fog gets.
// Switches the fog on.
void R3D_setfog(int32_t start, int32_t density, uint32_t colour);

// Both do nothing before the first `R3D_setfog`.
void R3D_fogon();
void R3D_fogoff();
