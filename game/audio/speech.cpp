// Says phrases and names one after another on one stream, and turns the other sounds down meanwhile. Phrases are
// streamed from their file; the names of the two teams and their squads are kept in memory.

#include <deque>

#include "game/audio/players.h"
#include "game/audio/speech_files.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/cmn/snd/stream_player.h"

namespace {

// Queues spoken lines as pieces, each a recording in a file or a sample in memory, and hands them
// in order to one stream. SPEECH_open must succeed before names can be loaded. A request becomes
// pieces in say, waits in pending, and moves to playing when SPEECH_pump gives it to the stream;
// the pump also drops finished pieces and turns the other sounds down and up again. Names in
// memory are views into two reserved blocks, so a block must not be refilled while a piece still
// refers to it.
constexpr std::string_view kPhraseIndexFile = "speech.inf";
constexpr std::string_view kPhraseFile = "speech.str";
constexpr std::string_view kTeamIndexFile = "teams.off";
constexpr std::string_view kTeamFile = "teams.str";
constexpr std::string_view kPlayerIndexFile = "players.off";
constexpr std::string_view kPlayerFile = "players.str";
constexpr std::string_view kStitchedIndexFile = "stitched.off";
constexpr std::string_view kStitchedFile = "stitched.str";

constexpr size_t kMostElements = 10;
constexpr int32_t kMostPlaying = 5;
constexpr int32_t kPreloadMs = 100;
constexpr size_t kNamedSquadEntries = 17;
constexpr int32_t kBreathPhrase = 1075;

// In a file when it has a path, else in memory; with neither it is a sample that is missing.
struct SpeechElement {
    ByteSpan memory;
    // A view of phrasePath or stitchedPath in the shared state, so a piece must not outlive the
    // open speech.
    std::string_view path = {};
    uint32_t offset = 0;
    bool interrupts = false;

    bool exists() const { return !memory.empty() || !path.empty(); }
};

struct TeamNames {
    ByteSpan atHome;
    ByteSpan asVisitors;
    ByteSpan plain;
};

// samples is indexed by whether the excited form is wanted, 0 for no and 1 for yes. The stitched
// name is only an offset, as it is streamed from its file.
struct SpeechPlayerName {
    std::array<ByteSpan, kPlayerSampleCount> samples;
    std::optional<uint32_t> stitched;
};

// Hands out stretches of one block from front to back. Nothing is freed singly; setting used to 0
// gives the whole block back for reuse.
struct SampleStore {
    std::span<uint8_t> block;
    size_t used = 0;

    // Nothing when it does not fit. A damaged sample is left out as a missing one is, and said so of its file.
    ByteSpan load(const SyncFile& file, std::string_view fileName, const SampleRange& range) {
        // Subtracting from the block's size, which used never exceeds, avoids the overflow that
        // adding the two sizes could bring. With 100 bytes free, a sample of 100 fits and one of
        // 101 does not. The offset is bounded because it is passed to read as a signed number.
        if (!file.isOpen() || range.size == 0 || range.size > block.size() - used || range.offset > INT32_MAX)
            return {};
        const std::span<uint8_t> sample = block.subspan(used, range.size);
        if (file.read(static_cast<int32_t>(range.offset), sample) != sample.size()) return {};
        if (!isSndStreamData(sample)) {
            reportSoundLeftOut(SPEECH_path(fileName));
            return {};
        }
        // Moved on only for a good sample, so the next one overwrites whatever a rejected one
        // left.
        used += sample.size();
        return sample;
    }
};

struct Speech {
    std::span<uint8_t> ring;
    int32_t stream = -1;
    std::string phrasePath;
    std::string stitchedPath;
    std::vector<std::vector<SpeechVariant>> phrases;
    SampleStore teamSamples;
    SampleStore playerSamples;
    std::array<TeamNames, 2> teams;
    std::map<int32_t, SpeechPlayerName> players;
    std::deque<SpeechElement> pending;
    std::vector<int32_t> playing;  // requests of the stream
    SpeechDuck duck;
    bool ducking = false;
};

Speech speech;
// Outlives the speech that is opened from it.
std::string speechFolder;

SyncFile openSamples(std::string_view name) {
    return {PATH_find(SPEECH_path(name)), FileOpenMode::Read, kLoaderPriority};
}

bool namesAreWhole(ByteSpan index, std::string_view indexName, const SyncFile& samples, std::string_view samplesName) {
    // One end is compared for the whole file, so a samples file that is too short leaves out all
    // of its names, not just the last.
    const std::optional<uint32_t> end = nameSamplesEnd(index);
    if (!end) reportSoundLeftOut(SPEECH_path(indexName));
    if (end && samples.size() < static_cast<int64_t>(*end)) reportSoundLeftOut(SPEECH_path(samplesName));
    return end && samples.size() >= static_cast<int64_t>(*end);
}

ByteSpan playerSample(int32_t nameId, bool excited) {
    const auto found = speech.players.find(nameId);
    return found == speech.players.end() ? ByteSpan() : found->second.samples[excited];
}

// All of the pieces are said, or none. An interrupting line silences what was being said even when it cannot be said
// itself.
bool say(std::vector<SpeechElement> pieces, SpeechMode mode) {
    if (!SPEECH_isopen()) return false;
    if (mode == SpeechMode::WhenQuiet && (!speech.pending.empty() || !speech.playing.empty())) return false;
    if (mode == SpeechMode::Interrupting) {
        speech.pending.clear();
        speech.playing.clear();
        // Emptying the lists does not touch the stream; this mark makes startElements reset it
        // before the first new piece is queued.
        pieces.front().interrupts = true;
    }
    if (!std::ranges::all_of(pieces, &SpeechElement::exists)) return false;
    // A line that would not fit is refused as a whole: with 8 pieces held, 2 more are taken and 3
    // are not.
    if (speech.pending.size() + speech.playing.size() + pieces.size() > kMostElements) return false;
    speech.pending.insert(speech.pending.end(), pieces.begin(), pieces.end());
    return true;
}

void setDucking(bool ducking) {
    // Acts only on a change, so startElements and SPEECH_pump may call it each time without
    // restarting a fade.
    if (std::exchange(speech.ducking, ducking) == ducking) return;
    const int32_t ticks = libraryTicks(ducking ? speech.duck.fadeIn : speech.duck.fadeOut);
    // A crowdDuck of 30 fades the master level to 70.
    AUD_fademaster(ducking ? 100 - speech.duck.crowdDuck : 100, ticks);
    rampCrowdPhrases(ticks);
    rampChants(ticks);
}

void startElements() {
    while (!speech.pending.empty() && std::ssize(speech.playing) < kMostPlaying) {
        const SpeechElement& element = speech.pending.front();
        // playing is empty here after an interrupting line, although the stream may still hold the
        // old pieces.
        if (element.interrupts && speech.playing.empty()) SNDSTRM_reset(speech.stream);
        const int32_t request = element.path.empty()
                                    ? SNDSTRM_queue(speech.stream, kPreloadMs, element.memory)
                                    : SNDSTRM_queuefile(speech.stream, kPreloadMs, element.path,
                                                        static_cast<int32_t>(element.offset & INT32_MAX));
        // The piece stays at the front, so the order holds and the next pump tries it again.
        if (request < 0) return;
        speech.pending.pop_front();
        speech.playing.push_back(request);
        setDucking(true);
    }
}

// Where his stitched name starts, when it plays to its end.
std::optional<uint32_t> stitchedName(ByteSpan index, int32_t nameId) {
    const std::optional<uint32_t> start = findStitchedName(index, nameId);
    // A name that is not in the index is returned as absent without a report; only one that is
    // found but fails the check is reported.
    if (!start || isWholeStream(speech.stitchedPath, *start, nextStitchedName(index, *start))) return start;
    reportSoundLeftOut(SPEECH_path(kStitchedFile));
    return std::nullopt;
}

}  // namespace

void SPEECH_setprefix(std::string_view folder) {
    speechFolder = folder;
}

std::string SPEECH_path(std::string_view name) {
    // The folder and the name are joined as they are, so a folder that is set must end in a
    // separator.
    return (speechFolder.empty() ? "data\\audio\\speech\\" : speechFolder) + std::string(name);
}

namespace {

// A file of recordings cut short would end a phrase or a name part-way through.
std::string stitchedNames() {
    const std::string path = PATH_find(SPEECH_path(kStitchedFile));
    const SoundFile index(SPEECH_path(kStitchedIndexFile));
    if (index.bytes().empty()) return path;
    const std::optional<uint32_t> last = lastStitchedName(index.bytes());
    if (!last) {
        reportSoundLeftOut(SPEECH_path(kStitchedIndexFile));
        return {};
    }
    // Only the last name is checked here, which shows a file cut short; stitchedName checks each
    // squad player's when the squads load. The empty path returned on failure turns stitched names
    // off.
    if (isWholeStream(path, *last)) return path;
    reportSoundLeftOut(SPEECH_path(kStitchedFile));
    return {};
}

// Each from its start to where the next begins. One cut short or damaged would end a phrase part-way through, or the
// game with it.
bool recordingsAreWhole(const std::string& path, const std::vector<std::vector<SpeechVariant>>& phrases) {
    const SyncFile file(path, FileOpenMode::Read, kLoaderPriority);
    const std::vector<uint32_t> starts = recordingStarts(phrases);
    for (size_t at = 0; at < starts.size(); ++at) {
        // The last recording has no next start and is bounded by the file alone. With starts 0,
        // 4000 and 9000, the second must end before 9000.
        if (!isWholeStream(file, starts[at], at + 1 < starts.size() ? starts[at + 1] : UINT32_MAX)) return false;
    }
    return true;
}

}  // namespace

void SPEECH_open() {
    if (!AUD_isactive() || SPEECH_isopen()) return;
    const SoundFile index(SPEECH_path(kPhraseIndexFile));
    auto phrases = readSpeechIndex(index.bytes());
    if (!phrases) {
        // A missing index leaves speech out silently; one that is there but cannot be read is
        // reported.
        if (!index.bytes().empty()) reportSoundLeftOut(SPEECH_path(kPhraseIndexFile));
        return;
    }
    const std::string phrasePath = PATH_find(SPEECH_path(kPhraseFile));
    if (!recordingsAreWhole(phrasePath, *phrases)) return reportSoundLeftOut(SPEECH_path(kPhraseFile));
    // Replaces the whole state, the duck settings too, so SPEECH_setduck has to come after
    // opening.
    speech = {.ring = reservebytes("sndstr", 0x40000, AUD_memtype()),
              .phrasePath = phrasePath,
              .stitchedPath = stitchedNames(),
              .phrases = std::move(*phrases),
              .teamSamples = {reservebytes("teambuf", 0xC000, AUD_memtype())},
              .playerSamples = {reservebytes("plybuf", 0x66000, AUD_memtype())}};
    // SPEECH_isopen goes by this handle, so speech counts as open only from here on.
    speech.stream = SNDSTRM_create({.volume = AUD_getlevel(AudioChannel::Speech)}, kMostPlaying, 30, speech.ring);
}

void SPEECH_close() {
    SNDSTRM_destroy(speech.stream);
    for (const auto block : {speech.ring, speech.teamSamples.block, speech.playerSamples.block})
        purgememadr(block.data());
    speech = {};
}

bool SPEECH_isopen() {
    return speech.stream >= 0;
}

void SPEECH_loadteams() {
    if (!SPEECH_isopen()) return;
    const SoundFile index(SPEECH_path(kTeamIndexFile));
    if (index.bytes().empty()) return;
    const SyncFile file = openSamples(kTeamFile);
    if (!namesAreWhole(index.bytes(), kTeamIndexFile, file, kTeamFile)) return;
    // Picks samples 2 and 3 in place of 0 and 1 as the home and visitors' forms; the plain form is
    // the last sample in either case.
    const size_t first = matchsettings.commentaryVariants[0] && commentarylanguage == 0 ? 2 : 0;
    for (size_t side = 0; side < speech.teams.size(); ++side) {
        const std::vector<SampleRange> samples = findNameSamples(index.bytes(), matchsettings.sides[side].team.nameId);
        if (samples.size() != kTeamSampleCount) continue;
        SampleStore& store = speech.teamSamples;
        speech.teams[side] = {store.load(file, kTeamFile, samples[first]),
                              store.load(file, kTeamFile, samples[first + 1]),
                              store.load(file, kTeamFile, samples.back())};
    }
}

void SPEECH_loadplayers() {
    if (!SPEECH_isopen()) return;
    const SoundFile index(SPEECH_path(kPlayerIndexFile));
    const SoundFile stitched(SPEECH_path(kStitchedIndexFile));
    if (index.bytes().empty()) return;
    const SyncFile file = openSamples(kPlayerFile);
    if (!namesAreWhole(index.bytes(), kPlayerIndexFile, file, kPlayerFile)) return;
    for (const MatchSide& side : matchsettings.sides) {
        // Takes the first 17 of a larger squad, or all of a smaller one.
        for (const KddbPlayerInfo& player :
             std::span(side.players).first(std::min<size_t>(side.squadsize, kNamedSquadEntries))) {
            const std::vector<SampleRange> samples = findNameSamples(index.bytes(), player.nameId);
            // Creates the entry even when no sample is found. Players with the same nameId share
            // it.
            SpeechPlayerName& name = speech.players[player.nameId];
            for (size_t i = 0; i < std::min(samples.size(), kPlayerSampleCount); ++i)
                name.samples[i] = speech.playerSamples.load(file, kPlayerFile, samples[i]);
            if (!speech.stitchedPath.empty()) name.stitched = stitchedName(stitched.bytes(), player.nameId);
        }
    }
}

void SPEECH_freeplayers() {
    // Pieces waiting or playing may refer to the sample memory, which the next load overwrites, so
    // they go first.
    SPEECH_stop();
    speech.players.clear();
    speech.playerSamples.used = 0;
}

void SPEECH_unloadnothing() {}

int32_t SPEECH_variantcount(int32_t phrase) {
    return phrase >= 0 && phrase < std::ssize(speech.phrases) ? static_cast<uint8_t>(speech.phrases[phrase].size()) : 0;
}

bool SPEECH_playevent(const Utterance& utterance) {
    // Also refuses an unknown phrase, whose variant count is 0.
    if (utterance.variant >= SPEECH_variantcount(utterance.phrase)) return false;
    const SpeechVariant& variant = speech.phrases[utterance.phrase][utterance.variant];
    const SpeechElement words{{}, speech.phrasePath, variant.offset};
    const bool hasSide = utterance.side >= 0 && utterance.side < std::ssize(speech.teams);
    const SpeechElement team{hasSide ? speech.teams[utterance.side].plain : ByteSpan()};
    const SpeechElement player{playerSample(utterance.nameId, variant.excitedName)};
    switch (variant.kind) {
        case SpeechKind::Plain: return say({words}, utterance.mode);
        case SpeechKind::TeamFirst: return say({team, words}, utterance.mode);
        case SpeechKind::PlayerFirst: return say({player, words}, utterance.mode);
        case SpeechKind::TeamLast: return say({words, team}, utterance.mode);
        case SpeechKind::PlayerLast: return say({words, player}, utterance.mode);
        // Goes by the order of the sides, not by utterance.side, and is the only kind made of
        // three pieces.
        case SpeechKind::BothTeamsLast:
            return say({words, {speech.teams[0].atHome}, {speech.teams[1].asVisitors}}, utterance.mode);
    }
    return false;
}

bool SPEECH_intro(const Utterance& utterance) {
    if (!SPEECH_playevent(utterance)) return false;
    // Follows the line in the queue; its own failure does not change the result.
    SPEECH_playevent({.phrase = kBreathPhrase, .mode = SpeechMode::Queued});
    return true;
}

bool SPEECH_sayname(int32_t nameId, NameForm form) {
    if (form != NameForm::Stitched)
        return say({{playerSample(nameId, form == NameForm::Excited)}}, SpeechMode::WhenQuiet);
    // With no stitched name this returns before say, so nothing being said is interrupted.
    const auto found = speech.players.find(nameId);
    return found != speech.players.end() && found->second.stitched &&
           say({{{}, speech.stitchedPath, *found->second.stitched}}, SpeechMode::Interrupting);
}

void SPEECH_setduck(const SpeechDuck& duck) {
    speech.duck = duck;
    applySpeechVolume();
}

void applySpeechVolume() {
    const int32_t volume = AUD_getlevel(AudioChannel::Speech);
    // A volume of 60 with a boost of 50 gives 90, held to full volume at most.
    SNDSTRM_vol(speech.stream, std::min(volume + volume * speech.duck.speechBoost / 100, kSndFullVolume));
}

void SPEECH_pump() {
    if (!SPEECH_isopen()) return;
    // The order matters. A finished piece is dropped at the end, so the next pump can start a
    // waiting one before it asks whether playing is empty, and the other sounds do not rise
    // between two pieces.
    startElements();
    if (speech.playing.empty()) setDucking(false);
    std::erase_if(speech.playing, [](int32_t request) {
        SndRequestStatus status;
        return SNDSTRM_requeststatus(request, status) < 0 || status.state == SndRequestState::Finished;
    });
}

void SPEECH_stop() {
    // The other sounds stay turned down until the next SPEECH_pump finds playing empty.
    SNDSTRM_reset(speech.stream);
    speech.pending.clear();
    speech.playing.clear();
}

int32_t SPEECH_pending() {
    return static_cast<int32_t>(speech.playing.size() + speech.pending.size());
}
