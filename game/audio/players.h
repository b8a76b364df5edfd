// What the audio's own players ask of each other. Times that come from the match are in its ticks, sixty a second.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/commentary/hooks.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/cmn/snd/sound.h"

// A whole file in the sound memory; empty when it is missing.
class SoundFile {
public:
    SoundFile() = default;
    explicit SoundFile(std::string_view name);

    ByteSpan bytes() const { return block_ ? bytes_ : ByteSpan(); }

private:
    std::span<uint8_t> bytes_;
    ScopedMemBlock block_;
};

// A bank that is registered for as long as it is loaded. A missing file leaves it out; a damaged one ends the game.
class LoadedBank {
public:
    bool load(std::string_view name);
    void unload();
    int32_t handle() const { return handle_; }

private:
    SoundFile file_;
    int32_t handle_ = kSndNoBank;
};

// The sound library stops the game over damaged data without naming its file, so a loader asks it first with one of
// its checks (`isSndBankData` and the like): false, after a message that names the file, when the check fails.
bool checkedSound(std::string_view name, ByteSpan bytes, bool (*isSound)(ByteSpan));
// For a file that the game can do without: says on standard error, once for each file, that it is left out.
void reportSoundLeftOut(std::string_view name);
// Whether the stream at that offset of the file (a full path) ends within it, and before `end`, as a file cut short
// does not, and whether the sound library would play all of it without a report (`isSndStreamData`).
bool isWholeStream(const std::string& path, uint32_t offset, uint32_t end = UINT32_MAX);
bool isWholeStream(const SyncFile& file, uint32_t offset, uint32_t end = UINT32_MAX);

int32_t libraryTicks(int32_t matchTicks);
// For the crowd's loops, which follow a fade step by step, at the crowd's own level rather than the effects'.
int32_t crowdVolumeDuringFade(int32_t level);

void SNDBANK_open();
void SNDBANK_close();
bool SFX_loaded();
void SFX_playfull(EffectSource source, int32_t row, int32_t pan, int32_t level);

bool crowdIsLoaded();
void CRWD_start(int32_t level);
void CRWD_control(int32_t level);
void CRWD_event(CrowdReaction reaction, int32_t level);
void CRWD_midiphrase(int32_t level);
void pauseCrowd(bool paused);
void applyCrowdVolume();
void rampCrowdPhrases(int32_t ticks);
void removeFinishedCrowdPhrases();

struct ChantName {
    std::string pattern;
    ChantCategory category;
};
// The parts of a chant file's name that tell whose it is, by the sides' groups and teams; may draw.
std::vector<ChantName> chantNames();
// The files that have a name's pattern in the first eight letters of theirs, case aside, in random order by category.
std::array<std::vector<std::string>, 3> dealChants(std::span<const std::string> files,
                                                   std::span<const ChantName> names);

bool chantsAreLoaded();
void CHANT_request(const ChantOrder& order);
void CHANT_fadeall(int32_t matchTicks);
void CHANT_update();
// To the chant channel's present volume.
void rampChants(int32_t ticks);

void MUSIC_init();
void applyMusicVolume();

bool SPEECH_isopen();
bool SPEECH_sayname(int32_t nameId, NameForm form);
int32_t SPEECH_variantcount(int32_t phrase);
bool SPEECH_playevent(const Utterance& utterance);
bool SPEECH_intro(const Utterance& utterance);
void SPEECH_setduck(const SpeechDuck& duck);
void SPEECH_pump();
// The pieces still to be heard, those waiting as well as those playing. The pause waits for the closing lines by this
// count, asked after the pump has let finished pieces go but before it starts the ones behind them: counting only
// those playing would bring the music up while a queued piece is still to be said.
int32_t SPEECH_pending();
void applySpeechVolume();
