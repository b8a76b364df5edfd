// The debug text console: 80 x 25 character cells in memory, for a viewer or a debugger to show. It takes no text while
// `debuglevel` is below 2. Any thread may write.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lib/cmn/core/text_format.h"

constexpr int32_t kMonoColumns = 80;
constexpr int32_t kMonoRows = 25;

struct MonoCell {
    uint8_t character = 0;
    uint8_t attribute = 0;
};

using MonoPage = std::array<MonoCell, kMonoColumns * kMonoRows>;

// Understands backspace, tab, newline, 11 (home), 12 (clear) and 14 (the next byte is the new attribute).
void monowrite(std::string_view text);

// A cell outside the page leaves the cursor where it is.
void monowriteat(int32_t column, int32_t row, std::string_view text);

constexpr size_t kLongestMonoPrint = 255;

template <typename... Args>
void monoprintf(TextFormat<Args...> format, const Args&... args) {
    monowrite(formattext(format, args...).substr(0, kLongestMonoPrint));
}

template <typename... Args>
void monoprintfat(int32_t column, int32_t row, TextFormat<Args...> format, const Args&... args) {
    monowriteat(column, row, formattext(format, args...).substr(0, kLongestMonoPrint));
}

// Scrolls by one row if the cursor has run off the page.
void monoscroll();
void monoclear();
void monosettop(int32_t row);  // the first row that scrolls
void monosetattr(uint8_t attribute);
void monosettab(int32_t width);
void monosetpage(int32_t page);  // 0 or 1

// A copy of the current page.
MonoPage monopage();
