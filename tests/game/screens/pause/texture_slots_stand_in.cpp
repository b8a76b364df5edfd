// The card's texture slots: each page gets a texture of its own, so that a quad drawn with another page's shows.
#include <deque>

#include "game/shell/video/texture_slots.h"

namespace {
std::deque<DriverTexture> pageTextures;
}

DriverTexture* R3D_alloctexture(std::string_view, int32_t, int32_t, PixelFormatCode, ClutFormat, int32_t) {
    return &pageTextures.emplace_back();
}
