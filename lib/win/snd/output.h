// Loads the output module, starts and stops it on the window thread, and drives it from the timer's service thread.
// The output falls silent while the window is in the background.
#pragma once

#include <string>

#include "lib/win/snd/sound_module.h"

// A tool may name another before the first call of the engine.
inline std::string soundmodulename = "oqksnd.dll";

// These two are valid while the engine runs.
const OqksndInterface& soundModule();
int32_t soundOutputRate();

int32_t iSNDinit(uint32_t mode);
int32_t iSNDrestore();
// Applies the engine's settings of the effects bus.
void iSNDfxbusstart();
int32_t iSNDconvertsample(const SndConversion& conversion);
