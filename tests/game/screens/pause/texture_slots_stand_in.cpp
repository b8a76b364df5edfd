// The card's texture slots: every page gets the one texture.
#include "game/shell/video/texture_slots.h"

namespace {
DriverTexture pageTexture{};
}

DriverTexture* R3D_alloctexture(std::string_view, int32_t, int32_t, PixelFormatCode, ClutFormat, int32_t) {
    return &pageTexture;
}
