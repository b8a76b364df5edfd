// The practice scene that the training pause screens put together, and that the pause menu can start again.
// Main thread only.
#pragma once

#include <cstdint>

#include "game/match/engine/drills.h"

struct TrainingScene {
    DrillType kind = DrillType::Corner;
    int32_t attackers = 0;
    int32_t defenders = 0;
    bool attackersKeeper = false;
    bool defendersKeeper = false;
    // The fewest that the number screen offers.
    int32_t fewestAttackers = 0;
    int32_t fewestDefenders = 0;
};

TrainingScene& PAUSE_trainingscene();
// Sets the fewest players and the numbers that suit the scene's kind, from the controllers on each side.
void PAUSE_scenedefaults();
// Plays the stored scene from its start.
void PAUSE_startscene();
