/*
 * Follows message boxes from the cutting of their text to the answer that closes them, in the
 * menus and in a pause. FEMSG_show or a standard question puts a box over its caller, frames let
 * it fill and age, and a click or the clock ends it. The answer then goes to the caller as a
 * message or, if a callback is set, to that callback. The callback is shared by all boxes, so a
 * case that sets one has to clear it.
 */
#include "game/fe/core/message_box.h"

#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;
using MessageBox = FrontEndTest;

TEST_F(MessageBox, SplitsItsTextAtSpaces) {
    const std::string word(20, 'x');
    EXPECT_THAT(FEMSG_splittext("Short"), ElementsAre("Short"));
    EXPECT_THAT(FEMSG_splittext("a " + word + " " + word), ElementsAre("a " + word, " " + word));
    // Two words make 41 characters, too many for one line, yet the third line keeps both because
    // it is the last.
    EXPECT_THAT(FEMSG_splittext(word + " " + word + " " + word + " " + word),
                ElementsAre(word, word, word + " " + word));
    // There are at most three lines: 99 + 99 + 100 are 298 characters, and the other 102 are
    // dropped.
    EXPECT_THAT(FEMSG_splittext(std::string(400, 'x')),
                ElementsAre(std::string(99, 'x'), std::string(99, 'x'), std::string(100, 'x')));
}

TEST_F(MessageBox, AnswersItsCallerInTheMenusAndInAPause) {
    for (const FeMode mode : {FeMode::Menus, FeMode::Pause}) {
        restart(mode);
        frontEndRecord.messages.clear();
        FEMSG_ask284(open(""), 7);
        frames();
        EXPECT_EQ(FeWidget(*FE_currentscreen(), "LIN2").text(), "Quit the game?");
        click(410, 290);
        frames();
        EXPECT_THAT(heard(FeMsg::Answer), ElementsAre(HeardMessage{FeMsg::Answer, 7, 0}));
        EXPECT_FALSE(FE_hasoverlay());
    }
}

TEST_F(MessageBox, TimesOutOnceOnTheThirtyFirstFrame) {
    FEMSG_show(&open(""), "Saving", {.kind = FeBoxKind::Timed, .timeOut = 90, .reply = 3});
    frames(30);
    EXPECT_FALSE(FeWidget(*FE_currentscreen(), "BTN1").shown());
    EXPECT_TRUE(heard(FeMsg::Answer).empty());
    frames();
    EXPECT_THAT(heard(FeMsg::Answer), ElementsAre(HeardMessage{FeMsg::Answer, 3, 2}));
    frames(5);
    EXPECT_EQ(heard(FeMsg::Answer).size(), 1u);
}

TEST_F(MessageBox, IsClosedBeforeItsCallbackWhichMayCloseMore) {
    FEMSG_setcallback([](FeAnswer) {
        EXPECT_EQ(FE_currentscreen()->name, "test");
        // The box is already gone, so this removes the caller too and leaves no screen. Both boxes
        // below go through it.
        FE_popcontext();
    });
    FEMSG_show(&open(""), "Leave?", {.kind = FeBoxKind::YesNoPreset});
    frames();
    EXPECT_TRUE(FeWidget(*FE_currentscreen(), "BTN2").focused());
    click(210, 290);
    EXPECT_EQ(FE_screencount(), 0);

    FEMSG_show(&open(""), "Wait", {.kind = FeBoxKind::Timed, .timeOut = 6});
    frames(3);
    EXPECT_EQ(FE_screencount(), 0);
    // A callback outlasts the front end, and would hear the answers of the boxes of the cases after this one.
    FEMSG_setcallback(nullptr);
}

}  // namespace
