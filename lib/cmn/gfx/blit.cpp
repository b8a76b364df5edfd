/*
 * Draws unscaled shapes by choosing, for each call, a row routine and the way the shape's pixels
 * reach it. `movdfl` settles the target type, clips, and takes the first route that fits: rows as
 * they are, rows converted one by one, or a shape converted whole. `drawRows` then walks the
 * visible part. The transparent drawers also fill `clut16buf` for index shapes in 16-bit windows
 * and change one `libpalette` entry while `movdfl` runs. `grabshape` copies the other way, from
 * window to shape.
 */
#include "lib/cmn/gfx/blit.h"

#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/pixel_conversions.h"
#include "lib/cmn/gfx/pixel_rules.h"
#include "lib/cmn/gfx/visible_area.h"

using namespace pixel_rules;

namespace {

// Must stay even, so that a batch of 4-bit pixels ends on a whole byte: 1600 of them take 800.
constexpr int kPixelsConvertedAtOnce = 1600;

RowRoutine routineForDepth(const RowOps& table, int depth) {
    switch (depth) {
        case 4: return table.row4;
        case 8: return table.row8;
        case 15: return table.row15;
        case 16: return table.row16;
        case 24: return table.row24;
        case 32: return table.row32;
        default: return nullptr;
    }
}

// What becomes of each visible row: an optional conversion into a buffer, then the drawing.
struct RowPipeline {
    RowRoutine draw = nullptr;
    RowRoutine convert = nullptr;
};

void movdflconvrow(const RowPipeline& pipeline, const uint8_t* source, int sourceBits, uint8_t* destination,
                   int count) {
    std::array<uint8_t, kPixelsConvertedAtOnce * sizeof(uint32_t)> buffer;
    const int windowBits = storedPixelBits(currentwindow.bpp);
    for (int done = 0; done < count; done += kPixelsConvertedAtOnce) {
        // A row of 2000 pixels becomes batches of 1600 and 400, each converted to the start of the
        // same buffer and drawn before the next overwrites it.
        const int batch = std::min(count - done, kPixelsConvertedAtOnce);
        pipeline.convert(source + done * sourceBits / 8, buffer.data(), batch);
        pipeline.draw(buffer.data(), destination + done * windowBits / 8, batch);
    }
}

void drawRows(const ShapeRecord& shape, const VisibleArea& area, const RowPipeline& pipeline) {
    const WIND& window = currentwindow;
    const int bits = storedPixelBits(shapebpp(shape));
    const int rowBytes = shaperowbytes(shape);
    const uint8_t* source = shape.pixels() + area.skippedRows * rowBytes + area.skippedColumns * bits / 8;

    // With no padding in the shape's rows and no gap between the window's, the area is one run of
    // pixels. A width of 640 at 16 bits qualifies when the row bytes and the pitch are both 1280.
    const bool contiguous =
        area.width * bits == rowBytes * 8 && area.width * storedPixelBits(window.bpp) == window.pitch * 8;
    if (contiguous && !pipeline.convert && !window.surface) {
        return pipeline.draw(source, window.pixelAddress(area.x, area.y), area.width * area.height);
    }
    forEachVisibleRow(area, [&](int row, uint8_t* destination) {
        if (pipeline.convert) {
            movdflconvrow(pipeline, source + row * rowBytes, bits, destination, area.width);
        } else {
            pipeline.draw(source + row * rowBytes, destination, area.width);
        }
    });
}

template <bool kTranslate>
void transparentNibbleRow(const uint8_t* source, uint8_t* destination, int count) {
    for (int index = 0; index < count; ++index) {
        const uint8_t nibble = loadNibble(source, index);
        // The test follows the translation: the value that the table gives decides, not the nibble
        // in the shape.
        const uint8_t value = kTranslate ? translatetable[nibble] : nibble;
        if (value != 0) storeNibble(destination, index, value);
    }
}

constexpr uint64_t kEachByte = 0x0101010101010101;

// Whether any of eight indices is the transparent one, 255. The complement has a zero byte exactly there, and taking
// one from every byte sets the top bit of a byte whose own top bit was clear only by borrowing from a zero.
constexpr bool anyTransparentIndex(uint64_t indices) {
    static_assert(kTransparentIndex == 0xFF);
    constexpr uint64_t kTopBits = kEachByte * 0x80;
    // A byte of 255 gives 0 - 1, whose top bit is set, while 0x80 gives 0x7F - 1 and stays clear.
    // The borrow can also mark 0xFE in the byte above a 255, so the result tells whether there is
    // one, not where.
    return (~indices - kEachByte) & indices & kTopBits;
}

// Artwork comes in runs, so most groups of eight indices are wholly transparent or need no test at all.
void rowclut8to16a(const uint8_t* source, uint8_t* destination, int count) {
    constexpr int kGroup = sizeof(uint64_t);
    for (; count >= kGroup; count -= kGroup, source += kGroup, destination += kGroup * sizeof(uint16_t)) {
        const auto indices = loadPixel<uint64_t>(source);
        // Only a mixed group is tested pixel by pixel; a group wholly of 255 is passed over
        // without touching the window.
        if (!anyTransparentIndex(indices)) {
#pragma GCC unroll 8
            for (int index = 0; index < kGroup; ++index) apply<lookUp>(source, index, destination, index);
        } else if (indices != kEachByte * kTransparentIndex) {
            row<lookUpTransparent>(source, destination, kGroup);
        }
    }
    row<lookUpTransparent>(source, destination, count);
}

uint32_t skipClear(uint32_t texel, uint32_t under) {
    return argbAlpha(texel) == 0 ? under : texel;
}

constexpr RowOps opaqueTable(RowConversion conversion) {
    return {copyRow<4>, copyRow<8>, copyRow<16>, copyRow<16>, copyRow<24>, copyRow<32>, nullptr, conversion};
}

// One routine serves 15 and 16 bits, since a stored 0 is transparent in both. Among the row
// routines only those for 4 and 8 bits differ between the tables.
constexpr RowOps transparentTable(RowRoutine row4, RowRoutine row8, RowConversion conversion) {
    const RowRoutine row16 = row<skipZero<uint16_t>>;
    return {row4, row8, row16, row16, row<skipZero<Pixel24>>, row<skipClear>, nullptr, conversion};
}

constexpr RowOps copyrowops = opaqueTable(RowConversion::Threshold);
// One processor copy set: the standard move already uses the widest moves the processor has.
constexpr RowOps cpurowops = opaqueTable(RowConversion::PlainCopy);
constexpr RowOps clutrowops =
    transparentTable(transparentNibbleRow<false>, row<skipTransparent>, RowConversion::Threshold);
constexpr RowOps keyrowops = transparentTable(transparentNibbleRow<false>, row<shade>, RowConversion::Threshold);
constexpr RowOps keyclutrowops =
    transparentTable(transparentNibbleRow<true>, row<remapped<skipTransparent>>, RowConversion::Translated);

// `prepareIndexRows` fills `clut16buf` and gives the routine for an 8-bit shape in a 16-bit window.
void drawTransparent(const ShapeRecord& shape, int x, int y, RowOps table,
                     RowRoutine (*prepareIndexRows)(const ShapeRecord&)) {
    // A shape without a table takes the library palette, whose transparent entry must convert to 0.
    uint32_t& transparentEntry = libpalette[shapebpp(shape) == 4 ? 0 : kTransparentIndex];
    const uint32_t savedEntry = std::exchange(transparentEntry, 0);
    // Must come after the exchange and before the entry is put back, since a shape without its own
    // colours is prepared from `libpalette`. `table` is a copy, so the override does not reach the
    // shared one.
    if (hasPlainIndexRows(shape) && currentwindow.bpp == 16) table.override = prepareIndexRows(shape);
    movdfl(shape, x, y, table);
    transparentEntry = savedEntry;
}

RowRoutine prepareClutRows(const ShapeRecord& shape) {
    std::ranges::copy(getclut16aptr(&shape, alphaClut), clut16buf.begin());
    return rowclut8to16a;
}

RowRoutine prepareKeyRows(const ShapeRecord& shape) {
    getclut16ptr(&shape, clut16buf);
    return row<lookUpShade<Layout565>>;
}

RowRoutine prepareKeyClutRows(const ShapeRecord& shape) {
    // `alphaClut` is only scratch space here, and stays untouched when `getclutptr` returns
    // `libpalette`.
    std::ranges::transform(getclutptr(&shape, alphaClut), clut16buf.begin(), pixel_conversions::argbTo565Threshold);
    return row<remapped<lookUpTransparent>>;
}

}  // namespace

void movdfl(const ShapeRecord& shape, int x, int y, const RowOps& table) {
    if (shapebpp(shape) == 0) return abortmessage("movdfl - INVALID SHAPE TYPE ($%02x)\n", shape.type());
    const ShapeType target = table.target == ShapeType::None ? currentwindow.type : table.target;
    if (target == ShapeType::None) return abortmessage("movdfl - INVALID TARGET (WINDOW) TYPE %d\n", target);

    const VisibleArea area = visibleArea(currentwindow, x, y, shape.width(), shape.height());
    const RowRoutine draw = table.override ? table.override : routineForDepth(table, currentwindow.bpp);
    if (area.empty() || !draw) return;
    // An override reads the shape's own pixels, so it must be chosen to suit the shape's type. A
    // shape already of the target type needs no conversion either.
    if (table.override || shape.type() == target) return drawRows(shape, area, {draw});

    const bool plain = table.convmode == RowConversion::PlainCopy;
    const ConvMatrix matrix = plain ? ConvMatrix::Plain : ConvMatrix::Threshold;
    if (const RowRoutine convert = getconvertrow(shape, target, matrix)) {
        // In a plain copy the converter takes the place of the drawing routine and writes the
        // window itself; otherwise it fills the batch buffer, from which `draw` reads.
        return drawRows(shape, area, plain ? RowPipeline{convert} : RowPipeline{draw, convert});
    }
    const bool translated = table.convmode == RowConversion::Translated;
    // Reached when `getconvertrow` offers no routine: the shape is converted as a whole, and
    // `draw` reads the result by the same visible area. A failed conversion draws nothing.
    const ShapeInType converted(shape, target, matrix, translated ? ConvColours::Translated : ConvColours::Own);
    if (converted) drawRows(*converted, area, {draw});
}

void drawshape(const ShapeRecord& shape, int x, int y) {
    movdfl(shape, x, y, cpurowops);
}

void drawshapepos(ShapeRecord& shape, int x, int y) {
    movdfl(shape, x, y, copyrowops);
    // Stored even when clipping left nothing to draw.
    shape.setPosition(x, y);
}

void drawshapeclut(const ShapeRecord& shape, int x, int y) {
    drawTransparent(shape, x, y, clutrowops, prepareClutRows);
}

void drawshapekey(const ShapeRecord& shape, int x, int y) {
    drawTransparent(shape, x, y, keyrowops, prepareKeyRows);
}

void drawshapekeyclut(const ShapeRecord& shape, int x, int y) {
    drawTransparent(shape, x, y, keyclutrowops, prepareKeyClutRows);
}

void grabshape(ShapeRecord& shape, int x, int y) {
    // The position changes even when the next test rejects the shape and no pixel is copied.
    shape.setPosition(x, y);
    if (shape.type() != currentwindow.type || currentwindow.bpp < 8) return;
    const VisibleArea area = visibleArea(currentwindow, x, y, shape.width(), shape.height());
    const int pixelBytes = storedPixelBits(currentwindow.bpp) / 8;
    const int rowBytes = shaperowbytes(shape);
    // With one skipped row of 200 bytes and 3 skipped columns of 2 bytes, the first pixel lies 206
    // bytes in.
    uint8_t* first = shape.pixels() + area.skippedRows * rowBytes + area.skippedColumns * pixelBytes;
    forEachVisibleRow(area, [&](int row, const uint8_t* pixels) {
        std::memmove(first + row * rowBytes, pixels, area.width * pixelBytes);
    });
}

void drawshapestored(const ShapeRecord& shape) {
    drawshape(shape, shape.x(), shape.y());
}

// With the hot spot at (8, 4), drawing at (100, 50) puts the corner at (92, 46). A corner outside
// the window is left to the clipping in `movdfl`.
void drawshapehot(const ShapeRecord& shape, int x, int y) {
    drawshape(shape, x - shape.hotX(), y - shape.hotY());
}

void drawshapeposstored(ShapeRecord& shape) {
    drawshapepos(shape, shape.x(), shape.y());
}

// The position stored is that of the corner, not of the hot spot: (x, y) less the hot spot's
// offset.
void drawshapeposhot(ShapeRecord& shape, int x, int y) {
    drawshapepos(shape, x - shape.hotX(), y - shape.hotY());
}

void drawshapeclutstored(const ShapeRecord& shape) {
    drawshapeclut(shape, shape.x(), shape.y());
}

void drawshapecluthot(const ShapeRecord& shape, int x, int y) {
    drawshapeclut(shape, x - shape.hotX(), y - shape.hotY());
}

void drawshapekeystored(const ShapeRecord& shape) {
    drawshapekey(shape, shape.x(), shape.y());
}

void drawshapekeyhot(const ShapeRecord& shape, int x, int y) {
    drawshapekey(shape, x - shape.hotX(), y - shape.hotY());
}

void drawshapekeyclutstored(const ShapeRecord& shape) {
    drawshapekeyclut(shape, shape.x(), shape.y());
}

void drawshapekeycluthot(const ShapeRecord& shape, int x, int y) {
    drawshapekeyclut(shape, x - shape.hotX(), y - shape.hotY());
}
