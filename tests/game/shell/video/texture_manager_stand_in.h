// Stands in for the dynamic texture manager: it keeps the texels of the last texture uploaded and bound, so that a
// stand-in driver can draw them.
#pragma once

#include <cstdint>
#include <vector>

struct BoundTexture {
    int32_t width = 0;
    std::vector<uint16_t> texels;  // 16-bit texels, row after row
    bool bound = false;
};

BoundTexture& boundTexture();
