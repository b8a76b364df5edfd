/*
 * Draws shapes stretched or shrunk to a given size, mirrored along an axis whose size is negative.
 * The entry points choose a position and a span kind, and all end in drawScaled, which finds the
 * visible part. It then either looks palette texels up in a table of window colours or converts
 * the shape to the window's type. drawSpans samples the nearest texel, using one set of column
 * offsets for all rows. The colour tables are shared, so they are filled again for each shape that
 * uses them.
 */
#include "lib/cmn/gfx/scaled.h"

#include <cstdlib>

#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/offset_spans.h"
#include "lib/cmn/gfx/pixel_conversions.h"
#include "lib/cmn/gfx/visible_area.h"

using namespace pixel_rules;

namespace {

// Where one axis is sampled, in 16.16 texels.
struct Sampling {
    int32_t first;
    int32_t step;
};

// Samples lie at pixel centres. Stretching 4 texels to 8 pixels gives a step of 0.5 and a start of
// 0.25, so texels 0, 0, 1, 1 and so on. For -8 the step is -0.5 and the start 3.75, which runs
// backwards from texel 3. `pixels` must not be 0.
Sampling sampleAxis(int texels, int pixels, int skipped) {
    const int32_t step = texels * kFixedOne / pixels;
    const int32_t start = step / 2 + (pixels < 0 ? texels * kFixedOne : 0);
    // Pixels cut off by the window still count, so a partly hidden shape shows the same texels as
    // a whole one.
    return {start + step * skipped, step};
}

void drawSpans(const ShapeRecord& shape, const VisibleArea& area, int width, int height, OffsetSpan span) {
    const Sampling across = sampleAxis(shape.width(), width, area.skippedColumns);
    const Sampling down = sampleAxis(shape.height(), height, area.skippedRows);
    // Every row samples the same columns, so their offsets are worked out just once.
    const auto offsets = buildspanoffsets({.u = across.first, .du = across.step}, area.width);
    const int rowBytes = shaperowbytes(shape);
    for (int row = 0; row < area.height; ++row) {
        // The limits keep the sample on a real row of the shape.
        const int sourceRow = std::clamp((down.first + row * down.step) >> 16, 0, shape.height() - 1);
        span(currentwindow.pixelAddress(area.x, area.y + row),
             {shape.pixels() + sourceRow * rowBytes, shape.width() - 1}, 0, offsets);
    }
}

void prepareWindowColours(const ShapeRecord& shape) {
    // A texture page of 4444 texels is a 16-bit window too, and 565 colours would come out wrong in it.
    if (currentwindow.type == ShapeType::Argb4444) {
        std::ranges::transform(getclutptr(&shape, alphaClut), clut16buf.begin(), argbTo4444);
        return;
    }
    getclut16ptr(&shape, clut16buf);
    // The table comes in 565, so a 15-bit window needs it converted, which is done in place.
    if (currentwindow.bpp == 15) std::ranges::transform(clut16buf, clut16buf.begin(), pixel_conversions::from565To555);
}

OffsetSpan lookUpSpan(SpanKind kind) {
    if (kind == SpanKind::Copy) return offsetSpan<lookUp>;
    if (kind == SpanKind::Transparent) return offsetSpan<lookUpTransparent>;
    // Only shading depends on where the channels lie within a pixel, so only it needs the layout.
    return currentwindow.bpp == 15 ? offsetSpan<lookUpShade<Layout555>> : offsetSpan<lookUpShade<Layout565>>;
}

void drawScaled(const ShapeRecord& shape, int x, int y, int width, int height, SpanKind kind) {
    // Widened before abs, as the lowest int has no positive counterpart. The visible area needs
    // plain sizes; the signs reach drawSpans through width and height.
    const VisibleArea area = visibleArea(currentwindow, x, y, std::abs(int64_t{width}), std::abs(int64_t{height}));
    if (area.empty() || shape.width() <= 0 || shape.height() <= 0) return;

    if (hasPlainIndexRows(shape) && storedPixelBits(currentwindow.bpp) == 16) {
        // Has to run before drawSpans, because the lookUp spans take their colours from the table
        // it fills.
        prepareWindowColours(shape);
        return drawSpans(shape, area, width, height, lookUpSpan(kind));
    }
    const OffsetSpan span = spanForDepth(kind, currentwindow.bpp);
    // There is no span for this kind at the window's depth, so nothing is drawn.
    if (!span) return;
    const ShapeInType source(shape, currentwindow.type,
                             kind == SpanKind::Copy ? ConvMatrix::Plain : ConvMatrix::Threshold);
    if (source) drawSpans(*source, area, width, height, span);
}

// Where an axis starts when its hot spot, scaled and perhaps mirrored, lands on `position`.
int startForHotSpot(int position, int hotSpot, int texels, int pixels) {
    // Avoids a division by zero; drawScaled draws nothing for such a shape anyway.
    if (texels <= 0) return position;
    const auto scale = static_cast<int32_t>(int64_t{pixels} * kFixedOne / texels);
    // With 10 texels on 20 pixels, hot spot 3 and position 100, the start is 100 - 6 = 94.
    // Mirrored, the scale is -2 and the 7 texels beyond the hot spot come first, so the start is
    // 100 - 14 = 86.
    return scale >= 0 ? position - fixmul(scale, hotSpot) : position + fixmul(scale, texels - hotSpot);
}

void drawScaledHot(const ShapeRecord& shape, int x, int y, int width, int height, SpanKind kind) {
    drawScaled(shape, startForHotSpot(x, shape.hotX(), shape.width(), width),
               startForHotSpot(y, shape.hotY(), shape.height(), height), width, height, kind);
}

}  // namespace

// x and y give the upper left corner of the drawn area, even when the shape is mirrored.
void drawshapescaled(const ShapeRecord& shape, int x, int y, int width, int height) {
    drawScaled(shape, x, y, width, height, SpanKind::Transparent);
}

// The position stored in the shape is used as it is, without scaling.
void drawshapescaledstored(const ShapeRecord& shape, int width, int height) {
    drawshapescaled(shape, shape.x(), shape.y(), width, height);
}

void drawshapescaledtranshot(const ShapeRecord& shape, int x, int y, int width, int height) {
    drawScaledHot(shape, x, y, width, height, SpanKind::Transparent);
}

void drawshapescaledopaque(const ShapeRecord& shape, int x, int y, int width, int height) {
    drawScaled(shape, x, y, width, height, SpanKind::Copy);
}

void drawshapescaledopaquestored(const ShapeRecord& shape, int width, int height) {
    drawshapescaledopaque(shape, shape.x(), shape.y(), width, height);
}

void drawshapescaledopaquehot(const ShapeRecord& shape, int x, int y, int width, int height) {
    drawScaledHot(shape, x, y, width, height, SpanKind::Copy);
}

void drawshapescaledshade(const ShapeRecord& shape, int x, int y, int width, int height) {
    drawScaled(shape, x, y, width, height, SpanKind::Shade);
}

void drawshapescaledshadestored(const ShapeRecord& shape, int width, int height) {
    drawshapescaledshade(shape, shape.x(), shape.y(), width, height);
}

// Unlike drawshapescaledtranshot, this one draws with the shade code.
void drawshapescaledhot(const ShapeRecord& shape, int x, int y, int width, int height) {
    drawScaledHot(shape, x, y, width, height, SpanKind::Shade);
}
