// Building a tournament from its description: which teams go into which groups, the pots of the super league, the
// user's fixtures, the hooks, and a build that is the same every time from the same description.
#include <algorithm>
#include <set>

#include "tests/game/data/football_data_test.h"

namespace {

using enum TournKind;

// A multiset ignores the order within a group but keeps repeats, so a team that is entered twice
// still shows in a comparison.
std::multiset<TeamId> teamsOf(const TournGroup& group) {
    return {group.teams.begin(), group.teams.end()};
}

std::multiset<TeamId> asSet(const std::vector<TeamId>& teams) {
    return {teams.begin(), teams.end()};
}

class TournamentBuildCases : public FootballData {
protected:
    // The hooks are set outside the tournament and would last into the next test, where a friendly
    // is expected to have none.
    void TearDown() override {
        TOURN_setcreatehook(nullptr);
        TOURN_setprogresshook(nullptr);
    }
};

// These do nothing; the test only compares their addresses.
void hookA() {}
void hookB() {}

TEST_F(TournamentBuildCases, ASingleMatchDrawsNothing) {
    const TournDescription description = describeTournament(Friendly, {kKingsmere, kHarrowgate}, 4242);
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(cup().random, description.seed) << "the live state is the seed, untouched";
    EXPECT_EQ(cup().storedRandom, 4242) << "the stored random word is the seed's first";
    EXPECT_EQ(cup().hook, nullptr) << "no hook installed";
}

TEST_F(TournamentBuildCases, TheSameDescriptionBuildsTheSameTournament) {
    const TournDescription description = describeTournament(OpenCup, {KDDB_groupteams(kOpenCupGroup).front()}, 77);
    ASSERT_TRUE(TOURN_create(cup(), description));
    // Copied, because the second build overwrites the same cup.
    const std::vector<TournFixture> first = cup().competition.stage.fixtures;
    const TournRandomState random = cup().random;
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(cup().competition.stage.fixtures, first);
    // An equal state after the build shows that both builds also used up the same random numbers.
    EXPECT_EQ(cup().random, random);
}

TEST_F(TournamentBuildCases, TheOpenCupsTiesHoldItsTeamsTwoByTwoAfterSwaps) {
    const std::vector<TeamId> teams = KDDB_groupteams(kOpenCupGroup);
    ASSERT_EQ(teams.size(), 32u);
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(OpenCup, {teams.front()})));
    std::multiset<TeamId> all;
    for (int tie = 0; tie < 16; ++tie) {
        EXPECT_EQ(TOURN_group(cup(), tie).teams.size(), 2u) << tie;
        // merge moves every entry over, repeats included. A team in two ties would therefore stand
        // twice in the result and differ from the list of 32.
        all.merge(teamsOf(TOURN_group(cup(), tie)));
    }
    EXPECT_EQ(all, asSet(teams)) << "the swaps only move teams between slots";
}

TEST_F(TournamentBuildCases, EachTieOfThePairedCupHasItsOwnGroup) {
    // The first tie from group 212, tie g from 234 + g.
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(PairedCup, {KDDB_groupteams(212).front()})));
    for (int tie = 0; tie < 16; ++tie) {
        // Tie 1 comes from group 235 and tie 15 from group 249; tie 0 does not follow the formula.
        const GroupId from = static_cast<GroupId>(tie == 0 ? 212 : 234 + tie);
        EXPECT_EQ(teamsOf(TOURN_group(cup(), tie)), asSet(KDDB_groupteams(from))) << "tie " << tie;
    }
}

TEST_F(TournamentBuildCases, EachQualifyingTieOfTheContinentalCupHasItsOwnGroup) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(ChampionsCup, {KDDB_groupteams(213).front()})));
    for (int tie = 0; tie < 16; ++tie) {
        // The groups run on without a gap here, from 213 for tie 0 to 228 for tie 15.
        EXPECT_EQ(teamsOf(TOURN_group(cup(), tie)), asSet(KDDB_groupteams(static_cast<GroupId>(213 + tie))))
            << "tie " << tie;
    }
}

TEST_F(TournamentBuildCases, TheSuperLeaguesPotsAreItsTeamsInListOrder) {
    const std::vector<TeamId> teams = KDDB_groupteams(kSuperLeagueGroup);
    // Two pots of ten are cut from the front of the list; a shorter list would put the iterators
    // below past its end.
    ASSERT_GE(teams.size(), 20u);
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(SuperLeague, {teams.front()})));
    EXPECT_EQ(cup().pots[0], std::vector<TeamId>(teams.begin(), teams.begin() + 10));
    EXPECT_EQ(cup().pots[1], std::vector<TeamId>(teams.begin() + 10, teams.begin() + 20));
    EXPECT_EQ(teamsOf(TOURN_group(cup(), 0)), asSet(cup().pots[0])) << "the groups hold the pots, mixed";
    EXPECT_EQ(teamsOf(TOURN_group(cup(), 1)), asSet(cup().pots[1]));
}

TEST_F(TournamentBuildCases, ACustomKnockOutFillsItsTiesFromTheDescriptionInOrder) {
    TournDescription shape{
        .kind = CustomCup, .shape = CustomShape::KnockOut, .teamCount = 8, .tieLegs = 1, .finalLegs = 1};
    const TournDescription description = describeCustom(shape);
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(TOURN_bracketsize(cup()), 2) << "four first-round ties";
    // Eight teams make 4 + 2 + 1 ties.
    EXPECT_EQ(TOURN_knockoutties(cup()), 7);
    for (int tie = 0; tie < 4; ++tie) {
        // Tie 3 holds teams 6 and 7 of the description. The parentheses round the expected set
        // keep the comma in its braces from splitting the macro's arguments.
        EXPECT_EQ(teamsOf(TOURN_group(cup(), tie)),
                  (std::multiset<TeamId>{description.teams[2 * tie], description.teams[2 * tie + 1]}))
            << "tie " << tie;
    }
}

TEST_F(TournamentBuildCases, FixturesOfTheUsersTeamsAreHis) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(AlbriaLeague, {kKingsmere, kHarrowgate})));
    int users = 0;
    for (const TournFixture& fixture : cup().competition.stage.fixtures) {
        const bool his = fixture.home == kKingsmere || fixture.away == kKingsmere || fixture.home == kHarrowgate ||
                         fixture.away == kHarrowgate;
        EXPECT_EQ(fixture.user, his) << fixture.home << " v " << fixture.away;
        // Adds 1 for a fixture even if both teams are the user's, so their two meetings are
        // counted once each and not once for either team.
        users += his;
    }
    // Twenty teams meeting twice: each plays 38; the two play each other twice. 38 + 38 - 2.
    EXPECT_EQ(users, 74);
    EXPECT_TRUE(TOURN_hasteam(cup(), kKingsmere));
    EXPECT_TRUE(TOURN_isuserteam(cup(), kKingsmere)) << "a participant";
    EXPECT_FALSE(TOURN_isuserteam(cup(), kAlbriaNationalTeam)) << "not in the league";
}

TEST_F(TournamentBuildCases, TheCreationHookTakesTheProgressHooksPlace) {
    // Set before the build, because TOURN_create is what puts the hook into the tournament.
    TOURN_setprogresshook(hookA);
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(Friendly, {kKingsmere, kHarrowgate})));
    EXPECT_EQ(cup().hook, &hookA) << "the progress hook alone";
    // The progress hook is still set at this point, so the second build has both to choose from.
    TOURN_setcreatehook(hookB);
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(Friendly, {kKingsmere, kHarrowgate})));
    EXPECT_EQ(cup().hook, &hookB);
}

TEST_F(TournamentBuildCases, AShuffleOfTheGroupsMovesOnlyTeamsBetweenThem) {
    const std::vector<TeamId> teams = KDDB_groupteams(kSuperLeagueGroup);
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(SuperLeague, {teams.front()})));
    // Both groups go into one set, since a shuffle may move a team from one group to the other.
    std::multiset<TeamId> before = teamsOf(TOURN_group(cup(), 0));
    before.merge(teamsOf(TOURN_group(cup(), 1)));
    const int count = cup().shuffleCount;
    TOURN_shufflegroups(cup());
    EXPECT_EQ(cup().shuffleCount, count + 1);
    std::multiset<TeamId> after = teamsOf(TOURN_group(cup(), 0));
    after.merge(teamsOf(TOURN_group(cup(), 1)));
    EXPECT_EQ(after, before);
    // After a build the pots keep the list's order; after a shuffle they must hold whatever teams
    // their group now has.
    EXPECT_EQ(asSet(cup().pots[0]), teamsOf(TOURN_group(cup(), 0))) << "the pots follow the groups";
    // The shuffle can change who meets whom, so marks left from the build could sit on the wrong
    // fixtures. Comparing for equality also catches a mark on a match without the user's team.
    for (const TournFixture& fixture : cup().competition.stage.fixtures)
        EXPECT_EQ(fixture.user, fixture.home == teams.front() || fixture.away == teams.front())
            << "the user's marks are made again";
}

}  // namespace
