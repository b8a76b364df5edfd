// The computer ball carrier's decision: what a pass and a shot must score, when he holds the ball up, which way he
// dribbles round a chaser, when the wing is open, and what he does when he is through on goal. Expected values are
// worked from the rules on the standard pitch: half width 2040, half length 2832, the penalty area 1056 either side
// of the centre and 864 deep (its front at |z| 1968), the final third beyond |z| 944.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/dribble_course.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/body.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class KeepingTheBall : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        // Everybody out of the way: his own team far behind him, the opponents far away on the left.
        int32_t across = -1800;
        for (MatchPlayer* each : team().onPitch()) {
            put(*each, across, -2700);
            across += 300;
        }
        across = -1800;
        for (MatchPlayer* each : rivals().onPitch()) {
            put(*each, -1900, -2000 + across);
            across += 100;
        }
        rivals().chaser = nullptr;
        rivals().goalkeeper = nullptr;
        team().caller = nullptr;
        team().runner = nullptr;
        team().passTarget = nullptr;
        team().throughPlayer = nullptr;
    }

    MatchPlayer& carrier() { return outfieldOf(team(), 8); }
    MatchPlayer& rival(int which) { return outfieldOf(rivals(), which); }

    void giveBall(MatchPlayer& who) {
        BALL_place(who.pos());
        BALL_takepossession(who, false);
        PLAYER_setaction(who, ACT_DRIBBLE);
        everybodySeesTheBall();
        team().teamflags.set(TeamFlag::InPossession);
    }
};

// --- What a pass and a shot must score ----------------------------------------------------------------------------

struct ThresholdCase {
    const char* name;
    int32_t markingMode;
    PassThresholds expected;
};

constexpr ThresholdCase kThresholdCases[] = {
    {"the least skilled teams ask 30 more of every pass", 0, {115, 100, 90}},
    {"the middle level asks 30 more of every pass", 1, {115, 100, 90}},
    {"the most skilled teams pass at 85, 70 and 60", 2, {85, 70, 60}},
};

TEST_F(KeepingTheBall, APassMustScoreMoreForALessSkilfulTeam) {
    for (const ThresholdCase& c : kThresholdCases) {
        SCOPED_TRACE(c.name);
        for (int32_t mentality = 0; mentality <= 4; ++mentality) {
            team().markingMode = c.markingMode;
            team().mentality = static_cast<Mentality>(mentality);
            const PassThresholds got = passThresholds(team());
            EXPECT_EQ(got.good, c.expected.good);
            EXPECT_EQ(got.fair, c.expected.fair);
            EXPECT_EQ(got.least, c.expected.least);
        }
    }
}

TEST_F(KeepingTheBall, AMoreDefensiveTeamAsksMoreOfAShot) {
    constexpr int32_t kPlain[] = {120, 130, 145, 155, 160};
    for (int32_t mentality = 0; mentality <= 4; ++mentality) {
        SCOPED_TRACE(mentality);
        for (int32_t markingMode = 0; markingMode <= 2; ++markingMode) {
            team().markingMode = markingMode;
            team().mentality = static_cast<Mentality>(mentality);
            EXPECT_EQ(plainShotThreshold(team()), kPlain[mentality]);
        }
    }
}

// Played through the whole decision: he attacks towards +z, his team-mates and the opponents stand off the pitch
// unless a row brings one in, so that the only pass is to the team-mate that a row places, the only shots are those at
// the goal, and nobody comes for him.
class PassAndShotThresholds : public DecisionTest {
protected:
    enum class Outcome { Shoots, PassesToMate, Dribbles };
    static constexpr int32_t kNobody = -1;

    struct Case {
        const char* name;
        int32_t z;  // where he stands, at x 0
        int32_t markingMode;
        Mentality mentality;
        int32_t mateZ;  // kNobody: nobody to pass to; else straight ahead of him
        Outcome outcome;
        int32_t facing = 0;        // his facing; the way he dribbles stays straight on
        int32_t passingSkill = 0;  // what a shot turned from his facing keeps of its chance
    };

    MatchPlayer& carrier() { return outfieldOf(team(), 0); }
    MatchPlayer& mate() { return outfieldOf(team(), 1); }

    void setUpCase(const Case& c) {
        startStill();
        for (MatchPlayer* each : team().onPitch()) put(*each, 2600, -2600 + 100 * each->number);
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -2700, -2700 + 10 * each->number);
        team().markingMode = c.markingMode;
        team().mentality = c.mentality;
        team().runner = nullptr;
        team().caller = nullptr;
        rivals().chaser = nullptr;
        // Enough of his team level with the ball that he never holds it up to wait for them.
        team().levelCount = 3;
        rivals().goalSideCount = 0;
        rivals().goalkeeper = nullptr;
        rivals().teamflags.clear(TeamFlag::KeeperRushing);
        carrier().attributes->skill16 = 10;
        carrier().attributes->skill10 = c.passingSkill;
        put(carrier(), 0, c.z, c.facing);
        // Far from the shots and the pass, but nearer the goal than he is: he is not through on goal.
        put(outfieldOf(rivals(), 0), -700, 2700);
        if (c.mateZ != kNobody) put(mate(), 0, c.mateZ);
        BALL_place(carrier().pos());
        BALL_takepossession(carrier(), false);
        everybodySeesTheBall();
        mate().mover.toBall.length = 0;
        mate().movetarget = mate().pos();
    }
};

// A ground pass forward of 600 rates 100 + (20 + 20 + forward value) / 8: 117 for an all-out attacking team, 111 for
// a defensive one. The least it needs is 85, +30 for a team of the lower two levels. Not through and nobody in charge
// of the goal, a shot is taken when it reaches the base of the mentality (120, 130, 145, 155, 160) + 44 + 8 x level.
// His shot's rating is its chance x facing, + 3 and down to a multiple of 4, + half the distance and angle values of
// his team's mentality (see the shot ratings):
// - from 991 out (z 1841), the chance 100 - 25 beyond 864; at the goal's centre 959 after his kick power takes 32,
//   inside 960, and the posts some 74 apart: an all-out attacking team gets 76 + (80 + 100) / 2 = 166;
// - turned 298 from it with a passing skill of 17, the facing is 110: 75 x 110 x 655 / 65536 = 82, so 84 + 90 = 174;
// - from 832 out (z 2000, in the area), the chance is whole and the posts some 87 apart: a defensive team gets
//   100 + (0 + 100 in the area + 60) / 2 = 180, well short of its 155 + 44.
// Below a threshold, with the ball on the ground, he dribbles straight on.
TEST_F(PassAndShotThresholds, APassOrAShotIsPlayedOnlyWhenItReachesItsThreshold) {
    const Case cases[] = {
        {"a pass of 117 is good enough for a low level", 300, 0, MentalityAllOutAttack, 900, Outcome::PassesToMate},
        {"a defensive team's 111 is not, at the low level", 300, 0, MentalityDefensive, 900, Outcome::Dribbles},
        {"nor at the middle level", 300, 1, MentalityDefensive, 900, Outcome::Dribbles},
        {"but is at the top level", 300, 2, MentalityDefensive, 900, Outcome::PassesToMate},
        {"a shot of 166 is enough at the low level, which wants 164", 1841, 0, MentalityAllOutAttack, kNobody,
         Outcome::Shoots},
        {"the middle level wants 172", 1841, 1, MentalityAllOutAttack, kNobody, Outcome::Dribbles},
        {"a turned shot of 174 is enough at the middle level", 1841, 1, MentalityAllOutAttack, kNobody, Outcome::Shoots,
         298, 17},
        {"but not at the top level, which wants 180", 1841, 2, MentalityAllOutAttack, kNobody, Outcome::Dribbles, 298,
         17},
        {"a defensive team's 180 in the area is short of its 199", 2000, 0, MentalityDefensive, kNobody,
         Outcome::Dribbles},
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
                EXPECT_EQ(carrier().pendingstrike.target.z, 2832) << "at the goal";
                EXPECT_LE(std::abs(carrier().pendingstrike.target.x), 228) << "between the posts";
                break;
            case Outcome::PassesToMate:
                EXPECT_TRUE(committed);
                EXPECT_EQ(carrier().action, ACT_KICK);
                EXPECT_EQ(team().passTarget, &mate());
                EXPECT_EQ(carrier().pendingstrike.kickParam, 0) << "a pass of 600 is on the ground: no blockmark";
                break;
            case Outcome::Dribbles: {
                EXPECT_FALSE(committed);
                EXPECT_EQ(team().passTarget, nullptr);
                EXPECT_EQ(dribblestate.decisions, decisionsBefore + 1);
                const int32_t off = ((dribblestate.direction.angle + 512) & 1023) - 512;
                EXPECT_LE(std::abs(off), 3) << dribblestate.direction.angle;
                EXPECT_GT(dribblestate.direction.length, 0);
                break;
            }
        }
    }
}

// --- How wide he swerves round a chaser ---------------------------------------------------------------------------

struct DodgeCase {
    const char* name;
    int32_t distance;
    int32_t dodge;
};

constexpr DodgeCase kDodgeCases[] = {
    {"a chaser on top of him is dodged by 228", 0, 228},
    {"a chaser 159 away is dodged by 228", 159, 228},
    {"a chaser 362 away is dodged by the angle whose sine is 128 / 181", 362, 128},
    {"a chaser 600 away is dodged by no less than 85", 600, 85},
    {"a chaser 1000 away is dodged by no less than 85", 1000, 85},
};

TEST_F(KeepingTheBall, SwervesWiderRoundACloserChaser) {
    for (const DodgeCase& c : kDodgeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dodgeAngle(c.distance), c.dodge);
    }
}

// --- Holding the ball up ------------------------------------------------------------------------------------------

// g is the opponents' goal-side count less his team's level count. The draw is the first one made.
struct HoldUpCase {
    const char* name;
    bool ownHalf;
    int32_t level, goalSide;
    uint32_t mask, bits;  // the draw has these bits under the mask
    bool holds;
    int32_t onPitch = 11;
};

constexpr HoldUpCase kHoldUpCases[] = {
    {"one level and two more goal-side: held on three in four", false, 1, 3, 3, 1, true},
    {"one level and two more goal-side: not on the fourth", false, 1, 3, 3, 0, false},
    {"nobody level counts as one or fewer", false, 0, 2, 3, 2, true},
    {"one level and three more goal-side: held unless the low four bits are 0", false, 1, 4, 15, 4, true},
    {"one level and three more goal-side: not when they are", false, 1, 4, 15, 0, false},
    {"one level and four more goal-side: held unless the low seven bits are 0", false, 1, 5, 127, 64, true},
    {"one level and four more goal-side: not when they are", false, 1, 5, 127, 0, false},
    {"one level and one more goal-side: never held", false, 1, 2, 127, 127, false},
    {"two level and five more goal-side: held on an odd draw", false, 2, 7, 1, 1, true},
    {"two level and five more goal-side: not on an even one", false, 2, 7, 1, 0, false},
    {"two level and four more goal-side: never held", false, 2, 6, 127, 127, false},
    {"three level in the opponents' half: never held", false, 3, 9, 127, 127, false},
    {"in his own half with few level: held unless the low four bits are 0", true, 3, 0, 15, 1, true},
    {"in his own half with few level: not when they are", true, 3, 0, 15, 0, false},
    {"in his own half four of eleven level is below half", true, 4, 0, 15, 1, true},
    // Half of eleven is five and a half, so five level is below it.
    {"in his own half five of eleven level is below half", true, 5, 0, 15, 1, true},
    {"in his own half six of eleven level is not", true, 6, 0, 15, 15, false},
    {"in his own half five of ten level is half, not below it", true, 5, 0, 15, 1, false, 10},
};

TEST_F(KeepingTheBall, HoldsTheBallUpWhenOutnumberedAhead) {
    ASSERT_EQ(team().playerCount, 11);
    for (const HoldUpCase& c : kHoldUpCases) {
        SCOPED_TRACE(c.name);
        team().playerCount = c.onPitch;  // a side of ten has lost its last player
        MatchPlayer& holder = carrier();
        put(holder, 300, c.ownHalf ? -500 : 500);
        giveBall(holder);
        team().levelCount = c.level;
        rivals().goalSideCount = c.goalSide;
        const Draws draws = drawsWhere([&](uint32_t first) { return (first & c.mask) == c.bits; });
        EXPECT_EQ(shouldHoldUp(holder), c.holds);
        EXPECT_EQ(matchrandom(), draws.after[1]);  // one draw
    }
}

TEST_F(KeepingTheBall, NeverHoldsTheBallUpInHisOwnArea) {
    MatchPlayer& holder = carrier();
    put(holder, 0, -2400);
    giveBall(holder);
    team().levelCount = 1;
    rivals().goalSideCount = 3;
    const Draws draws = drawsWhere([](uint32_t first) { return (first & 3) == 3; });
    EXPECT_FALSE(shouldHoldUp(holder));
    EXPECT_EQ(matchrandom(), draws.after[0]);  // and draws nothing
}

// --- The open wing -------------------------------------------------------------------------------------------------

// The lane runs from him to the goal line 192 inside the near touchline (x 1848). An opponent blocks it when he is
// nearer than half the lane and within 43 of its direction, 43 itself counting.
enum class Blocker { None, InLane, BeyondHalf, OffLane, Keeper, Down, Inside };

struct WingLaneCase {
    const char* name;
    int32_t x;
    int32_t style;
    Blocker blocker;
    bool clear;
    int32_t inside = 0;   // for Blocker::Inside: 600 up the pitch from him and this far towards the middle
    int32_t bearing = 0;  // off the lane, which runs straight up the touchline from x 1848
};

constexpr WingLaneCase kWingLaneCases[] = {
    {"a quarter of the width out the wing is open", 1020, 0, Blocker::None, true},
    {"a unit inside a quarter of the width it is not his to take", 1019, 0, Blocker::None, false},
    {"the same on the left wing", -1020, 0, Blocker::None, true},
    {"a unit inside on the left", -1019, 0, Blocker::None, false},
    {"a short-passing team goes down the wing only from 1360 out", 1360, 1, Blocker::None, true},
    {"a short-passing team 1359 out keeps inside", 1359, 1, Blocker::None, false},
    {"an opponent in the lane closes it", 1200, 0, Blocker::InLane, false},
    {"an opponent in the lane beyond its halfway point leaves it open", 1200, 0, Blocker::BeyondHalf, true},
    {"an opponent 60 off the lane leaves it open", 1200, 0, Blocker::OffLane, true},
    {"the goalkeeper in the lane leaves it open", 1200, 0, Blocker::Keeper, true},
    {"an opponent down in the lane leaves it open", 1200, 0, Blocker::Down, true},
    {"an opponent 42 off the lane closes it", 1848, 0, Blocker::Inside, false, 158, 42},
    {"an opponent 43 off the lane closes it", 1848, 0, Blocker::Inside, false, 162, 43},
    {"an opponent 44 off the lane leaves it open", 1848, 0, Blocker::Inside, true, 166, 44},
};

TEST_F(KeepingTheBall, GoesDownTheWingOnlyWhenItIsOpen) {
    for (const WingLaneCase& c : kWingLaneCases) {
        SCOPED_TRACE(c.name);
        team().teamstyle = c.style;
        MatchPlayer& holder = carrier();
        put(holder, c.x, 0);
        const Vec3 laneEnd{c.x < 0 ? -1848 : 1848, 0, 2832};
        const int32_t laneDirection = vectordirection(holder.pos(), laneEnd);
        const int32_t laneLength = vectordistance(holder.pos(), laneEnd);
        MatchPlayer& blocker = c.blocker == Blocker::Keeper ? keeperOf(rivals()) : rival(3);
        switch (c.blocker) {
            case Blocker::None: break;
            case Blocker::InLane:
            case Blocker::Keeper:
            case Blocker::Down: {
                const Vec3 spot = pointatangle(holder.pos(), laneLength / 4, laneDirection);
                put(blocker, spot.x, spot.z);
                break;
            }
            case Blocker::BeyondHalf: {
                const Vec3 spot = pointatangle(holder.pos(), laneLength / 2 + 100, laneDirection);
                put(blocker, spot.x, spot.z);
                break;
            }
            case Blocker::Inside:
                put(blocker, c.x - c.inside, 600);
                clearpaircache();
                ASSERT_EQ(anglebetween(playerangle(holder, blocker), 0), c.bearing);
                break;
            case Blocker::OffLane: {
                const Vec3 spot = pointatangle(holder.pos(), laneLength / 4, laneDirection + 60);
                put(blocker, spot.x, spot.z);
                break;
            }
        }
        blocker.playerflags.clear(PlayerFlag::Down);
        if (c.blocker == Blocker::Down) blocker.playerflags.set(PlayerFlag::Down);
        giveBall(holder);
        clearpaircache();  // every row measures its own placing, never distances left by the row before
        const std::optional<int32_t> lane = AI_winglaneclear(holder);
        ASSERT_EQ(lane.has_value(), c.clear);
        if (lane) {
            EXPECT_EQ(wrapangle(*lane), wrapangle(laneDirection));
        }
        blocker.playerflags.clear(PlayerFlag::Down);
        put(blocker, -1900, -2500);
    }
}

// --- Opponents between him and the goal ---------------------------------------------------------------------------

// He stands on the centre spot facing the goal (direction 0); opponents are placed at a distance and a bearing from
// him (true distances; the rule measures octagonally, up to an eighth longer). Ahead means within 85 of the way to
// goal; close beside means within 288 and 199, or within 144 anywhere.
struct CountAheadCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> opponents;  // distance, bearing
    int32_t count;
};

const CountAheadCase kCountAheadCases[] = {
    {"nobody about", {}, 0},
    {"one far ahead on the way to goal", {{1500, 0}}, 1},
    {"one far ahead 80 off the way", {{1500, 80}}, 1},
    {"one far ahead 90 off the way is not in it", {{1500, 90}}, 0},
    {"one 250 away 190 off the way is close beside it", {{250, 190}}, 1},
    {"one 250 away 210 off the way is not", {{250, 210}}, 0},
    {"one 300 away 150 off the way is not", {{300, 150}}, 0},
    {"one 140 away behind him is close", {{140, 512}}, 1},
    {"one 150 away behind him is not", {{150, 512}}, 0},
    {"two ahead and one close behind", {{1500, 0}, {1000, -40}, {100, 400}}, 3},
};

TEST_F(KeepingTheBall, CountsTheOpponentsInHisWay) {
    for (const CountAheadCase& c : kCountAheadCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& holder = carrier();
        put(holder, 0, 0);
        int which = 0;
        for (const auto& [distance, bearing] : c.opponents) {
            const Vec3 spot = pointatangle(holder.pos(), distance, bearing);
            put(rival(which++), spot.x, spot.z);
        }
        giveBall(holder);
        EXPECT_EQ(AI_countahead(holder, 0), c.count);
        for (int each = 0; each < which; ++each) put(rival(each), -1900, -2000 + 100 * each);
    }
}

TEST_F(KeepingTheBall, TheGoalkeeperIsNotInHisWay) {
    MatchPlayer& holder = carrier();
    put(holder, 0, 1500);
    put(keeperOf(rivals()), 0, 2700);
    giveBall(holder);
    EXPECT_EQ(AI_countahead(holder, 0), 0);
}

// --- Which way he dribbles round a chaser -------------------------------------------------------------------------

// He stands on the centre spot, so his way to goal is 0. The chaser is passed at a distance and direction.
struct DribbleCourseCase {
    const char* name;
    bool holdUp;
    int32_t distance, direction;
    int32_t expected;
};

constexpr DribbleCourseCase kDribbleCourseCases[] = {
    // Within a sixth of a turn the chaser's own direction is the base: swerve past him on the side of the goal.
    {"a chaser straight ahead is passed on one side by 85", false, 1000, 0, -85},
    {"a chaser 171 off is passed by his own direction less 85", false, 1000, 171, 171 - 85},
    {"a chaser 171 off on the other side", false, 1000, -171, -171 + 85},
    // Beyond it the way to goal is the base and the swerve is at most 100.
    {"a chaser 172 off: the way to goal less 85", false, 1000, 172, -85},
    {"a chaser 172 off on the other side: the way to goal plus 85", false, 1000, -172, 85},
    {"a close chaser far off the way swerves him by no more than 100", false, 150, 300, -100},
    {"a close chaser straight ahead swerves him by 228", false, 150, 0, -228},
    // Holding the ball up with the chaser more than 185 off: away from him, turned by the dodge.
    {"holding up, a chaser 186 off sends him back past him", true, 1000, 186, 186 - 512 + 85},
    {"holding up, a chaser 186 off on the other side", true, 1000, -186, -186 - 512 - 85},
    {"holding up, a chaser 185 off is passed as usual", true, 1000, 185, -85},
    {"holding up, a close chaser behind him turns him by the full dodge", true, 150, 400, 400 - 512 + 228},
};

TEST_F(KeepingTheBall, DribblesRoundTheChaser) {
    for (const DribbleCourseCase& c : kDribbleCourseCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& holder = carrier();
        put(holder, 0, -200);
        MatchPlayer& chaser = rival(2);
        const Vec3 spot = pointatangle(holder.pos(), c.distance, c.direction);
        put(chaser, spot.x, spot.z, c.direction + 512);
        giveBall(holder);
        holder.trickword = kNoTrick;
        seedmatchrandom(9);
        const int32_t got = AI_dribbledirection(holder, {&chaser, c.distance, c.direction}, c.holdUp);
        EXPECT_EQ(wrapangle(got), wrapangle(c.expected));
        put(chaser, -1900, -1800);
    }
}

// --- Through on goal ----------------------------------------------------------------------------------------------

// Nobody but the goalkeeper between him and the goal. Farther from him than the keeper's limit (336, 480 while he
// rushes), he keeps dribbling at the middle of the goal; nearer, he shoots.
struct BreakawayCase {
    const char* name;
    int32_t keeperAway;
    bool rushing;
    bool dribbles;
    int32_t x = 0;          // where he stands across, 1900 up
    int32_t direction = 0;  // of the dribble, at the middle of the goal
};

constexpr BreakawayCase kBreakawayCases[] = {
    // 300 across and 932 short of the goal line: about -51 of 1024.
    {"from 300 across, a goalkeeper 337 away is rounded towards the middle of the goal", 337, false, true, 300, -51},
    {"a goalkeeper 337 away is rounded", 337, false, true},
    {"a goalkeeper 336 away is shot past", 336, false, false},
    {"a rushing goalkeeper 481 away is rounded", 481, true, true},
    {"a rushing goalkeeper 480 away is shot past", 480, true, false},
    {"a rushing goalkeeper 400 away is shot past", 400, true, false},
};

TEST_F(KeepingTheBall, ThroughOnGoalHeRoundsAKeeperWhoIsOutOfHisZone) {
    for (const BreakawayCase& c : kBreakawayCases) {
        SCOPED_TRACE(c.name);
        // Over sixteen draws: shooting from here is skipped on one draw in sixteen, so most must be shots.
        int32_t kicks = 0;
        for (uint32_t seed = 0; seed < 16; ++seed) {
            SetUp();
            MatchPlayer& holder = carrier();
            put(holder, c.x, 1900);
            MatchPlayer& keeper = keeperOf(rivals());
            put(keeper, c.x, 1900 + c.keeperAway, 512);
            rivals().goalkeeper = &keeper;
            rivals().teamflags.clear(TeamFlag::KeeperRushing);
            if (c.rushing) rivals().teamflags.set(TeamFlag::KeeperRushing);
            team().markingMode = 2;
            giveBall(holder);
            DRIB_resetstate();
            const int32_t before = dribblestate.decisions;
            seedmatchrandom(seed);
            const bool committed = AI_carrierdecision(holder);
            if (c.dribbles) {
                EXPECT_FALSE(committed);
                EXPECT_EQ(dribblestate.decisions, before + 1);
                EXPECT_LE(anglebetween(dribblestate.direction.angle, c.direction), c.x == 0 ? 0 : 3)
                    << dribblestate.direction.angle;
                EXPECT_EQ(team().throughPlayer, &holder);
            }
            if (committed) ++kicks;
        }
        if (!c.dribbles) {
            EXPECT_GE(kicks, 12);
        }
    }
}

TEST_F(KeepingTheBall, ThroughOnGoalFromMidfieldHeSprints) {
    // Outside the final third he sprints, except in the least skilled teams.
    for (const int32_t markingMode : {0, 1}) {
        SCOPED_TRACE(markingMode);
        SetUp();
        MatchPlayer& holder = carrier();
        put(holder, 0, 500);
        team().markingMode = markingMode;
        giveBall(holder);
        DRIB_resetstate();
        seedmatchrandom(4);
        EXPECT_FALSE(AI_carrierdecision(holder));
        EXPECT_EQ(wrapangle(dribblestate.direction.angle), 0);
        EXPECT_EQ(PLAYER_issprinting(holder), markingMode > 0);
    }
}

// 1132 from the goal line, the most defensive team asks 220 of a shot, and no shot from there scores 150. The runner
// shoots whatever it scores; a team-mate in his place, with nobody to pass to or chasing him, dribbles straight on.
struct RunnerShotCase {
    const char* name;
    bool isRunner;
};

constexpr RunnerShotCase kRunnerShotCases[] = {
    {"the runner shoots from the final third", true},
    {"another player there, while a team-mate runs, dribbles on", false},
};

TEST_F(KeepingTheBall, TheRunnerShootsInTheFinalThird) {
    for (const RunnerShotCase& c : kRunnerShotCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& holder = carrier();
        put(holder, 200, 1700);
        team().runner = c.isRunner ? &holder : &outfieldOf(team(), 2);
        team().mentality = MentalityAllOutDefence;
        team().markingMode = 2;
        put(rival(0), 900, 2300, 512);  // a defender goal-side, so he is not simply through
        giveBall(holder);
        DRIB_resetstate();
        seedmatchrandom(5);
        EXPECT_EQ(AI_carrierdecision(holder), c.isRunner);
        if (c.isRunner) {
            EXPECT_EQ(holder.action, ACT_KICK);
            EXPECT_EQ(holder.pendingstrike.aimMode, StrikeAim::Point);
            EXPECT_GT(holder.pendingstrike.target.z, 2832 - 200);
        } else {
            EXPECT_EQ(holder.action, ACT_DRIBBLE);
            EXPECT_EQ(wrapangle(dribblestate.direction.angle), 0);
        }
    }
}

TEST_F(KeepingTheBall, WithNobodyToPassToOrNearHeDribblesStraightOn) {
    // In his own half, team-mates all behind him and nobody chasing: straight forward, and one more dribble.
    MatchPlayer& holder = carrier();
    put(holder, 300, -800);
    put(rival(0), 300, 200, 512);  // goal-side of him, so he is not through
    team().caller = &holder;       // his own call ends with the decision
    team().passTarget = &carrier();
    giveBall(holder);
    DRIB_resetstate();
    dribblestate.decisions = 3;
    seedmatchrandom(6);
    EXPECT_FALSE(AI_carrierdecision(holder));
    EXPECT_EQ(dribblestate.decisions, 4);
    EXPECT_EQ(wrapangle(dribblestate.direction.angle), 0);
    EXPECT_EQ(team().passTarget, nullptr);
    EXPECT_EQ(team().throughPlayer, nullptr);
    EXPECT_EQ(team().caller, nullptr);
    EXPECT_EQ(holder.trickword, kNoTrick);
}

// A chaser 250 behind him is beyond the safe distance behind (192 and his skill) but inside 336: he swerves
// round him (F), and the dribble count that this takes away the dribble gives back. His way is to the middle of the
// goal line, 3632 ahead: from x 1500 that is 64 inwards, from 1740 and 1760 it is 73; the chaser lies more than a
// sixth of a turn off it, so he swerves by the dodge, limited to 100, outwards: 36 and 27 outwards. A dribble of 24
// at 27 gains 4 across, which from 1760 crosses the line 288 inside the touchline (1752) and from 1740 does not.
struct TouchlineCase {
    const char* name;
    int32_t x;          // on the side towards which the swerve points
    int32_t direction;  // outwards
};

constexpr TouchlineCase kTouchlineCases[] = {
    {"well inside the touchline he swerves as chosen", 1500, 36},
    {"a swerve that stays 288 inside the touchline is kept", 1740, 27},
    {"a swerve that would cross 288 from the touchline is turned straight forward", 1760, 0},
};

TEST_F(KeepingTheBall, ADribbleTowardsTheTouchlineTurnsStraightForward) {
    const int32_t towardsPlusX = vectordirection({0, 0, 0}, {1000, 0, 0});
    ASSERT_EQ(towardsPlusX < 0 ? -towardsPlusX : towardsPlusX, 256);
    const int32_t outwards = towardsPlusX > 0 ? 1 : -1;  // the side to which a swerve of +100 points
    for (const TouchlineCase& c : kTouchlineCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& holder = carrier();
        put(holder, outwards * c.x, -800);
        MatchPlayer& chaser = rival(2);
        put(chaser, outwards * c.x, -1050);
        rivals().chaser = &chaser;
        team().markingMode = 2;
        team().levelCount = 6;  // not outnumbered, so not holding up
        rivals().goalSideCount = 0;
        giveBall(holder);
        DRIB_resetstate();
        dribblestate.decisions = 5;
        seedmatchrandom(7);
        EXPECT_FALSE(AI_carrierdecision(holder));
        ASSERT_EQ(holder.trickword, kNoTrick);  // a dribble, not a trick, on this draw
        EXPECT_EQ(dribblestate.decisions, 5);
        EXPECT_EQ(wrapangle(dribblestate.direction.angle), c.direction);  // positive angles point outwards here
    }
}

// --- Clearing the ball --------------------------------------------------------------------------------------------

// In his own area, pressed by a chaser 300 ahead, with nobody to pass to (every team-mate far behind him by the corner
// flag, and back passes are not looked at in the own third): the pass he is left with scores 0. With fewer than two
// opponents goal-side of the ball he keeps it; with two he clears it straight upfield, half the pitch's width (2040)
// long, lofted with a kick value of 342, towards the team-mate nearest where it lands.
struct ClearanceCase {
    const char* name;
    int32_t goalSide;
    bool clears;
};

constexpr ClearanceCase kClearanceCases[] = {
    {"with one opponent goal-side he keeps the ball", 1, false},
    {"with two opponents goal-side he clears it", 2, true},
    {"with three opponents goal-side he clears it", 3, true},
};

TEST_F(KeepingTheBall, ClearsAPassHeCannotPlayOnlyWithOpponentsGoalSide) {
    for (const ClearanceCase& c : kClearanceCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& holder = carrier();
        put(holder, 0, -2300);
        MatchPlayer& chaser = rival(2);
        put(chaser, 0, -2000, 512);
        rivals().chaser = &chaser;
        rivals().goalSideCount = c.goalSide;
        team().levelCount = 6;
        team().markingMode = 2;
        giveBall(holder);
        DRIB_resetstate();
        seedmatchrandom(8);
        EXPECT_EQ(AI_carrierdecision(holder), c.clears);
        if (!c.clears) {
            EXPECT_EQ(team().passTarget, nullptr);
            continue;
        }
        EXPECT_EQ(holder.action, ACT_KICK);
        EXPECT_EQ(holder.pendingstrike.vector.length, 2040);
        EXPECT_EQ(wrapangle(holder.pendingstrike.vector.angle), 0);
        EXPECT_EQ(holder.pendingstrike.kickParam, 342);
        // It lands at (0, -260); of his team-mates along z -2700, the one at x 0 is nearest.
        EXPECT_EQ(team().passTarget, team().onPitch()[6]);
    }
}

// A chaser nearer than 240 straight in front is cleared round, not through: the clearance turns off straight ahead by
// at least the angle whose sine is 64 / 119 (32 degrees, 92).
struct ClearRoundCase {
    const char* name;
    int32_t chaserAway;
    bool turned;
};

constexpr ClearRoundCase kClearRoundCases[] = {
    {"a chaser 240 ahead is cleared straight over", 240, false},
    {"a chaser 239 ahead is cleared round", 239, true},
};

TEST_F(KeepingTheBall, AClearanceGoesRoundAChaserRightInFront) {
    for (const ClearRoundCase& c : kClearRoundCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& holder = carrier();
        put(holder, 0, -2300);
        MatchPlayer& chaser = rival(2);
        put(chaser, 0, -2300 + c.chaserAway, 512);
        rivals().chaser = &chaser;
        rivals().goalSideCount = 2;
        team().levelCount = 6;
        team().markingMode = 2;
        giveBall(holder);
        DRIB_resetstate();
        seedmatchrandom(8);
        ASSERT_TRUE(AI_carrierdecision(holder));
        ASSERT_EQ(holder.pendingstrike.kickParam, 342);  // the clearance
        const int32_t off = anglebetween(holder.pendingstrike.vector.angle, 0);
        if (c.turned) {
            EXPECT_GE(off, 92);
        } else {
            EXPECT_EQ(off, 0);
        }
    }
}

// --- Waiting for a team-mate's one-two ---------------------------------------------------------------------------

// A computer team-mate has called for a one-two and stands behind him. In the first 30 ticks of possession he
// dribbles towards the caller, or stands with the ball when the caller is within 128 of straight ahead; from 30
// ticks on he passes to him.
struct WaitForCallerCase {
    const char* name;
    int32_t bearing;
    bool stands;
    uint32_t ticks = 29;
    bool passes = false;
};

constexpr WaitForCallerCase kWaitForCallerCases[] = {
    {"a caller straight ahead at 30 ticks: he passes to him", 0, false, 30, true},
    {"a caller straight ahead: he waits with the ball", 0, true},
    {"a caller 128 off: he still waits", 128, true},
    {"a caller 129 off: he takes the ball towards him", 129, false},
    {"a caller 129 off the other way", -129, false},
    {"a caller behind him: he takes the ball back towards him", 400, false},
};

TEST_F(KeepingTheBall, InTheFirstTicksHeWaitsForTheTeamMateWhoCalled) {
    for (const WaitForCallerCase& c : kWaitForCallerCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& holder = carrier();
        put(holder, 300, -800);
        MatchPlayer& caller = outfieldOf(team(), 2);
        const Vec3 spot = pointatangle(holder.pos(), 600, c.bearing);
        put(caller, spot.x, spot.z);
        team().caller = &caller;
        team().levelCount = 6;
        team().markingMode = 2;
        put(rival(0), 300, 400, 512);  // goal-side of him, so he is not through
        giveBall(holder);
        ASSERT_EQ(foldangle(playerangle(holder, caller)), c.bearing);
        enginestate.possessionticks = c.ticks;
        DRIB_resetstate();
        dribblestate.decisions = 2;
        seedmatchrandom(6);
        if (c.passes) {
            EXPECT_TRUE(AI_carrierdecision(holder));
            EXPECT_EQ(team().passTarget, &caller);
            continue;
        }
        EXPECT_FALSE(AI_carrierdecision(holder));
        EXPECT_EQ(dribblestate.decisions, 3);
        if (c.stands) {
            EXPECT_EQ(dribblestate.direction.length, 0);
        } else {
            EXPECT_GT(dribblestate.direction.length, 0);
            EXPECT_EQ(foldangle(dribblestate.direction.angle), c.bearing);
        }
        EXPECT_EQ(team().caller, &caller);
    }
}

// After 180 ticks of possession he gives up on the call. The caller stands behind him, so no pass forward is on.
struct CallerPatienceCase {
    const char* name;
    uint32_t ticks;
    bool kept;
};

constexpr CallerPatienceCase kCallerPatienceCases[] = {
    {"after 180 ticks the call still stands", 180, true},
    {"after 181 ticks the call is given up", 181, false},
};

TEST_F(KeepingTheBall, AfterSixSecondsHeGivesUpOnTheCall) {
    for (const CallerPatienceCase& c : kCallerPatienceCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& holder = carrier();
        put(holder, 300, -800);
        MatchPlayer& caller = outfieldOf(team(), 2);
        put(caller, 300, -1400);
        team().caller = &caller;
        team().levelCount = 6;
        team().markingMode = 2;
        put(rival(0), 300, 400, 512);
        giveBall(holder);
        enginestate.possessionticks = c.ticks;
        DRIB_resetstate();
        seedmatchrandom(6);
        EXPECT_FALSE(AI_carrierdecision(holder));
        EXPECT_EQ(team().caller, c.kept ? &caller : nullptr);
        EXPECT_EQ(wrapangle(dribblestate.direction.angle), 0);  // with nobody chasing, straight on
    }
}

// --- Down the open wing ------------------------------------------------------------------------------------------

// Wide on the right in his own half, a chaser ahead of him on the way to goal (his distance measured octagonally)
// and another opponent at his back: two in his way. The wing lane to (1848, 2832) is open. With the chaser more than
// 239 from the ball he takes the ball down the lane, sprinting outside the final third; at 239 or nearer he looks for a
// pass instead and, with nobody forward, swerves round the chaser. Either way the team attacks down the wing.
struct OpenWingCase {
    const char* name;
    int32_t chaserAway;
    bool downTheLane;
};

constexpr OpenWingCase kOpenWingCases[] = {
    {"a chaser 240 away: down the wing at a sprint", 240, true},
    {"a chaser 239 away: not along the lane", 239, false},
};

TEST_F(KeepingTheBall, WithTwoInHisWayHeTakesTheOpenWing) {
    for (const OpenWingCase& c : kOpenWingCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& holder = carrier();
        put(holder, 1400, -800);
        const int32_t toGoal = vectordirection(holder.pos(), {0, 0, 2832});
        const int32_t lane = vectordirection(holder.pos(), {1848, 0, 2832});
        MatchPlayer& chaser = rival(2);
        Vec3 ahead = holder.pos();
        for (int32_t along = c.chaserAway * 8 / 10; along <= c.chaserAway; ++along) {
            ahead = pointatangle(holder.pos(), along, toGoal);
            if (vectordistance(holder.pos(), ahead) >= c.chaserAway) break;  // measured as the rules measure
        }
        put(chaser, ahead.x, ahead.z, 512);
        put(rival(3), 1400, -940);        // 140 behind him
        put(rival(4), -1700, 1500, 512);  // nearer the goal but off his way to it, so he is not through
        rivals().chaser = &chaser;
        team().levelCount = 6;
        team().markingMode = 2;
        team().teamflags.clear(TeamFlag::WingAttack);
        giveBall(holder);
        ASSERT_EQ(chaser.mover.toBall.length, c.chaserAway);
        ASSERT_EQ(AI_countahead(holder, toGoal), 2);
        ASSERT_TRUE(AI_winglaneclear(holder).has_value());
        DRIB_resetstate();
        seedmatchrandom(6);
        const bool committed = AI_carrierdecision(holder);
        EXPECT_TRUE(team().teamflags.has(TeamFlag::WingAttack));
        EXPECT_EQ(team().throughPlayer, nullptr);
        if (c.downTheLane) {
            EXPECT_FALSE(committed);
            EXPECT_EQ(wrapangle(dribblestate.direction.angle), wrapangle(lane));
            EXPECT_TRUE(PLAYER_issprinting(holder));
        } else if (committed) {
            EXPECT_NE(holder.trickword, kNoTrick);  // the swerve round him chose a trick
            EXPECT_TRUE(holder.action == ACT_TRICK || holder.action == ACT_KICK);
        } else {
            EXPECT_NE(wrapangle(dribblestate.direction.angle), wrapangle(lane));
        }
    }
}

// --- Shooting past a goalkeeper who has come out ----------------------------------------------------------------

// 932 out in front of the goal, not through (a defender is nearer the goal), the goalkeeper in charge straight ahead:
// nearer than 336 he shoots at once; at 336 he does not (the shot, covered by the keeper, is far below the most
// attacking team's threshold).
struct KeeperOutCase {
    const char* name;
    int32_t keeperAway;
    bool shoots;
};

constexpr KeeperOutCase kKeeperOutCases[] = {
    {"a goalkeeper 335 away is shot past at once", 335, true},
    {"a goalkeeper 336 away is not", 336, false},
};

TEST_F(KeepingTheBall, ShootsAtOnceWhenTheGoalkeeperIsOnTopOfHim) {
    for (const KeeperOutCase& c : kKeeperOutCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        team().mentality = MentalityAllOutDefence;
        team().markingMode = 2;
        team().levelCount = 6;
        MatchPlayer& holder = carrier();
        put(holder, 0, 1900);
        MatchPlayer& keeper = keeperOf(rivals());
        put(keeper, 0, 1900 + c.keeperAway, 512);
        rivals().goalkeeper = &keeper;
        put(rival(0), 700, 2700, 512);  // 766 from the goal's middle, he 932: not through
        giveBall(holder);
        DRIB_resetstate();
        seedmatchrandom(5);
        const bool committed = AI_carrierdecision(holder);
        const bool shot = committed && holder.action == ACT_KICK && holder.pendingstrike.aimMode == StrikeAim::Point;
        EXPECT_EQ(shot, c.shoots);
    }
}

// --- Facing his own goal with a chaser at his back ---------------------------------------------------------------

// On the half-way line facing his own goal, a chaser 150 behind him (towards the goal he attacks): the most skilled
// team lays the ball off square first, even with a better pass back on.
TEST_F(KeepingTheBall, FacingHisOwnGoalWithAChaserAtHisBackHeLaysItOffSquare) {
    team().markingMode = 2;
    team().levelCount = 6;
    MatchPlayer& holder = carrier();
    put(holder, 0, 0, 512);
    MatchPlayer& chaser = rival(2);
    put(chaser, 0, 150, 512);
    rivals().chaser = &chaser;
    MatchPlayer& square = outfieldOf(team(), 2);
    put(square, 600, 0);
    MatchPlayer& back = outfieldOf(team(), 3);
    put(back, 0, -600);
    giveBall(holder);
    DRIB_resetstate();
    seedmatchrandom(5);
    EXPECT_TRUE(AI_carrierdecision(holder));
    EXPECT_EQ(team().passTarget, &square);
    EXPECT_EQ(holder.action, ACT_KICK);
}

}  // namespace
