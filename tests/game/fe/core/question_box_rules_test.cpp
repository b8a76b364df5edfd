// The message box: how its text is split into lines and on which line objects they go, which buttons each kind shows
// and which has the focus, what each answer is and where it goes, and when a timed notice closes itself.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/data/language_strings.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr int32_t kReply = 77;

std::string repeated(char letter, int count) {
    return std::string(static_cast<size_t>(count), letter);
}

std::string withoutSpaces(std::string_view words) {
    std::string kept;
    for (const char c : words) {
        if (c != ' ') kept += c;
    }
    return kept;
}

struct QuestionBox : FrontEndTest {
    FEScreen* caller = nullptr;

    void SetUp() override {
        caller = &open("");
        frontEndRecord.messages.clear();
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    static FEObject* boxObject(FeName name) { return FEOBJ_find(top(), name); }
    static bool hidden(FeName name) {
        const FEObject* object = boxObject(name);
        return object == nullptr || object->flags.has(FeFlag::Hidden);
    }
    static std::vector<HeardMessage> answers() { return heard(FeMsg::Answer); }
    static void press(FeName button) { FE_sendscreen(&top(), FeMsg::Activated, boxObject(button)); }
    static bool focusedOn(FeName name) {
        const FEObject* focused = FE_focusedobject();
        return focused != nullptr && focused == boxObject(name);
    }
};

// Font 1 has characters 8 pixels wide: 32 of them (256 pixels) fit the box's 260, 33 do not.
TEST_F(QuestionBox, TheTextIsSplitAtSpacesIntoLinesThatFit) {
    const std::string a = repeated('a', 10);
    const std::string b = repeated('b', 10);
    const std::string c = repeated('c', 10);
    const std::string d = repeated('d', 10);
    const std::string e = repeated('e', 10);
    const std::string f = repeated('f', 10);
    const std::string g = repeated('g', 10);
    const std::string a16 = repeated('a', 16);
    const std::string b16 = repeated('b', 16);
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a short sentence is one line", "Play on?", {"Play on?"}},
        {"32 characters fit on one line", repeated('x', 32), {repeated('x', 32)}},
        {"33 characters with a space split, the space starting line 2", a16 + " " + b16, {a16, " " + b16}},
        {"line 1 takes all the words that fit", a + " " + b + " " + c + " " + d, {a + " " + b + " " + c, " " + d}},
        {"a rest that does not fit makes a third line",
         a + " " + b + " " + c + " " + d + " " + e + " " + f + " " + g,
         {a + " " + b + " " + c, d + " " + e + " " + f, g}},
        // Lines are measured as font 1 draws them: a character past its last (code 143) takes next to no room, so
        // that 32 more characters still fit line 1 beside it.
        {"a character the font lacks is measured as drawn",
         "\x8F" + repeated('x', 32) + " yy",
         {"\x8F" + repeated('x', 32), " yy"}},
        // Line 1 cut inside a word has no space after it: the rest is split as the rest after a space would be.
        {"after 99 characters of one word the rest is split into lines 2 and 3",
         repeated('x', 99) + repeated('y', 10) + " " + repeated('b', 30) + " " + c,
         {repeated('x', 99), repeated('y', 10), repeated('b', 30) + " " + c}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FEMSG_splittext(c.text), c.lines);
    }
}

TEST_F(QuestionBox, ALongTextWithoutSpacesShowsItsFirst99Characters) {
    std::string text;
    for (int i = 0; i < 120; ++i) text += static_cast<char>('a' + i % 26);
    const std::vector<std::string> lines = FEMSG_splittext(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], text.substr(0, 99));
}

TEST_F(QuestionBox, EachKindShowsItsButtonsAndFocus) {
    const struct {
        const char* name;
        FeBoxKind kind;
        bool first;
        bool second;
        bool secondFocused;
    } cases[] = {
        {"kind 0: the first button", FeBoxKind::Ok, true, false, false},
        {"kind 1: both", FeBoxKind::YesNo, true, true, false},
        {"kind 2: the second, focused", FeBoxKind::SecondOnly, false, true, true},
        {"kind 3: the first", FeBoxKind::FirstOnly, true, false, false},
        {"kind 4: the second, focused", FeBoxKind::Cancel, false, true, true},
        {"kind 5: both", FeBoxKind::OkCancel, true, true, false},
        {"kind 6: none", FeBoxKind::Timed, false, false, false},
        {"kind 7: both, the second focused", FeBoxKind::YesNoPreset, true, true, true},
        {"kind 8: both, the second focused", FeBoxKind::OkCancelPreset, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEMSG_show(caller, "Sure?", {.kind = c.kind, .timeOut = 1000, .reply = kReply});
        frames();
        ASSERT_EQ(top().name, "message");
        EXPECT_TRUE(top().overlay);
        EXPECT_EQ(!hidden("BTN1"), c.first);
        EXPECT_EQ(!hidden("BTN2"), c.second);
        EXPECT_EQ(focusedOn("BTN2"), c.secondFocused);
        FE_closeoverlay();
        frames();
        ASSERT_EQ(top().name, "test");
    }
}

TEST_F(QuestionBox, TheLinesGoOnTheMiddleLineObjects) {
    const std::string ten = repeated('w', 10);
    const struct {
        const char* name;
        std::string text;
        std::vector<std::pair<FeName, std::string>> lines;
        std::vector<FeName> empty;
    } cases[] = {
        {"one line on the middle one", "Saved.", {{"LIN2", "Saved."}}, {"LIN1", "LIN3", "LIN4", "LIN5"}},
        {"two lines on the fourth and fifth",
         ten + " " + ten + " " + ten + " " + ten,
         {{"LIN4", ten + " " + ten + " " + ten}, {"LIN5", " " + ten}},
         {"LIN1", "LIN2", "LIN3"}},
        {"three lines on the first three",
         ten + " " + ten + " " + ten + " " + ten + " " + ten + " " + ten + " " + ten,
         {{"LIN1", ten + " " + ten + " " + ten}, {"LIN2", ten + " " + ten + " " + ten}, {"LIN3", ten}},
         {"LIN4", "LIN5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEMSG_show(caller, c.text, {.kind = FeBoxKind::Ok, .reply = kReply});
        frames();
        for (const auto& [name, text] : c.lines) EXPECT_EQ(FeWidget(boxObject(name)).text(), text);
        for (const FeName name : c.empty) EXPECT_EQ(FeWidget(boxObject(name)).text(), "");
        FE_closeoverlay();
        frames();
    }
}

TEST_F(QuestionBox, TheCallerLosesItsFocusWhenTheBoxOpens) {
    const std::string button = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|" + kClickActivates;
    caller = &open(layoutObject(FeType::Button, "ASK1", {40, 40, 80, 60}, button));
    moveTo(50, 50);
    const FeWidget asker(*caller, "ASK1");
    ASSERT_TRUE(asker.focused());
    FEMSG_show(caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = kReply});
    EXPECT_FALSE(asker.focused()) << "at once, before the box opens";
    frames();
    EXPECT_EQ(top().name, "message");
}

TEST_F(QuestionBox, TheFirstButtonAnswersYesAndTheSecondNo) {
    const struct {
        const char* name;
        FeName button;
        int32_t answer;
        int clickX;  // 0: the button is activated directly; else clicked at (clickX, 290)
    } cases[] = {
        {"the first", "BTN1", 1, 0},
        {"the second", "BTN2", 0, 0},
        {"the first, clicked where it is", "BTN1", 1, 210},
        {"the second, clicked where it is", "BTN2", 0, 410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEMSG_show(caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = kReply});
        frames();
        frontEndRecord.messages.clear();
        if (c.clickX == 0) {
            press(c.button);
        } else {
            click(c.clickX, 290);
        }
        EXPECT_EQ(answers(), (std::vector<HeardMessage>{{FeMsg::Answer, kReply, c.answer}}));
        frames();
        EXPECT_EQ(top().name, "test") << "the box has closed";
    }
}

TEST_F(QuestionBox, AnotherObjectAnswersNothing) {
    FEMSG_show(caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = kReply});
    frames();
    press("LIN1");
    frames();
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(top().name, "message");
}

TEST_F(QuestionBox, ATimedNoticeAnswersOnTheFirstTickPastItsTime) {
    FEMSG_show(caller, "Saved.", {.kind = FeBoxKind::Timed, .timeOut = 90, .reply = kReply});
    frames();  // opens it: the deadline is 90 ticks from the start of this frame, whose tick is 3 ticks later
    frames(29);
    EXPECT_TRUE(answers().empty()) << "90 ticks have passed, not more";
    frames();
    EXPECT_EQ(answers(), (std::vector<HeardMessage>{{FeMsg::Answer, kReply, 2}}));
    frames();
    EXPECT_EQ(top().name, "test");
}

TEST_F(QuestionBox, TheDefaultAnswerIsATimeOut) {
    FEMSG_show(caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = kReply});
    frames();
    FEMSG_defaultanswer();
    EXPECT_EQ(answers(), (std::vector<HeardMessage>{{FeMsg::Answer, kReply, 2}}));
    frames();
    EXPECT_EQ(top().name, "test");
}

struct CallbackAnswers {
    std::vector<FeAnswer> answers;
    std::vector<std::string> topScreens;
};
CallbackAnswers callbackAnswers;

TEST_F(QuestionBox, ACallbackHearsTheAnswerAfterTheBoxHasClosed) {
    callbackAnswers = {};
    FEMSG_setcallback([](FeAnswer answer) {
        callbackAnswers.answers.push_back(answer);
        callbackAnswers.topScreens.push_back(FE_screenat(FE_screencount() - 1).name);
    });
    FEMSG_show(caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = kReply});
    frames();
    press("BTN1");
    EXPECT_EQ(callbackAnswers.answers, std::vector<FeAnswer>{FeAnswer::Yes});
    EXPECT_EQ(callbackAnswers.topScreens, std::vector<std::string>{"test"});
    EXPECT_TRUE(answers().empty()) << "the caller hears nothing";

    FEMSG_show(caller, "Again?", {.kind = FeBoxKind::YesNo, .reply = kReply});
    frames();
    press("BTN2");
    EXPECT_EQ(callbackAnswers.answers, (std::vector<FeAnswer>{FeAnswer::Yes, FeAnswer::No})) << "it stays installed";
    FEMSG_setcallback(nullptr);
}

TEST_F(QuestionBox, AnotherBoxUnderItsOwnNameGetsNoPreset) {
    addScreen("otherbox", layoutBackdrop());
    FEMSG_show(caller, "Sure?", {.kind = FeBoxKind::YesNoPreset, .reply = kReply, .screenName = "otherbox"});
    frames();
    ASSERT_EQ(top().name, "otherbox");
    EXPECT_TRUE(top().overlay);
    EXPECT_NE(top().hiliteId, "BTN2"_id);
    FE_closeoverlay();
    frames();
    addScreen("later", layoutBackdrop());
    FE_gotoscreen("later", FeGoto::Overlay);
    frames();
    EXPECT_NE(top().hiliteId, "BTN2"_id) << "nor does the next screen loaded";
}

TEST_F(QuestionBox, AMarkedBoxDrawsNoneOfItsMarkedObjects) {
    FEMSG_show(caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = kReply, .marked = true});
    frames(2);
    ASSERT_EQ(top().name, "message");
    EXPECT_TRUE(boxObject("BTN1")->flags.has(FeFlag::Marked));
    EXPECT_TRUE(boxObject("LIN2")->flags.has(FeFlag::Marked));
    EXPECT_TRUE(boxObject("BACK")->flags.has(FeFlag::Marked));
    EXPECT_NE(colourAt(230, 290), kArtRed) << "its first button is not drawn";
    // A rectangle is left out only when hidden, so the box's dark backdrop still shows.
    EXPECT_NE(colourAt(450, 200), kArtBlue);
}

TEST_F(QuestionBox, TheStandardQuestionsAskWithBothButtons) {
    const struct {
        const char* name;
        void (*ask)(FEScreen&, int32_t);
        LangString text;
    } cases[] = {
        {"quit", [](FEScreen& screen, int32_t reply) { FEMSG_ask284(screen, reply); }, LangString::AskQuit},
        {"are you sure", FEMSG_ask289, LangString::AskAreYouSure},
        {"main menu", FEMSG_ask277, LangString::AskMainMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask(*caller, kReply);
        frames();
        ASSERT_EQ(top().name, "message");
        EXPECT_FALSE(hidden("BTN1"));
        EXPECT_FALSE(hidden("BTN2"));
        EXPECT_FALSE(focusedOn("BTN2"));
        // The lines drop the space where line 3 starts, so the words are compared without their spaces.
        std::string shown;
        for (const FeName name : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
            shown += withoutSpaces(FeWidget(boxObject(name)).text());
        }
        const std::string asked = withoutSpaces(KDLG_text(c.text));
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(shown, asked);
        frontEndRecord.messages.clear();
        click(410, 290);
        EXPECT_EQ(answers(), (std::vector<HeardMessage>{{FeMsg::Answer, kReply, 0}})) << "the second button says no";
        frames();
        ASSERT_EQ(top().name, "test");
        moveTo(20, 20);  // off the buttons, so that the next box's focus is its own
    }
}

// A click acts once. The screen that a click opens may have a button just where the pointer is, as the team menu has
// its kick takers where the question's first button was; neither the release that answered nor a button still held
// from the screen before may press it.
TEST_F(QuestionBox, TheClickThatChangesTheScreenActsOnNothingOfTheNextOne) {
    const std::string button = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|";
    addScreen("next",
              layoutBackdrop() + layoutObject(FeType::Button, "KICK", {200, 280, 240, 300}, button + kClickActivates));
    const auto switchOnActivation = [](FEScreen&, const FeMessage& message) {
        if (message.kind == FeMsg::Answer || message.kind == FeMsg::Activated) FE_gotoscreen("next");
    };
    const struct {
        const char* name;
        std::string caller;  // the objects of the screen before
        bool asks;           // the screen before asks a question, answered by its first button
    } cases[] = {
        {"the release that answers the question", "", true},
        {"a button that acts on its press, held through the change",
         layoutObject(FeType::Button, "GOES", {200, 280, 240, 300},
                      button + "MESSAGE=PRESS,0,POINTER1,0,ACTIVATED,0,0"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        caller = &open(c.caller);
        frontEndRecord.react = switchOnActivation;
        if (c.asks) {
            FEMSG_show(caller, "Undo?", {.kind = FeBoxKind::YesNo, .reply = kReply});
            frames();
            ASSERT_EQ(top().name, "message");
        }
        moveTo(210, 290);
        frontEndRecord.messages.clear();
        holdButton(true);
        frames(3);
        moveTo(215, 292);  // a held button dragged over the next screen's does not press it either
        if (!c.asks) {
            ASSERT_EQ(top().name, "next");
            EXPECT_FALSE(FEOBJ_ispressed(*FEOBJ_find(top(), "KICK")));
        }
        holdButton(false);
        frames(3);
        frontEndRecord.react = nullptr;
        ASSERT_EQ(top().name, "next");
        if (c.asks) {
            EXPECT_EQ(answers().size(), 1u) << "the release answered the question once";
        }
        EXPECT_EQ(heard(FeMsg::Activated).size(), c.asks ? 0u : 1u) << "only the screen before heard the click";
        const FEObject* kick = FEOBJ_find(top(), "KICK");
        ASSERT_NE(kick, nullptr);
        EXPECT_FALSE(FEOBJ_ispressed(*kick));
        // After the answer the pointer's button is lit and no more; a button under a release that did not press it
        // loses its focus.
        EXPECT_EQ(FeWidget(top(), "KICK").focused(), c.asks);
    }
}

}  // namespace
