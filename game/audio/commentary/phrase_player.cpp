/*
 * Decides whether a phrase may be said now, picks one of its recorded variants and hands it to
 * audiohooks.speech. A Phrase is first remapped to its recording, then tested against its
 * attributes, and noted in the shared tables as it is uttered. PHRASE_maxvariants must size those
 * tables first; until then nothing counts as recorded. PHRASE_seedvariants then shuffles them, and
 * PHRASE_reset clears what was said but keeps the shuffle. While phrases are held, PHRASE_play
 * stores them for PHRASE_playheld.
 */
#include "game/audio/commentary/phrase_player.h"

#include <algorithm>
#include <numeric>

#include "game/audio/audio.h"
#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/phrase_attributes.h"
#include "game/audio/commentary/state.h"
#include "game/audio/speech_files.h"
#include "lib/cmn/core/random.h"

namespace {

using phrase_attributes::PhraseAttr;

constexpr uint32_t kGapAfterName = 90;
// In match ticks, counted from when the phrase was handed over and not from its end.
constexpr uint32_t kGapAfterPhrase = 60;
constexpr size_t kMostRequests = 20;

struct PhraseStat {
    uint32_t lastSaid = 0;
    int32_t timesSaid = 0;
    size_t cursor = 0;  // in the shared order of variants
};

// Keeps the phrase before remapping and only a pointer to the player, who must still exist at the
// release.
struct HeldPhrase {
    Phrase phrase;
    const MatchPlayer* player;
};

struct PhraseTables {
    std::vector<PhraseStat> stats;
    std::vector<int32_t> variantOrder;
};

struct PhrasePlayer {
    int32_t lastPhrase = -1;
    uint32_t lastPhraseAt = 0;
    uint32_t lastNameAt = 0;
    bool holding = false;
    // Once set, phrases pass even while holding is true; forgetHeldPhrases or PHRASE_reset must
    // clear it before a new hold takes effect.
    bool released = false;
    bool fallingBack = false;
    std::vector<HeldPhrase> held;
};

PhraseTables tables;
PhrasePlayer player;

int32_t recordingOf(Phrase phrase) {
    return PHRASE_remap(phrase,
                        {commentarylanguage, matchsettings.commentaryVariants[0], matchsettings.commentaryVariants[1]});
}

// Needs an id no higher than the last row's.
const PhraseAttr& attributesOf(int32_t phrase) {
    return *std::ranges::lower_bound(phrase_attributes::kRows, phrase, {}, &PhraseAttr::lastPhrase);
}

bool isRecorded(int32_t phrase) {
    return phrase >= 0 && phrase < std::ssize(tables.stats) && audiohooks.speech.variantCount(phrase) > 0;
}

bool PHRASE_allowed(int32_t phrase) {
    if (!isRecorded(phrase)) return false;
    const PhraseAttr& attributes = attributesOf(phrase);
    if (rnd() % 100 >= attributes.chance) return false;
    if (attributes.mode == SpeechMode::WhenQuiet &&
        (ticksSinceLastName() < kGapAfterName || ticksSinceLastPhrase() < kGapAfterPhrase))
        return false;
    const PhraseStat& stat = tables.stats[phrase];
    // Without the test for zero, a phrase never said would count as said at tick 0, and a Once
    // phrase could not be said at all.
    return stat.timesSaid == 0 || matchclock.ticks - stat.lastSaid >= attributes.repeat;
}

// Each phrase walks the one shuffled order from a start of its own.
int32_t PHRASE_variant(int32_t phrase) {
    // Ends because the order holds each number below the highest variant count, 0 among them. With
    // the order 2, 0, 1 a phrase of two variants skips 2, says 0, then 1, then starts over.
    for (size_t& cursor = tables.stats[phrase].cursor;;) {
        const int32_t variant = tables.variantOrder[cursor++ % tables.variantOrder.size()];
        if (variant < audiohooks.speech.variantCount(phrase)) return variant;
    }
}

Utterance utter(int32_t phrase, const MatchPlayer* subject) {
    PhraseStat& stat = tables.stats[phrase];
    // Noted before the speech answers, so a phrase that it turns down still counts as said.
    stat.lastSaid = player.lastPhraseAt = matchclock.ticks;
    ++stat.timesSaid;
    return {phrase, PHRASE_variant(phrase), attributesOf(phrase).mode, subject ? subject->info->nameId : -1,
            subject ? subject->team->index : -1};
}

bool PHRASE_playrequest(int32_t phrase, const MatchPlayer* subject) {
    CROWD_speechduck();
    const bool heard = audiohooks.speech.say(utter(phrase, subject));
    if (heard) player.lastPhrase = phrase;
    return heard;
}

}  // namespace

void PHRASE_maxvariants() {
    int32_t most = 0;
    for (int32_t phrase = 0; phrase < kPhraseCount; ++phrase)
        most = std::max(most, audiohooks.speech.variantCount(phrase));
    // With no recordings at all both tables stay empty, which isRecorded and PHRASE_queueintro
    // take as silence.
    tables = {std::vector<PhraseStat>(most > 0 ? kPhraseCount : 0), std::vector<int32_t>(most)};
    std::iota(tables.variantOrder.begin(), tables.variantOrder.end(), 0);
}

void releasePhraseTables() {
    tables = {};
}

void PHRASE_reset() {
    player = {};
    for (PhraseStat& stat : tables.stats) stat = {.cursor = stat.cursor};
}

void PHRASE_seedvariants() {
    std::vector<int32_t>& order = tables.variantOrder;
    // Swapping keeps each variant in the order exactly once, as PHRASE_variant requires.
    for (int32_t& variant : order) std::swap(variant, order[rnd() % order.size()]);
    for (PhraseStat& stat : tables.stats) stat.cursor = rnd() % order.size();
}

void PHRASE_play(Phrase phrase, const MatchPlayer* subject) {
    if (player.holding && !player.released) {
        // Only the first two are kept; later ones are dropped.
        if (player.held.size() < 2) player.held.push_back({phrase, subject});
        return;
    }
    const int32_t recording = recordingOf(phrase);
    if (!PHRASE_allowed(recording) || PHRASE_playrequest(recording, subject)) return;

    // A result that needs a missing name gives way to the plain score.
    if (!subject || !commentary.resultSaid || std::exchange(player.fallingBack, true)) return;
    COMMENT_finalscore();
    // Until here the flag stops a phrase that fails inside the fallback from starting another.
    player.fallingBack = false;
}

void PHRASE_playheld() {
    // Must come first, or PHRASE_play would put the phrases back into the held list.
    player.released = true;
    for (const HeldPhrase& held : std::exchange(player.held, {})) PHRASE_play(held.phrase, held.player);
}

bool PHRASE_queueintro(Phrase phrase) {
    const int32_t recording = recordingOf(phrase);
    // A phrase without a recording counts as done, so the caller seeks no substitute. Chance and
    // repeat are not tested here.
    return !tables.stats.empty() && (!isRecorded(recording) || audiohooks.speech.introduce(utter(recording, nullptr)));
}

void PhraseOffers::PHRASE_request(Phrase phrase, Phrase followUp, const MatchPlayer* subject) {
    // The chance is drawn here, once; the follow-up stays a Phrase because PHRASE_play remaps it
    // later.
    if (requests_.size() < kMostRequests && PHRASE_allowed(recordingOf(phrase)))
        requests_.push_back({recordingOf(phrase), followUp, subject ? subject : subject_});
}

void PhraseOffers::PHRASE_playbest() const {
    if (requests_.empty()) return;
    const auto timesSaid = [](const PhraseRequest& request) { return tables.stats[request.phrase].timesSaid; };
    const int32_t fewest = timesSaid(std::ranges::min(requests_, {}, timesSaid));
    std::vector<PhraseRequest> freshest = requests_;
    // Leaves those said least: counts of 2, 0 and 0 leave the last two to the draw.
    std::erase_if(freshest, [&](const PhraseRequest& request) { return timesSaid(request) > fewest; });

    const PhraseRequest& chosen = freshest[rnd() % freshest.size()];
    PHRASE_playrequest(chosen.phrase, chosen.player);
    if (chosen.followUp != Phrase::None) PHRASE_play(chosen.followUp);
}

void offerPhrase(Phrase phrase, Phrase followUp, const MatchPlayer* subject) {
    PhraseOffers offers(subject);
    offers.PHRASE_request(phrase, followUp);
    offers.PHRASE_playbest();
}

void holdPhrases(bool hold) {
    player.holding = hold;
}

bool phrasesAreHeld() {
    return player.holding;
}

void forgetHeldPhrases() {
    player.held.clear();
    player.holding = player.released = false;
}

bool lastPhraseWas(std::initializer_list<Phrase> phrases) {
    // Compares exact recordings, so the name of a run matches only its first phrase.
    return std::ranges::any_of(phrases, [](Phrase phrase) { return recordingOf(phrase) == player.lastPhrase; });
}

uint32_t ticksSinceLastPhrase() {
    return matchclock.ticks - player.lastPhraseAt;
}

uint32_t ticksSinceLastName() {
    return matchclock.ticks - player.lastNameAt;
}

void noteNameSaid() {
    player.lastNameAt = matchclock.ticks;
}
