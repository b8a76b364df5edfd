/*
 * Looks up each index of an 8-bit shape in that shape's colour table, packs the colour into 16
 * bits and writes it into the caller's image. A missing table, another shape type or too small an
 * image ends the work before the first write.
 */
#include "game/screens/pause/page_image.h"

namespace {

constexpr uint8_t kClearIndex = 255;

uint16_t pixel4444(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    // Keeps the upper four bits of each channel: 0xFF, 0x80, 0x40 and 0x20 give 0xF842.
    return static_cast<uint16_t>((alpha >> 4) << 12 | (red >> 4) << 8 | (green >> 4) << 4 | blue >> 4);
}

uint16_t convertedPixel(const ShapeRecord& table, uint8_t index) {
    // The table's width is its number of entries, so a higher index would read past its end.
    if (index >= table.width()) return 0;
    const uint8_t* const entries = table.pixels();
    switch (table.type()) {
        case ShapeType::ClutRgb: {
            const uint8_t* entry = entries + 3 * index;
            return pixel4444(index == kClearIndex ? 0 : 0xFF, entry[0], entry[1], entry[2]);
        }
        case ShapeType::ClutArgb: {
            const uint8_t* entry = entries + 4 * index;  // blue, green, red, alpha
            return pixel4444(entry[3], entry[2], entry[1], entry[0]);
        }
        default: return 0;
    }
}

}  // namespace

void FETEX_convertshape(std::span<uint16_t> image, int32_t width, int32_t height, const ShapeRecord& shape) {
    const ShapeRecord* const table = getshapeclut(&shape);
    if (!table || shape.type() != ShapeType::Indexed8 || image.size() < static_cast<size_t>(width) * height) return;
    for (int row = 0; row < shape.height(); ++row) {
        const int y = shape.y() + row;
        if (y < 0 || y >= height) continue;
        const uint8_t* const source = shape.pixels() + static_cast<size_t>(row) * shape.width();
        for (int column = 0; column < shape.width(); ++column) {
            const int x = shape.x() + column;
            // Clear pixels are written too, so a later shape also replaces what lay under its
            // clear parts.
            if (x >= 0 && x < width) image[static_cast<size_t>(y) * width + x] = convertedPixel(*table, source[column]);
        }
    }
}
