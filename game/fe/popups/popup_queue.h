// Turns the events of a match into a queue of pop-ups to show, from whose front the banner takes them. Main thread
// only.
#pragma once

#include <array>
#include <cstdint>

#include "game/fe/popups/popup_names.h"
#include "lib/cmn/core/fixed_text.h"
#include "lib/cmn/core/memory.h"

struct PopupRequest {
    PopupSlot slot = PopupSlot::Standings;
    FixedText<20> text;  // a player's name
    int32_t side = 0;    // a team's index
    int32_t time = 0;    // seconds of the displayed clock
    int32_t matchCount = 0;
    int32_t competitionCount = 0;
    int32_t offsides = 0;
    FixedText<32> teamName;  // of the top scorer
};

// Further requests are dropped.
constexpr int kMostPopupRequests = 25;

// Call after the engine has started. `unbindSlot` is given the control slot of a player who is sent off and has no
// team-mate to hand it to.
void IGPOP_init(MemType type, void (*unbindSlot)(int32_t slot));
void IGPOP_reset();
void IGPOP_free();

// In per cent: how often an occasion for the score or for statistics is used.
void IGPOP_setchances(int outOfPlay, int inPlay);
// The least time between two showings of the shots, and how long a showing that was passed over waits for a restart.
void IGPOP_setstatisticsinterval(int seconds);
void IGPOP_setshortinterval(int seconds);

int IGPOP_count();
bool IGPOP_isqueued(PopupSlot slot);
// Null when the queue is too short.
const PopupRequest* IGPOP_front();
const PopupRequest* IGPOP_second();
void IGPOP_pop();
void IGPOP_drop(int count);
void IGPOP_clear();

// Per cent, by team index.
std::array<int32_t, 2> IGPOP_possession();
