/*
 * Checks how a team sheet is shaped, staffed and stored: which places a style occupies, which line
 * shrinks or grows, who takes the set pieces, who is left out, and which bits of the record hold
 * each value. The first tests build sheets and squads by hand and call one step at a time. The
 * FootballData tests go through the database instead: they put a sheet or player stats there, then
 * fetch the sheet again or read its stored words. Their order matters, since a fetched sheet
 * depends on the stats put before it.
 */
#include <gmock/gmock.h>

#include "game/data/database/line_up.h"
#include "game/data/database/team_sheets.h"
#include "tests/game/data/football_data_test.h"

namespace {

constexpr PlayerId kFirstId = 100;  // the player of place n is kFirstId + n

// Every place in use, each with its own player.
KddbTeamSheet fullSheet() {
    // Only the first set is filled; its counts add up to 1 + 1 + 5 + 5 + 5 = 17, one for each
    // place, so style and places agree.
    KddbTeamSheet sheet;
    TacticSet& set = sheet.sets[0];
    set.style = {1, 1, 5, 5, 5};
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        set.slots[place] = {.used = true, .player = static_cast<uint16_t>(kFirstId + place)};
    }
    return sheet;
}

// Everybody fit, with power and accuracy 1, but for the given places.
struct Kicker {
    int place;
    uint8_t power;
    uint8_t accuracy;
    bool injured = false;
};

std::vector<LineUpCandidate> squadWith(std::initializer_list<Kicker> kickers) {
    std::vector<LineUpCandidate> squad;
    // Candidate n is the player of place n; the lookup by kicker.place below depends on that
    // order.
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        squad.push_back(
            {.id = static_cast<PlayerId>(kFirstId + place), .shotPower = 1, .shotAccuracy = 1, .available = true});
    }
    for (const Kicker& kicker : kickers) {
        LineUpCandidate& candidate = squad[kicker.place];
        candidate.shotPower = kicker.power;
        candidate.shotAccuracy = kicker.accuracy;
        candidate.injured = kicker.injured;
        candidate.available = !kicker.injured;
    }
    return squad;
}

// Only the given places have fit players.
std::vector<LineUpCandidate> squadFitOnly(std::initializer_list<int> places) {
    std::vector<LineUpCandidate> squad = squadWith({});
    for (LineUpCandidate& candidate : squad) {
        const bool fit = std::ranges::find(places, candidate.id - kFirstId) != places.end();
        candidate.injured = !fit;
        candidate.available = fit;
    }
    return squad;
}

constexpr uint16_t at(int place) {
    return static_cast<uint16_t>(kFirstId + place);
}

}  // namespace

// A line of n fills, from its first place, when n > 3, n > 1, n is odd, n > 1, n > 3.
TEST(AutomaticLineUp, ALinesCountOccupiesItsPlacesFromTheCentre) {
    constexpr std::array<std::array<bool, kPlacesPerLine>, kPlacesPerLine + 1> kLines = {{
        {0, 0, 0, 0, 0},
        {0, 0, 1, 0, 0},
        {0, 1, 0, 1, 0},
        {0, 1, 1, 1, 0},
        {1, 1, 0, 1, 1},
        {1, 1, 1, 1, 1},
    }};
    for (uint8_t count = 0; count <= kPlacesPerLine; ++count) {
        for (const int line : {0, 1, 2}) {
            TacticSet set;
            set.style = {1, 0, line == 0 ? count : uint8_t{0}, line == 1 ? count : uint8_t{0},
                         line == 2 ? count : uint8_t{0}};
            // The middle place of the line gets a player before the places are occupied: 9 must
            // survive the counts 1, 3 and 5 and be cleared to 0 by 0, 2 and 4.
            set.slots[kFirstDefencePlace + kPlacesPerLine * line + 2].player = 9;
            EXPECT_EQ(KDDB_occupyplaces(set), 1 + count);
            EXPECT_TRUE(set.slots[kGoalkeeperPlace].used);
            EXPECT_FALSE(set.slots[kSweeperPlace].used);
            for (int place = 0; place < kPlacesPerLine; ++place) {
                const FormationSlot& slot = set.slots[kFirstDefencePlace + kPlacesPerLine * line + place];
                EXPECT_EQ(slot.used, kLines[count][place]) << int{count} << " in line " << line << ", place " << place;
            }
            // A place that falls out of use loses its player.
            EXPECT_EQ(set.slots[kFirstDefencePlace + kPlacesPerLine * line + 2].player, count % 2 == 1 ? 9 : 0);
            EXPECT_EQ(KDDB_linecounts(set), set.style);
        }
    }
}

// The goalkeeper's place and the sweeper's are counted each on its own, whichever of them is in use.
TEST(AutomaticLineUp, TheKeeperAndTheSweeperAreCountedApart) {
    struct Case {
        uint8_t goalkeeper, sweeper;
    };
    const Case kCases[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "keeper " << int{c.goalkeeper} << ", sweeper " << int{c.sweeper});
        TacticSet set;
        set.style = {c.goalkeeper, c.sweeper, 4, 4, 2};
        EXPECT_EQ(KDDB_occupyplaces(set), c.goalkeeper + c.sweeper + 10);
        EXPECT_EQ(set.slots[kGoalkeeperPlace].used, c.goalkeeper == 1);
        EXPECT_EQ(set.slots[kSweeperPlace].used, c.sweeper == 1);
        EXPECT_EQ(KDDB_linecounts(set), set.style);
    }
}

TEST(AutomaticLineUp, ASideShrinksFromTheSweeperAndTheFrontAndGrowsToItsUsualShape) {
    // Taken together the rows give the order of loss: the sweeper, forwards down to one,
    // midfielders down to one, defenders down to two, the last forward, the last midfielder, then
    // a defender; the goalkeeper goes last of all.
    const struct {
        TeamStyle style;
        TeamStyle reduced;  // all zero when nothing can be taken
    } kReduce[] = {
        {{1, 1, 4, 4, 2}, {1, 0, 4, 4, 2}}, {{1, 0, 4, 4, 2}, {1, 0, 4, 4, 1}}, {{1, 0, 4, 4, 1}, {1, 0, 4, 3, 1}},
        {{1, 0, 4, 2, 1}, {1, 0, 4, 1, 1}}, {{1, 0, 4, 1, 1}, {1, 0, 3, 1, 1}}, {{1, 0, 3, 1, 1}, {1, 0, 2, 1, 1}},
        {{1, 0, 2, 1, 1}, {1, 0, 2, 1, 0}}, {{1, 0, 2, 1, 0}, {1, 0, 2, 0, 0}}, {{1, 0, 2, 0, 0}, {1, 0, 1, 0, 0}},
        {{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : kReduce) {
        TeamStyle style = c.style;
        // The result points into the local copy, so lowering it changes style itself; for a side
        // of no players it is null.
        uint8_t* line = KDDB_linetoreduce(style);
        ASSERT_EQ(line == nullptr, c.style.players() == 0);
        if (line) --*line;
        EXPECT_EQ(style, c.reduced) << c.style.players();
    }

    const TeamStyle usual = {1, 1, 4, 3, 2};
    // A line grows only when it is below its usual count: 5-5-2 has more defenders and midfielders
    // than usual and stays as it is, while an empty side gets its goalkeeper first.
    const struct {
        TeamStyle style;
        TeamStyle grown;  // the same when nothing is below the usual shape
    } kAdd[] = {
        {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, {{1, 0, 4, 3, 2}, {1, 1, 4, 3, 2}}, {{1, 1, 3, 3, 2}, {1, 1, 4, 3, 2}},
        {{1, 1, 4, 2, 2}, {1, 1, 4, 3, 2}}, {{1, 1, 4, 3, 1}, {1, 1, 4, 3, 2}}, {{1, 1, 5, 5, 2}, {1, 1, 5, 5, 2}},
    };
    for (const auto& c : kAdd) {
        TeamStyle style = c.style;
        if (uint8_t* line = KDDB_linetoadd(style, usual)) ++*line;
        EXPECT_EQ(style, c.grown) << c.style.players();
    }
}

TEST(AutomaticLineUp, TakersAreChosenByPlaceOrderAndWeightedSkill) {
    using Takers = std::array<uint16_t, kSheetTakerCount>;
    // Place 9 kicks hardest, place 12 most accurately, and place 4 both; the keeper's skill never counts.
    const std::initializer_list<Kicker> kickers = {{9, 15, 5}, {12, 5, 15}, {4, 10, 10}, {0, 15, 15}};
    // The first two takers are for the left and right corners, and the last five are five
    // different players. Places 9, 12 and 4 each have skills adding up to 20, so the weights
    // decide: the third taker is 9, the powerful one, while the fourth and fifth are 12, the
    // accurate one. Then come 4 and 9, and after them the players of equal skill by place, 1 and
    // 2.
    const struct {
        const char* name;
        std::vector<LineUpCandidate> squad;
        Takers before;
        SideSize size;
        Takers after;
    } kCases[] = {
        {"all chosen",
         squadWith(kickers),
         {},
         SideSize::Eleven,
         {at(11), at(7), at(9), at(12), at(12), at(4), at(9), at(1), at(2)}},
        {"equal skills",
         squadWith({}),
         {},
         SideSize::Eleven,
         {at(11), at(7), at(1), at(1), at(1), at(2), at(3), at(4), at(5)}},
        {"an injured corner taker",
         squadWith({{11, 1, 1, true}, {7, 1, 1, true}, {8, 1, 1, true}}),
         {},
         SideSize::Eleven,
         {at(10), at(9), at(1), at(1), at(1), at(2), at(3), at(4), at(5)}},
        {"every corner taker injured",
         squadWith({{0, 1, 1, true},
                    {1, 1, 1, true},
                    {2, 1, 1, true},
                    {3, 1, 1, true},
                    {4, 1, 1, true},
                    {5, 1, 1, true},
                    {6, 1, 1, true},
                    {7, 1, 1, true},
                    {8, 1, 1, true},
                    {9, 1, 1, true},
                    {10, 1, 1, true},
                    {11, 1, 1, true},
                    {12, 1, 1, true},
                    {13, 1, 1, true},
                    {14, 1, 1, true},
                    {15, 1, 1, true},
                    {16, 1, 1, true}}),
         {},
         SideSize::Eleven,
         {at(11), at(7), at(0), at(0), at(0), at(1), at(2), at(3), at(4)}},
        {"far down the corner orders",
         squadFitOnly({2}),
         {},
         SideSize::Eleven,
         {at(2), at(2), at(2), at(2), at(2), at(0), at(1), at(3), at(4)}},
        {"the left corner order takes 3 before 2, the right 2 before 3",
         squadFitOnly({2, 3}),
         {},
         SideSize::Eleven,
         {at(3), at(2), at(2), at(2), at(2), at(3), at(0), at(1), at(4)}},
        {"the left corner order takes 6 before 5, the right 5 before 6",
         squadFitOnly({5, 6}),
         {},
         SideSize::Eleven,
         {at(6), at(5), at(5), at(5), at(5), at(6), at(0), at(1), at(2)}},
        {"at the ends of the corner orders",
         squadFitOnly({14, 15}),
         {},
         SideSize::Eleven,
         {at(15), at(14), at(14), at(14), at(14), at(15), at(0), at(1), at(2)}},
        {"power and accuracy both count",
         squadWith({{9, 15, 5}, {3, 14, 14}}),
         {},
         SideSize::Eleven,
         {at(11), at(7), at(3), at(3), at(3), at(9), at(1), at(2), at(4)}},
        {"a marked keeper gives way to a fit player of no skill",
         [] {
             // The only fit player has less skill than the unfit ones, who keep 1 and 1, so
             // choosing him shows that fitness comes before skill. The unfit then fill the
             // remaining takers from place 0.
             std::vector<LineUpCandidate> squad = squadFitOnly({5});
             squad[5].shotPower = squad[5].shotAccuracy = 0;
             return squad;
         }(),
         {},
         SideSize::Eleven,
         {at(5), at(5), at(5), at(5), at(5), at(0), at(1), at(2), at(3)}},
        {"a keeper level with a fit player of no skill",
         [] {
             // Both are fit and both count as 0, the keeper because his skill is ignored, so the
             // earlier place, 0, wins. The corners still go to 1, since both corner orders end
             // with the keeper.
             std::vector<LineUpCandidate> squad = squadFitOnly({0, 1});
             squad[1].shotPower = squad[1].shotAccuracy = 0;
             return squad;
         }(),
         {},
         SideSize::Eleven,
         {at(1), at(1), at(0), at(0), at(0), at(1), at(2), at(3), at(4)}},
        {"a penalty taker kept",
         squadWith(kickers),
         {0, 0, 0, 0, 0, 0, at(12), 0, 0},
         SideSize::Eleven,
         {at(11), at(7), at(9), at(4), at(4), at(9), at(12), at(1), at(2)}},
        {"takers who are gone or injured replaced",
         squadWith({{9, 15, 5}, {12, 5, 15}, {4, 10, 10, true}}),
         {at(4), 999, at(12), 0, at(4), 0, 0, 0, 0},
         SideSize::Eleven,
         {at(11), at(7), at(12), at(12), at(12), at(9), at(1), at(2), at(3)}},
        {"a small side", squadWith(kickers), {}, SideSize::Five, {0, 0, at(9), at(12), 0, 0, 0, 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KddbTeamSheet sheet = fullSheet();
        // A taker set beforehand stays while he is in the squad and fit: 12 keeps the third role
        // although 9 kicks harder, but 999, who is not in the squad, and the injured 4 are
        // replaced. A kept penalty taker is not chosen twice, so with 12 kept as seventh the fifth
        // and sixth are 4 and 9.
        sheet.takers = c.before;
        KDDB_assignroles(sheet, c.squad, c.size);
        EXPECT_THAT(sheet.takers, testing::ElementsAreArray(c.after));
    }
}

// The corner takers come from the places in their orders: with fit players in only two places that follow each other
// in an order, the earlier of the two takes that corner.
TEST(AutomaticLineUp, EachCornerOrderTakesItsPlacesInTurn) {
    constexpr int kLeftCorner = 0;
    constexpr int kRightCorner = 1;
    constexpr std::array<int, kFormationPlaceCount> kLeftOrder = {11, 10, 9,  8,  7,  6,  5,  4, 1,
                                                                  3,  2,  16, 15, 14, 13, 12, 0};
    constexpr std::array<int, kFormationPlaceCount> kRightOrder = {7, 8, 9,  10, 11, 2,  3,  4, 1,
                                                                   5, 6, 12, 13, 14, 15, 16, 0};
    for (const auto& [role, order] : {std::pair{kLeftCorner, kLeftOrder}, std::pair{kRightCorner, kRightOrder}}) {
        // Tries each pair of neighbours, 16 for each order. Only those two are fit, so no earlier
        // place can hide a wrong order: for the left corner 4 and 1 must give 4, and the last
        // pair, 12 and 0, gives 12.
        for (size_t next = 1; next < order.size(); ++next) {
            const int first = order[next - 1];
            const int second = order[next];
            SCOPED_TRACE(testing::Message() << (role == kLeftCorner ? "left" : "right") << " corner, places " << first
                                            << " and " << second);
            KddbTeamSheet sheet = fullSheet();
            KDDB_assignroles(sheet, squadFitOnly({first, second}), SideSize::Eleven);
            EXPECT_EQ(sheet.takers[role], at(first));
        }
    }
}

TEST(AutomaticLineUp, ThoseLeftOutAreTheUnfitFirstThenTheWeakestAndTheStoredOnesStay) {
    // 1 and 2 play; 4 and 8 cannot.
    std::vector<LineUpCandidate> squad;
    // Id, grade and availability. The grades set the two rules against each other: 4 cannot play
    // but has 70, while 5 and 6 can play and have 10, so 4 is left out before them.
    constexpr std::tuple<PlayerId, uint8_t, bool> kPlayers[] = {{1, 80, true},  {2, 80, true}, {3, 50, true},
                                                                {4, 70, false}, {5, 10, true}, {6, 10, true},
                                                                {7, 90, true},  {8, 20, false}};
    for (const auto& [id, grade, available] : kPlayers)
        squad.push_back({.id = id, .grade = grade, .available = available});
    using LeftOut = std::array<uint16_t, kMaxLeftOut>;
    // In the first case 99 is not in the squad, 1 plays and the second 7 is a repeat, so only one
    // 7 is kept. Then come the unfit 4 and 8 and the weakest fit player, 5, level with 6 but
    // earlier in the squad. Stored players beyond the number wanted are dropped from the front:
    // {3, 5, 6, 7} held to 2 leaves {6, 7}.
    const struct {
        const char* name;
        LeftOut stored;
        int wanted;
        LeftOut leftOut;
    } kCases[] = {
        {"added after those kept", {7, 99, 1, 7}, 4, {7, 4, 8, 5}},
        {"only as many as wanted", {7}, 2, {7, 4}},
        {"none", {7, 4}, 0, {}},
        {"the whole bench at the most", {}, 20, {4, 8, 5, 6, 3, 7}},
        {"the first brought back", {3, 5, 6, 7}, 2, {6, 7}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KddbTeamSheet sheet;
        sheet.sets[0].slots[0] = {.used = true, .player = 1};
        sheet.sets[0].slots[4] = {.used = true, .player = 2};
        sheet.leftOut = c.stored;
        KDDB_picksubstitutes(sheet, squad, c.wanted);
        EXPECT_THAT(sheet.leftOut, testing::ElementsAreArray(c.leftOut));
    }
}

namespace {

// Reads one 32-bit word of the team's stored record. The team must have a record already: value()
// throws when the lookup finds none.
uint32_t storedWord(TeamId id, int word) {
    const KddbList& sheets = KDDB_list(KddbListId::TeamSheets);
    ByteReader in(sheets.record(KDDB_listfind(sheets, id).value()));
    in.skip(4 * static_cast<size_t>(word));
    return in.u32();
}

// Player ids take 14 bits, so 16383 is the largest that fits.
constexpr uint32_t kPlayerBits = 0x3fff;

// With nobody hurt before, first is the number of players left fit. It must not exceed the size of
// the club's list, or subspan is out of bounds.
void injureFrom(const KddbTeamInfo& club, size_t first) {
    for (const PlayerId player : club.players().subspan(first)) {
        KddbPlayerStats stats{.injury = 1};
        KDDB_putplayerstats(stats, player);
    }
}

}  // namespace

// Kingsmere plays its usual 4-4-2 without a sweeper.
TEST_F(FootballData, ATeamWithoutASheetGetsItsUsualShapeAndTheTwoSpareSets) {
    const KddbTeamInfo club = team(kKingsmere);
    ASSERT_EQ(club.formation, 5);
    for (const SideSize size : {SideSize::Eleven, SideSize::Five}) {
        const KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere, size);
        // At eleven the spare sets are 5-4-1 and 3-4-3; at five all three sets repeat the usual
        // 4-4-2, and no penalty taker is named.
        const bool eleven = size == SideSize::Eleven;
        const std::array<TeamStyle, kTacticSetCount> styles = {
            TeamStyle{1, 0, 4, 4, 2}, eleven ? TeamStyle{1, 0, 5, 4, 1} : TeamStyle{1, 0, 4, 4, 2},
            eleven ? TeamStyle{1, 0, 3, 4, 3} : TeamStyle{1, 0, 4, 4, 2}};
        for (int index = 0; index < kTacticSetCount; ++index) {
            EXPECT_EQ(sheet.sets[index].style, styles[index]) << index;
            EXPECT_EQ(sheet.sets[index].formation, (std::array{2, 4, 0})[index]) << index;
        }
        EXPECT_EQ(sheet.takers[kFirstPenaltyTaker] != kNoPlayerId, eleven);
        EXPECT_EQ(sheet.currentSet, 0);
    }
}

// With nine fit players a side gives up its sweeper first and then a forward, in every set; with all fit again it
// grows back to its usual shape, midfield first.
TEST_F(FootballData, AStoredSheetShrinksFromItsSweeperAndGrowsBackToItsUsualShape) {
    const KddbTeamInfo club = team(kKingsmere);
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    for (TacticSet& set : sheet.sets) {
        set.style = {1, 1, 4, 3, 2};
        // The places have to be filled again to match the new style before the sheet is stored, as
        // setting the style alone does not mark them used.
        KDDB_occupyplaces(set);
    }
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
    // Nine stay fit and the style has 1 + 1 + 4 + 3 + 2 = 11: the sweeper goes, then one forward,
    // leaving 1 + 4 + 3 + 1 = 9.
    injureFrom(club, 9);
    // Fetched again because fetching is what fits the stored shape to the players who are fit at
    // that moment.
    sheet = *KDDB_getteamsheet(kKingsmere);
    EXPECT_EQ(sheet.players, 9);
    for (const TacticSet& set : sheet.sets) EXPECT_EQ(set.style, (TeamStyle{1, 0, 4, 3, 1}));

    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
    // Clearing the stats makes everybody fit, so the next call leaves ten: one more than the
    // stored nine, and the midfield goes from 3 to its usual 4 while the forwards stay at 1.
    KDDB_clearstats();
    injureFrom(club, 10);
    EXPECT_EQ(KDDB_getteamsheet(kKingsmere)->sets[0].style, (TeamStyle{1, 0, 4, 4, 1}));
    KDDB_clearstats();
    sheet = *KDDB_getteamsheet(kKingsmere);
    EXPECT_EQ(sheet.players, 11);
    // The sweeper does not come back, since the usual shape has none; the eleventh player is the
    // second forward.
    for (const TacticSet& set : sheet.sets) EXPECT_EQ(set.style, (TeamStyle{1, 0, 4, 4, 2}));
}

TEST_F(FootballData, ASheetSaysWhoBelongsToTheMatchSquad) {
    const KddbTeamInfo club = team(kKingsmere);
    const KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    // Those neither in the first set nor left out. Four are needed, one for each bench case, so
    // that the stats put for one case do not touch another.
    std::vector<PlayerId> bench;
    for (const PlayerId player : club.players()) {
        if (!placeOfPlayer(sheet.sets[0], player) && !KDDB_findid(player, sheet.leftOut)) bench.push_back(player);
    }
    ASSERT_GE(bench.size(), 4u);
    // A place on the pitch counts before the stats: that player is usable even when injured, while
    // the same injury rules out one on the bench. A player left out is not usable though fit.
    const struct {
        const char* name;
        PlayerId player;
        KddbPlayerStats stats;
        bool usable;
    } kCases[] = {
        {"on the pitch", sheet.sets[0].slots[0].player, {.injury = 1}, true},
        {"left out", sheet.leftOut[0], {}, false},
        {"on the bench", bench[0], {}, true},
        {"injured", bench[1], {.injury = 1}, false},
        {"banned", bench[2], {.suspension = 1}, false},
        {"banned for good", bench[3], {.blocked = true}, false},
    };
    for (const auto& c : kCases) {
        KddbPlayerStats stats = c.stats;
        KDDB_putplayerstats(stats, c.player);
        EXPECT_EQ(KDDB_playerusable(c.player, sheet), c.usable) << c.name;
    }
}

TEST_F(FootballData, CheckingASheetHoldsTheChosenSetToItsRanges) {
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    const KddbTeamSheet fetched = sheet;
    sheet.spareFlag = 2;
    sheet.spareSettings = {4, 5, 3, 9};
    for (TacticSet& set : sheet.sets) {
        set.formation = 5;
        set.style.midfieldShape = set.style.attackShape = 2;
        set.slots[0].x = -33;
        set.slots[0].y = 32;
    }
    // 7 is held to 2, the last set, and it is that set which is then checked; the first keeps its
    // formation of 5.
    sheet.currentSet = 7;
    ASSERT_TRUE(KDDB_checkteamsheet(sheet, kKingsmere));
    EXPECT_EQ(sheet.currentSet, 2);
    EXPECT_EQ(sheet.spareFlag, 1);
    EXPECT_THAT(sheet.spareSettings, testing::ElementsAre(3, 3, 3, 3));
    const TacticSet& checked = sheet.sets[2];
    EXPECT_EQ(std::tuple(checked.formation, checked.style.midfieldShape, checked.style.attackShape),
              std::tuple(4, 1, 1));
    // Offsets run from -32 to 31, so -33 and 32 each miss by one; those 64 values are what six
    // stored bits can hold.
    EXPECT_EQ(std::tuple(checked.slots[0].x, checked.slots[0].y), std::tuple(-32, 31));
    EXPECT_EQ(sheet.sets[0].formation, 5);
    EXPECT_EQ(sheet.sets[2].slots[0].player, fetched.sets[2].slots[0].player);

    // Line counts beyond a line's five places are held to five, and the set is filled again to match.
    sheet.sets[1].style.forwards = 7;
    sheet.currentSet = 1;
    ASSERT_TRUE(KDDB_checkteamsheet(sheet, kKingsmere));
    EXPECT_EQ(sheet.sets[1].style.forwards, 5);
    EXPECT_EQ(KDDB_linecounts(sheet.sets[1]), sheet.sets[1].style);
    EXPECT_FALSE(KDDB_checkteamsheet(sheet, 999));

    EXPECT_EQ(KDDB_teamsheetfor(kKingsmere, SideSize::Eleven, 2)->currentSet, 2);
    EXPECT_EQ(KDDB_teamsheetfor(999, SideSize::Eleven, 2), std::nullopt);
    // Set to something other than the 2 asked for, so that the refused store can be seen to leave
    // it and the accepted one to change it in the caller's sheet.
    sheet.currentSet = 1;
    EXPECT_FALSE(KDDB_storeteamsheet(sheet, 999, 2));
    EXPECT_EQ(sheet.currentSet, 1);
    EXPECT_TRUE(KDDB_storeteamsheet(sheet, kKingsmere, 2));
    EXPECT_EQ(sheet.currentSet, 2);
}

TEST_F(FootballData, ASheetIsStoredInItsWordsBitForBit) {
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    sheet.spareFlag = 1;
    sheet.spareSettings = {3, 2, 3, 0};
    for (int index = 0; index < kTacticSetCount; ++index) {
        TacticSet& set = sheet.sets[index];
        set.formation = static_cast<uint8_t>(index + 2);
        set.style.midfieldShape = index == 1;
        set.style.attackShape = index != 1;
        int stored = 0;
        for (FormationSlot& slot : set.slots) {
            // Only used places have offsets in the record, eleven for each set here, so stored
            // counts those and not the places.
            if (!slot.used) continue;
            // The count goes up in this line, so y below already sees the new one: in the first
            // set the first place gets x = -32 and y = 31 - 0 - 1 = 30. Swapping the two lines
            // would change the expected words.
            slot.x = static_cast<int8_t>(kMinSlotOffset + 11 * index + stored++);
            slot.y = static_cast<int8_t>(kMaxSlotOffset - 11 * index - stored);
        }
    }
    for (int index = 0; index < kMaxLeftOut; ++index) sheet.leftOut[index] = static_cast<uint16_t>(16000 + index);
    for (int role = 0; role < kSheetTakerCount; ++role) sheet.takers[role] = static_cast<uint16_t>(15000 + role);
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));

    // Shifts first, then masks: field(w0, 11, 14) drops the 11 bits of the team's id and keeps the
    // next 14. The count has to stay below 32, as a shift by the full width is undefined.
    const auto field = [](uint32_t word, int first, int count) { return word >> first & ((1u << count) - 1); };
    const uint32_t w0 = storedWord(kKingsmere, 0);
    EXPECT_EQ(field(w0, 0, 11), kKingsmere);
    EXPECT_EQ(field(w0, 11, 14), 16003u);
    EXPECT_EQ(field(w0, 25, 1), 1u);
    EXPECT_EQ(field(w0, 26, 2), 2u);
    EXPECT_EQ(field(w0, 28, 2), 3u);
    EXPECT_EQ(field(w0, 30, 2), 2u);

    // The first set's goalkeeper and its first two outfield places: players, then x + 32 three to a word.
    const uint32_t w1 = storedWord(kKingsmere, 1);
    EXPECT_EQ(w1 & kPlayerBits, sheet.sets[0].slots[0].player);
    EXPECT_EQ(std::tuple(field(w1, 14, 6), field(w1, 20, 6), field(w1, 26, 6)), std::tuple(0u, 1u, 2u));
    // Place 1, the sweeper's, is unused in the 4-4-2, so the second stored player is that of place
    // 2.
    EXPECT_EQ(storedWord(kKingsmere, 2) & kPlayerBits, sheet.sets[0].slots[2].player);
    // Field n lies in word 1 + n / 3, from bit 14 + 6 x (n % 3): field 11 is in word 4 at bit 26,
    // field 22 in word 8 at bit 20. Each set has 11 fields for x and then 11 for y, so the 66
    // fields end in word 22.
    EXPECT_EQ(field(storedWord(kKingsmere, 4), 26, 6), 62u);                     // field 11: the first set's first y
    EXPECT_EQ(field(storedWord(kKingsmere, 8), 20, 6), 11u);                     // field 22: the second set's first x
    EXPECT_EQ(field(storedWord(kKingsmere, 22), 26, 6), 31u - 22u - 11u + 32u);  // field 65: the third set's last y
    // The first set's eleven players come before the takers, in words 1 to 11, which is why role 0
    // is in word 12.
    for (int role = 0; role < kSheetTakerCount; ++role) {
        EXPECT_EQ(storedWord(kKingsmere, 12 + role) & kPlayerBits, 15000u + role) << role;
    }
    EXPECT_EQ(storedWord(kKingsmere, 21) & kPlayerBits, 16000u);
    EXPECT_EQ(storedWord(kKingsmere, 22) & kPlayerBits, 16001u);

    // Kingsmere's 4-4-2: lines, goalkeeper, sweeper, the two switches and the formation number, two sets to a word.
    const uint32_t w23 = storedWord(kKingsmere, 23);
    const uint32_t w24 = storedWord(kKingsmere, 24);
    // A set takes 16 bits: three counts of 3 bits, four single bits and a formation number of 3.
    // The first set has the low half of word 23, the second its high half and the third the low
    // half of word 24.
    const auto setBits = [&](int index) { return index < 2 ? field(w23, 16 * index, 16) : field(w24, 0, 16); };
    const TeamStyle& second = sheet.sets[1].style;
    const TeamStyle& third = sheet.sets[2].style;
    EXPECT_EQ(setBits(0), 4u | 4u << 3 | 2u << 6 | 1u << 9 | 0u << 10 | 0u << 11 | 1u << 12 | 2u << 13);
    EXPECT_EQ(setBits(1),
              second.defenders | second.midfielders << 3 | second.forwards << 6 | 1u << 9 | 1u << 11 | 3u << 13);
    EXPECT_EQ(setBits(2),
              third.defenders | third.midfielders << 3 | third.forwards << 6 | 1u << 9 | 1u << 12 | 4u << 13);
    EXPECT_EQ(field(w24, 16, 14), 16002u);
    EXPECT_EQ(field(w24, 30, 2), 3u);
    // Compared whole, so the four bits above the two ids have to be 0 as well.
    EXPECT_EQ(storedWord(kKingsmere, 25), 16004u | 16005u << 14);
    EXPECT_EQ(storedWord(kKingsmere, 26), 16006u | 16007u << 14);
    EXPECT_EQ(storedWord(kKingsmere, 27), 16008u);
}
