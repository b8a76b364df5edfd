// The figures' pictures hold only ramp indices. This turns a kit and a player's looks into the palette that they stand
// for, and keeps each figure's colour table. Main thread only.
#pragma once

#include "game/data/player_info.h"
#include "game/present/players/players.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"

ArgbPalette R3DPLYR_buildpalette(const FigureRamps& ramps, int depth);
// Writes the palette into every shape's colour table.
void R3DPLYR_recolourbank(ShapeFile* file, const ArgbPalette& palette);

void reserveFigureColourTables();
// In software, only once the match palette is built.
void R3DPLYR_buildkitclut(int figure);
// Asks for the kits' and the skins' colours in the match palette.
void R3DPLYR_addkitcolours();
