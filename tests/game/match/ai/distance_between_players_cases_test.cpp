// Distances and directions between two players are remembered for ten ticks of match time and then worked out again.
// Every expected value here is read from the rules of the remembered pairs, worked out by hand.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class DistanceBetweenPlayers : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        clearpaircache();
    }
    // Global numbers 1 and 13: `low` is the lower-numbered of the pair.
    static MatchPlayer& low() { return *matchteams[0].players[1]; }
    static MatchPlayer& high() { return *matchteams[1].players[2]; }
    static void at(uint32_t tick) { matchclock.ticks = tick; }
};

TEST_F(DistanceBetweenPlayers, IsTheLargerComponentAndHalfTheSmaller) {
    struct Row {
        const char* name;
        int32_t x, z;
        int32_t distance;
    };
    const Row rows[] = {
        {"straight along the pitch", 0, 400, 400},
        {"straight across", -300, 0, 300},
        {"three across and four along: 400 + 300 / 2", 300, 400, 550},
        {"equal components: 200 + 200 / 2", -200, -200, 300},
        {"an odd smaller part halves downwards: 400 + 151 >> 1", 151, 400, 475},
        {"a negative odd part halves by its size: 400 + 151 >> 1", -151, -400, 475},
    };
    uint32_t tick = 1000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        put(low(), 0, 0);
        put(high(), row.x, row.z);
        tick += 100;  // every row is asked long after the one before
        at(tick);
        EXPECT_EQ(playerdistance(low(), high()), row.distance);
        EXPECT_EQ(playerdistance(high(), low()), row.distance);
    }
}

TEST_F(DistanceBetweenPlayers, FromAPlayerToHimselfIsNothing) {
    put(low(), 700, -900);
    at(5000);
    EXPECT_EQ(playerdistance(low(), low()), 0);
}

TEST_F(DistanceBetweenPlayers, IsRememberedForTenTicksAndWorkedOutAgainAtEleven) {
    struct Row {
        const char* name;
        uint32_t askedAgainAfter;
        int32_t distance;
    };
    // First asked with 550 between them; then one of them moves to 100 away.
    const Row rows[] = {
        {"in the same tick", 0, 550}, {"nine ticks on", 9, 550}, {"ten ticks on", 10, 550},
        {"eleven ticks on", 11, 100}, {"much later", 400, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearpaircache();
        put(low(), 0, 0);
        put(high(), 300, 400);
        at(2000);
        ASSERT_EQ(playerdistance(low(), high()), 550);
        put(high(), 0, 100);
        at(2000 + row.askedAgainAfter);
        EXPECT_EQ(playerdistance(low(), high()), row.distance);
    }
}

TEST_F(DistanceBetweenPlayers, IsWorkedOutOnTheFirstQuestionAfterTheReset) {
    // A cleared pair counts as stale even when the match time is still within ten ticks of zero.
    for (uint32_t tick : {0u, 5u, 10u}) {
        SCOPED_TRACE(tick);
        clearpaircache();
        put(low(), 0, 0);
        put(high(), 0, 640);
        at(tick);
        EXPECT_EQ(playerdistance(low(), high()), 640);
        EXPECT_EQ(playerangle(low(), high()), 0);
    }
}

TEST_F(DistanceBetweenPlayers, DirectionsOfAPairAreHalfATurnApart) {
    struct Row {
        const char* name;
        int32_t x, z;
        int32_t fromLow, fromHigh;
    };
    const Row rows[] = {
        // The way back from 0 is (0 + 512) and 1023 = 512, which is not more than 512.
        {"he stands straight ahead", 0, 300, 0, 512},
        {"he stands to the right", 300, 0, 256, -256},
        {"he stands to the left", -300, 0, -256, 256},
        // (128 + 512) and 1023 = 640, more than 512, so 640 - 1024.
        {"he stands ahead and to the right", 300, 300, 128, -384},
    };
    for (bool lowAsksFirst : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(lowAsksFirst ? "asked from the lower number first" : "asked from the higher number first");
            clearpaircache();
            put(low(), 0, 0);
            put(high(), row.x, row.z);
            at(3000);
            if (lowAsksFirst) {
                EXPECT_EQ(playerangle(low(), high()), row.fromLow);
                EXPECT_EQ(playerangle(high(), low()), row.fromHigh);
            } else {
                EXPECT_EQ(playerangle(high(), low()), row.fromHigh);
                EXPECT_EQ(playerangle(low(), high()), row.fromLow);
            }
        }
    }
}

TEST_F(DistanceBetweenPlayers, DirectionIsRememberedForTenTicks) {
    struct Row {
        const char* name;
        uint32_t askedAgainAfter;
        int32_t direction;
    };
    // First asked straight ahead (0); then he moves to the right (256).
    const Row rows[] = {
        {"ten ticks on", 10, 0},
        {"eleven ticks on", 11, 256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearpaircache();
        put(low(), 0, 0);
        put(high(), 0, 300);
        at(4000);
        ASSERT_EQ(playerangle(low(), high()), 0);
        put(high(), 300, 0);
        at(4000 + row.askedAgainAfter);
        EXPECT_EQ(playerangle(low(), high()), row.direction);
        EXPECT_EQ(playerangle(high(), low()), -row.direction + (row.direction == 0 ? 512 : 0));
    }
}

TEST_F(DistanceBetweenPlayers, AskingTheDirectionRefreshesTheDistance) {
    put(low(), 0, 0);
    put(high(), 300, 400);
    at(6000);
    ASSERT_EQ(playerdistance(low(), high()), 550);
    put(high(), 0, 100);
    at(6005);  // the distance is five ticks old; the direction was never asked
    EXPECT_EQ(playerangle(low(), high()), 0);
    at(6006);
    EXPECT_EQ(playerdistance(low(), high()), 100);
}

TEST_F(DistanceBetweenPlayers, AskingTheDistanceDoesNotRefreshTheDirection) {
    put(low(), 0, 0);
    put(high(), 0, 300);
    at(7000);
    ASSERT_EQ(playerangle(low(), high()), 0);
    put(high(), 300, 0);
    at(7011);
    EXPECT_EQ(playerdistance(low(), high()), 300);  // worked out again: eleven ticks old
    at(7012);
    // The direction is twelve ticks old, whatever the distance did one tick before.
    EXPECT_EQ(playerangle(low(), high()), 256);
}

}  // namespace
