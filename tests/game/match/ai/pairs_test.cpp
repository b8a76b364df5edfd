// The distances between players that the AI remembers for ten ticks, and the search for the man farthest upfield.
#include "game/match/ai/move_sequence.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Pairs : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }
};

// A distance is answered from memory for ten ticks and worked out afresh on the eleventh; asking for the direction
// refreshes the distance too, and the two directions of a pair are half a turn apart.
TEST_F(Pairs, RemembersADistanceForTenTicks) {
    MatchPlayer& first = standAt(player(0, 3), {0, 0, 0});
    MatchPlayer& second = standAt(player(1, 4), {0, 0, 500});
    EXPECT_EQ(playerdistance(first, second), 500);
    standAt(second, {0, 0, 800});
    for (int tick = 0; tick < 10; ++tick) advance(1);
    EXPECT_EQ(playerdistance(second, first), 500);
    advance(1);
    EXPECT_EQ(playerdistance(first, second), 800);

    standAt(second, {300, 0, 0});
    for (int tick = 0; tick < 11; ++tick) advance(1);
    EXPECT_EQ(playerangle(second, first), -kQuarterTurn);
    standAt(second, {600, 0, 0});
    EXPECT_EQ(playerdistance(first, second), 300);
    EXPECT_EQ(playerangle(first, second), kQuarterTurn);
    EXPECT_EQ(playerdistance(first, first), 0);
}

// Of the players at or beyond the line, the one nearest the opposing goal line by |dz| + |dx|; the first of equals.
TEST_F(Pairs, FindsTheTeamMateFarthestUpfield) {
    const MatchTeam& team = matchteams[0];
    MatchPlayer& wide = standAt(player(0, 7), {600, 0, 2000});
    MatchPlayer& central = standAt(player(0, 8), {0, 0, 1500});
    standAt(player(0, 9), {-100, 0, 999});
    EXPECT_EQ(SIDE_nearestahead(team, 1000, kNobody), &central);
    EXPECT_EQ(SIDE_nearestahead(team, 1000, central.position), &wide);
    standAt(player(0, 9), {0, 0, 1500});
    EXPECT_EQ(SIDE_nearestahead(team, 1000, kNobody), &central);
    EXPECT_EQ(SIDE_nearestahead(team, 2001, kNobody), nullptr);
}

}  // namespace
