/*
 * Produces 16-bit random numbers from two independent instances of one generator, kept here as
 * file-wide state. Seeding refills all six words; each draw then mixes the words, steps the
 * counter and returns the first word, so equal seeds followed by equal numbers of draws give equal
 * values.
 */
#include "game/match/engine/random.h"

#include <array>
#include <string_view>

#include "game/match/engine/engine_state.h"
#include "lib/cmn/core/random.h"

namespace {

constexpr std::string_view kSeedText = "Kick it about";
constexpr int kSeedShift = 25;
constexpr uint32_t kFixedSeed = 1000;
constexpr uint32_t kWordMask = 0xFFFF;

// A chain of 16-bit adders driven by a counter in the last word. Until the first draw the words are 32 bits wide.
class Generator {
public:
    void seed(uint32_t seed) {
        // The shift pushes all but 7 bits out of the word, so the fixed seed 1000 acts as 1000 - 7
        // * 128 = 104.
        for (size_t i = 0; i < words_.size(); ++i) words_[i] = (seed << kSeedShift) + kSeedText[i];
    }

    uint16_t draw() {
        uint32_t carry = 0;
        for (size_t i = words_.size() - 1; i > 0; --i) {
            const uint32_t sum = words_[i] + carry + words_[i - 1];
            words_[i - 1] = sum & kWordMask;
            carry = sum >> 16;
        }
        // Adds one to the six words as a single long number: the next word is touched only when
        // this one wraps to 0.
        for (auto word = words_.rbegin(); word != words_.rend(); ++word) {
            *word = (*word + 1) & kWordMask;
            if (*word != 0) break;
        }
        return static_cast<uint16_t>(words_[0]);
    }

private:
    std::array<uint32_t, 6> words_{};
};

Generator gameGenerator;
Generator matchGenerator;

}  // namespace

void seedgamerandom(uint32_t seed) {
    gameGenerator.seed(seed);
    srnd(seed << kSeedShift);
}

void seedgamerandomfixed() {
    seedgamerandom(kFixedSeed);
}

uint16_t gamerandom() {
    return gameGenerator.draw();
}

void seedmatchrandom(uint32_t seed) {
    matchGenerator.seed(seed);
}

uint16_t matchrandom() {
    enginestate.randomlast = matchGenerator.draw();
    return enginestate.randomlast;
}

uint32_t MATCH_randstate() {
    return enginestate.randomlast;
}
