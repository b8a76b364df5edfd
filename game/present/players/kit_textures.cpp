/*
 * Creates the texture slots, fills them with pictures from the match data, uploads them and gives
 * each figure the set in which its materials are looked up. One table of five kits ties a slot to
 * its data row, side and wearers, and its index is used throughout. In a match the personal slots
 * come first, because making the textures adds the coarsest pictures to them; their layout waits
 * for R3DPLYR_uploadpersonal. With palettised textures all skin tones share one slot, without them
 * each tone has its own.
 */
#include "game/present/players/kit_textures.h"

#include <algorithm>

#include "game/present/pipeline/pipeline.h"
#include "game/present/players/kit_colours.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr TextureSlotOptions kKitPage = {.width = 128, .height = 128};

struct PageCell {
    int32_t column;
    int32_t row;
};

// In cells of the slot that takes them.
constexpr std::array<PageCell, 3> kKitCells = {{{0, 0}, {0, 1}, {1, 0}}};
constexpr PageCell kSkinCell = {2, 0};
constexpr PageCell kLowDetailCell = {0, 4};

struct PersonalPage {
    std::string_view name;
    int32_t side;
};
// Entry n becomes slot n of a figure's PersonalTextures, so another order here would change what
// an index such as LowTexture selects.
constexpr std::array<PersonalPage, std::tuple_size_v<PersonalTextures>> kPersonalPages = {
    {{"hface", 64}, {"hback", 64}, {"mface", 32}, {"mback", 32}, {"low", 64}}};

struct KitSource {
    std::string_view name;
    MatchRow row;
    int side;
    // True for the referee as well: it says that the wearer does not keep goal.
    bool outfield;
};
// The viewer makes entry 0 alone and binds it, so the first kit has to stay in front.
constexpr std::array<KitSource, 5> kKitSources = {{
    {"PKIT0", MatchRow::HomeKit, 0, true},
    {"PKIT1", MatchRow::AwayKit, 1, true},
    {"GKIT0", MatchRow::HomeKeeperKit, 0, false},
    {"GKIT1", MatchRow::AwayKeeperKit, 1, false},
    {"REFKIT", MatchRow::RefereeKit, kRefereeSide, true},
}};

struct KitTextures {
    std::array<int32_t, kSkinToneCount> skins{};
    std::array<int32_t, kKitSources.size()> kits{};
};

KitTextures slots;
// Read by R3DSKIN_init, so it has to be set before that runs.
bool hardwareTextures = false;

// For the goalkeeper of side 1, entries 1 and 3 match the side, but entry 1 is an outfield kit, so
// the result is 3. A side without an entry would give 5, one past the end, and callers index with
// the result unchecked. Each side that sideOfFigure returns therefore needs its entry.
size_t kitIndexOf(int figure) {
    const auto isWorn = [figure](const KitSource& kit) {
        return kit.side == sideOfFigure(figure) && kit.outfield != figureKeepsGoal(figure);
    };
    return std::ranges::find_if(kKitSources, isWorn) - kKitSources.begin();
}

auto wearersOf(size_t kit) {
    return dressedFigures() | std::views::filter([kit](int figure) { return kitIndexOf(figure) == kit; });
}

void layOutAndUpload(int32_t slot) {
    if (R3DTEX_layout(slot)) R3DTEX_upload(slot);
}

void addCell(int32_t slot, MatchRow row, PageCell cell) {
    R3DTEX_addbankcell(slot, 0, MDATA_getparts(row), cell.column, cell.row);
}

// `detail` is the letter with which the names of that size begin.
void addLegwear(int32_t slot, char detail, const KitRecord& kit) {
    // With detail 'h' and socks style 2, the picture "hsk2" goes into the slot under the name
    // "hllg". The slot's names are thus the same for every style, while the boots have a single
    // style and keep their name "hclt".
    const std::string boots = formattext("%cclt", detail);
    R3DTEX_addshape(slot, 0, formattext("%cllg", detail),
                    figurePicture(MatchRow::Socks, formattext("%csk%d", detail, kit.socksStyle)));
    R3DTEX_addshape(slot, 0, formattext("%culg", detail),
                    figurePicture(MatchRow::Shorts, formattext("%csh%d", detail, kit.shortsStyle)));
    R3DTEX_addshape(slot, 0, boots, figurePicture(MatchRow::Boots, boots));
}

// Without palettes, each skin tone needs its own copy of the same pictures.
void R3DPLYR_skinhook(int32_t slot, int32_t /*group*/) {
    // The tone is the slot's position in the list, which works because each tone has a slot of its
    // own when this hook is used. The Skin bank is shared and rewritten in place, so it holds the
    // tone of whichever hook ran last.
    const auto tone = static_cast<uint8_t>(std::ranges::find(slots.skins, slot) - slots.skins.begin());
    const FigureRamps ramps = rampsOfFigure(figures.kits.outfield[0], {.skin = tone});
    R3DPLYR_recolourbank(MDATA_getparts(MatchRow::Skin), R3DPLYR_buildpalette(ramps, 16));
}

void makeSkinTextures() {
    const int32_t common = R3DTEX_create("PLYRCMN", kKitPage);
    if (R3DPIPE_is3d()) {
        addCell(common, MatchRow::Skin, kSkinCell);
    } else {
        R3DTEX_addbank(common, 0, MDATA_getparts(MatchRow::Skin));
    }
    layOutAndUpload(common);
    slots.skins.fill(common);
    // With palettes the tones can share the common slot, as filled in above. Otherwise tone 0
    // keeps it and the others get clones. The common slot needs the hook too, since another tone
    // may have recoloured the bank.
    if (R3DPIPE_usepaltex()) return;
    for (int32_t& slot : std::span(slots.skins).subspan(1)) slot = R3DTEX_clone(common);
    for (const int32_t slot : slots.skins) R3DTEX_setprebuild(slot, R3DPLYR_skinhook);
}

void makeKitTexture(size_t index) {
    const KitSource& source = kKitSources[index];
    const int32_t slot = slots.kits[index] = R3DTEX_create(source.name, kKitPage);
    for (const PageCell cell : kKitCells) addCell(slot, source.row, cell);
    // The two finer sizes share the kit's page. The coarsest, 'l', goes into each figure's own
    // page in fillLowTexture.
    for (const char detail : {'h', 'm'}) addLegwear(slot, detail, R3DPLYR_kitrecord(source.side, source.outfield));
    layOutAndUpload(slot);
}

void fillLowTexture(int figure) {
    const int32_t slot = figures.records[figure].personalTextures[LowTexture];
    addCell(slot, kitRowOfFigure(figure), kLowDetailCell);
    addCell(slot, MatchRow::Skin, kLowDetailCell);
    addLegwear(slot, 'l', kitOfFigure(figure));
}

FigureTextureSet textureSet(int32_t skin, int32_t kit, const PersonalTextures& personal) {
    FigureTextureSet set = {skin, kit};
    // Skin is at index 0 and kit at 1, so the personal slots, copied to the tail, begin at 2.
    std::ranges::copy(personal, set.end() - personal.size());
    return set;
}

}  // namespace

void R3DPLYR_sethwtextures(bool hardware) {
    hardwareTextures = hardware;
}

void R3DSKIN_init() {
    MDATA_setmember(MatchRow::HighModel, hardwareTextures ? "shi.xxx" : "hig.xxx");
    MDATA_setmember(MatchRow::HighLightMap, hardwareTextures ? "shi.lm" : "hig.lm");
    MDATA_setname(MatchFile::Skin, hardwareTextures ? "skin.fsh" : "skinsw.fsh");
}

// Numbers count from 0 and file names from 1: number 0 is "pk001.fsh" for outfield players,
// "gk01.fsh" for goalkeepers and "rk01.fsh" for referees.
std::string R3DPLYR_kitfilename(int32_t number, KitFileType type) {
    if (type == KitFileType::Outfield) return formattext("pk%.3d.fsh", number + 1);
    return formattext("%s%.2d.fsh", type == KitFileType::Keeper ? "gk" : "rk", number + 1);
}

// Reads the patterns from figures.kits, so the kits have to be chosen first.
void R3DPLYR_setkitfiles() {
    const auto name = [](MatchFile file, const KitRecord& kit, KitFileType type) {
        MDATA_setname(file, R3DPLYR_kitfilename(kit.pattern, type));
    };
    const MatchKits& kits = figures.kits;
    name(MatchFile::HomeKit, kits.outfield[0], KitFileType::Outfield);
    name(MatchFile::AwayKit, kits.outfield[1], KitFileType::Outfield);
    name(MatchFile::HomeKeeperKit, kits.keepers[0], KitFileType::Keeper);
    name(MatchFile::AwayKeeperKit, kits.keepers[1], KitFileType::Keeper);
    name(MatchFile::RefereeKit, kits.referee, KitFileType::Referee);
}

MatchRow kitRowOfFigure(int figure) {
    return kKitSources[kitIndexOf(figure)].row;
}

ShapeRecord& figurePicture(MatchRow row, std::string_view name) {
    ShapeRecord* shape = findshape(MDATA_getparts(row), name);
    if (!shape || shape->type() != ShapeType::Indexed8) MDATA_reportdamaged(row);
    return *shape;
}

void R3DPLYR_mirrorshape(ShapeRecord& shape) {
    if (shape.type() != ShapeType::Indexed8) return;
    for (int y = 0; y < shape.height(); ++y) {
        // Reversing bytes mirrors a row only at one byte per pixel, hence the type check. Padding
        // beyond the width stays in place. A second call undoes the first.
        std::ranges::reverse(std::span(shape.pixels() + y * shaperowbytes(shape), shape.width()));
    }
}

void mirrorShirtFronts(MatchRow kit) {
    for (const std::string_view name : {"hjfr", "mjfr"}) R3DPLYR_mirrorshape(figurePicture(kit, name));
}

void R3DPLYR_makepersonal() {
    for (int figure = 0; figure < kMotionFigureCount; ++figure) {
        std::ranges::transform(kPersonalPages, figures.records[figure].personalTextures.begin(),
                               [&](const PersonalPage& page) {
                                   return R3DTEX_create(formattext("P%d %s", figure, page.name),
                                                        {.width = page.side, .height = page.side});
                               });
    }
}

void R3DPLYR_maketextures(FigureUse use) {
    makeSkinTextures();
    if (use == FigureUse::Viewer) return makeKitTexture(0);
    for (size_t kit = 0; kit < kKitSources.size(); ++kit) makeKitTexture(kit);
    for (const int figure : dressedFigures()) fillLowTexture(figure);
}

void forgetKitTextures() {
    slots = {};
}

// Every card takes a wearer's colours from the texture's own palette, with palettised textures or without, so that
// the kit files' shapes keep the palettes that they were loaded with.
void lendColourTablesToTextures() {
    // In software the colour table holds a RemapTable, which the cast below would misread as a
    // palette.
    if (!R3DPIPE_is3d()) return;
    const auto paletteOf = [](int figure) {
        return reinterpret_cast<const ArgbPalette*>(figures.records[figure].colourTable.data());
    };
    for (const int figure : dressedFigures()) {
        for (const int32_t slot : figures.records[figure].personalTextures)
            R3DTEX_setpalette16(slot, paletteOf(figure));
    }
    for (size_t kit = 0; kit < kKitSources.size(); ++kit) {
        // Not const, because a filter view cannot be iterated when it is const.
        auto wearers = wearersOf(kit);
        // All wearers share the kit's slot, so the first one's palette serves for the rest,
        // including the skin and hair ramps that come from his looks. A kit that nobody wears is
        // left alone.
        if (!wearers.empty()) R3DTEX_setpalette16(slots.kits[kit], paletteOf(wearers.front()));
    }
}

void R3DPLYR_uploadpersonal() {
    for (const PlayerRenderRecord& record : figures.records)
        std::ranges::for_each(record.personalTextures, layOutAndUpload);
}

void R3DPLYR_uploadplayers() {
    for (const int figure : shownFigures()) {
        // Uploads without a layout, so R3DPLYR_uploadpersonal has to have laid the slots out
        // before.
        for (const int32_t slot : figures.records[figure].personalTextures) R3DTEX_upload(slot);
    }
}

void R3DPLYR_uploadkits() {
    R3DTEX_upload(slots.skins.front());
    for (const int32_t slot : slots.kits) R3DTEX_upload(slot);
}

FigureTextureSet R3DPLYR_playertextures(int figure) {
    const PlayerRenderRecord& record = figures.records[figure];
    return textureSet(slots.skins[record.looks.skin], slots.kits[kitIndexOf(figure)], record.personalTextures);
}

FigureTextureSet viewerTextureSet(const PersonalTextures& personal) {
    return textureSet(slots.skins.front(), slots.kits.front(), personal);
}

void R3DPLYR_bindplayer(int figure) {
    const FigureTextureSet textures = R3DPLYR_playertextures(figure);
    for (int level = 0; level < kFigureLevelCount; ++level) {
        figures.records[figure].materials[level] = findFigureMaterials(level, textures);
    }
}

void R3DPLYR_bindtextures() {
    if (!figures.loaded) return;
    for (const int figure : dressedFigures()) R3DPLYR_bindplayer(figure);
}
