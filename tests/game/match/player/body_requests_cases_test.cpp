// What a player's tick asks of his body after his action has run: alert near the ball in open play (and a little
// farther once alert), limping when injured, a goalkeeper's ready stance near the ball; and what a goalkeeper's tick
// forgets when he is not saving. Worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/attributes.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "tests/support/match/match_fixture.h"

namespace {

class BodyRequests : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    // The ball rests on the centre spot and nobody has it; the player stands still at z on the line through it.
    static void standAway(MatchPlayer& who, int32_t z) {
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::Held);
        ball.position = Vec3{0, 0, 0};
        ball.velocity = Vec3{};
        who.mover.pos = Vec3{0, 0, z};
        who.mover.target = who.mover.pos;
        who.mover.velocity = PlanarVector{};
    }
};

TEST_F(BodyRequests, OutfieldPlayerIsAlertNearTheBallInOpenPlay) {
    struct Row {
        const char* name;
        int32_t distance;
        bool wasAlert;  // his last update asked to be alert
        PlayState state;
        bool alert;
    };
    const Row rows[] = {
        {"1430 from the ball", 1430, false, PlayState::InPlay, true},
        {"1450 from the ball", 1450, false, PlayState::InPlay, false},
        {"1900 from the ball, already alert", 1900, true, PlayState::InPlay, true},
        {"1940 from the ball, already alert", 1940, true, PlayState::InPlay, false},
        {"near the ball at a free kick", 1000, false, PlayState::FreeKick, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = player(0, 7);
        PLAYER_setaction(who, ACT_POSITION);
        standAway(who, -row.distance);
        enginestate.playstate = row.state;
        who.mover.requestFlags = row.wasAlert ? kLocoAlert : 0;
        who.mover.resultFlags = row.wasAlert ? kLocoAlert : 0;
        PLAYER_tick(who);
        EXPECT_EQ((who.mover.requestFlags & kLocoAlert) != 0, row.alert);
    }
}

TEST_F(BodyRequests, InjuredPlayerLimps) {
    for (const bool injured : {false, true}) {
        SCOPED_TRACE(injured);
        startOpenPlay();
        MatchPlayer& who = player(0, 7);
        PLAYER_setaction(who, ACT_POSITION);
        standAway(who, -2000);
        injured ? who.attributes->attrflags.set(AttrFlag::Injured) : who.attributes->attrflags.clear(AttrFlag::Injured);
        PLAYER_tick(who);
        EXPECT_EQ((who.mover.requestFlags & kLocoLimping) != 0, injured);
    }
}

// A ready goalkeeper farther than 1680 from the ball looks for no save, so only the stance is asked of him.
TEST_F(BodyRequests, GoalkeeperTakesHisReadyStanceWithin1920OfTheBall) {
    struct Row {
        const char* name;
        int32_t distance;
        bool ready;
    };
    const Row rows[] = {
        {"1900 from the ball", 1900, true},
        {"1940 from the ball", 1940, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& keeper = player(0, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        PLAYER_setaction(keeper, ACT_KEEPER_READY);
        standAway(keeper, -row.distance);
        KEEPER_tick(keeper);
        ASSERT_EQ(keeper.action, ACT_KEEPER_READY);
        EXPECT_EQ((keeper.mover.requestFlags & kLocoKeeperReady) != 0, row.ready);
        EXPECT_EQ((keeper.mover.requestFlags & kLocoKeeperRush) != 0, false);
    }
}

TEST_F(BodyRequests, GoalkeeperWhoIsNotSavingForgetsHisCommitmentAndIsNotRushing) {
    MatchPlayer& keeper = player(0, 0);
    PLAYER_setaction(keeper, ACT_KEEPER_READY);
    standAway(keeper, -2000);
    KEEPER_brain(keeper).savecommit = 7;
    matchteams[0].teamflags.set(TeamFlag::KeeperRushing);
    KEEPER_tick(keeper);
    ASSERT_EQ(keeper.action, ACT_KEEPER_READY);
    EXPECT_EQ(KEEPER_brain(keeper).savecommit, kNoGeneration);
    EXPECT_FALSE(matchteams[0].teamflags.has(TeamFlag::KeeperRushing));
}

}  // namespace
