/*
 * Writes to the text console and reads its page back row by row to check control bytes, scrolling,
 * pages and the debug level. The console's cursor, tab width, top row, page and level are shared
 * by the cases, so a case that changes one puts it back before it ends. Most texts begin with a
 * form feed, which clears the page and takes the cursor home.
 */
#include "lib/cmn/core/debug_output.h"

#include <gtest/gtest.h>

#include <span>

#include "lib/cmn/core/text_console.h"

namespace {

std::string rowText(int32_t row) {
    const MonoPage page = monopage();
    std::string text;
    for (const MonoCell& cell : std::span(page).subspan(row * kMonoColumns, kMonoColumns)) {
        text += cell.character ? cell.character : ' ';
    }
    // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(TextConsole, ObeysItsControlBytes) {
    // The backspace returns to column 1, where 'c' replaces 'b'. The tab goes from 2 to 8 for 'd',
    // and 0x0E takes the next byte, 0x41, as the attribute of the '!' in column 9.
    monowrite("\fab\bc\td\r\x0e\x41!\nnext");
    EXPECT_EQ(rowText(0), "ac      d!");
    EXPECT_EQ(monopage()[9].attribute, 0x41);
    EXPECT_EQ(rowText(1), "next");
}

TEST(TextConsole, MovesItsCursorAsEachControlByteSays) {
    const struct {
        int32_t tabWidth;
        std::string_view text;
        std::string_view firstRow;
    } cases[] = {
        {8, "\b\bx", "x"},                        // no cell before the first
        {3, "a\tb\tc", "a  b  c"},                // to the next multiple of the width
        {1, "a\tb", "ab"},                        // a width of 1 leaves tabs out
        {8, "abc\vX", "Xbc"},                     // home
        {8, "a\x01\x07\r\x0f\x1f\x7f", "a\x7f"},  // other control bytes are left out
        {8, "ab\x0e", "ab"},                      // an attribute byte still to come
    };
    for (const auto& c : cases) {
        monosettab(c.tabWidth);
        // Widths of 0 and below are refused, so the width set just before still holds.
        monosettab(0);
        monosettab(-2);
        monowrite("\f");
        monowrite(c.text);
        EXPECT_EQ(rowText(0), c.firstRow) << c.text;
    }
    monosettab(8);
    monowrite("\f");
    // From column 78 the next multiple of 8 is 80, which is one past the row.
    monoprintfat(78, 0, "\tx");  // a tab stop at the end of the row is the start of the next
    EXPECT_EQ(rowText(1), "x");
}

TEST(TextConsole, ScrollsOnceWhenARowRunsOverTheLastOne) {
    monosettop(3);
    monosettop(0);
    monosettop(kMonoRows);  // out of range: the top stays the first row
    monowrite("\ffirst");
    EXPECT_EQ(rowText(0), "first");
    // One character more than a row holds: the page moves up once, the full row ends on the last
    // but one and the extra 'x' opens the last.
    monoprintfat(0, kMonoRows - 1, "%s", std::string(kMonoColumns + 1, 'x'));
    monowrite("y");
    EXPECT_EQ(rowText(0), "");
    EXPECT_EQ(rowText(kMonoRows - 2), std::string(kMonoColumns, 'x'));
    EXPECT_EQ(rowText(kMonoRows - 1), "xy");

    // At level 1 neither the text nor the clearing reaches the page, so the old row is still
    // there.
    debuglevel = 1;
    monowrite("\fquiet");
    monoclear();
    debuglevel = 2;
    EXPECT_EQ(rowText(kMonoRows - 1), "xy");
}

TEST(TextConsole, ACellOffThePageLeavesTheCursorAndAPageOfItsOwnKeepsItsText) {
    const std::pair<int32_t, int32_t> offPage[] = {{kMonoColumns, 0}, {-1, 0}, {0, kMonoRows}, {0, -1}};
    for (const auto& [column, row] : offPage) {
        monowrite("\fab");
        // The position is refused but the text is still written, at the cursor behind "ab".
        monoprintfat(column, row, "c");
        EXPECT_EQ(rowText(0), "abc") << column << "," << row;
    }
    // Filling the very last cell does not scroll yet; otherwise the 'z' would stand one row
    // higher.
    monoprintfat(kMonoColumns - 1, kMonoRows - 1, "z");
    EXPECT_EQ(rowText(kMonoRows - 1), std::string(kMonoColumns - 1, ' ') + "z");

    monosetpage(1);
    monowrite("\fother");
    monosetpage(2);  // no such page: the second stays
    EXPECT_EQ(rowText(0), "other");
    monosetpage(0);
    EXPECT_EQ(rowText(0), "abc");
}

TEST(TextConsole, ScrollsOnlyTheRegionBelowItsTop) {
    monowrite("\ftitle\nlost");
    monosettop(1);
    // The overrun scrolls row 1 and below: "lost" goes and "title" stays.
    monoprintfat(0, kMonoRows - 1, "%sy", std::string(kMonoColumns, 'x'));
    monowrite("z");
    EXPECT_EQ(rowText(0), "title");
    EXPECT_EQ(rowText(1), "");
    EXPECT_EQ(rowText(kMonoRows - 2), std::string(kMonoColumns, 'x'));
    EXPECT_EQ(rowText(kMonoRows - 1), "yz");
    monosettop(0);
}

TEST(DebugLog, DropsWhatIsAboveTheChannelsOrTheConsolesLevel) {
    const DebugChannel channel = {.level = 1};
    debugdestination = DebugDestination::TextConsole;
    // Without a channel there is no level to compare with, so even 9 gets through. The channel of
    // level 1 lets 1 pass and drops 2.
    debuglog(nullptr, 9, "\fa");
    debuglog(&channel, 1, "b");
    debuglog(&channel, 2, "c");
    // The console's own level now stops the text, although no channel holds it back.
    debuglevel = 0;
    debuglog(nullptr, 0, "d");
    debuglevel = 2;
    EXPECT_EQ(rowText(0), "ab");
}

}  // namespace
