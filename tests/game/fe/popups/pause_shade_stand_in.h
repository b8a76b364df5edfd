// The pause's shade table as the score box's dark box sees it: none until a test sets one.
#pragma once

#include "lib/cmn/gfx/colour_tables.h"

inline RemapTable* pauseShadeTable = nullptr;
