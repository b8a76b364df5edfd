// How far a knock-out bracket scrolls up and down: a first round shorter than the tree is centred and does not
// scroll; one as tall or taller scrolls to show all of it, and a first round of eight or more ties reports itself a
// little shorter than it is.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/teams.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "tests/support/football_data/started_football_data.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The bubbles are the fixture's 40 x 20 shape; with the default team spacing -5 and bracket spacing 2 each tie
// takes 2 x 20 - 5 + 2 = 37 pixels.
struct BracketHeight : FrontEndTest {
    ~BracketHeight() override { TOURN_free(); }

    // A knock-out of the first teams of the database.
    static void knockOut(int teams) {
        TournDescription cup{.kind = TournKind::CustomCup};
        cup.shape = CustomShape::KnockOut;
        cup.tieLegs = 1;
        cup.finalLegs = 1;
        cup.meetings = 1;
        cup.name.assign("Test cup");
        for (TeamId id = 1; id < 2000 && cup.teamCount < teams; ++id) {
            if (KDDB_teamexists(id)) {
                cup.teams[cup.teamCount++] = id;
            }
        }
        cup.userTeams[0] = cup.teams[0];
        cup.userTeamCount = 1;
        TOURN_free();
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), cup));
    }

    FEObject* openTree(int height) {
        FEScreen& screen =
            open(layoutObject(FeType::BracketTree, "TREE", {0, 0, 600, height}, "BUBBLEFILE=art.fsh|BUBBLESHAPE=WHT"));
        frames(2);
        return FEOBJ_find(screen, "TREE"_id);
    }
};

int32_t ask(FEObject* tree, FeMsg message) {
    return FEOBJ_send(tree, message).number();
}

TEST_F(BracketHeight, ATreeScrollsDownOnlyAsFarAsItsFirstRoundReaches) {
    const struct {
        const char* name;
        int teams;
        int treeHeight;
        int32_t largestScroll;
        int32_t contentHeight;  // 0: not looked at
    } cases[] = {
        // Eight ties: 8 x 37 - 2 = 294 pixels, placed 7 down, 10 + 294 = 304 in all, less 20 for a round of eight.
        {"eight ties a pixel shorter than the tree are centred", 16, 295, 0, 0},
        {"eight ties as tall as the tree scroll by the rest", 16, 294, 10, 284},
        {"eight ties a pixel taller than the tree", 16, 293, 11, 284},
        // Sixteen ties: 16 x 37 - 2 = 590 pixels, 600 in all, less 100 for a round of more than eight.
        {"sixteen ties", 32, 200, 400, 500},
        // Four ties: 4 x 37 - 2 = 146; 156 in all, nothing taken off.
        {"four ties taller than the tree", 8, 100, 56, 156},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        knockOut(c.teams);
        FEObject* tree = openTree(c.treeHeight);
        ASSERT_NE(tree, nullptr);
        if (c.contentHeight != 0) {
            EXPECT_EQ(ask(tree, FeMsg::GetContentHeight), c.contentHeight);
        }
        // One step down from just above the end stops at the end.
        FEOBJ_send(tree, FeMsg::SetTreeScrollY, {}, c.largestScroll > 5 ? c.largestScroll - 5 : 0);
        FEOBJ_send(tree, FeMsg::StepDown);
        EXPECT_EQ(ask(tree, FeMsg::GetScrollY), c.largestScroll);
    }
}

// Paging stops short of the arrows' end: at the reported height less the tree's own.
TEST_F(BracketHeight, PagingDownStopsAtTheReportedHeight) {
    knockOut(32);
    FEObject* tree = openTree(200);
    ASSERT_NE(tree, nullptr);
    for (int page = 0; page < 6; ++page) {
        FEOBJ_send(tree, FeMsg::PageDown);
    }
    EXPECT_EQ(ask(tree, FeMsg::GetScrollY), 300);
}

}  // namespace
