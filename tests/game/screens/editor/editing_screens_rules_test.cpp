// The team and player editors as the user steps them: the kit part cycling shirt, shorts and socks with its caption
// and the third colour's arrows, the home and away kit, the player's two pages, leaving without changes, and the
// debug line after a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/editor/editor_screens.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Gives the text of a string number, for comparing with what a widget shows.
std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

// keepLine() is a plain function with no fixture to write to, so the lines it receives are
// gathered at file level. They outlive a single test, which is why SetUp() and each save case
// clear them.
std::vector<std::string> debugLines;
int32_t keepLine(std::string_view text) {
    debugLines.emplace_back(text);
    return 1;
}

// Both editors are registered for each test, so one test can walk through the two in turn. top()
// looks the screen up at each call and keeps no pointer, which would not suit tests that change
// screens.
struct EditingScreensRules : FrontEndTest {
    void SetUp() override {
        addScreen("teamedit", teamEditorLayout());
        addScreen("plyredit", playerEditorLayout());
        addScreen("matchsel", layoutBackdrop());
        TEAMEDIT_register();
        PLYREDIT_register();
        debugLines.clear();
    }
    // Puts the normal debug output back even when a test ends while keepLine() is still installed;
    // otherwise later tests would go on writing into debugLines.
    void TearDown() override { debugoutput = debugputs; }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    void go(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
    static std::string text(const char* id) { return std::string(FeWidget(FEOBJ_find(top(), id)).text()); }
    static bool shown(const char* id) { return FeWidget(FEOBJ_find(top(), id)).shown(); }
};

TEST_F(EditingScreensRules, TheKitPartCyclesShirtShortsSocks) {
    go("teamedit");
    EXPECT_EQ(text("KITT"), said(2201));
    EXPECT_TRUE(shown("AR03"));
    // The fourth step goes past the shirt to the shorts again, which shows that the cycle carries
    // on after wrapping: 2201, 2205, 2242, 2201, 2205.
    constexpr struct {
        int caption;
        bool thirdColour;
    } kSteps[] = {{2205, false}, {2242, false}, {2201, true}, {2205, false}};
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.caption);
        TEAMEDIT_nextkitpart(top());
        EXPECT_EQ(text("KITT"), said(step.caption));
        EXPECT_EQ(shown("AR03"), step.thirdColour);
        EXPECT_EQ(shown("AR04"), step.thirdColour);
    }
}

TEST_F(EditingScreensRules, TheKitSideSwitchesBetweenHomeAndAway) {
    go("teamedit");
    // The home caption must already be there on entry, before any toggle has set it.
    EXPECT_EQ(text("HMAW"), said(1168));
    TEAMEDIT_togglehome(top());
    EXPECT_EQ(text("HMAW"), said(333));
    TEAMEDIT_togglehome(top());
    EXPECT_EQ(text("HMAW"), said(1168));
}

TEST_F(EditingScreensRules, ThePlayerEditorTurnsBetweenItsTwoPages) {
    go("plyredit");
    EXPECT_FALSE(PLYREDIT_attributespage());
    EXPECT_EQ(text("ATTR"), said(1771));
    // The page is turned by a direct call and not by the ATED button. The page flag, the caption
    // and the objects shown must all agree after each turn, and a second turn must undo the first
    // completely.
    PLYREDIT_togglepage(top());
    EXPECT_TRUE(PLYREDIT_attributespage());
    EXPECT_EQ(text("ATTR"), said(1761));
    EXPECT_TRUE(shown("TXT1"));
    EXPECT_FALSE(shown("TEX1"));
    PLYREDIT_togglepage(top());
    EXPECT_FALSE(PLYREDIT_attributespage());
    EXPECT_EQ(text("ATTR"), said(1771));
    EXPECT_TRUE(shown("TEX1"));
    EXPECT_FALSE(shown("TXT1"));
}

TEST_F(EditingScreensRules, LeavingWithoutChangesGoesStraightToTheMainMenu) {
    for (const char* editor : {"teamedit", "plyredit"}) {
        SCOPED_TRACE(editor);
        go(editor);
        FE_sendscreen(&top(), FeMsg::Back);
        frames(2);
        EXPECT_FALSE(FE_hasoverlay()) << "a question without a change";
        EXPECT_EQ(FE_currentscreenname(), "matchsel");
    }
}

TEST_F(EditingScreensRules, ASaveIsReportedOnTheDebugOutput) {
    // Zero is the only value here reported as OK; 1 and -1 both count as failures, so the sign
    // makes no difference. Lines are compared whole, including the apostrophe and the line feed.
    constexpr struct {
        int32_t value;
        const char* line;
    } kCases[] = {{0, "IORESULT - OK'\n"}, {1, "IORESULT - FAILURE\n"}, {-1, "IORESULT - FAILURE\n"}};
    for (const char* editor : {"teamedit", "plyredit"}) {
        go(editor);
        for (const auto& c : kCases) {
            SCOPED_TRACE(editor);
            SCOPED_TRACE(c.value);
            debugLines.clear();
            // The output is redirected just around the one message, so only what the save report
            // writes is collected. Comparing with a vector of one element also requires that the
            // line is written exactly once.
            debugoutput = keepLine;
            FE_sendscreen(&top(), FeMsg::Saved, c.value);
            debugoutput = debugputs;
            EXPECT_EQ(debugLines, std::vector<std::string>{c.line});
        }
    }
}

// The forward key leaves for the main menu at once; a no to the discard question stays, a yes leaves.
TEST_F(EditingScreensRules, TheForwardKeyAndAYesToDiscardingLeaveForTheMainMenu) {
    for (const char* editor : {"teamedit", "plyredit"}) {
        SCOPED_TRACE(editor);
        go(editor);
        FE_sendscreen(&top(), FeMsg::Accept);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "matchsel");

        // Accept has just left the editor, so it is opened again before the question is answered.
        go(editor);
        // The first value names the question being answered and the last one the answer. The no
        // comes first because it must leave the editor open, so the yes can go to the same screen
        // without entering it again.
        FE_sendscreen(&top(), FeMsg::Answer, static_cast<int32_t>(EditorReply::DiscardAndLeave), FeAnswer::No);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), editor);
        FE_sendscreen(&top(), FeMsg::Answer, static_cast<int32_t>(EditorReply::DiscardAndLeave), FeAnswer::Yes);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "matchsel");
    }
}

// The store-error box clears the name field's toggle whatever the answer.
TEST_F(EditingScreensRules, TheStoreErrorBoxClearsTheNameToggleOnAnyAnswer) {
    // Yes and no are both tried on the team editor, the no alone on the player editor, each with
    // its own name field.
    constexpr struct {
        const char* editor;
        const char* name;
        FeAnswer answer;
    } kCases[] = {
        {"teamedit", "TMNM", FeAnswer::No}, {"teamedit", "TMNM", FeAnswer::Yes}, {"plyredit", "PLNM", FeAnswer::No}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.editor);
        go(c.editor);
        const FeWidget field(FEOBJ_find(top(), c.name));
        // No store fails here: the toggle is set by hand and the answer sent as the box would send
        // it. The assertion before it makes sure that there is a toggle to clear.
        field.setToggled(true);
        ASSERT_TRUE(field.toggled());
        FE_sendscreen(&top(), FeMsg::Answer, static_cast<int32_t>(EditorReply::StoreFailed), c.answer);
        frames();
        EXPECT_FALSE(FeWidget(FEOBJ_find(top(), c.name)).toggled());
        // Unlike the discard question, a yes to this box does not leave the editor.
        EXPECT_EQ(FE_currentscreenname(), c.editor);
    }
}

}  // namespace
