/*
 * Collects the texts from the source files into one map by number, checking each as it is added,
 * and then answers lookups or lays out a language's file. Translations that are absent are filled
 * with English on the way in, so later steps need no fallback of their own. In the output a
 * string's number is simply its place in a row of zero-terminated texts.
 */
#include "tools/mkdata/kinds/strings/string_table.h"

namespace mkdata {
namespace {

// A language's file shares a pool of 100 KB with the rest of the menus' permanent data.
constexpr size_t kLargestFile = 80 * 1024;

// A zero inside a text would end it early in the finished file and shift the number of every
// string after it.
std::string gameText(const Node& source) {
    const std::string text = source.latin1();
    if (text.find('\0') != std::string::npos) source.fail("a text cannot hold a zero character");
    return text;
}

// The letters of a format's conversions, as in "ds" for "%2d goals for %s".
std::string conversionsOf(std::string_view format) {
    std::string letters;
    for (size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%', at + 1)) {
        // Skips flags, width and precision to reach the letter. In "100%% for %s" this lands on
        // the second percent sign, which is no conversion, and the search goes on behind it,
        // giving "s".
        at = format.find_first_not_of("-.0123456789", at + 1);
        if (at == std::string_view::npos) break;
        if (std::string_view("sdiu").find(format[at]) != std::string_view::npos) letters += format[at];
    }
    return letters;
}

}  // namespace

StringTable::StringTable(Sources& sources) {
    for (const std::string& path : sources.list("strings", ".toml")) {
        const Node file = sources.toml(path);
        for (const Node& definition : file.items()) add(definition);
    }
}

void StringTable::add(const Node& definition) {
    // String 0 stands for "no text" and stays empty.
    const int number = definition.integerKey(1, kLanguageStringCount - 1);
    // This must come before `entries_[number]` below, which creates the entry.
    if (has(number)) definition.fail("string ", number, " is defined already, at ", entries_[number].where.text());

    Entry& entry = entries_[number];
    entry.where = definition.where();
    const std::string_view englishCode = kLanguageCodes[static_cast<size_t>(Language::English)];
    const std::string english = gameText(definition.isTable() ? definition[englishCode] : definition);
    // Every language starts out with the English text, and a plain text, which is not a table,
    // stays that way.
    entry.texts.fill(english);
    if (!definition.isTable()) return;

    definition.allowOnly(kLanguageCodes);
    for (size_t language = 0; language < kLanguageCodes.size(); ++language) {
        const Node* translation = definition.find(kLanguageCodes[language]);
        if (!translation) continue;
        entry.texts[language] = gameText(*translation);
        // The game fills in the same arguments whatever the language, so their kinds and order
        // must agree. Widths may differ, but "%i" does not match "%d".
        if (conversionsOf(entry.texts[language]) != conversionsOf(english)) {
            translation->fail("the '", translation->key(), "' text must have the English one's %s and %d, in order");
        }
    }
}

std::string StringTable::text(int number, Language language) const {
    const auto entry = entries_.find(number);
    return entry == entries_.end() ? std::string() : entry->second.texts[static_cast<size_t>(language)];
}

std::optional<int> StringTable::find(std::string_view english) const {
    // The map is sorted by number, so the first match is the lowest. The search goes through all
    // entries.
    for (const auto& [number, entry] : entries_) {
        if (entry.texts[static_cast<size_t>(Language::English)] == english) return number;
    }
    return std::nullopt;
}

int StringTable::numberOf(const Node& reference) const {
    if (reference.isText()) {
        if (const std::optional<int> number = find(reference.latin1())) return *number;
        reference.fail("no file in assets/strings has the text \"", reference.text(), '"');
    }
    if (!has(reference.integer())) reference.fail("no file in assets/strings defines string ", reference.integer());
    return reference.integer();
}

Bytes StringTable::file(Language language) const {
    std::string file;
    // Unused numbers are written too, as a lone zero, or later strings would move down.
    for (int number = 0; number < kLanguageStringCount; ++number) {
        file += text(number, language) + '\0';
        // Each string still to come needs at least its terminator. Counting those now puts the
        // blame on the text that makes the limit impossible to keep; an unused number never raises
        // this total.
        const size_t terminatorsToCome = kLanguageStringCount - 1 - number;
        if (has(number) && file.size() + terminatorsToCome > kLargestFile) {
            fail(entries_.at(number).where, "with this text the '", kLanguageCodes[static_cast<size_t>(language)],
                 "' strings exceed ", kLargestFile, " bytes");
        }
    }
    return bytesOf(file);
}

}  // namespace mkdata
