/*
 * Appends each reported player's address in call order, repeats included.
 */
#include "tests/game/match/ballplay/trick_players.h"

#include "game/match/host.h"

void COMMENT_settrickplayer(const MatchPlayer& player) {
    trickplayers.push_back(&player);
}
