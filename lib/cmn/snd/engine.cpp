/*
 * Starts and stops the sound engine, guards it with one recursive lock, and runs its 100 Hz pass.
 * `SNDinit` settles the output mode and sets `initialised` last, and `SNDrestore` takes the parts
 * down in order and clears that flag just before the output itself goes. Between the two, each
 * call of `iSNDserve100hz` counts a tick, runs the registered clients and then moves the channels
 * on. The effects bus and the voice count live in `sndengine` and can be set before the engine
 * starts.
 */
#include "lib/cmn/snd/engine.h"

#include <algorithm>
#include <vector>

#include "lib/cmn/core/random.h"
#include "lib/cmn/snd/channels.h"
#include "lib/win/core/locks.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/snd/output.h"

namespace {

constexpr int32_t kDefaultVoices = 16;
constexpr size_t kMostClients = 6;
// Last in the rate list, so it is picked only when none of the named rates is both asked for and
// offered.
constexpr uint32_t kNoRate = 0x100;

CriticalSection audioLock;
// The levels that the calling thread itself holds, so reading it needs no lock.
thread_local int32_t lockDepth = 0;
std::vector<void (*)()> clients;

// The order of the list decides, not the order of the bits; 0 when no listed flag is set.
uint32_t firstOf(uint32_t flags, std::initializer_list<uint32_t> preferred) {
    const auto found = std::ranges::find_if(preferred, [flags](uint32_t flag) { return (flags & flag) != 0; });
    return found == preferred.end() ? 0 : *found;
}

}  // namespace

// With every format and rate asked for and offered, the result is 16-bit stereo at 22050. The 3D
// flag is passed on only for a mode other than `kSndBestMode`.
uint32_t iSNDverifymode(uint32_t mode) {
    const uint32_t wanted = mode & static_cast<uint32_t>(SNDcaps());
    const uint32_t format = firstOf(wanted, {kSndStereo16, kSndStereo8, kSndMono16, kSndMono8});
    const uint32_t rate =
        firstOf(wanted, {kSndRate22050, kSndRate32000, kSndRate16000, kSndRate44100, kSndRate11025, kNoRate});
    if (format == 0) {
        abortmessage("SNDinit - NO FORMAT FLAG WAS SET, OR FORMAT IS NOT SUPPORTED BY HARDWARE.\n");
    } else if (rate == 0) {
        abortmessage("SNDinit - NO RATE FLAG WAS SET, OR RATE IS NOT SUPPORTED BY HARDWARE.\n");
    } else {
        return format | rate | (mode == kSndBestMode ? 0 : wanted & kSndHardware3d);
    }
    return 0;
}

void iSNDenteraudio(SndCaller caller) {
    // Checked only on the outermost level: a nested call already holds the lock, so it was
    // checked, or exempted as the engine's, on the way in.
    if (caller == SndCaller::Game && lockDepth == 0 && issurfacelocked()) {
        abortmessage("SND... - DO NOT MAKE CALLS TO THE AUDIO LIBRARY WHILE DIRECTDRAW SURFACES ARE LOCKED.\n");
    }
    enterlock(&audioLock);
    ++lockDepth;
}

void iSNDleaveaudio() {
    // After `iSNDreleaseaudio` the `AudioLock` objects still alive run their destructors, which
    // must not leave a lock that this thread no longer holds.
    if (lockDepth == 0) return;
    --lockDepth;
    leavelock(&audioLock);
}

void iSNDreleaseaudio() {
    while (lockDepth > 0) iSNDleaveaudio();
}

int32_t checkSndRange(int32_t value, ReportFormat<int32_t> complaint, int32_t lowest, int32_t highest) {
    if (value < lowest || value > highest) abortmessage(complaint, value);
    return std::clamp(value, lowest, highest);
}

// The random part runs from -16384 to 16383 and the shift divides by 16384, rounding down: a range
// of 100 gives -100 to 99, and a range of 1 gives -1 or 0. The clamp at 0x10000 keeps the product
// within 2^30, so it fits 32 bits.
int32_t sndRandomSpread(int32_t range) {
    return (static_cast<int32_t>(rnd() & 0x7FFF) - 0x4000) * std::clamp(range, 0, 0x10000) >> 14;
}

void iSNDserveradd100hzclient(void (*client)()) {
    // A seventh is refused, where storing it anyway would write past the end of the table.
    if (clients.size() == kMostClients) return abortmessage("iSNDserveradd100hzclient - OUT OF LIST SPACE.\n");
    clients.push_back(client);
}

void iSNDserverremove100hzclient(void (*client)()) {
    // Removes each entry equal to `client`, so one call undoes a double registration.
    if (std::erase(clients, client) == 0) abortmessage("iSNDserverremove100hzclient - COULDN'T FIND SERVER.\n");
}

void iSNDserve100hz() {
    ++sndengine.ticks;
    // A client must not add or remove clients from inside its call, since that changes the vector
    // being walked. The channels tick last, so what a client sets is there for the same pass.
    for (const auto client : clients) client();
    tickSndChannels();
}

int32_t SNDsetvoices(int32_t count) {
    if (sndengine.initialised) abortmessage("SNDsetvoices - DO NOT CALL WHILE LIBRARY INITIALIZED.\n");
    if (count < 1 || count > kSndChannelCount) abortmessage("SNDsetvoices - MAX VOICES OUT OF RANGE.\n");
    // A count beyond the channel table would let the allocator past its end.
    sndengine.voiceCount = std::clamp(count, 1, kSndChannelCount);
    return 0;
}

int32_t SNDinit(uint32_t mode) {
    if (sndengine.initialised) return 0;
    if (sndengine.voiceCount == 0) sndengine.voiceCount = kDefaultVoices;
    sndengine.ticks = 0;
    sndchannels = {};
    // A refused mode comes through as 0, after its report.
    const int32_t result = iSNDinit(iSNDverifymode(mode));
    if (result < 0) {
        iSNDrestore();
        return result;
    }
    // Set only once the output has started; until then `whileSoundRuns` turns calls away with
    // `kSndNotStarted`.
    sndengine.initialised = true;
    return 0;
}

int32_t SNDrestore() {
    if (!sndengine.initialised) return kSndNotStarted;
    // The program may be ending in the middle of a frame, so each step takes the lock as an engine thread would.
    {
        const AudioLock lock(SndCaller::Engine);
        if (sndengine.crowdExit) sndengine.crowdExit();
    }
    // Not under the lock, for it waits for its files.
    if (sndengine.streamExit) sndengine.streamExit();
    {
        const AudioLock lock(SndCaller::Engine);
        if (sndengine.midiExit) sndengine.midiExit();
        // Voices stop before the banks go, because a patch leaves its samples in the bank's stored
        // bytes.
        iSNDstopall();
        SNDbankremove(-1);
    }
    // Cleared after the exits, so that calls they make through `whileSoundRuns` are still let in.
    sndengine.initialised = false;
    return iSNDrestore();
}

int32_t SNDfxinitbus(int32_t bus, int32_t level, bool enable, int32_t first, int32_t second) {
    checkSndRange(bus, "SNDfxinitbus - %i IS AN INVALID FX BUS.\n", 0, 0);
    const AudioLock lock;
    // Kept even when the engine is not running. The call to `SNDfxmasterlevel` below takes the
    // lock a second time, which its recursion allows.
    sndengine.bus = {.setUp = true, .enabled = enable, .first = first, .second = second};
    if (sndengine.initialised) iSNDfxbusstart();
    return SNDfxmasterlevel(0, enable ? level : 0);
}

int32_t SNDfxmasterlevel(int32_t bus, int32_t level) {
    checkSndRange(bus, "SNDfxmasterlevel - %i IS AN INVALID FX BUS.\n", 0, 0);
    const AudioLock lock;
    sndengine.bus.masterLevel = checkSndRange(level, "SNDfxmasterlevel - %i IS AN INVALID LEVEL.\n");
    // The new master level is stored first; each voice then gets its own unchanged send level
    // again.
    for (const SndVoice& voice : sndchannels) SNDfxlevel(voice.handle, 0, voice.sendLevel);
    return 0;
}
