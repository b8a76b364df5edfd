// The load screens, the last of the menus before a match: each shows the two teams' line-ups and flags, and on its
// first tick ends the menus so that the match loads. One handler serves the load screen of every road. Main thread
// only.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/data/options.h"

constexpr int32_t kNoMovie = -1;

void LOADSCR_register();
// The step forward from a controller screen: the stadium's introduction, when one applies, then the load screen.
void LOADSCR_choose();
// The load screen of a game mode's road.
std::string_view LOADSCR_screenofmode(GameMode mode);
// The chosen stadium's introduction movie, or kNoMovie.
int32_t STADSEL_intromovie();
