// The message box: which buttons each kind shows and focuses, how its text is split into lines, and how its answer
// comes back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/data/language_strings.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/message_box.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using MessageBoxRules = FrontEndTest;

// The top screen of the stack. That is the message box only while one is open; over a bare caller
// it would be the caller itself, so the count has to be 2 before the result says anything about a
// box.
FEScreen& box() {
    return FE_screenat(FE_screencount() - 1);
}

// A false in secondFocused only rules out BTN2. It does not say that BTN1 holds the focus, and in
// the Timed row neither button is even shown.
TEST_F(MessageBoxRules, EachKindShowsAndFocusesItsButtons) {
    const struct {
        FeBoxKind kind;
        bool first;
        bool second;
        bool secondFocused;
    } kCases[] = {
        {FeBoxKind::Ok, true, false, false},           {FeBoxKind::YesNo, true, true, false},
        {FeBoxKind::SecondOnly, false, true, true},    {FeBoxKind::FirstOnly, true, false, false},
        {FeBoxKind::Cancel, false, true, true},        {FeBoxKind::OkCancel, true, true, false},
        {FeBoxKind::Timed, false, false, false},       {FeBoxKind::YesNoPreset, true, true, true},
        {FeBoxKind::OkCancelPreset, true, true, true},
    };
    FEScreen& caller = open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The time-out matters to the Timed row alone: a frame is three ticks, so 3000 is far from
        // past after the one frame run here and the box is still open when its buttons are looked
        // at.
        FEMSG_show(&caller, "Sure?", {.kind = c.kind, .timeOut = 3000, .reply = 40});
        frames();
        ASSERT_EQ(FE_screencount(), 2);
        ASSERT_EQ(box().name, "message");
        EXPECT_EQ(FeWidget(box(), "BTN1").shown(), c.first);
        EXPECT_EQ(FeWidget(box(), "BTN2").shown(), c.second);
        // The pointer is tested first because nothing may hold the focus; the whole expression is
        // then false, which is what the rows without a focused second button expect.
        EXPECT_EQ(FE_focusedobject() && FE_focusedobject()->id == "BTN2"_id, c.secondFocused);
        // All rows share one caller, so each box has to be closed, and a frame run, before the
        // next is shown. Otherwise the count of 2 above would fail in the next row.
        FE_closeoverlay();
        frames();
    }
}

TEST_F(MessageBoxRules, TheFirstButtonAnswersYesAndTheSecondNo) {
    FEScreen& caller = open("");
    // Only x differs between the two clicks: 210 falls on BTN1 and 410 on BTN2, both at height
    // 290.
    for (const auto& [x, answer] : {std::pair{210, FeAnswer::Yes}, std::pair{410, FeAnswer::No}}) {
        SCOPED_TRACE(x);
        FEMSG_show(&caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = 41});
        frames();
        frontEndRecord.messages.clear();
        click(x, 290);
        frames();
        // Comparing the whole list also proves that the answer comes once. The reply number given
        // to FEMSG_show comes back as the message's second field, which is how a caller tells its
        // boxes apart.
        EXPECT_EQ(heard(FeMsg::Answer), (std::vector<HeardMessage>{{FeMsg::Answer, 41, static_cast<int32_t>(answer)}}));
        EXPECT_EQ(FE_screencount(), 1) << "the box has closed";
    }
}

// Filled at ticks T, a time-out of 90 is past at T + 93, the 31st frame of the box.
TEST_F(MessageBoxRules, ATimedBoxAnswersOnTheFirstTickPastItsTimeOut) {
    FEScreen& caller = open("");
    FEMSG_show(&caller, "Wait", {.kind = FeBoxKind::Timed, .timeOut = 90, .reply = 42});
    // Thirty frames of three ticks bring the clock to T + 90, equal to the time-out but not past
    // it, so there must be no answer yet. The next frame makes it T + 93.
    frames(30);
    EXPECT_TRUE(heard(FeMsg::Answer).empty());
    frames();
    EXPECT_EQ(heard(FeMsg::Answer),
              (std::vector<HeardMessage>{{FeMsg::Answer, 42, static_cast<int32_t>(FeAnswer::TimedOut)}}));
    frames();
    EXPECT_EQ(FE_screencount(), 1);
}

// The callback captures nothing, so what it hears is left at file scope. The test resets both
// variables before it shows its box.
std::vector<FeAnswer> answersToCallback;
int32_t screensWhenAnswered = 0;

TEST_F(MessageBoxRules, TheCallbackHearsTheAnswerAfterTheBoxHasClosed) {
    answersToCallback.clear();
    screensWhenAnswered = 0;
    FEScreen& caller = open("");
    FEMSG_setcallback([](FeAnswer answer) {
        answersToCallback.push_back(answer);
        screensWhenAnswered = FE_screencount();
    });
    FEMSG_show(&caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = 43});
    frames();
    frontEndRecord.messages.clear();
    // No frames are asked for after the click: the callback must have run by the time click()
    // returns. The count it saw is 1, the caller alone, so the box was already off the stack when
    // the callback was called.
    click(410, 290);
    EXPECT_EQ(answersToCallback, std::vector<FeAnswer>{FeAnswer::No});
    EXPECT_EQ(screensWhenAnswered, 1);
    EXPECT_TRUE(heard(FeMsg::Answer).empty()) << "the caller is not told as well";
    // The callback stays set beyond this box. Left in place, it would take the answers that later
    // cases expect their callers to hear.
    FEMSG_setcallback(nullptr);
}

TEST_F(MessageBoxRules, TheDefaultAnswerIsATimeOut) {
    FEScreen& caller = open("");
    FEMSG_show(&caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = 44});
    frames();
    frontEndRecord.messages.clear();
    // Neither a button nor the clock ends this box. Although its kind is YesNo, the caller gets
    // TimedOut and not No, and the box closes as it does after a click.
    FEMSG_defaultanswer();
    frames();
    EXPECT_EQ(heard(FeMsg::Answer),
              (std::vector<HeardMessage>{{FeMsg::Answer, 44, static_cast<int32_t>(FeAnswer::TimedOut)}}));
    EXPECT_EQ(FE_screencount(), 1);
}

TEST_F(MessageBoxRules, ABoxOfAnotherNameIsNotPreset) {
    addScreen("mybox", layoutObject(FeType::FilledRectangle, "BTN1", {200, 280, 240, 300}, "ENABLEHILITE=1") +
                           layoutObject(FeType::FilledRectangle, "BTN2", {400, 280, 440, 300}, "ENABLEHILITE=1"));
    FEScreen& caller = open("");
    // The kind asks for the second button to be preset, but that works only on the screen named
    // \"message\". Here the kind must neither touch this screen's hiliteId nor be kept for a later
    // one.
    FEMSG_show(&caller, "Sure?", {.kind = FeBoxKind::YesNoPreset, .reply = 45, .screenName = "mybox"});
    frames();
    ASSERT_EQ(FE_screencount(), 2);
    EXPECT_EQ(box().name, "mybox");
    EXPECT_EQ(box().hiliteId, kNoFeId);
    FE_closeoverlay();
    frames();
    // Opened directly this time, without FEMSG_show, so any preset still pending from the box
    // before would show up here.
    FE_gotoscreen("mybox", FeGoto::Overlay);
    frames();
    EXPECT_EQ(box().hiliteId, kNoFeId) << "no preset is left over for the next screen either";
}

TEST_F(MessageBoxRules, TheCallersFocusIsTakenAndAMarkedBoxMarksItsObjects) {
    FEScreen& caller = open(layoutObject(FeType::FilledRectangle, "MINE", {100, 100, 140, 140}, "ENABLEHILITE=1"));
    // The point lies inside MINE's square of 100 to 140, so the pointer gives it the focus that
    // the box is then to take away.
    moveTo(110, 110);
    ASSERT_TRUE(FeWidget(caller, "MINE").focused());
    FEMSG_show(&caller, "Sure?", {.kind = FeBoxKind::YesNo, .reply = 46, .marked = true});
    // Checked before any frame has run: FEMSG_show itself takes the focus from the caller. The
    // box's own objects are looked at only after a frame.
    EXPECT_FALSE(FeWidget(caller, "MINE").focused());
    frames();
    EXPECT_TRUE(FEOBJ_find(box(), "BTN1")->flags.has(FeFlag::Marked));
    EXPECT_TRUE(FEOBJ_find(box(), "LIN2")->flags.has(FeFlag::Marked));
}

// The box's font is 8 pixels a character, so 32 characters fit its 260 pixels and 33 do not.
TEST_F(MessageBoxRules, TheTextIsSplitAtSpacesIntoLinesThatFit) {
    const std::string a10(10, 'a');
    const std::string b10(10, 'b');
    const std::string c10(10, 'c');
    // Two lines keep the space at the cut: 20 + 1 + 20 is 41 characters, over 32, so the second
    // line starts with it. Three lines drop it: the 76 characters of seven words give 32, 32 and
    // 10. The last line takes what is left even when it is too long, as the 41 characters in the
    // final row show.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } kCases[] = {
        {"one short line", "Quit the game?", {"Quit the game?"}},
        {"32 characters fit", std::string(32, 'x'), {std::string(32, 'x')}},
        {"the second line keeps the space it was cut at",
         std::string(20, 'a') + " " + std::string(20, 'b'),
         {std::string(20, 'a'), " " + std::string(20, 'b')}},
        {"three lines",
         a10 + " " + b10 + " " + c10 + " " + a10 + " " + b10 + " " + c10 + " " + a10,
         {a10 + " " + b10 + " " + c10, a10 + " " + b10 + " " + c10, a10}},
        {"a first word too long for a line gives its first 99 characters, and the rest is split after them",
         std::string(99, 'x') + std::string(10, 'y') + " " + std::string(30, 'b') + " " + c10,
         {std::string(99, 'x'), std::string(10, 'y'), std::string(30, 'b') + " " + c10}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FEMSG_splittext(c.text), c.lines);
    }
    const std::vector<std::string> unbroken = FEMSG_splittext(std::string(120, 'z'));
    ASSERT_FALSE(unbroken.empty());
    EXPECT_EQ(unbroken[0], std::string(99, 'z')) << "a text without spaces gives its first 99 characters";
}

TEST_F(MessageBoxRules, LinesGoToTheTextObjectsByTheirCount) {
    const std::string word(10, 'w');
    const std::string three = word + " " + word + " " + word + " " + word + " " + word + " " + word + " " + word;
    const std::string two = std::string(20, 'a') + " " + std::string(20, 'b');
    const struct {
        const char* name;
        std::string text;
        std::vector<const char*> filled;
    } kCases[] = {
        {"one line in the middle", "Saved.", {"LIN2"}},
        {"two lines", two, {"LIN4", "LIN5"}},
        {"three lines", three, {"LIN1", "LIN2", "LIN3"}},
    };
    FEScreen& caller = open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEMSG_show(&caller, c.text, {.kind = FeBoxKind::Ok, .reply = 47});
        frames();
        // The expected lines come from FEMSG_splittext itself, so this case is about where lines
        // go and not about where they are cut.
        const std::vector<std::string> lines = FEMSG_splittext(c.text);
        ASSERT_EQ(lines.size(), c.filled.size());
        for (const char* id : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
            const auto at =
                std::ranges::find_if(c.filled, [&](const char* filled) { return std::string_view(filled) == id; });
            // The place of an id in filled is the number of its line: with two lines LIN5 is at 1
            // and gets lines[1]. An id that is not listed must be empty, so no text may remain
            // from the box before.
            const std::string expected = at == c.filled.end() ? "" : lines[at - c.filled.begin()];
            EXPECT_EQ(FeWidget(box(), id).text(), expected) << id;
        }
        FE_closeoverlay();
        frames();
    }
}

// The standard questions: the quit, delete and main menu strings, each with a yes and a no, answering the caller.
TEST_F(MessageBoxRules, TheStandardQuestionsAskTheirOwnStringWithAYesAndANo) {
    // Splitting a question over several text objects can drop or move its spaces, so both sides
    // are compared without spaces and line breaks.
    const auto squeezed = [](std::string_view words) {
        std::string kept;
        for (const char c : words) {
            if (c != ' ' && c != '\n') kept += c;
        }
        return kept;
    };
    const struct {
        int string;
        void (*ask)(FEScreen&, int32_t);
    } kCases[] = {
        {284, [](FEScreen& caller, int32_t reply) { FEMSG_ask284(caller, reply); }},
        {289, FEMSG_ask289},
        {277, FEMSG_ask277},
    };
    FEScreen& caller = open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.string);
        c.ask(caller, 42);
        frames();
        ASSERT_EQ(FE_screencount(), 2);
        std::string shown;
        // Texts are joined over all the box's objects, whichever of them hold the lines. Other
        // objects may add words of their own, hence the search below and not a comparison for
        // equality.
        for (FEObject* object : box().objects) shown += squeezed(FeWidget(object).text());
        const std::string asked = squeezed(KDLG_text(static_cast<LangString>(c.string)));
        // An empty string is found in any text, so without this check a missing string would pass.
        ASSERT_FALSE(asked.empty());
        EXPECT_NE(shown.find(asked), std::string::npos);
        EXPECT_TRUE(FeWidget(box(), "BTN1").shown());
        EXPECT_TRUE(FeWidget(box(), "BTN2").shown());
        frontEndRecord.messages.clear();
        click(410, 290);
        frames();
        EXPECT_EQ(heard(FeMsg::Answer),
                  (std::vector<HeardMessage>{{FeMsg::Answer, 42, static_cast<int32_t>(FeAnswer::No)}}));
    }
}

}  // namespace
