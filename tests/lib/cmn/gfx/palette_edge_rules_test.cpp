// Colours and pixel values by depth, the palette notations and their rounding, the nearest-colour searches and the
// radix sort, each rule pinned at its edges with values worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/radix_sort.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// At fifteen bits the top bit marks a pixel as present: 0x080808 gives 1 in each field, 0x8000 | 1
// << 10 | 1 << 5 | 1 = 0x8421. At sixteen bits 0x040404 keeps only green's sixth bit, 1 << 5,
// because red and blue lose their low three bits.
constexpr struct {
    const char* name;
    int depth;
    uint32_t colour;
    uint32_t pixel;
} kColourToPixelCases[] = {
    {"fifteen-bit black is the empty pixel", 15, 0x000000, 0x0000},
    {"the faintest blue is black, but present", 15, 0x000001, 0x8000},
    {"five bits of each component", 15, 0x080808, 0x8421},
    {"fifteen-bit white", 15, 0xFFFFFF, 0xFFFF},
    {"sixteen-bit white", 16, 0xFFFFFF, 0xFFFF},
    {"green keeps six bits", 16, 0x040404, 0x0020},
    {"sixteen bits of a grey", 16, 0x080808, 0x0841},
    {"nine bits have no pixel", 9, 0xFFFFFF, 0},
    {"fourteen bits have no pixel", 14, 0xFFFFFF, 0},
    {"twelve bits have no pixel", 12, 0xFFFFFF, 0},
    {"seventeen bits have no pixel", 17, 0xFFFFFF, 0},
    {"twenty-three bits have no pixel", 23, 0xFFFFFF, 0},
    {"twenty-four bits take the colour", 24, 0x123456, 0x123456},
    {"thirty-two bits take the colour", 32, 0xFFFFFF, 0xFFFFFF},
};

TEST(ColourToPixelDepths, GiveEachDepthItsPixel) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kColourToPixelCases) {
        SCOPED_TRACE(c.name);
        // The depth is written straight into the current window, which lets the table reach depths
        // such as 9 or 23.
        currentwindow.bpp = static_cast<uint8_t>(c.depth);
        EXPECT_EQ(colourtopixel(c.colour), c.pixel);
    }
    // Clears the depth set by hand, so that it does not outlast this test.
    currentwindow = {};
}

// Fields are shifted up with zeros below them: at sixteen bits white is 31 << 3 = 0xF8 for red and
// blue and 63 << 2 = 0xFC for green. A sixteen-bit pixel is clear when it is 0, whereas a
// fifteen-bit one is clear when its top bit is.
constexpr struct {
    const char* name;
    int depth;
    uint32_t pixel;
    uint32_t argb;
} kGetArgbCases[] = {
    {"sixteen-bit 0 is clear black", 16, 0x0000, 0x00000000},
    {"sixteen-bit 1 is opaque faint blue", 16, 0x0001, 0xFF000008},
    {"sixteen-bit white leaves the low bits 0", 16, 0xFFFF, 0xFFF8FCF8},
    {"a fifteen-bit pixel without its top bit is clear", 15, 0x7FFF, 0x00F8F8F8},
    {"the fifteen-bit top bit alone is opaque black", 15, 0x8000, 0xFF000000},
    {"a fifteen-bit grey", 15, 0x8421, 0xFF080808},
    {"twenty-four bits as they are", 24, 0x123456, 0x123456},
    {"thirty-two bits as they are", 32, 0x80123456, 0x80123456},
};

TEST(PixelToArgb, WidensEachDepthWithoutRepeatingBits) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kGetArgbCases) {
        SCOPED_TRACE(c.name);
        currentwindow.bpp = static_cast<uint8_t>(c.depth);
        EXPECT_EQ(getargb(c.pixel), c.argb);
    }
    currentwindow = {};
}

TEST(PixelToArgb, AnIndexReadsTheLibraryPaletteAndOneBeyondIsReported) {
    StartedMemory memory;
    CleanGraphics graphics;
    // The first and last entries, each with an alpha other than 255, show that the palette word
    // comes back whole.
    libpalette[255] = 0x12345678;
    libpalette[0] = 0x9ABCDEF0;
    currentwindow.bpp = 8;
    EXPECT_EQ(getargb(255), 0x12345678u);
    EXPECT_EQ(getargb(0), 0x9ABCDEF0u);
    RecordedReports reports;
    getargb(256);
    // The start of the message is enough for a match here, and taking it removes it: the log is
    // empty again at the check after the sixteen-bit white.
    EXPECT_TRUE(reports.take("getargb - INVALID COLOUR INDEX"));
    currentwindow.bpp = 16;
    EXPECT_EQ(getargb(0xFFFF), 0xFFF8FCF8u);
    EXPECT_TRUE(reports.empty());
    getargb(0x10000);
    EXPECT_TRUE(reports.take("INVALID 16 BIT COLOUR"));
    currentwindow.bpp = 15;
    // At fifteen bits too the limit is 0xFFFF, because the presence bit is part of the pixel.
    getargb(0x10000);
    EXPECT_TRUE(reports.take("INVALID 15 BIT COLOUR"));
    currentwindow = {};
}

// ---------------------------------------------------------------------------------------------------------------------
// Palette notations. Each VGA component v is widened by vgapalette as (v << 2) + (v >> 4), by vgatorgb as
// (v x 255 + 32) / 63; the two differ by one for 11..15 and 48..52.

constexpr struct {
    // For 11, vgapalette gives 44 + 0 = 44 and vgatorgb 2837 / 63 = 45. For 48 the order turns
    // round: 192 + 3 = 195 against 12272 / 63 = 194.
    const char* name;
    uint8_t vga;
    uint8_t stored;
    uint8_t converted;
} kVgaComponentCases[] = {
    {"0", 0, 0, 0},
    {"1", 1, 4, 4},
    {"10 agrees", 10, 40, 40},
    {"11 differs", 11, 44, 45},
    {"12 differs", 12, 48, 49},
    {"15 differs", 15, 60, 61},
    {"16 agrees", 16, 65, 65},
    {"47 agrees", 47, 190, 190},
    {"48 differs", 48, 195, 194},
    {"52 differs", 52, 211, 210},
    {"53 agrees", 53, 215, 215},
    {"63", 63, 255, 255},
};

TEST(VgaComponents, EachOperationWidensByItsOwnRule) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kVgaComponentCases) {
        SCOPED_TRACE(c.name);
        // Green is 0 between two equal components, so a value that slips into the middle place is
        // seen.
        const std::array<uint8_t, 3> triple = {c.vga, 0, c.vga};
        vgapalette(7, 1, triple);
        EXPECT_EQ(libpalette[7], 0xFF000000u | uint32_t{c.stored} << 16 | c.stored);
        std::array<uint8_t, 3> rgb{};
        vgatorgb(1, triple, rgb);
        EXPECT_EQ(rgb[0], c.converted);
        EXPECT_EQ(rgb[1], 0);
        EXPECT_EQ(rgb[2], c.converted);
    }
}

constexpr struct {
    uint8_t component;
    // The conversion rounds v x 63 / 255 to the nearest whole: 2 gives 0.49 and so 0, 3 gives 0.74
    // and so 1, 252 gives 62.26 and so 62, 253 gives 62.51 and so 63.
    uint8_t vga;
} kToVgaCases[] = {{2, 0}, {3, 1}, {252, 62}, {253, 63}, {255, 63}};

TEST(VgaComponents, NarrowingRoundsAtHalfAStep) {
    for (const auto& c : kToVgaCases) {
        SCOPED_TRACE(int{c.component});
        const std::array<uint8_t, 3> rgb = {c.component, 0, 0};
        std::array<uint8_t, 3> vga{};
        rgbtovga(1, rgb, vga);
        EXPECT_EQ(vga[0], c.vga);
        // The same component now sits in the word's low byte, blue, and so must come out in the
        // third byte of the triple.
        const std::array<uint32_t, 1> word = {0xFF000000u | uint32_t{c.component}};
        argbtovga(1, word, vga);
        EXPECT_EQ(vga[2], c.vga) << "blue from the word's lowest byte";
    }
}

TEST(VgaComponents, OnlyTheTwoHundredAndFiftySixthWordWrittenIsClear) {
    std::vector<uint8_t> triples(256 * 3, 63);
    std::vector<uint32_t> words(256, 0x12345678);
    // With 255 words the last one written is still opaque, so the clear alpha goes with the
    // position of the 256th word and not with the end of the range.
    vgatoargb(255, triples, words);
    EXPECT_EQ(words[254], 0xFFFFFFFFu);
    EXPECT_EQ(words[255], 0x12345678u) << "not written";
    vgatoargb(256, triples, words);
    EXPECT_EQ(words[254], 0xFFFFFFFFu);
    EXPECT_EQ(words[255], 0x00FFFFFFu);
    std::vector<uint8_t> rgb(256 * 3, 0x80);
    rgbtoargb(256, rgb, words);
    EXPECT_EQ(words[0], 0xFF808080u);
    EXPECT_EQ(words[255], 0x00808080u);
}

// ---------------------------------------------------------------------------------------------------------------------
// The nearest-colour search: plain squared distance, chosen entries only, lowest index on a tie, index 0 when nothing
// is nearer than 99999.

TEST(NearestColourSearch, TakesTheNearestChosenEntryAndTheLowerOfTwo) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette.fill(0xFFFFFFFF);
    // No entry comes under the starting distance of 99999, and the answer falls back to index 0
    // whatever that entry holds.
    EXPECT_EQ(nearestcolour(0x000000), 0) << "white is 195075 away: nothing beats the start";
    libpalette[9] = 0xFF0A0A0D;    // 9 away from the target below
    libpalette[12] = 0xFF0C0A0A;   // 4 away
    libpalette[20] = 0xFF0C0A0A;   // as near, later
    libpalette[254] = 0xFF0A0A0A;  // exact, but never chosen
    libpalette[255] = 0xFF0A0A0A;
    EXPECT_EQ(nearestcolour(0x0A0A0A), 12);
    RemapTable everyEntry;
    everyEntry.fill(1);
    // The second pointer sets which entries may be chosen; null leaves the other set alone.
    // Entries 254 and 255 now both match exactly, and the lower index wins.
    setremapflags(nullptr, &everyEntry);
    EXPECT_EQ(nearestcolour(0x0A0A0A), 254) << "once chosen, the exact match wins";
}

// buildremap rounds each scaled component at bit 15 and clamps it at 63. Entry i of the palette has red i (0..63)
// and nothing else, so the entry found names the target's red.
TEST(ScaledRemap, RoundsEachScaledComponentAndClampsItAt63) {
    StartedMemory memory;
    CleanGraphics graphics;
    std::array<uint8_t, kPaletteSize * 3> vga{};
    // Reds 0 to 63 repeat every 64 entries, so each colour exists four times and the lower index
    // has to win.
    for (int i = 0; i < kPaletteSize; ++i) vga[i * 3] = static_cast<uint8_t>(i % 64);
    RemapTable table{};
    // The factors are 16.16 with 0x8000 added before the shift: 1 x 0x8000 + 0x8000 = 0x10000,
    // giving 1, and 3 gives 0x20000, or 2. With the factor 0x7FFF, entry 1 reaches just 0xFFFF and
    // falls to 0.
    buildremap(0x8000, 0x10000, 0x10000, vga, table);
    EXPECT_EQ(table[1], 1) << "half of 1 rounds up";
    EXPECT_EQ(table[2], 1);
    EXPECT_EQ(table[3], 2) << "half of 3 rounds up";
    EXPECT_EQ(table[64], 0) << "red 0 again: the lower index wins";
    buildremap(0x20000, 0x10000, 0x10000, vga, table);
    EXPECT_EQ(table[31], 62);
    EXPECT_EQ(table[32], 63) << "64 is clamped";
    EXPECT_EQ(table[40], 63);
    buildremap(0x7FFF, 0x10000, 0x10000, vga, table);
    EXPECT_EQ(table[1], 0) << "just under a half rounds down";
}

// ---------------------------------------------------------------------------------------------------------------------

TEST(RadixSortOrder, PutsTheLargestLowKeyFirstAndKeepsEqualKeysInTheirOrder) {
    // The key is the low sixteen bits. 9 and 0x20009 share a key, as do 5 and 0x10005, and each
    // pair must keep its input order. 0x100 ahead of 0xFF shows that both bytes of the key count.
    std::vector<uint32_t> items = {5, 9, 0x10005, 0x100, 0xFF, 0x20009, 0xFFFF};
    std::vector<uint32_t> scratch(items.size());
    radixsort16(items, scratch);
    EXPECT_EQ(items, (std::vector<uint32_t>{0xFFFF, 0x100, 0xFF, 9, 0x20009, 5, 0x10005}));
}

}  // namespace
