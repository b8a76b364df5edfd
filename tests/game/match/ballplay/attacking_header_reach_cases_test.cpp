// Whether a player can throw himself at a dropping ball to head it at goal: only near the goal he attacks, coming
// from a side from which he can score, and only when he can get there in time. The pitch is the standard one: half
// width 2040 (a quarter of the width is 1020), half length 2832, the penalty area's front at 1968.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/header.h"
#include "game/match/engine/engine_state.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class AttackingHeaderReach : public DecisionTest {
protected:
    void SetUp() override { startStill(); }
};

TEST_F(AttackingHeaderReach, AHeaderAtGoalNeedsTheRightPlaceApproachHeightAndTime) {
    constexpr struct {
        const char* name;
        bool otherTeam;
        int32_t fromX, fromZ;  // the header's point is given for the team that attacks +z
        int32_t atX, atZ;
        int32_t ballHeight;
        int32_t ticks;
        bool kickedItHimself;
        bool openPlay;
        bool canAttack;
    } kCases[] = {
        // Straight in: 294 to go, and 7 a tick.
        {"straight in, just in time", false, 0, 2106, 0, 2400, 100, 42, false, true, true},
        {"straight in, a tick short", false, 0, 2106, 0, 2400, 100, 41, false, true, false},
        {"the other team straight in towards -z", true, 0, -2106, 0, -2400, 100, 42, false, true, true},
        {"ball high enough at the edge", false, 0, 2106, 0, 2400, 57, 42, false, true, true},
        {"ball a unit too low", false, 0, 2106, 0, 2400, 56, 42, false, true, false},
        {"he kicked it himself", false, 0, 2106, 0, 2400, 100, 42, true, true, false},
        {"not in open play", false, 0, 2106, 0, 2400, 100, 42, false, false, false},
        {"already past the point", false, 0, 2500, 0, 2400, 100, 42, false, true, false},
        {"short of the penalty area", false, 0, 1606, 0, 1900, 100, 42, false, true, false},
        {"at his own end", false, 0, -2106, 0, -2400, 100, 42, false, true, false},
        // Straight in, the point may lie 228 + (2832 - 2400) / 4 = 336 off the middle.
        {"straight in at the widest", false, 336, 2106, 336, 2400, 100, 42, false, true, true},
        {"straight in a unit wider", false, 337, 2106, 337, 2400, 100, 42, false, true, false},
        // From the side: 300 across and 50 along is 300 + 50 - 25 = 325 to go, within 7 x 47 = 329.
        {"from the wing outside the goal area", false, 900, 2350, 600, 2400, 100, 47, false, true, true},
        {"from inside towards the wing", false, 300, 2350, 600, 2400, 100, 47, false, true, false},
        {"from the wing in front of the goal area", false, 500, 2350, 200, 2400, 100, 47, false, true, false},
        {"from the wing at a quarter of the width", false, 1320, 2350, 1020, 2400, 100, 47, false, true, true},
        {"from the wing a unit beyond it", false, 1321, 2350, 1021, 2400, 100, 47, false, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchTeam& side = c.otherTeam ? rivals() : team();
        MatchPlayer& header = outfieldOf(side, 8);
        put(header, c.fromX, c.fromZ);
        enginestate.playstate = c.openPlay ? PlayState::InPlay : PlayState::ThrowIn;
        // The ball drops far from everybody, so that its drop points never decide.
        BALL_place({-1800, c.ballHeight, 0});
        ball.apexheight = c.ballHeight;
        ball.highdropposition = {-1800, 0, 0};
        ball.lowdropposition = {-1800, 0, 0};
        ball.kicker = c.kickedItHimself ? &header : &outfieldOf(rivals(), 2);
        seesTheBall(header);
        EXPECT_EQ(HEAD_canattack(header, {c.atX, 0, c.atZ}, c.ticks), c.canAttack);
    }
}

}  // namespace
