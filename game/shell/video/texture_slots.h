// Texture allocation for whichever 3D path is in use, and the driver memory that a match keeps for each texture size.
// Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/glavn/driver_records.h"

// Null when there is no room.
DriverTexture* R3D_alloctexture(std::string_view name, int32_t width, int32_t height, PixelFormatCode format,
                                ClutFormat clutFormat, int32_t mips);

// Both do nothing without dynamic textures.
void R3D_reservetexslots();
void R3D_releasetexslots();
