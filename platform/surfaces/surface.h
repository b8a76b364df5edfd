// A rectangle of pixels in plain memory, with the fills and blits of a display's blitter. It is never lost and needs
// no lock; its pitch is exactly its width in bytes. Whoever shares one between threads brings the lock.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct SurfaceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class Rotation { None, Clockwise90, Clockwise180, Clockwise270 };

// The source is mirrored first, then rotated.
struct BlitEffects {
    Rotation rotation = Rotation::None;
    bool mirrorLeftRight = false;
    bool mirrorUpDown = false;
    bool useColourKey = false;  // source pixels equal to the source's key are left out
};

class Surface {
public:
    // 8, 16 (565) or 32 bits a pixel, all 0 at first.
    Surface(int width, int height, int bitsPerPixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    int pitch() const { return width_ * bitsPerPixel_ / 8; }
    SurfaceRect bounds() const { return {0, 0, width_, height_}; }
    uint8_t* pixels() { return pixels_.data(); }
    const uint8_t* pixels() const { return pixels_.data(); }

    void setColourKey(uint32_t key) { colourKey_ = key; }

    // Both refuse a rectangle that is empty or not wholly inside its surface. A blit stretches when the sizes differ,
    // and refuses a source of another depth.
    bool fill(const SurfaceRect& area, uint32_t pixel);
    bool blit(const SurfaceRect& area, const Surface& source, const SurfaceRect& from, const BlitEffects& effects = {});

    // Trades memory with a surface of the same size and depth: one step of a page flip.
    void swapPixels(Surface& other) { pixels_.swap(other.pixels_); }

private:
    bool holds(const SurfaceRect& area) const;

    int width_;
    int height_;
    int bitsPerPixel_;
    uint32_t colourKey_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace platform
