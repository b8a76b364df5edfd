// The five shots that a player rates at the goal that he attacks (at +z, its line at 2832), with the opponents far
// off in a corner unless a case brings one in. The five aiming points lie across the mouth at 204, 114, 0, -114 and
// -212 from the middle, all moved sideways by the one aim jitter, so the middle one of the five is the shot at the
// centre of the goal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/match/ai/shot_options.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

constexpr int32_t kGoalLine = 2832;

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
        // 991 - 32 = 959, below 960: 80; 76 + 90
        {"a unit nearer, the next band of distance", 991, 10, MentalityAllOutAttack, 75, 166},
        {"992 out", 992, 10, MentalityAllOutAttack, 75, 136},
        // 952: 80
        {"a stronger shooter from 1000", 1000, 11, MentalityAllOutAttack, 75, 166},
        // a balanced side: 5 and 60; 76 + 32
        {"a balanced side from 1000", 1000, 10, MentalityBalanced, 75, 108},
        // 864 - 32 = 832: 80; the posts 84 apart: 100; 100 + 90
        {"864 out keeps the whole chance", 864, 10, MentalityAllOutAttack, 100, 190},
        {"865 out loses a quarter", 865, 10, MentalityAllOutAttack, 75, 166},
        {"1728 out", 1728, 19, MentalityAllOutAttack, 75, -1},
        {"farther than 1728 is never on", 1729, 19, MentalityAllOutAttack, 0, 0},
        {"cut to a weaker shooter's 1728", 1729, 10, MentalityAllOutAttack, 75, -1},
        // inside their area: 732 - 32 = 700: 80, +100; the posts 98 apart: 100; 100 + 140
        {"from inside their penalty area", 732, 10, MentalityAllOutAttack, 100, 240},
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

TEST_F(ShotChoiceCases, MakesTheShooterCommitWhenAGoalkeeperIsClose) {
    // A goalkeeper closer than 336 (432 while he rushes), even one off the line of the shot, makes the shooter
    // choose three times in four between a low shot (keeperbeat 0, along the ground) and a placed one. Counted
    // over many runs of the generator, low shots come only when he is that close.
    struct Case {
        const char* name;
        int32_t keeperAside;  // straight across from the shooter
        bool rushing;
        bool lowShots;
    };
    const Case cases[] = {
        {"335 away", 335, false, true},
        {"336 away", 336, false, false},
        {"rushing, 431 away", 431, true, true},
        {"rushing, 432 away", 432, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standOut(1000);
        put(keeperOf(rivals()), c.keeperAside, kGoalLine - 1000);
        rivals().teamflags.clear(TeamFlag::KeeperRushing);
        if (c.rushing) rivals().teamflags.set(TeamFlag::KeeperRushing);
        everybodySeesTheBall();
        int32_t low = 0;
        constexpr int32_t kRuns = 64;
        for (uint32_t run = 0; run < kRuns; ++run) {
            seedRun(run);
            clearpaircache();
            const ShotOption middle = middleOf(acrossTheMouth(SHOT_options(shooter())));
            if (middle.keeperbeat == 0) {
                ++low;
                EXPECT_EQ(middle.point.y, 0) << "a low shot goes along the ground";
            }
        }
        if (c.lowShots) {
            EXPECT_GT(low, kRuns / 8) << "about three in eight";
            EXPECT_LT(low, kRuns * 5 / 8);
        } else {
            EXPECT_EQ(low, 0);
        }
    }
}

}  // namespace
