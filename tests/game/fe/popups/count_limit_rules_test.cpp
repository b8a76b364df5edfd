// The count box of a match to a target score: the columns of labels that it writes for each limit, the extra "10" of a
// limit of ten, and the two count marks taking the game's colours only in such a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/event_log.h"
#include "game/present/textures/game_palette.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 100;
constexpr int kFirstColumn = 98;
constexpr int kColumnStep = 17;
constexpr int kTenAt = 265;
constexpr int kRows[] = {11, 41};

class CountLimit : public ::testing::Test {
protected:
    void SetUp() override {
        library.linkGameData();
        PATH_init();
        ASSERT_TRUE(MDATA_load(MatchFile::PopupShapes));
        matchsettings = {};
        matchlog = {};
        inittextstate();
        setfont(builtinTextFont());
    }
    void TearDown() override {
        POPUP_showscore(false);
        POPUP_showclock(false);
        POPUP_free();
        MDATA_free(MatchFile::PopupShapes);
        PATH_exit();
        matchsettings = {};
        matchlog = {};
        exittextstate();
        // Setting the game palette makes an inverse table in this case's memory, which goes with the case.
        freeinversetable();
    }
    // The count box to that limit, with both marks past every label.
    static PixelValues drawnTo(uint32_t limit) {
        matchsettings.gametype = GameType::TargetScore;
        matchsettings.targetscore = limit;
        POPUP_init();
        POPUP_loadscorelayouts();
        POPUP_showscore(true);
        POPUP_showclock(false);
        matchlog.score = {12, 12};
        TestWindow window(kWidth, kHeight, 16);
        POPUP_drawscore();
        return window.pixels();
    }
    // How many of the label's pixels, written alone in the font and colour that the box left selected, the drawing
    // lacks; 0 when the box wrote it there.
    static int missing(const PixelValues& drawn, const std::string& text, int x, int y) {
        PixelValues alone;
        {
            TestWindow own(kWidth, kHeight, 16);
            fortextxy(text, x, y);
            alone = own.pixels();
        }
        int compared = 0;
        int differing = 0;
        for (size_t at = 0; at < alone.size(); ++at) {
            if (alone[at] == 0) continue;
            ++compared;
            if (drawn[at] != alone[at]) ++differing;
        }
        EXPECT_GT(compared, 0) << "set-up: the label has pixels";
        return differing;
    }

    StartedLibrary library;
};

// min(limit + 1, 10) columns of labels "0", "1", ...; a limit of ten alone adds "10" at x 265.
TEST_F(CountLimit, WritesTheColumnsOfItsLimit) {
    const struct {
        const char* name;
        uint32_t limit;
        int columns;
        bool ten;
    } kCases[] = {
        {"a limit of eight: nine columns", 8, 9, false},
        {"a limit of nine: ten columns", 9, 10, false},
        {"a limit of ten: ten columns and the ten", 10, 10, true},
        // Above the set-up's range of 1..10; the ten is written at a limit of ten alone.
        {"a limit of eleven: still ten columns, no ten", 11, 10, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PixelValues drawn = drawnTo(c.limit);
        for (const int y : kRows) {
            for (int i = 0; i <= 9; ++i) {
                SCOPED_TRACE("label " + std::to_string(i) + " at y " + std::to_string(y));
                const int lacking = missing(drawn, std::to_string(i), kFirstColumn + kColumnStep * i, y);
                if (i < c.columns) {
                    EXPECT_EQ(lacking, 0);
                } else {
                    EXPECT_GT(lacking, 0);
                }
            }
            SCOPED_TRACE("the ten at y " + std::to_string(y));
            const int lacking = missing(drawn, "10", kTenAt, y);
            if (c.ten) {
                EXPECT_EQ(lacking, 0);
            } else {
                EXPECT_GT(lacking, 0);
            }
        }
        POPUP_free();
    }
}

// The marks are remapped to the game's palette in a match to a target score, and in no other.
TEST_F(CountLimit, RemapsTheMarksOnlyInAMatchToATargetScore) {
    const struct {
        const char* name;
        GameType type;
        bool remapped;
    } kCases[] = {
        {"a friendly leaves the marks", GameType::Friendly, false},
        {"a match to a target score remaps them", GameType::TargetScore, true},
    };
    constexpr const char* kMarks[] = {"AWHI", "HMHI"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MDATA_free(MatchFile::PopupShapes);
        ASSERT_TRUE(MDATA_load(MatchFile::PopupShapes));
        matchsettings.gametype = c.type;
        matchsettings.targetscore = 3;
        POPUP_init();
        POPUP_loadscorelayouts();
        std::vector<std::vector<uint8_t>> before;
        for (const char* name : kMarks) {
            const ShapeRecord* mark = POPUP_findshape(name);
            ASSERT_NE(mark, nullptr);
            ASSERT_EQ(mark->type(), ShapeType::Indexed8) << "set-up: a mark of palette indices";
            before.emplace_back(mark->pixels(), mark->pixels() + size_t(mark->width()) * size_t(mark->height()));
            ASSERT_NE(std::count(before.back().begin(), before.back().end(), uint8_t{200}),
                      std::ptrdiff_t(before.back().size()));
        }
        // A game palette of one colour, at index 200 alone: every remapped pixel that keeps a colour lands there.
        ArgbPalette game{};
        game.fill(0x00000000);
        game[200] = 0xFFFF00FF;
        R3DPAL_setgame(game);
        POPUP_preparecountmarks();
        for (size_t m = 0; m < before.size(); ++m) {
            SCOPED_TRACE(kMarks[m]);
            const ShapeRecord* mark = POPUP_findshape(kMarks[m]);
            const std::vector<uint8_t> after(mark->pixels(), mark->pixels() + before[m].size());
            EXPECT_EQ(after != before[m], c.remapped);
        }
        R3DPAL_setgame(ArgbPalette{});
        POPUP_free();
    }
}

}  // namespace
