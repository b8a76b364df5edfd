// What a change of action does on the way: leaving a dribble or a trick forgets it, going for the ball lets go of
// it, and a player on the ground is stood up outside open play. Worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The tests alter match-wide state such as the ball, the dribble state and the play state, so each
// row calls startOpenPlay() again instead of relying on the one call SetUp() makes per test.
class ActionChange : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
    static MatchPlayer& outfielder() { return player(0, 7); }
};

TEST_F(ActionChange, LeavingADribbleForgetsItAndDrawsItsLuckAgain) {
    struct Row {
        const char* name;
        ActionId from;
        bool forgets;  // the dribble state cleared, with one draw for its luck (draw & 3)
    };
    const Row rows[] = {
        {"leaving a dribble", ACT_DRIBBLE, true},
        {"leaving a stand", ACT_STAND, false},
    };
    for (const Row& row : rows) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(seed);
            startOpenPlay();
            MatchPlayer& who = outfielder();
            PLAYER_setaction(who, row.from);
            ASSERT_EQ(who.action, row.from);
            // Filled in after he has entered the starting action, so that nothing done on that
            // entry can touch the values whose loss or survival is checked below.
            dribblestate.direction = PlanarVector{100, 0, 100, 0};
            dribblestate.decisions = 5;
            dribblestate.luck = 9;  // no draw gives 9
            seedmatchrandom(seed);
            // The first two draws are read ahead and the seed is set again, so the change of
            // action sees the same sequence. The next draw afterwards tells how many it used:
            // getting second means one was taken, getting first means none.
            const uint16_t first = matchrandom();
            const uint16_t second = matchrandom();
            seedmatchrandom(seed);

            PLAYER_setaction(who, ACT_POSITION);

            EXPECT_EQ(who.action, ACT_POSITION);
            if (row.forgets) {
                EXPECT_EQ(dribblestate.decisions, 0);
                EXPECT_EQ(dribblestate.direction.length, 0);
                EXPECT_EQ(dribblestate.luck, first & 3);
                EXPECT_EQ(matchrandom(), second);  // exactly one draw
            } else {
                EXPECT_EQ(dribblestate.decisions, 5);
                EXPECT_EQ(dribblestate.luck, 9);
                EXPECT_EQ(matchrandom(), first);  // no draw
            }
        }
    }
}

TEST_F(ActionChange, LeavingATrickForgetsTheTrick) {
    struct Row {
        const char* name;
        ActionId from;
        int32_t trickAfter;
    };
    const Row rows[] = {
        {"leaving a trick", ACT_TRICK, -1},
        {"leaving a stand", ACT_STAND, 123},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = outfielder();
        PLAYER_setaction(who, row.from);
        // Marked after entry, so the starting action cannot overwrite it. Both rows then enter
        // ACT_POSITION, and as the stand keeps its 123, the -1 comes from leaving the trick and
        // not from entering the position.
        who.trickword = 123;
        PLAYER_setaction(who, ACT_POSITION);
        EXPECT_EQ(who.trickword, row.trickAfter);
    }
}

TEST_F(ActionChange, GoingToFetchTheBallLetsGoOfIt) {
    struct Row {
        const char* name;
        ActionId to;
        bool stillHolds;
    };
    const Row rows[] = {
        {"fetching the ball", ACT_FETCH_BALL, false},
        {"taking up position", ACT_POSITION, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = outfielder();
        PLAYER_setaction(who, ACT_STAND);
        // He gets the ball after the change to ACT_STAND, so the next change is the one that may
        // take it from him. The second row shows that a change of action does not by itself cost
        // him the ball.
        ball.holder = &who;
        ball.position = who.pos();
        PLAYER_setaction(who, row.to);
        EXPECT_EQ(who.action, row.to);
        EXPECT_EQ(ball.holder == &who, row.stillHolds);
    }
}

TEST_F(ActionChange, PlayerOnTheGroundIsStoodUpOnlyOutsidePlay) {
    struct Row {
        const char* name;
        PlayState state;
        bool staysDown;
    };
    const Row rows[] = {
        {"in open play he stays down", PlayState::InPlay, true},
        {"while a foul is given he stays down", PlayState::Foul, true},
        {"at a free kick he is stood up", PlayState::FreeKick, false},
        {"at a throw-in he is stood up", PlayState::ThrowIn, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = outfielder();
        PLAYER_setaction(who, ACT_STAND);
        // The flag is set after ACT_STAND and the play state changed after that, so the change to
        // ACT_POSITION is the first to see the two together.
        who.playerflags.set(PlayerFlag::Down);
        enginestate.playstate = row.state;
        PLAYER_setaction(who, ACT_POSITION);
        EXPECT_EQ(who.action, ACT_POSITION);
        EXPECT_EQ(who.playerflags.has(PlayerFlag::Down), row.staysDown);
    }
}

}  // namespace
