/*
 * Keeps the match's pop-ups in one shared manager: it reads their layouts, finds their shapes,
 * fits shapes and colours to the match palette, and draws them. POPUP_init empties the manager,
 * POPUP_loadall or POPUP_load fills slots, POPUP_prepareshapes then runs over what is loaded, and
 * POPUP_draw walks a layout's objects in order. A layout has to be loaded before the preparing
 * pass, which does its work once until the manager is reset. The texts come from the caller's
 * PopupTextSource, which can also switch the rest of a drawing to the flat path.
 */
#include "game/fe/popups/popup.h"

#include <set>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/fe/popups/popup_layout.h"
#include "game/match/rules/shootout.h"
#include "game/present/ground/team_flags.h"
#include "game/present/overlay/game_text.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"
#include "game/present/textures/text_3d.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/font/text.h"

namespace {

constexpr std::string_view kPopupFolder = "data\\popups\\";
constexpr std::string_view kNoShapeFile = "NULL.fsh";
constexpr float kRectangleDepth = 4;

// The mark of kick k stands at x = 173 + 25 * k, so the third kick (k = 2) is at 223; team 0 has
// the row at y = 39 and team 1 that at y = 62.
constexpr int kFirstMarkX = 173;
constexpr int kMarkPitch = 25;
constexpr std::array<int, kTeamCount> kMarkRows = {39, 62};

struct PopupManager {
    std::array<std::optional<Popup>, kPopupFiles.size()> slots;
    std::string_view tag;  // set when the match's layouts are loaded
    ShapeRecord* logo = nullptr;
    ShapeRecord* scoredMark = nullptr;
    ShapeRecord* missedMark = nullptr;
    std::set<const ShapeRecord*> remapped;  // layouts share shapes, and remapping is done in place
    // Guards the in-place conversion of rectangle colours, which would spoil them if it ran twice.
    bool prepared = false;
};

PopupManager popupMgr;

void reserveColours(const ShapeRecord* logo) {
    if (logo) R3DPAL_histaddshape(*logo, 0, kPopupColourCount, ColourPriority::Protected);
}

// Empty when the file is missing.
std::string loadText(const std::string& path) {
    // The bytes are copied into the string, so the loaded block can be given back at once.
    const std::span<uint8_t> file = loadwholefile(path, kMemLow);
    std::string text(file.begin(), file.end());
    if (file.data()) purgememadr(file.data());
    return text;
}

// Runs for objects of all types, but only pictures ever get a shape name, so the others return at
// once. A picture left without a shape keeps null, and drawPicture skips it.
void findShape(PopupObject& picture) {
    if (picture.shapeName.view().empty() || picture.fileName.view() == kNoShapeFile) return;
    picture.shape = POPUP_findshape(picture.shapeName.view());
    if (picture.shapeName.view() == POPUP_competitiontag()) reserveColours(picture.shape);
}

void drawText(PopupObject& object, PopupTextSource source, bool& flat) {
    std::string text;
    if (object.code != PopupText::None) {
        // A named object ignores its textId, even when the source answers with an empty text. The
        // source may set `flat` here, so the choice of text path below has to come after this
        // call.
        text = source(object, object.code, flat);
    } else if (object.textId != 0) {
        text = KDLG_text(KDLG_textindex(object.textId));
    }
    if (text.empty()) return;
    // Ids in the layout count from 0 and the font colours used here from 1: textColourId 0 selects
    // colour 1.
    const int colour = object.textColourId + 1;
    if (flat) {
        IGTEXT_setfont(object.fontId);
        IGTEXT_setcolour(colour);
    } else {
        R3DTEXT_setfont(object.fontId);
        R3DTEXT_setcolour(colour);
    }
    fortextxy(text, object.x, object.y);
}

void drawPicture(PopupObject& object, PopupTextSource source, bool& flat) {
    // Flags are fetched at every draw and replace whatever shape the layout named. For SideFlag
    // the source puts the shape into the object itself, and its returned text is dropped.
    if (object.code == PopupText::HomeFlag) object.shape = R3DTFLAG_get(0);
    if (object.code == PopupText::AwayFlag) object.shape = R3DTFLAG_get(1);
    if (object.code == PopupText::SideFlag) source(object, object.code, flat);
    if (object.shape) drawshapecluthot(*object.shape, object.x, object.y);
}

// Without the 3D pipeline, POPUP_prepareshapes has already turned the colour into a display pixel,
// so it must not be converted again. With it, the colour is still 0xAARRGGBB and is converted for
// each flat drawing.
uint32_t pixelOf(const PopupObject& rectangle) {
    return R3DPIPE_is3d() ? colourtopixel(rectangle.colour) : rectangle.colour;
}

void drawFilled(PopupObject& object, PopupTextSource source, bool& flat) {
    if (object.code == PopupText::Panel) {
        source(object, object.code, flat);
    } else if (flat || !R3DPIPE_is3d()) {
        fillrect(object.x, object.y, object.width, object.height, pixelOf(object));
    } else {
        // This path takes the unconverted 0xAARRGGBB colour, which is why preparing leaves colours
        // alone under the 3D pipeline.
        R3DSPR_fillrect(object.x, object.y, object.width, object.height, object.colour, kRectangleDepth);
    }
}

// Outlines appear only on the flat path or without the 3D pipeline. The far corner is inclusive,
// hence the - 1: x = 10 with width 5 covers columns 10 to 14.
void drawOutline(const PopupObject& object, bool flat) {
    if (!flat && R3DPIPE_is3d()) return;
    drawrect(object.x, object.y, object.x + object.width - 1, object.y + object.height - 1, pixelOf(object));
}

// Each tag doubles as the name of the logo's shape and has four characters, "ESL " being filled up
// with a space.
std::string_view tagOf(GameType game) {
    switch (game) {
        case GameType::Season: return "SEAS";
        case GameType::SuperLeague: return "ESL ";
        case GameType::TargetScore: return "GOLD";
        case GameType::Training: return "TRAN";
        default: return "FRND";
    }
}

// Null for a kick that is neither scored nor missed, which leaves its place on the board empty.
const ShapeRecord* shapeOf(ShootoutMark mark) {
    if (mark == ShootoutMark::Scored) return popupMgr.scoredMark;
    return mark == ShootoutMark::Missed ? popupMgr.missedMark : nullptr;
}

}  // namespace

void POPUP_init() {
    popupMgr = {};
}

// Forgets the shape pointers without releasing the shapes. Clearing `remapped` matters too: a
// later shape at an old address would otherwise pass for one already remapped.
void POPUP_free() {
    popupMgr = {};
}

ShapeRecord* POPUP_findshape(std::string_view name) {
    ShapeFile* const shapes = asShapeFile(MDATA_get(MatchRow::PopupShapes));
    return shapes ? findshape(shapes, name) : nullptr;
}

bool POPUP_load(PopupSlot slot) {
    const auto index = static_cast<size_t>(slot);
    std::optional<Popup>& popup = popupMgr.slots[index];
    if (popup) return true;
    // PopupSlot::Goal gives the stem "data\popups\pugoal". A missing ".vis" reads as empty and
    // overrides nothing, while a missing ".lay" has no object count and so fails the load.
    const std::string stem = std::string(kPopupFolder).append(kPopupFiles[index]);
    popup = readPopupLayout(slot, loadText(stem + ".lay"), loadText(stem + ".vis"));
    if (!popup) return false;
    for (PopupObject& object : popup->objects) findShape(object);
    return true;
}

void POPUP_loadall() {
    // The tag must be set before the layouts load, since findShape compares each picture's shape
    // name with it to reserve the logo's colours.
    popupMgr.tag = tagOf(matchsettings.gametype);
    // Failures are ignored, and such a slot just stays empty. The slots after Abandoned are left
    // to separate POPUP_load calls.
    for (int slot = 0; slot <= static_cast<int>(PopupSlot::Abandoned); ++slot) POPUP_load(static_cast<PopupSlot>(slot));
    popupMgr.logo = POPUP_findshape(POPUP_competitiontag());
    reserveColours(popupMgr.logo);
    popupMgr.scoredMark = POPUP_findshape("BALL");
    popupMgr.missedMark = POPUP_findshape("RDBX");
}

// The pointer leads into the manager and holds until POPUP_init or POPUP_free, since POPUP_load
// never replaces a layout that is present.
Popup* POPUP_get(PopupSlot slot) {
    std::optional<Popup>& popup = popupMgr.slots[static_cast<size_t>(slot)];
    return popup ? &*popup : nullptr;
}

std::string_view POPUP_competitiontag() {
    return popupMgr.tag;
}

ShapeRecord* POPUP_competitionlogo() {
    return popupMgr.logo;
}

void POPUP_remaponce(ShapeRecord* shape) {
    // insert().second is true only for a shape not yet in the set, so a shape shared by several
    // layouts is remapped once.
    if (shape && popupMgr.remapped.insert(shape).second) R3DPAL_remapshape(*shape);
}

void POPUP_prepareshapes() {
    if (popupMgr.prepared) return;
    popupMgr.prepared = true;
    for (std::optional<Popup>& popup : popupMgr.slots) {
        if (!popup) continue;
        for (PopupObject& object : popup->objects) {
            POPUP_remaponce(object.shape);
            const bool rectangle =
                object.type == PopupObjectType::FilledRectangle || object.type == PopupObjectType::Outline;
            if (rectangle && !R3DPIPE_is3d()) object.colour = colourtopixel(object.colour);
        }
    }
    // These need not occur in any layout: the two marks are drawn directly by POPUP_drawpenalties.
    for (ShapeRecord* shape : {popupMgr.logo, popupMgr.scoredMark, popupMgr.missedMark}) POPUP_remaponce(shape);
}

PopupSlot POPUP_draw(Popup& popup, PopupTextSource source) {
    // Passed by reference through the objects in drawing order, so one that sets it affects itself
    // and those after it, not those already drawn.
    bool flat = false;
    for (PopupObject& object : popup.objects) {
        switch (object.type) {
            case PopupObjectType::Text: drawText(object, source, flat); break;
            case PopupObjectType::Picture: drawPicture(object, source, flat); break;
            case PopupObjectType::FilledRectangle: drawFilled(object, source, flat); break;
            case PopupObjectType::Outline: drawOutline(object, flat); break;
            default: break;
        }
    }
    // Comes after the objects, so that the marks lie on top of the layout.
    if (popup.slot == PopupSlot::Penalties) POPUP_drawpenalties();
    return popup.slot;
}

void POPUP_drawpenalties() {
    for (int team = 0; team < kTeamCount; ++team) {
        // Kicks beyond the regular ones have no place on the board and are not drawn.
        for (int kick = 0; kick < kRegularShootoutKicks; ++kick) {
            if (const ShapeRecord* mark = shapeOf(shootout.marks[team][kick]))
                drawshapeclut(*mark, kFirstMarkX + kMarkPitch * kick, kMarkRows[team]);
        }
    }
}
