// Each player's head is put together from a face, a hair style and facial hair, in two sizes. From afar all share one
// head, and the referee borrows a player's. Main thread only.
#pragma once

#include "game/data/player_info.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/gfx/window.h"

// A blank 8-bit window of a picture's size.
WIND* createFigureWindow(const ShapeRecord& picture, MemType memory);
// `faces` is the row of the high or of the medium detail.
WIND* createFaceWindow(MatchRow faces, MemType memory);
// Leaves no window current.
void R3DPLYR_drawface(WIND& window, MatchRow faces, const PlayerAppearance& looks);

// After R3DPLYR_makepersonal.
void R3DPLYR_makefaces();
void R3DPLYR_updatefaces();
void R3DPLYR_freefaces();
