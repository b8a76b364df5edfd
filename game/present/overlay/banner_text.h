// The words on the banner: team names, scores, table figures and the competition's stage. Texts are Latin-1, and an
// empty one draws nothing. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_queue.h"

// The longest of the team's names that fits in the current font; a negative width takes the full name. Empty for a
// side other than 0 and 1.
std::string IGTEXT_teamname(int side, int width);
constexpr int kWholeName = -1;
// A format with one %d.
std::string_view IGTEXT_ordinal(int number);

// What an object of the request's layout says. Measuring a team's name selects the object's font.
std::string IGBANNER_text(const PopupRequest& request, const PopupObject& object, PopupText code);
