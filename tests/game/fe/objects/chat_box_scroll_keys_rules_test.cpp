// The keys that scroll a chat box: top, end, a line and a page either way, each at the document's edges, and whether
// the display then still follows the lines that arrive.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/win/core/key_codes.h"
#include "tests/game/fe/objects/chat_box_fixture.h"

namespace {

constexpr FeRect kBoxArea{0, 300, 620, 428};

struct ChatScrollKeys : ChatBoxLines {
    // Three display lines of 16 pixels, drawn once with that many lines received.
    ChatBoxObject* openBox(int lines) {
        ChatBoxLines::openBox(lines, kBoxArea);
        frames();
        return box;
    }
    // As the controls carry a key typed on this machine: for one frame, then none.
    void press(KeyCode key) {
        controls.setKeyCode(key);
        frames();
        controls.setKeyCode(0);
        frames();
    }
    int32_t y() const { return FEOBJ_send(box, FeMsg::GetScrollY).number(); }
    // A display that follows new lines goes to the end of the longer document; a scrolled-back one stays.
    bool followsNewLines() {
        const int32_t before = y();
        const int32_t lines = static_cast<int32_t>(OCHAT_document().size());
        receive("NEW");
        const int32_t end = std::max(0, (lines + 1 - 3) * 16);
        const bool follows = y() == end;
        EXPECT_TRUE(follows || y() == before) << "the display neither followed nor stayed";
        return follows;
    }
    int inkInTheBox() {
        const auto shot = picture();
        const uint32_t backdrop = shot.at(kBoxArea.x0 + 610, kBoxArea.y0 + 120);
        int ink = 0;
        for (int yy = kBoxArea.y0; yy < kBoxArea.y0 + 48; ++yy)
            for (int xx = kBoxArea.x0; xx < kBoxArea.x0 + 200; ++xx) ink += shot.at(xx, yy) != backdrop ? 1 : 0;
        return ink;
    }
};

// Ten lines of 16 pixels under three display lines: the last page starts at 112; the display box is 48 high.
TEST_F(ChatScrollKeys, EachKeyMovesTheDisplayAsFarAsTheDocumentAllows) {
    struct Case {
        const char* name;
        int lines;
        std::vector<KeyCode> before;
        KeyCode key;
        int32_t y;
        bool follows;
    };
    const Case kCases[] = {
        {"top from the end", 10, {}, kKeyHome, 0, false},
        {"top when already there", 10, {kKeyHome}, kKeyHome, 0, false},
        {"a line up from the end", 10, {}, kKeyUp, 96, false},
        {"a line up at the top stays at the top", 10, {kKeyHome}, kKeyUp, 0, false},
        {"a page up from the end", 10, {}, kKeyPageUp, 64, false},
        {"a page up from less than a page stops at the top", 10, {kKeyHome, kKeyDown, kKeyDown}, kKeyPageUp, 0, false},
        {"a line down from the top", 10, {kKeyHome}, kKeyDown, 16, false},
        {"a page down from the top", 10, {kKeyHome}, kKeyPageDown, 48, false},
        {"a page down past the end stops at the last page and follows", 10, {kKeyUp}, kKeyPageDown, 112, true},
        {"a line down at the end stays there and follows", 10, {}, kKeyDown, 112, true},
        {"a page down from a scrolled-back top past the end", 4, {kKeyHome}, kKeyPageDown, 16, true},
        {"the end from the top", 10, {kKeyHome}, kKeyEnd, 112, true},
        {"the end from a scrolled-back middle", 10, {kKeyPageUp}, kKeyEnd, 112, true},
        {"the end of a document shorter than the display", 2, {kKeyUp}, kKeyEnd, 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openBox(c.lines), nullptr);
        for (const KeyCode key : c.before) press(key);
        press(c.key);
        EXPECT_EQ(y(), c.y);
        EXPECT_EQ(followsNewLines(), c.follows);
    }
}

// Scrolling back and forth by keys keeps to whole lines: up three lines and down three lands back at the end.
TEST_F(ChatScrollKeys, LinesUpAndDownReturnToTheSamePlace) {
    ASSERT_NE(openBox(10), nullptr);
    for (int i = 0; i < 3; ++i) press(kKeyUp);
    EXPECT_EQ(y(), 64);
    press(kKeyDown);
    press(kKeyDown);
    EXPECT_EQ(y(), 96);
    press(kKeyPageDown);
    EXPECT_EQ(y(), 112);
    EXPECT_TRUE(followsNewLines());
}

// A scrolling key is a key like any other: it wakes a box that Escape put to sleep.
TEST_F(ChatScrollKeys, AScrollingKeyWakesASleepingBox) {
    ASSERT_NE(openBox(10), nullptr);
    const int awake = inkInTheBox();
    ASSERT_GT(awake, 0) << "the lines are drawn";
    press(kKeyEscape);
    ASSERT_EQ(inkInTheBox(), 0) << "asleep, the box is not drawn";
    press(kKeyUp);
    EXPECT_GT(inkInTheBox(), 0);
    EXPECT_EQ(y(), 96) << "and the key still scrolls";
}

}  // namespace
