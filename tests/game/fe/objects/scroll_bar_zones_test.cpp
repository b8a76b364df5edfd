// The scroll bar as its user meets it: where its thumb sits for what its targets report, which command each zone of
// the bar sends on release, what a key chooses, and how a dragged thumb scrolls. The targets are plain objects whose
// answers each case chooses, so that a wrong question or a wrong direction shows as a wrong number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// What the targets answer, by direction, and what they were told.
struct Extents {
    int32_t total = 0;
    int32_t visible = 0;
    int32_t scroll = 0;
};
struct TargetRecord {
    Extents vertical;
    Extents horizontal;
    int asked = 0;                     // questions of extent and scroll position
    std::vector<HeardMessage> orders;  // scrolling commands, with the target's id as data
    FeObjectHandler own = nullptr;
};
TargetRecord targets;

FeArg fakeTarget(FEObject& object, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::GetContentHeight: ++targets.asked; return targets.vertical.total;
        case FeMsg::GetVisibleHeight: ++targets.asked; return targets.vertical.visible;
        case FeMsg::GetScrollY: ++targets.asked; return targets.vertical.scroll;
        case FeMsg::GetContentWidth: ++targets.asked; return targets.horizontal.total;
        case FeMsg::GetVisibleWidth: ++targets.asked; return targets.horizontal.visible;
        case FeMsg::GetScrollX: ++targets.asked; return targets.horizontal.scroll;
        case FeMsg::SetScrollX:
        case FeMsg::SetScrollY:
        case FeMsg::StepUp:
        case FeMsg::StepDown:
        case FeMsg::StepRight:
        case FeMsg::StepLeft:
        case FeMsg::PageUp:
        case FeMsg::PageDown:
        case FeMsg::PageRight:
        case FeMsg::PageLeft:
        case FeMsg::SnapScroll:
            targets.orders.push_back({message.kind, static_cast<int32_t>(object.id), message.param.number()});
            return {};
        default: return targets.own(object, message);
    }
}

// The bar stands at (100, 100). Vertical: 16 x 200, arrows 16 x 6 at each end, thumb 16 x 20, so that its track runs
// from 6 for 188 pixels. Horizontal: the same turned on its side.
constexpr int kBarX = 100;
constexpr int kBarY = 100;

std::string verticalBar(std::string_view extra = {}) {
    return "DIMBAR=16,200|POSARROW0=0,0|DIMARROW0=16,6|POSARROW1=0,194|DIMARROW1=16,6|DIMTHUMB=16,20|TARGETID=LIST|" +
           std::string(extra);
}
std::string horizontalBar(std::string_view extra = {}) {
    return "DIRECTION=0|DIMBAR=200,16|POSARROW0=0,0|DIMARROW0=6,16|POSARROW1=194,0|DIMARROW1=6,16|DIMTHUMB=20,16|"
           "TARGETID=LIST|" +
           std::string(extra);
}

class ScrollBarZones : public FrontEndTest {
protected:
    void SetUp() override { targets = {}; }

    // The bar and its targets, with the targets' answers already in place before the first frame.
    FEObject* openBar(const std::string& keys, Extents vertical, Extents horizontal = {}) {
        targets.vertical = vertical;
        targets.horizontal = horizontal;
        addScreen("test", layoutBackdrop() + layoutObject(FeType::Text, "LIST", {400, 100, 560, 300}, "FONTID=1") +
                              layoutObject(FeType::Text, "LST2", {400, 320, 560, 400}, "FONTID=1") +
                              layoutObject(FeType::ScrollBar, "SBAR", {kBarX, kBarY, kBarX + 200, kBarY + 200}, keys));
        FE_gotoscreen("test");
        frames();
        screen_ = &FE_screenat(FE_screencount() - 1);
        for (const char* name : {"LIST", "LST2"}) {
            FEObject* target = FEOBJ_find(*screen_, name);
            EXPECT_NE(target, nullptr);
            if (!target) {
                continue;
            }
            if (!targets.own) {
                targets.own = target->handler ? target->handler : FEOBJ_findtype(target->type)->handler;
            }
            target->handler = fakeTarget;
        }
        moveTo(20, 20);
        frames(2);
        targets.orders.clear();
        frontEndRecord.sounds.clear();
        return FEOBJ_find(*screen_, "SBAR");
    }
    int32_t thumb(FEObject* bar) { return FEOBJ_send(bar, FeMsg::GetThumb).number(); }
    int32_t id(const char* name) { return static_cast<int32_t>(FEOBJ_find(*screen_, name)->id); }

    FEScreen* screen_ = nullptr;
};

// Placed at start + (length - thumb) x position / (total - visible), to the nearest pixel; only the first target's
// answers for the bar's own direction count.
TEST_F(ScrollBarZones, PlacesTheThumbForTheFirstTargetsScroll) {
    const struct {
        const char* name;
        bool vertical;
        Extents asked;
        int32_t thumb;
    } cases[] = {
        {"at the top of the list the thumb is at the track's start", true, {100, 10, 0}, 6},
        {"at the end of the list it is a thumb's length from the track's end", true, {100, 10, 90}, 174},
        {"one pixel of scroll rounds up from 7.87", true, {100, 10, 1}, 8},
        {"two pixels round down from 9.73", true, {100, 10, 2}, 10},
        {"half way", true, {100, 10, 45}, 90},
        {"a third of the way on a longer view", true, {100, 40, 20}, 62},
        {"a horizontal bar reads the widths and scroll across", false, {100, 10, 45}, 90},
        {"a horizontal bar at the end of its content", false, {100, 10, 90}, 174},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The other direction answers something that would place the thumb elsewhere.
        const Extents other{400, 100, 150};
        FEObject* bar = c.vertical ? openBar(verticalBar(), c.asked, other) : openBar(horizontalBar(), other, c.asked);
        EXPECT_EQ(thumb(bar), c.thumb);
    }
}

// The last place of the thumb is the track's length less the thumb's size, without the track's start.
TEST_F(ScrollBarZones, ReportsTheThumbsLastPlace) {
    EXPECT_EQ(FEOBJ_send(openBar(verticalBar(), {100, 10, 0}), FeMsg::GetLastThumb).number(), 168);
    const std::string wide = "DIRECTION=0|DIMBAR=300,16|DIMTHUMB=30,16|TARGETID=LIST";
    EXPECT_EQ(FEOBJ_send(openBar(wide, {100, 10, 0}, {100, 10, 0}), FeMsg::GetLastThumb).number(), 258);
}

TEST_F(ScrollBarZones, AsksNothingOfItsTargetsWhenItCannotFollowThem) {
    const struct {
        const char* name;
        std::string keys;
        bool disable;
        bool hide;
    } cases[] = {
        {"a direction that is neither across nor down", verticalBar("DIRECTION=2"), false, false},
        {"a disabled bar", verticalBar(), true, false},
        {"a hidden bar", verticalBar(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEObject* bar = openBar(c.keys, {100, 10, 45}, {100, 10, 45});
        if (c.disable) {
            FEOBJ_send(bar, FeMsg::Disable);
        }
        if (c.hide) {
            FEOBJ_send(bar, FeMsg::Hide);
        }
        targets.asked = 0;
        frames(2);
        EXPECT_EQ(targets.asked, 0);
    }
}

// A click is a press and a release at one place; the zone under the pointer chooses the command, which goes to
// every target. Zones end a pixel before position + size.
TEST_F(ScrollBarZones, SendsTheCommandOfTheZoneReleasedOn) {
    const struct {
        const char* name;
        bool vertical;
        int along;  // offset from the bar's corner along the bar
        FeMsg command;
        bool moveSound;
    } cases[] = {
        {"the up arrow steps up", true, 3, FeMsg::StepUp, true},
        {"the up arrow's last pixel still steps up", true, 5, FeMsg::StepUp, true},
        {"the pixel after the up arrow pages up", true, 6, FeMsg::PageUp, true},
        {"the pixel above the thumb pages up", true, 89, FeMsg::PageUp, true},
        {"the thumb's first pixel lets the thumb go", true, 90, FeMsg::SnapScroll, false},
        {"the thumb's last pixel lets the thumb go", true, 109, FeMsg::SnapScroll, false},
        {"the pixel below the thumb pages down", true, 110, FeMsg::PageDown, true},
        {"the down arrow steps down", true, 196, FeMsg::StepDown, true},
        {"the left arrow steps left", false, 3, FeMsg::StepLeft, true},
        {"the bar before the thumb pages left", false, 50, FeMsg::PageLeft, true},
        {"the bar after the thumb pages right", false, 150, FeMsg::PageRight, true},
        {"the right arrow steps right", false, 196, FeMsg::StepRight, true},
        {"the horizontal thumb lets the thumb go", false, 100, FeMsg::SnapScroll, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string keys = (c.vertical ? verticalBar() : horizontalBar()) + "|TARGETID=LST2";
        openBar(keys, {100, 10, 45}, {100, 10, 45});
        const int x = c.vertical ? kBarX + 8 : kBarX + c.along;
        const int y = c.vertical ? kBarY + c.along : kBarY + 8;
        moveTo(x, y);
        frontEndRecord.sounds.clear();
        holdButton(true);
        const bool heardMove = std::ranges::count(frontEndRecord.sounds, FeSound::Move) > 0;
        EXPECT_EQ(heardMove, c.moveSound);
        holdButton(false);
        const std::vector<HeardMessage> expected = {{c.command, id("LIST"), 0}, {c.command, id("LST2"), 0}};
        EXPECT_EQ(targets.orders, expected);
    }
}

// A key's direction picks an arrow only along the bar's own direction.
TEST_F(ScrollBarZones, StepsForTheKeyOfItsOwnDirection) {
    const struct {
        const char* name;
        bool vertical;
        uint32_t key;
        std::vector<FeMsg> commands;
    } cases[] = {
        {"up on a vertical bar steps up", true, kFeInputUp, {FeMsg::StepUp}},
        {"down on a vertical bar steps down", true, kFeInputDown, {FeMsg::StepDown}},
        {"left on a vertical bar does nothing", true, kFeInputLeft, {}},
        {"right on a vertical bar does nothing", true, kFeInputRight, {}},
        {"left on a horizontal bar steps left", false, kFeInputLeft, {FeMsg::StepLeft}},
        {"right on a horizontal bar steps right", false, kFeInputRight, {FeMsg::StepRight}},
        {"down on a horizontal bar does nothing", false, kFeInputDown, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEObject* bar = openBar(c.vertical ? verticalBar() : horizontalBar(), {100, 10, 45}, {100, 10, 45});
        FEOBJ_send(bar, FeMsg::Press, {}, c.key);
        FEOBJ_send(bar, FeMsg::Release, {}, c.key);
        std::vector<FeMsg> sent;
        for (const HeardMessage& order : targets.orders) {
            sent.push_back(order.kind);
        }
        EXPECT_EQ(sent, c.commands);
    }
}

// Presses need something to scroll: a view one pixel shorter than its content is enough.
TEST_F(ScrollBarZones, ScrollsOnlyWhileTheViewIsShorterThanItsContent) {
    const struct {
        const char* name;
        Extents asked;
        size_t orders;
    } cases[] = {
        {"a view a pixel short of its content", {100, 99, 0}, 2},
        {"a view as long as its content", {100, 100, 0}, 0},
        {"a view longer than its content", {100, 120, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openBar(verticalBar("TARGETID=LST2"), c.asked);
        click(kBarX + 8, kBarY + 197);
        EXPECT_EQ(targets.orders.size(), c.orders);
    }
}

// A press and release act on the zone last found under the pointer, unless the bar has lost the focus since, or
// cannot be used.
TEST_F(ScrollBarZones, ForgetsItsZoneWhenItLosesTheFocus) {
    const struct {
        const char* name;
        FeMsg before;
        size_t orders;
    } cases[] = {
        {"the zone found under the pointer", FeMsg::Redraw, 1},
        {"the focus lost in between", FeMsg::FocusLost, 0},
        {"a disabled bar", FeMsg::Disable, 0},
        {"a hidden bar", FeMsg::Hide, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEObject* bar = openBar(verticalBar(), {100, 10, 45});
        moveTo(kBarX + 8, kBarY + 197);  // over the down arrow
        targets.orders.clear();
        FEOBJ_send(bar, c.before);
        FEOBJ_send(bar, FeMsg::Press, {}, 0);
        FEOBJ_send(bar, FeMsg::Release, {}, 0);
        EXPECT_EQ(targets.orders.size(), c.orders);
    }
}

// A dragged thumb moves with the pointer and tells every target the scroll that its place stands for, stopping at
// the track's start with the refusal sound once; while it is held the targets' own scroll does not move it.
TEST_F(ScrollBarZones, DragsTheThumbUpToTheTracksStart) {
    FEObject* bar = openBar(verticalBar(), {100, 10, 0});
    moveTo(kBarX + 8, kBarY + 10);  // on the thumb, at 6..25
    holdButton(true);
    targets.orders.clear();
    frontEndRecord.sounds.clear();

    moveTo(kBarX + 8, kBarY + 60);  // 50 pixels on: (56 - 6) / 168 x 90 = 26.8
    EXPECT_EQ(thumb(bar), 56);
    ASSERT_FALSE(targets.orders.empty());
    EXPECT_EQ(targets.orders.back(), (HeardMessage{FeMsg::SetScrollY, id("LIST"), 27}));
    EXPECT_EQ(std::ranges::count(frontEndRecord.sounds, FeSound::Move), 1);
    EXPECT_EQ(std::ranges::count(frontEndRecord.sounds, FeSound::Refused), 0);

    frames(2);  // the target still says 0, but the thumb is held
    EXPECT_EQ(thumb(bar), 56);

    frontEndRecord.sounds.clear();
    moveTo(kBarX + 8, kBarY + 20);  // 40 up, to 16
    moveTo(kBarX + 8, kBarY + 0);   // 20 more would pass the start
    EXPECT_EQ(thumb(bar), 6);
    EXPECT_EQ(targets.orders.back(), (HeardMessage{FeMsg::SetScrollY, id("LIST"), 0}));
    moveTo(kBarX + 8, kBarY - 10);  // still at the start: no second refusal
    EXPECT_EQ(thumb(bar), 6);
    EXPECT_EQ(std::ranges::count(frontEndRecord.sounds, FeSound::Refused), 1);

    targets.orders.clear();
    holdButton(false);
    EXPECT_EQ(targets.orders, (std::vector<HeardMessage>{{FeMsg::SnapScroll, id("LIST"), 0}}));
}

}  // namespace
