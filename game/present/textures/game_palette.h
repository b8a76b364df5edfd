// The one palette of an 8-bit match. Modules add the colours that they need while they load, the match start reduces
// them to the game palette, and the modules then remap their shapes to it. Colours are 0xRRGGBB. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"

constexpr int kGameColourCount = 253;  // the rest are shade codes and transparency
constexpr int kVgaShift = 2;           // a VGA table keeps six bits a channel

// The entries of a colour table in any of the stored forms.
struct PaletteView {
    PaletteView() = default;
    PaletteView(ShapeType tableType, ByteSpan entries) : type(tableType), bytes(entries) {}
    PaletteView(const RgbPalette& palette) : type(ShapeType::ClutRgb), bytes(palette) {}
    PaletteView(const ArgbPalette& palette)
        : type(ShapeType::ClutArgb), bytes(reinterpret_cast<const uint8_t*>(palette.data()), sizeof palette) {}

    int size() const;
    // Black beyond the entries, and in a table that is not ClutVga, ClutRgb or ClutArgb.
    uint32_t colour(int index) const;

    ShapeType type = ShapeType::None;
    ByteSpan bytes;
};

// The colours of a shape, or of a record that is itself a colour table; empty when it has none.
PaletteView SHP_palette(const ShapeRecord& shape);

int R3DPAL_entrysize(ShapeType type);
int R3DPAL_redindex(ShapeType type);
int R3DPAL_greenindex(ShapeType type);
int R3DPAL_blueindex(ShapeType type);
bool R3DPAL_istype(ShapeType type);
// Writes `count` entries to `out`, from its entry `first` on.
void R3DPAL_convert(int first, int count, const PaletteView& entries, RgbPalette& out);

// The square of the distance between two colours.
int32_t colourDistance(uint32_t first, uint32_t second);

enum class ColourPriority { Removable = 0, Protected = 1 };

// A hook of the match's init phase, at its end. It has nothing to prepare.
void R3DPAL_init();
void R3DPAL_histinit();
// Colours beyond 2000 different ones, and those offered without a histogram, are ignored.
void R3DPAL_histadd(uint32_t colour, ColourPriority priority);
void R3DPAL_histaddshape(const ShapeRecord& shape, int first, int count, ColourPriority priority);
void R3DPAL_histaddfirst(ShapeFile* file, int first, int count, ColourPriority priority);
void R3DPAL_histaddbank(ShapeFile* file, int first, int count, ColourPriority priority);
// Also frees the histogram.
RgbPalette R3DPAL_build(int count);

// The quiet form leaves the display, the library's palette and the inverse table alone.
void R3DPAL_setgame(const PaletteView& entries);
void R3DPAL_setgamequiet(const PaletteView& entries);
void R3DPAL_restore();
// Blacks out the display in software, until the next fade-in.
void R3DPAL_black();
const ArgbPalette& R3DPAL_game();
const RgbPalette& R3DPAL_gamergb();
// The factor is 16.16.
void R3DPAL_shadetable(int32_t factor, RemapTable& out);

// Indices that a remap leaves as they are.
struct KeptIndices {
    bool transparent = true;
    bool shade = true;
};

uint8_t R3DPAL_nearestindex(uint32_t colour);
RemapTable R3DPAL_remaptable(const PaletteView& entries);
// A null palette means the shape's own.
RemapTable R3DPAL_shaperemaptable(const ArgbPalette* palette, const ShapeRecord& shape);
RemapTable R3DPAL_identitytable();

// These change unpacked 8-bit shapes only. The old table stays attached unless another is written, so remap once.
void R3DPAL_remapshape(ShapeRecord& shape, const ArgbPalette* palette = nullptr, KeptIndices kept = {});
void R3DPAL_remapwith(ShapeRecord& shape, const ShapeRecord& paletteShape, KeptIndices kept = {});
void R3DPAL_remapbank(ShapeFile* file, KeptIndices kept = {});
// These also write the new colours into the shape's table.
void R3DPAL_remapshapeto(ShapeRecord& shape, const PaletteView& from, const ArgbPalette& to, KeptIndices kept = {});
void R3DPAL_remapgame(ShapeRecord& shape, const ArgbPalette* palette = nullptr, KeptIndices kept = {});
void R3DPAL_remapbankgame(ShapeFile* file, KeptIndices kept = {});
void R3DPAL_writeclut(ShapeRecord& shape, std::span<const uint32_t> colours);
