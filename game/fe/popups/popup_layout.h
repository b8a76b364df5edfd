// Reads a pop-up's layout: lines of "keyword=value" below "[object N]" headings, and an optional companion file that
// overrides the values of named objects. It touches neither files nor shapes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/fe/popups/popup.h"

struct Popup {
    PopupSlot slot = PopupSlot::Standings;
    std::vector<PopupObject> objects;  // in drawing order
};

// Nothing when the count of objects is missing, late, absurd or exceeded.
std::optional<Popup> readPopupLayout(PopupSlot slot, std::string_view layout, std::string_view overrides = {});
