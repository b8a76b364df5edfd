/*
 * Keeps two pages of character cells and one cursor that both share. Text passes through
 * `monowrite`, which takes out attribute changes and hands the other bytes to `put`; printable
 * bytes land in the current page, control bytes move the cursor. Nested calls, such as
 * `monowriteat` to `monowrite`, take `consoleLock` again, so it must allow re-entry by its owner.
 */
#include "lib/cmn/core/text_console.h"

#include <algorithm>
#include <utility>

#include "lib/cmn/core/debug_output.h"
#include "lib/win/core/locks.h"

namespace {

constexpr int32_t kCellCount = kMonoColumns * kMonoRows;
constexpr int32_t kPageCount = 2;
constexpr int32_t kQuietestDebugLevel = 2;

constexpr uint8_t kHome = 11;
constexpr uint8_t kClearPage = 12;
constexpr uint8_t kAttributeFollows = 14;

struct TextConsole {
    std::array<MonoPage, kPageCount> pages{};
    int32_t page = 0;
    int32_t cursor = 12 * kMonoColumns;
    int32_t topRow = 0;
    int32_t tabWidth = 8;
    uint8_t attribute = 7;
};

CriticalSection consoleLock;
TextConsole console;

bool silent() {
    return debuglevel < kQuietestDebugLevel;
}

MonoPage& cells() {
    return console.pages[console.page];
}

void moveToNextTabStop() {
    // Tab stops count from the start of the row. With a width of 8, cursor 83 is column 3 and
    // moves by 5 to 88; a cursor already on a stop moves a full 8.
    if (console.tabWidth > 1) console.cursor += console.tabWidth - console.cursor % kMonoColumns % console.tabWidth;
}

void put(uint8_t byte) {
    switch (byte) {
        case '\b': console.cursor = std::max(console.cursor - 1, 0); break;
        case '\t': moveToNextTabStop(); break;
        case '\n':
            console.cursor += kMonoColumns - console.cursor % kMonoColumns;
            monoscroll();
            break;
        case kClearPage: monoclear(); [[fallthrough]];
        case kHome: console.cursor = console.topRow * kMonoColumns; break;
        default:
            if (byte < ' ') break;
            // Scrolling waits until a character needs the room, so the last cell can be filled
            // without losing a row. It also brings back a cursor that a tab pushed past the end.
            monoscroll();
            cells()[console.cursor++] = {byte, console.attribute};
    }
}

}  // namespace

void monowrite(std::string_view text) {
    if (silent()) return;
    const ScopedLock hold(consoleLock);
    // The flag lives for one call, so a 14 at the end of a text has no effect on the next text.
    bool attributeFollows = false;
    for (const uint8_t byte : text) {
        if (std::exchange(attributeFollows, false)) {
            console.attribute = byte;
        } else if (byte == kAttributeFollows) {
            attributeFollows = true;
        } else {
            put(byte);
        }
    }
}

void monowriteat(int32_t column, int32_t row, std::string_view text) {
    if (silent()) return;
    const ScopedLock hold(consoleLock);
    const bool onPage = column >= 0 && column < kMonoColumns && row >= 0 && row < kMonoRows;
    if (onPage) console.cursor = row * kMonoColumns + column;
    monowrite(text);
}

void monoscroll() {
    const ScopedLock hold(consoleLock);
    if (console.cursor < kCellCount) return;
    // Rows above `topRow` stay where they are. The shift returns the end of the moved cells, where
    // the freed last row begins; with `topRow` 24 nothing moves and that row is just blanked.
    const auto lastRow = std::shift_left(cells().begin() + console.topRow * kMonoColumns, cells().end(), kMonoColumns);
    std::fill(lastRow, cells().end(), MonoCell{});
    console.cursor = kCellCount - kMonoColumns;
}

void monoclear() {
    const ScopedLock hold(consoleLock);
    if (!silent()) cells() = {};
}

void monosettop(int32_t row) {
    const ScopedLock hold(consoleLock);
    if (row >= 0 && row < kMonoRows) console.topRow = row;
}

void monosetattr(uint8_t attribute) {
    const ScopedLock hold(consoleLock);
    console.attribute = attribute;
}

void monosettab(int32_t width) {
    const ScopedLock hold(consoleLock);
    if (width > 0) console.tabWidth = width;
}

void monosetpage(int32_t page) {
    const ScopedLock hold(consoleLock);
    if (page >= 0 && page < kPageCount) console.page = page;
}

MonoPage monopage() {
    const ScopedLock hold(consoleLock);
    return cells();
}
