// Pictures in memory, of true colours or of palette indices, with the top row first.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/mkdata/picture/colour.h"

namespace mkdata {

template <typename Pixel>
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Raster() = default;
    Raster(int columns, int rows, Pixel fill = {}) : width(columns), height(rows), pixels(columns * rows, fill) {}

    // A picture from a function of (x, y).
    template <typename Painter>
    static Raster painted(int columns, int rows, Painter paint) {
        Raster raster(columns, rows);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) raster.at(x, y) = paint(x, y);
        }
        return raster;
    }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Pixel& at(int x, int y) { return pixels[y * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[y * width + x]; }

    Raster cropped(int left, int top, int columns, int rows) const {
        return painted(columns, rows,
                       [&](int x, int y) { return contains(left + x, top + y) ? at(left + x, top + y) : Pixel{}; });
    }
    Raster mirrored() const {
        return painted(width, height, [&](int x, int y) { return at(width - 1 - x, y); });
    }
    Raster enlarged(int factor) const {
        return painted(width * factor, height * factor, [&](int x, int y) { return at(x / factor, y / factor); });
    }
    // Replaces pixels; what falls outside is cut off.
    void paste(const Raster& piece, int left, int top) {
        for (int y = 0; y < piece.height; ++y) {
            for (int x = 0; x < piece.width; ++x) {
                if (contains(left + x, top + y)) at(left + x, top + y) = piece.at(x, y);
            }
        }
    }

    bool operator==(const Raster&) const = default;
};

using Image = Raster<Colour>;
using IndexedImage = Raster<uint8_t>;

// Each pixel is the mean of a square of `factor` by `factor`.
Image shrunk(const Image& image, int factor);
// The picture on a plain background. This keeps smooth edges in formats that have no alpha.
Image flattened(Image image, Colour background);
// What the game's 2D alpha drawing expects of a picture.
Image premultiplied(Image image);

}  // namespace mkdata
