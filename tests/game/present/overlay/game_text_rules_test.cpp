// The in-game text as its rules give it: the table of 23 colours, which fonts a match and the menus load, and that a
// colour is set again only when the colour or the screen depth changes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/present/overlay/game_text.h"
#include "game/shell/controls/controls.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/font/text.h"
#include "platform/module.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

class GameTextRules : public FilmedMatchTest {
protected:
    void SetUp() override {
        platform::setProgramFolder(gameFolder().string());
        folder_.linkGameData();
        screen_.emplace(16, 16, 8);
    }
    void TearDown() override { screen_.reset(); }

private:
    ScratchFolder folder_;                // where the game's data is found
    std::optional<TestWindow> screen_;  // and the row space that windows need
};

TEST_F(GameTextRules, TheColourTableHoldsTheTwentyThreeColours) {
    const std::vector<uint32_t> colours = {
        0x00001070, 0xFFFFFFFF, 0xFFFFFF00, 0xFFC896FF, 0xFFDE7582, 0xFF646478, 0xFF3B3D2E, 0xFF545741,
        0xFFD4D3C7, 0xFFFAB700, 0xFFFFD13D, 0xFFFFFF9C, 0xFF98D4F8, 0xFF00D600, 0xFF000000, 0xFFBBBBBB,
        0xFF87BFD9, 0xFFBC2D2E, 0xFFBF3F3C, 0xFF6089C8, 0xFFC73B37, 0xFFC73B37, 0xFFAAAAAA,
    };
    ASSERT_EQ(colours.size(), static_cast<size_t>(kGameTextColourCount));
    for (int i = 0; i < kGameTextColourCount; ++i) {
        EXPECT_EQ(IGTEXT_colour(i), colours[i]) << "colour " << i;
    }
    EXPECT_EQ(IGTEXT_colour(kGameTextWhite), 0xFFFFFFFFu);
    EXPECT_EQ(IGTEXT_colour(kGameTextYellow), 0xFFFFFF00u);
    EXPECT_EQ(IGTEXT_colour(kGameTextRose), 0xFFDE7582u);
    EXPECT_EQ(IGTEXT_colour(kGameTextCream), 0xFFFFFF9Cu);
    EXPECT_EQ(IGTEXT_colour(kGameTextBlack), 0xFF000000u);
    EXPECT_EQ(IGTEXT_colour(kGameTextRed), 0xFFC73B37u);
}

TEST_F(GameTextRules, TheMenusLoadASixthFontAndAMatchDoesNot) {
    struct Row {
        const char* name;
        ControlsMode mode;
        bool sixth;
    };
    const std::vector<Row> rows = {
        {"in the menus", ControlsMode::Menu, true},
        {"in a match", ControlsMode::Match, false},
    };
    const ControlsMode saved = CTRL_mode();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IGTEXT_freefonts();
        CTRL_setmode(row.mode);
        ASSERT_EQ(CTRL_mode(), row.mode) << "the controls take the mode";
        IGTEXT_loadfonts();
        for (int slot = 0; slot < 5; ++slot) {
            EXPECT_FALSE(IGTEXT_fontdata(slot).empty()) << "slot " << slot;
        }
        EXPECT_EQ(IGTEXT_fontdata(5).empty(), !row.sixth);
        if (row.sixth) {
            const auto fifth = IGTEXT_fontdata(4);
            const auto sixth = IGTEXT_fontdata(5);
            EXPECT_TRUE(std::equal(fifth.begin(), fifth.end(), sixth.begin(), sixth.end())) << "both the 7-point font";
        }
        EXPECT_FALSE(std::equal(IGTEXT_fontdata(0).begin(), IGTEXT_fontdata(0).end(), IGTEXT_fontdata(1).begin(),
                                IGTEXT_fontdata(1).end()))
            << "the 8-point and 10-point fonts differ";
    }
    CTRL_setmode(saved);
}

TEST_F(GameTextRules, AColourIsSetAgainOnlyWhenColourOrDepthChanges) {
    {
        TestWindow deep(16, 16, 16);
        IGTEXT_setfont(0);
        IGTEXT_setcolour(kGameTextYellow);
        EXPECT_EQ(gettextstate().foreground, colourtopixel(0xFFFFFF00)) << "converted on demand";
        EXPECT_EQ(gettextstate().background, colourtopixel(0xFF000000));
        TextState changed = gettextstate();
        changed.foreground = 0x1234;
        settextstate(changed);
        IGTEXT_setcolour(kGameTextYellow);
        EXPECT_EQ(gettextstate().foreground, 0x1234u) << "the same colour on the same depth does nothing";
        IGTEXT_setcolour(kGameTextWhite);
        EXPECT_EQ(gettextstate().foreground, colourtopixel(0xFFFFFFFF)) << "another colour";
    }
    {
        TestWindow deeper(16, 16, 32);
        TextState changed = gettextstate();
        changed.foreground = 0x1234;
        settextstate(changed);
        IGTEXT_setcolour(kGameTextWhite);
        EXPECT_EQ(gettextstate().foreground, colourtopixel(0xFFFFFFFF)) << "the same colour after a depth change";
    }
}

}  // namespace
