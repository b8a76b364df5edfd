// The goalkeeper's move tables and the goal-mouth zones of his saves, his record at the start of a match, and the
// tests he makes before handling, rushing out or taking up his position.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/motion/motion_clip.h"
#include "game/match/motion/move_table.h"
#include "game/match/motion/player_anim.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

class KeeperRules : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(pitch.goalwidth, 456);
        ASSERT_EQ(pitch.goalheight, 152);
    }

    static MatchPlayer& keeper() { return player(0, 0); }
    // +1 when the keeper's goal is at -z.
    static int32_t out() { return keeper().team->side == 0 ? 1 : -1; }
    static int32_t goalZ() { return -2832 * out(); }
};

// ---- the keeper's record at the start of a match ----

TEST_F(KeeperRules, TheKeeperRecordStartsWithEveryPlanToBeMadeAfresh) {
    KeeperBrain& brain = KEEPER_brain(keeper());
    brain.penaltyguess = 4;
    brain.catchstale = false;
    brain.overhead = false;
    brain.tipfail = false;
    brain.claimblocked = false;
    brain.droppedball = true;
    brain.committed = true;
    KEEPER_initmoves();
    for (int team = 0; team < 2; ++team) {
        SCOPED_TRACE(team);
        const KeeperBrain& b = KEEPER_brain(player(team, 0));
        EXPECT_EQ(b.penaltyguess, kNoPenaltyGuess);
        EXPECT_TRUE(b.catchstale);
        EXPECT_TRUE(b.overhead);
        EXPECT_TRUE(b.tipfail);
        EXPECT_TRUE(b.claimblocked);
        EXPECT_FALSE(b.droppedball);
        EXPECT_FALSE(b.committed);
        EXPECT_EQ(b.callslot, nullptr);
    }
}

TEST_F(KeeperRules, TheCatchRowsDifferInRivalCheckLowCatchAndLimits) {
    struct Row {
        ActionId id;
        int32_t parrymin;
        int32_t parrymax;
        bool checkrival;
        bool lowcatch;
        bool goalcheck;
    };
    const Row rows[] = {
        {ACT_KEEPER_CATCH, 5, 10, false, false, false},
        {ACT_KEEPER_CATCH_CONTESTED, 5, 10, true, false, false},
        {ACT_KEEPER_PARRY, 10, 20, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CatchMove& move = keeperMoves().catchOf(row.id);
        EXPECT_EQ(move.limits.parrymin, row.parrymin);
        EXPECT_EQ(move.limits.parrymax, row.parrymax);
        EXPECT_EQ(move.checkrival, row.checkrival);
        EXPECT_EQ(move.lowcatch, row.lowcatch);
        EXPECT_EQ(move.goalcheck, row.goalcheck);
        EXPECT_EQ(move.catchmindist, 16);
        EXPECT_EQ(move.catchmaxdist, 1600);
        EXPECT_EQ(move.holdclass, 1);
    }
    EXPECT_EQ(keeperMoves().tip.limits.parrymin, 5);
    EXPECT_EQ(keeperMoves().tip.limits.parrymax, 10);
}

// ---- handling, sweeping reach, being called out, rushing ----

TEST_F(KeeperRules, HeMayHandleOnlyInHisOwnAreaWithoutABackPass) {
    struct Row {
        const char* name;
        bool goalkeeper;
        int32_t z;  // from his own goal line into the pitch
        bool backPass;
        bool mayHandle;
    };
    const int32_t depth = pitch.penaltyareadepth;
    const Row rows[] = {
        {"in his area", true, 200, false, true},
        {"just inside the front line", true, depth - 1, false, true},
        {"just outside the front line", true, depth + 1, false, false},
        {"after a back pass", true, 200, true, false},
        {"an outfield player in the area", false, 200, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& who = row.goalkeeper ? keeper() : player(0, 4);
        PLAYER_place(who, Vec3{0, 0, goalZ() + row.z * out()});
        who.team->keepermark = row.backPass;
        EXPECT_EQ(KEEPER_mayhandle(who), row.mayHandle);
    }
}

TEST_F(KeeperRules, AHumanCallsHimOutAgainstACarrierOrALooseBall) {
    struct Row {
        const char* name;
        int carrierTeam;  // -1: nobody carries it
        bool calling;
        bool openPlay;
        bool outAgainstCarrier;
        bool outAny;
    };
    const Row rows[] = {
        {"an opponent carries it", 1, true, true, true, true}, {"a team-mate carries it", 0, true, true, false, false},
        {"a loose ball", -1, true, true, false, true},         {"nobody is calling", 1, false, true, false, false},
        {"outside open play", 1, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ball.holder = nullptr;
        if (row.carrierTeam >= 0) BALL_takepossession(player(row.carrierTeam, 9), false);
        KEEPER_brain(keeper()).callslot = row.calling ? &controlslots[0] : nullptr;
        enginestate.playstate = row.openPlay ? PlayState::InPlay : PlayState::FreeKick;
        EXPECT_EQ(KEEPER_calledout(keeper()), row.outAgainstCarrier);
        EXPECT_EQ(KEEPER_calledoutany(keeper()), row.outAny);
    }
    KEEPER_brain(keeper()).callslot = nullptr;
    enginestate.playstate = PlayState::InPlay;
}

TEST_F(KeeperRules, CalledOutHeRushesWheneverTheOtherConditionsHold) {
    struct Row {
        const char* name;
        bool backPass;
        bool dropped;
        int carrierTeam;
        int32_t carrierToBall;
        bool rushes;
    };
    const Row rows[] = {
        {"an opponent on the ball", false, false, 1, 0, true},
        {"the attacker 96 from the ball", false, false, 1, 96, true},
        {"the attacker 97 from the ball", false, false, 1, 97, false},
        {"after a back pass", true, false, 1, 0, false},
        {"after putting the ball down", false, true, 1, 0, false},
        {"a team-mate on the ball", false, false, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& carrier = player(row.carrierTeam, 9);
        PLAYER_place(carrier, Vec3{0, 0, goalZ() + 1400 * out()});
        BALL_takepossession(carrier, false);
        carrier.mover.toBall.length = row.carrierToBall;
        PLAYER_place(keeper(), Vec3{0, 0, goalZ() + 100 * out()});
        keeper().team->keepermark = row.backPass;
        KEEPER_brain(keeper()).droppedball = row.dropped;
        KEEPER_brain(keeper()).callslot = &controlslots[0];
        EXPECT_EQ(KEEPER_shouldrush(keeper()), row.rushes);
    }
    KEEPER_brain(keeper()).callslot = nullptr;
}

// ---- where he stands in open play ----

TEST_F(KeeperRules, HisPositionFollowsTheBallFromTheGoalCentre) {
    struct Row {
        const char* name;
        Vec3 ball;  // x, height, distance from his goal line
        int32_t skill;
        Vec3 point;             // the same way
        int32_t keeperOut = 0;  // where he stands, in front of his goal line
        bool calledOut = false;
        bool exact = true;  // false: only not at this point
    };
    const Row rows[] = {
        // Beyond 2400: an eighth of the distance, times 1 + skill / 100 (655 / 65536 a point).
        {"ball far away at the centre spot", {0, 0, 2832}, 0, {0, 0, 354}},
        {"far away, positioning 10", {0, 0, 2832}, 10, {0, 0, 389}},
        // Wide and deep in his half: a thirty-second of the ball's x, skill x 4 + 80 off the line.
        {"wide and deep", {1500, 0, 864}, 10, {46, 0, 120}},
        {"wide and deep on the other side", {-1440, 0, 500}, 5, {-45, 0, 100}},
        // Straight in front within 2400: an eighth of the distance from the goal centre.
        {"straight in front", {0, 0, 1832}, 0, {0, 0, 229}},
        // Off to the side, a quarter turn off the line out of the goal: half the goal's width (228) + 256 - 280 beats
        // an eighth of 400, and he stands out towards the ball to cover his near post.
        {"level with his line beside the goal", {400, 0, 0}, 0, {204, 0, 0}},
        {"the same on the other side", {-400, 0, 0}, 0, {-204, 0, 0}},
        // 2000 out, positioning 10: 250 x 72086 / 65536 = 274.98, its integer part.
        {"straight out, the advance cut to its integer part", {0, 0, 2000}, 10, {0, 0, 274}},
        {"square on his line 1000 out, the near post beats the advance", {1000, 0, 0}, 10, {204, 0, 0}},
        {"at the widest and deepest", {1440, 0, 864}, 10, {45, 0, 120}},
        {"a unit short of wide", {1439, 0, 864}, 10, {45, 0, 120}, 0, false, false},
        {"a unit too far out to be deep", {1440, 0, 865}, 10, {45, 0, 120}, 0, false, false},
        // Farther than 2400 from him, though not from the goal centre, the advance is an eighth of his distance.
        {"far off from him: 2401 / 8 = 300, x 1.0999", {0, 0, 2441}, 10, {0, 0, 329}, 40},
        {"nearer: an eighth of 1600 from the goal centre, x 1.0999", {0, 0, 1600}, 10, {0, 0, 219}, 40},
        {"called out to a loose ball he goes to it", {300, 0, 832}, 10, {300, 0, 832}, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ball.holder = nullptr;
        BALL_place(Vec3{row.ball.x, row.ball.y, goalZ() + row.ball.z * out()});
        PLAYER_place(keeper(), Vec3{0, 0, goalZ() + row.keeperOut * out()});
        keeper().mover.toBall.length = vectordistance(keeper().mover.pos, ball.position);
        keeper().attributes->skill9 = row.skill;
        KEEPER_brain(keeper()).callslot = row.calledOut ? &controlslots[0] : nullptr;
        const Vec3 point = KEEPER_position(keeper());
        if (row.exact) {
            EXPECT_EQ(point.x, row.point.x);
            EXPECT_EQ(point.z, goalZ() + row.point.z * out());
        } else {
            EXPECT_NE(point, (Vec3{row.point.x, 0, goalZ() + row.point.z * out()}));
        }
    }
    KEEPER_brain(keeper()).callslot = nullptr;
}

// The kick takes three draws, one of them for a random sign; which value of that draw (read as its lowest bit) means
// which side is not laid down, so either way is taken, as long as it is the same for every kick.
TEST_F(KeeperRules, TheRandomGoalKickGoesLongTowardsTheOpponents) {
    const int32_t ahead = keeper().team->side == 0 ? 1 : -1;
    int32_t sideways = 0;
    int32_t lefts = 0;
    std::optional<bool> oddGoesLeft;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        seedmatchrandom(seed);
        const PlanarVector kick = KEEPER_randomkick(keeper());
        EXPECT_LT(std::abs(kick.dx), 170);  // a third of the width, over 8
        EXPECT_GE(kick.dz * ahead, 2832);   // half the length and more
        EXPECT_LT(kick.dz * ahead, 2832 * 2);
        const int32_t across = std::abs(kick.dx);
        const int32_t along = std::abs(kick.dz);
        EXPECT_EQ(kick.length, across + along - std::min(across, along) / 2);  // octagonal
        // Three draws, in the order that the rule makes them: how far across, which side, how far along.
        seedmatchrandom(seed);
        const int32_t wide = matchrandom() % 170;
        const bool odd = (matchrandom() & 1) != 0;
        const int32_t deep = 2832 + matchrandom() % 2832;
        const uint16_t after = matchrandom();
        seedmatchrandom(seed);
        KEEPER_randomkick(keeper());
        EXPECT_EQ(matchrandom(), after) << "three draws, no more";
        EXPECT_EQ(across, wide);
        EXPECT_EQ(kick.dz, deep * ahead);
        if (wide == 0) continue;
        const bool left = kick.dx < 0;
        if (!oddGoesLeft) oddGoesLeft = odd == left;
        EXPECT_EQ(odd == left, *oddGoesLeft) << "the sign follows its draw the same way every time";
        ++sideways;
        lefts += left ? 1 : 0;
    }
    EXPECT_GT(lefts, 0);  // the seeds kick to both sides
    EXPECT_LT(lefts, sideways);
}

// ---- the contact window of a keeper's motion ----

// Nothing before the motion's contact time; from it up to its end mark the hands at the ball hold it; past the mark
// only a touch; another motion playing is a touch; a motion over is over.
TEST_F(KeeperRules, TheHandsHoldTheBallOnlyInsideTheContactWindow) {
    const MoveId motion = keeperMoves().saves[0].left.motion;
    const int32_t contact = ANIM_rowcontact(motion);
    ASSERT_GT(contact, 0);
    struct Row {
        const char* name;
        int32_t time;
        KeeperContact result;
    };
    const Row rows[] = {
        {"a tick before contact", contact - 1, KeeperContact::NotYet},
        {"at contact", contact, KeeperContact::Caught},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        keeper().action = ACT_KEEPER_SAVE;
        ball.holder = nullptr;
        ball.reservedby = nullptr;
        ANIM_playmove(keeper().anim, motion, {}, 0);
        keeper().anim.channel->time = row.time << kMotionTickShift;
        BALL_place(ANIM_ballpoint(keeper().anim));
        EXPECT_EQ(KEEPER_contactcheck(keeper(), motion), row.result);
    }
}

// The hands are at the ball when their height is within 24 of the ball's, 48 when the ball came from a team-mate, and
// they are less than 9 from it across the ground.
// "Within 24" counts 24 in: the rules read "within" that way elsewhere, "within 80 units of an end line" being |z| >= L
// - 80.
TEST_F(KeeperRules, HandsAreAtTheBallWithinTheirHeightSlack) {
    struct Row {
        const char* name;
        int32_t above;
        bool fromATeamMate;
        int32_t across;
        bool atBall;
    };
    const Row rows[] = {
        {"24 above the hands", 24, false, 0, true},
        {"25 above the hands", 25, false, 0, false},
        {"24 below the hands", -24, false, 0, true},
        {"25 below the hands", -25, false, 0, false},
        {"48 above, from a team-mate", 48, true, 0, true},
        {"49 above, from a team-mate", 49, true, 0, false},
        {"8 across", 0, false, 8, true},
        {"9 across", 0, false, 9, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        keeper().action = ACT_KEEPER_SAVE;
        ball.holder = nullptr;
        ball.reservedby = nullptr;
        keeper().team->keepermark = row.fromATeamMate;
        ball.position = ANIM_ballpoint(keeper().anim) + Vec3{row.across, row.above, 0};
        EXPECT_EQ(KEEPER_handsatball(keeper()), row.atBall);
    }
    keeper().team->keepermark = false;
}

// A parry sends a still ball off at 1.5 times the hand's velocity in all three axes, its speed held between the move's
// limits. The tip-over's hand moves (-2, 6, -2) a tick: 2 across in whole units (2.83 truncated), so the ball leaves
// at 3 across and 9 up, a speed of 9.49, inside 5 to 10.
TEST_F(KeeperRules, AParryLeavesAtOneAndAHalfTimesTheHandsVelocity) {
    constexpr int32_t kReaching = 2;  // the step in which his motion meets the ball
    constexpr double kOne = 65536.0;
    const TipMove& tip = keeperMoves().tip;
    ASSERT_EQ(tip.reach.handvel, (Vec3{-2, 6, -2}));
    ASSERT_EQ(tip.limits.parrymin, 5);
    ASSERT_EQ(tip.limits.parrymax, 10);
    const int32_t contact = ANIM_rowcontact(tip.reach.motion);
    ASSERT_GT(contact, 0);
    PLAYER_setaction(keeper(), ACT_KEEPER_TIPOVER);
    keeper().actionstep = kReaching;
    ball.holder = nullptr;
    ball.reservedby = nullptr;
    ANIM_playmove(keeper().anim, tip.reach.motion, {}, 0);
    keeper().anim.channel->time = contact << kMotionTickShift;
    BALL_place(ANIM_ballpoint(keeper().anim));
    ASSERT_EQ(ball.velocity, Vec3{});
    ACT_KEEPER_TIPOVER_handler(keeper());
    EXPECT_EQ(ball.velocity.y, 9 * 65536);
    EXPECT_NEAR(std::hypot(ball.velocity.x, ball.velocity.z) / kOne, 3.0, 0.01);
}

// A catch plan already made is used again while the ball is reserved for him, or while it is of this flight, not
// stale, and made against the same rival; else it is made afresh, and a ball still on the ground gives none.
TEST_F(KeeperRules, AStoredCatchPlanIsKeptWhileReservedOrStillCurrent) {
    struct Row {
        const char* name;
        bool reserved;
        bool current;
        bool stale;
        bool kept;
    };
    const Row rows[] = {
        {"current, fresh, same rival", false, true, false, true},
        {"reserved for him, of an older flight", true, false, false, true},
        {"reserved for him and stale", true, true, true, true},
        {"current but stale", false, true, true, false},
        {"of an older flight", false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BALL_place({0, 0, goalZ() + 300 * out()});
        ball.lastholder = &player(0, 4);  // a team-mate's ball is never a harmless shot
        ball.reservedby = row.reserved ? &keeper() : nullptr;
        keeper().team->opponents->keyPlayer = nullptr;  // so no rival
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.catchstale = false;
        KeeperPlan& plan = brain.catchplans[0];
        plan = {};
        plan.generation = row.current ? ball.launchcount : ball.launchcount - 1;
        plan.found = true;
        plan.stale = row.stale;
        plan.contact = {40, 60, goalZ() + 200 * out()};
        plan.rival = nullptr;
        const auto used = KEEPER_plancatch(keeper(), ACT_KEEPER_CATCH);
        ASSERT_EQ(used.has_value(), row.kept);
        if (row.kept) {
            EXPECT_EQ(used->contact, plan.contact);
        }
    }
}

}  // namespace

namespace {

// Taking charge of an empty goalkeeper's place gives him the run speed of his pace (10: 0x70CCB); taking charge again
// leaves the speed he runs at alone. Either way the place is his. A human keeper hands the control on to an outfield
// man unless the ball is meant for him (he is his side's pass target).
TEST_F(KeeperRules, TakingChargeGivesAnEmptyPlaceHisRunSpeedAndHandsOnAHumansControl) {
    constexpr int32_t kOtherSpeed = 0x12345;
    constexpr struct {
        const char* name;
        bool placeEmpty;
        bool human = false;
        bool passTarget = false;
    } kRows[] = {
        {"empty place", true},
        {"his place already", false},
        {"a human keeper hands the control on", false, true},
        {"a human keeper the ball is meant for keeps it", false, true, true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        MatchTeam& team = *keeper().team;
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        team.humancount = row.human ? 1 : 0;
        if (row.human) {
            keeper().controlSlot = &controlslots[0];
            controlslots[0].player = &keeper();
        }
        team.passTarget = row.passTarget ? &keeper() : nullptr;
        keeper().attributes->speed = 10;
        keeper().mover.topSpeedB = kOtherSpeed;
        team.goalkeeper = row.placeEmpty ? nullptr : &keeper();
        KEEPER_takecharge(keeper());
        EXPECT_EQ(keeper().mover.topSpeedB, row.placeEmpty ? 0x70CCB : kOtherSpeed);
        EXPECT_EQ(team.goalkeeper, &keeper());
        if (row.human) {
            EXPECT_EQ(keeper().controlSlot != nullptr, row.passTarget);
            EXPECT_EQ(controlslots[0].player == &keeper(), row.passTarget);
        }
    }
    for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
    keeper().team->humancount = 0;
    keeper().team->passTarget = nullptr;
}

}  // namespace

namespace {

// The tip-over plan stored for this flight is used again while it has not failed; otherwise it is planned afresh, and
// a ball that somebody carries gives no plan at all.
TEST_F(KeeperRules, AStoredTipPlanServesOnlyItsOwnFlightAndOnlyUntilItFails) {
    constexpr struct {
        const char* name;
        bool thisFlight, failed, reused;
    } kCases[] = {
        {"this flight's plan", true, false, true},
        {"this flight's failed plan", true, true, false},
        {"an earlier flight's plan", false, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.tipplan = {.generation = static_cast<int32_t>(ball.launchcount) - (c.thisFlight ? 0 : 1),
                         .found = true,
                         .contact = {10, 120, goalZ()}};
        brain.tipfail = c.failed;
        ball.holder = &player(1, 9);
        const auto plan = KEEPER_plantip(keeper());
        EXPECT_EQ(plan.has_value(), c.reused);
        if (plan) {
            EXPECT_EQ(plan->contact.y, 120);
        }
    }
}

}  // namespace
