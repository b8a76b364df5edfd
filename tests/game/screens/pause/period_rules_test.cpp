// The statistics, scorers, bookings and half-time screens of a paused match, driven through their own handlers on
// small layouts, with what they show worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/present/replay/snapshot.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Builds small text, button and list layouts, opens the period screens of a paused match on them
// and reads back what the widgets show. The fixture starts the match, halfTime() stops the engine
// so that the pause opens its half-time screen, and show() moves on to the screen under test. The
// tests fill the shared possession times, event log and match snapshot before opening the screen
// that shows them. Reads go through the current screen, so frames have to run between a change of
// screen and a check.
std::string texts(std::initializer_list<std::string_view> ids) {
    std::string layout;
    int y = 0;
    for (const std::string_view id : ids) {
        layout += layoutObject(FeType::Text, id, {300, float(y), 620, float(y + 12)});
        y += 12;
    }
    return layout;
}

// Clicks go by coordinates, so the 80 by 24 size matters: the down arrow placed at (40, 80) has
// its middle at (80, 92).
std::string button(std::string_view id, int x, int y) {
    return layoutObject(FeType::Button, id, {float(x), float(y), float(x + 80), float(y + 24)},
                        "TEXTID=2001|" + kClickActivates);
}

void addPeriodScreens() {
    const std::string figures = texts({"TMHM", "TMAW", "TX01", "TX02", "TX03", "TX04", "TX05", "TX06", "TX07", "TX08",
                                       "TX09", "TX10", "PER1", "PER2", "PER3"});
    for (const std::string name : {"pmhalf", "pmfull", "pmmatch"})
        RunningFrontEnd::addScreen(name, layoutBackdrop() + figures + button("BUT1", 40, 400));
    for (const std::string name : {"pmpausg", "pmpostg"})
        RunningFrontEnd::addScreen(name, layoutBackdrop() + button("RESM", 40, 40));
    RunningFrontEnd::writeArt("global/cards.fsh",
                              plainShapeFile({{"YCRD", 12, 12, 0xFFFF00}, {"RCRD", 12, 12, 0xFF0000}}));
    std::string lists = layoutBackdrop() + button("UAR1", 40, 40) + button("DAR1", 40, 80);
    // List n starts at x = 60 + 100n, so TAB1 covers 160 to 240. The height of 72 holds three rows
    // of 24, on which the scrolling test relies.
    for (int list = 1; list <= 4; ++list) {
        lists += layoutObject(FeType::List, formattext("TAB%d", list),
                              {float(60 + 100 * list), 100, float(140 + 100 * list), 172},
                              "NUMITEMSH=1|NUMITEMSV=99|NUMCOLUMNS=1|NUMLINES=3|ITEMWIDTH=80|ITEMHEIGHT=24|FONTID=1|"
                              "FORMAT=\"w80 al{%s}\"");
    }
    // Every icon starts as the yellow card, so a red one seen in a test must have been set by the
    // screen.
    for (int card = 1; card <= 9; ++card) {
        lists +=
            layoutObject(FeType::Picture, formattext("CRD%d", card),
                         {600, float(12 * card), 612, float(12 * card + 12)}, "FNAME=cards.fsh|SHAPEID=YCRD|LOADALL=1");
    }
    RunningFrontEnd::addScreen("pmboksum", lists);
    RunningFrontEnd::addScreen("pmscore", lists);
}

struct PeriodScreens : FrontEndTest {
    PeriodScreens() {
        restart(FeMode::Pause);
        addPeriodScreens();
        registerPauseScreens();
        startPausedMatch();
    }
    ~PeriodScreens() override { endPausedMatch(); }

    // Half time of a friendly: the engine has stopped and the pause shows the half-time figures.
    void halfTime() {
        // The state and the flag are set before the event is raised, so that its handling finds
        // the period already over; two frames then let the screen open.
        enginestate.playstate = PlayState::PeriodOver;
        matchclock.matchflags.set(MatchFlag::Stopped);
        EVT_raise(MatchEvent::EngineStops);
        frames(2);
        ASSERT_EQ(top(), "pmhalf");
    }

    void show(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(top(), name);
    }

    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static std::string_view shown(std::string_view id) { return FeWidget(*FE_currentscreen(), id).text(); }
};

TEST_F(PeriodScreens, HalfTimeMovesOnToThePauseMenuOnlyAfterItsDeadline) {
    constexpr uint32_t kDeadline = 10000;  // front-end ticks after the screen opens
    halfTime();
    const uint32_t seen = FE_ticks();  // the screen opened within the last two frames
    while (FE_ticks() + kFeTicksPerFrame <= seen - 2 * kFeTicksPerFrame + kDeadline) frames(1);
    // The screen may have opened up to two frames before `seen`, so the earliest deadline is
    // `seen` less two frames plus 10000. The loop above stops when one more frame would pass that,
    // and the next one runs beyond the latest possible deadline.
    EXPECT_EQ(top(), "pmhalf") << "still before the deadline";
    while (FE_ticks() <= seen + kDeadline + 2 * kFeTicksPerFrame) frames(1);
    frames(2);
    EXPECT_EQ(top(), "pmpausg");
    EXPECT_EQ(PAUSE_returnscreen(), "pmpausg");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
}

TEST_F(PeriodScreens, TheMatchSoFarNeverMovesOnByItself) {
    halfTime();
    show("pmmatch");
    const uint32_t seen = FE_ticks();
    while (FE_ticks() <= seen + 10000 + 10 * kFeTicksPerFrame) frames(1);
    EXPECT_EQ(top(), "pmmatch");
}

TEST_F(PeriodScreens, TheBallsThirdsAreSharedOutWithTheRemainderInTheMiddle) {
    struct {
        const char* name;
        PossessionTimes home, away;
        std::string_view first, middle, last;
    } const cases[] = {
        {"no time in any third", {}, {}, "0%", "100%", "0%"},
        // Home's third: the away side attacking and the home side in its own; the away third the other way round.
        {"each third counted from both sides", {1, 1, 1}, {2, 0, 0}, "60%", "20%", "20%"},
        {"no ball in the away third", {0, 1, 1}, {0, 0, 0}, "50%", "50%", "0%"},
        {"the rounding remainder goes to the middle", {1, 0, 0}, {1, 1, 0}, "33%", "34%", "33%"},
    };
    halfTime();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A side's times are its attacking, middle and own third, in that order. In the second
        // case they total 5: home's third gets 1 from home and 2 from the away attack, so 3 / 5 =
        // 60%, and the away third gets 1 / 5 = 20%. The middle takes what is left of 100: 33% and
        // 33% leave 34%, and no time at all leaves 100%.
        teamattributes[0].possession = c.home;
        teamattributes[1].possession = c.away;
        show("pmmatch");
        EXPECT_EQ(shown("PER1"), c.first);
        EXPECT_EQ(shown("PER2"), c.middle);
        EXPECT_EQ(shown("PER3"), c.last);
        // Going to another screen makes the next show() open "pmmatch" afresh, with the next
        // case's times.
        FE_gotoscreen("pmhalf");
        frames(2);
    }
}

TEST_F(PeriodScreens, TheBookingsShowACardIconForEachBookingAndNoMore) {
    EVLOG_card(0, 4, false, 30);
    EVLOG_card(1, 6, true, 60);
    EVLOG_card(0, 2, false, 90);
    ASSERT_EQ(matchlog.cardCount, 3u);
    halfTime();
    show("pmboksum");
    const char* const icons[] = {"YCRD", "RCRD", "YCRD"};
    for (int card = 1; card <= 9; ++card) {
        SCOPED_TRACE(card);
        const FePicture icon(*FE_currentscreen(), formattext("CRD%d", card));
        EXPECT_EQ(icon.shown(), card <= 3);
        if (card <= 3) {
            EXPECT_EQ(icon.shapeId(), FEOBJ_makeid(icons[card - 1]));
        }
    }
    for (const char* column : {"TAB1", "TAB2", "TAB3"}) {
        EXPECT_EQ(FeList(*FE_currentscreen(), column).count(), 3) << column << ": each booking has its row";
    }
}

// Scrolled down, the icons follow the rows shown: the first icon is the card of the top row, and icons past the last
// booking are hidden.
TEST_F(PeriodScreens, TheCardIconsFollowTheBookingsScrolledTo) {
    // Eleven bookings exceed both the three visible rows and the nine icons. Icons that ignored
    // the scrolling would start with the red card of booking 0, and all nine would be shown.
    constexpr int kBookings = 11;
    for (int booking = 0; booking < kBookings; ++booking) {
        // Red cards at the first booking and at the tenth (row 9).
        // Out-field places 1 to 10 in turn: a side has 11 places on the pitch, 0 to 10.
        EVLOG_card(booking % 2, booking % 10 + 1, booking == 0 || booking == 9, 30 * (booking + 1));
    }
    halfTime();
    show("pmboksum");
    const FEScreen& screen = *FE_currentscreen();
    FeList(screen, "TAB1").setCursor(kBookings - 1);
    ASSERT_EQ(FeList(screen, "TAB1").firstRow(), 8) << "three rows shown, the last at the bottom";
    // The list is already at its end, so the arrow brings in no further row and rows 8 to 10 stay
    // in view.
    click(80, 92);  // the down arrow
    frames(2);
    const char* const icons[] = {"YCRD", "RCRD", "YCRD"};  // rows 8, 9 and 10
    for (int card = 1; card <= 9; ++card) {
        SCOPED_TRACE(card);
        const FePicture icon(screen, formattext("CRD%d", card));
        EXPECT_EQ(icon.shown(), card <= 3);
        if (card <= 3) {
            EXPECT_EQ(icon.shapeId(), FEOBJ_makeid(icons[card - 1]));
        }
    }
}

TEST_F(PeriodScreens, AnOwnGoalIsCreditedToTheOtherSideWithItsMark) {
    matchsnapshot.sides[0].team.fullName.assign("Harbour");
    matchsnapshot.sides[1].team.fullName.assign("Valley");
    // The third argument marks an own goal and the fourth a penalty. Both goals count for side 1,
    // so both rows read "Valley" and the marks tell them apart.
    EVLOG_goal(0, 3, true, false, 60);
    EVLOG_goal(1, 9, false, true, 120);
    halfTime();
    show("pmscore");
    const FeList sides(*FE_currentscreen(), "TAB3");
    const FeList marks(*FE_currentscreen(), "TAB4");
    ASSERT_EQ(sides.count(), 2);
    EXPECT_EQ(sides.cellText(0), "Valley") << "an own goal of the home side counts for the away side";
    EXPECT_EQ(marks.cellText(0), KDLG_text(LangString::OwnGoalMark));
    EXPECT_EQ(sides.cellText(1), "Valley");
    EXPECT_EQ(marks.cellText(1), KDLG_text(LangString::PenaltyMark));
    // The snapshot outlives the test, so the names are cleared for the tests that follow.
    matchsnapshot = {};
}

}  // namespace
