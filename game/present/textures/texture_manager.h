// The match's pictures by name. A slot is a page of cells, each one driver texture, on which shapes lie at their own
// stored positions: create it, add shapes, lay it out, upload it. In software nothing is uploaded and an entry just
// stands for its shape. Shapes stay their owners' and must outlive the slot. Main thread only.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "game/present/pipeline/object.h"
#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/palette.h"

constexpr int32_t kMaxTextureSlots = 150;
constexpr int32_t kMaxTextureEntries = 550;
// Every function takes it for a slot that holds nothing.
constexpr int32_t kNoTextureSlot = -1;
constexpr int32_t kDetachedTextureGroup = -1;

// The corners of an uploaded entry.
enum TextureCorner { CornerBottomRight = 0, CornerBottomLeft = 1, CornerTopLeft = 2, CornerTopRight = 3 };

struct TextureEntry {
    TextureName name;
    ShapeRecord* shape = nullptr;
    DriverTexture* texture = nullptr;
    TextureCorners corners = {{0, 1, 1, 0}, {0, 0, 1, 1}};
    int32_t slot = kNoTextureSlot;
    int32_t group = 0;
    int32_t x = 0;  // on the slot's page
    int32_t y = 0;
};

struct TextureSlotOptions {
    int32_t width = 256;  // of a cell; 0 in either means 256 x 256
    int32_t height = 256;
    bool alpha = false;
    bool direct = false;  // each cell takes the first shape's pixels as they are, with its mip levels
    int32_t bits = 8;     // 8, 15 or 16; 8 becomes 16 with alpha, and on a card without palettes
    bool halve = false;
};

// The slots to search, as an argument: one slot, a list in braces, or an array.
struct TextureSlotList {
    TextureSlotList() = default;
    TextureSlotList(const int32_t& slot) : slots(&slot, 1) {}
    TextureSlotList(std::initializer_list<int32_t> list) : slots(list.begin(), list.size()) {}
    TextureSlotList(std::span<const int32_t> list) : slots(list) {}
    template <size_t Count>
    TextureSlotList(const std::array<int32_t, Count>& list) : slots(list) {}

    std::span<const int32_t> slots;
};

// For the start and the end of a match.
void R3DTEX_reset();
void R3DTEX_free();
void R3DTEX_freewindows();

// A full table is reported; the result is then kNoTextureSlot or null.
int32_t R3DTEX_create(std::string_view name, const TextureSlotOptions& options);
TextureEntry* R3DTEX_addshape(int32_t slot, int32_t group, std::string_view name, ShapeRecord& shape);
void R3DTEX_addbank(int32_t slot, int32_t group, ShapeFile* file);
void R3DTEX_addbankcell(int32_t slot, int32_t group, ShapeFile* file, int32_t column, int32_t row);
// False when the slot has no shape of that group.
bool R3DTEX_layout(int32_t index, int32_t group = 0);
// May be repeated when the shapes have changed.
void R3DTEX_upload(int32_t index, int32_t group = 0);
// All four steps for a whole file.
int32_t R3DTEX_make(std::string_view name, ShapeFile* file, const TextureSlotOptions& options);
// A slot with textures of its own made from the source's shapes, and uploaded whenever the source is.
int32_t R3DTEX_clone(int32_t slot);

// The setters take effect at the next upload.
using TexturePrebuildHook = void (*)(int32_t slot, int32_t group);
void R3DTEX_setprebuild(int32_t slot, TexturePrebuildHook hook);
// With the conversion to 4444, these 565 colours become clear and a translucent black.
void R3DTEX_setconvert4444(int32_t slot, bool on);
void R3DTEX_setkeycolour(int32_t slot, uint16_t colour);
void R3DTEX_setshadowcolour(int32_t slot, uint16_t colour);
void R3DTEX_setconverter(RowRoutine converter);
// The first acts on 8-bit slots only. The second, on 16-bit slots only, stands in for the shapes' own colour tables.
// Neither copies the table.
void R3DTEX_setpalette(int32_t slot, const void* palette, int32_t variant = kNoTextureVariant);
void R3DTEX_setpalette16(int32_t slot, const ArgbPalette* palette);

int32_t R3DTEX_findslot(std::string_view name);
// The first entry registered, or null. Only R3DTEX_find takes blanks for the end of a name.
TextureEntry* R3DTEX_find(std::string_view name, TextureSlotList slots);
TextureEntry* R3DTEX_findsized(std::string_view name, int32_t width, int32_t height, TextureSlotList slots);
const void* R3DTEX_findpalette(std::string_view name, TextureSlotList slots);
// A copy of the entry. A clone in the list stands for its source's entries, with its own textures.
std::optional<TextureEntry> R3DTEX_findforclone(std::string_view name, TextureSlotList slots);
// Later uploads leave a detached entry's shape out. Both accept a miss.
TextureEntry* R3DTEX_findreset(std::string_view name, TextureSlotList slots);
void R3DTEX_detach(TextureEntry* entry);

DriverTexture* R3DTEX_handle(int32_t slot, int32_t cell);
DriverTexture* R3DTEX_firsthandle(int32_t slot);
int32_t R3DTEX_countcells(ShapeFile* file, bool halve);

// Lends the fades a texture that is in use, counting from 0; null when there are not so many.
DriverTexture* R3DTEX_borrow(int32_t width, int32_t height, PixelFormatCode format, int32_t index);
void R3DTEX_restoreborrowed();
// Whether there are laid-out slots to borrow from.
bool R3DTEX_islaidout();
// Gives up every driver texture, and makes them anew. Objects must then be rebound.
void R3DTEX_forget();
void R3DTEX_rebuild();
