// Every text that the game shows, by number, in the current language. The texts are Latin-1 and stay valid until the
// language changes. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/data/string_numbers.h"
#include "game/shell/files/language.h"

constexpr int kLanguageStringCount = 2628;
constexpr int kTextIdCount = 5863;

std::optional<std::string> KDLG_filename(Language language);

// False when the index exists already.
bool KDLG_initindex(int stringCount);
// The file must outlive the index. False, with the index unchanged, when it holds too few strings.
bool KDLG_fillindex(std::span<const uint8_t> file);
// False when no file has been indexed, or there is no index.
bool KDLG_freeindex();

// Null for a number that names no string.
const char* KDLG_getstring(LangString number);
// As KDLG_getstring, but empty for a number that names no string.
std::string_view KDLG_text(LangString number);

// Layouts name their texts by text id. Ids 24..2627 are simply the string's own number.
LangString KDLG_textindex(int textId);
std::optional<int> KDLG_textidof(LangString number);

// Fills a format that came from a data file and so cannot be trusted. It knows %s, %d, %i, %u and %%, with the flags
// 0 and -, a width and a precision. A conversion whose argument is missing or of the other type is left as written.
using TextArgument = std::variant<int64_t, std::string_view>;
std::string formatCheckedText(std::string_view format, std::span<const TextArgument> arguments);

namespace language_detail {
inline TextArgument argument(int64_t number) {
    return number;
}
inline TextArgument argument(std::string_view text) {
    return text;
}
}  // namespace language_detail

template <typename... Arguments>
std::string KDLG_format(LangString format, const Arguments&... arguments) {
    const std::array<TextArgument, sizeof...(Arguments)> list = {language_detail::argument(arguments)...};
    return formatCheckedText(KDLG_text(format), list);
}
