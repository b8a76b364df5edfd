// The driver's texture formats as the dynamic texture manager sees them: their sizes and names, which of them stands
// in for one that a driver lacks, and the conversions between them. Main thread only.
#pragma once

#include <span>
#include <string_view>

#include "lib/cmn/gfx/shape_format.h"
#include "lib/glavn/driver_records.h"

struct TexelFormat {
    std::string_view name;
    int32_t bytes;  // of a texel; 4-bit indices take a byte each
    ShapeType shapeType;
};

const TexelFormat& texelFormat(PixelFormatCode format);
// The best that the driver in use accepts, or None.
PixelFormatCode preferredTextureFormat(PixelFormatCode requested);
// Fills `out` with 16-bit texels. It is left as it is for a pair of formats without a conversion.
void convertTexels(PixelFormatCode from, PixelFormatCode to, const uint8_t* texels, const uint8_t* palette,
                   std::span<uint8_t> out);
