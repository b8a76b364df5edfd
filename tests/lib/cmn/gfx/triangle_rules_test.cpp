// Textured triangles from a texture that has no texels: nothing is drawn and nothing outside the texture is read.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/cmn/gfx/triangle.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr TriangleTexels kCornerTexels{{{0, 0}, {10, 0}, {0, 10}}};
constexpr TriangleCorners kCornerTriangle{{{0, 0}, {10, 0}, {0, 10}}};

}  // namespace

TEST(MapTriangle, ATextureWithNoTexelsDrawsNothing) {
    constexpr struct {
        const char* name;
        int width, height;
    } kCases[] = {{"no column", 0, 4}, {"no row", 4, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(12, 12, 8);
        // The bytes of a 4 x 4 texture still follow the header, and its hot spot and position are all ones, so a
        // read behind or before the header would show.
        TestShape texture(ShapeType::Indexed8, 4, 4, {7});
        texture.shape().setSize(c.width, c.height);
        std::fill(texture.shape().bytes() + 8, texture.shape().pixels(), 0xFF);
        maptri(texture.shape(), kCornerTexels, kCornerTriangle);
        for (const uint32_t pixel : window.pixels()) EXPECT_EQ(pixel, 0U);
    }
}
