// A cup's group table: no saving with the knock-out next, and where the focus starts.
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
#include "tests/support/football_data/first_teams.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

struct StandingsNextStep : CompetitionScreensTest {
    // A cup of the kind in which the player controls one of its teams.
    static void cup(TournKind kind) {
        TOURN_free();
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(kind, {})));
        const TeamId team = TOURN_fixture(*TOURN_current(), 0).home;
        TOURN_free();
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(kind, {team})));
    }
};

// The game cannot be saved with a knock-out stage next.
TEST_F(StandingsNextStep, SavingIsNotOfferedWithTheKnockOutNext) {
    cup(TournKind::OpenCup);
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
