/*
 * Keeps the game's palette in two layouts and translates pictures to the palette the library draws
 * with. R3DPAL_setgamequiet only stores the game's colours; R3DPAL_restore hands them to the
 * library and also undoes R3DPAL_black. The remap functions look colours up in the library's
 * palette, so that must be set before them. Those that end in a table write also replace the
 * shape's own colours, so that pixels and table agree.
 */
#include "game/present/textures/game_palette.h"

#include <algorithm>

#include "game/present/pipeline/pipeline.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

// Both hold the same colours and must change together; `argb` is derived from `rgb`.
struct GamePalette {
    RgbPalette rgb{};
    ArgbPalette argb{};
};

GamePalette game;

bool hasByteChannels(ShapeType type) {
    return type == ShapeType::ClutVga || type == ShapeType::ClutRgb || type == ShapeType::ClutArgb;
}

// By shifting, as the tables are read; the library's conversions scale instead.
void narrowToVga(std::span<uint8_t> channels) {
    for (uint8_t& channel : channels) channel >>= kVgaShift;
}

void remapPixels(ShapeRecord& shape, const PaletteView& colours, KeptIndices kept) {
    // Without colours of its own a shape is already drawn in the library's.
    if (shapebpp(shape) != 8 || shape.packed() || colours.size() == 0) return;
    // Each index is translated once, and the table is then applied to all pixels.
    RemapTable table = R3DPAL_remaptable(colours);
    // A kept index maps to itself, whatever colour the shape's palette has there.
    if (kept.transparent) table[kTransparentIndex] = kTransparentIndex;
    if (kept.shade) table[kShadeIndex] = kShadeIndex;
    translatebytes({shape.pixels(), static_cast<size_t>(shaperowbytes(shape) * shape.height())}, table);
}

PaletteView givenOrOwn(const ArgbPalette* palette, const ShapeRecord& shape) {
    return palette ? PaletteView(*palette) : SHP_palette(shape);
}

}  // namespace

int PaletteView::size() const {
    // An incomplete entry at the end is not counted. Types without byte channels, Clut1555 among
    // them, have size 0 here.
    return hasByteChannels(type) ? static_cast<int>(bytes.size()) / R3DPAL_entrysize(type) : 0;
}

uint32_t PaletteView::colour(int index) const {
    // Callers run through all 256 indices whatever the size and rely on getting 0 past the end.
    if (index < 0 || index >= size()) return 0;
    const ByteSpan entry = bytes.subspan(index * R3DPAL_entrysize(type));
    const int shift = type == ShapeType::ClutVga ? kVgaShift : 0;
    return makeArgb(0, entry[R3DPAL_redindex(type)] << shift, entry[R3DPAL_greenindex(type)] << shift,
                    entry[R3DPAL_blueindex(type)] << shift);
}

PaletteView SHP_palette(const ShapeRecord& shape) {
    const ShapeRecord* table = isColourTableType(shape.type()) ? &shape : getshapeclut(&shape);
    if (!table) return {};
    const int entryBytes = storedPixelBits(shapebpp(*table)) / 8;
    // The view points into the shape's own memory, so it must not outlive the shape and it sees
    // later writes to the table. A negative width gives an empty view.
    return {table->type(), {table->pixels(), static_cast<size_t>(std::max(table->width(), 0) * entryBytes)}};
}

int R3DPAL_entrysize(ShapeType type) {
    return type == ShapeType::ClutArgb ? 4 : 3;
}

// ClutArgb entries are little-endian words, with blue first and red at byte 2; the three-byte
// types start with red.
int R3DPAL_redindex(ShapeType type) {
    return type == ShapeType::ClutArgb ? 2 : 0;
}

int R3DPAL_greenindex(ShapeType type) {
    return hasByteChannels(type) ? 1 : 0;
}

int R3DPAL_blueindex(ShapeType type) {
    return type == ShapeType::ClutVga || type == ShapeType::ClutRgb ? 2 : 0;
}

bool R3DPAL_istype(ShapeType type) {
    return hasByteChannels(type) || type == ShapeType::Clut1555;
}

void R3DPAL_convert(int first, int count, const PaletteView& entries, RgbPalette& out) {
    // Stops at whichever ends first: with `first` 250 and a count of 20, at most 6 entries are
    // written.
    for (int index = 0; index < std::min({count, entries.size(), kPaletteSize - first}); ++index) {
        const Pixel24 colour = Pixel24::of(entries.colour(index));
        std::ranges::copy(std::array{colour.red, colour.green, colour.blue}, out.begin() + (first + index) * 3);
    }
}

// Alpha takes no part. From 0x102030 to 0x132430 it is 3 * 3 + 4 * 4 = 25.
int32_t colourDistance(uint32_t first, uint32_t second) {
    const auto squared = [&](uint32_t (*channel)(uint32_t)) {
        const int32_t difference = static_cast<int32_t>(channel(first)) - static_cast<int32_t>(channel(second));
        return difference * difference;
    };
    return squared(argbRed) + squared(argbGreen) + squared(argbBlue);
}

void R3DPAL_setgame(const PaletteView& entries) {
    R3DPAL_setgamequiet(entries);
    R3DPAL_restore();
}

void R3DPAL_setgamequiet(const PaletteView& entries) {
    // A palette with fewer than 256 entries leaves the rest of the game's colours as they were.
    R3DPAL_convert(0, kPaletteSize, entries, game.rgb);
    expandrgbpalette(game.rgb, game.argb, kPaletteSize);
}

void R3DPAL_restore() {
    setrgbpalette(0, kPaletteSize, game.rgb);
    // No search picks the shade code, yet pictures that are painted in its colour must get it.
    if (makeinversetable()) (*inversetable)[Layout555::pack(game.argb[kShadeIndex])] = kShadeIndex;
}

void R3DPAL_black() {
    // Only the library's palette goes black; the game's stays for R3DPAL_restore.
    if (!R3DPIPE_is3d()) setrgbpalette(0, kPaletteSize, RgbPalette{});
}

const ArgbPalette& R3DPAL_game() {
    return game.argb;
}

const RgbPalette& R3DPAL_gamergb() {
    return game.rgb;
}

void R3DPAL_shadetable(int32_t factor, RemapTable& out) {
    // Works on a copy, since narrowing would spoil the game's own colours.
    RgbPalette vga = game.rgb;
    narrowToVga(vga);
    buildscaleremap(factor, vga, out);
}

uint8_t R3DPAL_nearestindex(uint32_t colour) {
    return paletteIndexOf(colour);
}

RemapTable R3DPAL_remaptable(const PaletteView& entries) {
    RemapTable table;
    // Indices past the end of the entries get the code nearest to black.
    for (int index = 0; index < kPaletteSize; ++index) table[index] = R3DPAL_nearestindex(entries.colour(index));
    return table;
}

RemapTable R3DPAL_shaperemaptable(const ArgbPalette* palette, const ShapeRecord& shape) {
    return R3DPAL_remaptable(givenOrOwn(palette, shape));
}

RemapTable R3DPAL_identitytable() {
    // Not strictly an identity: two entries of the same colour get the same code.
    return R3DPAL_remaptable(game.argb);
}

void R3DPAL_remapshape(ShapeRecord& shape, const ArgbPalette* palette, KeptIndices kept) {
    remapPixels(shape, givenOrOwn(palette, shape), kept);
}

void R3DPAL_remapwith(ShapeRecord& shape, const ShapeRecord& paletteShape, KeptIndices kept) {
    remapPixels(shape, SHP_palette(paletteShape), kept);
}

void R3DPAL_remapbank(ShapeFile* file, KeptIndices kept) {
    for (int index = 0; index < shapecount(file); ++index) R3DPAL_remapshape(*getshape(file, index), nullptr, kept);
}

void R3DPAL_remapshapeto(ShapeRecord& shape, const PaletteView& from, const ArgbPalette& to, KeptIndices kept) {
    // The pixels must come first. `from` may be a view of this shape's own table, which the next
    // step overwrites.
    remapPixels(shape, from, kept);
    R3DPAL_writeclut(shape, to);
}

void R3DPAL_remapgame(ShapeRecord& shape, const ArgbPalette* palette, KeptIndices kept) {
    R3DPAL_remapshapeto(shape, givenOrOwn(palette, shape), game.argb, kept);
}

void R3DPAL_remapbankgame(ShapeFile* file, KeptIndices kept) {
    for (int index = 0; index < shapecount(file); ++index) R3DPAL_remapgame(*getshape(file, index), nullptr, kept);
}

void R3DPAL_writeclut(ShapeRecord& shape, std::span<const uint32_t> colours) {
    ShapeRecord* table = isColourTableType(shape.type()) ? &shape : getshapeclut(&shape);
    if (!table) return;
    // The table never grows: surplus colours are ignored, and with too few the remaining entries
    // stay.
    const int count = std::min(SHP_palette(*table).size(), static_cast<int>(colours.size()));
    const std::span<uint8_t> entries(table->pixels(), count * R3DPAL_entrysize(table->type()));
    if (table->type() == ShapeType::ClutArgb) {
        for (int index = 0; index < count; ++index) storePixel(entries.data(), index, colours[index]);
        return;
    }
    argbtorgb(count, colours, entries);
    // The conversion writes full bytes, while a ClutVga table holds channels shifted down by
    // kVgaShift.
    if (table->type() == ShapeType::ClutVga) narrowToVga(entries);
}
