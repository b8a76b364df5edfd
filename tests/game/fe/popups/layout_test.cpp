/*
 * Checks how popup layout text becomes a sorted list of objects, and how such objects are drawn.
 * The first tests pass strings and built files to `readPopupLayout`, which gives back nothing for
 * text that it refuses. The drawing tests need memory, a window, the text state and a font, set up
 * in that order, and then look at the text state or at the window's pixels. The functions between
 * the two groups answer what the popups ask of the pause and the controls.
 */
#include <gmock/gmock.h>

#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_layout.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/engine_state.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/host.h"
#include "game/present/pipeline/host.h"
#include "game/shell/controls/host.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/support/damaged_file.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

namespace {

// In file order the depths are 2, 1 and 1. The test's override lowers TIME to 0, and as the
// highest depth comes first, the result is back, BALL, TIME, with the two equal depths left in
// file order. TIME keeps x 10, since the line marked {PSX} and the override's x before its first
// section are both passed over.
constexpr std::string_view kLayout =
    "numobjects=3\r\n"
    "[object 0]\r\nobjecttype=1\r\nobjectname=TIME\r\nzposition=2\r\nxposition=10\r\nxposition=99 {PSX}\r\n"
    "textColourID=9\r\n"
    "[object 1]\r\nobjecttype=12\r\nobjectname=back\r\nzposition=1\r\ncolour=0xff102030\r\n"
    "[object 2]\r\nobjecttype=0\r\nzposition=1\r\nsname=BALL\r\n";

Bytes builtLayout(std::string_view name) {
    return readFileBytes(gameFolder() / "data/popups" / (std::string(name) + ".lay"));
}

std::optional<Popup> read(ByteSpan file) {
    return readPopupLayout(PopupSlot::Goal, std::string(file.begin(), file.end()));
}

TEST(PopupLayout, SortsStablyAndAppliesOnlySectionedOverrides) {
    const auto popup =
        readPopupLayout(PopupSlot::Goal, kLayout, "xposition=1\r\n[TIME]\r\nyposition=7\r\nzposition=0\r\n");
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->objects.size(), 3u);
    EXPECT_EQ(popup->objects[0].colour, 0xFF102030);
    EXPECT_EQ(popup->objects[0].code, PopupText::None);
    EXPECT_EQ(popup->objects[1].shapeName.view(), "BALL");
    const PopupObject& text = popup->objects[2];
    EXPECT_EQ(text.code, PopupText::Time);
    EXPECT_EQ(std::tuple(text.x, text.y, text.textColourId), std::tuple(10, 7, 9));
}

TEST(PopupLayout, RefusesObjectsThatWereNotCounted) {
    // In turn: no count, a count only after an object, one object more than counted, a negative
    // count, a count of 257, and a count lowered to 1 once two objects were read.
    for (std::string_view text :
         {"", "[object 0]\r\nnumobjects=1\r\n", "numobjects=1\r\n[object 0]\r\n[object 1]\r\n", "numobjects=-1\r\n",
          "numobjects=257\r\n", "numobjects=2\r\n[object 0]\r\n[object 1]\r\nnumobjects=1\r\n"})
        EXPECT_FALSE(readPopupLayout(PopupSlot::Goal, text)) << text;
}

TEST(PopupLayout, EveryBuiltLayoutStartsWithItsPanel) {
    for (std::string_view name : kPopupFiles) {
        const std::optional<Popup> popup = read(builtLayout(name));
        ASSERT_TRUE(popup && !popup->objects.empty()) << name;
        // The objects are already sorted by depth here, so this is about the sorted order and not
        // the order in the file.
        EXPECT_EQ(popup->objects[0].code, PopupText::Panel) << name;
        EXPECT_GT(popup->objects[0].height, 0) << name;
    }
}

// One built layout serves as the sound file, and the reader's optional is reduced to whether the
// bytes were accepted.
INSTANTIATE_TEST_SUITE_P(Popups, DamagedFile,
                         testing::Values(StoredFormat{"Layout", [] { return builtLayout("pugoal"); },
                                                      [](ByteSpan file) { return read(file).has_value(); }}),
                         storedFormatName);

}  // namespace

// The popups are drawn here outside any match or pause.
PauseState PAUSE_ispaused() {
    return PauseState::None;
}
RemapTable* PAUSE_shadetable() {
    return nullptr;
}
bool controlsHostInPauseMenus() {
    return false;
}

namespace {

// A text's colour is the one after its id, on the flat path as on the other.
TEST(PopupDrawing, GivesATextTheColourAfterItsId) {
    StartedMemory memory;
    TestWindow window(64, 16, 16);
    inittextstate();
    setfont(builtinTextFont());
    Popup popup{.slot = PopupSlot::Goal,
                .objects = {{.type = PopupObjectType::Text, .code = PopupText::Time, .textColourId = 2}}};
    // The callback supplies the text of each object, and its last parameter lets it choose the
    // flat path.
    POPUP_draw(popup, [](PopupObject&, PopupText, bool& flat) {
        flat = true;
        return std::string("1");
    });
    // Drawing leaves its colour selected in the text state, so it can be read afterwards: id 2
    // gives colour 3.
    EXPECT_EQ(textstate.foreground, colourtopixel(IGTEXT_colour(3)));
    // Were colours 3 and 1 the same pixel value, the check above could not tell the colour after
    // the id from the one before it.
    EXPECT_NE(colourtopixel(IGTEXT_colour(3)), colourtopixel(IGTEXT_colour(1)));
    exittextstate();
}

// The scale of a match to a target score is labelled from 0 up to the target itself.
TEST(PopupDrawing, LabelsTheTargetScoresScaleUpToTheTarget) {
    StartedMemory memory;
    TestWindow window(320, 64, 16);
    inittextstate();
    setfont(builtinTextFont());
    matchsettings.gametype = GameType::TargetScore;
    matchsettings.targetscore = 3;
    POPUP_init();
    POPUP_loadscorelayouts();
    POPUP_showscore(true);
    POPUP_drawscore();
    // Looks for any pixel set in the 8 by 10 cell where a label starts. Columns are 17 apart from
    // x 98, so label 3 is sought at x 149 to 156 and label 4 at 166 to 173, in rows 11 to 20.
    const auto inked = [](int count) {
        for (int y = 11; y < 21; ++y) {
            for (int x = 98 + 17 * count; x < 98 + 17 * count + 8; ++x) {
                if (readpixel(x, y) != 0) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(0));
    EXPECT_TRUE(inked(3));
    // A target of 3 gives four labels, 0 to 3, so the fifth column has to stay blank.
    EXPECT_FALSE(inked(4));
    // The shown score, the popups and the match settings are global, so they are put back for the
    // tests that follow.
    POPUP_showscore(false);
    POPUP_free();
    matchsettings = {};
    exittextstate();
}

}  // namespace
