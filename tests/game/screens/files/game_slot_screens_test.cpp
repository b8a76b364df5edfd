// The load and save screens as a user meets them: what each row says, which rows can be picked, where a save goes
// without a pick, when the user is asked first, and where a loaded competition opens.
#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/data/saves/saved_game.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/files/files.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/football_data/night_league.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Numbers of language strings, which words() and boxSays() turn into text.
constexpr int kEmptySlotWords = 801;
constexpr int kBetweenTeams = 2623;
constexpr int kSavedWords = 1044;
constexpr int kDamagedWords = 814;
// The layout asks for this many rows and shows them all at once, so clickRow can reach each row
// without scrolling.
constexpr int kRows = 6;  // of the slots, those in the list

const std::string kClickChanges = "MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";

std::string words(int string) {
    return std::string(KDLG_text(static_cast<LangString>(string)));
}

// Takes the lowest id from 1 to 2047 that belongs to a club, so the tests do not depend on a
// particular team being in the data. It gives kNoTeamId if there is none.
TeamId firstClub() {
    for (TeamId team = 1; team < 2048; ++team) {
        const auto info = FESETUP_teaminfo(team);
        if (info && info->isClub) return team;
    }
    return kNoTeamId;
}

// Each row is one item 560 wide that holds two cells of 280: the teams in cell 0 and the
// competition in cell 1. ITEMHEIGHT=16 must agree with the list's rectangle in reregister and with
// the sum in clickRow.
std::string slotListKeys() {
    std::string keys = formattext("NUMITEMSH=1|NUMITEMSV=%d|NUMCOLUMNS=1|NUMLINES=%d|", kRows, kRows);
    keys += "ITEMWIDTH=560|ITEMHEIGHT=16|ITEMTEXTLENGTH=160|SHOWHILITE=1|FORMAT=\"w280{%s}w280{%s}\"|";
    return keys + kClickChanges;
}

struct GameSlotScreensTest : FrontEndTest {
    GameSlotScreensTest() { reregister(); }
    // The screens' art is the fixture's own, and a restart of the menus forgets who handles them.
    void reregister() {
        // The layouts, the two handlers and the screens a loaded game may land on are all set up
        // in one go, so a test that restarts the menus need only call this again.
        std::string objects = layoutBackdrop();
        objects += layoutObject(FeType::List, "TEAM", {40, 40, 600, 40 + 16 * kRows}, slotListKeys());
        for (const char* icon : {"05", "06"}) {
            // The second character of the icon's number chooses its place: "05" stands at x 40 and
            // "06" at x 100. clickIcon relies on both.
            const float x = icon[1] == '5' ? 40.f : 100.f;
            objects += layoutObject(FeType::Button, formattext("IC%s", icon), {x, 400, x + 40, 420}, kClickChanges);
            objects += layoutObject(FeType::Text, formattext("IL%s", icon), {x, 430, x + 40, 446});
        }
        for (const char* name : {"loadgame", "savegame"}) {
            writeText(formattext("%s/%s.lay", name, name), "[Screen]\n" + objects);
        }
        LOADGAME_register();
        SAVEGAME_register();
        for (const char* name : {"sleastnd", "scupstnd", "scpknoc", "estand", "estdplay"}) {
            addScreen(name, layoutBackdrop());
        }
    }
    // Runs even when an assertion ended the test early, so a league never outlives its test.
    ~GameSlotScreensTest() override { TOURN_free(); }

    // A league of our club under way, in its own game mode.
    static void startLeague() {
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), nightLeague(firstClub(), 6)));
        OPTIONS_setgamemode(GameMode::CustomLeague);
    }

    // Starts again from the fixture's own screen, so a test can enter a second time even with a
    // question still up, as the one about saving over a used slot does. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value. The reference is to the
    // screen on top and serves until the next enter.
    FEScreen& enter(const char* name) {
        open("");
        FE_gotoscreen(name);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), name);
        return FE_screenat(FE_screencount() - 1);
    }

    // Aims at the middle of a row: row 3 gives y = 40 + 48 + 8 = 96.
    void clickRow(int row) {
        click(300, 40 + 16 * row + 8);
        frames();
    }
    // The first icon spans x 40 to 80 and the second 100 to 140, so 60 and 120 are their middles.
    void clickIcon(bool save) {
        click(save ? 60 : 120, 410);
        frames(2);
    }

    // Empty when no box is up. The space added after each object's text keeps the words of
    // neighbouring lines apart.
    static std::string boxText() {
        std::string text;
        if (!FE_hasoverlay()) return text;
        for (FEObject* object : FE_screenat(FE_screencount() - 1).objects) {
            text += std::string(FeWidget(object).text()) + " ";
        }
        return text;
    }

    // Splits the expected string as the box does and looks for the first line alone, so a long
    // text matches although the box spreads it over several objects. A string that yields no lines
    // counts as not said.
    static bool boxSays(int string) {
        const std::vector<std::string> lines = FEMSG_splittext(words(string));
        return !lines.empty() && boxText().find(lines.front()) != std::string::npos;
    }

    // Which bit marks the picked row is the list's own: any but the cursor's and the unpickable one.
    static bool marked(const FeList& list, int row) {
        // Both known bits are masked out and whatever remains counts as the mark, so a row that is
        // merely under the cursor, or merely disabled, reads as not marked.
        const int32_t status = FEOBJ_send(list.object(), FeMsg::GetItemStatus, row).number();
        return (status & ~static_cast<int32_t>(FeItemStatus::Hilited) &
                ~static_cast<int32_t>(FeItemStatus::Disabled)) != 0;
    }

    // Builds the list for this one question and frees it again, so the answer tells what is in the
    // slots now and no list is left behind.
    static SlotContents slot(int number) {
        SAVE_buildgamelist();
        const SlotContents contents = SAVE_gameslot(number);
        SAVE_freegamelist();
        return contents;
    }
};

TEST_F(GameSlotScreensTest, AnEmptySlotSaysSoAndAUsedOneNamesItsTeamsAndCompetition) {
    startLeague();
    // Saving into slot 1 directly leaves slot 0 empty, so one visit to the screen shows both kinds
    // of row.
    ASSERT_EQ(SAVE_savegameslot(1), SaveResult::Done);
    SAVE_buildgamelist();
    // The entry is copied while the list exists; the expected words are put together from it after
    // the list has been freed.
    const auto entry = SAVE_copygameentry(1);
    SAVE_freegamelist();
    ASSERT_TRUE(entry.has_value());
    FEScreen& screen = enter("loadgame");
    const FeList list(screen, "TEAM");
    EXPECT_EQ(list.cellText(0, 0), words(kEmptySlotWords));
    EXPECT_EQ(list.cellText(0, 1), "");
    EXPECT_EQ(list.cellText(1, 0), std::string(entry->homeTeam.view()) + " " + words(kBetweenTeams) + " " +
                                       std::string(entry->awayTeam.view()));
    EXPECT_EQ(list.cellText(1, 1), std::string(entry->competition.view()));
}

TEST_F(GameSlotScreensTest, OnlyTheLoadScreenRefusesEmptySlots) {
    startLeague();
    ASSERT_EQ(SAVE_savegameslot(2), SaveResult::Done);
    for (const char* name : {"loadgame", "savegame"}) {
        SCOPED_TRACE(name);
        const bool loading = std::string_view(name) == "loadgame";
        FEScreen& screen = enter(name);
        const FeList list(screen, "TEAM");
        for (int row = 0; row < kRows; ++row) {
            // On the load screen every row but the saved one, row 2, is disabled; on the save
            // screen none is.
            EXPECT_EQ(list.hasStatus(row, FeItemStatus::Disabled), loading && row != 2) << row;
        }
        // A click on an empty slot marks it only where it can be saved into.
        clickRow(0);
        EXPECT_EQ(marked(list, 0), !loading);
    }
}

TEST_F(GameSlotScreensTest, SavingWithoutAPickTakesTheFirstFreeSlotWithoutAsking) {
    startLeague();
    ASSERT_EQ(SAVE_savegameslot(0), SaveResult::Done);
    enter("savegame");
    // Slot 0 was filled above, so the first free slot is 1. Slot 2 staying empty shows that the
    // button saved once.
    EXPECT_EQ(SAVEGAME_firstfree(), 1);
    clickIcon(true);
    EXPECT_TRUE(boxSays(kSavedWords)) << boxText();
    EXPECT_EQ(slot(1), SlotContents::Used);
    EXPECT_EQ(slot(2), SlotContents::Empty);
}

TEST_F(GameSlotScreensTest, SavingOverAUsedSlotAsksFirstAndAnEmptyOneDoesNot) {
    startLeague();
    ASSERT_EQ(SAVE_savegameslot(0), SaveResult::Done);
    enter("savegame");
    clickRow(0);
    clickIcon(true);
    // A box must be up and must not be the report of a finished save, which leaves the question.
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_FALSE(boxSays(kSavedWords)) << boxText();

    // The question is left unanswered; entering again starts over with no pick.
    enter("savegame");
    clickRow(3);
    clickIcon(true);
    EXPECT_TRUE(boxSays(kSavedWords)) << boxText();
    EXPECT_EQ(slot(3), SlotContents::Used);
    // Slot 1 is the first free slot, so its staying empty proves that the save followed the pick
    // of slot 3.
    EXPECT_EQ(slot(1), SlotContents::Empty);
}

TEST_F(GameSlotScreensTest, ASecondClickOnThePickedRowUnpicksIt) {
    startLeague();
    FEScreen& screen = enter("savegame");
    // The list object is reused for both clicks, which works because the screen is not left in
    // between.
    const FeList list(screen, "TEAM");
    clickRow(3);
    EXPECT_TRUE(marked(list, 3));
    clickRow(3);
    EXPECT_FALSE(marked(list, 3));
    // With nothing picked, the save goes to the first free slot.
    clickIcon(true);
    EXPECT_EQ(slot(0), SlotContents::Used);
    EXPECT_EQ(slot(3), SlotContents::Empty);
}

TEST_F(GameSlotScreensTest, ALoadedLeagueOpensItsTableAfterTheMenusAreLeftAndOpenedAgain) {
    startLeague();
    ASSERT_EQ(SAVE_savegameslot(4), SaveResult::Done);
    SAVE_buildgamelist();
    // Kept from before the restart, to be compared at the end with the teams of the loaded league.
    const auto saved = SAVE_copygameentry(4);
    SAVE_freegamelist();
    ASSERT_TRUE(saved.has_value());
    // As on the way to a match and back, or to the title: the competition is freed and the menus start afresh with
    // a record of their own, empty.
    TOURN_free();
    OPTIONS_setgamemode(GameMode::Friendly);
    restart(FeMode::Menus);
    reregister();
    // After the restart there is a competition record, but not the saved one. Without this check
    // the name found at the end could be left over from before the load.
    ASSERT_NE(TOURN_current(), nullptr);
    EXPECT_NE(TOURN_current()->description.name.view(), "Night League");

    enter("loadgame");
    clickRow(4);
    clickIcon(false);
    frames(2);
    // Checked before the screen's name so that a refused load shows the box's words in the
    // failure.
    EXPECT_FALSE(boxSays(kDamagedWords)) << boxText();
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
    // The game's own mode and competition come back with it.
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::CustomLeague);
    ASSERT_NE(TOURN_current(), nullptr);
    EXPECT_EQ(TOURN_current()->description.name.view(), "Night League");
    // A header made from the loaded league must name the same two teams as the slot did, so the
    // league stands at the same match as when it was saved.
    EXPECT_EQ(SAVE_makeheader(*TOURN_current()).homeTeam.view(), saved->homeTeam.view());
    EXPECT_EQ(SAVE_makeheader(*TOURN_current()).awayTeam.view(), saved->awayTeam.view());
}

struct ScreenCase {
    GameMode mode;
    StageDisplay display;
    std::string_view screen;
};

// The pairs include those where a neighbouring display or mode gives another answer: ties go to
// "scupstnd" in CustomCup but to "scpknoc" in Cup. Friendly stands for the modes without a
// competition screen.
constexpr ScreenCase kScreenCases[] = {
    {GameMode::SuperLeague, StageDisplay::Bracket, "estdplay"},
    {GameMode::SuperLeague, StageDisplay::Table, "estand"},
    {GameMode::SuperLeague, StageDisplay::Ties, "estand"},
    {GameMode::CustomCup, StageDisplay::Bracket, "scpknoc"},
    {GameMode::CustomCup, StageDisplay::Ties, "scupstnd"},
    {GameMode::CustomLeague, StageDisplay::Bracket, "sleastnd"},
    {GameMode::Cup, StageDisplay::Bracket, "scpknoc"},
    {GameMode::Cup, StageDisplay::Ties, "scpknoc"},
    {GameMode::Cup, StageDisplay::Table, "scupstnd"},
    {GameMode::League, StageDisplay::Ties, "sleastnd"},
    {GameMode::Friendly, StageDisplay::Bracket, ""},
};

TEST_F(GameSlotScreensTest, ALoadedCompetitionStandsAtItsScreen) {
    for (const auto& c : kScreenCases) {
        SCOPED_TRACE(formattext("mode %d, stage format %d", static_cast<int>(c.mode), static_cast<int>(c.display)));
        EXPECT_EQ(loadedGameScreen(c.mode, c.display), c.screen);
    }
}

}  // namespace
