/*
 * Checks bytes as shape files or single shapes, loads shape files, and finds shapes in them by
 * index or name. BlockChecker follows the chain of each directory entry and records where its
 * blocks start and end; once all entries have passed, those ranges are tested for overlap. The
 * check copies nothing and returns the same bytes under another type. The lookups afterwards read
 * the directory without testing its offsets again, so they need a file that has passed asShapeFile
 * and whose count and offsets are unchanged.
 */
#include <map>
#include <set>
#include <string>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/file/load_packed.h"
#include "lib/cmn/file/unpack.h"
#include "lib/cmn/gfx/shape.h"

namespace {

constexpr size_t kLongestShapePath = 511;

// Checks chains of blocks. Shapes may share a block, but no two blocks may overlap: callers write pixels and colours in
// place, and that must not reach a header that has been checked.
class BlockChecker {
public:
    explicit BlockChecker(ByteSpan bytes) : file_(bytes) {}

    bool checkShape(size_t offset) {
        // ClutBgr555 has a depth of 0, so the depth test alone would reject it. A comment or hot
        // spot block may hang on a chain but not start one.
        const auto type = static_cast<ShapeType>(file_.at(offset).u8());
        return (shapetypebpp(type) != 0 || isColourTableType(type)) && checkChain(offset);
    }

    bool blocksAreApartFrom(size_t firstFree) const {
        // The map is sorted by start, so comparing each start with the end before it finds any
        // overlap. Blocks at 32-100 and 100-140 pass; 32-100 and 96-140 do not. A shared block has
        // one key and is tested once.
        for (const auto& [start, end] : blockEnds_) {
            if (start < firstFree) return false;
            firstFree = end;
        }
        return true;
    }

private:
    bool checkChain(size_t offset) {
        std::set<size_t> chain;
        // The loop test has to come before the lookup in `blockEnds_`: this chain's own blocks are
        // entered there too, so a loop would otherwise pass as a block already checked. A block
        // known from an earlier chain ends the walk, as everything after it was checked then.
        while (chain.insert(offset).second) {
            if (blockEnds_.contains(offset)) return true;
            ByteReader in = file_.at(offset);
            const int32_t link = in.i32();
            skipBlockBody(in, static_cast<ShapeType>(link & 0xFF));
            if (!in.ok()) return false;
            blockEnds_[offset] = in.position();
            if (link >> 8 == 0) return true;
            // The shift keeps the sign, so a link may point backwards: from 100, a link of -16
            // leads to 84.
            offset += link >> 8;
        }
        return false;  // it loops
    }

    // Of a block of any other type only the link word is counted, and the chain goes on from it.
    static void skipBlockBody(ByteReader& in, ShapeType type) {
        if (type == ShapeType::Comment || type == ShapeType::HotSpots) {
            in.skip(kShapeBlockDataOffset - kShapeLinkSize);
            if (type == ShapeType::Comment) in.terminatedText();
        } else if (shapetypebpp(type) != 0 || isColourTableType(type)) {
            skipRecordBody(in, type);
        }
    }

    static void skipRecordBody(ByteReader& in, ShapeType type) {
        const int width = in.i16();
        const int height = in.i16();
        in.skip(kShapeHeaderSize - kShapeLinkSize - 2 * sizeof(int16_t));
        // This type has no depth to work out a row size from, so its fixed 256 entries of 2 bytes
        // are skipped whatever width is stored.
        if (type == ShapeType::ClutBgr555) return in.skip(kPaletteSize * sizeof(uint16_t));
        if (width < 0 || width > kMaxShapeWidth) return in.fail();

        // With the width limited above and the height limited below, `rowBytes * height` is at
        // most 65536 * 8192 = 2^29 and cannot overflow an int.
        const int rowBytes = shapeTypeRowBytes(type, width);
        if (isColourTableType(type)) return in.skip(rowBytes);
        if (height < 0 || height > kMaxShapeHeight) return in.fail();
        if ((static_cast<uint8_t>(type) & kShapePackedBit) == 0) return in.skip(rowBytes * height);
        // The pixels must unpack to at least the size that the header's width and height call for.
        if (unpacksizequiet(in.bytes(kPackHeaderSize)) < rowBytes * height) in.fail();
    }

    ByteReader file_;
    std::map<size_t, size_t> blockEnds_;
};

bool hasShapeFileSignature(ByteSpan bytes) {
    return ByteReader(bytes).matches(kShapeFileSignature) || ByteReader(bytes).matches(kShapeFileOtherSignature);
}

constexpr size_t entryOffset(size_t index) {
    return kShapeFileHeaderSize + index * kShapeFileEntrySize;
}

ByteReader readerAt(const ShapeFile* file, size_t offset, size_t length) {
    return ByteReader({reinterpret_cast<const uint8_t*>(file) + offset, length});
}

std::string withShapeExtension(std::string_view path) {
    // A dot counts only after the last separator: "art.v2/car" becomes "art.v2/car.fsh", while
    // "car.bin" stays as it is.
    const size_t mark = path.find_last_of("./:\\");
    const bool hasExtension = mark != std::string_view::npos && path[mark] == '.';
    return std::string(path) + (hasExtension ? "" : ".fsh");
}

}  // namespace

ShapeFile* asShapeFile(std::span<uint8_t> bytes) {
    if (!hasShapeFileSignature(bytes)) return nullptr;
    ByteReader directory = ByteReader(bytes).at(kShapeFileCountOffset);
    const uint32_t count = directory.u32();
    directory.seek(kShapeFileHeaderSize);
    BlockChecker checker(bytes);
    for (uint32_t entry = 0; entry < count; ++entry) {
        directory.skip(kShapeNameLength);
        const uint32_t offset = directory.u32();
        // A false count, however large, stops here at the first entry that lies outside the bytes.
        if (!directory.ok() || !checker.checkShape(offset)) return nullptr;
    }
    // Blocks must start behind the directory, so that writing pixels cannot change a name or an
    // offset. With two entries the first free byte is 16 + 2 * 8 = 32.
    if (!directory.ok() || !checker.blocksAreApartFrom(entryOffset(count))) return nullptr;
    return reinterpret_cast<ShapeFile*>(bytes.data());
}

const ShapeRecord* asShape(std::span<const uint8_t> bytes, size_t offset) {
    BlockChecker checker(bytes);
    if (!checker.checkShape(offset) || !checker.blocksAreApartFrom(0)) return nullptr;
    return reinterpret_cast<const ShapeRecord*>(bytes.data() + offset);
}

ShapeRecord* asShape(std::span<uint8_t> bytes, size_t offset) {
    // The conversion to ByteSpan picks the const overload. Casting const away is sound because the
    // caller's bytes are writable.
    return const_cast<ShapeRecord*>(asShape(ByteSpan(bytes), offset));
}

ShapeFile* loadshapeadr(std::string_view path, MemType memory) {
    const std::string fullPath = withShapeExtension(path);
    if (fullPath.size() > kLongestShapePath) return nullptr;
    const std::span<uint8_t> bytes = loadpackadr(fullPath, memory);
    if (!bytes.data()) return nullptr;
    if (ShapeFile* file = asShapeFile(bytes)) return file;

    if (hasShapeFileSignature(bytes)) {
        reporterror("loadshape - '%s' IS DAMAGED.\n", fullPath);
    } else {
        reporterror(
            "loadshape - '%s' UNRECOGNIZED SHAPEFILE SIGNITURE.\nFOUND '%4.4s'. REQUIRES '%s'.  USE XQ TO CONVERT?  "
            "ie XQ %s -fsh\n",
            fullPath, asText(bytes).substr(0, kShapeFileSignature.size()), kShapeFileSignature, fullPath);
    }
    // The messages above still read the bytes, so the block is released last.
    purgememadr(bytes.data());
    return nullptr;
}

int shapecount(const ShapeFile* file) {
    return readerAt(file, kShapeFileCountOffset, sizeof(int32_t)).i32();
}

ShapeRecord* getshape(ShapeFile* file, int index) {
    if (index < 0 || index >= shapecount(file)) return nullptr;
    const uint32_t offset = readerAt(file, entryOffset(index) + kShapeNameLength, sizeof(uint32_t)).u32();
    return reinterpret_cast<ShapeRecord*>(reinterpret_cast<uint8_t*>(file) + offset);
}

std::string_view getshapename(const ShapeFile* file, int index) {
    if (index < 0 || index >= shapecount(file)) return {};
    return asText(readerAt(file, entryOffset(index), kShapeNameLength).rest());
}

ShapeRecord* findshape(ShapeFile* file, std::string_view name) {
    // Both sides are compared as exactly four bytes, zeros included: "ab" becomes 'a', 'b', 0, 0
    // and "wheels" becomes "whee".
    std::string wanted(name.substr(0, kShapeNameLength));
    wanted.resize(kShapeNameLength);
    for (int index = shapecount(file) - 1; index >= 0; --index) {
        if (getshapename(file, index) == wanted) return getshape(file, index);
    }
    return nullptr;
}

ShapeRecord* locateshape(ShapeFile* file, std::string_view name) {
    ShapeRecord* shape = findshape(file, name);
    if (!shape && errorreporting) {
        const void* block = findmemblock(file);  // the file may be one entry of an archive
        const char* fileName = block ? memblockname(block) : nullptr;
        abortmessage("locateshape - '%-4.4s' SHAPE NOT FOUND IN '%s'\n", name, fileName ? fileName : "");
    }
    return shape;
}
