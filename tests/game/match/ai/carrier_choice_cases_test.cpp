// What a computer player on the ball does: he attacks towards +z (the goal line at 2832), his team-mates and the
// opponents stand off the pitch unless a case brings one in, so that the only pass is to the team-mate that a case
// places, the only shots are those at the goal, and nobody comes for him unless a case sends a chaser.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/dribble.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

constexpr int32_t kGoalLine = 2832;

struct Where {
    int32_t x;
    int32_t z;
};

constexpr int32_t kNone = -1;

enum class Outcome { Shoots, PassesToMate, Dribbles };

struct Case {
    const char* name;
    Where at;
    bool runner;
    bool defenderNearGoal;   // he is not through on goal
    int32_t keeperDistance;  // straight ahead; kNone: no goalkeeper has the ball in his charge
    bool keeperRushing;
    int32_t markingMode;
    Mentality mentality;
    Where mateAt;  // kNone in x: nobody to pass to
    Outcome outcome;
    int32_t dribbleDirection;  // of a dribble, in 1024ths from +z
};

class CarrierChoiceCases : public DecisionTest {
protected:
    MatchPlayer& carrier() { return outfieldOf(team(), 0); }
    MatchPlayer& mate() { return outfieldOf(team(), 1); }
    MatchPlayer& defender() { return outfieldOf(rivals(), 0); }

    void setUpCase(const Case& c) {
        startStill();
        for (MatchPlayer* each : team().onPitch()) put(*each, 2600, -2600 + 100 * each->number);
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -2700, -2700 + 10 * each->number);
        team().markingMode = c.markingMode;
        team().mentality = c.mentality;
        team().runner = c.runner ? &carrier() : nullptr;
        team().caller = nullptr;
        rivals().chaser = nullptr;
        // Enough of his team level with the ball that he never holds it up to wait for them.
        team().levelCount = 3;
        rivals().goalSideCount = 0;
        rivals().goalkeeper = nullptr;
        rivals().teamflags.clear(TeamFlag::KeeperRushing);
        if (c.keeperRushing) rivals().teamflags.set(TeamFlag::KeeperRushing);
        carrier().attributes->skill16 = 10;
        put(carrier(), c.at.x, c.at.z);
        // Far from the shots and the pass, but nearer the goal than the carrier.
        if (c.defenderNearGoal) put(defender(), -700, 2700);
        if (c.keeperDistance != kNone) {
            MatchPlayer& keeper = keeperOf(rivals());
            put(keeper, c.at.x, c.at.z + c.keeperDistance, 512);
            rivals().goalkeeper = &keeper;
        }
        if (c.mateAt.x != kNone) put(mate(), c.mateAt.x, c.mateAt.z);
        BALL_place(carrier().pos());
        BALL_takepossession(carrier(), false);
        everybodySeesTheBall();
        mate().mover.toBall.length = 0;
        mate().movetarget = mate().pos();
    }
};

TEST_F(CarrierChoiceCases, ShootsPassesOrRunsOnAsTheRulesSay) {
    const Case cases[] = {
        // A pass forward of 600 rates 100 + (20 + 20 + forward value) / 8; the least it needs is 85, +30 for a
        // team of the lower two levels.
        {"a pass of 117 is good enough for a low level",
         {0, 300},
         false,
         true,
         kNone,
         false,
         0,
         MentalityAllOutAttack,
         {0, 900},
         Outcome::PassesToMate,
         0},
        {"a defensive team's 111 is not, at the low level",
         {0, 300},
         false,
         true,
         kNone,
         false,
         0,
         MentalityDefensive,
         {0, 900},
         Outcome::Dribbles,
         0},
        {"nor at the middle level",
         {0, 300},
         false,
         true,
         kNone,
         false,
         1,
         MentalityDefensive,
         {0, 900},
         Outcome::Dribbles,
         0},
        {"but is at the top level",
         {0, 300},
         false,
         true,
         kNone,
         false,
         2,
         MentalityDefensive,
         {0, 900},
         Outcome::PassesToMate,
         0},
        // Not through, nobody in charge of the goal: a shot is taken when it rates 120 + 44 + 8 x level for an
        // all-out attacking team. From 991 out the best shot rates 166 (see the shot ratings).
        {"a shot of 166 is enough at the low level",
         {0, 1841},
         false,
         true,
         kNone,
         false,
         0,
         MentalityAllOutAttack,
         {kNone, 0},
         Outcome::Shoots,
         0},
        {"the middle level wants 172",
         {0, 1841},
         false,
         true,
         kNone,
         false,
         1,
         MentalityAllOutAttack,
         {kNone, 0},
         Outcome::Dribbles,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpCase(c);
        const int32_t decisionsBefore = dribblestate.decisions;

        const bool committed = AI_carrierdecision(carrier());

        switch (c.outcome) {
            case Outcome::Shoots:
                EXPECT_TRUE(committed);
                EXPECT_EQ(carrier().action, ACT_KICK);
                EXPECT_EQ(carrier().pendingstrike.target.z, kGoalLine) << "at the goal";
                EXPECT_LE(std::abs(carrier().pendingstrike.target.x), 228) << "between the posts";
                break;
            case Outcome::PassesToMate:
                EXPECT_TRUE(committed);
                EXPECT_EQ(carrier().action, ACT_KICK);
                EXPECT_EQ(team().passTarget, &mate());
                break;
            case Outcome::Dribbles: {
                EXPECT_FALSE(committed);
                EXPECT_EQ(team().passTarget, nullptr);
                EXPECT_EQ(dribblestate.decisions, decisionsBefore + 1);
                const int32_t off = ((dribblestate.direction.angle - c.dribbleDirection + 512) & 1023) - 512;
                EXPECT_LE(std::abs(off), 3) << dribblestate.direction.angle;
                EXPECT_GT(dribblestate.direction.length, 0);
                break;
            }
        }
    }
}

TEST_F(CarrierChoiceCases, AsksForTheBallBackAfterAShortPassOnlyOnARun) {
    // A short ground pass forward (shorter than 240) in the opponents' half by a computer team's runner makes him
    // the caller of a one-two.
    struct OneTwo {
        const char* name;
        int32_t passLength;
        TeamRole role;
        int32_t z;
        bool calls;
    };
    const OneTwo cases[] = {
        {"a runner's pass of 239", 239, RoleAttackingRun, 300, true},
        {"a runner's pass of 240", 240, RoleAttackingRun, 300, false},
    };
    for (const OneTwo& c : cases) {
        SCOPED_TRACE(c.name);
        const Case setup{c.name,
                         {0, c.z},
                         false,
                         true,
                         kNone,
                         false,
                         0,
                         MentalityAllOutAttack,
                         {0, c.z + c.passLength},
                         Outcome::PassesToMate,
                         0};
        setUpCase(setup);
        carrier().teamRole = c.role;
        ASSERT_TRUE(AI_carrierdecision(carrier()));
        ASSERT_EQ(team().passTarget, &mate());
        EXPECT_EQ(team().caller, c.calls ? &carrier() : nullptr);
    }
}

TEST_F(CarrierChoiceCases, RunsStraightOnPastAChaserWhoIsFarEnoughAndSwervesFromOneWhoIsNot) {
    // The top level (no allowance off the safe distance), the carrier in their half but short of the final third,
    // facing +z. A chaser behind is near enough to swerve from below 336; from one 320 behind, 20 to the left of
    // straight behind, the swerve is the turn of 100 at the most to the left of straight on. (The chaser ahead, 431
    // and 432, is in the carrier's table of taking a chaser on.)
    struct Chased {
        const char* name;
        Vec3 chaserOffset;
        int32_t direction;
        bool holdsUp;  // nobody level with him and four opponents goal-side: 127 draws in 128
    };
    const Chased cases[] = {
        {"a chaser 600 behind", {0, 0, -600}, 0},
        {"a chaser 320 behind", {37, 0, -301}, -100, false},
        // Holding the ball up, he turns his back on a chaser behind: 492 - 512 + arcsin(128 / 160) = 131.
        {"a chaser 320 behind while he holds the ball up", {37, 0, -301}, 131, true},
    };
    for (const Chased& c : cases) {
        SCOPED_TRACE(c.name);
        const Case setup{c.name,     {0, 100},          false, true, kNone, false, 2, MentalityAllOutAttack,
                         {kNone, 0}, Outcome::Dribbles, 0};
        setUpCase(setup);
        carrier().attributes->skill8 = 0;
        if (c.holdsUp) {
            team().levelCount = 0;
            rivals().goalSideCount = 4;
        }
        MatchPlayer& chaser = outfieldOf(rivals(), 1);
        put(chaser, c.chaserOffset.x, 100 + c.chaserOffset.z, 512);
        rivals().chaser = &chaser;
        everybodySeesTheBall();
        // A trick may come instead of a swerve, but not from the draws of this set-up, and a trick would leave the
        // way he goes unchecked.
        ASSERT_FALSE(AI_carrierdecision(carrier()));
        const int32_t off = ((dribblestate.direction.angle - c.direction + 512) & 1023) - 512;
        EXPECT_LE(std::abs(off), 3) << dribblestate.direction.angle;
    }
}

}  // namespace
