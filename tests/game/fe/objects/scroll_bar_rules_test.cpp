// A scroll bar over a list: where its thumb sits without targets, what a release on the bar, a key and a drag do to
// the list, and the sound at the end of a drag.
#include <gtest/gtest.h>

#include "game/fe/objects/list_box.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// A list of 100 pixels of content seen 10 at a time, and a vertical bar of 16 x 200 at (400, 50) with a thumb of 20.
struct ScrollBarRules : FrontEndTest {
    void SetUp() override {
        writeArt("global/sbar.fsh", plainShapeFile({{"BAR ", 16, 200, kArtRed}, {"THMB", 16, 20, kArtWhite}}));
        screen = &open(
            layoutObject(FeType::List, "LIST", {100, 50, 300, 60},
                         "NUMITEMSH=1|NUMITEMSV=10|NUMLINES=1|ITEMHEIGHT=10|ITEMWIDTH=200") +
            layoutObject(FeType::ScrollBar, "SBAR", {400, 50, 416, 250},
                         "FNAME=sbar.fsh|BARSHAPEID=BAR|THUMBSHAPEID=THMB|POSBAR=0,0|DIMBAR=16,200|DIMTHUMB=16,20|"
                         "TARGETID=LIST"));
        list = FeList(*screen, "LIST");
        for (int item = 0; item < 10; ++item) {
            list.append("ITEM");
        }
        bar = FEOBJ_find(*screen, "SBAR");
        ASSERT_NE(bar, nullptr);
    }
    int32_t listScroll() const { return list.send(FeMsg::GetScrollY).number(); }
    int32_t thumb() const { return FEOBJ_send(bar, FeMsg::GetThumb).number(); }

    FEScreen* screen = nullptr;
    FeList list;
    FEObject* bar = nullptr;
};

// A bar without targets has nothing to follow: its thumb stays where taking the resources put it, at the track's
// start, 6 along the bar either way round.
TEST_F(ScrollBarRules, ABarWithoutTargetsKeepsItsThumbAtTheTracksStart) {
    for (const char* direction : {"1", "0"}) {
        SCOPED_TRACE(direction);
        screen = &open(layoutObject(FeType::ScrollBar, "LONE", {400, 50, 416, 250},
                                    "FNAME=sbar.fsh|BARSHAPEID=BAR|THUMBSHAPEID=THMB|POSBAR=0,0|DIMBAR=16,200|"
                                    "DIMTHUMB=16,20|DIRECTION=" +
                                        std::string(direction)));
        bar = FEOBJ_find(*screen, "LONE");
        ASSERT_NE(bar, nullptr);
        frames(2);
        EXPECT_EQ(thumb(), 6);
    }
}

TEST_F(ScrollBarRules, PagesTheListUpFromTheBarAboveTheThumb) {
    list.send(FeMsg::SetScrollY, {}, 45);
    frames();
    click(408, 80);
    EXPECT_EQ(listScroll(), 35) << "one window of 10 pixels up";
}

// Only the thumb follows the pointer: a press held on the bar above it and dragged down moves nothing until it is let
// go, when it pages up.
TEST_F(ScrollBarRules, APressOffTheThumbIsNotDragged) {
    list.send(FeMsg::SetScrollY, {}, 45);
    frames();
    moveTo(408, 80);
    holdButton(true);
    moveTo(408, 200);
    moveTo(408, 220);
    EXPECT_EQ(listScroll(), 45);
    EXPECT_EQ(thumb(), 90);
    holdButton(false);
    EXPECT_EQ(listScroll(), 35);
}

TEST_F(ScrollBarRules, StepsTheListDownForAKey) {
    list.send(FeMsg::SetScrollY, {}, 45);
    frames();
    FEOBJ_send(bar, FeMsg::Press, {}, kFeInputDown);
    FEOBJ_send(bar, FeMsg::Release, {}, kFeInputDown);
    EXPECT_EQ(listScroll(), 55) << "one row down";
}

TEST_F(ScrollBarRules, DragsTheThumbToTheEnd) {
    list.send(FeMsg::SetScrollY, {}, 45);
    frames();
    moveTo(408, 50 + 90 + 10);
    holdButton(true);
    frontEndRecord.sounds.clear();
    moveTo(408, 400);
    moveTo(408, 420);
    EXPECT_EQ(thumb(), 174) << "it stops at the end of its track";
    EXPECT_EQ(listScroll(), 90);
    EXPECT_EQ(std::ranges::count(frontEndRecord.sounds, FeSound::Refused), 1) << "once at the end";
    holdButton(false);
}

// A thumb of 187 on the track of 188 travels one pixel, and that pixel is the whole of the list's 90 of scrolling.
TEST_F(ScrollBarRules, AThumbWithOnePixelOfTravelScrollsTheWholeList) {
    screen = &open(layoutObject(FeType::List, "LIST", {100, 50, 300, 60},
                                "NUMITEMSH=1|NUMITEMSV=10|NUMLINES=1|ITEMHEIGHT=10|ITEMWIDTH=200") +
                   layoutObject(FeType::ScrollBar, "SBAR", {400, 50, 416, 250},
                                "FNAME=sbar.fsh|BARSHAPEID=BAR|THUMBSHAPEID=THMB|POSBAR=0,0|DIMBAR=16,200|"
                                "DIMTHUMB=16,187|TARGETID=LIST"));
    list = FeList(*screen, "LIST");
    for (int item = 0; item < 10; ++item) {
        list.append("ITEM");
    }
    bar = FEOBJ_find(*screen, "SBAR");
    ASSERT_NE(bar, nullptr);
    frames();
    ASSERT_EQ(FEOBJ_send(bar, FeMsg::GetLastThumb).number(), 1);
    moveTo(408, 100);
    holdButton(true);
    moveTo(408, 101);
    EXPECT_EQ(listScroll(), 90);
    holdButton(false);
}

TEST_F(ScrollBarRules, DoesNothingWhenTheWholeListIsSeen) {
    list.clear();
    list.append("ONE");
    frames();
    FEOBJ_send(bar, FeMsg::Press, {}, kFeInputDown);
    EXPECT_FALSE(bar->flags.has(FeFlag::Pressed)) << "a press is ignored";
}

}  // namespace
