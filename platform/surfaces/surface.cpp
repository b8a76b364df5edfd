/*
 * Fills and copies rectangles of pixels. Both operations check their rectangles with holds before
 * any address is formed, then find rows through pixelAt. A blit without stretch, turn, mirror or
 * colour key copies whole rows; any other works backwards, through sourcePixel, from a destination
 * pixel to the source pixel it shows, so a stretch leaves no gaps.
 */
#include "platform/surfaces/surface.h"

#include <cstddef>
#include <cstring>

namespace platform {
namespace {

template <typename Byte>
Byte* pixelAt(Byte* pixels, const Surface& surface, int x, int y) {
    // With 16 bits and a width of 640 the pitch is 1280, so pixel (3, 2) lies 2 * 1280 + 3 * 16 /
    // 8 = 2566 bytes in.
    return pixels + std::ptrdiff_t{y} * surface.pitch() + x * surface.bitsPerPixel() / 8;
}

bool isPlainCopy(const SurfaceRect& area, const SurfaceRect& from, const BlitEffects& effects) {
    return area.width == from.width && area.height == from.height && effects.rotation == Rotation::None &&
           !effects.mirrorLeftRight && !effects.mirrorUpDown && !effects.useColourKey;
}

// One axis of the destination, and a pixel's place on it.
struct Axis {
    int position;
    int length;

    Axis reversedIf(bool reverse) const { return {reverse ? length - 1 - position : position, length}; }
    int sampleOf(int sourceLength) const {
        // Samples at the destination pixel's centre: 4 pixels over a source of 2 take 0, 0, 1 and
        // 1. As 2 * position + 1 stays below 2 * length, the result stays below sourceLength.
        return static_cast<int>((2 * int64_t{position} + 1) * sourceLength / (2 * int64_t{length}));
    }
};

const uint8_t* sourcePixel(const Surface& source, const SurfaceRect& from, const BlitEffects& effects, Axis column,
                           Axis row) {
    Axis across = column;
    Axis down = row;
    switch (effects.rotation) {
        case Rotation::None: break;
        case Rotation::Clockwise90:
            // The destination's top left pixel, column 0 and row 0, reads the source's bottom left
            // one, which a clockwise quarter turn moves there.
            across = row;
            down = column.reversedIf(true);
            break;
        case Rotation::Clockwise180:
            across = column.reversedIf(true);
            down = row.reversedIf(true);
            break;
        case Rotation::Clockwise270:
            across = row.reversedIf(true);
            down = column;
            break;
    }
    return pixelAt(source.pixels(), source, from.x + across.reversedIf(effects.mirrorLeftRight).sampleOf(from.width),
                   from.y + down.reversedIf(effects.mirrorUpDown).sampleOf(from.height));
}

}  // namespace

Surface::Surface(int width, int height, int bitsPerPixel)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), pixels_(static_cast<size_t>(pitch()) * height) {}

bool Surface::holds(const SurfaceRect& area) const {
    // Subtracting from the surface's size, once x and y are known not to be negative, cannot
    // overflow as x + width could.
    return area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 && area.width <= width_ - area.x &&
           area.height <= height_ - area.y;
}

bool Surface::fill(const SurfaceRect& area, uint32_t pixel) {
    if (!holds(area)) return false;
    const size_t pixelBytes = bitsPerPixel_ / 8;
    uint8_t* firstRow = pixelAt(pixels(), *this, area.x, area.y);
    for (int x = 0; x < area.width; ++x) std::memcpy(firstRow + x * pixelBytes, &pixel, pixelBytes);
    for (int y = 1; y < area.height; ++y) std::memcpy(firstRow + y * pitch(), firstRow, area.width * pixelBytes);
    return true;
}

bool Surface::blit(const SurfaceRect& area, const Surface& source, const SurfaceRect& from,
                   const BlitEffects& effects) {
    if (!holds(area) || !source.holds(from) || source.bitsPerPixel_ != bitsPerPixel_) return false;
    // memcpy may not copy between overlapping rows, and pixel by pixel a blit would read what it
    // had just written. The copy is another object, so the call recurses once only.
    if (&source == this) return blit(area, Surface(source), from, effects);  // the rectangles may overlap

    const size_t pixelBytes = bitsPerPixel_ / 8;
    for (int y = 0; y < area.height; ++y) {
        uint8_t* row = pixelAt(pixels(), *this, area.x, area.y + y);
        if (isPlainCopy(area, from, effects)) {
            std::memcpy(row, pixelAt(source.pixels(), source, from.x, from.y + y), area.width * pixelBytes);
            continue;
        }
        for (int x = 0; x < area.width; ++x) {
            const uint8_t* pixel = sourcePixel(source, from, effects, {x, area.width}, {y, area.height});
            if (effects.useColourKey && std::memcmp(pixel, &source.colourKey_, pixelBytes) == 0) continue;
            std::memcpy(row + x * pixelBytes, pixel, pixelBytes);
        }
    }
    return true;
}

}  // namespace platform
