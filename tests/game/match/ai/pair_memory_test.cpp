// The distances and directions between two players, remembered for ten ticks of match time.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class PairMemory : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        clearpaircache();
    }
    // Players by their number in the match: the first team's 0..10, then the second's.
    static MatchPlayer& inMatch(int number) { return player(number / kPlayersPerTeam, number % kPlayersPerTeam); }
};

TEST_F(PairMemory, OnePlayerIsNoDistanceFromHimself) {
    standAt(player(0, 4), {300, 0, -700});
    EXPECT_EQ(playerdistance(player(0, 4), player(0, 4)), 0);
}

TEST_F(PairMemory, DistanceIsBothSidesLessHalfTheShorterOnTheGround) {
    constexpr struct {
        const char* name;
        Vec3 offset;
        int32_t distance;
    } kCases[] = {
        {"longer along the pitch", {300, 0, 400}, 550},
        {"longer across the pitch", {-401, 0, 300}, 551},
        {"straight across", {-300, 0, 0}, 300},
        {"equal sides: 200 + 200 - 100", {-200, 0, -200}, 300},
        // Both sides less half the shorter, rounded down: 3 + 100 - 1. Read as the one octagonal distance of the whole
        // simulation (the player searches that ask for this distance and the vector length give that formula), rather
        // than the longer side plus half the shorter (101); the two differ by one on an odd shorter side.
        {"an odd short side", {-3, 0, -100}, 102},
        {"an odd short side ahead: 151 + 400 - 75", {151, 0, 400}, 476},
        {"the height does not count", {0, 500, 100}, 100},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearpaircache();
        standAt(player(0, 2), {0, 0, 0});
        standAt(player(1, 7), c.offset);
        player(1, 7).mover.pos.y = c.offset.y;
        EXPECT_EQ(playerdistance(player(0, 2), player(1, 7)), c.distance);
    }
}

// Every pair of the 22 has its own memory: along a line 100 apart, each pair's distance is 100 for each step between
// their match numbers, however the pairs are numbered.
TEST_F(PairMemory, NoTwoPairsShareAnAnswer) {
    for (int each = 0; each < 2 * kPlayersPerTeam; ++each) standAt(inMatch(each), {100 * each - 1000, 0, 0});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "worked out" : "remembered");
        for (int first = 0; first < 2 * kPlayersPerTeam; ++first) {
            for (int second = 0; second < 2 * kPlayersPerTeam; ++second) {
                if (first == second) continue;
                const int32_t steps = first > second ? first - second : second - first;
                ASSERT_EQ(playerdistance(inMatch(first), inMatch(second)), 100 * steps) << first << " " << second;
            }
        }
    }
}

TEST_F(PairMemory, TheTwoDirectionsOfAPairAreHalfATurnApart) {
    constexpr struct {
        const char* name;
        int first;
        int second;
    } kCases[] = {
        {"lower asks first", 3, 15},
        {"higher asks first", 15, 3},
        {"same team", 7, 2},
    };
    // The way back is the way there turned by half a turn and kept to -511..512.
    constexpr struct {
        const char* name;
        Vec3 offset;
        int32_t there;
        int32_t back;
    } kWays[] = {
        {"to the right", {300, 0, 0}, 256, -256},
        {"to the left", {-300, 0, 0}, -256, 256},
        {"ahead and to the right: 128 + 512 is more than half a turn", {300, 0, 300}, 128, -384},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearpaircache();
        standAt(inMatch(c.first), {100, 0, 100});
        standAt(inMatch(c.second), {100, 0, 900});  // straight ahead along +z
        EXPECT_EQ(playerangle(inMatch(c.first), inMatch(c.second)), 0);
        EXPECT_EQ(playerangle(inMatch(c.second), inMatch(c.first)), 512);  // 0 + 512 is not more than half a turn
        standAt(inMatch(c.second), {900, 0, 100});  // a quarter turn towards +x, asked again at once: remembered
        EXPECT_EQ(playerangle(inMatch(c.first), inMatch(c.second)), 0);
        for (const auto& way : kWays) {
            SCOPED_TRACE(way.name);
            for (bool fromFirst : {true, false}) {
                clearpaircache();
                standAt(inMatch(c.first), {0, 0, 0});
                standAt(inMatch(c.second), way.offset);
                if (fromFirst) {
                    EXPECT_EQ(playerangle(inMatch(c.first), inMatch(c.second)), way.there);
                }
                EXPECT_EQ(playerangle(inMatch(c.second), inMatch(c.first)), way.back);
                EXPECT_EQ(playerangle(inMatch(c.first), inMatch(c.second)), way.there);
            }
        }
    }
}

TEST_F(PairMemory, AnAnswerLastsTenTicksAndIsWorkedOutAgainAtEleven) {
    constexpr struct {
        const char* name;
        uint32_t later;
        bool otherWayRound;  // asked again from the second player, since a pair shares one entry
        int32_t distance;
        int32_t direction;
    } kCases[] = {
        {"in the same tick it is remembered", 0, false, 800, 0},
        {"nine ticks later it is remembered", 9, false, 800, 0},
        {"ten ticks later it is remembered", 10, false, 800, 0},
        {"ten ticks later, asked the other way round, it is remembered", 10, true, 800, 512},
        {"eleven ticks later it is worked out again", 11, false, 400, 256},
        {"eleven ticks later, asked the other way round, it is worked out again", 11, true, 400, -256},
        {"long after it is worked out again", 400, false, 400, 256},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearpaircache();
        standAt(player(0, 5), {0, 0, 0});
        standAt(player(1, 5), {0, 0, 800});
        const uint32_t now = matchclock.ticks;
        EXPECT_EQ(playerdistance(player(0, 5), player(1, 5)), 800);
        EXPECT_EQ(playerangle(player(0, 5), player(1, 5)), 0);
        standAt(player(1, 5), {400, 0, 0});
        matchclock.ticks = now + c.later;
        MatchPlayer& asking = c.otherWayRound ? player(1, 5) : player(0, 5);
        MatchPlayer& asked = c.otherWayRound ? player(0, 5) : player(1, 5);
        EXPECT_EQ(playerdistance(asking, asked), c.distance);
        EXPECT_EQ(playerangle(asking, asked), c.direction);
    }
}

TEST_F(PairMemory, ADirectionRenewsTheDistanceButADistanceNotTheDirection) {
    standAt(player(0, 3), {0, 0, 0});
    standAt(player(0, 8), {0, 0, 600});
    const uint32_t start = matchclock.ticks + 20;
    matchclock.ticks = start;
    EXPECT_EQ(playerdistance(player(0, 3), player(0, 8)), 600);
    // Five ticks on he has moved; the direction is worked out afresh, and the distance with it.
    standAt(player(0, 8), {700, 0, 0});
    matchclock.ticks = start + 5;
    EXPECT_EQ(playerangle(player(0, 8), player(0, 3)) & 1023, 768);  // towards -x
    standAt(player(0, 8), {0, 0, -900});
    matchclock.ticks = start + 12;  // twelve after the first distance, seven after the direction
    EXPECT_EQ(playerdistance(player(0, 3), player(0, 8)), 700);

    // The other way round: a fresh distance leaves the direction as old as it was.
    matchclock.ticks = start + 30;
    EXPECT_EQ(playerangle(player(0, 3), player(0, 8)) & 1023, 512);  // towards -z
    standAt(player(0, 8), {900, 0, 0});
    matchclock.ticks = start + 41;
    EXPECT_EQ(playerdistance(player(0, 3), player(0, 8)), 900);
    matchclock.ticks = start + 42;  // the direction is twelve ticks old: worked out again
    EXPECT_EQ(playerangle(player(0, 3), player(0, 8)), 256);
}

// The memory is emptied at a match reset, when match time starts again from 0; a pair asked at once must not be
// answered with the emptied entry.
TEST_F(PairMemory, AnEmptiedPairIsWorkedOutAtTheStartOfTheMatch) {
    for (uint32_t tick : {0u, 3u, 10u}) {
        SCOPED_TRACE(tick);
        standAt(player(0, 1), {0, 0, 0});
        standAt(player(1, 9), {0, 0, 500});
        matchclock.ticks = tick;
        clearpaircache();
        EXPECT_EQ(playerdistance(player(0, 1), player(1, 9)), 500);
        EXPECT_EQ(playerangle(player(1, 9), player(0, 1)) & 1023, 512);
    }
}

// Every one of the 231 pairs has its own entry in the memory, and emptying it forgets every one of them: with the
// players moved apart and the clock where it was, each pair is worked out again.
TEST_F(PairMemory, EmptyingTheMemoryForgetsEveryPair) {
    constexpr int kInMatch = 2 * kPlayersPerTeam;
    matchclock.ticks = 100;
    for (int n = 0; n < kInMatch; ++n) standAt(inMatch(n), {0, 0, 10 * n});
    for (int low = 0; low < kInMatch; ++low) {
        for (int high = low + 1; high < kInMatch; ++high) playerdistance(inMatch(low), inMatch(high));
    }
    clearpaircache();
    for (int n = 0; n < kInMatch; ++n) standAt(inMatch(n), {0, 0, 20 * n});
    for (int low = 0; low < kInMatch; ++low) {
        for (int high = low + 1; high < kInMatch; ++high) {
            EXPECT_EQ(playerdistance(inMatch(low), inMatch(high)), 20 * (high - low)) << low << " and " << high;
        }
    }
}

}  // namespace
