// What a computer player on the ball does, with nobody coming for him: he attacks towards +z (the goal line at
// 2832), his team-mates and the opponents stand off the pitch unless a case brings one in, so that the only pass is
// to the team-mate that a case places and the only shots are those at the goal.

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
        // through on goal with nobody in charge of the goal (2400 away): towards the goal's centre,
        // 300 across and 1000 ahead: about -47
        {"through on goal, the keeper off his line, runs at the goal",
         {300, 1832},
         false,
         false,
         kNone,
         false,
         0,
         MentalityAllOutAttack,
         {kNone, 0},
         Outcome::Dribbles,
         -47},
        {"through on goal, the keeper 337 away, runs at the goal",
         {300, 1832},
         false,
         false,
         337,
         false,
         0,
         MentalityAllOutAttack,
         {kNone, 0},
         Outcome::Dribbles,
         -47},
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
                if (!c.defenderNearGoal) {
                    EXPECT_EQ(team().throughPlayer, &carrier());
                }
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
    // facing +z. A chaser ahead is near enough to swerve from below 432; one behind below 336. The swerve from one
    // 431 ahead is arcsin(128 / 215) = 104 to the left of him; from one 320 behind, 20 to the left of straight
    // behind, it is the turn of 100 at the most to the left of straight on. He may play a trick instead.
    struct Chased {
        const char* name;
        Vec3 chaserOffset;
        int32_t direction;
        bool holdsUp;  // nobody level with him and four opponents goal-side: 127 draws in 128
    };
    const Chased cases[] = {
        {"a chaser 432 ahead", {0, 0, 432}, 0},
        {"a chaser 431 ahead", {0, 0, 431}, -104},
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

TEST_F(CarrierChoiceCases, ClearsFromHisOwnAreaWithNobodyToPassToOnlyWhenTwoOpponentsAreGoalSide) {
    // In his own area with a chaser 250 ahead and no team-mate on the pitch: he clears upfield, half the width of
    // the pitch (2040), for the team-mate nearest to where it goes; with fewer than two opponents goal-side of the
    // ball he keeps it instead.
    for (const int32_t goalSide : {2, 1}) {
        SCOPED_TRACE(goalSide);
        const Case setup{"",         {0, -2400},        false, true, kNone, false, 2, MentalityAllOutAttack,
                         {kNone, 0}, Outcome::Dribbles, 0};
        setUpCase(setup);
        rivals().goalSideCount = goalSide;
        put(mate(), 2041, -400);  // off the pitch, so never passed to, but the nearest to where the ball goes
        MatchPlayer& chaser = outfieldOf(rivals(), 1);
        put(chaser, 0, -2150, 512);
        rivals().chaser = &chaser;
        everybodySeesTheBall();
        const bool committed = AI_carrierdecision(carrier());
        if (goalSide >= 2) {
            EXPECT_TRUE(committed);
            EXPECT_EQ(carrier().action, ACT_KICK);
            EXPECT_EQ(team().passTarget, &mate());
            EXPECT_EQ(carrier().pendingstrike.vector.dx, 0);
            EXPECT_EQ(carrier().pendingstrike.vector.dz, 2040);
        } else {
            EXPECT_EQ(team().passTarget, nullptr);
            if (committed) {
                EXPECT_EQ(carrier().action, ACT_TRICK) << "a trick is the only other thing he may do";
            }
        }
    }
}

TEST_F(CarrierChoiceCases, KeepsTheBallOnThePitchWhenHeRunsAtALine) {
    // The margins are 288 inside the lines: |x| 1752, |z| 2544. Running over the goal line in their half he turns
    // along it towards the middle; turning out over a touch line he runs straight on instead.
    struct Edge {
        const char* name;
        Where at;
        Vec3 chaserOffset;  // none when 0
        int32_t direction;
    };
    const Edge cases[] = {
        // wide of the area, too wide for a shot worth taking (it rates 111), nobody chasing: straight on, then
        // along the goal line towards the middle
        {"at the goal line", {-1200, 2540}, {0, 0, 0}, 256},
        // Holding the ball up with a chaser 320 away at 300 (behind him, on the inside), he turns his back on him:
        // 300 - 512 + arcsin(128 / 160) = -61, outwards, 9 across in a step of 24.
        {"short of the touch line", {-1500, 100}, {281, 0, -78}, -61},
        {"at the touch line", {-1750, 100}, {281, 0, -78}, 0},
    };
    for (const Edge& c : cases) {
        SCOPED_TRACE(c.name);
        const Case setup{
            c.name, c.at, false, true, kNone, false, 2, MentalityAllOutAttack, {kNone, 0}, Outcome::Dribbles, 0};
        setUpCase(setup);
        team().markingMode = 0;  // the shot threshold of 164
        if (c.chaserOffset.z != 0) {
            team().markingMode = 2;
            team().levelCount = 0;  // nobody level with him and four opponents goal-side: 127 draws in 128
            rivals().goalSideCount = 4;
            MatchPlayer& chaser = outfieldOf(rivals(), 1);
            put(chaser, c.at.x + c.chaserOffset.x, c.at.z + c.chaserOffset.z, 512);
            rivals().chaser = &chaser;
        }
        carrier().attributes->skill8 = 0;
        everybodySeesTheBall();
        // No trick from the draws of this set-up: a trick would leave the way he goes unchecked.
        ASSERT_FALSE(AI_carrierdecision(carrier()));
        const int32_t off = ((dribblestate.direction.angle - c.direction + 512) & 1023) - 512;
        EXPECT_LE(std::abs(off), 1) << dribblestate.direction.angle << " (" << dribblestate.direction.dx << ", "
                                    << dribblestate.direction.dz << ")";
    }
}

TEST_F(CarrierChoiceCases, AttacksDownTheWingOnlyFromWideInTheFinalThirdWithAnOpponentClose) {
    // Wider than (1056 + 2040) / 2 = 1548 near their goal line with an opponent close, the team attacks down the
    // wing and he crosses to the best forward option, a team-mate in the area (135). Otherwise he passes to him
    // as an ordinary forward pass.
    struct Wing {
        const char* name;
        int32_t x;
        bool opponentClose;
        bool wingAttack;
    };
    const Wing cases[] = {
        {"wide, an opponent close", 1600, true, true},
        {"at 1548", 1548, true, false},
        {"wide, nobody close", 1600, false, false},
    };
    for (const Wing& c : cases) {
        SCOPED_TRACE(c.name);
        const Case setup{c.name,    {c.x, 2700},           false, true, kNone, false, 0, MentalityAllOutAttack,
                         {0, 2300}, Outcome::PassesToMate, 0};
        setUpCase(setup);
        team().teamflags.clear(TeamFlag::WingAttack);
        // Nearer the goal than he is, so that he is not through, but well off his way to it, so that he does not
        // count as in the way.
        put(defender(), -500, 1500);
        const int32_t towardsMate = vectordirection(carrier().pos(), mate().pos());
        put(carrier(), c.x, 2700, towardsMate);
        if (c.opponentClose) put(outfieldOf(rivals(), 1), c.x, 2600);  // 100 away
        BALL_place(carrier().pos());
        BALL_takepossession(carrier(), false);
        everybodySeesTheBall();
        mate().mover.toBall.length = 0;
        ASSERT_TRUE(AI_carrierdecision(carrier()));
        EXPECT_EQ(carrier().action, ACT_KICK);
        EXPECT_EQ(team().teamflags.has(TeamFlag::WingAttack), c.wingAttack);
        const int32_t off = ((carrier().pendingstrike.vector.angle - towardsMate + 512) & 1023) - 512;
        EXPECT_LE(std::abs(off), 3) << "to the team-mate in the area";
    }
}

TEST_F(CarrierChoiceCases, WaitsForATeamMateWhoCallsForAOneTwoInTheFirstHalfSecond) {
    // A computer team's caller of a one-two: for the first 30 ticks of the possession the carrier keeps the ball,
    // standing when the caller is within 128 of straight on, else dribbling towards him; from 30 ticks on he
    // passes to him (100 + (20 + 20 + 100) / 8 = 117, enough for the 115 of the low level).
    struct Call {
        const char* name;
        Where callerAt;
        uint32_t possessionTicks;
        bool passes;
        int32_t direction;  // kNone: he stands
    };
    const Call cases[] = {
        {"a caller straight ahead, early", {0, 600}, 0, false, kNone},
        {"a caller 128 off straight ahead, early", {500, 600}, 29, false, kNone},
        {"a caller across, early", {600, 100}, 0, false, 256},
        {"a caller straight ahead, from 30 ticks", {0, 600}, 30, true, kNone},
    };
    for (const Call& c : cases) {
        SCOPED_TRACE(c.name);
        const Case setup{
            c.name, {0, 100}, false, true, kNone, false, 0, MentalityAllOutAttack, c.callerAt, Outcome::PassesToMate,
            0};
        setUpCase(setup);
        team().caller = &mate();
        enginestate.possessionticks = c.possessionTicks;
        const bool committed = AI_carrierdecision(carrier());
        EXPECT_EQ(committed, c.passes);
        if (c.passes) {
            EXPECT_EQ(team().passTarget, &mate());
        } else if (c.direction == kNone) {
            EXPECT_EQ(dribblestate.direction.length, 0);
        } else {
            const int32_t off = ((dribblestate.direction.angle - c.direction + 512) & 1023) - 512;
            EXPECT_LE(std::abs(off), 1) << dribblestate.direction.angle;
            EXPECT_GT(dribblestate.direction.length, 0);
        }
    }
}

}  // namespace
