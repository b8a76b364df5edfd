// The result debugger: which teams it lists in each game mode, each player's row with his line-up caption, and the
// score as the sum of the goals entered.
#include <gtest/gtest.h>

#include <string>

#include "game/data/database/players.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/result_debugger.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_selection.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Turns a plain string number into the text the program's language table holds for it, so the
// tests compare captions by number and not by wording.
std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct DebuggerRules : FrontEndTest {
    // The screen needs its layout, its registration, a reset match setup and a tournament. The
    // tournament is allocated only when none is current, so one left by an earlier test is reused.
    void SetUp() override {
        addScreen("debugger", debuggerLayout());
        DEBUGGER_register();
        FESETUP_reset();
        FE_setreplayloaded(false);
        if (!TOURN_current()) {
            TOURN_alloc();
        }
    }
    // The game mode is program-wide state that enter() changes, so it is put back to None and
    // cannot carry over into the next test.
    void TearDown() override { OPTIONS_setgamemode(GameMode::None); }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    // The mode and the match made from it are set before the screen opens, because the debugger's
    // sides depend on the mode. A failed ASSERT_EQ here returns from this helper only, not from
    // the calling test.
    void enter(GameMode mode) {
        OPTIONS_setgamemode(mode);
        TEAMSEL_creatematch(false);
        FE_gotoscreen("debugger");
        frames();
        ASSERT_EQ(FE_currentscreenname(), "debugger");
    }
    // As the arrow of that id tells the screen.
    static void arrow(const char* id) { FE_sendscreen(&top(), FeMsg::Changed, FEOBJ_find(top(), id), 0); }
};

TEST_F(DebuggerRules, EachGameModeListsTheTeamsOfItsPair) {
    constexpr struct {
        const char* name;
        GameMode mode;
        TeamId home, away;
    } kCases[] = {
        {"a friendly lists the first pair", GameMode::Friendly, 215, 140},
        {"a target-score match lists the first pair", GameMode::TargetScore, 215, 140},
        {"a demonstration lists the second pair", GameMode::Demonstration, 140, 215},
        {"training lists the second pair's home side alone", GameMode::Training, 140, kNoTeamId},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The second pair is the first with its sides exchanged, and each team keeps its kit: 215
        // has kit 37 and 140 has kit 38. The home team alone therefore tells which pair was
        // listed: 215 for the first, 140 for the second.
        FESETUP_setkit(0, 37);
        FESETUP_setteam(0, 215);
        FESETUP_setkit(1, 38);
        FESETUP_setteam(1, 140);
        FESETUP_setkit2(0, 38);
        FESETUP_setteam2(0, 140);
        FESETUP_setkit2(1, 37);
        FESETUP_setteam2(1, 215);
        enter(c.mode);
        EXPECT_EQ(DEBUGGER_sides()[0].team, c.home);
        EXPECT_EQ(DEBUGGER_sides()[1].team, c.away);
        EXPECT_EQ(FeWidget(FEOBJ_find(top(), "TEM1")).text(), FESETUP_teaminfo(c.home)->fullName.view());
        EXPECT_EQ(FeWidget(FEOBJ_find(top(), "SCR1")).text(), "00");
        // Training has no away side, so its player list must be empty and not hold rows from the
        // case before.
        if (c.away == kNoTeamId) {
            EXPECT_EQ(FeList(top(), "PLY2").count(), 0);
        }
        // The debugger is left between cases, so that the next enter() opens it anew under the
        // next mode.
        FE_gotoscreen("matchsel");
        frames();
    }
}

TEST_F(DebuggerRules, EachPlayerRowShowsHisNameAndPlaceWithNothingEntered) {
    FESETUP_defaultteams();
    enter(GameMode::Friendly);
    const DebugSide& home = DEBUGGER_sides()[0];
    ASSERT_FALSE(home.rows.empty());
    // A side lists at most 17 players, and the list on the screen holds one entry for each row of
    // the model.
    EXPECT_LE(home.rows.size(), 17u);
    const FeList players(top(), "PLY1");
    EXPECT_EQ(players.count(), static_cast<int>(home.rows.size()));
    for (const auto& row : home.rows) {
        EXPECT_EQ(row.goals, 0);
        EXPECT_EQ(row.card, DebugCard::None);
        EXPECT_FALSE(row.injured);
    }
    // The goalkeeper's place comes first on a team sheet.
    const std::string first = players.cellText(0);
    const std::string name(KDDB_getplayer(home.rows[0].player)->name.view());
    EXPECT_EQ(first, name + "-" + said(1007));
}

TEST_F(DebuggerRules, TheScoreIsTheSumOfTheGoalsEntered) {
    FESETUP_defaultteams();
    enter(GameMode::Friendly);
    const FeList players(top(), "PLY1");
    const FeList goals(top(), "GOL1");
    // The two cursors are the input: PLY1's picks the player and GOL1's is the number of goals.
    // Both are set before the arrow message, on which the screen takes them over, so cursor 3 on
    // player 0 gives rows[0].goals == 3.
    players.setCursor(0);
    goals.setCursor(3);
    arrow("AR09");
    players.setCursor(1);
    goals.setCursor(2);
    arrow("AR10");
    frames();
    EXPECT_EQ(DEBUGGER_sides()[0].rows[0].goals, 3);
    EXPECT_EQ(DEBUGGER_sides()[0].rows[1].goals, 2);
    EXPECT_EQ(DEBUGGER_sides()[0].score, 5);
    EXPECT_EQ(FeWidget(FEOBJ_find(top(), "SCR1")).text(), "05");
    EXPECT_EQ(DEBUGGER_sides()[1].score, 0);
    // Stepped back to nought, the first player's goals leave the score.
    players.setCursor(0);
    // The score follows the rows and does not just grow: 3 + 2 = 5 becomes 0 + 2 = 2 once the
    // first player is back at nought, and the two-digit caption goes from 05 to 02.
    goals.setCursor(0);
    arrow("AR09");
    frames();
    EXPECT_EQ(DEBUGGER_sides()[0].rows[0].goals, 0);
    EXPECT_EQ(DEBUGGER_sides()[0].score, 2);
    EXPECT_EQ(FeWidget(FEOBJ_find(top(), "SCR1")).text(), "02");
}

// Goals go back down to none: a player set back to 0 counts nothing towards the score.
TEST_F(DebuggerRules, AScorerSetBackToNoGoalsCountsNone) {
    FESETUP_defaultteams();
    enter(GameMode::Friendly);
    const FeList players(top(), "PLY1");
    const FeList goals(top(), "GOL1");
    players.setCursor(0);
    goals.setCursor(3);
    arrow("AR09");
    // No frame runs between entering 3 and going back to 0, so the second message alone must undo
    // the first. With no other scorer, the score has to return to exactly 0.
    goals.setCursor(0);
    arrow("AR09");
    frames();
    EXPECT_EQ(DEBUGGER_sides()[0].rows[0].goals, 0);
    EXPECT_EQ(DEBUGGER_sides()[0].score, 0);
    EXPECT_EQ(FeWidget(FEOBJ_find(top(), "SCR1")).text(), "00");
}

}  // namespace
