/*
 * Answers the calls that the overlays make to the scene, the pop-ups and the players, and notes
 * many of them in recordedScene instead of passing them to a back end. Pictures are registered by
 * name first; the sprite and textured quad calls then turn an entry back into its name, so that a
 * test can look up what was drawn and where. Flat pop-up text is both noted and written with the
 * font code. Other functions hand out what the test put into recordedScene, or a fixed value.
 */
#include "tests/game/present/overlay/recorded_scene.h"

#include <algorithm>

#include "game/present/ground/team_flags.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/host.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/players/players.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"
#include "game/present/textures/text_3d.h"
#include "game/shell/controls/host.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/font/text.h"

namespace {

constexpr KitRecord kPlainKit;

// An entry is traced back to its name by its group, which R3DTEX_addshape fills with a serial
// number. Only entries registered there may be passed, since the search has to find one.
std::string nameOf(const TextureEntry& entry) {
    return std::ranges::find_if(recordedScene.entries,
                                [&](const auto& named) { return named.second.group == entry.group; })
        ->first;
}

}  // namespace

TextureEntry* R3DTEX_addshape(int32_t, int32_t group, std::string_view name, ShapeRecord& shape) {
    // The caller's group is kept here because the entry's own group takes the serial instead.
    recordedScene.groupsAdded[std::string(name)] = group;
    const auto serial = static_cast<int32_t>(recordedScene.entries.size());
    // A map's elements stay in place when others are added, so the returned pointer outlasts later
    // registrations. The entry only points at the shape, which must live as long as the entry is
    // used.
    return &(recordedScene.entries[std::string(name)] = {.shape = &shape, .group = serial});
}

TextureEntry* R3DTEX_find(std::string_view name, TextureSlotList) {
    const auto found = recordedScene.entries.find(name);
    return found == recordedScene.entries.end() ? nullptr : &found->second;
}

void addRadarPictures(const TestShape& dot, const TestShape& shades) {
    // Each name gets its own copy of the picture. The copies live in a list, whose elements do not
    // move as it grows, so the entries' pointers to them stay good.
    for (const char* name : {"rpit", "rbal", "rpl0", "rpl1", "rsp0", "rsp1", "rsp2", "rsp3", "rsp4"})
        R3DTEX_addshape(0, 0, name, recordedScene.shapes.emplace_back(dot).shape());
    R3DTEX_addshape(0, 0, "cidx", recordedScene.shapes.emplace_back(shades).shape());
}

void R3DSPR_draw(const TextureEntry& entry, int32_t x, int32_t y, bool) {
    recordedScene.sprites[nameOf(entry)].push_back({x, y});
}

void R3DSPR_drawquad(const TextureEntry& entry, float x0, float y0, float x1, float y1, float) {
    // The quad takes both x before both y, unlike the parameters. The texture's u is scaled by
    // 256, so 0.5 is noted as column 128.
    recordedScene.quads.push_back(
        {nameOf(entry), x0, x1, y0, y1, entry.corners.u[CornerTopLeft] * 256, entry.corners.u[CornerTopRight] * 256});
}

PopupSlot POPUP_draw(Popup& popup, PopupTextSource source) {
    // Kept across the loop: a source that leaves it untouched gets the previous object's value
    // again.
    bool flat = false;
    for (PopupObject& object : popup.objects) {
        if (object.type == PopupObjectType::FilledRectangle)
            fillrect(object.x, object.y, object.width, object.height, 1);
        const std::string text = source(object, object.code, flat);
        if (text.empty() || !flat) continue;
        recordedScene.texts.push_back(text);
        IGTEXT_setfont(object.fontId);
        IGTEXT_setcolour(kGameTextWhite);
        fortextxy(text, object.x, object.y);
    }
    return PopupSlot::Goal;
}

// clang-format off
bool R3D_ishardware() { return recordedScene.hardware; }
int32_t R3DTEX_create(std::string_view, const TextureSlotOptions&) { return 0; }
int32_t R3DTEX_findslot(std::string_view) { return 0; }
bool R3DTEX_layout(int32_t, int32_t group) { recordedScene.groupsLaidOut.push_back(group); return true; }
void R3DTEX_upload(int32_t, int32_t) {}
void R3DTEX_setconvert4444(int32_t, bool) {}
void R3DTEX_setkeycolour(int32_t, uint16_t) {}
void R3DTEX_setshadowcolour(int32_t, uint16_t) {}
void R3DTEX_setpalette16(int32_t, const ArgbPalette*) {}
const ArgbPalette& R3DPAL_game() { return libpalette; }
void R3DPAL_remapshape(ShapeRecord&, const ArgbPalette*, KeptIndices) {}
void R3DVIEW_addrect(int32_t x, int32_t y, int32_t width, int32_t height) { recordedScene.erasedAreas.push_back({x, y, width, height}); }

ShapeRecord* R3DTFLAG_get(int) { return nullptr; }
std::string_view R3DTEAM_name(int side, int width) { recordedScene.nameWidths.push_back(width); return side == 0 ? "Hosts" : "Visitors"; }
const KitRecord& R3DPLYR_kitrecord(int side, bool outfield) { return outfield ? recordedScene.outfieldKits.at(side) : kPlainKit; }
// Every colour gets the same ramp, so the choice of colour shows only in rampsAsked; the depth at
// the same index belongs to it.
KitRamp R3DPLYR_ramp(int32_t colour, int depth) {
    recordedScene.rampsAsked.push_back(colour);
    recordedScene.rampDepths.push_back(depth);
    return recordedScene.ramp;
}
int32_t R3DPLYR_indicatorkind(int team, int index) { return team == 1 && index == 3 ? 2 : -1; }

Popup* POPUP_get(PopupSlot) { return &recordedScene.layout; }
void POPUP_prepareshapes() {}
ShapeRecord* POPUP_competitionlogo() { return recordedScene.competitionLogo; }
// An empty queue gives null, while IGPOP_pop needs a request to be there.
const PopupRequest* IGPOP_front() { return recordedScene.requests.empty() ? nullptr : &recordedScene.requests.front(); }
void IGPOP_pop() { recordedScene.requests.pop_front(); }
std::array<int32_t, 2> IGPOP_possession() { return {60, 40}; }

bool MATCH_inactionreplay() { return false; }
bool controlsHostInPauseMenus() { return false; }
void PAUSE_onperiodend() { ++recordedScene.bannersEnded; }
int32_t COMMENT_shotcount(int team) { return recordedScene.shots.at(team); }
const TextureEntry* PAUSE_watermark() { return recordedScene.watermark; }
RemapTable* PAUSE_shadetable() { return &shadetable; }
void R3DVIEW_selecttarget() {}
void R3DTEXT_setfont(int slot) { IGTEXT_setfont(slot); }
void R3DTEXT_setcolour(int colour) { IGTEXT_setcolour(colour); }
void R3DSPR_fillquad(uint32_t, std::span<const ScreenPoint, 4>) { ++recordedScene.boxes; }
// clang-format on
