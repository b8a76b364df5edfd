// The kick takers screen's answers, its accept and cancel keys and icons, and its quit icon: what each keeps of the
// entries changed on the screen and where each goes.
#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/formation_data.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_management.h"
#include "game/screens/team/team_selection.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Leaves the tmkickrs screen in each of its ways and checks which screen follows, which roles
// remain and whether the team is marked changed. SetUp opens the screen through tmmenu and stores
// the roles in original; changeAnEntry then alters one entry and stores the result in
// changedRoles. The tests send an answer, a key message or an icon activation and compare the
// roles with one of these two copies. Where a question is expected, its text is looked for on the
// topmost screen. Cases in a table share one fixture, so each first brings the screen back to a
// known state.
constexpr int kFirstFreeKickEntry = 0;  // of the first bar, whose row 0 it is

// Drops spaces and line breaks, so that a message wrapped over several lines still matches its
// source: "one\ntwo" and "one two" both become "onetwo".
std::string squeezed(std::string_view text) {
    std::string out(text);
    std::erase_if(out, [](char c) { return c == ' ' || c == '\n'; });
    return out;
}

// Joins the texts of all objects on the last screen of the stack, in object order, so a message
// spread over consecutive objects can still be found. At least one screen must be open.
std::string topText() {
    std::string shown;
    for (FEObject* object : FE_screenat(FE_screencount() - 1).objects) shown += std::string(FeWidget(object).text());
    return squeezed(shown);
}

class KickTakerIcons : public FrontEndTest {
protected:
    void SetUp() override {
        FESETUP_reset();
        writeText("fteam/fteam.lay", "[Screen]\n" + teamSelectionLayout());
        writeText("tmmenu/tmmenu.lay", "[Screen]\n" + teamMenuLayout());
        writeText("tmforma/tmforma.lay", "[Screen]\n" + formationLayout());
        writeText("tmpositn/tmpositn.lay", "[Screen]\n" + positionsLayout());
        writeText("tmstratg/tmstratg.lay", "[Screen]\n" + strategyLayout());
        writeText("tmstart/tmstart.lay", "[Screen]\n" + lineUpLayout());
        writeText("tmkickrs/tmkickrs.lay", "[Screen]\n" + kickTakersLayout());
        addScreen("matchsel", layoutBackdrop());
        TEAMSEL_register();
        TMSCR_registerscreens();
        FESETUP_setkit(0, 38);
        FESETUP_setteam(0, 140);
        FESETUP_setkit(1, 38);
        FESETUP_setteam(1, 140);
        // Side 0 gets the first team from 1 to 699 that exists, belongs to a group and has a team
        // sheet. If none qualifies, it keeps team 140 set above.
        for (TeamId team = 1; team < 700; ++team) {
            const GroupId group = KDDB_teamexists(team) ? TMLIST_findgroup(team) : kNoGroupId;
            if (group == kNoGroupId || !KDDB_getteamsheet(team)) continue;
            FESETUP_setkit(0, group);
            FESETUP_setteam(0, team);
            break;
        }
        OPTIONS_setgamemode(GameMode::None);
        open("");
        FE_gotoscreen("tmmenu");
        frames();
        FE_sendscreen(FE_currentscreen(), FeMsg::Activated, FEOBJ_find(*FE_currentscreen(), "KICK"));
        frames(2);
        ASSERT_EQ(top(), "tmkickrs");
        // Taken once the screen is open and before any pick, so it holds the roles a dropped
        // change must return to.
        original = TMFORM_getroles();
    }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static FEScreen& kickers() { return *FE_currentscreen(); }
    // Goes to whichever screen is current, then lets two frames pass so that a change of screen
    // has happened before the caller checks.
    void send(FeMsg message, FeArg data = {}, FeArg param = {}) {
        FE_sendscreen(&kickers(), message, data, param);
        frames(2);
    }
    void activate(std::string_view id) { send(FeMsg::Activated, FEOBJ_find(kickers(), id)); }
    // Another starter takes the first free kick entry.
    void changeAnEntry() {
        const FeList players(kickers(), "LST1");
        // Picks entry 0 and then a starter, row by row, until the roles differ. A starter who
        // already holds the entry changes nothing, so the next row is tried. Both picks are
        // repeated because a completed assignment clears them. original must equal the current
        // roles on entry, or the loop ends before its first pick.
        for (int32_t row = 0; row < players.count() && TMFORM_getroles() == original; ++row) {
            FeList(kickers(), "BARS").setCursor(0);
            FE_sendscreen(&kickers(), FeMsg::Changed, FEOBJ_find(kickers(), "BARS"), 1);
            players.setCursor(row);
            FE_sendscreen(&kickers(), FeMsg::Changed, FEOBJ_find(kickers(), "LST1"), 1);
        }
        frames();
        // On failure only this helper returns, and changedRoles keeps its earlier value.
        ASSERT_NE(TMFORM_getroles()[kFirstFreeKickEntry], original[kFirstFreeKickEntry]);
        changedRoles = TMFORM_getroles();
    }
    TakerRoles original{};
    TakerRoles changedRoles{};
};

// Yes to reply 2 keeps the change and marks the team changed; yes to reply 1 drops it; both go to the menu.
TEST_F(KickTakerIcons, YesKeepsOrDropsTheChangeAndGoesToTheMenu) {
    constexpr struct {
        const char* name;
        int32_t reply;
        bool kept;
    } kCases[] = {{"keep the changes", 2, true}, {"drop the changes", 1, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The first case ends on the menu, so the second has to reopen the screen. original is
        // read again because the change kept by the first case is now the starting point.
        if (top() != "tmkickrs") {
            FE_sendscreen(FE_currentscreen(), FeMsg::Activated, FEOBJ_find(*FE_currentscreen(), "KICK"));
            frames(2);
            original = TMFORM_getroles();
        }
        ASSERT_EQ(top(), "tmkickrs");
        // Clears the mark left by the case that kept its change. The second case expects false, so
        // changing an entry must not set the mark by itself.
        TMSCR_clearchanged();
        changeAnEntry();
        send(FeMsg::Answer, c.reply, FeAnswer::Yes);
        EXPECT_EQ(top(), "tmmenu");
        EXPECT_EQ(TMSCR_state().changed, c.kept);
        EXPECT_TRUE(TMFORM_exists()) << "moving on keeps the formation data for the menu";
        EXPECT_EQ(TMFORM_getroles(), c.kept ? changedRoles : original);
    }
}

// A no, to any reply, changes nothing; yes to reply 0 quits.
TEST_F(KickTakerIcons, NoChangesNothingAndYesToQuitQuits) {
    changeAnEntry();
    // Each no leaves the screen and the entries as they are, so one change serves all three
    // replies.
    for (const int32_t reply : {0, 1, 2}) {
        SCOPED_TRACE(reply);
        send(FeMsg::Answer, reply, FeAnswer::No);
        EXPECT_EQ(top(), "tmkickrs");
        EXPECT_EQ(TMFORM_getroles(), changedRoles);
        EXPECT_EQ(FE_result(), FeResult::Running);
    }
    // Comes last because it ends the run: the result is no longer Running afterwards.
    send(FeMsg::Answer, 0, FeAnswer::Yes);
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

// Accept (the forward key or "IC03") keeps a change at once; cancel (the back key or "IC02") asks first. Unchanged,
// both go straight to the menu and mark nothing changed.
TEST_F(KickTakerIcons, AcceptKeepsAndCancelAsksOnlyAfterAChange) {
    // The first three flags choose the input: whether an entry is changed, icon or key, accept or
    // cancel. The rest is the expected outcome. "back icon after a change" thus activates "IC02"
    // and expects to stay on tmkickrs with a question open.
    struct Case {
        const char* name;
        bool change;
        bool byIcon;
        bool accept;
        const char* screen;
        bool asks;
        bool changed;
    };
    const Case kCases[] = {
        {"forward key after a change", true, false, true, "tmmenu", false, true},
        {"done icon after a change", true, true, true, "tmmenu", false, true},
        {"back key after a change", true, false, false, "tmkickrs", true, false},
        {"back icon after a change", true, true, false, "tmkickrs", true, false},
        {"forward key unchanged", false, false, true, "tmmenu", false, false},
        {"back icon unchanged", false, true, false, "tmmenu", false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A cancel after a change leaves its question open, which would otherwise still be there
        // in the next case.
        if (FE_hasoverlay()) FE_closeoverlay();
        frames(2);
        if (top() != "tmkickrs") {
            FE_sendscreen(FE_currentscreen(), FeMsg::Activated, FEOBJ_find(*FE_currentscreen(), "KICK"));
            frames(2);
        }
        ASSERT_EQ(top(), "tmkickrs");
        // A cancelled case also leaves its altered entry behind, as its question is never
        // answered. Reloading from the stored lines and strategy comes before original is read, so
        // that each case starts without that change.
        TMFORM_reload(TMSCR_state().lines, TMSCR_state().strategy);
        original = TMFORM_getroles();
        TMSCR_clearchanged();
        if (c.change) changeAnEntry();
        if (c.byIcon) {
            activate(c.accept ? "IC03" : "IC02");
        } else {
            send(c.accept ? FeMsg::Accept : FeMsg::Back);
        }
        // While the question is open the current screen is still tmkickrs; the message box counts
        // as an overlay, not as the current screen.
        EXPECT_EQ(FE_currentscreenname(), c.screen);
        EXPECT_EQ(FE_hasoverlay(), c.asks);
        if (c.asks) {
            EXPECT_NE(topText().find(squeezed(KDLG_text(LangString::AskUndoChanges))), std::string::npos);
        }
        EXPECT_EQ(TMSCR_state().changed, c.changed);
    }
}

// The quit icon asks whether to quit, and leaves the screen and its change as they were.
TEST_F(KickTakerIcons, TheQuitIconAsksFirst) {
    changeAnEntry();
    activate("IC01");
    // Fatal, because without an overlay topText would read the kick takers screen itself.
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_NE(topText().find(squeezed(KDLG_text(LangString::AskQuit))), std::string::npos);
    EXPECT_EQ(FE_result(), FeResult::Running);
    EXPECT_EQ(TMFORM_getroles(), changedRoles);
}

}  // namespace
