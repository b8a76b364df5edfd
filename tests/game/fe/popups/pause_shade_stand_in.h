// The pause's shade table as the score box's dark box sees it (pause_stand_in.cpp): none until a case sets one, and
// the case resets it to none when done.
#pragma once

#include "lib/cmn/gfx/colour_tables.h"

inline RemapTable* pauseShadeTable = nullptr;
