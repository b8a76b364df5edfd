// The small layouts of pictures, texts and rectangles that are drawn over a match. Whoever draws one supplies the texts
// that its named objects ask for. Positions are pixels of the current window. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/fe/popups/popup_names.h"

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
};

struct Popup;

// Gives an object's text; an empty one draws nothing. For Panel it draws the rectangle itself, and for SideFlag it sets
// the object's shape. `flat` starts false, and once set sends all later objects to the current window on either path.
using PopupTextSource = std::string (*)(PopupObject& object, PopupText code, bool& flat);

// Null when the slot's layout is not loaded.
Popup* POPUP_get(PopupSlot slot);
// Remaps each picture to the match palette once, the competition's logo too.
void POPUP_prepareshapes();
PopupSlot POPUP_draw(Popup& popup, PopupTextSource source);
// That of the game type; null when the shape file has none.
ShapeRecord* POPUP_competitionlogo();
