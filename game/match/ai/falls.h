// What happens to a player who is knocked down. The action's two arguments are the move of his fall and the facing at
// which it is played; the referee's verdict on the foul decides how long he stays down.
#pragma once

struct MatchPlayer;

void ACT_FALL_handler(MatchPlayer& player);
void ACT_GET_UP_handler(MatchPlayer& player);
void ACT_FALL_RECOVER_handler(MatchPlayer& player);
void ACT_HURT_handler(MatchPlayer& player);
void ACT_INJURED_handler(MatchPlayer& player);
void ACT_STUMBLE_handler(MatchPlayer& player);

// Lying hurt is a move that never ends by itself. True when he was lying.
bool getUpIfLying(MatchPlayer& player);
