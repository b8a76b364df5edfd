// The rows of a squad list: starters in the order of the formation's places, then the substitutes, then the players
// left out; or the whole squad sorted. Each row says whether the player is suspended, injured or blocked.
#include <gtest/gtest.h>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/match_setup.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/objects/squad_list.h"
#include "game/match/engine/attributes.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The tests fill a squad list model from a database team or from a side of the running match and
// compare its rows with expected ones. Each test first puts its input into shared state:
// givenSheet, the player statistics, the current tournament or the match globals. PLAYLIST_fill
// then combines that state with the sheet that giveSheet hands over. A model is created, given its
// callback, filled, read and freed, in that order, and the rows are read before the free.
constexpr TeamId kTeam = 215;

// Kept at file level because the callback is a plain function, which can carry no state of its
// own. Both fixtures clear it in SetUp, so one test's line-up does not reach the next.
KddbTeamSheet givenSheet;
void giveSheet(KddbTeamSheet& sheet) {
    sheet = givenSheet;
}

struct SquadListRules : FrontEndTest {
    void SetUp() override {
        // The call does more than give a count: it lists the team's players, and the PlayerIds
        // list read just below holds them. The two lines must stay in this order.
        ASSERT_GT(KDDB_listteamplayers(kTeam), 11);
        // Held as a copy, because filling a model empties the PlayerIds list. The order of this
        // copy is the squad order that substitutes are expected in.
        squad = KDDB_listids(KDDB_list(KddbListId::PlayerIds));
        // squad[9] is the highest index the tests use, so ten players are the least they can work
        // with.
        ASSERT_GE(squad.size(), 10u);
        const auto team = KDDB_getteaminfo(kTeam);
        ASSERT_TRUE(team.has_value());
        isClub = team->isClub;
        givenSheet = {};
        givenSheet.team = kTeam;
    }

    // The place a player has when the sheet gives him none: the club byte for a club, the national
    // byte otherwise. 0xFF stands for a player who is not in the team's squad. It needs isClub, so
    // it is of use only after SetUp.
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
    // The fill below asks for formation 1, so squad[9] must come out as an ordinary substitute.
    // Reading set 0 by mistake would make him a starter.
    givenSheet.sets[0].slots[1] = {.used = true, .player = squad[9]};  // another formation's: not read
    // Places 0, 3 and 12 go to squad indexes 5, 0 and 2, so a list in squad order would differ
    // from one in order of places.
    givenSheet.sets[1].slots[0] = {.used = true, .player = squad[5]};
    givenSheet.sets[1].slots[3] = {.used = true, .player = squad[0]};
    givenSheet.sets[1].slots[12] = {.used = true, .player = squad[2]};
    // The slot still names squad[3] but is not in use. He is expected among the substitutes, which
    // shows that the used flag decides and not the player number.
    givenSheet.sets[1].slots[16] = {.used = false, .player = squad[3]};  // an empty place
    // The 0 in the middle is a gap that must be skipped without ending the list: squad[1] behind
    // it is still a reserve. The reserves keep the sheet's order, 7 before 1, not the squad's.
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
    // The substitutes are the squad less three starters and two reserves, still in squad order. A
    // squad of 20 gives 15 of them, and 3 + 15 + 2 makes 20 rows again, so each player is listed
    // once.
    for (size_t index = 0; index < squad.size(); ++index) {
        if (index != 0 && index != 1 && index != 2 && index != 5 && index != 7) {
            expected.push_back({squad[index], SquadRole::Substitute, -1});
        }
    }
    expected.push_back({squad[7], SquadRole::Reserve, -1});
    expected.push_back({squad[1], SquadRole::Reserve, -1});

    // This has to stop the test on a mismatch, as the loop below indexes expected by the row
    // number.
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(model->rowCount, static_cast<int32_t>(expected.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row].player.id, expected[row].player);
        EXPECT_EQ(rows[row].role, expected[row].role);
        // Starters are held to the place of their slot; a -1 is replaced by the player's own
        // place, looked up at the time of the check.
        const int32_t position =
            expected[row].position >= 0 ? expected[row].position : preferredPlace(expected[row].player);
        EXPECT_EQ(rows[row].position, position);
    }
    PLAYLIST_free(model);
}

TEST_F(SquadListRules, ASortedSquadIsAllReserves) {
    // squad[3] stands in the very formation that is filled below, yet he must be listed as a
    // reserve at his own place: a sorted list takes no roles from the sheet.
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
    // Both lists are sorted by id before they are compared, so this test proves who is listed but
    // not in which order the names come.
    std::vector<uint16_t> sortedSquad = squad;
    std::ranges::sort(sortedSquad);
    std::ranges::sort(listed);
    EXPECT_EQ(listed, sortedSquad);
    EXPECT_TRUE(KDDB_listids(KDDB_list(KddbListId::PlayerIds)).empty()) << "the work list is emptied";
    PLAYLIST_free(model);
}

// In the expected bits 0x1 is suspended, 0x2 injured and 0x4 blocked. A blocked player is also
// suspended, hence 0x5. The status follows the suspension and not the injury: an injury of 2 alone
// gives 0, while a suspension of 2 with an injury gives 2. Blocked shows as 7.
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
        // Three yellow cards are an odd number, which would count as 1 in a cup. The 0 expected
        // below therefore comes from the missing tournament and not from the count.
        KddbPlayerStats stats{.player = squad[4], .team = kTeam, .yellowCards = 3};
        stats.suspension = c.suspension;
        stats.injury = c.injury;
        stats.blocked = c.suspension == kBlockedSuspension;
        // Every case uses the same player, so the record of the case before is removed first.
        KDDB_deleteplayerstats(squad[4]);
        KDDB_putplayerstats(stats, squad[4]);
        PlayListModel* model = PLAYLIST_create(SquadSource::Database, nullptr, SquadOrder::LineUp);
        ASSERT_NE(model, nullptr);
        PLAYLIST_setcallback(*model, giveSheet);
        const std::span<const PlayListRow> rows = PLAYLIST_fill(*model, kTeam, 0);
        // The sheet is blank here, so squad[4] is somewhere among the substitutes; he is looked up
        // by id and not by row number.
        const auto row = std::ranges::find(rows, squad[4], [](const PlayListRow& each) { return each.player.id; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->unavailable.bits, c.unavailable);
        EXPECT_EQ(row->status, c.status);
        EXPECT_EQ(row->cards, 0) << "outside a competition the cards are not counted";
        PLAYLIST_free(model);
    }
}

// Yellow cards count, modulo 2, only in the competitions of kinds 17 to 20, so both edges are rows: 16 and 17, 20
// and 21.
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
    {"kind 20, a custom cup, an odd count", TournKind::CustomCup, 3, 1},
    {"a custom league of kind 21 counts none", TournKind::CustomLeague, 3, 0},
};

// A custom competition is made by the user with its teams, as the competition setup screen does: an empty one is an
// unsound description, which the competition refuses before any squad list is made.
constexpr TeamId kRivalTeam = 216;
// Built-in kinds are returned as describeTournament made them. Only the two custom kinds need a
// shape, a number of legs or meetings, and their teams.
TournDescription describeCompetition(TournKind kind) {
    TournDescription description = describeTournament(kind, {});
    if (kind == TournKind::CustomCup) {
        description.shape = CustomShape::KnockOut;
        description.finalLegs = 1;
    } else if (kind == TournKind::CustomLeague) {
        description.shape = CustomShape::League;
        description.meetings = 2;
    } else {
        return description;
    }
    // Shared by both custom kinds. The count must agree with the entries filled in below it.
    description.teamCount = 2;
    description.teams[0] = kTeam;
    description.teams[1] = kRivalTeam;
    return description;
}

TEST_F(SquadListRules, CountsCardsOnlyInCups) {
    ASSERT_TRUE(KDDB_teamexists(kRivalTeam));
    for (const auto& c : kCardCases) {
        SCOPED_TRACE(c.name);
        // The current tournament is made anew for each case, and before the statistics, so that
        // the record put below is the one the list reads.
        ASSERT_TRUE(TOURN_create(*TOURN_current(), describeCompetition(c.kind)));
        KDDB_createstats();
        KddbPlayerStats stats{.player = squad[4], .team = kTeam, .yellowCards = c.yellowCards};
        KDDB_deleteplayerstats(squad[4]);
        KDDB_putplayerstats(stats, squad[4]);
        // Unlike the other database tests, this one hands the tournament to the model; its kind
        // decides whether yellow cards count.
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

// A side of the running match: 14 players by squad entry, with two starters. Its flags give who is sent off, injured
// or booked; its card count counts only in a cup or custom cup of the season.
struct MatchSquadListRules : FrontEndTest {
    void SetUp() override {
        // Both are globals shared with other tests, so flags and cards left by an earlier one are
        // wiped before the side is built.
        matchsettings = {};
        teamattributes = {};
        MatchSide& side = matchsettings.sides[1];
        side.squadsize = 14;
        side.team.isClub = true;
        // Ids start at 500 so that an id cannot be mistaken for a squad entry: entry 9 is player
        // 509. The club places run from 0 to 4, and the national place is 16 throughout, so
        // reading the wrong byte shows at once.
        for (uint16_t entry = 0; entry < 14; ++entry) {
            side.players[entry].id = static_cast<uint16_t>(500 + entry);
            side.players[entry].clubPosition = static_cast<uint8_t>(entry % 5);
            side.players[entry].nationalPosition = 16;
        }
        givenSheet = {};
        // In a match the sheet names squad entries and not player ids: 4 means player 504 and 2
        // means player 502.
        givenSheet.sets[0].slots[0] = {.used = true, .player = 4};
        givenSheet.sets[0].slots[7] = {.used = true, .player = 2};
    }
    // Returns a reference to an element behind the span, so it must be used before the model is
    // freed. The check is an EXPECT because a fatal assertion cannot be used in a function that
    // returns a value; the first row then stands in for a missing one, so rows must not be empty.
    const PlayListRow& rowOf(std::span<const PlayListRow> rows, uint16_t id) const {
        const auto row = std::ranges::find(rows, id, [](const PlayListRow& each) { return each.player.id; });
        EXPECT_NE(row, rows.end());
        return row == rows.end() ? rows.front() : *row;
    }
};

TEST_F(MatchSquadListRules, ListsTheSideByItsEntries) {
    PlayListModel* model = PLAYLIST_create(SquadSource::Match, nullptr, SquadOrder::LineUp);
    ASSERT_NE(model, nullptr);
    PLAYLIST_setcallback(*model, giveSheet);
    // For a match the second argument is the index of the side, not a team id.
    const std::span<const PlayListRow> rows = PLAYLIST_fill(*model, 1, 0);
    ASSERT_EQ(rows.size(), 14u) << "no players left out in a match";
    EXPECT_EQ(rows[0].player.id, 504);
    EXPECT_EQ(rows[0].position, 0);
    EXPECT_EQ(rows[1].player.id, 502);
    EXPECT_EQ(rows[1].position, 7);
    const std::vector<uint16_t> substitutes = {500, 501, 503, 505, 506, 507, 508, 509, 510, 511, 512, 513};
    // Rows 0 and 1 are the starters, so row 2 is compared with the first substitute. His place
    // follows from his entry: player 513 is entry 13, and 13 % 5 is 3.
    for (size_t row = 2; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row].player.id, substitutes[row - 2]);
        EXPECT_EQ(rows[row].role, SquadRole::Substitute);
        EXPECT_EQ(rows[row].position, (rows[row].player.id - 500) % 5) << "a club side's position byte";
    }
    PLAYLIST_free(model);
}

// Either side of the match has a list, home and away alike; an index past them names no side.
TEST_F(MatchSquadListRules, ListsEitherSideOfTheMatchAndNoOther) {
    matchsettings.sides[0] = matchsettings.sides[1];
    // A different size tells the sides apart. Entries 4 and 2 still lie within the 12, so the rows
    // are 2 starters and 10 substitutes.
    matchsettings.sides[0].squadsize = 12;
    constexpr struct {
        int32_t side;
        size_t rows;
    } kSides[] = {{-1, 0}, {0, 12}, {1, 14}, {2, 0}};
    for (const auto& c : kSides) {
        SCOPED_TRACE(c.side);
        PlayListModel* model = PLAYLIST_create(SquadSource::Match, nullptr, SquadOrder::LineUp);
        ASSERT_NE(model, nullptr);
        PLAYLIST_setcallback(*model, giveSheet);
        EXPECT_EQ(PLAYLIST_fill(*model, c.side, 0).size(), c.rows);
        PLAYLIST_free(model);
    }
}

// Being sent off and being injured set the bits of unavailable, bookings set cards, and the red
// card flag alone sets status. The last case combines them: 0x26 is 0x20 with 0x06, which gives
// 0x1 and two cards.
constexpr struct {
    const char* name;
    uint8_t flags;
    uint32_t unavailable;
    int32_t cards;
    int32_t status;
} kMatchFlagCases[] = {
    {"fit", 0, 0, 0, 0},
    {"sent off", 0x20, 0x1, 0, 0},
    {"injured", 0x01, 0x2, 0, 0},
    {"booked", 0x02, 0, 1, 0},
    {"booked and unpunished", 0x06, 0, 2, 0},
    {"a red card", 0x08, 0, 0, 1},
    {"sent off after two cards", 0x26, 0x1, 2, 0},
};

TEST_F(MatchSquadListRules, ReadsTheMatchFlags) {
    for (const auto& c : kMatchFlagCases) {
        SCOPED_TRACE(c.name);
        // The index is the squad entry, so this is player 509. The whole flag value is replaced,
        // which leaves nothing of the case before. His season card count is 0 from SetUp, so the
        // cards seen here come from the flags alone.
        teamattributes[1].players[9].attrflags.bits = c.flags;
        PlayListModel* model = PLAYLIST_create(SquadSource::Match, nullptr, SquadOrder::LineUp);
        ASSERT_NE(model, nullptr);
        PLAYLIST_setcallback(*model, giveSheet);
        const PlayListRow& row = rowOf(PLAYLIST_fill(*model, 1, 0), 509);
        EXPECT_EQ(row.unavailable.bits, c.unavailable);
        EXPECT_EQ(row.cards, c.cards);
        EXPECT_EQ(row.status, c.status);
        PLAYLIST_free(model);
    }
}

// The cards here are only the season's share; the booking in the match itself is added at the
// check.
constexpr struct {
    const char* name;
    GameType game;
    CompetitionType competition;
    uint8_t yellowCards;
    int32_t cards;
} kMatchCardCases[] = {
    {"a season cup counts an odd card", GameType::Season, CompetitionType::Cup, 3, 1},
    {"an even count gives none", GameType::Season, CompetitionType::Cup, 2, 0},
    {"a season custom cup counts", GameType::Season, CompetitionType::CustomCup, 1, 1},
    {"a season league does not", GameType::Season, CompetitionType::League, 1, 0},
    {"a season custom league does not", GameType::Season, CompetitionType::CustomLeague, 1, 0},
    {"a friendly does not", GameType::Friendly, CompetitionType::Cup, 1, 0},
};

TEST_F(MatchSquadListRules, CountsCardsOnlyInASeasonCup) {
    for (const auto& c : kMatchCardCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.game;
        matchsettings.competitionType = c.competition;
        matchsettings.sides[1].stats[9].yellowCards = c.yellowCards;
        teamattributes[1].players[9].attrflags.bits = 0x02;  // and one booking in this match
        PlayListModel* model = PLAYLIST_create(SquadSource::Match, nullptr, SquadOrder::LineUp);
        ASSERT_NE(model, nullptr);
        PLAYLIST_setcallback(*model, giveSheet);
        // The 1 is the booking set above, which counts in every game. Three earlier cards in a
        // season cup add 3 % 2 = 1 and make 2; a friendly adds nothing and stays at 1.
        EXPECT_EQ(rowOf(PLAYLIST_fill(*model, 1, 0), 509).cards, 1 + c.cards);
        PLAYLIST_free(model);
    }
}

}  // namespace
