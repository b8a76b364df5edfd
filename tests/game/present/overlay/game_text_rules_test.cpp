// The in-game text as its rules give it: the table of 23 colours, which fonts a match and the menus load and from
// where, and that a colour is set again when the colour or the screen depth changes, or when it has been lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/present/overlay/game_text.h"
#include "game/shell/controls/controls.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "lib/win/file/file_ops.h"
#include "platform/module.h"
#include "tests/support/drawing.h"
#include "tests/support/filmed_match/filmed_match.h"
#include "tests/support/folders.h"

namespace {

class GameTextRules : public FilmedMatchTest {
protected:
    void SetUp() override {
        platform::setProgramFolder(gameFolder().string());
        folder_.emplace();
        folder_->linkGameData();
        FILE_init();
        PATH_init();
        screen_.emplace(16, 16, 8);
    }
    void TearDown() override {
        IGTEXT_freefonts();
        exittextstate();  // its drawing block lies in this case's memory
        screen_.reset();
        folder_.reset();
    }

    // Where the game's data is found; a case may put a folder of its own in its place.
    std::optional<ScratchFolder> folder_;

private:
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
    // The built data has the match's archive only; the menus' archive and the single font files are made from it.
    const Bytes fonts = readFileBytes(gameFolder() / "data/fe/pack/igfonts.big");
    ASSERT_FALSE(fonts.empty());
    enum class Files { MatchArchive, MenuArchive, SingleFiles };
    struct Row {
        const char* name;
        ControlsMode mode;
        Files files;
        int loaded;  // slots 0 .. loaded - 1 hold a font, the rest none
    };
    const std::vector<Row> rows = {
        {"a match reads its archive and leaves the last slot empty", ControlsMode::Match, Files::MatchArchive, 5},
        {"the menus read theirs, with the small font twice", ControlsMode::Menu, Files::MenuArchive, 6},
        {"the menus never read the match's archive", ControlsMode::Menu, Files::MatchArchive, 0},
        {"a match never reads the menus' archive", ControlsMode::Match, Files::MenuArchive, 0},
        {"without an archive the single font files", ControlsMode::Match, Files::SingleFiles, 5},
        {"the menus' last slot from a single file too", ControlsMode::Menu, Files::SingleFiles, 6},
    };
    const ControlsMode saved = CTRL_mode();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IGTEXT_freefonts();
        folder_.reset();
        folder_.emplace();
        if (row.files == Files::MatchArchive) writeFileBytes("data/fe/pack/igfonts.big", fonts);
        if (row.files == Files::MenuArchive) writeFileBytes("data/fe/pack/fefonts.big", fonts);
        if (row.files == Files::SingleFiles) {
            for (const char* name : {"trip8b.ffn", "trip10b.ffn", "trip10bi.ffn", "trip12b.ffn", "trip7b.ffn"}) {
                writeFileBytes(std::string("data/fe/") + name, locatebigentrybynamequiet(fonts, name));
            }
        }
        CTRL_setmode(row.mode);
        IGTEXT_loadfonts();
        for (int slot = 0; slot < kGameFontCount; ++slot) {
            EXPECT_EQ(IGTEXT_fontdata(slot).empty(), slot >= row.loaded) << "slot " << slot;
        }
        if (row.loaded == 6) {
            const auto fifth = IGTEXT_fontdata(4);
            const auto sixth = IGTEXT_fontdata(5);
            EXPECT_TRUE(std::equal(fifth.begin(), fifth.end(), sixth.begin(), sixth.end())) << "both the 7-point font";
        }
        if (row.loaded > 0) {
            EXPECT_FALSE(std::equal(IGTEXT_fontdata(0).begin(), IGTEXT_fontdata(0).end(), IGTEXT_fontdata(1).begin(),
                                    IGTEXT_fontdata(1).end()))
                << "the 8-point and 10-point fonts differ";
        }
    }
    CTRL_setmode(saved);
}

// The colours are prepared with the first slot's font current, and it stays current after a load or a rebuild.
TEST_F(GameTextRules, PreparingTheColoursLeavesTheFirstFontCurrent) {
    const ControlsMode saved = CTRL_mode();
    CTRL_setmode(ControlsMode::Match);
    IGTEXT_loadfonts();
    CTRL_setmode(saved);
    ASSERT_FALSE(IGTEXT_fontdata(0).empty());
    ASSERT_FALSE(IGTEXT_fontdata(1).empty());
    EXPECT_EQ(gettextstate().font.block.data(), IGTEXT_fontdata(0).data()) << "after the load";
    IGTEXT_setfont(3);
    IGTEXT_buildcolours();
    EXPECT_EQ(gettextstate().font.block.data(), IGTEXT_fontdata(0).data()) << "after a rebuild";
}

TEST_F(GameTextRules, AColourIsSetAgainWhenColourOrDepthChangesOrItWasLost) {
    IGTEXT_loadfonts();
    {
        TestWindow deep(16, 16, 16);
        IGTEXT_setfont(0);
        IGTEXT_setcolour(kGameTextYellow);
        EXPECT_EQ(gettextstate().foreground, colourtopixel(0xFFFFFF00)) << "converted on demand";
        EXPECT_EQ(gettextstate().background, colourtopixel(0xFF000000));
        // Kept on purpose: the library's own font selection, which the 3D text uses for its fonts, clears the text
        // colours behind the cache's back, and a skipped colour would then draw the next 2D text in colour 0.
        ASSERT_TRUE(setfont(builtinTextFont()));
        ASSERT_EQ(gettextstate().foreground, 0u);
        IGTEXT_setfont(0);
        IGTEXT_setcolour(kGameTextYellow);
        EXPECT_EQ(gettextstate().foreground, colourtopixel(0xFFFFFF00)) << "the same colour once it has been lost";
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
