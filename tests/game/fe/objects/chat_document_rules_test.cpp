// The chat box of a network game: how received lines fill the shared document and how its display follows them,
// scrolls and draws; what a typed line sends; and how Escape puts the box to sleep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/core/render.h"
#include "game/fe/objects/chat_box.h"
#include "game/net/net_match.h"
#include "lib/win/core/key_codes.h"
#include "tests/game/fe/objects/chat_box_fixture.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

constexpr int kLineHeight = 16;
constexpr int kDocumentRoom = 100;  // line records
constexpr float kBoxTop = 300;

constexpr uint32_t kOwnColour = 0xFFFF00;     // text colour 3
constexpr uint32_t kScrolledBack = 0xFF0000;  // text colour 10

struct ChatDocument : FrontEndTest {
    FEScreen* screen = nullptr;
    ChatBoxObject* box = nullptr;

    // Scroll messages act only while controlsOwnedHere is true, so it is switched on here and the
    // tests that need the other case switch it off. Slot 1 gets a name because arrive and
    // receiveLines send as machine 1, and that name becomes the "ANNA: " prefix in the expected
    // lines.
    void SetUp() override {
        netSyncStandIn = {};
        netMatchStandIn = {};
        netMatchStandIn.controlsOwnedHere = true;
        NameRecord sender;
        sender.name.assign("ANNA");
        NETM_setslotrecord(1, sender);
        OCHAT_clear();
    }

    // Each call opens a new screen and points box at its chat box, but leaves the document as it
    // is. The two colour pairs hold the same colour twice, so shows can look for one exact value.
    // The result can be null, so callers assert on it before they use box.
    ChatBoxObject* openBox(std::string_view keys = "NUMDISPBOXLINES=3|DISPBOXWIDTH=600|NTEXTCOLOURID=3") {
        screen = &open(layoutObject(FeType::ChatBox, "CHT1", {0, kBoxTop, 600, kBoxTop + 64}, keys));
        FER_settextcolourpair(3, {0xFF000000 | kOwnColour, 0xFF000000 | kOwnColour});
        FER_settextcolourpair(10, {0xFF000000 | kScrolledBack, 0xFF000000 | kScrolledBack});
        box = objectAs<ChatBoxObject>(FEOBJ_find(*screen, "CHT1"));
        return box;
    }

    // As the network hands it over, one packet in a frame.
    void arrive(std::string_view text) {
        netSyncStandIn.incoming.push_back(packetOf(1, text));
        frames();
    }
    // Both ends are included, so receiveLines(101, 101) brings one line. The packets bypass the
    // queue and its limit of one a frame, so a hundred lines need no frames; a test that looks at
    // pixels must run one afterwards.
    void receiveLines(int from, int to) const {
        for (int line = from; line <= to; ++line) {
            const Bytes packet = packetOf(1, formattext("L%d", line));
            box->receive(packet);
        }
    }

    int32_t scrollY() const { return FEOBJ_send(box, FeMsg::GetScrollY).number(); }
    // The message takes effect within the call, so a test can read scrollY straight after it
    // without a frame between.
    void tell(FeMsg message, int32_t param = 0) const { FEOBJ_send(box, message, {}, param); }
    // The second frame, with code 0, ends the press, so that the same key sent twice, as with
    // Enter or Escape below, counts as two presses.
    void key(KeyCode code) {
        controls.setKeyCode(code);
        frames();
        controls.setKeyCode(0);
        frames();
    }
    // One matching pixel is enough. The right and bottom edges are left out, so two areas that
    // meet at y = 300 share no row.
    static bool shows(FeRect area, uint32_t colour) {
        const platform::simulation::Screenshot picture = RunningFrontEnd::picture();
        for (int y = static_cast<int>(area.y0); y < static_cast<int>(area.y1); ++y) {
            for (int x = static_cast<int>(area.x0); x < static_cast<int>(area.x1); ++x) {
                if (picture.at(x, y) == colour) return true;
            }
        }
        return false;
    }
};

TEST_F(ChatDocument, AReceivedLineIsPrefixedWithItsSendersName) {
    ASSERT_NE(openBox(), nullptr);
    arrive("hello all");
    ASSERT_EQ(OCHAT_document().size(), 1U);
    EXPECT_EQ(OCHAT_document().back(), "ANNA: hello all");
}

TEST_F(ChatDocument, OnePacketIsTakenAFrame) {
    ASSERT_NE(openBox(), nullptr);
    // Both packets wait in the queue before the first frame; a box that drained the queue at once
    // would already show two lines after it.
    netSyncStandIn.incoming.push_back(packetOf(1, "one"));
    netSyncStandIn.incoming.push_back(packetOf(1, "two"));
    frames();
    EXPECT_EQ(OCHAT_document().size(), 1U);
    frames();
    EXPECT_EQ(OCHAT_document().size(), 2U);
    EXPECT_EQ(OCHAT_document().back(), "ANNA: two");
}

// Lines are cut at any character, before the one that would bring a line to the display's width: 19 characters of
// 8 pixels in 160.
TEST_F(ChatDocument, ALongMessageWrapsWithTheNameOnItsFirstLineOnly) {
    ASSERT_NE(openBox("NUMDISPBOXLINES=3|DISPBOXWIDTH=160"), nullptr);
    arrive("aaaa bbbb cccc dddd eeee ffff gggg");
    // The name and its separator take 6 of the first 19 characters and leave 13 for the message.
    // The 40 characters in all split into 19, 19 and 2, and a space counts like any other
    // character.
    const std::deque<std::string> expected = {"ANNA: aaaa bbbb ccc", "c dddd eeee ffff gg", "gg"};
    EXPECT_EQ(OCHAT_document(), expected);
}

// A hundred line records: the next line takes the oldest one's place.
TEST_F(ChatDocument, TheOldestLineMakesRoomForTheHundredAndFirst) {
    ASSERT_NE(openBox(), nullptr);
    receiveLines(1, kDocumentRoom);
    ASSERT_EQ(OCHAT_document().size(), 100U);
    EXPECT_EQ(OCHAT_document().front(), "ANNA: L1");
    receiveLines(101, 101);
    EXPECT_EQ(OCHAT_document().size(), 100U);
    EXPECT_EQ(OCHAT_document().front(), "ANNA: L2");
    EXPECT_EQ(OCHAT_document().back(), "ANNA: L101");
    // The height counts the lines kept, not the lines received: 1600 pixels, where 101 lines would
    // make 1616.
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentHeight).number(), 100 * kLineHeight);
}

TEST_F(ChatDocument, AScrolledBackDisplayKeepsItsTextWhenTheOldestLineGoes) {
    ASSERT_NE(openBox(), nullptr);
    receiveLines(1, kDocumentRoom);
    // The last page of 100 lines starts at 97 * 16 = 1552, so 640 is well short of it and the
    // display no longer follows. Dropping the oldest line moves the remaining text up by 16, and
    // the offset has to go from 640 to 624 to keep the same line on top.
    tell(FeMsg::SetScrollY, 40 * kLineHeight);  // scrolled back to line 41
    receiveLines(101, 101);
    EXPECT_EQ(scrollY(), 39 * kLineHeight) << "one line up, to the same text";
    tell(FeMsg::SetScrollY, 0);
    receiveLines(102, 102);
    EXPECT_EQ(scrollY(), 0) << "not above the top";
}

TEST_F(ChatDocument, ItAnswersItsExtentsForAScrollBar) {
    // The display box is made narrower than the object, 560 against 600, so that an answer taken
    // from the wrong one of the two shows up.
    ASSERT_NE(openBox("NUMDISPBOXLINES=3|DISPBOXWIDTH=560"), nullptr);
    receiveLines(1, 10);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentWidth).number(), 600) << "the object's width";
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentHeight).number(), 160);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetVisibleWidth).number(), 560) << "the display box";
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetVisibleHeight).number(), 48);
    tell(FeMsg::SetScrollX, 24);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetScrollX).number(), 24);
    // Only the box is told here; the shared document has its own OCHAT_clear, which is why the
    // scrolling cases below call both before they refill it.
    tell(FeMsg::ClearChat);
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentHeight).number(), 0) << "the count is forgotten";
}

// Three display lines of 16 pixels over ten document lines: the last page starts at 112.
TEST_F(ChatDocument, ScrollingStopsAtBothEndsAndFollowsAgainAtTheEnd) {
    ASSERT_NE(openBox(), nullptr);
    const struct {
        const char* name;
        int32_t from;
        FeMsg message;
        int32_t param;
        int32_t to;
    } cases[] = {
        {"a line up", 112, FeMsg::StepUp, 0, 96},
        {"a line up at the top stays there", 0, FeMsg::StepUp, 0, 0},
        {"a page up", 112, FeMsg::PageUp, 0, 64},
        {"a page up near the top stops there", 32, FeMsg::PageUp, 0, 0},
        {"a line down", 48, FeMsg::StepDown, 0, 64},
        {"a line down past the last page stops at it", 112, FeMsg::StepDown, 0, 112},
        {"a page down", 16, FeMsg::PageDown, 0, 64},
        {"a page down past the last page stops at it", 80, FeMsg::PageDown, 0, 112},
        {"a snap goes to the start of its line", 50, FeMsg::SnapScroll, 0, 48},
        {"a snap on a line's start stays", 48, FeMsg::SnapScroll, 0, 48},
        {"a set scroll", 0, FeMsg::SetScrollY, 70, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OCHAT_clear();
        tell(FeMsg::ClearChat);
        receiveLines(1, 10);
        // The start is set outright in each row, so where the row before left the display does not
        // matter. Worked from the table: a page is 48, so 32 up a page stops at 0 and 80 down a
        // page stops at 112 instead of 128; a snap rounds down, 50 to 3 * 16 = 48.
        tell(FeMsg::SetScrollY, c.from);
        ASSERT_EQ(scrollY(), c.from);
        tell(c.message, c.param);
        EXPECT_EQ(scrollY(), c.to);
    }
}

TEST_F(ChatDocument, TheDisplayFollowsNewLinesUntilScrolledBack) {
    ASSERT_NE(openBox(), nullptr);
    receiveLines(1, 10);
    EXPECT_EQ(scrollY(), 112) << "a new line brings the display to the end";
    tell(FeMsg::StepUp);
    receiveLines(11, 11);
    EXPECT_EQ(scrollY(), 96) << "scrolled back, it stays";
    // A page down from 96 would reach 144, but 11 lines have their last page at 8 * 16 = 128.
    // Being stopped there counts as being at the end, so the twelfth line takes the display along
    // to 144.
    tell(FeMsg::PageDown);  // past the last page, 128 now
    EXPECT_EQ(scrollY(), 128);
    receiveLines(12, 12);
    EXPECT_EQ(scrollY(), 144) << "at the end again, it follows";
    tell(FeMsg::SetScrollY, 100);
    receiveLines(13, 13);
    EXPECT_EQ(scrollY(), 100) << "a set scroll short of the last page scrolls back";
    // Whether the display follows is decided by the offset itself and not by the kind of message:
    // 160 is 10 * 16, the last page of 13 lines, so this set scroll turns following on again where
    // the one to 100 turned it off.
    tell(FeMsg::SetScrollY, 160);  // the last page of 13 lines
    receiveLines(14, 14);
    EXPECT_EQ(scrollY(), 176) << "a set scroll to the last page follows";
}

TEST_F(ChatDocument, TheKeysScrollTheDocument) {
    ASSERT_NE(openBox(), nullptr);
    receiveLines(1, 10);
    const struct {
        const char* name;
        KeyCode key;
        int32_t from;
        int32_t to;
    } cases[] = {
        {"home goes to the top", kKeyHome, 112, 0}, {"up a line", kKeyUp, 112, 96},
        {"page up", kKeyPageUp, 112, 64},           {"end goes to the last page", kKeyEnd, 16, 112},
        {"down a line", kKeyDown, 16, 32},          {"page down", kKeyPageDown, 16, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tell(FeMsg::SetScrollY, c.from);
        key(c.key);
        EXPECT_EQ(scrollY(), c.to);
    }
}

TEST_F(ChatDocument, ScrollMessagesActOnlyWhenTheMenusFollowThisMachine) {
    ASSERT_NE(openBox(), nullptr);
    receiveLines(1, 10);
    netMatchStandIn.controlsOwnedHere = false;
    // Receiving lines and moving the display may leave messages in the record, so it is emptied to
    // make the ListMoved count below cover only what is sent from here on.
    frontEndRecord.messages.clear();
    for (const FeMsg message : {FeMsg::StepUp, FeMsg::PageUp, FeMsg::SnapScroll}) tell(message);
    tell(FeMsg::SetScrollY, 20);
    EXPECT_EQ(scrollY(), 112);
    EXPECT_TRUE(heard(FeMsg::ListMoved).empty()) << "and tell the screen nothing";

    netMatchStandIn.controlsOwnedHere = true;
    tell(FeMsg::StepUp);
    EXPECT_EQ(scrollY(), 96);
    // The count of 2 is this message and the StepUp before it; the four sent while the menus
    // followed another machine add nothing.
    tell(FeMsg::PageLeft);  // does nothing, but still tells
    EXPECT_EQ(heard(FeMsg::ListMoved).size(), 2U) << "every scroll message tells the screen";
}

TEST_F(ChatDocument, ABoxSetUpLaterStartsAtTheLastPageOfTheDocument) {
    ASSERT_NE(openBox(), nullptr);
    receiveLines(1, 5);
    ASSERT_NE(openBox(), nullptr);  // another screen, the same document
    // The new box has received nothing itself; its height of 80 and its offset of (5 - 3) * 16 =
    // 32 come from the lines already in the document.
    EXPECT_EQ(FEOBJ_send(box, FeMsg::GetContentHeight).number(), 5 * kLineHeight);
    EXPECT_EQ(scrollY(), 2 * kLineHeight);
    OCHAT_clear();
    receiveLines(1, 2);
    ASSERT_NE(openBox(), nullptr);
    EXPECT_EQ(scrollY(), 0) << "fewer lines than the display";
}

TEST_F(ChatDocument, EnterPostsTheTypedLineWhichAppearsOnlyWhenItComesBack) {
    netSyncStandIn.ownId = 3;
    ASSERT_NE(openBox(), nullptr);
    type("hi you");
    key(kKeyEnter);
    ASSERT_EQ(netSyncStandIn.posted.size(), 1U);
    const std::vector<uint8_t> expected = {3, 'h', 'i', ' ', 'y', 'o', 'u', 0};
    EXPECT_EQ(netSyncStandIn.posted[0], expected) << "own id, the text and its end: length + 2";
    EXPECT_TRUE(OCHAT_document().empty()) << "not before it comes back";
    // Enter on an empty line still posts a packet, just the id and the end, and this one shows
    // that the first Enter left no text behind.
    key(kKeyEnter);
    ASSERT_EQ(netSyncStandIn.posted.size(), 2U);
    EXPECT_EQ(netSyncStandIn.posted[1], (std::vector<uint8_t>{3, 0})) << "the input line was emptied";
}

TEST_F(ChatDocument, ABoxSetUpAfterAnotherScreensBoxStartsWithAnEmptyLine) {
    ASSERT_NE(openBox(), nullptr);
    // The text is typed but never sent, so if it carried over to the next box the packet below
    // would hold "abc" between the id and the end.
    type("abc");
    ASSERT_NE(openBox(), nullptr);  // the box set up before was not the global one
    key(kKeyEnter);
    ASSERT_EQ(netSyncStandIn.posted.size(), 1U);
    EXPECT_EQ(netSyncStandIn.posted[0], (std::vector<uint8_t>{0, 0}));
}

TEST_F(ChatDocument, ItBlendsInTheMenusOnly) {
    ASSERT_NE(openBox(), nullptr);
    EXPECT_EQ(box->drawMode, kFeDrawBlended);
    // The restart changes the mode the front end runs in, so the box has to be opened again before
    // its draw mode is read; the last restart puts the menus mode back.
    restart(FeMode::Pause);
    ASSERT_NE(openBox(), nullptr);
    EXPECT_EQ(box->drawMode, kFeDrawKeyed);
    restart(FeMode::Menus);
}

// While the menus follow this machine, a focused edit field keeps the typing; otherwise the chat box always takes it.
TEST_F(ChatDocument, AFocusedEditFieldKeepsTheKeysWhenTheMenusFollowThisMachine) {
    const struct {
        const char* name;
        bool ownedHere;
        size_t posts;
    } cases[] = {{"owned here", true, 0}, {"owned elsewhere", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        netSyncStandIn.posted.clear();
        netMatchStandIn.controlsOwnedHere = c.ownedHere;
        // openBox lays out a single object, so this test opens its own screen with the edit field
        // beside the chat box and sets box by hand.
        screen = &open(layoutObject(FeType::ChatBox, "CHT1", {0, kBoxTop, 600, kBoxTop + 64},
                                    "NUMDISPBOXLINES=3|DISPBOXWIDTH=600") +
                       layoutObject(FeType::EditField, "EDT1", {100, 100, 300, 120}, "FONTID=1"));
        box = objectAs<ChatBoxObject>(FEOBJ_find(*screen, "CHT1"));
        ASSERT_NE(box, nullptr);
        moveTo(150, 110);  // the edit field takes the focus
        type("hi");
        key(kKeyEnter);
        EXPECT_EQ(netSyncStandIn.posted.size(), c.posts);
        // This point lies outside both objects, so the next row starts with the pointer away from
        // the edit field and its move to (150, 110) enters the field anew.
        moveTo(620, 20);
    }
}

TEST_F(ChatDocument, TheLinesAreDrawnInTheBoxColourOrInColourTenWhenScrolledBack) {
    ASSERT_NE(openBox(), nullptr);
    receiveLines(1, 5);
    frames();
    const FeRect display{0, kBoxTop, 600, kBoxTop + 48};
    EXPECT_TRUE(shows(display, kOwnColour));
    EXPECT_FALSE(shows(display, kScrolledBack));
    tell(FeMsg::StepUp);
    frames();
    EXPECT_TRUE(shows(display, kScrolledBack));
    EXPECT_FALSE(shows(display, kOwnColour));
    // With five lines the step up leaves the offset at 16, so the first line would fall at 284 to
    // 300, exactly the strip looked at here, if the drawing were not clipped.
    EXPECT_FALSE(shows({0, kBoxTop - 16, 600, kBoxTop}, kScrolledBack)) << "clipped to the display box";
}

TEST_F(ChatDocument, EscapePutsTheBoxToSleepAndAnyKeyWakesIt) {
    const struct {
        const char* name;
        const char* keys;
        bool sleeps;
    } cases[] = {
        {"a box that may sleep", "FNAME=chatbox.fsh|NSHAPEID=CHAT|NUMDISPBOXLINES=3|DISPBOXWIDTH=600", true},
        {"a box that never sleeps", "FNAME=chatbox.fsh|NSHAPEID=CHAT|NUMDISPBOXLINES=3|DISPBOXWIDTH=600|DISABLESLEEP=1",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openBox(c.keys), nullptr);
        frames();
        ASSERT_EQ(colourAt(10, static_cast<int>(kBoxTop) + 10), kArtGreen) << "the box is drawn";
        key(kKeyEscape);
        // One check serves both rows: green must be gone for the box that may sleep and still
        // there for the one with DISABLESLEEP. For the latter the second Escape proves only that
        // the box stays drawn.
        EXPECT_EQ(colourAt(10, static_cast<int>(kBoxTop) + 10) == kArtGreen, !c.sleeps);
        key(kKeyEscape);
        EXPECT_EQ(colourAt(10, static_cast<int>(kBoxTop) + 10), kArtGreen) << "a second Escape wakes it";
        if (c.sleeps) {
            key(kKeyEscape);
            key('x');
            EXPECT_EQ(colourAt(10, static_cast<int>(kBoxTop) + 10), kArtGreen) << "as does any key";
        }
    }
}

}  // namespace
