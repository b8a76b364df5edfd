// The engine's 32 channels, for the parts of the engine that start and steer voices. All needs the audio lock.
#pragma once

#include <array>

#include "lib/cmn/snd/engine.h"
#include "lib/cmn/snd/patch.h"

enum class SndVoiceState {
    Free,
    Playing,
    HoldingHandle,  // a group's master has ended before the rest, and keeps their handle alive
};

struct SndVoice {
    int32_t handle = -1;  // none on the channels that a wide voice merely holds
    int32_t firstChannel = 0;
    SndVoiceState state = SndVoiceState::Free;
    int32_t bank = kSndNoBank;
    int32_t patch = -1;
    int32_t priority = 0;
    uint32_t stamp = 0;  // of its start or its end
    int32_t group = 0;   // none for a lone voice
    bool groupMaster = false;

    SndShaping shaping;
    SndRamp ramp;
    int32_t envelopeLevel = 0;  // 16.16, like its step
    int32_t envelopeStep = 0;
    int32_t envelopeTicks = 0;
    int32_t segment = 0;
    size_t tremoloPhase = 0;
    size_t vibratoPhase = 0;
    int32_t timbreVolume = 0;
    int32_t timbrePan = kSndCentre;
    int32_t requestedPan = kSndCentre;
    int32_t bend = kSndCentre;
    int32_t pitchOffset = 0;  // cents
    int32_t rateFactor = kSndUnitRatio;
    int32_t sendLevel = 0;

    int32_t volume() const;
    int32_t pan() const;
    int32_t pitch() const;  // 4.12
    int32_t send() const;
};

inline std::array<SndVoice, kSndChannelCount> sndchannels;

// A handle or an error.
int32_t iSNDplay(const SndPlayOpts& options);
int32_t iSNDplaytaggedtimbre(const SndTimbre& timbre, const SndPlayOpts& options, int32_t sharedPitchOffset);
int32_t iSNDplaytaggedpatch(const SndPatch& patch, SndPlayOpts options);
// Reports the options that are out of range, and brings them into it.
SndPlayOpts iSNDcheckplayopts(SndPlayOpts options);

// Told by the mixer or the output module of every voice that has ended.
void iSNDfreechan(int32_t channel);
// Null for a stale handle.
SndVoice* iSNDhandletochan(int32_t handle);
void iSNDstopall();
void tickSndChannels();
// A 4.12 ratio of frequencies.
int32_t ratioOfCents(int32_t cents);

bool iSNDcheckbank(int32_t bank);
