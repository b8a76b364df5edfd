/*
 * Drives the result debugger through its own widgets and checks what reaches the match data. The
 * fixture starts a friendly between the two set-up teams and opens the screen on it. Tests then
 * set a list's cursor and send the arrow's message, as a click would. One test leaves through the
 * screen's button and reads the score and player records; the other calls the apply step directly,
 * once per card.
 */
#include "game/screens/editor/result_debugger.h"

#include <tuple>

#include "game/data/options.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/event_log.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct ResultDebugger : FrontEndTest {
    ~ResultDebugger() override {
        // Reverse of the constructor's order: the ports go before the devices that were set up
        // ahead of them.
        CTRL_exitports();
        INDEV_exit();
    }
    // The screen is opened last, once its layout is written and registered and a match between the
    // two teams has started.
    ResultDebugger() {
        INDEV_init();
        CTRL_initports();
        writeText("debugger/debugger.lay", "[Screen]\n" + debuggerLayout());
        addScreen("matchsel", layoutBackdrop());
        DEBUGGER_register();
        FESETUP_defaultteams();
        OPTIONS_setgamemode(GameMode::Friendly);
        TOURN_create(*TOURN_current(), describeTournament(TournKind::Friendly, {FESETUP_team(0), FESETUP_team(1)}));
        TOURN_startmatch();
        FE_gotoscreen("debugger");
        frames();
    }
    static FEScreen& screen() { return *FE_currentscreen(); }
    void send(FeMsg kind, FeName sender) {
        FE_sendscreen(&screen(), kind, FEOBJ_find(screen(), sender));
        frames();
    }
    // The cursor is moved before the message goes out, because the arrow's handler works from the
    // row the list then shows. Goals, injury and card entries go to the player last chosen in that
    // side's player list.
    void choose(FeName list, int32_t row, FeName arrow) {
        FeList(screen(), list).setCursor(row);
        send(FeMsg::Changed, arrow);
    }
};

TEST_F(ResultDebugger, BooksTheEnteredGoalsAndCardsAndMovesOn) {
    ASSERT_GE(DEBUGGER_sides()[0].rows.size(), 11u);
    EXPECT_EQ(FeList(screen(), "GOL1").count(), 20) << "none to nineteen goals";
    choose("PLY1", 0, "AR01");
    choose("GOL1", 3, "AR09");
    choose("INJ1", 1, "AR05");
    choose("PLY1", 1, "AR02");
    choose("GOL1", 2, "AR10");
    // The enumerator serves as the row number, so the card list must keep the order of DebugCard.
    choose("CRD1", static_cast<int32_t>(DebugCard::YellowAndRed), "AR13");
    choose("PLY2", 0, "AR03");
    choose("GOL2", 1, "AR11");
    // Goals add up over the side's players: 3 for row 0 and 2 for row 1 give 5, shown with two
    // digits.
    EXPECT_EQ(FeWidget(screen(), "SCR1").text(), "05");
    EXPECT_EQ(FeWidget(screen(), "SCR2").text(), "01");

    // Copied while the screen is still open, since the button leaves it. A row's place in the list
    // need not be its place in the squad, so squadIndex finds the record.
    const DebugPlayerRow booked = DEBUGGER_sides()[0].rows[1];
    const DebugPlayerRow hurt = DEBUGGER_sides()[0].rows[0];
    send(FeMsg::Activated, "BTN1");
    frames();
    EXPECT_EQ(matchlog.score[0], 5u);
    EXPECT_EQ(matchlog.score[1], 1u);
    const PlayerAttributes& record = teamattributes[0].players[booked.squadIndex];
    EXPECT_EQ(record.goalstat, 2);
    EXPECT_TRUE(record.attrflags.has(AttrFlag::Booked) && record.attrflags.has(AttrFlag::RedCard));
    EXPECT_FALSE(record.attrflags.has(AttrFlag::Unpunished) || record.attrflags.has(AttrFlag::Injured));
    EXPECT_TRUE(teamattributes[0].players[hurt.squadIndex].attrflags.has(AttrFlag::Injured));
    EXPECT_EQ(recordedFrontEnd.screen, "matchsel") << "a friendly goes back to the main menu";
}

// Each card sets its own flags in the player's record, and none that an earlier entry left there.
TEST_F(ResultDebugger, EachCardSetsItsOwnFlags) {
    struct Case {
        DebugCard card;
        bool booked, secondBooking, red;
    };
    // The order matters: None follows YellowAndRed and Red follows TwoYellows, so flags left by
    // the earlier card would fail the next case.
    for (const Case& c : {Case{DebugCard::YellowAndRed, true, false, true}, Case{DebugCard::None, false, false, false},
                          Case{DebugCard::Yellow, true, false, false}, Case{DebugCard::TwoYellows, true, true, false},
                          Case{DebugCard::Red, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.card));
        FE_gotoscreen("debugger");
        frames();
        choose("PLY1", 0, "AR01");
        choose("CRD1", static_cast<int32_t>(c.card), "AR13");
        const DebugPlayerRow row = DEBUGGER_sides()[0].rows[0];
        DEBUGGER_apply();
        const Flags<AttrFlag>& flags = teamattributes[0].players[row.squadIndex].attrflags;
        EXPECT_EQ(
            std::tuple(flags.has(AttrFlag::Booked), flags.has(AttrFlag::Unpunished), flags.has(AttrFlag::RedCard)),
            std::tuple(c.booked, c.secondBooking, c.red));
    }
}

}  // namespace
