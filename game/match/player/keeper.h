// The goalkeeper, as the rest of the simulation calls on him.
#pragma once

struct MatchPlayer;

// Measures the save moves, so the animation layer must have been started.
void KEEPER_initmoves();
void KEEPER_takecharge(MatchPlayer& keeper);
void KEEPER_incidentalsave(MatchPlayer& keeper);
