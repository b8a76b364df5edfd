/*
 * Parses the written music into melodies, rhythms and chords. The readers go through the text from
 * left to right, and a melody's or rhythm's running length gives each note its start. Text that
 * does not fit the notation fails with the offending word or mark, and so does text without words
 * or hits.
 */
#include "tools/mkdata/kinds/sounds/notation.h"

#include <regex>
#include <sstream>

#include "tools/mkdata/kinds/sounds/signal.h"

namespace mkdata {
namespace {

std::vector<std::string> wordsOf(const Node& text) {
    std::vector<std::string> words;
    std::istringstream stream(text.text());
    for (std::string word; stream >> word;) {
        // Bar lines are for the reader's eye and take no time.
        if (word != "|") words.push_back(word);
    }
    if (words.empty()) text.fail("there is nothing to play");
    return words;
}

int semitonesAboveC(const std::string& name) {
    // A letter's position in the string is its distance from C: F is at 5, so F# gives 6. Cb gives
    // -1, which callers must allow for. The name has to start with a letter from A to G.
    const auto natural = static_cast<int>(std::string_view("C D EF G A B").find(name.front()));
    return natural + name.ends_with('#') - name.ends_with('b');
}

}  // namespace

Melody readMelody(const Node& text) {
    const std::regex form("(?:-|([A-G][#b]?)([1-7]))(?::([1-9][0-9]?))?(?:/([a-z]+))?");
    Melody melody;
    for (const std::string& word : wordsOf(text)) {
        std::smatch match;
        if (!std::regex_match(word, match, form)) text.fail('"', word, "\" is not a note");
        const auto &name = match[1], &octave = match[2], &eighths = match[3], &syllable = match[4];
        const int length = eighths.matched ? std::stoi(eighths) : 1;
        // F#4:3 becomes key 12 * 5 + 6 = 66 for 3 eighths. A rest adds no note but still moves the
        // length on.
        if (name.matched)
            melody.notes.push_back(
                {melody.length, length, 12 * (std::stoi(octave) + 1) + semitonesAboveC(name), syllable});
        melody.length += length;
    }
    return melody;
}

Rhythm readRhythm(const Node& text) {
    constexpr std::string_view kSemitones = "0123456789abc";
    Rhythm rhythm;
    for (const char mark : text.text()) {
        if (mark == ' ') continue;
        if (mark == 'x' || mark == 'o') {
            rhythm.hits.push_back({.step = rhythm.length, .soft = mark == 'o'});
        } else if (const size_t semitones = kSemitones.find(mark); semitones != std::string_view::npos) {
            rhythm.hits.push_back({.step = rhythm.length, .semitones = static_cast<int>(semitones)});
        } else if (mark == '-' && !rhythm.hits.empty()) {
            // Holds the last hit for one more step: x--. is one hit of length 3 in a rhythm of 4
            // steps.
            ++rhythm.hits.back().length;
        } else if (mark != '.') {
            text.fail("'", mark, "' has no meaning here in a rhythm");
        }
        ++rhythm.length;
    }
    if (rhythm.hits.empty()) text.fail("there is nothing to play");
    return rhythm;
}

std::vector<Chord> readChords(const Node& text) {
    const std::regex form("[A-G][#b]?m?");
    std::vector<Chord> chords;
    for (const std::string& word : wordsOf(text)) {
        if (!std::regex_match(word, form)) text.fail('"', word, "\" is not a chord");
        const bool minor = word.ends_with('m');
        // The flag counts as 1 when cutting off the m. Adding 12 before the remainder turns Cb
        // from -1 into 11.
        chords.push_back({(semitonesAboveC(word.substr(0, word.size() - minor)) + 12) % 12, minor});
    }
    return chords;
}

double hertzOfKey(double key) {
    constexpr int kConcertA = 69;
    return 440 * semitoneRatio(key - kConcertA);
}

}  // namespace mkdata
