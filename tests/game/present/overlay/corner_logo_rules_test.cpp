// The last overlay as its rules give it: where the edition's logo lands for a screen and logo size, that only the
// demonstration adds the camera's caption, and the darkened box behind a caption in software.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/match_setup.h"
#include "game/present/overlay/corner_logo.h"
#include "game/present/overlay/game_text.h"
#include "game/present/pipeline/match_view.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/font/text.h"
#include "tests/game/present/overlay/recorded_scene.h"
#include "tests/support/drawing.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

// These cases write to the globals matchview, matchsettings and recordedScene, which outlive a
// single case. SetUp therefore saves the first two and empties what a case counts, and TearDown
// puts back what a later test would otherwise inherit.
class CornerLogoRules : public FilmedMatchTest {
protected:
    void SetUp() override {
        savedView_ = matchview;
        savedType_ = matchsettings.gametype;
        recordedScene.sprites.clear();
        recordedScene.texts.clear();
        recordedScene.boxes = 0;
    }
    void TearDown() override {
        matchview = savedView_;
        matchsettings.gametype = savedType_;
        // Without this the next case would start with this case's logo entry and still be on the
        // driver path, where a box is counted instead of being darkened into pixels.
        recordedScene.watermark = nullptr;
        recordedScene.hardware = false;
    }

    // The logo entry, of the given size, which the pause module would prepare.
    void logoOf(int width, int height) {
        // The shape is kept in the recorded scene rather than in a local, so it is still there
        // when the overlay is drawn after this helper has returned.
        TestShape& shape = recordedScene.shapes.emplace_back(ShapeType::Argb4444, width, height, PixelValues{0xF000});
        recordedScene.watermark = R3DTEX_addshape(0, 0, "DEMO", shape.shape());
    }

    void screenOf(int width, int height) {
        matchview.screenWidth = width;
        matchview.screenHeight = height;
        matchview.x = 0;
        matchview.y = 0;
        matchview.width = width;
        matchview.height = height;
    }

private:
    MatchView savedView_;
    GameType savedType_ = GameType::Friendly;
};

TEST_F(CornerLogoRules, TheLogoSitsSixPixelsFromTheBottomRightCorner) {
    struct Row {
        const char* name;
        int screenWidth, screenHeight, logoWidth, logoHeight;
        ScreenPoint at;
    };
    // Each place is the screen size less the logo size less 6: 640 - 64 - 6 = 570 and 480 - 32 - 6
    // = 442 for the first row, 800 - 100 - 6 = 694 for the second.
    const std::vector<Row> rows = {
        {"640 x 480 with a 64 x 32 logo", 640, 480, 64, 32, {570, 442}},
        {"800 x 600 with a 100 x 20 logo", 800, 600, 100, 20, {694, 574}},
        {"512 x 384 with a square logo", 512, 384, 16, 16, {490, 362}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Sprites pile up under their name, so without clearing them the second row would find two
        // logos and fail the size check.
        recordedScene.sprites.clear();
        matchsettings.gametype = GameType::Friendly;
        screenOf(row.screenWidth, row.screenHeight);
        logoOf(row.logoWidth, row.logoHeight);
        PAUSE_drawoverlay();
        ASSERT_EQ(recordedScene.sprites["DEMO"].size(), 1u);
        EXPECT_EQ(recordedScene.sprites["DEMO"][0].x, row.at.x);
        EXPECT_EQ(recordedScene.sprites["DEMO"][0].y, row.at.y);
    }
}

TEST_F(CornerLogoRules, OutsideTheDemonstrationOnlyTheLogoIsDrawn) {
    // On the driver path a caption's box would raise the count of boxes, so the zero below shows
    // that neither game type drew one. The two passes of the loop leave two logos.
    recordedScene.hardware = true;
    screenOf(640, 480);
    logoOf(64, 32);
    for (const GameType type : {GameType::Friendly, GameType::Training}) {
        matchsettings.gametype = type;
        PAUSE_drawoverlay();
    }
    EXPECT_EQ(recordedScene.sprites["DEMO"].size(), 2u);
    EXPECT_TRUE(recordedScene.texts.empty());
    EXPECT_EQ(recordedScene.boxes, 0);
}

TEST_F(CornerLogoRules, TheCaptionBoxDarkensWhatIsUnderneathInSoftware) {
    TestWindow window(200, 60, 8, 7);
    // The font is chosen before its height is read, because h must be the height that the box is
    // built from.
    IGTEXT_setfont(0);
    const int h = textheight();
    shadetable.fill(0);
    // Only colour 7, the window's fill, is mapped to 3. A pixel of 3 was therefore shaded exactly
    // once, as a second pass would turn it into 0.
    shadetable[7] = 3;
    // The box spans (x - 8, y - 1) to (x + w + 16, y + h + 2): here 12..86 across and 9..12 + h down.
    PAUSE_captionbox(20, 10, 50);
    struct Probe {
        const char* name;
        int x, y;
        uint32_t pixel;
    };
    // The probes keep a pixel or more away from the edges: columns 13 and 85 lie inside 12..86,
    // columns 10 and 88 outside it.
    const std::vector<Probe> probes = {
        {"inside near the left", 13, 10, 3},
        {"inside near the right", 85, 10, 3},
        {"inside near the bottom", 40, 10 + h + 1, 3},
        {"left of the box", 10, 10, 7},
        {"right of the box", 88, 10, 7},
        {"above the box", 40, 7, 7},
        {"below the box", 40, 10 + h + 4, 7},
    };
    const PixelValues pixels = window.pixels();
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        // Pixels are stored row by row in a window 200 wide, so (13, 10) is at 10 * 200 + 13 =
        // 2013.
        EXPECT_EQ(pixels[probe.y * 200 + probe.x], probe.pixel);
    }
}

TEST_F(CornerLogoRules, TheCaptionBoxOnACardIsOneFilledQuad) {
    recordedScene.hardware = true;
    PAUSE_captionbox(20, 10, 50);
    EXPECT_EQ(recordedScene.boxes, 1);
}

}  // namespace
