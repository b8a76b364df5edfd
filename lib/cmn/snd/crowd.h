// Keeps a stadium's crowd going with up to eight loops. One level, 0..511, drifts between a quiet and a loud band and
// is pushed up by events and by the game; curves turn it into each loop's volume and pitch. The conventions are those
// of sound.h, and the data stays the caller's until the exit.
#pragma once

#include "lib/cmn/snd/sound.h"

int32_t SNDcrowdinit(int32_t bank, ByteSpan data);
// Whether `SNDcrowdinit` would take the data without a report about it: for a loader that names a damaged file itself.
bool isSndCrowdData(ByteSpan data);
int32_t SNDcrowdexit();
int32_t SNDcrowdstart(int32_t volume);
int32_t SNDcrowdstop();
int32_t SNDcrowdevent(int32_t event);
// The game's own level, which counts for the share that the data gives it.
int32_t SNDcrowdcontrol(int32_t level);
int32_t SNDcrowdvol(int32_t volume);
int32_t SNDcrowdpause(int32_t ticks);
int32_t SNDcrowdresume(int32_t ticks);
