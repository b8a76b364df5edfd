/*
 * Turns the library's shapes and text into plain images with straight alpha. Text is drawn into an
 * in-memory window whose shape then takes the same path as any other shape, so its colours show
 * the loss of 16-bit pixels. Both functions rely on the memory and row space that a living
 * StartedDrawing holds.
 */
#include "tools/mkdata/picture_sheets/read_back.h"

#include <algorithm>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/font/text.h"
#include "tools/mkdata/core/error.h"

namespace mkdata {
namespace {

constexpr int32_t kLibraryMemory = 64 << 20;
constexpr int kScreenDepth = 16;
constexpr int kTextMargin = 4;

// A shape does not say whether it is premultiplied, but in one that is, no channel exceeds its alpha.
bool isPremultiplied(const Image& image) {
    // Half-transparent red is (128, 0, 0) at alpha 128 when premultiplied and passes; as (255, 0,
    // 0) it does not, and one such pixel settles it for the whole image.
    const auto withinAlpha = [](Colour pixel) { return std::max({pixel.red, pixel.green, pixel.blue}) <= pixel.alpha; };
    return std::ranges::all_of(image.pixels, withinAlpha);
}

}  // namespace

StartedDrawing::StartedDrawing() {
    initmemory(kLibraryMemory);
    initrow();
}

// Undoes the start in reverse, with the memory that the rest draws on given back last.
StartedDrawing::~StartedDrawing() {
    exittextstate();
    freerow();
    freememory();
}

Image imageOfShape(const ShapeRecord& shape) {
    const ShapeInType converted(shape, ShapeType::Argb8888);
    if (!converted) fail({}, "the graphics library cannot convert a shape of type ", static_cast<int>(shape.type()));
    Image image(shape.width(), shape.height());
    // The converted pixels are read as width times height words of four bytes, with no padding
    // between rows.
    ByteReader in({(*converted).pixels(), image.pixels.size() * sizeof(uint32_t)});
    for (Colour& pixel : image.pixels) pixel = Colour::fromArgb(in.u32());
    if (isPremultiplied(image)) {
        for (Colour& pixel : image.pixels) pixel = unpremultiplied(pixel);
    }
    return image;
}

Image imageOfText(FontBlock font, std::span<const std::string> lines, int width, Colour ink, Colour paper) {
    const std::optional<BitmapFont> opened = openBitmapFont(font);
    if (!opened) fail({}, "the graphics library refuses a font");
    // Four lines of height 20 need 4 * 20 + 2 * 4 = 88.
    const int height = opened->lineHeight() * static_cast<int>(lines.size()) + 2 * kTextMargin;
    WIND* window = createwindow(width, height, kScreenDepth, kMemLow);
    // The calls that follow name no window and act on the current one, so this precedes them.
    setcurrentwindow(window);
    clearwindow(colourtopixel(paper.argb()));
    setfont(font);
    textcolour(colourtopixel(ink.argb()), colourtopixel(paper.argb()));
    int y = kTextMargin;
    for (const std::string& line : lines) {
        fortextxy(line, kTextMargin, y);
        y += textheight();
    }
    // The image owns its pixels, so the window can go before it is returned.
    Image image = imageOfShape(window->shape());
    purgewindow(window);
    return image;
}

}  // namespace mkdata
