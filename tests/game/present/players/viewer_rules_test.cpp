// The front-end player viewer from its rules: nothing happens while it is closed, and the first draw after a pause
// of more than 50 timer ticks moves him on by 50 ticks only, so the picture after 60 or after 500 is the one after 50.
#include <gtest/gtest.h>

#include <vector>

#include "game/present/players/viewer.h"
#include "lib/win/core/timer.h"
#include "tests/game/present/players/figure_fixture.h"
#include "tests/support/drawing.h"

namespace {

PlayerViewDesc outfieldPlayer() {
    PlayerViewDesc description;
    description.kit = 3;
    description.shortsStyle = 1;
    description.socksStyle = 2;
    description.kitColours = {1, 19, 19, 19, 1, 1, 19};
    description.skinTone = 1;
    description.face = 2;
    description.facialHair = 6;
    description.hairColour = 1;
    description.hairStyle = 5;
    return description;
}

class ViewerRules : public FigureTest {
protected:
    void SetUp() override { startDisplay(CardType::Software); }

    // The picture of the first draw of a new viewer when the timer reads `ticks`.
    static PixelValues firstDraw(int32_t variant, int32_t ticks) {
        TestWindow window(320, 240, 8, 0);
        timerticks = 0;
        PLYVIEW_create(outfieldPlayer(), variant);
        timerticks = ticks;
        setcurrentwindow(&window.record());
        PLYVIEW_draw();
        releasecurrentwindow();
        PixelValues pixels = window.pixels();
        PLYVIEW_destroy();
        return pixels;
    }
};

TEST_F(ViewerRules, ClosedViewerDoesNothing) {
    TestWindow window(64, 64, 8, 7);
    const PixelValues before = window.pixels();
    setcurrentwindow(&window.record());
    PLYVIEW_draw();
    PLYVIEW_setplayer(outfieldPlayer());
    PLYVIEW_destroy();
    PLYVIEW_nothing();
    EXPECT_EQ(window.pixels(), before);
}

TEST_F(ViewerRules, LongPauseMovesHimOnBy50TicksOnly) {
    for (const int32_t variant : {kViewerTurning, kViewerJogging}) {
        SCOPED_TRACE(variant == kViewerTurning ? "turning" : "jogging");
        const PixelValues at50 = firstDraw(variant, 50);
        int shown = 0;
        for (const uint32_t pixel : at50) shown += pixel != 0 ? 1 : 0;
        ASSERT_GT(shown, 100) << "the player is drawn";
        EXPECT_EQ(firstDraw(variant, 60), at50) << "60 ticks count as 50";
        EXPECT_EQ(firstDraw(variant, 500), at50) << "500 ticks count as 50";
        EXPECT_EQ(firstDraw(variant, 50), at50) << "the same draw twice is the same picture";
        if (variant == kViewerTurning) {
            // 2000 units of spin apart; a jogging stride may well look alike after 30 and 50 ticks.
            EXPECT_NE(firstDraw(variant, 30), at50) << "30 ticks turn him less";
        }
    }
}

TEST_F(ViewerRules, JoggingPlayerMovesWithTheMotionClock) {
    // The jogging viewer does not turn, but his motion advances by the time that passed: some of these differ.
    const PixelValues first = firstDraw(kViewerJogging, 1);
    int different = 0;
    for (const int32_t ticks : {5, 10, 20, 35, 50}) different += firstDraw(kViewerJogging, ticks) != first ? 1 : 0;
    EXPECT_GT(different, 0);
}

}  // namespace
