#include "game/data/database/list_sorting.h"
#include "tests/game/data/football_data_test.h"

namespace {

KddbPlayerStats withoutPlayer(KddbPlayerStats stats) {
    stats.player = kNoPlayerId;
    return stats;
}

}  // namespace

TEST_F(FootballData, StatisticsAreHeldToTheirFieldsAtEachEdge) {
    const PlayerId player = reserveOf(kKingsmere);
    const struct {
        const char* name;
        KddbPlayerStats put;
        KddbPlayerStats read;
    } kCases[] = {
        {"goals at the most", {.goals = 2047}, {.goals = 2047}},
        {"goals over", {.goals = 2048}, {.goals = 2047}},
        {"cards at the most",
         {.yellowCards = 15, .redCards = 15},
         {.discipline = 45, .yellowCards = 15, .redCards = 15}},
        {"cards over", {.yellowCards = 16, .redCards = 16}, {.discipline = 45, .yellowCards = 15, .redCards = 15}},
        {"a red card counts twice",
         {.yellowCards = 2, .redCards = 1},
         {.discipline = 4, .yellowCards = 2, .redCards = 1}},
        {"a yellow card alone is a point", {.yellowCards = 1}, {.discipline = 1, .yellowCards = 1}},
        {"a red card alone is two", {.redCards = 1}, {.discipline = 2, .redCards = 1}},
        {"a discipline given is not kept", {.discipline = 99, .yellowCards = 1}, {.discipline = 1, .yellowCards = 1}},
        {"a ban of six", {.suspension = 6}, {.suspension = 6}},
        {"a ban of seven never ends", {.suspension = 7}, {.blocked = true, .suspension = 7}},
        {"a ban over seven", {.suspension = 8}, {.blocked = true, .suspension = 7}},
        {"a lasting ban", {.blocked = true, .suspension = 2}, {.blocked = true, .suspension = 7}},
        {"a lasting ban without a ban's length", {.blocked = true}, {.blocked = true, .suspension = 7}},
        {"an injury at the most", {.injury = 3}, {.injury = 3}},
        {"an injury over", {.injury = 4}, {.injury = 3}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KddbPlayerStats stats = c.put;
        ASSERT_TRUE(KDDB_putplayerstats(stats, player));
        EXPECT_EQ(withoutPlayer(KDDB_getplayerstats(player)), c.read);
        EXPECT_EQ(std::tuple(stats.goals, stats.yellowCards, stats.redCards, stats.injury),
                  std::tuple(c.read.goals, c.read.yellowCards, c.read.redCards, c.read.injury))
            << "clamped in place";
        // A ban is clamped in place to at most seven; a lasting ban is seven only in the stored record, and what the
        // caller's copy then holds is not said.
        if (!c.put.blocked) {
            EXPECT_EQ(stats.suspension, c.read.suspension) << "clamped in place";
        }
    }
}

// The record is stored as the tournament save keeps it: team, ban and the goals' top bits; the goals' low bits and
// the cards; the injury and the player.
TEST_F(FootballData, AStatisticsRecordIsPackedIntoItsThreeWords) {
    const PlayerId player = reserveOf(kKingsmere);
    KddbPlayerStats stats{
        .team = kAlbriaNationalTeam, .goals = 0x7ff, .yellowCards = 12, .redCards = 9, .suspension = 6, .injury = 3};
    ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    const ByteSpan record = KDDB_statslist().record(0);
    ByteReader in(record);
    EXPECT_EQ(in.u16(), kAlbriaNationalTeam | 6 << 10 | 7 << 13);
    EXPECT_EQ(in.u16(), 0xff | 12 << 8 | 9 << 12);
    EXPECT_EQ(in.u16(), 3 | player << 2);
}

TEST_F(FootballData, AFullStatisticsListRefusesANewPlayerAndAZeroCapacityTakesTheDefault) {
    const KddbTeamInfo kingsmere = team(kKingsmere);
    const std::vector<PlayerId> squad(kingsmere.players().begin(), kingsmere.players().end());
    EXPECT_FALSE(KDDB_createstats(2));
    KDDB_freestats();
    ASSERT_TRUE(KDDB_createstats(2));
    for (int index = 0; index < 3; ++index) {
        KddbPlayerStats stats{.goals = 1};
        EXPECT_EQ(KDDB_putplayerstats(stats, squad[index]), index < 2) << index;
    }
    KddbPlayerStats more{.goals = 4};
    EXPECT_TRUE(KDDB_putplayerstats(more, squad[1]));
    EXPECT_EQ(KDDB_getplayerstats(squad[1]).goals, 4);

    KDDB_freestats();
    ASSERT_TRUE(KDDB_createstats(0));
    EXPECT_EQ(KDDB_statslist().capacity, 4500) << "a capacity of 0 means the usual 4500";
}

// Beyond the statistics list's own cases: the rankings of four players, a teamless one among them, a kind that is no
// statistic leaving the order as it was, a record moved to a new team, and a work list kept to its players' records.
TEST_F(FootballData, StatisticsFollowTheirPlayerAndAreThinnedAndRankedByTheirRules) {
    const KddbTeamInfo club = team(kKingsmere);
    const std::span<const PlayerId> squad = club.players();
    const auto put = [](PlayerId player, KddbPlayerStats stats) { KDDB_putplayerstats(stats, player); };
    put(squad[0], {.team = kKingsmere, .goals = 5, .yellowCards = 1});
    put(squad[1], {.team = kKingsmere, .goals = 9, .redCards = 1});
    put(squad[2], {.team = kNoTeamId, .goals = 1, .yellowCards = 3});
    put(squad[3], {.team = kKingsmere, .goals = 7});
    const KddbList& listed = KDDB_list(KddbListId::PlayerIds);

    KDDB_liststatsplayers(KddbSortKind::Goals);
    EXPECT_THAT(KDDB_listids(listed), testing::ElementsAre(squad[1], squad[3], squad[0], squad[2]));
    KDDB_liststatsplayers(KddbSortKind::Discipline);
    EXPECT_THAT(KDDB_listids(listed), testing::ElementsAre(squad[2], squad[1], squad[0], squad[3]));
    KDDB_liststatsplayers(KddbSortKind::Position);
    EXPECT_THAT(KDDB_listids(listed), testing::ElementsAre(squad[2], squad[1], squad[0], squad[3]));

    EXPECT_TRUE(KDDB_movestats(squad[3], kHarrowgate));
    EXPECT_EQ(KDDB_getplayerstats(squad[3]).team, kHarrowgate);

    KDDB_dropteamlessstats();
    EXPECT_FALSE(KDDB_hasplayerstats(squad[2]));
    EXPECT_EQ(KDDB_statscount(), 3);

    KDDB_listassign(KDDB_list(KddbListId::PlayerIds),
                    std::array{std::max(squad[0], squad[3]), std::min(squad[0], squad[3])});
    EXPECT_EQ(KDDB_keepliststats(), 1);
    EXPECT_THAT(KDDB_listids(listed), testing::ElementsAre(std::min(squad[0], squad[3]), std::max(squad[0], squad[3])));
    EXPECT_FALSE(KDDB_hasplayerstats(squad[1]));
    EXPECT_TRUE(KDDB_hasplayerstats(squad[0]) && KDDB_hasplayerstats(squad[3]));

    KDDB_keepredcards();
    EXPECT_EQ(KDDB_statscount(), 0);
}

// Goals 1500, ban 6, injury 3, twelve yellow cards and nine red for the first of the squad; a goal for the eighteenth.
// Its bytes are a row of the statistics list's section table; beyond it: the estimate equal to the length, records
// read into the squad of another team listed in their place with the count's top bits set, a place past the squad,
// and cuts within the second mask's player.
TEST_F(FootballData, AStatisticsSectionIsLaidOutBySquadEntryAndReadForTheListedTeams) {
    const KddbTeamInfo club = team(kKingsmere);
    const std::span<const PlayerId> squad = club.players();
    ASSERT_GE(squad.size(), 18u);
    KddbPlayerStats first{
        .team = kKingsmere, .goals = 1500, .yellowCards = 12, .redCards = 9, .suspension = 6, .injury = 3};
    KddbPlayerStats eighteenth{.team = kKingsmere, .goals = 1};
    KDDB_putplayerstats(first, squad[0]);
    KDDB_putplayerstats(eighteenth, squad[17]);
    KDDB_listassign(KDDB_list(KddbListId::TeamIds), std::array{kKingsmere});
    const Bytes section = KDDB_savestats();
    EXPECT_EQ(KDDB_statssize(), section.size());

    // The section's own team ids are not read: the records go to the squad of the team listed in their place, and
    // the count's top bits are not part of it.
    const KddbTeamInfo other = team(kHarrowgate);
    const std::span<const PlayerId> others = other.players();
    KDDB_listassign(KDDB_list(KddbListId::TeamIds), std::array{kHarrowgate});
    Bytes marked = section;
    marked[1] |= 0x02;
    ByteReader in(marked);
    ASSERT_TRUE(KDDB_loadstats(in));
    EXPECT_EQ(KDDB_statscount(), 2);
    EXPECT_EQ(withoutPlayer(KDDB_getplayerstats(others[0])), (KddbPlayerStats{.team = kHarrowgate,
                                                                              .goals = 1500,
                                                                              .discipline = 30,
                                                                              .yellowCards = 12,
                                                                              .redCards = 9,
                                                                              .suspension = 6,
                                                                              .injury = 3}));
    EXPECT_EQ(KDDB_getplayerstats(others[17]).goals, 1);

    // An entry past the end of the squad names nobody.
    Bytes beyond(section.begin(), section.begin() + 14);
    beyond[6] |= 1 << (other.squadCount - 16);
    for (const uint8_t byte : {9, 0, 0, 0, 0}) beyond.push_back(byte);
    ByteReader beyondIn(beyond);
    ASSERT_TRUE(KDDB_loadstats(beyondIn));
    EXPECT_EQ(KDDB_statscount(), 2);

    for (const size_t cut : {size_t{1}, size_t{7}, size_t{12}}) {
        ByteReader shortened(ByteSpan(section).first(cut));
        EXPECT_FALSE(KDDB_loadstats(shortened)) << cut;
        EXPECT_EQ(KDDB_statscount(), 0) << cut;
    }
}
