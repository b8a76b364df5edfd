// Where the half-time, full-time, scorers, bookings and shoot-out set-up screens of a paused match lead, button by
// button, and where the way on from the period screens goes in each state of the match, worked out from the rules.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string button(std::string_view id, int x, int y) {
    return layoutObject(FeType::Button, id, {float(x), float(y), float(x + 80), float(y + 24)},
                        "TEXTID=2001|" + kClickActivates);
}

std::string buttons() {
    return button("BUT1", 40, 400) + button("BUT2", 140, 400) + button("BUT3", 240, 400) + button("BUT4", 340, 400);
}

std::string list(std::string_view id, float x) {
    return layoutObject(FeType::List, id, {x, 100, x + 80, 172},
                        "NUMITEMSH=1|NUMITEMSV=99|NUMCOLUMNS=1|NUMLINES=3|ITEMWIDTH=80|ITEMHEIGHT=24|FONTID=1|"
                        "FORMAT=\"w80 al{%s}\"");
}

void addScreens() {
    for (const std::string name : {"pmhalf", "pmfull", "pmmatch"}) {
        RunningFrontEnd::addScreen(name, layoutBackdrop() + buttons());
    }
    RunningFrontEnd::writeArt("global/cards.fsh",
                              plainShapeFile({{"YCRD", 12, 12, 0xFFFF00}, {"RCRD", 12, 12, 0xFF0000}}));
    std::string lists = layoutBackdrop() + button("UAR1", 40, 40) + button("DAR1", 40, 80) + buttons();
    for (int n = 1; n <= 4; ++n) lists += list(formattext("TAB%d", n), float(60 + 100 * n));
    for (int card = 1; card <= 9; ++card) {
        lists +=
            layoutObject(FeType::Picture, formattext("CRD%d", card),
                         {600, float(12 * card), 612, float(12 * card + 12)}, "FNAME=cards.fsh|SHAPEID=YCRD|LOADALL=1");
    }
    RunningFrontEnd::addScreen("pmscore", lists);
    RunningFrontEnd::addScreen("pmboksum", lists);
    RunningFrontEnd::addScreen(
        "pmgold", layoutBackdrop() + list("LIN2", 200) + button("RAR1", 300, 40) + button("LAR1", 100, 40) + buttons());
    for (const std::string name : {"pmpausg", "pmpostg", "pmover2", "pmover1"}) {
        RunningFrontEnd::addScreen(name, layoutBackdrop() + button("BTN1", 40, 40) + button("BTN2", 140, 40));
    }
}

struct PeriodButtons : FrontEndTest {
    PeriodButtons() {
        restart(FeMode::Pause);
        addScreens();
        registerPauseScreens();
        // The options screen itself wants a whole match behind it; here it only has to be reached.
        addScreen("pmoption", layoutBackdrop());
        startPausedMatch();
    }
    ~PeriodButtons() override {
        FE_closeall();
        endPausedMatch();
    }

    // The match's own pause (half time and the like) or one that the user asked for, on the named screen.
    void open(std::string_view name, bool userPause) {
        if (PAUSE_ispaused() != PauseState::None) {
            PAUSE_leave();
            frames(2);
        }
        ASSERT_TRUE(userPause ? PAUSE_request(PauseReason::ReplayFile) : PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        PAUSE_setreturnscreen("pmpausg");
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(top(), name);
    }
    void activate(std::string_view id) {
        FEObject* object = FEOBJ_find(*FE_currentscreen(), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(FE_currentscreen(), FeMsg::Activated, object);
        frames(2);
    }
    void answer(PauseQuestion question, FeAnswer reply) {
        FE_sendscreen(FE_currentscreen(), FeMsg::Answer, static_cast<int32_t>(question), reply);
        frames(2);
    }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
};

// The way on from the period screens: after full time always to the post-match menu; otherwise the play state decides,
// and in any state it does not name the pause goes back, which ends a pause that the user asked for.
TEST_F(PeriodButtons, TheWayOnDependsOnFullTimeAndThePlayState) {
    struct {
        const char* name;
        PlayState state;
        bool fullTime;
        std::string_view next;  // empty: the user's pause has ended
    } const cases[] = {
        {"kick-off ceremony", PlayState::KickOffCeremony, false, "pmpausg"},
        {"period over and the match goes on", PlayState::PeriodOver, false, "pmpausg"},
        {"drawn", PlayState::Drawn, false, "pmpostg"},
        {"won", PlayState::Won, false, "pmpostg"},
        {"won by a rule", PlayState::WonByRule, false, "pmpostg"},
        {"the teams assemble", PlayState::Assembly, false, "pmpostg"},
        {"a goal is not among the named states", PlayState::Goal, false, ""},
        {"just below the ceremony", PlayState::Offence, false, ""},
        {"just past the assembly", PlayState::BetweenKicks, false, ""},
        {"in play", PlayState::InPlay, false, ""},
        {"full time wins over a ceremony", PlayState::KickOffCeremony, true, "pmpostg"},
        {"full time wins over play", PlayState::InPlay, true, "pmpostg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("pmmatch", true);
        enginestate.playstate = c.state;
        matchclock.matchflags.assign(MatchFlag::MatchOver, c.fullTime);
        PAUSE_continue();
        frames(2);
        if (c.next.empty()) {
            EXPECT_EQ(PAUSE_ispaused(), PauseState::None) << "the user's pause ends";
            EXPECT_EQ(PAUSE_returnscreen(), "pmpausg");
        } else {
            EXPECT_EQ(top(), c.next);
            EXPECT_EQ(PAUSE_returnscreen(), c.next);
            EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
        }
        if (PAUSE_ispaused() != PauseState::None) {
            PAUSE_leave();
        }
        frames(2);
        matchclock.matchflags.clear(MatchFlag::MatchOver);
    }
}

// In the match's own pause the states it does not name go back to the pause menu through the return screen.
TEST_F(PeriodButtons, InTheMatchsOwnPauseAnUnnamedStateGoesBackToThePauseMenu) {
    open("pmhalf", false);
    PAUSE_setreturnscreen("pmpostg");  // the way on sets the pause menu as the return screen before it goes back
    enginestate.playstate = PlayState::Goal;
    PAUSE_continue();
    frames(2);
    EXPECT_EQ(top(), "pmpausg");
    EXPECT_EQ(PAUSE_returnscreen(), "pmpausg");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
}

// Full time moves on by itself as half time does, once the front end's clock passes 10000 ticks after the screen
// opened; after full time the way on is the post-match menu.
TEST_F(PeriodButtons, FullTimeMovesOnToThePostMatchMenuAfterItsDeadline) {
    constexpr uint32_t kDeadline = 10000;
    matchclock.matchflags.set(MatchFlag::MatchOver);
    enginestate.playstate = PlayState::Won;
    const uint32_t before = FE_ticks();
    open("pmfull", false);
    while (FE_ticks() + 2 * kFeTicksPerFrame < before + kDeadline) frames(1);
    EXPECT_EQ(top(), "pmfull") << "still before the deadline";
    while (FE_ticks() <= before + kDeadline + 4 * kFeTicksPerFrame) frames(1);
    frames(2);
    EXPECT_EQ(top(), "pmpostg");
    EXPECT_EQ(PAUSE_returnscreen(), "pmpostg");
}

// A pointer release anywhere on half time or full time goes on at once; the match so far stays.
TEST_F(PeriodButtons, APointerReleaseGoesOnFromTheHalfAndFullTimeScreens) {
    struct {
        std::string_view screen, next;
    } const cases[] = {{"pmhalf", "pmpausg"}, {"pmfull", "pmpausg"}, {"pmmatch", "pmmatch"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        enginestate.playstate = PlayState::PeriodOver;
        open(c.screen, false);
        click(600, 300);  // on no object
        frames(2);
        EXPECT_EQ(top(), c.next);
    }
}

// The cancel key: on the scorers and bookings it opens the pause menu, even in a pause that the user asked for; on
// the period screens it goes on, as accept does.
TEST_F(PeriodButtons, TheCancelAndAcceptKeysOnTheStatisticsScreens) {
    struct {
        const char* name;
        std::string_view screen;
        const char* key;  // not empty: typed key 1, the cancel key; empty: the accept button
        std::string_view next;
    } const cases[] = {
        {"cancel on the scorers", "pmscore", "cancel", "pmpausg"},
        {"cancel on the bookings", "pmboksum", "cancel", "pmpausg"},
        {"cancel on half time", "pmhalf", "cancel", "pmpostg"},
        {"cancel on the match so far", "pmmatch", "cancel", "pmpostg"},
        {"accept on full time", "pmfull", "", "pmpostg"},
        {"accept on the match so far", "pmmatch", "", "pmpostg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = PlayState::Won;  // the way on leads to the post-match menu
        open(c.screen, true);
        if (*c.key != 0) {
            const FeMessage cancel{FeMsg::FunctionKey, {}, 1};
            ASSERT_TRUE(PAUSE_iscancelkey(cancel)) << "set-up: typed key 1 is the cancel key";
            FE_sendscreen(FE_currentscreen(), cancel.kind, cancel.data, cancel.param);
        } else {
            FE_sendscreen(FE_currentscreen(), FeMsg::Accept);
        }
        frames(2);
        EXPECT_EQ(top(), c.next);
        EXPECT_NE(PAUSE_ispaused(), PauseState::None) << "the pause goes on";
    }
}

// The four buttons of the statistics family, on each screen that has them.
TEST_F(PeriodButtons, TheButtonsOfTheStatisticsScreensLeadToTheirScreens) {
    struct {
        const char* name;
        std::string_view screen;
        std::string_view button;
        std::string_view next;
    } const cases[] = {
        {"half time to the bookings", "pmhalf", "BUT2", "pmboksum"},
        {"half time to the scorers", "pmhalf", "BUT3", "pmscore"},
        {"half time to the match so far", "pmhalf", "BUT4", "pmmatch"},
        {"full time to the bookings", "pmfull", "BUT2", "pmboksum"},
        {"match so far to the scorers", "pmmatch", "BUT3", "pmscore"},
        {"scorers to the bookings", "pmscore", "BUT2", "pmboksum"},
        {"scorers to the match so far", "pmscore", "BUT4", "pmmatch"},
        {"bookings to the scorers", "pmboksum", "BUT3", "pmscore"},
        {"bookings to the match so far", "pmboksum", "BUT4", "pmmatch"},
        {"back from half time", "pmhalf", "BUT1", "pmpausg"},
        {"back from full time", "pmfull", "BUT1", "pmpausg"},
        {"back from the match so far", "pmmatch", "BUT1", "pmpausg"},
        {"back from the scorers", "pmscore", "BUT1", "pmpausg"},
        {"back from the bookings", "pmboksum", "BUT1", "pmpausg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.screen, false);
        activate(c.button);
        EXPECT_EQ(top(), c.next);
        EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
        PAUSE_leave();
        frames(2);
    }
}

// Back on these screens ends a pause that the user asked for.
TEST_F(PeriodButtons, BackInAUsersPauseEndsIt) {
    for (const std::string_view screen : {"pmscore", "pmboksum", "pmmatch"}) {
        SCOPED_TRACE(screen);
        open(screen, true);
        activate("BUT1");
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    }
}

// The scorers screen hides its own button, the bookings screen its own.
TEST_F(PeriodButtons, EachListScreenHidesTheButtonToItself) {
    open("pmscore", false);
    EXPECT_FALSE(FeWidget(*FE_currentscreen(), "BUT3").shown());
    EXPECT_TRUE(FeWidget(*FE_currentscreen(), "BUT2").shown());
    PAUSE_leave();
    frames(2);
    open("pmboksum", false);
    EXPECT_FALSE(FeWidget(*FE_currentscreen(), "BUT2").shown());
    EXPECT_TRUE(FeWidget(*FE_currentscreen(), "BUT3").shown());
}

// The bookings screen's nine card icons: one for each booking, in the booking's colour; the rest hidden.
TEST_F(PeriodButtons, TheCardIconsShowEachBookingsColour) {
    struct {
        const char* name;
        std::vector<bool> reds;  // the bookings, in order
    } const cases[] = {
        {"no booking", {}},
        {"a yellow, a red and a yellow", {false, true, false}},
        {"eight", {true, false, false, false, false, false, false, true}},
        {"nine", {false, false, false, false, false, false, false, false, true}},
        {"more than nine", {true, true, true, true, true, true, true, true, true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchlog = {};
        for (size_t n = 0; n < c.reds.size(); ++n) {
            matchlog.cards[n] = {.team = static_cast<uint8_t>(n % 2),
                                 .sendsOff = c.reds[n],
                                 .squadindex = 1,
                                 .time = static_cast<int16_t>(60 * n)};
        }
        matchlog.cardCount = static_cast<uint32_t>(c.reds.size());
        open("pmboksum", false);
        frames(2);
        for (int icon = 0; icon < 9; ++icon) {
            SCOPED_TRACE(icon);
            const FePicture card(*FE_currentscreen(), formattext("CRD%d", icon + 1));
            const bool booked = static_cast<size_t>(icon) < c.reds.size();
            EXPECT_EQ(card.shown(), booked);
            if (booked) {
                EXPECT_EQ(colourAt(606, 12 * (icon + 1) + 6) & 0xFFFFFF, c.reds[icon] ? 0xFF0000u : 0xFFFF00u);
            }
        }
        PAUSE_leave();
        frames(2);
    }
}

TEST_F(PeriodButtons, TheShootOutSetUpOffersOneToTenKicksWithOneChosen) {
    open("pmgold", false);
    const FeList kicks(*FE_currentscreen(), "LIN2");
    ASSERT_EQ(kicks.count(), 10);
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(kicks.cellText(row), formattext("%d", row + 1)) << row;
    }
    EXPECT_EQ(kicks.cursor(), 0);
}

// The chosen row's text is the number of kicks that the match is given; starting leaves the pause.
TEST_F(PeriodButtons, StartingTheShootOutHandsTheChosenCountToTheMatch) {
    struct {
        const char* name;
        int row;
        uint32_t kicks;
    } const cases[] = {
        {"the first row", 0, 1},
        {"a middle row", 4, 5},
        {"the last row", 9, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.targetscore = 0;
        open("pmgold", false);
        FeList(*FE_currentscreen(), "LIN2").setCursor(c.row);
        activate("BUT2");
        EXPECT_EQ(matchsettings.targetscore, c.kicks);
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
        EXPECT_EQ(pauseHost.result, HostResult::None) << "the match goes on to its kicks";
    }
}

TEST_F(PeriodButtons, ThePlainEndOnTheShootOutSetUpEndsTheMatch) {
    open("pmgold", false);
    activate("BUT3");
    EXPECT_EQ(pauseHost.result, HostResult::End);
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
}

TEST_F(PeriodButtons, TheOptionsButtonOnTheShootOutSetUpGoesToTheOptions) {
    open("pmgold", false);
    activate("BUT4");
    EXPECT_EQ(top(), "pmoption");
    EXPECT_EQ(pauseHost.result, HostResult::None);
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
}

// Quitting asks first, in the pause's question box; only a yes ends the match.
TEST_F(PeriodButtons, QuittingFromTheShootOutSetUpAsksFirst) {
    open("pmgold", false);
    activate("BUT1");
    EXPECT_EQ(top(), "pmover2");
    EXPECT_EQ(pauseHost.result, HostResult::None) << "nothing ends before the answer";
    FE_closeall();
    frames(1);
    open("pmgold", false);
    answer(PauseQuestion::QuitMatch, FeAnswer::No);
    EXPECT_EQ(pauseHost.result, HostResult::None);
    answer(PauseQuestion::QuitMatch, FeAnswer::Yes);
    EXPECT_EQ(pauseHost.result, HostResult::End);
}

}  // namespace
