// Where forward leads from a cup's group table: the next match while a stage is being played; once a stage has
// ended, the next group stage, the knock-out, or the end for a player whose teams are all out.
#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

struct StandingsNextStep : CompetitionScreensTest {
    // A cup of the kind in which a player controls one of its teams, or none.
    static void cup(TournKind kind, bool withAPlayer) {
        TOURN_free();
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(kind, {})));
        if (!withAPlayer) {
            return;
        }
        const TeamId team = TOURN_fixture(*TOURN_current(), 0).home;
        TOURN_free();
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(kind, {team})));
        ASSERT_FALSE(TOURN_checkteams(*TOURN_current())) << "the player's team is still in";
    }
};

TEST_F(StandingsNextStep, ForwardFollowsTheStageThatEndedOrGoesOnPlaying) {
    const struct {
        const char* name;
        TournKind kind;
        bool player;
        bool stageEnded;
        const char* screen;
    } cases[] = {
        {"a tie stage under way goes on to the next match", TournKind::ChampionsCup, true, false, "sstadium"},
        {"the end of a tie stage leads to the next group stage", TournKind::ChampionsCup, true, true, "scupstnd"},
        {"a knock-out under way goes on to the next match", TournKind::OpenCup, true, false, "sstadium"},
        {"the end of a knock-out stage leads to the knock-out", TournKind::OpenCup, true, true, "scpknoc"},
        {"a player whose teams are all out is done", TournKind::ChampionsCup, false, true, "matchsel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cup(c.kind, c.player);
        if (!c.player) {
            ASSERT_TRUE(TOURN_checkteams(*TOURN_current())) << "without a team of the player's, all of them are out";
        }
        OPTIONS_setgamemode(GameMode::Cup);
        TOURN_current()->waiting = c.stageEnded;
        FEScreen& table = go("scupstnd");
        FE_sendscreen(&table, FeMsg::Accept);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), c.screen);
        if (c.player && c.stageEnded) {
            EXPECT_FALSE(TOURN_current()->waiting) << "the ended stage has been seen";
        }
    }
}

// The game cannot be saved with a knock-out stage next.
TEST_F(StandingsNextStep, SavingIsNotOfferedWithTheKnockOutNext) {
    cup(TournKind::OpenCup, true);
    OPTIONS_setgamemode(GameMode::Cup);
    TOURN_current()->waiting = true;
    FEScreen& table = go("scupstnd");
    EXPECT_FALSE(FeWidget(table, FeName("IC05")).enabled());
}

}  // namespace
