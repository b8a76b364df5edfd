// What the parts of the sound engine share: its state, the audio lock and the 100 Hz server. Everything here is
// guarded by that lock, which the serve thread holds for each whole pass.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/snd/sound.h"

struct SndEffectsBus {
    bool setUp = false;
    bool enabled = false;
    int32_t masterLevel = 0;
    int32_t first = 0;
    int32_t second = 0;
};

using SndExitHook = int32_t (*)();

struct SndEngineState {
    std::atomic<bool> initialised = false;
    int32_t voiceCount = 0;
    uint32_t ticks = 0;
    SndEffectsBus bus;
    SndExitHook crowdExit = nullptr;
    SndExitHook streamExit = nullptr;
    SndExitHook midiExit = nullptr;
};

inline SndEngineState sndengine;

// The lock is recursive. Only the engine's own threads may take it while a surface is locked.
enum class SndCaller { Game, Engine };

void iSNDenteraudio(SndCaller caller = SndCaller::Game);
void iSNDleaveaudio();
// Lets go of every level that the calling thread holds, before a fatal report.
void iSNDreleaseaudio();

struct AudioLock {
    explicit AudioLock(SndCaller caller = SndCaller::Game) { iSNDenteraudio(caller); }
    ~AudioLock() { iSNDleaveaudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

// The frame of every public call.
template <typename Work>
int32_t whileSoundRuns(Work work) {
    if (!sndengine.initialised) return kSndNotStarted;
    const AudioLock lock;
    return work();
}

// Reports a value outside the range, and gives the nearest inside it: used as given, a volume or bend past 127
// would index past the end of a 128-entry curve, a crowd event past its table, a pan past 127 a negative gain.
int32_t checkSndRange(int32_t value, ReportFormat<int32_t> complaint, int32_t lowest = 0,
                      int32_t highest = kSndFullVolume);

// The mode that the engine starts in: one format and one rate of those asked for that the output offers, the best
// first. 0 after a report.
uint32_t iSNDverifymode(uint32_t mode);

void iSNDserveradd100hzclient(void (*client)());
void iSNDserverremove100hzclient(void (*client)());
void iSNDserve100hz();

// From -range to just below +range.
int32_t sndRandomSpread(int32_t range);

// A 16.16 volume on its way to a target.
struct SndRamp {
    int32_t value = 0;
    int32_t step = 0;
    int32_t target = 0;

    void set(int32_t volume) { *this = {.value = volume << 16}; }
    void start(int32_t ticks, int32_t volume) {
        target = volume << 16;
        step = (target - value) / (ticks < 1 ? 1 : ticks);
    }
    // False when it was not moving.
    bool advance() {
        if (step == 0) return false;
        value += step;
        if (step > 0 ? value >= target : value <= target) *this = {.value = target};
        return true;
    }
    int32_t whole() const { return value >> 16; }
};

// Handles count up in steps that leave their low bits to the slot, and never turn negative.
inline int32_t nextSndHandleBase(int32_t& counter, uint32_t step) {
    return counter = static_cast<int32_t>((static_cast<uint32_t>(counter) + step) & INT32_MAX);
}
