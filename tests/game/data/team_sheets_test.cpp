/*
 * Checks the team sheets that the database makes or stores for a team, and the order in which
 * KDDB_fillplaces looks for players for an empty place. The sheet tests run on the FootballData
 * fixture: they fetch a sheet, change it or the players behind it by transfers and injuries, and
 * fetch it again to see what was kept and what was repaired. playersOf reduces a tactic set to the
 * players it fields, so that sets with different places can be compared. The line-up test needs no
 * fixture: it sets two candidates against each other for one place and compares the pick with a
 * table of bit masks.
 */
#include "game/data/database/team_sheets.h"

#include <set>

#include "game/data/database/line_up.h"
#include "tests/game/data/football_data_test.h"

namespace {

// A used slot without a player adds only kNoPlayerId, which is dropped at the end. A player
// fielded twice counts once, so a size of 11 proves eleven different players.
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
        // The sets of a sheet may place the players differently, but they share one eleven, and
        // the first slot is the goalkeeper's in each. The position is asked for with the team's
        // info because it depends on whether the team is a club.
        for (const TacticSet& set : sheet.sets) {
            EXPECT_EQ(playersOf(set), eleven);
            EXPECT_EQ(KDDB_teamplayerposition(*KDDB_getplayer(set.slots[0].player), info), kGoalkeeperPlace);
        }
        EXPECT_THAT(sheet.takers, testing::Each(testing::AnyOfArray(eleven.begin(), eleven.end())));
        // The penalty takers must be five different players; the takers before them may repeat.
        // The parentheses matter: with braces the set would hold the two iterators and not the
        // players between them.
        EXPECT_EQ(std::set(sheet.takers.begin() + kFirstPenaltyTaker, sheet.takers.end()).size(), 5u);
        const auto usable = [&](PlayerId player) { return KDDB_playerusable(player, sheet); };
        // That is five players beyond the eleven for a club and eleven beyond it for a national
        // team.
        EXPECT_EQ(std::ranges::count_if(info.players(), usable), info.isClub ? 16 : 22);
        const auto usableKeeper = [&](PlayerId player) {
            return usable(player) && KDDB_getplayer(player)->clubPosition == 0;
        };
        EXPECT_GE(std::ranges::count_if(info.players(), usableKeeper), 2);
    }
}

// Beside the round trip of given fields: the whole flow of a check after a change of style, every used place at its
// own offset, the whole sheet compared, the club sheets counted and an unknown team refused.
TEST_F(FootballData, AStoredSheetComesBackAsItWasAfterAChangeOfStyle) {
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    const std::set<PlayerId> eleven = playersOf(sheet.sets[0]);
    // The check works in place: the 9 given here is overwritten with 4, while the same eleven stay
    // on the field.
    sheet.sets[0].style = {1, 1, 2, 2, 5, 1, 0};
    sheet.sets[0].formation = 9;
    ASSERT_TRUE(KDDB_checkteamsheet(sheet, kKingsmere));
    EXPECT_EQ(playersOf(sheet.sets[0]), eleven);
    EXPECT_EQ(sheet.sets[0].formation, 4);

    // The offset runs on from set to set, so no two used places share an x, and a place stored
    // under another's slot shows. y is derived as -1 - x, for example -6 for an x of 5, which fits
    // an int8_t whenever x does and is never equal to x.
    int offset = kMinSlotOffset;
    for (TacticSet& set : sheet.sets) {
        for (FormationSlot& slot : set.slots) {
            if (!slot.used) continue;
            slot.x = static_cast<int8_t>(offset++);
            slot.y = static_cast<int8_t>(-1 - slot.x);
        }
    }
    // The spare bits share a word with each other and are kept apart.
    sheet.spareFlag = 1;
    sheet.spareSettings = {1, 2, 3, 0};
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
    EXPECT_EQ(KDDB_getteamsheet(kKingsmere), sheet);
    EXPECT_EQ(KDDB_countclubsheets(), 1);
    EXPECT_FALSE(KDDB_putteamsheet(sheet, 999));
}

TEST_F(FootballData, AStoredSheetReplacesAKeeperWhoLeftAndShrinksToThePlayersAvailable) {
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    // Stored before the keeper leaves, so that the fetches below start from a stored sheet and
    // have to repair it.
    KDDB_putteamsheet(sheet, kKingsmere);
    const PlayerId keeper = sheet.sets[0].slots[0].player;
    ASSERT_TRUE(KDDB_transferplayer(keeper, kKingsmere, kValdoro));
    sheet = *KDDB_getteamsheet(kKingsmere);
    EXPECT_NE(sheet.sets[0].slots[0].player, keeper);
    EXPECT_EQ(KDDB_getplayer(sheet.sets[0].slots[0].player)->clubPosition, kGoalkeeperPlace);

    // Read after the transfer, so the keeper who left is no longer among the players. Injuring
    // everybody from the tenth player on leaves nine, and each set must then field exactly those
    // nine.
    const KddbTeamInfo info = team(kKingsmere);
    std::ranges::for_each(info.players().subspan(9), injure);
    sheet = *KDDB_getteamsheet(kKingsmere);
    EXPECT_EQ(sheet.players, 9);
    for (const TacticSet& set : sheet.sets)
        EXPECT_EQ(playersOf(set), std::set(info.squad.begin(), info.squad.begin() + 9));

    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
    EXPECT_EQ(KDDB_getteamsheet(kKingsmere), sheet) << "a sheet of nine stores its nine places and no more";
    // Without the injuries the fetched sheet grows back to eleven, although the stored one holds
    // nine.
    KDDB_clearstats();
    EXPECT_EQ(playersOf(KDDB_getteamsheet(kKingsmere)->sets[2]).size(), 11u);
    std::ranges::for_each(info.players(), injure);
    // With nobody available a sheet still comes back, and its takers are those of an empty sheet.
    EXPECT_EQ(KDDB_getteamsheet(kKingsmere)->takers, KddbTeamSheet{}.takers);
}

// Each pass lets a place take a player from further away, so a player whose place an earlier pass accepts beats a
// better one whose place only a later pass does; the last pass accepts anybody. Played for every place, both modes and
// every pair of preferred places.
TEST(AutomaticLineUp, EachPassWidensThePlacesThatAnEmptyPlaceTakesFrom) {
    constexpr int kPasses = 5;
    // Each mode has one mask per pass, and bit k says that the pass accepts a player whose
    // preferred place is k. For place 1 in Preferred mode 0x2 is place 1 alone, 0x3a is places 1,
    // 3, 4 and 5, 0x7e is 1 to 6, 0x700 is 8 to 10 and 0x1fffe is 1 to 16.
    const struct {
        int place;
        std::array<uint32_t, kPasses> preferred, refit;
    } kOrder[] = {
        {0, {0x1, 0x0, 0x0, 0x0, 0x0}, {0x1, 0x0, 0x0, 0x0, 0x0}},
        {1, {0x2, 0x3a, 0x7e, 0x700, 0x1fffe}, {0x2, 0x3a, 0x7e, 0x200, 0xf80}},
        {4, {0x10, 0x3a, 0x7e, 0x700, 0x1fffe}, {0x3a, 0x3a, 0x7e, 0x200, 0xf80}},
        {3, {0x8, 0x3a, 0x7e, 0x700, 0x1fffe}, {0x18, 0x3a, 0x7e, 0x200, 0xf80}},
        {5, {0x20, 0x3a, 0x7e, 0x700, 0x1fffe}, {0x30, 0x3a, 0x7e, 0x200, 0xf80}},
        {14, {0x4000, 0xe000, 0x1f000, 0xf80, 0x1fffe}, {0xe000, 0xe000, 0x1f000, 0x200, 0xf80}},
        {13, {0x2000, 0xe000, 0x1f000, 0xf80, 0x1fffe}, {0x2000, 0xe000, 0x1f000, 0x200, 0xf80}},
        {15, {0x8000, 0xe000, 0x1f000, 0xf80, 0x1fffe}, {0x8000, 0xe000, 0x1f000, 0x200, 0xf80}},
        {9, {0x200, 0x700, 0xf80, 0x7e, 0x1fffe}, {0x0, 0x0, 0x0, 0x200, 0xe03a}},
        {8, {0x100, 0x700, 0xf80, 0x7e, 0x1fffe}, {0x0, 0x0, 0x0, 0x100, 0xe03a}},
        {10, {0x400, 0x700, 0xf80, 0x7e, 0x1fffe}, {0x0, 0x0, 0x0, 0x400, 0xe03a}},
        {12, {0x1000, 0x0, 0x1f000, 0x880, 0x1fffe}, {0x1000, 0x2080, 0x4000, 0x1f000, 0xf80}},
        {16, {0x10000, 0x0, 0x1f000, 0x880, 0x1fffe}, {0x10000, 0x8800, 0x4000, 0x1f000, 0xf80}},
        {7, {0x80, 0x0, 0xf80, 0x1f000, 0x1fffe}, {0x0, 0x0, 0x0, 0x80, 0x1004}},
        {11, {0x800, 0x0, 0xf80, 0x1f000, 0x1fffe}, {0x0, 0x0, 0x0, 0x800, 0x10040}},
        {2, {0x4, 0x0, 0x7e, 0x700, 0x1fffe}, {0x4, 0x18, 0x80, 0x3a, 0xf80}},
        {6, {0x40, 0x0, 0x7e, 0x700, 0x1fffe}, {0x40, 0x30, 0x800, 0x3a, 0xf80}},

    };
    for (const auto& row : kOrder) {
        for (const FillMode mode : {FillMode::Preferred, FillMode::Refit}) {
            const auto& masks = mode == FillMode::Preferred ? row.preferred : row.refit;
            const auto firstPass = [&](int key) {
                for (int pass = 0; pass < kPasses; ++pass) {
                    if (masks[pass] >> key & 1) return pass;
                }
                // No mask names this place, as with key 0 for place 1; it ranks behind all five
                // passes.
                return kPasses;
            };
            // The names only tell the two candidates apart: both loops run through all places, so
            // near can be the more distant one.
            for (int near = 0; near < kFormationPlaceCount; ++near) {
                for (int far = 0; far < kFormationPlaceCount; ++far) {
                    SCOPED_TRACE(testing::Message()
                                 << "place " << row.place << (mode == FillMode::Refit ? " refit" : "") << ", keys "
                                 << near << " and " << far);
                    const LineUpCandidate squad[] = {
                        {.id = 1, .grade = 1, .preferredPlace = static_cast<uint8_t>(near), .available = true},
                        {.id = 2, .grade = 99, .preferredPlace = static_cast<uint8_t>(far), .available = true}};
                    TacticSet set;
                    set.slots[row.place].used = true;
                    KDDB_fillplaces(mode, squad, set);
                    // Player 1 has the lower grade and wins only by an earlier pass; a tie goes to
                    // player 2. For place 1 in Preferred mode, keys 1 and 3 give passes 0 and 1,
                    // so player 1 is taken; keys 3 and 4 both give pass 1, so player 2 is.
                    ASSERT_EQ(set.slots[row.place].player, firstPass(near) < firstPass(far) ? 1 : 2);
                }
            }
        }
    }
}
