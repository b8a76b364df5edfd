// Interface sounds. Anyone may propose one during a frame; the strongest is handed to the game's hook at the frame's
// end. Main thread only.
#pragma once

#include "game/fe/core/message.h"

// Among equals the later proposal wins.
enum class FeSoundPriority { Low = 0, Wired = 1, High = 2 };

constexpr int32_t kFirstFeSoundId = 80;

// Play gets a sound id, and Notify the menu volume.
enum class FeSoundHook { Start = 0, End = 1, Play = 2, Unused = 3, Notify = 4 };
void FESND_sethook(FeSoundHook slot, void (*hook)(int32_t value));
void FESND_notify(int32_t value);

// With an object, only if that object is usable and may make this sound.
void FESND_request(const FEObject* object, FeSound sound, FeSoundPriority priority = FeSoundPriority::Low);

void FESND_start();
void FESND_end();
void FESND_play();
// Either way, the sound chosen so far is forgotten.
void FESND_enable(bool on);
