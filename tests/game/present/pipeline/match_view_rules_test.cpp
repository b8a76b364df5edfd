// The match view in software as its rules give it: the widths of the ten size steps, centring, the bands that the
// border clear blackens, the projection's kept x scale and default field of view, and how the frame's size check
// answers a pause and a changed option.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/options.h"
#include "game/present/pipeline/match_view.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/glavn/fixed_projection.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

// The options in force, the pause and the pending resize are globals that the tests change.
// TearDown puts the options back and clears the other two, so that no test starts with a resize
// pending from the one before.
class MatchViewRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::Software);
        savedOptions_ = OPTIONS_inforce();
    }
    void TearDown() override {
        OPTIONS_inforce() = savedOptions_;
        scenehost.pause = PauseState::None;
        R3DVIEW_setresize(ViewResize::None);
    }

private:
    OptionsRecord savedOptions_;
};

// The rows follow width 240 + 4 * percent and height 180 + 3 * percent, centred on 640 x 480. For
// 70 per cent that is 520 x 390, with (640 - 520) / 2 = 60 to the left and (480 - 390) / 2 = 45
// above.
TEST_F(MatchViewRules, EachSizeStepHasItsWidthAndIsCentred) {
    struct Row {
        int percent;
        int x, y, width, height;
    };
    const std::vector<Row> rows = {
        {100, 0, 0, 640, 480},   {90, 20, 15, 600, 450},   {70, 60, 45, 520, 390},
        {50, 100, 75, 440, 330}, {10, 180, 135, 280, 210}, {0, 200, 150, 240, 180},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.percent);
        R3DVIEW_setsize(row.percent);
        EXPECT_EQ(matchview.x, row.x);
        EXPECT_EQ(matchview.y, row.y);
        EXPECT_EQ(matchview.width, row.width);
        EXPECT_EQ(matchview.height, row.height);
        // right() and bottom() are one past the last pixel of the view.
        EXPECT_EQ(matchview.right(), row.x + row.width);
        EXPECT_EQ(matchview.bottom(), row.y + row.height);
    }
}

// Odd sizes show which value is halved. Half of 101 is cut to 50, which gives x 270; halving the
// remainder, 640 - 101 = 539, would give 269 instead.
TEST_F(MatchViewRules, CentringTruncatesEachHalf) {
    R3DVIEW_centre(101, 51);
    // 320 - 50 and 240 - 25.
    EXPECT_EQ(matchview.x, 270);
    EXPECT_EQ(matchview.y, 215);
    EXPECT_EQ(matchview.right(), 371);
    EXPECT_EQ(matchview.bottom(), 266);
}

TEST_F(MatchViewRules, TheBorderClearBlackensOnlyTheBandsAroundASmallerView) {
    struct Probe {
        int x, y;
        SceneColour colour;
    };
    R3DVIEW_setsize(70);  // 520 x 390 at (60, 45)
    selectbackwindow();
    clearwindow(Red);
    R3DVIEW_clearborders();
    // The probes sit in pairs on both sides of the edges. The view covers columns 60 to 579 and
    // rows 45 to 434, so 59 and 580 are black while 60 and 579 keep the red.
    const std::vector<Probe> probes = {
        {10, 10, Black},  {59, 200, Black}, {60, 200, Red},  {579, 200, Red},   {580, 200, Black},
        {300, 44, Black}, {300, 45, Red},   {300, 434, Red}, {300, 435, Black}, {639, 479, Black},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(colourAt(probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
    }

    R3DVIEW_setsize(100);
    selectbackwindow();
    clearwindow(Red);
    R3DVIEW_clearborders();
    EXPECT_EQ(colourAt(0, 0), Red) << "a full view has no borders";
    EXPECT_EQ(colourAt(639, 479), Red);
}

// A view as tall as the screen has no band above it, so its left band alone must reach up to the top row.
TEST_F(MatchViewRules, TheLeftBandOfAFullHeightViewReachesTheTopRow) {
    // The odd width puts the view at columns 270 to 370, and the height of 480 leaves no band
    // above or below.
    R3DVIEW_centre(101, 480);  // 101 x 480 at (270, 0)
    selectbackwindow();
    clearwindow(Red);
    R3DVIEW_clearborders();
    EXPECT_EQ(colourAt(0, 0), Black) << "left of the view, top row";
    EXPECT_EQ(colourAt(269, 0), Black);
    EXPECT_EQ(colourAt(270, 0), Red) << "the view's own first pixel";
    EXPECT_EQ(colourAt(371, 0), Black) << "right of the view, top row";
}

TEST_F(MatchViewRules, TheProjectionKeepsItsXScaleAndDefaultsItsFieldOfView) {
    R3DVIEW_setprojection(0, 0, 640, 480, 0);
    const int32_t byDefault = fixedprojection.xscale;
    // Only the whole-number scale is widened, so the low 16 bits of `matchview.xScale` are zero.
    EXPECT_EQ(matchview.xScale, byDefault * 65536) << "the integer scale in 16.16";
    R3DVIEW_setprojection(0, 0, 640, 480, kDefaultFieldOfView);
    EXPECT_EQ(fixedprojection.xscale, byDefault) << "0 stands for 3200";
    EXPECT_EQ(kDefaultFieldOfView, 3200);
    R3DVIEW_setprojection(0, 0, 640, 480, 6400);
    EXPECT_LT(fixedprojection.xscale, byDefault) << "a wider view has a smaller scale";
}

// The steps build on each other, since a check with nothing pending keeps the size of the step
// before. Option 7 means 70 per cent and so a width of 520; option 5 gives 440.
TEST_F(MatchViewRules, TheFrameSizeCheckAppliesTheOptionOrForcesFullSizeInAPause) {
    OPTIONS_inforce().viewSize = 7;
    R3DVIEW_setresize(ViewResize::OptionChanged);
    MATCH_viewsize();
    EXPECT_EQ(matchview.width, 520) << "the option times ten per cent";
    EXPECT_EQ(matchview.x, 60);
    EXPECT_EQ(R3DVIEW_getresize(), ViewResize::None);

    R3DVIEW_setresize(ViewResize::ForcedFull);
    OPTIONS_inforce().viewSize = 5;
    MATCH_viewsize();
    EXPECT_EQ(matchview.width, 440) << "a forced full size pending also applies the option";
    EXPECT_EQ(R3DVIEW_getresize(), ViewResize::None);

    // The option is still 5 and nothing is pending, so this call must neither resize nor set a
    // request.
    MATCH_viewsize();
    EXPECT_EQ(matchview.width, 440) << "nothing pending: the size stays";

    scenehost.pause = PauseState::Menu;
    MATCH_viewsize();
    EXPECT_EQ(matchview.width, 640) << "paused: full size";
    // The request stays pending after a paused check. As the second step shows, the first check
    // without a pause then brings back the size of the option.
    EXPECT_EQ(R3DVIEW_getresize(), ViewResize::ForcedFull);
}

}  // namespace
