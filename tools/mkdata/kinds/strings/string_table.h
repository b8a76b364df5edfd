// Every text of the game, gathered from assets/strings/*.toml. Other kinds use it to check and look up the texts that
// their sources name: they add tools_mkdata_kinds_strings to their USES.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "game/data/language_strings.h"
#include "tools/mkdata/core/bytes.h"
#include "tools/mkdata/core/sources.h"

namespace mkdata {

class StringTable {
public:
    explicit StringTable(Sources& sources);

    bool has(int number) const { return entries_.contains(number); }
    // Latin-1. English where there is no translation; empty for an unused number.
    std::string text(int number, Language language = Language::English) const;
    // The lowest number with this English (Latin-1) text.
    std::optional<int> find(std::string_view english) const;
    // A source may name a string by its number or by its English text; either must exist.
    int numberOf(const Node& reference) const;

    // The contents of a language's string file.
    Bytes file(Language language) const;

private:
    struct Entry {
        Location where;
        std::array<std::string, kLanguageCount> texts;
    };

    void add(const Node& definition);

    std::map<int, Entry> entries_;
};

}  // namespace mkdata
