#include "platform/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

uint32_t expand565(uint32_t pixel) {
    const uint32_t high = (pixel & 0xF800) << 8 | (pixel & 0x07E0) << 5 | (pixel & 0x001F) << 3;
    // The top bits are repeated below, so that white stays white.
    return high | (high >> 5 & 0x070007) | (high >> 6 & 0x000300);
}

}  // namespace

void ShownPicture::update(const Picture& picture, PictureArea changed) {
    const size_t pixelSize = picture.format == PictureFormat::Indexed8 ? 1 : 2;
    if (picture.size != size_ || picture.format != format_) {
        size_ = picture.size;
        format_ = picture.format;
        pixels_.resize(static_cast<size_t>(size_.width * size_.height) * pixelSize);
        changed = {0, 0, size_.width, size_.height};
    }
    std::copy_n(picture.palette.begin(), std::min(picture.palette.size(), palette_.size()), palette_.begin());

    const int left = std::max(changed.x, 0);
    const int right = std::min(changed.x + changed.width, size_.width);
    const int bottom = std::min(changed.y + changed.height, size_.height);
    for (int y = std::max(changed.y, 0); y < bottom && left < right; ++y) {
        const size_t offset = static_cast<size_t>(y * size_.width + left) * pixelSize;
        std::memcpy(&pixels_[offset], static_cast<const uint8_t*>(picture.pixels) + offset,
                    static_cast<size_t>(right - left) * pixelSize);
    }
}

void ShownPicture::toTrueColour(std::vector<uint32_t>& colours) const {
    colours.resize(static_cast<size_t>(size_.width * size_.height));
    if (format_ == PictureFormat::Indexed8) {
        std::ranges::transform(pixels_, colours.begin(), [&](uint8_t index) { return palette_[index] & 0xFFFFFF; });
        return;
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        uint16_t pixel;
        std::memcpy(&pixel, &pixels_[2 * i], sizeof pixel);
        colours[i] = expand565(pixel);
    }
}

void showPicture(const Picture& picture) {
    showPicture(picture, {0, 0, picture.size.width, picture.size.height});
}

}  // namespace platform
