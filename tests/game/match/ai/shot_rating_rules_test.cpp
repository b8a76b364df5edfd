// How a computer player rates five shots across the goal mouth: where they aim, how far a shot may be, who stands in
// the line, and what the distance and the angle are worth. Expected values are worked from the rules on the standard
// pitch: the goal line at z 2832, the posts 228 either side of the centre, the penalty area's front at z 1968.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "game/match/ai/shot_options.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

constexpr int32_t kGoalLine = 2832;
constexpr int kStraight = 4;  // the option aimed at the middle of the goal: rated last

class ShotRating : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        // Everybody far away: his team-mates by his own goal, the opponents by their corner flag on the left, far off
        // every shooting line.
        int32_t along = 0;
        for (MatchPlayer* each : team().onPitch()) {
            put(*each, -2000 + along, -2800);
            along += 20;
        }
        along = 0;
        for (MatchPlayer* each : rivals().onPitch()) {
            put(*each, -2000 + along, 2800);
            along += 20;
        }
        rivals().teamflags.clear(TeamFlag::KeeperRushing);
    }

    MatchPlayer& shooter() { return outfieldOf(team(), 0); }
    MatchPlayer& opponent(int which) { return outfieldOf(rivals(), which); }

    // In front of the middle of the goal, `distance` from it, facing it, with the ball.
    MatchPlayer& shooterAt(int32_t distance, int32_t power = 19, TeamLine line = LineAttack) {
        MatchPlayer& who = shooter();
        put(who, 0, kGoalLine - distance);
        who.line = line;
        who.attributes->skill16 = power;
        BALL_place(who.pos());
        BALL_takepossession(who, false);
        clearpaircache();
        return who;
    }
};

// The aim's height is a draw below the lesser of half the distance and 152 + 32 x (2 - the marking level); its jitter
// for the most accurate shooter a draw mod 16, less 8.
TEST_F(ShotRating, AimsAtFivePointsAcrossTheGoalMouth) {
    const struct {
        const char* name;
        int32_t distance;
        int32_t marking;   // -1: as the match set it
        int32_t accuracy;  // -1: as the match set it
        int32_t highest;   // the height stays below it
        bool jitterChecked;
        int32_t reached;  // one seed reaches it, two thirds of the bound: a draw over too narrow a range misses it
    } cases[] = {
        {"from 100 out, below half the distance", 100, -1, -1, 50, false, 34},
        {"from 1000 out at marking level 2, below 152", 1000, 2, 19, 152, true, 102},
    };
    for (const auto& c : cases) {
        int32_t tallest = 0;
        MatchPlayer& who = shooterAt(c.distance);
        if (c.marking >= 0) team().markingMode = c.marking;
        if (c.accuracy >= 0) who.attributes->skill15 = c.accuracy;
        for (uint32_t seed = 0; seed < 8; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            seedmatchrandom(seed);
            const ShotRatings ratings = SHOT_options(who);
            const int32_t jitter = ratings.options[kStraight].point.x;  // the middle, moved by the aim's jitter
            if (c.jitterChecked) {
                EXPECT_GE(jitter, -8);
                EXPECT_LE(jitter, 7);
            }
            // Rated in the order 0, 1, 4, 3, 2: by the near post, one step in, by the far post, one step back, the
            // middle.
            EXPECT_EQ(ratings.options[0].point.x - jitter, 228 - 24);
            EXPECT_EQ(ratings.options[2].point.x - jitter, 16 - 228);
            const int32_t second = ratings.options[1].point.x - jitter;
            EXPECT_TRUE(second == 114 || second == -114) << second;
            EXPECT_EQ(ratings.options[3].point.x - jitter, -second);
            for (const ShotOption& option : ratings.options) {
                EXPECT_EQ(option.point.z, kGoalLine);
                EXPECT_EQ(option.point.y, ratings.options[0].point.y);  // one height for all
                EXPECT_GE(option.point.y, 0);
                EXPECT_LT(option.point.y, c.highest);
            }
            tallest = std::max(tallest, ratings.options[0].point.y);
        }
        EXPECT_GE(tallest, c.reached) << c.name;
    }
}

// --- How far a shot may be ----------------------------------------------------------------------------------------

// A shot beyond his power is rated as his longest shot: 672 with the least power, 1728 with power 10. The score, for
// the all-out attacking mentality: chance x facing, + 3, down to a multiple of 4 (100 -> 100, 75 -> 76), + (distance
// value + angle value) / 2, the distance value by distance + 128 - 16 x shot power, the angle value by the angle
// between the posts.
struct RangeCase {
    const char* name;
    int32_t distance;  // to the middle of the goal
    int32_t success;   // of the shot at the middle, with nobody near
    int32_t power = 19;
    int32_t score = -1;  // unchecked
};

constexpr RangeCase kRangeCases[] = {
    {"from 864 a free shot is sure", 864, 100},
    {"from 865 it loses a quarter", 865, 75},
    {"from 1728 it can still be tried", 1728, 75},
    {"from 1729 it is not on", 1729, 0},
    {"from 800 the weakest shooter is rated at his longest, 672: in full", 800, 100, 0},
    {"from 1729 a shooter of power 10 is rated at his longest, 1728", 1729, 75, 10},
    // 1000 + 128 - 160 = 968, below 1344: 20; the posts 73 apart, below 114: 100; 76 + 60
    {"from 1000 out with power 10", 1000, 75, 10, 136},
    // 952: 80; 76 + 90
    {"from 1000 out with power 11", 1000, 75, 11, 166},
};

TEST_F(ShotRating, AShotLosesAQuarterBeyond864AndIsOffBeyond1728) {
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        team().mentality = MentalityAllOutAttack;
        MatchPlayer& who = shooterAt(c.distance, c.power);
        seedmatchrandom(3);
        const ShotRatings ratings = SHOT_options(who);
        const ShotOption& middle = ratings.options[kStraight];
        EXPECT_EQ(middle.success, c.success);
        EXPECT_EQ(middle.score > 0, c.success > 0);
        if (c.success > 0) {
            EXPECT_EQ(middle.facing, 100);
        }
        if (c.score >= 0) {
            EXPECT_EQ(middle.score, c.score);
        }
    }
}

// From far out every shot rates the same; the last rated, at the middle, is taken.
TEST_F(ShotRating, TakesTheLaterRatedOfEqualShots) {
    team().mentality = MentalityAllOutAttack;
    MatchPlayer& who = shooterAt(1000, 10);
    who.attributes->skill15 = 19;
    seedmatchrandom(3);
    const ShotRatings ratings = SHOT_options(who);
    for (const ShotOption& each : ratings.options) ASSERT_EQ(each.score, 136);
    EXPECT_EQ(ratings.best, kStraight);
}

// Three draws for the aim (jitter, height, the direction of the middle points), then one for each shot that is in
// range, for its placed height; with the goalkeeper far away, no more.
struct ShotDrawCase {
    const char* name;
    int32_t distance;
    int draws;
};

constexpr ShotDrawCase kShotDrawCases[] = {
    {"five shots in range draw eight numbers", 700, 8},
    {"no shot in range draws only the aim's three", 1900, 3},
};

TEST_F(ShotRating, DrawsOncePerShotInRange) {
    for (const ShotDrawCase& c : kShotDrawCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = shooterAt(c.distance);
        const std::vector<uint32_t> draws = drawsFrom(6, 12);
        SHOT_options(who);
        EXPECT_EQ(matchrandom(), draws[c.draws]);
    }
}

// --- Who stands in the line ---------------------------------------------------------------------------------------

// An outfield opponent stops the shot when he stands closer to its line than the angle that half his width takes
// at his distance, and never wider than 85 however close he is (100 away that angle is far above 85).
struct InLineCase {
    const char* name;
    int32_t distance;  // of the opponent from the shooter
    int32_t bearing;   // off the line to the middle of the goal
    int32_t success;
    int32_t shooterOut = 1200;
    int32_t byNearPost = -1;  // the success of the shot by the near post; -1: unchecked
};

constexpr InLineCase kInLineCases[] = {
    {"an opponent a thousand out on the line stops the shot", 1000, 0, 0},
    {"an opponent close by, 84 off the line, stops the shot", 100, 84, 0},
    {"an opponent close by, 85 off the line, does not", 100, 85, 75},
    {"an opponent a thousand out, 60 off the line, does not", 1000, 60, 75},  // his window there is about 16
    {"an opponent 950 out on the middle line lets the shot by the post through", 950, 0, 0, 1000, 75},
};

TEST_F(ShotRating, AnOpponentStopsTheShotOnlyWithinHisWidthAndNeverWiderThan85) {
    for (const InLineCase& c : kInLineCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& who = shooterAt(c.shooterOut);
        const Vec3 at = pointatangle(who.pos(), c.distance, c.bearing);
        put(opponent(0), at.x, at.z);
        clearpaircache();
        ASSERT_EQ(foldangle(playerangle(who, opponent(0))), c.bearing);  // the fixture put him where the row says
        seedmatchrandom(3);
        const ShotRatings ratings = SHOT_options(who);
        EXPECT_EQ(ratings.options[kStraight].success, c.success);
        if (c.success == 0) {
            EXPECT_EQ(ratings.options[kStraight].score, 0);
        }
        if (c.byNearPost >= 0) {
            EXPECT_EQ(ratings.options[0].success, c.byNearPost);
        }
    }
}

// --- Facing -------------------------------------------------------------------------------------------------------

struct ShotFacingCase {
    const char* name;
    TeamLine line;
    int32_t facing;
    int32_t expected;  // passing skill 10: turned 80, behind 50; skill 0: behind 3
    int32_t skill = 10;
    int32_t distance = 700;
    bool keeperInLine = false;
    int32_t score = -1;  // unchecked
    int32_t power = 19;
};

constexpr ShotFacingCase kShotFacingCases[] = {
    {"a midfielder facing the goal shoots in full", LineMidfield, 0, 100},
    {"a midfielder turned 300 away shoots turned", LineMidfield, 300, 80},
    {"a forward turned 300 away shoots in full", LineAttack, 300, 100},
    // 1000 out with the goalkeeper on the line the chance is 20, a quarter off: 15; 15 x 3 x 655 / 65536 rounds to 0,
    // and 0 + 3 rounded down to a multiple of 4 is 0, so neither the distance nor the angle is added.
    {"a shot behind him past a goalkeeper in the line, without passing skill, is worth nothing", LineMidfield, 512, 3,
     0, 1000, true, 0},
    // With his back to the goal he needs room to turn, which the nearest opponent, far off, leaves him. From 1000 with
    // power 10: 75 x 100 -> 76, + 60; a midfielder without passing skill: 75 x 3 -> 2, + 3 -> 4, + 60.
    {"a forward with his back to the goal shoots in full", LineAttack, 512, 100, 0, 1000, false, 136, 10},
    {"a midfielder with his back to the goal, without passing skill, barely", LineMidfield, 512, 3, 0, 1000, false, 64,
     10},
};

TEST_F(ShotRating, AShotAwayFromHisFacingNeedsPassingSkillUnlessHeIsAForward) {
    for (const ShotFacingCase& c : kShotFacingCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        team().mentality = MentalityAllOutAttack;
        MatchPlayer& who = shooterAt(c.distance, c.power, c.line);
        who.attributes->skill10 = c.skill;
        who.mover.facing = c.facing;
        if (c.keeperInLine) put(keeperOf(rivals()), 0, kGoalLine);
        clearpaircache();
        seedmatchrandom(3);
        const ShotOption option = SHOT_options(who).options[kStraight];
        ASSERT_GT(option.success, 0);
        EXPECT_EQ(option.facing, c.expected);
        if (c.score >= 0) {
            EXPECT_EQ(option.score, c.score);
        }
    }
}

// --- What the distance and the angle are worth --------------------------------------------------------------------

// Shot power 10 counts the distance 32 short. Inside the opponents' area (beyond z 1968) 100 is added.
struct DistanceValueCase {
    const char* name;
    int32_t distance;
    std::array<int32_t, 5> byMentality;
};

constexpr DistanceValueCase kDistanceValueCases[] = {
    {"from 319 the value is the highest", 319, {300, 300, 300, 300, 300}},
    {"from 320 the next band", 320, {250, 250, 250, 250, 250}},
    {"from 607 still the second band", 607, {250, 250, 250, 250, 250}},
    {"from 608 the third band", 608, {180, 160, 150, 100, 100}},
    {"from 864, outside the area, the third band alone", 864, {80, 60, 50, 0, 0}},
    {"from 991 still the third band", 991, {80, 60, 50, 0, 0}},
    {"from 992 the fourth band", 992, {20, 10, 5, 0, 0}},
    {"from 1376 the last band", 1376, {10, 5, 0, 0, 0}},
};

TEST_F(ShotRating, ValuesTheDistanceByMentality) {
    for (const DistanceValueCase& c : kDistanceValueCases) {
        for (int32_t mentality = 0; mentality < 5; ++mentality) {
            SCOPED_TRACE(testing::Message() << c.name << ", mentality " << mentality);
            team().mentality = static_cast<Mentality>(mentality);
            MatchPlayer& who = shooterAt(c.distance, 10);
            seedmatchrandom(3);
            const ShotOption option = SHOT_options(who).options[kStraight];
            ASSERT_GT(option.success, 0);
            EXPECT_EQ(option.distancevalue, c.byMentality[mentality]);
        }
    }
}

// The goal mouth seen from straight in front: from 320 it spans 202 (of 1024), from 500 140, from 864 84.
struct AngleValueCase {
    const char* name;
    int32_t distance;
    std::array<int32_t, 5> byMentality;
};

constexpr AngleValueCase kAngleValueCases[] = {
    {"a wide goal mouth is worth 100 to everyone", 320, {100, 100, 100, 100, 100}},
    {"a goal mouth of 140 is worth a little less to balanced and defensive teams", 500, {100, 100, 95, 95, 95}},
    {"a goal mouth of 84 is worth less to an attacking team and much less to balanced and defensive ones",
     864,
     {100, 90, 60, 60, 60}},
};

TEST_F(ShotRating, ValuesTheAngleByMentality) {
    for (const AngleValueCase& c : kAngleValueCases) {
        for (int32_t mentality = 0; mentality < 5; ++mentality) {
            SCOPED_TRACE(testing::Message() << c.name << ", mentality " << mentality);
            team().mentality = static_cast<Mentality>(mentality);
            MatchPlayer& who = shooterAt(c.distance);
            seedmatchrandom(3);
            const ShotOption option = SHOT_options(who).options[kStraight];
            ASSERT_GT(option.success, 0);
            EXPECT_EQ(option.anglevalue, c.byMentality[mentality]);
        }
    }
}

// --- Room to turn -------------------------------------------------------------------------------------------------

// To shoot the other way he needs room from the nearest opponent: 128, or 176 in his own penalty area, unless that
// opponent is a sixth of a turn or more off the way of the shot; with nobody to judge it by, none. One running at 5.0
// away from the shooter, along the line from the shooter to him, for a shot a half turn from the shooter's facing,
// needs 128 + (((5.0 x 512) >> 16) >> 5) = 208; for a shot 170 off the way to him (342 from the facing) 181.
TEST_F(ShotRating, TurnsForAShotOnlyWithRoomFromTheNearestOpponent) {
    constexpr int32_t kNoBearing = -9999;
    const struct {
        const char* name;
        int32_t z;       // where the shooter stands, at x 0
        int32_t facing;  // his
        Vec3 offset;     // of the opponent from him
        int32_t opponentFacing;
        int32_t shot;  // the way of the shot
        bool allowed;
        int32_t bearing = kNoBearing;  // where the offset must put him, as the game measures it
        int32_t opponentSpeed = 0;     // his target speed, running the way he faces
    } cases[] = {
        {"127 away in the way", 0, 512, {0, 0, 127}, 0, 0, false},
        {"128 away in the way", 0, 512, {0, 0, 128}, 0, 0, true},
        {"close beside the way", 0, 512, {127, 0, 0}, 256, 0, true},
        {"in his own area, 175 away", -2500, 512, {0, 0, 175}, 0, 0, false},
        {"in his own area, 176 away", -2500, 512, {0, 0, 176}, 0, 0, true},
        {"close, but a sixth of a turn off the way of the shot", kGoalLine - 700, 0,
         pointatangle({0, 0, 0}, 60, 512 - 171), 0, 512, true, 512 - 171},
        {"a runner 207 away in the way", 0, 512, {0, 0, 207}, 0, 0, false, kNoBearing, 5 * kFixedOne},
        {"a runner 208 away in the way", 0, 512, {0, 0, 208}, 0, 0, true, kNoBearing, 5 * kFixedOne},
        {"a runner 60 away, 171 off the shot", 0, 512, {0, 0, 60}, 0, 171, true, kNoBearing, 5 * kFixedOne},
        {"a runner 60 away, 170 off the shot", 0, 512, {0, 0, 60}, 0, 170, false, kNoBearing, 5 * kFixedOne},
        // Heading 8 off the line to him at 5.0: 5.0 - 1024 x (8 << 2) is 4.5, so the room is 128 + 4.5 x 512 / 32 =
        // 200.
        {"a runner 200 away, heading 8 off the line to him",
         0,
         512,
         {0, 0, 200},
         8,
         0,
         true,
         kNoBearing,
         5 * kFixedOne},
        {"a runner 199 away, heading 8 off the line to him",
         0,
         512,
         {0, 0, 199},
         8,
         0,
         false,
         kNoBearing,
         5 * kFixedOne},
        // Coming straight at him at 5.0: 5.0 - 1024 x (512 << 2) is -27.0, so the room is 128 - 27 x 512 / 32 = -304,
        // which wraps round: no distance is enough.
        {"a runner 1000 away coming at him", 0, 512, {0, 0, 1000}, 512, 0, false, kNoBearing, 5 * kFixedOne},
    };
    MatchPlayer& near = opponent(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(shooter(), 0, c.z, c.facing);
        put(near, c.offset.x, c.z + c.offset.z, c.opponentFacing);
        near.mover.targetSpeed = c.opponentSpeed;
        everybodySeesTheBall();
        if (c.bearing != kNoBearing) {
            ASSERT_EQ(foldangle(vectordirection(shooter().pos(), near.pos())), c.bearing);
        }
        EXPECT_EQ(SHOT_turnallowed(shooter(), &near, c.shot), c.allowed);
    }
    put(shooter(), 0, 0, 512);
    EXPECT_FALSE(SHOT_turnallowed(shooter(), nullptr, 0)) << "nobody to judge the room by";
    EXPECT_FALSE(SHOT_turnallowed(shooter(), nullptr, 512)) << "nobody to judge the room by, shooting the way he faces";
}

// --- A goalkeeper close to the shooter ----------------------------------------------------------------------------

// Within 336 of the shooter (432 while his team's keeper rushes) three shots in four commit to going under him or
// over him; one of those two is the low shot, marked by a keeperbeat of 0. Farther away none is. Counted over 32
// draws of five shots.
struct CloseKeeperCase {
    const char* name;
    int32_t keeperAway;
    bool rushing;
    bool lowShots;
};

constexpr CloseKeeperCase kCloseKeeperCases[] = {
    {"a goalkeeper 335 away is gone under", 335, false, true},
    {"a goalkeeper 336 away is not", 336, false, false},
    {"a rushing goalkeeper 431 away is gone under", 431, true, true},
    {"a rushing goalkeeper 432 away is not", 432, true, false},
};

TEST_F(ShotRating, AShooterGoesUnderAGoalkeeperWhoIsOnTopOfHim) {
    for (const CloseKeeperCase& c : kCloseKeeperCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = shooterAt(700);
        MatchPlayer* keeper = nullptr;
        for (MatchPlayer* each : rivals().onPitch()) {
            if (each->isGoalkeeper()) keeper = each;
        }
        ASSERT_NE(keeper, nullptr);
        put(*keeper, 0, kGoalLine - 700 + c.keeperAway, 512);
        rivals().teamflags.clear(TeamFlag::KeeperRushing);
        if (c.rushing) rivals().teamflags.set(TeamFlag::KeeperRushing);
        int32_t low = 0;
        for (uint32_t seed = 0; seed < 32; ++seed) {
            clearpaircache();
            seedmatchrandom(seed);
            for (const ShotOption& option : SHOT_options(who).options) {
                if (option.keeperbeat != 0) continue;
                ++low;
                EXPECT_EQ(option.point.y, 0) << "a low shot goes along the ground";
            }
        }
        if (c.lowShots) {
            EXPECT_GT(low, 20);  // about 60 of 160 expected
            EXPECT_LT(low, 110);
        } else {
            EXPECT_EQ(low, 0);
        }
    }
}

// A goalkeeper standing in the line of the shot at the middle covers it (20). Beyond 768, when he stands less than
// half the shot's length out, a shot over him (keeperbeat (d >> 4) + 205) doubles the chance; beyond 864 a quarter
// is lost. With shot power 10 and the all-out attacking mentality a shot from 1000 over the keeper is worth 20 + 50.
// A shot he covers is placed at min(d / 2, 88 + a draw mod 16). One to the side, 800 from a shooter 1000 out, has a
// near window of arcsin(48 / 400) and a far one of arcsin(80 / 400), of a turn of 1024. The ratios are 7864 and 13107
// of 65536, which read arc sine table entries 61 and 102: 19 and 33. Between them the band is cut in quarters of 3:
// 40 short of 25, 60 short of 28, 80 short of 33, 100 from there on; a quarter off beyond 864.
// The score: chance + 3, down to a multiple of 4, + (distance value + angle value) / 2.
struct KeeperInLineCase {
    const char* name;
    int32_t distance, keeperAway;
    int32_t success, keeperbeat;
    int32_t keeperX = 0;  // to the side of the middle shot's line
    int32_t score = -1;   // unchecked
    bool placed = false;  // the shot's height is the placed one
    int32_t off = -1;     // when set, he is nudged until he stands exactly this far off the line, 800 away
};

constexpr KeeperInLineCase kKeeperInLineCases[] = {
    {"from 1000 over a keeper 400 out", 1000, 400, 30, 62 + 205},
    // 15 -> 16; 20 + 100: 16 + 60
    {"from 1000 a keeper 500 out is not to be lobbed", 1000, 500, 15, kKeeperNotConsidered, 0, 76, true},
    // 1000 / 16 + 205 = 267; 30 -> 32; 20 + 50 for beating him, + 100: 32 + 85
    {"from 1000 a keeper 499 out is lobbed", 1000, 499, 30, 267, 0, 117, true},
    {"from 768 no shot goes over him", 768, 340, 20, kKeeperNotConsidered},
    {"from 769 a shot goes over a keeper 340 out", 769, 340, 40, 48 + 205},
    // About 23, 27, 31 and 37 off the middle shot's line, 800 away.
    {"a keeper just outside his near window", 1000, 747, 30, kKeeperNotConsidered, 106, 92},
    {"a keeper half-way to his far window", 1000, 738, 45, kKeeperNotConsidered, 123, 108},
    {"a keeper short of his far window", 1000, 730, 60, kKeeperNotConsidered, 141, 120},
    {"a keeper outside his far window", 1000, 717, 75, kKeeperNotConsidered, 166, 136},
    // Each edge of the band, the keeper 800 away and exactly that far off the line: 20 up to the near window 19, 40
    // short of 19 + 2 x 3 = 25, 60 short of 19 + 3 x 3 = 28, 80 short of the far window 33; three quarters of each
    // beyond 864.
    {"a keeper on his near window", 1000, 756, 15, kKeeperNotConsidered, 89, 76, true, 19},
    {"a keeper a unit outside his near window", 1000, 754, 30, kKeeperNotConsidered, 93, 92, false, 20},
    {"a keeper a unit short of the band's middle", 1000, 745, 30, kKeeperNotConsidered, 110, 92, false, 24},
    {"a keeper at the band's middle", 1000, 743, 45, kKeeperNotConsidered, 115, 108, false, 25},
    {"a keeper a unit short of the band's last quarter", 1000, 738, 45, kKeeperNotConsidered, 123, 108, false, 27},
    {"a keeper at the band's last quarter", 1000, 736, 60, kKeeperNotConsidered, 128, 120, false, 28},
    {"a keeper a unit short of his far window", 1000, 728, 60, kKeeperNotConsidered, 145, 120, false, 32},
    {"a keeper on his far window", 1000, 726, 75, kKeeperNotConsidered, 149, 136, false, 33},
};

TEST_F(ShotRating, AGoalkeeperInTheLineIsBeatenOnlyOverHim) {
    for (const KeeperInLineCase& c : kKeeperInLineCases) {
        SCOPED_TRACE(c.name);
        team().mentality = MentalityAllOutAttack;
        MatchPlayer& who = shooterAt(c.distance, 10);
        MatchPlayer* keeper = nullptr;
        for (MatchPlayer* each : rivals().onPitch()) {
            if (each->isGoalkeeper()) keeper = each;
        }
        ASSERT_NE(keeper, nullptr);
        put(*keeper, c.keeperX, kGoalLine - c.distance + c.keeperAway, 512);
        clearpaircache();
        if (c.off >= 0) {
            // The direction table is coarser than a unit here and there: move him until the rating sees him exactly
            // that far off, with half his distance 400.
            const int32_t x = c.keeperX, z = kGoalLine - c.distance + c.keeperAway;
            bool placed = false;
            for (int32_t dx = -4; dx <= 4 && !placed; ++dx) {
                for (int32_t dz = -4; dz <= 4 && !placed; ++dz) {
                    put(*keeper, x + dx, z + dz, 512);
                    clearpaircache();
                    placed = std::abs(foldangle(playerangle(who, *keeper))) == c.off &&
                             playerdistance(who, *keeper) / 2 == 400;
                }
            }
            ASSERT_TRUE(placed);
        }
        seedmatchrandom(3);
        const ShotOption option = SHOT_options(who).options[kStraight];
        EXPECT_EQ(option.success, c.success);
        EXPECT_EQ(option.keeperbeat, c.keeperbeat);
        if (c.score >= 0) {
            EXPECT_EQ(option.score, c.score);
        }
        if (c.placed) {
            EXPECT_GE(option.point.y, 88);
            EXPECT_LE(option.point.y, 103);
        }
        if (c.distance == 1000 && c.keeperbeat > 0) {
            EXPECT_EQ(option.distancevalue, 20 + 50);
        }
        put(*keeper, -1990, 2800);
    }
}

}  // namespace
