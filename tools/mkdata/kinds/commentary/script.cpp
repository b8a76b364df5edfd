/*
 * Reads the commentary's script into a map from phrase number to its variants. Each line passes
 * through readLine(), which splits it, lets Directions gather the words of the heading, and fills
 * in the texts once for every number the line covers. When all files are read, withAliases() adds
 * the numbers that stand in for others. A malformed line stops the load with its file and line
 * number.
 */
#include "tools/mkdata/kinds/commentary/script.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/audio/commentary/phrase.h"

namespace mkdata {
namespace {

constexpr size_t kMostVariants = 255;

// Blanks around a piece are dropped, so a run of blanks counts as one separator. "a||b" keeps its
// empty middle piece, which filledIn() later refuses.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    for (std::string piece; std::getline(in >> std::ws, piece, separator);)
        pieces.push_back(piece.substr(0, piece.find_last_not_of(' ') + 1));
    return pieces;
}

// Turns "3-5,9" into 3, 4, 5, 9.
std::vector<int32_t> phraseNumbers(const std::string& list, const Location& where) {
    std::vector<int32_t> numbers;
    for (const std::string& run : split(list, ',')) {
        int first = 0;
        int last = 0;
        // A single number is a run of one. If no number can be read, first stays 0 and the check
        // below refuses it.
        if (std::sscanf(run.c_str(), "%4d-%4d", &first, &last) < 2) last = first;
        if (first < 1 || last < first || last >= kPhraseCount)
            fail(where, "\"", run, "\" is not a phrase number or a run of them");
        for (int number = first; number <= last; ++number) numbers.push_back(number);
    }
    return numbers;
}

// The count and the score move on by one with each phrase of a line.
struct Directions {
    Speaker speaker = Speaker::Commentator;
    SpeechKind kind = SpeechKind::Plain;
    int count = 0;
    int higher = 0;
    int lower = 0;

    // sscanf writes straight into the fields, which then hold the values for the line's first
    // phrase.
    void read(const std::string& word, const Location& where) {
        if (word == "pundit") {
            speaker = Speaker::Pundit;
        } else if (word == "team") {
            kind = SpeechKind::TeamFirst;
        } else if (word == "teams") {
            kind = SpeechKind::BothTeamsLast;
        } else if (std::sscanf(word.c_str(), "count=%3d", &count) != 1 &&
                   std::sscanf(word.c_str(), "score=%2d-%2d", &higher, &lower) != 2) {
            fail(where, "unknown direction \"", word, "\"");
        }
    }

    // Works on a copy of the text, since the same variant is filled in again for the next number.
    std::string filledIn(std::string text, const Location& where) const {
        const auto fill = [&text](std::string_view gap, const std::string& words) {
            // Replaces the first such gap only. A second one, or an unknown gap, still has its
            // brace, which sorts after 'z' and fails the check below.
            if (const size_t at = text.find(gap); at != std::string::npos) text.replace(at, gap.size(), words);
        };
        fill("{count}", concat(count));
        // Equality is tested first: 1-1 gives "1 all", 2-0 "2 nil", 2-1 "2 1", and 0-0 "0 all"
        // rather than "0 nil".
        fill("{score}", concat(higher, ' ', lower == higher ? "all" : lower == 0 ? "nil" : concat(lower)));
        if (text.empty() || std::ranges::any_of(text, [](unsigned char letter) { return letter > 'z'; }))
            fail(where, "a text needs words in plain ASCII, and no gaps but {count} and {score}");
        return text;
    }

    // The score walks through every result in turn: 1-0, 1-1, 2-0, 2-1, 2-2, 3-0.
    void advance() {
        ++count;
        if (++lower <= higher) return;
        ++higher;
        lower = 0;
    }
};

void readLine(const std::string& line, const Location& where, CommentaryScript& script) {
    const size_t colon = line.find(':');
    // The heading holds the numbers, a name that is not used here, and then the directions. The
    // numbers must be written without blanks, or the rest would be taken for the name.
    const std::vector<std::string> heading = split(line.substr(0, colon), ' ');
    if (colon == std::string::npos || heading.size() < 2) fail(where, "expected numbers, a name, a colon and words");
    const std::vector<std::string> texts = split(line.substr(colon + 1), '|');
    if (texts.empty() || texts.size() > kMostVariants) fail(where, "a phrase has 1 to ", kMostVariants, " variants");

    Directions directions;
    for (const std::string& word : std::span(heading).subspan(2)) directions.read(word, where);
    for (const int32_t number : phraseNumbers(heading[0], where)) {
        ScriptedPhrase phrase{directions.kind, {}};
        for (const std::string& text : texts)
            phrase.variants.push_back({directions.speaker, directions.filledIn(text, where)});
        // The script is shared by all files, so this also catches a number defined in two of them.
        if (!script.emplace(number, phrase).second) fail(where, "phrase ", number, " is defined twice");
        directions.advance();
    }
}

// From the top down, since some editions put the friendly's welcome in the place of the one before it.
CommentaryScript withAliases(const CommentaryScript& written) {
    CommentaryScript script = written;
    for (auto entry = written.rbegin(); entry != written.rend(); ++entry) {
        for (const bool welcomes : {false, true}) {
            for (const bool remarks : {false, true})
                script.emplace(PHRASE_remap(static_cast<Phrase>(entry->first), {0, welcomes, remarks}), entry->second);
        }
    }
    return script;
}

}  // namespace

CommentaryScript loadCommentaryScript(Sources& sources) {
    CommentaryScript script;
    for (const std::string& path : sources.list("commentary", ".txt")) {
        std::istringstream in(sources.text(path));
        int number = 1;
        // Skipped lines are counted too, so that errors point at the right line.
        for (std::string line; std::getline(in, line); ++number) {
            // A hash starts a comment only as the first character; further on it belongs to the
            // text.
            if (!line.empty() && line.front() != '#') readLine(line, sources.locate(path, number), script);
        }
    }
    // Done once all files are read. An earlier alias could take the number of a phrase still to
    // come, which would then be reported as defined twice.
    return withAliases(script);
}

}  // namespace mkdata
