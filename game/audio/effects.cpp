// The two banks of effects, and the menus' sounds in the first of them.

#include "game/audio/players.h"
#include "lib/cmn/core/random.h"
#include "lib/win/core/timer.h"

namespace {

// Plays single effects from two banks and keeps the handle of a further bank made by SNDBANK_open.
// Menu clicks and match effects both need SFX_loadbanks to have run, but clicks use a level of
// their own while match effects go through the effects channel.
constexpr int32_t kShoutCount = 17;
constexpr int32_t kClickRepeatTicks = 20;

struct Effects {
    bool loaded = false;
    LoadedBank game;
    LoadedBank shouts;
    int32_t clickLevel = 0;
    int32_t lastClick = -1;
    int32_t lastClickAt = 0;
};

Effects effects;
int32_t sharedBank = kSndNoBank;

}  // namespace

void SNDBANK_open() {
    sharedBank = SNDbankcreate(512);
}

void SNDBANK_close() {
    if (sharedBank >= 0) SNDbankremove(sharedBank);
    sharedBank = kSndNoBank;
}

void SFX_loadbanks() {
    if (!AUD_isactive() || effects.loaded) return;
    // Resets the click level to 0 as well, so SFX_setfelevel must be called after this for clicks
    // to be heard.
    effects = {.loaded = true};
    effects.game.load("DATA\\AUDIO\\SFXS\\game00.bnk");
    effects.shouts.load("DATA\\AUDIO\\SFXS\\plrs00.bnk");
}

void SFX_freebanks() {
    effects.game.unload();
    effects.shouts.unload();
    effects.loaded = false;
}

bool SFX_loaded() {
    return effects.loaded;
}

void SFX_setfelevel(int32_t level) {
    effects.clickLevel = std::min(level, 100);
}

void SFX_fesound(int32_t patch) {
    if (!effects.loaded || effects.clickLevel <= 0) return;
    // Only a repeat of the last patch is held back; another patch plays at once. A refused click
    // does not restart the interval.
    if (patch == effects.lastClick && timerticks - effects.lastClickAt < kClickRepeatTicks) return;
    effects.lastClick = patch;
    effects.lastClickAt = timerticks;
    SNDplay({.patch = patch, .bank = effects.game.handle(), .volume = effects.clickLevel * kSndFullVolume / 100});
}

void SFX_playfull(EffectSource source, int32_t row, int32_t pan, int32_t level) {
    const int32_t volume = AUD_scalevolume(AudioChannel::Effects, level);
    if (!effects.loaded || volume <= 0) return;
    const bool shout = source == EffectSource::RandomShout;
    // For a random shout the row is ignored and one of patches 0 to 16 is drawn. The pan of -100
    // to 100 becomes 0 to full volume, so 0 lands at half.
    const int32_t handle = SNDplay({.patch = shout ? static_cast<int32_t>(rnd() % kShoutCount) : row,
                                    .bank = (shout ? effects.shouts : effects.game).handle(),
                                    .pan = (std::clamp(pan, -100, 100) + 100) * kSndFullVolume / 200,
                                    .volume = volume});
    if (shout) SND3dpos(handle, static_cast<uint16_t>(rnd()), 0);
}
