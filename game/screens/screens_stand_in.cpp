// Stands in for the screens of other groups that do not exist yet. Each line goes when its screens arrive.

#include <string_view>

#include "game/screens/screens.h"
#include "game/screens/setup/host.h"

// clang-format off
void registerPauseScreens() {}
bool openPauseScreen(std::string_view) { return false; }
void FETEX_deactivatepages() {}

void EDITOR_clearunsaved() {}
// clang-format on
