/*
 * Takes a shape to another pixel type step by step, each step writing a new block from the last.
 * `convertshapetypex` unpacks a packed shape first, then asks `convresult` what each step yields
 * and the chosen matrix for its converter. Before a step from indices to colours, `prepareColours`
 * sets the shared `convclut` and, for 16-bit results, `clut16buf`, which the converters read.
 * `OwnedShape` holds the blocks on the way, so the shapes between and those of a failed step are
 * freed.
 */
#include "lib/cmn/gfx/convert.h"

#include <algorithm>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/file/unpack.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/pixel_conversions.h"

using namespace pixel_conversions;

namespace {

// The longest chains in the matrices take four steps, such as Rgb888 through Argb8888, Rgb565 and
// Indexed8 to Indexed4. The bound keeps the loop finite whatever the tables give.
constexpr int kMostSteps = 10;
constexpr std::string_view kSentinel = "CSHP";  // behind the pixels, to catch a replaced converter that overruns

// `convclut` may point here after a conversion, so the next call of `prepareColours` can change
// the colours under a converter still in use.
ArgbPalette convpalette;

RowRoutine converterOf(ConvMatrix matrix, ConvClass from, ConvClass to) {
    return (matrix == ConvMatrix::Plain ? convrowsplain : convrows).at(from, to);
}

bool expandsIndices(ShapeType from, ShapeType to) {
    return shapetypebpp(from) <= 8 && shapetypebpp(to) > 8;
}

// With `Translated`, index i gets `libpalette[translatetable[i]]` and the shape's own table is
// ignored.
void prepareColours(const ShapeRecord& shape, ShapeType yielded, ConvColours colours, ConvMatrix matrix) {
    if (colours == ConvColours::Translated) {
        std::ranges::transform(translatetable, convpalette.begin(), [](uint8_t index) { return libpalette[index]; });
        convclut = &convpalette;
    } else {
        convclut = &getclutptr(&shape, convpalette);
    }
    const bool plain = matrix == ConvMatrix::Plain;
    const auto fill = [](uint16_t (*narrow)(uint32_t)) {
        std::ranges::transform(*convclut, clut16buf.begin(), narrow);
    };
    // The 16-bit layouts share one buffer, which therefore fits only the type prepared last. Steps
    // to 24 or 32 bits leave it as it was.
    if (yielded == ShapeType::Argb4444) fill(argbTo4444);
    if (yielded == ShapeType::Argb1555) fill(plain ? argbTo1555Plain : argbTo1555Threshold);
    if (yielded == ShapeType::Rgb565) fill(plain ? Layout565::pack : argbTo565Threshold);
}

// A record does not know where its packed data ends, but it cannot pass the next block or the end of its memory.
ByteSpan packedData(const ShapeRecord& shape) {
    const uint8_t* end = shape.bytes() + shape.nextOffset();
    // Without a following block the end does not pass the pixels. The memory block around the
    // record then sets the limit, and if none is found, only the pack header may be read.
    if (end <= shape.pixels()) {
        const auto* block = static_cast<const uint8_t*>(findmemblock(&shape));
        end = block ? block + memblocksize(block) : shape.pixels() + kPackHeaderSize;
    }
    return {shape.pixels(), end};
}

// Takes over `block`, with the record at its start. Null passes through, so callers can hand in an
// allocation unchecked.
OwnedShape placeLike(void* block, const ShapeRecord& model, ShapeType type) {
    if (!block) return nullptr;
    ShapeRecord& shape = ShapeRecord::placeAt(block, type, model.width(), model.height());
    shape.setHotSpot(model.hotX(), model.hotY());
    shape.setPosition(model.x(), model.y());
    return OwnedShape(&shape);
}

OwnedShape unpackPixels(const ShapeRecord& shape) {
    const int size = shapesize(shape);
    if (size == 0) return nullptr;
    // Without the packed bit, the type is that of the pixels inside.
    const auto type = static_cast<ShapeType>(static_cast<uint8_t>(shape.type()) & ~kShapePackedBit);
    OwnedShape unpacked = placeLike(reservememadr("unshp", size, kMemLow), shape, type);
    // The null test must come first, as the destination span reads `unpacked`. When `unpack` gives
    // 0, the new block is freed on return.
    if (!unpacked || unpack(packedData(shape), {unpacked->pixels(), size - kShapeHeaderSize}) == 0) return nullptr;
    return unpacked;
}

OwnedShape convertOneStep(const ShapeRecord& source, ShapeType yielded, RowRoutine convert) {
    const int width = source.width();
    const int height = source.height();
    const int rowBytes = shapeTypeRowBytes(yielded, width);
    const std::string name = formattext("%dto%d", shapebpp(source), shapetypebpp(yielded));
    const size_t size = kShapeHeaderSize + height * rowBytes + kSentinel.size();
    OwnedShape result = placeLike(reservememadr(name, size, defaultmemtype), source, yielded);
    if (!result) return nullptr;

    uint8_t* end = result->pixels() + height * rowBytes;
    std::ranges::copy(kSentinel, end);
    const int sourceRowBytes = shaperowbytes(source);
    // Source and result each have their own row size, so rows are converted singly, not as one run
    // of `width * height` pixels.
    for (int row = 0; row < height; ++row) {
        convert(source.pixels() + row * sourceRowBytes, result->pixels() + row * rowBytes, width);
    }
    // A small overrun in an earlier row is written over by the next one, so it is the last row
    // that shows here.
    if (asText({end, kSentinel.size()}) != kSentinel) {
        abortmessage("convshp - SENTINAL CORRUPTED. %dx%dx%d->%dx%dx%d\n", width, height, shapebpp(source), width,
                     height, shapebpp(*result));
    }
    return result;
}

}  // namespace

// Padded and unpadded forms share a class because a converter sees one row at a time; the row size
// is the caller's concern.
std::optional<ConvClass> shapeconvclass(ShapeType type) {
    switch (type) {
        case ShapeType::Indexed4:
        case ShapeType::Indexed4Padded: return ConvClass::Indexed4;
        case ShapeType::Indexed8:
        case ShapeType::Indexed8Padded: return ConvClass::Indexed8;
        case ShapeType::Argb1555: return ConvClass::Argb1555;
        case ShapeType::Rgb565: return ConvClass::Rgb565;
        case ShapeType::Rgb888:
        case ShapeType::Rgb888Padded: return ConvClass::Rgb888;
        case ShapeType::Argb8888: return ConvClass::Argb8888;
        case ShapeType::Argb4444: return ConvClass::Argb4444;
        case ShapeType::Abgr1555Padded: return ConvClass::Abgr1555;
        default: return std::nullopt;
    }
}

ShapeRecord* convertshapetypex(const ShapeRecord& shape, ShapeType target, ConvColours colours, ConvMatrix matrix) {
    OwnedShape latest;
    if (shape.packed() && !(latest = unpackPixels(shape))) return nullptr;

    for (int step = 0; step < kMostSteps; ++step) {
        const ShapeRecord& source = latest ? *latest : shape;
        const std::optional<ConvClass> from = shapeconvclass(source.type());
        const std::optional<ConvClass> to = shapeconvclass(target);
        if (!from) {
            abortmessage("convertshapedepth - INVALID SOURCE SHAPE TYPE ($%02x)\n", source.type());
            return nullptr;
        }
        if (!to) {
            abortmessage("convertshapedepth - INVALID DESTINATION SHAPE TYPE SPECIFIED ($%02x)\n", target);
            return nullptr;
        }
        const ShapeType yielded = convresult.at(*from, *to);
        // The colours are those of the shape handed in: the steps between carry no table.
        if (expandsIndices(source.type(), yielded)) prepareColours(shape, yielded, colours, matrix);
        // `source` may be the shape in `latest`. It lives through the step, since the old shape is
        // let go only when the finished result is assigned.
        latest = convertOneStep(source, yielded, converterOf(matrix, *from, *to));
        if (!latest || yielded == target) break;
    }
    return latest.release();
}

ShapeRecord* convertshapetype(const ShapeRecord& shape, ShapeType target) {
    return convertshapetypex(shape, target, ConvColours::Own, ConvMatrix::Threshold);
}

ShapeRecord* convertshapedepth(const ShapeRecord& shape, int bpp) {
    return convertshapetype(shape, shapetypeofbpp(bpp));
}

// The colours prepared are the shared ones, so use the converter before anything else prepares
// colours. Indexed4 to Argb8888 gives null, as its first step yields only Indexed8.
RowRoutine getconvertrow(const ShapeRecord& shape, ShapeType target, ConvMatrix matrix) {
    const std::optional<ConvClass> from = shapeconvclass(shape.type());
    const std::optional<ConvClass> to = shapeconvclass(target);
    if (!from || !to || convresult.at(*from, *to) != target) return nullptr;
    if (expandsIndices(shape.type(), target)) prepareColours(shape, target, ConvColours::Own, matrix);
    return converterOf(matrix, *from, *to);
}
