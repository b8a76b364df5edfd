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

// A cup of one's own, in groups of the given size, of the first teams of the database.
void groupCup(int teams, int groups) {
    TournDescription cup{.kind = TournKind::CustomCup};
    cup.shape = CustomShape::GroupsThenKnockOut;
    cup.groups = static_cast<uint8_t>(groups);
    cup.qualifiers = 2;
    cup.meetings = 1;
    cup.tieLegs = 1;
    cup.finalLegs = 1;
    cup.name.assign("Test cup");
    addFirstTeams(cup, teams);
    cup.userTeams[0] = cup.teams[0];
    cup.userTeamCount = 1;
    TOURN_free();
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), cup));
}

// A stage of group tables that has ended leads to the knock-out as surely as a stage of ties does.
TEST_F(StandingsNextStep, TheEndOfAGroupStageLeadsToTheKnockOut) {
    groupCup(8, 2);
    ASSERT_EQ(TOURN_stageformat(*TOURN_current()), StageDisplay::Table);
    OPTIONS_setgamemode(GameMode::CustomCup);
    TOURN_current()->waiting = true;
    FEScreen& table = go("scupstnd");
    EXPECT_FALSE(FeWidget(table, FeName("IC05")).enabled()) << "no saving with the knock-out next";
    FE_sendscreen(&table, FeMsg::Accept);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "scpknoc");
}

// The focus starts on the group list when there are groups to choose, else on a table long enough to scroll, else
// on the way on.
TEST_F(StandingsNextStep, TheFocusStartsOnTheFirstThingThatCanBeChosen) {
    const struct {
        const char* name;
        int teams, groups;
        const char* focused;
    } cases[] = {
        {"two groups to choose from", 8, 2, "GRUP"},
        {"one group of eleven scrolls", 11, 1, "STAT"},
        {"one group of ten does not scroll", 10, 1, "IC03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        groupCup(c.teams, c.groups);
        ASSERT_EQ(TOURN_groupcount(*TOURN_current()), c.groups);
        OPTIONS_setgamemode(GameMode::CustomCup);
        FEScreen& table = go("scupstnd");
        for (const char* id : {"GRUP", "STAT", "IC03"}) {
            EXPECT_EQ(FeWidget(table, FeName(id)).focused(), std::string(id) == c.focused) << id;
        }
        EXPECT_EQ(FeWidget(table, FeName("AR03")).shown(), c.groups > 1);
        EXPECT_EQ(FeWidget(table, FeName("GRUP")).enabled(), c.groups > 1);
        EXPECT_EQ(FeWidget(table, FeName("ARDN")).shown(), c.teams > 10);
    }
}

}  // namespace
