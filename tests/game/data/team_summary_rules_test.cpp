// A team as the screens see it: its squad after transfers, its money and values, line averages, shirt numbers and
// names, and what an edit stores back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/database/transfers.h"
#include "tests/game/data/football_data_test.h"

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Shirt numbers.

struct NumberCase {
    // Used as the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string name;
    // 0 and 255 both mean no preference. A free number is taken even if the position's list lacks
    // it, such as 44 for position 1.
    uint8_t preferred;
    // Chooses the list: 0 is the keeper's, 1, 2, 4 and 6 are the defenders', 7, 9 and 11 the
    // midfielders', and 3, 5, 8, 10 and 12 fall to the forwards'.
    uint8_t position;
    std::vector<int> used;
    uint8_t number;
};

class ShirtNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ShirtNumber, IsThePreferredOneOrTheFirstFreeOfThePositionsList) {
    const NumberCase& c = GetParam();
    UsedShirtNumbers used;
    for (int number : c.used) used.set(number);
    // KDDB_assignnumber marks the number in the set it is given, so the state before the call has
    // to be copied first.
    const UsedShirtNumbers before = used;
    EXPECT_EQ(KDDB_assignnumber(c.preferred, c.position, used), c.number);
    UsedShirtNumbers expected = before;
    expected.set(c.number);
    EXPECT_EQ(used, expected) << "only the number taken is marked used";
}

// Written in the order in which the numbers are tried, not by size: 33 comes before 28. When all
// are used the search goes on upwards from 22; as 22 is in this list too, the result is 23.
const std::vector<int> kKeeperList = {1, 12, 13, 16, 18, 20, 21, 22, 30, 33, 28, 29, 31, 32};
// Of the numbers from 22 to 33 this list lacks 22, 25, 26, 28, 30 and 33. Those are what the
// search from 22 still finds once the list is used up, and with them gone as well it reaches 34.
const std::vector<int> kForwardList = {9, 11, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 27, 29, 31, 32};

// The vector is taken by value, here and in without, so the shared lists stay as they are for the
// other cases.
std::vector<int> plus(std::vector<int> numbers, std::initializer_list<int> more) {
    numbers.insert(numbers.end(), more);
    return numbers;
}

std::vector<int> without(std::vector<int> numbers, int number) {
    std::erase(numbers, number);
    return numbers;
}

// Both ends are included; a first beyond last gives an empty vector.
std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int number = first; number <= last; ++number) numbers.push_back(number);
    return numbers;
}

// A taken preference falls back on the list from its head: 7 at position 7 with 7 used gives 6.
// The last case uses up the forwards' list and everything from 22 to 98, which shows that the
// search goes as far as 99.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ShirtNumber,
    testing::Values(
        NumberCase{"free_preferred_number_is_taken", 7, 0, {}, 7},
        NumberCase{"free_preferred_99_is_taken", 99, 0, {}, 99},
        NumberCase{"preferred_outside_the_list_is_taken", 44, 1, {}, 44},
        NumberCase{"taken_preferred_number_gives_the_list", 7, 7, {7}, 6},
        NumberCase{"taken_preferred_defender_gets_the_first_free_of_his_list", 3, 2, {2, 3}, 4},
        NumberCase{"taken_preferred_midfielder_gets_the_first_free_of_his_list", 7, 11, {6, 7}, 8},
        NumberCase{"preferred_255_counts_as_none", 255, 0, {}, 1},
        NumberCase{"no_preference_keeper_gets_1", 0, 0, {}, 1},
        NumberCase{"keeper_skips_used_numbers_in_list_order", 0, 0, {1, 12, 13}, 16},
        NumberCase{"keeper_late_in_the_list_33_before_28", 0, 0, {1, 12, 13, 16, 18, 20, 21, 22, 30}, 33},
        NumberCase{"defender_group_1_gets_2", 0, 1, {}, 2}, NumberCase{"defender_group_2_gets_2", 0, 2, {}, 2},
        NumberCase{"defender_group_4_gets_2", 0, 4, {}, 2}, NumberCase{"defender_group_6_gets_2", 0, 6, {}, 2},
        NumberCase{"defender_after_6_takes_13", 0, 1, {2, 3, 4, 5, 6}, 13},
        NumberCase{"midfielder_group_7_gets_6", 0, 7, {}, 6}, NumberCase{"midfielder_group_9_gets_6", 0, 9, {}, 6},
        NumberCase{"midfielder_group_11_gets_6", 0, 11, {}, 6},
        NumberCase{"midfielder_after_10_takes_4", 0, 9, {6, 7, 8, 10}, 4},
        NumberCase{"group_3_is_any_other_and_gets_9", 0, 3, {}, 9},
        NumberCase{"group_5_is_any_other_and_gets_9", 0, 5, {}, 9},
        NumberCase{"group_8_is_any_other_and_gets_9", 0, 8, {}, 9},
        NumberCase{"group_10_is_any_other_and_gets_9", 0, 10, {}, 9},
        NumberCase{"group_12_is_any_other_and_gets_9", 0, 12, {}, 9},
        NumberCase{"forward_after_9_takes_11", 0, 12, {9}, 11},
        NumberCase{"keeper_list_used_up_gives_first_free_from_22", 0, 0, kKeeperList, 23},
        NumberCase{"forward_list_used_up_gives_22", 0, 12, kForwardList, 22},
        NumberCase{"forward_list_and_22_used_gives_25", 0, 12, plus(kForwardList, {22}), 25},
        NumberCase{"forward_list_and_22_to_33_used_gives_34", 0, 12, plus(kForwardList, {22, 25, 26, 28, 30, 33}), 34},
        NumberCase{"forward_list_has_29_but_not_28", 0, 12, without(kForwardList, 29), 29},
        NumberCase{"everything_but_99_used_gives_99", 0, 12, range(1, 98), 99}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// The summary.

using TeamSummary = FootballData;

// The averages of a squad whose skills are set are shown in the team lookup's tests; the shipped lines are those of
// the team as long as nobody has edited or moved its players.
TEST_F(TeamSummary, ShippedLinesAreTheLinesOfTheUnchangedTeam) {
    const KddbTeamInfo info = team(kKingsmere);
    // With an empty squad the comparison of the averages would prove little, so the test stops
    // here.
    ASSERT_GT(info.squadCount, 0);
    // KDDB_teamlines goes by the shipped squad and the info by the current one; they agree here
    // because nobody has moved.
    EXPECT_EQ(KDDB_teamlines(kKingsmere), info.averages);
}

// Worth is money plus the shipped squad's value; the balance adds what the current squad lacks of that value.
TEST_F(TeamSummary, ValuesFollowTheCurrentSquadAndTheShippedOne) {
    const KddbTeamInfo before = team(kKingsmere);
    const std::optional<TeamAverages> shippedLines = KDDB_teamlines(kKingsmere);
    EXPECT_EQ(before.balance, before.money) << "the current squad is the shipped one";
    // The worth holds the shipped squad's value and squadValue is the current squad's, so this
    // equality holds only until a player moves.
    EXPECT_EQ(before.worth - before.money, before.squadValue);

    // One leaves for Harrowgate: the current squad is worth his value less, the shipped squad's value stays in the
    // worth, and his value moves into the balance.
    const PlayerId leaver = before.players().front();
    const int leaverValue = KDDB_playervalue(leaver);  // his record's value
    // With a value of 0 the differences below would be 0 too and would hold even if the transfer
    // changed no value.
    ASSERT_GT(leaverValue, 0);
    ASSERT_TRUE(KDDB_transferplayer(leaver, kKingsmere, kHarrowgate));
    // With money of 1000, a shipped squad worth 500 and a leaver worth 80, squadValue falls to
    // 420, worth stays at 1500 and the balance becomes 1000 + 500 - 420 = 1080.
    const KddbTeamInfo after = team(kKingsmere);
    EXPECT_EQ(after.squadCount, before.squadCount - 1);
    EXPECT_EQ(std::ranges::count(after.players(), leaver), 0);
    EXPECT_EQ(before.squadValue - after.squadValue, leaverValue);
    EXPECT_EQ(after.worth - after.money, before.worth - before.money);
    EXPECT_EQ(after.balance - after.money, leaverValue);
    EXPECT_EQ(KDDB_teamlines(kKingsmere), shippedLines) << "the shipped squad alone";

    const KddbTeamInfo harrowgate = team(kHarrowgate);
    EXPECT_EQ(harrowgate.players().back(), leaver) << "players brought in come after the shipped squad";
}

TEST_F(TeamSummary, SquadGoalsAndDisciplineSumTheStatistics) {
    // Comes before the first summary is read, so that both summaries rest on the same statistics
    // and differ only by the two records stored between them.
    KDDB_createstats();
    const KddbTeamInfo before = team(kKingsmere);
    ASSERT_GE(before.squadCount, 2);
    const std::array<PlayerId, 2> players = {before.players()[0], before.players()[1]};
    const std::array<std::array<int, 3>, 2> deeds = {{{2, 1, 0}, {3, 1, 1}}};  // goals, yellow, red
    for (int i = 0; i < 2; ++i) {
        KddbPlayerStats stats;
        stats.player = players[i];
        stats.team = kKingsmere;
        stats.goals = deeds[i][0];
        stats.yellowCards = deeds[i][1];
        stats.redCards = deeds[i][2];
        // A yellow card counts 1 and a red one 2. The first player gets 1 + 0 = 1 and the second 1
        // + 2 = 3, hence the 1 + 3 below; the goals are 2 + 3 = 5.
        stats.discipline = deeds[i][1] + 2 * deeds[i][2];
        ASSERT_TRUE(KDDB_putplayerstats(stats, players[i]));
    }
    const KddbTeamInfo after = team(kKingsmere);
    EXPECT_EQ(after.squadGoals, before.squadGoals + 5);
    EXPECT_EQ(after.squadDiscipline, before.squadDiscipline + 1 + 3);
}

// ---------------------------------------------------------------------------------------------------------------
// Storing an edited team.

struct MoneyCase {
    std::string name;
    int32_t given;
    int32_t stored;
};

// FootballData is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class StoredMoney : public FootballData, public testing::WithParamInterface<MoneyCase> {};

TEST_P(StoredMoney, IsClampedTo131000) {
    // Kept apart from the edited copy, because KDDB_putteaminfo writes the clamped money back into
    // the info it is given.
    const KddbTeamInfo before = team(kKingsmere);
    KddbTeamInfo edited = before;
    edited.money = GetParam().given;
    ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    EXPECT_EQ(edited.money, GetParam().stored) << "clamped in place";
    const KddbTeamInfo after = team(kKingsmere);
    EXPECT_EQ(after.money, GetParam().stored);
    // Worth and balance are both built on the money after clamping, so their distance from it must
    // not change. Given 200000, both rest on 131000.
    EXPECT_EQ(after.worth - after.money, before.worth - before.money) << "money plus the shipped squad's value";
    EXPECT_EQ(after.balance - after.money, before.balance - before.money);
}

// The cases on either side of the limit fix where it lies: 131000 passes unchanged, and 131001 is
// the first amount to be lowered.
INSTANTIATE_TEST_SUITE_P(Money, StoredMoney,
                         testing::Values(MoneyCase{"nothing", 0, 0}, MoneyCase{"some", 50000, 50000},
                                         MoneyCase{"just_below_the_most", 130999, 130999},
                                         MoneyCase{"the_most", 131000, 131000},
                                         MoneyCase{"just_above_the_most", 131001, 131000},
                                         MoneyCase{"far_above_the_most", 200000, 131000}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TeamSummary, NewNameReplacesAllThreeAndDropsTheNameId) {
    KddbTeamInfo edited = team(kKingsmere);
    // The team has to start with its shipped name, or the kNoTeamId at the end would not show a
    // change.
    ASSERT_EQ(edited.nameId, kKingsmere);
    edited.fullName.assign("Brackenfield Athletic");  // 21 characters; the record keeps 17
    ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    const KddbTeamInfo after = team(kKingsmere);
    EXPECT_EQ(after.fullName.view(), "Brackenfield Athl");
    // Each field is zero-terminated within its size: 5 characters of short name, 10 of middle name.
    EXPECT_EQ(after.shortName.view(), "Brack");
    // Both shorter names are cut from the front of the new full name; nothing is left of the
    // shipped ones.
    EXPECT_EQ(after.middleName.view(), "Brackenfie");
    EXPECT_EQ(after.nameId, kNoTeamId);
}

TEST_F(TeamSummary, EditWithTheShippedNameKeepsTheShippedNames) {
    const KddbTeamInfo before = team(kKingsmere);
    // A record keeps 17 characters of the name, so the test needs a shipped name that fits without
    // being cut.
    ASSERT_LE(before.fullName.view().size(), 17U);
    KddbTeamInfo edited = before;
    // Only the money changes. The store must notice that the name is still the shipped one and
    // keep the name id.
    edited.money = 1234;
    ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    const KddbTeamInfo after = team(kKingsmere);
    EXPECT_EQ(after.money, 1234);
    EXPECT_EQ(after.fullName, before.fullName);
    // Had the name been treated as new, the short and middle names would be the first 5 and 10
    // characters of the full name.
    EXPECT_EQ(after.shortName, before.shortName);
    EXPECT_EQ(after.middleName, before.middleName);
    EXPECT_EQ(after.nameId, kKingsmere);
}

TEST_F(TeamSummary, EditedTeamIsListedAmongTheCustomTeams) {
    // The call also returns how many teams it lists. Comparing with the earlier number makes the
    // test independent of custom teams that are already there.
    const int before = KDDB_listcustomteams();
    KddbTeamInfo edited = team(kHarrowgate);
    edited.money = 777;
    ASSERT_TRUE(KDDB_putteaminfo(edited, kHarrowgate));
    EXPECT_EQ(KDDB_listcustomteams(), before + 1);
    ASSERT_TRUE(KDDB_putteaminfo(edited, kHarrowgate));
    EXPECT_EQ(KDDB_listcustomteams(), before + 1) << "a second edit uses the same record";
}

TEST_F(TeamSummary, UnknownTeamGivesNothingAndChangesNothing) {
    constexpr TeamId kUnknown = 2047;
    const int customBefore = KDDB_listcustomteams();
    EXPECT_FALSE(KDDB_teamexists(kUnknown));
    EXPECT_EQ(KDDB_getteaminfo(kUnknown), std::nullopt);
    EXPECT_EQ(KDDB_teamlines(kUnknown), std::nullopt);
    EXPECT_EQ(KDDB_teamlines(kNoTeamId), std::nullopt);
    // The info itself is that of an existing team, so only the unknown id can be the reason for
    // the refusal.
    KddbTeamInfo edited = team(kKingsmere);
    EXPECT_FALSE(KDDB_putteaminfo(edited, kUnknown));
    EXPECT_EQ(KDDB_listcustomteams(), customBefore);
    // The counterpart to the first check: the answer is not simply false for every id.
    EXPECT_TRUE(KDDB_teamexists(kKingsmere));
}

}  // namespace

namespace {

TEST_F(TeamSummary, PlayersPositionIsHisClubOneInAClubAndHisNationalOneInANationalTeam) {
    const KddbTeamInfo club = team(kKingsmere);
    const KddbTeamInfo national = team(kAlbriaNationalTeam);
    ASSERT_TRUE(club.isClub);
    ASSERT_FALSE(national.isClub);
    // value() throws if there is no such player, which fails the test. The changes below are made
    // to copies and are not stored.
    KddbPlayerInfo keeperAtClub = KDDB_getplayer(club.players().front()).value();
    keeperAtClub.clubPosition = 0;  // the goalkeeper's place
    keeperAtClub.nationalPosition = 12;
    // The second copy has the two places swapped. The club reads 0 from the first copy and the
    // national team 0 from the second, so these agree; crosswise both read 12. The last check
    // compares 0 with 12 and would catch a function that ignores the team.
    KddbPlayerInfo keeperAtHome = keeperAtClub;
    keeperAtHome.clubPosition = 12;
    keeperAtHome.nationalPosition = 0;
    EXPECT_EQ(KDDB_teamplayerposition(keeperAtClub, club), KDDB_teamplayerposition(keeperAtHome, national));
    EXPECT_EQ(KDDB_teamplayerposition(keeperAtClub, national), KDDB_teamplayerposition(keeperAtHome, club));
    EXPECT_NE(KDDB_teamplayerposition(keeperAtClub, club), KDDB_teamplayerposition(keeperAtClub, national));
}

TEST_F(TeamSummary, LeagueGroupListsItsTwentyClubs) {
    EXPECT_EQ(KDDB_listgroupteams(kAlbria), 20);
    // If the second call added to the list of the first, it would count 40.
    EXPECT_EQ(KDDB_listgroupteams(kAlbria), 20) << "the list is cleared first";
}

}  // namespace
