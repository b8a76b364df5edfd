// The front-end player viewer from its rules: nothing happens while it is closed, and the first draw after a pause
// of more than 50 timer ticks moves him on by 50 ticks only, so the picture after 60 or after 500 is the one after 50.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/present/players/figure_models.h"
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

// The viewer's one model is the finest, with every head and hand of its own: each of the 16 heads, the 8 hands and the
// torso gets a skin record of its own, 25 in all, so that bones move every part that it may show.
TEST_F(ViewerRules, EveryPartOfTheViewersModelHasItsOwnSkin) {
    PLYVIEW_create(outfieldPlayer(), kViewerTurning);
    const FigureModel& model = figureModel(0);
    std::set<const PCOBSkin*> skins = {model.torso.skin};
    int parts = 1;
    for (const auto& variants : model.heads) {
        for (const FigureVariant& head : variants) {
            ++parts;
            skins.insert(head.skin);
        }
    }
    for (const auto& pair : model.hands) {
        for (const FigureVariant& hand : pair) {
            ++parts;
            skins.insert(hand.skin);
        }
    }
    EXPECT_EQ(parts, 25);
    EXPECT_FALSE(skins.contains(nullptr));
    EXPECT_EQ(std::ssize(skins), 25);
    PLYVIEW_destroy();
}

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
