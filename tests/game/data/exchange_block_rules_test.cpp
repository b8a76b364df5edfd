// Reading a block with fewer parts than it holds: the sections of the parts not asked for are passed over by their
// stored sizes, and their lists are left as they are.
#include <gtest/gtest.h>

#include "game/data/saves/exchange_block.h"
#include "tests/game/data/football_data_test.h"

namespace {

int countOf(KddbListId id) {
    return KDDB_list(id).count;
}

}  // namespace

TEST_F(FootballData, ABlockReadForOnePartRestoresThatPartAloneFromAmongTheOthers) {
    KddbTeamInfo kingsmere = team(kKingsmere);
    kingsmere.money += 1000;
    ASSERT_TRUE(KDDB_putteaminfo(kingsmere, kKingsmere));
    ASSERT_TRUE(KDDB_transferplayer(reserveOf(kKingsmere), kKingsmere, kHarrowgate));
    KddbPlayerInfo edited = *KDDB_getplayer(100);
    // The number must differ from the present one for the edit to be a change: 7 becomes 8,
    // anything else becomes 7.
    edited.shirtNumber = edited.shirtNumber == 7 ? 8 : 7;
    ASSERT_TRUE(KDDB_putplayer(edited, 100));
    // With one record in each of the three lists, a later count of 1 or 0 tells a restored list
    // from one left empty.
    ASSERT_EQ(countOf(KddbListId::CustomTeams), 1);
    ASSERT_EQ(countOf(KddbListId::Transfers), 1);
    ASSERT_EQ(countOf(KddbListId::CustomPlayers), 1);
    const Bytes block = KDDB_writeblock(kAllKddbParts);

    constexpr struct {
        const char* name;
        KddbParts parts;
        int customTeams;
        int transfers;
        int customPlayers;
    } kCases[] = {
        {"the custom teams, third of the sections", kKddbCustomTeamsPart, 1, 0, 0},
        {"the transfers, the first section", kKddbTransfersPart, 0, 1, 0},
        {"the custom players, the last section", kKddbCustomPlayersPart, 0, 0, 1},
        {"the transfers and the custom teams, with a section between them", kKddbTransfersPart | kKddbCustomTeamsPart,
         1, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A part not asked for keeps its list, so without clearing, a record from the row before
        // would still count as 1 where 0 is expected.
        KDDB_listclear(KDDB_list(KddbListId::CustomTeams));
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        KDDB_listclear(KDDB_list(KddbListId::CustomPlayers));
        EXPECT_TRUE(KDDB_readblock(block, c.parts));
        EXPECT_EQ(countOf(KddbListId::CustomTeams), c.customTeams);
        EXPECT_EQ(countOf(KddbListId::Transfers), c.transfers);
        EXPECT_EQ(countOf(KddbListId::CustomPlayers), c.customPlayers);
        // The loop clears the live lists alone, yet the saved ones must match them: the saved
        // custom teams go from 1 after the first row to 0 after the second.
        EXPECT_EQ(countOf(KddbListId::SavedCustomTeams), c.customTeams) << "a restored list is committed";
        EXPECT_EQ(countOf(KddbListId::SavedTransfers), c.transfers) << "a restored list is committed";
        EXPECT_EQ(countOf(KddbListId::SavedCustomPlayers), c.customPlayers) << "a restored list is committed";
    }
    // This rests on the last row, which restores the custom teams. It compares with the edited
    // copy, so the extra 1000 must have come back.
    EXPECT_EQ(team(kKingsmere).money, kingsmere.money);
}
