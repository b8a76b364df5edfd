// Where the stadium screens lead: forward to the controls screen of the game mode, back to the screen that came
// before it, which in a competition depends on how its current stage is shown.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/screens/setup/stadium_screen.h"
#include "tests/support/football_data/started_football_data.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr const char* kStart = "stadtest";

// Registers a bare backdrop under the name of each screen that the two tables expect, so that a
// route has somewhere to land. A new destination in a table needs its name added to this list as
// well.
struct StadiumRoutes : FrontEndTest {
    StadiumRoutes() {
        addScreen(kStart, layoutBackdrop());
        for (const char* name : {"fcontrol", "econtrol", "gcontrol", "tcontrol", "scontrol", "fteam", "gteam", "estand",
                                 "estdplay", "scpknoc", "scupstnd", "sleastnd"}) {
            addScreen(name, layoutBackdrop());
        }
    }
    // The current competition is reached through global calls and not held by the fixture, so it
    // is released here lest the next test start with it.
    ~StadiumRoutes() override { TOURN_free(); }

    // A competition whose current stage is shown in the given way.
    static void competitionShownAs(StageDisplay display) {
        // The back test calls this once for each row that has a display, so the competition of the
        // row before is dropped first.
        TOURN_free();
        // The display is not set directly but comes with the kind of competition: a league for a
        // table, an open cup for a bracket, and the champions cup for what remains, which is ties
        // in these tests.
        const TournKind kind = display == StageDisplay::Table     ? TournKind::AlbriaLeague
                               : display == StageDisplay::Bracket ? TournKind::OpenCup
                                                                  : TournKind::ChampionsCup;
        // A failed ASSERT leaves only this helper and the calling test runs on, but it does keep
        // the next line from reading a competition that was not made.
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(kind, {})));
        ASSERT_EQ(TOURN_stageformat(*TOURN_current()), display) << "the fixture's competition is shown otherwise";
    }

    // The screen reached from the start screen; the start screen itself when nothing happens.
    std::string after(void (*route)()) {
        // Going back to the start screen on each call makes the rows independent: a route that
        // does nothing yields kStart, not the screen that the row before had reached.
        FE_gotoscreen(kStart);
        frames(2);
        route();
        frames(2);
        return std::string(FE_currentscreenname());
    }
};

TEST_F(StadiumRoutes, ForwardGoesToTheControlsOfEachGameMode) {
    const struct {
        const char* name;
        GameMode mode;
        const char* screen;
    } cases[] = {
        {"a friendly", GameMode::Friendly, "fcontrol"},
        {"the super league", GameMode::SuperLeague, "econtrol"},
        {"a target score", GameMode::TargetScore, "gcontrol"},
        {"training", GameMode::Training, "tcontrol"},
        {"a cup of one's own", GameMode::CustomCup, "scontrol"},
        {"a league of one's own", GameMode::CustomLeague, "scontrol"},
        {"a cup", GameMode::Cup, "scontrol"},
        {"a league", GameMode::League, "scontrol"},
        {"a single match goes nowhere", GameMode::SingleMatch, kStart},
        {"the multiplayer mode goes nowhere", GameMode::Multiplayer, kStart},
        {"the demonstration goes nowhere", GameMode::Demonstration, kStart},
    };
    // One competition serves all the rows, so the game mode is the only thing that differs between
    // them.
    competitionShownAs(StageDisplay::Table);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The route takes no arguments, so the mode has to be in the options before after() calls
        // it.
        OPTIONS_setgamemode(c.mode);
        EXPECT_EQ(after(STADSEL_next), c.screen);
    }
}

TEST_F(StadiumRoutes, BackGoesToTheTeamsOrToTheStageAsItIsShown) {
    // The friendly and the target score stand over a bracket and still expect their team screens,
    // so there the mode outweighs the display. A single match shows the reverse: over a bracket it
    // reaches scpknoc, over a table it stays at kStart.
    const struct {
        const char* name;
        GameMode mode;
        std::optional<StageDisplay> shown;  // none: no competition made yet, which shows as a table
        const char* screen;
    } cases[] = {
        {"a friendly, to its teams", GameMode::Friendly, StageDisplay::Bracket, "fteam"},
        {"a target score, to its teams", GameMode::TargetScore, StageDisplay::Bracket, "gteam"},
        {"the super league's table", GameMode::SuperLeague, StageDisplay::Table, "estand"},
        {"the super league's play-offs", GameMode::SuperLeague, StageDisplay::Bracket, "estdplay"},
        {"the super league over ties is not its play-offs", GameMode::SuperLeague, StageDisplay::Ties, "estand"},
        {"a cup's groups", GameMode::Cup, StageDisplay::Table, "scupstnd"},
        {"a cup's knock-out", GameMode::Cup, StageDisplay::Bracket, "scpknoc"},
        {"a cup's ties", GameMode::Cup, StageDisplay::Ties, "scpknoc"},
        {"an own cup's groups", GameMode::CustomCup, StageDisplay::Table, "scupstnd"},
        {"an own cup's knock-out", GameMode::CustomCup, StageDisplay::Bracket, "scpknoc"},
        {"a league's table", GameMode::League, StageDisplay::Table, "sleastnd"},
        {"an own league's table", GameMode::CustomLeague, StageDisplay::Table, "sleastnd"},
        {"a league over ties", GameMode::League, StageDisplay::Ties, "scpknoc"},
        {"a single match over a table goes nowhere", GameMode::SingleMatch, StageDisplay::Table, kStart},
        {"training over a table goes nowhere", GameMode::Training, StageDisplay::Table, kStart},
        {"a single match over a knock-out", GameMode::SingleMatch, StageDisplay::Bracket, "scpknoc"},
        {"an own cup before its competition is made", GameMode::CustomCup, std::nullopt, "scupstnd"},
        {"the super league before its competition is made", GameMode::SuperLeague, std::nullopt, "estand"},
    };
    // Mode and competition are set separately and need not agree. The super league over ties runs
    // on a champions cup, yet expects estand, because the mode is still SuperLeague and the
    // display is not a bracket.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shown) {
            competitionShownAs(*c.shown);
        } else {
            // Allocating without creating leaves a competition that has not been described yet.
            // The expected screens are those of the table rows: scupstnd for an own cup, estand
            // for the super league.
            TOURN_free();
            TOURN_alloc();
        }
        OPTIONS_setgamemode(c.mode);
        EXPECT_EQ(after(STADSEL_back), c.screen);
    }
}

}  // namespace
