// Scrolling a chat box through its document: by lines and pages, to a given place and back to the start of a line,
// and whether the display then follows the lines that arrive.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/fe/objects/chat_box_fixture.h"

namespace {

constexpr int kLine = 16;  // pixels
constexpr int kShown = 3;  // display lines of the box below

struct ChatScrolling : ChatBoxLines {
    ChatBoxObject* openBox(int lines) { return ChatBoxLines::openBox(lines, {0, 300, 620, 428}); }
    int32_t y() const { return FEOBJ_send(box, FeMsg::GetScrollY).number(); }
    int32_t x() const { return FEOBJ_send(box, FeMsg::GetScrollX).number(); }
    void tell(FeMsg message, int32_t value = 0) const { FEOBJ_send(box, message, {}, value); }
};

// Ten lines of 16 pixels under three display lines: the last page starts at 112.
TEST_F(ChatScrolling, NewLinesBringTheDisplayToTheEnd) {
    ASSERT_NE(openBox(10), nullptr);
    ASSERT_EQ(OCHAT_document().size(), 10u);
    EXPECT_EQ(y(), (10 - kShown) * kLine);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentHeight).number(), 10 * kLine);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetVisibleHeight).number(), kShown * kLine);
}

TEST_F(ChatScrolling, LinesAndPagesMoveWithinTheDocument) {
    struct {
        const char* name;
        int32_t from;
        FeMsg step;
        int32_t to;
    } const cases[] = {
        {"a line up from the end", 112, FeMsg::StepUp, 96},
        {"a line up from the top stays at the top", 0, FeMsg::StepUp, 0},
        {"a line up from within the first line", 10, FeMsg::StepUp, 0},
        {"a page up from the end", 112, FeMsg::PageUp, 64},
        {"a page up from near the top", 32, FeMsg::PageUp, 0},
        {"a page up from exactly a page down", 48, FeMsg::PageUp, 0},
        {"a line down", 32, FeMsg::StepDown, 48},
        {"a line down onto the last page", 96, FeMsg::StepDown, 112},
        {"a line down at the last page stops there", 112, FeMsg::StepDown, 112},
        {"a line down from just short of the last page", 100, FeMsg::StepDown, 112},
        {"a page down", 32, FeMsg::PageDown, 80},
        {"a page down onto the last page", 64, FeMsg::PageDown, 112},
        {"a page down past the last page", 80, FeMsg::PageDown, 112},
    };
    ASSERT_NE(openBox(10), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tell(FeMsg::SetScrollY, c.from);
        ASSERT_EQ(y(), c.from);
        tell(c.step);
        EXPECT_EQ(y(), c.to);
    }
}

// Scrolled back, the display stays where it is while lines arrive; a step down that reaches or would pass the last page
// puts it there and it follows them again. Reading: landing exactly on the last page frees it too, as a set scroll
// there does; from whole lines a line down can only land on it, and a ten-line box stepped down onto its end follows
// new lines after it.
TEST_F(ChatScrolling, OnlyADisplayAtItsEndFollowsNewLines) {
    struct {
        const char* name;
        int32_t at;
        FeMsg step;  // then, as many times as given; StepRight does nothing
        int times;
        int32_t after;
    } const cases[] = {
        {"put back a line", 96, FeMsg::StepRight, 1, 96},
        {"put exactly at the last page", 112, FeMsg::StepRight, 1, 128},
        {"a line up", 112, FeMsg::StepUp, 1, 96},
        {"a page up", 112, FeMsg::PageUp, 1, 64},
        {"a line down onto the last page", 96, FeMsg::StepDown, 1, 128},
        {"two lines down, the second past the last page", 96, FeMsg::StepDown, 2, 128},
        {"a page down past the last page", 80, FeMsg::PageDown, 1, 128},
        {"a page down onto the last page", 64, FeMsg::PageDown, 1, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openBox(10), nullptr);
        tell(FeMsg::SetScrollY, c.at);
        for (int step = 0; step < c.times; ++step) tell(c.step);
        receive("L11");
        EXPECT_EQ(y(), c.after) << "with eleven lines the last page starts at 128";
    }
}

// A full document drops its oldest line for a new one; a display scrolled back moves up a line with it, so that it
// keeps showing the same text, but never above the start.
TEST_F(ChatScrolling, AFullDocumentKeepsAScrolledBackDisplayOnItsText) {
    struct {
        int32_t at, after;
    } const cases[] = {{64, 48}, {16, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        ASSERT_NE(openBox(100), nullptr);
        tell(FeMsg::SetScrollY, c.at);
        receive("L101");
        EXPECT_EQ(OCHAT_document().size(), 100u);
        EXPECT_EQ(y(), c.after);
    }
}

TEST_F(ChatScrolling, TheSideScrollIsSetAsGiven) {
    ASSERT_NE(openBox(4), nullptr);
    for (const int32_t value : {0, 5, -7, 300}) {
        tell(FeMsg::SetScrollX, value);
        EXPECT_EQ(x(), value);
    }
    tell(FeMsg::StepRight);
    tell(FeMsg::StepLeft);
    tell(FeMsg::PageRight);
    tell(FeMsg::PageLeft);
    EXPECT_EQ(x(), 300) << "the side steps do nothing";
}

// Snapping takes the display back to the start of the line it is in.
TEST_F(ChatScrolling, SnappingGoesBackToTheStartOfTheLine) {
    struct {
        int32_t from, to;
    } const cases[] = {{40, 32}, {32, 32}, {47, 32}, {15, 0}, {0, 0}, {97, 96}};
    ASSERT_NE(openBox(10), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        tell(FeMsg::SetScrollY, c.from);
        tell(FeMsg::SnapScroll);
        EXPECT_EQ(y(), c.to);
    }
}

// A place before the start, which no scroll bar gives, is taken as the start: a display drawn from there would read
// lines before the document's first. Reading: it then counts as scrolled back unless the start is the last page, as a
// place set there does.
TEST_F(ChatScrolling, APlaceBeforeTheStartIsTakenAsTheStart) {
    struct {
        const char* name;
        int lines;
        int32_t at;
        int32_t afterANewLine;
    } const cases[] = {
        {"ten lines: scrolled back at the start, it stays there", 10, -16, 0},
        {"a line before the start of three lines, which fit: it follows the new line", 3, -16, kLine},
        {"a pixel before", 10, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openBox(c.lines), nullptr);
        tell(FeMsg::SetScrollY, c.at);
        EXPECT_EQ(y(), 0);
        FEOBJ_send(box, FeMsg::Draw);
        receive("NEW");
        EXPECT_EQ(y(), c.afterANewLine);
    }
}

// A place given by the scroll bar, and the snap to a line's start, are taken while the box is hidden or disabled, as
// they are on a usable box; the steps by lines and pages are not.
TEST_F(ChatScrolling, AnUnusableBoxTakesAGivenPlaceButNoSteps) {
    for (const FeMsg unusable : {FeMsg::Hide, FeMsg::Disable}) {
        SCOPED_TRACE(unusable == FeMsg::Hide ? "hidden" : "disabled");
        ASSERT_NE(openBox(10), nullptr);
        tell(unusable);
        tell(FeMsg::SetScrollY, 40);
        EXPECT_EQ(y(), 40);
        tell(FeMsg::SnapScroll);
        EXPECT_EQ(y(), 32);
        tell(FeMsg::SetScrollX, 5);
        EXPECT_EQ(x(), 5);
        for (const FeMsg step : {FeMsg::StepUp, FeMsg::StepDown, FeMsg::PageUp, FeMsg::PageDown}) {
            tell(step);
            EXPECT_EQ(y(), 32) << static_cast<int>(step);
        }
    }
}

// Clearing the count leaves a document of no lines for the scrolling: its last page is at the start.
TEST_F(ChatScrolling, AFewLinesFitWithoutScrolling) {
    ASSERT_NE(openBox(2), nullptr);
    EXPECT_EQ(y(), 0) << "two lines fit in three";
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentHeight).number(), 2 * kLine);
}

}  // namespace
