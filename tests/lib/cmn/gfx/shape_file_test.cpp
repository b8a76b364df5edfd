/*
 * Builds shape files byte by byte and checks how they are loaded, searched, refused and drawn.
 * Small builders make a sound file with colour tables, a comment, a packed shape and a repeated
 * name; the tests then load it from disk or check it in place, or spoil one link, length or
 * dimension and expect a refusal. Other tests work on single shapes: row and block sizes, creation
 * limits, the bit fields of the header and the walk along linked blocks. At the end the same
 * sample file goes to the shared damaged-file tests, with a reader that draws whatever is
 * accepted.
 */
#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/filtered_quad.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/scaled.h"
#include "tests/support/damaged_file.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using enum ShapeType;
using namespace std::string_view_literals;

// Lays out a header, one directory entry per shape, then the shapes' bytes without gaps. Offsets
// count from the start of the file, so the first is the header size plus the whole directory, and
// each next one adds the length of the shape before. Both loops must go through the shapes in the
// same order, or the entries would point at the wrong bytes. Repeated names are written as given.
Bytes shapeFileOf(const std::vector<std::pair<std::string_view, Bytes>>& shapes) {
    ByteWriter out;
    out.text(kShapeFileSignature);
    out.u32(0);
    out.u32(static_cast<uint32_t>(shapes.size()));
    out.text("TEST");
    size_t offset = kShapeFileHeaderSize + shapes.size() * kShapeFileEntrySize;
    for (const auto& [name, bytes] : shapes) {
        out.fixedText(name, kShapeNameLength);
        out.u32(static_cast<uint32_t>(offset));
        offset += bytes.size();
    }
    for (const auto& shape : shapes) out.bytes(shape.second);
    return out.take();
}

// A shape followed by a comment block. Links count from the start of the block that holds them, so
// the shape's own byte length leads exactly to the comment, whose link of 0 ends the chain. The
// text's terminating zero is the last byte, which lets a test spoil the comment by cutting off one
// byte.
Bytes commentedShape() {
    TestShape shape(Rgb565, 2, 1, {5});
    shape.shape().setNextOffset(static_cast<int32_t>(shape.bytes().size()));
    ByteWriter out;
    out.bytes(shape.bytes());
    out.u32(shapeLinkWord(Comment, 0));
    out.u32(0);
    out.terminatedText("anim");
    return out.take();
}

// Only the pixels are packed; the header stays readable, so type and dimensions can be had without
// unpacking. The type byte is written last, over the plain one copied with the header, to add the
// packed bit. The pixel list of 4 values repeats to fill the 4 x 2 shape.
Bytes packedShape() {
    const TestShape shape(Rgb565, 4, 2, {1, 2, 3, 4});
    ByteWriter out;
    out.bytes(ByteSpan(shape.bytes()).first(kShapeHeaderSize));
    out.bytes(lzpacked(ByteSpan(shape.bytes()).subspan(kShapeHeaderSize)));
    out.seek(0);
    out.u8(static_cast<uint8_t>(Rgb565) | kShapePackedBit);
    return out.take();
}

// The order matters to the tests: index 0 is a "ball" with a colour table, index 2 a second "ball"
// with a comment, so the two can be told apart by what is linked to them.
Bytes sampleFile() {
    return shapeFileOf({{"ball", TestShape(Indexed8, 3, 3, {0, 1, 200}).withTable(ClutRgb, {1, 2}).bytes()},
                        {"net", TestShape(Indexed4Padded, 5, 2, {1}).withTable(ClutArgb, {1, 2}).bytes()},
                        {"ball", commentedShape()},
                        {"pack", packedShape()}});
}

// The first path uses a backslash and has a dot in its folder name, which must not be taken for an
// extension: ".fsh" is still added. The second names its extension and is packed as a whole. A
// search by name must reach the later "ball", the one with the comment, while index 0 gives the
// earlier one with its table.
TEST(ShapeFile, LoadsPackedOrPlainAndFindsTheLastShapeOfAName) {
    const StartedLibrary library;
    writeFileBytes("art.v1/plain.fsh", sampleFile());
    writeFileBytes("packed.qfs", lzpacked(sampleFile()));
    for (const char* path : {"art.v1\\plain", "packed.qfs"}) {
        const OwnedShapeFile file(loadshapeadr(path, kMemLow));
        ASSERT_TRUE(file) << path;
        EXPECT_EQ(getshape(file.get(), shapecount(file.get())), nullptr);
        EXPECT_STREQ(getshapecomment(*locateshape(file.get(), "ball")), "anim");
        EXPECT_EQ(getshapeclut(getshape(file.get(), 0))->type(), ClutRgb);
        EXPECT_EQ(shaperowbytes(*findshape(file.get(), "net")), 4);

        const TestWindow window(4, 2, 16);
        drawshapekey(*findshape(file.get(), "pack"), 0, 0);
        EXPECT_EQ(window.sketch(), "1234 1234");

        RecordedReports reports;
        EXPECT_EQ(locateshape(file.get(), "flag"), nullptr);
        EXPECT_TRUE(reports.take("'flag' SHAPE NOT FOUND IN"));
    }
}

// Each case is sound but for one fault. In withLink the shape takes 16 + 64 = 80 bytes, so its
// colour table starts at 80 and a link of -80 leads back to the shape, while -32 lands at byte 48,
// among the pixels. A link of 0 is a proper end, so there the missing last byte is the only
// damage.
TEST(ShapeFile, ThatCouldLeadOutOfItsBytesIsRefused) {
    const auto withLink = [](int32_t next) {
        TestShape shape(Indexed8, 8, 8, {0});
        shape.withTable(ClutRgb, {1});
        getshapeclut(&shape.shape())->setNextOffset(next);
        return shapeFileOf({{"one", shape.bytes()}});
    };
    // Takes its bytes by value, so only the copy is shortened.
    const auto cutShort = [](Bytes bytes) {
        bytes.pop_back();
        return bytes;
    };
    const struct {
        const char* report;
        Bytes file;
    } cases[] = {{"UNRECOGNIZED SHAPEFILE SIGNITURE.\nFOUND 'BM..'", {'B', 'M', '.', '.', 0}},
                 {"IS DAMAGED", withLink(-80)},   // back to the shape: a loop
                 {"IS DAMAGED", withLink(-32)},   // into pixels that a caller may overwrite
                 {"IS DAMAGED", withLink(-999)},  // before the file
                 {"IS DAMAGED", cutShort(withLink(0))},
                 {"IS DAMAGED", cutShort(shapeFileOf({{"one", commentedShape()}}))},
                 {"IS DAMAGED", cutShort(shapeFileOf({{"bits", TestShape(Mono1, 9, 2, {0}).bytes()}}))},
                 {"IS DAMAGED", shapeFileOf({{"wide", TestShape(Indexed8, kMaxShapeWidth + 1, 1, {0}).bytes()}})},
                 {"IS DAMAGED", shapeFileOf({{"tall", TestShape(Indexed8, 1, kMaxShapeHeight + 1, {0}).bytes()}})}};
    const StartedLibrary library;
    RecordedReports reports;
    for (const auto& c : cases) {
        writeFileBytes("bad.fsh", c.file);
        EXPECT_EQ(loadshapeadr("bad", kMemLow), nullptr);
        EXPECT_TRUE(reports.take(c.report));
    }
}

// The file is checked where it lies, in the test's own bytes, and nothing is loaded or freed; each
// Bytes must outlive the pointer taken from it.
TEST(ShapeFile, AnEmptyDirectoryOrASecondSignatureIsAccepted) {
    const StartedMemory memory;
    Bytes empty = shapeFileOf({});
    ShapeFile* file = asShapeFile(empty);
    ASSERT_TRUE(file);
    EXPECT_EQ(getshape(file, 0), nullptr);
    EXPECT_EQ(getshapename(file, 0), "");
    EXPECT_EQ(findshape(file, "ball"), nullptr);
    RecordedReports reports;
    EXPECT_EQ(locateshape(file, "ball"), nullptr);
    EXPECT_TRUE(reports.take("locateshape - 'ball' SHAPE NOT FOUND IN ''"));

    // Dimensions of 0 and exactly at the maximum are accepted, against one past the maximum in the
    // test above. A shape without pixels still has its header in the file, though shapesize gives
    // 0 for it, and a block linked to it can still be reached.
    Bytes empties = shapeFileOf({{"wide", TestShape(Indexed8, 0, 4, {0}).bytes()},
                                 {"maxw", TestShape(Indexed8, kMaxShapeWidth, 1, {0}).bytes()},
                                 {"maxh", TestShape(Indexed8, 1, kMaxShapeHeight, {0}).bytes()},
                                 {"tall", TestShape(Rgb565, 3, 0, {0}).withTable(ClutRgb, {}).bytes()}});
    file = asShapeFile(empties);
    ASSERT_TRUE(file) << "shapes without pixels are sound";
    EXPECT_EQ(findshape(file, "wide"), getshape(file, 0));
    EXPECT_EQ(shapesize(*findshape(file, "tall")), 0);
    EXPECT_EQ(getshapeclut(findshape(file, "tall"))->width(), 0);

    Bytes other = sampleFile();
    std::ranges::copy(kShapeFileOtherSignature, other.begin());
    file = asShapeFile(other);
    ASSERT_TRUE(file);
    // The name comes back at its full stored length with the padding zero, so the comparison needs
    // a string view literal; a plain C string would end at the zero.
    EXPECT_EQ(getshapename(file, 1), "net\0"sv);
    EXPECT_EQ(getshape(file, 2), findshape(file, "ball"));
}

// Stored pixel rows: whole bytes, or whole 16-bit words for the 0x4_ types, with 15 bits stored as 16.
TEST(Shape, RowsAndSizesFollowTheTypeTable) {
    const struct {
        ShapeType type;
        int bpp;
        int width;
        int rowBytes;
    } cases[] = {{Mono1, 1, 9, 2},     {Mono1Padded, 1, 17, 4},   {Indexed4, 4, 5, 3},  {Indexed4Padded, 4, 5, 4},
                 {Indexed8, 8, 5, 5},  {Indexed8Padded, 8, 5, 6}, {Argb1555, 15, 3, 6}, {Abgr1555Padded, 15, 3, 6},
                 {Rgb565, 16, 3, 6},   {Argb4444, 16, 3, 6},      {Rgb888, 24, 3, 9},   {Rgb888Padded, 24, 3, 10},
                 {Argb8888, 32, 3, 12}};
    for (const auto& c : cases) {
        // Only a header exists here, with no pixels behind it, so these functions must work from
        // type and dimensions alone. For 17 bits Mono1Padded needs 3 bytes and rounds up to 4; two
        // such rows and the 16 byte header make a size of 24.
        std::array<uint8_t, kShapeHeaderSize> header{};
        ShapeRecord& shape = ShapeRecord::placeAt(header.data(), c.type, c.width, 2);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(shapebpp(shape), c.bpp);
        EXPECT_EQ(shaperowbytes(shape), c.rowBytes);
        EXPECT_EQ(shapesize(shape), 16 + 2 * c.rowBytes);
        shape.setSize(c.width, 0);
        EXPECT_EQ(shapesize(shape), 0);
    }
    const struct {
        ShapeType type;
        int bpp;
    } tables[] = {{ClutVga, 24},      {ClutBgr555, 0}, {ClutRgb, 24},       {Clut565, 16}, {ClutArgb, 32},
                  {Clut565Alpha, 32}, {Clut1555, 15},  {Clut1555Alpha, 32}, {Comment, 0},  {HotSpots, 0}};
    for (const auto& t : tables) EXPECT_EQ(shapetypebpp(t.type), t.bpp) << static_cast<int>(t.type);
    const std::pair<int, ShapeType> depths[] = {{1, Mono1},   {4, Indexed4}, {8, Indexed8},  {15, Argb1555},
                                                {16, Rgb565}, {24, Rgb888},  {32, Argb8888}, {0, None},
                                                {2, None},    {12, None},    {64, None}};
    for (const auto& [bpp, type] : depths) EXPECT_EQ(shapetypeofbpp(bpp), type) << bpp;
    // The packed bit is not part of the type proper: a packed Rgb565 has the depth of a plain one.
    EXPECT_EQ(shapetypebpp(static_cast<ShapeType>(static_cast<uint8_t>(Rgb565) | kShapePackedBit)), 16);
}

// The expected size is the 16 byte header plus rows times row bytes: 5 pixels of 4 bits take 3
// bytes, so 5x3x4 needs 16 + 9 = 25. The last case is within the dimension limits and fails only
// for want of memory: 4096 * 4096 * 4 + 16 = 67108880.
TEST(Shape, IsCreatedWithinItsLimitsInABlockOfItsOwn) {
    const StartedMemory memory;
    const struct {
        int width, height, depth;
        ShapeType type;
        int32_t size;
        const char* report;
    } cases[] = {
        {5, 3, 4, Indexed4, 16 + 3 * 3, nullptr},
        {0, 10, 8, Indexed8, 16, nullptr},
        {3, 2, 15, Argb1555, 16 + 2 * 6, nullptr},
        {2, 1, 1, Mono1, 17, nullptr},
        {3, 1, 24, Rgb888, 16 + 9, nullptr},
        {3, 0, 0, Indexed8, 16, nullptr},  // no display yet: 8 bits
        {16384, 1, 8, Indexed8, 16 + 16384, nullptr},
        {1, 8192, 16, Rgb565, 16 + 2 * 8192, nullptr},
        {16385, 1, 8, None, 0, "createshape - INVALID SHAPE DIMENSIONS\nrequested: 16385x1x8 maximum: 16384x8192"},
        {1, 8193, 8, None, 0, "INVALID SHAPE DIMENSIONS\nrequested: 1x8193x8"},
        {-1, 1, 8, None, 0, "INVALID SHAPE DIMENSIONS"},
        {1, -1, 8, None, 0, "INVALID SHAPE DIMENSIONS"},
        {4, 4, 12, None, 0, "createshape - INVALID DEPTH\nrequested: 4x4x12 BPP MUST BE"},
        {4096, 4096, 32, None, 0, "createshapeadr - OUT OF MEMORY\nrequested: 4096x4096x32 bytes: 67108880"}};
    RecordedReports reports;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.depth);
        // The counter is global, so the case compares it with its value beforehand. A request
        // refused for its dimensions or depth must leave it alone; only a failed allocation adds
        // 1.
        const int32_t misses = outofmemorycount;
        const OwnedShape shape(createshapeadr(c.width, c.height, c.depth, kMemLow));
        if (c.report) {
            EXPECT_EQ(shape, nullptr);
            EXPECT_TRUE(reports.take(c.report));
            const bool outOfMemory = std::string_view(c.report).find("OUT OF MEMORY") != std::string_view::npos;
            EXPECT_EQ(outofmemorycount - misses, outOfMemory ? 1 : 0);
            continue;
        }
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->type(), c.type);
        EXPECT_EQ(memblocksize(shape.get()), c.size);
        // The two sizes differ for a shape with a side of 0: the block still holds the 16 byte
        // header, but shapesize gives 0.
        EXPECT_EQ(shapesize(*shape), c.width > 0 && c.height > 0 ? c.size : 0);
        EXPECT_EQ(shape->nextOffset(), 0);
        EXPECT_EQ(shape->width(), c.width);
        EXPECT_EQ(shape->height(), c.height);
        EXPECT_EQ(shape->hotX() | shape->hotY() | shape->x() | shape->y(), 0);
    }
    const OwnedShape named(createshapeadr(5, 3, 4, kMemLow));
    EXPECT_STREQ(memblockname(named.get()), "SHP5x3x4");
    EXPECT_TRUE(reports.empty());
}

// Each position shares a 16-bit word with four flag bits above it, which limits it to -2048 to
// 2047. With flags 3 and x = -1 the word is 0x3000 | 0x0FFF = 0x3FFF, low byte first. The link
// shares its word with the type in the same way, so a negative offset must not spill into byte 0.
TEST(Shape, PositionsAreSignedTwelveBitsUnderFlagsThatTheyKeep) {
    std::array<uint8_t, kShapeHeaderSize> header{};
    ShapeRecord& shape = ShapeRecord::placeAt(header.data(), Indexed8, 1, 1);
    shape.setFlags(3, 5);
    shape.setPosition(-1, 2047);
    EXPECT_EQ(shape.x(), -1);
    EXPECT_EQ(shape.y(), 2047);
    EXPECT_EQ(shape.xFlags(), 3);
    EXPECT_EQ(shape.yFlags(), 5);
    EXPECT_EQ(header[12] | header[13] << 8, 0x3FFF);
    shape.setPosition(-2048, 0);
    EXPECT_EQ(shape.x(), -2048);
    EXPECT_EQ(shape.xFlags(), 3);
    shape.setNextOffset(-0x10);
    EXPECT_EQ(shape.nextOffset(), -0x10);
    EXPECT_EQ(header[0], static_cast<uint8_t>(Indexed8));
}

// The walk looks at the block it is given before following links, so a colour table passed in is
// its own answer, and a null shape gives null. A starting type that a getter does not accept is
// reported with the packed bit still in it: 0x7C with 0x80 is $fc.
TEST(Shape, BlockGettersWalkTheChainFromTheShapeItself) {
    const StartedMemory memory;
    TestShape plain(Indexed8, 2, 2, {1});
    EXPECT_EQ(getshapeclut(&plain.shape()), nullptr);
    EXPECT_EQ(getshapehotspots(plain.shape()), nullptr);
    EXPECT_EQ(getshapecomment(plain.shape()), nullptr);
    EXPECT_EQ(getshapeclut(static_cast<ShapeRecord*>(nullptr)), nullptr);

    TestShape table(ClutRgb, 2, 1, {1, 2});  // a walk may start at a colour table
    EXPECT_EQ(getshapeclut(&table.shape()), &table.shape());

    RecordedReports reports;
    plain.shape().setType(static_cast<ShapeType>(0x7C | kShapePackedBit));
    EXPECT_EQ(getshapehotspots(plain.shape()), nullptr);
    EXPECT_TRUE(reports.take("getshapehotspots - INVALID SHAPE TYPE ($fc)"));
    plain.shape().setType(ClutBgr555);
    getshapeclut(&plain.shape());
    EXPECT_TRUE(reports.take("getshapeclut - INVALID SHAPE TYPE ($23)"));
    getshapecomment(plain.shape());
    EXPECT_TRUE(reports.take("getshapecomment - INVALID SHAPE TYPE ($23)"));
}

// The path, with the extension that it may get, must fit a buffer of 512 characters and its terminating zero.
TEST(ShapeFile, APathThatWouldNotFitItsBufferIsRefused) {
    const StartedLibrary library;
    // The folders come to 502 characters. With "abcdef.fsh" the path has 512 and no room for the
    // zero; with "abcde.fsh" it has 511 and just fits. Both files exist, so the refusal can only
    // come from the length, and it is silent.
    const std::string folder = std::string(250, 'f') + "/" + std::string(250, 'g') + "/";
    writeFileBytes(folder + "abcdef.fsh", sampleFile());
    writeFileBytes(folder + "abcde.fsh", sampleFile());
    ASSERT_EQ((folder + "abcdef.fsh").size(), 512u);
    RecordedReports reports;
    EXPECT_EQ(loadshapeadr(folder + "abcdef", kMemLow), nullptr);
    EXPECT_TRUE(OwnedShapeFile(loadshapeadr(folder + "abcde", kMemLow)));
    EXPECT_TRUE(reports.empty());
}

// The size is that of the unpacked shape, 16 + 16, read from the start of the packed data. Once
// those bytes are overwritten the size cannot be known: the result is 0, and the report shows the
// first four bytes with the first one highest.
TEST(Shape, APackedShapeIsSizedByItsPackHeader) {
    RecordedReports reports;
    Bytes packed = packedShape();
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(packed.data());
    EXPECT_EQ(shapesize(shape), 16 + 4 * 2 * 2);
    EXPECT_TRUE(reports.empty());
    shaperowbytes(shape);
    EXPECT_TRUE(reports.take("shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE f8"));

    std::ranges::copy(Bytes{0x12, 0x34, 0x56, 0x78, 0x9A}, packed.begin() + kShapeHeaderSize);
    EXPECT_EQ(shapesize(shape), 0);
    EXPECT_TRUE(reports.take(
        "shapesize - UNABLE TO DETERMINE SIZE OF PACKED SHAPE DATA.\nFIRST LONG OF SHAPE DATA IS 12345678"));
}

TEST(ShapeFile, ALoneShapeIsCheckedLikeOneInAFile) {
    TestShape shape(Indexed8, 4, 2, {1});
    shape.withTable(ClutRgb, {1, 2});
    Bytes stored = shape.bytes();
    const std::span<uint8_t> bytes = stored;
    EXPECT_EQ(asShape(bytes), reinterpret_cast<ShapeRecord*>(bytes.data()));
    EXPECT_EQ(asShape(bytes.first(bytes.size() - 1)), nullptr);
    // The colour table starts at 16 + 8 = 24, so -8 leads to byte 16, the first pixel.
    getshapeclut(reinterpret_cast<ShapeRecord*>(bytes.data()))->setNextOffset(-8);  // back into the shape's pixels
    EXPECT_EQ(asShape(bytes), nullptr);
}

// Sends one accepted shape through drawers of different kinds, with places and sizes that cross
// the edges of a 16 x 16 window and a mirrored width. The comment is measured with strlen, so it
// must have its terminating zero within the file; the length of the sample file is the bound.
void drawEveryWay(const ShapeRecord& shape) {
    const QuadCorners corners{{{1, 1}, {14, 2}, {13, 15}, {0, 12}}};
    drawshapestored(shape);
    drawshapekeyhot(shape, 4, 4);
    drawshapefade(shape, -1, -1, 100);
    drawshapescaledhot(shape, 8, 8, -20, 20);
    drawshapeonquad(shape, corners);
    mapshapequad(shape, corners);
    linmapshape(shape, corners, MapMode::Filtered);
    getshapehotspots(shape);
    const char* comment = getshapecomment(shape);
    EXPECT_LT(comment ? std::strlen(comment) : 0, sampleFile().size());
}

// Returns whether the file was accepted. The source is copied because the check needs bytes that
// can be written to, and the copy must last through the drawing. A refused file is null and draws
// nothing. Each window ends with its turn of the loop, before freerow gives up the row space.
bool loadAndDraw(ByteSpan source) {
    const StartedMemory memory;
    const RecordedReports reports;
    Bytes bytes(source.begin(), source.end());
    ShapeFile* file = asShapeFile(bytes);
    for (const int depth : {8, 16}) {
        const TestWindow window(16, 16, depth);
        for (int index = 0; file && index < shapecount(file); ++index) drawEveryWay(*getshape(file, index));
    }
    freerow();
    return file != nullptr;
}

// Hands the shared tests sampleFile as the maker of sound bytes and loadAndDraw as their reader.
INSTANTIATE_TEST_SUITE_P(Shapes, DamagedFile, testing::Values(StoredFormat{"ShapeFile", sampleFile, loadAndDraw}),
                         storedFormatName);

}  // namespace
