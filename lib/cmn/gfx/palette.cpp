/*
 * Holds the shared palette and converts colours between ARGB words, byte triples, VGA triples and
 * the pixel values of `currentwindow`. The setters cut the requested range to the palette, write
 * `libpalette` and then pass the same range to `applypalette`. The array conversions share two
 * loops, one for each direction, which take the scaling of a component as a parameter.
 * `colourtopixel` and `getargb` choose their format by the window's depth at the time of the call.
 */
#include "lib/cmn/gfx/palette.h"

#include <algorithm>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/win/gfx/display.h"

ArgbPalette libpalette;

namespace {

uint32_t unchanged(uint32_t component) {
    return component;
}

// Adding about half the divisor rounds to nearest: 32 gives 8192 / 63 = 130, and 63 gives 255.
// Components must be within 0..63, since 64 would give 259, which a byte keeps as 3.
uint32_t vgaToByte(uint32_t component) {
    return (component * 255 + 32) / kVgaMaximum;
}

// Rounds to nearest as well, so a VGA value survives the trip to a byte and back: 32 becomes 130,
// then 8318 / 255 = 32.
uint32_t byteToVga(uint32_t component) {
    return (component * kVgaMaximum + 128) / 255;
}

template <typename Scale>
void triplesToWords(int count, std::span<const uint8_t> triples, std::span<uint32_t> words, Scale scale) {
    for (int entry = 0; entry < count; ++entry) {
        const auto triple = triples.subspan(3 * entry, 3);
        words[entry] = makeArgb(255, scale(triple[0]), scale(triple[1]), scale(triple[2]));
    }
}

template <typename Scale>
void wordsToTriples(int count, std::span<const uint32_t> words, std::span<uint8_t> triples, Scale scale) {
    for (int entry = 0; entry < count; ++entry) {
        const uint32_t word = words[entry];
        triples[3 * entry] = static_cast<uint8_t>(scale(argbRed(word)));
        triples[3 * entry + 1] = static_cast<uint8_t>(scale(argbGreen(word)));
        triples[3 * entry + 2] = static_cast<uint8_t>(scale(argbBlue(word)));
    }
}

// The index counts from the start of `words`, so a conversion too short to reach the transparent
// entry leaves every alpha as it was.
void clearTransparentAlpha(int count, std::span<uint32_t> words) {
    if (count > kTransparentIndex) words[kTransparentIndex] &= ~kOpaqueAlpha;
}

// As much of the range as the palette has.
std::span<uint32_t> paletteEntries(int first, int count) {
    // An empty result makes the callers copy nothing.
    if (first < 0 || first >= kPaletteSize) return {};
    // A range that runs past the end is shortened: first 250 with count 10 yields 6 entries.
    return std::span(libpalette).subspan(first, std::clamp(count, 0, kPaletteSize - first));
}

int countOf(std::span<uint32_t> entries) {
    return static_cast<int>(entries.size());
}

}  // namespace

// Every entry set here is opaque, the transparent index included, because `expandrgbpalette`
// doesn't clear its alpha.
void setrgbpalette(int first, int count, std::span<const uint8_t> triples) {
    const std::span<uint32_t> entries = paletteEntries(first, count);
    expandrgbpalette(triples, entries, countOf(entries));
    applypalette(nullptr, first, countOf(entries));
}

void setargbpalette(int first, int count, std::span<const uint32_t> words) {
    const std::span<uint32_t> entries = paletteEntries(first, count);
    // Alpha is stored as given. The source needs to hold only the shortened range.
    std::ranges::copy(words.first(entries.size()), entries.begin());
    applypalette(nullptr, first, countOf(entries));
}

void vgapalette(int first, int count, std::span<const uint8_t> triples) {
    const std::span<uint32_t> entries = paletteEntries(first, count);
    triplesToWords(countOf(entries), triples, entries, [](uint32_t component) {
        // Without the limit, 64 would widen to 260 and wrap to 4.
        component = std::min<uint32_t>(component, kVgaMaximum);
        // Repeats the top two bits at the bottom, so 63 reaches 255. The result can differ by one
        // from `vgaToByte`: 12 gives 48 here and 49 there.
        return (component << 2) + (component >> 4);
    });
    applypalette(nullptr, first, countOf(entries));
}

void getrgbpalette(int first, int count, std::span<uint8_t> triples) {
    const std::span<uint32_t> entries = paletteEntries(first, count);
    argbtorgb(countOf(entries), entries, triples);
}

void getargbpalette(int first, int count, std::span<uint32_t> words) {
    std::ranges::copy(paletteEntries(first, count), words.begin());
}

void getvgapalette(int, int, std::span<uint8_t>) {
    abortmessage("getvgapalette - STOP USING VGA PALETTES, THEY`VE BEEN OBSOLETE FOR 5 YEARS!\n");
}

RgbPalette defaultRgbPalette() {
    constexpr int kCubeSide = 6;
    constexpr int kCubeStep = 255 / (kCubeSide - 1);
    constexpr int kCubeSize = kCubeSide * kCubeSide * kCubeSide;
    constexpr int kGreys = kShadeIndex - kCubeSize;
    ArgbPalette words{};
    for (int entry = 0; entry < kCubeSize; ++entry) {
        // Red changes slowest and blue fastest. Entry 100 splits into 2, 4, 4 and becomes red 102,
        // green 204, blue 204; entry 0 is black and entry 215 white.
        words[entry] = makeArgb(255, entry / (kCubeSide * kCubeSide) * kCubeStep,
                                entry / kCubeSide % kCubeSide * kCubeStep, entry % kCubeSide * kCubeStep);
    }
    // Dividing by one more than the number of greys leaves out black and white, which the cube
    // already has. Multiplying by 0x010101 copies the level into all three channels. Entries from
    // `kShadeIndex` up stay black.
    for (int grey = 0; grey < kGreys; ++grey) words[kCubeSize + grey] = (grey + 1) * 255 / (kGreys + 1) * 0x010101;
    RgbPalette triples;
    argbtorgb(kPaletteSize, words, triples);
    return triples;
}

uint32_t colourtopixel(uint32_t colour) {
    const int depth = currentwindow.bpp;
    if (depth <= 8) return paletteIndexOf(colour);
    // Only a colour word of exactly 0 stays 0. Black with alpha, 0xFF000000, becomes 0x8000, so
    // the two remain distinct.
    if (depth == 15) return colour == 0 ? 0 : Layout555::kPresentBit | Layout555::pack(colour);
    if (depth == 16) return Layout565::pack(colour);
    return depth >= 24 ? colour : 0;
}

uint32_t getargb(uint32_t pixel) {
    const int depth = currentwindow.bpp;
    if (depth == 24 || depth == 32) return pixel;
    if (depth == 15 || depth == 16) {
        if (pixel > UINT16_MAX) {
            abortmessage(
                "getargb - INVALID %d BIT COLOUR.\nCURRENT WINDOW BPP %d. REQUESTED ARGB FOR COLOUR %d ($%x).\n", depth,
                depth, pixel, pixel);
        }
        if (depth == 16) return rgb565toargb(static_cast<uint16_t>(pixel));
        // The present bit alone decides the alpha: 0x8000 gives opaque black, while 0x7FFF gives
        // 0x00F8F8F8 with alpha 0.
        return (pixel & Layout555::kPresentBit ? kOpaqueAlpha : 0) | Layout555::unpack(pixel);
    }
    if (pixel < kPaletteSize) return libpalette[pixel];
    abortmessage("getargb - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP %d. REQUESTED ARGB FOR COLOUR INDEX %d ($%x).\n",
                 depth, pixel, pixel);
    return 0;
}

// Reads and writes 3 * `count` bytes, one for one, so it can convert a buffer in place.
void vgatorgb(int count, std::span<const uint8_t> source, std::span<uint8_t> destination) {
    std::ranges::transform(source.first(3 * count), destination.begin(), vgaToByte);
}

void vgatoargb(int count, std::span<const uint8_t> source, std::span<uint32_t> destination) {
    triplesToWords(count, source, destination, vgaToByte);
    clearTransparentAlpha(count, destination);
}

void rgbtovga(int count, std::span<const uint8_t> source, std::span<uint8_t> destination) {
    std::ranges::transform(source.first(3 * count), destination.begin(), byteToVga);
}

// Differs from `expandrgbpalette` only in clearing the alpha of the transparent entry.
void rgbtoargb(int count, std::span<const uint8_t> source, std::span<uint32_t> destination) {
    expandrgbpalette(source, destination, count);
    clearTransparentAlpha(count, destination);
}

void argbtovga(int count, std::span<const uint32_t> source, std::span<uint8_t> destination) {
    wordsToTriples(count, source, destination, byteToVga);
}

// Alpha is dropped, so converting back can't restore it.
void argbtorgb(int count, std::span<const uint32_t> source, std::span<uint8_t> destination) {
    wordsToTriples(count, source, destination, unchanged);
}

void expandrgbpalette(std::span<const uint8_t> triples, std::span<uint32_t> words, int count) {
    triplesToWords(count, triples, words, unchanged);
}
