// The PowerVR library's textures, as its drawing code sees them.
#pragma once

#include <cstdint>

#include "platform/gl/raster_types.h"

namespace platform {

// Null for a name that does not exist or has not been loaded.
RasterTexture findPvrTexture(int32_t name);

}  // namespace platform
