// The crowd's mood: how loud it is for where the ball is, when it sings, and how it takes what happens.
#pragma once

#include "game/audio/commentary/hooks.h"

void CROWD_reset();
void CROWD_startphase();
void CROWD_tick();
void CROWD_reactgoal(int32_t scoringTeam, bool ownGoal);
void CROWD_celebrate(int32_t concedingTeam);
void CROWD_saveexcite();
void startHalfTimeChant();
// Tells the speech player how far to turn the crowd down.
void CROWD_speechduck();
