// The library's 256-colour palette and the conversions between colours and pixel values. Colours are ARGB words
// 0xAARRGGBB, RGB byte triples, or VGA triples of 0..63. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/cmn/gfx/shape_format.h"

inline constexpr int kVgaMaximum = 63;

using ArgbPalette = std::array<uint32_t, kPaletteSize>;
using RgbPalette = std::array<uint8_t, kPaletteSize * 3>;

// What every 8-bit lookup reads. Writing it directly leaves the display's palette as it is.
extern ArgbPalette libpalette;

// Each sets entries first..first+count-1 from the start of the source, and shows them on an 8-bit display.
void setrgbpalette(int first, int count, std::span<const uint8_t> triples);
void setargbpalette(int first, int count, std::span<const uint32_t> words);
void vgapalette(int first, int count, std::span<const uint8_t> triples);

void getrgbpalette(int first, int count, std::span<uint8_t> triples);
void getargbpalette(int first, int count, std::span<uint32_t> words);
void getvgapalette(int first, int count, std::span<uint8_t> triples);  // always refused

// Black, a colour cube and greys.
RgbPalette defaultRgbPalette();

// Between 0xRRGGBB and a pixel value of the current window.
uint32_t colourtopixel(uint32_t colour);
uint32_t getargb(uint32_t pixel);

// The "to ARGB" forms give alpha 255, except 0 for the 256th entry.
void vgatorgb(int count, std::span<const uint8_t> source, std::span<uint8_t> destination);
void vgatoargb(int count, std::span<const uint8_t> source, std::span<uint32_t> destination);
void rgbtovga(int count, std::span<const uint8_t> source, std::span<uint8_t> destination);
void rgbtoargb(int count, std::span<const uint8_t> source, std::span<uint32_t> destination);
void argbtovga(int count, std::span<const uint32_t> source, std::span<uint8_t> destination);
void argbtorgb(int count, std::span<const uint32_t> source, std::span<uint8_t> destination);
void expandrgbpalette(std::span<const uint8_t> triples, std::span<uint32_t> words, int count);  // all opaque
