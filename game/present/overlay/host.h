// What the overlays need from the match driver, the pause menus and the commentary, which define it. Main thread only.
#pragma once

#include <cstdint>

#include "lib/cmn/gfx/colour_tables.h"

struct TextureEntry;

bool MATCH_inactionreplay();

// The banner has left the screen.
void PAUSE_onperiodend();
// Both are null until the match has made them.
const TextureEntry* PAUSE_watermark();
RemapTable* PAUSE_shadetable();

int32_t COMMENT_shotcount(int team);
