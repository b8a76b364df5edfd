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
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(TextConsole, ObeysItsControlBytes) {
    monowrite("\fab\bc\td\r\x0e\x41!\nnext");
    EXPECT_EQ(rowText(0), "ac      d!");
    EXPECT_EQ(monopage()[9].attribute, 0x41);
    EXPECT_EQ(rowText(1), "next");
}

TEST(TextConsole, ScrollsOnlyTheRegionBelowItsTop) {
    monowrite("\ftitle\nlost");
    monosettop(1);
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
    debuglog(nullptr, 9, "\fa");
    debuglog(&channel, 1, "b");
    debuglog(&channel, 2, "c");
    debuglevel = 0;
    debuglog(nullptr, 0, "d");
    debuglevel = 2;
    EXPECT_EQ(rowText(0), "ab");
}

}  // namespace
