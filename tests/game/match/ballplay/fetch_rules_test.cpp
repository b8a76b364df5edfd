// The attacking-header test that a player going for the ball asks before he throws himself at a cross: where the
// point must lie, from which way he must come, and how far he can get in the time.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/header.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kGoalAreaHalfWidth = 228;

class FetchRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // A player of the team that attacks +z.
    static MatchPlayer& attacker() { return player(matchteams[0].side == 0 ? 0 : 1, 9); }
};

TEST_F(FetchRules, AttackingHeaderOnlyFromWhereHeCanScore) {
    const int32_t L = pitch.halflength;
    const int32_t zBox = L - 400;  // a point inside the penalty area
    const int32_t quarter = pitch.width / 4;
    const int32_t straightEdge = kGoalAreaHalfWidth + (L - zBox) / 4;
    const struct {
        const char* name;
        Vec3 from, point;
        int32_t ticks;
        int32_t height;  // the ball's, with no higher apex
        PlayState state;
        bool hisKick;
        bool attacks;
    } kCases[] = {
        {"straight run at the goal", {0, 0, zBox - 300}, {0, 0, zBox}, 43, 57, PlayState::InPlay, false, true},
        {"not in open play", {0, 0, zBox - 300}, {0, 0, zBox}, 43, 57, PlayState::Corner, false, false},
        {"his own kick", {0, 0, zBox - 300}, {0, 0, zBox}, 43, 57, PlayState::InPlay, true, false},
        {"ball below waist height", {0, 0, zBox - 300}, {0, 0, zBox}, 43, 56, PlayState::InPlay, false, false},
        {"300 away needs 43 ticks at 7 a tick", {0, 0, zBox - 300}, {0, 0, zBox}, 42, 57, PlayState::InPlay, false,
         false},
        {"already beyond the point", {0, 0, zBox + 50}, {0, 0, zBox}, 43, 57, PlayState::InPlay, false, false},
        {"point outside the box, short of its line", {0, 0, pitch.penaltyline - 301}, {0, 0, pitch.penaltyline - 1},
         43, 57, PlayState::InPlay, false, false},
        {"point on the box's front line", {0, 0, pitch.penaltyline - 300}, {0, 0, pitch.penaltyline}, 43, 57,
         PlayState::InPlay, false, true},
        {"point in his own half", {0, 0, -zBox - 300}, {0, 0, -zBox}, 43, 57, PlayState::InPlay, false, false},
        {"straight, at the widening edge", {straightEdge, 0, zBox - 300}, {straightEdge, 0, zBox}, 43, 57,
         PlayState::InPlay, false, true},
        {"straight, a unit wider", {straightEdge + 1, 0, zBox - 300}, {straightEdge + 1, 0, zBox}, 43, 57,
         PlayState::InPlay, false, false},
        {"wide, from the outside at a quarter of the width", {quarter + 300, 0, zBox}, {quarter, 0, zBox}, 43, 57,
         PlayState::InPlay, false, true},
        {"wide, a unit beyond a quarter of the width", {quarter + 301, 0, zBox}, {quarter + 1, 0, zBox}, 43, 57,
         PlayState::InPlay, false, false},
        {"wide, from the inside", {400 - 300, 0, zBox}, {400, 0, zBox}, 43, 57, PlayState::InPlay, false, false},
        {"wide, point on the goal area's width", {kGoalAreaHalfWidth + 300, 0, zBox}, {kGoalAreaHalfWidth, 0, zBox},
         43, 57, PlayState::InPlay, false, false},
        {"wide, a unit outside the goal area", {kGoalAreaHalfWidth + 301, 0, zBox},
         {kGoalAreaHalfWidth + 1, 0, zBox}, 43, 57, PlayState::InPlay, false, true},
        {"wide on the left, from the outside", {-quarter - 300, 0, zBox}, {-quarter, 0, zBox}, 43, 57,
         PlayState::InPlay, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = attacker();
        standAt(him, c.from);
        enginestate.playstate = c.state;
        BALL_place(Vec3(0, c.height, 0));
        ball.position.y = c.height;
        ball.apexheight = 0;
        ball.kicker = c.hisKick ? &him : nullptr;
        // A high drop far from him, so that its own test plays no part.
        ball.highdropposition = Vec3(0, 0, -L);
        ball.highdropstep = ball.nowstep + 1000;
        EXPECT_EQ(HEAD_canattack(him, c.point, c.ticks), c.attacks);
    }
}

}  // namespace
