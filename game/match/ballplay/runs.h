// The kicks that a human has ordered in advance: for a team-mate called to run on to a pass, and in a one-two.
// Main thread only.
#pragma once

struct MatchPlayer;

// Whether a human who has called for a one-two has chosen its return; with `prepare`, makes that the player's strike.
bool PLAYER_onetwokick(MatchPlayer& player, bool prepare);
// Whether he is his team's runner, and free to start a kick.
bool isReadyRunner(const MatchPlayer& player);
void playRequestedKick(MatchPlayer& runner);
