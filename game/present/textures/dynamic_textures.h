// Stands between the game and a driver that may have too little texture memory. While it is on it keeps every
// texture's pixels itself, and textures of one size and format take turns in the driver's, the least recently used
// giving way. While it is off, create, load, select and release go straight to the driver. Main thread only.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/shell/video/host.h"
#include "lib/cmn/gfx/shape.h"

// Either may be null, to keep what the texture has. A palette is 256 words of four bytes.
void DTEX_load(DriverTexture* texture, const void* pixels, const void* palette);
// Null draws untextured.
void DTEX_select(DriverTexture* texture);
// Every handle becomes invalid.
void DTEX_release();
// Empties the driver; the textures and their pixels stay.
void DTEX_evictall();

void DTEX_demote(DriverTexture* texture);
void DTEX_markdirty(DriverTexture* texture);

struct DynTextureInfo {
    int32_t number = 0;
    ShapeRecord* shape = nullptr;
    uint8_t* pixels = nullptr;
    uint8_t* palette = nullptr;
    PixelFormatCode format = PixelFormatCode::None;
    PixelFormatCode requestedFormat = PixelFormatCode::None;
};
std::optional<DynTextureInfo> DTEX_info(DriverTexture* texture);

struct DynTextureNotice {
    int32_t width = 0;
    PixelFormatCode requestedFormat = PixelFormatCode::None;
    std::string_view name;
};
// `outgoing` is null when the driver had room.
using DynTextureHook = void (*)(const DynTextureNotice* incoming, const DynTextureNotice* outgoing);
void DTEX_sethook(DynTextureHook hook);

// The formats to try, best first, when `requested` is asked for.
void DTEX_setpreference(PixelFormatCode requested, std::span<const PixelFormatCode> candidates);
void DTEX_setpalettepreference(bool keepPalettes);
// To the debug output.
void DTEX_dump();

// The address space for the pixels. It is reserved at the first allocation unless this comes first.
bool DTEX_poolinit(size_t size);
void DTEX_poolfree();
