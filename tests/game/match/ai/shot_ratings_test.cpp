// How a player rates five shots across the goal that he attacks: out of range, blocked, and whether he may turn.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/shot_options.h"
#include "game/match/engine/random.h"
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

TEST_F(ShotRatingsTest, WithNobodyNearHeHasNoRoomToTurnToShoot) {
    standAt(shooter(), {0, 0, 2000}, 0);
    EXPECT_FALSE(SHOT_turnallowed(shooter(), nullptr, 0));
    EXPECT_FALSE(SHOT_turnallowed(shooter(), nullptr, 512));
}

// Room to turn: an opponent running on at 5.0 along the line of the shot, which is a half turn from the shooter's
// facing, needs 128 + ((5.0 x 512) >> 16) >> 5 = 208 of room; or the shot must be 171 off the way to him.
TEST_F(ShotRatingsTest, ANearOpponentInTheWayLeavesNoRoomToTurn) {
    constexpr struct {
        const char* name;
        Vec3 opponent;
        int32_t shot;
        bool allowed;
    } kCases[] = {
        {"60 away, on the line of the shot", {0, 0, 2060}, 0, false},
        {"207 away", {0, 0, 2207}, 0, false},
        {"208 away", {0, 0, 2208}, 0, true},
        {"60 away, 171 off the shot", {0, 0, 2060}, 171, true},
        {"60 away, 170 off the shot", {0, 0, 2060}, 170, false},
    };
    MatchPlayer& opponent = player(1, 5);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(shooter(), {0, 0, 2000}, 512);
        shooter().mover.facing = 512;
        standAt(opponent, c.opponent, 0);
        opponent.mover.heading = 0;
        opponent.mover.targetSpeed = 5 * kFixedOne;
        clearpaircache();
        EXPECT_EQ(SHOT_turnallowed(shooter(), &opponent, c.shot), c.allowed);
    }
}

}  // namespace
