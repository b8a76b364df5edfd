// How a computer player rates five shots across the goal mouth: where they aim, how far a shot may be, who stands in
// the line, and what the distance and the angle are worth. Expected values are worked from the rules on the standard
// pitch: the goal line at z 2832, the posts 228 either side of the centre, the penalty area's front at z 1968.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/match/ai/shot_options.h"
#include "game/match/engine/vector_math.h"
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

TEST_F(ShotRating, AimsAtFivePointsAcrossTheGoalMouth) {
    MatchPlayer& who = shooterAt(100);
    for (uint32_t seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        seedmatchrandom(seed);
        const ShotRatings ratings = SHOT_options(who);
        const int32_t jitter = ratings.options[kStraight].point.x;  // the middle, moved by the aim's jitter
        // Rated in the order 0, 1, 4, 3, 2: by the near post, one step in, by the far post, one step back, the middle.
        EXPECT_EQ(ratings.options[0].point.x - jitter, 228 - 24);
        EXPECT_EQ(ratings.options[2].point.x - jitter, 16 - 228);
        const int32_t second = ratings.options[1].point.x - jitter;
        EXPECT_TRUE(second == 114 || second == -114) << second;
        EXPECT_EQ(ratings.options[3].point.x - jitter, -second);
        for (const ShotOption& option : ratings.options) {
            EXPECT_EQ(option.point.z, kGoalLine);
            EXPECT_EQ(option.point.y, ratings.options[0].point.y);  // one height for all
            // From 100 out the height is below half the distance.
            EXPECT_GE(option.point.y, 0);
            EXPECT_LT(option.point.y, 50);
        }
    }
}

// --- How far a shot may be ----------------------------------------------------------------------------------------

struct RangeCase {
    const char* name;
    int32_t distance;  // to the middle of the goal
    int32_t success;   // of the shot at the middle, with nobody near
};

constexpr RangeCase kRangeCases[] = {
    {"from 864 a free shot is sure", 864, 100},
    {"from 865 it loses a quarter", 865, 75},
    {"from 1728 it can still be tried", 1728, 75},
    {"from 1729 it is not on", 1729, 0},
};

TEST_F(ShotRating, AShotLosesAQuarterBeyond864AndIsOffBeyond1728) {
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = shooterAt(c.distance);
        seedmatchrandom(3);
        const ShotRatings ratings = SHOT_options(who);
        EXPECT_EQ(ratings.options[kStraight].success, c.success);
        EXPECT_EQ(ratings.options[kStraight].score > 0, c.success > 0);
    }
}

TEST_F(ShotRating, AShotBeyondHisPowerIsRatedAtHisLongestShot) {
    // With the least shot power his longest shot is 672; a shot from 800 is rated as one of 672: in full.
    MatchPlayer& who = shooterAt(800, 0);
    seedmatchrandom(3);
    EXPECT_EQ(SHOT_options(who).options[kStraight].success, 100);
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
};

constexpr InLineCase kInLineCases[] = {
    {"an opponent a thousand out on the line stops the shot", 1000, 0, 0},
    {"an opponent close by, 84 off the line, stops the shot", 100, 84, 0},
    {"an opponent close by, 85 off the line, does not", 100, 85, 75},
    {"an opponent a thousand out, 60 off the line, does not", 1000, 60, 75},  // his window there is about 16
};

TEST_F(ShotRating, AnOpponentStopsTheShotOnlyWithinHisWidthAndNeverWiderThan85) {
    for (const InLineCase& c : kInLineCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& who = shooterAt(1200);
        const Vec3 at = pointatangle(who.pos(), c.distance, c.bearing);
        put(opponent(0), at.x, at.z);
        clearpaircache();
        ASSERT_EQ(foldangle(playerangle(who, opponent(0))), c.bearing);  // the fixture put him where the row says
        seedmatchrandom(3);
        EXPECT_EQ(SHOT_options(who).options[kStraight].success, c.success);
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
};

constexpr ShotFacingCase kShotFacingCases[] = {
    {"a midfielder facing the goal shoots in full", LineMidfield, 0, 100},
    {"a midfielder turned 300 away shoots turned", LineMidfield, 300, 80},
    {"a forward turned 300 away shoots in full", LineAttack, 300, 100},
    // 1000 out with the goalkeeper on the line the chance is 20, a quarter off: 15; 15 x 3 x 655 / 65536 rounds to 0,
    // and 0 + 3 rounded down to a multiple of 4 is 0, so neither the distance nor the angle is added.
    {"a shot behind him past a goalkeeper in the line, without passing skill, is worth nothing", LineMidfield, 512, 3,
     0, 1000, true, 0},
};

TEST_F(ShotRating, AShotAwayFromHisFacingNeedsPassingSkillUnlessHeIsAForward) {
    for (const ShotFacingCase& c : kShotFacingCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& who = shooterAt(c.distance, 19, c.line);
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

TEST_F(ShotRating, AnOpponentWellAwayFromTheShotLeavesRoomToTurn) {
    MatchPlayer& who = shooterAt(700);
    MatchPlayer& near = opponent(0);
    const Vec3 spot = pointatangle(who.pos(), 60, 512 - 171);  // close, but a sixth of a turn off a shot at 512
    put(near, spot.x, spot.z, 0);
    clearpaircache();
    ASSERT_EQ(foldangle(vectordirection(who.pos(), near.pos())), 512 - 171);
    EXPECT_TRUE(SHOT_turnallowed(who, &near, 512));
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
struct KeeperInLineCase {
    const char* name;
    int32_t distance, keeperAway;
    int32_t success, keeperbeat;
};

constexpr KeeperInLineCase kKeeperInLineCases[] = {
    {"from 1000 over a keeper 400 out", 1000, 400, 30, 62 + 205},
    {"from 1000 a keeper 500 out is not to be lobbed", 1000, 500, 15, kKeeperNotConsidered},
    {"from 768 no shot goes over him", 768, 340, 20, kKeeperNotConsidered},
    {"from 769 a shot goes over a keeper 340 out", 769, 340, 40, 48 + 205},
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
        put(*keeper, 0, kGoalLine - c.distance + c.keeperAway, 512);
        clearpaircache();
        seedmatchrandom(3);
        const ShotOption option = SHOT_options(who).options[kStraight];
        EXPECT_EQ(option.success, c.success);
        EXPECT_EQ(option.keeperbeat, c.keeperbeat);
        if (c.distance == 1000 && c.keeperbeat > 0) {
            EXPECT_EQ(option.distancevalue, 20 + 50);
        }
        put(*keeper, -1990, 2800);
    }
}

// --- The middle shot with nobody near, and a goalkeeper to beat ---------------------------------------------------

// The five aiming points lie across the mouth at 204, 114, 0, -114 and -212 from the middle, all moved sideways by the
// one aim jitter, so the middle one of the five, ordered across, is the shot at the centre of the goal.

class ShotChoiceCases : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        team().mentality = MentalityAllOutAttack;
        team().markingMode = 2;
        for (MatchPlayer* each : team().onPitch()) put(*each, 2600, -2600 + 100 * each->number);
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -2700, -2700 + 10 * each->number);
        shooter().line = LineAttack;
        shooter().attributes->skill15 = 19;  // the narrowest jitter: 16
        shooter().attributes->skill16 = 10;  // shoots up to 1728
    }

    MatchPlayer& shooter() { return outfieldOf(team(), 0); }

    // Stands `distance` out from the goal line, in front of the middle of the goal, facing it.
    void standOut(int32_t distance, int32_t facing = 0) {
        put(shooter(), 0, kGoalLine - distance, facing);
        BALL_place(shooter().pos());
        everybodySeesTheBall();
    }

    // The options ordered across the mouth, from -x to +x.
    static std::array<ShotOption, 5> acrossTheMouth(const ShotRatings& ratings) {
        std::array<ShotOption, 5> sorted = ratings.options;
        std::sort(sorted.begin(), sorted.end(),
                  [](const ShotOption& a, const ShotOption& b) { return a.point.x < b.point.x; });
        return sorted;
    }

    static const ShotOption& middleOf(const std::array<ShotOption, 5>& sorted) { return sorted[2]; }
};

TEST_F(ShotChoiceCases, AimsAcrossTheMouthAtOneHeightMovedByOneJitter) {
    standOut(1000);
    const ShotRatings ratings = SHOT_options(shooter());
    const std::array<ShotOption, 5> sorted = acrossTheMouth(ratings);
    const int32_t jitter = middleOf(sorted).point.x;
    EXPECT_GE(jitter, -8);  // a draw mod 16, less 8
    EXPECT_LE(jitter, 7);
    const int32_t across[] = {-212, -114, 0, 114, 204};
    for (int each = 0; each < 5; ++each) {
        SCOPED_TRACE(each);
        EXPECT_EQ(sorted[each].point.x, across[each] + jitter);
        EXPECT_EQ(sorted[each].point.z, kGoalLine);
        EXPECT_EQ(sorted[each].point.y, sorted[0].point.y) << "one height for all five";
    }
    // a draw mod min(1000 / 2, 152 + 32 x (2 - 2))
    EXPECT_GE(sorted[0].point.y, 0);
    EXPECT_LT(sorted[0].point.y, 152);
}

TEST_F(ShotChoiceCases, RatesTheShotAtTheMiddleOfTheGoal) {
    // Chance 100 up to 864 out, 75 beyond; 0 beyond 1728 unless the shot is cut to the shooter's longest.
    // score = chance x facing, +3, down to a multiple of 4 (100 -> 100, 75 -> 76), + (distance value + angle
    // value) / 2. distance value by distance + 128 - 16 x shot power; angle value by the angle between the posts.
    struct Case {
        const char* name;
        int32_t out;
        int32_t power;
        Mentality mentality;
        int32_t success;
        int32_t score;
    };
    const Case cases[] = {
        // 1000 + 128 - 160 = 968, below 1344: 20; the posts 73 apart, below 114: 100; 76 + 60
        {"from 1000 out", 1000, 10, MentalityAllOutAttack, 75, 136},
        // 952: 80
        {"a stronger shooter from 1000", 1000, 11, MentalityAllOutAttack, 75, 166},
        {"cut to a weaker shooter's 1728", 1729, 10, MentalityAllOutAttack, 75, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team().mentality = c.mentality;
        shooter().attributes->skill16 = c.power;
        standOut(c.out);
        const ShotOption middle = middleOf(acrossTheMouth(SHOT_options(shooter())));
        EXPECT_EQ(middle.success, c.success);
        if (c.score >= 0) {
            EXPECT_EQ(middle.score, c.score);
        }
        if (c.success != 0) {
            EXPECT_EQ(middle.facing, 100);
        }
    }
}

TEST_F(ShotChoiceCases, TakesTheLaterRatedOfEqualShots) {
    // From far out every shot rates the same; they are rated at 204, 114, -212, -114 and last at the middle.
    standOut(1000);
    const ShotRatings ratings = SHOT_options(shooter());
    const std::array<ShotOption, 5> sorted = acrossTheMouth(ratings);
    for (const ShotOption& each : sorted) ASSERT_EQ(each.score, 136);
    EXPECT_EQ(ratings.options[ratings.best].point.x, middleOf(sorted).point.x);
}

TEST_F(ShotChoiceCases, LetsNoShotThroughAnOutfieldPlayerInItsLine) {
    standOut(1000);
    put(outfieldOf(rivals(), 0), 0, kGoalLine - 50);  // on the line of the middle shot, 950 from the shooter
    everybodySeesTheBall();
    const std::array<ShotOption, 5> sorted = acrossTheMouth(SHOT_options(shooter()));
    EXPECT_EQ(middleOf(sorted).success, 0);
    EXPECT_EQ(middleOf(sorted).score, 0);
    EXPECT_EQ(sorted[4].success, 75) << "the shot inside the far post passes him";
}

TEST_F(ShotChoiceCases, PlacesTheShotOverAGoalkeeperWhoCoversIt) {
    // He stands in the line of the middle shot: he covers 20. No longer than 336 away, so the shot is placed at
    // min(d / 2, 88 + a draw mod 16); nearer than half of the shot's 1000 he must be beaten over, at
    // 1000 / 16 + 205 = 267, and the chance doubles. Beyond 864 a quarter goes.
    struct Case {
        const char* name;
        int32_t keeperOut;
        int32_t keeperbeat;
        int32_t success;
        int32_t score;
    };
    const Case cases[] = {
        // 15 -> 16; 20 + 100: 16 + 60
        {"half the shot away", 500, kKeeperNotConsidered, 15, 76},
        // 30 -> 32; 20 + 50 for beating him + 100: 32 + 85
        {"nearer than half the shot", 499, 267, 30, 117},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standOut(1000);
        put(keeperOf(rivals()), 0, kGoalLine - 1000 + c.keeperOut);
        everybodySeesTheBall();
        const ShotOption middle = middleOf(acrossTheMouth(SHOT_options(shooter())));
        EXPECT_EQ(middle.keeperbeat, c.keeperbeat);
        EXPECT_EQ(middle.success, c.success);
        EXPECT_EQ(middle.score, c.score);
        EXPECT_GE(middle.point.y, 88);
        EXPECT_LE(middle.point.y, 103);
    }
}

TEST_F(ShotChoiceCases, LetsOnlyAForwardShootFullyWithHisBackToTheGoal) {
    // Facing away, he needs room to turn (the nearest opponent is far off: he has it); then the factor for a shot
    // behind him is that of his passing skill, 3 for the least skilled: 75 x 3 -> 2, +3 -> 4; + 60.
    struct Case {
        const char* name;
        TeamLine line;
        int32_t facing;
        int32_t score;
    };
    const Case cases[] = {
        {"a forward facing the goal", LineAttack, 0, 136},
        {"a forward with his back to it", LineAttack, 512, 136},
        {"a midfielder facing the goal", LineMidfield, 0, 136},
        {"a midfielder with his back to it", LineMidfield, 512, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shooter().line = c.line;
        shooter().attributes->skill10 = 0;
        shooter().attributes->skill5 = 19;
        standOut(1000, c.facing);
        EXPECT_EQ(middleOf(acrossTheMouth(SHOT_options(shooter()))).score, c.score);
    }
}

TEST_F(ShotChoiceCases, TurnsForAShotOnlyWithRoomFromTheNearestOpponent) {
    // He faces back and shoots at +z. The opponent stands still and faces away from him: he needs 128, or 176 in
    // his own penalty area; one who is not in the way of the shot never stops it.
    MatchPlayer& opponent = outfieldOf(rivals(), 0);
    struct Case {
        const char* name;
        int32_t z;
        Vec3 opponentOffset;
        bool allowed;
    };
    const Case cases[] = {
        {"127 away in the way", 0, {0, 0, 127}, false},
        {"128 away in the way", 0, {0, 0, 128}, true},
        {"close beside the way", 0, {127, 0, 0}, true},
        {"in his own area, 175 away", -2500, {0, 0, 175}, false},
        {"in his own area, 176 away", -2500, {0, 0, 176}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(shooter(), 0, c.z, 512);
        put(opponent, c.opponentOffset.x, c.z + c.opponentOffset.z, c.opponentOffset.x != 0 ? 256 : 0);
        opponent.mover.targetSpeed = 0;
        everybodySeesTheBall();
        EXPECT_EQ(SHOT_turnallowed(shooter(), &opponent, 0), c.allowed);
    }
    put(shooter(), 0, 0, 512);
    EXPECT_FALSE(SHOT_turnallowed(shooter(), nullptr, 0)) << "nobody to judge the room by";
}

TEST_F(ShotChoiceCases, CountsAGoalkeeperToTheSideAsCoveringLessTheFartherOffHeIs) {
    // He stands 800 from the shooter, who is 1000 out. His near window is arcsin(48 / 400) = 20, the far one
    // arcsin(80 / 400) = 33 of a turn of 1024; between them the band is cut in quarters of 3: 40 up to 26, 60 up to
    // 29, 80 short of 33, 100 from there on. The chance loses a quarter beyond 864: 40 -> 30, 60 -> 45, 80 -> 60.
    struct Case {
        const char* name;
        Vec3 keeperOffset;  // about `off` from the way of the middle shot, 800 away
        int32_t off;
        int32_t success;
        int32_t score;  // chance +3, down to a multiple of 4, + (20 + 100) / 2
    };
    const Case cases[] = {
        {"just outside his near window", {106, 0, 747}, 23, 30, 92},
        {"half-way to the far one", {123, 0, 738}, 27, 45, 108},
        {"short of the far one", {141, 0, 730}, 31, 60, 120},
        {"outside the far one", {166, 0, 717}, 37, 75, 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standOut(1000);
        put(keeperOf(rivals()), c.keeperOffset.x, kGoalLine - 1000 + c.keeperOffset.z);
        everybodySeesTheBall();
        const ShotOption middle = middleOf(acrossTheMouth(SHOT_options(shooter())));
        EXPECT_EQ(middle.success, c.success);
        EXPECT_EQ(middle.score, c.score);
        EXPECT_EQ(middle.keeperbeat, kKeeperNotConsidered);
    }
}

}  // namespace
