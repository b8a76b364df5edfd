/*
 * Keeps a display's mode and palette, and turns a surface into a Picture that points at the
 * surface's own pixels, with a palette only for 8-bit ones.
 */
#include "platform/surfaces/display_device.h"

#include <algorithm>

#include "platform/window.h"

namespace platform {

bool DisplayDevice::setMode(const DisplayMode& mode) {
    const bool showable = mode.bitsPerPixel == 8 || mode.bitsPerPixel == 16;
    // A listed 32-bit mode is refused as well, and a refusal leaves the current mode in place.
    if (!showable || std::ranges::find(modes_, mode) == modes_.end()) return false;
    mode_ = mode;
    return true;
}

void DisplayDevice::setPalette(int first, std::span<const uint32_t> colours) {
    std::ranges::copy(colours, palette_.begin() + first);
}

void DisplayDevice::show(const Surface& surface, const SurfaceRect& changed) const {
    Picture picture{.size = {surface.width(), surface.height()}, .pixels = surface.pixels()};
    if (surface.bitsPerPixel() == 8) {
        picture.format = PictureFormat::Indexed8;
        picture.palette = palette_;
    }
    showPicture(picture, {changed.x, changed.y, changed.width, changed.height});
}

}  // namespace platform
