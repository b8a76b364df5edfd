/*
 * Indexes the strings of a loaded language file, turns layout text ids into string numbers and
 * fills formats with arguments. KDLG_initindex sizes the index, KDLG_fillindex then points its
 * entries into the file's bytes, and KDLG_freeindex must empty it before it can be sized again.
 * Formatting needs no index: it reads one conversion at a time and checks it against its argument
 * before converting.
 */
#include "game/data/language_strings.h"

#include <algorithm>
#include <vector>

#include "lib/cmn/core/byte_reader.h"

namespace {

// The strings of the loaded file, which the database owns.
std::vector<const char*> KDLG_LANGSTR;

// Text ids after these name the string of the same number, as far as there are strings.
constexpr std::array<int16_t, 24> kFirstTextIds = {-1,  -1,   1398, 2369, -1,   1667, 1334, -1,
                                                   648, 1166, -1,   -1,   2558, 1594, -1,   1412,
                                                   801, 2044, 2046, 2047, 2048, 2049, 2050, 2051};

struct HighTextId {
    int id;
    int16_t string;
};

// The last camera name and the five ordinals. No other id names a string: the layouts name every other text by its
// own number.
constexpr HighTextId kHighTextIds[] = {{3450, 2610}, {5344, 2611}, {5345, 2612},
                                       {5346, 2613}, {5347, 2614}, {5348, 2615}};

// Caps widths and precisions, so that a format cannot demand a huge padding.
constexpr size_t kWidestField = 255;

struct Conversion {
    size_t length = 0;  // in the format, with the percent sign
    bool leftAligned = false;
    bool zeroPadded = false;
    size_t width = 0;
    std::optional<size_t> precision;
    char letter = '\0';
};

// Leaves `at` on the first character that is not a digit; no digits give 0. Capping at each step
// keeps the sum from overflowing: 1000 goes 1, 10, 100, 255.
size_t readNumber(std::string_view format, size_t& at) {
    size_t number = 0;
    for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at) {
        number = std::min(number * 10 + static_cast<size_t>(format[at] - '0'), kWidestField);
    }
    return number;
}

// Expects the percent sign at position 0. %-05.2d gives both flags, width 5, precision 2, letter d
// and length 7. A format that ends early leaves the letter null, which matches no conversion.
Conversion readConversion(std::string_view format) {
    Conversion conversion;
    size_t at = 1;
    for (; at < format.size() && (format[at] == '-' || format[at] == '0'); ++at) {
        (format[at] == '-' ? conversion.leftAligned : conversion.zeroPadded) = true;
    }
    conversion.width = readNumber(format, at);
    if (at < format.size() && format[at] == '.') conversion.precision = readNumber(format, ++at);
    if (at < format.size()) conversion.letter = format[at++];
    conversion.length = at;
    return conversion;
}

// Zeros go in after the sign: with precision 3, -7 needs 3 + 1 characters and becomes -007. A
// precision overrides zero filling to the width, and convert then pads with spaces.
std::string numberText(int64_t number, const Conversion& conversion) {
    std::string text = std::to_string(number);
    const size_t signLength = number < 0 ? 1 : 0;
    const bool fillsWidth = conversion.zeroPadded && !conversion.leftAligned;
    const size_t length = conversion.precision ? *conversion.precision + signLength : fillsWidth ? conversion.width : 0;
    if (text.size() < length) text.insert(signLength, length - text.size(), '0');
    return text;
}

std::optional<std::string> convert(const TextArgument& argument, const Conversion& conversion) {
    // The two sides are equal just when the types clash: a number for %s, or text for another
    // letter.
    if (std::holds_alternative<int64_t>(argument) == (conversion.letter == 's')) return std::nullopt;
    std::string text =
        conversion.letter == 's'
            ? std::string(std::get<std::string_view>(argument).substr(0, conversion.precision.value_or(text.npos)))
            : numberText(std::get<int64_t>(argument), conversion);
    if (text.size() < conversion.width) {
        text.insert(conversion.leftAligned ? text.size() : 0, conversion.width - text.size(), ' ');
    }
    return text;
}

}  // namespace

std::optional<std::string> KDLG_filename(Language language) {
    const auto index = static_cast<size_t>(language);
    if (index >= kLanguageCodes.size()) return std::nullopt;
    return std::string("kd").append(kLanguageCodes[index]).append(".bin");
}

bool KDLG_initindex(int stringCount) {
    if (!KDLG_LANGSTR.empty()) return false;
    KDLG_LANGSTR.assign(stringCount, nullptr);
    return true;
}

bool KDLG_fillindex(std::span<const uint8_t> file) {
    ByteReader in(file);
    // The new pointers are gathered apart and moved in only after the last read, because the index
    // must survive a file that runs short.
    std::vector<const char*> strings(KDLG_LANGSTR.size());
    for (const char*& string : strings) string = in.terminatedText().data();
    if (in.ok()) KDLG_LANGSTR = std::move(strings);
    return in.ok();
}

bool KDLG_freeindex() {
    // An index that no file has filled yet has nothing to forget, and stays for the fill that it waits for.
    if (KDLG_LANGSTR.empty() || KDLG_LANGSTR.front() == nullptr) return false;
    KDLG_LANGSTR = {};
    return true;
}

const char* KDLG_getstring(LangString number) {
    const auto index = static_cast<int>(number);
    // Entries are null until KDLG_fillindex succeeds, so a number in range can give null too.
    return index >= 0 && index < std::ssize(KDLG_LANGSTR) ? KDLG_LANGSTR[index] : nullptr;
}

std::string_view KDLG_text(LangString number) {
    const char* string = KDLG_getstring(number);
    return string ? string : "";
}

// Id 3 gives 2369 from the first table, 100 gives 100, and 5346 gives 2613 from the last table.
LangString KDLG_textindex(int textId) {
    if (textId < 0) return LangString::None;
    if (textId < std::ssize(kFirstTextIds)) return static_cast<LangString>(kFirstTextIds[textId]);
    if (textId < kLanguageStringCount) return static_cast<LangString>(textId);
    const auto* high = std::ranges::find(kHighTextIds, textId, &HighTextId::id);
    return high == std::end(kHighTextIds) ? LangString::None : static_cast<LangString>(high->string);
}

// Searches upwards, so the lowest id wins when several name one string: 1398 gives 2, not 1398.
std::optional<int> KDLG_textidof(LangString number) {
    for (int textId = 0; textId < kTextIdCount; ++textId) {
        if (KDLG_textindex(textId) == number) return textId;
    }
    return std::nullopt;
}

std::string formatCheckedText(std::string_view format, std::span<const TextArgument> arguments) {
    std::string result;
    size_t used = 0;
    for (size_t percent = format.find('%'); percent != format.npos; percent = format.find('%')) {
        result += format.substr(0, percent);
        format.remove_prefix(percent);
        const Conversion conversion = readConversion(format);
        std::optional<std::string> filled;
        if (conversion.letter == '%') {
            filled = "%";
        } else if (std::string_view("sdiu").find(conversion.letter) != format.npos && used < arguments.size()) {
            // The argument is used up even when its type does not fit, so later conversions keep
            // their own.
            filled = convert(arguments[used++], conversion);
        }
        // With 3 as the only argument, %d-%d becomes 3-%d.
        result += filled ? *filled : format.substr(0, conversion.length);
        format.remove_prefix(conversion.length);
    }
    return result += format;
}
