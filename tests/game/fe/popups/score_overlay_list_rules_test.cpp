// Which score overlay a match loads and draws by its game type, and the dark box that the software renderer must
// erase again when the match view is smaller than the screen.
#include <gtest/gtest.h>

#include <optional>

#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_layout.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/event_log.h"
#include "game/present/pipeline/match_view.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "lib/win/gfx/zones.h"
#include "tests/game/fe/popups/pause_shade_stand_in.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint32_t kGround = 10;
constexpr uint32_t kShaded = 210;

struct ScoreOverlays : testing::Test {
    ScoreOverlays() {
        library.linkGameData();
        PATH_init();
        mdataLoaded = MDATA_load(MatchFile::PopupShapes);
        inittextstate();
        setfont(builtinTextFont());
        zoneinit(nullptr, 16);  // the software renderer's erasing of what overlays drew
        POPUP_init();
        matchlog.score = {0, 0};
        for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
        table[kGround] = kShaded;
    }
    ~ScoreOverlays() override {
        pauseShadeTable = nullptr;
        POPUP_showscore(false);
        POPUP_showclock(false);
        forgetRects();
        POPUP_free();
        MDATA_free(MatchFile::PopupShapes);
        PATH_exit();
        matchsettings = {};
        matchlog = {};
        matchview = {};
        zoneexit();
        exittextstate();
    }
    static void load(GameType type) {
        matchsettings.gametype = type;
        matchsettings.targetscore = 3;
        POPUP_loadscorelayouts();
        POPUP_showclock(false);
        POPUP_showscore(true);
    }
    // Whatever the overlays have listed is erased on a window of its own and forgotten.
    static void forgetRects() {
        TestWindow scratch(kWidth, kHeight, 8, kGround);
        R3DVIEW_clearrects();
    }
    static std::optional<PopupObject> panelOf(PopupSlot slot) {
        const Popup* overlay = POPUP_get(slot);
        if (!overlay) return std::nullopt;
        for (const PopupObject& object : overlay->objects)
            if (object.code == PopupText::Panel) return object;
        return std::nullopt;
    }
    static int changed(const PixelValues& pixels) {
        int count = 0;
        for (uint32_t pixel : pixels) count += pixel != kGround ? 1 : 0;
        return count;
    }
    StartedLibrary library;
    bool mdataLoaded = false;
    RemapTable table{};
};

struct Loaded {
    const char* name;
    GameType type;
    bool score, stoppage, training, count;
};

TEST_F(ScoreOverlays, EachGameTypeLoadsItsOwnOverlays) {
    ASSERT_TRUE(mdataLoaded);
    const Loaded rows[] = {
        {"training: the training box alone", GameType::Training, false, false, true, false},
        {"friendly: the score and the stoppage box", GameType::Friendly, true, true, false, false},
        {"season: the score and the stoppage box", GameType::Season, true, true, false, false},
        {"target score: the count-down", GameType::TargetScore, false, false, false, true},
    };
    for (const Loaded& row : rows) {
        SCOPED_TRACE(row.name);
        POPUP_free();
        POPUP_init();
        load(row.type);
        EXPECT_EQ(POPUP_get(PopupSlot::ScoreBox) != nullptr, row.score);
        EXPECT_EQ(POPUP_get(PopupSlot::StoppageBox) != nullptr, row.stoppage);
        EXPECT_EQ(POPUP_get(PopupSlot::TrainingBox) != nullptr, row.training);
        EXPECT_EQ(POPUP_get(PopupSlot::CountBox) != nullptr, row.count);
    }
}

// In training the training box is the active overlay: it is what a frame draws, and only with the score on.
TEST_F(ScoreOverlays, TrainingDrawsTheTrainingBox) {
    load(GameType::Training);
    ASSERT_NE(POPUP_get(PopupSlot::TrainingBox), nullptr);
    {
        TestWindow window(kWidth, kHeight, 8, kGround);
        POPUP_drawscore();
        EXPECT_GT(changed(window.pixels()), 0);
    }
    POPUP_showscore(false);
    POPUP_showclock(true);
    TestWindow window(kWidth, kHeight, 8, kGround);
    POPUP_drawscore();
    EXPECT_EQ(changed(window.pixels()), 0);
}

struct ListRow {
    const char* name;
    bool shade;
    int viewWidth;  // the screen is kWidth wide
    bool erased;
};

// The dark box is listed for erasing only when it is drawn (a shade table) and the view leaves a border to keep clean.
TEST_F(ScoreOverlays, TheDarkBoxIsListedWhenTheViewIsSmallerThanTheScreen) {
    load(GameType::TargetScore);
    const std::optional<PopupObject> dark = panelOf(PopupSlot::CountBox);
    ASSERT_TRUE(dark.has_value());
    const int insideX = dark->x + dark->width / 2;
    const int insideY = dark->y + dark->height / 2;
    const ListRow rows[] = {
        {"shaded, view narrower than the screen", true, kWidth - 1, true},
        {"shaded, view much narrower", true, kWidth / 2, true},
        {"shaded, view as wide as the screen", true, kWidth, false},
        {"no shade table, view narrower", false, kWidth - 1, false},
    };
    for (const ListRow& row : rows) {
        SCOPED_TRACE(row.name);
        forgetRects();
        matchview.screenWidth = kWidth;
        matchview.screenHeight = kHeight;
        matchview.width = row.viewWidth;
        matchview.height = kHeight;
        pauseShadeTable = row.shade ? &table : nullptr;
        {
            TestWindow drawn(kWidth, kHeight, 8, kGround);
            POPUP_drawscore();
        }
        TestWindow page(kWidth, kHeight, 8, kGround);
        R3DVIEW_clearrects();
        EXPECT_EQ(readpixel(insideX, insideY) != kGround, row.erased);
        EXPECT_EQ(readpixel(kWidth - 1, kHeight - 1), kGround);
    }
}

}  // namespace
