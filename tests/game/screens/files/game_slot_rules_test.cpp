// The load and save game screens: where a loaded game of each mode stands, what a used and an empty slot's row shows,
// that an empty slot cannot be picked for loading, that save without a pick takes the first free slot without asking,
// and that saving over a used slot asks first.
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/files/files.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/controls_record.h"
#include "tests/support/football_data/night_league.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The club handed to nightLeague in SetUp, so the league that the tests save and load is built
// around it.
constexpr TeamId kOurTeam = 215;

// Turns a string's number into its words in the current language, so that the tests compare with
// the language data and not with text of their own.
std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

// Checks loadedGameScreen as a plain lookup, which needs no menus. The display matters in some
// modes and not in others: SuperLeague goes to "estdplay" for a bracket and to "estand" for a
// table or ties, while CustomLeague gives "sleastnd" for a bracket too. Ties go with the table in
// CustomCup but with the bracket in Cup. A mode with no competition screen gives an empty name.
TEST(LoadedGame, StandsAtTheScreenOfItsModeAndStage) {
    constexpr struct {
        GameMode mode;
        StageDisplay display;
        const char* screen;
    } kCases[] = {
        {GameMode::SuperLeague, StageDisplay::Table, "estand"},
        {GameMode::SuperLeague, StageDisplay::Bracket, "estdplay"},
        {GameMode::SuperLeague, StageDisplay::Ties, "estand"},
        {GameMode::CustomCup, StageDisplay::Table, "scupstnd"},
        {GameMode::CustomCup, StageDisplay::Bracket, "scpknoc"},
        {GameMode::CustomCup, StageDisplay::Ties, "scupstnd"},
        {GameMode::CustomLeague, StageDisplay::Table, "sleastnd"},
        {GameMode::CustomLeague, StageDisplay::Bracket, "sleastnd"},
        {GameMode::Cup, StageDisplay::Table, "scupstnd"},
        {GameMode::Cup, StageDisplay::Bracket, "scpknoc"},
        {GameMode::Cup, StageDisplay::Ties, "scpknoc"},
        {GameMode::League, StageDisplay::Ties, "sleastnd"},
        {GameMode::Friendly, StageDisplay::Table, ""},
        {GameMode::TargetScore, StageDisplay::Bracket, ""},
        {GameMode::None, StageDisplay::Table, ""},
    };
    // The two traces put the numbers of the mode and the display into a failure, since the screen
    // names alone repeat across cases.
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(static_cast<int>(c.display));
        EXPECT_EQ(loadedGameScreen(c.mode, c.display), c.screen);
    }
}

// These two must agree with the list in slotsLayout: its top edge and its ITEMHEIGHT=10. pickRow
// works out its click from them.
constexpr int kRowTop = 40;
constexpr int kRowHeight = 10;

// One layout serves both screens, so each carries both buttons. The list holds 100 rows but shows
// 10, from y 40 to 140, so a click can reach rows 0 to 9 without scrolling.
std::string slotsLayout() {
    const std::string click = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";
    return layoutBackdrop() +
           layoutObject(FeType::List, "TEAM", FeRect::sized({20, kRowTop}, {400, 10 * kRowHeight}),
                        "FONTID=1|FORMAT=\"{%s}{%s}\"|NUMITEMSH=1|NUMITEMSV=100|NUMCOLUMNS=2|NUMLINES=10|ITEMHEIGHT=10|"
                        "ITEMWIDTH=400|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0") +
           layoutObject(FeType::Button, "IC05", FeRect::sized({20, 400}, {40, 20}), click) +
           layoutObject(FeType::Button, "IC06", FeRect::sized({80, 400}, {40, 20}), click) +
           layoutObject(FeType::Text, "IL05", FeRect::sized({20, 430}, {80, 16}), "FONTID=1") +
           layoutObject(FeType::Text, "IL06", FeRect::sized({120, 430}, {80, 16}), "FONTID=1");
}

struct GameSlotRules : FrontEndTest {
    // The layouts are written and the handlers registered before the menus open. The league and
    // its game mode are set up here because a save needs a running competition. "sleastnd" is a
    // bare screen that gives a loaded league somewhere to land.
    void SetUp() override {
        addScreen("loadgame", slotsLayout());
        addScreen("savegame", slotsLayout());
        addScreen("sleastnd", layoutBackdrop());
        LOADGAME_register();
        SAVEGAME_register();
        TournDescription description = nightLeague(kOurTeam, 6);
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
        OPTIONS_setgamemode(GameMode::CustomLeague);
        open("");
    }
    // The tournament and the game mode are program-wide state, so both are cleared to keep one
    // test's league out of the next.
    void TearDown() override {
        TOURN_free();
        OPTIONS_setgamemode(GameMode::None);
    }
    // The last screen on the stack. While a message box is up, that is the box itself, which is
    // how boxSays reads its words; a list has to be looked up again after the box has closed.
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    // The assertion ends just this helper when it fails; the calling test carries on.
    void go(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
    // The pointer first rests at (600, 460), clear of the list and the buttons, so each press
    // begins from outside the row even when the same row is clicked twice. The click lands in the
    // middle of the row: row 1 gives y = 40 + 10 + 5 = 55.
    void pickRow(int row) {
        moveTo(600, 460);
        frames();
        click(200, kRowTop + kRowHeight * row + 5);
        frames();
    }
    void press(const char* icon) {
        moveTo(600, 460);
        frames();
        // The middles of the two buttons: IC05 spans x 20 to 60 and IC06 spans 80 to 120, both
        // from y 400 to 420. Any name other than "IC05" presses IC06.
        click(std::string_view(icon) == "IC05" ? 40 : 100, 410);
        frames(2);
    }
    static bool boxOpen() { return FE_hasoverlay(); }
    // The box breaks its text into lines; the words are compared without their spacing.
    static bool boxSays(const std::string& text) {
        // Dropping spaces and line breaks on both sides lets a sentence split over several text
        // objects match: "Game " and "saved." join to "Gamesaved.", the same as the squeezed
        // whole.
        const auto squeezed = [](std::string_view words) {
            std::string kept;
            for (const char c : words) {
                if (c != ' ' && c != '\n') {
                    kept += c;
                }
            }
            return kept;
        };
        std::string shown;
        for (FEObject* object : top().objects) {
            shown += squeezed(FeWidget(object).text());
        }
        // Without the overlay check, words on the save screen itself could pass for those of a
        // box.
        return FE_hasoverlay() && shown.find(squeezed(text)) != std::string::npos;
    }
    // Answers with the box's default. That closes a report, and for the question about saving over
    // a used slot it does not count as a yes.
    void closeBox() {
        FEMSG_defaultanswer();
        frames(2);
    }
};

TEST_F(GameSlotRules, SaveWithoutAPickTakesTheFirstFreeSlotWithoutAsking) {
    go("savegame");
    // Slot 0 has to start empty, or the first free slot would be a later one and the checks below
    // would look at the wrong row.
    ASSERT_EQ(SAVE_gameslot(0), SlotContents::Empty);
    press("IC05");
    EXPECT_TRUE(boxSays(said(1044))) << "the save was not reported as done";
    closeBox();
    EXPECT_EQ(SAVE_gameslot(0), SlotContents::Used);
    const auto entry = SAVE_copygameentry(0);
    ASSERT_TRUE(entry);
    // The list is read after the box has closed, so these checks also show that the screen
    // refreshed its rows after the save.
    const FeList list(top(), "TEAM");
    EXPECT_EQ(list.cellText(0, 0),
              std::string(entry->homeTeam.view()) + " " + said(2623) + " " + std::string(entry->awayTeam.view()));
    EXPECT_EQ(list.cellText(0, 1), entry->competition.view());
    EXPECT_EQ(list.cellText(1, 0), said(801));
    EXPECT_EQ(list.cellText(1, 1), "");
    // The count covers all slots, not the ten rows in view.
    EXPECT_EQ(list.count(), kSaveSlotCount);

    press("IC05");  // slot 0 is used now, so the next free one is slot 1
    closeBox();
    EXPECT_EQ(SAVE_gameslot(1), SlotContents::Used);
}

TEST_F(GameSlotRules, SavingOverAUsedSlotAsksFirst) {
    go("savegame");
    press("IC05");
    closeBox();
    pickRow(0);
    press("IC05");
    EXPECT_TRUE(boxSays(said(1647))) << "no question before saving over a used slot";
    closeBox();  // not a yes
    // Declining must not fall back to the first free slot, which would be slot 1 here.
    EXPECT_EQ(SAVE_gameslot(1), SlotContents::Empty);
}

// On the save screen an empty slot can be picked; on the load screen it cannot.
TEST_F(GameSlotRules, AnEmptySlotCanBePickedForSavingButNotForLoading) {
    go("savegame");
    press("IC05");
    closeBox();
    EXPECT_FALSE(FeList(top(), "TEAM").hasStatus(1, FeItemStatus::Disabled));
    go("loadgame");
    // Looked up anew because top() is now another screen. Row 99 is the last of the layout's 100
    // rows, so the check reaches past the visible ones.
    const FeList list(top(), "TEAM");
    EXPECT_FALSE(list.hasStatus(0, FeItemStatus::Disabled));
    for (const int row : {1, 2, 99}) {
        EXPECT_TRUE(list.hasStatus(row, FeItemStatus::Disabled)) << row;
    }
    pickRow(1);
    press("IC06");
    EXPECT_FALSE(boxOpen()) << "an empty slot was loaded";
    EXPECT_EQ(FE_currentscreenname(), "loadgame");
}

TEST_F(GameSlotRules, ALoadedLeagueOpensItsTable) {
    go("savegame");
    press("IC05");
    closeBox();
    // Clearing the mode means that the CustomLeague found at the end can come only from the loaded
    // game.
    OPTIONS_setgamemode(GameMode::None);
    go("loadgame");
    pickRow(0);
    press("IC06");
    frames(2);
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::CustomLeague);
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
}

// A second press on the picked row, or Escape, drops the pick, so that save goes to the first free slot without asking.
TEST_F(GameSlotRules, ADroppedPickLetsSaveTakeTheFirstFreeSlotWithoutAsking) {
    constexpr struct {
        const char* name;
        bool escape;
    } kCases[] = {{"a second press on the picked row", false}, {"escape", true}};
    go("savegame");
    press("IC05");  // slot 0 is used from here on
    closeBox();
    // Each case makes one save, so the expected slot moves on: slot 1 for the second press, slot 2
    // for Escape. Slot 0 stays the used slot that both cases pick and let go.
    int firstFree = 1;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        pickRow(0);
        ASSERT_TRUE(FeList(top(), "TEAM").hasStatus(0, FeItemStatus::Depressed));
        if (c.escape) {
            // Escape goes straight to the screen as a message, without passing through the
            // controls.
            FE_sendscreen(&top(), FeMsg::FunctionKey, {}, FunctionKey::Escape);
            frames();
        } else {
            pickRow(0);
        }
        EXPECT_FALSE(FeList(top(), "TEAM").hasStatus(0, FeItemStatus::Depressed));
        press("IC05");
        EXPECT_TRUE(boxSays(said(1044))) << "it asked, or did not save";
        closeBox();
        EXPECT_EQ(SAVE_gameslot(firstFree), SlotContents::Used);
        ++firstFree;
    }
}

// The counterpart of the Escape case: a function key as such must not drop the pick. The question
// about saving over slot 0 proves that the pick still counts, since without one the save would
// have gone to slot 1 unasked.
TEST_F(GameSlotRules, AnotherFunctionKeyKeepsThePick) {
    go("savegame");
    press("IC05");
    closeBox();
    pickRow(0);
    FE_sendscreen(&top(), FeMsg::FunctionKey, {}, FunctionKey::F1);
    frames();
    EXPECT_TRUE(FeList(top(), "TEAM").hasStatus(0, FeItemStatus::Depressed));
    press("IC05");
    EXPECT_TRUE(boxSays(said(1647))) << "the pick of a used slot was lost";
}

// "test" is the screen that open("") in SetUp put up before go moved on to the save screen.
TEST_F(GameSlotRules, TheBackKeyLeavesForTheScreenItCameFrom) {
    go("savegame");
    FE_sendscreen(&top(), FeMsg::Back);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "test");
}

}  // namespace
