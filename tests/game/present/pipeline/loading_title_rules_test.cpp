// The loading title: the language's loading text in white on black, centred on the page that is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/data/language_strings.h"
#include "game/present/pipeline/loading_bar.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/win/gfx/display.h"
#include "tests/support/folders.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

// Loads the English strings from the game folder, so the test needs the game's data in place. A
// missing file or an empty title stops the test in SetUp, before anything is drawn.
class LoadingTitleRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::Software);
        const std::optional<std::string> name = KDLG_filename(Language::English);
        ASSERT_TRUE(name.has_value());
        std::ifstream in(gameFolder() / "data" / "cmn" / "fe" / *name, std::ios::binary);
        ASSERT_TRUE(in.good()) << *name;
        strings_.assign(std::istreambuf_iterator<char>(in), {});
        // The index gets its size first and is then filled from the file's bytes.
        KDLG_initindex(kLanguageStringCount);
        ASSERT_TRUE(KDLG_fillindex(strings_));
        ASSERT_NE(KDLG_getstring(LangString::LoadingTitle), nullptr);
        ASSERT_GT(std::string_view(KDLG_getstring(LangString::LoadingTitle)).size(), 0u);
    }
    void TearDown() override { KDLG_freeindex(); }

private:
    // A member and not a local of SetUp, so the bytes outlive the test body and the KDLG_freeindex
    // call in TearDown.
    std::vector<uint8_t> strings_;
};

// Starts inside out, so the first pixel found sets all four sides. If none is found, right stays
// at -1, below left at 640, and the test can tell that nothing was drawn.
struct Box {
    int left = 640, right = -1, top = 480, bottom = -1;
};

// The two pages get different colours beforehand, blue behind and black in front, so that drawing
// on the wrong one shows.
TEST_F(LoadingTitleRules, WhiteTextCentredOnTheDisplayedPage) {
    selectbackwindow();
    clearwindow(Blue);
    releasecurrentwindow();
    displaywindow();
    clearwindow(Black);
    releasecurrentwindow();

    R3DLOAD_drawtitle();

    // The mask leaves out the top byte of the entry, which is no part of the colour.
    EXPECT_EQ(maindisplay.entries[0] & 0xFFFFFF, 0x000000u) << "entry 0 is black";
    EXPECT_EQ(maindisplay.entries[1] & 0xFFFFFF, 0xFFFFFFu) << "entry 1 is white";

    Box box;
    int others = 0;
    displaywindow();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint32_t index = readpixel(x, y);
            if (index == 1) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            } else if (index != 0) {
                ++others;
            }
        }
    }
    releasecurrentwindow();
    ASSERT_GE(box.right, box.left) << "some text is drawn in entry 1";
    EXPECT_EQ(others, 0) << "nothing but black and white";
    // The line is 16 pixels high from (480 - 16) / 2.
    EXPECT_GE(box.top, 232);
    // A line of 16 rows from 232 ends on row 247.
    EXPECT_LE(box.bottom, 247);
    // Centred across: the ink lies evenly about the middle, within a glyph's side bearing.
    EXPECT_NEAR((box.left + box.right) / 2.0, 320.0, 4.0);
    // The spot tested is the corner of the text's box on the other page.
    selectbackwindow();
    EXPECT_EQ(readpixel(box.left, box.top), static_cast<uint32_t>(Blue)) << "the page being drawn is left alone";
    releasecurrentwindow();
}

}  // namespace
