// The crowd's loops, and the short sequences of cheers, claps and drums that are played over them.

#include <vector>

#include "game/audio/players.h"
#include "game/match/engine/engine_state.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/snd/crowd.h"
#include "lib/cmn/snd/sequencer.h"
#include "lib/cmn/snd/sound_format.h"

namespace {

// Plays the crowd in two layers: loops run by the sound library's crowd player, and phrases, which
// are note sequences played on a bank of their own. CRWD_load fills the one shared state and
// CRWD_start sets the loops going; after that, reactions and songs may add phrases to the list of
// those playing. Levels are kept as asked for and scaled to the crowd channel only when a volume
// is sent to the library, so a change of channel level can be applied later. Finished phrases stay
// in the list until removeFinishedCrowdPhrases takes them out.
constexpr int32_t kPauseFadeTicks = 10;
constexpr int32_t kPhraseFadeInTicks = 16;
constexpr std::string_view kReactionsFile = "crwd.big";
constexpr std::string_view kSongsFile = "como.big";

// Keeps the level before scaling, from which rampCrowdPhrases works out the volume anew, and both
// handles that release needs.
struct CrowdSlot {
    int32_t level = 0;
    int32_t sequence = -1;
    int32_t play = -1;
};

struct CrowdPlayer {
    bool loaded = false;
    bool started = false;
    bool paused = false;
    int32_t level = 0;
    LoadedBank bank;
    SoundFile description;
    LoadedBank phraseBank;
    SoundFile reactions;  // an archive of archives
    SoundFile songs;
    std::vector<CrowdSlot> playing;
};

CrowdPlayer crowd;

std::string crowdFile(std::string_view name) {
    return "DATA\\AUDIO\\CRWD\\" + std::string(name);
}

// Gives an empty span for anything that is not an archive and for one without entries, which also
// keeps the remainder from dividing by zero. With 4 entries, a draw of 10 picks entry 2.
ByteSpan randomEntry(ByteSpan archive) {
    const int32_t count = typeofbigfilequiet(archive) == BigLayout::None ? 0 : bigentrycount(archive);
    return count > 0 ? locatebigentrybyindexquiet(archive, static_cast<int32_t>(rnd() % count)) : ByteSpan();
}

bool mayPlayPhrase(int32_t level) {
    return crowd.started && crowd.phraseBank.handle() != kSndNoBank && AUD_scalevolume(AudioChannel::Crowd, level) > 0;
}

void release(const CrowdSlot& slot) {
    SNDseqstop(slot.play);
    SNDseqremove(slot.sequence);
}

void playPhrase(ByteSpan notes, int32_t level) {
    // With every place taken the new phrase is dropped, not queued, and none of those playing is
    // cut off.
    if (notes.empty() || crowd.playing.size() == kSndCrowdEvents) return;
    CrowdSlot slot{level, SNDseqadd(crowd.phraseBank.handle(), -1, notes)};
    slot.play = SNDseqplayPVB(slot.sequence, kSndCentre, 0, kSndCentre);
    // The sequence was already added, so a refused play must still remove it.
    if (slot.play < 0) return release(slot);
    SNDseqautovol(slot.play, kPhraseFadeInTicks, AUD_scalevolume(AudioChannel::Crowd, level));
    crowd.playing.push_back(slot);
}

// A phrase is picked only when the crowd reacts, which may be deep into the match; so every one is checked as the
// match loads, and a damaged one ends the game before kick-off, naming the archive and the entry. An archive of
// reactions holds an archive of variations for each reaction.
void checkPhrases(std::string_view file, ByteSpan archive, bool ofVariations) {
    if (archive.empty()) return;
    const std::string name = crowdFile(file);
    if (typeofbigfilequiet(archive) == BigLayout::None) return reportloadfailure(name);
    for (int32_t index = 0; index < bigentrycount(archive); ++index) {
        const ByteSpan entry = locatebigentrybyindexquiet(archive, index);
        const std::string entryName = name + "|" + std::string(bigentrynamequiet(archive, index));
        if (!ofVariations) {
            checkedSound(entryName, entry, isSndSequenceData);
        } else if (typeofbigfilequiet(entry) == BigLayout::None) {
            reportloadfailure(entryName);
        } else {
            for (int32_t variation = 0; variation < bigentrycount(entry); ++variation) {
                checkedSound(entryName + "|" + std::string(bigentrynamequiet(entry, variation)),
                             locatebigentrybyindexquiet(entry, variation), isSndSequenceData);
            }
        }
    }
}

}  // namespace

void CRWD_load() {
    if (!AUD_isactive() || crowd.loaded) return;
    const std::string description = crowdFile(inTraining() ? "TRAFF.CRD" : "CROWD.CRD");
    crowd.description = SoundFile(description);
    // A missing description or bank leaves the crowd out.
    crowd.loaded = !crowd.description.bytes().empty() &&
                   checkedSound(description, crowd.description.bytes(), isSndCrowdData) &&
                   crowd.bank.load(crowdFile(inTraining() ? "TRAFF.BNK" : "CROWD.BNK")) &&
                   SNDcrowdinit(crowd.bank.handle(), crowd.description.bytes()) >= 0;
    // loaded is false here, so CRWD_free skips SNDcrowdexit and just lets go of what was read
    // before the step that failed.
    if (!crowd.loaded) return CRWD_free();
    // In training, or without the phrase bank, the loops play alone: mayPlayPhrase refuses as long
    // as the bank has no handle.
    if (inTraining() || !crowd.phraseBank.load(crowdFile("CMIDI.BNK"))) return;
    crowd.reactions = SoundFile(crowdFile(kReactionsFile));
    crowd.songs = SoundFile(crowdFile(kSongsFile));
    checkPhrases(kReactionsFile, crowd.reactions.bytes(), true);
    checkPhrases(kSongsFile, crowd.songs.bytes(), false);
}

void CRWD_free() {
    // Phrases play on the phrase bank and the loops on the crowd bank, so both are ended before
    // the banks are unloaded.
    CRWD_stopmidi();
    if (crowd.loaded) SNDcrowdexit();
    crowd.bank.unload();
    crowd.phraseBank.unload();
    crowd = {};
}

void CRWD_stopmidi() {
    for (const CrowdSlot& slot : crowd.playing) release(slot);
    crowd.playing.clear();
}

bool crowdIsLoaded() {
    return crowd.loaded;
}

void CRWD_start(int32_t level) {
    if (!crowd.loaded || crowd.started) return;
    crowd.level = level;
    crowd.started = true;
    SNDcrowdstart(AUD_scalevolume(AudioChannel::Crowd, level));
    SNDcrowdcontrol(0);
}

void CRWD_control(int32_t level) {
    // Maps 0 to 100 onto the library's steps, rounding down, so that only 100 reaches the highest
    // one.
    if (crowd.started && AUD_getlevel(AudioChannel::Crowd) > 0)
        SNDcrowdcontrol(std::clamp(level, 0, 100) * (kSndCrowdLevels - 1) / 100);
}

void CRWD_event(CrowdReaction reaction, int32_t level) {
    if (!mayPlayPhrase(level) || typeofbigfilequiet(crowd.reactions.bytes()) == BigLayout::None) return;
    // The reaction's number picks an inner archive, and chance picks one variation from it.
    const ByteSpan notes =
        randomEntry(locatebigentrybyindexquiet(crowd.reactions.bytes(), static_cast<int32_t>(reaction)));
    // The loops are told of the reaction even when no phrase can follow, because notes is empty or
    // the list is full.
    SNDcrowdevent(static_cast<int32_t>(reaction));
    playPhrase(notes, level);
}

void CRWD_midiphrase(int32_t level) {
    if (mayPlayPhrase(level)) playPhrase(randomEntry(crowd.songs.bytes()), level);
}

void pauseCrowd(bool paused) {
    if (!crowd.started || crowd.paused == paused) return;
    crowd.paused = paused;
    if (paused) {
        SNDcrowdpause(kPauseFadeTicks);
    } else {
        // applyCrowdVolume does nothing during a pause, so the present volume is set here before
        // the loops are heard again.
        SNDcrowdvol(crowdVolumeDuringFade(crowd.level));
        SNDcrowdresume(kPauseFadeTicks);
    }
    for (const CrowdSlot& slot : crowd.playing) paused ? SNDseqpause(slot.play) : SNDseqresume(slot.play);
    // The crowd's level may have changed in the menus, when a paused phrase could not follow it.
    if (!paused) rampCrowdPhrases(kPhraseFadeInTicks);
}

void applyCrowdVolume() {
    if (crowd.started && !crowd.paused) SNDcrowdvol(crowdVolumeDuringFade(crowd.level));
}

void rampCrowdPhrases(int32_t ticks) {
    for (const CrowdSlot& slot : crowd.playing)
        SNDseqautovol(slot.play, ticks, AUD_scalevolume(AudioChannel::Crowd, slot.level));
}

void removeFinishedCrowdPhrases() {
    std::erase_if(crowd.playing, [](const CrowdSlot& slot) {
        // A status below stopped counts as finished too. Until this runs, a finished phrase still
        // takes up a place in playPhrase's limit.
        const bool finished = SNDseqstatus(slot.play) <= kSndSeqStopped;
        if (finished) release(slot);
        return finished;
    });
}
