/*
 * Splits the words of a source line into named fields and turns their values into numbers or
 * choices. parseFields keeps the values as text, and they are parsed when a reader asks for them,
 * so each field carries its location for the message.
 */
#include "tools/mkdata/kinds/motion/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mkdata::motion {

// An empty part, as in "1,,2", fails in parseNumber before the count is tested.
std::vector<double> Field::numbers(size_t least, size_t most) const {
    std::vector<double> values;
    for (const std::string& part : splitAt(value, ',')) values.push_back(parseNumber(part, where));
    if (values.size() < least || values.size() > most) fail(where, name, " takes ", least, " to ", most, " numbers");
    return values;
}

int Field::choice(std::initializer_list<std::string_view> names) const {
    const auto found = std::ranges::find(names, value);
    if (found == names.end()) fail(where, "unknown ", name, " \"", value, "\"");
    return static_cast<int>(found - names.begin());
}

std::vector<Field> parseFields(std::span<const std::string> words, const Location& where) {
    std::vector<Field> fields;
    for (const std::string& word : words) {
        // The first equals sign splits the word, so the value may hold more of them, or be empty.
        const size_t equals = word.find('=');
        if (equals == std::string::npos) fail(where, "expected name=value, found \"", word, "\"");
        fields.push_back({word.substr(0, equals), word.substr(equals + 1), where});
    }
    return fields;
}

std::vector<std::string> splitAt(std::string_view text, char separator) {
    // Starting with one empty part means that the result has a front and a back even for empty
    // text.
    std::vector<std::string> parts(1);
    for (const char letter : text) {
        if (letter == separator) {
            parts.emplace_back();
        } else {
            parts.back() += letter;
        }
    }
    return parts;
}

double parseNumber(std::string_view text, const Location& where) {
    // from_chars takes no leading plus, but times such as "A+4" pass "+4" on to here.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" fails. from_chars also reads "inf" and "nan", which
    // the last test refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        fail(where, "expected a number, found \"", text, "\"");
    }
    return value;
}

}  // namespace mkdata::motion
