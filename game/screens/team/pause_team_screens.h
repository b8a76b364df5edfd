// The steps that the team management, controller and options screens of a pause take as they open: they show the
// stopped match dimmed behind them, in 256 colours with the palette of their backdrop picture, in which the two sides'
// colours are painted, and fade in from black. Main thread only.
#pragma once

#include <string_view>

#include "game/fe/core/screen.h"

// The entries of the backdrop's palette that hold the sides' colours: eight for each side.
constexpr int kFirstSideColour = 239;
constexpr int kSideColourCount = 8;

// Keeps the machines of a network match together, and draws every picture and button without blending.
void PAUSE_plainobjects(FEScreen& screen);
// Shows each side's flag in the two flag pictures and paints its colours into the backdrop's palette: a national
// side's flag colours, or its club's three. The flags are blended, which finds their colours in those entries.
void PAUSE_teamcolours(const FEScreen& screen, std::string_view flag, std::string_view second);
// Fades the match out and gives the display the palette of the screen's backdrop picture.
void PAUSE_darkbackground(const FEScreen& screen, std::string_view background = "BACK");
// Draws the screen on a black display and fades it in to its backdrop's palette.
void PAUSE_fadein(FEScreen& screen, std::string_view background);
