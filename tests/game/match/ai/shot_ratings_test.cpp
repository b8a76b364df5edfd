// How a player rates five shots across the goal that he attacks: out of range, blocked, and whether he may turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/shot_options.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class ShotRatings_ : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }
    static MatchPlayer& shooter() { return player(0, kStriker); }
    static ShotRatings rateFrom(const Vec3& from) {
        BALL_place(from);
        standAt(shooter(), from, 0);
        clearpaircache();
        return SHOT_options(shooter());
    }
    static MatchPlayer& keeper() { return player(1, 0); }
    // Their goalkeeper `distance` from the shooter (octagonally, as distances between players go), `off` from the
    // way straight up the pitch.
    static void keeperAt(int32_t distance, int32_t off) {
        const double turn = off * 2 * std::acos(-1.0) / 1024;
        const double across = std::abs(std::sin(turn)), along = std::abs(std::cos(turn));
        const double reach = distance / (std::max(across, along) + std::min(across, along) / 2);
        standAt(keeper(), pointatangle(shooter().pos(), static_cast<int32_t>(std::lround(reach)), off));
        keeper().team->teamflags.clear(TeamFlag::KeeperRushing);
    }
    // The shot at the goal's middle: the most accurate shooter's aim moves at most 8 either way.
    static ShotOption middle(const ShotRatings& ratings) {
        for (const ShotOption& option : ratings.options) {
            if (option.point.x >= -8 && option.point.x <= 8) return option;
        }
        ADD_FAILURE() << "no shot at the goal's middle";
        return ratings.options[0];
    }
};

using ShotRatingsTest = ShotRatings_;

// Side 0 attacks the goal line at +2832.
TEST_F(ShotRatingsTest, ShotsFromBeyondRangeAreNeverRated) {
    constexpr struct {
        const char* name;
        int32_t out;  // from the goal line, straight in front of the goal
        bool rated;
    } kCases[] = {{"1800 out", 1800, false}, {"1000 out", 1000, true}, {"500 out", 500, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ShotRatings ratings = rateFrom({0, 0, 2832 - c.out});
        bool any = false;
        for (const ShotOption& option : ratings.options) {
            if (!c.rated) {
                EXPECT_EQ(option.success, 0);
            }
            if (!c.rated) {
                EXPECT_EQ(option.score, 0);
            }
            any = any || option.score > 0;
        }
        EXPECT_EQ(any, c.rated);
    }
}

// An outfield opponent standing in the line of the shot blocks every shot along it, however near he is.
TEST_F(ShotRatingsTest, AnOpponentInTheShootingLineBlocksTheShot) {
    standAt(player(1, 5), {0, 0, 2432});  // 400 in front of the goal's middle
    shooter().attributes->skill15 = 19;   // the most accurate: the aim moves at most 8 either way
    const ShotRatings ratings = rateFrom({0, 0, 2032});
    int32_t alongTheLine = 0;
    for (const ShotOption& option : ratings.options) {
        SCOPED_TRACE(option.point.x);
        if (option.point.x > -40 && option.point.x < 40) {
            EXPECT_EQ(option.success, 0);
            ++alongTheLine;
        }
    }
    EXPECT_EQ(alongTheLine, 1);
}

// Measured to the aiming point before the aim moves: straight at the goal's middle the distance is the depth, and
// the other four points lie at least 57 farther.
TEST_F(ShotRatingsTest, AShotReachesNoFartherThan1728AndLosesAQuarterBeyond864) {
    constexpr struct {
        const char* name;
        int32_t out;  // from the goal line, in front of the goal's middle
        int32_t middleSuccess;
        int32_t rated;  // of the five
    } kCases[] = {
        {"864 out: a whole chance", 864, 100, 5},
        {"865 out: a quarter less", 865, 75, 5},
        {"1728 out: only the middle is in reach", 1728, 75, 1},
        {"1729 out: nothing is", 1729, 0, 0},
    };
    shooter().attributes->skill15 = 19;  // the aim moves at most 8 either way
    shooter().attributes->skill16 = 19;  // his longest shot is far beyond the reach
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ShotRatings ratings = rateFrom({0, 0, 2832 - c.out});
        int32_t rated = 0;
        for (const ShotOption& option : ratings.options) {
            if (option.success > 0) ++rated;
            if (option.point.x >= -8 && option.point.x <= 8) {
                EXPECT_EQ(option.success, c.middleSuccess);
            }
        }
        EXPECT_EQ(rated, c.rated);
    }
}

TEST_F(ShotRatingsTest, TheAimingPointsLieOnTheGoalLineAcrossTheMouth) {
    const ShotRatings ratings = rateFrom({0, 0, 2032});
    for (const ShotOption& option : ratings.options) {
        EXPECT_EQ(option.point.z, 2832);
        EXPECT_LE(option.point.x, pitch.goalhalfwidth + 60);  // the aim's jitter is at most a spread of 124 either way
        EXPECT_GE(option.point.x, -pitch.goalhalfwidth - 60);
    }
}

// Close in, the aim is no higher than half his distance from the goal line's middle: from 40 out, below 20.
TEST_F(ShotRatingsTest, CloseInTheAimIsNoHigherThanHalfHisDistance) {
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        seedmatchrandom(seed);
        const ShotRatings ratings = rateFrom({0, 0, pitch.halflength - 40});
        for (const ShotOption& option : ratings.options) {
            EXPECT_GE(option.point.y, 0);
            EXPECT_LT(option.point.y, 20);
        }
    }
}

// The five points across the mouth: 24 inside the near post (204), the two halfway points (114, -114 by the third
// draw's bit), 16 inside the far post (-212) and the middle, each moved across by the first draw's jitter, a draw
// mod the spread less half the spread. The spread is twice the accuracy table's value shifted down by the marking
// level, plus 16: for the least accurate (54) 124, 70 and 43; for skill 10 (26) 42 at marking level 1.
TEST_F(ShotRatingsTest, TheAimIsJitteredAcrossByTheSpreadOfHisAccuracy) {
    constexpr struct {
        const char* name;
        int32_t accuracy, marking, spread;
    } kCases[] = {
        {"the least accurate, loosest marking", 0, 0, 124},
        {"the least accurate, middle marking", 0, 1, 70},
        {"the least accurate, tightest marking", 0, 2, 43},
        {"skill 10, middle marking", 10, 1, 42},
    };
    for (const auto& c : kCases) {
        for (const uint32_t seed : {3U, 11U, 29U}) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            shooter().attributes->skill15 = c.accuracy;
            shooter().team->markingMode = c.marking;
            BALL_place({0, 0, 2032});
            standAt(shooter(), {0, 0, 2032}, 0);
            clearpaircache();
            seedmatchrandom(seed);
            const int32_t jitter = matchrandom() % c.spread - c.spread / 2;
            matchrandom();  // the aim's height
            const int32_t half = (matchrandom() & 1) != 0 ? 114 : -114;
            seedmatchrandom(seed);
            const ShotRatings ratings = SHOT_options(shooter());
            const int32_t across[] = {204, half, -212, -half, 0};
            for (int32_t i = 0; i < 5; ++i) {
                EXPECT_EQ(ratings.options[i].point.x, across[i] + jitter) << "point " << i;
            }
        }
    }
}

// A shot at a goalkeeper standing in its line, 380 out from a shooter 1000 from the goal: once it is longer than 768
// and he stands within half its length, it must beat him placed, (length >> 4) + 205 high, and the chance of 20 in
// his window doubles (a quarter off beyond 864). The length is limited by the shot power: 672 for the weakest, 816 for
// the next two, 1008 for the fourth.
TEST_F(ShotRatingsTest, AShotIsAsLongAsItsPowerAllowsWhenItMustBeatTheKeeper) {
    constexpr struct {
        int32_t power;
        int32_t keeperbeat, success;
    } kCases[] = {{0, -1, 20}, {1, (816 >> 4) + 205, 40}, {2, (816 >> 4) + 205, 40}, {3, (1000 >> 4) + 205, 30}};
    shooter().attributes->skill15 = 19;
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "shot power " << c.power);
        shooter().attributes->skill16 = c.power;
        standAt(shooter(), {0, 0, 1832}, 0);
        keeperAt(380, 0);
        const ShotOption shot = middle(rateFrom({0, 0, 1832}));
        EXPECT_EQ(shot.keeperbeat, c.keeperbeat);
        EXPECT_EQ(shot.success, c.success);
    }
}

// The score is the chance times the facing as a percentage, to the nearest, raised to a multiple of 4, and half the
// distance and angle values: a whole chance turned 300 away by a passer of skill 5 (45) is 45, raised to 48; three
// quarters of a chance turned by skill 8 (60) is 45 too.
TEST_F(ShotRatingsTest, AShotScoresItsChanceByItsFacingRaisedToAMultipleOf4) {
    constexpr struct {
        const char* name;
        int32_t out, facing, passing;
        int32_t success, factor, product;
    } kCases[] = {
        {"facing the goal", 500, 0, kPlainSkill, 100, 100, 100},
        {"turned, skill 5", 500, 300, 5, 100, 45, 48},
        {"turned, skill 8, from beyond 864", 900, 300, 8, 75, 60, 48},
    };
    shooter().attributes->skill15 = 19;
    shooter().line = LineMidfield;  // a forward shoots on the turn as well as facing
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        shooter().attributes->skill10 = c.passing;
        const Vec3 from{0, 0, 2832 - c.out};
        BALL_place(from);
        standAt(shooter(), from, c.facing);
        clearpaircache();
        const ShotOption shot = middle(SHOT_options(shooter()));
        EXPECT_EQ(shot.success, c.success);
        EXPECT_EQ(shot.facing, c.factor);
        EXPECT_EQ(shot.score, c.product + ((shot.distancevalue + shot.anglevalue) >> 1));
    }
}

// Far from the goal the aim is a draw below 152 + 32 for each level that the team marks below the tightest.
TEST_F(ShotRatingsTest, TheAimIsNoHigherThanTheMarkingAllows) {
    constexpr uint32_t kRuns = 512;
    for (const int32_t marking : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "marking " << marking);
        const int32_t below = 152 + 32 * (2 - marking);
        matchteams[0].markingMode = marking;
        int32_t highest = -1;
        for (uint32_t run = 0; run < kRuns; ++run) {
            seedRun(run);
            for (const ShotOption& option : rateFrom({0, 0, 1832}).options) {
                EXPECT_GE(option.point.y, 0);
                highest = std::max(highest, option.point.y);
            }
        }
        EXPECT_LT(highest, below);
        EXPECT_GE(highest, below - 8);
    }
}

// A goalkeeper within 336 makes a placed shot, three times in four, either low or as high as the placed height: half
// the shot's length when that is below 88 + a draw of 0..15. From 100 out, straight at the middle: 50.
TEST_F(ShotRatingsTest, APlacedShotCloseInIsNoHigherThanHalfItsLength) {
    constexpr uint32_t kRuns = 256;
    shooter().attributes->skill15 = 19;
    int32_t placed = 0;
    for (uint32_t run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        standAt(keeper(), {120, 0, 2790});
        keeper().team->teamflags.clear(TeamFlag::KeeperRushing);
        seedRun(run);
        const ShotOption shot = middle(rateFrom({0, 0, 2732}));
        EXPECT_GE(shot.point.y, 0);
        EXPECT_LE(shot.point.y, 50);
        if (shot.point.y == 50) ++placed;
    }
    EXPECT_GT(placed, 0);
}

}  // namespace
