// The main pause menu's buttons, the questions they ask and how each yes ends the match, the screens that are only a
// question, and the network notices: what the user sees and where each choice leads.
#include <gtest/gtest.h>

#include <string>

#include "game/data/database/database.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/present/replay/recorder.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Opens pause screens built from small layouts, clicks their buttons and checks the screen, text
// and match result that follow. The fixture adds the layouts, registers the pause screens and
// starts a paused match; its open() enters the pause and goes to a screen, and clickOn() presses a
// widget on the topmost one. A question box lies over the menu that asked it, so the same helper
// presses first the menu's button and then the answer. The pause state and the host's result are
// shared, so cases that loop reset what they check.
std::string button(std::string_view id, int x, int y) {
    return layoutObject(FeType::Button, id, {float(x), float(y), float(x + 80), float(y + 24)},
                        "TEXTID=2001|" + kClickActivates);
}

std::string text(std::string_view id, int y) {
    return layoutObject(FeType::Text, id, {300, float(y), 620, float(y + 12)});
}

// Shown text is spread over several widgets, and a blank at a line break may be gone. With blanks
// and newlines removed on both sides, "play on" split into "play" and "on" still equals its
// source.
std::string withoutBlanks(std::string shown) {
    std::erase_if(shown, [](char c) { return c == ' ' || c == '\n'; });
    return shown;
}

// Sets up in a fixed order: the front end restarts in pause mode, the layouts are added, the pause
// screens registered, and only then does the paused match start. The destructor closes the screens
// before it ends that match.
struct PauseMenus : FrontEndTest {
    PauseMenus() {
        restart(FeMode::Pause);
        std::string menu = layoutBackdrop();
        int y = 8;
        for (const char* id : {"CAMS", "CTRL", "INST", "MATC", "OPTN", "TMAN", "EXIT", "QUIT", "REST", "RSTT"}) {
            menu += button(id, 40, y);
            // Buttons are 24 high, so a step of 32 leaves a gap of 8 and a click meets one button
            // only: "CAMS" spans 8 to 32 and "CTRL" starts at 40.
            y += 32;
        }
        for (const char* name : {"pmpausg", "pmexit"}) addScreen(name, menu);
        const std::string notice =
            layoutBackdrop() + text("TXT1", 100) + text("TXT2", 120) + text("TXT3", 140) + button("BUT1", 40, 400);
        for (const char* name : {"pmcomm1", "pmcomm2", "pmcomm3"}) addScreen(name, notice);
        std::string box = layoutObject(FeType::FilledRectangle, "BACK", {160, 160, 480, 320}, "COLOUR=0xFF000000");
        // The five lines start at 172, 184 and so on to 220, each 12 high, so they end at 232,
        // above the answer buttons at 280.
        for (int line = 1; line <= 5; ++line) box += text(formattext("LIN%d", line), 160 + 12 * line);
        addScreen("pmover2", box + button("BTN1", 200, 280) + button("BTN2", 400, 280));
        registerPauseScreens();
        // Where the buttons lead: screens of their own, recorded here.
        for (const char* name : {"pmcamera", "pmcntrl", "pmreplay", "pmmatch", "pmoption", "pmteam1"}) {
            addScreen(name, layoutBackdrop());
        }
        startPausedMatch();
    }
    ~PauseMenus() override {
        FE_closeall();
        endPausedMatch();
        // The options outlive a test, and the question cases change the game mode, so it is put
        // back here.
        OPTIONS_current().gameMode = GameMode::None;
    }

    // The pause must be entered before its state is set to the menu and a screen is chosen. A
    // failed assertion returns from this helper only, not from the test that called it.
    void open(std::string_view name) {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        FE_gotoscreen(name);
        frames(2);
    }
    void clickOn(std::string_view id) {
        // Searches the last screen of the stack, which is the question box while one is open;
        // "BTN1" would not be found on the menu beneath.
        const FEObject* object = FEOBJ_find(FE_screenat(FE_screencount() - 1), id);
        ASSERT_NE(object, nullptr) << id;
        // Clicks 4 units inside the top left corner: "CAMS" at (40, 8) is pressed at (44, 12).
        click(int(object->x + 4), int(object->y + 4));
        frames(2);
    }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    // Joins the box's five lines in order, so a test checks the whole wording but not where the
    // lines break.
    static std::string boxText() {
        std::string shown;
        for (int line = 1; line <= 5; ++line)
            shown += FeWidget(FE_screenat(FE_screencount() - 1), formattext("LIN%d", line)).text();
        return withoutBlanks(shown);
    }
    static std::string language(int number) {
        return withoutBlanks(std::string(KDLG_text(static_cast<LangString>(number))));
    }
};

TEST_F(PauseMenus, EachButtonOpensItsScreen) {
    constexpr struct {
        const char* button;
        const char* screen;
    } kCases[] = {
        {"CAMS", "pmcamera"}, {"CTRL", "pmcntrl"}, {"MATC", "pmmatch"}, {"OPTN", "pmoption"}, {"TMAN", "pmteam1"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button);
        open("pmpausg");
        clickOn(c.button);
        EXPECT_EQ(top(), c.screen);
        EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
        // Nothing in this loop's clicks ends the pause, as the check above shows, so it is left by
        // hand before the next case enters it again.
        PAUSE_leave();
        frames(2);
        FE_closeall();
    }
    open("pmpausg");
    EXPECT_FALSE(FeWidget(*FE_currentscreen(), "INST").shown()) << "no instant replay before a frame is recorded";
    PAUSE_leave();
    frames(2);
    FE_closeall();
    RPLREC_alloc(kReplayRingSize, kMemLargest);
    RPLREC_recordframe();
    // The menu is opened afresh after the recording, so the button's visibility is judged with one
    // frame in the ring.
    open("pmpausg");
    EXPECT_TRUE(FeWidget(*FE_currentscreen(), "INST").shown()) << "one recorded frame is enough";
    RPLREC_free();
}

// Each question by its language string, and what its yes does to the match; every yes also ends the pause.
TEST_F(PauseMenus, EachQuestionAndItsYes) {
    // "QUIT" asks 273 in a friendly and 275 in training, so there the mode picks the question.
    // "RSTT" asks the training question 280 even in a friendly: there the button alone decides.
    constexpr struct {
        const char* name;
        const char* button;
        GameMode mode;
        int question;
        HostResult yes;
    } kCases[] = {
        {"leaving the program", "EXIT", GameMode::Friendly, 284, HostResult::Quit},
        {"quitting the match", "QUIT", GameMode::Friendly, 273, HostResult::Exit},
        {"quitting the training", "QUIT", GameMode::Training, 275, HostResult::Exit},
        {"restarting the match", "REST", GameMode::Friendly, 278, HostResult::Restart},
        {"restarting the training", "RSTT", GameMode::Friendly, 280, HostResult::Restart},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Neighbouring rows expect the same result, such as Exit for both "QUIT" rows. Without
        // this reset, a yes that did nothing would pass on the result left by the row before.
        pauseHost.result = HostResult::None;
        OPTIONS_current().gameMode = c.mode;
        open("pmpausg");
        clickOn(c.button);
        ASSERT_TRUE(FE_hasoverlay());
        EXPECT_EQ(boxText(), language(c.question));
        clickOn("BTN1");
        EXPECT_EQ(pauseHost.result, c.yes);
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
        FE_closeall();
    }
}

// "pmexit" is only its question: a no leaves the pause with the match going on, a yes ends the program.
TEST_F(PauseMenus, TheExitScreenIsOnlyItsQuestion) {
    open("pmexit");
    ASSERT_TRUE(FE_hasoverlay()) << "asked on entry";
    EXPECT_EQ(boxText(), language(284));
    clickOn("BTN2");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_EQ(pauseHost.result, HostResult::None);
    FE_closeall();
    open("pmexit");
    clickOn("BTN1");
    EXPECT_EQ(pauseHost.result, HostResult::Quit);
}

// The notices: a one-line text in "TXT3", its button leaving the pause; only the notice of a lost session also ends
// the match.
TEST_F(PauseMenus, TheNetworkNoticesShowTheirTextAndLeave) {
    constexpr struct {
        const char* screen;
        int text;
        HostResult afterButton;
    } kCases[] = {{"pmcomm2", 744, HostResult::None}, {"pmcomm3", 1048, HostResult::Exit}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.screen);
        pauseHost.result = HostResult::None;
        open(c.screen);
        const FEScreen& notice = *FE_currentscreen();
        // Joined from all three widgets, so the wording is checked whichever of them hold it; the
        // checks below cover the placing.
        const std::string shown = std::string(FeWidget(notice, "TXT1").text()) +
                                  std::string(FeWidget(notice, "TXT2").text()) +
                                  std::string(FeWidget(notice, "TXT3").text());
        EXPECT_EQ(withoutBlanks(shown), language(c.text));
        // Text in "TXT3" means a one-line notice, and then "TXT1" and "TXT2" must both be empty;
        // with "TXT3" empty, both must be filled.
        const bool oneLine = !FeWidget(notice, "TXT3").text().empty();
        EXPECT_EQ(FeWidget(notice, "TXT1").text().empty(), oneLine) << "two lines go to TXT1 and TXT2, one to TXT3";
        EXPECT_EQ(FeWidget(notice, "TXT2").text().empty(), oneLine);
        clickOn("BUT1");
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
        EXPECT_EQ(pauseHost.result, c.afterButton);
        FE_closeall();
    }
}

// The notice that the machines fell out of step has two lines and no more: in every language its whole text is shown
// on them, none of it left for a third line that the notice does not have.
TEST_F(PauseMenus, TheOutOfStepNoticeFitsItsTwoLinesInEveryLanguage) {
    for (int code = 0; code < kLanguageCount; ++code) {
        const auto spoken = static_cast<Language>(code);
        SCOPED_TRACE(kLanguageCodes[code]);
        KDDB_setlanguage(spoken);
        // Had the switch failed, the shown and the expected text would both come from the previous
        // language and still agree, so the test stops here instead.
        ASSERT_EQ(KDDB_language(), spoken);
        open("pmcomm3");
        const FEScreen& notice = *FE_currentscreen();
        EXPECT_EQ(
            withoutBlanks(std::string(FeWidget(notice, "TXT1").text()) + std::string(FeWidget(notice, "TXT2").text())),
            language(1048));
        EXPECT_TRUE(FeWidget(notice, "TXT3").text().empty());
        clickOn("BUT1");
        FE_closeall();
    }
    // The language is shared with later tests, so the loop's last one must not stay set.
    KDDB_setlanguage(Language::English);
}

}  // namespace
