// The offside watch, the distance kept at restarts, and the callback that strikes the ball.
#pragma once

struct MatchPlayer;

void OFFSIDE_checkreceive(MatchPlayer& player);
void PLAYER_keepdistance(MatchPlayer& player);
// Run by the animation at the end-near event of the current player's move.
void AI_onkick();
