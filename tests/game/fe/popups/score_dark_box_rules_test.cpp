// The dark box of the count-down overlay: drawn by the overlay itself, over exactly its rectangle, and only while the
// pause has a shade table.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_layout.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/event_log.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/game/fe/popups/pause_shade_stand_in.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint32_t kGround = 10;   // the colour under the overlay
constexpr uint32_t kShaded = 210;  // what the shade table makes of it

struct DarkBox : testing::Test {
    DarkBox() {
        library.linkGameData();
        PATH_init();
        mdataLoaded = MDATA_load(MatchFile::PopupShapes);
        matchsettings.gametype = GameType::TargetScore;
        matchsettings.targetscore = 3;
        inittextstate();
        setfont(builtinTextFont());
        POPUP_init();
        POPUP_loadscorelayouts();
        POPUP_showclock(false);
        POPUP_showscore(true);
        matchlog.score = {0, 0};
        for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
        table[kGround] = kShaded;
    }
    ~DarkBox() override {
        pauseShadeTable = nullptr;
        POPUP_showscore(false);
        POPUP_free();
        MDATA_free(MatchFile::PopupShapes);
        PATH_exit();
        matchsettings = {};
        matchlog = {};
        exittextstate();
    }
    static std::optional<PopupObject> darkObject() {
        const Popup* overlay = POPUP_get(PopupSlot::CountBox);
        if (!overlay) return std::nullopt;
        for (const PopupObject& object : overlay->objects)
            if (object.code == PopupText::Panel) return object;
        return std::nullopt;
    }
    static PixelValues drawn(RemapTable* shade) {
        pauseShadeTable = shade;
        TestWindow window(kWidth, kHeight, 8, kGround);
        POPUP_drawscore();
        return window.pixels();
    }
    StartedLibrary library;
    bool mdataLoaded = false;
    RemapTable table{};
};

// With a table the corners (x, y) to (x + width - 1, y + height - 1) are filled, and nothing outside them changes;
// without one no box is drawn. The box grows with the rows it is given. The polygon fill covers a row from its left
// edge up to but not including its right edge, and an edge's top row but not its bottom row, so the shaded area ends
// one column and one row before the far corner: x + width - 2 and y + height - 2 (the 3D quad over the same corners
// covers the same pixels).
TEST_F(DarkBox, ShadesItsRectangleOnlyWhenTheTableIsSet) {
    ASSERT_TRUE(mdataLoaded);
    for (const int rows : {1, 3}) {
        SCOPED_TRACE(rows);
        POPUP_setdarkrows(rows);
        const std::optional<PopupObject> dark = darkObject();
        ASSERT_TRUE(dark.has_value()) << "the count-down overlay has its dark box";
        ASSERT_EQ(dark->height, 17 * rows + 25);
        const int x0 = dark->x;
        const int y0 = dark->y;
        const int x1 = dark->x + dark->width - 2;  // the last shaded column and row
        const int y1 = dark->y + dark->height - 2;
        ASSERT_TRUE(x0 > 0 && y0 > 0 && x1 + 1 < kWidth && y1 + 1 < kHeight) << "the box lies inside the window";

        const PixelValues plain = drawn(nullptr);
        const PixelValues shaded = drawn(&table);
        const auto at = [](const PixelValues& p, int x, int y) { return p[static_cast<size_t>(y * kWidth + x)]; };

        // The four corners of the shaded area are shaded; one beyond each edge, the far corner's own column and row
        // included, is not.
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
            EXPECT_EQ(at(plain, x, y), kGround) << "no box without a table, at " << x << "," << y;
            EXPECT_EQ(at(shaded, x, y), kShaded) << "at " << x << "," << y;
        }
        for (const auto& [x, y] : {std::pair{x0 - 1, y0}, {x1 + 1, y0}, {x0, y0 - 1}, {x0, y1 + 1}, {x1 + 1, y1 + 1}}) {
            EXPECT_EQ(at(shaded, x, y), at(plain, x, y)) << "beyond the box, at " << x << "," << y;
        }
        int changedOutside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                if (!inside && at(shaded, x, y) != at(plain, x, y)) ++changedOutside;
            }
        }
        EXPECT_EQ(changedOutside, 0);
    }
}

// The box is part of the score: with the score option off nothing is drawn, table or not.
TEST_F(DarkBox, IsNotDrawnWithoutTheScore) {
    ASSERT_TRUE(mdataLoaded);
    POPUP_setdarkrows(2);
    POPUP_showscore(false);
    POPUP_showclock(true);
    EXPECT_EQ(drawn(&table), PixelValues(kWidth * kHeight, kGround));
}

}  // namespace
