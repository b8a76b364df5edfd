// Who takes a set piece: the player on the pitch named in the team sheet for the role, or, when he is not on it, the
// last player of a short team, or the outfield man nearest the spot in a full one; with the answers read from the
// rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/searches.h"
#include "tests/support/match/match_fixture.h"

namespace {

class TakerRoleCases : public MatchTest {
protected:
    TakerRoleCases() { startMatch(); }
    // Every taker entry names the same squad entry, whichever entry a role reads.
    static void nameTakers(MatchTeam& team, uint16_t squad) {
        for (uint16_t& taker : team.teamsheet.takers) taker = squad;
    }
};

TEST_F(TakerRoleCases, TheNamedPlayerTakesItWhenHeIsOnThePitch) {
    MatchTeam& team = matchteams[0];
    MatchPlayer& named = *team.players[4];
    nameTakers(team, static_cast<uint16_t>(named.attributes->squadindex));
    for (TakerRole role :
         {TakerRole::CornerOppositeSigns, TakerRole::CornerSameSigns, TakerRole::FreeKick, TakerRole::Penalty}) {
        EXPECT_EQ(SIDE_takerforrole(team, role), &named) << static_cast<int>(role);
    }
}

TEST_F(TakerRoleCases, WithTheNamedTakerOffTheLastOfAShortTeamOrTheNearestOfAFullOneTakesIt) {
    struct Row {
        const char* name;
        int32_t players;
        int32_t expected;  // line-up place of the taker
        int32_t spotAt;    // the line-up place of the man standing on the spot
    };
    // With nobody named, nobody would take the kick and the restart would wait for ever: a full team sends the
    // outfield player nearest the spot instead.
    const Row rows[] = {
        {"seven on the pitch: the last of them", 7, 6, 5},
        {"ten on the pitch: the last of them", 10, 9, 5},
        {"eleven on the pitch: the outfield man nearest the spot", 11, 5, 5},
        {"eleven on the pitch: never the keeper, however near", 11, 1, 0},
    };
    MatchTeam& team = matchteams[1];
    for (int32_t place = 0; place < kPlayersPerTeam; ++place) {
        team.players[place]->mover.pos = Vec3{100 * place, 0, 500};  // the keeper at 0, then 100 apart
    }
    for (const Row& row : rows) {
        nameTakers(team, 21);  // on the bench
        ball.restartspot = team.players[row.spotAt]->pos();
        const int32_t kept = team.playerCount;
        team.playerCount = row.players;
        EXPECT_EQ(SIDE_takerforrole(team, TakerRole::Penalty), team.players[row.expected]) << row.name;
        team.playerCount = kept;
    }
}

}  // namespace
