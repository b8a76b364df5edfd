/*
 * Mixes each palette entry with one colour in sixteen rising shares and stores the nearest palette
 * index of each mix, so that drawing a soft edge needs only table lookups.
 */
#include "game/present/textures/anti_alias.h"

#include "game/present/textures/game_palette.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/pixel.h"

AntiAliasTable* R3DWTHR_antialias(uint32_t rgb, const RgbPalette& palette) {
    AntiAliasTable* table = reservearray<AntiAliasTable>("AALIAS", 1, kMemLow).data();
    if (!table) return nullptr;
    const Pixel24 colour = Pixel24::of(rgb);
    *table = {R3DPAL_nearestindex(rgb), colour.red, colour.green, colour.blue};
    for (int level = 0; level < kAntiAliasLevels; ++level) {
        // Level 0 takes 1/16 of the way and level 15 takes 16/16, which is the colour itself.
        const int32_t share = (level + 1) * kFixedOne / kAntiAliasLevels;
        const auto blend = [&](uint32_t from, uint32_t to) {
            return fixlerp(static_cast<int32_t>(from), static_cast<int32_t>(to), share);
        };
        for (int index = 0; index < kPaletteSize; ++index) {
            table->rows[level][index] =
                R3DPAL_nearestindex(mixRgbChannels(PaletteView(palette).colour(index), rgb, blend));
        }
    }
    return table;
}
