// A tournament built from its description: the teams that each kind puts into its first stage, and the same
// tournament again from the same seed.
#include <algorithm>
#include <memory>
#include <vector>

#include "tests/game/data/football_data_test.h"

namespace {

// Each test builds a tournament in the shared state cup() with TOURN_create and reads the first
// stage back from it. A further create in the same test replaces what the last one built, so
// whatever has to outlive it is copied first.
class TournamentCreation : public FootballData {
protected:
    // Knock-out ties are stored as groups too, so this reads a tie as well as a league group. It
    // returns a copy, which a later create leaves alone.
    static std::vector<TeamId> slots(int group) { return cup().competition.stage.groups[group].teams; }
    // Takes the list by value, so the caller's order survives. It is for checks where only the
    // members matter and not their places.
    static std::vector<TeamId> sorted(std::vector<TeamId> teams) {
        std::ranges::sort(teams);
        return teams;
    }
};

TEST_F(TournamentCreation, ThePairedCupsTiesComeFromTheirOwnGroups) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::PairedCup, {})));
    for (int tie = 0; tie < 16; ++tie) {
        SCOPED_TRACE(tie);
        // The first tie's group stands apart from the rest: tie 0 reads 212, tie 1 reads 235 and
        // tie 15 reads 249, so 234 itself is not used here.
        const GroupId group = tie == 0 ? 212 : 234 + tie;
        EXPECT_EQ(slots(tie), KDDB_groupteams(group));
    }
}

TEST_F(TournamentCreation, TheChampionsCupsQualifyingTiesComeFromTheirOwnGroups) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::ChampionsCup, {})));
    for (int tie = 0; tie < 16; ++tie) {
        SCOPED_TRACE(tie);
        // Here the groups run on without a gap, from 213 for tie 0 to 228 for tie 15. The lists
        // are compared unsorted, so the order within a tie counts too.
        EXPECT_EQ(slots(tie), KDDB_groupteams(213 + tie));
    }
    // The seeds wait for the groups, but take part.
    EXPECT_EQ(cup().participants.size(), 40u);
    // The description names no user teams, yet TOURN_isuserteam has to hold for every seed. In
    // this state it answers for taking part, not for being chosen by the user.
    for (TeamId seed : KDDB_groupteams(kChampionsCupSeeds)) EXPECT_TRUE(TOURN_isuserteam(cup(), seed)) << seed;
}

TEST_F(TournamentCreation, TheOpenCupDrawsItsThirtyTwoIntoSixteenTies) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::OpenCup, {})));
    const auto field = KDDB_groupteams(kOpenCupGroup);
    // This has to stop the test on failure, because the loop below reads the list up to place 2 *
    // 15 + 1 = 31.
    ASSERT_EQ(field.size(), 32u);
    std::vector<TeamId> drawn;
    int moved = 0;
    for (int tie = 0; tie < 16; ++tie) {
        const auto teams = slots(tie);
        ASSERT_EQ(teams.size(), 2u) << tie;
        drawn.insert(drawn.end(), teams.begin(), teams.end());
        // Before the draw, tie t would hold places 2t and 2t + 1 of the list, so tie 3 would hold
        // places 6 and 7. Each slot that now holds another team counts as moved.
        moved += teams[0] != field[2 * tie];
        moved += teams[1] != field[2 * tie + 1];
    }
    // The draw only rearranges: no team is lost and none comes twice.
    EXPECT_EQ(sorted(drawn), sorted(field));
    // Twenty swaps move at most forty places, and the draw is not the list.
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 40);
}

TEST_F(TournamentCreation, TheSuperLeagueSplitsItsGroupInTwoAndKeepsThePots) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {})));
    const auto field = KDDB_groupteams(kSuperLeagueGroup);
    // The two runs of ten below reach up to place 19. A longer group would do, as only its first
    // twenty teams are looked at.
    ASSERT_GE(field.size(), 20u);
    // The fixtures may mix the places within a group afterwards; the pots keep the order in which they were filled.
    for (int group = 0; group < 2; ++group) {
        SCOPED_TRACE(group);
        const std::vector<TeamId> tenth(field.begin() + 10 * group, field.begin() + 10 * group + 10);
        EXPECT_EQ(sorted(slots(group)), sorted(tenth));
        // TOURN_listpot returns the count and leaves the pot's teams in the TeamIds list, which
        // the next line reads. It has to be called first, and again for each pot.
        EXPECT_EQ(TOURN_listpot(cup(), group), 10);
        EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::TeamIds)), tenth);
    }
}

TEST_F(TournamentCreation, ACustomCompetitionTakesItsTeamsInTheDescriptionsOrder) {
    // Eight teams in two groups make four to a group, and two qualifiers from each send four on to
    // the knock-out.
    TournDescription shape{.kind = TournKind::CustomCup, .shape = CustomShape::GroupsThenKnockOut, .teamCount = 8};
    shape.groups = 2;
    shape.qualifiers = 2;
    shape.meetings = 2;
    shape.tieLegs = 1;
    shape.finalLegs = 1;
    // The shape names no teams, so the expected ones are read from the description that
    // describeCustom returns.
    const auto description = describeCustom(shape);
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(cup().competition.stage.groupCount, 2);
    // Each group its run of the list; the fixtures may mix the places within a group afterwards.
    EXPECT_EQ(sorted(slots(0)), sorted(std::vector(description.teams.begin(), description.teams.begin() + 4)));
    EXPECT_EQ(sorted(slots(1)), sorted(std::vector(description.teams.begin() + 4, description.teams.begin() + 8)));
    EXPECT_EQ(cup().participants.size(), 8u);
}

TEST_F(TournamentCreation, ACustomKnockOutPairsItsTeamsInTheDescriptionsOrder) {
    TournDescription shape{
        .kind = TournKind::CustomCup, .shape = CustomShape::KnockOut, .teamCount = 8, .tieLegs = 1, .finalLegs = 1};
    const auto description = describeCustom(shape);
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(TOURN_bracketsize(cup()), 2) << "four first-round ties";
    // Four ties, then two semi-finals and the final: 4 + 2 + 1 = 7.
    EXPECT_EQ(TOURN_knockoutties(cup()), 7);
    for (int tie = 0; tie < 4; ++tie) {
        SCOPED_TRACE(tie);
        // Tie t takes places 2t and 2t + 1, so tie 3 takes the last two of the eight. Which of the
        // two comes first is left open.
        EXPECT_EQ(sorted(slots(tie)), sorted({description.teams[2 * tie], description.teams[2 * tie + 1]}));
    }
}

// With two of the user's teams, each plays 38, two of them against each other, so 38 + 38 - 2 fixtures are his.
TEST_F(TournamentCreation, OnlyTheUsersFixturesAreMarkedAsTheirs) {
    const struct {
        std::vector<TeamId> users;
        TournDescription description;
        int marked;
    } cases[] = {
        {{kKingsmere}, describeTournament(TournKind::AlbriaLeague, {kKingsmere}), 38},
        {{kKingsmere, kHarrowgate}, describeTournament(TournKind::AlbriaLeague, {kKingsmere, kHarrowgate}), 74},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marked);
        ASSERT_TRUE(TOURN_create(cup(), c.description));
        const auto& fixtures = cup().competition.stage.fixtures;
        // Twenty teams each meet the other nineteen at home once: 20 * 19 = 380.
        ASSERT_EQ(fixtures.size(), 380u);
        int marked = 0;
        for (const auto& fixture : fixtures) {
            // Worked out from the teams alone, so that the stored mark is checked against
            // something independent. A match between two of the user's teams meets both halves but
            // is one fixture, hence 74 and not 76.
            const bool users = std::ranges::find(c.users, fixture.home) != c.users.end() ||
                               std::ranges::find(c.users, fixture.away) != c.users.end();
            EXPECT_EQ(fixture.user, users) << fixture.home << " v " << fixture.away;
            marked += fixture.user;
        }
        EXPECT_EQ(marked, c.marked);
        ASSERT_EQ(cup().competition.userTeams.size(), c.users.size());
        // The places are compared as well, although a league shuffles its user teams. With two of
        // them the result rests on where the swaps from this description's seed leave them.
        for (size_t i = 0; i < c.users.size(); ++i) EXPECT_EQ(cup().competition.userTeams[i].team, c.users[i]);
        EXPECT_EQ(cup().participants.size(), 20u);
    }
}

TEST_F(TournamentCreation, TheSameSeedGivesTheSameTournament) {
    const auto description = describeTournament(TournKind::OpenCup, {KDDB_groupteams(kOpenCupGroup)[5]}, 9);
    ASSERT_TRUE(TOURN_create(cup(), description));
    TOURN_simulaterest(cup());
    // A copy, because the next create rebuilds the same state.
    const auto firstFixtures = cup().competition.stage.fixtures;
    const auto firstRandom = cup().random;
    ASSERT_TRUE(TOURN_create(cup(), description));
    TOURN_simulaterest(cup());
    EXPECT_EQ(cup().competition.stage.fixtures, firstFixtures);
    // Equal generator words show that both runs also made the same draws, even where a difference
    // would not have changed a fixture.
    EXPECT_EQ(cup().random, firstRandom);
    // And another seed another draw.
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::OpenCup, {KDDB_groupteams(kOpenCupGroup)[5]}, 10)));
    TOURN_simulaterest(cup());
    EXPECT_NE(cup().competition.stage.fixtures, firstFixtures);
}

TEST_F(TournamentCreation, ANewTournamentStartsWithTheSeedAndAClearedImage) {
    // Gives the image a result, so that there is something to clear.
    svtmp.appendResult(4, 4);
    auto description = describeTournament(TournKind::AlbriaLeague, {kKingsmere}, 3);
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(svtmp.result(0), std::make_pair(uint8_t{0}, uint8_t{0}));
    EXPECT_EQ(cup().description.seed, description.seed);
    // Only the first of the seed's six words is kept here.
    EXPECT_EQ(cup().storedRandom, description.seed[0]);
    EXPECT_EQ(cup().hook, nullptr);
    EXPECT_FALSE(cup().takenFixture.has_value());

    // The create above emptied the image, so this result is the first one again.
    svtmp.appendResult(4, 4);
    description.keepImage = true;
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(svtmp.result(0), std::make_pair(uint8_t{4}, uint8_t{4})) << "kept for the replay";
}

TEST_F(TournamentCreation, SeveralUserTeamsAreShuffledAndAOneIsLeftAlone) {
    const auto clubs = KDDB_groupteams(kAlbria);
    // With a single team each swap exchanges it with itself, so it keeps its place whatever is
    // drawn.
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {clubs[3]})));
    ASSERT_EQ(cup().competition.userTeams.size(), 1u);
    EXPECT_EQ(cup().competition.userTeams[0].team, clubs[3]);

    const std::vector<TeamId> four(clubs.begin(), clubs.begin() + 4);
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {four[0], four[1], four[2], four[3]})));
    std::vector<TeamId> users;
    for (const auto& user : cup().competition.userTeams) users.push_back(user.team);
    // Twenty swaps, each at two draws of the tournament's generator from its seed, which nothing has drawn on before.
    auto drawing = std::make_unique<TMCUP>();
    // A separate state repeats the draws without touching the generator of cup().
    drawing->random = cup().description.seed;
    std::vector<TeamId> shuffled = four;
    for (int swap = 0; swap < 20; ++swap) {
        // The two draws stand in statements of their own to fix their order. Both are made even
        // when they name the same place and the swap changes nothing.
        const int first = TOURN_random(*drawing) % 4;
        const int second = TOURN_random(*drawing) % 4;
        std::swap(shuffled[first], shuffled[second]);
    }
    EXPECT_EQ(users, shuffled);
    // A friendly is not shuffled: its first team is at home.
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::Friendly, {kHarrowgate, kKingsmere})));
    EXPECT_EQ(cup().competition.userTeams[0].team, kHarrowgate);
}

}  // namespace
