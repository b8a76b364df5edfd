// The substitutions screen of a paused match as the user works it: choosing two players, the substitution that the
// match's sheet allows or refuses, the answers that keep or drop the changes, and the pitch view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/match_team.h"
#include "game/present/camera/camera.h"
#include "game/present/pipeline/pause_background.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/match_in_front_end.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int kSide = 0;
constexpr int kSquad = 16;  // entries 0..10 start, 11..15 wait on the bench

std::string menuLayout() {
    const std::string button = "TEXTID=2001|" + kClickActivates;
    return layoutBackdrop() + layoutObject(FeType::Button, "IC03", {480, 368, 608, 400}, button) +
           layoutObject(FeType::Button, "STRT", {232, 184, 408, 216}, button);
}

std::string subsLayout() {
    std::string layout = lineUpLayout();
    const std::string arrow = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";
    layout += layoutObject(FeType::Button, "AR01", {320, 292, 340, 300}, arrow);
    layout += layoutObject(FeType::Button, "AR02", {600, 292, 620, 300}, arrow);
    layout += layoutObject(FeType::Button, "ICON", {560, 440, 600, 460}, arrow);
    layout += layoutObject(FeType::Picture, "DOTS", {300, 300, 310, 310}, "FNAME=art.fsh|SHAPEID=RED");
    layout += layoutObject(FeType::Picture, "ATTR", {320, 300, 330, 310}, "FNAME=art.fsh|SHAPEID=RED");
    for (int row = 0; row < kSquad; ++row) {
        for (const char* cell : {"YE", "RE", "FA"}) {
            layout += layoutObject(FeType::Picture, formattext("%s%02d", cell, row),
                                   {300, 40.f + 10 * row, 308, 48.f + 10 * row}, "FNAME=art.fsh|SHAPEID=RED");
        }
    }
    return layout;
}

// The game starts its memory once, brings up the front end on it, and plays the match inside the front end: so does
// this fixture.
struct LineupPause : FrontEndTest, MatchInFrontEnd {
    LineupPause() {
        matchsettings = plainMatchSettings();
        nameSquads(kSquad);
        startMatch();
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        for (const char* name : {"pmcntrl", "pmteam1"}) addScreen(name, menuLayout());
        addScreen("pmpausg", layoutBackdrop());
        addScreen("pmsubs", subsLayout());
        addScreen("pmsubmes", layoutBackdrop() + layoutObject(FeType::Text, "LIN1", {170, 120, 470, 132}) +
                                  layoutObject(FeType::Text, "LIN2", {170, 132, 470, 144}) +
                                  layoutObject(FeType::Text, "LIN3", {170, 144, 470, 156}) +
                                  layoutObject(FeType::Button, "BTN1", {232, 184, 408, 216}, "TEXTID=2001"));
        registerPauseScreens();
        setUpPause();
        OPTIONS_current().gameMode = GameMode::Friendly;
        for (int side = 0; side < 2; ++side) {
            FESETUP_setkit(side, kNationalTeamsGroup);
            FESETUP_setteam(side, 17);
            FESETUP_setkit2(side, kNationalTeamsGroup);
            FESETUP_setteam2(side, 23);
        }
    }
    ~LineupPause() override { endMatch(); }

    // The substitutions screen of the home side, reached from its team menu in the match's own pause.
    void openSubstitutions() {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        PAUSE_setreturnscreen("pmpausg");
        FE_gotoscreen("pmpausg");
        frames(2);
        FE_gotoscreen("pmteam1");
        frames(2);
        send(FeMsg::Activated, "STRT");
        ASSERT_EQ(top(), "pmsubs");
    }
    void send(FeMsg message, std::string_view id, FeArg param = {}) {
        FEObject* object = FEOBJ_find(*FE_currentscreen(), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(FE_currentscreen(), message, object, param);
        frames(2);
    }
    // A row of the player list, chosen as a click on it chooses it.
    void choose(int row) {
        players().setCursor(row);
        send(FeMsg::Focus, "LST1");
    }
    void exchange() { send(FeMsg::Changed, "LST1"); }
    void answer(int32_t reply, FeAnswer yes = FeAnswer::Yes) {
        FE_sendscreen(FE_currentscreen(), FeMsg::Answer, reply, yes);
        frames(2);
    }
    static FeList players() { return FeList(*FE_currentscreen(), "LST1"); }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static SheetState& sheet() { return sheetstates[kSide]; }
};

// The row of the list that shows a shirt number; the squad entry e wears e + 1.
int rowWearing(int shirt) {
    const FeList list = LineupPause::players();
    for (int row = 0; row < list.count(); ++row) {
        if (list.cellText(row) == formattext("%d", shirt)) return row;
    }
    return -1;
}
int rowOf(int entry) {
    return rowWearing(entry + 1);
}

// The pending line-up holds the entry at that position.
int pendingAt(int position) {
    return sheetstates[kSide].pending[position];
}
// The line-up position of a starting entry, before any change.
int positionOf(int entry) {
    for (int position = 0; position < kPlayersPerTeam; ++position) {
        if (sheetstates[kSide].confirmed[position] == entry) return position;
    }
    return -1;
}

// Uses up the side's substitutions through the sheet, as three changes confirmed and carried out.
void useUpSubstitutions() {
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(SHEET_changeplayers(kSide, 5 + k, 11 + k));
    SHEET_applychanges(kSide);
    while (SHEET_dowaiting(kSide)) {
    }
    ChangeEffect effect{};
    ASSERT_EQ(SHEET_checkchange(kSide, 4, 14, effect), ChangeVerdict::NoSubstitutionsLeft) << "set-up";
}

// A starter and a bench player exchanged on the screen become a pending substitution of those two players, whatever
// rows the list shows them in; the list is rebuilt with the new man in the starter's place.
TEST_F(LineupPause, AnExchangeIsAPendingSubstitutionOfTheTwoPlayersChosen) {
    openSubstitutions();
    const int starterRow = rowOf(3);
    const int benchRow = rowOf(12);
    ASSERT_NE(starterRow, 3) << "set-up: the list's order differs from the squad's";
    ASSERT_GE(benchRow, 0);
    choose(starterRow);
    EXPECT_TRUE(players().hasStatus(starterRow, FeItemStatus::Depressed)) << "chosen";
    choose(benchRow);
    const int at = positionOf(3);
    ASSERT_GE(at, 0);
    exchange();
    EXPECT_EQ(pendingAt(at), 12);
    EXPECT_EQ(sheet().confirmed[at], 3) << "nothing reaches the match before the user accepts";
    EXPECT_EQ(sheet().pendingCount, 1);
    EXPECT_EQ(players().cellText(starterRow), "13") << "the substitute now stands in the starter's row";
    for (int row = 0; row < players().count(); ++row) {
        EXPECT_FALSE(players().hasStatus(row, FeItemStatus::Depressed)) << "unmarked after the exchange, row " << row;
    }
    EXPECT_EQ(top(), "pmsubs");
}

// Choosing rows: the same row again undoes the choice; with two chosen a third is ignored; no exchange with one.
TEST_F(LineupPause, ChoosingTheSameRowTwiceUndoesIt) {
    openSubstitutions();
    const int a = rowOf(3);
    choose(a);
    choose(a);
    EXPECT_FALSE(players().hasStatus(a, FeItemStatus::Depressed));
    choose(rowOf(12));
    exchange();
    EXPECT_EQ(sheet().pendingCount, 0) << "one row chosen is no exchange";
    EXPECT_EQ(pendingAt(positionOf(3)), 3);
}

TEST_F(LineupPause, AThirdChoiceIsIgnoredWhileTwoAreChosen) {
    openSubstitutions();
    choose(rowOf(3));
    choose(rowOf(12));
    choose(rowOf(13));
    EXPECT_FALSE(players().hasStatus(rowOf(13), FeItemStatus::Depressed));
    exchange();
    EXPECT_EQ(pendingAt(positionOf(3)), 12) << "the first two are exchanged";
}

// The list's first row counts as a choice like any other: with it and another chosen, a third is ignored too.
TEST_F(LineupPause, AThirdChoiceIsIgnoredWhenTheFirstRowIsOneOfTheTwo) {
    openSubstitutions();
    choose(0);
    choose(rowOf(12));
    choose(rowOf(13));
    EXPECT_TRUE(players().hasStatus(0, FeItemStatus::Depressed));
    EXPECT_TRUE(players().hasStatus(rowOf(12), FeItemStatus::Depressed));
    EXPECT_FALSE(players().hasStatus(rowOf(13), FeItemStatus::Depressed));
}

// With no substitution left the sheet refuses with its own verdict, and the screen says so in its message box.
TEST_F(LineupPause, NoSubstitutionLeftIsRefusedWithAMessage) {
    useUpSubstitutions();
    openSubstitutions();
    const std::array<uint8_t, kPlayersPerTeam> before = sheet().pending;
    choose(rowOf(4));
    choose(rowOf(14));
    exchange();
    EXPECT_EQ(top(), "pmsubmes") << "the refusal is told in the family's message box";
    frames(1);
    std::string told;
    for (const FeName line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"})
        told += FeWidget(*FE_currentscreen(), line).text();
    std::string refusal(KDLG_text(LangString::NoSubstitutionsLeft));
    ASSERT_FALSE(refusal.empty()) << "set-up: the language's texts are loaded";
    std::erase(told, ' ');
    std::erase(refusal, ' ');
    EXPECT_EQ(told, refusal) << "it says that no substitution is left";
    EXPECT_EQ(sheet().pending, before);
    EXPECT_EQ(sheet().pendingCount, 0);
}

// A player sent off is no longer available in the match: his row is marked so in both lists and cannot be chosen.
TEST_F(LineupPause, APlayerSentOffCannotBeChosen) {
    for (const int entry : {5, 6, 7}) teamattributes[kSide].players[entry].attrflags.set(AttrFlag::SentOff);
    openSubstitutions();
    const FeList table(*FE_currentscreen(), "LST3");
    for (const int entry : {5, 6, 7}) {
        SCOPED_TRACE(entry);
        const int row = rowOf(entry);
        ASSERT_GE(row, 0);
        ASSERT_FALSE(playerisavailable(kSide, entry)) << "set-up: sent off in the match";
        EXPECT_TRUE(players().hasStatus(row, FeItemStatus::Disabled));
        for (int cell = 0; cell < kAttributeColumns; ++cell) {
            EXPECT_TRUE(table.hasStatus(row * kAttributeColumns + cell, FeItemStatus::Disabled)) << cell;
        }
        choose(row);
        EXPECT_FALSE(players().hasStatus(row, FeItemStatus::Depressed));
    }
    EXPECT_FALSE(players().hasStatus(rowOf(4), FeItemStatus::Disabled)) << "a player still on is available";
}

// Other refusals change nothing and show nothing: two bench players, the same player.
TEST_F(LineupPause, TwoBenchPlayersChangeNothingAndShowNothing) {
    openSubstitutions();
    const std::array<uint8_t, kPlayersPerTeam> before = sheet().pending;
    choose(rowOf(12));
    choose(rowOf(13));
    exchange();
    EXPECT_EQ(top(), "pmsubs");
    EXPECT_EQ(sheet().pending, before);
}

// Yes to keeping the changes puts the pending substitutions into the match and goes back to the team menu.
TEST_F(LineupPause, KeepingTheChangesConfirmsThemInTheMatch) {
    openSubstitutions();
    choose(rowOf(3));
    choose(rowOf(12));
    exchange();
    const int at = positionOf(3);
    answer(2);
    EXPECT_EQ(sheet().pendingCount, 0);
    EXPECT_EQ(sheet().confirmed[at], 12);
    EXPECT_TRUE(TMSCR_state().changed);
    EXPECT_EQ(top(), "pmteam1");
}

// Yes to dropping them puts back the sheet as it was before the screen, every change made on it.
TEST_F(LineupPause, DroppingTheChangesUndoesEverySubstitutionOfTheScreen) {
    openSubstitutions();
    choose(rowOf(3));
    choose(rowOf(12));
    exchange();
    choose(rowOf(6));
    choose(rowOf(13));
    exchange();
    ASSERT_EQ(sheet().pendingCount, 2) << "set-up";
    answer(1);
    EXPECT_EQ(sheet().pendingCount, 0);
    EXPECT_EQ(pendingAt(positionOf(3)), 3);
    EXPECT_EQ(pendingAt(positionOf(6)), 6);
    EXPECT_EQ(top(), "pmteam1");
}

TEST_F(LineupPause, AnAnswerOfNoLeavesEverything) {
    openSubstitutions();
    choose(rowOf(3));
    choose(rowOf(12));
    exchange();
    for (const int reply : {0, 1, 2}) {
        SCOPED_TRACE(reply);
        answer(reply, FeAnswer::No);
        EXPECT_EQ(top(), "pmsubs");
        EXPECT_EQ(sheet().pendingCount, 1);
        EXPECT_EQ(FE_result(), FeResult::Running);
    }
}

// Accept keeps the substitutions made on the screen; cancel after a change asks first, and without one goes back.
struct LeaveCase {
    const char* name;
    bool change;
    bool accept;
    bool byIcon;
    std::string_view next;
    int32_t pendingAfter;
};

struct LineupPauseLeaving : LineupPause, testing::WithParamInterface<LeaveCase> {};

TEST_P(LineupPauseLeaving, AcceptKeepsTheChangesAndCancelAsksFirst) {
    const LeaveCase& c = GetParam();
    openSubstitutions();
    const int at = positionOf(3);
    if (c.change) {
        choose(rowOf(3));
        choose(rowOf(12));
        exchange();
        ASSERT_EQ(sheet().pendingCount, 1) << "set-up";
    }
    if (c.byIcon) {
        send(FeMsg::Activated, c.accept ? "IC03" : "IC02");
    } else {
        FE_sendscreen(FE_currentscreen(), c.accept ? FeMsg::Accept : FeMsg::Back);
        frames(2);
    }
    EXPECT_EQ(top(), c.next);
    EXPECT_EQ(sheet().pendingCount, c.pendingAfter);
    if (c.change && c.accept) {
        EXPECT_EQ(sheet().confirmed[at], 12) << "the substitution is put into the match";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, LineupPauseLeaving,
                         testing::Values(LeaveCase{"AcceptAfterASubstitution", true, true, false, "pmteam1", 0},
                                         LeaveCase{"TheAcceptIconAfterASubstitution", true, true, true, "pmteam1", 0},
                                         LeaveCase{"CancelAfterASubstitution", true, false, false, "pmsubmes", 1},
                                         LeaveCase{"TheCancelIconAfterASubstitution", true, false, true, "pmsubmes", 1},
                                         LeaveCase{"CancelWithNothingChanged", false, false, false, "pmteam1", 0},
                                         LeaveCase{"AcceptWithNothingChanged", false, true, false, "pmteam1", 0}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The quit icon asks in the family's message box.
TEST_F(LineupPause, TheQuitIconAsksInTheMessageBox) {
    openSubstitutions();
    send(FeMsg::Activated, "IC01");
    EXPECT_EQ(top(), "pmsubmes");
    EXPECT_EQ(FE_result(), FeResult::Running);
}

TEST_F(LineupPause, YesToTheQuitQuestionQuits) {
    openSubstitutions();
    answer(0);
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

// The pitch view shows the pitch in place of the table, whose parts are marked so that they are not drawn; toggled
// again, the table comes back. The toggle's message carries its new value, 1 on and 0 off (whether the screen reads
// it or flips its own flag is left open; both give these rows).
TEST_F(LineupPause, ThePitchViewTakesThePlaceOfTheTable) {
    openSubstitutions();
    const FeWidget pitch(*FE_currentscreen(), "FELD");
    EXPECT_FALSE(pitch.shown()) << "off on entry";
    const auto marked = [](std::string_view id) {
        const FEObject* object = FEOBJ_find(*FE_currentscreen(), id);
        return object != nullptr && object->flags.has(FeFlag::Marked);
    };
    const char* table[] = {"LST2", "LST3", "DOTS", "ATTR", "AR01", "AR02"};
    send(FeMsg::Changed, "ICON", 1);
    EXPECT_TRUE(pitch.shown());
    for (const char* id : table) EXPECT_TRUE(marked(id)) << id;
    EXPECT_TRUE(FeWidget(*FE_currentscreen(), "LST1").shown()) << "the player list stays";
    send(FeMsg::Changed, "ICON", 0);
    EXPECT_FALSE(pitch.shown());
    for (const char* id : table) EXPECT_FALSE(marked(id)) << id;
}

// A player chosen on the pitch is the row of his slot; with a bench player chosen first the exchange is made.
TEST_F(LineupPause, APlayerChosenOnThePitchIsExchangedWithTheChosenRow) {
    openSubstitutions();
    const std::optional<int32_t> slot = SHEET_slotofentry(kSide, 3);
    ASSERT_TRUE(slot.has_value()) << "set-up";
    choose(rowOf(12));
    send(FeMsg::Changed, "FELD", *slot);
    EXPECT_EQ(pendingAt(positionOf(3)), 12);
    EXPECT_EQ(sheet().pendingCount, 1);
}

// The table's arrows put its cursor at the first column shown, in the row that holds it.
TEST_F(LineupPause, TheTableArrowsPutTheCursorAtTheRowsFirstColumn) {
    openSubstitutions();
    const FeList table(*FE_currentscreen(), "LST3");
    for (const char* arrow : {"AR01", "AR02"}) {
        SCOPED_TRACE(arrow);
        table.setCursor(2 * kAttributeColumns + 7);
        ASSERT_EQ(table.firstColumn(), 0) << "set-up: every column in view";
        send(FeMsg::Changed, arrow);
        EXPECT_EQ(table.cursor(), 2 * kAttributeColumns);
    }
}

}  // namespace
