// Turns the program's texels and colour tables into the forms that the PowerVR library reads.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/glavn/driver_records.h"

// Twiddles a square of 565, 555 or 4444 texels into `staging`, as 555 or as 4444 with its alpha inverted. With `mips`
// it also makes every smaller level.
void stageTexels(const void* rows, PixelFormatCode format, int sideLog2, bool mips, std::span<uint16_t> staging);

// 4444 entries for an ARGB table, else 555.
std::array<uint16_t, 256> convertClut(const void* clut, ClutFormat format);
