// The squad list model over a team of the database: starters in the order of the chosen formation's places, then the
// substitutes in squad order, then the reserves; or the whole squad; with each player's place, role and availability.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/objects/squad_list.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// What the sheet callback hands over: the starters of tactic set 1 by place, and the reserves.
struct SheetPlan {
    // Pairs of place and player. The place is used directly as a slot index, so it must lie within
    // a tactic set.
    std::vector<std::pair<int, PlayerId>> starters;
    std::vector<PlayerId> reserves;
    // A decoy who appears as a starter means that the wrong set was read.
    PlayerId decoy = kNoPlayerId;  // stands in set 0, which is not the chosen one
};
// At file level because planSheet is handed over as a plain function and cannot capture the
// fixture. SetUp rewrites it for each test.
SheetPlan sheetPlan;

void planSheet(KddbTeamSheet& sheet) {
    // The sheet is blanked first, so slots that the plan does not name hold no player from earlier
    // use.
    sheet = {};
    for (const auto& [place, player] : sheetPlan.starters) {
        sheet.sets[1].slots[static_cast<size_t>(place)] = {.used = true, .player = player};
    }
    // Place 4 is free in set 1, so reading both sets would add a fourth starter instead of hiding
    // behind one of the three.
    sheet.sets[0].slots[4] = {.used = true, .player = sheetPlan.decoy};
    // The reserves are packed from index 0 without gaps, in the order the rows are expected to
    // keep.
    for (size_t i = 0; i < sheetPlan.reserves.size(); ++i) sheet.leftOut[i] = sheetPlan.reserves[i];
}

struct SquadRowsText : FrontEndTest {
    TeamId team = kDefaultHomeTeam;
    std::vector<uint16_t> squad;
    bool club = false;
    // Owned by the fixture and freed in TearDown, so a fatal assertion in the middle of a test
    // does not leak it.
    PlayListModel* model = nullptr;

    void SetUp() override {
        const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
        ASSERT_TRUE(info);
        club = info->isClub;
        // Must come before the next line, which copies the ids of the players listed here.
        KDDB_listteamplayers(team);
        squad = KDDB_listids(KDDB_list(KddbListId::PlayerIds));
        // The plan takes five players and the tests use indexes up to 9, so twelve leaves at least
        // seven substitutes.
        ASSERT_GE(squad.size(), 12U);
        // The starters' squad indexes 5, 0 and 2 run against the order of their places 0, 3 and
        // 12, so the two orders cannot be confused. The other tests rely on indexes 3, 4, 6 and 8
        // being left as substitutes.
        sheetPlan = {.starters = {{0, squad[5]}, {3, squad[0]}, {12, squad[2]}},
                     .reserves = {squad[1], squad[7]},
                     .decoy = squad[9]};
    }
    void TearDown() override {
        // The pointer is still null when a test ends before it has made a model.
        if (model) PLAYLIST_free(model);
    }

    // The player's own place, from the club or the national byte as the team requires, or -1 if he
    // is not in its squad.
    int32_t preferred(PlayerId player) const {
        const std::optional<KddbPlayerInfo> info = KDDB_getsquadplayer(player, team);
        if (!info) return -1;
        return club ? info->clubPosition : info->nationalPosition;
    }
    // Overwrites the fixture's pointer without freeing the old model, so a test that builds more
    // than once must free the one before. The rows are a view and not a copy.
    std::span<const PlayListRow> build(SquadOrder order, const TMCUP* tournament = nullptr) {
        model = PLAYLIST_create(SquadSource::Database, tournament, order);
        PLAYLIST_setcallback(*model, planSheet);
        // Formation 1 is the set into which planSheet puts the starters.
        return PLAYLIST_fill(*model, team, 1);
    }
    // Gives null for a player who is not listed, so callers can tell absence from a wrong row. The
    // pointer leads into the rows themselves and must not be used after the model is freed.
    const PlayListRow* rowOf(std::span<const PlayListRow> rows, PlayerId player) const {
        const auto found = std::ranges::find_if(rows, [&](const PlayListRow& row) { return row.player.id == player; });
        return found == rows.end() ? nullptr : &*found;
    }
};

TEST_F(SquadRowsText, AFreshModelHasNoTeamNorFormation) {
    model = PLAYLIST_create(SquadSource::Database, nullptr, SquadOrder::LineUp);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->team, -1);
    EXPECT_EQ(model->formation, -1);
    EXPECT_EQ(model->rowCount, 0);
    EXPECT_EQ(model->order, SquadOrder::LineUp);
    EXPECT_EQ(model->source, SquadSource::Database);
}

TEST_F(SquadRowsText, StartersComeByPlaceThenSubstitutesThenReserves) {
    const std::span<const PlayListRow> rows = build(SquadOrder::LineUp);
    EXPECT_EQ(model->team, team);
    EXPECT_EQ(model->formation, 1);
    // Three starters by place, the squad less those five, then the two reserves.
    std::vector<PlayerId> expected = {squad[5], squad[0], squad[2]};
    for (size_t i = 0; i < squad.size(); ++i) {
        if (i != 5 && i != 0 && i != 2 && i != 1 && i != 7) expected.push_back(squad[i]);
    }
    expected.push_back(squad[1]);
    expected.push_back(squad[7]);
    std::vector<PlayerId> order;
    for (const PlayListRow& row : rows) order.push_back(row.player.id);
    EXPECT_EQ(order, expected);
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(model->rowCount, static_cast<int32_t>(expected.size()));

    const std::vector<int32_t> places = {0, 3, 12};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The last two rows are the reserves. With 20 rows, row 17 gives 19 < 20 and is a
        // substitute, while row 18 gives 20 < 20 and is a reserve. Adding to i avoids a
        // subtraction from an unsigned size.
        const SquadRole role = i < 3                 ? SquadRole::Starter
                               : i + 2 < rows.size() ? SquadRole::Substitute
                                                     : SquadRole::Reserve;
        EXPECT_EQ(rows[i].role, role);
        EXPECT_EQ(rows[i].position, i < 3 ? places[i] : preferred(rows[i].player.id))
            << "a starter's place, or the player's own for the club or the country";
    }
    EXPECT_NE(rowOf(rows, squad[9])->role, SquadRole::Starter) << "the other tactic set's players are not starters";
}

TEST_F(SquadRowsText, AReserveIsNeverASubstitute) {
    const std::span<const PlayListRow> rows = build(SquadOrder::LineUp);
    for (const PlayerId reserve : sheetPlan.reserves) {
        // Counted and not just found: a reserve who was also taken as a substitute would be listed
        // twice.
        const long listed =
            std::ranges::count_if(rows, [&](const PlayListRow& row) { return row.player.id == reserve; });
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(rowOf(rows, reserve)->role, SquadRole::Reserve);
    }
}

TEST_F(SquadRowsText, TheWholeSquadIsListedAsReserves) {
    // The plan still names three starters in the formation being filled, yet all rows must be
    // reserves at their own places.
    const std::span<const PlayListRow> rows = build(SquadOrder::ByName);
    ASSERT_EQ(rows.size(), squad.size());
    std::vector<PlayerId> listed;
    for (const PlayListRow& row : rows) {
        EXPECT_EQ(row.role, SquadRole::Reserve);
        EXPECT_EQ(row.position, preferred(row.player.id));
        listed.push_back(row.player.id);
    }
    std::vector<PlayerId> everyone(squad.begin(), squad.end());
    // Sorting both sides checks that nobody is missing or doubled; the order by name is not tested
    // here.
    std::ranges::sort(listed);
    std::ranges::sort(everyone);
    EXPECT_EQ(listed, everyone);
}

TEST_F(SquadRowsText, EachPlayersAvailabilityComesFromHisStatistics) {
    KDDB_createstats();  // the front end has made it already
    // The record is taken by value so that the player's id can be written into it. The assertion
    // leaves only the lambda, not the test that calls it.
    const auto put = [](PlayerId player, KddbPlayerStats stats) {
        stats.player = player;
        ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    };
    // The three cards are an odd number on purpose: they would show as 1 if cards counted outside
    // a competition.
    put(squad[3], {.yellowCards = 3, .suspension = 2});
    put(squad[4], {.yellowCards = 2, .injury = 1});
    put(squad[6], {.blocked = true, .suspension = kBlockedSuspension});
    // Bit 1 is suspended, 2 injured and 4 blocked. Suspended for two gives status 2, an injury
    // leaves it at 0, and blocked gives 1 | 4 with status 7. squad[8] is given no record in this
    // test and must come out fit.
    const struct {
        const char* name;
        PlayerId player;
        uint32_t unavailable;
        int32_t status;
    } cases[] = {
        {"suspended", squad[3], 1, 2},
        {"injured", squad[4], 2, 0},
        {"blocked: suspended and blocked", squad[6], 1 | 4, 7},
        {"fit", squad[8], 0, 0},
    };
    const std::span<const PlayListRow> rows = build(SquadOrder::LineUp);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayListRow* row = rowOf(rows, c.player);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(row->unavailable.bits), c.unavailable);
        EXPECT_EQ(row->status, c.status);
        EXPECT_EQ(row->cards, 0) << "outside a competition no cards count";
    }
}

TEST_F(SquadRowsText, CardsCountOnlyInTheCupsAndAnOddNumberCounts) {
    KDDB_createstats();  // the front end has made it already
    // Both records stay in variables because they are put again for each tournament in the loop.
    KddbPlayerStats three{.player = squad[3], .yellowCards = 3};
    ASSERT_TRUE(KDDB_putplayerstats(three, squad[3]));
    KddbPlayerStats two{.player = squad[4], .yellowCards = 2};
    ASSERT_TRUE(KDDB_putplayerstats(two, squad[4]));
    const struct {
        const char* name;
        TournKind kind;
        // What the player with three cards must show: 3 % 2 is 1 in a cup, and 0 elsewhere. The
        // player with two cards shows 0 in every case, so he needs no column.
        int32_t odd;
    } cases[] = {
        {"the league of two groups", TournKind::SuperLeague, 0},
        {"the champions' cup", TournKind::ChampionsCup, 1},
        {"the open cup", TournKind::OpenCup, 1},
        {"a national league", TournKind::AlbriaLeague, 0},
        {"an own cup, the last of the cups", TournKind::CustomCup, 1},
        {"an own league, just past the cups", TournKind::CustomLeague, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMCUP* tournament = TOURN_current();
        ASSERT_NE(tournament, nullptr);
        TournDescription description;
        description.kind = c.kind;
        description.userTeamCount = 1;
        description.userTeams[0] = team;
        if (c.kind == TournKind::CustomCup || c.kind == TournKind::CustomLeague) {
            // An own competition of two: a final of one leg, or a league of one meeting.
            description.shape = c.kind == TournKind::CustomCup ? CustomShape::KnockOut : CustomShape::League;
            description.teamCount = 2;
            description.teams[0] = team;
            description.teams[1] = kDefaultAwayTeam;
            // Both numbers are set for either shape: the legs concern the knock-out, the meetings
            // the league.
            description.finalLegs = 1;
            description.meetings = 1;
        }
        ASSERT_TRUE(TOURN_create(*tournament, description));
        ASSERT_EQ(TOURN_kind(*tournament), c.kind);
        // The tournament may have started its own statistics: put the cards again.
        KDDB_putplayerstats(three, squad[3]);
        KDDB_putplayerstats(two, squad[4]);
        // build is about to overwrite the pointer, so the model of the case before is freed here;
        // TearDown frees the last one.
        if (model) PLAYLIST_free(model);
        const std::span<const PlayListRow> rows = build(SquadOrder::LineUp, tournament);
        EXPECT_EQ(rowOf(rows, squad[3])->cards, c.odd) << "three cards";
        EXPECT_EQ(rowOf(rows, squad[4])->cards, 0) << "two cards";
    }
}

}  // namespace
