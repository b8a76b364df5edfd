// Decides whether a phrase may be said now, and in which of its recordings. A trigger either plays a phrase outright
// or offers several, of which one of the least said is chosen.
#pragma once

#include <vector>

#include "game/audio/commentary/phrase.h"

struct MatchPlayer;

// Sizes the tables for the recordings that there are. Without any, nothing is ever said.
void PHRASE_maxvariants();
void releasePhraseTables();
void PHRASE_reset();
void PHRASE_seedvariants();

void PHRASE_play(Phrase phrase, const MatchPlayer* player = nullptr);
// False when it has a recording and could not be queued.
bool PHRASE_queueintro(Phrase phrase);

class PhraseOffers {
public:
    // Whom the phrases concern, unless a request names another.
    explicit PhraseOffers(const MatchPlayer* subject = nullptr) : subject_(subject) {}

    void PHRASE_request(Phrase phrase, Phrase followUp = Phrase::None, const MatchPlayer* player = nullptr);
    void PHRASE_playbest() const;
    bool empty() const { return requests_.empty(); }

private:
    struct PhraseRequest {
        int32_t phrase;
        Phrase followUp;
        const MatchPlayer* player;
    };

    const MatchPlayer* subject_;
    std::vector<PhraseRequest> requests_;
};

// Plays the phrase, and then its follow-up, if it may be said.
void offerPhrase(Phrase phrase, Phrase followUp, const MatchPlayer* player);

// While they are held, the first two phrases wait for PHRASE_playheld.
void holdPhrases(bool hold);
bool phrasesAreHeld();
void forgetHeldPhrases();

bool lastPhraseWas(std::initializer_list<Phrase> phrases);
uint32_t ticksSinceLastPhrase();
uint32_t ticksSinceLastName();
void noteNameSaid();
