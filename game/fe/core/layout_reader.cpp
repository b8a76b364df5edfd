/*
 * Splits layout text into tokens, and builds items and section searches on top of them. Every
 * function moves the same reader forward, so each leaves it where the next has to start: a section
 * header is read with the token behind its bracket, a key with the rest of its line. Damaged text
 * gives stray tokens or empty items instead of an error, and a bracket, string or comment that is
 * never closed runs to the end of the text.
 */
#include "game/fe/core/layout_reader.h"

#include <algorithm>

#include "game/data/language_strings.h"

namespace {

using enum LayTokenKind;

constexpr size_t kLongestItemText = 511;
// In the order of their token kinds.
constexpr std::string_view kPunctuation = "()[]{}=+-,:";
// Lines behind this block word are meant for another machine.
constexpr std::string_view kForeignBlock = "PSX";

bool isWordCharacter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') ||
           std::string_view("_.\\-").find(character) != std::string_view::npos;
}

// A length of npos takes all that is left, so the result of a failed find can be passed straight
// in.
std::string_view take(LayReader& reader, size_t length) {
    const std::string_view taken = reader.rest.substr(0, length);
    reader.rest.remove_prefix(taken.size());
    return taken;
}

void skipSpaceAndComments(LayReader& reader) {
    for (;;) {
        take(reader, reader.rest.find_first_not_of(" \t\n"));
        if (reader.rest.starts_with(';')) {
            // The carriage return stays, because it still has to end the line.
            take(reader, reader.rest.find('\r'));
        } else if (reader.rest.starts_with("/*")) {
            take(reader, reader.rest.find("*/", 2));
            take(reader, 2);
        } else {
            return;
        }
    }
}

// Joins the tokens without the space between them: "10, 20" becomes "10,20". Only a quoted string
// keeps its spaces.
std::string restOfLine(LayReader& reader) {
    std::string value;
    for (LayToken token = LAY_nexttoken(reader); token.kind != EndOfLine && token.kind != EndOfText;
         token = LAY_nexttoken(reader)) {
        const bool dropped =
            token.kind == OpenBracket || token.kind == CloseBracket || token.kind == Equals || token.kind == Stray;
        if (!dropped) value += token.text;
    }
    return value.substr(0, kLongestItemText);
}

// The opening bracket is already read. The last token taken is normally the line end behind the
// closing one.
LayItem sectionHeader(LayReader& reader) {
    std::string name;
    for (LayToken token = LAY_nexttoken(reader); token.kind != CloseBracket && token.kind != EndOfText;
         token = LAY_nexttoken(reader)) {
        if (token.kind == Word) name += token.text;
    }
    LAY_nexttoken(reader);
    return {.key = FEUTIL_upcase(name), .section = true};
}

LayItem keyLine(LayReader& reader, std::string_view key) {
    LAY_nexttoken(reader);  // the "=", or whatever stands in its place
    return {.key = FEUTIL_upcase(key.substr(0, kLongestItemText)), .value = restOfLine(reader)};
}

// For a line that starts with a word in braces. Behind the foreign word the rest of the line is
// dropped; behind any other, LAY_nextitem goes on to the key that follows.
void readBlockPrefix(LayReader& reader) {
    const LayToken word = LAY_nexttoken(reader);
    LAY_nexttoken(reader);
    if (word.text == kForeignBlock) restOfLine(reader);
}

}  // namespace

LangString LayItem::string() const {
    return KDLG_textindex(number());
}

float LayItem::realAt(size_t index) const {
    const std::vector<std::string_view> fields = FEUTIL_fields(value);
    return index < fields.size() ? FEUTIL_float(fields[index]) : 0;
}

LayToken LAY_nexttoken(LayReader& reader) {
    skipSpaceAndComments(reader);
    if (reader.rest.empty()) return {};
    const char first = reader.rest.front();
    if (const size_t mark = kPunctuation.find(first); mark != kPunctuation.npos) {
        // '=' stands at index 6, and OpenParenthesis is 1, which gives 7, Equals. A new mark needs
        // its place in both lists. Marks are tried before words, so "-5" is a minus and a word,
        // while the hyphen in "a-b" stays inside its word.
        return {static_cast<LayTokenKind>(static_cast<size_t>(OpenParenthesis) + mark), take(reader, 1)};
    }
    if (isWordCharacter(first)) {
        return {Word, take(reader, std::ranges::find_if_not(reader.rest, isWordCharacter) - reader.rest.begin())};
    }
    if (first != '"') return {first == '\r' ? EndOfLine : Stray, take(reader, 1)};
    take(reader, 1);
    const std::string_view text = take(reader, reader.rest.find('"'));
    take(reader, 1);
    return {String, text};
}

std::optional<LayItem> LAY_nextitem(LayReader& reader) {
    for (;;) {
        switch (const LayToken token = LAY_nexttoken(reader); token.kind) {
            case EndOfLine: break;
            case OpenBrace: readBlockPrefix(reader); break;
            case OpenBracket: return sectionHeader(reader);
            case Word: return keyLine(reader, token.text);
            case EndOfText: return std::nullopt;
            // An empty item, not the end, so the caller goes on reading. Its empty value makes an
            // object pass over it.
            default: return LayItem{};
        }
    }
}

// Only a word directly behind an opening bracket counts as a name. The reader that is returned
// points into the text, which must outlive it.
std::optional<LayReader> LAY_findsection(std::string_view text, FeId name) {
    LayReader reader(text);
    LayTokenKind previous = EndOfLine;
    for (LayToken token = LAY_nexttoken(reader); token.kind != EndOfText; token = LAY_nexttoken(reader)) {
        if (previous == OpenBracket && token.kind == Word && FEOBJ_makeid(token.text) == name) {
            LAY_nexttoken(reader);
            return reader;
        }
        previous = token.kind;
    }
    return std::nullopt;
}

std::string_view LAY_basename(std::string_view path) {
    // Without a backslash, rfind gives npos, and adding 1 makes it 0, so nothing is removed.
    path.remove_prefix(path.rfind('\\') + 1);
    return path.substr(0, path.find('.'));
}
