// The search for the team-mate farthest upfield.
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
