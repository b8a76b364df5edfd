// Turns the events of a match into a queue of pop-ups to show, from whose front the banner takes them. Main thread
// only.
#pragma once

#include <array>
#include <cstdint>

#include "game/fe/popups/popup_names.h"
#include "lib/cmn/core/fixed_text.h"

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

int IGPOP_count();
// Null when the queue is empty.
const PopupRequest* IGPOP_front();
void IGPOP_pop();
// Per cent, by team index.
std::array<int32_t, 2> IGPOP_possession();
