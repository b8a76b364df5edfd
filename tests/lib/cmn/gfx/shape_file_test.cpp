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

Bytes packedShape() {
    const TestShape shape(Rgb565, 4, 2, {1, 2, 3, 4});
    ByteWriter out;
    out.bytes(ByteSpan(shape.bytes()).first(kShapeHeaderSize));
    out.bytes(lzpacked(ByteSpan(shape.bytes()).subspan(kShapeHeaderSize)));
    out.seek(0);
    out.u8(static_cast<uint8_t>(Rgb565) | kShapePackedBit);
    return out.take();
}

Bytes sampleFile() {
    return shapeFileOf({{"ball", TestShape(Indexed8, 3, 3, {0, 1, 200}).withTable(ClutRgb, {1, 2}).bytes()},
                        {"net", TestShape(Indexed4Padded, 5, 2, {1}).withTable(ClutArgb, {1, 2}).bytes()},
                        {"ball", commentedShape()},
                        {"pack", packedShape()}});
}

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

TEST(ShapeFile, ThatCouldLeadOutOfItsBytesIsRefused) {
    const auto withLink = [](int32_t next) {
        TestShape shape(Indexed8, 8, 8, {0});
        shape.withTable(ClutRgb, {1});
        getshapeclut(&shape.shape())->setNextOffset(next);
        return shapeFileOf({{"one", shape.bytes()}});
    };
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
                 {"IS DAMAGED", cutShort(shapeFileOf({{"one", commentedShape()}}))}};
    const StartedLibrary library;
    RecordedReports reports;
    for (const auto& c : cases) {
        writeFileBytes("bad.fsh", c.file);
        EXPECT_EQ(loadshapeadr("bad", kMemLow), nullptr);
        EXPECT_TRUE(reports.take(c.report));
    }
}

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

INSTANTIATE_TEST_SUITE_P(Shapes, DamagedFile, testing::Values(StoredFormat{"ShapeFile", sampleFile, loadAndDraw}),
                         storedFormatName);

}  // namespace
