#include "game/data/database/team_sheets.h"

#include <set>

#include "tests/game/data/football_data_test.h"

namespace {

std::set<PlayerId> playersOf(const TacticSet& set) {
    std::set<PlayerId> players;
    for (const FormationSlot& slot : set.slots) {
        if (slot.used) players.insert(slot.player);
    }
    players.erase(kNoPlayerId);
    return players;
}

void injure(PlayerId player) {
    KddbPlayerStats stats{.injury = 1};
    KDDB_putplayerstats(stats, player);
}

}  // namespace

TEST_F(FootballData, EveryTeamsDefaultSheetHasElevenPlayersAKeeperAndItsTakers) {
    for (const TeamId id : KDDB_listids(KDDB_list(KddbListId::Teams))) {
        const KddbTeamInfo info = team(id);
        SCOPED_TRACE(info.fullName.view());
        const KddbTeamSheet sheet = KDDB_getteamsheet(info);
        const std::set<PlayerId> eleven = playersOf(sheet.sets[0]);
        EXPECT_EQ(eleven.size(), 11u);
        for (const TacticSet& set : sheet.sets) {
            EXPECT_EQ(playersOf(set), eleven);
            EXPECT_EQ(KDDB_teamplayerposition(*KDDB_getplayer(set.slots[0].player), info), kGoalkeeperPlace);
        }
        EXPECT_THAT(sheet.takers, testing::Each(testing::AnyOfArray(eleven.begin(), eleven.end())));
        EXPECT_EQ(std::set(sheet.takers.begin() + kFirstPenaltyTaker, sheet.takers.end()).size(), 5u);
        const auto usable = [&](PlayerId player) { return KDDB_playerusable(player, sheet); };
        EXPECT_EQ(std::ranges::count_if(info.players(), usable), info.isClub ? 16 : 22);
        const auto usableKeeper = [&](PlayerId player) {
            return usable(player) && KDDB_getplayer(player)->clubPosition == 0;
        };
        EXPECT_GE(std::ranges::count_if(info.players(), usableKeeper), 2);
    }
}

TEST_F(FootballData, AStoredSheetComesBackAsItWasAfterAChangeOfStyle) {
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    const std::set<PlayerId> eleven = playersOf(sheet.sets[0]);
    sheet.sets[0].style = {1, 1, 2, 2, 5, 1, 0};
    sheet.sets[0].formation = 9;
    ASSERT_TRUE(KDDB_checkteamsheet(sheet, kKingsmere));
    EXPECT_EQ(playersOf(sheet.sets[0]), eleven);
    EXPECT_EQ(sheet.sets[0].formation, 4);

    int offset = kMinSlotOffset;
    for (TacticSet& set : sheet.sets) {
        for (FormationSlot& slot : set.slots) {
            if (!slot.used) continue;
            slot.x = static_cast<int8_t>(offset++);
            slot.y = static_cast<int8_t>(-1 - slot.x);
        }
    }
    sheet.spareSettings = {1, 2, 3, 0};
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
    EXPECT_EQ(KDDB_getteamsheet(kKingsmere), sheet);
    EXPECT_EQ(KDDB_countclubsheets(), 1);
    EXPECT_FALSE(KDDB_putteamsheet(sheet, 999));
}

TEST_F(FootballData, AStoredSheetReplacesAKeeperWhoLeftAndShrinksToThePlayersAvailable) {
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    KDDB_putteamsheet(sheet, kKingsmere);
    const PlayerId keeper = sheet.sets[0].slots[0].player;
    ASSERT_TRUE(KDDB_transferplayer(keeper, kKingsmere, kValdoro));
    sheet = *KDDB_getteamsheet(kKingsmere);
    EXPECT_NE(sheet.sets[0].slots[0].player, keeper);
    EXPECT_EQ(KDDB_getplayer(sheet.sets[0].slots[0].player)->clubPosition, kGoalkeeperPlace);

    const KddbTeamInfo info = team(kKingsmere);
    std::ranges::for_each(info.players().subspan(9), injure);
    sheet = *KDDB_getteamsheet(kKingsmere);
    EXPECT_EQ(sheet.players, 9);
    for (const TacticSet& set : sheet.sets)
        EXPECT_EQ(playersOf(set), std::set(info.squad.begin(), info.squad.begin() + 9));

    KDDB_putteamsheet(sheet, kKingsmere);
    KDDB_clearstats();
    EXPECT_EQ(playersOf(KDDB_getteamsheet(kKingsmere)->sets[2]).size(), 11u);
    std::ranges::for_each(info.players(), injure);
    EXPECT_EQ(KDDB_getteamsheet(kKingsmere)->takers, KddbTeamSheet{}.takers);
}
