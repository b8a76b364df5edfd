// Small windows and shapes for tests of drawing code. Link lib_cmn_gfx, and start the memory system first.
#pragma once

#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"

using PixelValues = std::vector<uint32_t>;

// A memory window, filled with one pixel value, that is made current.
class TestWindow {
public:
    TestWindow(int width, int height, int depth, uint32_t background = 0) : ownsRowSpace_(!hasRowSpace()) {
        if (ownsRowSpace_) initrow();
        window_ = createwindow(width, height, depth, kMemLow);
        setcurrentwindow(window_);
        clearwindow(background);
    }
    // The row space that it reserved goes too: it lives in the test's memory, which a later case starts anew.
    ~TestWindow() {
        purgewindow(window_);
        if (ownsRowSpace_) freerow();
    }
    TestWindow(const TestWindow&) = delete;

    WIND& record() const { return *window_; }

    // Row by row. It selects the window again, which resets the clip rectangle.
    PixelValues pixels() const {
        setcurrentwindow(window_);
        PixelValues values;
        for (int y = 0; y < window_->height; ++y) {
            for (int x = 0; x < window_->width; ++x) values.push_back(readpixel(x, y));
        }
        return values;
    }

    // Each pixel's low hexadecimal digit, '.' for 0, with a space between rows.
    std::string sketch() const {
        std::string text;
        int column = 0;
        for (const uint32_t value : pixels()) {
            if (column > 0 && column % window_->width == 0) text += ' ';
            text += value == 0 ? '.' : "0123456789abcdef"[value & 0xF];
            ++column;
        }
        return text;
    }

private:
    bool ownsRowSpace_;
    WIND* window_;
};

// A shape in memory of exactly its size, so that a sanitizer sees any read beyond it.
class TestShape {
public:
    // The values repeat until the shape is full.
    TestShape(ShapeType type, int width, int height, const PixelValues& values)
        : bytes_(record(type, width, height, values)) {}

    // Attaches a colour table; entries of three bytes are given with red lowest.
    TestShape& withTable(ShapeType type, const PixelValues& entries) {
        shape().setNextOffset(static_cast<int32_t>(bytes_.size()));
        const Bytes table = record(type, static_cast<int>(entries.size()), 1, entries);
        bytes_.insert(bytes_.end(), table.begin(), table.end());
        bytes_.shrink_to_fit();
        return *this;
    }

    ShapeRecord& shape() { return *reinterpret_cast<ShapeRecord*>(bytes_.data()); }
    const Bytes& bytes() const { return bytes_; }

private:
    static Bytes record(ShapeType type, int width, int height, const PixelValues& values) {
        const int bits = storedPixelBits(shapetypebpp(type));
        const int rowBytes = shapeTypeRowBytes(type, width);
        Bytes bytes(kShapeHeaderSize + rowBytes * height);
        uint8_t* pixels = ShapeRecord::placeAt(bytes.data(), type, width, height).pixels();
        for (int index = 0; index < width * height; ++index) {
            uint8_t* row = pixels + index / width * rowBytes;
            const uint32_t value = values[index % values.size()];
            if (bits == 4) storeNibble(row, index % width, value);
            if (bits >= 8) std::memcpy(row + index % width * bits / 8, &value, bits / 8);
        }
        return bytes;
    }

    Bytes bytes_;
};
