/*
 * Builds shape records in memory and reads the blocks attached to them. createshapeadr checks the
 * request, reserves one block for header and pixels and hands it to placeAt, which writes the
 * header in place. The setters store little-endian words byte by byte, as the readers in the class
 * expect. The getters for colour table, hot spots and comment follow the links from the shape and
 * return pointers into the same memory, so a result lasts only as long as the shape.
 */
#include "lib/cmn/gfx/shape.h"

#include <algorithm>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/file/unpack.h"
#include "lib/win/gfx/display.h"

namespace {

template <typename Matches>
const ShapeRecord* findBlock(const ShapeRecord& shape, Matches matches) {
    // The shape itself is tested first, so a colour table passed in can be its own match. Links
    // are signed and count from the current block, not from the shape. The walk ends only at a
    // zero link or a match, so the chain must not loop; `asShape` and `asShapeFile` check that.
    const ShapeRecord* block = &shape;
    while (!matches(block->type())) {
        if (block->nextOffset() == 0) return nullptr;
        block = reinterpret_cast<const ShapeRecord*>(block->bytes() + block->nextOffset());
    }
    return block;
}

const uint8_t* findBlockData(const ShapeRecord& shape, ShapeType wanted) {
    const ShapeRecord* block = findBlock(shape, [&](ShapeType type) { return type == wanted; });
    return block ? block->bytes() + kShapeBlockDataOffset : nullptr;
}

}  // namespace

ShapeRecord& ShapeRecord::placeAt(void* memory, ShapeType type, int width, int height) {
    ShapeRecord& shape = *static_cast<ShapeRecord*>(memory);
    // The zeros end the chain and clear hot spot, position and flags. The pixels keep whatever the
    // memory held.
    shape.header_.fill(0);
    shape.setType(type);
    shape.setSize(width, height);
    return shape;
}

void ShapeRecord::setWord(Field at, int value) {
    header_[at] = static_cast<uint8_t>(value);
    header_[at + 1] = static_cast<uint8_t>(value >> 8);
}

void ShapeRecord::setSize(int width, int height) {
    setWord(kWidth, width);
    setWord(kHeight, height);
}

void ShapeRecord::setHotSpot(int x, int y) {
    setWord(kHotX, x);
    setWord(kHotY, y);
}

void ShapeRecord::setPosition(int x, int y) {
    // The old flags are read before the word is rewritten. Twelve bits hold -2048 to 2047: -1 is
    // stored as 0xFFF and read back as -1.
    setWord(kX, shapePositionWord(x, xFlags()));
    setWord(kY, shapePositionWord(y, yFlags()));
}

void ShapeRecord::setFlags(int xFlags, int yFlags) {
    setWord(kX, shapePositionWord(x(), xFlags));
    setWord(kY, shapePositionWord(y(), yFlags));
}

void ShapeRecord::setNextOffset(int32_t offset) {
    // Byte 0 is the type and stays as it is. An offset of -16 is stored as F0 FF FF, and
    // `nextOffset` takes the sign from the last byte.
    for (size_t byte = 1; byte < kShapeLinkSize; ++byte) header_[byte] = static_cast<uint8_t>(offset >> 8 * (byte - 1));
}

ShapeRecord* createshapeadr(int width, int height, int depth, MemType memory) {
    depth = depthOrDisplays(depth);
    if (width < 0 || width > kMaxShapeWidth || height < 0 || height > kMaxShapeHeight) {
        reporterror("createshape - INVALID SHAPE DIMENSIONS\nrequested: %dx%dx%d maximum: %dx%d\n", width, height,
                    depth, kMaxShapeWidth, kMaxShapeHeight);
        return nullptr;
    }
    const ShapeType type = shapetypeofbpp(depth);
    if (type == ShapeType::None) {
        reporterror("createshape - INVALID DEPTH\nrequested: %dx%dx%d BPP MUST BE 1,4,8,15,16,24,OR 32\n", width,
                    height, depth);
        return nullptr;
    }
    // The limits above keep the pixels within 2^29 bytes, so an int is enough. A 10x4 shape of 4
    // bits has rows of 5 bytes and takes 16 + 20 = 36 bytes.
    const int size = static_cast<int>(kShapeHeaderSize) + height * shapeTypeRowBytes(type, width);
    void* block = reservememadrquiet(formattext("SHP%dx%dx%d", width, height, depth), size, memory);
    if (!block) {
        if (errorreporting) ++outofmemorycount;
        reporterror("createshapeadr - OUT OF MEMORY\nrequested: %dx%dx%d bytes: %d available: %d\n", width, height,
                    depth, size, availmem());
        return nullptr;
    }
    return &ShapeRecord::placeAt(block, type, width, height);
}

int shaperowbytes(const ShapeRecord& shape) {
    if (shape.packed()) abortmessage("shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE %02x\n", shape.type());
    return shapeTypeRowBytes(shape.type(), shape.width());
}

int shapesize(const ShapeRecord& shape) {
    // Only a packed shape has a pack header behind its record header; for the others the span is
    // empty.
    const ByteSpan packHeader(shape.pixels(), shape.packed() ? kPackHeaderSize : 0);
    const int pixelBytes = shape.packed() ? unpacksizequiet(packHeader) : shaperowbytes(shape) * shape.height();
    if (shape.packed() && pixelBytes == 0) {
        abortmessage("shapesize - UNABLE TO DETERMINE SIZE OF PACKED SHAPE DATA.\nFIRST LONG OF SHAPE DATA IS %lx\n",
                     uint64_t{ByteReader(packHeader).u32Be()});
    }
    return pixelBytes == 0 ? 0 : pixelBytes + static_cast<int>(kShapeHeaderSize);
}

const ShapeRecord* getshapeclut(const ShapeRecord* shape) {
    if (!shape) return nullptr;
    if (shapebpp(*shape) == 0) abortmessage("getshapeclut - INVALID SHAPE TYPE ($%02x)\n", shape->type());
    return findBlock(*shape, isColourTableType);
}

ShapeRecord* getshapeclut(ShapeRecord* shape) {
    return const_cast<ShapeRecord*>(getshapeclut(static_cast<const ShapeRecord*>(shape)));
}

const uint8_t* getshapehotspots(const ShapeRecord& shape) {
    if (shapebpp(shape) == 0) abortmessage("getshapehotspots - INVALID SHAPE TYPE ($%02x)\n", shape.type());
    return findBlockData(shape, ShapeType::HotSpots);
}

const char* getshapecomment(const ShapeRecord& shape) {
    if (shapebpp(shape) == 0) abortmessage("getshapecomment - INVALID SHAPE TYPE ($%02x)\n", shape.type());
    return reinterpret_cast<const char*>(findBlockData(shape, ShapeType::Comment));
}
