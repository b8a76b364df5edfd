// How the database keeps a club's team sheet: the sheet that a team without a stored one gets, how a stored sheet is
// fetched again for the squad as it is now, how it is checked, packed into its record and read back, and who of the
// squad may play.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/line_up.h"
#include "game/data/database/record_layouts.h"
#include "game/data/database/record_list.h"
#include "game/data/database/statistics.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/team_sheet.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Walks the places from 0 upwards, so the result is in ascending order and can be compared
// directly with a literal list.
std::vector<int> usedPlaces(const TacticSet& set) {
    std::vector<int> out;
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        if (set.slots[place].used) out.push_back(place);
    }
    return out;
}

using LeftOut = std::array<uint16_t, kMaxLeftOut>;

// A club whose own formation is entry 1: keeper, the place in front, 4, 3 and 2, that is places 0, 1, 2, 3, 5, 6, 8,
// 9, 10, 13 and 15. Its squad has 21 players.
constexpr TeamId kEntryOneClub = 69;

// Pins down the club that the expected numbers are worked out for. The player helpers read a
// record, change one field and write it back, so a test spells out only what differs from the
// default state.
class TeamSheetsOnTheDatabase : public FootballData {
protected:
    // The places and left-out counts expected below hold only for this entry and squad size. The
    // last assertion makes sure that a test's first KDDB_getteamsheet builds a default sheet
    // instead of reading a stored one. A fatal failure here keeps googletest from running the test
    // body.
    void SetUp() override {
        ASSERT_EQ(team(kEntryOneClub).formation, 1);
        ASSERT_EQ(team(kEntryOneClub).squadCount, 21);
        ASSERT_FALSE(KDDB_listfind(KDDB_list(KddbListId::TeamSheets), kEntryOneClub).has_value());
    }

    // Starts from the player's present statistics, so whatever else they hold survives. A failed
    // ASSERT leaves only this helper; the calling test runs on.
    static void suspend(PlayerId player) {
        KddbPlayerStats stats = KDDB_getplayerstats(player);
        stats.suspension = 1;
        ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    }

    // Only clubPosition changes. The player must exist, since value() throws on an empty optional.
    static void setClubPosition(PlayerId player, uint8_t place) {
        KddbPlayerInfo info = KDDB_getplayer(player).value();
        info.clubPosition = place;
        ASSERT_TRUE(KDDB_putplayer(info, player));
    }

    // Stores the default sheet with the given counts for the three formations.
    static KddbTeamSheet storeWithStyles(TeamStyle first, TeamStyle second, TeamStyle third) {
        // With nothing stored yet this is the default sheet, so players, takers and left-out list
        // are already filled and only the shapes are replaced.
        KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
        const TeamStyle styles[] = {first, second, third};
        for (int f = 0; f < kTacticSetCount; ++f) {
            sheet.sets[f].style = styles[f];
            // The style holds only counts, while the slots say which places are used. Without this
            // call the slots would still describe the default shape.
            KDDB_occupyplaces(sheet.sets[f]);
        }
        // The sheet's player count follows the first formation alone; the other two may have fewer
        // or more places.
        sheet.players = static_cast<uint8_t>(first.players());
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(KDDB_putteamsheet(sheet, kEntryOneClub));
        return sheet;
    }
};

// Sorted by id, so two formations compare equal when they hold the same players in different
// places, and callers can use binary_search. A player standing in two places stays in the list
// twice, which adjacent_find then shows.
std::vector<PlayerId> playersOf(const TacticSet& set) {
    std::vector<PlayerId> out;
    for (const FormationSlot& slot : set.slots) {
        if (slot.used && slot.player != kNoPlayerId) out.push_back(slot.player);
    }
    std::ranges::sort(out);
    return out;
}

// Unused entries of the fixed-size list hold kNoPlayerId, so its length says nothing about how
// many players are left out.
int countOf(const LeftOut& list) {
    return static_cast<int>(std::ranges::count_if(list, [](uint16_t id) { return id != kNoPlayerId; }));
}

// Puts four bytes together with the lowest first, whatever the byte order of the machine: the
// bytes 69, 0, 0, 0 give 69, and 0, 1, 0, 0 give 256. The index counts words, not bytes.
uint32_t word(ByteSpan record, int index) {
    return static_cast<uint32_t>(record[4 * index] | record[4 * index + 1] << 8 | record[4 * index + 2] << 16 |
                                 record[4 * index + 3] << 24);
}

// Moves the field down to bit 0 and masks off what lies above it. For the value 52, binary 110100,
// first 2 and count 3 give 13 & 7 = 5. The count must stay below 32, as shifting a 32-bit one by
// 32 is undefined.
uint32_t bitsOf(uint32_t value, int first, int count) {
    return value >> first & ((1u << count) - 1);
}

// Kingsmere's own shape is 4-4-2 without anybody in front of the keeper: 1, 0, 4, 4, 2.
constexpr TeamStyle kKingsmereShape{1, 0, 4, 4, 2};

// Injures the squad from index first to its end, in squad order. With first equal to the squad
// size nobody is injured; a larger value is outside what subspan allows, so callers must clamp it.
// The statistics are written whole, so earlier ones of these players are replaced.
void injureFrom(const KddbTeamInfo& club, size_t first) {
    for (const PlayerId player : club.players().subspan(first)) {
        KddbPlayerStats stats{.injury = 1};
        KDDB_putplayerstats(stats, player);
    }
}

// Stores Kingsmere's sheet with the three formations in the given shapes.
void storeKingsmereShapes(const std::array<TeamStyle, 3>& shapes) {
    // The cases store sheets for the same club one after another. The reset lets each start from a
    // default sheet instead of the one that the case before it stored.
    KDDB_resetlists();
    KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
    for (int i = 0; i < kTacticSetCount; ++i) {
        sheet.sets[i].style = shapes[i];
        KDDB_occupyplaces(sheet.sets[i]);
    }
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
}

// One row of the table: the shapes are stored with storeKingsmereShapes, all but the first players
// are injured, and the sheet is fetched again. The change of shape is thus the work of the fetch.
struct LockStepCase {
    const char* name;
    size_t available;  // the first players of the squad; the rest are injured
    // Counts in the order keeper, place in front, defenders, midfielders, forwards.
    std::array<TeamStyle, 3> stored;
    // In these rows the place in front goes first, then forwards down to one, then midfielders:
    // 1-1-5-5-5 has seventeen, drops to sixteen, to twelve with one forward left, and to eleven as
    // 1-0-5-4-1. Growth fills defenders before midfielders and midfielders before forwards, up to
    // the team's own counts: 1-0-2-3-1 gains two as 1-0-4-3-1.
    std::array<TeamStyle, 3> fetched;
};

// Every formation changes by one player for each player that the first changes by, whatever its own size; one whose
// shape has no count below the team's own gains nothing.
constexpr LockStepCase kLockStepCases[] = {
    {"nine fit: each gives up two, the smaller second included",
     9,
     {{{1, 0, 4, 4, 2}, {1, 1, 4, 3, 1}, {1, 0, 3, 4, 3}}},
     {{{1, 0, 4, 3, 1}, {1, 0, 4, 2, 1}, {1, 0, 3, 4, 1}}}},
    {"nine fit: the place in front of the keeper and then a forward go in every formation",
     9,
     {{{1, 1, 4, 3, 2}, {1, 1, 4, 3, 2}, {1, 1, 4, 3, 2}}},
     {{{1, 0, 4, 3, 1}, {1, 0, 4, 3, 1}, {1, 0, 4, 3, 1}}}},
    {"ten fit: each gives up one",
     10,
     {{{1, 0, 4, 4, 2}, {1, 1, 4, 3, 1}, {1, 0, 3, 4, 3}}},
     {{{1, 0, 4, 4, 1}, {1, 0, 4, 3, 1}, {1, 0, 3, 4, 2}}}},
    {"eleven fit: the first is full and nothing changes",
     11,
     {{{1, 0, 4, 4, 2}, {1, 1, 4, 3, 1}, {1, 0, 3, 4, 3}}},
     {{{1, 0, 4, 4, 2}, {1, 1, 4, 3, 1}, {1, 0, 3, 4, 3}}}},
    {"all fit: each gains two, the smaller second staying two short",
     kMaxSquadSize,
     {{{1, 0, 4, 3, 1}, {1, 0, 2, 3, 1}, kKingsmereShape}},
     {{kKingsmereShape, {1, 0, 4, 3, 1}, kKingsmereShape}}},
    {"all fit: nine grow back to the own shape, midfield first",
     kMaxSquadSize,
     {{{1, 0, 4, 3, 1}, {1, 0, 4, 3, 1}, {1, 0, 4, 3, 1}}},
     {{kKingsmereShape, kKingsmereShape, kKingsmereShape}}},
    {"ten fit: growth stops at the fit players",
     10,
     {{{1, 0, 4, 3, 1}, {1, 0, 2, 3, 1}, kKingsmereShape}},
     {{{1, 0, 4, 4, 1}, {1, 0, 3, 3, 1}, kKingsmereShape}}},
    {"nine fit: a first of nine neither grows nor shrinks",
     9,
     {{{1, 0, 4, 3, 1}, {1, 0, 2, 3, 1}, kKingsmereShape}},
     {{{1, 0, 4, 3, 1}, {1, 0, 2, 3, 1}, kKingsmereShape}}},
    {"all fit: a damaged formation of seventeen is cut to the eleven places a sheet stores",
     kMaxSquadSize,
     {{kKingsmereShape, {1, 1, 5, 5, 5}, {1, 0, 3, 4, 3}}},
     {{kKingsmereShape, {1, 0, 5, 4, 1}, {1, 0, 3, 4, 3}}}},
    {"all fit: one of eleven grows no further with the first, for the same reason",
     kMaxSquadSize,
     {{{1, 0, 4, 4, 1}, {1, 1, 4, 4, 1}, kKingsmereShape}},
     {{kKingsmereShape, {1, 1, 4, 4, 1}, kKingsmereShape}}},
};

// Looks the record up by team at each call, so it reads what is stored now. If the team has no
// stored sheet, value() throws and the test fails.
uint32_t storedWord(TeamId id, int index) {
    const KddbList& sheets = KDDB_list(KddbListId::TeamSheets);
    return word(sheets.record(KDDB_listfind(sheets, id).value()), index);
}

}  // namespace

TEST_F(TeamSheetsOnTheDatabase, ATeamWithoutAStoredSheetGetsItsOwnFormationAndTheTwoSpareOnes) {
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    EXPECT_EQ(sheet.team, kEntryOneClub);
    EXPECT_EQ(sheet.currentSet, 0);
    EXPECT_EQ(sheet.spareFlag, 0);
    EXPECT_EQ(sheet.spareSettings, (std::array<uint8_t, 4>{}));
    // The sheet's formation number is not the club's entry number: this club has entry 1 and its
    // sheet says 2. The shape itself is in the style, checked below.
    EXPECT_EQ(sheet.sets[0].formation, 2);
    EXPECT_EQ(sheet.sets[1].formation, 4);
    EXPECT_EQ(sheet.sets[2].formation, 0);
    EXPECT_EQ(sheet.sets[0].style, (TeamStyle{1, 1, 4, 3, 2, 0, 0}));
    EXPECT_EQ(sheet.sets[1].style, (TeamStyle{1, 0, 5, 4, 1, 0, 0}));
    EXPECT_EQ(sheet.sets[2].style, (TeamStyle{1, 0, 3, 4, 3, 0, 0}));
    // The eleven places match the counts 1, 1, 4, 3, 2: place 0, place 1, then 2, 3, 5, 6, then 8,
    // 9, 10, and 13 and 15 for the forwards.
    EXPECT_EQ(usedPlaces(sheet.sets[0]), (std::vector<int>{0, 1, 2, 3, 5, 6, 8, 9, 10, 13, 15}));
    EXPECT_EQ(sheet.players, 11);

    const std::vector<PlayerId> onPitch = playersOf(sheet.sets[0]);
    EXPECT_EQ(onPitch.size(), 11u) << "every place has a player, none twice";
    // playersOf drops empty places but keeps repeats, so a size of eleven alone would not rule out
    // a player used twice. In a sorted list repeats stand side by side.
    EXPECT_EQ(std::ranges::adjacent_find(onPitch), onPitch.end());
    for (int f = 1; f < kTacticSetCount; ++f) {
        // Only the set of players has to agree. Apart from the keeper, a player may stand in
        // another place in each formation.
        EXPECT_EQ(playersOf(sheet.sets[f]), onPitch) << "formation " << f + 1 << " holds the players of the first";
        EXPECT_EQ(sheet.sets[f].slots[0].player, sheet.sets[0].slots[0].player) << "the same keeper in goal";
    }
    for (uint16_t taker : sheet.takers) {
        // Also proves that no role is empty, as playersOf never returns kNoPlayerId.
        EXPECT_TRUE(std::ranges::binary_search(onPitch, taker)) << "taker " << taker << " stands on the pitch";
    }
    EXPECT_EQ(countOf(sheet.leftOut), 21 - 16) << "a club names 16 of its squad";
    for (uint16_t out : sheet.leftOut) {
        // Entries without a player are let through; only a real player who is also on the pitch
        // fails.
        EXPECT_FALSE(out != kNoPlayerId && std::ranges::binary_search(onPitch, out));
    }
}

TEST_F(TeamSheetsOnTheDatabase, ANationalTeamLeavesOutAllButTwentyTwo) {
    const KddbTeamInfo info = team(kAlbriaNationalTeam);
    ASSERT_EQ(info.squadCount, 22);
    // Twenty-two players against twenty-two named leaves nobody out. This is the starting point
    // for the growing squads below.
    EXPECT_EQ(countOf(KDDB_getteamsheet(kAlbriaNationalTeam).value().leftOut), 0);

    // Called up from no team: players of the country who are not in the squad yet.
    std::vector<PlayerId> callUps;
    for (const PlayerId player : KDDB_listids(KDDB_list(KddbListId::Players))) {
        const std::optional<KddbPlayerInfo> record = KDDB_getplayer(player);
        // The country must match for a call-up, and players already in the squad are passed over
        // because moving them would not make it larger.
        if (record && record->country == info.country &&
            std::ranges::find(info.players(), player) == info.players().end()) {
            callUps.push_back(player);
        }
        if (callUps.size() == 3) break;
    }
    ASSERT_EQ(callUps.size(), 3u);
    // Each pass adds one player to the squad left by the pass before, so the sizes must rise by
    // one from 23. The size also picks the player: 23 takes callUps[0], 25 takes callUps[2].
    for (const auto& [squad, leftOut] : {std::pair{23, 1}, std::pair{24, 2}, std::pair{25, 3}}) {
        ASSERT_TRUE(KDDB_transferplayer(callUps[squad - 23], kNoTeamId, kAlbriaNationalTeam));
        ASSERT_EQ(team(kAlbriaNationalTeam).squadCount, squad);
        EXPECT_EQ(countOf(KDDB_getteamsheet(kAlbriaNationalTeam).value().leftOut), leftOut) << "a squad of " << squad;
    }
}

// Every formation loses one player a step for as long as the first has more places than there are players.
TEST_F(TeamSheetsOnTheDatabase, ShortOfPlayersEveryFormationLosesInStep) {
    // Eleven, ten and eleven places, so the second formation starts smaller than the first.
    const KddbTeamSheet stored = storeWithStyles({1, 1, 4, 3, 2}, {1, 0, 5, 3, 1}, {1, 0, 3, 4, 3});
    std::vector<PlayerId> keep;
    // Nine starters, all but those in places 1 and 15. Everybody else is suspended below, the
    // bench included, which leaves 21 - 12 = 9 available.
    for (int place : {0, 2, 3, 5, 6, 8, 9, 10, 13}) keep.push_back(stored.sets[0].slots[place].player);
    const KddbTeamInfo club = team(kEntryOneClub);
    for (PlayerId player : club.players()) {
        if (std::ranges::find(keep, player) == keep.end()) suspend(player);
    }
    // The first has 11 places for 9 players, which makes two steps. The second takes both as well
    // and ends at 8, although with 10 places it was only one over.
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    EXPECT_EQ(sheet.sets[0].style, (TeamStyle{1, 0, 4, 3, 1})) << "the place in front goes, then the second forward";
    EXPECT_EQ(sheet.sets[1].style, (TeamStyle{1, 0, 5, 1, 1})) << "ten places lose two as well";
    EXPECT_EQ(sheet.sets[2].style, (TeamStyle{1, 0, 3, 4, 1}));
    EXPECT_EQ(sheet.players, 9);
    std::ranges::sort(keep);
    // Exactly nine players are available for nine places, so each of them must be in the side. The
    // sort brings keep into the order that playersOf returns.
    EXPECT_EQ(playersOf(sheet.sets[0]), keep);
}

// While the first has fewer places than players and than eleven, each gains in its first count below the team's own.
TEST_F(TeamSheetsOnTheDatabase, WithPlayersToSpareEveryFormationGainsTowardsTheTeamsOwn) {
    // The first has 9 places and a limit of 11, so there are two steps. The club's own counts are
    // 1, 1, 4, 3, 2. The second gains the place in front and a midfielder, and its five defenders
    // stay although the club has four; the third gains the place in front and a defender. For both
    // the steps run out before the forwards' turn.
    storeWithStyles({1, 0, 4, 3, 1}, {1, 0, 5, 2, 1}, {1, 0, 3, 4, 1});
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    EXPECT_EQ(sheet.sets[0].style, (TeamStyle{1, 1, 4, 3, 2}));
    EXPECT_EQ(sheet.sets[1].style, (TeamStyle{1, 1, 5, 3, 1}));
    EXPECT_EQ(sheet.sets[2].style, (TeamStyle{1, 1, 4, 4, 1}));
    EXPECT_EQ(sheet.players, 11);
}

TEST_F(TeamSheetsOnTheDatabase, EveryFormationShrinksAndGrowsInStepWithTheFirst) {
    const KddbTeamInfo club = team(kKingsmere);
    // The growing rows of the table aim at this shape, so the table holds only while the data
    // gives Kingsmere these counts.
    ASSERT_EQ(kFormationDefaults[club.formation], kKingsmereShape);
    ASSERT_GE(club.squadCount, 16);
    for (const LockStepCase& c : kLockStepCases) {
        SCOPED_TRACE(c.name);
        // Injuries of the case before would otherwise remain, and a row with more fit players
        // would find too few.
        KDDB_clearstats();
        storeKingsmereShapes(c.stored);
        // Comes after the storing, so the stored shape is the one in the table. The minimum turns
        // kMaxSquadSize into the real squad size, for which nobody is injured.
        injureFrom(club, std::min<size_t>(c.available, club.squadCount));
        const KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
        // The count that comes back is that of the shrunk or grown first formation, not the one
        // stored.
        EXPECT_EQ(sheet.players, c.fetched[0].players());
        for (int i = 0; i < kTacticSetCount; ++i) EXPECT_EQ(sheet.sets[i].style, c.fetched[i]) << "formation " << i + 1;
        // The players left in the first formation are all fit ones.
        for (const FormationSlot& slot : sheet.sets[0].slots) {
            if (slot.used) {
                EXPECT_TRUE(KDDB_getplayerstats(slot.player).available());
            }
        }
    }
}

// Two starters drop out and one bench player is left: the side shrinks by the place in front of the keeper, whose
// player then looks for a place from there (his stored place), not from where he likes to play.
TEST_F(TeamSheetsOnTheDatabase, AfterShrinkingThePlayersKeepTheirStoredPlacesAsKeys) {
    const KddbTeamSheet stored = storeWithStyles({1, 1, 4, 3, 2}, {1, 0, 5, 4, 1}, {1, 0, 3, 4, 3});
    // Place 1 is the place in front of the keeper, the first to go when the side shrinks.
    const PlayerId displaced = stored.sets[0].slots[1].player;
    const std::vector<PlayerId> starters = playersOf(stored.sets[0]);
    PlayerId bench = kNoPlayerId;
    const KddbTeamInfo club = team(kEntryOneClub);
    for (PlayerId player : club.players()) {
        if (std::ranges::binary_search(starters, player)) continue;
        // The first player outside the side stays available and all later ones are suspended, so
        // the number of substitutes is exactly one.
        if (bench == kNoPlayerId) {
            bench = player;
        } else {
            suspend(player);
        }
    }
    // Eleven starters less two plus one substitute makes ten, one fewer than the places, so
    // exactly one place goes. Places 3 and 5 are left without their players.
    suspend(stored.sets[0].slots[3].player);
    suspend(stored.sets[0].slots[5].player);
    // Sets the two possible keys against each other. Searching by preferred place would make the
    // displaced player a candidate for place 3; by his stored place 1 he ends in place 5. The
    // substitute has no stored place, so his preferred place 4 counts.
    setClubPosition(displaced, 3);
    setClubPosition(bench, 4);
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    EXPECT_EQ(sheet.sets[0].style, (TeamStyle{1, 0, 4, 3, 2}));
    EXPECT_EQ(sheet.sets[0].slots[3].player, bench) << "his preferred place is in the refit mask of place 3";
    EXPECT_EQ(sheet.sets[0].slots[5].player, displaced) << "from place 1 he reaches place 5 on the second pass";
}

// The other formations are played by the first one's players, with its keeper in goal.
// Kept: a formation that has no keeper's place keeps him where the fill put him. Swapped into the unused place, he
// would leave that formation a man short.
TEST_F(TeamSheetsOnTheDatabase, TheOtherFormationsPutTheFirstOnesKeeperInGoal) {
    KDDB_clearstats();
    // The second shape has no keeper but still eleven places, so all eleven players of the first
    // are needed and the keeper must play outfield.
    storeKingsmereShapes({kKingsmereShape, TeamStyle{0, 1, 4, 4, 2}, TeamStyle{1, 0, 3, 4, 3}});
    const KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
    const PlayerId keeper = sheet.sets[0].slots[0].player;
    ASSERT_NE(keeper, kNoPlayerId);
    const std::vector<PlayerId> firstSet = playersOf(sheet.sets[0]);
    ASSERT_EQ(firstSet.size(), 11U);
    EXPECT_EQ(sheet.sets[2].slots[0].player, keeper);
    const TacticSet& keeperless = sheet.sets[1];
    // Place 0 is unused here and must stay empty. The next check then finds the keeper among the
    // other places.
    EXPECT_EQ(keeperless.slots[0].player, kNoPlayerId);
    EXPECT_EQ(playersOf(keeperless), firstSet);
}

TEST_F(TeamSheetsOnTheDatabase, ChecksClampOnlyTheChosenFormation) {
    KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    sheet.currentSet = 1;
    sheet.spareFlag = 2;
    sheet.spareSettings = {4, 5, 9, 4};
    // The same damage goes into the chosen formation and into one that is not chosen, so the
    // comparison shows how far the check reaches.
    for (int f : {0, 1}) {
        sheet.sets[f].formation = 7;
        sheet.sets[f].style.midfieldShape = 3;
        sheet.sets[f].style.attackShape = 2;
        // Offsets run from -32 to 31, the range that six bits hold once 32 is added. Place 0 lies
        // well outside it and place 16 by just one at each end.
        sheet.sets[f].slots[0].x = 40;
        sheet.sets[f].slots[0].y = -40;
        sheet.sets[f].slots[16].x = -33;
        sheet.sets[f].slots[16].y = 32;
    }
    EXPECT_TRUE(KDDB_checkteamsheet(sheet, kEntryOneClub));
    EXPECT_EQ(sheet.spareFlag, 1);
    EXPECT_EQ(sheet.spareSettings, (std::array<uint8_t, 4>{3, 3, 3, 3}));
    EXPECT_EQ(sheet.sets[1].formation, 4);
    EXPECT_EQ(sheet.sets[1].style.midfieldShape, 1);
    EXPECT_EQ(sheet.sets[1].style.attackShape, 1);
    EXPECT_EQ(sheet.sets[1].slots[0].x, 31);
    EXPECT_EQ(sheet.sets[1].slots[0].y, -32);
    EXPECT_EQ(sheet.sets[1].slots[16].x, -32);
    EXPECT_EQ(sheet.sets[1].slots[16].y, 31);
    EXPECT_EQ(sheet.sets[0].formation, 7) << "the first formation is not the chosen one";
    EXPECT_EQ(sheet.sets[0].slots[0].x, 40);
    EXPECT_EQ(sheet.sets[0].style.midfieldShape, 3);
    // Taken before the next check, which chooses the third formation, to show that checking it
    // does not change who is in goal.
    const PlayerId keeper = sheet.sets[2].slots[0].player;

    // A selector past the last formation is held to it; line counts beyond a line's five places are held to five,
    // and the formation is filled again to match.
    sheet.currentSet = 7;
    ASSERT_TRUE(KDDB_checkteamsheet(sheet, kEntryOneClub));
    EXPECT_EQ(sheet.currentSet, 2);
    EXPECT_EQ(sheet.sets[2].slots[0].player, keeper);
    // Seven forwards are held to five. The places were filled for one forward, so clamping the
    // count alone would leave style and slots apart; the line counts taken from the whole set must
    // agree with the style again.
    sheet.sets[1].style.forwards = 7;
    sheet.currentSet = 1;
    ASSERT_TRUE(KDDB_checkteamsheet(sheet, kEntryOneClub));
    EXPECT_EQ(sheet.sets[1].style.forwards, 5);
    EXPECT_EQ(KDDB_linecounts(sheet.sets[1]), sheet.sets[1].style);
}

TEST_F(TeamSheetsOnTheDatabase, AnUnknownTeamGetsNothingAndChangesNothing) {
    EXPECT_FALSE(KDDB_getteamsheet(kNoTeamId).has_value());
    // The number 2000 would fit the eleven bits of a team id, but no team in the data has it.
    EXPECT_FALSE(KDDB_getteamsheet(2000).has_value());
    KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    // A check that ran would pull this flag down to 1. An unchanged sheet therefore shows that
    // both calls gave up before touching anything.
    sheet.spareFlag = 5;
    const KddbTeamSheet before = sheet;
    EXPECT_FALSE(KDDB_checkteamsheet(sheet, 2000));
    EXPECT_FALSE(KDDB_putteamsheet(sheet, 2000));
    EXPECT_EQ(sheet, before);
    // The refused call has not left a new record behind either.
    EXPECT_EQ(KDDB_list(KddbListId::TeamSheets).count, 0);
}

// The stored words: W0 team id, flag (bit 25), settings 7 and 8 (26-29), the first formation's index again (30-31);
// W1 the keeper and placement fields 0 to 2; W23 and W24 the counts, switches and indexes; W24 30-31 setting 6.
TEST_F(TeamSheetsOnTheDatabase, PackingWritesEveryFieldInItsBits) {
    KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    sheet.spareFlag = 1;
    // The four entries are settings 6 to 9. The first three differ, so a mix-up between their
    // two-bit fields shows.
    sheet.spareSettings = {1, 2, 3, 3};
    sheet.sets[0].formation = 3;
    sheet.sets[1].formation = 4;
    sheet.sets[2].formation = 1;
    sheet.sets[0].style.midfieldShape = 1;
    sheet.sets[1].style.attackShape = 1;
    // Each formation has 22 placement fields, eleven x and then eleven y, each stored plus 32.
    // Field n lies in word 1 + n / 3 from bit 14 + 6 * (n % 3): field 11 is word 4, bit 26, and
    // field 44 is word 15, bit 26. Here -32 becomes 0, 31 becomes 63, 5 becomes 37 and -1 becomes
    // 31.
    sheet.sets[0].slots[0].x = -32;  // field 0
    sheet.sets[0].slots[1].x = 31;   // field 1
    sheet.sets[0].slots[0].y = 5;    // field 11: W4 bits 26-31
    sheet.sets[2].slots[0].x = -1;   // field 44: W15 bits 26-31
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kEntryOneClub));
    const KddbList& list = KDDB_list(KddbListId::TeamSheets);
    const std::optional<int> index = KDDB_listfind(list, kEntryOneClub);
    ASSERT_TRUE(index.has_value());
    const ByteSpan record = list.record(*index);
    // Twenty-eight words of four bytes, W0 to W27.
    ASSERT_EQ(record.size(), 112u);
    const uint32_t w0 = word(record, 0);
    EXPECT_EQ(bitsOf(w0, 0, 11), kEntryOneClub);
    EXPECT_EQ(bitsOf(w0, 25, 1), 1u);
    EXPECT_EQ(bitsOf(w0, 26, 2), 2u) << "setting 7";
    EXPECT_EQ(bitsOf(w0, 28, 2), 3u) << "setting 8";
    EXPECT_EQ(bitsOf(w0, 30, 2), 3u) << "the first formation's index";
    EXPECT_EQ(bitsOf(word(record, 24), 30, 2), 1u) << "setting 6";
    // Player ids take the low 14 bits of a word, and the three placement fields fill the 18 above
    // them.
    EXPECT_EQ(bitsOf(word(record, 1), 0, 14), sheet.sets[0].slots[0].player);
    EXPECT_EQ(bitsOf(word(record, 1), 14, 6), 0u);
    EXPECT_EQ(bitsOf(word(record, 1), 20, 6), 63u);
    EXPECT_EQ(bitsOf(word(record, 4), 26, 6), 37u);
    EXPECT_EQ(bitsOf(word(record, 15), 26, 6), 31u);
    EXPECT_EQ(bitsOf(word(record, 2), 0, 14), sheet.sets[0].slots[1].player) << "the second occupied place";
    EXPECT_EQ(bitsOf(word(record, 11), 0, 14), sheet.sets[0].slots[15].player) << "the eleventh occupied place";
    // The eleven players take W1 to W11, so the nine takers follow in W12 to W20.
    for (int role = 0; role < kSheetTakerCount; ++role) {
        EXPECT_EQ(bitsOf(word(record, 12 + role), 0, 14), sheet.takers[role]) << "role " << role;
    }
    const uint32_t w23 = word(record, 23);
    // Each line count has three bits, defenders lowest: 4 + 24 + 128 = 156. A formation takes 16
    // bits in all, so the second starts at bit 16 of the same word and the third at bit 0 of W24.
    EXPECT_EQ(bitsOf(w23, 0, 9), 4u | 3u << 3 | 2u << 6) << "the first formation's lines";
    EXPECT_EQ(bitsOf(w23, 9, 4), 1u | 1u << 1 | 1u << 2) << "keeper, place in front, switch a";
    EXPECT_EQ(bitsOf(w23, 13, 3), 3u);
    EXPECT_EQ(bitsOf(w23, 16, 9), 5u | 4u << 3 | 1u << 6) << "the second formation's lines";
    EXPECT_EQ(bitsOf(w23, 25, 4), 1u | 1u << 3) << "keeper and switch b";
    EXPECT_EQ(bitsOf(w23, 29, 3), 4u);
    const uint32_t w24 = word(record, 24);
    EXPECT_EQ(bitsOf(w24, 0, 9), 3u | 4u << 3 | 3u << 6);
    EXPECT_EQ(bitsOf(w24, 9, 4), 1u);
    EXPECT_EQ(bitsOf(w24, 13, 3), 1u);
    // Listed in the order of sheet.leftOut, not of the words: the ids are spread over whatever
    // room the other fields leave, the fourth in W0 beside the team id.
    const uint16_t leftOut[] = {
        static_cast<uint16_t>(bitsOf(word(record, 21), 0, 14)),
        static_cast<uint16_t>(bitsOf(word(record, 22), 0, 14)),
        static_cast<uint16_t>(bitsOf(w24, 16, 14)),
        static_cast<uint16_t>(bitsOf(w0, 11, 14)),
        static_cast<uint16_t>(bitsOf(word(record, 25), 0, 14)),
        static_cast<uint16_t>(bitsOf(word(record, 25), 14, 14)),
        static_cast<uint16_t>(bitsOf(word(record, 26), 0, 14)),
        static_cast<uint16_t>(bitsOf(word(record, 26), 14, 14)),
        static_cast<uint16_t>(bitsOf(word(record, 27), 0, 14)),
    };
    for (int i = 0; i < kMaxLeftOut; ++i) EXPECT_EQ(leftOut[i], sheet.leftOut[i]) << "left out " << i;
}

// Every field given a value of its own, so that a field written into its neighbour's bits shows.
TEST_F(TeamSheetsOnTheDatabase, PackingKeepsEveryFieldApart) {
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    sheet.spareFlag = 1;
    sheet.spareSettings = {3, 2, 3, 0};
    for (int index = 0; index < kTacticSetCount; ++index) {
        TacticSet& set = sheet.sets[index];
        set.formation = static_cast<uint8_t>(index + 2);
        // Only the second formation has the midfield flag and only the others the attack flag, so
        // exchanged bits would show in all three.
        set.style.midfieldShape = index == 1;
        set.style.attackShape = index != 1;
        int stored = 0;
        for (FormationSlot& slot : set.slots) {
            // Only occupied places are stored, so the running number must count those alone to
            // match the field order.
            if (!slot.used) continue;
            // Plus 32 this gives 11 * index + n for the nth occupied place from 0, so the 33
            // stored x values are 0 to 32 without a repeat.
            slot.x = static_cast<int8_t>(kMinSlotOffset + 11 * index + stored++);
            // The counter has already moved on here, so the first y of the first formation is 31 -
            // 0 - 1 = 30, stored as 62.
            slot.y = static_cast<int8_t>(kMaxSlotOffset - 11 * index - stored);
        }
    }
    // These ids need not be players of the club; what matters is that they are all different and
    // stay under 16384, the limit of 14 bits.
    for (int index = 0; index < kMaxLeftOut; ++index) sheet.leftOut[index] = static_cast<uint16_t>(16000 + index);
    for (int role = 0; role < kSheetTakerCount; ++role) sheet.takers[role] = static_cast<uint16_t>(15000 + role);
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));

    const uint32_t w0 = storedWord(kKingsmere, 0);
    EXPECT_EQ(bitsOf(w0, 0, 11), kKingsmere);
    EXPECT_EQ(bitsOf(w0, 11, 14), 16003u);
    EXPECT_EQ(bitsOf(w0, 25, 1), 1u);
    EXPECT_EQ(bitsOf(w0, 26, 2), 2u);
    EXPECT_EQ(bitsOf(w0, 28, 2), 3u);
    EXPECT_EQ(bitsOf(w0, 30, 2), 2u);

    // The first formation's keeper and its first two outfield places: players, then x + 32 three to a word.
    const uint32_t w1 = storedWord(kKingsmere, 1);
    EXPECT_EQ(bitsOf(w1, 0, 14), sheet.sets[0].slots[0].player);
    EXPECT_EQ(std::tuple(bitsOf(w1, 14, 6), bitsOf(w1, 20, 6), bitsOf(w1, 26, 6)), std::tuple(0u, 1u, 2u));
    // Kingsmere does not use place 1, so the second stored player is the one in place 2. The
    // record goes by occupied places, not by place numbers.
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 2), 0, 14), sheet.sets[0].slots[2].player);
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 4), 26, 6), 62u);                     // field 11: the first's first y
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 8), 20, 6), 11u);                     // field 22: the second's first x
    // The third's last y is 31 - 22 - 11 = -2, stored as 30. The unsigned subtraction wraps below
    // zero and adding 32 brings it back.
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 22), 26, 6), 31u - 22u - 11u + 32u);  // field 65: the third's last y
    for (int role = 0; role < kSheetTakerCount; ++role) {
        EXPECT_EQ(bitsOf(storedWord(kKingsmere, 12 + role), 0, 14), 15000u + role) << role;
    }
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 21), 0, 14), 16000u);
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 22), 0, 14), 16001u);

    // Kingsmere's 4-4-2: lines, keeper, the place in front, the two switches and the formation number, two to a word.
    const uint32_t w23 = storedWord(kKingsmere, 23);
    const uint32_t w24 = storedWord(kKingsmere, 24);
    // The first two formations are the low and high halves of W23, and the third is the low half
    // of W24.
    const auto setBits = [&](int index) { return index < 2 ? bitsOf(w23, 16 * index, 16) : bitsOf(w24, 0, 16); };
    const TeamStyle& second = sheet.sets[1].style;
    const TeamStyle& third = sheet.sets[2].style;
    EXPECT_EQ(setBits(0), 4u | 4u << 3 | 2u << 6 | 1u << 9 | 0u << 10 | 0u << 11 | 1u << 12 | 2u << 13);
    // Bit 10, the place in front, is left out of the sum because this formation has none; a stray
    // bit there would fail the comparison.
    EXPECT_EQ(setBits(1),
              second.defenders | second.midfielders << 3 | second.forwards << 6 | 1u << 9 | 1u << 11 | 3u << 13);
    EXPECT_EQ(setBits(2),
              third.defenders | third.midfielders << 3 | third.forwards << 6 | 1u << 9 | 1u << 12 | 4u << 13);
    EXPECT_EQ(bitsOf(w24, 16, 14), 16002u);
    EXPECT_EQ(bitsOf(w24, 30, 2), 3u);
    // Compared as a whole word: two ids fill 28 bits, and the top four must be zero.
    EXPECT_EQ(storedWord(kKingsmere, 25), 16004u | 16005u << 14);
    EXPECT_EQ(storedWord(kKingsmere, 26), 16006u | 16007u << 14);
    EXPECT_EQ(storedWord(kKingsmere, 27), 16008u);
}

TEST_F(TeamSheetsOnTheDatabase, AStoredSheetComesBackAsItWas) {
    KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    sheet.spareFlag = 1;
    sheet.spareSettings = {3, 2, 1, 3};
    // These numbers differ from the default 2, 4 and 0, so a fetch that built a new default sheet
    // would not pass.
    sheet.sets[0].formation = 1;
    sheet.sets[1].formation = 3;
    sheet.sets[2].formation = 4;
    sheet.sets[0].style.midfieldShape = 1;
    sheet.sets[2].style.attackShape = 1;
    sheet.sets[0].slots[0].x = -32;
    sheet.sets[0].slots[0].y = 31;
    sheet.sets[1].slots[4].x = 31;
    sheet.sets[1].slots[4].y = -32;
    sheet.sets[2].slots[16].x = 7;
    sheet.sets[2].slots[16].y = -7;
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kEntryOneClub));
    // The squad is still fit and the first formation has eleven places, so the fetch has no reason
    // to shrink or grow anything and the stored values can be compared directly.
    const KddbTeamSheet back = KDDB_getteamsheet(kEntryOneClub).value();
    KddbTeamSheet expected = sheet;
    expected.spareSettings[3] = 0;  // setting 9 is not stored
    EXPECT_EQ(back.spareFlag, expected.spareFlag);
    EXPECT_EQ(back.spareSettings, expected.spareSettings);
    for (int f = 0; f < kTacticSetCount; ++f) {
        EXPECT_EQ(back.sets[f].formation, expected.sets[f].formation) << f;
        EXPECT_EQ(back.sets[f].style, expected.sets[f].style) << f;
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            // Offsets of an unused place have no field in the record and cannot come back.
            if (!expected.sets[f].slots[place].used) continue;
            EXPECT_EQ(back.sets[f].slots[place].x, expected.sets[f].slots[place].x) << f << " place " << place;
            EXPECT_EQ(back.sets[f].slots[place].y, expected.sets[f].slots[place].y) << f << " place " << place;
        }
    }
    // The first formation must match in full, players included. For the other two only number,
    // style and offsets are compared.
    EXPECT_EQ(back.sets[0], expected.sets[0]);
    EXPECT_EQ(back.takers, expected.takers);
    EXPECT_EQ(back.leftOut, expected.leftOut);
}

// The two shape flags are one bit each, side by side: either may be set without the other.
TEST_F(TeamSheetsOnTheDatabase, AStoredSheetKeepsEachShapeFlagApart) {
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    // Midfield flag first, attack flag second. The first two pairs would expose exchanged bits,
    // and the third shows that both can be set together.
    const std::array<std::pair<uint8_t, uint8_t>, 3> shapes = {{{0, 1}, {1, 0}, {1, 1}}};
    for (size_t set = 0; set < shapes.size(); ++set) {
        sheet.sets[set].style.midfieldShape = shapes[set].first;
        sheet.sets[set].style.attackShape = shapes[set].second;
    }
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
    const KddbTeamSheet stored = *KDDB_getteamsheet(kKingsmere);
    for (size_t set = 0; set < shapes.size(); ++set) {
        SCOPED_TRACE(set);
        EXPECT_EQ(stored.sets[set].style.midfieldShape, shapes[set].first);
        EXPECT_EQ(stored.sets[set].style.attackShape, shapes[set].second);
    }
}

// On the pitch always; left out never; otherwise as his statistics say.
TEST_F(TeamSheetsOnTheDatabase, WhoBelongsToTheMatchSquad) {
    // This one copy serves all cases. Fetching again after the statistics change could fit the
    // side anew, and the starters would no longer be those checked.
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    const std::vector<PlayerId> starters = playersOf(sheet.sets[0]);
    std::vector<PlayerId> bench;
    const KddbTeamInfo club = team(kEntryOneClub);
    for (PlayerId player : club.players()) {
        // What remains is neither on the pitch nor left out: 21 - 11 - 5 = 5 players, enough for
        // the four bench cases below.
        if (std::ranges::binary_search(starters, player) ||
            std::ranges::find(sheet.leftOut, player) != sheet.leftOut.end()) {
            continue;
        }
        bench.push_back(player);
    }
    // The left-out case uses this entry, so it must hold a real player.
    ASSERT_NE(sheet.leftOut[0], kNoPlayerId);
    ASSERT_GE(bench.size(), 4u);
    const struct {
        const char* name;
        PlayerId player;
        KddbPlayerStats stats;
        bool usable;
    } kCases[] = {
        {"on the pitch, whatever his statistics", sheet.sets[0].slots[0].player, {.suspension = 1}, true},
        {"on the pitch though injured", sheet.sets[0].slots[1].player, {.injury = 1}, true},
        {"left out", sheet.leftOut[0], {}, false},
        {"on the bench", bench[0], {}, true},
        {"suspended", bench[1], {.suspension = 1}, false},
        {"injured", bench[2], {.injury = 1}, false},
        {"banned for good", bench[3], {.blocked = true}, false},
    };
    for (const auto& c : kCases) {
        // Only the three fields that decide availability are set; the rest of the player's
        // statistics stays as it is. The cases use different players, so none affects the next.
        KddbPlayerStats stats = KDDB_getplayerstats(c.player);
        stats.injury = c.stats.injury;
        stats.suspension = c.stats.suspension;
        stats.blocked = c.stats.blocked;
        KDDB_putplayerstats(stats, c.player);  // clean statistics remove the record, which is no failure
        EXPECT_EQ(KDDB_playerusable(c.player, sheet), c.usable) << c.name;
    }
}

// The selector is set for the call, and put back when the call fails.
TEST_F(TeamSheetsOnTheDatabase, TheChosenFormationIsSetForTheCall) {
    const std::optional<KddbTeamSheet> fetched = KDDB_teamsheetfor(kEntryOneClub, SideSize::Eleven, 2);
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(fetched->currentSet, 2);
    KddbTeamSheet sheet = *fetched;
    // Differs from the 2 passed below, so it can be told whether the selector was put back or left
    // at the requested value.
    sheet.currentSet = 1;
    EXPECT_FALSE(KDDB_storeteamsheet(sheet, 2000, 2));
    EXPECT_EQ(sheet.currentSet, 1) << "restored after the failure";
    EXPECT_TRUE(KDDB_storeteamsheet(sheet, kEntryOneClub, 2));
    // After a successful call the caller's sheet keeps the requested selector.
    EXPECT_EQ(sheet.currentSet, 2);
    EXPECT_FALSE(KDDB_teamsheetfor(2000, SideSize::Eleven, 1).has_value());
}

TEST_F(TeamSheetsOnTheDatabase, StoredSheetsAreCountedByTheirTeamsKind) {
    // Fetching a default sheet stores nothing, so both counts rise only through the calls to
    // KDDB_putteamsheet.
    EXPECT_EQ(KDDB_countclubsheets(), 0);
    EXPECT_EQ(KDDB_countnationalsheets(), 0);
    KddbTeamSheet club = KDDB_getteamsheet(kEntryOneClub).value();
    ASSERT_TRUE(KDDB_putteamsheet(club, kEntryOneClub));
    KddbTeamSheet other = KDDB_getteamsheet(kKingsmere).value();
    ASSERT_TRUE(KDDB_putteamsheet(other, kKingsmere));
    KddbTeamSheet national = KDDB_getteamsheet(kAlbriaNationalTeam).value();
    ASSERT_TRUE(KDDB_putteamsheet(national, kAlbriaNationalTeam));
    // A second store for a team must not add a record, or the club count below would be 3 instead
    // of 2.
    ASSERT_TRUE(KDDB_putteamsheet(club, kEntryOneClub)) << "the same team's record is replaced";
    EXPECT_EQ(KDDB_countclubsheets(), 2);
    EXPECT_EQ(KDDB_countnationalsheets(), 1);
}

// A small side's default sheet takes the team's own entry in all three formations; only the free-kick takers.
TEST_F(TeamSheetsOnTheDatabase, ASmallSidesDefaultSheet) {
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub, SideSize::Five).value();
    for (int f = 0; f < kTacticSetCount; ++f) {
        // The eleven-a-side default gives the second and third formations shapes of their own;
        // here all three take the club's, while the formation numbers below stay 2, 4 and 0.
        EXPECT_EQ(sheet.sets[f].style, (TeamStyle{1, 1, 4, 3, 2})) << "formation " << f + 1;
    }
    EXPECT_EQ(sheet.sets[0].formation, 2);
    EXPECT_EQ(sheet.sets[1].formation, 4);
    EXPECT_EQ(sheet.sets[2].formation, 0);
    // Roles 2 and 3 are the free-kick takers. The other seven, which the eleven-a-side default
    // fills as well, stay empty.
    for (int role : {0, 1, 4, 5, 6, 7, 8}) EXPECT_EQ(sheet.takers[role], kNoPlayerId) << "role " << role;
    EXPECT_NE(sheet.takers[2], kNoPlayerId);
    EXPECT_NE(sheet.takers[3], kNoPlayerId);
}
