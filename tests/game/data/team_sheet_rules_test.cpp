// Team sheets as the rules for repairing them read: the three tactic sets shrink and grow together, a refit keeps
// players near where they stood, and the lines give up or gain players in a fixed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/data/database/line_up.h"
#include "game/data/database/team_sheets.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Kingsmere's usual shape is 4-4-2 without a sweeper: 1, 0, 4, 4, 2.
constexpr TeamStyle kUsualShape{1, 0, 4, 4, 2};

void injureFrom(const KddbTeamInfo& club, size_t first) {
    for (const PlayerId player : club.players().subspan(first)) {
        KddbPlayerStats stats{.injury = 1};
        KDDB_putplayerstats(stats, player);
    }
}

class TeamSheetRepair : public FootballData {
protected:
    // Stores Kingsmere's sheet with the three sets in the given shapes, the first one's players kept where the
    // usual sheet had them.
    void storeShapes(const std::array<TeamStyle, 3>& shapes) {
        KDDB_resetlists();
        KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
        for (int i = 0; i < kTacticSetCount; ++i) {
            sheet.sets[i].style = shapes[i];
            KDDB_occupyplaces(sheet.sets[i]);
        }
        ASSERT_TRUE(KDDB_putteamsheet(sheet, kKingsmere));
    }
};

struct LockStepCase {
    const char* name;
    size_t available;  // the first players of the squad; the rest are injured
    std::array<TeamStyle, 3> stored;
    std::array<TeamStyle, 3> fetched;
};

// Every set changes by one player for each player that the first set changes by, whatever its own size; a set
// whose shape has no line below the usual shape gains nothing.
constexpr LockStepCase kLockStepCases[] = {
    {"nine fit: each set gives up two, the smaller second set included",
     9,
     {{{1, 0, 4, 4, 2}, {1, 1, 4, 3, 1}, {1, 0, 3, 4, 3}}},
     {{{1, 0, 4, 3, 1}, {1, 0, 4, 2, 1}, {1, 0, 3, 4, 1}}}},
    {"ten fit: each set gives up one",
     10,
     {{{1, 0, 4, 4, 2}, {1, 1, 4, 3, 1}, {1, 0, 3, 4, 3}}},
     {{{1, 0, 4, 4, 1}, {1, 0, 4, 3, 1}, {1, 0, 3, 4, 2}}}},
    {"eleven fit: the first set is full and nothing changes",
     11,
     {{{1, 0, 4, 4, 2}, {1, 1, 4, 3, 1}, {1, 0, 3, 4, 3}}},
     {{{1, 0, 4, 4, 2}, {1, 1, 4, 3, 1}, {1, 0, 3, 4, 3}}}},
    {"all fit: each set gains two, the smaller second set stays two short",
     kMaxSquadSize,
     {{{1, 0, 4, 3, 1}, {1, 0, 2, 3, 1}, kUsualShape}},
     {{kUsualShape, {1, 0, 4, 3, 1}, kUsualShape}}},
    {"ten fit: growth stops at the fit players",
     10,
     {{{1, 0, 4, 3, 1}, {1, 0, 2, 3, 1}, kUsualShape}},
     {{{1, 0, 4, 4, 1}, {1, 0, 3, 3, 1}, kUsualShape}}},
    {"nine fit: a first set of nine neither grows nor shrinks",
     9,
     {{{1, 0, 4, 3, 1}, {1, 0, 2, 3, 1}, kUsualShape}},
     {{{1, 0, 4, 3, 1}, {1, 0, 2, 3, 1}, kUsualShape}}},
    {"all fit: a damaged set of seventeen is cut to the eleven places a sheet stores",
     kMaxSquadSize,
     {{kUsualShape, {1, 1, 5, 5, 5}, {1, 0, 3, 4, 3}}},
     {{kUsualShape, {1, 0, 5, 4, 1}, {1, 0, 3, 4, 3}}}},
    {"all fit: a set of eleven grows no further with the first, for the same reason",
     kMaxSquadSize,
     {{{1, 0, 4, 4, 1}, {1, 1, 4, 4, 1}, kUsualShape}},
     {{kUsualShape, {1, 1, 4, 4, 1}, kUsualShape}}},
};

TEST_F(TeamSheetRepair, TheThreeSetsShrinkAndGrowInLockStepWithTheFirst) {
    const KddbTeamInfo club = team(kKingsmere);
    ASSERT_EQ(kFormationDefaults[club.formation], kUsualShape);
    ASSERT_GE(club.squadCount, 16);
    for (const LockStepCase& c : kLockStepCases) {
        SCOPED_TRACE(c.name);
        KDDB_clearstats();
        storeShapes(c.stored);
        injureFrom(club, std::min<size_t>(c.available, club.squadCount));
        const KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
        EXPECT_EQ(sheet.players, c.fetched[0].players());
        for (int i = 0; i < kTacticSetCount; ++i) EXPECT_EQ(sheet.sets[i].style, c.fetched[i]) << "set " << i + 1;
        // The players left in the first set are all fit ones.
        for (const FormationSlot& slot : sheet.sets[0].slots) {
            if (slot.used) {
                EXPECT_TRUE(KDDB_getplayerstats(slot.player).available());
            }
        }
    }
}

TEST_F(TeamSheetRepair, ATeamWithoutASheetTakesItsShapeThenTheDefensiveAndAttackingSets) {
    const KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
    EXPECT_EQ(sheet.team, kKingsmere);
    EXPECT_EQ(sheet.currentSet, 0);
    EXPECT_EQ(sheet.sets[0].formation, 2);
    EXPECT_EQ(sheet.sets[1].formation, 4);
    EXPECT_EQ(sheet.sets[2].formation, 0);
    EXPECT_EQ(sheet.sets[0].style, kUsualShape);
    EXPECT_EQ(sheet.sets[1].style, (TeamStyle{1, 0, 5, 4, 1}));
    EXPECT_EQ(sheet.sets[2].style, (TeamStyle{1, 0, 3, 4, 3}));
    EXPECT_EQ(sheet.players, 11);
}

// The other sets are played by the first set's players, with its goalkeeper in goal.
// Kept: a set that has no goalkeeper's place keeps him where the fill put him. Swapped into the unused place, he would
// leave that set a man short.
TEST_F(TeamSheetRepair, TheOtherSetsPutTheFirstSetsGoalkeeperInGoal) {
    KDDB_clearstats();
    storeShapes({kUsualShape, TeamStyle{0, 1, 4, 4, 2}, TeamStyle{1, 0, 3, 4, 3}});
    const KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
    const PlayerId keeper = sheet.sets[0].slots[kGoalkeeperPlace].player;
    ASSERT_NE(keeper, kNoPlayerId);
    std::vector<PlayerId> firstSet;
    for (const FormationSlot& slot : sheet.sets[0].slots) {
        if (slot.used) firstSet.push_back(slot.player);
    }
    std::ranges::sort(firstSet);
    ASSERT_EQ(firstSet.size(), 11U);

    EXPECT_EQ(sheet.sets[2].slots[kGoalkeeperPlace].player, keeper);
    const TacticSet& keeperless = sheet.sets[1];
    EXPECT_EQ(keeperless.slots[kGoalkeeperPlace].player, kNoPlayerId);
    std::vector<PlayerId> onPitch;
    for (const FormationSlot& slot : keeperless.slots) {
        if (slot.used) onPitch.push_back(slot.player);
    }
    std::ranges::sort(onPitch);
    EXPECT_EQ(onPitch, firstSet);
}

TEST_F(TeamSheetRepair, AnUnknownTeamHasNoSheetAndStoresNone) {
    constexpr TeamId kNoSuchTeam = 2000;
    EXPECT_FALSE(KDDB_getteamsheet(kNoSuchTeam).has_value());
    KddbTeamSheet sheet = KDDB_getteamsheet(kKingsmere).value();
    EXPECT_FALSE(KDDB_putteamsheet(sheet, kNoSuchTeam));
    EXPECT_FALSE(KDDB_listfind(KDDB_list(KddbListId::TeamSheets), kNoSuchTeam).has_value());
}

struct ReduceCase {
    const char* name;
    TeamStyle style;
    int line;  // 0 goalkeeper, 1 sweeper, 2..4 the three lines, -1 none
};

constexpr ReduceCase kReduceCases[] = {
    {"the sweeper goes first", {1, 1, 4, 4, 2}, 1},
    {"then a forward while two are up", {1, 0, 4, 4, 2}, 4},
    {"then a midfielder while two are there", {1, 0, 4, 4, 1}, 3},
    {"then a defender while three are back", {1, 0, 3, 1, 1}, 2},
    {"two defenders stay: the last forward goes", {1, 0, 2, 1, 1}, 4},
    {"the last midfielder before the defence", {1, 0, 2, 1, 0}, 3},
    {"the defence is the last line to go", {1, 0, 2, 0, 0}, 2},
    {"the goalkeeper alone", {1, 0, 0, 0, 0}, 0},
    {"nobody at all", {0, 0, 0, 0, 0}, -1},
};

int lineOf(TeamStyle& style, const uint8_t* count) {
    if (count == nullptr) return -1;
    const uint8_t* counts[] = {&style.goalkeeper, &style.sweeper, &style.defenders, &style.midfielders,
                               &style.forwards};
    for (int i = 0; i < 5; ++i)
        if (counts[i] == count) return i;
    return -2;
}

TEST(TeamSheetLines, APlayerIsTakenFromTheRightLine) {
    for (const ReduceCase& c : kReduceCases) {
        SCOPED_TRACE(c.name);
        TeamStyle style = c.style;
        EXPECT_EQ(lineOf(style, KDDB_linetoreduce(style)), c.line);
    }
}

struct AddCase {
    const char* name;
    TeamStyle style;
    int line;
};

constexpr AddCase kAddCases[] = {
    {"no goalkeeper: he comes first", {0, 0, 3, 3, 1}, 0},
    {"then the first line below the usual shape", {1, 0, 3, 3, 1}, 2},
    {"the midfield before the attack", {1, 0, 4, 3, 1}, 3},
    {"the attack last", {1, 0, 4, 4, 1}, 4},
    {"a sweeper beyond the shape is no reason to stop", {1, 1, 4, 4, 1}, 4},
    {"the usual shape gains nothing", kUsualShape, -1},
};

TEST(TeamSheetLines, APlayerIsAddedToTheFirstLineBelowTheUsualShape) {
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(c.name);
        TeamStyle style = c.style;
        EXPECT_EQ(lineOf(style, KDDB_linetoadd(style, kUsualShape)), c.line);
    }
}

struct LineCase {
    uint8_t players;
    std::array<bool, 5> places;  // from the line's first place
};

// One gives the middle, two the second and fourth, three those and the middle, four all but the middle.
constexpr LineCase kLineCases[] = {
    {0, {false, false, false, false, false}}, {1, {false, false, true, false, false}},
    {2, {false, true, false, true, false}},   {3, {false, true, true, true, false}},
    {4, {true, true, false, true, true}},     {5, {true, true, true, true, true}},
};

TEST(TeamSheetLines, ALineOccupiesItsPlacesFromTheMiddleOut) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.players);
        TacticSet set;
        set.style = {1, 0, c.players, 0, c.players};
        EXPECT_EQ(KDDB_occupyplaces(set), 1 + 2 * c.players);
        for (int i = 0; i < kPlacesPerLine; ++i) {
            EXPECT_EQ(set.slots[kFirstDefencePlace + i].used, c.places[i]) << "defence " << i;
            EXPECT_FALSE(set.slots[kFirstMidfieldPlace + i].used) << "midfield " << i;
            EXPECT_EQ(set.slots[kFirstAttackPlace + i].used, c.places[i]) << "attack " << i;
        }
        EXPECT_TRUE(set.slots[kGoalkeeperPlace].used);
        EXPECT_FALSE(set.slots[kSweeperPlace].used);
        EXPECT_EQ(KDDB_linecounts(set), set.style);
    }
}

// A lone defender stands in the middle of the back line: place 4.
constexpr uint8_t kCentreBack = 4;
constexpr uint8_t kLeftBack = 3;  // beside him: in a refit's first look, not in a fresh fill's
constexpr uint8_t kCentreForward = 14;

struct FillCase {
    const char* name;
    FillMode mode;
    std::vector<LineUpCandidate> squad;
    PlayerId placed;  // in the centre back's place
};

LineUpCandidate candidate(PlayerId id, uint8_t preferred, std::optional<uint8_t> former = {}, uint8_t grade = 50,
                          bool regular = false, bool available = true, bool injured = false) {
    return {.id = id,
            .grade = grade,
            .preferredPlace = preferred,
            .formerPlace = former,
            .regular = regular,
            .available = available,
            .injured = injured};
}

const FillCase kFillCases[] = {
    {"a refit goes by where he stood",
     FillMode::Refit,
     {candidate(1, kCentreBack, kCentreForward), candidate(2, kCentreForward, kCentreBack)},
     2},
    {"a fresh fill goes by where he likes to play",
     FillMode::Preferred,
     {candidate(1, kCentreBack, kCentreForward), candidate(2, kCentreForward, kCentreBack)},
     1},
    {"a refit of a newcomer goes by where he likes to play",
     FillMode::Refit,
     {candidate(1, kCentreForward), candidate(2, kCentreBack)},
     2},
    {"a refit first looks beside the place: the better of the two",
     FillMode::Refit,
     {candidate(1, kCentreBack, {}, 50), candidate(2, kLeftBack, {}, 80)},
     2},
    {"a fresh fill first looks at the place alone",
     FillMode::Preferred,
     {candidate(1, kCentreBack, {}, 50), candidate(2, kLeftBack, {}, 80)},
     1},
    {"a regular beats a better player",
     FillMode::Preferred,
     {candidate(1, kCentreBack, {}, 80), candidate(2, kCentreBack, {}, 50, true)},
     2},
    {"of the regulars the better one",
     FillMode::Preferred,
     {candidate(1, kCentreBack, {}, 50, true), candidate(2, kCentreBack, {}, 80, true)},
     2},
    {"equal regulars: the first in the squad",
     FillMode::Preferred,
     {candidate(1, kCentreBack, {}, 60, true), candidate(2, kCentreBack, {}, 60, true)},
     1},
    {"an unfit player is passed over for anyone",
     FillMode::Preferred,
     {candidate(1, kCentreBack, {}, 90, true, false), candidate(2, kCentreForward)},
     2},
    // The first round passes over the unfit, the marked and the placed; a mark always comes with unfitness from the
    // statistics, so a fit marked player is met only by the fill itself.
    {"a marked player is passed over for anyone, a goalkeeper too",
     FillMode::Preferred,
     {candidate(1, kCentreBack, {}, 90, true, true, true), candidate(2, kGoalkeeperPlace)},
     2},
    {"a marked player plays when nobody else can",
     FillMode::Preferred,
     {candidate(1, kCentreBack, {}, 90, true, false), candidate(2, kCentreForward, {}, 50, false, true, true)},
     2},
    {"an unfit player never plays",
     FillMode::Refit,
     {candidate(1, kCentreBack, kCentreBack, 90, true, false)},
     kNoPlayerId},
};

TEST(TeamSheetFill, AnEmptyPlaceGetsTheRightPlayer) {
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.name);
        TacticSet set;
        set.style = {0, 0, 1, 0, 0};
        ASSERT_EQ(KDDB_occupyplaces(set), 1);
        KDDB_fillplaces(c.mode, c.squad, set);
        EXPECT_EQ(set.slots[kCentreBack].player, c.placed);
    }
}

// A player already in the set is not placed twice.
TEST(TeamSheetFill, APlacedPlayerIsNotTakenAgain) {
    TacticSet set;
    set.style = {1, 0, 1, 0, 0};
    KDDB_occupyplaces(set);
    set.slots[kGoalkeeperPlace].player = 1;
    const std::vector<LineUpCandidate> squad = {candidate(1, kCentreBack, {}, 90, true), candidate(2, kCentreForward)};
    KDDB_fillplaces(FillMode::Preferred, squad, set);
    EXPECT_EQ(set.slots[kGoalkeeperPlace].player, 1);
    EXPECT_EQ(set.slots[kCentreBack].player, 2);
}

}  // namespace
