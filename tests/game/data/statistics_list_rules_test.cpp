// A player's statistics in the running competition: a record keeps nothing but what was stored, and the saved section
// holds each team's booked players by their place in the squad.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/data/football_data_test.h"

namespace {

// The records and the list of teams are reached through free functions and not held by the
// fixture, so what one case stores is still there for the next unless it is cleared.
class StatisticsList : public FootballData {
protected:
    // The tests expect exact counts of records, which hold only if they start from none.
    void SetUp() override { KDDB_clearstats(); }

    // Saving takes no teams as arguments: it writes those in this list, so the list must be set
    // before a section is saved. The ids are copied first because the list is assigned from 16-bit
    // values.
    static void listTeams(std::initializer_list<TeamId> teams) {
        const std::vector<uint16_t> ids(teams.begin(), teams.end());
        KDDB_listassign(KDDB_list(KddbListId::TeamIds), ids);
    }
};

}  // namespace

TEST_F(StatisticsList, AnEmptyRecordIsNeverAddedAndEmptyingOneRemovesIt) {
    const PlayerId player = team(kKingsmere).players()[4];
    // A record with a team and nothing else counts as empty, so storing it means deleting.
    KddbPlayerStats nothing{.team = kKingsmere};
    EXPECT_FALSE(KDDB_putplayerstats(nothing, player)) << "nothing to delete";
    EXPECT_FALSE(KDDB_hasplayerstats(player));
    EXPECT_EQ(KDDB_statscount(), 0);
    // Asking for a player without a record gives a blank one with his id and team 0. It does not
    // say that he is missing; that takes the separate question above.
    const KddbPlayerStats absent = KDDB_getplayerstats(player);
    EXPECT_EQ(absent, (KddbPlayerStats{.player = player, .team = 0}));

    // Any one deed keeps a record; a team alone is no reason to keep it.
    const struct {
        // One field is set per case, so a field forgotten in the test for emptiness would show up
        // as a record that is not kept.
        const char* name;
        KddbPlayerStats stats;
    } kDeeds[] = {
        {"a goal", {.goals = 1}},     {"a yellow card", {.yellowCards = 1}}, {"a red card", {.redCards = 1}},
        {"a ban", {.suspension = 1}}, {"a lasting ban", {.blocked = true}},  {"an injury", {.injury = 1}},
    };
    for (const auto& deed : kDeeds) {
        SCOPED_TRACE(deed.name);
        // The case is copied because the table is constant and the team still has to be filled in.
        KddbPlayerStats stats = deed.stats;
        stats.team = kKingsmere;
        EXPECT_TRUE(KDDB_putplayerstats(stats, player));
        EXPECT_TRUE(KDDB_hasplayerstats(player));
        KddbPlayerStats emptied{.team = kKingsmere};
        // The result tells whether anything changed: true for the record removed here, false for
        // the same call again below, when none is left.
        EXPECT_TRUE(KDDB_putplayerstats(emptied, player)) << "emptied, so deleted";
        EXPECT_FALSE(KDDB_hasplayerstats(player));
        EXPECT_FALSE(KDDB_putplayerstats(emptied, player)) << "nothing left to delete";
        EXPECT_EQ(KDDB_statscount(), 0);
    }
    EXPECT_FALSE(KDDB_movestats(player, kHarrowgate)) << "no record to move";
    EXPECT_FALSE(KDDB_hasplayerstats(player)) << "moving creates none";
}

// The estimate is what the tournament sets aside for the section before writing it, so it may never fall short of
// what is written.
TEST_F(StatisticsList, TheSizeSetAsideForASectionIsNeverLessThanItsLength) {
    const KddbTeamInfo kingsmereTeam = team(kKingsmere);
    const KddbTeamInfo harrowgateTeam = team(kHarrowgate);
    const auto kingsmere = kingsmereTeam.players();
    const auto harrowgate = harrowgateTeam.players();
    const struct {
        // The cases vary the two things that add length, the teams listed and the players booked.
        const char* name;
        std::vector<TeamId> teams;
        std::vector<PlayerId> booked;
    } kCases[] = {
        {"no team", {}, {}},
        {"a team without records", {kKingsmere}, {}},
        {"a team with one booked player", {kKingsmere}, {kingsmere[0]}},
        {"two teams, one booked player in the first", {kKingsmere, kHarrowgate}, {kingsmere[0]}},
        {"two teams, three booked in all", {kKingsmere, kHarrowgate}, {kingsmere[0], kingsmere[1], harrowgate[5]}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Records of the case before would otherwise be counted in this one.
        KDDB_clearstats();
        KDDB_listassign(KDDB_list(KddbListId::TeamIds), std::vector<uint16_t>(c.teams.begin(), c.teams.end()));
        for (PlayerId player : c.booked) {
            KddbPlayerStats stats{.team = kKingsmere, .goals = 1};
            ASSERT_TRUE(KDDB_putplayerstats(stats, player));
        }
        const Bytes section = KDDB_savestats();
        // One team with one booked player takes 2 bytes for the count, 6 for the team and 3 for
        // the player; those 11 are filled up to 12.
        EXPECT_EQ(section.size() % 4, 0u);
        // An upper bound is enough: the estimate may be too large, so equality is not asked for.
        EXPECT_GE(KDDB_statssize(), section.size());
    }
}

// Squad places 0 to 15 are in the first mask and 16 onwards in the second; each booked player then takes three
// bytes: his goals' low eight bits, then their high three with his suspension and injury, then his cards.
TEST_F(StatisticsList, ASectionHoldsEachTeamsBookedPlayersByTheirSquadPlace) {
    const KddbTeamInfo kingsmere = team(kKingsmere);
    const auto squad = kingsmere.players();
    // The cases use places up to 17, which needs a squad of at least 18.
    ASSERT_GE(squad.size(), 18u);
    // Ids and masks are written low byte first, so the expected bytes split the id the same way.
    const uint8_t teamLow = static_cast<uint8_t>(kKingsmere & 0xff);
    const uint8_t teamHigh = static_cast<uint8_t>(kKingsmere >> 8);
    // Place 15 is the top bit of the first mask, 0x8000, written 00 80; place 16 is the lowest bit
    // of the second. The 300 goals are 256 + 44: 44 goes into the first byte and 1 into the low
    // three bits of the next, with suspension 2 from bit 3 and injury 3 from bit 6. The cards
    // share a byte, yellow in the low half and red in the high. In the second case 1500 is 5 * 256
    // + 220.
    const struct {
        const char* name;
        size_t firstPlace;
        KddbPlayerStats first;
        size_t secondPlace;
        uint16_t secondGoals;
        std::vector<uint8_t> bytes;
    } kCases[] = {
        {"the last place of the first mask and the first of the second",
         15,
         {.team = kKingsmere, .goals = 300, .yellowCards = 5, .redCards = 1, .suspension = 2, .injury = 3},
         16,
         7,
         {1, 0,                                                  // one team
          teamLow, teamHigh, 0x00, 0x80,                         // squad place 15
          0x01, 0x00,                                            // squad place 16
          44, 1 | 2 << 3 | 3 << 6, 5 | 1 << 4, 7, 0, 0, 0, 0}},  // to a multiple of four
        {"the first place of the first mask and the second of the second",
         0,
         {.team = kKingsmere, .goals = 1500, .yellowCards = 12, .redCards = 9, .suspension = 6, .injury = 3},
         17,
         1,
         {1, 0, teamLow, teamHigh, 0x01, 0x00, 0x02, 0x00, 0xdc, 0x05 | 6 << 3 | 3 << 6, 12 | 9 << 4, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KDDB_clearstats();
        listTeams({kKingsmere});
        KddbPlayerStats first = c.first;
        ASSERT_TRUE(KDDB_putplayerstats(first, squad[c.firstPlace]));
        KddbPlayerStats second{.team = kKingsmere, .goals = c.secondGoals};
        ASSERT_TRUE(KDDB_putplayerstats(second, squad[c.secondPlace]));

        // Eight bytes of count, id and masks and twice three for the players make 14, so two zero
        // bytes end the section at 16.
        const Bytes section = KDDB_savestats();
        EXPECT_EQ(std::vector<uint8_t>(section.begin(), section.end()), c.bytes);

        // Read back for the teams listed now.
        KDDB_clearstats();
        // The records were cleared just before, so what is found after loading can have come only
        // from the section.
        ByteReader in(section);
        ASSERT_TRUE(KDDB_loadstats(in));
        EXPECT_EQ(KDDB_statscount(), 2);
        const KddbPlayerStats back = KDDB_getplayerstats(squad[c.firstPlace]);
        EXPECT_EQ(back.goals, c.first.goals);
        EXPECT_EQ(back.yellowCards, c.first.yellowCards);
        EXPECT_EQ(back.redCards, c.first.redCards);
        EXPECT_EQ(back.suspension, c.first.suspension);
        EXPECT_EQ(back.injury, c.first.injury);
        // The team is not stored with the player; it comes back from the id that heads his team's
        // part.
        EXPECT_EQ(back.team, kKingsmere);
        EXPECT_EQ(KDDB_getplayerstats(squad[c.secondPlace]).goals, c.secondGoals);
    }
}

// The whole section has 11 bytes of content. Length 1 ends inside the count, 7 inside the second
// mask and 10 before the player's last byte, so each kind of read is made to fail once.
TEST_F(StatisticsList, ASectionCutShortLeavesNoStatistics) {
    const KddbTeamInfo kingsmere = team(kKingsmere);
    const auto squad = kingsmere.players();
    listTeams({kKingsmere});
    KddbPlayerStats stats{.team = kKingsmere, .goals = 2};
    ASSERT_TRUE(KDDB_putplayerstats(stats, squad[0]));
    const Bytes section = KDDB_savestats();
    for (size_t length : {size_t{1}, size_t{7}, size_t{10}}) {
        SCOPED_TRACE(length);
        // A record is stored anew before each load, so the count of 0 afterwards shows that a
        // failed load also drops what was there before.
        ASSERT_TRUE(KDDB_putplayerstats(stats, squad[1]));
        ByteReader in(ByteSpan(section).first(length));
        EXPECT_FALSE(KDDB_loadstats(in));
        EXPECT_EQ(KDDB_statscount(), 0);
    }
}

// A section's first word counts its teams in nine bits; the bits above them are no count. Each team here books nobody,
// so it is its id and its two empty masks.
TEST_F(StatisticsList, ASectionCountsItsTeamsInNineBits) {
    // Two bytes for the id and two for each of the two masks.
    constexpr size_t kEmptyTeamSize = 6;
    // A count read from eight bits would take 0x0100 for no teams and stop after 2 bytes instead
    // of 2 + 256 * 6 = 1538. In 0xfe01 the low nine bits are 1; taking the whole word would ask
    // for far more teams than are written.
    constexpr struct {
        const char* name;
        uint16_t countWord;
        size_t teamsWritten;
        bool whole;
        size_t bytesRead;
    } kCases[] = {
        {"256 teams need the ninth bit", 0x0100, 256, true, 2 + 256 * kEmptyTeamSize},
        {"256 teams promised and none written", 0x0100, 0, false, 2},
        {"the bits above the ninth count nothing", 0xfe01, 1, true, 2 + kEmptyTeamSize},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Just the count word is filled in; the rest stays zero, which gives each team empty masks
        // and so no player bytes to skip.
        Bytes section(2 + c.teamsWritten * kEmptyTeamSize);
        section[0] = static_cast<uint8_t>(c.countWord);
        section[1] = static_cast<uint8_t>(c.countWord >> 8);
        ByteReader in(section);
        EXPECT_EQ(KDDB_skipstats(in), c.whole);
        // After a failed skip only the result is checked, not where the reader stopped.
        if (c.whole) {
            EXPECT_EQ(in.position(), c.bytesRead);
        }
    }
}

TEST_F(StatisticsList, OnlyRedCardsSurviveTheThinningAndTeamlessRecordsGo) {
    const KddbTeamInfo kingsmere = team(kKingsmere);
    const auto squad = kingsmere.players();
    // The three records part the two steps: one with a red card and a team, one without a red
    // card, and one with red cards but no team, which the first step must keep and the second
    // remove.
    KddbPlayerStats sentOff{
        .team = kKingsmere, .goals = 3, .yellowCards = 1, .redCards = 1, .suspension = 2, .injury = 1};
    KddbPlayerStats scorer{.team = kKingsmere, .goals = 9, .yellowCards = 4, .injury = 2};
    KddbPlayerStats teamless{.team = 0, .redCards = 2};
    ASSERT_TRUE(KDDB_putplayerstats(sentOff, squad[0]));
    ASSERT_TRUE(KDDB_putplayerstats(scorer, squad[1]));
    ASSERT_TRUE(KDDB_putplayerstats(teamless, squad[2]));
    KDDB_keepredcards();
    EXPECT_FALSE(KDDB_hasplayerstats(squad[1]));
    // Goals, yellow card, suspension and injury are gone. The discipline of 2 is what one red card
    // counts for once the yellow is dropped.
    EXPECT_EQ(KDDB_getplayerstats(squad[0]),
              (KddbPlayerStats{.player = squad[0], .team = kKingsmere, .discipline = 2, .redCards = 1}));
    EXPECT_TRUE(KDDB_hasplayerstats(squad[2]));
    KDDB_dropteamlessstats();
    EXPECT_FALSE(KDDB_hasplayerstats(squad[2]));
    EXPECT_TRUE(KDDB_hasplayerstats(squad[0]));
    EXPECT_EQ(KDDB_statscount(), 1);
}

// Keys are negative so that sorting upwards puts the highest value first: 300 goals give -300. A
// yellow card counts one and a red two, so 1 + 2 * 2 gives -5.
TEST_F(StatisticsList, TheGameListOfStatisticsGivesTheKeysOfItsPlayers) {
    const KddbTeamInfo kingsmere = team(kKingsmere);
    const auto squad = kingsmere.players();
    KddbPlayerStats scorer{.team = kKingsmere, .goals = 300};
    KddbPlayerStats booked{.team = kKingsmere, .yellowCards = 1, .redCards = 2};
    ASSERT_TRUE(KDDB_putplayerstats(scorer, squad[0]));
    ASSERT_TRUE(KDDB_putplayerstats(booked, squad[1]));
    EXPECT_EQ(KDDB_sortkey(KDDB_statslist(), squad[0], KddbSortKind::Goals), -300);
    EXPECT_EQ(KDDB_sortkey(KDDB_statslist(), squad[1], KddbSortKind::Discipline), -5);
    EXPECT_EQ(KDDB_sortkey(KDDB_statslist(), squad[1], KddbSortKind::Goals), 0);

    // Both players have records and both are listed, even the one whose key for this order is 0;
    // he comes last.
    KDDB_liststatsplayers(KddbSortKind::Discipline);
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::PlayerIds)), (std::vector<uint16_t>{squad[1], squad[0]}));
    // The same list is filled again, replacing the order by discipline, so read it before asking
    // for another order.
    KDDB_liststatsplayers(KddbSortKind::Goals);
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::PlayerIds)), (std::vector<uint16_t>{squad[0], squad[1]}));
}
