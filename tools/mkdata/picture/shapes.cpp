/*
 * Encodes pictures as shapes and writes those as the bytes of a shape file. The builder functions
 * store the pixels in the form of the chosen type. shapeFile then calls shapeRecord for every
 * shape, which checks the limits and strings pixels, colour table and comment together as linked
 * blocks. A shape's position enters the bytes only at that point, so it may be set at any time
 * between building and writing.
 */
#include "tools/mkdata/picture/shapes.h"

#include <algorithm>
#include <set>

#include "lib/cmn/core/byte_writer.h"

namespace mkdata {
namespace {

constexpr std::string_view kDirectoryTag = "VANT";
constexpr size_t kRecordAlignment = 4;
// The largest value of a signed number of that many bits.
constexpr int kFurthestPosition = (1 << (kShapePositionBits - 1)) - 1;
// The largest signed 24-bit value, 8388607, which bounds the distance in a link word.
constexpr size_t kFurthestLink = (1 << 23) - 1;
constexpr uint32_t kOpaqueBit1555 = 0x8000;
constexpr uint32_t kVisibleBlack = 1;  // opaque black, which must not read as the transparent value 0

template <typename Pixel>
Shape emptyShape(std::string name, const Raster<Pixel>& image, ShapeType type, const Location& where) {
    Shape shape;
    shape.name = std::move(name);
    shape.where = where;
    shape.type = type;
    shape.width = image.width;
    shape.height = image.height;
    return shape;
}

uint32_t narrowed(uint8_t channel, int bits) {
    // Adding 127 rounds to the nearest step: 128 in 5 bits is (128 * 31 + 127) / 255 = 16, and 255
    // gives 31.
    return (channel * ((1u << bits) - 1) + 127) / 255;
}

// Gives the pixel in the low bits of the result. In the types without alpha bits, and in Argb1555,
// a visible colour that narrows to 0 is raised to 1, the faintest blue.
uint32_t storedPixel(Colour colour, const Shape& shape) {
    const auto [red, green, blue, alpha] = colour;
    const bool visible = alpha >= kLeastVisibleAlpha;
    switch (shape.type) {
        case ShapeType::Rgb565: {
            const uint32_t word = narrowed(red, 5) << 11 | narrowed(green, 6) << 5 | narrowed(blue, 5);
            return visible ? std::max(word, kVisibleBlack) : 0;
        }
        case ShapeType::Argb1555: {
            const uint32_t word = narrowed(red, 5) << 10 | narrowed(green, 5) << 5 | narrowed(blue, 5);
            return visible ? kOpaqueBit1555 | std::max(word, kVisibleBlack) : 0;
        }
        case ShapeType::Argb4444:
            // Alphas up to 8 round to 0 here. Opaque black is 0xF000, so it needs no raising.
            if (narrowed(alpha, 4) == 0) return 0;
            return narrowed(alpha, 4) << 12 | narrowed(red, 4) << 8 | narrowed(green, 4) << 4 | narrowed(blue, 4);
        case ShapeType::Rgb888: {
            // Black is the transparent colour of 24-bit shapes.
            const uint32_t rgb = colour.argb() & 0xFFFFFF;
            return visible ? std::max(rgb, kVisibleBlack) : 0;
        }
        // Any colour left under alpha 0 is dropped, so all clear pixels have the same value.
        case ShapeType::Argb8888: return alpha == 0 ? 0 : colour.argb();
        default: fail(shape.where, "shape \"", shape.name, "\" is not of a true-colour type");
    }
}

void checkLimits(const Shape& shape) {
    const std::string subject = concat("shape \"", shape.name, "\" ");
    // The distance from the pixel block to the next must fit its link word, with allowance for
    // header and padding.
    if (shape.width < 1 || shape.height < 1 || shape.width > kMaxShapeWidth || shape.height > kMaxShapeHeight ||
        shape.pixels.size() + kShapeHeaderSize + kRecordAlignment > kFurthestLink) {
        fail(shape.where, subject, "cannot be ", shape.width, " x ", shape.height);
    }
    // The record states no byte count for the pixels, only size and type, so these must agree with
    // what is stored.
    if (std::ssize(shape.pixels) != shapeTypeRowBytes(shape.type, shape.width) * shape.height) {
        fail(shape.where, subject, "has pixels that do not match its size and type");
    }
    if (std::abs(shape.x) > kFurthestPosition || std::abs(shape.y) > kFurthestPosition) {
        fail(shape.where, subject, "lies further than ", kFurthestPosition, " from the origin");
    }
    if (shape.tableType != ShapeType::None && shape.tableType != ShapeType::ClutArgb &&
        shape.tableType != ShapeType::ClutRgb) {
        fail(shape.where, subject, "has a colour table of a type that the builder does not write");
    }
}

// A block of a shape's chain, without its link word.
struct Block {
    ShapeType type;
    Bytes body;
};

void writeHeaderWords(ByteWriter& out, std::initializer_list<int> words) {
    // The cast keeps the low 16 bits, so -1 is written as 0xFFFF.
    for (const int word : words) out.u16(static_cast<uint16_t>(word));
}

Block pixelBlock(const Shape& shape) {
    ByteWriter out;
    writeHeaderWords(out, {shape.width, shape.height, shape.hotX, shape.hotY, shapePositionWord(shape.x),
                           shapePositionWord(shape.y)});
    out.bytes(shape.pixels);
    return {shape.type, out.take()};
}

Block tableBlock(const Shape& shape) {
    ByteWriter out;
    // A table has the same header as a picture, as one row of kPaletteSize pixels.
    writeHeaderWords(out, {kPaletteSize, 1, 0, 0, 0, 0});
    for (const Colour colour : shape.table) {
        if (shape.tableType == ShapeType::ClutArgb) {
            out.u32(colour.argb());
        } else {
            // This type takes three bytes an entry and leaves the alpha out.
            out.bytes(std::array{colour.red, colour.green, colour.blue});
        }
    }
    return {shape.tableType, out.take()};
}

Block commentBlock(const Shape& shape) {
    ByteWriter out;
    // The length includes the terminator: 6 for "TRANS".
    out.u32(static_cast<uint32_t>(shape.comment.size() + 1));
    out.terminatedText(shape.comment);
    return {ShapeType::Comment, out.take()};
}

}  // namespace

Shape indexedShape(std::string name, const IndexedImage& image, const Palette& table, const Location& where) {
    Shape shape = emptyShape(std::move(name), image, ShapeType::Indexed8, where);
    shape.pixels = image.pixels;
    shape.tableType = ShapeType::ClutArgb;
    shape.table = table;
    return shape;
}

Shape reducedShape(std::string name, const Image& image, const Reduction& reduction, const Location& where) {
    Palette table = computePalette({&image, 1}, reduction);
    // Must come before the table is premultiplied, because reduce premultiplies the entries itself
    // when it compares them.
    const IndexedImage indices = reduce(image, table, reduction);
    for (Colour& colour : table) colour = premultiplied(colour);
    return indexedShape(std::move(name), indices, table, where);
}

Shape nibbleShape(std::string name, const IndexedImage& image, const Palette& table, const Location& where) {
    Shape shape = indexedShape(std::move(name), image, table, where);
    shape.type = ShapeType::Indexed4;
    const int rowBytes = shapeTypeRowBytes(shape.type, image.width);
    // Starts from zeros, because the two pixels of a byte are merged into it with |=.
    shape.pixels.assign(rowBytes * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) > 0xF) fail(where, "shape \"", shape.name, "\" has only 16 colours");
            // The left pixel of a pair takes the low half: indices 3 and 10 give 0xA3.
            shape.pixels[y * rowBytes + x / 2] |= static_cast<uint8_t>(image.at(x, y) << (x % 2 * 4));
        }
    }
    return shape;
}

Shape trueColourShape(std::string name, const Image& image, ShapeType type, const Location& where) {
    Shape shape = emptyShape(std::move(name), image, type, where);
    const int bits = storedPixelBits(shapetypebpp(type));
    for (const Colour colour : image.pixels) {
        // A type that is not true-colour stops the build here, at the first pixel.
        const uint32_t pixel = storedPixel(colour, shape);
        // The lowest byte goes first: a 16-bit pixel of 0xF800 is stored as 00 F8.
        for (int shift = 0; shift < bits; shift += 8) shape.pixels.push_back(static_cast<uint8_t>(pixel >> shift));
    }
    return shape;
}

Bytes shapeRecord(const Shape& shape) {
    // Goes first, because the casts to header and link words below would cut off too large a value
    // silently.
    checkLimits(shape);
    std::vector<Block> chain{pixelBlock(shape)};
    if (shape.tableType != ShapeType::None) chain.push_back(tableBlock(shape));
    if (!shape.comment.empty()) chain.push_back(commentBlock(shape));

    ByteWriter out;
    for (Block& block : chain) {
        // Padding precedes the link, which counts it. The comment block for "TRANS" has 4 + 6 = 10
        // bytes and grows to 12.
        block.body.resize((block.body.size() + kRecordAlignment - 1) / kRecordAlignment * kRecordAlignment);
        // The distance from this block's link word to the next one's; 0 ends the chain. The test
        // compares addresses, so the loop must go by reference.
        const size_t next = &block == &chain.back() ? 0 : kShapeLinkSize + block.body.size();
        out.u32(shapeLinkWord(block.type, static_cast<int32_t>(next)));
        out.bytes(block.body);
    }
    return out.take();
}

Bytes shapeFile(std::span<const Shape> shapes) {
    // The directory's size follows from the number of shapes, so offsets from the start of the
    // file are known while the records are still being collected.
    const size_t recordsStart = kShapeFileHeaderSize + shapes.size() * kShapeFileEntrySize;
    ByteWriter directory;
    ByteWriter records;
    std::set<std::string> names;
    for (const Shape& shape : shapes) {
        if (shape.name.size() != kShapeNameLength) {
            fail(shape.where, "the shape name \"", shape.name, "\" must have ", kShapeNameLength, " characters");
        }
        if (!names.insert(shape.name).second) fail(shape.where, "the file has a shape \"", shape.name, "\" already");
        directory.text(shape.name);
        // Taken before the record is appended, when the size of `records` is still the place where
        // this one will begin.
        directory.u32(static_cast<uint32_t>(recordsStart + records.size()));
        records.bytes(shapeRecord(shape));
    }

    ByteWriter out;
    out.text(kShapeFileSignature);
    // The length of the whole file.
    out.u32(static_cast<uint32_t>(recordsStart + records.size()));
    out.u32(static_cast<uint32_t>(shapes.size()));
    out.text(kDirectoryTag);
    out.bytes(directory.take());
    out.bytes(records.take());
    return out.take();
}

}  // namespace mkdata
