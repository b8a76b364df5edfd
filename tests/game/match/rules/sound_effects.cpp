/*
 * Both calls append to one shared list, so requests of either kind keep their order.
 */
#include "tests/game/match/rules/sound_effects.h"

void SFX_play(SoundEffect effect) {
    playedsounds.push_back({effect, false});
}

void SFX_playsoon(SoundEffect effect) {
    playedsounds.push_back({effect, true});
}
