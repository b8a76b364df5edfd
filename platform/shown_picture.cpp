/*
 * Holds the last picture handed over and one rectangle that encloses its changes. update copies
 * the rows that differ and widens the rectangle through addChange; takeChanges hands it out and
 * empties it, and a reader can pass it to toTrueColour or copyPixels. Those read only the stored
 * copy, so the caller's pixels are needed no longer than update runs. As there is one rectangle,
 * two readers taking changes would each miss what the other took.
 */
#include "platform/shown_picture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// 0x8000, red 16 of 31, first becomes 0x800000; its top bits shifted down by 5 add 0x040000, which
// gives 0x840000.
uint32_t expand565(uint32_t pixel) {
    const uint32_t high = (pixel & 0xF800) << 8 | (pixel & 0x07E0) << 5 | (pixel & 0x001F) << 3;
    // The top bits are repeated below, so that white stays white.
    return high | (high >> 5 & 0x070007) | (high >> 6 & 0x000300);
}

size_t pixelSize(PictureFormat format) {
    return format == PictureFormat::Indexed8 ? 1 : 2;
}

bool isEmpty(PictureArea area) {
    return area.width <= 0 || area.height <= 0;
}

// Cut to the picture.
PictureArea within(PictureArea area, Size size) {
    // Edges are cut, not widths: x = -5 with width 20 gives left 0 and right 15, so the width
    // becomes 15.
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, size.width);
    const int bottom = std::min(area.y + area.height, size.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

void ShownPicture::update(const Picture& picture, PictureArea changed) {
    const size_t bytes = pixelSize(picture.format);
    if (picture.size != size_ || picture.format != format_) {
        size_ = picture.size;
        format_ = picture.format;
        pixels_.resize(static_cast<size_t>(size_.width * size_.height) * bytes);
        changed = {0, 0, size_.width, size_.height};
        // Marked here because the new picture may happen to equal the resized buffer, and the row
        // comparison below would then report nothing.
        addChange(changed);
    }
    const size_t colours = std::min(picture.palette.size(), palette_.size());
    if (!std::equal(picture.palette.begin(), picture.palette.begin() + static_cast<ptrdiff_t>(colours),
                    palette_.begin())) {
        std::copy_n(picture.palette.begin(), colours, palette_.begin());
        // The same indices now mean other colours, which the row comparison cannot see.
        if (format_ == PictureFormat::Indexed8) addChange({0, 0, size_.width, size_.height});
    }

    // Screens redraw more than they change: only rows that differ count as changed.
    const PictureArea area = within(changed, size_);
    // The two start crossed, so that an area without a differing row ends up empty: y = 10 and
    // height 20 give 9 - 30 + 1 = -20, which addChange ignores.
    int firstChangedRow = area.y + area.height;
    int lastChangedRow = area.y - 1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        // The source must be the whole picture without gaps between rows, even when only a part
        // has changed.
        const size_t offset = static_cast<size_t>(y * size_.width + area.x) * bytes;
        const size_t length = static_cast<size_t>(area.width) * bytes;
        const uint8_t* const row = static_cast<const uint8_t*>(picture.pixels) + offset;
        if (std::memcmp(&pixels_[offset], row, length) == 0) continue;
        std::memcpy(&pixels_[offset], row, length);
        firstChangedRow = std::min(firstChangedRow, y);
        lastChangedRow = y;
    }
    addChange({area.x, firstChangedRow, area.width, lastChangedRow - firstChangedRow + 1});
}

void ShownPicture::addChange(PictureArea area) {
    if (isEmpty(area)) return;
    if (isEmpty(changes_)) {
        changes_ = area;
        return;
    }
    // Both are taken before x and y move, since they need the old corner. {0, 0, 10, 10} and {90,
    // 90, 10, 10} become {0, 0, 100, 100}.
    const int right = std::max(changes_.x + changes_.width, area.x + area.width);
    const int bottom = std::max(changes_.y + changes_.height, area.y + area.height);
    changes_.x = std::min(changes_.x, area.x);
    changes_.y = std::min(changes_.y, area.y);
    changes_.width = right - changes_.x;
    changes_.height = bottom - changes_.y;
}

PictureArea ShownPicture::takeChanges() {
    return std::exchange(changes_, {});
}

void ShownPicture::toTrueColour(std::vector<uint32_t>& colours) const {
    colours.resize(static_cast<size_t>(size_.width * size_.height));
    toTrueColour(colours, {0, 0, size_.width, size_.height});
}

// Words outside the area are left as they were, so `colours` should already hold this picture at
// its present size.
void ShownPicture::toTrueColour(std::vector<uint32_t>& colours, PictureArea area) const {
    colours.resize(static_cast<size_t>(size_.width * size_.height));
    area = within(area, size_);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const size_t first = static_cast<size_t>(y * size_.width + area.x);
        uint32_t* const out = &colours[first];
        if (format_ == PictureFormat::Indexed8) {
            for (int x = 0; x < area.width; ++x) out[x] = palette_[pixels_[first + x]] & 0xFFFFFF;
            continue;
        }
        for (int x = 0; x < area.width; ++x) {
            uint16_t pixel;
            std::memcpy(&pixel, &pixels_[2 * (first + x)], sizeof pixel);
            out[x] = expand565(pixel);
        }
    }
}

void ShownPicture::copyPixels(PictureArea area, std::vector<uint8_t>& into) const {
    const size_t bytes = pixelSize(format_);
    area = within(area, size_);
    into.resize(static_cast<size_t>(area.width * area.height) * bytes);
    // Source rows lie a picture's width apart, target rows only the width of the cut area.
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::memcpy(&into[static_cast<size_t>((y - area.y) * area.width) * bytes],
                    &pixels_[static_cast<size_t>(y * size_.width + area.x) * bytes],
                    static_cast<size_t>(area.width) * bytes);
    }
}

void showPicture(const Picture& picture) {
    showPicture(picture, {0, 0, picture.size.width, picture.size.height});
}

}  // namespace platform
