// Going in for the ball at an opponent's feet: how sure the challenger's timing is, and how long a standing challenge
// may take to close in before it is given up.
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/keeper_plans.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kStandingRow = 0;  // a standing challenge from alongside
constexpr int32_t kApart = 150;

enum class From { Front, Behind, Side };

class ChallengeMove : public BallPlayTest {
protected:
    static MatchPlayer& challenger() { return player(0, 7); }
    static MatchPlayer& opponent() { return player(1, 5); }

    // He stands on the centre spot facing up the pitch; the opponent holds the ball 150 away, faced as asked.
    void setUpScene(From from) {
        startStillPlay();
        MatchPlayer& p = challenger();
        standAt(p, {0, 0, 0}, 0);
        p.thinkdelay = 0;
        MatchPlayer& x = opponent();
        Vec3 at{0, 0, kApart};
        int32_t facing = 512;  // towards him, the ball between them
        if (from == From::Behind) {
            facing = 0;
        } else if (from == From::Side) {
            at = {kApart, 0, 0};
            facing = 0;
        }
        standAt(x, at, facing);
        const Vec3 ballAt = pointatangle(at, 10, facing);
        BALL_place(ballAt);
        ball.holder = &x;
        ball.heldposition = ball.position;
        ball.heldvelocity = {};
        x.mover.ballAngle = facing;
    }

    static void startChallenge(int32_t step = 0) {
        MatchPlayer& p = challenger();
        PLAYER_setaction(p, ACT_CHALLENGE, {.first = kStandingRow});
        PLAYER_setstep(p, step);
        p.actionvariant = kStandingRow;
    }
};

// Where the challenge aims with a draw that leaves the timing right (0), and with the draw of the case.
struct AimPair {
    Vec3 right;
    Vec3 tried;
};

// A standing challenge is mistimed when (draw mod 20) reaches his challenge skill, + 4, + the computer's effort
// bonus (+4, 0, -4 by effort level): halved from behind, 16 from the side.
TEST_F(ChallengeMove, IsMistimedWhenTheDrawReachesHisAccuracy) {
    const struct {
        const char* name;
        From from;
        int32_t skill;
        int32_t effort;
        bool human;
        int32_t draw;  // mod 20
        bool mistimed;
    } cases[] = {
        {"from the front, a draw of 13 under 14", From::Front, 10, 1, false, 13, false},
        {"from the front, a draw of 14", From::Front, 10, 1, false, 14, true},
        {"from behind the skill is halved: 8", From::Behind, 10, 1, false, 8, false},
        {"from behind the skill is halved: 9", From::Behind, 10, 1, false, 9, true},
        {"from the side, 16 whatever his skill: 19", From::Side, 2, 1, false, 19, false},
        {"effort 0 adds 4: 17", From::Front, 10, 0, false, 17, false},
        {"effort 0 adds 4: 18", From::Front, 10, 0, false, 18, true},
        {"effort 2 takes 4: 9", From::Front, 10, 2, false, 9, false},
        {"effort 2 takes 4: 10", From::Front, 10, 2, false, 10, true},
        {"a human has no effort bonus: 14", From::Front, 10, 0, true, 14, true},
        {"a human has no effort bonus: 13", From::Front, 10, 0, true, 13, false},
    };
    ControlSlot slot{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AimPair aims;
        for (int32_t which = 0; which < 2; ++which) {
            setUpScene(c.from);
            MatchPlayer& p = challenger();
            p.attributes->skill6 = c.skill;
            p.team->effortlevel = c.effort;
            p.controlSlot = c.human ? &slot : nullptr;
            startChallenge();
            static int32_t wanted;
            wanted = which == 0 ? 0 : c.draw;
            ASSERT_TRUE(drawsComeUp([] { return matchrandom() % 20 == wanted; }));
            ACT_CHALLENGE_handler(p);
            p.controlSlot = nullptr;
            ASSERT_EQ(p.action, ACT_CHALLENGE);
            ASSERT_EQ(p.actionstep, 1) << "he closes in first";
            (which == 0 ? aims.right : aims.tried) = p.mover.target;
        }
        const bool moved = aims.right.x != aims.tried.x || aims.right.z != aims.tried.z;
        EXPECT_EQ(moved, c.mistimed) << "right " << aims.right.x << "," << aims.right.z << " tried " << aims.tried.x
                                     << "," << aims.tried.z;
    }
}

// A mistimed challenge aims 56 beyond where the ball will be, on the line from him.
TEST_F(ChallengeMove, AMistimedChallengeAims56BeyondTheBall) {
    AimPair aims;
    for (int32_t which = 0; which < 2; ++which) {
        setUpScene(From::Front);
        MatchPlayer& p = challenger();
        p.attributes->skill6 = 10;
        p.team->effortlevel = 1;
        startChallenge();
        static int32_t wanted;
        wanted = which == 0 ? 0 : 19;
        ASSERT_TRUE(drawsComeUp([] { return matchrandom() % 20 == wanted; }));
        ACT_CHALLENGE_handler(p);
        (which == 0 ? aims.right : aims.tried) = p.mover.target;
    }
    // The ball is straight up the pitch from him, so the whole shift is along z.
    EXPECT_EQ(aims.tried.x, aims.right.x);
    EXPECT_EQ(aims.tried.z - aims.right.z, 56);
}

// A standing challenge closes in for 45, 30 or 15 ticks by effort level; then, 480 or more from his target, he gives
// it up, and nearer he plays the move.
TEST_F(ChallengeMove, GivesUpClosingInWhenTheApproachTimeRunsOut) {
    const struct {
        const char* name;
        int32_t effort;
        int32_t ticks;
        int32_t toTarget;
        int32_t stepAfter;  // -1 ended
    } cases[] = {
        {"effort 1, a tick before 30", 1, 29, 600, 1},
        {"effort 1, at 30 and 480 off", 1, 30, 480, -1},
        {"effort 1, at 30 and 479 off", 1, 30, 479, 2},
        {"effort 0, a tick before 45", 0, 44, 600, 1},
        {"effort 0, at 45", 0, 45, 600, -1},
        {"effort 2, a tick before 15", 2, 14, 600, 1},
        {"effort 2, at 15", 2, 15, 600, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(From::Front);
        MatchPlayer& p = challenger();
        // Far enough off that he would still run in.
        standAt(p, {0, 0, -c.toTarget + kApart}, 0);
        p.attributes->skill6 = 19;
        p.team->effortlevel = c.effort;
        startChallenge(1);
        p.steptimer = c.ticks;
        p.mover.toTarget.length = c.toTarget;
        ACT_CHALLENGE_handler(p);
        if (c.stepAfter == -1) {
            EXPECT_NE(p.action, ACT_CHALLENGE);
        } else {
            ASSERT_EQ(p.action, ACT_CHALLENGE);
            EXPECT_EQ(p.actionstep, c.stepAfter);
        }
    }
}

// A lunge's move time is three units for each tick to its contact beyond the lunge lead of his team's effort (2, 0, -2
// ticks). A challenger standing far short of where the move must start gets there no further than that: his root is
// carried by the move time, spread evenly over the ticks to contact.
TEST_F(ChallengeMove, ALungeCarriesHisRootByItsMoveTimeOverTheTicksToContact) {
    constexpr int32_t kContactTicks = 18;  // of the lunge from behind
    // 3 x (18 - 2), 3 x 18 and 3 x (18 + 2) units, drifted over the 18 ticks to the contact.
    for (const auto& [effort, lunge] : {std::pair{0, 48}, std::pair{1, 54}, std::pair{2, 60}}) {
        SCOPED_TRACE(effort);
        setUpScene(From::Behind);
        MatchPlayer& p = challenger();
        standAt(p, {0, 0, -400}, 0);  // far short of where the move must start
        p.attributes->skill6 = 19;
        p.team->effortlevel = effort;
        PLAYER_setaction(p, ACT_CHALLENGE, {.first = 6});
        ACT_CHALLENGE_handler(p);
        ASSERT_EQ(p.action, ACT_CHALLENGE);
        ASSERT_EQ(p.actionstep, 2) << "the move is under way";
        ASSERT_EQ(p.anim.driftTicks, kContactTicks);
        EXPECT_EQ(p.anim.driftX, 0);
        EXPECT_EQ(p.anim.driftZ, lunge * kFixedOne / kContactTicks);
    }
}

// A standing challenge closes in until he stands within 24 of where the move must start, or is nearer the ball than
// that start point and within the move's reach of it. Coming straight up the pitch at a ball held still, the start
// point lies the move's reach short of the ball on the line from him, so his distance from it is his distance from
// the ball less that reach. The two ways of being nearer the ball (nearer it than the start point, or within the
// move's reach of it) are tried only together: the start point is always set the move's reach from the ball on the
// line through him, so wherever he is 24 or more from it the two agree (off the axes the octagonal distances part by a
// few units, well inside those 24).
TEST_F(ChallengeMove, ClosesInUntilOnTheStartPointOrInsideIt) {
    const struct {
        const char* name;
        int32_t beyondStart;  // his distance from the ball less the move's reach; negative: nearer the ball
        bool closesIn;
    } cases[] = {
        {"24 short of the start point", 24, true},
        {"23 short of it", 23, false},
        {"a unit nearer the ball than it", -1, false},
        {"24 nearer the ball than it", -24, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(From::Front);
        MatchPlayer& p = challenger();
        const Vec3 ballAt = ball.position;
        const int32_t row = CHAL_choosemove(p, &opponent(), ChallengeMode::Standing);
        ASSERT_GE(row, 0);
        const int32_t reach = CHAL_move(row, KEEPER_shotside(p, opponent().pos())).contactdist;
        ASSERT_GT(reach, 24);
        standAt(p, ballAt - Vec3{0, 0, reach + c.beyondStart}, 0);
        p.attributes->skill6 = 19;
        p.team->effortlevel = 1;
        startChallenge();
        ASSERT_TRUE(drawsComeUp([] { return matchrandom() % 20 == 0; }));  // timed right
        ACT_CHALLENGE_handler(p);
        ASSERT_EQ(p.actionvariant, row);
        ASSERT_EQ(p.action, ACT_CHALLENGE);
        EXPECT_EQ(p.actionstep, c.closesIn ? 1 : 2);
    }
}

}  // namespace
