// The small layouts of pictures, texts and rectangles that are drawn over a match. Whoever draws one supplies the texts
// that its named objects ask for. Positions are pixels of the current window. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/fe/popups/popup_names.h"
#include "lib/cmn/core/fixed_text.h"

class ShapeRecord;

struct PopupObject {
    PopupObjectType type = PopupObjectType::Unset;
    PopupText code = PopupText::None;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t textId = 0;
    int32_t fontId = 0;
    ShapeRecord* shape = nullptr;
    int32_t z = 0;  // higher ones are drawn later
    int32_t textColourId = 0;
    uint32_t colour = 0;  // 0xAARRGGBB; a display pixel once prepared for the software renderer
    FixedText<8> name;
    FixedText<13> fileName;
    FixedText<5> shapeName;
};

struct Popup;

// Gives an object's text; an empty one draws nothing. For Panel it draws the rectangle itself, and for SideFlag it sets
// the object's shape. `flat` starts false, and once set sends all later objects to the current window on either path.
using PopupTextSource = std::string (*)(PopupObject& object, PopupText code, bool& flat);

void POPUP_init();
void POPUP_free();
// The banner's layouts and the competition's logo, whose colours it offers to the palette histogram.
void POPUP_loadall();
// From the slot's file. False when that is missing or damaged; a slot that is taken keeps its layout.
bool POPUP_load(PopupSlot slot);

// Null when the slot's layout is not loaded.
Popup* POPUP_get(PopupSlot slot);
// Remaps each picture to the match palette once, the competition's logo too.
void POPUP_prepareshapes();
PopupSlot POPUP_draw(Popup& popup, PopupTextSource source);
void POPUP_drawpenalties();
// That of the game type; null when the shape file has none.
ShapeRecord* POPUP_competitionlogo();
// The name of that logo's shape, such as "SEAS" or "FRND": that of the game type when the layouts were loaded, empty
// before.
std::string_view POPUP_competitiontag();
// Null when the pop-ups' shape file has none of that name.
ShapeRecord* POPUP_findshape(std::string_view name);
// To the match palette, unless that has been done in this match. Ignores null.
void POPUP_remaponce(ShapeRecord* shape);
