/*
 * Binds the module's exports into one table of function pointers and carries starts and stops over
 * to the window thread. iSNDinit loads the module, registers a message handler and sends a
 * request, then polls a flag until the handler has left its result in output. After a successful
 * start, timer ticks run the module's serve under the audio lock. iSNDrestore asks for the stop
 * the same way, or stops directly when the window thread cannot be asked.
 */
#include "lib/win/snd/output.h"

#include <atomic>
#include <cstdio>
#include <vector>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/text_console.h"
#include "lib/cmn/snd/channels.h"
#include "lib/mix/sample_source.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/core/win_messages.h"
#include "platform/module.h"

namespace {

enum class OutputRequest : intptr_t { Start, Stop };

struct Output {
    platform::Module* module = nullptr;
    OqksndInterface entries{};
    uint32_t mode = 0;
    int32_t rate = 0;
    bool listening = false;  // for requests on the window thread
    bool serving = false;
    int32_t result = 0;
};

Output output;
std::atomic<bool> requestDone = false;
// Marks the thread that runs iSNDserveproc, so that code reached from inside a tick knows not to
// wait for that thread.
thread_local bool onServeThread = false;

void abortmessagewrapper(const char* text) {
    std::fflush(stdout);
    abortmessage("%s", text);
}

void iSNDdebugcb(const char* text) {
    monoprintf("%s", text);
}

void iSNDprintcb(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void iSNDposto3dcb(int32_t azimuth, int32_t elevation, float* vector) {
    std::ranges::copy(iSNDposto3d(azimuth, elevation), vector);
}

// The order must be that of the fields of SndModuleCallbacks. Abort, debug and print share a type,
// so swapping them would still compile.
constexpr SndModuleCallbacks kCallbacks = {iSNDmixbuffer,  iSNDfreechan, abortmessagewrapper, iSNDdebugcb,
                                           iSNDserve100hz, iSNDprintcb,  iSNDposto3dcb,       iSNDconvertsample};

template <typename Function>
bool bind(Function& entry, const char* name) {
    entry = reinterpret_cast<Function>(platform::findEntry(output.module, name));
    if (!entry) abortmessage("iSNDloaddll - COULDN'T FIND %s.\n", name);
    return entry != nullptr;
}

bool bindEntries(OqksndInterface& to) {
    return bind(to.caps, "iSNDdirectcaps") && bind(to.start, "iSNDdirectstart") && bind(to.stop, "iSNDdirectstop") &&
           bind(to.mixlatency, "iSNDdirectmixlatency") && bind(to.fxinit, "iSNDdirectfxinit") &&
           bind(to.recordstart, "iSNDdirectrecordstart") && bind(to.recordpacket, "iSNDdirectrecordpacket") &&
           bind(to.recordstop, "iSNDdirectrecordstop") && bind(to.serve, "iSNDdirectserve") &&
           bind(to.create3dbuf, "iSNDdirectcreate3dbuf") && bind(to.removebuf, "iSNDdirectremovebuf") &&
           bind(to.play3d, "iSNDdirectplay3d") && bind(to.pos3d, "iSNDdirectpos3d") && bind(to.vol, "iSNDdirectvol") &&
           bind(to.fxlevel, "iSNDdirectfxlevel") && bind(to.rate, "iSNDdirectrate") &&
           bind(to.stopbuf, "iSNDdirectstopbuf");
}

// The version is checked before any callback is handed over. 0x00120001 is reported as 18.1: the
// high half is 18, the low half 1.
int32_t bindModule() {
    uint32_t (*version)() = nullptr;
    void (*setFunctions)(const SndModuleCallbacks&) = nullptr;
    if (!bind(version, "iSNDdllversion")) return kSndFailed;
    if (version() != kSndModuleVersion) {
        abortmessage("iSNDloaddll - OQKSND.DLL VERSION MISMATCH. REQUIRED %i.%i, FOUND %i.%i.\n",
                     kSndModuleVersion >> 16, kSndModuleVersion & 0xFFFF, version() >> 16, version() & 0xFFFF);
        return kSndWrongVersion;
    }
    if (!bind(setFunctions, "iSNDdirectsetfunctions") || !bindEntries(output.entries)) return kSndFailed;
    setFunctions(kCallbacks);
    return 0;
}

// Can run twice, from iSNDrestore and again from the exit list. Clearing the table leaves no
// pointers into unloaded code.
void iSNDfreedll() {
    if (output.module) platform::freeModule(output.module);
    output.module = nullptr;
    output.entries = {};
}

int32_t iSNDloaddll() {
    if (output.module) return 0;
    output.module = platform::loadModule(soundmodulename);
    if (!output.module) {
        abortmessage(
            "iSNDloaddll - COULDN'T LOAD/FIND OQKSND.DLL. THIS SHOULD BE IN THE SAME DIRECTORY AS THE GAME.\n");
        return kSndFailed;
    }
    const int32_t result = bindModule();
    // A module that failed its checks is let go, or the next call would take its unbound entries for a loaded
    // module. One that only answered SNDcaps is let go at the end too, so that the next start loads it afresh.
    result < 0 ? iSNDfreedll() : static_cast<void>(addexitfunction(iSNDfreedll));
    return result;
}

// The lock is held around the whole call because the module calls back into the mixer from within
// it.
void iSNDserveproc() {
    onServeThread = true;
    const AudioLock lock(SndCaller::Engine);
    output.entries.serve();
}

// Restarts in the mode of the last iSNDinit. The lock keeps this out of the middle of a tick.
void audiofocushandler(bool active) {
    const AudioLock lock(SndCaller::Engine);
    active ? static_cast<void>(output.entries.start(output.mode)) : output.entries.stop();
}

// The rate is settled early because iSNDfxbusstart leaves out the reverb while it is 0. The tick
// and the activation callback come last, so neither reaches a module that has failed to start.
int32_t startOutput() {
    if (const int32_t caps = output.entries.caps(); caps <= 0) return caps;
    output.rate = sndRateOfMode(output.mode);
    if (output.rate == 0) {
        abortmessage("SNDinit - NO VALID RATE PASSED IN.\n");
        return kSndBadHandle;
    }
    addexitfunction([] { SNDrestore(); });
    iSNDmixinit(output.mode, iSNDfreechan);
    if (sndengine.bus.setUp) iSNDfxbusstart();
    if (const int32_t result = output.entries.start(output.mode); result < 0) return result;
    output.serving = true;
    settimerservice(iSNDserveproc);
    setactivatecallback(audiofocushandler);
    return 0;
}

// Also works after a failed start or a second time: only a running service is unregistered.
int32_t stopOutput() {
    if (std::exchange(output.serving, false)) {
        // Removing the service waits for its thread to end, so that thread must not ask for it.
        if (!onServeThread) settimerservice(nullptr);
        setactivatecallback(nullptr);
    }
    if (output.module) output.entries.stop();
    return 0;
}

// Runs on the window thread. The result is stored before the flag, which releases the waiting
// thread.
bool iSNDmessageinit(WinMessageId, uintptr_t, intptr_t request, intptr_t&) {
    output.result = static_cast<OutputRequest>(request) == OutputRequest::Start ? startOutput() : stopOutput();
    requestDone = true;
    return true;
}

// False when there is no window thread to ask.
bool askWindowThread(OutputRequest request) {
    // Cleared before the message goes out: clearing it afterwards could wipe out an answer already
    // given, and the loop below would not end.
    requestDone = false;
    if (!sendwinmessage(WinMessageId::SoundRequest, static_cast<intptr_t>(request), 0, true)) return false;
    while (!requestDone) sleepms(1);
    return true;
}

}  // namespace

const OqksndInterface& soundModule() {
    return output.entries;
}

int32_t soundOutputRate() {
    return output.rate;
}

// Can be asked before iSNDinit, and leaves the module loaded. An answer of 0 or less is passed on
// unmarked.
int32_t SNDcaps() {
    if (iSNDloaddll() < 0) return kSndFailed;
    if (!mainwindowstate().open) abortmessage("SNDcaps - MAIN WINDOW HANDLE IS INVALID.\n");
    const int32_t caps = output.entries.caps();
    return caps > 0 ? caps | static_cast<int32_t>(kSndCapsValid) : caps;
}

// The mode is stored before the request is sent, because startOutput reads it on the window
// thread.
int32_t iSNDinit(uint32_t mode) {
    output.mode = mode;
    abortsoundhook = iSNDreleaseaudio;
    if (iSNDloaddll() < 0) return kSndFailed;
    if (TIMERHZ == 0) {
        abortmessage("SNDinit - OQK TIMER MUST BE INITIALIZED BEFORE SNDINIT.\n");
        return kSndOutOfOrder;
    }
    // Without a window nothing is registered; a post that fails all the same (the window just closed) is the same case.
    const bool window = mainwindowstate().open;
    if (window) output.listening = addwinmessagehandler(WinMessageId::SoundRequest, iSNDmessageinit);
    if (window && askWindowThread(OutputRequest::Start)) return output.result;
    abortmessage("SNDinit - MAIN WINDOW MUST BE PRESENT BEFORE SNDINIT AND FOR DURATION OF ALL AUDIO USE.\n");
    return kSndOutOfOrder;
}

int32_t iSNDrestore() {
    // The window thread would wait for the serve thread to end, so that one must not wait for it in turn. Stopped
    // here, with no window thread left, the module is stopped too, so that its device does not play on.
    if (!output.listening || onServeThread || !askWindowThread(OutputRequest::Stop)) stopOutput();
    // On the service thread the module's serve may still be further up the call stack, so its code
    // must stay loaded.
    if (!onServeThread) iSNDfreedll();
    abortsoundhook = nullptr;
    return 0;
}

void iSNDfxbusstart() {
    const SndEffectsBus& bus = sndengine.bus;
    output.entries.fxinit(bus.enabled, bus.first, bus.second);
    if (bus.enabled && output.rate != 0) iSNDmixreverb(output.rate);
}

int32_t iSNDconvertsample(const SndConversion& job) {
    const auto refuse = [](ReportFormat<int32_t> complaint, int32_t value) {
        abortmessage(complaint, value);
        return kSndUnsupported;
    };
    const auto coding = static_cast<SampleCoding>(job.coding);
    if (job.channels < 1 || job.channels > 2)
        return refuse("iSNDconvertsample - CAN'T CONVERT XA WITH %i CHANNELS.\n", job.channels);
    if (job.destinationChannels != 1)
        return refuse("iSNDconvertsample - CAN'T HANDLE dstnumchan %i\n", job.destinationChannels);
    if (job.destinationCoding != 0)
        return refuse("iSNDconvertsample - CAN'T HANDLE dstsamplerep %i\n", job.destinationCoding);
    if (coding != SampleCoding::Pcm16 && coding != SampleCoding::Pcm8 && coding != SampleCoding::Adpcm) {
        return refuse("iSNDconvertsample - CAN'T HANDLE srcsamplerep %i\n", job.coding);
    }

    // Rounded up, because a last block that is only partly used still counts whole.
    const size_t blocks = (job.frames + kAdpcmBlockFrames - 1) / kAdpcmBlockFrames;
    const size_t channelBytes = coding == SampleCoding::Adpcm ? blocks * kAdpcmBlockBytes
                                                              : job.frames * (coding == SampleCoding::Pcm16 ? 2 : 1);
    SampleSource<float> source;
    source.open({.format = {.channels = job.channels, .coding = coding},
                 .data = {job.source, channelBytes * job.channels},
                 .frames = job.frames});
    // Starts out as zeros, so frames that the source did not deliver would come out as silence.
    std::vector<float> decoded(job.frames * job.channels);
    source.read(job.frames, decoded.data());

    // lastFrame is inclusive: 100 to 199 yields 100 frames, which land at destination 0 to 99.
    // With lastFrame 0, firstFrame is ignored too.
    const int32_t first = job.lastFrame > 0 ? job.firstFrame : 0;
    const int32_t end = job.lastFrame > 0 ? std::min(job.lastFrame + 1, job.frames) : job.frames;
    for (int32_t frame = first; frame < end; ++frame) {
        // The indices are the frame's first and last channel: 6 and 7 for frame 3 in stereo, both
        // 3 in mono, where the average is the sample itself.
        job.destination[frame - first] =
            roundToPcm16((decoded[frame * job.channels] + decoded[(frame + 1) * job.channels - 1]) / 2);
    }
    return 0;
}
