// Creates the tournament, through which every match is set up, a friendly too. All its chance comes from its own
// generator, so the same description always gives the same tournament. Main thread only.
#pragma once

#include "game/data/tournament/records.h"

// The current tournament lives while the front end does. Freeing it also frees the statistics, but not the save image.
TMCUP& TOURN_alloc();
void TOURN_free();
// Null between the two.
TMCUP* TOURN_current();

void TOURN_initstats();
void TOURN_freestats();

// A description that is not sound is reported, and changes nothing.
bool TOURN_create(TMCUP& state, const TournDescription& description);
bool TOURN_build(TMCUP& state, const TournDescription& description);

// The creation hook replaces the progress hook once TOURN_create has built the state.
void TOURN_setcreatehook(TournHook hook);
void TOURN_setprogresshook(TournHook hook);
void TOURN_sethook(TMCUP& state, TournHook hook);

uint16_t TOURN_random(TMCUP& state);
// One draw, from 0 to count - 1.
int drawBelow(TMCUP& state, size_t count);

// Swaps two random items, `swaps` times. Nothing is drawn when there are no items, as there is no place to draw.
template <typename Item>
void swapAtRandom(TMCUP& state, std::vector<Item>& items, int swaps) {
    for (int swap = 0; swap < swaps && !items.empty(); ++swap) {
        const int first = drawBelow(state, items.size());
        const int second = drawBelow(state, items.size());
        std::swap(items[first], items[second]);
    }
}

void TOURN_collectteams(TMCUP& state);

// Redraws the first stage, before any of it has been played.
void TOURN_shufflegroups(TMCUP& state);
// Repeats the last redraw from the save image.
void TOURN_restoregroups(TMCUP& state);
