// The team and player editors' screens as the user drives them: the kit part and kit side with their captions, the
// style caption that follows the focus, the player editor's two pages, leaving with and without changes, and the end
// of a save.
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/editor/editor_screens.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Looks up a caption by its string number, which keeps the expected texts below independent of the
// language's wording.
std::string lang(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

// screen is null until openEditor() has run. The helpers text(), shown() and send() dereference it
// or pass it on, so each test opens an editor first.
struct Editing : FrontEndTest {
    FEScreen* screen = nullptr;

    // Writes the chosen editor's layout under its own name, registers that editor alone and goes
    // to it. The matchsel screen is added as well because leaving an editor leads there. The
    // screen pointer is taken after a frame has run, when the editor is the last screen in the
    // list.
    void openEditor(bool team) {
        addScreen("matchsel", layoutBackdrop());
        const std::string name = team ? "teamedit" : "plyredit";
        writeText(name + "/" + name + ".lay", "[Screen]\n" + (team ? teamEditorLayout() : playerEditorLayout()));
        if (team) {
            TEAMEDIT_register();
        } else {
            PLYREDIT_register();
        }
        FE_gotoscreen(name);
        frames();
        screen = &FE_screenat(FE_screencount() - 1);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
    // A derived destructor runs before its base's, so the screens are closed while the
    // FrontEndTest part of the fixture still exists.
    ~Editing() override { FE_closeall(); }

    std::string text(std::string_view id) const { return std::string(FeWidget(*screen, id).text()); }
    bool shown(std::string_view id) const { return FeWidget(*screen, id).shown(); }
    void send(FeMsg message, std::string_view id, int32_t value = 0) const {
        FE_sendscreen(screen, message, FEOBJ_find(*screen, id), value);
    }
};

// ---------------------------------------------------------------------------------------------------------------------
// The team editor's kit.

TEST_F(Editing, TheKitPartCyclesShirtShortsSocksWithItsCaption) {
    openEditor(true);
    ASSERT_EQ(EDITOR_state().part, KitPart::Shirt);
    EXPECT_EQ(text("KITT"), lang(2201));
    EXPECT_TRUE(shown("AR03")) << "the shirt has a third colour";
    // Three steps from the shirt lead back to the shirt, so the table covers the whole cycle. AR03
    // and AR04, the third colour's arrows, must vanish for shorts and socks and come back at the
    // end.
    const struct {
        KitPart part;
        int caption;
        bool thirdColour;
    } steps[] = {{KitPart::Shorts, 2205, false}, {KitPart::Socks, 2242, false}, {KitPart::Shirt, 2201, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption);
        TEAMEDIT_nextkitpart(*screen);
        EXPECT_EQ(EDITOR_state().part, step.part);
        EXPECT_EQ(text("KITT"), lang(step.caption));
        EXPECT_EQ(shown("AR03"), step.thirdColour);
        EXPECT_EQ(shown("AR04"), step.thirdColour);
    }
}

TEST_F(Editing, TheKitButtonAdvancesThePartUnlessAskedForTheStyle) {
    openEditor(true);
    // The order matters: the first press moves the part from shirt to shorts, and the press with
    // value 4 is then expected to focus PL02, the style of the part now chosen, without moving on
    // to the socks.
    send(FeMsg::Changed, "KITB", 0);
    EXPECT_EQ(EDITOR_state().part, KitPart::Shorts);
    send(FeMsg::Changed, "KITB", 4);
    EXPECT_EQ(EDITOR_state().part, KitPart::Shorts) << "value 4 moves the focus instead";
    EXPECT_TRUE(FeWidget(*screen, "PL02").focused()) << "to the shorts' style";
}

TEST_F(Editing, TheKitSideSwitchesBetweenHomeAndAwayWithItsCaption) {
    openEditor(true);
    ASSERT_EQ(EDITOR_state().side, KitSide::Home);
    // One function switches both ways, so two calls must restore the home side. The model's side
    // and the caption are checked together after each call, as they have to change in step.
    TEAMEDIT_togglehome(*screen);
    EXPECT_EQ(EDITOR_state().side, KitSide::Away);
    EXPECT_EQ(text("HMAW"), lang(333));
    TEAMEDIT_togglehome(*screen);
    EXPECT_EQ(EDITOR_state().side, KitSide::Home);
    EXPECT_EQ(text("HMAW"), lang(1168));
}

TEST_F(Editing, TheStyleCaptionFollowsTheFocus) {
    openEditor(true);
    // Three controls share each caption: 2202 for PL01, AR05 and AR06, 2206 for PL02, AR07 and
    // AR08, 2243 for PL03, AR09 and AR10. No two neighbours in the list expect the same caption,
    // so a focus message that left the old text standing would fail at once.
    const struct {
        const char* id;
        int caption;
    } cases[] = {{"AR07", 2206}, {"AR05", 2202}, {"AR09", 2243}, {"PL02", 2206}, {"AR06", 2202},
                 {"PL03", 2243}, {"AR08", 2206}, {"PL01", 2202}, {"AR10", 2243}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        send(FeMsg::Focus, c.id);
        EXPECT_EQ(text("STYL"), lang(c.caption));
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The player editor's pages.

TEST_F(Editing, ThePlayerEditorsPagesSwapTheirObjectsAndCaption) {
    openEditor(false);
    // Which page's objects show on entry is the layout's own; the caption names the details page.
    EXPECT_EQ(text("ATTR"), lang(1771));
    // Value 0 turns the page and value 2 is ignored. The third message must therefore return to
    // the details page; had value 2 turned it too, the captions would be one page out of step.
    send(FeMsg::Changed, "ATED", 0);
    EXPECT_EQ(text("ATTR"), lang(1761));
    EXPECT_FALSE(shown("TEX1"));
    EXPECT_TRUE(shown("TXT1"));
    EXPECT_TRUE(shown("TX10"));
    send(FeMsg::Changed, "ATED", 2);
    EXPECT_EQ(text("ATTR"), lang(1761)) << "value 2 does not turn the page";
    send(FeMsg::Changed, "ATED", 0);
    EXPECT_EQ(text("ATTR"), lang(1771)) << "back on the details page";
    EXPECT_TRUE(shown("TEX1"));
    EXPECT_FALSE(shown("TXT1"));
    EXPECT_FALSE(shown("TX10"));
}

// ---------------------------------------------------------------------------------------------------------------------
// Leaving.

TEST_F(Editing, LeavingWithoutChangesGoesStraightToTheMainMenu) {
    openEditor(true);
    FE_sendscreen(screen, FeMsg::Back);
    // One frame is enough for the change of screen, and no overlay may be open afterwards, since a
    // question is asked only when something was changed.
    frames();
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    EXPECT_FALSE(FE_hasoverlay());
}

TEST_F(Editing, LeavingAfterAChangeAsksFirst) {
    openEditor(true);
    // The flag is set by hand in place of a real edit, as the question depends on it. The question
    // is an overlay, so the current screen is still the editor while it is open.
    EDITOR_state().changedThisVisit = true;
    FE_sendscreen(screen, FeMsg::Back);
    frames();
    EXPECT_EQ(FE_currentscreenname(), "teamedit") << "a question first";
    EXPECT_TRUE(FE_hasoverlay());
}

TEST_F(Editing, AFinishedSaveClearsOnlyItsOwnListsMark) {
    openEditor(true);
    EDITOR_state().teamsUnsaved = true;
    EDITOR_state().playersUnsaved = true;
    // The value is the result of the save: 0 is success, and 1 here a failure. The failure is sent
    // first because a success clears the mark, after which a kept mark could no longer be seen.
    FE_sendscreen(screen, FeMsg::Saved, 1);
    EXPECT_TRUE(EDITOR_state().teamsUnsaved) << "a failed save keeps the mark";
    FE_sendscreen(screen, FeMsg::Saved, 0);
    EXPECT_FALSE(EDITOR_state().teamsUnsaved);
    EXPECT_TRUE(EDITOR_state().playersUnsaved) << "the players' list is the other editor's";
}

}  // namespace
