// The Direct3D module fogs each vertex by its depth. These build the table it uses from one of 64 thicknesses.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/glavn/driver_states.h"

using FogTable = std::array<uint8_t, kDriverFogTableSize>;  // 0 is clear air
using FogAlphaTable = std::array<uint8_t, 256>;             // by depth in 255ths; 255 is clear air

// Exponential fog, scaled so that the last entry is full.
FogTable D3D_fogtableexp(float density);
FogAlphaTable D3D_fogtableresample(std::span<const uint8_t, kDriverFogTableSize> table);
