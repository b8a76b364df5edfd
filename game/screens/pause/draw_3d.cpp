#include "game/screens/pause/draw_3d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/fe/core/render.h"
#include "game/fe/objects/bar.h"
#include "game/fe/objects/button.h"
#include "game/fe/objects/list_box.h"
#include "game/fe/objects/picture.h"
#include "game/fe/objects/simple_objects.h"
#include "game/fe/objects/widgets.h"
#include "game/fe/popups/score_box.h"
#include "game/present/textures/screen_quads.h"
#include "game/present/textures/text_3d.h"
#include "game/present/textures/texture_manager.h"
#include "game/screens/pause/pause_state.h"
#include "game/shell/files/match_data.h"
#include "game/shell/video/render_path.h"
#include "lib/font/text.h"

namespace {

constexpr int32_t kTextureSide = 128;
constexpr float kPointerDepth = 1.9f;
constexpr int32_t kPointerWidth = 18;
constexpr int32_t kPointerHeight = 16;
// The pictures whose places in the texture take what the screen shows.
constexpr std::array<std::string_view, 3> kScreenPictures = {"FLGA", "FLGH", "LOGO"};

struct PauseDrawing {
    int32_t slot = kNoTextureSlot;
    std::array<FeObjectHandler, kFeTypeCount> saved{};          // by object type
    std::array<ShapeRecord*, kScreenPictures.size()> ownArt{};  // the texture file's own flags and logo
};

PauseDrawing drawing;

FeArg dispatch3d(FEObject& object, const FeMessage& message);

// A menu font is asked for by its own number while the match has made that font: the match's first three are the
// menus' first three in size (11, 13 and 13 pixels) and, but for the slant of the first, in face. Any other number
// would find no font made, so it stands in: the headings (titles, buttons, scores, 16 to 22 pixels) take the bold
// font 2, the larger of the two bold ones made and so the nearest to their size; the small print and the tables take
// the plain text, their own face.
int32_t gameFontFor(int32_t menuFont) {
    constexpr int32_t kMatchText = 1;
    constexpr int32_t kMatchHeading = 2;
    if (menuFont >= 0 && menuFont < kMatchFontsMade) return menuFont;
    return menuFont == 3 || menuFont == 5 || menuFont == 6 || menuFont == 7 ? kMatchHeading : kMatchText;
}

float depthOf(const FEObject& object) {
    const auto count = static_cast<float>(object.screen ? object.screen->objects.size() : 1);
    return (count - object.z) / std::max(count, 1.f) + kPointerDepth;
}

std::string nameOf(FeId id) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) name += static_cast<char>(id >> shift & 0xFF);
    return name;
}

void drawPicture(const FEObject& object) {
    const FePicture picture(const_cast<FEObject*>(&object));
    const ShapeRecord* const shape = picture.shape();
    if (!shape) return;
    const FeId id = object.id == "LOGO"_id ? "LOGO"_id : picture.shapeId() == kNoFeId ? object.id : picture.shapeId();
    PAUSE_3dsprite(nameOf(id), object.x, object.y, static_cast<float>(shape->width()),
                   static_cast<float>(shape->height()), depthOf(object));
}

void drawText(const FEObject& object) {
    const auto* const text = dynamic_cast<const TextObject*>(&object);
    if (!text) return;
    PAUSE_3dtext(text->caption.text(), object.x, object.y, object.width, static_cast<TextAlign>(text->style.align),
                 text->style.font, text->style.colour);
}

void drawButton(const FEObject& object) {
    const auto* const button = dynamic_cast<const ButtonObject*>(&object);
    if (!button) return;
    const FeLook look = FEOBJ_ispressed(object) ? DepressedLook : FEOBJ_isfocused(object) ? HilitedLook : NormalLook;
    if (const FeShape shape = button->shapeFor(look); shape && shape->shape) {
        std::string name = nameOf(shape->id);
        if (object.id == "RAR1"_id) name[0] = 'R';
        PAUSE_3dsprite(name, object.x, object.y, shape->size.x, shape->size.y, depthOf(object));
    }
    const FeLabel& label = button->label;
    PAUSE_3dtext(label.caption.text(), object.x + label.offset.x, object.y + label.offset.y, object.width,
                 static_cast<TextAlign>(label.align), label.font, label.colours[look]);
}

void drawList(const FEObject& object) {
    auto* const list = dynamic_cast<ListObject*>(const_cast<FEObject*>(&object));
    if (!list) return;
    const std::string_view row = list->cellText({list->cursor, 0});
    PAUSE_3dtext(row, object.x, object.y, object.width, TextAlign::Centre, list->font, list->colours[NormalLook]);
}

// The fill is one small swatch of the pause art, stretched over the filled part as the flat bar stretches its
// picture. It is found by its name alone: found by the size of the filled part, as a picture is, a bar that fills
// continuously would show only at the one length that matches the swatch.
void drawBar(const FEObject& object) {
    const auto* const bar = dynamic_cast<const BarObject*>(&object);
    if (!bar || drawing.slot == kNoTextureSlot) return;
    FER_setdrawmode(object.drawMode);
    const TextureEntry* const fill = R3DTEX_find("BUFF", drawing.slot);
    if (!fill) return;
    const FeRect filled = bar->filledPart();
    R3DSPR_drawquad(*fill, filled.x0, filled.y0, filled.x1, filled.y1, depthOf(object));
}

void drawRectangle(const FEObject& object) {
    const auto* const rectangle = dynamic_cast<const RectangleObject*>(&object);
    if (!rectangle) return;
    R3DSPR_fillrect(static_cast<int32_t>(object.x), static_cast<int32_t>(object.y), static_cast<int32_t>(object.width),
                    static_cast<int32_t>(object.height), rectangle->colour, depthOf(object));
}

void drawPointer(const FEObject& object) {
    PAUSE_3dsprite("ptr0", object.x, object.y, kPointerWidth, kPointerHeight, kPointerDepth);
}

void draw3d(const FEObject& object) {
    switch (object.type) {
        case FeType::Picture: return drawPicture(object);
        case FeType::Text: return drawText(object);
        case FeType::Button: return drawButton(object);
        case FeType::Pointer: return drawPointer(object);
        case FeType::List: return drawList(object);
        case FeType::Bar: return drawBar(object);
        case FeType::FilledRectangle: return drawRectangle(object);
        default: return;
    }
}

FeArg dispatch3d(FEObject& object, const FeMessage& message) {
    if (message.kind == FeMsg::Draw) {
        if (PAUSE_ispaused() == PauseState::Replay && !FEOBJ_ishidden(object)) draw3d(object);
        return {};
    }
    if (message.kind == FeMsg::DrawInto) return {};
    const FeObjectHandler saved = drawing.saved[static_cast<size_t>(object.type)];
    return saved ? saved(object, message) : FEOBJ_basehandler(object, message);
}

// The flags and the logo in the texture become those that the screen shows, at the places kept for them.
void refreshScreenPictures(const FEScreen& screen) {
    if (drawing.slot == kNoTextureSlot) return;
    for (const std::string_view id : kScreenPictures) {
        ShapeRecord* const shown = FePicture(screen, id).shape();
        TextureEntry* const entry = R3DTEX_find(id, drawing.slot);
        if (!shown || !entry || !entry->shape) continue;
        // A picture of another size would spill over its neighbours' places in the texture.
        if (shown->width() != entry->shape->width() || shown->height() != entry->shape->height()) continue;
        shown->setPosition(entry->shape->x(), entry->shape->y());
        entry->shape = shown;
    }
    R3DTEX_upload(drawing.slot);
}

}  // namespace

void PAUSE_createmenutexture() {
    if (drawing.slot != kNoTextureSlot) return;
    ShapeFile* const file = MDATA_getparts(MatchRow::PauseShapes);
    if (!file) return MDATA_reportdamaged(MatchRow::PauseShapes);
    drawing.slot =
        R3DTEX_create("pmglaven", {.width = kTextureSide, .height = kTextureSide, .alpha = true, .bits = 16});
    if (drawing.slot == kNoTextureSlot) return;
    R3DTEX_addbank(drawing.slot, 0, file);
    for (size_t index = 0; index < kScreenPictures.size(); ++index) {
        if (const TextureEntry* entry = R3DTEX_find(kScreenPictures[index], drawing.slot))
            drawing.ownArt[index] = entry->shape;
    }
    R3DTEX_layout(drawing.slot);
    R3DTEX_upload(drawing.slot);
}

void PAUSE_releasemenutexture() {
    drawing = {};
}

void PAUSE_use3ddraw(FEScreen& screen) {
    if (!R3D_ishardware()) return;
    for (FEObject* object : screen.objects) {
        if (object->handler == dispatch3d) continue;
        drawing.saved[static_cast<size_t>(object->type)] = object->handler;
        object->handler = dispatch3d;
    }
    refreshScreenPictures(screen);
}

void PAUSE_drop3ddraw(FEScreen& screen) {
    if (!R3D_ishardware()) return;
    for (FEObject* object : screen.objects) {
        if (object->handler == dispatch3d) object->handler = drawing.saved[static_cast<size_t>(object->type)];
    }
    if (drawing.slot == kNoTextureSlot) return;
    // The flags and the logo go back to the texture's own art, as the screen's pictures go with the screen; the next
    // use takes the pictures of its screen again. Detaching them instead would leave them out of that next upload,
    // and the screen would show blanks in their places.
    for (size_t index = 0; index < kScreenPictures.size(); ++index) {
        TextureEntry* const entry = R3DTEX_find(kScreenPictures[index], drawing.slot);
        if (entry && drawing.ownArt[index]) entry->shape = drawing.ownArt[index];
    }
}

void PAUSE_3dtext(std::string_view text, float x, float y, float width, TextAlign align, int32_t font, int32_t colour) {
    if (text.empty()) return;
    R3DTEXT_setfont(gameFontFor(font));
    VRF_setcolour(FER_textcolourpair(colour).text);
    const float spare = width - static_cast<float>(textwidth(text));
    if (align == TextAlign::Centre) x += spare / 2;
    if (align == TextAlign::Right) x += spare;
    fortextxy(text, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void PAUSE_3dsprite(std::string_view name, float x, float y, float width, float height, float depth) {
    if (drawing.slot == kNoTextureSlot) return;
    const TextureEntry* const entry =
        R3DTEX_findsized(name, static_cast<int32_t>(width), static_cast<int32_t>(height), drawing.slot);
    if (entry) R3DSPR_drawquad(*entry, x, y, x + width, y + height, depth);
}
