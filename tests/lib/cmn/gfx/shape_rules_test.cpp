// Shape records and their attached blocks, each rule checked against bytes laid out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// A header of 16 bytes: the link word, width, height and zero for the rest.
void writeHeader(ByteWriter& out, uint8_t type, int32_t next, int width, int height) {
    // The type sits in the low byte and the offset in the 24 bits above it: next 20 with type 0x7B
    // gives 0x147B. The cast comes before the shift so that a negative offset is shifted as
    // unsigned bits and loses only its top byte.
    out.u32(static_cast<uint32_t>(next) << 8 | type);
    out.i16(static_cast<int16_t>(width));
    out.i16(static_cast<int16_t>(height));
    // The last four of these bytes are the x and y position words, so a written header starts at
    // position 0, 0 with no flags.
    out.zeros(8);
}

// The record lies inside the caller's buffer: the reference holds only while that buffer lives and
// is not resized. The shape is laid out as plain 8-bit and its type byte overwritten afterwards,
// so a case can use any raw byte, packed and unknown types included. Behind the 16-byte header are
// 4096 zero bytes for pixels.
ShapeRecord& placed(Bytes& memory, uint8_t type, int width, int height) {
    memory.assign(16 + 64 * 64, 0);
    ShapeRecord& shape = ShapeRecord::placeAt(memory.data(), ShapeType::Indexed8, width, height);
    shape.setType(static_cast<ShapeType>(type));
    return shape;
}

}  // namespace

// A row is width times bits, rounded up to a byte for the plain types and to a 16-bit word for the
// padded ones. Five 4-bit pixels are 20 bits: 3 bytes plain, 4 padded. Seventeen 1-bit pixels
// padded need a second word, so 4 bytes.
TEST(ShapeRows, HoldTheBitsOfTheTypeRoundedToItsUnit) {
    constexpr struct {
        const char* name;
        uint8_t type;
        int width;
        int rowBytes;
    } kCases[] = {
        {"8-bit rows are the width", 0x7B, 5, 5},
        {"4-bit five pixels round up to three bytes", 0x7A, 5, 3},
        {"4-bit padded five pixels round up to four bytes", 0x40, 5, 4},
        {"4-bit padded four pixels are two bytes", 0x40, 4, 2},
        {"8-bit padded odd width takes a whole word", 0x41, 5, 6},
        {"8-bit padded even width is the width", 0x41, 4, 4},
        {"15-bit counts two bytes a pixel", 0x7E, 3, 6},
        {"15-bit swapped padded three pixels are six bytes", 0x42, 3, 6},
        {"565 two bytes a pixel", 0x78, 3, 6},
        {"4444 two bytes a pixel", 0x6D, 3, 6},
        {"24-bit three bytes a pixel", 0x7F, 3, 9},
        {"24-bit padded rounds nine bytes to ten", 0x43, 3, 10},
        {"32-bit four bytes a pixel", 0x7D, 2, 8},
        {"1-bit eight pixels are a byte", 0x79, 8, 1},
        {"1-bit nine pixels are two bytes", 0x79, 9, 2},
        {"1-bit padded nine pixels are one word", 0x44, 9, 2},
        {"1-bit padded seventeen pixels are two words", 0x44, 17, 4},
        {"1-bit padded sixteen pixels are one word", 0x44, 16, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes memory;
        EXPECT_EQ(shaperowbytes(placed(memory, c.type, c.width, 1)), c.rowBytes);
    }
}

// A packed shape has no fixed row length, so asking for one must end in a report and not in a
// number. The returned value is left unchecked.
TEST(ShapeRows, OfAPackedShapeAreAFatalReport) {
    StartedMemory memory;
    RecordedReports reports;
    Bytes bytes;
    // Bit 0x80 marks the pixels as packed; 0x7B with it is 0xFB, the "fb" that ends the message.
    ShapeRecord& shape = placed(bytes, 0x7B | 0x80, 4, 4);
    shaperowbytes(shape);
    EXPECT_TRUE(reports.take("shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE fb"));
}

// The size is 16 plus row bytes times height: five 4-bit pixels take 3 bytes, three rows 9, in all
// 25. With either side 0 the result is 0, not the 16 bytes of a bare header, so a caller can't
// take it for the size of the block.
TEST(ShapeSize, IsTheHeaderAndPixelsOrNothingWhenEmpty) {
    constexpr struct {
        const char* name;
        uint8_t type;
        int width, height, size;
    } kCases[] = {
        {"4-bit five by three", 0x7A, 5, 3, 16 + 9}, {"8-bit four by two", 0x7B, 4, 2, 16 + 8},
        {"no rows is empty", 0x7B, 4, 0, 0},         {"no columns is empty", 0x7B, 0, 4, 0},
        {"32-bit one pixel", 0x7D, 1, 1, 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes memory;
        EXPECT_EQ(shapesize(placed(memory, c.type, c.width, c.height)), c.size);
    }
}

// The result counts the pixels as they are once unpacked, 300 + 16 = 316, however short the packed
// bytes are. The header agrees with the data here: 30 x 10 at 8 bits is 300 as well.
TEST(ShapeSize, OfAPackedShapeIsItsUnpackedSizeAndTheHeader) {
    StartedMemory memory;
    Bytes pixels(300);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
    const Bytes packed = lzpacked(pixels);
    // Without packed bytes there would be nothing behind the header for shapesize to read, so the
    // test stops here.
    ASSERT_FALSE(packed.empty());
    ByteWriter out;
    writeHeader(out, 0x7B | 0x80, 0, 30, 10);
    out.bytes(packed);
    Bytes bytes = out.take();
    EXPECT_EQ(shapesize(*reinterpret_cast<ShapeRecord*>(bytes.data())), 316);
}

TEST(ShapeSize, OfUnreadablePackedDataIsAFatalReportAndNothing) {
    StartedMemory memory;
    RecordedReports reports;
    ByteWriter out;
    writeHeader(out, 0x7B | 0x80, 0, 4, 4);
    // The word is written low byte first, giving 01 02 03 04 in memory. The report shows those
    // bytes in memory order as one number without its leading zero, hence 1020304.
    out.u32(0x04030201);  // no pack header begins 01 02 03 04
    out.zeros(12);
    Bytes bytes = out.take();
    EXPECT_EQ(shapesize(*reinterpret_cast<ShapeRecord*>(bytes.data())), 0);
    EXPECT_TRUE(reports.contains("shapesize - UNABLE TO DETERMINE SIZE OF PACKED SHAPE DATA."));
    EXPECT_TRUE(reports.take("FIRST LONG OF SHAPE DATA IS 1020304"));
}

// The two directions are not inverses. A depth leads to a single plain type, or to 0 when it has
// none, while several types share a depth: 0x7B, 0x41 and 0x24's neighbours in the table below
// each give a depth of their own kind.
TEST(ShapeTypes, GiveTheirDepthAndEachDepthItsType) {
    constexpr struct {
        const char* name;
        int bits;
        uint8_t type;
    } kDepths[] = {
        {"1", 1, 0x79},   {"4", 4, 0x7A},   {"8", 8, 0x7B},       {"15", 15, 0x7E},       {"16", 16, 0x78},
        {"24", 24, 0x7F}, {"32", 32, 0x7D}, {"0 has none", 0, 0}, {"12 has none", 12, 0}, {"2 has none", 2, 0},
    };
    for (const auto& c : kDepths) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(shapetypeofbpp(c.bits)), c.type);
    }
    // Plain, padded and colour table types are mixed here. 0x23 has depth 0 although the attached
    // block tests accept it as a colour table, so a depth of 0 doesn't rule a table out. 0xFB
    // gives 8: the packed bit plays no part in the depth.
    constexpr struct {
        uint8_t type;
        int bits;
    } kTypes[] = {
        {0x79, 1},  {0x7A, 4},  {0x7B, 8},  {0x7E, 15}, {0x78, 16}, {0x6D, 16}, {0x7F, 24}, {0x7D, 32}, {0x44, 1},
        {0x40, 4},  {0x41, 8},  {0x42, 15}, {0x43, 24}, {0x22, 24}, {0x24, 24}, {0x29, 16}, {0x2A, 32}, {0x2C, 32},
        {0x2E, 32}, {0x2D, 15}, {0x23, 0},  {0x00, 0},  {0x7C, 0},  {0x6F, 0},  {0x45, 0},  {0xFB, 8},
    };
    for (const auto& c : kTypes) {
        SCOPED_TRACE(c.type);
        Bytes memory;
        EXPECT_EQ(shapebpp(placed(memory, c.type, 1, 1)), c.bits);
    }
}

// Bit 11 is the sign of the position, which limits it to -2048..2047; the two words tested hold
// exactly these ends.
TEST(ShapePositions, AreSignedTwelveBitsUnderFourFlagBits) {
    Bytes memory;
    ShapeRecord& shape = placed(memory, 0x7B, 1, 1);
    memory[12] = 0x00;
    memory[13] = 0xF8;  // x word 0xF800: position -2048, flags 15
    memory[14] = 0xFF;
    memory[15] = 0x37;  // y word 0x37FF: position 2047, flags 3
    EXPECT_EQ(shape.x(), -2048);
    EXPECT_EQ(shape.xFlags(), 15);
    EXPECT_EQ(shape.y(), 2047);
    EXPECT_EQ(shape.yFlags(), 3);
    // In twelve bits -1 is 0xFFF, which under flags 15 makes 0xFFFF; 5 under flags 3 makes 0x3005.
    // A setter that stored the whole word would wipe the 3.
    shape.setPosition(-1, 5);
    EXPECT_EQ(memory[12] | memory[13] << 8, 0xFFFF) << "the flags stay";
    EXPECT_EQ(memory[14] | memory[15] << 8, 0x3005) << "the flags stay";
    EXPECT_EQ(shape.x(), -1);
    EXPECT_EQ(shape.y(), 5);
}

// The offset is in bytes 1 to 3, low byte first, beside the type in byte 0. F0 FF FF is 0xFFFFF0,
// and extending its top bit gives -16; 34 12 00 has that bit clear and stays 0x1234.
TEST(ShapeHeader, ReadsTheNextOffsetAsASignedTwentyFourBitValue) {
    Bytes memory;
    ShapeRecord& shape = placed(memory, 0x7B, 1, 1);
    memory[1] = 0xF0;
    memory[2] = 0xFF;
    memory[3] = 0xFF;
    EXPECT_EQ(shape.nextOffset(), -16);
    memory[1] = 0x34;
    memory[2] = 0x12;
    memory[3] = 0x00;
    EXPECT_EQ(shape.nextOffset(), 0x1234);
    memory[4] = 0xFF;
    memory[5] = 0xFF;
    EXPECT_EQ(shape.width(), -1) << "the width is read signed";
}

// Both limits are inclusive, and an empty shape is still a real block that has to be purged
// although its shapesize is 0. Depth 0 falls back to 8 bits when there is no display, so 4 x 4
// gives 16 + 16 = 32.
TEST(CreateShape, MakesABlockOfTheDepthsTypeWithinTheLimits) {
    constexpr struct {
        const char* name;
        int width, height, depth;
        // When this is false, type and size are not looked at.
        bool made;
        uint8_t type;
        int size;  // shapesize of what is made
        // Null means that reports are not checked for the case.
        const char* report;
    } kCases[] = {
        {"4-bit five by three", 5, 3, 4, true, 0x7A, 25, nullptr},
        {"no columns is an empty shape", 0, 10, 8, true, 0x7B, 0, nullptr},
        {"15-bit takes two bytes a pixel", 3, 2, 15, true, 0x7E, 16 + 12, nullptr},
        {"the widest", 16384, 1, 8, true, 0x7B, 16 + 16384, nullptr},
        {"one wider than the widest", 16385, 1, 8, false, 0, 0, "INVALID SHAPE DIMENSIONS"},
        {"the tallest", 1, 8192, 8, true, 0x7B, 16 + 8192, nullptr},
        {"one taller than the tallest", 1, 8193, 8, false, 0, 0, "INVALID SHAPE DIMENSIONS"},
        {"a negative width", -1, 1, 8, false, 0, 0, "INVALID SHAPE DIMENSIONS"},
        {"a negative height", 1, -1, 8, false, 0, 0, "INVALID SHAPE DIMENSIONS"},
        {"a depth without a type", 4, 4, 12, false, 0, 0, "INVALID DEPTH"},
        {"no display means 8 bits", 4, 4, 0, true, 0x7B, 32, nullptr},
        {"1-bit can be made", 9, 2, 1, true, 0x79, 16 + 4, nullptr},
        {"24-bit", 2, 2, 24, true, 0x7F, 16 + 12, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own library memory, so the check for leftover blocks at the end
        // speaks for this case alone.
        StartedMemory memory;
        RecordedReports reports;
        ShapeRecord* shape = createshapeadr(c.width, c.height, c.depth, kMemLow);
        EXPECT_EQ(shape != nullptr, c.made);
        // The check above doesn't stop the test on failure, so a null result has to be kept away
        // from the reads below.
        if (shape != nullptr) {
            EXPECT_EQ(static_cast<int>(shape->type()), c.type);
            EXPECT_EQ(shape->width(), c.width);
            EXPECT_EQ(shape->height(), c.height);
            EXPECT_EQ(shape->nextOffset(), 0) << "no attached blocks";
            EXPECT_EQ(shape->hotX(), 0);
            EXPECT_EQ(shape->hotY(), 0);
            EXPECT_EQ(shapesize(*shape), c.size);
            purgememadr(shape);
        }
        if (c.report != nullptr) {
            EXPECT_TRUE(reports.take(c.report));
        }
        // This holds for refused requests too: a failed createshapeadr must not leave a block
        // behind.
        EXPECT_TRUE(memory.everyBlockWasPurged());
    }
}

// A request is printed as width x height x depth. The dimension message adds the two limits, the
// depth message the list of depths that can be made.
TEST(CreateShape, ReportsTheRequestInItsMessages) {
    StartedMemory memory;
    RecordedReports reports;
    EXPECT_EQ(createshapeadr(16385, 1, 8, kMemLow), nullptr);
    EXPECT_TRUE(reports.take("createshape - INVALID SHAPE DIMENSIONS\nrequested: 16385x1x8 maximum: 16384x8192\n"));
    EXPECT_EQ(createshapeadr(3, 4, 7, kMemLow), nullptr);
    EXPECT_TRUE(reports.take("createshape - INVALID DEPTH\nrequested: 3x4x7 BPP MUST BE 1,4,8,15,16,24,OR 32\n"));
}

TEST(CreateShape, NamesTheBlockAfterTheRequest) {
    StartedMemory memory;
    ShapeRecord* shape = createshapeadr(5, 3, 4, kMemLow);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(memblockname(shape), nullptr);
    // The name carries the requested 5, 3 and 4, not the 25 bytes they come to. It is read before
    // the purge, while the block still exists.
    EXPECT_STREQ(memblockname(shape), "SHP5x3x4");
    purgememadr(shape);
}

// The request needs 1000 x 1000 + 16 = 1000016 bytes from a memory of 0x20000 = 131072, so it
// fails both times. The flag governs the counter as well as the message; the null result comes
// either way.
TEST(CreateShape, OutOfMemoryCountsAndReportsOnlyWhenReportsAreOn) {
    for (const bool reporting : {true, false}) {
        SCOPED_TRACE(reporting ? "reports on" : "reports off");
        StartedMemory memory(0x20000);
        RecordedReports reports;
        errorreporting = reporting;
        // The counter is global and may already have been raised, so only its change is compared.
        const int32_t before = outofmemorycount;
        EXPECT_EQ(createshapeadr(1000, 1000, 8, kMemLow), nullptr);
        EXPECT_EQ(outofmemorycount - before, reporting ? 1 : 0);
        // The text stops before the available amount, which depends on the memory's own
        // bookkeeping.
        EXPECT_EQ(reports.contains("createshapeadr - OUT OF MEMORY\nrequested: 1000x1000x8 bytes: 1000016 available: "),
                  reporting);
        EXPECT_TRUE(memory.everyBlockWasPurged());
        // The flag is global; left off, it would silence the reports that later tests wait for.
        errorreporting = true;
    }
}

namespace {

// A 2x1 8-bit shape followed by blocks, each given by its type byte and the bytes after its link word.
struct Block {
    uint8_t type;
    Bytes body;  // after the 4-byte link word
};

// Layout: 16 bytes of header, two pixels and two bytes of padding, so the first block starts at
// 20. A link counts from the start of the record that holds it, which makes each block's link its
// own length; 0 ends the chain.
Bytes chained(uint8_t shapeType, std::initializer_list<Block> blocks) {
    ByteWriter out;
    writeHeader(out, shapeType, blocks.size() == 0 ? 0 : 20, 2, 1);
    out.u8(1);
    out.u8(2);
    out.zeros(2);
    size_t k = 0;
    for (const Block& block : blocks) {
        const bool last = ++k == blocks.size();
        const size_t length = 4 + block.body.size();
        // With the body of "anim 3", 12 bytes long, the length is 16 and the next block starts at
        // 20 + 16 = 36.
        out.u32(static_cast<uint32_t>(last ? 0 : length) << 8 | block.type);
        out.bytes(block.body);
    }
    return out.take();
}

// The four zero bytes put the text 8 bytes into the block, behind the link word. "anim 3" then
// takes 4 + 6 + 1 = 11 bytes, padded to 12 so that the next block stays on a multiple of four.
Bytes commentBody(const char* text) {
    Bytes body(4, 0);
    for (const char* at = text; *at != 0; ++at) body.push_back(static_cast<uint8_t>(*at));
    body.push_back(0);
    while (body.size() % 4 != 0) body.push_back(0);
    return body;
}

// A table is laid out like a shape: these 12 bytes complete its 16-byte header, and the entries
// follow.
Bytes tableBody(int count) {
    Bytes body(12, 0);
    // This is the low byte of the width, where a table keeps its number of entries; the high byte
    // stays 0, so count must be below 256.
    body[0] = static_cast<uint8_t>(count);
    for (int i = 0; i < 256 * 4; ++i) body.push_back(static_cast<uint8_t>(i));  // room for any kind of entry
    while (body.size() % 4 != 0) body.push_back(0);
    return body;
}

}  // namespace

// The three blocks start at 20, 36 and 48. Comment and hot spots come back as pointers to their
// contents, 8 bytes in, while the colour table comes back as the whole record, since its header is
// needed to read it. All of them point into the shape's own bytes, which must outlive them.
TEST(AttachedBlocks, AreFoundByTheirTypeAlongTheChain) {
    StartedMemory memory;
    Bytes hot = Bytes{0, 0, 0, 0, 7, 8, 9, 10};
    Bytes bytes = chained(0x7B, {{0x6F, commentBody("anim 3")}, {0x7C, hot}, {0x24, tableBody(2)}});
    const ShapeRecord* shape = asShape(std::span<const uint8_t>(bytes));
    ASSERT_NE(shape, nullptr);
    const char* comment = getshapecomment(*shape);
    ASSERT_NE(comment, nullptr);
    EXPECT_STREQ(comment, "anim 3");
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(comment), bytes.data() + 20 + 8) << "8 bytes into the block";
    const uint8_t* spots = getshapehotspots(*shape);
    ASSERT_NE(spots, nullptr);
    EXPECT_EQ(spots, bytes.data() + 20 + 16 + 8);
    EXPECT_EQ(spots[0], 7);
    const ShapeRecord* table = getshapeclut(shape);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(table), bytes.data() + 20 + 16 + 12) << "the block itself";
    EXPECT_EQ(table->width(), 2);
}

TEST(AttachedBlocks, EveryColourTableKindIsAColourTable) {
    StartedMemory memory;
    for (const uint8_t kind : {0x22, 0x23, 0x24, 0x29, 0x2A, 0x2C, 0x2D, 0x2E}) {
        SCOPED_TRACE(kind);
        // The comment in front makes the walk step over a block of another type before it reaches
        // the table.
        Bytes bytes = chained(0x7B, {{0x6F, commentBody("x")}, {kind, tableBody(1)}});
        const ShapeRecord* shape = asShape(std::span<const uint8_t>(bytes));
        ASSERT_NE(shape, nullptr);
        const ShapeRecord* table = getshapeclut(shape);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(static_cast<int>(table->type()), kind);
    }
    Bytes notTables = chained(0x7B, {{0x6F, commentBody("x")}, {0x7C, Bytes(8, 0)}});
    const ShapeRecord* shape = asShape(std::span<const uint8_t>(notTables));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(getshapeclut(shape), nullptr) << "a comment and hot spots are no colour table";
}

TEST(AttachedBlocks, NoneOnAShapeWithoutThemAndTheFirstOfTwo) {
    StartedMemory memory;
    Bytes plain = chained(0x7B, {});
    const ShapeRecord* shape = asShape(std::span<const uint8_t>(plain));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(getshapeclut(shape), nullptr);
    EXPECT_EQ(getshapehotspots(*shape), nullptr);
    EXPECT_EQ(getshapecomment(*shape), nullptr);
    // A null shape is a permitted argument and simply has no table.
    EXPECT_EQ(getshapeclut(static_cast<const ShapeRecord*>(nullptr)), nullptr);

    Bytes two = chained(0x7B, {{0x6F, commentBody("first")}, {0x6F, commentBody("second")}});
    const ShapeRecord* twice = asShape(std::span<const uint8_t>(two));
    ASSERT_NE(twice, nullptr);
    ASSERT_NE(getshapecomment(*twice), nullptr);
    EXPECT_STREQ(getshapecomment(*twice), "first");
}

// The search looks at the record it is given before following any link, so a colour table passed
// in place of a shape is its own answer. Its link is 0; a walk that began with the next record
// would find nothing.
TEST(AttachedBlocks, AWalkFromAColourTableFindsItself) {
    StartedMemory memory;
    ByteWriter out;
    writeHeader(out, 0x24, 0, 2, 1);
    out.zeros(8);
    Bytes bytes = out.take();
    const ShapeRecord* table = reinterpret_cast<const ShapeRecord*>(bytes.data());
    EXPECT_EQ(getshapeclut(table), table);
}

TEST(AttachedBlocks, OfAShapeOfNoTypeAreAFatalReport) {
    StartedMemory memory;
    RecordedReports reports;
    Bytes bytes = chained(0x7B, {});
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(bytes.data());
    // The chain is built with a good type and the byte changed afterwards, so the type is the one
    // thing wrong with the shape. Each of the three lookups checks it for itself and puts its own
    // name in the report, with the type as two hex digits.
    shape.setType(static_cast<ShapeType>(0x05));
    getshapeclut(&shape);
    EXPECT_TRUE(reports.take("getshapeclut - INVALID SHAPE TYPE ($05)\n"));
    getshapehotspots(shape);
    EXPECT_TRUE(reports.take("getshapehotspots - INVALID SHAPE TYPE ($05)\n"));
    getshapecomment(shape);
    EXPECT_TRUE(reports.take("getshapecomment - INVALID SHAPE TYPE ($05)\n"));
}
