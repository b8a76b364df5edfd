/*
 * Formats in two passes, one to measure and one to write, and compares texts with A to Z folded.
 */
#include "lib/cmn/core/text_format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

std::string text_format::print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    // The first pass has used up the arguments, so they are started again; the extra byte is the
    // string's own terminator.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

bool equalignoringcase(std::string_view first, std::string_view second) {
    const auto folded = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    return std::ranges::equal(first, second, {}, folded, folded);
}
