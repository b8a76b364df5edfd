// The goalkeeper, as the rest of the simulation calls on him.
#pragma once

#include "game/match/engine/match_player.h"

struct MatchPlayer;

// Measures the save moves, so the animation layer must have been started.
void KEEPER_initmoves();
void KEEPER_takecharge(MatchPlayer& keeper);
void KEEPER_incidentalsave(MatchPlayer& keeper);

struct KeeperBrain {
    ControlSlot* callslot = nullptr;  // of the human who is calling him off his line
    bool droppedball = false;         // he has put the ball down, and may not pick it up again
};

KeeperBrain& KEEPER_brain(const MatchPlayer& keeper);
