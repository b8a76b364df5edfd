// What a chat box sends when the player presses Enter: this machine's id, the typed text and its end, as one data
// block; and the line typed next starts afresh. The line itself appears only when it comes back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/fe/objects/chat_box_fixture.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

struct ChatSending : FrontEndTest {
    void openBox(const std::string& keys = {}) {
        netSyncStandIn = {};
        OCHAT_reset();
        FEScreen& screen = open(layoutObject(FeType::ChatBox, "CHT1", {0, 300, 620, 428}, "DISPBOXWIDTH=600" + keys));
        box = objectAs<ChatBoxObject>(FEOBJ_find(screen, "CHT1"));
        ASSERT_NE(box, nullptr);
        FeWidget(box).focus();
        frames();
    }
    // Pixels of the display box that the backdrop does not account for: the document's text.
    static int textPixels() {
        const auto shot = picture();
        const uint32_t backdrop = shot.at(610, 470) & 0xFFFFFF;
        int count = 0;
        for (int y = 300; y < 348; ++y) {
            for (int x = 0; x < 200; ++x) count += (shot.at(x, y) & 0xFFFFFF) != backdrop;
        }
        return count;
    }
    ChatBoxObject* box = nullptr;
};

TEST_F(ChatSending, EnterSendsTheMachineIdAndTheText) {
    struct {
        const char* name;
        int32_t ownId;
        const char* typed;
    } const cases[] = {
        {"the master", 0, "HI"},
        {"machine three", 3, "GOOD GAME"},
        {"a single letter", 7, "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openBox();
        netSyncStandIn.ownId = c.ownId;
        type(std::string(c.typed) + "\r");
        ASSERT_EQ(netSyncStandIn.posted.size(), 1u);
        EXPECT_EQ(netSyncStandIn.posted[0], packetOf(static_cast<uint8_t>(c.ownId), c.typed))
            << "the id, the text and its end: the text's length and two";
        EXPECT_TRUE(OCHAT_document().empty()) << "the line waits to come back";
    }
}

TEST_F(ChatSending, TheNextLineStartsEmpty) {
    openBox();
    type("ONE\r");
    type("TWO\r");
    ASSERT_EQ(netSyncStandIn.posted.size(), 2u);
    EXPECT_EQ(netSyncStandIn.posted[1], packetOf(0, "TWO"));
}

// A line that comes back is received like any other, with the sender's name in front.
TEST_F(ChatSending, TheSentLineAppearsWhenItComesBack) {
    openBox();
    NameRecord me;
    me.name.assign("BEA");
    NETM_setslotrecord(0, me);
    type("HELLO\r");
    ASSERT_EQ(netSyncStandIn.posted.size(), 1u);
    netSyncStandIn.incoming.push_back(netSyncStandIn.posted[0]);
    frames(2);
    ASSERT_EQ(OCHAT_document().size(), 1u);
    EXPECT_EQ(OCHAT_document().back(), "BEA: HELLO");
}

// Escape puts the box to sleep, and it shows nothing; Escape again, or any other key, wakes it. A box that may not
// sleep stays in view.
TEST_F(ChatSending, EscapeSleepsAndWakesTheBox) {
    struct {
        const char* name;
        std::string keys;
        const char* typed;
        bool shown;
    } const cases[] = {
        {"escape once", "", "\x1b", false},
        {"escape twice", "", "\x1b\x1b", true},
        {"escape, then a letter", "",
         "\x1b"
         "A",
         true},
        {"escape on a box that may not sleep", "|DISABLESLEEP=1", "\x1b", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openBox(c.keys);
        box->receive(packetOf(1, "HELLO THERE"));
        frames(2);
        ASSERT_GT(textPixels(), 0) << "set-up: the line is drawn";
        type(c.typed);
        frames(2);
        EXPECT_EQ(textPixels() > 0, c.shown);
    }
}

}  // namespace
