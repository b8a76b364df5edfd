// Choosing the team's kick takers: the starters listed, the two bars of takers, assigning a player in either order,
// the penalty takers kept distinct, and moving between the bars.
#include <gtest/gtest.h>

#include <string>

#include "game/data/database/players.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/formation_data.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_management.h"
#include "game/screens/team/team_selection.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Drives the tmkickrs screen through front end messages and compares three things afterwards: the
// roles from TMFORM_getroles, the text of the two bars, and the pending picks in TMSCR_state.
// SetUp reaches the screen from tmmenu with a mouse click. The nine roles are split over the bars,
// entries 0 to 3 in BARS and 4 to 8 in BRS2. An assignment takes two picks, a row of LST1 and a
// row of a bar, in either order; the first waits in kickListRow or kickBarRow until the second
// arrives.
class KickTakersChoice : public FrontEndTest {
protected:
    void SetUp() override {
        const std::pair<const char*, std::string> screens[] = {
            {"fteam", teamSelectionLayout()}, {"tmmenu", teamMenuLayout()},   {"tmforma", formationLayout()},
            {"tmpositn", positionsLayout()},  {"tmstratg", strategyLayout()}, {"tmstart", lineUpLayout()},
            {"tmkickrs", kickTakersLayout()},
        };
        // The name serves as both folder and file, so "fteam" is written to fteam/fteam.lay. The
        // layouts are in place before the screens are registered and opened.
        for (const auto& [name, layout] : screens) writeText(std::string(name) + "/" + name + ".lay", layout);
        TEAMSEL_register();
        TMSCR_registerscreens();
        FESETUP_reset();
        OPTIONS_setgamemode(GameMode::None);  // the team management of the main menu
        ASSERT_TRUE(KDDB_teamexists(kDefaultHomeTeam));
        FESETUP_setkit(0, TMLIST_findgroup(kDefaultHomeTeam));
        FESETUP_setteam(0, kDefaultHomeTeam);
        FE_gotoscreen("tmmenu");
        frames(3);
        // A fatal failure in SetUp keeps the test body from running, so no test works on the wrong
        // screen.
        ASSERT_EQ(FE_currentscreenname(), "tmmenu");
        ASSERT_GE(TMFORM_playercount(), 7) << "KICK is enabled";
        // The pointer rests on the icon for two frames before the click, and the new screen is
        // given three frames before its name is read.
        moveTo(40, 190);  // KICK
        frames(2);
        click(40, 190);
        frames(3);
        ASSERT_EQ(FE_currentscreenname(), "tmkickrs") << TMSCR_screenname(TeamScreen::KickTakers);
    }

    FEScreen& screen() { return *FE_currentscreen(); }
    FeList list(const char* id) { return FeList(screen(), id); }

    // Setting the cursor alone picks nothing here; the Changed message with parameter 1 makes the
    // row a pick. The tests of moving between the bars send 0 instead.
    void choose(const char* id, int32_t row) {
        list(id).setCursor(row);
        FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), id), 1);
        frames(1);
    }
    // The row of LST1 that shows the player.
    int32_t listRowOf(int32_t player) {
        const FeList players = list("LST1");
        for (int32_t row = 0; row < players.count(); ++row) {
            // TMLIST_currentrow reads the row under the cursor, so the search has to move it. The
            // cursor stays on the row found, or on the last row when -1 is returned; callers check
            // for -1 before using the row.
            players.setCursor(row);
            const PlayListRow* shown = TMLIST_currentrow(*TMSCR_state().controller);
            if (shown != nullptr && shown->player.id == player) return row;
        }
        return -1;
    }
    // Builds the text a bar should show: initial 'J' and name "Smith" give "J.Smith", a zero or
    // blank initial gives the name alone, and an unknown player gives "?".
    static std::string barText(int32_t player) {
        const std::optional<KddbPlayerInfo> info = KDDB_getplayer(PlayerId(player));
        if (!info) return "?";
        std::string text;
        if (info->initial != 0 && info->initial != ' ') text = std::string(1, info->initial) + ".";
        return text + std::string(info->name.view());
    }
    // Row r of BRS2 shows role 4 + r, so its row 2 is entry 6. A failed count leaves only this
    // helper, before any cell is read; the calling test goes on.
    void expectBarsShow(const TakerRoles& roles, const char* when) {
        const FeList first = list("BARS");
        const FeList second = list("BRS2");
        ASSERT_EQ(first.count(), 4) << when;
        ASSERT_EQ(second.count(), 5) << when;
        for (int32_t row = 0; row < 4; ++row) {
            EXPECT_EQ(first.cellText(row), barText(roles[size_t(row)])) << when << ", entry " << row;
        }
        for (int32_t row = 0; row < 5; ++row) {
            EXPECT_EQ(second.cellText(row), barText(roles[size_t(4 + row)])) << when << ", entry " << 4 + row;
        }
    }
    // -1 in both fields means that no pick is waiting. This holds on entry, after a completed
    // assignment and after a refused one.
    void expectNothingChosen(const char* when) {
        EXPECT_EQ(TMSCR_state().kickBarRow, -1) << when;
        EXPECT_EQ(TMSCR_state().kickListRow, -1) << when;
    }
};

TEST_F(KickTakersChoice, TheListHoldsTheStartersAndTheBarsTheNineEntries) {
    EXPECT_EQ(list("LST1").count(), 11) << "only the starting eleven";
    expectBarsShow(TMFORM_getroles(), "on entry");
    expectNothingChosen("on entry");
    EXPECT_FALSE(TMSCR_state().moving);
}

TEST_F(KickTakersChoice, AListRowThenABarRowAssignsTheEntry) {
    TakerRoles roles = TMFORM_getroles();
    // The player picked is the holder of entry 4, a penalty entry, which must not stop him from
    // taking an entry of the first bar as well.
    const int32_t row = listRowOf(roles[4]);
    ASSERT_GE(row, 0);
    choose("LST1", row);
    EXPECT_EQ(TMSCR_state().kickListRow, row);
    choose("BARS", 1);
    roles[1] = roles[4];
    // Comparing the whole array also shows that the other eight entries, his penalty included, are
    // untouched.
    EXPECT_EQ(TMFORM_getroles(), roles) << "entry 1 is now the first penalty taker too";
    expectBarsShow(roles, "after the assignment");
    expectNothingChosen("after the assignment");
}

TEST_F(KickTakersChoice, ABarRowThenAListRowAssignsTheEntry) {
    TakerRoles roles = TMFORM_getroles();
    // The holder of entry 0 is given entry 3 too, so one player may appear twice within the first
    // bar.
    const int32_t row = listRowOf(roles[0]);
    ASSERT_GE(row, 0);
    choose("BARS", 3);
    EXPECT_EQ(TMSCR_state().kickBarRow, 3);
    choose("LST1", row);
    roles[3] = roles[0];
    EXPECT_EQ(TMFORM_getroles(), roles);
    expectBarsShow(roles, "after the assignment");
    expectNothingChosen("after the assignment");
}

TEST_F(KickTakersChoice, APenaltyTakerCannotTakeASecondPenalty) {
    const TakerRoles roles = TMFORM_getroles();
    const int32_t row = listRowOf(roles[4]);
    ASSERT_GE(row, 0);
    choose("LST1", row);
    // The player already holds entry 4, and row 2 of BRS2 is entry 4 + 2 = 6. Entries 4 to 8 must
    // name different players, so the roles stay equal to the unmodified copy.
    choose("BRS2", 2);  // entry 6
    EXPECT_EQ(TMFORM_getroles(), roles) << "refused";
    expectBarsShow(roles, "after the refusal");
    expectNothingChosen("after the refusal");
}

TEST_F(KickTakersChoice, APenaltyTakerCanBeReplacedByAPlayerWhoTakesNone) {
    TakerRoles roles = TMFORM_getroles();
    int32_t other = -1;
    const FeList players = list("LST1");
    // Looks for the first starter who holds none of entries 4 to 8. Five entries can name at most
    // five of the eleven starters, so at least six rows qualify.
    for (int32_t row = 0; row < players.count() && other < 0; ++row) {
        players.setCursor(row);
        const PlayListRow* shown = TMLIST_currentrow(*TMSCR_state().controller);
        ASSERT_NE(shown, nullptr);
        bool takesPenalty = false;
        for (size_t entry = 4; entry < 9; ++entry) takesPenalty = takesPenalty || roles[entry] == shown->player.id;
        if (!takesPenalty) other = row;
    }
    ASSERT_GE(other, 0);
    players.setCursor(other);
    const int32_t player = TMLIST_currentrow(*TMSCR_state().controller)->player.id;
    choose("LST1", other);
    choose("BRS2", 4);  // entry 8
    // Row 4 of BRS2 is entry 4 + 4 = 8, the last one. Its former holder simply loses the penalty.
    roles[8] = player;
    EXPECT_EQ(TMFORM_getroles(), roles);
    expectBarsShow(roles, "after the assignment");
}

TEST_F(KickTakersChoice, MovingPastTheLastRowOfTheFirstBarContinuesInTheSecond) {
    // Row 3 is the last of the four in BARS. Parameter 0 reports a cursor move rather than a pick,
    // and that move passes the focus on.
    list("BARS").setCursor(3);
    FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), "BARS"), 0);
    frames(1);
    EXPECT_TRUE(FeWidget(screen(), "BRS2").focused());
    ASSERT_FALSE(frontEndRecord.sounds.empty());
    EXPECT_EQ(frontEndRecord.sounds.back(), FeSound::Move);

    // The way back: row 0 of BRS2 hands the focus to BARS. It relies on the first half having left
    // the focus in BRS2.
    list("BRS2").setCursor(0);
    FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), "BRS2"), 0);
    frames(1);
    EXPECT_TRUE(FeWidget(screen(), "BARS").focused());
}

TEST_F(KickTakersChoice, MovingWithinABarKeepsTheFocus) {
    // Focus is given to BARS explicitly, so that the later check on BRS2 starts from a known
    // state.
    FeWidget(screen(), "BARS").send(FeMsg::TakeFocus);
    frames(1);
    list("BARS").setCursor(2);
    FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), "BARS"), 0);
    frames(1);
    EXPECT_FALSE(FeWidget(screen(), "BRS2").focused()) << "row 2 is not the last";
}

}  // namespace
