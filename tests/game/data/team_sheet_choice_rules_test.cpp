// How a team sheet chooses by itself: which places a line occupies, which count gives up or gains a player, who fills
// an empty place, who takes the kicks and who is left out of the match squad; and, on the database, how a stored sheet
// is fetched again for the squad as it is now.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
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

TacticSet setOf(TeamStyle style) {
    TacticSet set;
    set.style = style;
    KDDB_occupyplaces(set);
    return set;
}

std::vector<int> usedPlaces(const TacticSet& set) {
    std::vector<int> out;
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        if (set.slots[place].used) out.push_back(place);
    }
    return out;
}

// Players by place, for the occupied places only; 0 for an empty one.
std::map<int, PlayerId> playersByPlace(const TacticSet& set) {
    std::map<int, PlayerId> out;
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        if (set.slots[place].used) out[place] = set.slots[place].player;
    }
    return out;
}

struct Candidate {
    PlayerId id;
    uint8_t grade;
    uint8_t preferred;
    std::optional<uint8_t> former = std::nullopt;
    bool regular = false;
    bool available = true;
    bool injured = false;
};

std::vector<LineUpCandidate> squadOf(std::initializer_list<Candidate> list) {
    std::vector<LineUpCandidate> out;
    for (const Candidate& c : list) {
        LineUpCandidate candidate;
        candidate.id = c.id;
        candidate.grade = c.grade;
        candidate.preferredPlace = c.preferred;
        candidate.formerPlace = c.former;
        candidate.regular = c.regular;
        candidate.available = c.available;
        candidate.injured = c.injured;
        out.push_back(candidate);
    }
    return out;
}

}  // namespace

// A line of n players occupies its five places when n > 3, n > 1, n is odd, n > 1, n > 3.
TEST(FormationPlaces, ALineOccupiesItsPlacesByItsCount) {
    const std::vector<int> offsets[6] = {{}, {2}, {1, 3}, {1, 2, 3}, {0, 1, 3, 4}, {0, 1, 2, 3, 4}};
    for (uint8_t n = 0; n <= 5; ++n) {
        struct Line {
            const char* name;
            TeamStyle style;
            int first;
        } lines[] = {
            {"defence", {0, 0, n, 0, 0}, 2},
            {"midfield", {0, 0, 0, n, 0}, 7},
            {"attack", {0, 0, 0, 0, n}, 12},
        };
        for (const Line& line : lines) {
            TacticSet set;
            set.style = line.style;
            set.slots[line.first + 2].player = 9;
            EXPECT_EQ(KDDB_occupyplaces(set), n) << line.name << " of " << int{n};
            std::vector<int> expected;
            for (int offset : offsets[n]) expected.push_back(line.first + offset);
            EXPECT_EQ(usedPlaces(set), expected) << line.name << " of " << int{n};
            EXPECT_EQ(set.slots[line.first + 2].player, n % 2 == 1 ? 9 : 0)
                << line.name << " of " << int{n} << ": a place that falls out of use loses its player";
            EXPECT_EQ(KDDB_linecounts(set), set.style) << line.name << " of " << int{n};
        }
    }
}

TEST(FormationPlaces, TheKeeperAndThePlaceInFrontOfHimFollowTheirSwitches) {
    EXPECT_EQ(usedPlaces(setOf({1, 0, 0, 0, 0})), std::vector<int>{0});
    EXPECT_EQ(usedPlaces(setOf({0, 1, 0, 0, 0})), std::vector<int>{1});
    EXPECT_EQ(usedPlaces(setOf({1, 1, 4, 4, 1})), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 14}));
    TacticSet shrunk = setOf({1, 1, 4, 4, 1});
    shrunk.style = {1, 0, 2, 0, 0};
    EXPECT_EQ(KDDB_occupyplaces(shrunk), 3);
    EXPECT_EQ(usedPlaces(shrunk), (std::vector<int>{0, 3, 5}));
    // Each switch is counted on its own beside full lines, and the counts read back as they were set.
    for (const auto& [keeper, front] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}, std::pair{0, 0}}) {
        TacticSet set;
        set.style = {static_cast<uint8_t>(keeper), static_cast<uint8_t>(front), 4, 4, 2};
        EXPECT_EQ(KDDB_occupyplaces(set), keeper + front + 10) << keeper << " " << front;
        EXPECT_EQ(set.slots[0].used, keeper == 1) << keeper << " " << front;
        EXPECT_EQ(set.slots[1].used, front == 1) << keeper << " " << front;
        EXPECT_EQ(KDDB_linecounts(set), set.style) << keeper << " " << front;
    }
}

namespace {

// The five counts of a style, and none.
enum Which { Keeper, Sweeper, Line1, Line2, Line3, None };

struct CountRow {
    const char* name;
    TeamStyle style;
    Which which;
};

// Calls `pick` on a copy of each row's style and checks that it names the row's count of that copy.
template <typename Pick>
void expectCounts(std::span<const CountRow> rows, Pick pick) {
    for (const CountRow& row : rows) {
        TeamStyle style = row.style;
        uint8_t* const counts[] = {&style.goalkeeper,  &style.sweeper,  &style.defenders,
                                   &style.midfielders, &style.forwards, nullptr};
        EXPECT_EQ(pick(style), counts[row.which]) << row.name;
    }
}

}  // namespace

// Place 1 when used, else line 3 above one, line 2 above one, line 1 above two, then the first non-empty of lines
// 3, 2, 1, then the keeper.
TEST(FormationCounts, TheCountThatGivesUpAPlayer) {
    const CountRow rows[] = {
        {"the place in front of the keeper goes first", {1, 1, 4, 4, 1}, Sweeper},
        {"then an attack of two", {1, 0, 4, 4, 2}, Line3},
        {"a lone forward stays while midfield has two", {1, 0, 4, 2, 1}, Line2},
        {"a lone forward stays while midfield has four", {1, 0, 4, 4, 1}, Line2},
        {"a lone midfielder stays while defence has four", {1, 0, 4, 1, 1}, Line1},
        {"a lone midfielder stays while defence has three", {1, 0, 3, 1, 1}, Line1},
        {"with two defenders the lone forward goes", {1, 0, 2, 1, 1}, Line3},
        {"then the lone midfielder", {1, 0, 2, 1, 0}, Line2},
        {"then the defenders", {1, 0, 2, 0, 0}, Line1},
        {"the keeper goes last", {1, 0, 0, 0, 0}, Keeper},
        {"nothing left to give", {0, 0, 0, 0, 0}, None},
        {"the place in front goes even without a keeper", {0, 1, 0, 0, 0}, Sweeper},
    };
    const auto reduce = [](TeamStyle& style) { return KDDB_linetoreduce(style); };
    expectCounts(rows, reduce);
}

TEST(FormationCounts, TheCountThatGainsAPlayerIsTheFirstBelowTheTeamsOwn) {
    const CountRow rows[] = {
        {"the keeper first", {0, 0, 3, 3, 0}, Keeper},
        {"then the place in front", {1, 0, 3, 3, 0}, Sweeper},
        {"then defence", {1, 1, 3, 3, 0}, Line1},
        {"then midfield", {1, 1, 4, 3, 0}, Line2},
        {"then attack", {1, 1, 4, 4, 0}, Line3},
        {"none when all match", {1, 1, 4, 4, 1}, None},
        {"a count above its own is passed over", {1, 1, 5, 4, 0}, Line3},
    };
    const auto add = [](TeamStyle& style) { return KDDB_linetoadd(style, TeamStyle{1, 1, 4, 4, 1}); };
    expectCounts(rows, add);

    // A team whose own shape has nobody in front of the keeper: 1, 0, 4, 4, 2.
    const CountRow noFrontRows[] = {
        {"no keeper: he comes first", {0, 0, 3, 3, 1}, Keeper},
        {"no place in front to gain: defence", {1, 0, 3, 3, 1}, Line1},
        {"the midfield before the attack", {1, 0, 4, 3, 1}, Line2},
        {"the attack last", {1, 0, 4, 4, 1}, Line3},
        {"a place in front beyond the shape is no reason to stop", {1, 1, 4, 4, 1}, Line3},
        {"the own shape gains nothing", {1, 0, 4, 4, 2}, None},
    };
    const auto addNoFront = [](TeamStyle& style) { return KDDB_linetoadd(style, TeamStyle{1, 0, 4, 4, 2}); };
    expectCounts(noFrontRows, addNoFront);

    // Against 1, 1, 4, 3, 2.
    const CountRow otherRows[] = {
        {"from nothing the keeper", {0, 0, 0, 0, 0}, Keeper},
        {"the place in front", {1, 0, 4, 3, 2}, Sweeper},
        {"defence", {1, 1, 3, 3, 2}, Line1},
        {"midfield", {1, 1, 4, 2, 2}, Line2},
        {"attack", {1, 1, 4, 3, 1}, Line3},
        {"lines above their own and none below gain nothing", {1, 1, 5, 5, 2}, None},
    };
    const auto addOther = [](TeamStyle& style) { return KDDB_linetoadd(style, TeamStyle{1, 1, 4, 3, 2}); };
    expectCounts(otherRows, addOther);
}

// Who fills an empty place. Keys are preferred places (the stored place in the refit mode); masks widen pass by pass.
TEST(FillingPlaces, WhoTakesAnEmptyPlace) {
    struct Row {
        const char* name;
        FillMode mode;
        TeamStyle style;
        std::vector<LineUpCandidate> squad;
        std::map<int, PlayerId> expected;
    } rows[] = {
        {"his own place first, whatever the grades",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 1, 4}, {2, 9, 3}}),
         {{4, 1}}},
        {"the preference flag beats the grade",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4}, {2, 1, 4, {}, true}}),
         {{4, 2}}},
        {"among the flagged the highest grade",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 5, 4, {}, true}, {2, 8, 4, {}, true}, {3, 9, 4}}),
         {{4, 2}}},
        {"equal grades go to the first in the squad",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{7, 5, 4}, {3, 5, 4}}),
         {{4, 7}}},
        {"the second pass reaches the place in front of the keeper",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 1, 1}, {2, 9, 12}}),
         {{4, 1}}},
        {"the centre of the line chooses before its sides",
         FillMode::Preferred,
         {0, 0, 3, 0, 0},
         squadOf({{1, 5, 1}, {2, 9, 1}, {3, 7, 1}}),
         {{3, 3}, {4, 2}, {5, 1}}},
        {"by preferred place his stored place is ignored",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 12}, {2, 1, 12, 4}}),
         {{4, 1}}},
        {"on a refit his stored place is his key",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 12}, {2, 1, 12, 4}}),
         {{4, 2}}},
        {"on a refit the wide attack looks to midfield sooner",
         FillMode::Refit,
         {0, 0, 0, 0, 4},
         squadOf({{1, 1, 7}, {2, 1, 14}}),
         {{12, 1}, {13, 2}, {15, 0}, {16, 0}}},
        {"by preferred place the midfielder reaches attack later",
         FillMode::Preferred,
         {0, 0, 0, 0, 4},
         squadOf({{1, 1, 7}, {2, 1, 14}}),
         {{12, 0}, {13, 2}, {15, 1}, {16, 0}}},
        {"the last pass takes anyone into goal", FillMode::Refit, {1, 0, 0, 0, 0}, squadOf({{1, 1, 12}}), {{0, 1}}},
        {"a marked player waits while another can play",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4, {}, true, true, true}, {2, 1, 12}}),
         {{4, 2}}},
        {"a marked player fills a place nobody else can",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4, {}, false, true, true}}),
         {{4, 1}}},
        {"an unavailable player never plays",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4, {}, false, false, false}}),
         {{4, 0}}},
        {"an unavailable marked player never plays",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4, {}, false, false, true}}),
         {{4, 0}}},
        {"a refit goes by where each stood",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 50, 4, 14}, {2, 50, 14, 4}}),
         {{4, 2}}},
        {"a fresh fill goes by where each likes to play",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 50, 4, 14}, {2, 50, 14, 4}}),
         {{4, 1}}},
        {"a refit of a newcomer goes by where he likes to play",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 50, 14}, {2, 50, 4}}),
         {{4, 2}}},
        {"a refit first looks beside the place: the better of the two",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 50, 4}, {2, 80, 3}}),
         {{4, 2}}},
        {"equal flagged grades go to the first in the squad",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 60, 4, {}, true}, {2, 60, 4, {}, true}}),
         {{4, 1}}},
        {"an unavailable player is passed over for anyone",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 90, 4, {}, true, false}, {2, 50, 14}}),
         {{4, 2}}},
        {"a marked player is passed over for anyone, a keeper too",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 90, 4, {}, true, true, true}, {2, 50, 0}}),
         {{4, 2}}},
        {"a marked player from afar plays when the other cannot",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 90, 4, {}, true, false}, {2, 50, 14, {}, false, true, true}}),
         {{4, 2}}},
        {"an unavailable player never plays, not even in his stored place",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 90, 4, 4, true, false}}),
         {{4, 0}}},
    };
    for (Row& row : rows) {
        TacticSet set = setOf(row.style);
        KDDB_fillplaces(row.mode, row.squad, set);
        EXPECT_EQ(playersByPlace(set), row.expected) << row.name;
    }
}

TEST(FillingPlaces, APlayerAlreadyInTheFormationIsNotPlacedTwice) {
    TacticSet set = setOf({1, 0, 1, 0, 0});
    set.slots[0].player = 5;
    KDDB_fillplaces(FillMode::Preferred, squadOf({{5, 9, 4}, {6, 1, 12}}), set);
    EXPECT_EQ(playersByPlace(set), (std::map<int, PlayerId>{{0, 5}, {4, 6}}));
}

namespace {

// The first set of entry 0 (places 0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 14), player 100 + place, with skills 11 and 12.
struct RolesFixture {
    KddbTeamSheet sheet;
    std::vector<LineUpCandidate> squad;

    explicit RolesFixture(std::map<int, std::pair<uint8_t, uint8_t>> skills) {
        sheet.sets[0] = setOf({1, 1, 4, 4, 1});
        for (const auto& [place, skill] : skills) {
            sheet.sets[0].slots[place].player = static_cast<PlayerId>(100 + place);
            LineUpCandidate candidate;
            candidate.id = static_cast<PlayerId>(100 + place);
            candidate.shotPower = skill.first;
            candidate.shotAccuracy = skill.second;
            candidate.available = true;
            squad.push_back(candidate);
        }
    }

    void mark(PlayerId player) {
        for (LineUpCandidate& candidate : squad) {
            if (candidate.id == player) candidate.injured = true;
        }
    }
};

// A = 60 x skill 11 + 40 x skill 12; B = 60 x skill 12 + 40 x skill 11. The keeper's scores count as 0 at most.
// By B: 14 (4500), 6 (3400), 7 (3000), 5 (2600), 10 (2400), 8 and 3 (1600), 2 (1400), 1 (1000), keeper 0.
const std::map<int, std::pair<uint8_t, uint8_t>> kSkills = {
    {0, {90, 90}}, {1, {10, 10}}, {2, {20, 10}}, {3, {10, 20}},  {5, {50, 10}},  {6, {10, 50}},
    {7, {30, 30}}, {8, {40, 0}},  {10, {0, 40}}, {11, {20, 20}}, {14, {45, 45}},
};

using Roles = std::array<uint16_t, kSheetTakerCount>;

}  // namespace

TEST(KickTakers, RolesByTheirOrdersAndScores) {
    struct Row {
        const char* name;
        Roles before;
        std::vector<PlayerId> marked;
        SideSize size;
        Roles expected;
    } rows[] = {
        {"corners by the two orders, free kicks by A and B, penalties by B",
         {},
         {},
         SideSize::Eleven,
         {111, 107, 114, 114, 114, 106, 107, 105, 110}},
        {"a marked corner taker is passed over",
         {},
         {111},
         SideSize::Eleven,
         {110, 107, 114, 114, 114, 106, 107, 105, 110}},
        {"a marked player scores nothing", {}, {114}, SideSize::Eleven, {111, 107, 105, 106, 106, 107, 105, 110, 111}},
        {"kept takers stay and a kept penalty taker is not chosen again",
         {102, 0, 999, 0, 0, 114, 0, 0, 0},
         {},
         SideSize::Eleven,
         {102, 107, 114, 106, 106, 114, 107, 105, 110}},
        {"a taker who no longer plays is replaced",
         {199, 0, 0, 0, 198, 0, 0, 0, 0},
         {},
         SideSize::Eleven,
         {111, 107, 114, 114, 114, 106, 107, 105, 110}},
        {"a small side chooses only the free-kick takers", {}, {}, SideSize::Five, {0, 0, 114, 114, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        RolesFixture fixture(kSkills);
        for (PlayerId player : row.marked) fixture.mark(player);
        fixture.sheet.takers = row.before;
        KDDB_assignroles(fixture.sheet, fixture.squad, row.size);
        EXPECT_EQ(fixture.sheet.takers, row.expected) << row.name;
    }
}

TEST(KickTakers, EqualScoresGoToTheLowerPlace) {
    std::map<int, std::pair<uint8_t, uint8_t>> skills = kSkills;
    skills[5] = {10, 50};  // B 3400 like place 6, A 2600
    RolesFixture fixture(skills);
    KDDB_assignroles(fixture.sheet, fixture.squad, SideSize::Eleven);
    EXPECT_EQ(fixture.sheet.takers, (Roles{111, 107, 114, 114, 114, 105, 106, 107, 110}));
}

TEST(KickTakers, CornerTakersFallBackToAMarkedPlayer) {
    KddbTeamSheet sheet;
    sheet.sets[0] = setOf({1, 0, 1, 0, 0});
    sheet.sets[0].slots[0].player = 100;
    sheet.sets[0].slots[4].player = 104;
    const std::vector<LineUpCandidate> squad =
        squadOf({{100, 1, 0, {}, false, true, true}, {104, 1, 4, {}, false, true, true}});
    KDDB_assignroles(sheet, squad, SideSize::Eleven);
    EXPECT_EQ(sheet.takers[0], 104);
    EXPECT_EQ(sheet.takers[1], 104);
}

namespace {

// Players 101 to 111 on the pitch, the rest of the squad by id with its grade.
struct BenchFixture {
    KddbTeamSheet sheet;
    std::vector<LineUpCandidate> squad;

    BenchFixture() {
        sheet.sets[0] = setOf({1, 1, 4, 4, 1});
        PlayerId next = 101;
        for (FormationSlot& slot : sheet.sets[0].slots) {
            if (!slot.used) continue;
            slot.player = next;
            squad.push_back(squadOf({{next, 50, 4}})[0]);
            ++next;
        }
        const std::vector<LineUpCandidate> rest = squadOf({{201, 5, 4},
                                                           {202, 3, 4, {}, false, false},
                                                           {203, 1, 4, {}, false, true, true},
                                                           {204, 2, 4},
                                                           {205, 3, 4},
                                                           {206, 9, 4, {}, false, false},
                                                           {207, 4, 4},
                                                           {208, 4, 4}});
        squad.insert(squad.end(), rest.begin(), rest.end());
    }
};

using LeftOut = std::array<uint16_t, kMaxLeftOut>;

}  // namespace

// Unavailable first, then marked, both in squad order, then the rest by rising grade.
TEST(LeftOutPlayers, WhoIsLeftOutOfTheMatchSquad) {
    struct Row {
        const char* name;
        LeftOut before;
        int wanted;
        LeftOut expected;
    } rows[] = {
        {"unavailable, then marked, then the lowest grades", {}, 5, {202, 206, 203, 204, 205}},
        {"equal grades in squad order", {}, 7, {202, 206, 203, 204, 205, 207, 208}},
        {"all of them", {}, 8, {202, 206, 203, 204, 205, 207, 208, 201}},
        {"stored ones still in the squad stay at the front", {204, 101, 999, 201}, 3, {204, 201, 202}},
        {"too many: the first are brought back", {201, 204, 205}, 1, {205}},
        {"nobody to leave out", {201, 204}, 0, {}},
    };
    for (const Row& row : rows) {
        BenchFixture fixture;
        fixture.sheet.leftOut = row.before;
        KDDB_picksubstitutes(fixture.sheet, fixture.squad, row.wanted);
        EXPECT_EQ(fixture.sheet.leftOut, row.expected) << row.name;
    }
}

// Stored ones no longer in the squad, on the pitch or named twice are dropped; nobody is left out who is not there.
TEST(LeftOutPlayers, TheStoredListIsCleanedAndTheBenchIsTheMost) {
    // 1 and 2 play; 4 and 8 cannot.
    std::vector<LineUpCandidate> squad;
    constexpr std::tuple<PlayerId, uint8_t, bool> kPlayers[] = {{1, 80, true},  {2, 80, true}, {3, 50, true},
                                                                {4, 70, false}, {5, 10, true}, {6, 10, true},
                                                                {7, 90, true},  {8, 20, false}};
    for (const auto& [id, grade, available] : kPlayers) {
        squad.push_back({.id = id, .grade = grade, .available = available});
    }
    const struct {
        const char* name;
        LeftOut stored;
        int wanted;
        LeftOut leftOut;
    } kCases[] = {
        {"added after those kept", {7, 99, 1, 7}, 4, {7, 4, 8, 5}},
        {"the whole bench at the most", {}, 20, {4, 8, 5, 6, 3, 7}},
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

// A club whose own formation is entry 1: keeper, the place in front, 4, 3 and 2, that is places 0, 1, 2, 3, 5, 6, 8,
// 9, 10, 13 and 15. Its squad has 21 players.
constexpr TeamId kEntryOneClub = 69;

class TeamSheetsOnTheDatabase : public FootballData {
protected:
    void SetUp() override {
        ASSERT_EQ(team(kEntryOneClub).formation, 1);
        ASSERT_EQ(team(kEntryOneClub).squadCount, 21);
        ASSERT_FALSE(KDDB_listfind(KDDB_list(KddbListId::TeamSheets), kEntryOneClub).has_value());
    }

    static void suspend(PlayerId player) {
        KddbPlayerStats stats = KDDB_getplayerstats(player);
        stats.suspension = 1;
        ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    }

    static void setClubPosition(PlayerId player, uint8_t place) {
        KddbPlayerInfo info = KDDB_getplayer(player).value();
        info.clubPosition = place;
        ASSERT_TRUE(KDDB_putplayer(info, player));
    }

    // Stores the default sheet with the given counts for the three formations.
    static KddbTeamSheet storeWithStyles(TeamStyle first, TeamStyle second, TeamStyle third) {
        KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
        const TeamStyle styles[] = {first, second, third};
        for (int f = 0; f < kTacticSetCount; ++f) {
            sheet.sets[f].style = styles[f];
            KDDB_occupyplaces(sheet.sets[f]);
        }
        sheet.players = static_cast<uint8_t>(first.players());
        EXPECT_TRUE(KDDB_putteamsheet(sheet, kEntryOneClub));
        return sheet;
    }
};

std::vector<PlayerId> playersOf(const TacticSet& set) {
    std::vector<PlayerId> out;
    for (const FormationSlot& slot : set.slots) {
        if (slot.used && slot.player != kNoPlayerId) out.push_back(slot.player);
    }
    std::ranges::sort(out);
    return out;
}

int countOf(const LeftOut& list) {
    return static_cast<int>(std::ranges::count_if(list, [](uint16_t id) { return id != kNoPlayerId; }));
}

uint32_t word(ByteSpan record, int index) {
    return static_cast<uint32_t>(record[4 * index] | record[4 * index + 1] << 8 | record[4 * index + 2] << 16 |
                                 record[4 * index + 3] << 24);
}

uint32_t bitsOf(uint32_t value, int first, int count) {
    return value >> first & ((1u << count) - 1);
}

}  // namespace

TEST_F(TeamSheetsOnTheDatabase, ATeamWithoutAStoredSheetGetsItsOwnFormationAndTheTwoSpareOnes) {
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    EXPECT_EQ(sheet.team, kEntryOneClub);
    EXPECT_EQ(sheet.currentSet, 0);
    EXPECT_EQ(sheet.spareFlag, 0);
    EXPECT_EQ(sheet.spareSettings, (std::array<uint8_t, 4>{}));
    EXPECT_EQ(sheet.sets[0].formation, 2);
    EXPECT_EQ(sheet.sets[1].formation, 4);
    EXPECT_EQ(sheet.sets[2].formation, 0);
    EXPECT_EQ(sheet.sets[0].style, (TeamStyle{1, 1, 4, 3, 2, 0, 0}));
    EXPECT_EQ(sheet.sets[1].style, (TeamStyle{1, 0, 5, 4, 1, 0, 0}));
    EXPECT_EQ(sheet.sets[2].style, (TeamStyle{1, 0, 3, 4, 3, 0, 0}));
    EXPECT_EQ(usedPlaces(sheet.sets[0]), (std::vector<int>{0, 1, 2, 3, 5, 6, 8, 9, 10, 13, 15}));
    EXPECT_EQ(sheet.players, 11);

    const std::vector<PlayerId> onPitch = playersOf(sheet.sets[0]);
    EXPECT_EQ(onPitch.size(), 11u) << "every place has a player, none twice";
    EXPECT_EQ(std::ranges::adjacent_find(onPitch), onPitch.end());
    for (int f = 1; f < kTacticSetCount; ++f) {
        EXPECT_EQ(playersOf(sheet.sets[f]), onPitch) << "formation " << f + 1 << " holds the players of the first";
        EXPECT_EQ(sheet.sets[f].slots[0].player, sheet.sets[0].slots[0].player) << "the same keeper in goal";
    }
    for (uint16_t taker : sheet.takers) {
        EXPECT_TRUE(std::ranges::binary_search(onPitch, taker)) << "taker " << taker << " stands on the pitch";
    }
    EXPECT_EQ(countOf(sheet.leftOut), 21 - 16) << "a club names 16 of its squad";
    for (uint16_t out : sheet.leftOut) {
        EXPECT_FALSE(out != kNoPlayerId && std::ranges::binary_search(onPitch, out));
    }
}

TEST_F(TeamSheetsOnTheDatabase, ANationalTeamLeavesOutAllButTwentyTwo) {
    const KddbTeamInfo info = team(kAlbriaNationalTeam);
    ASSERT_EQ(info.squadCount, 22);
    EXPECT_EQ(countOf(KDDB_getteamsheet(kAlbriaNationalTeam).value().leftOut), 0);
}

// Every formation loses one player a step for as long as the first has more places than there are players.
TEST_F(TeamSheetsOnTheDatabase, ShortOfPlayersEveryFormationLosesInStep) {
    const KddbTeamSheet stored = storeWithStyles({1, 1, 4, 3, 2}, {1, 0, 5, 3, 1}, {1, 0, 3, 4, 3});
    std::vector<PlayerId> keep;
    for (int place : {0, 2, 3, 5, 6, 8, 9, 10, 13}) keep.push_back(stored.sets[0].slots[place].player);
    for (PlayerId player : team(kEntryOneClub).players()) {
        if (std::ranges::find(keep, player) == keep.end()) suspend(player);
    }
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    EXPECT_EQ(sheet.sets[0].style, (TeamStyle{1, 0, 4, 3, 1})) << "the place in front goes, then the second forward";
    EXPECT_EQ(sheet.sets[1].style, (TeamStyle{1, 0, 5, 1, 1})) << "ten places lose two as well";
    EXPECT_EQ(sheet.sets[2].style, (TeamStyle{1, 0, 3, 4, 1}));
    EXPECT_EQ(sheet.players, 9);
    std::ranges::sort(keep);
    EXPECT_EQ(playersOf(sheet.sets[0]), keep);
}

// While the first has fewer places than players and than eleven, each gains in its first count below the team's own.
TEST_F(TeamSheetsOnTheDatabase, WithPlayersToSpareEveryFormationGainsTowardsTheTeamsOwn) {
    storeWithStyles({1, 0, 4, 3, 1}, {1, 0, 5, 2, 1}, {1, 0, 3, 4, 1});
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    EXPECT_EQ(sheet.sets[0].style, (TeamStyle{1, 1, 4, 3, 2}));
    EXPECT_EQ(sheet.sets[1].style, (TeamStyle{1, 1, 5, 3, 1}));
    EXPECT_EQ(sheet.sets[2].style, (TeamStyle{1, 1, 4, 4, 1}));
    EXPECT_EQ(sheet.players, 11);
}

// Two starters drop out and one bench player is left: the side shrinks by the place in front of the keeper, whose
// player then looks for a place from there (his stored place), not from where he likes to play.
TEST_F(TeamSheetsOnTheDatabase, AfterShrinkingThePlayersKeepTheirStoredPlacesAsKeys) {
    const KddbTeamSheet stored = storeWithStyles({1, 1, 4, 3, 2}, {1, 0, 5, 4, 1}, {1, 0, 3, 4, 3});
    const PlayerId displaced = stored.sets[0].slots[1].player;
    const std::vector<PlayerId> starters = playersOf(stored.sets[0]);
    PlayerId bench = kNoPlayerId;
    for (PlayerId player : team(kEntryOneClub).players()) {
        if (std::ranges::binary_search(starters, player)) continue;
        if (bench == kNoPlayerId) {
            bench = player;
        } else {
            suspend(player);
        }
    }
    suspend(stored.sets[0].slots[3].player);
    suspend(stored.sets[0].slots[5].player);
    setClubPosition(displaced, 3);
    setClubPosition(bench, 4);
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    EXPECT_EQ(sheet.sets[0].style, (TeamStyle{1, 0, 4, 3, 2}));
    EXPECT_EQ(sheet.sets[0].slots[3].player, bench) << "his preferred place is in the refit mask of place 3";
    EXPECT_EQ(sheet.sets[0].slots[5].player, displaced) << "from place 1 he reaches place 5 on the second pass";
}

TEST_F(TeamSheetsOnTheDatabase, ChecksClampOnlyTheChosenFormation) {
    KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    sheet.currentSet = 1;
    sheet.spareFlag = 2;
    sheet.spareSettings = {4, 5, 9, 4};
    for (int f : {0, 1}) {
        sheet.sets[f].formation = 7;
        sheet.sets[f].style.midfieldShape = 3;
        sheet.sets[f].style.attackShape = 2;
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
    const PlayerId keeper = sheet.sets[2].slots[0].player;

    // A selector past the last formation is held to it; line counts beyond a line's five places are held to five,
    // and the formation is filled again to match.
    sheet.currentSet = 7;
    ASSERT_TRUE(KDDB_checkteamsheet(sheet, kEntryOneClub));
    EXPECT_EQ(sheet.currentSet, 2);
    EXPECT_EQ(sheet.sets[2].slots[0].player, keeper);
    sheet.sets[1].style.forwards = 7;
    sheet.currentSet = 1;
    ASSERT_TRUE(KDDB_checkteamsheet(sheet, kEntryOneClub));
    EXPECT_EQ(sheet.sets[1].style.forwards, 5);
    EXPECT_EQ(KDDB_linecounts(sheet.sets[1]), sheet.sets[1].style);
}

TEST_F(TeamSheetsOnTheDatabase, AnUnknownTeamGetsNothingAndChangesNothing) {
    EXPECT_FALSE(KDDB_getteamsheet(kNoTeamId).has_value());
    EXPECT_FALSE(KDDB_getteamsheet(2000).has_value());
    KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    sheet.spareFlag = 5;
    const KddbTeamSheet before = sheet;
    EXPECT_FALSE(KDDB_checkteamsheet(sheet, 2000));
    EXPECT_FALSE(KDDB_putteamsheet(sheet, 2000));
    EXPECT_EQ(sheet, before);
    EXPECT_EQ(KDDB_list(KddbListId::TeamSheets).count, 0);
}

// The stored words: W0 team id, flag (bit 25), settings 7 and 8 (26-29), the first formation's index again (30-31);
// W1 the keeper and placement fields 0 to 2; W23 and W24 the counts, switches and indexes; W24 30-31 setting 6.
TEST_F(TeamSheetsOnTheDatabase, PackingWritesEveryFieldInItsBits) {
    KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    sheet.spareFlag = 1;
    sheet.spareSettings = {1, 2, 3, 3};
    sheet.sets[0].formation = 3;
    sheet.sets[1].formation = 4;
    sheet.sets[2].formation = 1;
    sheet.sets[0].style.midfieldShape = 1;
    sheet.sets[1].style.attackShape = 1;
    sheet.sets[0].slots[0].x = -32;  // field 0
    sheet.sets[0].slots[1].x = 31;   // field 1
    sheet.sets[0].slots[0].y = 5;    // field 11: W4 bits 26-31
    sheet.sets[2].slots[0].x = -1;   // field 44: W15 bits 26-31
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kEntryOneClub));
    const KddbList& list = KDDB_list(KddbListId::TeamSheets);
    const std::optional<int> index = KDDB_listfind(list, kEntryOneClub);
    ASSERT_TRUE(index.has_value());
    const ByteSpan record = list.record(*index);
    ASSERT_EQ(record.size(), 112u);
    const uint32_t w0 = word(record, 0);
    EXPECT_EQ(bitsOf(w0, 0, 11), kEntryOneClub);
    EXPECT_EQ(bitsOf(w0, 25, 1), 1u);
    EXPECT_EQ(bitsOf(w0, 26, 2), 2u) << "setting 7";
    EXPECT_EQ(bitsOf(w0, 28, 2), 3u) << "setting 8";
    EXPECT_EQ(bitsOf(w0, 30, 2), 3u) << "the first formation's index";
    EXPECT_EQ(bitsOf(word(record, 24), 30, 2), 1u) << "setting 6";
    EXPECT_EQ(bitsOf(word(record, 1), 0, 14), sheet.sets[0].slots[0].player);
    EXPECT_EQ(bitsOf(word(record, 1), 14, 6), 0u);
    EXPECT_EQ(bitsOf(word(record, 1), 20, 6), 63u);
    EXPECT_EQ(bitsOf(word(record, 4), 26, 6), 37u);
    EXPECT_EQ(bitsOf(word(record, 15), 26, 6), 31u);
    EXPECT_EQ(bitsOf(word(record, 2), 0, 14), sheet.sets[0].slots[1].player) << "the second occupied place";
    EXPECT_EQ(bitsOf(word(record, 11), 0, 14), sheet.sets[0].slots[15].player) << "the eleventh occupied place";
    for (int role = 0; role < kSheetTakerCount; ++role) {
        EXPECT_EQ(bitsOf(word(record, 12 + role), 0, 14), sheet.takers[role]) << "role " << role;
    }
    const uint32_t w23 = word(record, 23);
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

TEST_F(TeamSheetsOnTheDatabase, AStoredSheetComesBackAsItWas) {
    KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    sheet.spareFlag = 1;
    sheet.spareSettings = {3, 2, 1, 3};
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
    const KddbTeamSheet back = KDDB_getteamsheet(kEntryOneClub).value();
    KddbTeamSheet expected = sheet;
    expected.spareSettings[3] = 0;  // setting 9 is not stored
    EXPECT_EQ(back.spareFlag, expected.spareFlag);
    EXPECT_EQ(back.spareSettings, expected.spareSettings);
    for (int f = 0; f < kTacticSetCount; ++f) {
        EXPECT_EQ(back.sets[f].formation, expected.sets[f].formation) << f;
        EXPECT_EQ(back.sets[f].style, expected.sets[f].style) << f;
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            if (!expected.sets[f].slots[place].used) continue;
            EXPECT_EQ(back.sets[f].slots[place].x, expected.sets[f].slots[place].x) << f << " place " << place;
            EXPECT_EQ(back.sets[f].slots[place].y, expected.sets[f].slots[place].y) << f << " place " << place;
        }
    }
    EXPECT_EQ(back.sets[0], expected.sets[0]);
    EXPECT_EQ(back.takers, expected.takers);
    EXPECT_EQ(back.leftOut, expected.leftOut);
}

// On the pitch always; left out never; otherwise as his statistics say.
TEST_F(TeamSheetsOnTheDatabase, WhoBelongsToTheMatchSquad) {
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub).value();
    const std::vector<PlayerId> starters = playersOf(sheet.sets[0]);
    std::vector<PlayerId> bench;
    for (PlayerId player : team(kEntryOneClub).players()) {
        if (std::ranges::binary_search(starters, player) ||
            std::ranges::find(sheet.leftOut, player) != sheet.leftOut.end()) {
            continue;
        }
        bench.push_back(player);
    }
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
    sheet.currentSet = 1;
    EXPECT_FALSE(KDDB_storeteamsheet(sheet, 2000, 2));
    EXPECT_EQ(sheet.currentSet, 1) << "restored after the failure";
    EXPECT_TRUE(KDDB_storeteamsheet(sheet, kEntryOneClub, 2));
    EXPECT_EQ(sheet.currentSet, 2);
    EXPECT_FALSE(KDDB_teamsheetfor(2000, SideSize::Eleven, 1).has_value());
}

TEST_F(TeamSheetsOnTheDatabase, StoredSheetsAreCountedByTheirTeamsKind) {
    EXPECT_EQ(KDDB_countclubsheets(), 0);
    EXPECT_EQ(KDDB_countnationalsheets(), 0);
    KddbTeamSheet club = KDDB_getteamsheet(kEntryOneClub).value();
    ASSERT_TRUE(KDDB_putteamsheet(club, kEntryOneClub));
    KddbTeamSheet other = KDDB_getteamsheet(kKingsmere).value();
    ASSERT_TRUE(KDDB_putteamsheet(other, kKingsmere));
    KddbTeamSheet national = KDDB_getteamsheet(kAlbriaNationalTeam).value();
    ASSERT_TRUE(KDDB_putteamsheet(national, kAlbriaNationalTeam));
    ASSERT_TRUE(KDDB_putteamsheet(club, kEntryOneClub)) << "the same team's record is replaced";
    EXPECT_EQ(KDDB_countclubsheets(), 2);
    EXPECT_EQ(KDDB_countnationalsheets(), 1);
}

// A small side's default sheet takes the team's own entry in all three formations; only the free-kick takers.
TEST_F(TeamSheetsOnTheDatabase, ASmallSidesDefaultSheet) {
    const KddbTeamSheet sheet = KDDB_getteamsheet(kEntryOneClub, SideSize::Five).value();
    for (int f = 0; f < kTacticSetCount; ++f) {
        EXPECT_EQ(sheet.sets[f].style, (TeamStyle{1, 1, 4, 3, 2})) << "formation " << f + 1;
    }
    EXPECT_EQ(sheet.sets[0].formation, 2);
    EXPECT_EQ(sheet.sets[1].formation, 4);
    EXPECT_EQ(sheet.sets[2].formation, 0);
    for (int role : {0, 1, 4, 5, 6, 7, 8}) EXPECT_EQ(sheet.takers[role], kNoPlayerId) << "role " << role;
    EXPECT_NE(sheet.takers[2], kNoPlayerId);
    EXPECT_NE(sheet.takers[3], kNoPlayerId);
}

namespace {

// The player of place n of a full formation is kFirstId + n.
constexpr PlayerId kFirstId = 100;

// Every place in use, each with its own player.
KddbTeamSheet fullSheet() {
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

// On a formation of all seventeen places: the corner orders reach far down, a keeper scores nothing, and takers who
// are gone or injured are replaced.
TEST(KickTakers, OnAFullFormation) {
    // Place 9 kicks hardest, place 12 most accurately, and place 4 both; the keeper's skill never counts.
    const std::initializer_list<Kicker> kickers = {{9, 15, 5}, {12, 5, 15}, {4, 10, 10}, {0, 15, 15}};
    std::vector<Kicker> everyoneInjured;
    for (int place = 0; place < kFormationPlaceCount; ++place) everyoneInjured.push_back({place, 1, 1, true});
    std::vector<LineUpCandidate> allInjured = squadWith({});
    for (LineUpCandidate& candidate : allInjured) {
        candidate.injured = true;
        candidate.available = false;
    }
    std::vector<LineUpCandidate> keeperAndNoSkill = squadFitOnly({5});
    keeperAndNoSkill[5].shotPower = keeperAndNoSkill[5].shotAccuracy = 0;
    std::vector<LineUpCandidate> keeperLevel = squadFitOnly({0, 1});
    keeperLevel[1].shotPower = keeperLevel[1].shotAccuracy = 0;
    const struct {
        const char* name;
        std::vector<LineUpCandidate> squad;
        Roles before;
        Roles after;
    } kCases[] = {
        {"all chosen", squadWith(kickers), {}, {at(11), at(7), at(9), at(12), at(12), at(4), at(9), at(1), at(2)}},
        {"equal skills", squadWith({}), {}, {at(11), at(7), at(1), at(1), at(1), at(2), at(3), at(4), at(5)}},
        {"an injured corner taker",
         squadWith({{11, 1, 1, true}, {7, 1, 1, true}, {8, 1, 1, true}}),
         {},
         {at(10), at(9), at(1), at(1), at(1), at(2), at(3), at(4), at(5)}},
        {"every corner taker injured",
         allInjured,
         {},
         {at(11), at(7), at(0), at(0), at(0), at(1), at(2), at(3), at(4)}},
        {"far down the corner orders",
         squadFitOnly({2}),
         {},
         {at(2), at(2), at(2), at(2), at(2), at(0), at(1), at(3), at(4)}},
        {"the left corner order takes 3 before 2, the right 2 before 3",
         squadFitOnly({2, 3}),
         {},
         {at(3), at(2), at(2), at(2), at(2), at(3), at(0), at(1), at(4)}},
        {"the left corner order takes 6 before 5, the right 5 before 6",
         squadFitOnly({5, 6}),
         {},
         {at(6), at(5), at(5), at(5), at(5), at(6), at(0), at(1), at(2)}},
        {"at the ends of the corner orders",
         squadFitOnly({14, 15}),
         {},
         {at(15), at(14), at(14), at(14), at(14), at(15), at(0), at(1), at(2)}},
        {"power and accuracy both count",
         squadWith({{9, 15, 5}, {3, 14, 14}}),
         {},
         {at(11), at(7), at(3), at(3), at(3), at(9), at(1), at(2), at(4)}},
        {"a marked keeper gives way to a fit player of no skill",
         keeperAndNoSkill,
         {},
         {at(5), at(5), at(5), at(5), at(5), at(0), at(1), at(2), at(3)}},
        {"a keeper level with a fit player of no skill",
         keeperLevel,
         {},
         {at(1), at(1), at(0), at(0), at(0), at(1), at(2), at(3), at(4)}},
        {"a penalty taker kept",
         squadWith(kickers),
         {0, 0, 0, 0, 0, 0, at(12), 0, 0},
         {at(11), at(7), at(9), at(4), at(4), at(9), at(12), at(1), at(2)}},
        {"takers who are gone or injured replaced",
         squadWith({{9, 15, 5}, {12, 5, 15}, {4, 10, 10, true}}),
         {at(4), 999, at(12), 0, at(4), 0, 0, 0, 0},
         {at(11), at(7), at(12), at(12), at(12), at(9), at(1), at(2), at(3)}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KddbTeamSheet sheet = fullSheet();
        sheet.takers = c.before;
        KDDB_assignroles(sheet, c.squad, SideSize::Eleven);
        EXPECT_THAT(sheet.takers, testing::ElementsAreArray(c.after));
    }
}

// The corner takers come from the places in their orders: with fit players in only two places that follow each other
// in an order, the earlier of the two takes that corner.
TEST(KickTakers, EachCornerOrderTakesItsPlacesInTurn) {
    constexpr int kLeftCorner = 0;
    constexpr int kRightCorner = 1;
    constexpr std::array<int, kFormationPlaceCount> kLeftOrder = {11, 10, 9,  8,  7,  6,  5,  4, 1,
                                                                  3,  2,  16, 15, 14, 13, 12, 0};
    constexpr std::array<int, kFormationPlaceCount> kRightOrder = {7, 8, 9,  10, 11, 2,  3,  4, 1,
                                                                   5, 6, 12, 13, 14, 15, 16, 0};
    for (const auto& [role, order] : {std::pair{kLeftCorner, kLeftOrder}, std::pair{kRightCorner, kRightOrder}}) {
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

namespace {

// Kingsmere's own shape is 4-4-2 without anybody in front of the keeper: 1, 0, 4, 4, 2.
constexpr TeamStyle kKingsmereShape{1, 0, 4, 4, 2};

void injureFrom(const KddbTeamInfo& club, size_t first) {
    for (const PlayerId player : club.players().subspan(first)) {
        KddbPlayerStats stats{.injury = 1};
        KDDB_putplayerstats(stats, player);
    }
}

// Stores Kingsmere's sheet with the three formations in the given shapes.
void storeKingsmereShapes(const std::array<TeamStyle, 3>& shapes) {
    KDDB_resetlists();
    KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
    for (int i = 0; i < kTacticSetCount; ++i) {
        sheet.sets[i].style = shapes[i];
        KDDB_occupyplaces(sheet.sets[i]);
    }
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
}

struct LockStepCase {
    const char* name;
    size_t available;  // the first players of the squad; the rest are injured
    std::array<TeamStyle, 3> stored;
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

}  // namespace

TEST_F(TeamSheetsOnTheDatabase, EveryFormationShrinksAndGrowsInStepWithTheFirst) {
    const KddbTeamInfo club = team(kKingsmere);
    ASSERT_EQ(kFormationDefaults[club.formation], kKingsmereShape);
    ASSERT_GE(club.squadCount, 16);
    for (const LockStepCase& c : kLockStepCases) {
        SCOPED_TRACE(c.name);
        KDDB_clearstats();
        storeKingsmereShapes(c.stored);
        injureFrom(club, std::min<size_t>(c.available, club.squadCount));
        const KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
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

// The other formations are played by the first one's players, with its keeper in goal.
// Kept: a formation that has no keeper's place keeps him where the fill put him. Swapped into the unused place, he
// would leave that formation a man short.
TEST_F(TeamSheetsOnTheDatabase, TheOtherFormationsPutTheFirstOnesKeeperInGoal) {
    KDDB_clearstats();
    storeKingsmereShapes({kKingsmereShape, TeamStyle{0, 1, 4, 4, 2}, TeamStyle{1, 0, 3, 4, 3}});
    const KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
    const PlayerId keeper = sheet.sets[0].slots[0].player;
    ASSERT_NE(keeper, kNoPlayerId);
    const std::vector<PlayerId> firstSet = playersOf(sheet.sets[0]);
    ASSERT_EQ(firstSet.size(), 11U);
    EXPECT_EQ(sheet.sets[2].slots[0].player, keeper);
    const TacticSet& keeperless = sheet.sets[1];
    EXPECT_EQ(keeperless.slots[0].player, kNoPlayerId);
    EXPECT_EQ(playersOf(keeperless), firstSet);
}

namespace {

uint32_t storedWord(TeamId id, int index) {
    const KddbList& sheets = KDDB_list(KddbListId::TeamSheets);
    return word(sheets.record(KDDB_listfind(sheets, id).value()), index);
}

}  // namespace

// Every field given a value of its own, so that a field written into its neighbour's bits shows.
TEST_F(TeamSheetsOnTheDatabase, PackingKeepsEveryFieldApart) {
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
            if (!slot.used) continue;
            slot.x = static_cast<int8_t>(kMinSlotOffset + 11 * index + stored++);
            slot.y = static_cast<int8_t>(kMaxSlotOffset - 11 * index - stored);
        }
    }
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
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 2), 0, 14), sheet.sets[0].slots[2].player);
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 4), 26, 6), 62u);                     // field 11: the first's first y
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 8), 20, 6), 11u);                     // field 22: the second's first x
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 22), 26, 6), 31u - 22u - 11u + 32u);  // field 65: the third's last y
    for (int role = 0; role < kSheetTakerCount; ++role) {
        EXPECT_EQ(bitsOf(storedWord(kKingsmere, 12 + role), 0, 14), 15000u + role) << role;
    }
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 21), 0, 14), 16000u);
    EXPECT_EQ(bitsOf(storedWord(kKingsmere, 22), 0, 14), 16001u);

    // Kingsmere's 4-4-2: lines, keeper, the place in front, the two switches and the formation number, two to a word.
    const uint32_t w23 = storedWord(kKingsmere, 23);
    const uint32_t w24 = storedWord(kKingsmere, 24);
    const auto setBits = [&](int index) { return index < 2 ? bitsOf(w23, 16 * index, 16) : bitsOf(w24, 0, 16); };
    const TeamStyle& second = sheet.sets[1].style;
    const TeamStyle& third = sheet.sets[2].style;
    EXPECT_EQ(setBits(0), 4u | 4u << 3 | 2u << 6 | 1u << 9 | 0u << 10 | 0u << 11 | 1u << 12 | 2u << 13);
    EXPECT_EQ(setBits(1),
              second.defenders | second.midfielders << 3 | second.forwards << 6 | 1u << 9 | 1u << 11 | 3u << 13);
    EXPECT_EQ(setBits(2),
              third.defenders | third.midfielders << 3 | third.forwards << 6 | 1u << 9 | 1u << 12 | 4u << 13);
    EXPECT_EQ(bitsOf(w24, 16, 14), 16002u);
    EXPECT_EQ(bitsOf(w24, 30, 2), 3u);
    EXPECT_EQ(storedWord(kKingsmere, 25), 16004u | 16005u << 14);
    EXPECT_EQ(storedWord(kKingsmere, 26), 16006u | 16007u << 14);
    EXPECT_EQ(storedWord(kKingsmere, 27), 16008u);
}
