#include "tests/game/shell/video/texture_manager_stand_in.h"

#include <algorithm>

#include "game/shell/video/host.h"

namespace {

struct Manager {
    DriverTexture texture;
    int32_t width = 0;
    int32_t height = 0;
    BoundTexture bound;
};

Manager manager;

}  // namespace

BoundTexture& boundTexture() {
    return manager.bound;
}

// Drops size, texels and binding together; the texture's address stays the same.
void DTEX_reset() {
    manager = {};
}

DriverTexture* DTEX_alloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat, int32_t,
                          std::string_view) {
    if (format != PixelFormatCode::Rgb565) return nullptr;
    manager.width = width;
    manager.height = height;
    return &manager.texture;
}

int32_t DTEX_layout() {
    return 1;
}

// Reads width times height 16-bit texels, so the caller's buffer must be that large. Another
// texture's pointer is ignored.
void DTEX_upload(DriverTexture* texture, const void* pixels, const void*) {
    if (texture != &manager.texture) return;
    const auto* texels = static_cast<const uint16_t*>(pixels);
    manager.bound.width = manager.width;
    manager.bound.texels.assign(texels, texels + manager.width * manager.height);
}

void DTEX_bind(DriverTexture* texture) {
    // Binding null or a foreign texture unbinds.
    manager.bound.bound = texture == &manager.texture;
}
