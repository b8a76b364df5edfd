// The nearest opponent inside a box beside a player, used to look for free space.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ai/pair_cache.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/searches.h"
#include "tests/support/match/match_fixture.h"

namespace {

class OpponentInBoxCases : public MatchTest {
protected:
    // A player of team 0 at the centre spot, with every opponent far off on one wing.
    MatchPlayer& freshPlayer() {
        exitmatchengine();
        matchsettings = plainMatchSettings();
        startOpenPlay();
        MatchPlayer& player = *matchteams[0].players[5];
        player.mover.pos = Vec3{0, 0, 0};
        int32_t z = -2000;
        for (MatchPlayer* each : matchteams[1].onPitch()) {
            each->mover.pos = Vec3{-1800, 0, z};
            z += 300;
        }
        return player;
    }
};

// The player stands at (0, 0); the box runs from x 100 to 500 and z -200 to 200, its edges left out, and the
// opponent may be at most 300 away (600 where a row looks at the far side). Every other opponent stands far off.
TEST_F(OpponentInBoxCases, OnlyOpponentsStrictlyInsideTheBoxAndCloseEnoughAreFound) {
    struct Row {
        const char* name;
        Vec3 at;
        bool found;
        int32_t reach = 300;
    };
    const Row rows[] = {
        {"inside", {200, 0, 0}, true},
        {"on the near side of the box", {100, 0, 0}, false},
        {"one unit inside it", {101, 0, 0}, true},
        {"on its top edge", {200, 0, 200}, false},
        {"one unit below it", {200, 0, 199}, true},
        {"on its bottom edge", {200, 0, -200}, false},
        {"300 away, the most allowed", {300, 0, 0}, true},
        {"301 away", {301, 0, 0}, false},
        // 280 + 40 - 20 = 300.
        {"300 away on the slant", {280, 0, 40}, true},
        {"on its far side, though within a long reach", {500, 0, 0}, false, 600},
        {"one unit inside its far side", {499, 0, 0}, true, 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& player = freshPlayer();
        MatchPlayer& opponent = *matchteams[1].players[6];
        opponent.mover.pos = row.at;
        clearpaircache();
        const PitchBox box{.xmin = 100, .xmax = 500, .zmin = -200, .zmax = 200};
        EXPECT_EQ(SIDE_opponentinbox(player, box, row.reach, kNobody), row.found ? &opponent : nullptr);
    }
}

TEST_F(OpponentInBoxCases, TheNearestOfThoseInsideUnlessHisPlaceIsPassedOver) {
    struct Row {
        const char* name;
        bool skipNearer;
        bool nearerFound;
    };
    const Row rows[] = {{"the nearer", false, true}, {"the other when the nearer's place is passed over", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& player = freshPlayer();
        MatchPlayer& nearer = *matchteams[1].players[6];
        MatchPlayer& farther = *matchteams[1].players[7];
        nearer.mover.pos = Vec3{150, 0, 0};
        farther.mover.pos = Vec3{250, 0, 50};
        clearpaircache();
        const PitchBox box{.xmin = 100, .xmax = 500, .zmin = -200, .zmax = 200};
        MatchPlayer* found = SIDE_opponentinbox(player, box, 300, row.skipNearer ? nearer.homePosition : kNobody);
        EXPECT_EQ(found, row.nearerFound ? &nearer : &farther);
    }
}

}  // namespace
