#include "game/audio/audio.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/tuning.h"
#include "game/audio/host.h"
#include "game/audio/players.h"
#include "game/match/engine/engine_state.h"
#include "game/shell/files/command_line.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/async_load.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/cmn/snd/sequencer.h"
#include "lib/cmn/snd/sound_format.h"
#include "lib/cmn/snd/stream_player.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/timer.h"

namespace {

constexpr int32_t kFull = 100;
constexpr int64_t kSlowProcessor = 140'000'000;
constexpr int32_t kVoices = 16;
constexpr int32_t kPhraseRampTicks = 16;
// Sound data goes where its own block would have come from when that block cannot be had. Class 2 is no fallback:
// at start-up it is free, the number that the sound's own class would have taken, so every sound reservation would
// fail.
constexpr MemType kSoundDataWithoutItsBlock = kMemLow;

enum class PauseAudio { Entered, Left, LettingSpeechFinish, Idle };

struct MasterFade {
    int32_t level = kFull;  // the effects and the crowd's loops follow this; the rest ramp to the target by themselves
    int32_t target = kFull;
    int32_t exact = 0;  // 16.16, as is the step, which is for two ticks
    int32_t step = 0;
    int32_t steppedAt = 0;
};

struct VolumeTable {
    std::array<int32_t, 6> levels{kFull, kFull, kFull, kFull, kFull, kFull};
    MasterFade master;
    PauseAudio pause = PauseAudio::Idle;

    int32_t& level(AudioChannel channel) { return levels[static_cast<size_t>(channel)]; }
};

struct AudioManager {
    bool started = false;
    int32_t memoryBytes = 0;
    std::span<uint8_t> memory;
    MemType memoryType = kSoundDataWithoutItsBlock;
    VolumeTable volumes;
    std::set<std::string, std::less<>> leftOut;  // damaged files, each told of once
};

AudioManager audio;

bool startOutput(int64_t processorHz) {
    const int32_t caps = SNDcaps();
    if (caps <= 0) return false;  // a module that offers nothing plays nothing either
    const bool reverb = processorHz > kSlowProcessor;
    uint32_t mode = kSndStereo16 | (reverb ? kSndRate22050 : kSndRate11025);
    if (reverb && CMD_isset(CmdOptionId::Allow3DSound)) mode |= caps & kSndHardware3d;
    SNDsetvoices(kVoices);

    // The mixer sounds better in floats.
    const bool hadMmx = std::exchange(cpuhasmmx, false);
    const int32_t result = SNDinit((mode & ~caps) != 0 ? kSndBestMode : mode);
    cpuhasmmx = hadMmx;
    SNDfxinitbus(0, kSndFullVolume, reverb);
    return result >= 0;
}

void createSoundMemory() {
    // Without its block the sound still plays, from the main memory, so a refusal here is no fatal report.
    auto* block = static_cast<uint8_t*>(reservememadrquiet("SNDSYS", audio.memoryBytes, kMemLow));
    audio.memory = {block, block ? static_cast<size_t>(audio.memoryBytes) : 0};
    if (audio.memory.empty()) return;
    audio.memoryType = static_cast<MemType>(getfreememclass());
    creatememclass(static_cast<int32_t>(audio.memoryType), "SNDMEM", audio.memory, {.names = true});
}

void stepMasterFade() {
    MasterFade& fade = audio.volumes.master;
    const int32_t pairs = (timerticks - fade.steppedAt) / 2;
    if (fade.step == 0 || pairs == 0) return;
    // An odd tick left over counts toward the next step: dropping it would slow the fade at some frame rates and stop
    // it at one update a tick.
    fade.steppedAt += 2 * pairs;
    const int64_t reached = fade.exact + int64_t{pairs} * fade.step;
    const bool arrived = fade.step > 0 ? reached >= fade.target << 16 : reached <= fade.target << 16;
    fade.exact = arrived ? fade.target << 16 : static_cast<int32_t>(reached);
    if (arrived) fade.step = 0;
    if (std::exchange(fade.level, fade.exact >> 16) != fade.level) applyCrowdVolume();
}

// The lines that close a period are heard to their end, over quiet music.
PauseAudio enterPause() {
    pauseCrowd(true);
    CHANT_fadeall(90);
    const bool periodOver = matchclock.matchflags.has(MatchFlag::TimeUp, MatchFlag::MatchOver);
    if (periodOver && SPEECH_pending() > 0) {
        MUSIC_fadeto(4000, 25);
        return PauseAudio::LettingSpeechFinish;
    }
    if (!periodOver) SPEECH_stop();
    MUSIC_fadeto(199, kFull);
    return PauseAudio::Idle;
}

PauseAudio nextPauseAudio() {
    switch (audio.volumes.pause) {
        case PauseAudio::Entered: return enterPause();
        case PauseAudio::Left:
            MUSIC_fadeout(700);
            if (!MATCH_exitpending() || MATCH_isrestart()) pauseCrowd(false);
            break;
        case PauseAudio::LettingSpeechFinish:
            if (SPEECH_pending() > 0) return PauseAudio::LettingSpeechFinish;
            MUSIC_fadeto(199, kFull);
            break;
        case PauseAudio::Idle: break;
    }
    return PauseAudio::Idle;
}

int32_t engineVolume(AudioChannel channel, int32_t level, int32_t master) {
    return level * audio.volumes.level(channel) * master * kSndFullVolume / (kFull * kFull * kFull);
}

}  // namespace

SoundFile::SoundFile(std::string_view name) : bytes_(loadwholefile(name, AUD_memtype())), block_(bytes_.data()) {}

bool LoadedBank::load(std::string_view name) {
    file_ = SoundFile(name);
    const ByteSpan bytes = file_.bytes();
    if (!bytes.empty() && checkedSound(name, bytes, isSndBankData) && SNDbankadd(handle_, bytes) >= 0) return true;
    *this = {};
    return false;
}

bool checkedSound(std::string_view name, ByteSpan bytes, bool (*isSound)(ByteSpan)) {
    if (isSound(bytes)) return true;
    reportloadfailure(name);
    return false;
}

void reportSoundLeftOut(std::string_view name) {
    if (!audio.leftOut.emplace(name).second) return;
    std::fputs(formattext("%s is missing or damaged, and the game goes on without it\n", name).c_str(), stderr);
}

bool isWholeStream(const SyncFile& file, uint32_t offset, uint32_t end) {
    const int64_t size = std::min<int64_t>(file.isOpen() ? file.size() : 0, end);
    if (offset >= size || size > INT32_MAX) return false;
    std::vector<uint8_t> stream(static_cast<size_t>(size - offset));
    return file.read(static_cast<int32_t>(offset), stream) == stream.size() && isSndStreamData(stream);
}

bool isWholeStream(const std::string& path, uint32_t offset, uint32_t end) {
    return isWholeStream(SyncFile(path, FileOpenMode::Read, kLoaderPriority), offset, end);
}

void LoadedBank::unload() {
    SNDbankremove(handle_);
    *this = {};
}

int32_t libraryTicks(int32_t matchTicks) {
    return matchTicks * TIMERHZ / kTicksPerSecond;
}

void AUD_setsndsyssize(int32_t bytes) {
    if (bytes > 0) audio.memoryBytes = bytes;
}

bool AUD_init(int64_t processorHz) {
    if (audio.started) return true;
    if (!startOutput(processorHz)) return false;
    audio.started = true;
    initasync(16, 8192, kMemLow);
    SNDmidiinit();
    audio.volumes = {};
    createSoundMemory();
    SNDBANK_open();
    MUSIC_init();
    SFX_loadbanks();
    // Should the program end in mid-match, the sound memory is given back while it still exists.
    addexitfunction(AUD_exit);
    return true;
}

void AUD_exit() {
    if (!audio.started) return;
    // The engine refuses every call while a surface is locked, and the program may end in the middle of a frame.
    if (const auto release = surfacehooks.releaseWindow.load()) release();
    SFX_freebanks();
    CRWD_free();
    CHANT_free();
    SPEECH_close();
    MUSIC_free();
    SNDBANK_close();
    exitasync();
    SNDmidiexit();
    SNDrestore();
    // The sound memory goes once the engine, which may still read what lies in it, has stopped.
    if (!audio.memory.empty()) freememclass(static_cast<int32_t>(audio.memoryType));
    purgememadr(audio.memory.data());
    audio = {.memoryBytes = audio.memoryBytes};
}

bool AUD_isactive() {
    return audio.started;
}

MemType AUD_memtype() {
    return audio.memoryType;
}

void AUD_setlevel(AudioChannel channel, int32_t level) {
    level = std::clamp(level, 0, kFull);
    if (std::exchange(audio.volumes.level(channel), level) == level) return;
    switch (channel) {
        case AudioChannel::Effects: break;
        case AudioChannel::Chants: return rampChants(1);
        case AudioChannel::Crowd: applyCrowdVolume(); return rampCrowdPhrases(kPhraseRampTicks);
        case AudioChannel::Speech: return applySpeechVolume();
        case AudioChannel::Music: return applyMusicVolume();
        case AudioChannel::Movies:
            if (movievolumehandler) movievolumehandler();
    }
}

int32_t AUD_getlevel(AudioChannel channel) {
    return AUD_scalevolume(channel, kFull);
}

int32_t AUD_scalevolume(AudioChannel channel, int32_t level) {
    const MasterFade& master = audio.volumes.master;
    const bool ducks = channel == AudioChannel::Chants || channel == AudioChannel::Crowd;
    return engineVolume(channel, std::clamp(level, 0, kFull),
                        channel == AudioChannel::Effects ? master.level
                        : ducks                          ? master.target
                                                         : kFull);
}

int32_t crowdVolumeDuringFade(int32_t level) {
    return engineVolume(AudioChannel::Crowd, std::clamp(level, 0, kFull), audio.volumes.master.level);
}

void AUD_fademaster(int32_t level, int32_t ticks) {
    MasterFade& fade = audio.volumes.master;
    fade = {fade.level, level, fade.level << 16, ((level - fade.level) << 17) / std::max(ticks, 1), timerticks};
}

void AUD_resetstate() {
    audio.volumes = {.levels = audio.volumes.levels};
}

void AUD_update() {
    runduetasks();
    if (!audio.started) return;
    SPEECH_pump();
    CHANT_update();
    removeFinishedCrowdPhrases();
    MUSIC_update();
    stepMasterFade();
    audio.volumes.pause = nextPauseAudio();
}

void AUD_setpausestate(bool paused) {
    PauseAudio& state = audio.volumes.pause;
    if (!paused || state != PauseAudio::Left) state = paused ? PauseAudio::Entered : PauseAudio::Left;
}

void AUD_hookmatch() {
    AudioHooks hooks;
    if (SPEECH_isopen())
        hooks.speech = {SPEECH_sayname, SPEECH_variantcount, SPEECH_playevent, SPEECH_intro, SPEECH_setduck};
    if (SFX_loaded()) hooks.effect = SFX_playfull;
    if (crowdIsLoaded()) hooks.crowd = {CRWD_start, CRWD_event, CRWD_control, CRWD_midiphrase};
    if (chantsAreLoaded()) hooks.chants = {CHANT_request, CHANT_fadeall};
    installAudioHooks(hooks);
}

void AUD_unhookmatch() {
    installAudioHooks({});
}

void AUDIOCMN_init() {
    constexpr std::string_view kTuningFile = "data\\cmn\\aiaud\\audsfx.w";
    const std::span<uint8_t> file = loadwholefile(kTuningFile, kMemLow);
    // Without the file the built-in numbers stay; a damaged one is said, and they stay as well.
    if (const auto tuning = readAudioTuning(file)) {
        audiotuning = *tuning;
    } else if (!file.empty()) {
        reportSoundLeftOut(kTuningFile);
    }
    purgememadr(file.data());
    PHRASE_maxvariants();
}

void AUDIOCMN_release() {
    releasePhraseTables();
}
