// Feeds the simulation's control slots: once in every step each slot's controller word is turned to match the camera,
// its presses are found and its player gets his command. The simulation's own calls are in game/match/host.h.
// Main thread only.
#pragma once

#include "game/match/control/control_slot.h"

struct MatchTeam;

struct AnalogueReading {
    int32_t magnitude = 0;  // 16.16
    int32_t angle = 0;      // of the stick, in 1024ths of a turn
    int32_t cameraAngle = 0;
};

// Until one is set, each hook gives nothing. Null is ignored.
void CTRL_setwordhook(uint32_t (*word)(int32_t slot));
void CTRL_setanaloghook(AnalogueReading (*stick)(int32_t slot));
void CTRL_setturnhook(void (*turn)(int32_t slot, uint8_t strength, int32_t angle));

void CTRL_analogon(ControlSlot& slot);
void CTRL_analogoff(ControlSlot& slot);

StickDirection CTRL_directionindex(uint32_t word);
void CTRL_updateslot(ControlSlot& slot, int32_t ticks);
void CTRL_swapcontrol(MatchPlayer& first, MatchPlayer& second);

// Counts round and round through the slots that drive the team's players; null when there are none.
ControlSlot* CTRL_nthslot(int32_t n, const MatchTeam& team);
