/*
 * Looks up colour ramps in a bank of the match data and lays a figure's ramps end to end as one
 * palette. Under the 3D pipeline a figure's colour table is that palette itself; in software it is
 * a table made from the palette by R3DPAL_remaptable. Either way the tables have to be reserved
 * before one is built, because building writes into the slice that the figure's record holds.
 */
#include "game/present/players/kit_colours.h"

#include <algorithm>
#include <cstring>

#include "game/present/pipeline/pipeline.h"
#include "game/present/players/figure_records.h"
#include "game/present/textures/game_palette.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

constexpr int kSoftwareDepth = 8;
constexpr int kDriverDepth = 16;

// A match keeps the bank at hand. The viewer reads it from the match data each time.
ShapeFile* jerseyBank = nullptr;

void addKitToHistogram(const KitRecord& kit) {
    const auto add = [](std::span<const int32_t> ramps) {
        for (const int32_t ramp : ramps) {
            for (const uint32_t shade : R3DPLYR_ramp(ramp, kSoftwareDepth)) {
                R3DPAL_histadd(shade & ~kOpaqueAlpha, ColourPriority::Removable);
            }
        }
    };
    add(kit.shirtColours);
    add(kit.shortsColours);
    add(kit.socksColours);
    add(kit.detailColours);
    add(std::array{kBankGrey});
}

}  // namespace

void R3DPLYR_loadjerseypal() {
    jerseyBank = MDATA_getparts(MatchRow::KitRamps);
}

void R3DPLYR_freejerseypal() {
    jerseyBank = nullptr;
}

// The shape's name joins depth and group: ramp 19 at depth 8 is in shape "0801", at entries 48 to
// 63. A number outside the bank gives sixteen opaque white shades instead of an error.
KitRamp R3DPLYR_ramp(int32_t ramp, int depth) {
    KitRamp shades;
    shades.fill(0xFFFFFFFF);
    if (ramp < 0 || ramp >= kBankRampCount) return shades;
    ShapeFile* bank = jerseyBank ? jerseyBank : MDATA_getparts(MatchRow::KitRamps);
    const ShapeRecord* shape = findshape(bank, formattext("%.2d%.2d", depth, ramp / kBankRampsPerShape));
    if (!shape) {
        MDATA_reportdamaged(MatchRow::KitRamps);
        return shades;
    }
    const PaletteView table = SHP_palette(*shape);
    for (int shade = 0; shade < kShadesPerRamp; ++shade) {
        shades[shade] = kOpaqueAlpha | table.colour(ramp % kBankRampsPerShape * kShadesPerRamp + shade);
    }
    return shades;
}

ArgbPalette R3DPLYR_buildpalette(const FigureRamps& ramps, int depth) {
    ArgbPalette palette;
    palette.fill(kOpaqueAlpha);
    // The ramps are copied after this, sixteen entries each, so fifteen of them cover 0 to 239.
    // The transparent entry stays clear only if it lies outside that range.
    palette[kTransparentIndex] = 0;
    for (size_t ramp = 0; ramp < ramps.size(); ++ramp) {
        std::ranges::copy(R3DPLYR_ramp(ramps[ramp], depth), palette.begin() + ramp * kShadesPerRamp);
    }
    return palette;
}

void R3DPLYR_recolourbank(ShapeFile* file, const ArgbPalette& palette) {
    for (int index = 0; index < shapecount(file); ++index) R3DPAL_writeclut(*getshape(file, index), palette);
}

void reserveFigureColourTables() {
    const size_t size = R3DPIPE_is3d() ? sizeof(ArgbPalette) : sizeof(RemapTable);
    std::span<uint8_t> rest = figures.colourTables =
        reservearray<uint8_t>("PCLUT", std::ranges::distance(dressedFigures()) * size, kMemLow);
    for (const int figure : dressedFigures()) {
        // A figure that dressedFigures leaves out gets no slice here, so R3DPLYR_buildkitclut must
        // not be called for it.
        figures.records[figure].colourTable = rest.first(size);
        rest = rest.subspan(size);
    }
}

void R3DPLYR_buildkitclut(int figure) {
    const PlayerRenderRecord& record = figures.records[figure];
    const ArgbPalette palette = R3DPLYR_buildpalette(rampsOfFigure(kitOfFigure(figure), record.looks),
                                                     R3DPIPE_is3d() ? kDriverDepth : kSoftwareDepth);
    // This must give the same answer as when the tables were reserved, since each slice has the
    // size of one form.
    if (R3DPIPE_is3d()) {
        std::memcpy(record.colourTable.data(), palette.data(), sizeof palette);
    } else {
        std::ranges::copy(R3DPAL_remaptable(palette), record.colourTable.begin());
    }
}

void R3DPLYR_addkitcolours() {
    for (int side = 0; side < kTeamCount; ++side) {
        addKitToHistogram(figures.kits.outfield[side]);
        addKitToHistogram(figures.kits.keepers[side]);
    }
    addKitToHistogram(figures.kits.referee);
    R3DPAL_histaddfirst(MDATA_getparts(MatchRow::SkinPalette), 0, kProtectedSkinColours, ColourPriority::Protected);
}
