// Plays sequences of notes with the patches of a bank, up to 32 at once, each on sixteen channels of its own. The
// conventions are those of sound.h. A sequence's bytes stay the caller's until it is removed.
#pragma once

#include "lib/cmn/snd/sound.h"

// The answers of SNDseqstatus.
constexpr int32_t kSndSeqStopped = 2;
constexpr int32_t kSndSeqPlaying = 3;
constexpr int32_t kSndSeqPaused = 5;
constexpr int32_t kSndSeqFading = 6;

int32_t SNDmidiinit();
int32_t SNDmidiexit();
int32_t SNDmidistopall();

// Gives the sequence's handle. Without a percussion bank, pass a negative number.
int32_t SNDseqadd(int32_t bank, int32_t percussionBank, ByteSpan data);
// Whether `SNDseqadd` would take the data without a report about it: for a loader that names a damaged file itself.
bool isSndSequenceData(ByteSpan data);
// Fails while it plays.
int32_t SNDseqremove(int32_t sequence);

// Gives the play's handle, which the rest take.
int32_t SNDseqplayPVB(int32_t sequence, int32_t pan, int32_t volume, int32_t bend);
// Gives the sequence's handle.
int32_t SNDseqstop(int32_t play);
int32_t SNDseqstatus(int32_t play);
int32_t SNDseqvol(int32_t play, int32_t volume);
int32_t SNDseqgetvol(int32_t play);
int32_t SNDseqautovol(int32_t play, int32_t ticks, int32_t target);
// Both give the new status. The notes that a pause cuts off do not sound again.
int32_t SNDseqpause(int32_t play);
int32_t SNDseqresume(int32_t play);
