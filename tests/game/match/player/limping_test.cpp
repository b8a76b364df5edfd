// A player injured by a foul limps: his pace drops to the injured values at once, and he runs at 3.0 units a tick
// from then on, whatever his pace was.
#include <gtest/gtest.h>

#include "game/match/engine/attributes.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Limping : public BallPlayTest {};

TEST_F(Limping, AnInjuredPlayerRunsAtThreeUnitsATick) {
    for (const int32_t pace : {0, 10, 19}) {
        SCOPED_TRACE(pace);
        startStillPlay();
        MatchPlayer& victim = standAt(player(0, 6), {0, 0, 0});
        victim.attributes->speed = pace;
        victim.attributes->attrflags.clear(AttrFlag::Injured);
        PLAYER_derivemovement(victim);
        ASSERT_GT(victim.mover.topSpeedB, 3 << 16);
        PLAYER_setlimping(victim);
        EXPECT_EQ(victim.attributes->speed, 3);
        EXPECT_EQ(victim.attributes->speedbase, 6);
        EXPECT_TRUE(victim.attributes->attrflags.has(AttrFlag::Injured));
        EXPECT_EQ(victim.mover.topSpeedB, 3 << 16);  // 3.0 in 16.16
    }
}

}  // namespace
