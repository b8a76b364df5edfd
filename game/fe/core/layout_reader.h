// Reads the text of a layout as tokens and as items. A line ends at a carriage return; a line feed is white space. A
// reader only points into its text, so a copy of it is a saved position.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/string_numbers.h"
#include "game/fe/core/utilities.h"

enum class LayTokenKind {
    Word,
    OpenParenthesis,
    CloseParenthesis,
    OpenBracket,
    CloseBracket,
    OpenBrace,
    CloseBrace,
    Equals,
    Plus,
    Minus,
    Comma,
    Colon,
    String,
    EndOfLine,
    EndOfText,
    Stray,  // a character that means nothing here
};

struct LayToken {
    LayTokenKind kind = LayTokenKind::EndOfText;
    std::string_view text;  // of a string, without its quotes
};

struct LayReader {
    LayReader() = default;
    explicit LayReader(std::string_view text) : rest(text.substr(0, text.find('\0'))) {}

    std::string_view rest;
};

// A "KEY=value" line, or a section header, whose name is then the key.
struct LayItem {
    std::string key;  // in upper case
    std::string value;
    bool section = false;

    template <typename... Names>
    bool is(Names... names) const {
        return ((key == names) || ...);
    }

    // The value, read as one thing or another.
    int32_t number() const { return FEUTIL_number(value); }
    // Cut to the 16 bits that sizes and counts have.
    int32_t count() const { return static_cast<uint16_t>(number()); }
    float real() const { return FEUTIL_float(value); }
    FeId id() const { return FEOBJ_makeid(value); }
    FeAlign align() const { return static_cast<FeAlign>(number()); }
    LangString string() const;
    // Of numbers separated by commas; 0 when there are too few.
    float realAt(size_t index) const;
    FePoint point() const { return {realAt(0), realAt(1)}; }
};

LayToken LAY_nexttoken(LayReader& reader);
// Nothing at the end of the text.
std::optional<LayItem> LAY_nextitem(LayReader& reader);
// A reader from just behind the header of the first section with that name, compared with case.
std::optional<LayReader> LAY_findsection(std::string_view text, FeId name);

// Between the last backslash and the first point after it.
std::string_view LAY_basename(std::string_view path);
