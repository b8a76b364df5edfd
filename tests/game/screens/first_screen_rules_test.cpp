// The first menu screen of the front end: the legal notice when no game is under way, else the screen the
// competition leads to after its match.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/event_log.h"
#include "game/screens/screens.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "tests/support/football_data/screen_change_hook.h"
#include "tests/support/football_data/started_football_data.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr TeamId kOurTeam = 215;  // in the Albrian league

struct FirstScreen : FrontEndTest {
    FirstScreen() {
        INDEV_init();
        CTRL_initports();
        for (const char* name : {"legalscr", "matchsel", "sleastnd", "sflestnd", "estand", "efinstnd", "estdplay",
                                 "efstplay", "scupstnd", "scpfstnd", "scpknoc", "scpfknoc"}) {
            const std::string screen(name);
            writeText(screen + "/" + screen + ".lay", "[Screen]\n" + layoutBackdrop());
        }
        footballDataScreenChange = [](std::string_view screen) { FE_gotoscreen(screen); };
        recordedFrontEnd = {};
    }
    ~FirstScreen() override {
        FE_closeall();
        footballDataScreenChange = nullptr;
        OPTIONS_setgamemode(GameMode::None);
        CTRL_exitports();
        INDEV_exit();
    }
    // The tournament's next match played (or abandoned) as the game plays it, then back to the menus.
    static void afterAMatch(bool abandoned) {
        TOURN_playtonext(*TOURN_current());  // as the screens leave it before the user's first match
        TOURN_startmatch();
        TOURN_free();
        matchlog.score = {2, 1};
        TOURN_alloc();
        TOURN_initstats();
        frontendfirstscreen(abandoned);
    }
    static int playedByUs() {
        const TMCUP& state = *TOURN_current();
        for (int row = 0; row < TOURN_groupsize(state, 0); ++row) {
            const TournTableRow line = TOURN_tablerow(state, 0, row);
            if (line.team == kOurTeam) return line.played;
        }
        return -1;
    }
};

TEST_F(FirstScreen, WithNoGameUnderWayTheLegalNoticeComesFirst) {
    for (const bool abandoned : {false, true}) {
        SCOPED_TRACE(abandoned ? "after an abandoned match" : "after a played match");
        FE_closeall();
        recordedFrontEnd = {};
        OPTIONS_setgamemode(GameMode::None);
        frontendfirstscreen(abandoned);
        EXPECT_FALSE(FE_changespending());
        EXPECT_EQ(FE_currentscreenname(), "legalscr");
        EXPECT_EQ(recordedFrontEnd.screen, "");
    }
}

TEST_F(FirstScreen, InALeagueThePlayedMatchLeadsToItsTable) {
    OPTIONS_setgamemode(GameMode::League);
    ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::AlbriaLeague, {kOurTeam})));
    afterAMatch(false);
    EXPECT_FALSE(FE_changespending());
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
    EXPECT_EQ(playedByUs(), 1);
}

// The abandoned flag reaches the tournament: the fixture is offered again, and no result is booked.
TEST_F(FirstScreen, AnAbandonedMatchIsNotBooked) {
    OPTIONS_setgamemode(GameMode::League);
    ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::AlbriaLeague, {kOurTeam})));
    afterAMatch(true);
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
    EXPECT_EQ(playedByUs(), 0);
}

struct NextScreenRow {
    const char* name;
    GameMode mode;
    TournKind kind;
    StageDisplay stage;  // of the first competition, once back from the match
    bool ends;           // whether that first match leaves the competition finished
    const char* screen;
};

// The first match of each kind of competition. A league and the super league's groups go on for many rounds, and a
// qualifying tie is played home and away, so one match ends none of them. Kingsmere United is in neither knock-out
// cup's 32, so with no club of ours left in it the cup is finished for us at once.
TEST_F(FirstScreen, EachCompetitionLeadsToItsOwnScreen) {
    const NextScreenRow rows[] = {
        {"a national league: its table", GameMode::League, TournKind::AlbriaLeague, StageDisplay::Table, false,
         "sleastnd"},
        {"the super league's groups", GameMode::SuperLeague, TournKind::SuperLeague, StageDisplay::Table, false,
         "estand"},
        {"a cup's qualifying ties", GameMode::Cup, TournKind::ChampionsCup, StageDisplay::Ties, false, "scpknoc"},
        {"a cup's knock-out without us: finished", GameMode::Cup, TournKind::OpenCup, StageDisplay::Bracket, true,
         "scpfknoc"},
        {"a cup's fixed knock-out without us: finished", GameMode::Cup, TournKind::PairedCup, StageDisplay::Bracket,
         true, "scpfknoc"},
    };
    for (const NextScreenRow& row : rows) {
        SCOPED_TRACE(row.name);
        FE_closeall();
        OPTIONS_setgamemode(row.mode);
        ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(row.kind, {kOurTeam})));
        afterAMatch(false);
        ASSERT_EQ(TOURN_kind(*TOURN_current()), row.kind);
        EXPECT_EQ(TOURN_stageformat(*TOURN_current()), row.stage);
        EXPECT_EQ(TOURN_isfinished(*TOURN_current()), row.ends);
        EXPECT_EQ(FE_currentscreenname(), row.screen);
    }
}

TEST_F(FirstScreen, TheDemonstrationStartsTheMovieInsteadOfAScreen) {
    OPTIONS_setgamemode(GameMode::Demonstration);
    ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::Demonstration, {kOurTeam})));
    TOURN_startmatch();
    TOURN_free();
    TOURN_alloc();
    TOURN_initstats();
    frontendfirstscreen(false);
    EXPECT_EQ(recordedFrontEnd.moviesPlayed, 1);
    EXPECT_EQ(recordedFrontEnd.screen, "");
}

TEST_F(FirstScreen, AnyOtherCompetitionGoesBackToTheMatchChoice) {
    OPTIONS_setgamemode(GameMode::Friendly);
    ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::Friendly, {kOurTeam})));
    TOURN_startmatch();
    TOURN_free();
    TOURN_alloc();
    TOURN_initstats();
    frontendfirstscreen(false);
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    EXPECT_EQ(recordedFrontEnd.moviesPlayed, 0);
}

}  // namespace
