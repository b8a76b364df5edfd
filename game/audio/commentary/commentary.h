// The commentary, as the match driver and the pop-ups use it. The simulation's calls are in game/match/host.h. It only
// ever reads the simulation, and draws from the library's generator. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "game/match/host.h"

void COMMENT_startmatch();
// Starts the crowd and welcomes the listeners; the second sets the scene.
void COMMENT_introcompetition();
void COMMENT_introlines();
// As a replay begins.
void COMMENT_endreplay();

struct BestPlayer {
    int32_t team = 0;
    int32_t squadindex = 0;
};

// The level at which the players' commands play an effect, 0..115.
int32_t SFX_rowvolume(SoundEffect effect);

// Of those on the pitch; nothing when all have done badly.
std::optional<BestPlayer> COMMENT_bestplayer();
