// The list of custom players: every player whom the user has edited, once, and nobody left from the list's last use.
#include <algorithm>

#include "tests/game/data/football_data_test.h"

namespace {

using CustomPlayerList = FootballData;

std::vector<uint16_t> sortedWorkList() {
    std::vector<uint16_t> ids = KDDB_listids(KDDB_list(KddbListId::PlayerIds));
    std::ranges::sort(ids);
    return ids;
}

void edit(PlayerId id) {
    KddbPlayerInfo player = KDDB_getplayer(id).value();
    ASSERT_TRUE(KDDB_putplayer(player, id));
}

TEST_F(CustomPlayerList, HoldsEachEditedPlayerOnceAndNothingElse) {
    const PlayerId a = reserveOf(kKingsmere);
    const PlayerId b = reserveOf(kHarrowgate);
    const PlayerId c = reserveOf(kValdoro);
    const struct {
        const char* name;
        std::vector<PlayerId> edits;   // in this order
        std::vector<uint16_t> listed;  // in id order: the list itself may hold them in any order
    } kCases[] = {
        {"nobody edited", {}, {}},
        {"one player", {b}, {b}},
        {"three out of id order", {c, a, b}, {a, b, c}},
        {"a player edited twice counts once", {a, b, a}, {a, b}},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        KDDB_resetlists();
        for (PlayerId id : row.edits) {
            edit(id);
        }
        std::vector<uint16_t> wanted = row.listed;
        std::ranges::sort(wanted);
        // The list held a whole squad before: all of it goes.
        ASSERT_GT(KDDB_listteamplayers(kAlbriaNationalTeam), 3);
        EXPECT_EQ(KDDB_listcustomplayers(), static_cast<int>(wanted.size()));
        EXPECT_EQ(KDDB_list(KddbListId::PlayerIds).count, static_cast<int>(wanted.size()));
        EXPECT_EQ(sortedWorkList(), wanted);
    }
}

}  // namespace
