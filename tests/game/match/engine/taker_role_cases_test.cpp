// Who takes a set piece: the player on the pitch named in the team sheet for the role, or, when he is not on it, the
// last player of a short team; with the answers read from the rules.
#include <gtest/gtest.h>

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

TEST_F(TakerRoleCases, WithTheNamedPlayerOffThePitchAShortTeamUsesItsLastPlayer) {
    struct Row {
        const char* name;
        int32_t players;
        bool found;
    };
    const Row rows[] = {
        {"seven on the pitch: the last of them", 7, true},
        {"ten on the pitch: the last of them", 10, true},
        {"eleven on the pitch: nobody", 11, false},
    };
    MatchTeam& team = matchteams[1];
    for (const Row& row : rows) {
        nameTakers(team, 21);  // on the bench
        const int32_t kept = team.playerCount;
        team.playerCount = row.players;
        MatchPlayer* taker = SIDE_takerforrole(team, TakerRole::Penalty);
        EXPECT_EQ(taker, row.found ? team.players[row.players - 1] : nullptr) << row.name;
        team.playerCount = kept;
    }
}

}  // namespace
