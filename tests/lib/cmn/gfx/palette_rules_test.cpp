// The library palette in its three notations, colours to pixels and back, nearest-colour searches, the inverse table,
// remap tables and the entries that they may rewrite or choose, the depth sort and the saved window state, each against
// numbers worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/radix_sort.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Index of a cell in the inverse table, red in the high bits: (31, 0, 0) is 31744 and (31, 31, 31)
// is 32767, the last. Each argument must lie in 0 to 31, or it would spill into its neighbour's
// bits.
int cell(int red5, int green5, int blue5) {
    return red5 << 10 | green5 << 5 | blue5;
}

using VgaPalette = std::array<uint8_t, kPaletteSize * 3>;

// Three bytes an entry, red first. The values are stored as given, so the same helper also fills a
// palette of 0 to 255 components. The index must stay within 0 to 255, since it is not checked.
void setVga(VgaPalette& palette, int index, uint8_t red, uint8_t green, uint8_t blue) {
    palette[index * 3] = red;
    palette[index * 3 + 1] = green;
    palette[index * 3 + 2] = blue;
}

RemapTable onlyChosen(std::initializer_list<int> indices) {
    // Starts with every flag 0, so an index not listed may not be chosen. Index 0 can still come
    // out of a search that finds nothing near enough.
    RemapTable flags{};
    for (const int index : indices) flags[index] = 1;
    return flags;
}

// A palette of black but for the entries given.
ArgbPalette blackBut(std::initializer_list<std::pair<int, uint32_t>> entries) {
    ArgbPalette palette;
    palette.fill(0xFF000000);
    for (const auto& [index, word] : entries) palette[index] = word;
    return palette;
}

}  // namespace

// Each setter writes entries first..first+count-1 and no other; each getter reads the same entries back.
TEST(PaletteSetters, StoreTheirEntriesInTheirOwnNotation) {
    // The ranges touch both ends of the palette and include an empty one. The source arrays below
    // hold two entries, the largest count used.
    constexpr struct {
        const char* name;
        int first;
        int count;
    } kRanges[] = {
        {"from the first entry", 0, 2},
        {"in the middle", 2, 2},
        {"up to the last entry", 254, 2},
        {"the last entry alone", 255, 1},
        {"a count of 0 is no entry at all", 3, 0},
    };
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kRanges) {
        SCOPED_TRACE(c.name);
        // Looks at the entry on either side of the range, where there is one. With a count of 0
        // the entry after the range is the first entry itself, which must then be unchanged.
        const auto expectUntouchedAround = [&] {
            if (c.first > 0) {
                EXPECT_EQ(libpalette[c.first - 1], 0x11111111U);
            }
            if (c.first + c.count < kPaletteSize) {
                EXPECT_EQ(libpalette[c.first + c.count], 0x11111111U);
            }
        };
        // Refilled before each of the three notations, so that a value left by the previous setter
        // cannot pass for one just written.
        libpalette.fill(0x11111111);
        const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
        setrgbpalette(c.first, c.count, rgb);
        if (c.count > 0) {
            EXPECT_EQ(libpalette[c.first], 0xFF0A141EU);
        }
        if (c.count == 2) {
            EXPECT_EQ(libpalette[c.first + 1], 0xFF28323CU);
        }
        expectUntouchedAround();
        uint8_t back[6] = {};
        getrgbpalette(c.first, c.count, back);
        // Compares just the bytes that the count covers. For a count of 0 both vectors are empty.
        EXPECT_EQ(std::vector<uint8_t>(back, back + 3 * c.count), std::vector<uint8_t>(rgb, rgb + 3 * c.count));

        libpalette.fill(0x11111111);
        const uint32_t words[] = {0x12345678, 0x00ABCDEF};
        setargbpalette(c.first, c.count, words);
        if (c.count > 0) {
            EXPECT_EQ(libpalette[c.first], 0x12345678U) << "alpha and all kept";
        }
        if (c.count == 2) {
            EXPECT_EQ(libpalette[c.first + 1], 0x00ABCDEFU) << "even an alpha of 0";
        }
        expectUntouchedAround();
        // Zeroed first: a word that the getter leaves alone reads as 0, which tells it from both
        // source words.
        uint32_t wordsBack[2] = {};
        getargbpalette(c.first, c.count, wordsBack);
        EXPECT_EQ(wordsBack[0], c.count > 0 ? 0x12345678U : 0U);
        EXPECT_EQ(wordsBack[1], c.count == 2 ? 0x00ABCDEFU : 0U);

        // The VGA expansion (v << 2) + (v >> 4).
        libpalette.fill(0x11111111);
        // The first triple becomes 252 + 3 = 255, 4 and 48, or 0xFFFF0430. In the second, 11 gives
        // 44 and 16 gives 64 + 1 = 65, or 0xFF002C41.
        const uint8_t vga[] = {63, 1, 12, 0, 11, 16};
        vgapalette(c.first, c.count, vga);
        if (c.count > 0) {
            EXPECT_EQ(libpalette[c.first], 0xFFFF0430U);
        }
        if (c.count == 2) {
            EXPECT_EQ(libpalette[c.first + 1], 0xFF002C41U);
        }
        expectUntouchedAround();
    }
}

// Reading: the palette's indices stop at 255, so a range that runs past the last entry sets and gives back only the
// entries up to it, and nothing beyond the palette or the caller's first triples.
TEST(PaletteSetters, ARangeOutsideThePaletteStopsAtItsEnds) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette.fill(0x11111111);
    // Bytes 1 to 30 make ten distinct triples. Entry 250 takes the first, and entry 255 the sixth,
    // which is 16, 17, 18 or 0xFF101112; the other four have no entry to go to.
    std::array<uint8_t, 30> rgb{};
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i + 1);
    setrgbpalette(250, 10, rgb);
    EXPECT_EQ(libpalette[249], 0x11111111U);
    EXPECT_EQ(libpalette[250], 0xFF010203U);
    EXPECT_EQ(libpalette[255], 0xFF101112U);
    std::array<uint8_t, 30> back{};
    // The marker 0xEE is not among the bytes 1 to 30, so a byte written past the eighteenth would
    // be noticed.
    back.fill(0xEE);
    getrgbpalette(250, 10, back);
    EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + 18),
              std::vector<uint8_t>(rgb.begin(), rgb.begin() + 18));
    EXPECT_EQ(std::vector<uint8_t>(back.begin() + 18, back.end()), std::vector<uint8_t>(12, 0xEE))
        << "six entries given back, no more";

    // There is no entry before the first or after the last: a range that starts outside the palette and holds no
    // entry of it gives nothing back.
    for (const int first : {-1, 256}) {
        SCOPED_TRACE(first);
        // A word that does not occur elsewhere in this test, so that reading it back shows the
        // getter wrote nothing.
        std::array<uint32_t, 1> word = {0x5A5A5A5A};
        getargbpalette(first, 1, word);
        EXPECT_EQ(word[0], 0x5A5A5A5AU);
    }
}

TEST(PaletteSetters, RefuseToGiveAVgaPalette) {
    StartedMemory memory;
    CleanGraphics graphics;
    RecordedReports reports;
    uint8_t triples[3] = {};
    // Only the report is checked; the test says nothing of what the three bytes hold after the
    // call.
    getvgapalette(0, 1, triples);
    EXPECT_TRUE(reports.take("getvgapalette - STOP USING VGA PALETTES, THEY`VE BEEN OBSOLETE FOR 5 YEARS!\n"));
}

// The library palette stores a VGA component as (v << 2) + (v >> 4); the conversions round v x 255 / 63. The two part
// and agree again at each edge below.
TEST(ColourForms, ConvertEachComponentByItsOwnRounding) {
    constexpr struct {
        const char* name;
        uint8_t vga;
        uint8_t stored;  // by vgapalette
        uint8_t rgb;     // by vgatorgb
    } kVgaToRgb[] = {
        {"0", 0, 0, 0},
        {"1", 1, 4, 4},
        {"10 agrees", 10, 40, 40},
        {"11 differs", 11, 44, 45},
        {"12 differs", 12, 48, 49},
        {"15 differs", 15, 60, 61},
        {"16 agrees", 16, 65, 65},
        {"31 agrees", 31, 125, 125},
        {"32", 32, 130, 130},
        {"47 agrees", 47, 190, 190},
        {"48 differs", 48, 195, 194},
        {"52 differs", 52, 211, 210},
        {"53 agrees", 53, 215, 215},
        {"63", 63, 255, 255},
    };
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kVgaToRgb) {
        SCOPED_TRACE(c.name);
        const uint8_t source[3] = {c.vga, 0, c.vga};
        vgapalette(7, 1, source);
        EXPECT_EQ(libpalette[7], 0xFF000000u | uint32_t{c.stored} << 16 | c.stored);
        // Starting from 9 makes the check on green mean something: the 0 must have been written,
        // not left over.
        uint8_t out[3] = {9, 9, 9};
        vgatorgb(1, source, out);
        EXPECT_EQ(out[0], c.rgb);
        EXPECT_EQ(out[1], 0);
        EXPECT_EQ(out[2], c.rgb);
        uint32_t word = 0;
        vgatoargb(1, source, std::span<uint32_t>(&word, 1));
        // vgatoargb rounds as vgatorgb does, not as the palette setter: component 11 gives 45
        // here, while libpalette holds 44.
        EXPECT_EQ(word, 0xFF000000U | c.rgb << 16 | c.rgb) << "alpha 255 short of the 256th word";
    }
    // Rounding to the nearest of 64 steps: 128 x 63 / 255 is 31.6 and 130 gives 32.1, so both
    // become 32, while 194 gives 47.9 and becomes 48. 252 and 253 fall on either side of 62.5.
    constexpr struct {
        uint8_t rgb, vga;
    } kRgbToVga[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {128, 32}, {130, 32}, {194, 48}, {252, 62}, {253, 63}, {255, 63}};
    for (const auto& c : kRgbToVga) {
        SCOPED_TRACE(c.rgb);
        const uint8_t source[3] = {c.rgb, c.rgb, 0};
        uint8_t out[3] = {9, 9, 9};
        rgbtovga(1, source, out);
        EXPECT_EQ(out[0], c.vga);
        EXPECT_EQ(out[2], 0);
        // The component sits in the green byte and alpha is 0x7F. Red coming out as 0 shows that
        // the alpha byte is not mistaken for a component.
        const uint32_t word = 0x7F000000U | c.rgb << 8;
        argbtovga(1, std::span<const uint32_t>(&word, 1), out);
        EXPECT_EQ(out[1], c.vga);
        EXPECT_EQ(out[0], 0);
    }
}

TEST(ColourForms, OnlyTheTwoHundredAndFiftySixthWordIsClear) {
    constexpr uint32_t kUnwritten = 0x12345678;
    const std::vector<uint8_t> vga(256 * 3, 63);
    const std::vector<uint8_t> rgb(256 * 3, 0x80);
    // Run with one word fewer and then with all of them, the same last word is first left alone
    // and then written with alpha 0.
    for (const int count : {255, 256}) {
        SCOPED_TRACE(count);
        std::vector<uint32_t> words(256, kUnwritten);
        vgatoargb(count, vga, words);
        EXPECT_EQ(words[0], 0xFFFFFFFFU);
        EXPECT_EQ(words[254], 0xFFFFFFFFU);
        EXPECT_EQ(words[255], count == 256 ? 0x00FFFFFFU : kUnwritten) << "255 words: the 256th is not written";
        words.assign(256, kUnwritten);
        rgbtoargb(count, rgb, words);
        EXPECT_EQ(words[0], 0xFF808080U);
        EXPECT_EQ(words[254], 0xFF808080U);
        EXPECT_EQ(words[255], count == 256 ? 0x00808080U : kUnwritten);
    }
    std::vector<uint32_t> words(256, 0);
    // The third word ends the range yet stays opaque, so the clear alpha depends on the position
    // in the output and not on the last word of a call.
    rgbtoargb(3, rgb, words);
    EXPECT_EQ(words[2], 0xFF808080U) << "three words: none is the 256th";
    // Alpha 0x80 has no place in a triple and is dropped; the three components follow in red,
    // green, blue order.
    const uint32_t argb[] = {0x80123456};
    uint8_t out[3] = {};
    argbtorgb(1, argb, out);
    EXPECT_EQ(out[0], 0x12);
    EXPECT_EQ(out[1], 0x34);
    EXPECT_EQ(out[2], 0x56);
}

// Two entries whose components all differ, so that a component put in another's place is seen.
TEST(ColourForms, KeepEachComponentInItsPlace) {
    // Here 12 becomes 49 and 48 becomes 194, the rounding of the conversions; the expansion of the
    // library palette would have given 48 and 195.
    const std::array<uint8_t, 6> vga = {63, 1, 12, 0, 48, 32};
    const std::array<uint8_t, 6> rgb = {255, 4, 128, 2, 194, 130};
    const std::array<uint32_t, 2> argb = {0xFFFF0480, 0xFF02C282};
    std::array<uint8_t, 6> triples{};
    std::array<uint32_t, 2> words{};
    vgatorgb(2, vga, triples);
    EXPECT_EQ(triples, (std::array<uint8_t, 6>{255, 4, 49, 0, 194, 130}));
    vgatoargb(2, vga, words);
    EXPECT_EQ(words, (std::array<uint32_t, 2>{0xFFFF0431, 0xFF00C282}));
    rgbtovga(2, rgb, triples);
    EXPECT_EQ(triples, (std::array<uint8_t, 6>{63, 1, 32, 0, 48, 32}));
    rgbtoargb(2, rgb, words);
    EXPECT_EQ(words, argb);
    argbtovga(2, argb, triples);
    EXPECT_EQ(triples, (std::array<uint8_t, 6>{63, 1, 32, 0, 48, 32}));
    argbtorgb(2, argb, triples);
    // argbtorgb undoes rgbtoargb exactly, since both keep all eight bits of each component. The
    // way through VGA loses bits: 128 became 32, which widens to 130.
    EXPECT_EQ(triples, rgb);
}

// The depth is set on the current window itself, so that depths no window can have (9 to 14, 17 to 23) are reached.
TEST(ColourToPixel, GivesEachDepthItsOwnValue) {
    // At fifteen bits 0x123456 keeps 2, 6 and 10, which is 0x8000 | 0x800 | 0xC0 | 0xA = 0x88CA.
    // At sixteen bits green keeps 13 instead of 6, which gives 0x11AA. Colours whose components
    // all differ catch fields that have been swapped.
    constexpr struct {
        const char* name;
        int depth;
        uint32_t colour, pixel;
    } kCases[] = {
        {"15: black is the empty pixel", 15, 0x000000, 0x0000},
        {"15: nearly black is present", 15, 0x000001, 0x8000},
        {"15: five bits of each component", 15, 0x080808, 0x8421},
        {"15: white", 15, 0xFFFFFF, 0xFFFF},
        {"15: a colour", 15, 0x123456, 0x88CA},
        // red 0x08 -> 1, green 0x10 -> 2, blue 0x18 -> 3: 0x8000 | 1 << 10 | 2 << 5 | 3
        {"15: each component keeps its own top five bits", 15, 0x081018, 0x8443},
        {"16: white", 16, 0xFFFFFF, 0xFFFF},
        {"16: a colour keeps six bits of green", 16, 0x123456, 0x11AA},
        {"16: green's sixth bit alone", 16, 0x040404, 0x0020},
        {"16: blue's lowest kept bit alone", 16, 0x000008, 0x0001},
        {"16: a grey", 16, 0x080808, 0x0841},
        // red 0x08 -> 1, green 0x14 -> six bits 5, blue 0x18 -> 3: 1 << 11 | 5 << 5 | 3
        {"16: each component keeps its own top bits", 16, 0x081418, 0x08A3},
        {"16: black", 16, 0x000000, 0x0000},
        {"9: no pixel", 9, 0xFFFFFF, 0},
        {"12: no pixel", 12, 0xFFFFFF, 0},
        {"14: no pixel", 14, 0xFFFFFF, 0},
        {"17: no pixel", 17, 0xFFFFFF, 0},
        {"23: no pixel", 23, 0xFFFFFF, 0},
        {"24: unchanged", 24, 0x123456, 0x123456},
        {"32: unchanged", 32, 0xFFFFFF, 0xFFFFFF},
    };
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        currentwindow.bpp = static_cast<uint8_t>(c.depth);
        EXPECT_EQ(colourtopixel(c.colour), c.pixel);
    }
    // Puts the window record back to empty, because no window was made that would restore it.
    currentwindow = {};
}

// The sixteen-bit case 0x0020 is a single step of green, 1 << 2 = 4, while one step of any
// fifteen-bit component is 1 << 3 = 8. The 24-bit value passes through with its alpha byte still
// 0.
TEST(GetArgb, WidensThePixelWithoutRepeatingBits) {
    constexpr struct {
        const char* name;
        int depth;
        uint32_t pixel, argb;
    } kCases[] = {
        {"16: 0 is clear black", 16, 0x0000, 0x00000000},
        {"16: the lowest blue", 16, 0x0001, 0xFF000008},
        {"16: white", 16, 0xFFFF, 0xFFF8FCF8},
        {"16: one green step", 16, 0x0020, 0xFF000400},
        {"15: without bit 15 is clear", 15, 0x7FFF, 0x00F8F8F8},
        {"15: 0 is clear black", 15, 0x0000, 0x00000000},
        {"15: bit 15 alone is opaque black", 15, 0x8000, 0xFF000000},
        {"15: the lowest red", 15, 0x8400, 0xFF080000},
        {"15: the lowest of each component", 15, 0x8421, 0xFF080808},
        {"32: unchanged", 32, 0x80123456, 0x80123456},
        {"24: unchanged", 24, 0x123456, 0x123456},
        {"8: the palette word", 8, 5, 0x44556677},
        {"8: the last palette word", 8, 255, 0x01ABCDEF},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        // Both words have an alpha other than 255, so a lookup that forced the entry opaque would
        // be caught.
        libpalette[5] = 0x44556677;
        libpalette[255] = 0x01ABCDEF;
        // Making the window also makes it current, and that is where getargb takes its depth from.
        TestWindow window(1, 1, c.depth);
        EXPECT_EQ(getargb(c.pixel), c.argb);
    }
}

TEST(GetArgb, ReportsAValueTooWideForTheWindow) {
    // Each value is the first that does not fit: 256 indices at eight bits, 65536 pixels at
    // fifteen as at sixteen, since bit 15 belongs to a fifteen-bit pixel. The full text is
    // compared, with the value in decimal and in hexadecimal.
    constexpr struct {
        int depth;
        uint32_t value;
        const char* report;
    } kCases[] = {
        {8, 256,
         "getargb - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP 8. REQUESTED ARGB FOR COLOUR INDEX 256 ($100).\n"},
        {15, 0x10000,
         "getargb - INVALID 15 BIT COLOUR.\nCURRENT WINDOW BPP 15. REQUESTED ARGB FOR COLOUR 65536 ($10000).\n"},
        {16, 0x10000,
         "getargb - INVALID 16 BIT COLOUR.\nCURRENT WINDOW BPP 16. REQUESTED ARGB FOR COLOUR 65536 ($10000).\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.depth);
        StartedMemory memory;
        CleanGraphics graphics;
        RecordedReports reports;
        TestWindow window(1, 1, c.depth);
        getargb(c.value);
        EXPECT_TRUE(reports.take(c.report));
        // The earlier report has been taken, so an empty log now means that the largest fitting
        // value raised none.
        getargb(c.depth == 8 ? 255 : 0xFFFF);
        EXPECT_TRUE(reports.empty()) << "the widest value that fits";
    }
}

TEST(NearestColour, TakesTheLowestChosenIndexOfTheNearest) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette.fill(0xFF000000);
    libpalette[5] = 0xFFFF0000;
    libpalette[6] = 0xFFFF0000;
    libpalette[9] = 0xFF808080;
    libpalette[254] = 0xFF00FF00;
    libpalette[255] = 0xFF0000FF;
    // Pure green is 128 x 128 + 127 x 127 + 128 x 128 = 48897 from grey and 65025 from black. With
    // 254 out of the running, grey is the answer, and the same sum holds for blue and 255.
    constexpr struct {
        const char* name;
        uint32_t colour;
        uint8_t index;
    } kCases[] = {
        {"red twice gives the first", 0xFF0000, 5},
        {"nearly red", 0xF00101, 5},
        {"grey", 0x7F7F7F, 9},
        {"exactly entry 254 is never chosen: grey is nearer than black", 0x00FF00, 9},
        {"exactly entry 255 is never chosen: grey is nearer than black", 0x0000FF, 9},
        {"black gives the lowest black", 0x000000, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nearestcolour(c.colour), c.index);
    }
    // With entry 5 the sole candidate, an answer of 0 can only be the fallback. Cyan is 3 x 65025
    // = 195075 from red, well past the starting distance.
    const RemapTable redOnly = onlyChosen({5});
    setremapflags(nullptr, &redOnly);
    EXPECT_EQ(nearestcolour(0xFF0000), 5);
    EXPECT_EQ(nearestcolour(0x00FFFF), 0) << "nothing nearer than 99999 gives index 0";
    EXPECT_EQ(nearestcolour(0x00BB00), 5) << "255 x 255 + 187 x 187 = 99994, below 99999";
    EXPECT_EQ(nearestcolour(0x00BC00), 0) << "255 x 255 + 188 x 188 = 100369";
    RemapTable everyEntry;
    everyEntry.fill(1);
    setremapflags(nullptr, &everyEntry);
    EXPECT_EQ(nearestcolour(0x00FF00), 254) << "once chosen, entry 254 is found like any other";
}

TEST(InverseTable, HoldsTheNearestChosenEntryOfEachCellsCentre) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette.fill(0xFF000000);
    // The centre of cell c is 8 c + 4 in each component. From (4, 4, 4), black and this dark red
    // are both 16 + 16 + 16 = 48 away, a true tie for the lower index to win.
    libpalette[1] = 0xFF080000;  // as near to cell (0, 0, 0)'s centre as black is
    libpalette[2] = 0xFF808080;
    libpalette[3] = 0xFFFFFFFF;
    libpalette[4] = 0xFFFF0000;
    libpalette[5] = 0xFF808080;  // grey again
    libpalette[254] = 0xFF00FF00;
    ASSERT_TRUE(makeinversetable());
    ASSERT_NE(inversetable, nullptr);
    // At centre 60 dark red is 9904 away, black 10800 and grey 13872; at 68 grey leads with 10800
    // against 12848. Between grey and white the change comes from 188 (10800 against 13467) to 196
    // (13872 against 10443). Centre (4, 60, 4) is 3632 from both black and dark red, so the lower
    // index decides there as well.
    constexpr struct {
        const char* name;
        int red5, green5, blue5;
        uint8_t index;
    } kCases[] = {
        {"a tie at the corner goes to the lower index", 0, 0, 0, 0},
        {"the next cell is nearer the dark red", 1, 0, 0, 1},
        {"centre 60 is nearer the dark red than black or grey", 7, 7, 7, 1},
        {"centre (60, 4, 4) is nearer the dark red", 7, 0, 0, 1},
        {"centre (4, 60, 4) is nearer black than grey", 0, 7, 0, 0},
        {"centre 68 is nearer grey", 8, 8, 8, 2},
        {"grey's own cell, the first of two greys", 16, 16, 16, 2},
        {"centre 188 is nearer grey", 23, 23, 23, 2},
        {"centre 196 is nearer white", 24, 24, 24, 3},
        {"red", 31, 0, 0, 4},
        {"green is not 254 but grey", 0, 31, 0, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((*inversetable)[cell(c.red5, c.green5, c.blue5)], c.index);
    }
    // Makes the current depth eight bits, without which colourtopixel would not go through the
    // table.
    TestWindow window(1, 1, 8);
    (*inversetable)[cell(31, 31, 31)] = 77;
    // 77 was planted in the last cell, while the palette's own answer for white is 3, so getting
    // 77 proves that the table was read. 0xF8 and 0xFF both give 31 after >> 3 and share that
    // cell.
    EXPECT_EQ(colourtopixel(0xF8F8F8), 77) << "an 8-bit colour is read from the table by its top five bits";
    EXPECT_EQ(colourtopixel(0xFFFFFF), 77);
    // Freeing also sets the pointer to null, which is what sends colourtopixel back to searching
    // the palette.
    freeinversetable();
    EXPECT_EQ(inversetable, nullptr);
    EXPECT_EQ(colourtopixel(0xFFFFFF), 3) << "without a table, the nearest colour";
}

// Over a palette of random colours, one of them twice: every cell holds the chosen entry nearest its centre, searched
// here entry by entry with the lowest index winning a tie, and never entry 254 or 255.
TEST(InverseTable, EveryCellHoldsTheEntryThatASearchOfAllEntriesFinds) {
    StartedMemory memory;
    CleanGraphics graphics;
    // A fixed seed gives the same palette on each run, so a failing cell can be reproduced.
    std::mt19937 random(7);
    // The mask also clears the alpha byte, and the inverse table must be built from the three
    // components alone.
    for (uint32_t& entry : libpalette) entry = random() & 0xFEFEFE;
    libpalette[200] = libpalette[100];
    // These two are the exact centres of the first and last cells: 8 x 0 + 4 = 0x04 and 8 x 31 + 4
    // = 0xFC. At distance 0 they would win there if they could be chosen.
    libpalette[254] = 0x040404;
    libpalette[255] = 0xFCFCFC;
    const auto nearestOfAll = [](int red, int green, int blue) {
        uint32_t best = std::numeric_limits<uint32_t>::max();
        int found = 0;
        // Stops before 254, matching the entries that may be chosen by default.
        for (int index = 0; index < 254; ++index) {
            const uint32_t entry = libpalette[index];
            const int dr = static_cast<int>(entry >> 16 & 0xFF) - red;
            const int dg = static_cast<int>(entry >> 8 & 0xFF) - green;
            const int db = static_cast<int>(entry & 0xFF) - blue;
            const auto distance = static_cast<uint32_t>(dr * dr + dg * dg + db * db);
            // Strictly less, so the first of two equal entries stays. The start is the largest
            // 32-bit value, far above the greatest distance of 195075, so a candidate is found for
            // every cell.
            if (distance < best) {
                best = distance;
                found = index;
            }
        }
        return found;
    };
    ASSERT_TRUE(makeinversetable());
    for (int red5 = 0; red5 < 32; ++red5) {
        for (int green5 = 0; green5 < 32; ++green5) {
            for (int blue5 = 0; blue5 < 32; ++blue5) {
                const uint8_t index = (*inversetable)[cell(red5, green5, blue5)];
                // An assertion instead of an expectation: the test stops at the first wrong cell
                // and does not print up to 32768 of them.
                ASSERT_EQ(index, nearestOfAll(red5 * 8 + 4, green5 * 8 + 4, blue5 * 8 + 4))
                    << red5 << ", " << green5 << ", " << blue5;
                // Entry 200 repeats entry 100, so a search that let the later of two equals win
                // would show it.
                ASSERT_NE(index, 200) << "the first of two equal entries";
            }
        }
    }
    freeinversetable();
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(InverseTable, NewTablesAreNotMadeCurrent) {
    StartedMemory memory;
    CleanGraphics graphics;
    VgaPalette vga{};
    setVga(vga, 1, 63, 0, 0);
    InverseTable* fromVga = vgainversetable(vga);
    ASSERT_NE(fromVga, nullptr);
    EXPECT_EQ(inversetable, nullptr);
    // VGA red 63 has to be widened to 255 first. The blue cell's centre (4, 4, 252) is then nearer
    // to black than to red, and gets index 0.
    EXPECT_EQ((*fromVga)[cell(31, 0, 0)], 1);
    EXPECT_EQ((*fromVga)[cell(0, 0, 31)], 0);
    // The same 768-byte type, now holding components of 0 to 255: the full blue is 255, not 63.
    VgaPalette rgb{};
    setVga(rgb, 2, 0, 0, 255);
    InverseTable* fromRgb = rgbinversetable(rgb);
    ASSERT_NE(fromRgb, nullptr);
    EXPECT_EQ((*fromRgb)[cell(0, 0, 31)], 2);
    EXPECT_EQ((*fromRgb)[cell(31, 0, 0)], 0);
    std::array<uint32_t, kPaletteSize> words{};
    // The other words are 0, black with alpha 0, and can still be chosen; entry 3 wins its cell by
    // colour alone.
    words[3] = 0xFF00FF00;
    InverseTable* fromWords = tgainversetable(words);
    ASSERT_NE(fromWords, nullptr);
    EXPECT_EQ((*fromWords)[cell(0, 31, 0)], 3);
    EXPECT_STREQ(memblockname(fromWords), "inversetbl");
    // These tables belong to the caller: none of them became the current one, so each is purged by
    // its own address.
    purgememadr(fromVga);
    purgememadr(fromRgb);
    purgememadr(fromWords);
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(InverseTable, WithoutRoomForItsWorkAreaGivesNoneAndKeepsNothing) {
    // The cell index runs to 32767, so a table takes at least 32768 bytes. 0x4000 is 16384, too
    // few; 0x12000 is 73728, enough for the table but not for the work area besides.
    for (const int32_t size : {0x4000, 0x12000}) {  // no room for the table; room for it but not its work area
        SCOPED_TRACE(size);
        StartedMemory memory(size);
        CleanGraphics graphics;
        RecordedReports reports;
        std::array<uint32_t, kPaletteSize> words{};
        EXPECT_EQ(tgainversetable(words), nullptr);
        // Failing must leave the current table null, so that callers still see that there is none.
        EXPECT_FALSE(makeinversetable());
        EXPECT_EQ(inversetable, nullptr);
        // In the larger memory the table itself was reserved before the work area failed, and it
        // has to be given back.
        EXPECT_TRUE(memory.everyBlockWasPurged());
        EXPECT_TRUE(reports.empty()) << "the memory report is off while the table is reserved: "
                                     << testing::PrintToString(reports.texts());
    }
}

TEST(BuildRemap, FindsTheNearestChosenEntryOfTheScaledColour) {
    StartedMemory memory;
    CleanGraphics graphics;
    VgaPalette vga{};
    // Entries 2 and 3 are twins, and so are 5 and 254. Entries 7 and up, apart from 254, stay
    // black like entry 0, so ties and barred entries both occur without extra palettes.
    setVga(vga, 1, 63, 63, 63);
    setVga(vga, 2, 32, 32, 32);
    setVga(vga, 3, 32, 32, 32);
    setVga(vga, 4, 50, 0, 0);
    setVga(vga, 5, 16, 16, 16);
    setVga(vga, 6, 1, 1, 1);
    setVga(vga, 254, 16, 16, 16);
    RemapTable table{};
    RemapTable& result = buildscaleremap(0x10000, vga, table);
    // The result is a reference to the caller's own table, not a new one.
    EXPECT_EQ(&result, &table);
    constexpr struct {
        const char* name;
        int index;
        uint8_t remapped;
    } kUnscaled[] = {
        {"white is itself", 1, 1},
        {"the first grey is itself", 2, 2},
        {"the second grey is the first", 3, 2},
        {"red", 4, 4},
        {"black", 0, 0},
        {"another black is the first", 7, 0},
        {"254's colour is entry 5, not 254", 254, 5},
        {"255 is black", 255, 0},
    };
    for (const auto& c : kUnscaled) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table[c.index], c.remapped);
    }
    // Each component is scaled by its own factor and rounded by bit 15, then held at 63. Where the three factors are
    // one, buildscaleremap must give the same entry.
    constexpr struct {
        const char* name;
        int32_t red, green, blue;  // factors
        int index;
        uint8_t remapped;
    } kScaled[] = {
        {"half of 63 rounds up to 32", 0x8000, 0x8000, 0x8000, 1, 2},
        {"half of 32 is 16", 0x8000, 0x8000, 0x8000, 2, 5},
        {"half of 1 rounds up to 1", 0x8000, 0x8000, 0x8000, 6, 6},
        {"just under a half of 1 rounds down to 0", 0x7FFF, 0x7FFF, 0x7FFF, 6, 0},
        {"a quarter of 63 rounds up to 16", 0x4000, 0x4000, 0x4000, 1, 5},
        {"twice 32 stops at 63", 0x20000, 0x20000, 0x20000, 2, 1},
        // Unheld, 252 would be further than the starting best of 9999 from every entry.
        {"four times 63 is held at 63", 0x40000, 0x40000, 0x40000, 1, 1},
        {"80% of 63 is 50, nearer 63 than 32", 0xCCCC, 0xCCCC, 0xCCCC, 1, 1},
        // (63, 0, 63) is 4307 from red (50, 0, 0) and 5955 from grey 32, its nearest others.
        {"no green leaves white's red and blue", 0x10000, 0, 0x10000, 1, 4},
        {"no green leaves red as it is", 0x10000, 0, 0x10000, 4, 4},
        {"no red takes red away", 0, 0x10000, 0x10000, 4, 0},
    };
    for (const auto& c : kScaled) {
        SCOPED_TRACE(c.name);
        RemapTable scaled{};
        buildremap(c.red, c.green, c.blue, vga, scaled);
        EXPECT_EQ(scaled[c.index], c.remapped);
        // A single factor for all axes must match three equal ones, so these rows also run through
        // the shorter call.
        if (c.red == c.green && c.green == c.blue) {
            RemapTable same{};
            buildscaleremap(c.red, vga, same);
            EXPECT_EQ(same[c.index], c.remapped) << "by buildscaleremap";
        }
    }
}

TEST(BuildRemap, WeighsGreenThreeRedTwoBlueOne) {
    StartedMemory memory;
    CleanGraphics graphics;
    VgaPalette vga{};
    // Entry 20 is (10, 30, 30), and each candidate differs from it in one component. Plain squares
    // would pick entry 12 with 9; with the weights, blue's 25 beats green's 27 and red's 32, so
    // entry 11 wins.
    setVga(vga, 10, 14, 30, 30);  // red off by 4: 2 x 16 = 32 (plainly 16)
    setVga(vga, 11, 10, 30, 35);  // blue off by 5: 25 (plainly 25)
    setVga(vga, 12, 10, 33, 30);  // green off by 3: 27 (plainly 9)
    setVga(vga, 20, 10, 30, 30);
    // Leaves out entry 20, which would otherwise match itself at distance 0 and hide the weights.
    RemapTable chosen = onlyChosen({10, 11, 12});
    setremapflags(nullptr, &chosen);
    RemapTable table{};
    buildremap(0x10000, 0x10000, 0x10000, vga, table);
    EXPECT_EQ(table[20], 11);
    // One factor an axis: red to 0 leaves (0, 30, 30), where only green and blue count.
    setVga(vga, 13, 0, 30, 31);
    chosen = onlyChosen({10, 11, 12, 13});
    setremapflags(nullptr, &chosen);
    // The scaled colour is (0, 30, 30). Entry 13 is 1 away; the others still carry their red and
    // come to 392, 225 and 227.
    buildremap(0, 0x10000, 0x10000, vga, table);
    EXPECT_EQ(table[20], 13);
}

TEST(BuildRemap, TakesOnlyAnEntryNearerThanTheStartingBest) {
    // The search starts from a best of 9999 and keeps an entry only when it is strictly nearer.
    constexpr struct {
        // Entry 20 is black, so a candidate's distance is the weighted sum of its own squares. The
        // two cases lie one apart on either side of the limit, and reaching 9999 exactly is not
        // enough.
        const char* name;
        uint8_t red, green, blue;
        bool taken;
    } kCases[] = {
        {"2 x 25 x 25 + 3 x 54 x 54 = 9998", 25, 54, 0, true},
        {"2 x 9 x 9 + 3 x 54 x 54 + 33 x 33 = 9999", 9, 54, 33, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        VgaPalette vga{};
        setVga(vga, 10, c.red, c.green, c.blue);
        // With one candidate allowed, a result other than 10 means that it was turned down for its
        // distance, not beaten by another entry.
        const RemapTable chosen = onlyChosen({10});
        setremapflags(nullptr, &chosen);
        RemapTable table{};
        buildremap(0x10000, 0x10000, 0x10000, vga, table);
        EXPECT_EQ(table[20] == 10, c.taken) << "entry 20 is black";
    }
}

TEST(BuildRemap, RewritesOnlyTheFlaggedEntries) {
    StartedMemory memory;
    CleanGraphics graphics;
    VgaPalette vga{};
    setVga(vga, 1, 63, 63, 63);
    RemapTable table;
    // 0x77 is a marker that the search would not produce here, so an entry still holding it was
    // not rewritten.
    table.fill(0x77);
    const RemapTable remapOnlyOne = onlyChosen({1});
    // The first pointer sets which entries of the table are rewritten; the null second one leaves
    // the choice of colours as it was.
    setremapflags(&remapOnlyOne, nullptr);
    buildscaleremap(0x10000, vga, table);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(table[0], 0x77);
    EXPECT_EQ(table[2], 0x77);
}

TEST(InverseTable, SkipsTheEntriesThatMayNotBeChosenAsTheSearchDoes) {
    StartedMemory memory;
    CleanGraphics graphics;
    const ArgbPalette palette = blackBut({{1, 0xFF808080}, {7, 0xFFFF0000}, {254, 0xFFFF0000}});
    RemapTable choiceFlags;
    // Allows all entries, 254 and 255 included, and then hides entry 7. The palette holds the same
    // red at 7 and 254, so the answer tells which of the two was available.
    choiceFlags.fill(1);
    choiceFlags[7] = 0;
    setremapflags(nullptr, &choiceFlags);
    // nearestcolour searches the library palette, while tgainversetable takes its palette as an
    // argument, so both must be given the same colours for the comparison.
    libpalette = palette;
    // red to grey: 127^2 + 128^2 + 128^2 = 48897; to black: 65025; entry 254 may be chosen now
    EXPECT_EQ(nearestcolour(0xFF0000), 254);
    InverseTable* table = tgainversetable(palette);
    ASSERT_NE(table, nullptr);
    // The cell's centre (252, 4, 4) is 9 + 16 + 16 = 41 from red. Taking 254 and not 7 shows that
    // the table follows the same choice flags as the search.
    EXPECT_EQ((*table)[cell(31, 0, 0)], 254);
    purgememadr(table);
    choiceFlags[254] = 0;
    // The changed flags are handed over again before the next search.
    setremapflags(nullptr, &choiceFlags);
    EXPECT_EQ(nearestcolour(0xFF0000), 1) << "with both reds hidden, the grey";
}

TEST(BuildRemap, KeepsEntriesThatMayNotBeRewrittenAndHidesThoseThatMayNotBeChosen) {
    StartedMemory memory;
    CleanGraphics graphics;
    VgaPalette palette{};
    // Entries 1 and 2 are equal. When 1 is hidden, its twin is at distance 0 and the answer is
    // certain.
    setVga(palette, 1, 20, 20, 20);
    setVga(palette, 2, 20, 20, 20);
    setVga(palette, 3, 40, 40, 40);
    RemapTable remapFlags;
    remapFlags.fill(1);
    remapFlags[3] = 0;
    RemapTable choiceFlags;
    choiceFlags.fill(1);
    choiceFlags[254] = 0;
    choiceFlags[255] = 0;
    choiceFlags[1] = 0;
    // The two sets are independent: entry 3 may be chosen but keeps its byte in the table, and
    // entry 1 may not be chosen but is still rewritten.
    setremapflags(&remapFlags, &choiceFlags);
    RemapTable table;
    table.fill(0x99);
    buildscaleremap(0x10000, palette, table);
    EXPECT_EQ(table[3], 0x99) << "an entry that may not be rewritten keeps its byte";
    EXPECT_EQ(table[1], 2) << "an entry that may not be chosen gives way to its twin";
    EXPECT_EQ(table[2], 2);
    EXPECT_EQ(table[0], 0);

    setremapflags(nullptr, nullptr);  // keeps both sets
    // The table is marked afresh, so the second result cannot be left over from the first; the
    // same outcome shows that both sets of flags outlived the null call.
    table.fill(0x99);
    buildscaleremap(0x10000, palette, table);
    EXPECT_EQ(table[3], 0x99);
    EXPECT_EQ(table[1], 2);
}

TEST(RemapTables, CopyInAndOutAndTranslateBytes) {
    StartedMemory memory;
    CleanGraphics graphics;
    RemapTable reversed;
    // Entry i holds 255 - i, which differs from i for every byte, so a translated byte always
    // shows as changed.
    for (int i = 0; i < 256; ++i) reversed[i] = static_cast<uint8_t>(255 - i);
    setshadetable(reversed);
    const uint8_t three[] = {1, 2, 3};
    // Covers entries 10 to 12. Entries 9 and 13 must keep their reversed values, 255 - 9 = 246 and
    // 255 - 13 = 242.
    setshadeentries(10, 3, three);
    RemapTable out{};
    getshadetable(out);
    EXPECT_EQ(out[9], 246);
    EXPECT_EQ(out[10], 1);
    EXPECT_EQ(out[12], 3);
    EXPECT_EQ(out[13], 242);
    settranslatetable(reversed);
    // A count of 1 uses just the first of the three bytes: entry 0 becomes 1, and entry 1 keeps
    // 254.
    settranslateentries(0, 1, three);
    gettranslatetable(out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 254);
    uint8_t bytes[] = {0, 1, 2, 255};
    // Works in place: each byte is replaced by the table entry that it indexes.
    translatebytes(bytes, reversed);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 254);
    EXPECT_EQ(bytes[2], 253);
    EXPECT_EQ(bytes[3], 0);
    // The fifth byte lies outside the span and would turn into 255 if the count were overrun.
    std::vector<uint8_t> counted = {0, 1, 254, 255, 0};
    translatebytes(std::span(counted).first(4), reversed);
    EXPECT_EQ(counted, (std::vector<uint8_t>{255, 254, 1, 0, 0})) << "only the bytes counted change";
}

// The remap tables take only the entries that fit, and none before the first.
TEST(RemapTables, EntriesStayWithinTheirTable) {
    StartedMemory memory;
    CleanGraphics graphics;
    const std::array<uint8_t, 10> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Entries 250 to 255 take the first six bytes, and the other four are dropped.
    setshadeentries(250, 10, bytes);
    // This range would reach entry 0 with its second byte, yet entry 0 is expected to stay 0: a
    // start below 0 drops the whole call and not just the part outside the table. The call below
    // that starts at -2 and would also reach entry 0 is expected to do the same.
    setshadeentries(-1, 2, bytes);
    settranslateentries(256, 1, bytes);
    settranslateentries(-2, 3, bytes);
    RemapTable expected{};
    std::copy_n(bytes.begin(), 6, expected.begin() + 250);
    EXPECT_EQ(shadetable, expected);
    EXPECT_EQ(translatetable, RemapTable{});
}

TEST(RadixSort, PutsTheLargestLowKeyFirstKeepingTies) {
    const struct {
        const char* name;
        std::vector<uint32_t> items, sorted;
        // The scratch area may be longer than the items, and the sort must go by the number of
        // items, not by the scratch.
        size_t spareScratch = 0;  // scratch words beyond the count, left unused
    } kCases[] = {
        {"equal keys keep their order", {0x00005, 0x10009, 0x20005}, {0x10009, 0x00005, 0x20005}},
        {"bits above 15 are not read", {0x10005, 0x20005, 0x30005}, {0x10005, 0x20005, 0x30005}},
        {"the high byte of the key counts first", {0x00FF, 0x0100, 0xFFFF, 0x0000}, {0xFFFF, 0x0100, 0x00FF, 0x0000}},
        {"one item", {0x1234}, {0x1234}},
        {"six keys with ties, and scratch to spare",
         {0x90005, 0x00900, 0x10005, 0x2FFFF, 0x00009, 0x50005},
         {0x2FFFF, 0x00900, 0x00009, 0x90005, 0x10005, 0x50005},
         3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Sorted in place, so each case works on its own copy of the constant input.
        std::vector<uint32_t> items = c.items;
        std::vector<uint32_t> scratch(items.size() + c.spareScratch);
        radixsort16(items, scratch);
        // In the six-key case 0x90005, 0x10005 and 0x50005 share the key 5. They must come out in
        // that order, although their upper halves are not in order.
        EXPECT_EQ(items, c.sorted);
    }
}

TEST(WindowState, RestoresTheSavedWindowQuietly) {
    StartedMemory memory;
    CleanGraphics graphics;
    // Made before the other window, which therefore ends up as the current one when the state is
    // saved.
    TestWindow second(3, 3, 8);
    TestWindow first(5, 2, 8);
    // Narrows the clip after the window was made, so the saved copy can be told from the window as
    // it was created.
    setcliprect(1, 0, 4, 2);
    const WindowState saved = getwindowstate();
    EXPECT_EQ(saved.current.width, 5);
    EXPECT_EQ(saved.current.minx, 1) << "the copy is of the current window as it is now";
    // Moves to the other window, so that the restore has something to undo.
    setcurrentwindow(&second.record());
    EXPECT_EQ(currentwindow.width, 3);
    EXPECT_TRUE(setwindowstate(saved));
    EXPECT_EQ(currentwindow.width, 5);
    // The restored record points at the same pixels as before; they are not copied with the state.
    EXPECT_EQ(currentwindow.base, first.record().base);
    EXPECT_TRUE(errorreporting) << "the report switch is put back";
}
