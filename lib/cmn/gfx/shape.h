// Shapes and shape files in memory. Both are used in place, as the bytes that were loaded, so the two types here are
// only ever handled by pointer or reference. Bytes from outside become one only through `asShapeFile` or `asShape`,
// which check every offset and size once; after that, callers may change pixels and colours freely.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/shape_format.h"

// The header of a shape, or of a colour table; the pixels or entries follow it in memory.
class ShapeRecord {
public:
    ShapeRecord() = delete;
    ShapeRecord(const ShapeRecord&) = delete;

    // Starts a record without attached blocks in memory that has room for its pixels.
    static ShapeRecord& placeAt(void* memory, ShapeType type, int width, int height);

    ShapeType type() const { return static_cast<ShapeType>(header_[0]); }  // with the packed bit
    bool packed() const { return (header_[0] & kShapePackedBit) != 0; }
    int width() const { return word(kWidth); }  // of a colour table: its entry count
    int height() const { return word(kHeight); }
    int hotX() const { return word(kHotX); }
    int hotY() const { return word(kHotY); }
    int x() const { return position(kX); }
    int y() const { return position(kY); }
    int xFlags() const { return static_cast<uint16_t>(word(kX)) >> kShapePositionBits; }
    int yFlags() const { return static_cast<uint16_t>(word(kY)) >> kShapePositionBits; }  // a texture's mip count
    int32_t nextOffset() const { return header_[1] | header_[2] << 8 | static_cast<int8_t>(header_[3]) * 0x10000; }

    void setType(ShapeType type) { header_[0] = static_cast<uint8_t>(type); }
    void setSize(int width, int height);
    void setHotSpot(int x, int y);
    void setPosition(int x, int y);  // keeps the flags
    void setFlags(int xFlags, int yFlags);
    void setNextOffset(int32_t offset);

    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
    uint8_t* pixels() { return bytes() + kShapeHeaderSize; }
    const uint8_t* pixels() const { return bytes() + kShapeHeaderSize; }

private:
    enum Field { kWidth = 4, kHeight = 6, kHotX = 8, kHotY = 10, kX = 12, kY = 14 };

    int16_t word(Field at) const { return static_cast<int16_t>(header_[at] | header_[at + 1] << 8); }
    int position(Field at) const { return static_cast<int16_t>(word(at) * 16) >> 4; }
    void setWord(Field at, int value);

    std::array<uint8_t, kShapeHeaderSize> header_;
};

// The start of a checked shape file; the directory and the shapes follow it in memory.
class ShapeFile {
public:
    ShapeFile() = delete;
    ShapeFile(const ShapeFile&) = delete;

private:
    [[maybe_unused]] std::array<uint8_t, kShapeFileHeaderSize> header_;
};

// For a shape or shape file that is a memory block of its own and should go with its scope.
using OwnedShape = std::unique_ptr<ShapeRecord, MemBlockPurger>;
using OwnedShapeFile = std::unique_ptr<ShapeFile, MemBlockPurger>;

// The same bytes as a shape file (an archive entry, say), or null when they are not a sound one.
ShapeFile* asShapeFile(std::span<uint8_t> bytes);
// The shape at `offset`, or null unless it and all its attached blocks lie within the bytes.
ShapeRecord* asShape(std::span<uint8_t> bytes, size_t offset = 0);
const ShapeRecord* asShape(std::span<const uint8_t> bytes, size_t offset = 0);

// Loads and unpacks a file, adding ".fsh" to a path without an extension. Free the result with `purgememadr`.
ShapeFile* loadshapeadr(std::string_view path, MemType memory);

int shapecount(const ShapeFile* file);
ShapeRecord* getshape(ShapeFile* file, int index);                // null when out of range
std::string_view getshapename(const ShapeFile* file, int index);  // four characters; empty when out of range

// The last shape of that name, or null. The name's first four characters count, filled up with zero bytes.
ShapeRecord* findshape(ShapeFile* file, std::string_view name);
ShapeRecord* locateshape(ShapeFile* file, std::string_view name);  // reports a missing name

// A shape with unset pixels, in a block of its own. Depth 0 means the display's.
ShapeRecord* createshapeadr(int width, int height, int depth, MemType memory);

inline int shapebpp(const ShapeRecord& shape) {
    return shapetypebpp(shape.type());
}
int shaperowbytes(const ShapeRecord& shape);
int shapesize(const ShapeRecord& shape);  // header and (unpacked) pixels; 0 for an empty shape

// Attached blocks; null when the shape has none of the kind.
ShapeRecord* getshapeclut(ShapeRecord* shape);
const ShapeRecord* getshapeclut(const ShapeRecord* shape);
const uint8_t* getshapehotspots(const ShapeRecord& shape);
const char* getshapecomment(const ShapeRecord& shape);
