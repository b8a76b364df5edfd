// Stands in for the pause screens, which do not exist yet. Each line goes when its screens arrive.

#include <string_view>

#include "game/screens/screens.h"

// clang-format off
void registerPauseScreens() {}
bool openPauseScreen(std::string_view) { return false; }
void FETEX_deactivatepages() {}
// clang-format on
