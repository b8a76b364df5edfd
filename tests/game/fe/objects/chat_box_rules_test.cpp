// A chat box: received lines start with the sender's name and wrap to the display, the document keeps its last 100
// lines, and the display scrolls within the document.
#include <gtest/gtest.h>

#include "tests/game/fe/objects/chat_box_fixture.h"

namespace {

struct ChatBoxRules : FrontEndTest {
    ChatBoxObject* openBox(const std::string& keys = {}) {
        NameRecord sender;
        sender.name.assign("ANNA");
        NETM_setslotrecord(1, sender);
        OCHAT_clear();
        FEScreen& screen = open(layoutObject(FeType::ChatBox, "CHT1", {0, 300, 320, 428}, keys));
        return objectAs<ChatBoxObject>(FEOBJ_find(screen, "CHT1"));
    }
};

TEST_F(ChatBoxRules, StartsALineWithTheSendersName) {
    ChatBoxObject* box = openBox();
    ASSERT_NE(box, nullptr);
    const Bytes packet = packetOf(1, "HELLO");
    box->receive(packet);
    ASSERT_EQ(OCHAT_document().size(), 1u);
    EXPECT_EQ(OCHAT_document().back(), "ANNA: HELLO");
}

// Characters are 8 pixels wide: a display of 80 pixels holds lines of at most 10.
TEST_F(ChatBoxRules, WrapsALongLineWithTheNameOnlyOnTheFirst) {
    ChatBoxObject* box = openBox("DISPBOXWIDTH=80");
    ASSERT_NE(box, nullptr);
    const Bytes packet = packetOf(1, "ONE TWO THREE FOUR");
    box->receive(packet);
    ASSERT_GE(OCHAT_document().size(), 2u) << "\"ANNA: ONE TWO THREE FOUR\" is wider than 80 pixels";
    EXPECT_EQ(OCHAT_document().front().rfind("ANNA:", 0), 0u);
    for (size_t line = 1; line < OCHAT_document().size(); ++line) {
        EXPECT_EQ(OCHAT_document()[line].find("ANNA"), std::string::npos);
    }
}

TEST_F(ChatBoxRules, KeepsTheLastHundredLines) {
    ChatBoxObject* box = openBox();
    ASSERT_NE(box, nullptr);
    for (int line = 0; line < 101; ++line) {
        const Bytes packet = packetOf(1, "L" + std::to_string(line));
        box->receive(packet);
    }
    ASSERT_EQ(OCHAT_document().size(), 100u);
    EXPECT_EQ(OCHAT_document().front(), "ANNA: L1") << "the 101st line replaced the oldest";
    EXPECT_EQ(OCHAT_document().back(), "ANNA: L100");
    FEOBJ_send(box, FeMsg::ClearChat);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentHeight).number(), 0) << "a cleared box counts no lines";
}

// The chat box of every screen is 360 pixels wide with a border of 4 on each side: it shows and wraps lines of 352.
// It stands at the left edge, its three display lines and one edit line of 16 pixels up from the screen's bottom.
TEST_F(ChatBoxRules, TheSharedBoxIsItsFixedSizeAndShowsItsWidthLessItsBorders) {
    open(layoutBackdrop());
    FEObject* shared = FE_chatbox();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->x, 0.0f);
    EXPECT_EQ(shared->y, FER_screenrect().y1 - (3 + 1) * 16);
    EXPECT_EQ(FEOBJ_send(shared, FeMsg::GetVisibleWidth).number(), 352);
    EXPECT_EQ(shared->width, 360.0f);
    EXPECT_EQ(shared->height, 80.0f);
}

// Three display lines of 16 pixels over ten document lines: the last page starts at 112.
TEST_F(ChatBoxRules, ScrollsWithinItsDocument) {
    ChatBoxObject* box = openBox();
    ASSERT_NE(box, nullptr);
    for (int line = 0; line < 10; ++line) {
        const Bytes packet = packetOf(1, "L" + std::to_string(line));
        box->receive(packet);
    }
    ASSERT_TRUE(NETM_op(NetMatchOp::ControlsOwnedHere) != 0) << "scrolling needs the controls owned here";
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentHeight).number(), 160);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetVisibleHeight).number(), 48);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetVisibleWidth).number(), 320);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 112) << "the display follows the new lines";
    FEOBJ_send(box, FeMsg::StepUp);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 96);
    FEOBJ_send(box, FeMsg::PageUp);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 48);
    FEOBJ_send(box, FeMsg::PageUp);
    FEOBJ_send(box, FeMsg::PageUp);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 0) << "never above the top";
    {
        const Bytes packet = packetOf(1, "NEW");
        box->receive(packet);
    }
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 0) << "scrolled back, it stays where it is";
    FEOBJ_send(box, FeMsg::SetScrollY, {}, 100);
    FEOBJ_send(box, FeMsg::SnapScroll);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 96) << "a snap goes back to the start of its line";
    FEOBJ_send(box, FeMsg::StepDown);
    FEOBJ_send(box, FeMsg::StepDown);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 128) << "the last page of 11 lines";
    {
        const Bytes packet = packetOf(1, "MORE");
        box->receive(packet);
    }
    // Reading: reaching the last page by a line down ends the scrolling back, as a set scroll there does.
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 144) << "reaching the last page follows new lines again";
    FEOBJ_send(box, FeMsg::StepUp);
    FEOBJ_send(box, FeMsg::StepDown);
    FEOBJ_send(box, FeMsg::StepDown);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 144) << "a line down past the last page stops at it";
    {
        const Bytes packet = packetOf(1, "LATEST");
        box->receive(packet);
    }
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollY).number(), 160) << "and then it follows new lines again";
}

}  // namespace
