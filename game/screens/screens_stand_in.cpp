// Stands in for screens of other groups that do not exist yet. Each line goes when its screens arrive.

#include "game/screens/screens.h"

// clang-format off
void PAUSE_registerteam() {}
// clang-format on
