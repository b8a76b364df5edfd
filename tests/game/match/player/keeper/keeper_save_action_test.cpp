// The goalkeeper's save move as it is played: how long he hesitates, which way he dives for a penalty guess, when
// he forgets the guess, when a steep drop lets him start a catch from the goal side, and how he is kept out of his
// own goal with the ball in his hands.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kHesitation = 13;  // ticks of reaction given to the keeper by hand

class KeeperSave : public BallPlayTest {
protected:
    static MatchPlayer& keeper() { return player(0, 0); }  // side 0 defends the goal at -z

    void SetUp() override {
        startStillPlay();
        ASSERT_EQ(matchteams[0].side, 0);
    }

    // A shot from 600 out that crosses his line `beside` him at height 40 after `ticks`.
    static void shootAtKeeper(int32_t beside, int32_t ticks) {
        const Vec3 line = {0, 0, -pitch.halflength + 24};
        standAt(keeper(), line, 0);
        const Vec3 centre = pitch.centrespot;
        LOCO_placefacing(keeper().mover, &line, &centre);
        MatchPlayer& striker = player(1, 9);
        BALL_place({0, 0, line.z + 600});
        ball.lastholder = &striker;
        KICK_flightsteps(&striker, {beside, 40, line.z}, ticks, 0, StrikeKind::Shot);
    }

    // The first save move that the test wants and whose plan holds for the present shot.
    template <typename Pick>
    static const SaveMove* firstPlannable(Pick pick) {
        for (const SaveMove& move : keeperMoves().saves)
            if (pick(move) && KEEPER_saveplan(keeper(), move)) return &move;
        return nullptr;
    }

    static void startSave(const SaveMove& move) {
        PLAYER_setaction(keeper(), move.id);
        keeper().actionstep = 0;
        ACT_KEEPER_SAVE_handler(keeper());
    }
};

bool isCentral(const SaveMove& move) {
    return KEEPER_zonecolumn(move.zone3[0]) == ZoneColumn::Centre;
}

// He waits his reaction time before a save to the side; a central move, a move that collects a slow ball or a
// penalty guess starts at once. Either way the move is his and the ball's launch is committed to. Once the wait is
// over he looks at the ball, but his body is not set square to it.
TEST_F(KeeperSave, HesitatesOnlyBeforeASaveToTheSideWithoutAGuess) {
    struct Case {
        const char* name;
        bool (*pick)(const SaveMove&);
        bool guessed;
        int32_t wait;
    };
    const Case kCases[] = {
        {"a move to the side waits", [](const SaveMove& m) { return !m.slowball && !isCentral(m); }, false,
         kHesitation},
        {"a central move starts at once", [](const SaveMove& m) { return !m.slowball && isCentral(m); }, false, 0},
        {"a guessed penalty starts at once", [](const SaveMove& m) { return !m.slowball && !isCentral(m); }, true, 0},
        {"a move that collects a slow ball starts at once", [](const SaveMove& m) { return m.slowball; }, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        shootAtKeeper(60, 40);
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.penaltyguess = c.guessed ? 4 : kNoPenaltyGuess;
        const SaveMove* move = firstPlannable(c.pick);
        ASSERT_NE(move, nullptr);
        brain.reaction = kHesitation;
        brain.committed = true;
        brain.savecommit = kNoGeneration;
        keeper().thinkdelay = 99;
        startSave(*move);
        EXPECT_EQ(keeper().action, move->id);
        EXPECT_EQ(keeper().actionstep, 1);
        EXPECT_EQ(keeper().thinkdelay, c.wait);
        EXPECT_EQ(brain.moveid, move->id);
        EXPECT_EQ(brain.savecommit, ball.launchcount);
        EXPECT_FALSE(brain.committed);

        // The wait over and the move not yet due: he looks at the ball, and his body is left to turn at its own rate.
        keeper().thinkdelay = 0;
        LOCO_setfacing(keeper().mover, 300);
        keeper().mover.desiredFacing = 300;
        keeper().mover.ballAngle = vectorbearing(keeper().pos(), ball.position).angle;
        ASSERT_EQ(keeper().mover.ballAngle, 0);
        keeper().playerflags.set(PlayerFlag::LookEnabled);
        ACT_KEEPER_SAVE_handler(keeper());
        ASSERT_EQ(keeper().actionstep, 1);
        EXPECT_FALSE(keeper().playerflags.has(PlayerFlag::LookEnabled));
        EXPECT_EQ(keeper().mover.desiredFacing, 0);
        EXPECT_EQ(keeper().mover.facing, 300);
    }
}

// A penalty keeper dives towards the zone he guessed, as the player sees it: a guess in the right column plays the
// move's first motion and a guess in the left column its mirror. Reading: the save plan and the save action name the
// columns the other way round; the dive follows the plan, whose timing must match the motion that is played.
// Reading for a guess in the centre column: the plan gives the mirror, the action the shot's side; the centre moves'
// two motions are mirror images, so the player sees which way he falls. It goes by the shot's side, as the move was
// chosen, and as he falls with no guess at all.
TEST_F(KeeperSave, DivesTowardsTheColumnOfHisPenaltyGuess) {
    constexpr struct {
        const char* name;
        ZoneColumn column;
        bool shotOnHisLeft, mirror;
    } kCases[] = {
        {"guess in the right column: first motion", ZoneColumn::Right, false, false},
        {"guess in the left column: mirror motion", ZoneColumn::Left, true, true},
        {"guess in the centre, shot on his left: first motion", ZoneColumn::Centre, true, false},
        {"guess in the centre, shot on his right: mirror motion", ZoneColumn::Centre, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int32_t guess = 1;
        while (KEEPER_zonecolumn(guess) != c.column) ++guess;
        shootAtKeeper(60, 12);  // so soon that the move starts within a few ticks
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.penaltyguess = guess;
        brain.side = c.shotOnHisLeft;
        const bool central = c.column == ZoneColumn::Centre;
        const SaveMove* move = firstPlannable([central](const SaveMove& m) {
            return m.kind != SaveKind::Gather && m.left.motion != m.right.motion && isCentral(m) == central;
        });
        ASSERT_NE(move, nullptr);
        startSave(*move);
        ASSERT_EQ(keeper().actionstep, 1);
        for (int32_t tick = 0; tick < kTicksPerSecond && keeper().actionstep == 1; ++tick) advance(1);
        ASSERT_EQ(keeper().actionstep, 2);
        EXPECT_EQ(brain.savemotion, c.mirror ? move->right.motion : move->left.motion);
        EXPECT_EQ(keeper().anim.move(), brain.savemotion);
        ACT_KEEPER_SAVE_handler(keeper());
        EXPECT_EQ(brain.penaltyguess, kNoPenaltyGuess);  // forgotten once the contact window starts
    }
}

// When the dive's motion ends, the motion that the move names follows: follow-up 0 after its first motion and 1 after
// its mirror while he holds the ball in his hands, 2 and 3 when he does not; a follow-up of none, or the end of some
// other motion, leaves the animation's own choice.
TEST_F(KeeperSave, TheDivesOwnFollowUpMotionPlaysWhenItEnds) {
    int32_t guess = 1;
    while (KEEPER_zonecolumn(guess) != ZoneColumn::Right) ++guess;
    shootAtKeeper(60, 12);
    KeeperBrain& brain = KEEPER_brain(keeper());
    brain.penaltyguess = guess;
    const auto followedUp = [](const SaveMove& m) {
        return std::ranges::any_of(m.followup, [](MoveId f) { return f != MoveId::None; });
    };
    const SaveMove* move = firstPlannable([&followedUp](const SaveMove& m) {
        return m.kind != SaveKind::Gather && m.left.motion != m.right.motion && !isCentral(m) && followedUp(m);
    });
    ASSERT_NE(move, nullptr);
    startSave(*move);
    for (int32_t tick = 0; tick < kTicksPerSecond && keeper().actionstep == 1; ++tick) advance(1);
    ASSERT_EQ(keeper().actionstep, 2);
    const auto chosenAfter = keeper().anim.chain.choose;
    ASSERT_NE(chosenAfter, nullptr);

    constexpr MoveId kOwnChoice = MoveId::Punch;
    ASSERT_NE(kOwnChoice, move->left.motion);
    ASSERT_NE(kOwnChoice, move->right.motion);
    const auto orOwnChoice = [](MoveId m) { return m == MoveId::None ? kOwnChoice : m; };
    MoveChain next{};
    enginestate.currentPlayer = &keeper();
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "not held");
        if (held) {
            BALL_takepossession(keeper(), true);
        } else {
            BALL_release(keeper());
        }
        EXPECT_EQ(chosenAfter(move->left.motion, kOwnChoice, next), orOwnChoice(move->followup[held ? 0 : 2]));
        EXPECT_EQ(chosenAfter(move->right.motion, kOwnChoice, next), orOwnChoice(move->followup[held ? 1 : 3]));
        EXPECT_EQ(chosenAfter(kOwnChoice, kOwnChoice, next), kOwnChoice) << "another motion ended";
    }
}

// A save move whose motion ends without touching the ball leaves him to read the next shot afresh, whether or not the
// dive chains a getting-up motion. Reading: the dive's contact window closes before its motion ends, and a closed
// window counts as a touch, so the miss is seen in the recovery step; "any step" includes that one.
TEST_F(KeeperSave, AMissedSaveMakesHimReadTheShotAfresh) {
    constexpr struct {
        const char* name;
        bool getsUp;
    } kCases[] = {{"a dive that chains a getting-up motion", true}, {"a dive with nothing after it", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        shootAtKeeper(60, 12);
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.penaltyguess = kNoPenaltyGuess;
        const bool getsUp = c.getsUp;
        const SaveMove* move = firstPlannable([getsUp](const SaveMove& m) {
            const bool chains = m.followup[2] != MoveId::None || m.followup[3] != MoveId::None;
            return m.isDive() && !isCentral(m) && chains == getsUp;
        });
        ASSERT_NE(move, nullptr);
        brain.reaction = 0;
        startSave(*move);
        ACT_KEEPER_SAVE_handler(keeper());
        ASSERT_EQ(keeper().actionstep, 2);
        BALL_place({1500, 0, 0});  // the ball is taken far away from him
        brain.overhead = false;
        int32_t lastStep = keeper().actionstep;
        for (int32_t tick = 0; tick < 4 * kTicksPerSecond && keeper().action == move->id; ++tick) {
            lastStep = keeper().actionstep;
            advance(1);
        }
        EXPECT_EQ(lastStep, 3);  // the window closed on him: he recovers
        EXPECT_NE(keeper().action, move->id);
        EXPECT_NE(ball.holder, &keeper());
        EXPECT_TRUE(brain.overhead);
    }
}

// A catch or a tip whose motion ends with the ball elsewhere has its plan made afresh for the next shot.
TEST_F(KeeperSave, AMissedCatchOrTipIsPlannedAfresh) {
    using StaleFlag = bool KeeperBrain::*;
    constexpr struct {
        const char* name;
        ActionId action;
        StaleFlag stale;
    } kCases[] = {
        {"a catch", ACT_KEEPER_CATCH, &KeeperBrain::catchstale},
        {"a low catch that would parry", ACT_KEEPER_PARRY, &KeeperBrain::catchstale},
        {"a tip over the bar", ACT_KEEPER_TIPOVER, &KeeperBrain::tipfail},
    };
    constexpr int32_t kReaching = 2;  // the step that follows the motion's contact window
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        shootAtKeeper(60, 40);
        KeeperBrain& brain = KEEPER_brain(keeper());
        const MoveId motion = c.action == ACT_KEEPER_TIPOVER ? keeperMoves().tip.reach.motion
                                                             : keeperMoves().catchOf(c.action).reach.motion;
        PLAYER_setaction(keeper(), c.action);
        ANIM_playmove(keeper().anim, motion, {}, keeper().anim.facing);
        PLAYER_setstep(keeper(), kReaching);
        BALL_place({1500, 0, 0});
        brain.*c.stale = false;
        for (int32_t tick = 0; tick < 4 * kTicksPerSecond && keeper().action == c.action; ++tick) advance(1);
        EXPECT_NE(keeper().action, c.action);
        EXPECT_TRUE(brain.*c.stale);
    }
}

// Within reach of a sweep he plays the ball with an interception when it is higher than 85 at the plan's point, and
// receives it at 85 or below.
TEST_F(KeeperSave, ASweepInterceptsOnlyABallAbove85) {
    const struct {
        const char* name;
        int32_t height;
        ActionId action;
    } kCases[] = {
        {"on the ground", 0, ACT_RECEIVE},
        {"at 85", 85, ACT_RECEIVE},
        {"at 86", 86, ACT_INTERCEPT},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        const Vec3 spot = {0, 0, -pitch.halflength + 200};
        standAt(keeper(), spot, 0);
        // Knee high and still, with a first bounce to come: a receive takes it at his feet and goes on.
        BALL_place(spot + Vec3{0, 50, 150});
        ball.path.marks.firstRoll = ball.nowstep + 10;
        ball.lastholder = &player(0, 4);
        matchteams[0].passTarget = nullptr;
        matchteams[0].keyPlayer = &keeper();  // an interception is played only by the key player
        keeper().thinkdelay = 0;
        keeper().mover.toBall.length = 20;
        keeper().mover.ballAngle = keeper().mover.facing;
        KeeperPlan& plan = KEEPER_brain(keeper()).sweepplan;
        plan = {};
        plan.generation = ball.launchcount;
        plan.found = true;
        plan.contact = {0, c.height, spot.z + 150};
        plan.contactTime = matchclock.ticks + 5;
        plan.evaluatedAt = matchclock.ticks;
        PLAYER_setaction(keeper(), ACT_KEEPER_SWEEP);
        keeper().actionstep = 0;
        ACT_KEEPER_SWEEP_handler(keeper());
        EXPECT_EQ(keeper().action, c.action);
    }
}

// A claiming keeper sprints to the start point only while its time lies ahead; at that time his motion starts.
TEST_F(KeeperSave, AClaimStartsItsMotionAtItsStartTime) {
    const struct {
        const char* name;
        uint32_t startsIn;
        bool starts;
    } kCases[] = {
        {"a tick ahead: he sprints", 1, false},
        {"at the start time: the motion starts", 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        const Vec3 spot = {0, 0, -pitch.halflength + 100};
        standAt(keeper(), spot, 0);
        BALL_place(spot + Vec3{0, 0, 200});
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.claimblocked = false;
        brain.claimplan = {};
        brain.claimplan.generation = ball.launchcount;
        brain.claimplan.found = true;
        brain.claimplan.motion = MoveId::RunningPickUp;
        brain.claimplan.contact = spot + Vec3{0, 0, 150};
        brain.claimplan.contactTime = matchclock.ticks + 8;
        brain.claimplan.start = spot + Vec3{0, 0, 40};
        brain.claimplan.startTime = matchclock.ticks + c.startsIn;
        brain.claimplan.evaluatedAt = matchclock.ticks;
        PLAYER_setaction(keeper(), ACT_KEEPER_CLAIM);
        keeper().actionstep = 0;
        ACT_KEEPER_CLAIM_handler(keeper());
        EXPECT_EQ(keeper().action, ACT_KEEPER_CLAIM);
        EXPECT_EQ(keeper().actionstep != 0, c.starts);  // the step after the approach
    }
}

// A high ball dropping in his area with nobody near to threaten it: a keeper not yet claiming is refused the claim,
// even with a plan of this flight on record (made 20 ticks ago and blocked since); one already claiming goes on with
// it and keeps his plan's contact time.
TEST_F(KeeperSave, OnlyAKeeperAlreadyClaimingGoesOnWithNoRivalNear) {
    const struct {
        const char* name;
        ActionId action;
        bool claims;
    } kCases[] = {
        {"not yet claiming: refused", ACT_STAND, false},
        {"already claiming: goes on", ACT_KEEPER_CLAIM, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        for (int tick = 0; tick < 30; ++tick) advance(1);
        const Vec3 line = {0, 0, -pitch.halflength + 24};
        standAt(keeper(), line, 0);
        BALL_place({0, 0, -1400});
        ball.lastholder = &player(1, 9);
        BALL_launch({0, 5 * kFixedOne, -17 * kFixedOne}, 0);
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.claimblocked = true;
        brain.claimplan = {};
        brain.claimplan.generation = ball.launchcount;
        brain.claimplan.found = true;
        brain.claimplan.contactTime = matchclock.ticks + 55;
        brain.claimplan.evaluatedAt = matchclock.ticks - 20;
        PLAYER_setaction(keeper(), c.action);
        const std::optional<KeeperPlan> plan = KEEPER_planclaim(keeper());
        EXPECT_EQ(plan.has_value(), c.claims);
        EXPECT_EQ(brain.claimblocked, !c.claims);
        if (plan) {
            EXPECT_EQ(plan->contactTime, matchclock.ticks + 55);
        }
    }
}

// A keeper with the ball in his hands less than 32 in front of his goal line, and no wider of the goal than half its
// width and 114, is put 32 in front of it at once; at 32, or wider, he stays where he is.
TEST_F(KeeperSave, AKeeperHoldingTheBallIsKeptOutOfHisGoal) {
    const struct {
        const char* name;
        int32_t x, inFront;
        int32_t afterwards;  // in front of the line
    } cases[] = {
        {"31 in front", 0, 31, 32},
        {"32 in front", 0, 32, 32},
        {"behind the line", 0, -10, 32},
        {"at the widest that counts", pitch.goalhalfwidth + 114, 10, 32},
        {"a unit wider", pitch.goalhalfwidth + 115, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Vec3 at = {c.x, 0, -pitch.halflength + c.inFront};
        standAt(keeper(), at, 0);
        BALL_place(at);
        BALL_takepossession(keeper(), true);
        ASSERT_TRUE(ball.isHeld());
        PLAYER_setaction(keeper(), keeperMoves().saves.front().id);
        keeper().actionstep = 3;  // recovering from the save
        ACT_KEEPER_SAVE_handler(keeper());
        EXPECT_EQ(keeper().pos().z, -pitch.halflength + c.afterwards);
        EXPECT_EQ(keeper().pos().x, c.x);
    }
}

}  // namespace

namespace {

// Once he has the ball in his hands he never carries it into his own goal: standing less than 32 in front of his
// line, and within half the goal's width and 114 of its middle, he is put 32 in front of it at once.
TEST_F(KeeperSave, AKeeperWithTheBallInHisHandsIsKept32InFrontOfHisLine) {
    constexpr int32_t kRecovering = 3;  // the step after the motion's contact window
    const int32_t wide = pitch.goalhalfwidth + 114;
    const struct {
        const char* name;
        int32_t x, inFront;
        bool held;
        int32_t inFrontAfter;
    } kCases[] = {
        {"on his line", 0, 0, true, 32},
        {"31 in front", 0, 31, true, 32},
        {"32 in front", 0, 32, true, 32},
        {"33 in front", 0, 33, true, 33},
        {"behind his line", 40, -20, true, 32},
        {"as wide as the goal and 114", wide, 10, true, 32},
        {"a unit wider", wide + 1, 10, true, 10},
        {"the other way, as wide", -wide, 10, true, 32},
        {"the ball at his feet", 0, 10, false, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t line = -pitch.halflength;
        standAt(keeper(), {c.x, 0, line + c.inFront}, 0);
        BALL_place({c.x, 0, line + c.inFront + 20});
        BALL_takepossession(keeper(), c.held);
        PLAYER_setaction(keeper(), ACT_KEEPER_CATCH);
        PLAYER_setstep(keeper(), kRecovering);
        ACT_KEEPER_CATCH_handler(keeper());
        EXPECT_EQ(keeper().pos().z, line + c.inFrontAfter);
        EXPECT_EQ(keeper().pos().x, c.x);
    }
}

}  // namespace

namespace {

// A keeper who cannot reach the start of a catch at the speed he is running at (here he stands with no target speed)
// may still go for a ball that drops steeply, from the goal side at a sprint: steeply means it falls more than twice
// as fast as it moves along the ground. Running, he reaches the usual start for every one of these lobs. He is sure
// of himself (skill 20), so his reach has no margin to spare.
TEST_F(KeeperSave, OnlyASteeplyDroppingBallIsCaughtFromTheGoalSideAtASprint) {
    const struct {
        const char* name;
        int32_t from, toward, ticks;  // in front of his line, and the lob's time of flight
        double lowest, highest;       // of the fall against the ground speed where he would catch it
        bool sprintsFromGoalSide;
    } kCases[] = {
        {"falling 1.91 times as fast", 424, 84, 100, 1.85, 1.95, false},
        {"falling 1.93 times as fast", 324, 104, 90, 1.85, 1.98, false},
        {"falling 2.03 times as fast", 424, 104, 100, 2.0, 2.1, true},
        {"falling 2.57 times as fast", 424, 84, 110, 2.5, 2.65, true},
        {"falling 3.96 times as fast", 374, 84, 120, 3.9, 4.0, true},
    };
    const auto planFor = [](const auto& c, bool running) {
        const int32_t line = -pitch.halflength;
        const Vec3 at = {0, 0, line + 24};
        standAt(keeper(), at, 0);
        const Vec3 centre = pitch.centrespot;
        LOCO_placefacing(keeper().mover, &at, &centre);
        keeper().attributes->skill9 = 20;
        BALL_place({0, 0, line + c.from});
        ball.lastholder = &player(0, 4);  // a team-mate's ball is never a harmless shot
        KICK_flightsteps(&player(1, 9), {0, 0, line + c.toward}, c.ticks, 0, StrikeKind::Lofted);
        BALL_predict(200);
        keeper().mover.targetSpeed = running ? keeper().mover.topSpeedB : 0;
        KEEPER_brain(keeper()) = {};
        return KEEPER_plancatch(keeper(), ACT_KEEPER_CATCH);
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto usual = planFor(c, true);
        ASSERT_TRUE(usual.has_value());
        const Vec3 v = ballVelocityIn(static_cast<int32_t>(usual->contactTime - matchclock.ticks));
        const double steepness = -double(v.y) / (std::abs(v.x) + std::abs(v.z));
        EXPECT_GT(steepness, c.lowest);
        EXPECT_LT(steepness, c.highest);
        EXPECT_EQ(planFor(c, false).has_value(), c.sprintsFromGoalSide) << "standing";
    }
}

}  // namespace
