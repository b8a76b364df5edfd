/*
 * Adds up six 32-bit words on each draw and returns the top one. `srnd` replaces the whole state
 * and `rnd` advances it, both under `randomLock`, so a draw takes one whole step.
 */
#include "lib/cmn/core/random.h"

#include <array>

#include "lib/win/core/locks.h"

namespace {

// One long number, most significant word first.
using RandomWords = std::array<uint32_t, 6>;

constexpr RandomWords seededWords(uint32_t seed) {
    RandomWords words = {0xF22D0E56, 0x96041893, 0x3DF3B646, 0x40DDE76D, 0x97327AE1, 0xD1A9FBE7};
    for (uint32_t& word : words) word = seed += word;
    return words;
}

CriticalSection randomLock;
RandomWords randomWords = seededWords(0);

void addEachWordToTheNext(RandomWords& words) {
    uint64_t carry = 0;
    // Runs from the least significant word up, each sum feeding the next, so the top word takes in
    // all six. The last word changes only through `increment`.
    for (size_t i = words.size() - 1; i > 0; --i) {
        const uint64_t sum = carry + words[i - 1] + words[i];
        words[i - 1] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
    }
}

void increment(RandomWords& words) {
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        if (++*word != 0) break;
    }
}

}  // namespace

void srnd(uint32_t seed) {
    const ScopedLock hold(randomLock);
    randomWords = seededWords(seed);
}

uint32_t rnd() {
    const ScopedLock hold(randomLock);
    addEachWordToTheNext(randomWords);
    increment(randomWords);
    return randomWords.front();
}
