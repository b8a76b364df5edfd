// The rows of a squad list: starters in the order of the formation's places, then the substitutes, then the players
// left out; or the whole squad sorted. Each row says whether the player is suspended, injured or blocked.
#include <gtest/gtest.h>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/objects/squad_list.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr TeamId kTeam = 215;

KddbTeamSheet givenSheet;
void giveSheet(KddbTeamSheet& sheet) {
    sheet = givenSheet;
}

struct SquadListRules : FrontEndTest {
    void SetUp() override {
        ASSERT_GT(KDDB_listteamplayers(kTeam), 11);
        squad = KDDB_listids(KDDB_list(KddbListId::PlayerIds));
        ASSERT_GE(squad.size(), 10u);
        const auto team = KDDB_getteaminfo(kTeam);
        ASSERT_TRUE(team.has_value());
        isClub = team->isClub;
        givenSheet = {};
        givenSheet.team = kTeam;
    }

    uint8_t preferredPlace(uint16_t player) const {
        const auto info = KDDB_getsquadplayer(player, kTeam);
        return info ? (isClub ? info->clubPosition : info->nationalPosition) : 0xFF;
    }

    std::vector<uint16_t> squad;
    bool isClub = false;
};

TEST_F(SquadListRules, IsMadeEmpty) {
    PlayListModel* model = PLAYLIST_create(SquadSource::Database, nullptr, SquadOrder::ByName);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->team, -1);
    EXPECT_EQ(model->formation, -1);
    EXPECT_EQ(model->rowCount, 0);
    EXPECT_EQ(model->source, SquadSource::Database);
    EXPECT_EQ(model->order, SquadOrder::ByName);
    EXPECT_EQ(model->sheetCallback, nullptr);
    EXPECT_EQ(model->tournament, nullptr);
    PLAYLIST_free(model);
}

// Formation 1 holds three starters, out of the squad's order; two players are left out.
TEST_F(SquadListRules, ListsStartersByPlaceThenSubstitutesThenReserves) {
    givenSheet.sets[0].slots[1] = {.used = true, .player = squad[9]};  // another formation's: not read
    givenSheet.sets[1].slots[0] = {.used = true, .player = squad[5]};
    givenSheet.sets[1].slots[3] = {.used = true, .player = squad[0]};
    givenSheet.sets[1].slots[12] = {.used = true, .player = squad[2]};
    givenSheet.sets[1].slots[16] = {.used = false, .player = squad[3]};  // an empty place
    givenSheet.leftOut = {squad[7], 0, squad[1]};

    PlayListModel* model = PLAYLIST_create(SquadSource::Database, nullptr, SquadOrder::LineUp);
    ASSERT_NE(model, nullptr);
    PLAYLIST_setcallback(*model, giveSheet);
    EXPECT_EQ(model->sheetCallback, giveSheet);
    const std::span<const PlayListRow> rows = PLAYLIST_fill(*model, kTeam, 1);
    EXPECT_EQ(model->team, kTeam);
    EXPECT_EQ(model->formation, 1);

    struct Expected {
        uint16_t player;
        SquadRole role;
        int32_t position;  // -1: his preferred place
    };
    std::vector<Expected> expected = {
        {squad[5], SquadRole::Starter, 0}, {squad[0], SquadRole::Starter, 3}, {squad[2], SquadRole::Starter, 12}};
    for (size_t index = 0; index < squad.size(); ++index) {
        if (index != 0 && index != 1 && index != 2 && index != 5 && index != 7) {
            expected.push_back({squad[index], SquadRole::Substitute, -1});
        }
    }
    expected.push_back({squad[7], SquadRole::Reserve, -1});
    expected.push_back({squad[1], SquadRole::Reserve, -1});

    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(model->rowCount, static_cast<int32_t>(expected.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row].player.id, expected[row].player);
        EXPECT_EQ(rows[row].role, expected[row].role);
        const int32_t position =
            expected[row].position >= 0 ? expected[row].position : preferredPlace(expected[row].player);
        EXPECT_EQ(rows[row].position, position);
    }
    PLAYLIST_free(model);
}

TEST_F(SquadListRules, ASortedSquadIsAllReserves) {
    givenSheet.sets[0].slots[0] = {.used = true, .player = squad[3]};
    PlayListModel* model = PLAYLIST_create(SquadSource::Database, nullptr, SquadOrder::ByName);
    ASSERT_NE(model, nullptr);
    PLAYLIST_setcallback(*model, giveSheet);
    const std::span<const PlayListRow> rows = PLAYLIST_fill(*model, kTeam, 0);
    ASSERT_EQ(rows.size(), squad.size()) << "every player of the squad";
    std::vector<uint16_t> listed;
    for (const PlayListRow& row : rows) {
        EXPECT_EQ(row.role, SquadRole::Reserve);
        EXPECT_EQ(row.position, preferredPlace(row.player.id)) << "none is a starter";
        listed.push_back(row.player.id);
    }
    std::vector<uint16_t> sortedSquad = squad;
    std::ranges::sort(sortedSquad);
    std::ranges::sort(listed);
    EXPECT_EQ(listed, sortedSquad);
    EXPECT_TRUE(KDDB_listids(KDDB_list(KddbListId::PlayerIds)).empty()) << "the work list is emptied";
    PLAYLIST_free(model);
}

constexpr struct {
    const char* name;
    uint8_t suspension;
    uint8_t injury;
    uint32_t unavailable;
    int32_t status;
} kAvailabilityCases[] = {
    {"fit", 0, 0, 0, 0},
    {"suspended for a match", 1, 0, 0x1, 1},
    {"suspended for six", 6, 0, 0x1, 6},
    {"blocked", kBlockedSuspension, 0, 0x5, 7},
    {"injured", 0, 2, 0x2, 0},
    {"injured and suspended", 2, 1, 0x3, 2},
};

TEST_F(SquadListRules, MarksWhoCannotPlay) {
    KDDB_createstats();
    for (const auto& c : kAvailabilityCases) {
        SCOPED_TRACE(c.name);
        KddbPlayerStats stats{.player = squad[4], .team = kTeam, .yellowCards = 3};
        stats.suspension = c.suspension;
        stats.injury = c.injury;
        stats.blocked = c.suspension == kBlockedSuspension;
        KDDB_deleteplayerstats(squad[4]);
        KDDB_putplayerstats(stats, squad[4]);
        PlayListModel* model = PLAYLIST_create(SquadSource::Database, nullptr, SquadOrder::LineUp);
        ASSERT_NE(model, nullptr);
        PLAYLIST_setcallback(*model, giveSheet);
        const std::span<const PlayListRow> rows = PLAYLIST_fill(*model, kTeam, 0);
        const auto row = std::ranges::find(rows, squad[4], [](const PlayListRow& each) { return each.player.id; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->unavailable.bits, c.unavailable);
        EXPECT_EQ(row->status, c.status);
        EXPECT_EQ(row->cards, 0) << "outside a competition the cards are not counted";
        PLAYLIST_free(model);
    }
}

// Yellow cards count, modulo 2, only in the competitions of kinds 17 to 20. The custom kinds need a competition made
// by the user first, so they are left out here.
constexpr struct {
    const char* name;
    TournKind kind;
    uint8_t yellowCards;
    int32_t cards;
} kCardCases[] = {
    {"a league of kind 16 counts none", TournKind::SuperLeague, 3, 0},
    {"kind 17, an odd count", TournKind::ChampionsCup, 3, 1},
    {"kind 17, an even count", TournKind::ChampionsCup, 2, 0},
    {"kind 19, one card", TournKind::OpenCup, 1, 1},
    {"kind 18, one card", TournKind::PairedCup, 1, 1},
};

TEST_F(SquadListRules, CountsCardsOnlyInCups) {
    for (const auto& c : kCardCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(c.kind, {})));
        KDDB_createstats();
        KddbPlayerStats stats{.player = squad[4], .team = kTeam, .yellowCards = c.yellowCards};
        KDDB_deleteplayerstats(squad[4]);
        KDDB_putplayerstats(stats, squad[4]);
        PlayListModel* model = PLAYLIST_create(SquadSource::Database, TOURN_current(), SquadOrder::LineUp);
        ASSERT_NE(model, nullptr);
        PLAYLIST_setcallback(*model, giveSheet);
        const std::span<const PlayListRow> rows = PLAYLIST_fill(*model, kTeam, 0);
        const auto row = std::ranges::find(rows, squad[4], [](const PlayListRow& each) { return each.player.id; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->cards, c.cards);
        PLAYLIST_free(model);
    }
}

}  // namespace
