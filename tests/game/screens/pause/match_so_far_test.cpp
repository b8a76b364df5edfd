// The pause's record of the match: the clock that its lists print, the scorers' rows with their marks, the figures of
// the statistics screens, and the tie screen's three ways on.
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/present/replay/snapshot.h"
#include "game/screens/pause/pause_screens.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string button(const char* id, float x, float y) {
    return layoutObject(FeType::Button, id, FeRect::sized({x, y}, {40, 20}),
                        "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|" + kClickActivates);
}
std::string list(const char* id, float x) {
    return layoutObject(FeType::List, id, FeRect::sized({x, 100}, {150, 200}),
                        "FONTID=1|FORMAT=\"{%s}\"|NUMITEMSH=1|NUMITEMSV=20|NUMCOLUMNS=1|NUMLINES=20|ITEMHEIGHT=10|"
                        "ITEMWIDTH=150");
}
std::string text(const char* id, float x, float y) {
    return layoutObject(FeType::Text, id, FeRect::sized({x, y}, {80, 16}), "FONTID=1");
}

std::string scorersLayout() {
    std::string layout = "[Screen]\n" + layoutBackdrop() + button("BUT1", 20, 400) + button("BUT2", 80, 400) +
                         button("BUT3", 140, 400) + button("BUT4", 200, 400) + button("UAR1", 600, 100) +
                         button("DAR1", 600, 300);
    for (const char* id : {"TAB1", "TAB2", "TAB3", "TAB4"}) {
        layout += list(id, 10.f + 150.f * static_cast<float>(id[3] - '1'));
    }
    return layout;
}

std::string statisticsLayout() {
    std::string layout = "[Screen]\n" + layoutBackdrop() + button("BUT1", 20, 400) + button("BUT2", 80, 400) +
                         button("BUT3", 140, 400) + button("BUT4", 200, 400);
    for (int n = 1; n <= 10; ++n) {
        layout += text(formattext("TX%02d", n).c_str(), 20.f + 300.f * static_cast<float>((n - 1) / 5),
                       40.f + 20.f * static_cast<float>((n - 1) % 5));
    }
    for (const char* id : {"PER1", "PER2", "PER3"}) {
        layout += text(id, 20.f + 100.f * static_cast<float>(id[3] - '1'), 200);
    }
    return layout;
}

std::string tieLayout() {
    return "[Screen]\n" + layoutBackdrop() + button("PENT", 100, 100) + button("GOLD", 200, 100) +
           button("TIEG", 300, 100);
}

class MatchSoFar : public FrontEndTest {
protected:
    void SetUp() override {
        restart(FeMode::Pause);
        writeText("pmscore/pmscore.lay", scorersLayout());
        writeText("pmboksum/pmboksum.lay", scorersLayout());
        for (const char* name : {"pmfull", "pmhalf", "pmmatch"}) {
            writeText(formattext("%s/%s.lay", name, name), statisticsLayout());
        }
        writeText("pmtie/pmtie.lay", tieLayout());
        for (const char* name : {"pmpausg", "pmpostg"}) {
            addScreen(name, layoutBackdrop());
        }
        startPausedMatch();
        PAUSE_registerscore();
        PAUSE_registerperiod();
        PAUSE_registertie();
    }
    void TearDown() override { endPausedMatch(); }

    FEScreen& go(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        return *FE_currentscreen();
    }
    static std::string cell(const FEScreen& screen, const char* list, int row) {
        return FeList(screen, list).cellText(row);
    }
    static std::string shown(const FEScreen& screen, const char* id) {
        return std::string(FeWidget(screen, id).text());
    }
};

// A logged time is counted from the start of its period and put on the clock of that period: halves of 45 minutes
// from 0:00 and 45:00, periods of extra time of 15 minutes from 90:00 and 105:00.
TEST_F(MatchSoFar, PutsALoggedTimeOnTheClockOfItsPeriod) {
    // Four minutes a half give halves of 240 seconds and extra time of 80; the match is in its last period of extra
    // time, which has run 100 seconds so far.
    matchsettings.halflength = 4;
    setperiodschedule(0, ScheduleKind::FullExtraTimeMatch);
    ASSERT_EQ(ENG_period(0).length, 240);
    ASSERT_EQ(ENG_period(1).length, 240);
    ASSERT_EQ(ENG_period(2).length, 80);
    ASSERT_EQ(ENG_period(3).length, 80);
    const struct {
        const char* name;
        int32_t logged;
        int32_t clock;
        uint32_t period = 3;     // the running period
        uint32_t running = 100;  // and how long it has run
    } cases[] = {
        {"the kick-off", 0, 0},
        {"half-way through the first half", 120, 1350},
        {"eight seconds before half time", 232, 2610},
        {"the first half's end belongs to the second", 240, 2700},
        {"the second half's middle", 360, 4050},
        {"the start of extra time", 480, 5400},
        {"a quarter into extra time", 500, 5625},
        {"the start of its second period", 560, 6300},
        {"half of the running period, by its running length", 610, 6750},
        {"the end of the running period", 660, 7200},
        {"the first second of a second half that has run one", 240, 2700, 1, 1},
        {"a second half that has not run yet has no length, which gives 0", 240, 0, 1, 0},
        // The clock has four periods: the shoot-out after them is read as standing at the end of extra time.
        {"the shoot-out shows the end of extra time", 640, 7200, 4, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchclock.periodindex = c.period;
        matchclock.periodlength = c.running;
        EXPECT_EQ(PAUSE_matchclock(c.logged), c.clock);
    }
}

// The list prints the match clock in minutes and seconds: a goal or booking at the very start of the second period
// reads 45:00.
TEST_F(MatchSoFar, PrintsTheClockInMinutesAndSeconds) {
    matchsettings.halflength = 4;
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    matchclock.periodindex = 1;
    matchclock.periodlength = 240;
    const struct {
        const char* name;
        int16_t logged;
        const char* shown;
    } cases[] = {
        {"the start of the second period", 240, "45:00"},
        {"half-way through the first, with its seconds", 120, "22:30"},
    };
    for (const auto& c : cases) matchlog.goals[matchlog.goalCount++] = {.team = 0, .time = c.logged};
    const FEScreen& screen = go("pmscore");
    for (int row = 0; const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cell(screen, "TAB1", row++), c.shown);
    }
}

// Each goal is a row with its scorer, the side it counts for and its mark: an own goal counts for the other side (the
// home side's own goal, logged as the match logs it, is among the period screens' cases). A shoot-out kick has no time
// and no mark, though it is a penalty, and a missed one (logged as an own goal) is no row.
TEST_F(MatchSoFar, ListsEachGoalWithItsScorerItsSideAndItsMark) {
    const std::string penalty(KDLG_text(static_cast<LangString>(99)));
    const std::string own(KDLG_text(static_cast<LangString>(2620)));
    ASSERT_FALSE(penalty.empty());
    ASSERT_NE(penalty, own);
    matchsnapshot.sides[0].team.fullName.assign("Home Side");
    matchsnapshot.sides[1].team.fullName.assign("Away Side");
    matchsettings.sides[0].players[2].name.assign("Striker");
    matchsettings.sides[1].players[2].name.assign("Winger");
    matchsettings.sides[1].players[2].initial = 'B';
    matchsettings.sides[1].players[3].name.assign("Unlucky");
    matchlog.goals[0] = {.team = 1, .penalty = true, .squadindex = 2, .time = 0};
    matchlog.goals[1] = {.team = 1, .ownGoal = true, .squadindex = 3, .time = 0};
    matchlog.goals[2] = {.team = 0, .ownGoal = true, .shootOut = true, .squadindex = 2, .time = 0};
    matchlog.goals[3] = {.team = 0, .penalty = true, .shootOut = true, .squadindex = 2, .time = 0};
    matchlog.goals[4] = {.team = 0, .squadindex = 2, .time = 0};
    matchlog.goalCount = 5;
    const FEScreen& screen = go("pmscore");
    EXPECT_EQ(FeList(screen, "TAB1").count(), 4);
    const struct {
        const char* name;
        int row;
        const char* time;
        const char* scorer;
        const char* side;
        std::string mark;
    } cases[] = {
        // The player record's name is read as his initial, where he has one, and his surname.
        {"a penalty has its mark", 0, "00:00", "B Winger", "Away Side", penalty},
        {"an own goal of the away side counts for the home side", 1, "00:00", "Unlucky", "Home Side", own},
        {"a shoot-out kick has no time and no mark", 2, "", "Striker", "Home Side", ""},
        {"a plain goal has no mark", 3, "00:00", "Striker", "Home Side", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cell(screen, "TAB1", c.row), c.time);
        EXPECT_EQ(cell(screen, "TAB2", c.row), c.scorer);
        EXPECT_EQ(cell(screen, "TAB3", c.row), c.side);
        EXPECT_EQ(cell(screen, "TAB4", c.row), c.mark);
    }
    matchsnapshot = {};
}

TEST_F(MatchSoFar, ShowsNoRowsWithoutGoalsOrBookings) {
    EXPECT_EQ(FeList(go("pmscore"), "TAB1").count(), 0);
    EXPECT_EQ(FeList(go("pmboksum"), "TAB1").count(), 0);
}

// Shots are those on target, plus the wide ones for the first figure; then corners, offsides and bookings. The
// statistics' counter 7 is the offsides: the match record keeps a word between the bookings and the fouls that this
// record leaves out, so the names, not the positions, say which figure is which.
// Half and full time fill their figures on entering by the same handler, so the match so far stands for all three.
TEST_F(MatchSoFar, ShowsEachSidesFiguresInTheirPlaces) {
    teamattributes[0] = {
        .shotsOnTarget = 3, .saves = 50, .shotswide = 4, .corners = 5, .cards = 6, .fouls = 60, .offsides = 8};
    teamattributes[1] = {
        .shotsOnTarget = 13, .saves = 70, .shotswide = 14, .corners = 15, .cards = 16, .fouls = 80, .offsides = 18};
    const FEScreen& screen = go("pmmatch");
    const struct {
        const char* id;
        const char* value;
    } cases[] = {
        {"TX01", "7"},  {"TX02", "3"},  {"TX03", "5"},  {"TX04", "8"},  {"TX05", "6"},
        {"TX06", "27"}, {"TX07", "13"}, {"TX08", "15"}, {"TX09", "18"}, {"TX10", "16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(shown(screen, c.id), c.value);
    }
}

// The half-time and full-time screens hide the pointer while they show, the match so far does not; none of the three
// offers the button to itself.
TEST_F(MatchSoFar, PeriodScreensHideThePointerAndTheirOwnButton) {
    const struct {
        const char* name;
        bool pointerHidden;
    } cases[] = {{"pmhalf", true}, {"pmfull", true}, {"pmmatch", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FEScreen& screen = go(c.name);
        ASSERT_NE(FE_cursorobject(), nullptr);
        EXPECT_EQ(FeWidget(FE_cursorobject()).shown(), !c.pointerHidden);
        EXPECT_FALSE(FeWidget(screen, "BUT4").shown());
        EXPECT_TRUE(FeWidget(screen, "BUT3").shown());
        go("pmpausg");
        EXPECT_TRUE(FeWidget(FE_cursorobject()).shown()) << "leaving did not show the pointer again";
    }
}

// Penalties and golden goal both go on through the half-time screen, penalties first telling the match; a plain end
// makes the match drawn and over and goes on through full time.
TEST_F(MatchSoFar, TheTieScreenLeadsOnByTheWayChosen) {
    const struct {
        const char* name;
        int x;
        bool penalties;
        const char* next;
        bool over;
    } cases[] = {
        {"penalties", 110, true, "pmhalf", false},
        {"golden goal", 210, false, "pmhalf", false},
        {"a plain end", 310, false, "pmfull", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startPausedMatch();
        enginestate.playstate = PlayState::PeriodOver;
        go("pmtie");
        click(c.x, 110);
        frames(2);
        EXPECT_EQ(pauseHost.penalties, c.penalties);
        EXPECT_EQ(PAUSE_returnscreen(), c.next);
        EXPECT_EQ(std::string(FE_currentscreenname()), c.next);
        EXPECT_EQ(matchclock.matchflags.has(MatchFlag::MatchOver), c.over);
        EXPECT_EQ(enginestate.playstate, c.over ? PlayState::Drawn : PlayState::PeriodOver);
    }
}

}  // namespace
