// Kick requests that need no team-mate or goal to aim at: the low shot's apex, the short tap, and where an aimed kick
// starts from.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

class KickRequestRules : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ball.holder = nullptr;
        PLAYER_place(kicker(), Vec3{300, 0, -700});
        BALL_place(Vec3{300, 0, -700});
        kicker().team->passTarget = &player(0, 4);
    }

    static MatchPlayer& kicker() { return player(0, 8); }
};

// A low shot is given its base apex alone, however far the goal: no share of the length is added to it.
TEST_F(KickRequestRules, ALowShotKeepsItsBaseApexAtAnyLength) {
    for (const Vec3& from : {Vec3{0, 0, 1800}, Vec3{0, 0, 600}}) {
        SCOPED_TRACE(from.z);
        PLAYER_place(kicker(), from);
        BALL_place(from);
        KREQ_make(kicker(), KickRequest::LowShot, 0);
        EXPECT_EQ(kicker().pendingstrike.strikeKind, StrikeKind::Shot);
        EXPECT_EQ(kicker().pendingstrike.kickParam, 19);
    }
}

TEST_F(KickRequestRules, TheTapGoesFortyEightAlongHisFacingToHimself) {
    struct Row {
        const char* name;
        Vec3 ballAt;
        Vec3 from;  // where the vector is laid from
    };
    const Row rows[] = {
        {"ball at his feet", Vec3{300, 0, -700}, Vec3{300, 0, -700}},
        {"ball 320 away: from the ball", Vec3{620, 0, -700}, Vec3{620, 0, -700}},
        {"ball 321 away: from himself", Vec3{621, 0, -700}, Vec3{300, 0, -700}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BALL_place(row.ballAt);
        kicker().mover.facing = 256;  // straight along +x
        KREQ_make(kicker(), KickRequest::FlickUp, 0);
        const PendingStrike& strike = kicker().pendingstrike;
        EXPECT_EQ(strike.vector.length, 48);
        EXPECT_EQ(strike.vector.angle, 256);
        EXPECT_EQ(strike.kickParam, 178 + 48 / 3);
        EXPECT_EQ(strike.strikeKind, StrikeKind::Lofted);
        EXPECT_EQ(strike.target, (Vec3{row.from.x + 48, 114, row.from.z}));
        EXPECT_EQ(kicker().team->passTarget, &kicker());
    }
}

TEST_F(KickRequestRules, AnAimedKickStartsFromTheBallOnlyWithin320) {
    struct Row {
        int32_t ballX;
        bool fromBall;
    };
    for (const Row& row : {Row{620, true}, Row{621, false}, Row{300, true}}) {
        SCOPED_TRACE(row.ballX);
        BALL_place(Vec3{row.ballX, 0, -700});
        EXPECT_EQ(KREQ_origin(kicker()), row.fromBall ? ball.position : kicker().mover.pos);
    }
}

}  // namespace
