// Recolours pictures from one palette to another, entry for entry, and keeps three switches of the presentation.
// Colours are 0xAARRGGBB. Main thread only.
#pragma once

#include <span>

#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"

struct ColourTransfer {
    ArgbPalette from{};
    ArgbPalette to{};
    bool on = false;
    std::array<bool, 3> switches = {false, true, false};
};

inline ColourTransfer colourtransfer;

void R3DPALX_init();
bool R3DPALX_switcha();
bool R3DPALX_switchb();
bool R3DPALX_switchc();
bool R3DPALX_switchor(bool value);

uint8_t R3DPALX_nearest(const ArgbPalette& palette, uint32_t colour);
void R3DPALX_transfer(const ArgbPalette& to, const ArgbPalette& from, std::span<const uint32_t> colours,
                      std::span<uint32_t> out);
void R3DPALX_transferbank(ShapeFile* file, const ArgbPalette& from, const ArgbPalette& to, bool firstOnly);
void R3DPALX_transfershape(ShapeRecord& shape, const ArgbPalette& from, const ArgbPalette& to);
// Through `colourtransfer`, when that is on.
uint32_t R3DPALX_transfercolour(uint32_t colour);
