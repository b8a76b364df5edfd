/*
 * Plays the front end from outside, with the pointer and typed keys, and checks what ends up in
 * edit fields, a list cell and the chat box. Most tests open a layout, start editing by a click or
 * a call, type, and then read back the text or the colour of chosen pixels. What is drawn or
 * changed by a frame can be checked only after that frame has run. The chat box is not part of a
 * layout: it is fetched from the front end and enabled once a screen is open.
 */
#include "game/fe/core/focus.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/chat_box.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using Typing = FrontEndTest;

TEST_F(Typing, IntoAFieldOverwritesFiltersAndStopsAtItsLength) {
    // The field toggles itself: one entry answers a release of the pointer button, the other a
    // release of enter, 13. The click therefore starts the editing and the "\r" ends it.
    const std::string keys =
        "TEXTLENGTH=5|MESSAGE=RELEASE,0,POINTER1,this,TOGGLE,0,0|MESSAGE=RELEASE,0,13,this,TOGGLE,0,0,1";
    const FeEditField field(open(layoutObject(FeType::EditField, "NAME", {100, 100, 300, 120}, keys)), "NAME");
    field.setKeyFilter([](uint8_t character) { return character != '*'; });
    moveTo(110, 110);
    type("no");
    click(110, 110);
    moveTo(400, 400);
    // The '*' is filtered out, the 'x' is taken and removed by the backspace, and 'c', 'd' and 'e'
    // fill the five places, so 'f' and 'g' are refused. The pointer has left the field by then,
    // and the keys still reach it.
    type("ab*x\bcdefg");
    EXPECT_EQ(field.text(), "abcde");
    field.send(FeMsg::EditCursorLeft);
    field.send(FeMsg::EditCursorLeft);
    // Two steps left put the cursor at 3. 'X' replaces the 'd' and the blank replaces the 'e',
    // giving "abcX ", whose trailing blank is trimmed.
    type("X \r");
    EXPECT_EQ(field.text(), "abcX");
    EXPECT_FALSE(field.toggled() || FE_pointerlocked());
}

// The cursor stands 4 pixels left of and 2 above the place of the next character.
TEST_F(Typing, ShowTheCursorJustBeforeTheNextCharacter) {
    const std::string keys = "CURFNAME=art.fsh|CURSHAPEID=GRN|MESSAGE=RELEASE,0,POINTER1,this,TOGGLE,0,0";
    open(layoutObject(FeType::EditField, "NAME", {100, 100, 300, 120}, keys));
    click(110, 110);
    moveTo(400, 400);
    // The cursor blinks, so the test waits for a visible phase, at most 20 frames, instead of
    // relying on a certain one.
    for (int frame = 0; frame < 20 && colourAt(120, 110) != kArtGreen; ++frame) frames();
    ASSERT_EQ(colourAt(120, 110), kArtGreen) << "the cursor shows while editing";
    // The text is empty, so the next character belongs at 100, 100 and the shape starts at 96, 98.
    // Its last column is 135 and its last row 117, so a shift by one pixel right or down would
    // show.
    EXPECT_EQ(std::tuple(colourAt(135, 105), colourAt(136, 105)), std::tuple(kArtGreen, kArtBlue));
    EXPECT_EQ(std::tuple(colourAt(120, 117), colourAt(120, 118)), std::tuple(kArtGreen, kArtBlue));
}

// A question stops the typing in a field, so that its keys are the question's.
TEST_F(Typing, StopsInAFieldWhenAQuestionComes) {
    const std::string keys = "MESSAGE=RELEASE,0,POINTER1,this,TOGGLE,0,0";
    // The second field is never clicked. It guards against a question that toggles every field,
    // which would switch this one on.
    FEScreen& screen = open(layoutObject(FeType::EditField, "NAME", {100, 100, 300, 120}, keys) +
                            layoutObject(FeType::EditField, "IDLE", {100, 200, 300, 220}));
    const FeEditField field(screen, "NAME"), idle(screen, "IDLE");
    click(110, 110);
    ASSERT_TRUE(field.toggled());
    FEMSG_show(&screen, "A question");
    frames();
    EXPECT_FALSE(field.toggled());
    EXPECT_FALSE(idle.toggled());
}

// A right-aligned entry ends its text at the right of its width.
TEST_F(Typing, EndARightAlignedTextAtTheRightOfItsWidth) {
    const FeEditField field(
        open(layoutObject(FeType::EditField, "NAME", {100, 100, 300, 120}, "ALIGN=2|TEXTWIDTH=200")), "NAME");
    field.setText("ab");
    frames();
    std::vector<int> ink;
    const auto shown = picture();
    for (int x = 100; x < 300; ++x) {
        for (int y = 100; y < 120; ++y) {
            if (shown.at(x, y) == kArtWhite) ink.push_back(x);
        }
    }
    // Checked first because the smallest element of an empty list must not be dereferenced.
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(*std::ranges::min_element(ink), 300 - 16) << "two characters of 8 pixels";
}

TEST_F(Typing, IntoAListCellChangesOnlyThatColumn) {
    const std::string keys = "NUMCOLUMNS=1|FORMAT=\"w40{%s}w40{%s}w40{%s}\"";
    const FeList list(open(layoutObject(FeType::List, "LIST", {100, 100, 300, 150}, keys)), "LIST");
    list.fill(std::array{"1;one;left", "2;two;right"});
    moveTo(150, 120);
    list.startEditing(1, 1);
    // The two backspaces are typed by separate calls, since the same key twice in a row would
    // count as one key held. They shorten "two" to "t", and "elv" follows. The last 'e' would make
    // five characters of 8 pixels, as wide as the column's 40.
    type("\b");
    type("\belve");
    list.stopEditing();
    EXPECT_EQ(list.cellText(1, 1), "telv") << "a fifth character would fill the column";
    // Joins the neighbours of the edited cell, left and right in its row and the one above, to
    // show that they are untouched.
    EXPECT_EQ(list.cellText(1, 0) + list.cellText(1, 2) + list.cellText(0, 1), "2rightone");
}

ChatBoxObject& enabledChatBox() {
    FeWidget(FE_chatbox()).enable();
    return *objectAs<ChatBoxObject>(FE_chatbox());
}

using ChatBox = FrontEndTest;

TEST_F(ChatBox, ShowsOnlyWhileEnabledAndAwake) {
    open("");
    EXPECT_EQ(colourAt(358, 470), kArtBlue);
    enabledChatBox();
    // Each round checks the colour and then presses Escape, which puts the chat box to sleep or
    // wakes it: shown, hidden, shown again.
    for (const uint32_t colour : {kArtGreen, kArtBlue, kArtGreen}) {
        frames();
        EXPECT_EQ(colourAt(358, 470), colour);
        type("\x1B");
    }
}

TEST_F(ChatBox, CutsOrIgnoresBadPacketsAndKeepsItsPlaceAsOldLinesGo) {
    open("");
    ChatBoxObject& chat = enabledChatBox();
    chat.receive({});
    // An empty packet and one whose first byte is 8 add no line, while those that start with 1 do.
    chat.receive(asBytes("\x08no such machine"));
    EXPECT_TRUE(OCHAT_document().empty());
    chat.receive(asBytes("\x01" + std::string(600, 'x')));
    EXPECT_EQ(OCHAT_document().size(), 8u);

    for (int line = 8; line < 100; ++line) chat.receive(asBytes("\x01line " + std::to_string(line)));
    const auto topLine = [&] { return OCHAT_document()[FEOBJ_send(&chat, FeMsg::GetScrollY).number() / 16]; };
    EXPECT_EQ(topLine(), ": line 97");
    FEOBJ_send(&chat, FeMsg::PageUp);
    chat.receive(asBytes("\x01one more"));
    EXPECT_EQ(OCHAT_document().size(), 100u);
    EXPECT_EQ(topLine(), ": line 94");

    const auto scrolledTo = [&](FeMsg step) {
        // 120 steps are more than the 100 lines, so either end is reached and the further steps
        // must stay there.
        for (int line = 0; line < 120; ++line) FEOBJ_send(&chat, step);
        return FEOBJ_send(&chat, FeMsg::GetScrollY).number();
    };
    EXPECT_EQ(scrolledTo(FeMsg::StepUp), 0);
    EXPECT_EQ(scrolledTo(FeMsg::StepDown), (100 - 3) * 16) << "the last page";
}

// The keys typed here are the chat's unless a field of the screen has the focus.
TEST_F(ChatBox, TakesTheKeysOnlyWhileNoFieldOfTheScreenHasTheFocus) {
    open(layoutObject(FeType::EditField, "NAME", {100, 100, 300, 120}));
    enabledChatBox();
    moveTo(110, 110);
    type("\x1B");
    EXPECT_EQ(colourAt(358, 470), kArtGreen) << "the field's Escape";
    // Moving the pointer off the field takes the focus from it, so the same key now goes to the
    // chat box.
    moveTo(400, 300);
    type("\x1B");
    EXPECT_EQ(colourAt(358, 470), kArtBlue) << "asleep";
}

}  // namespace
