/*
 * Checks that the football database meets the needs of the competition screens and cup draws: team
 * counts within the limits, and cup lists that agree with the groups drawn from. Each test starts
 * the football data through its fixture and then compares two routes to the same teams, the
 * database's list of team ids and the direct read of a group. Cup teams are compared as sets, so
 * order and repeats do not count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/tournament/description.h"
#include "game/screens/setup/match_setup.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

// The listing call fills the database's team id list, which is then read, so the two calls must
// stay in this order. The ids are copied out, and a result stays valid when the next group is
// listed.
std::vector<TeamId> listedTeams(GroupId group) {
    KDDB_listgroupteams(group);
    const std::vector<uint16_t> ids = KDDB_listids(KDDB_list(KddbListId::TeamIds));
    return {ids.begin(), ids.end()};
}

// The union of a cup's draw groups: the groups from which the tournament takes its teams.
std::set<TeamId> drawTeams(std::initializer_list<GroupId> groups) {
    // A set, because a team found in more than one group must count once.
    std::set<TeamId> teams;
    for (const GroupId group : groups) {
        for (const TeamId team : KDDB_groupteams(group)) teams.insert(team);
    }
    return teams;
}

struct DatabaseNeedsTest : testing::Test {
    StartedFootballData data;
};

TEST_F(DatabaseNeedsTest, TheTeamChoiceAndDrawScreensFindTheTeamsTheyShow) {
    EXPECT_EQ(listedTeams(kSuperLeagueGroup).size(), 20u) << "two groups of ten";
    const size_t national = listedTeams(kNationalTeamsGroup).size();
    EXPECT_GE(national, 32u) << "a cup may need 32";
    EXPECT_LE(national, 47u) << "a picture file holds 48 shapes";
    // The last setup row is left out of these bounds.
    for (int row = 0; row < kSetupGroupCount - 1; ++row) {
        SCOPED_TRACE(row);
        const size_t clubs = listedTeams(FESETUP_groupid(row)).size();
        EXPECT_GE(clubs, 8u);
        EXPECT_LE(clubs, 50u);
    }
}

TEST_F(DatabaseNeedsTest, TheReadyMadeCupsListTheTeamsThatTheirDrawsTake) {
    // The first cup's ties are consecutive group numbers counted up from the first tie, whereas
    // the paired cup asks a function for each tie's group.
    std::vector<GroupId> championsTies;
    for (int tie = 0; tie < kFirstRoundTies; ++tie)
        championsTies.push_back(static_cast<GroupId>(kChampionsCupFirstTie + tie));
    std::set<TeamId> champions;
    for (const GroupId tie : championsTies) {
        for (const TeamId team : KDDB_groupteams(tie)) champions.insert(team);
    }
    // The seeds have a group of their own, and without it the union would hold only the teams of
    // the first-round ties.
    for (const TeamId team : KDDB_groupteams(kChampionsCupSeeds)) champions.insert(team);
    std::set<TeamId> paired;
    for (int tie = 0; tie < kFirstRoundTies; ++tie) {
        for (const TeamId team : KDDB_groupteams(pairedCupTieGroup(tie))) paired.insert(team);
    }
    const struct {
        GroupId listed;
        std::set<TeamId> drawn;
    } cups[] = {
        {kChampionsCupGroup, champions}, {kPairedCupGroup, paired}, {kOpenCupGroup, drawTeams({kOpenCupGroup})}};
    for (const auto& cup : cups) {
        SCOPED_TRACE(cup.listed);
        const std::vector<TeamId> listed = listedTeams(cup.listed);
        EXPECT_LE(listed.size(), 64u);
        // Equality works both ways: a listed team that no draw takes fails, and so does a drawn
        // team that the list lacks.
        EXPECT_EQ(std::set<TeamId>(listed.begin(), listed.end()), cup.drawn);
    }
}

TEST_F(DatabaseNeedsTest, TheFirstCupsSeedsAreTheTeamsThatSkipItsQualifyingRound) {
    const std::vector<TeamId> seeds = KDDB_groupteams(kChampionsCupSeeds);
    // The group in the database and the constant table in the code both name the seeds, and a
    // change to one must be made to the other.
    EXPECT_EQ(std::set<TeamId>(seeds.begin(), seeds.end()),
              std::set<TeamId>(kChampionsCupSeededTeams.begin(), kChampionsCupSeededTeams.end()));
}

}  // namespace
