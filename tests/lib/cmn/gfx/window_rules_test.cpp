// Memory windows, the row space, and pixels, lines and rectangles in the current window, case by case.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// The caller's array as the row space, given back before the array goes, so that no later case writes into it.
class BorrowedRowSpace {
public:
    // The array must outlive this object. The cases declare the vector first, and since C++
    // destroys locals in reverse order, freerow runs while the words still exist. An array below
    // 204 words is refused by setrowspace, so callers pass at least that many.
    explicit BorrowedRowSpace(std::span<int32_t> words) { setrowspace(words); }
    ~BorrowedRowSpace() { freerow(); }
    BorrowedRowSpace(const BorrowedRowSpace&) = delete;
    BorrowedRowSpace& operator=(const BorrowedRowSpace&) = delete;
};

// Gathers the (x, y) of each pixel that is not 0, reading the values row by row as y * width + x.
// A pixel drawn with value 0 can't be told from an untouched one, so a case must draw with a
// colour that stays nonzero at its depth.
Points setPixels(const TestWindow& window) {
    Points points;
    const PixelValues values = window.pixels();
    for (int y = 0; y < window.record().height; ++y) {
        for (int x = 0; x < window.record().width; ++x) {
            if (values[y * window.record().width + x] != 0) points.insert({x, y});
        }
    }
    return points;
}

// A window's record, header and tables for each depth, for a window 5 wide and 3 high.
constexpr struct {
    const char* name;
    int depth;
    uint8_t bpp;
    ShapeType type;
    // Bytes from one row to the next: the 5 pixels rounded up to whole bytes. Four bits need 20
    // bits, so 3 bytes; one bit needs 5 bits, so 1 byte; fifteen bits take two bytes a pixel, so
    // 10.
    int32_t pitch;
    // Byte offset of each column within its row. Below eight bits several columns share a byte: at
    // four bits column x lies in byte x / 2, which gives 0, 0, 1, 1, 2, and at one bit all five
    // columns lie in byte 0.
    std::array<int32_t, 5> columns;
} kWindowShapeCases[] = {
    {"one bit: eight pixels a byte", 1, 1, ShapeType::Mono1, 1, {0, 0, 0, 0, 0}},
    {"four bits: odd width rounds up", 4, 4, ShapeType::Indexed4, 3, {0, 0, 1, 1, 2}},
    {"eight bits", 8, 8, ShapeType::Indexed8, 5, {0, 1, 2, 3, 4}},
    {"fifteen bits: two bytes a pixel", 15, 15, ShapeType::Argb1555, 10, {0, 2, 4, 6, 8}},
    {"sixteen bits", 16, 16, ShapeType::Rgb565, 10, {0, 2, 4, 6, 8}},
    {"twenty-four bits", 24, 24, ShapeType::Rgb888, 15, {0, 3, 6, 9, 12}},
    {"thirty-two bits", 32, 32, ShapeType::Argb8888, 20, {0, 4, 8, 12, 16}},
};

TEST(MemoryWindow, IsARecordAShapeHeaderAndPixelsWithTablesOfOffsets) {
    for (const auto& c : kWindowShapeCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        // The row and column tables are taken from the row space, so it has to be set up before
        // createwindow; without it the window is refused and null comes back.
        initrow();
        WIND* window = createwindow(5, 3, c.depth, kMemLow);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->id, kWindowTag);
        EXPECT_EQ(window->width, 5);
        EXPECT_EQ(window->height, 3);
        EXPECT_EQ(window->bpp, c.bpp);
        EXPECT_EQ(window->type, c.type);
        EXPECT_EQ(window->pitch, c.pitch);
        EXPECT_EQ(window->surfacenum, kMemoryWindowSurface);
        EXPECT_EQ(window->surface, nullptr);
        EXPECT_EQ(window->minx, 0);
        EXPECT_EQ(window->miny, 0);
        EXPECT_EQ(window->maxx, 5);
        EXPECT_EQ(window->maxy, 3);
        for (int y = 0; y < 3; ++y) {
            // Row offsets count from base, where the header lies, so the first row begins 16 bytes
            // in. At four bits, with a pitch of 3, the rows start at 16, 19 and 22.
            EXPECT_EQ(window->rowtable[y], 16 + y * c.pitch) << "row " << y;
        }
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(window->coltable[x], c.columns[x]) << "column " << x;
        }
        // The header in front of the pixels: type, no next block, width and height.
        const uint8_t* header = window->base;
        EXPECT_EQ(header[0], static_cast<uint8_t>(c.type));
        EXPECT_EQ(header[1] | header[2] << 8 | header[3] << 16, 0);
        // Width and height are 16-bit values with the low byte first; the shift binds tighter than
        // the |, so the bytes are joined as meant.
        EXPECT_EQ(header[4] | header[5] << 8, 5);
        EXPECT_EQ(header[6] | header[7] << 8, 3);
        // The one block holds the record, the header and the pixels, and is named for the size.
        EXPECT_STREQ(memblockname(window), (std::to_string(5) + "x3x" + std::to_string(c.depth)).c_str());
        // A lower bound, not an exact size: the block may be larger than what was asked for. At
        // eight bits it must hold the record plus 16 + 5 * 3 = 31 bytes.
        EXPECT_GE(memblocksize(window), static_cast<int32_t>(sizeof(WIND)) + 16 + c.pitch * 3);
        // The window goes before the row space, because purging it gives back its two table runs,
        // which lie in that space.
        purgewindow(window);
        freerow();
        EXPECT_TRUE(memory.everyBlockWasPurged());
    }
}

// Only this case asks for depth 0: with no display to take it from, the window is made at eight bits.
TEST(MemoryWindow, ADepthOfZeroIsTheDisplaysOrEightWithoutADisplay) {
    StartedMemory memory;
    initrow();
    WIND* window = createwindow(3, 2, 0, kMemLow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->bpp, 8);
    EXPECT_EQ(window->pitch, 3);
    EXPECT_EQ(window->type, ShapeType::Indexed8);
    purgewindow(window);
    freerow();
}

constexpr struct {
    const char* name;
    int width;
    // Both limits are inclusive: 16384 wide and 8192 high are made, one more is refused. The check
    // on dimensions is separate from the one on depth, and each has its own report.
    int height;
    int depth;
    const char* report;  // null: the window is made
} kCreationCases[] = {
    {"widest window", 16384, 1, 8, nullptr},
    {"a pixel too wide", 16385, 1, 8,
     "createwindow - INVALID WINDOW DIMENSIONS\nrequested: 16385x1x8 maximum: 16384x8192\n"},
    {"tallest window", 1, 8192, 8, nullptr},
    {"a pixel too tall", 1, 8193, 8,
     "createwindow - INVALID WINDOW DIMENSIONS\nrequested: 1x8193x8 maximum: 16384x8192\n"},
    {"negative width", -1, 4, 8, "createwindow - INVALID WINDOW DIMENSIONS\nrequested: -1x4x8 maximum: 16384x8192\n"},
    {"negative height", 4, -1, 8, "createwindow - INVALID WINDOW DIMENSIONS\nrequested: 4x-1x8 maximum: 16384x8192\n"},
    {"no such depth", 4, 4, 7, "createwindow - INVALID DEPTH\nrequested: 4x4x7 BPP MUST BE 1,4,8,15,16,24,OR 32\n"},
    {"depth beyond the widest", 4, 4, 33,
     "createwindow - INVALID DEPTH\nrequested: 4x4x33 BPP MUST BE 1,4,8,15,16,24,OR 32\n"},
};

TEST(MemoryWindow, RefusesSizesAndDepthsOutOfRangeWithTheirReport) {
    for (const auto& c : kCreationCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        std::vector<int32_t> words(40000);  // room for the tables of the widest window
        // The borrowed array belongs to the vector and not to the library's memory, so the check
        // for purged blocks below can run while the row space is still in place.
        const BorrowedRowSpace borrowed(words);
        RecordedReports reports;
        WIND* window = createwindow(c.width, c.height, c.depth, kMemLow);
        if (c.report == nullptr) {
            EXPECT_NE(window, nullptr);
            EXPECT_TRUE(reports.empty());
            purgewindow(window);
        } else {
            EXPECT_EQ(window, nullptr);
            EXPECT_TRUE(reports.contains(c.report));
        }
        EXPECT_TRUE(memory.everyBlockWasPurged());
    }
}

TEST(MemoryWindow, ReportsOnlyWhenItsReportFlagIsSet) {
    StartedMemory memory;
    initrow();
    RecordedReports reports;
    EXPECT_EQ(createwindownoerr(16385, 1, 8, kMemLow), nullptr);
    // The last argument is the report flag. With false the refusal is silent whatever
    // errorreporting says, as it is through createwindownoerr; createwindow follows
    // errorreporting.
    EXPECT_EQ(createwindowadra(16385, 1, 8, kMemLow, false), nullptr);
    EXPECT_TRUE(reports.empty());
    errorreporting = false;
    EXPECT_EQ(createwindow(16385, 1, 8, kMemLow), nullptr);
    EXPECT_TRUE(reports.empty());
    // The flag is global and outlives the call, so it has to be set back before the last refusal
    // can be reported. Of the four refused calls here just this last one leaves a report, hence
    // the count of 1.
    errorreporting = true;
    EXPECT_EQ(createwindow(16385, 1, 8, kMemLow), nullptr);
    EXPECT_EQ(reports.count(), 1U);
    freerow();
}

TEST(MemoryWindow, WithoutMemoryCountsTheShortageAndReportsIt) {
    StartedMemory memory;
    initrow();
    RecordedReports reports;
    // The counter is global and may already have counted earlier shortages, so the case compares
    // against its value beforehand and not against 1.
    const int32_t before = outofmemorycount;
    // Both dimensions sit exactly on their limits and the depth is valid, so the request passes
    // the checks and fails at the allocation: 16384 * 8192 * 4 bytes is 512 MiB for the pixels
    // alone.
    EXPECT_EQ(createwindow(16384, 8192, 32, kMemLow), nullptr);
    EXPECT_EQ(outofmemorycount, before + 1);
    // The expected text stops before the byte count, so the case doesn't depend on the size of the
    // record.
    EXPECT_TRUE(reports.contains("createwindowadr - OUT OF MEMORY\nrequested: 16384x8192x32 bytes: "));
    freerow();
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(MemoryWindow, WithoutARowSpaceGivesItsMemoryBack) {
    StartedMemory memory;
    RecordedReports reports;
    // No initrow has been called here. The window's block must not stay behind when the tables
    // can't be had, or the check at the end would find it.
    EXPECT_EQ(createwindow(4, 4, 8, kMemLow), nullptr);
    EXPECT_TRUE(reports.contains(
        "createwindow - ROW TABLE MANAGER NOT INITIALIZED\ncall initrow or initgraphics first.  requested: 4x4x8.\n"));
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(MemoryWindow, WithoutRoomForItsTablesGivesBackWhatItTook) {
    StartedMemory memory;
    // The smallest space that is accepted: 204 words less the two that head a run. After the 150
    // rows, 202 - 150 - 2 = 50 entries are free, too few for the 150 columns. Column offsets begin
    // 0, 1 and row offsets 16, 166, so the columns can't share the row run either.
    std::vector<int32_t> words(204);
    const BorrowedRowSpace borrowed(words);
    RecordedReports reports;
    // 150 rows fit in the 202 free entries, but 150 columns of a different run then do not.
    EXPECT_EQ(createwindow(150, 150, 8, kMemLow), nullptr);
    EXPECT_TRUE(reports.contains("createwindowblock - OUT OF ROW SPACE\nrequested: 150x150\n"));
    EXPECT_TRUE(memory.everyBlockWasPurged());
    // The row run was removed again: the space is one free run once more.
    EXPECT_EQ(words[0], 202);
    EXPECT_EQ(words[1], 0);
}

// A field of a window's record.
using WindowField = int32_t WIND::*;

// The bounds of each field that a window must hold to be selected.
constexpr struct {
    const char* name;
    WindowField field;
    // Each upper bound is 0x4000, inclusive; width and height start at 1 and the clip edges at 0.
    // A height of 0x4000 passes although createwindow stops at 8192, so the two limits must not be
    // taken for one another. Fields are not compared with each other: a minx of 0x4000 passes with
    // a maxx of 4.
    int32_t value;
    bool valid;
} kFieldCases[] = {
    {"no width", &WIND::width, 0, false},
    {"widest", &WIND::width, 0x4000, true},
    {"too wide", &WIND::width, 0x4001, false},
    {"no height", &WIND::height, 0, false},
    {"height one", &WIND::height, 1, true},
    {"tallest", &WIND::height, 0x4000, true},
    {"too tall", &WIND::height, 0x4001, false},
    {"left edge before the window", &WIND::minx, -1, false},
    {"left edge far right", &WIND::minx, 0x4000, true},
    {"left edge beyond", &WIND::minx, 0x4001, false},
    {"right edge at the limit", &WIND::maxx, 0x4000, true},
    {"right edge beyond", &WIND::maxx, 0x4001, false},
    {"right edge negative", &WIND::maxx, -1, false},
    {"top edge negative", &WIND::miny, -1, false},
    {"top edge beyond", &WIND::miny, 0x4001, false},
    {"bottom edge at the limit", &WIND::maxy, 0x4000, true},
    {"bottom edge beyond", &WIND::maxy, 0x4001, false},
};

TEST(WindowCheck, HoldsEachFieldWithinItsBounds) {
    StartedMemory memory;
    // TestWindow also sets up the row space and makes its window the current one, so the cases
    // that use it can draw at once. It is declared after the memory and is therefore destroyed
    // while that memory is still started.
    TestWindow window(4, 4, 8);
    for (const auto& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the other fields valid, so a refusal comes from the one
        // changed field and exactly one report is expected. The window's own record stays as it
        // was.
        WIND copy = window.record();
        copy.*c.field = c.value;
        RecordedReports reports;
        EXPECT_EQ(checkwindow(copy), c.valid);
        EXPECT_EQ(reports.count(), c.valid ? 0U : 1U);
    }
}

TEST(WindowCheck, HoldsTagDepthAndTypeWithinTheirBounds) {
    StartedMemory memory;
    TestWindow window(4, 4, 8);
    struct Case {
        const char* name;
        // A function changes the record because id, bpp and type don't share one type, so a single
        // member pointer as in kFieldCases can't reach them all. Lambdas without captures convert
        // to this plain function pointer.
        void (*change)(WIND&);
        // ShapeType::None passes the check, so a window without a type can be selected; drawline
        // is where a missing type is reported. The range of types ends at 127 and that of depths
        // at 32, both inclusive.
        bool valid;
    };
    const Case cases[] = {
        {"purged tag", [](WIND& w) { w.id = kPurgedWindowTag; }, false},
        {"no depth", [](WIND& w) { w.bpp = 0; }, false},
        {"deepest", [](WIND& w) { w.bpp = 32; }, true},
        {"too deep", [](WIND& w) { w.bpp = 33; }, false},
        {"highest type", [](WIND& w) { w.type = static_cast<ShapeType>(127); }, true},
        {"type beyond", [](WIND& w) { w.type = static_cast<ShapeType>(128); }, false},
        {"no type", [](WIND& w) { w.type = ShapeType::None; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WIND copy = window.record();
        c.change(copy);
        RecordedReports reports;
        EXPECT_EQ(checkwindow(copy), c.valid);
    }
}

TEST(WindowCheck, ChecksEveryFieldEvenAfterAFailure) {
    StartedMemory memory;
    TestWindow window(4, 4, 8);
    WIND copy = window.record();
    copy.id = 0;
    copy.width = 0;
    copy.maxy = 0x4001;
    RecordedReports reports;
    EXPECT_FALSE(checkwindow(copy));
    // One report for each of the three broken fields: the check remembers the failure and goes on,
    // so the id alone being wrong doesn't hide the others.
    EXPECT_EQ(reports.count(), 3U);
    EXPECT_TRUE(reports.contains("'id'"));
    EXPECT_TRUE(reports.contains("'width'"));
    EXPECT_TRUE(reports.contains("'maxy'"));
}

TEST(WindowCheck, ReportsAFieldInTheFormOfItsBounds) {
    StartedMemory memory;
    TestWindow window(4, 4, 8);
    const WIND& w = window.record();
    RecordedReports reports;
    // The arguments after the record are the value, the name for the report, the lowest and
    // highest value allowed, and whether to print in hexadecimal. Both bounds are inclusive, so 1
    // and 9 pass for 1..9.
    EXPECT_TRUE(checkwindowfield(w, 5, "x", 5, 5, false));
    EXPECT_TRUE(checkwindowfield(w, 1, "x", 1, 9, false));
    EXPECT_TRUE(checkwindowfield(w, 9, "x", 1, 9, false));
    EXPECT_TRUE(reports.empty());
    // Equal bounds are printed as one expected value, unequal ones as a range. The flag changes
    // just the digits: 31 and 16 read 1f and 10 here and 31 and 16 below, with no prefix to tell
    // them apart.
    EXPECT_FALSE(checkwindowfield(w, 31, "one", 16, 16, true));
    // take also removes the report it finds, which is what lets the check for silence further down
    // expect an empty record.
    EXPECT_TRUE(reports.take("checkwindow - BAD WINDOW FIELD 'one'.\nVALUE IS 1f.  SHOULD BE 10.  4x4x8 @ "));
    EXPECT_FALSE(checkwindowfield(w, 31, "one", 16, 16, false));
    EXPECT_TRUE(reports.take("checkwindow - BAD WINDOW FIELD 'one'.\nVALUE IS 31.  SHOULD BE 16.  4x4x8 @ "));
    EXPECT_FALSE(checkwindowfield(w, 0, "range", 1, 255, true));
    EXPECT_TRUE(reports.take("checkwindow - BAD WINDOW FIELD 'range'.\nVALUE IS 0.  SHOULD BE 1..ff.  4x4x8 @ "));
    EXPECT_FALSE(checkwindowfield(w, 10, "range", 1, 9, false));
    EXPECT_TRUE(reports.take("checkwindow - BAD WINDOW FIELD 'range'.\nVALUE IS 10.  SHOULD BE 1..9.  4x4x8 @ "));
    // Turning reports off must not change the answer: the field is still refused, only without a
    // word. The flag is global, so it is set back afterwards for whatever runs next.
    errorreporting = false;
    EXPECT_FALSE(checkwindowfield(w, 10, "quiet", 1, 9, false));
    EXPECT_TRUE(reports.empty());
    errorreporting = true;
}

TEST(CurrentWindow, AnInvalidWindowIsRefusedAndTheCurrentOneStays) {
    StartedMemory memory;
    TestWindow window(6, 5, 8);
    // Creation accepts a width of 0, while a window needs at least 1 to be selected, so this one
    // gets as far as setcurrentwindow and is turned away there. The row space it needs was set up
    // by the TestWindow above.
    WIND* flat = createwindownoerr(0, 3, 8, kMemLow);
    ASSERT_NE(flat, nullptr);  // made, but it cannot be selected
    RecordedReports reports;
    EXPECT_FALSE(setcurrentwindow(flat));
    EXPECT_EQ(currentwindow.width, 6);
    EXPECT_EQ(currentwindow.height, 5);
    purgewindow(flat);
}

TEST(CurrentWindow, IsACopyThatAChangedRecordDoesNotReach) {
    StartedMemory memory;
    TestWindow window(6, 5, 8);
    // Drawing uses the copy in currentwindow, whose right edge is still 6, so column 4 can be
    // written and read. The new edge of 2 counts only once the record is selected again.
    window.record().maxx = 2;
    // This pixel lies past the changed edge but inside the old one, so reading it back as 7 shows
    // which of the two is in use.
    writepixel(4, 0, 7);
    EXPECT_EQ(readpixel(4, 0), 7U);
    setcurrentwindow(&window.record());
    EXPECT_EQ(readpixel(4, 0), 0U);  // now beyond the clip edge
    window.record().maxx = 6;
}

TEST(CurrentWindow, NoWindowLeavesNothingToDrawInto) {
    StartedMemory memory;
    TestWindow window(6, 5, 8, 3);
    RecordedReports reports;  // without a display the front record has no type, which a line reports
    // Null is a valid argument and gives true. The current window then takes its depth and type
    // from the front window, but with an empty clip rectangle, so reads give 0 and drawing is
    // dropped.
    EXPECT_TRUE(setcurrentwindow(nullptr));
    EXPECT_EQ(currentwindow.maxx - currentwindow.minx, 0);
    EXPECT_EQ(currentwindow.maxy - currentwindow.miny, 0);
    EXPECT_EQ(currentwindow.bpp, getfrontwindow().bpp);
    EXPECT_EQ(currentwindow.type, getfrontwindow().type);
    EXPECT_EQ(readpixel(0, 0), 0U);
    writepixel(0, 0, 9);
    fillrect(0, 0, 6, 5, 9);
    drawline(0, 0, 5, 0, 9);
    // All 30 pixels, 6 * 5, still hold the 3 that the window was filled with when it was made.
    EXPECT_EQ(window.pixels(), PixelValues(30, 3));
}

// Pixel values of each depth, written and read back through the window's own bytes.
constexpr struct {
    const char* name;
    int depth;
    // The values are wider than most of the depths, so the cases show which bits are dropped. At
    // 24 bits 0xAABBCCDD loses its top byte and is stored as DD, CC, BB; at four bits 0x1E keeps
    // its low nibble E.
    uint32_t written;
    uint32_t read;
    std::array<uint8_t, 4> bytes;  // the pixel at (1, 0), from its first byte
    int byteCount;
} kPixelCases[] = {
    {"eight bits keep the low byte", 8, 0x1234, 0x34, {0x34}, 1},
    {"fifteen bits keep the low word", 15, 0x12345678, 0x5678, {0x78, 0x56}, 2},
    {"sixteen bits keep the low word", 16, 0xABCD1234, 0x1234, {0x34, 0x12}, 2},
    {"twenty-four bits keep three bytes, lowest first", 24, 0xAABBCCDD, 0xBBCCDD, {0xDD, 0xCC, 0xBB}, 3},
    {"thirty-two bits keep the word", 32, 0xAABBCCDD, 0xAABBCCDD, {0xDD, 0xCC, 0xBB, 0xAA}, 4},
    {"four bits: odd x in the high nibble", 4, 0x1E, 0xE, {0xE0}, 1},
};

TEST(Pixel, IsWrittenAndReadInTheWindowsFormat) {
    for (const auto& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        TestWindow window(4, 2, c.depth);
        writepixel(1, 0, c.written);
        // Pixel (1, 0) is tested with neighbours on both sides: a store that is too wide would
        // show at x = 2, and one that takes the wrong nibble at four bits would show at x = 0.
        EXPECT_EQ(readpixel(1, 0), c.read);
        EXPECT_EQ(readpixel(0, 0), 0U);
        EXPECT_EQ(readpixel(2, 0), 0U);
        const WIND& w = window.record();
        // The sum of base, row offset and column offset addresses the pixel. The row offset
        // already includes the 16 bytes of header, so at 24 bits this is base + 16 + 3.
        const uint8_t* first = w.base + w.rowtable[0] + w.coltable[1];
        for (int i = 0; i < c.byteCount; ++i) {
            EXPECT_EQ(first[i], c.bytes[i]) << "byte " << i;
        }
    }
}

TEST(Pixel, FourBitPixelsShareAByteAndKeepTheirNeighbour) {
    StartedMemory memory;
    TestWindow window(4, 1, 4);
    // The even pixel takes the low nibble and the odd one the high nibble. Writing 0x2F keeps F
    // and gives the byte 0x0F, then 3 beside it gives 0x3F. Pixel 2 begins the next byte, hence
    // 0x05 there.
    writepixel(0, 0, 0x2F);
    writepixel(1, 0, 0x3);
    writepixel(2, 0, 0x5);
    const WIND& w = window.record();
    EXPECT_EQ(w.base[w.rowtable[0]], 0x3F);
    EXPECT_EQ(w.base[w.rowtable[0] + 1], 0x05);
    EXPECT_EQ(readpixel(0, 0), 0xFU);
    EXPECT_EQ(readpixel(1, 0), 0x3U);
    writepixel(0, 0, 0x1);  // the odd neighbour stays
    EXPECT_EQ(readpixel(1, 0), 0x3U);
    EXPECT_EQ(readpixel(0, 0), 0x1U);
}

TEST(Pixel, StaysInsideTheClipRectangle) {
    StartedMemory memory;
    TestWindow window(8, 8, 8);
    // Filled before the clip is narrowed, so a 0 read outside it below comes from clipping and not
    // from an empty pixel.
    fillrect(0, 0, 8, 8, 4);
    // Left and top edges are inside, right and bottom edges are outside: columns 2 to 4 and rows 3
    // to 5 remain.
    setcliprect(2, 3, 5, 6);
    const struct {
        int x, y;
        bool inside;
    } points[] = {{2, 3, true}, {4, 5, true}, {1, 3, false}, {5, 3, false}, {2, 2, false}, {2, 6, false}};
    for (const auto& p : points) {
        EXPECT_EQ(readpixel(p.x, p.y), p.inside ? 4U : 0U) << p.x << "," << p.y;
        writepixel(p.x, p.y, 9);
    }
    // The whole window is read here, past the clip rectangle. Points outside must still hold 4,
    // which shows that the writes of 9 there were dropped and not just hidden from readpixel.
    const PixelValues values = window.pixels();
    for (const auto& p : points) {
        EXPECT_EQ(values[p.y * 8 + p.x], p.inside ? 9U : 4U) << p.x << "," << p.y;
    }
}

TEST(Pixel, AnUnknownDepthIsReported) {
    StartedMemory memory;
    TestWindow window(4, 4, 8);
    RecordedReports reports;
    // The depth is broken in the current copy, so the window's own record stays valid. The pixel
    // calls choose their format by this field.
    currentwindow.bpp = 7;
    writepixel(0, 0, 1);
    EXPECT_TRUE(reports.take("writepixel - INVALID CURRENTWINDOW. BPP 7\n"));
    readpixel(0, 0);
    EXPECT_TRUE(reports.take("readpixel - INVALID CURRENTWINDOW. BPP 7\n"));
}

// Clipping to the rectangle 10 <= x < 30, 20 <= y < 40.
constexpr struct {
    const char* name;
    // Given as x0, y0, x1, y1. The right cut is worked out at the excluded edge, and then the end
    // is set one inside it: from (20, 20) to (40, 30) the row at x = 30 is 20 + 10 * 10 / 20 = 25,
    // so the end is (29, 25). At x = 29 it would have been 24.
    std::array<int, 4> line;
    // What clipline returns: false when nothing of the line is left inside the rectangle.
    bool drawn;
    // The points as clipline leaves them, also when it returns false. For (0, 25) to (15, 0) the
    // left cut gives (10, 9); ordered downwards that is (15, 0) to (10, 9). The top cut then moves
    // the first end to y = 20 at 15 + 20 * -5 / 9 = 4. The second end, at row 9, is still above
    // the rectangle, so nothing is drawn.
    std::array<int, 4> clipped;
} kClipCases[] = {
    {"inside stays as given, even right to left", {28, 22, 12, 38}, true, {28, 22, 12, 38}},
    {"both right of the edge", {30, 25, 35, 30}, false, {30, 25, 35, 30}},
    {"both left", {9, 25, 0, 30}, false, {9, 25, 0, 30}},
    {"both below", {15, 40, 20, 45}, false, {15, 40, 20, 45}},
    {"both above", {15, 19, 20, 0}, false, {15, 19, 20, 0}},
    {"cut at the left edge", {0, 20, 20, 30}, true, {10, 25, 20, 30}},
    // Cut from the point as it was given, the second end would be (29, 30) and (23, 39).
    {"cut at both sides, the second cut from the first", {0, 20, 33, 31}, true, {10, 23, 29, 29}},
    {"cut at the top and the bottom, the second cut from the first", {10, 0, 24, 43}, true, {16, 20, 22, 39}},
    {"cut at the right edge, one inside it", {20, 20, 40, 30}, true, {20, 20, 29, 25}},
    {"points ordered left to right first", {40, 30, 20, 20}, true, {20, 20, 29, 25}},
    {"end on the right edge itself", {20, 25, 30, 25}, true, {20, 25, 29, 25}},
    {"end on the left edge itself keeps that point", {0, 25, 10, 30}, true, {10, 30, 10, 30}},
    {"cut at the top", {15, 10, 25, 30}, true, {20, 20, 25, 30}},
    {"cut at the bottom, one above it", {15, 30, 25, 50}, true, {15, 30, 20, 39}},
    {"division truncates toward zero, then ordered downwards", {0, 30, 20, 21}, true, {20, 21, 10, 26}},
    {"a vertical line through both edges", {15, 0, 15, 50}, true, {15, 20, 15, 39}},
    {"passes outside the corner", {0, 25, 15, 0}, false, {4, 20, 10, 9}},
};

TEST(LineClip, CutsAtEachEdgeWhereTheLineCrossesIt) {
    StartedMemory memory;
    TestWindow window(64, 64, 8);
    for (const auto& c : kClipCases) {
        SCOPED_TRACE(c.name);
        setcliprect(10, 20, 30, 40);
        // clipline changes its arguments in place, so it works on local copies and the table stays
        // constant. For (0, 20) to (33, 31) the left cut gives y = 20 + 10 * 11 / 33 = 23, and the
        // right cut, taken from (10, 23), gives 23 + 20 * 8 / 23 = 29 in whole numbers.
        int x0 = c.line[0], y0 = c.line[1], x1 = c.line[2], y1 = c.line[3];
        EXPECT_EQ(clipline(x0, y0, x1, y1), c.drawn);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array<int, 4>{x0, y0, x1, y1}), c.clipped);
    }
}

constexpr struct {
    const char* name;
    // Start and end as x0, y0, x1, y1. The end is left out, so lines can be joined without
    // plotting the shared point twice. This also holds after clipping: an end at 1000 is cut to
    // column 15 and the last point plotted is column 14.
    std::array<int, 4> line;
    // For (0, 0) to (10, 1) the error starts at 2 * 1 - 10 = -8 and grows by 2 a step, reaching 0
    // at x = 4, so the next point is (5, 1). For (0, 0) to (4, 2) it starts at 4 - 4 = 0, so the
    // very first step already goes down to (1, 1).
    std::initializer_list<std::pair<int, int>> plotted;
} kLineCases[] = {
    {"horizontal, without its end",
     {0, 0, 10, 0},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
    {"a single point draws nothing", {5, 5, 5, 5}, {}},
    {"starts at the left edge", {-10, 1, 3, 1}, {{0, 1}, {1, 1}, {2, 1}}},
    {"end clipped to the last column, which is its end",
     {8, 2, 1000, 2},
     {{8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}, {13, 2}, {14, 2}}},
    {"shallow: steps down when the error reaches zero", {0, 0, 4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
    {"shallow backwards", {4, 2, 0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
    {"equal slopes run down the rows", {0, 0, 3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
    {"steep", {0, 0, 1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    // The error starts at twice the drift less the length and grows by twice the drift a step.
    {"long and shallow: one step down, half-way along",
     {0, 0, 10, 1},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}},
    {"shallow, right to left and upwards",
     {10, 1, 0, 0},
     {{10, 1}, {9, 1}, {8, 1}, {7, 1}, {6, 1}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
    {"shallow upwards, stepping after the second point", {0, 2, 3, 1}, {{0, 2}, {1, 2}, {2, 1}}},
    {"long and steep: one step across, past half-way",
     {0, 0, 1, 7},
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}}},
    {"vertical upwards, without its end", {3, 2, 3, 0}, {{3, 2}, {3, 1}}},
    // clang-format off
    {"cut at both ends", {-10, 1, 1000, 1},
     {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1},
      {13, 1}, {14, 1}}},
    {"the widest line is cut without overflowing", {INT32_MIN, 0, INT32_MAX, 0},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0},
      {13, 0}, {14, 0}}},
    // clang-format on
    {"passing outside the corner draws nothing", {-9, 2, 2, -9}, {}},
    {"cut down to a point beyond the corner draws nothing", {-4, 3, 1, -3}, {}},
};

TEST(Line, PlotsTheSamePointsAtEachDepth) {
    for (const int depth : {8, 16, 24, 4}) {
        for (const auto& c : kLineCases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(depth);
            StartedMemory memory;
            TestWindow window(16, 8, depth);
            // The colour stays nonzero in each depth tested (0x45, 0x2345, 0x12345 and 0x5), as
            // setPixels needs to find the points.
            drawline(c.line[0], c.line[1], c.line[2], c.line[3], 0x12345);
            EXPECT_EQ(setPixels(window), Points(c.plotted));
            // With nothing plotted there is no first point to look up, and reading through begin()
            // of an empty list would be undefined.
            if (!c.plotted.size()) {
                continue;
            }
            const auto [x, y] = *c.plotted.begin();
            // What remains of 0x12345 at each depth: the low byte, the low word, all three bytes,
            // or at four bits the low nibble.
            const uint32_t expected = depth == 8 ? 0x45 : depth == 16 ? 0x2345 : depth == 24 ? 0x12345 : 0x5;
            EXPECT_EQ(window.pixels()[y * 16 + x], expected);
        }
    }
}

TEST(Line, AWindowWithoutATypeIsReported) {
    StartedMemory memory;
    TestWindow window(8, 8, 8);
    RecordedReports reports;
    // drawline goes by the type and not by the depth, so it reports this window although its depth
    // of 8 is valid.
    currentwindow.type = ShapeType::None;
    drawline(0, 0, 4, 0, 1);
    EXPECT_TRUE(reports.contains("drawline - INVALID TARGET (WINDOW) TYPE 0\n"));
}

constexpr struct {
    const char* name;
    int depth;
    // Left, top, width and height, unlike drawrect, which takes two corners. (-2, -1, 4, 2) covers
    // columns -2 to 1 and rows -1 to 0, of which columns 0 and 1 of row 0 are in the window.
    std::array<int, 4> rect;
    // At four bits the low nibble goes into both halves of each byte filled: 0x35 gives 0x55. A
    // width of 3 makes 3 / 2 = 1 byte, so two pixels are set and the third is not.
    uint32_t colour;
    // The window's rows from top to bottom, parted by spaces, with a dot for a pixel of 0 and a
    // digit for any other value used here.
    const char* sketch;  // 6 x 3
} kFillCases[] = {
    {"inside", 8, {1, 1, 2, 1}, 7, "...... .77... ......"},
    {"clipped at the top left", 8, {-2, -1, 4, 2}, 7, "77.... ...... ......"},
    {"clipped at the bottom right", 8, {4, 2, 9, 9}, 7, "...... ...... ....77"},
    {"zero width draws nothing", 8, {1, 1, 0, 2}, 7, "...... ...... ......"},
    {"negative height draws nothing", 8, {1, 1, 2, -1}, 7, "...... ...... ......"},
    {"negative width draws nothing", 8, {1, 1, -2, 2}, 7, "...... ...... ......"},
    {"zero height draws nothing", 8, {1, 1, 3, 0}, 7, "...... ...... ......"},
    // Kept sound change: sizes are not narrowed to 16 bits, so a wide request is clipped, never wrapped small.
    {"65538 wide fills the clipped row, not 2", 8, {0, 0, 0x10002, 1}, 7, "777777 ...... ......"},
    {"32768 wide fills the clipped row, not nothing", 8, {0, 0, 0x8000, 1}, 7, "777777 ...... ......"},
    {"32767 wide is clipped to the window", 8, {0, 0, 0x7FFF, 1}, 7, "777777 ...... ......"},
    {"65537 high fills the clipped column, not 1", 8, {0, 0, 2, 0x10001}, 7, "77.... 77.... 77...."},
    {"four bits fill whole bytes: three pixels fill two", 4, {0, 0, 3, 1}, 0x35, "55.... ...... ......"},
    {"four bits clipped at the left fill the first byte with the low nibble",
     4,
     {-1, 0, 3, 1},
     0x12345678,
     "88.... ...... ......"},
};

TEST(Fill, FillsTheRectangleClippedToTheWindow) {
    for (const auto& c : kFillCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        TestWindow window(6, 3, c.depth);
        fillrect(c.rect[0], c.rect[1], c.rect[2], c.rect[3], c.colour);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

// Each depth's whole pixel value, over more than one row and clipped at the bottom, and once also at the left, where
// the clip must skip whole pixels of the depth.
TEST(Fill, EachDepthRepeatsThePixelValueAcrossTheRectangle) {
    StartedMemory memory;
    constexpr struct {
        int depth;
        uint32_t colour;
        uint32_t pixel;
    } depths[] = {{8, 0x1234, 0x34},
                  {15, 0xFEDC9ABC, 0x9ABC},
                  {16, 0xABCD1234, 0x1234},
                  {24, 0xFF123456, 0x123456},
                  {32, 0x89ABCDEF, 0x89ABCDEF}};
    constexpr struct {
        const char* name;
        int x;
        // Three columns are asked for in both placements. From x = 1 they are 1 to 3; from x = -1
        // the first is cut off and 0 and 1 remain. Skipping one pixel means 3 bytes at 24 bits and
        // 4 at 32, so a skip counted in bytes or in the wrong size would shift the colour.
        int first, last;  // the columns filled
    } placements[] = {{"clipped at the bottom", 1, 1, 3}, {"clipped at the left and the bottom", -1, 0, 1}};
    for (const auto& d : depths) {
        for (const auto& p : placements) {
            SCOPED_TRACE(testing::Message() << d.depth << " bits, " << p.name);
            TestWindow window(5, 3, d.depth, 0);
            // Rows 1 to 5 are asked for and the window has three, so rows 1 and 2 are filled. Row
            // 0 is checked as well, to catch a fill that begins too high.
            fillrect(p.x, 1, 3, 5, d.colour);
            for (int x = 0; x < 5; ++x) {
                const uint32_t filled = (x >= p.first && x <= p.last) ? d.pixel : 0u;
                EXPECT_EQ(readpixel(x, 0), 0u);
                EXPECT_EQ(readpixel(x, 1), filled) << x;
                EXPECT_EQ(readpixel(x, 2), filled) << x;
            }
        }
    }
}

TEST(Fill, ClearingFillsOnlyTheClipRectangle) {
    StartedMemory memory;
    TestWindow window(6, 3, 8);
    // Leaves columns 1 to 3 of row 1, the right and bottom edges being excluded; clearwindow must
    // not touch the rest of the window.
    setcliprect(1, 1, 4, 2);
    clearwindow(5);
    EXPECT_EQ(window.sketch(), "...... .555.. ......");
}

constexpr struct {
    const char* name;
    // Two opposite corners, both part of the outline and in either order. (4, 3) and (1, 1) give
    // columns 1 to 4 and rows 1 to 3, with the inside left empty; equal corners give one pixel.
    std::array<int, 4> corners;
    const char* sketch;  // 6 x 5
} kOutlineCases[] = {
    {"one pixel", {2, 2, 2, 2}, "...... ...... ..1... ...... ......"},
    {"corners in either order", {4, 3, 1, 1}, "...... .1111. .1..1. .1111. ......"},
    {"two rows", {0, 0, 2, 1}, "111... 111... ...... ...... ......"},
    {"one column", {3, 0, 3, 3}, "...1.. ...1.. ...1.. ...1.. ......"},
};

TEST(Outline, IncludesBothCorners) {
    for (const auto& c : kOutlineCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        TestWindow window(6, 5, 8);
        drawrect(c.corners[0], c.corners[1], c.corners[2], c.corners[3], 1);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

// The row space is at least 204 words, whichever way it is set: a shorter array of the caller's is refused with the
// same report as a short length setting, and is not written.
TEST(RowSpace, AnArrayShorterThan204WordsIsRefused) {
    StartedMemory memory;
    RecordedReports reports;
    // One word short of the limit, and filled with -1 so that a single word written by the refused
    // call would show in the comparison below.
    std::vector<int32_t> words(203, -1);
    setrowspace(words);
    EXPECT_TRUE(reports.take("initrow - INSUFFICIENT ROW TABLE SPACE (203)\nMUST BE AT LEAST 204.\n"));
    EXPECT_FALSE(hasRowSpace());
    EXPECT_EQ(words, std::vector<int32_t>(203, -1));
    // Exactly 204 words are enough, so the limit is inclusive.
    std::vector<int32_t> enough(204, -1);
    const BorrowedRowSpace borrowed(enough);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(hasRowSpace());
}

// The row space, read through the caller's own array: each run is a count, a reference count and its entries.
TEST(RowSpace, StartsAsOneFreeRun) {
    StartedMemory memory;
    // The -1s show that setrowspace writes the head of the free run itself and doesn't rely on the
    // array being zero. 204 words less the count and the reference count leave 202 entries.
    std::vector<int32_t> words(204, -1);
    const BorrowedRowSpace borrowed(words);
    EXPECT_EQ(words[0], 202);
    EXPECT_EQ(words[1], 0);
}

TEST(RowSpace, ARunHoldsItsEntriesWithAnArithmeticShift) {
    StartedMemory memory;
    std::vector<int32_t> words(204);
    const BorrowedRowSpace borrowed(words);
    // The arguments are the first value, the step, the right shift and the number of entries;
    // entry i is (first + i * step) >> shift.
    const int32_t* run = allocrow(-5, 3, 2, 4);
    // The pointer returned is to the entries, two words past the start of the run, where its count
    // and reference count lie.
    ASSERT_EQ(run, words.data() + 2);
    // (-5 + 3i) >> 2 rounds down: -5, -2, 1, 4 give -2, -1, 0, 1.
    EXPECT_EQ((std::vector<int32_t>(run, run + 4)), (std::vector<int32_t>{-2, -1, 0, 1}));
    EXPECT_EQ(words[0], 4);
    EXPECT_EQ(words[1], 1);
    // The next run begins after the 2 words of head and the 4 entries, at word 6. Its own head
    // costs two more entries.
    EXPECT_EQ(words[6], 202 - 4 - 2);  // the rest is a free run of its own
    EXPECT_EQ(words[7], 0);
}

constexpr struct {
    const char* name;
    int count;
    int32_t taken;        // the count that the taken run keeps
    // At least eight words must be left over, two for a head and six for entries. Taking 194 of
    // 202 leaves 8, so a free run of 6 follows; taking 195 leaves 7, so the run is handed out
    // whole and keeps its count of 202.
    int32_t restEntries;  // -1: no free run is left behind
} kSplitCases[] = {
    {"split when eight entries are left over", 194, 194, 6},
    {"whole run when fewer than eight are left", 195, 202, -1},
    {"the whole run exactly", 202, 202, -1},
};

// Past the end of the space lies what would pass for a free run of one entry: the walk must stop at the end.
TEST(RowSpace, SplitsAFreeRunOnlyWhenEnoughIsLeftOver) {
    for (const auto& c : kSplitCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        std::vector<int32_t> words(204 + 3);
        words[204] = 1;
        // The library is told of 204 words while the array has 207. Words 204 and 205 read as a
        // count of 1 and a reference count of 0, so a walk that goes too far would accept them.
        const BorrowedRowSpace borrowed(std::span<int32_t>(words).first(204));
        ASSERT_EQ(allocrow(0, 1, 0, c.count), words.data() + 2);
        EXPECT_EQ(words[0], c.taken);
        EXPECT_EQ(words[1], 1);
        if (c.restEntries >= 0) {
            EXPECT_EQ(words[2 + c.count], c.restEntries);
            EXPECT_EQ(words[3 + c.count], 0);
        }
        if (c.restEntries < 0) {
            // The first value is 1 because the run already taken begins with 0: asking for a
            // single 0 would share that run and give a pointer whether or not the walk stopped at
            // the end.
            EXPECT_EQ(allocrow(1, 1, 0, 1), nullptr);
        }
    }
}

TEST(RowSpace, NoRoomGivesNone) {
    StartedMemory memory;
    std::vector<int32_t> words(204);
    const BorrowedRowSpace borrowed(words);
    EXPECT_EQ(allocrow(0, 1, 0, 203), nullptr);
    EXPECT_NE(allocrow(0, 1, 0, 202), nullptr);
    // The full run begins with 0, so a run beginning with 5 can't share it and finds no free
    // entry.
    EXPECT_EQ(allocrow(5, 1, 0, 1), nullptr);
}

TEST(RowSpace, SharesARunThatBeginsWithTheRequestedEntries) {
    StartedMemory memory;
    std::vector<int32_t> words(204);
    const BorrowedRowSpace borrowed(words);
    const int32_t* first = allocrow(16, 10, 0, 10);
    EXPECT_EQ(allocrow(16, 10, 0, 10), first);
    EXPECT_EQ(allocrow(16, 10, 0, 4), first);  // a shorter run of the same entries
    // One reference from the call that made the run and one from each of the two that shared it.
    EXPECT_EQ(words[1], 3);
    // The first entry is 16 here too, but the second is 27 instead of 26, so the run can't be
    // shared.
    const int32_t* other = allocrow(16, 11, 0, 4);
    EXPECT_NE(other, first);
    // The requested entries begin like those of the first run, but that run ends after 10, so an
    // eleventh can't be had from it. The new run follows the 4 entries of the one before and its
    // own two head words.
    EXPECT_EQ(allocrow(16, 10, 0, 11), other + 4 + 2);  // longer than the run: a run of its own
    // Another first entry: a run of its own after the 11 entries and their two words.
    EXPECT_EQ(allocrow(17, 10, 0, 4), other + 4 + 2 + 11 + 2);
    // Dropping references: the run is free only at the last.
    removerow(first);
    removerow(first);
    EXPECT_EQ(words[1], 1);
    removerow(first);
    EXPECT_EQ(words[1], 0);
}

TEST(RowSpace, TakesTheFirstFreeRunThatFits) {
    StartedMemory memory;
    std::vector<int32_t> words(204);
    const BorrowedRowSpace borrowed(words);
    // A step of 0 makes all the entries equal. Giving each run its own value keeps these requests
    // from sharing a run with one another.
    const int32_t* a = allocrow(0, 0, 0, 10);
    const int32_t* b = allocrow(1, 0, 0, 10);
    ASSERT_NE(b, nullptr);
    removerow(a);  // a free run of 10 in front of b, and the free rest behind b
    EXPECT_EQ(allocrow(1, 0, 0, 5), b) << "a run to share is found past a free one that fits";
    // The reference count of b: a takes words 0 to 11, so b's count is word 12 and its references
    // word 13.
    EXPECT_EQ(words[13], 2);
    EXPECT_EQ(allocrow(2, 0, 0, 3), a);  // 10 entries, too few to split for 3
    EXPECT_EQ(words[0], 10);
    removerow(a);
    EXPECT_EQ(allocrow(7, 2, 1, 2), a);  // 10 = 2 + 8: split
    // (7 + 0) >> 1 is 3 and (7 + 2) >> 1 is 4. The entries left from the earlier use must not
    // survive.
    EXPECT_EQ(a[0], 3) << "a taken run is filled afresh";
    EXPECT_EQ(a[1], 4);
    EXPECT_EQ(words[0], 2);
    // The 8 words left over make a free run of 6 entries, headed at word 4, after the 2 head words
    // and 2 entries of the run taken.
    EXPECT_EQ(words[4], 6);
    EXPECT_EQ(words[5], 0);
}

TEST(RowSpace, FreedRunsMergeWithFreeNeighbours) {
    StartedMemory memory;
    std::vector<int32_t> words(204);
    const BorrowedRowSpace borrowed(words);
    // Three runs of 12 words each, headed at words 0, 12 and 24, with the free rest behind them
    // from word 36.
    const int32_t* a = allocrow(0, 0, 0, 10);
    const int32_t* b = allocrow(1, 0, 0, 10);
    const int32_t* c = allocrow(2, 0, 0, 10);
    removerow(a);
    EXPECT_EQ(words[0], 10);
    removerow(c);  // merges with the free rest behind it
    // From word 24 to the end there are 180 words, and one head takes two of them. The head of the
    // old free rest has become part of the entries.
    EXPECT_EQ(words[24], 202 - 24);
    EXPECT_EQ(words[25], 0);
    removerow(b);  // merges with both neighbours
    // 10 + 12 + 180 = 202: the heads of b and of the run behind it turn into entries too. Without
    // merging in both directions the request for all 202 below would fail.
    EXPECT_EQ(words[0], 202);
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(allocrow(0, 1, 0, 202), words.data() + 2);
}

TEST(RowSpace, ARunThatIsNotOneIsReportedAsCorruption) {
    constexpr struct {
        const char* name;
        // Returns a pointer that no longer, or never, marked the start of a run. In the second
        // case both frees merge into one free run from word 0, so b's old head now lies inside it.
        const int32_t* (*notARun)();
    } kCases[] = {
        // Entries all 1: the word in front of entry 3 counts as one reference.
        {"an entry inside a run", [] { return allocrow(1, 0, 0, 10) + 3; }},
        {"a run already freed into the free run before it",
         [] {
             const int32_t* a = allocrow(0, 0, 0, 10);
             const int32_t* b = allocrow(1, 0, 0, 10);
             removerow(b);
             removerow(a);
             return b;
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        std::vector<int32_t> words(204);
        const BorrowedRowSpace borrowed(words);
        const int32_t* run = c.notARun();
        // Recording starts after the setup, so the report found can only come from removing the
        // bad run.
        RecordedReports reports;
        removerow(run);
        EXPECT_TRUE(reports.contains("removewindow - ROW SPACE CORRUPTED\n"));
    }
}

TEST(RowSpace, InitialisingAgainEmptiesIt) {
    StartedMemory memory;
    initrow();
    EXPECT_TRUE(hasRowSpace());
    EXPECT_NE(allocrow(0, 1, 0, kDefaultRowSpaceWords - 2), nullptr);
    EXPECT_EQ(allocrow(1, 1, 0, 1), nullptr);
    // The run taken above holds the whole space and is never given back, so asking for the full
    // length again succeeds only if this call starts afresh.
    initrow();
    EXPECT_NE(allocrow(1, 1, 0, kDefaultRowSpaceWords - 2), nullptr);
    EXPECT_EQ(allocrow(1, 1, 0, kDefaultRowSpaceWords - 1), nullptr);
    freerow();
    EXPECT_FALSE(hasRowSpace());
    // The space was set up twice and freed once, so this also shows that the second setup didn't
    // leave the first space behind.
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(RowSpace, WindowsOfOneGeometryShareRunsAndPurgingOneKeepsTheOther) {
    StartedMemory memory;
    std::vector<int32_t> words(204);
    const BorrowedRowSpace borrowed(words);
    WIND* first = createwindow(6, 4, 8, kMemLow);
    WIND* second = createwindow(6, 4, 8, kMemLow);
    // Its rows 16, 22, 28, 34, 40 begin like the others' but are one longer than their run of
    // four, so it takes a row run of its own. Made first, it could have lent its row run to the
    // other two.
    WIND* taller = createwindow(6, 5, 8, kMemLow);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(taller, nullptr);
    EXPECT_EQ(first->rowtable, second->rowtable);
    EXPECT_EQ(first->coltable, second->coltable);
    EXPECT_EQ(taller->coltable, first->coltable);  // same width and depth
    // Drops one reference from each of the window's two runs. The entries must stay while the
    // second window points at them, as the next two checks read them through it.
    purgewindow(first);
    EXPECT_EQ(second->rowtable[3], 16 + 3 * 6);
    EXPECT_EQ(second->coltable[5], 5);
    purgewindow(second);
    purgewindow(taller);
    // With the last references gone, the row runs and the column run merge back into the single
    // free run of 202 that the space began with.
    EXPECT_EQ(words[0], 202);
    EXPECT_EQ(words[1], 0);
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

}  // namespace
