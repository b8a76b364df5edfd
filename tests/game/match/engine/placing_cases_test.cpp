// Putting a player at a point: where he stands, which of his flags survive and what he forgets, with the answers
// read from the rules.
#include <gtest/gtest.h>

#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "tests/support/match/match_fixture.h"

namespace {

class PlacingCases : public MatchTest {
protected:
    PlacingCases() { startMatch(); }
};

TEST_F(PlacingCases, APlacedPlayerStandsStillWithAFreshMind) {
    struct Row {
        const char* name;
        uint32_t before, after;
        ActionId action;
    };
    // Set: look (4), speed (5) and free retarget (19). Cleared: 0..3, positioning (7), covering (13), cover swap
    // (14), jogging (18), tactic (21) and kept target (22): the mask 0x64608F. Standing is then given as an action,
    // which clears bits 8 and 10 and sets bit 9, for standing may be interrupted; a locked player (bit 6) takes no
    // new action, so he keeps his action and those three bits.
    const Row rows[] = {
        {"from no flags", 0, 0x00080230, ACT_STAND},
        {"the spare bit 3 is among those cleared", 0x00000008, 0x00080230, ACT_STAND},
        {"the restart waits end with the new action", 0x00000500, 0x00080230, ACT_STAND},
        {"a locked player keeps his action", 0x00000040, 0x00080070, ACT_POSITION},
        {"from every flag, locked too", 0xFFFFFFFF, 0xFF9B9F70, ACT_POSITION},
    };
    MatchPlayer& placed = *matchteams[1].players[7];
    for (const Row& row : rows) {
        placed.action = ACT_POSITION;
        placed.playerflags.bits = row.before;
        placed.steptimer = 40;
        placed.thinkdelay = 12;
        placed.markTimer = 9;
        PLAYER_place(placed, Vec3{300, 0, -400});
        SCOPED_TRACE(row.name);
        EXPECT_EQ(placed.playerflags.bits, row.after) << std::hex << placed.playerflags.bits;
        EXPECT_EQ(placed.pos(), (Vec3{300, 0, -400}));
        EXPECT_EQ(placed.action, row.action);
        EXPECT_EQ(placed.steptimer, 0);
        EXPECT_EQ(placed.thinkdelay, 0);
        EXPECT_EQ(placed.markTimer, 0);
        EXPECT_EQ(placed.mover.speed(), 0);
    }
}

TEST_F(PlacingCases, TheKeeperAndASquadMemberAreFoundOnThePitch) {
    MatchTeam& team = matchteams[0];
    MatchPlayer* keeper = SIDE_goalkeeper(team);
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->homePosition, 0);
    for (const MatchPlayer* each : team.onPitch()) {
        if (each == keeper) break;
        EXPECT_NE(each->homePosition, 0) << "the first in place 0";
    }
    const int32_t squad = team.players[6]->attributes->squadindex;
    EXPECT_EQ(SIDE_findplayer(team, squad), team.players[6]);
    EXPECT_EQ(SIDE_findplayer(team, 21), nullptr) << "on the bench";
}

}  // namespace
