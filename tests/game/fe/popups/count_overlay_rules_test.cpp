// The count-down overlay of a shoot-out match: its dark box is made high enough for the rows that the match counts,
// and the y of those rows is given back.

#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_layout.h"
#include "game/fe/popups/score_box.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "tests/support/started_library.h"

namespace {

PopupObject* darkBox() {
    Popup* overlay = POPUP_get(PopupSlot::CountBox);
    if (overlay == nullptr) return nullptr;
    for (PopupObject& object : overlay->objects) {
        if (object.name.view() == "DARK") return &object;
    }
    return nullptr;
}

TEST(CountOverlay, TheDarkBoxGrowsSeventeenPixelsARow) {
    StartedLibrary library;
    library.linkGameData();
    PATH_init();
    matchsettings = {};
    matchsettings.gametype = GameType::TargetScore;
    POPUP_init();
    POPUP_loadscorelayouts();
    PopupObject* dark = darkBox();
    ASSERT_NE(dark, nullptr) << "set-up: the count-down overlay has its dark box";
    struct {
        int rows, height, y;
    } const cases[] = {{1, 42, 153}, {5, 110, 85}, {9, 178, 17}, {10, 195, 0}, {0, 25, 170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(POPUP_setdarkrows(c.rows), c.y);
        EXPECT_EQ(dark->height, c.height);
    }
    POPUP_free();
    matchsettings = {};
}

}  // namespace
