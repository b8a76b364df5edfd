/*
 * Compares rendered frames pixel by pixel to check the arrows that point at controlled players out
 * of view and the blinking mark under a controlled player. The arrow tests draw an overlay with
 * nothing else in it, once through the game's own drawing and once by placing the expected picture
 * directly, and require equal frames. One arrow test and the mark tests film the whole scene
 * instead, and compare it with a frame in which nobody controls the player. Both fixtures run on
 * three back ends, and both change shared records, slots or timer ticks before drawing.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "game/match/control/control_slot.h"
#include "game/match/engine/match_team.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_math.h"
#include "game/present/players/markers.h"
#include "game/present/textures/screen_quads.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/win/core/timer.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

// Length of a row in the captured frame, needed to turn a pixel's index into x and y.
constexpr int kWidth = 640;
constexpr int kArrowSize = 32;
constexpr int kArrowed = 3;  // a figure of the home side

// Selects the family of pictures: straight arrows for a player beyond one edge, corners for one
// beyond two edges at once.
enum class Shape { Straight, Corner };

struct Arrow {
    Shape shape;
    // Clockwise from the left: a straight arrow has 0 for left, 1 for top, 2 for right and 3 for
    // bottom, and a corner has 0 for top left, 1 for top right, 2 for bottom right and 3 for
    // bottom left.
    int turns;  // quarter turns
    // Top left of the box of kArrowSize pixels that holds the picture.
    int x, y;
};

class EdgeArrows : public FigureTest, public testing::WithParamInterface<CardType> {
protected:
    void SetUp() override {
        startDisplay(GetParam());
        loadFiles();
        loadFigures();
        film({0, 16000, -24000}, {}, {}, 5000);
        // Taken last, because drawOverlay works on the figure records that the steps above set up.
        blank = drawOverlay([] {});
    }

    // A frame that holds only the edge arrows, for the figures as `pose` leaves their records.
    std::vector<uint32_t> drawOverlay(const std::function<void()>& pose) {
        R3DVIEW_setfov(5000);
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        // The controls are refreshed before the records are cleared. The other way round, the
        // refresh could undo the clearing or what `pose` sets.
        updateFigureControls();
        for (PlayerRenderRecord& record : figures.records) {
            record.control = {};
            record.visible = false;
        }
        // Runs after the clearing, so the figure that `pose` changes is the only one that can earn
        // an arrow.
        pose();
        R3DPLYR_drawoffscreen();
        // What has been queued must reach the target before keepFrame captures it into `frame`.
        R3DVIEW_flush();
        keepFrame();
        return frame;
    }

    // The defaults describe a player who is due an arrow once he is out of view: the first
    // controller, on this machine, human, and not seen this frame. A test changes just the
    // condition it is about.
    std::vector<uint32_t> arrowAt(float sx, float sy, int number = 0, bool remote = false, bool human = true,
                                  bool visible = false) {
        return drawOverlay([=] {
            PlayerRenderRecord& record = figures.records[kArrowed];
            record.control = {.human = human, .remote = remote, .number = number};
            record.visible = visible;
            record.screenPosition = {sx, sy};
        });
    }

    // Draws the picture from within the pose step, so it passes through the same clearing, flush
    // and capture as the game's arrows. The records are cleared by then, so no arrow of the game's
    // joins it.
    std::vector<uint32_t> expected(const Arrow& arrow, int number = 0) {
        // Controller 2, for example, gives "al02" for the straight picture and "aul2" for the
        // corner.
        const std::string name =
            arrow.shape == Shape::Straight ? "al0" + std::to_string(number) : "aul" + std::to_string(number);
        const TextureEntry* picture = R3DSHAD_find(name);
        EXPECT_NE(picture, nullptr) << name;
        return drawOverlay([&] {
            // EXPECT_NE does not end the function, so a picture that was not found must be kept
            // from being dereferenced here.
            if (picture) {
                R3DSPR_drawrotated(*picture, static_cast<float>(arrow.x), static_cast<float>(arrow.y), {},
                                   MapMode::Transparent, arrow.turns);
            }
        });
    }

    // The corners of the changed pixels, or nothing.
    std::optional<std::array<int, 4>> changedBox(const std::vector<uint32_t>& drawn) const {
        // The box holds left, top, right and bottom, the last two inclusive. Index 1290, for
        // example, is x 10 in row 2. With no difference from `blank` it stays empty, so callers
        // must test it before use.
        std::optional<std::array<int, 4>> box;
        for (size_t at = 0; at < drawn.size(); ++at) {
            if (drawn[at] == blank[at]) continue;
            const int x = static_cast<int>(at) % kWidth;
            const int y = static_cast<int>(at) / kWidth;
            if (!box) box = std::array{x, y, x, y};
            *box = {std::min((*box)[0], x), std::min((*box)[1], y), std::max((*box)[2], x), std::max((*box)[3], y)};
        }
        return box;
    }

    // The overlay with no arrow, which serves both as the expected result when none is due and as
    // the reference for changedBox.
    std::vector<uint32_t> blank;
};

TEST_P(EdgeArrows, PointAtTheSideOfTheViewWhereThePlayerIs) {
    const int left = matchview.left();
    const int right = matchview.right();
    const int top = matchview.top();
    const int bottom = matchview.bottom();
    const auto l = static_cast<float>(left);
    const auto r = static_cast<float>(right);
    const auto t = static_cast<float>(top);
    const auto b = static_cast<float>(bottom);
    const struct {
        const char* name;
        float sx, sy;
        Arrow arrow;
    } cases[] = {
        {"behind the camera: straight, at the bottom centre, turned three times",
         kBehindEyeMarker,
         kBehindEyeMarker,
         {Shape::Straight, 3, (right - kArrowSize) / 2, bottom - kArrowSize}},
        {"above the view", 300, t - 1, {Shape::Straight, 1, 300, top}},
        {"below the view", 300, b + 1, {Shape::Straight, 3, 300, bottom - kArrowSize}},
        {"left of the view", l - 1, 200, {Shape::Straight, 0, left, 200}},
        {"left and above: a corner", l - 1, t - 1, {Shape::Corner, 0, left, top}},
        {"left and below: a corner", l - 1, b + 1, {Shape::Corner, 3, left, bottom - kArrowSize}},
        {"right of the view", r + 1, 200, {Shape::Straight, 2, right - kArrowSize, 200}},
        {"right and above: a corner", r + 1, t - 1, {Shape::Corner, 1, right - kArrowSize, top}},
        {"right and below: a corner", r + 1, b + 1, {Shape::Corner, 2, right - kArrowSize, bottom - kArrowSize}},
        {"left and level with the top edge: the player's own row", l - 1, t, {Shape::Straight, 0, left, top}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawn = arrowAt(c.sx, c.sy);
        const auto wanted = expected(c.arrow);
        // If the picture drew nothing, both frames would be blank and the comparison below would
        // pass without proving anything.
        EXPECT_NE(wanted, blank) << "the picture draws something";
        EXPECT_EQ(drawn, wanted);
        // Equal frames show the right picture, place and turn, but not that the turned picture
        // stays in its box; the limits below check that. The far ones are strict because the box
        // found is inclusive.
        const auto box = changedBox(drawn);
        ASSERT_TRUE(box.has_value());
        EXPECT_GE((*box)[0], c.arrow.x);
        EXPECT_GE((*box)[1], c.arrow.y);
        EXPECT_LT((*box)[2], c.arrow.x + kArrowSize);
        EXPECT_LT((*box)[3], c.arrow.y + kArrowSize);
    }
}

// The edges themselves count as inside the view. Each of the last four rows starts from a position
// that does earn an arrow, one pixel left of the view, and spoils one condition only.
TEST_P(EdgeArrows, AreLeftOutInsideTheViewAndForOthersPlayers) {
    const auto l = static_cast<float>(matchview.left());
    const auto r = static_cast<float>(matchview.right());
    const auto t = static_cast<float>(matchview.top());
    const auto b = static_cast<float>(matchview.bottom());
    const struct {
        const char* name;
        float sx, sy;
        int number;
        bool remote, human, visible;
    } cases[] = {
        {"inside the view", 300, 200, 0, false, true, false},
        {"on the four edges of the view", l, t, 0, false, true, false},
        {"on the far corner of the view", r, b, 0, false, true, false},
        {"a fifth controller", l - 1, 200, 4, false, true, false},
        {"driven from another machine", l - 1, 200, 0, true, true, false},
        {"nobody's player", l - 1, 200, 0, false, false, false},
        {"seen this frame", l - 1, 200, 0, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(arrowAt(c.sx, c.sy, c.number, c.remote, c.human, c.visible), blank);
    }
}

// Controller 0 is covered by the positions test; these are the other three that have pictures.
TEST_P(EdgeArrows, AreThePicturesOfTheirController) {
    const int left = matchview.left();
    const int top = matchview.top();
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(arrowAt(static_cast<float>(left - 1), 200, number),
                  expected({Shape::Straight, 0, left, 200}, number));
        EXPECT_EQ(arrowAt(static_cast<float>(left - 1), static_cast<float>(top - 1), number),
                  expected({Shape::Corner, 0, left, top}, number));
    }
}

// In a whole frame: this machine's player behind the eye.
TEST_P(EdgeArrows, ShowAControlledPlayerBehindTheCameraAtTheBottomCentre) {
    // The eye stands 800 further along z than the player and looks towards larger z, which puts
    // him behind it.
    const Vec3f place = figures.records[kArrowed].position;
    const Vec3f eye = place + Vec3f{0, 600, 800};
    const Vec3f ahead = eye + Vec3f{0, -400, 6000};
    film(eye, ahead);
    // A copy is needed, because the second film writes over `frame`.
    const std::vector<uint32_t> unarrowed = frame;
    ASSERT_NE(figures.records[kArrowed].player, nullptr);
    controllerports.ports[0].entries[0].side = 0;
    CTRL_bindslots([](int32_t, int32_t, DeviceType) {});
    // Set after the binding and before the film, which has to carry the slot's player into his
    // record; the assertion on `human` checks that it did.
    controlslots[0].player = figures.records[kArrowed].player;
    film(eye, ahead);
    ASSERT_TRUE(figures.records[kArrowed].control.human);
    ASSERT_EQ(figures.records[kArrowed].screenPosition.x, kBehindEyeMarker) << "he is behind the eye";
    const int x = (matchview.right() - kArrowSize) / 2;
    const int y = matchview.bottom() - kArrowSize;
    // Changed pixels within the bottom band, counted in the arrow's box and beside it.
    int inside = 0;
    int outside = 0;
    for (size_t at = 0; at < frame.size(); ++at) {
        if (frame[at] == unarrowed[at]) continue;
        const int px = static_cast<int>(at) % kWidth;
        const int py = static_cast<int>(at) / kWidth;
        // The far stands of the card that sorts its own polygons may come out otherwise from frame to frame, so
        // only the band along the bottom is looked at beside the box.
        if (py < y) continue;
        (px >= x && px < x + kArrowSize ? inside : outside) += 1;
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, EdgeArrows,
                         testing::Values(CardType::Software, CardType::Direct3D, CardType::PowerVr));

// The mark under this machine's player on the ball blinks: its phase turns when more than 20 timer ticks have passed
// since it last turned, and in the off phase nothing is drawn under him. Others' marks do not blink.
class BlinkingMark : public FigureTest, public testing::WithParamInterface<CardType> {
protected:
    // The unmarked frame has to be filmed while the slot has no player. Only then are the two
    // linked and the timer handlers held, since the tests set timerticks themselves.
    void SetUp() override {
        startDisplay(GetParam());
        loadFiles();
        loadFigures();
        controllerports.ports[0].entries[0].side = 0;
        CTRL_bindslots([](int32_t, int32_t, DeviceType) {});
        controlslots[0].player = nullptr;
        filmFigure(kMarked, 2500);
        unmarked = frame;
        // The match links a slot and its player both ways; the blink asks the player for his slot.
        controlslots[0].player = figures.records[kMarked].player;
        controlslots[0].player->controlSlot = &controlslots[0];
        holdtimerhandlers();
    }
    // GoogleTest runs this even when an assertion has ended the test early, so the hold does not
    // carry over into the next test.
    void TearDown() override { releasetimerhandlers(); }

    // The blink keeps its phase from one film to the next, so the order of the calls and the ticks
    // between them decide what is drawn.
    std::vector<uint32_t> filmAt(int32_t tick) {
        timerticks = tick;
        filmFigure(kMarked, 2500);
        return frame;
    }

    // The same moment with nobody controlling him; the far stands on the card that sorts its own polygons differ
    // with the moment, so a frame of another moment is no reference.
    std::vector<uint32_t> filmUncontrolledAt(int32_t tick) {
        // Both links are cut for the film and restored afterwards, so the caller can go on filming
        // the marked player. The slot must hold a player on entry, as his own link is written
        // through the pointer.
        MatchPlayer* const marked = std::exchange(controlslots[0].player, nullptr);
        marked->controlSlot = nullptr;
        const std::vector<uint32_t> uncontrolled = filmAt(tick);
        controlslots[0].player = marked;
        marked->controlSlot = &controlslots[0];
        return uncontrolled;
    }

    static constexpr int kMarked = 3;
    std::vector<uint32_t> unmarked;
};

TEST_P(BlinkingMark, TurnsWhenMoreThanTwentyTicksHavePassed) {
    // The key player is the one on the ball, and only his mark blinks.
    matchteams[0].keyPlayer = figures.records[kMarked].player;
    constexpr int32_t kStart = 100000;
    const std::vector<uint32_t> first = filmAt(kStart);
    ASSERT_NE(first, unmarked);
    // Time counts from the last turn, not from the first frame: after the turn at +21, +41 is only
    // twenty ticks on and keeps the phase, while +42 is twenty-one on and turns it back.
    const struct {
        const char* name;
        int32_t tick;
        bool turned;  // from the first frame's phase, which draws his mark or not
    } frames[] = {
        {"ten ticks on", kStart + 10, false},
        {"twenty on", kStart + 20, false},
        {"twenty-one on: it turns", kStart + 21, true},
        {"twenty after that", kStart + 41, true},
        {"twenty-one after that: it turns back", kStart + 42, false},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        const std::vector<uint32_t> drawn = filmAt(f.tick);
        EXPECT_EQ(drawn != first, f.turned);
        if (f.turned) {
            // Filmed at the tick just drawn, so no time passes and the phase is not moved for the
            // next row.
            EXPECT_EQ(drawn, filmUncontrolledAt(f.tick)) << "nothing is drawn under him in the off phase";
        }
    }
}

TEST_P(BlinkingMark, IsSteadyUnderAControlledPlayerOffTheBall) {
    matchteams[0].keyPlayer = figures.records[kMarked + 1].player;  // nobody's player
    const std::vector<uint32_t> first = filmAt(100000);
    EXPECT_NE(first, unmarked);
    // Each tick is twenty-one after the one before, enough to turn the phase each time if he were
    // on the ball.
    for (const int32_t tick : {100021, 100042, 100063}) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(filmAt(tick), first);
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, BlinkingMark,
                         testing::Values(CardType::Software, CardType::Direct3D, CardType::PowerVr));

}  // namespace
