// Moving the ball along its predicted path: what each consumed tick does with the events that the prediction flagged
// there (leaving the pitch, nets, the woodwork, boundaries, bounces), and the bookkeeping after the step (grid cell,
// arrival, roll animation). The paths here are written by hand, so that each tick carries exactly the flags of a case.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_path.h"
#include "game/match/control/formations.h"
#include "game/match/engine/events.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"
#include "tests/game/match/ball/commentary_and_sound_stand_in.h"

namespace {

struct ScriptedStep {
    Vec3 at16;
    uint32_t flags = 0;
};

int woodworkEvents = 0;
void countWoodwork(MatchEvent) {
    ++woodworkEvents;
}

class BallConsumeCases : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        heardball = {};
        woodworkEvents = 0;
        ASSERT_TRUE(EVT_register(MatchEvent::Woodwork, countWoodwork));
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
    }

    // The ball at rest at `start16`, with the steps as its prediction from the next tick on.
    static void scriptPath(const Vec3& start16, std::initializer_list<ScriptedStep> steps) {
        BALL_place16(start16);
        int32_t index = 0;
        for (const ScriptedStep& step : steps) {
            ball.path.entries[index] = {step.at16, Flags<PathFlag>{step.flags}};
            ++index;
        }
        ball.path.lastindex = index - 1;
        ball.path.ahead = index;
        ball.path.free = kBallPathLength - index;
        ball.path.step = index;
        ball.path.atrest = false;
        ball.arrivalstep = 100;
    }

    static uint32_t bits(PathFlag flag) { return static_cast<uint32_t>(flag); }
    static uint32_t netBit(NetPart part) { return bits(pathFlagOf(part)); }
};

// A long step moves the ball through every one of its ticks but keeps only the first six of them.
TEST_F(BallConsumeCases, ATenTickStepRecordsOnlyItsFirstSixTicks) {
    scriptPath({}, {{fixed(10, 0, 0)},
                    {fixed(20, 0, 0)},
                    {fixed(30, 0, 0)},
                    {fixed(40, 0, 0)},
                    {fixed(50, 0, 0)},
                    {fixed(60, 0, 0)},
                    {fixed(70, 0, 0)},
                    {fixed(80, 0, 0)},
                    {fixed(90, 0, 0)},
                    {fixed(100, 0, 0)}});
    BALL_consume(10);
    EXPECT_EQ(ball.stepticks, 6);
    for (int32_t tick = 0; tick < kRecordedBallTicks; ++tick) {
        EXPECT_EQ(ball.tickpositions[tick], (Vec3{10 * (tick + 1), 0, 0})) << "tick " << tick;
    }
    EXPECT_EQ(ball.position, (Vec3{100, 0, 0}));
    EXPECT_EQ(ball.position16, fixed(100, 0, 0));
    EXPECT_EQ(ball.previousposition, (Vec3{90, 0, 0}));
    EXPECT_EQ(ball.tickstart16, fixed(90, 0, 0));
    EXPECT_EQ(ball.velocity, fixed(10, 0, 0));
    EXPECT_EQ(ball.speed, fixed(10));
    EXPECT_EQ(ball.nowstep, 10);
    EXPECT_EQ(ball.path.nextindex, 10);
    EXPECT_EQ(ball.path.ahead, 0);
    EXPECT_EQ(ball.path.free, 180);
}

TEST_F(BallConsumeCases, TheSpeedIsTheOctagonalLengthOfTheTicksMove) {
    // 3 + 4 - 3/2 = 5.5 units a tick over the ground; the height does not count
    scriptPath({}, {{fixed(3, 9, -4)}});
    BALL_consume(1);
    EXPECT_EQ(ball.velocity, fixed(3, 9, -4));
    EXPECT_EQ(ball.speed, fixed(5.5));
}

TEST_F(BallConsumeCases, AWholePositionRoundsDown) {
    scriptPath({}, {{{-32768, 0, 98304}}});  // -0.5 and 1.5
    BALL_consume(1);
    EXPECT_EQ(ball.position, (Vec3{-1, 0, 1}));
}

// The ball is out when it crosses a line, or touches the side netting from outside, while the ball is in play, at a
// free kick, or in a shoot-out; otherwise the flags of that tick leave the out-of-play mark alone.
TEST_F(BallConsumeCases, TheBallGoesOutOfPlayOnlyWhenTheGameLetsIt) {
    struct Case {
        const char* name;
        uint32_t flags;
        PlayState playstate;
        PeriodKind period;
        int32_t z;
        bool wasOut;
        bool out;
        int32_t outZ;
    };
    const Case kCases[] = {
        {"over the goal line in play", bits(PathFlag::Outside), PlayState::InPlay, PeriodKind::FirstHalf, 700, false,
         true, 701},
        {"over the other goal line", bits(PathFlag::Outside), PlayState::InPlay, PeriodKind::FirstHalf, -700, false,
         true, -701},
        {"over a touch line on the halfway line", bits(PathFlag::Outside), PlayState::InPlay, PeriodKind::FirstHalf, 0,
         false, true, -1},
        {"at a free kick", bits(PathFlag::Outside), PlayState::FreeKick, PeriodKind::FirstHalf, 700, false, true, 701},
        {"while a corner is set up", bits(PathFlag::Outside), PlayState::Corner, PeriodKind::FirstHalf, 700, false,
         false, 0},
        {"while a corner is set up, the mark stays", bits(PathFlag::Outside), PlayState::Corner, PeriodKind::FirstHalf,
         700, true, true, 0},
        {"in a shoot-out", bits(PathFlag::Outside), PlayState::Corner, PeriodKind::ShootOut, 700, false, true, 701},
        {"the side netting from outside", netBit(NetPart::OppositeSideOutside), PlayState::InPlay,
         PeriodKind::FirstHalf, 700, false, true, 701},
        {"the other side netting from outside", netBit(NetPart::SameSideOutside), PlayState::InPlay,
         PeriodKind::FirstHalf, 700, false, true, 701},
        {"the roof of the net from outside", netBit(NetPart::RoofOutside), PlayState::InPlay, PeriodKind::FirstHalf,
         700, true, false, 0},
        {"back on the pitch", 0, PlayState::InPlay, PeriodKind::FirstHalf, 700, true, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        scriptPath({}, {{fixed(100, 3, c.z), c.flags}});
        ball.flags.assign(BallFlag::OutOfPlay, c.wasOut);
        ball.flags.set(BallFlag::Held);
        ball.outposition = {};
        matchteams[0].passTarget = &player(0, 8);
        matchteams[1].passTarget = &player(1, 8);
        enginestate.playstate = c.playstate;
        matchclock.periodkind = c.period;
        const bool leaves = c.out && !c.wasOut;
        BALL_consume(1);
        EXPECT_EQ(ball.flags.has(BallFlag::OutOfPlay), c.out);
        if (leaves) {
            EXPECT_EQ(ball.outposition, (Vec3{100, 3, c.outZ}));
            EXPECT_FALSE(ball.isHeld());
            EXPECT_EQ(matchteams[0].passTarget, nullptr);
            EXPECT_EQ(matchteams[1].passTarget, nullptr);
        } else {
            EXPECT_EQ(ball.outposition, Vec3{});
            EXPECT_EQ(matchteams[0].passTarget, &player(0, 8));
        }
    }
}

// Within one step the mark follows the ticks: out on the first that is out, back in on the next that is not.
TEST_F(BallConsumeCases, TheOutOfPlayMarkFollowsEachTick) {
    scriptPath({}, {{fixed(100, 0, -700), bits(PathFlag::Outside)}, {fixed(100, 0, -690)}});
    ball.flags.clear(BallFlag::OutOfPlay);
    BALL_consume(2);
    EXPECT_FALSE(ball.flags.has(BallFlag::OutOfPlay));
    EXPECT_EQ(ball.outposition, (Vec3{100, 0, -701}));
}

// Out of play through the goal is a goal when the path foresaw one; otherwise the commentary looks for a missed shot,
// once.
TEST_F(BallConsumeCases, OutThroughTheGoalOnlyWhenTheGoalWasForeseen) {
    constexpr struct {
        const char* name;
        int32_t goalMark;
        bool alreadyInGoal;
        bool inGoal;
        int missChecks;
    } kCases[] = {
        {"a goal foreseen", 0, false, true, 0},
        {"no goal", kNoStep, false, false, 1},
        {"already in the goal", kNoStep, true, true, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        heardball = {};
        scriptPath({}, {{fixed(0, 10, 700), bits(PathFlag::Outside)}});
        ball.path.marks.goal = c.goalMark;
        ball.flags.assign(BallFlag::InGoal, c.alreadyInGoal);
        BALL_consume(1);
        EXPECT_EQ(ball.flags.has(BallFlag::InGoal), c.inGoal);
        EXPECT_EQ(heardball.missedShotChecks, c.missChecks);
    }
}

// The lowest net part touched names the part; a ball in a net is nobody's any longer.
TEST_F(BallConsumeCases, ANetTakesTheBallFromItsHolder) {
    struct Case {
        const char* name;
        uint32_t flags;
        NetMode state;
        NetPart part;
    };
    const Case kCases[] = {
        {"the roof from inside", netBit(NetPart::RoofInside) | bits(PathFlag::InNet), NetMode::Inside,
         NetPart::RoofInside},
        {"the back, and the side, from inside",
         netBit(NetPart::BackInside) | netBit(NetPart::SameSideInside) | bits(PathFlag::InNet), NetMode::Inside,
         NetPart::SameSideInside},
        {"the back from outside", netBit(NetPart::BackOutside), NetMode::Leaving, NetPart::BackOutside},
        {"no net", 0, NetMode::Free, NetPart::None},
    };
    MatchPlayer& holder = player(0, 9);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        scriptPath({}, {{fixed(0, 10, 700), c.flags}});
        BALL_takepossession(holder, false);
        ball.reservedby = &holder;
        enginestate.playstate = PlayState::Corner;  // so that no part of a net puts the ball out
        BALL_consume(1);
        EXPECT_EQ(ball.netstate, c.state);
        EXPECT_EQ(ball.netpart, c.part);
        const bool inNet = c.part != NetPart::None;
        EXPECT_EQ(ball.holder, inNet ? nullptr : &holder);
        EXPECT_EQ(ball.reservedby, inNet ? nullptr : &holder);
        EXPECT_EQ(ball.tickflags.bits, c.flags);
    }
}

// A shot off the woodwork counts as one that missed, unless the path still foresees it going in, somebody has the
// ball, the shot came from the side that defends that goal, it also met a boundary, or it is a shoot-out kick.
TEST_F(BallConsumeCases, AShotOffTheWoodworkCountsAsWide) {
    enum class Kicker { Attacker, Defender, None };
    struct Case {
        const char* name;
        uint32_t flags;
        int32_t goalMark;
        bool held;
        Kicker kicker;
        PeriodKind period;
        StrikeKind strike;
        int wide;
        int postRemarks, barRemarks, woodworkSounds, events;
        int32_t z = 900;
    };
    const uint32_t post = bits(PathFlag::Post);
    const uint32_t bar = bits(PathFlag::Crossbar);
    const Case kCases[] = {
        {"a shot off the post", post, kNoStep, false, Kicker::Attacker, PeriodKind::FirstHalf, StrikeKind::Shot, 1, 1,
         0, 1, 1},
        {"a shot off the bar", bar, kNoStep, false, Kicker::Attacker, PeriodKind::FirstHalf, StrikeKind::Shot, 1, 0, 1,
         1, 1},
        {"post and bar", post | bar, kNoStep, false, Kicker::Attacker, PeriodKind::FirstHalf, StrikeKind::Shot, 1, 1, 1,
         2, 2},
        {"a cross off the post", post, kNoStep, false, Kicker::Attacker, PeriodKind::FirstHalf, StrikeKind::Lofted, 1,
         1, 0, 1, 0},
        {"going in off the post", post, 5, false, Kicker::Attacker, PeriodKind::FirstHalf, StrikeKind::Shot, 0, 1, 0, 1,
         1},
        // 50 steps on is beyond the ten predicted: not a goal that the path foresees
        {"a goal mark past the prediction", post, 50, false, Kicker::Attacker, PeriodKind::FirstHalf, StrikeKind::Shot,
         1, 1, 0, 1, 1},
        {"in somebody's hands", post, kNoStep, true, Kicker::Attacker, PeriodKind::FirstHalf, StrikeKind::Shot, 0, 1, 0,
         1, 1},
        {"a defender's clearance", post, kNoStep, false, Kicker::Defender, PeriodKind::FirstHalf, StrikeKind::Shot, 0,
         1, 0, 1, 1},
        {"nobody kicked it", post, kNoStep, false, Kicker::None, PeriodKind::FirstHalf, StrikeKind::Shot, 0, 1, 0, 1,
         0},
        {"off the post and a boundary", post | bits(PathFlag::Boundary), kNoStep, false, Kicker::Attacker,
         PeriodKind::FirstHalf, StrikeKind::Shot, 0, 1, 0, 1, 1},
        {"a shoot-out kick", post, kNoStep, false, Kicker::Attacker, PeriodKind::ShootOut, StrikeKind::Shot, 0, 1, 0, 1,
         1},
        {"a shot off the post at the near end", post, kNoStep, false, Kicker::Attacker, PeriodKind::FirstHalf,
         StrikeKind::Shot, 1, 1, 0, 1, 1, -900},
        {"a clearance off the post at the near end", post, kNoStep, false, Kicker::Defender, PeriodKind::FirstHalf,
         StrikeKind::Shot, 0, 1, 0, 1, 1, -900},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The goal at the far end, z > 0, is defended by the side that plays from end 1, the near one by end 0's.
        const int defendingEnd = c.z > 0 ? 1 : 0;
        const int defending = matchteams[0].side == defendingEnd ? 0 : 1;
        const int attacking = 1 - defending;
        const Vec3 at{120, 100, c.z};
        heardball = {};
        woodworkEvents = 0;
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        const Vec3 at16 = toFixed(at);
        scriptPath({}, {{at16, c.flags}, {at16}, {at16}, {at16}, {at16}, {at16}, {at16}, {at16}, {at16}, {at16}});
        ball.path.marks.goal = c.goalMark;
        matchclock.periodkind = c.period;
        if (c.held) {
            BALL_takepossession(player(defending, 4), false);
        }
        MatchPlayer* kicker = c.kicker == Kicker::None       ? nullptr
                              : c.kicker == Kicker::Attacker ? &player(attacking, 9)
                                                             : &player(defending, 4);
        ball.kicker = kicker;
        if (kicker != nullptr) {
            kicker->pendingstrike.strikeKind = c.strike;
        }
        enginestate.playstate = PlayState::InPlay;
        uint32_t wideBefore[kTeamCount] = {teamattributes[0].shotswide, teamattributes[1].shotswide};
        BALL_consume(1);
        if (kicker != nullptr) {
            const int team = kicker->team->index;
            EXPECT_EQ(teamattributes[team].shotswide - wideBefore[team], static_cast<uint32_t>(c.wide));
            EXPECT_EQ(teamattributes[1 - team].shotswide, wideBefore[1 - team]);
        } else {
            EXPECT_EQ(teamattributes[0].shotswide, wideBefore[0]);
            EXPECT_EQ(teamattributes[1].shotswide, wideBefore[1]);
        }
        EXPECT_EQ(heardball.postRemarks, c.postRemarks);
        EXPECT_EQ(heardball.crossbarRemarks, c.barRemarks);
        EXPECT_EQ(heardball.placed(SoundEffect::Woodwork), c.woodworkSounds);
        EXPECT_EQ(woodworkEvents, c.events);
        for (const auto& each : heardball.placedEffects) {
            EXPECT_EQ(each.first, at);
        }
    }
}

TEST_F(BallConsumeCases, ABoundaryReboundFreesTheBallAndIsHeard) {
    scriptPath({}, {{fixed(-400, 0, 200), bits(PathFlag::Boundary)}});
    ball.reservedby = &player(0, 9);
    ball.flags.clear(BallFlag::Rebound);
    BALL_consume(1);
    EXPECT_EQ(ball.reservedby, nullptr);
    EXPECT_TRUE(ball.flags.has(BallFlag::Rebound));
    ASSERT_EQ(heardball.placed(SoundEffect::BoundaryRebound), 1);
    EXPECT_EQ(heardball.placedEffects[0].first, (Vec3{-400, 0, 200}));
}

// A bounce right at the holder's feet (closer than 64) glances off them: a new flight with a quarter of the vertical
// speed, and no bounce sound. Any other bounce is heard.
TEST_F(BallConsumeCases, ABounceAtTheHoldersFeetGlancesOffThem) {
    constexpr struct {
        const char* name;
        int32_t holderDistance;  // -1: nobody holds the ball
        bool glances;
    } kCases[] = {{"at his feet", 63, true}, {"a unit further", 64, false}, {"nobody holds it", -1, false}};
    MatchPlayer& holder = player(0, 9);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        heardball = {};
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        // down by 3 units and 1/65536 in the tick: a quarter of -196609 is -49153 with the shift rounding down
        scriptPath(fixed(0, 10, 0), {{{3 << 16, (10 << 16) - 196609, 0}, bits(PathFlag::Bounce)}});
        ball.spin = fixed(0.25);
        if (c.holderDistance >= 0) {
            BALL_takepossession(holder, false);
            holder.mover.toBall.length = c.holderDistance;
        }
        const int32_t launches = ball.launchcount;
        const int32_t contacts = ball.contacts;
        BALL_consume(1);
        EXPECT_EQ(ball.contacts, contacts + 1);
        EXPECT_EQ(heardball.bounces, c.glances ? 0 : 1);
        EXPECT_EQ(ball.launchcount, launches + (c.glances ? 1 : 0));
        if (c.glances) {
            EXPECT_EQ(ball.path.launchvelocity, (Vec3{3 << 16, -49153, 0}));
            EXPECT_EQ(ball.velocity, (Vec3{3 << 16, -49153, 0}));
            EXPECT_EQ(ball.path.launchspin, fixed(0.25));
            EXPECT_EQ(ball.path.step, 60) << "the usual second of flight is predicted";
        }
    }
}

// A heard bounce moves the lists on: the next apex gives the flight's height, the next bounce its target.
TEST_F(BallConsumeCases, ABounceMovesOnToTheNextApexAndLanding) {
    constexpr struct {
        const char* name;
        int32_t nextApex, nextBounce;
        bool tableKick;
        int32_t apexAfter;
        Vec3 targetAfter;
    } kCases[] = {
        {"both in the ring", 6, 8, false, 40, {123, 0, 456}},
        {"a lofted pass keeps its target", 6, 8, true, 40, {1, 1, 1}},
        {"both beyond the prediction", 300, 300, false, 99, {1, 1, 1}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        scriptPath(fixed(0, 10, 0), {{fixed(0, 0, 1), bits(PathFlag::Bounce)},
                                     {fixed(0, 5, 2)},
                                     {fixed(0, 9, 3)},
                                     {fixed(0, 5, 4)},
                                     {fixed(0, 0, 5)},
                                     {fixed(0, 20, 6)},
                                     {fixed(0, 40, 7)},
                                     {fixed(0, 20, 8)},
                                     {fixed(123, 7, 456)},
                                     {fixed(0, 0, 10)}});
        ball.path.apexsteps.count = 0;
        ball.path.apexsteps.append(2);
        ball.path.apexsteps.append(c.nextApex);
        ball.path.bouncesteps.count = 0;
        ball.path.bouncesteps.append(0);
        ball.path.bouncesteps.append(c.nextBounce);
        ball.flags.assign(BallFlag::TableKick, c.tableKick);
        ball.apexheight = 99;
        ball.target = {1, 1, 1};
        BALL_consume(1);
        ASSERT_EQ(ball.path.apexsteps.count, 1u);
        EXPECT_EQ(ball.path.apexsteps.steps[0], c.nextApex);
        ASSERT_EQ(ball.path.bouncesteps.count, 1u);
        EXPECT_EQ(ball.path.bouncesteps.steps[0], c.nextBounce);
        EXPECT_EQ(ball.apexheight, c.apexAfter);
        EXPECT_EQ(ball.target, c.targetAfter);
    }
}

// Kicked up at 1.0 from the grass, the ball tops out in step 5 and lands in step 11: passing the apex leaves it
// listed, and only the landing moves both lists on.
TEST_F(BallConsumeCases, TheApexStaysListedUntilTheBallLands) {
    launchFrom({}, {kFixedOne, kFixedOne, 0});
    BALL_consume(6);  // past the apex of step 5
    EXPECT_EQ(ball.path.apexsteps.count, 1u);
    EXPECT_EQ(ball.contacts, 0);
    BALL_consume(6);  // through the landing of step 11
    EXPECT_EQ(ball.path.apexsteps.count, 0u);
    EXPECT_EQ(ball.path.bouncesteps.count, 0u);
    EXPECT_EQ(ball.contacts, 1);
}

// The steps of the whole prediction that are flagged as tops of a flight, in order.
std::vector<int32_t> flaggedApexes() {
    std::vector<int32_t> steps;
    for (int32_t step = 0; step < ball.path.step; ++step) {
        const std::optional<PathPoint> point = BALL_stepposition(step);
        if (point && point->flags.has(PathFlag::Apex)) steps.push_back(step);
    }
    return steps;
}

// On a real flight of several bounces the list holds every top of the prediction in order, and each bounce takes off
// the top passed before it, so that the first is the top of the flight that the ball is on (and the ball's top is
// then that entry's height).
TEST_F(BallConsumeCases, TheListHoldsTheTopsAheadAndABounceTakesOffThePassedOne) {
    BALL_place(Vec3{0, 0, 0});
    BALL_launch(fixed(0.0, 8.0, 0.5), 0);
    BALL_predict(kBallPathLength);
    const std::vector<int32_t> flagged = flaggedApexes();
    ASSERT_GE(flagged.size(), 3u) << "the set-up does not bounce often enough";

    ASSERT_EQ(ball.path.apexsteps.count, flagged.size());
    for (size_t i = 0; i < flagged.size(); ++i) EXPECT_EQ(ball.path.apexsteps.steps[i], flagged[i]) << "top " << i;

    struct Row {
        const char* name;
        size_t bounces;
    };
    const Row rows[] = {{"after the first bounce", 1}, {"after the second bounce", 2}};
    size_t bounced = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t guard = kBallPathLength;
        while (bounced < row.bounces && guard-- > 0) {
            BALL_tick();
            if (ball.tickflags.has(PathFlag::Bounce)) ++bounced;
        }
        ASSERT_EQ(bounced, row.bounces) << "the ball did not bounce";
        ASSERT_GE(ball.path.apexsteps.count, 1u);
        EXPECT_EQ(ball.path.apexsteps.steps[0], flagged[row.bounces]);
        const std::optional<PathPoint> top = BALL_stepposition(flagged[row.bounces]);
        ASSERT_TRUE(top);
        EXPECT_EQ(ball.apexheight, top->position.y);
    }
}

TEST_F(BallConsumeCases, ABounceWithNothingListedIsStillAContact) {
    scriptPath(fixed(0, 10, 0), {{fixed(0, 0, 1), bits(PathFlag::Bounce)}});
    ball.path.apexsteps.count = 0;
    ball.path.bouncesteps.count = 0;
    BALL_consume(1);
    EXPECT_EQ(ball.path.apexsteps.count, 0u);
    EXPECT_EQ(ball.path.bouncesteps.count, 0u);
    EXPECT_EQ(ball.contacts, 1);
    EXPECT_EQ(heardball.bounces, 1);
}

TEST_F(BallConsumeCases, ARollingBallHasNoApexAhead) {
    scriptPath({}, {{fixed(1, 0, 0), bits(PathFlag::Rolling)}});
    ball.apexheight = 30;
    BALL_consume(1);
    EXPECT_EQ(ball.apexheight, 0);
}

// With nothing left ahead a tick reads no stale entry: the ball stays where its last entry put it, and the ring is
// emptied for the next prediction, rather than a tick taking the entry at the next index whatever is left.
TEST_F(BallConsumeCases, AnEmptyRingKeepsTheBallWhereItsPathEnded) {
    scriptPath({}, {{fixed(7, 0, 8)}, {fixed(9, 0, 10)}, {fixed(-500, 0, -500)}});
    ball.path.lastindex = 1;  // the third entry is stale: not part of the prediction
    ball.path.ahead = 2;
    ball.path.free = 178;
    ball.path.step = 2;
    BALL_consume(2);
    ASSERT_EQ(ball.position, (Vec3{9, 0, 10}));
    BALL_consume(2);
    EXPECT_EQ(ball.position, (Vec3{9, 0, 10}));
    EXPECT_EQ(ball.velocity, Vec3{});
    EXPECT_EQ(ball.path.nextindex, 0);
    EXPECT_EQ(ball.path.lastindex, -1);
    EXPECT_EQ(ball.path.free, 180);
    EXPECT_EQ(ball.path.ahead, 0);
}

TEST_F(BallConsumeCases, AfterItsArrivalTheBallIsItsOwnTarget) {
    constexpr struct {
        const char* name;
        int32_t nowstep;
        bool arrived;
    } kCases[] = {{"on the arrival step", 4, false}, {"a step past it", 5, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        scriptPath({}, {{fixed(10, 0, 20)}});
        ball.arrivalstep = 5;
        ball.nowstep = c.nowstep;
        ball.target = {500, 0, 500};
        BALL_consume(1);
        EXPECT_EQ(ball.nowstep, c.nowstep + 1);
        EXPECT_EQ(ball.target, (c.arrived ? Vec3{10, 0, 20} : Vec3{500, 0, 500}));
    }
}

// The ball's grid cell: kept count of while it stays, and taken from where it first lands when that is foreseen.
TEST_F(BallConsumeCases, TheGridCellFollowsTheBallOrItsLanding) {
    const Vec3 centre{0, 0, 0};
    const Vec3 far{300, 0, 1500};
    const int32_t farCell = FORM_ballcell(far, false)[0];
    ASSERT_NE(farCell, FORM_ballcell(centre, false)[0]);

    scriptPath({}, {{toFixed(centre)}, {toFixed(centre)}, {toFixed(centre)}});
    ball.cellticks = 5;
    BALL_consume(2);
    EXPECT_EQ(ball.cellticks, 7u) << "staying in its cell";

    scriptPath({}, {{toFixed(far)}});
    ball.cellticks = 5;
    BALL_consume(1);
    EXPECT_EQ(ball.cell[0], farCell);
    EXPECT_EQ(ball.lastcell, farCell);
    EXPECT_EQ(ball.cellticks, 0u) << "moving into another cell";

    // The first bounce is at step 3; it is looked up as 3 ticks ahead of the next tick, so both candidate entries
    // hold the landing.
    scriptPath({}, {{toFixed(centre)}, {toFixed(centre)}, {toFixed(centre)}, {toFixed(far)}, {toFixed(far)}});
    ball.path.marks.firstBounce = 3;
    BALL_consume(1);
    EXPECT_EQ(ball.cell[0], farCell) << "the landing decides";
    EXPECT_EQ(ball.position, centre);

    // A landing beyond the prediction is not looked up.
    scriptPath({}, {{toFixed(centre)}, {toFixed(centre)}, {toFixed(far)}});
    ball.path.marks.firstBounce = 50;
    ball.cellticks = 5;
    BALL_consume(1);
    EXPECT_EQ(ball.cellticks, 6u) << "a landing too far ahead";
}

// The roll animation turns with the ball's speed: a slow ball at 0.382 of its speed, from half a unit a tick at
// 0.0173 of it plus 0.191, with the phase kept within four frames.
TEST_F(BallConsumeCases, TheBallRollsAsFastAsItMoves) {
    constexpr struct {
        const char* name;
        Vec3 tick;  // 16.16
        int32_t ticks;
        int32_t phaseBefore;
        bool held;
        int32_t phaseAfter;
        int32_t frame;
        int32_t heading;
    } kCases[] = {
        // (16384 * 25032 + 32768) >> 16
        {"a quarter unit a tick", {16384, 0, 0}, 1, 0, false, 6258, 0, 256},
        {"just under half a unit", {32767, 0, 0}, 1, 0, false, 12516, 0, 256},
        // (32768 * 1134 + 32768) >> 16 + 12516
        {"half a unit", {0, 0, 32768}, 1, 0, false, 13083, 0, 0},
        // 6 units: 6804 + 12516 = 19320, twice over two ticks
        {"two fast ticks", {0, 0, 6 << 16}, 2, 0, false, 38640, 0, 0},
        // 3.9 + 19320/65536 passes 4.0: back to frame 0 with the fraction kept, 274910 - 262144
        // 2.9 + 19320/65536 reaches 3.19: the last of the four frames
        {"into the last frame", {6 << 16, 0, 0}, 1, (2 << 16) + 58982, false, 209374, 3, 256},
        {"past the last frame", {6 << 16, 0, 0}, 1, (3 << 16) + 58982, false, 12766, 0, 256},
        {"in the hands", {6 << 16, 0, 0}, 1, 12345, true, 12345, 0, 99},
        {"lying still", {0, 0, 0}, 1, 12345, false, 12345, 0, 99},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::initializer_list<ScriptedStep> one = {{c.tick}};
        std::initializer_list<ScriptedStep> two = {{c.tick}, {{c.tick.x * 2, 0, c.tick.z * 2}}};
        scriptPath({}, c.ticks == 1 ? one : two);
        ball.rollphase = c.phaseBefore;
        ball.rollframe = 0;
        ball.heading = 99;
        ball.flags.assign(BallFlag::Held, c.held);
        BALL_consume(c.ticks);
        EXPECT_EQ(ball.rollphase, c.phaseAfter);
        EXPECT_EQ(ball.rollframe, c.frame);
        EXPECT_EQ(ball.heading, c.heading);
    }
}

}  // namespace
