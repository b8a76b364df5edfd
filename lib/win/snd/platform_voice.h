// Makes an engine channel sound: as a voice of the mixer, plain or surround-encoded, or on the sound card through the
// output module. Pitches are 4.12 ratios. All needs the audio lock.
#pragma once

#include "lib/cmn/snd/patch.h"

struct VoicePlacement {
    bool panned = true;  // else the angles place it
    int32_t pan = kSndCentre;
    int32_t azimuth = 0;
    int32_t elevation = 0;
};

// A sample that asks for it gets a buffer on the sound card, if there is one to be had.
void iSNDplatformresolve(SndSample& sample);
void iSNDplatformunresolve(SndSample& sample);

int32_t iSNDplatformplay(int32_t channel, const SndSample& sample, const VoicePlacement& placement, int32_t volume,
                         int32_t pitch, int32_t send);
void iSNDstop(int32_t channel);
void iSNDvol(int32_t channel, int32_t volume);
void iSNDpan(int32_t channel, int32_t pan);
void iSNDplatform3dpos(int32_t channel, int32_t azimuth, int32_t elevation);
void iSNDplatformpitch(int32_t channel, int32_t pitch);
void iSNDfxsetlevel(int32_t channel, int32_t level);

// A sound from behind has one side's phase inverted. Which one changes only where that cannot be heard.
StereoGains iSNDsurroundgains(int32_t azimuth, int32_t volume, StereoGains previous);
