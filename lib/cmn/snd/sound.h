// The sound engine: starting it, registering banks of sounds, and playing and steering those sounds on 32 channels.
// Any thread may call, but not while a display surface is locked. A tick is a hundredth of a second. Volumes, pans and
// bends are 0..127. A call gives a negative error, or else 0 or a handle; a bad argument is also reported as fatal.
#pragma once

#include <cstdint>

#include "lib/cmn/core/byte_reader.h"
#include "lib/mix/mixer.h"

constexpr int32_t kSndFailed = -1;
constexpr int32_t kSndUnsupported = -7;
constexpr int32_t kSndBadHandle = -8;
constexpr int32_t kSndNoneFree = -9;
constexpr int32_t kSndNotStarted = -10;
constexpr int32_t kSndWrongVersion = -11;
constexpr int32_t kSndListFull = -13;
constexpr int32_t kSndUnplayable = -15;
constexpr int32_t kSndOutOfOrder = -16;

// A mode joins formats of the mixer with these.
constexpr uint32_t kSndRate11025 = 0x200;
constexpr uint32_t kSndRate16000 = 0x400;
constexpr uint32_t kSndRate22050 = 0x800;
constexpr uint32_t kSndRate32000 = 0x1000;
constexpr uint32_t kSndRate44100 = 0x2000;
constexpr uint32_t kSndCapsValid = 0x10000;
constexpr uint32_t kSndHardware3d = 0x20000;
constexpr uint32_t kSndBestMode = 0xFFFFFFFF;

// The modes on offer; not positive when there is no output.
int32_t SNDcaps();
// Only before the engine starts. The default is 16.
int32_t SNDsetvoices(int32_t count);
// Needs the library's timer and the main window.
int32_t SNDinit(uint32_t mode = kSndBestMode);
int32_t SNDrestore();

// There is one bus, number 0. The two parameters are for the output module's own effect.
int32_t SNDfxinitbus(int32_t bus, int32_t level, bool enable, int32_t first = -1, int32_t second = -1);
int32_t SNDfxmasterlevel(int32_t bus, int32_t level);

// Banks. The bytes stay the caller's, and must outlive their use here.

constexpr int32_t kSndNoBank = 255;
constexpr int32_t kSndBankEmpty = 7;
constexpr int32_t kSndBankHasPatches = 8;

// One of the last two values, or an error.
int32_t SNDbankadd(int32_t& bank, ByteSpan data);
// Whether `SNDbankadd` would take the bytes without a report: for a loader that names a damaged file itself.
bool isSndBankData(ByteSpan data);
// What the header and table of a stored bank take.
int32_t SNDbanksize(int32_t patchCount);
// An empty bank, to be filled patch by patch.
int32_t SNDbankcreate(int32_t patchCount);
int32_t SNDbankaddpat(int32_t bank, int32_t& index, ByteSpan patch);
// Both stop the sounds concerned. Bank -1 is every bank.
int32_t SNDbankremovepat(int32_t bank, int32_t index);
int32_t SNDbankremove(int32_t bank);

// Playing.

constexpr int32_t kSndMiddleKey = 60;
constexpr int32_t kSndUnitRatio = 4096;
constexpr int32_t kSndFadeAndStop = -1;  // as the target of a volume ramp

struct SndPlayOpts {
    int32_t patch = -1;
    int32_t bank = kSndNoBank;
    int32_t key = kSndMiddleKey;
    int32_t velocity = kSndFullVolume;
    int32_t pan = kSndCentre;
    int32_t volume = kSndFullVolume;
    int32_t bend = kSndCentre;
    int32_t send = kSndFullVolume;  // to the effects bus
    bool placedIn3d = false;        // by the last two, in place of the pan
    int32_t rateFactor = kSndUnitRatio;
    int32_t azimuth = 0;  // 65536ths of a turn to the right
    int32_t elevation = 0;
};

inline void SNDplaysetdef(SndPlayOpts& options) {
    options = {};
}

// One handle steers all the voices that the patch starts.
int32_t SNDplay(const SndPlayOpts& options);
int32_t SNDstop(int32_t handle);
// 1 once it has ended, else 0.
int32_t SNDdone(int32_t handle);
int32_t SNDvol(int32_t handle, int32_t volume);
int32_t SNDautovol(int32_t handle, int32_t ticks, int32_t target);
int32_t SNDpitchbend(int32_t handle, int32_t bend);
int32_t SNDpan(int32_t handle, int32_t pan);
// Goes on to the envelope's release, or stops a sound that has none.
int32_t SNDrelease(int32_t handle);
int32_t SND3dpos(int32_t handle, int32_t azimuth, int32_t elevation);
int32_t SNDfxlevel(int32_t handle, int32_t bus, int32_t level);
