// How the library palette turns colours into pixels and back, and how the colour tables choose their entries. Every
// expected value is worked out by hand from the rules; the arithmetic is beside the rows where it is not obvious.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/radix_sort.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the library's
// memory is there before the graphics state is set up and outlives it. Keep memory first.
struct ColourLookup : testing::Test {
    StartedMemory memory;
    CleanGraphics graphics;
};

// One conversion in a window of one depth. Both directions share the table because colourtopixel
// and getargb have the same signature; the value is a colour for the first and a pixel for the
// second.
struct DepthRow {
    const char* name;
    uint32_t (*convert)(uint32_t);
    int depth;
    uint32_t value;
    uint32_t expected;
};

TEST_F(ColourLookup, ColoursAndPixelsByWindowDepth) {
    // The alphas 0x80 and 0x01 are neither clear nor opaque, so the two 8-bit rows show that
    // getargb hands the palette word back with its alpha untouched. Index 255 gets no special
    // treatment here.
    libpalette[5] = 0x80123456;
    libpalette[255] = 0x01ABCDEF;
    const auto toPixel = colourtopixel;
    const auto toArgb = getargb;
    const DepthRow rows[] = {
        {"black is the absent pixel at 15 bits", toPixel, 15, 0x000000, 0x0000},
        {"the least blue is still present at 15 bits", toPixel, 15, 0x000001, 0x8000},
        {"white at 15 bits", toPixel, 15, 0xFFFFFF, 0xFFFF},
        // red 0x08 -> 1, green 0x10 -> 2, blue 0x18 -> 3: 0x8000 | 1 << 10 | 2 << 5 | 3
        {"each component keeps its top five bits at 15 bits", toPixel, 15, 0x081018, 0x8443},
        {"white at 16 bits", toPixel, 16, 0xFFFFFF, 0xFFFF},
        {"black at 16 bits has no presence bit", toPixel, 16, 0x000000, 0x0000},
        // red 0x08 -> 1, green 0x14 -> six bits 5, blue 0x18 -> 3: 1 << 11 | 5 << 5 | 3
        {"green keeps six bits at 16 bits", toPixel, 16, 0x081418, 0x08A3},
        {"a 24-bit window takes the colour as it is", toPixel, 24, 0x123456, 0x123456},
        {"a 32-bit window takes the colour as it is", toPixel, 32, 0xFFFFFF, 0xFFFFFF},
        {"16-bit 0 is transparent black", toArgb, 16, 0x0000, 0x00000000},
        {"the least 16-bit blue widens without replication", toArgb, 16, 0x0001, 0xFF000008},
        // red 31 << 3, green 63 << 2, blue 31 << 3
        {"16-bit white", toArgb, 16, 0xFFFF, 0xFFF8FCF8},
        {"a 15-bit pixel without its top bit has alpha 0", toArgb, 15, 0x7FFF, 0x00F8F8F8},
        {"the 15-bit top bit alone is opaque black", toArgb, 15, 0x8000, 0xFF000000},
        {"15-bit components one each", toArgb, 15, 0x8421, 0xFF080808},
        {"an 8-bit pixel is its palette word", toArgb, 8, 5, 0x80123456},
        {"the last palette word", toArgb, 8, 255, 0x01ABCDEF},
        {"a 32-bit pixel is unchanged", toArgb, 32, 0x12345678, 0x12345678},
        {"a 24-bit pixel is unchanged", toArgb, 24, 0x00ABCDEF, 0x00ABCDEF},
    };
    for (const DepthRow& row : rows) {
        // Neither conversion takes a depth; both go by the current window. So the window has to be
        // made before the call, and it ends with the row so that the next depth can take its
        // place.
        const TestWindow window(4, 4, row.depth);
        EXPECT_EQ(row.convert(row.value), row.expected) << row.name;
    }
}

// Each row holds the first value past what a pixel of its depth can hold, such as 256 at 8 bits.
// At 15 bits the limit is 0x10000 and not 0x8000, since the top bit belongs to the pixel.
TEST_F(ColourLookup, PixelOutsideTheWindowsRangeIsReported) {
    struct Row {
        int depth;
        uint32_t value;
        const char* report;
    };
    const Row rows[] = {
        {8, 256, "INVALID COLOUR INDEX"},
        {15, 0x10000, "INVALID 15 BIT COLOUR"},
        {16, 0x10000, "INVALID 16 BIT COLOUR"},
    };
    for (const Row& row : rows) {
        const TestWindow window(4, 4, row.depth);
        // A fresh recorder for each row keeps the report of one depth from answering for the next.
        // What getargb returns for such a value is not checked.
        RecordedReports reports;
        getargb(row.value);
        EXPECT_TRUE(reports.take(row.report)) << row.depth;
    }
    const TestWindow window(4, 4, 16);
    RecordedReports reports;
    getargb(0xFFFF);
    EXPECT_TRUE(reports.empty()) << "the widest 16-bit value is in range";
}

TEST_F(ColourLookup, SettingThePaletteInEachNotation) {
    // This word has an alpha of 0x11, which setrgbpalette and vgapalette would not leave, so an
    // entry written by mistake next to a range shows up.
    libpalette.fill(0x11111111);
    const uint8_t rgb[] = {0x10, 0x20, 0x30, 0xFF, 0x00, 0x80};
    // The arguments are the first entry, the count and the bytes, red first. Triples carry no
    // alpha, so the stored words become opaque: 0x10 0x20 0x30 is kept as 0xFF102030.
    setrgbpalette(3, 2, rgb);
    EXPECT_EQ(libpalette[2], 0x11111111u) << "the entry before the range is kept";
    EXPECT_EQ(libpalette[3], 0xFF102030u);
    EXPECT_EQ(libpalette[4], 0xFFFF0080u);
    EXPECT_EQ(libpalette[5], 0x11111111u) << "the entry after the range is kept";

    const uint32_t words[] = {0x00ABCDEF};
    setargbpalette(7, 1, words);
    EXPECT_EQ(libpalette[7], 0x00ABCDEFu) << "an ARGB word is stored with its own alpha";

    // (v << 2) + (v >> 4): 63 -> 252 + 3, 1 -> 4, 12 -> 48, 16 -> 64 + 1
    const uint8_t vga[] = {63, 1, 12, 16, 0, 48};
    // Setting the library palette widens six bits by shifting, unlike vgatorgb and vgatoargb,
    // which scale and round. A component of 12 becomes 48 here but 49 there, so the two ways
    // cannot be exchanged.
    vgapalette(10, 2, vga);
    EXPECT_EQ(libpalette[10], 0xFFFF0430u);
    EXPECT_EQ(libpalette[11], 0xFF4100C3u);  // 16 -> 65, 0 -> 0, 48 -> 192 + 3

    // Reading back as triples drops the alpha, while reading as words keeps it. The ranges match
    // those set above, so the triples return exactly, and the VGA entries return in their widened
    // form.
    std::array<uint8_t, 6> back{};
    getrgbpalette(3, 2, back);
    EXPECT_EQ(back, (std::array<uint8_t, 6>{0x10, 0x20, 0x30, 0xFF, 0x00, 0x80}));
    std::array<uint32_t, 2> argb{};
    getargbpalette(10, 2, argb);
    EXPECT_EQ(argb, (std::array<uint32_t, 2>{0xFFFF0430, 0xFF4100C3}));
}

TEST_F(ColourLookup, ReadingTheVgaPaletteIsAlwaysRefused) {
    // The range is a valid one and the buffer has room for its triple, so the report comes from
    // the call itself and not from bad arguments.
    RecordedReports reports;
    std::array<uint8_t, 3> triple{};
    getvgapalette(0, 1, triple);
    EXPECT_TRUE(reports.take("getvgapalette - STOP USING VGA PALETTES"));
}

TEST_F(ColourLookup, FormatConversionsRoundTheirOwnWay) {
    // (v * 255 + 32) / 63: 12 -> 3092 / 63 = 49, 63 -> 16097 / 63 = 255, 1 -> 287 / 63 = 4, 32 -> 8192 / 63 = 130
    const uint8_t vga[] = {12, 63, 1, 32, 0, 11};
    std::array<uint8_t, 6> rgb{};
    vgatorgb(2, vga, rgb);
    EXPECT_EQ(rgb, (std::array<uint8_t, 6>{49, 255, 4, 130, 0, 45}));  // 11 -> 2837 / 63 = 45

    // (v * 63 + 128) / 255: 255 -> 63, 128 -> 8192 / 255 = 32, 2 -> 254 / 255 = 0, 3 -> 317 / 255 = 1
    const uint8_t eight[] = {255, 128, 2, 3, 0, 4};
    std::array<uint8_t, 6> six{};
    // Going down to six bits rounds to the nearest step instead of dropping two bits. A plain
    // shift would turn 255, 128, 3 into 63, 32, 0, where rounding gives 63, 32, 1.
    rgbtovga(2, eight, six);
    EXPECT_EQ(six, (std::array<uint8_t, 6>{63, 32, 0, 1, 0, 1}));  // 4 -> 380 / 255 = 1

    // The alphas 0x00 and 0x12 must leave no trace in the triples, which hold red, green and blue
    // in that order: 0x12030400 gives 3, 4, 0.
    const uint32_t words[] = {0x00FF8002, 0x12030400};
    argbtovga(2, words, six);
    EXPECT_EQ(six, (std::array<uint8_t, 6>{63, 32, 0, 1, 1, 0}));  // 3 -> 1, 4 -> 1
    argbtorgb(2, words, rgb);
    EXPECT_EQ(rgb, (std::array<uint8_t, 6>{0xFF, 0x80, 0x02, 0x03, 0x04, 0x00}));

    std::array<uint32_t, 2> argb{};
    // The same scaling as vgatorgb, packed into words: 12, 63, 1 become 49, 255, 4, which is
    // 0xFF31FF04. The triples read by rgbtoargb below are already eight bits wide and are packed
    // unchanged.
    vgatoargb(2, vga, argb);
    EXPECT_EQ(argb, (std::array<uint32_t, 2>{0xFF31FF04, 0xFF82002D})) << "fewer than 256 words are all opaque";
    rgbtoargb(2, eight, argb);
    EXPECT_EQ(argb, (std::array<uint32_t, 2>{0xFFFF8002, 0xFF030004}));
}

TEST_F(ColourLookup, TheWholePaletteConvertedHasItsLastWordTransparent) {
    std::vector<uint8_t> triples(kPaletteSize * 3, 63);
    std::vector<uint32_t> words(kPaletteSize);
    // A count of 256 is what makes the difference: the last word gets alpha 0 but keeps its
    // colour, while the words before it stay opaque. The two-word conversions of the previous test
    // have no such word.
    vgatoargb(kPaletteSize, triples, words);
    EXPECT_EQ(words[0], 0xFFFFFFFFu);
    EXPECT_EQ(words[254], 0xFFFFFFFFu);
    EXPECT_EQ(words[255], 0x00FFFFFFu);
    // The same words are written again, so 0x40 in both checked entries proves that this call
    // filled them, and that the rule for the last word holds for eight-bit triples too.
    rgbtoargb(kPaletteSize, std::vector<uint8_t>(kPaletteSize * 3, 0x40), words);
    EXPECT_EQ(words[254], 0xFF404040u);
    EXPECT_EQ(words[255], 0x00404040u);
}

// A palette of black but for the entries given.
ArgbPalette blackBut(std::initializer_list<std::pair<int, uint32_t>> entries) {
    ArgbPalette palette;
    // The fill gives all entries a value before the given ones are laid over it, and leaves index
    // 0 black unless it is named. That is why a search that ends on black answers 0, the lowest of
    // the black entries. If an index is given twice, the later word stays.
    palette.fill(0xFF000000);
    for (const auto& [index, word] : entries) palette[index] = word;
    return palette;
}

// The distance is the sum of the squared component differences, and an entry must be strictly
// nearer to replace the one held. The search starts at index 0 with 99999. For green with 254 and
// 255 hidden, black at 255 * 255 = 65025 is under that start, so the first black entry, 0, is
// taken.
TEST_F(ColourLookup, NearestColourSearch) {
    struct Row {
        const char* name;
        ArgbPalette palette;
        uint32_t colour;
        int expected;
    };
    const Row rows[] = {
        {"an exact match", blackBut({{7, 0xFF102030}}), 0x102030, 7},
        {"the lower of two equal entries", blackBut({{9, 0xFFFF0000}, {20, 0xFFFF0000}}), 0xFF0000, 9},
        {"the shade and transparent codes are never chosen", blackBut({{254, 0xFF00FF00}, {255, 0xFF00FF00}}), 0x00FF00,
         0},
        {"the nearer of two", blackBut({{0, 0xFFFF0000}, {3, 0xFF808080}, {4, 0xFF00C000}}), 0x00FF00, 4},
        // white to 0x404040: 3 * 191 * 191 = 109443, not below the start of 99999, so index 0 stays
        {"nothing nearer than the starting distance gives index 0", blackBut({{0, 0xFF000000}, {5, 0xFF404040}}),
         0xFFFFFF, 0},
        // white to 0x4A4A4A: 3 * 181 * 181 = 98283, below 99999
        {"just inside the starting distance", blackBut({{0, 0xFF000000}, {5, 0xFF4A4A4A}}), 0xFFFFFF, 5},
    };
    for (const Row& row : rows) {
        // nearestcolour takes no palette but searches the library's, so the whole palette is
        // replaced for each row and no colour of an earlier row can be found.
        libpalette = row.palette;
        EXPECT_EQ(nearestcolour(row.colour), row.expected) << row.name;
    }
}

TEST_F(ColourLookup, InverseTableCellsHoldTheEntryNearestTheirCentre) {
    const ArgbPalette palette = blackBut({{1, 0xFFFFFFFF}, {2, 0xFFFF0000}, {3, 0xFFFF0000}, {254, 0xFF00FF00}});
    // The palette is passed in, so libpalette plays no part. The returned table is a block the
    // caller has to give back with purgememadr.
    InverseTable* table = tgainversetable(palette);
    ASSERT_NE(table, nullptr);
    struct Row {
        const char* name;
        // Cell coordinates from 0 to 31, not eight-bit components. A cell stands for its centre,
        // the coordinate times 8 plus 4: 15 gives 124 and 16 gives 132, on either side of the
        // middle between black and white.
        int red5, green5, blue5;
        int expected;
    };
    const Row rows[] = {
        {"black", 0, 0, 0, 0},
        {"white", 31, 31, 31, 1},
        {"two equal reds give the lower", 31, 0, 0, 2},
        // centre (4, 252, 4): black 16 + 63504 + 16 = 63536, white 251^2 + 9 + 251^2 = 126011; the shade code is
        // skipped
        {"pure green is not the shade code", 0, 31, 0, 0},
        // centre 124 each: black 3 * 124^2 = 46128, white 3 * 131^2 = 51483
        {"mid grey below the middle is black", 15, 15, 15, 0},
        // centre 132 each: black 3 * 132^2 = 52272, white 3 * 123^2 = 45387
        {"mid grey above the middle is white", 16, 16, 16, 1},
    };
    for (const Row& row : rows) {
        // The cell number packs red in the top five bits, then green, then blue, the layout of a
        // 15-bit pixel without its top bit. Pure red is thus cell 31 << 10.
        EXPECT_EQ((*table)[row.red5 << 10 | row.green5 << 5 | row.blue5], row.expected) << row.name;
    }
    purgememadr(table);
}

TEST_F(ColourLookup, InverseTablesFromTriplesAreNotMadeCurrent) {
    RgbPalette vga{};
    // Entry n of a triple palette starts at byte 3n. The full component is 63 in this palette and
    // 255 in the one below, so a builder that took one scale for the other would not see the same
    // strength.
    vga[1 * 3] = 63;  // entry 1 pure red, the rest black
    InverseTable* fromVga = vgainversetable(vga);
    RgbPalette rgb{};
    rgb[2 * 3 + 2] = 255;  // entry 2 pure blue
    InverseTable* fromRgb = rgbinversetable(rgb);
    ASSERT_NE(fromVga, nullptr);
    ASSERT_NE(fromRgb, nullptr);
    // Both builders hand their tables to the caller and leave the current one alone. Were one made
    // current, 8-bit colour lookups would start to go through it, and purging it below would leave
    // them a dangling pointer.
    EXPECT_EQ(inversetable, nullptr);
    EXPECT_EQ((*fromVga)[31 << 10], 1);
    // Blue's cell has its centre at (4, 4, 252). Black is 16 + 16 + 63504 = 63536 away and red
    // 63001 + 16 + 63504 = 126521, so the answer is 0.
    EXPECT_EQ((*fromVga)[31], 0);
    EXPECT_EQ((*fromRgb)[31], 2);
    EXPECT_EQ((*fromRgb)[31 << 10], 0);
    purgememadr(fromVga);
    purgememadr(fromRgb);
}

TEST_F(ColourLookup, EightBitColoursGoThroughTheCurrentInverseTable) {
    libpalette = blackBut({{1, 0xFFFFFFFF}, {6, 0xFF102030}});
    const TestWindow window(4, 4, 8);
    EXPECT_EQ(colourtopixel(0x102030), 6) << "without a table, the nearest entry";
    ASSERT_TRUE(makeinversetable());
    ASSERT_NE(inversetable, nullptr);
    // 0x102030 -> cell 2 << 10 | 4 << 5 | 6
    (*inversetable)[2 << 10 | 4 << 5 | 6] = 77;
    // The planted 77 is the index of a black entry, which no search for this colour would give
    // while entry 6 matches exactly. Getting it back proves that the cell was read and the palette
    // not searched.
    EXPECT_EQ(colourtopixel(0x102030), 77) << "with a table, its cell";
    // 0x17, 0x27 and 0x37 shifted right by three are 2, 4 and 6, the same cell as 0x10, 0x20 and
    // 0x30.
    EXPECT_EQ(colourtopixel(0x172737), 77) << "the low three bits of each component do not count";
    // Freeing also clears the pointer, and the lookup depends on that: a null inversetable is what
    // sends it back to the search.
    freeinversetable();
    EXPECT_EQ(inversetable, nullptr);
    EXPECT_EQ(colourtopixel(0x102030), 6) << "after the table is freed, the nearest entry again";
}

// This test stands outside the fixture because it needs a memory of its own size. 0x18000 is 98304
// bytes, while the table and its work area together need 163840.
TEST(ColourLookupWithoutMemory, InverseTableGivesNoneAndKeepsNothing) {
    // Room for the 32768-byte table but not for its 131072-byte work area.
    const StartedMemory memory(0x18000);
    const CleanGraphics graphics;
    const int32_t before = classavailmem(kMemLow);
    // Without this room the first reservation would fail already, and the test would no longer
    // show that a table block is returned when the work area cannot be had.
    ASSERT_GT(before, 32768 + 1024);
    ArgbPalette palette;
    palette.fill(0xFF000000);
    EXPECT_EQ(tgainversetable(palette), nullptr);
    EXPECT_EQ(classavailmem(kMemLow), before) << "the table block already reserved is given back";
    EXPECT_FALSE(makeinversetable()) << "no table could be built";
    EXPECT_EQ(inversetable, nullptr);
}

// A 6-bit palette of black but for the entries given.
RgbPalette vgaBlackBut(std::initializer_list<std::pair<int, std::array<uint8_t, 3>>> entries) {
    // Zeroed triples make all entries black. Components here run from 0 to 63, and c walks red,
    // green, blue.
    RgbPalette palette{};
    for (const auto& [index, triple] : entries) {
        for (int c = 0; c < 3; ++c) palette[index * 3 + c] = triple[c];
    }
    return palette;
}

// Each entry's components are multiplied by 16.16 factors, rounded, and matched against the same
// palette with squared differences weighted 2, 3 and 1 for red, green and blue. With factors 1, 0,
// 1 the entry (30, 30, 30) aims at (30, 0, 30) and finds entry 1.
TEST_F(ColourLookup, RemapTablesFromAScaledPalette) {
    struct Row {
        const char* name;
        int32_t red, green, blue;
        RgbPalette palette;
        int source;
        int expected;
    };
    const Row rows[] = {
        // 63 * 0x8000 = 31.5 in 16.16: bit 15 set, so 32
        {"a half rounds up", 0x8000, 0x8000, 0x8000,
         vgaBlackBut({{1, {32, 32, 32}}, {2, {31, 31, 31}}, {3, {63, 63, 63}}}), 3, 1},
        // 10 * 0xCCCC = 524280 = 7 * 65536 + 65528: bit 15 set, so 8
        {"four fifths of ten is eight", 0xCCCC, 0xCCCC, 0xCCCC,
         vgaBlackBut({{1, {8, 8, 8}}, {2, {7, 7, 7}}, {3, {10, 10, 10}}}), 3, 1},
        // 9 * 0x8000 = 4.5: 5, not 4
        {"four and a half is five", 0x8000, 0x8000, 0x8000,
         vgaBlackBut({{1, {4, 4, 4}}, {2, {5, 5, 5}}, {3, {9, 9, 9}}}), 3, 2},
        // target (10, 10, 10): (12, 10, 10) weighs 2 * 4 = 8, (10, 10, 12) weighs 4, (10, 12, 10) weighs 3 * 4 = 12
        {"red counts twice and green three times", 0x8000, 0x8000, 0x8000,
         vgaBlackBut({{4, {12, 10, 10}}, {5, {10, 12, 10}}, {6, {10, 10, 12}}, {7, {20, 20, 20}}}), 7, 6},
        // target (10, 10, 10): (10, 11, 10) weighs 3, (11, 10, 10) weighs 2
        {"a green step weighs more than a red one", 0x8000, 0x8000, 0x8000,
         vgaBlackBut({{4, {10, 11, 10}}, {5, {11, 10, 10}}, {7, {20, 20, 20}}}), 7, 5},
        {"each component has its own factor", 0x10000, 0x0, 0x10000, vgaBlackBut({{1, {30, 0, 30}}, {2, {30, 30, 30}}}),
         2, 1},
        {"the lower of two equal entries", 0x10000, 0x10000, 0x10000,
         vgaBlackBut({{3, {20, 30, 40}}, {8, {20, 30, 40}}}), 8, 3},
        {"an exact match at the shade code gives way", 0x10000, 0x10000, 0x10000,
         vgaBlackBut({{1, {40, 40, 40}}, {254, {50, 50, 50}}}), 254, 1},
    };
    for (const Row& row : rows) {
        RemapTable table{};
        // The result is the caller's own table, returned by reference, so comparing addresses
        // shows that no other table was filled. The expected indices are all non-zero, so a byte
        // left at its initial 0 would fail.
        RemapTable& result = buildremap(row.red, row.green, row.blue, row.palette, table);
        EXPECT_EQ(&result, &table) << row.name;
        EXPECT_EQ(table[row.source], row.expected) << row.name;
    }
}

TEST_F(ColourLookup, RemapFlagsKeepEntriesAndChoiceFlagsHideThem) {
    const RgbPalette palette = vgaBlackBut({{1, {20, 20, 20}}, {2, {20, 20, 20}}, {3, {40, 40, 40}}});
    RemapTable remapFlags;
    remapFlags.fill(1);
    remapFlags[3] = 0;
    RemapTable choiceFlags;
    choiceFlags.fill(1);
    // A set passed in takes the place of the usual one, which hides the shade and transparent
    // codes. They have to be hidden again here, or they could be chosen.
    choiceFlags[254] = 0;
    choiceFlags[255] = 0;
    choiceFlags[1] = 0;
    setremapflags(&remapFlags, &choiceFlags);
    RemapTable table;
    // 0x99 marks bytes not yet written. Entry 0x99 is black and index 0 comes before it, so a
    // search would not produce this value.
    table.fill(0x99);
    buildscaleremap(0x10000, palette, table);
    EXPECT_EQ(table[3], 0x99) << "an entry that may not be rewritten keeps its byte";
    EXPECT_EQ(table[1], 2) << "an entry that may not be chosen gives way to its twin";
    EXPECT_EQ(table[2], 2);
    EXPECT_EQ(table[0], 0);

    setremapflags(nullptr, nullptr);  // keeps both sets
    // The table is marked again so that the second build has to show the kept flags by itself and
    // cannot pass on bytes from the first.
    table.fill(0x99);
    buildscaleremap(0x10000, palette, table);
    EXPECT_EQ(table[3], 0x99);
    EXPECT_EQ(table[1], 2);
}

TEST_F(ColourLookup, UnscaledRemapSendsEachEntryToTheFirstOfItsColour) {
    const RgbPalette palette =
        vgaBlackBut({{1, {10, 20, 30}}, {2, {63, 0, 0}}, {3, {10, 20, 30}}, {200, {63, 0, 0}}, {201, {1, 2, 3}}});
    RemapTable table{};
    // A factor of 0x10000 is 1, so components stay exact and each entry finds at least itself at
    // distance 0. The lowest index of a colour wins, which maps duplicates such as 200 onto 2.
    buildscaleremap(0x10000, palette, table);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(table[2], 2);
    EXPECT_EQ(table[3], 1);
    EXPECT_EQ(table[200], 2);
    EXPECT_EQ(table[201], 201);
    EXPECT_EQ(table[100], 0) << "black is index 0";
}

TEST_F(ColourLookup, EntriesThatMayNotBeChosenAreSkippedByEverySearch) {
    const ArgbPalette palette = blackBut({{1, 0xFF808080}, {7, 0xFFFF0000}, {254, 0xFFFF0000}});
    RemapTable choiceFlags;
    choiceFlags.fill(1);
    choiceFlags[7] = 0;
    setremapflags(nullptr, &choiceFlags);
    libpalette = palette;
    // red to grey: 127^2 + 128^2 + 128^2 = 48897; to black: 65025; entry 254 may be chosen now
    EXPECT_EQ(nearestcolour(0xFF0000), 254);
    // The table builder obeys the same choice flags as nearestcolour. Entry 7 is hidden, so the
    // red cell goes to its twin at 254.
    InverseTable* table = tgainversetable(palette);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*table)[31 << 10], 254);
    purgememadr(table);
    choiceFlags[254] = 0;
    setremapflags(nullptr, &choiceFlags);
    EXPECT_EQ(nearestcolour(0xFF0000), 1) << "with both reds hidden, the grey";
}

TEST_F(ColourLookup, ShadeAndTranslationTables) {
    RemapTable ramp;
    // A falling ramp lets a value tell its index: entry 9 holds 246 and entry 13 holds 242. An
    // entry moved by one place would show.
    for (int i = 0; i < kPaletteSize; ++i) ramp[i] = static_cast<uint8_t>(255 - i);
    setshadetable(ramp);
    const uint8_t three[] = {7, 8, 9};
    setshadeentries(10, 3, three);
    RemapTable out{};
    getshadetable(out);
    EXPECT_EQ(out[9], 246) << "before the entries";
    EXPECT_EQ(out[10], 7);
    EXPECT_EQ(out[12], 9);
    EXPECT_EQ(out[13], 242) << "after the entries";
    EXPECT_EQ(out, shadetable);

    settranslatetable(ramp);
    // The range ends exactly on the last index: 254 and 255 take 7 and 8, and the third byte is
    // left unread.
    settranslateentries(254, 2, three);
    gettranslatetable(out);
    EXPECT_EQ(out[253], 2);
    EXPECT_EQ(out[254], 7);
    EXPECT_EQ(out[255], 8);
    EXPECT_EQ(out, translatetable);

    std::vector<uint8_t> bytes = {0, 1, 254, 255, 0};
    // The table passed in is used, not the current translate table, which now holds 7 at 254; the
    // expected byte is 1. The span covers four of the five bytes, and the last would become 255 if
    // it were touched.
    translatebytes(std::span(bytes).first(4), ramp);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{255, 254, 1, 0, 0})) << "only the bytes counted change";
}

// The key is the low 16 bits of an item; the upper half just travels along. Item 0x00009 therefore
// comes before 0x10005, because 9 is greater than 5, and items with equal keys keep their given
// order.
TEST_F(ColourLookup, DepthSortLargestKeyFirstKeepingOrder) {
    struct Row {
        const char* name;
        std::vector<uint32_t> items;
        std::vector<uint32_t> expected;
    };
    const Row rows[] = {
        {"equal keys keep their order", {0x10005, 0x00009, 0x20005}, {0x00009, 0x10005, 0x20005}},
        {"keys differing only above bit 15 are equal", {0x70001, 0x30001, 0x50001}, {0x70001, 0x30001, 0x50001}},
        {"the high byte of the key decides before the low",
         {0x00FF, 0x0100, 0xFFFF, 0x0000},
         {0xFFFF, 0x0100, 0x00FF, 0x0000}},
        {"already in order", {0x9000, 0x0900, 0x0090}, {0x9000, 0x0900, 0x0090}},
        {"one item", {0xABCD1234}, {0xABCD1234}},
    };
    for (const Row& row : rows) {
        std::vector<uint32_t> items = row.items;
        // The sort works in place with a second buffer, given here the same length as the items.
        // The items are a copy, since the rows are constant.
        std::vector<uint32_t> scratch(items.size());
        radixsort16(items, scratch);
        EXPECT_EQ(items, row.expected) << row.name;
    }
}

TEST_F(ColourLookup, SavedWindowStateIsRestored) {
    const TestWindow first(4, 4, 8);
    setcliprect(1, 1, 3, 3);
    // The state is taken after the clip rectangle is set, so it must carry the 1 in minx and not
    // the value the window started with.
    const WindowState saved = getwindowstate();
    EXPECT_EQ(saved.current.base, first.record().base);
    EXPECT_EQ(saved.current.minx, 1) << "the copy is of the current window as it is now";
    // Making a second window moves the current one away, which the next check confirms. Otherwise
    // restoring the state could change nothing and still pass. The first window has to stay alive,
    // because the saved state holds its base.
    const TestWindow second(6, 6, 8);
    ASSERT_EQ(currentwindow.base, second.record().base);
    EXPECT_TRUE(setwindowstate(saved));
    EXPECT_EQ(currentwindow.base, first.record().base);
    EXPECT_EQ(currentwindow.width, 4);
}

TEST_F(ColourLookup, PaletteOfAMemoryOnlyProgramStillChanges) {
    const uint8_t rgb[] = {1, 2, 3};
    // Nothing in this test starts a display, so the entry has to reach libpalette without one.
    setrgbpalette(200, 1, rgb);
    EXPECT_EQ(libpalette[200], 0xFF010203u) << "with no display started the library palette still takes the entry";
}

}  // namespace
