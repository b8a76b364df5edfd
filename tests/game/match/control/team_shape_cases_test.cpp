// Where a team's shape puts its players, worked out by hand on the reference pitch of 2860 by 5380, where a column is
// 260 units wide, a row 256 long, and one formation unit is 32 pitch units.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/control/formation_state.h"
#include "game/match/control/formations.h"
#include "game/match/control/places.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/random.h"
#include "lib/cmn/file/big_archive.h"
#include "tests/game/match/control/formation_points.h"
#include "tests/support/folders.h"

namespace {

class TeamShapeCases : public FormationPoints {
protected:
    // The goalkeeper of a team without the ball, blend 0, at (5, -60) in the test cell where the ball is, with an
    // empty position cache.
    static MatchPlayer& cachedKeeper() {
        MatchTeam& team = matchteams[0];
        MatchPlayer& keeper = inPlace(0, kGoalkeeperPlace);
        team.teamflags.clear(TeamFlag::InPossession);
        team.throughPlayer = nullptr;
        team.teamflags.clear(TeamFlag::WingAttack);
        formationtables.attackBlend[team.mentality][LineKeeper] = 0;
        formationtables.attackBlend[MentalityAllOutAttack][LineKeeper] = 0;
        keeper.attributes->skill7 = 8;
        currentTactics(team).slots[kGoalkeeperPlace].x = 0;
        currentTactics(team).slots[kGoalkeeperPlace].y = 0;
        putOpenPlay(kGoalkeeperPlace, kTestCell, 5, -60);
        ball.cell = {kTestCell, 298 - kTestCell};
        FORM_resetcache();
        return keeper;
    }
};

// Column = floor(x * 11 / 2860 + 5.5) + 1 and row = floor(z * 21 / 5380 + 10.5) + 1, kept within 0..12 and 0..22;
// the cell is column + 13 * row, and the other end sees 298 minus it.
TEST_F(TeamShapeCases, TheBallsCellIsItsColumnAndRowOfTheGrid) {
    struct Row {
        const char* name;
        Vec3 point;
        int32_t cell;
        int32_t width = 2860;
        int32_t length = 5380;
    };
    const Row rows[] = {
        {"centre spot: column 6, row 11", {0, 0, 0}, 149},
        {"a little right of centre stays in the middle column", {128, 0, 0}, 149},  // 5.99 -> 6
        {"a little further is the next column", {132, 0, 0}, 150},                  // 6.008 -> 7
        {"a little left of centre stays in the middle column", {-128, 0, 0}, 149},  // 5.008 -> 6
        {"just inside the right touchline is column 11", {1420, 0, 0}, 154},        // 10.96 -> 11
        {"just beyond the right touchline is column 12", {1440, 0, 0}, 155},        // 11.04 -> 12
        {"far beyond the right touchline is still column 12", {2000, 0, 0}, 155},   // 13.2 -> 14 -> 12
        {"just inside the left touchline is column 1", {-1400, 0, 0}, 144},         // 0.12 -> 1
        {"beyond the left touchline is column 0", {-1500, 0, 0}, 143},              // -0.27 -> 0
        {"far beyond the left touchline is still column 0", {-2000, 0, 0}, 143},    // -2.19 -> -2 -> 0
        {"just inside the far goal line is row 21", {0, 0, 2680}, 279},             // 20.96 -> 21
        {"beyond the far goal line is row 22", {0, 0, 2720}, 292},                  // 21.12 -> 22
        {"beyond the near goal line is row 0", {0, 0, -2720}, 6},                   // -0.12 -> 0
        {"one row up the pitch", {0, 0, 206}, 162},                                 // 11.3 -> 12
        {"one row down the pitch", {0, 0, -210}, 136},                              // 9.68 -> 10
        {"just beyond the left touchline is column 0", {-1440, 0, 0}, 143},         // -0.04 -> -1 -> 0
        {"just beyond the far goal line is row 22", {0, 0, 2700}, 292},             // 21.04 -> 22
        {"just beyond the near goal line is row 0", {0, 0, -2700}, 6},              // -0.04 -> -1 -> 0
        {"up and across: column 10, row 3", {1000, 0, -2000}, 49},                  // 9.35 -> 10, 2.69 -> 3
        {"far out across and up is held to the grid", {-5000, 0, 9000}, 286},
        {"beyond the far corner", {5000, 0, 9000}, 298},
        {"beyond the near corner", {-5000, 0, -9000}, 0},
        // A larger pitch of 3813 by 7173 is divided as it is, not as the formation units shrink it (3575 by 6725):
        // 1800 * 11 / 3813 + 5.5 = 10.69 gives column 11, and 3400 * 21 / 7173 + 10.5 = 20.45 gives row 21.
        {"a point near the touchline of a larger pitch is on it", {1800, 0, 0}, 154, 3813, 7173},
        {"a point near the goal line of a larger pitch is on it", {1800, 0, 3400}, 284, 3813, 7173},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pitch.width = row.width;
        pitch.length = row.length;
        PITCH_setgeometry(5);
        FORM_setpitch();
        const std::array<int32_t, 2> cells = FORM_ballcell(row.point, false);
        EXPECT_EQ(cells[0], row.cell);
        EXPECT_EQ(cells[1], 298 - row.cell);
    }
}

// The middle cell spans x from -130 to 130 and z from -130 to 126; with the margin of 80 it is kept strictly inside
// -210..210 and -210..206. The cell of column 7 spans x 130..390, kept within 50..470.
TEST_F(TeamShapeCases, TheBallKeepsItsCellNearItsBorderOnlyWhenAsked) {
    struct Row {
        const char* name;
        Vec3 before;  // computed afresh, and remembered
        Vec3 point;
        bool keep;
        int32_t cell;
    };
    const Row rows[] = {
        {"inside the margin to the right the cell is kept", {0, 0, 0}, {209, 0, 0}, true, 149},
        {"at the margin to the right the next column is taken", {0, 0, 0}, {210, 0, 0}, true, 150},
        {"inside the margin but not asked to keep it", {0, 0, 0}, {209, 0, 0}, false, 150},
        {"inside the margin to the left the cell is kept", {0, 0, 0}, {-209, 0, 0}, true, 149},
        {"at the margin to the left the next column is taken", {0, 0, 0}, {-210, 0, 0}, true, 148},
        {"inside the margin up the pitch the cell is kept", {0, 0, 0}, {0, 0, 205}, true, 149},
        {"at the margin up the pitch the next row is taken", {0, 0, 0}, {0, 0, 206}, true, 162},
        {"inside the margin down the pitch the cell is kept", {0, 0, 0}, {0, 0, -209}, true, 149},
        {"at the margin down the pitch the next row is taken", {0, 0, 0}, {0, 0, -210}, true, 136},
        {"the cell kept is the last one found, not the first", {300, 0, 0}, {60, 0, 0}, true, 150},
        {"short of the kept column's margin the cell is found afresh", {300, 0, 0}, {40, 0, 0}, true, 149},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FORM_ballcell(row.before, false);
        const std::array<int32_t, 2> cells = FORM_ballcell(row.point, row.keep);
        EXPECT_EQ(cells[0], row.cell);
        EXPECT_EQ(cells[1], 298 - row.cell);
    }
}

constexpr uint32_t places(std::initializer_list<int> list) {
    uint32_t mask = 0;
    for (int each : list) mask |= 1u << each;
    return mask;
}

uint32_t usedPlaces(const TacticSet& set) {
    uint32_t mask = 0;
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        if (set.slots[place].used) mask |= 1u << place;
    }
    return mask;
}

// A line uses its outer places from four players, its second and fourth from two, and its centre for an odd count.
TEST_F(TeamShapeCases, AStyleFillsEachLineFromTheCentreOutwards) {
    struct Row {
        const char* name;
        TeamStyle style;
        uint32_t used;
        int players;
    };
    const Row rows[] = {
        {"three at the back use the middle three", {1, 0, 3, 4, 3}, places({0, 3, 4, 5, 7, 8, 10, 11, 13, 14, 15}), 11},
        {"one alone stands in the centre, two either side of it",
         {0, 1, 1, 2, 5},
         places({1, 4, 8, 10, 12, 13, 14, 15, 16}),
         9},
        {"five fill the line, one the centre", {1, 1, 5, 1, 2}, places({0, 1, 2, 3, 4, 5, 6, 9, 13, 15}), 10},
        {"an empty line uses nothing", {1, 0, 0, 5, 0}, places({0, 7, 8, 9, 10, 11}), 6},
        {"sweeper, four, four, two", {1, 1, 4, 4, 2}, places({0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 13, 15}), 12},
        {"three at the back, five in midfield", {1, 0, 3, 5, 2}, places({0, 3, 4, 5, 7, 8, 9, 10, 11, 13, 15}), 11},
        {"five, one, one", {1, 0, 5, 1, 1}, places({0, 2, 3, 4, 5, 6, 9, 14}), 8},
        {"nobody at all", {0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FORM_applystyle(0, row.style);
        const TacticSet& set = currentTactics(matchteams[0]);
        EXPECT_EQ(set.style, row.style);
        EXPECT_EQ(usedPlaces(set), row.used);
        EXPECT_EQ(matchteams[0].teamsheet.players, row.players);
    }
}

// Offsets in formation units; every place not named stays at (0, 0).
TEST_F(TeamShapeCases, AShapedLineIsStaggered) {
    struct Offset {
        int place;
        int32_t x;
        int32_t y;
    };
    struct Row {
        const char* name;
        TeamStyle style;
        std::vector<Offset> offsets;
    };
    const Row rows[] = {
        {"two in midfield: the right one up, the left one back", {1, 0, 4, 2, 4, 1, 0}, {{10, 10, 10}, {8, -10, -10}}},
        {"three in midfield: the centre one back", {1, 0, 4, 3, 3, 1, 0}, {{9, 0, -10}}},
        {"four in midfield: the inner two staggered", {1, 0, 4, 4, 2, 1, 0}, {{10, 10, 10}, {8, -10, -10}}},
        {"five in midfield: a zig-zag", {1, 0, 4, 5, 1, 1, 0}, {{10, 0, -10}, {9, 0, 10}, {8, 0, -10}}},
        {"one in midfield has no shape", {1, 0, 4, 1, 5, 1, 0}, {}},
        {"two up front: the right one up, the left one back", {1, 0, 4, 4, 2, 0, 1}, {{15, 10, 10}, {13, -10, -10}}},
        {"three up front: the centre one forward", {1, 0, 4, 3, 3, 0, 1}, {{14, 0, 10}}},
        {"four up front: the inner two staggered", {1, 0, 2, 4, 4, 0, 1}, {{15, 10, 10}, {13, -10, -10}}},
        {"five up front: a zig-zag", {1, 0, 2, 3, 5, 0, 1}, {{15, 0, 10}, {14, 0, -10}, {13, 0, 10}}},
        {"one up front has no shape", {1, 0, 4, 5, 1, 0, 1}, {}},
        {"both lines shaped at once", {1, 0, 3, 3, 3, 1, 1}, {{9, 0, -10}, {14, 0, 10}}},
        {"without the flags a line is flat", {1, 0, 3, 5, 2, 0, 0}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FORM_applystyle(0, {1, 0, 4, 5, 1, 1, 0});  // leaves offsets that the next style must clear
        FORM_applystyle(0, row.style);
        ByPlace<FormationPoint<int32_t>> expected{};
        for (const Offset& each : row.offsets) expected[each.place] = {each.x, each.y};
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            SCOPED_TRACE(place);
            EXPECT_EQ(teamshapes[0].lineOffsets[place].x, expected[place].x);
            EXPECT_EQ(teamshapes[0].lineOffsets[place].y, expected[place].y);
        }
    }
}

TacticSet setWith(const TeamStyle& style, std::initializer_list<std::pair<int, uint16_t>> filled) {
    TacticSet set;
    set.style = style;
    for (auto [place, player] : filled) {
        set.slots[place].used = true;
        set.slots[place].player = player;
    }
    return set;
}

// The players left in a line are handed out again in place order, as a style of their number would place them.
TEST_F(TeamShapeCases, ASentOffPlayersLineClosesUp) {
    struct Row {
        const char* name;
        TacticSet before;
        std::optional<int32_t> removed;
        TacticSet after;
    };
    const TeamStyle keeperOnly{1, 0, 0, 0, 0};
    const Row rows[] = {
        {"four at the back lose an inner one: the three stand in the middle",
         setWith({1, 0, 4, 0, 0}, {{0, 1}, {2, 101}, {3, 102}, {5, 103}, {6, 104}}), 3,
         setWith({1, 0, 3, 0, 0}, {{0, 1}, {3, 101}, {4, 103}, {5, 104}})},
        {"four at the back lose an outer one",
         setWith({1, 0, 4, 0, 0}, {{0, 1}, {2, 101}, {3, 102}, {5, 103}, {6, 104}}), 6,
         setWith({1, 0, 3, 0, 0}, {{0, 1}, {3, 101}, {4, 102}, {5, 103}})},
        {"five at the back lose the centre: four on the outside",
         setWith({1, 0, 5, 0, 0}, {{2, 101}, {3, 102}, {4, 103}, {5, 104}, {6, 105}}), 4,
         setWith({1, 0, 4, 0, 0}, {{2, 101}, {3, 102}, {5, 104}, {6, 105}})},
        {"three lose the centre: two either side of it", setWith({1, 0, 3, 0, 0}, {{3, 101}, {4, 102}, {5, 103}}), 4,
         setWith({1, 0, 2, 0, 0}, {{3, 101}, {5, 103}})},
        {"two lose one: the last one moves to the centre", setWith({1, 0, 2, 0, 0}, {{3, 101}, {5, 102}}), 5,
         setWith({1, 0, 1, 0, 0}, {{4, 101}})},
        {"the last one of a line leaves it empty", setWith({1, 0, 1, 0, 0}, {{4, 101}}), 4, setWith(keeperOnly, {})},
        {"four in midfield lose one, other lines untouched",
         setWith({1, 0, 1, 4, 1}, {{4, 50}, {7, 101}, {8, 102}, {10, 103}, {11, 104}, {14, 60}}), 8,
         setWith({1, 0, 1, 3, 1}, {{4, 50}, {8, 101}, {9, 103}, {10, 104}, {14, 60}})},
        {"five in midfield lose the centre: four on the outside",
         setWith({1, 0, 0, 5, 0}, {{7, 27}, {8, 28}, {9, 29}, {10, 30}, {11, 31}}), 9,
         setWith({1, 0, 0, 4, 0}, {{7, 27}, {8, 28}, {10, 30}, {11, 31}})},
        {"three up front lose the centre: two either side of it",
         setWith({1, 0, 0, 0, 3}, {{13, 33}, {14, 34}, {15, 35}}), 14, setWith({1, 0, 0, 0, 2}, {{13, 33}, {15, 35}})},
        {"two up front lose one: the last one moves to the centre", setWith({1, 0, 0, 0, 2}, {{13, 33}, {15, 35}}), 15,
         setWith({1, 0, 0, 0, 1}, {{14, 33}})},
        {"a sent-off goalkeeper leaves the goal empty", setWith({1, 0, 1, 0, 0}, {{0, 1}, {4, 101}}), 0,
         setWith({0, 0, 1, 0, 0}, {{4, 101}})},
        {"a sent-off sweeper leaves his place empty", setWith({1, 1, 1, 0, 0}, {{0, 1}, {1, 7}, {4, 101}}), 1,
         setWith({1, 0, 1, 0, 0}, {{0, 1}, {4, 101}})},
        {"a player with no place changes nothing", setWith({1, 0, 2, 0, 0}, {{3, 101}, {5, 102}}), std::nullopt,
         setWith({1, 0, 2, 0, 0}, {{3, 101}, {5, 102}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TacticSet set = row.before;
        FORM_repackline(row.removed, set);
        EXPECT_EQ(set.style, row.after.style);
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            SCOPED_TRACE(place);
            EXPECT_EQ(set.slots[place].used, row.after.slots[place].used);
            if (row.after.slots[place].used) {
                EXPECT_EQ(set.slots[place].player, row.after.slots[place].player);
            }
        }
    }
}

// Early in the first half no late change applies, so the style is the base style of the team's formation less the
// players it has lost, in the order of the formation: 0 is 1-1-4-4-1 and loses from midfield, attack, defence, or
// when behind from defence, the sweeper, midfield; 7 is 1-0-3-5-2 and loses attack, midfield, attack, or when behind
// midfield three times; 13 is 1-0-4-2-4 and when behind loses defence, attack, defence; 14 is 1-0-1-1-2.
TEST_F(TeamShapeCases, ATeamThatLosesPlayersDropsThemInItsFormationsOrder) {
    struct Row {
        const char* name;
        int32_t formation;
        int32_t onPitch;
        uint32_t ours;  // goals
        uint32_t theirs;
        TeamStyle style;
    };
    const Row rows[] = {
        {"a full side plays its base style", 0, 11, 0, 0, {1, 1, 4, 4, 1}},
        {"ten lose a midfielder", 0, 10, 0, 0, {1, 1, 4, 3, 1}},
        {"nine lose a midfielder and the forward", 0, 9, 0, 0, {1, 1, 4, 3, 0}},
        {"eight lose a defender as well", 0, 8, 0, 0, {1, 1, 3, 3, 0}},
        {"ten behind lose a defender", 0, 10, 0, 1, {1, 1, 3, 4, 1}},
        {"nine behind lose the sweeper as well", 0, 9, 0, 1, {1, 0, 3, 4, 1}},
        {"eight behind lose a midfielder as well", 0, 8, 0, 1, {1, 0, 3, 3, 1}},
        {"a full side behind plays its base style", 0, 11, 0, 1, {1, 1, 4, 4, 1}},
        {"seven play the small side's style", 0, 7, 0, 0, {1, 0, 2, 2, 2}},
        {"five play the small side's style", 0, 5, 0, 0, {1, 0, 1, 2, 1}},
        {"one forward may be taken twice", 7, 8, 0, 0, {1, 0, 3, 4, 0}},
        {"one midfield may be taken three times", 7, 8, 0, 1, {1, 0, 3, 2, 2}},
        {"a reduction order may return to a line", 13, 8, 0, 1, {1, 0, 2, 2, 3}},
        {"nine behind take the first two of the order", 13, 9, 0, 1, {1, 0, 3, 2, 3}},
        {"the small formation keeps its style down to five", 14, 5, 0, 0, {1, 0, 1, 1, 2}},
        {"the small formation below five plays the small side's style", 14, 4, 0, 0, {1, 0, 2, 1, 0}},
        {"the small formation full", 14, 11, 0, 0, {1, 0, 1, 1, 2}},
        {"formation 5 with ten loses a forward", 5, 10, 0, 0, {1, 0, 4, 4, 1}},
        {"formation 5 with eight", 5, 8, 0, 0, {1, 0, 4, 3, 0}},
        {"level at one each is not behind", 1, 10, 1, 1, {1, 1, 4, 3, 1}},
        {"ahead is not behind", 0, 8, 2, 1, {1, 1, 3, 3, 0}},
        {"ten behind lose a defender first", 1, 10, 0, 1, {1, 1, 3, 3, 2}},
        {"nine behind then lose the sweeper", 1, 9, 0, 1, {1, 0, 3, 3, 2}},
        {"two behind lose the sweeper first", 2, 9, 0, 2, {1, 0, 3, 4, 1}},
        {"behind with no sweeper a midfielder goes", 5, 10, 0, 1, {1, 0, 4, 3, 2}},
        {"six play the small side's style", 0, 6, 0, 0, {1, 0, 2, 2, 1}},
        {"three play the small side's style", 0, 3, 0, 0, {1, 0, 2}},
        {"two play the small side's style", 0, 2, 0, 0, {1, 0, 1}},
        {"one plays the small side's style", 0, 1, 0, 0, {1}},
        {"none play the small side's style", 0, 0, 0, 0, {}},
        {"formation 1 full", 1, 11, 0, 0, {1, 1, 4, 3, 2}},
        {"formation 2 full", 2, 11, 0, 0, {1, 1, 3, 5, 1}},
        {"formation 3 full", 3, 11, 0, 0, {1, 1, 3, 4, 2}},
        {"formation 4 full", 4, 11, 0, 0, {1, 1, 3, 3, 3}},
        {"formation 5 full", 5, 11, 0, 0, {1, 0, 4, 4, 2}},
        {"formation 6 full", 6, 11, 0, 0, {1, 0, 4, 3, 3}},
        {"formation 7 full", 7, 11, 0, 0, {1, 0, 3, 5, 2}},
        {"formation 8 full", 8, 11, 0, 0, {1, 0, 3, 4, 3}},
        {"formation 9 full", 9, 11, 0, 0, {1, 0, 4, 5, 1}},
        {"formation 10 full", 10, 11, 0, 0, {1, 1, 2, 5, 2}},
        {"formation 11 full", 11, 11, 0, 0, {1, 0, 2, 3, 5}},
        {"formation 12 full", 12, 11, 0, 0, {1, 0, 3, 2, 5}},
        {"formation 13 full", 13, 11, 0, 0, {1, 0, 4, 2, 4}},
    };
    for (int side = 0; side < kTeamCount; ++side) {
        MatchTeam& team = matchteams[side];
        ASSERT_EQ(team.humancount, 0);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << ", side " << side);
            team.formation = row.formation;
            team.playerCount = row.onPitch;
            matchlog.score[side] = row.ours;
            matchlog.score[1 - side] = row.theirs;
            FORM_adjuststyle(side);
            EXPECT_EQ(currentTactics(team).style, row.style);
        }
        team.playerCount = kPlayersPerTeam;
    }
    matchlog.score = {0, 0};
}

// The formation byte of a team's record is its formation. A byte outside 0..14 would read past the style tables, so
// it plays formation 5, 4-4-2.
TEST_F(TeamShapeCases, AFormationOutsideTheListPlaysFourFourTwo) {
    EXPECT_EQ(FORM_styleindex(-1), 5);
    EXPECT_EQ(FORM_styleindex(0), 0);
    EXPECT_EQ(FORM_styleindex(14), 14);
    EXPECT_EQ(FORM_styleindex(15), 5);
}

// The goalkeeper's place is never squeezed and has no line offset, so his target is the formation point alone.
TEST_F(TeamShapeCases, AnOpenPlayTargetFollowsTheBallsCell) {
    struct Row {
        const char* name;
        int team;
        bool inPossession;
        int32_t blend;
        int8_t offsetX;  // of his place in the tactic set
        int8_t offsetY;
        FormationPoint<int8_t> withBall;
        FormationPoint<int8_t> withoutBall;
        int32_t x;
        int32_t z;
    };
    const Row rows[] = {
        {"without the ball the defending point", 0, false, 0, 0, 0, {10, -70}, {5, -60}, 160, -1920},
        {"with the ball and no blend the point for the ball", 0, true, 0, 0, 0, {10, -70}, {5, -60}, 320, -2240},
        {"with the ball and full blend the defending point", 0, true, 128, 0, 0, {10, -70}, {5, -60}, 160, -1920},
        // 320 + (160 - 320) * 64 / 128 = 240; -2240 + (-1920 + 2240) * 64 / 128 = -2080
        {"with the ball half-way between the two", 0, true, 64, 0, 0, {10, -70}, {5, -60}, 240, -2080},
        // 320 + (-320) * 32 / 128 = 240; -2240 + 640 * 32 / 128 = -2080
        {"with the ball a quarter of the way", 0, true, 32, 0, 0, {10, -70}, {0, -50}, 240, -2080},
        {"his place's offset counts half, in pitch units", 0, false, 0, 7, 9, {10, -70}, {5, -60}, 163, -1916},
        {"a negative offset halves downwards", 0, false, 0, -7, -9, {10, -70}, {5, -60}, 156, -1925},
        {"the other end sees the point turned round", 1, false, 0, 0, 0, {10, -70}, {5, -60}, -160, 1920},
        {"a point beyond the touchline is brought onto the pitch", 0, false, 0, 0, 0, {0, 0}, {60, -90}, 1430, -2690},
        {"a point beyond the far corner is brought onto the pitch", 0, false, 0, 0, 0, {0, 0}, {-60, 90}, -1430, 2690},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchTeam& team = matchteams[row.team];
        MatchPlayer& keeper = inPlace(row.team, kGoalkeeperPlace);
        ASSERT_EQ(keeper.line, LineKeeper);
        if (row.inPossession) {
            team.teamflags.set(TeamFlag::InPossession);
        } else {
            team.teamflags.clear(TeamFlag::InPossession);
        }
        currentTactics(team).slots[kGoalkeeperPlace].x = row.offsetX;
        currentTactics(team).slots[kGoalkeeperPlace].y = row.offsetY;
        formationtables.openPlay[kGoalkeeperPlace][kTestCell] = {row.withBall, row.withoutBall};
        Vec3 target{1, 1, 1};
        const PositionFunction used = FORM_target(PlayState::InPlay, keeper, target, kTestCell, row.blend, false);
        EXPECT_EQ(used, &FORM_openplay);
        EXPECT_EQ(target.x, row.x);
        EXPECT_EQ(target.y, 0);
        EXPECT_EQ(target.z, row.z);
    }
}

// At a kick-off the place's offset is added in formation units before scaling, and nobody crosses into the other half
// further than 16 units short of the half-way line.
TEST_F(TeamShapeCases, AKickOffTargetStaysInTheTeamsOwnHalf) {
    struct Row {
        const char* name;
        int team;
        int8_t offsetX;
        int8_t offsetY;
        FormationPoint<int8_t> point;
        int32_t x;
        int32_t z;
    };
    const Row rows[] = {
        {"the kick-off point", 0, 0, 0, {3, -40}, 96, -1280},
        {"his place's offset counts half, in formation units", 0, 5, 9, {3, -40}, 160, -1152},  // 3+2, -40+4
        // -7 >> 1 = -4 and -9 >> 1 = -5: a shift, not a division
        {"a negative offset is halved downwards", 0, -7, -9, {3, -40}, -32, -1440},
        {"a point over the half-way line is held back", 0, 0, 0, {3, 2}, 96, -16},
        {"a point on the half-way line is held back", 0, 0, 0, {3, 0}, 96, -16},
        {"a point behind the goal line is brought onto the pitch", 0, 0, 0, {0, -90}, 0, -2690},
        {"the other end turned round", 1, 0, 0, {3, -40}, -96, 1280},
        {"the other end held back from the half-way line", 1, 0, 0, {3, 2}, -96, 16},
        {"a point beyond the touchline is brought onto the pitch", 0, 0, 0, {50, -40}, 1430, -1280},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchTeam& team = matchteams[row.team];
        MatchPlayer& keeper = inPlace(row.team, kGoalkeeperPlace);
        currentTactics(team).slots[kGoalkeeperPlace].x = row.offsetX;
        currentTactics(team).slots[kGoalkeeperPlace].y = row.offsetY;
        putKickOff(kGoalkeeperPlace, row.point.x, row.point.y);
        Vec3 target{1, 1, 1};
        const PositionFunction used = FORM_target(PlayState::KickOff, keeper, target, kTestCell, 0, false);
        EXPECT_EQ(used, &FORM_kickoff);
        EXPECT_EQ(target.x, row.x);
        EXPECT_EQ(target.y, 0);
        EXPECT_EQ(target.z, row.z);
    }
}

// The goalkeeper's target without the ball, for the formation point (x, y): a pitch wider than 2860 or longer than 5380
// counts only a quarter of the excess, and a unit is 32 * W' / 2860 across and 32 * L' / 5380 along, rounded.
TEST_F(TeamShapeCases, FormationUnitsStretchWithThePitch) {
    struct Row {
        const char* name;
        int32_t width;
        int32_t length;
        FormationPoint<int8_t> point;
        int32_t x;
        int32_t z;
        int team = 0;
    };
    const Row rows[] = {
        {"the reference pitch: 32 units each way", 2860, 5380, {10, 10}, 320, 320},
        // W' = 4080 - 1220 / 4 = 3775: 10 * 32 * 3775 / 2860 = 422.4; L' = 5664 - 284 / 4 = 5593: 332.7
        {"the default pitch counts a quarter of its excess", 4080, 5664, {10, 10}, 422, 333},
        {"and rounds to the nearest the other way too", 4080, 5664, {-10, -10}, -422, -333},
        // 10 * 32 * 2000 / 2860 = 223.8; 10 * 32 * 4000 / 5380 = 237.9
        {"a small pitch shrinks in full", 2000, 4000, {10, 10}, 224, 238},
        {"a small pitch across", 2000, 4000, {40, -10}, 895, -238},
        // W' = 3000 - 140 / 4 = 2965: 331.7; L' = 5500 - 120 / 4 = 5470: 325.4
        {"a slightly larger pitch", 3000, 5500, {10, 10}, 332, 325},
        // W' = 2864 - 1 = 2863: 40 * 32 * 2863 / 2860 = 1281.3; L' = 5383: -320.2
        {"just above the reference counts a quarter of 4", 2864, 5384, {40, -10}, 1281, -320},
        // W' = 3813 - 953 / 4 = 3575 and L' = 7173 - 1793 / 4 = 6725: exactly 40 units each way
        {"a larger pitch: 40 units each way", 3813, 7173, {10, -20}, 400, -800},
        {"a larger pitch, the far end turned round", 3813, 7173, {10, -20}, -400, 800, 1},
        {"a point beyond the touchline is kept on the real pitch", 3813, 7173, {60, 0}, 1906, 0},
        {"a point beyond the goal line is kept on the real pitch", 3813, 7173, {0, 100}, 0, 3586},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pitch.width = row.width;
        pitch.length = row.length;
        PITCH_setgeometry(5);
        FORM_setpitch();
        MatchTeam& team = matchteams[row.team];
        team.teamflags.clear(TeamFlag::InPossession);
        currentTactics(team).slots[kGoalkeeperPlace].x = 0;
        currentTactics(team).slots[kGoalkeeperPlace].y = 0;
        putOpenPlay(kGoalkeeperPlace, kTestCell, row.point.x, row.point.y);
        Vec3 target;
        FORM_target(PlayState::InPlay, inPlace(row.team, kGoalkeeperPlace), target, kTestCell, 0, false);
        EXPECT_EQ(target.x, row.x);
        EXPECT_EQ(target.z, row.z);
    }
}

// A line offset counts once in open play and at a kick-off, added in formation units, and twice at a set piece.
TEST_F(TeamShapeCases, ALineOffsetCountsTwiceAtASetPiece) {
    MatchTeam& team = matchteams[0];
    MatchPlayer& keeper = inPlace(0, kGoalkeeperPlace);
    team.teamflags.clear(TeamFlag::InPossession);
    currentTactics(team).slots[kGoalkeeperPlace].x = 0;
    currentTactics(team).slots[kGoalkeeperPlace].y = 0;
    teamshapes[0].lineOffsets[kGoalkeeperPlace] = {2, 3};
    enginestate.playstateteam = 0;
    enginestate.playstateend = 0;
    ball.restartcell = {kTestCell, 298 - kTestCell};
    putOpenPlay(kGoalkeeperPlace, kTestCell, 5, -60);
    formationtables.setPiece[kGoalkeeperPlace][kTestCell] = {{5, -60}, {0, 0}};
    putKickOff(kGoalkeeperPlace, 3, -40);
    Vec3 target;
    FORM_target(PlayState::InPlay, keeper, target, kTestCell, 0, false);
    EXPECT_EQ(target.x, (2 + 5) * 32);
    EXPECT_EQ(target.z, (3 - 60) * 32);
    FORM_target(PlayState::FreeKick, keeper, target, kBallsCell, 0, false);
    EXPECT_EQ(target.x, (2 * 2 + 5) * 32);
    EXPECT_EQ(target.z, (2 * 3 - 60) * 32);
    FORM_target(PlayState::KickOff, keeper, target, kBallsCell, 0, false);
    EXPECT_EQ(target.x, (2 + 3) * 32);
    EXPECT_EQ(target.z, (3 - 40) * 32);
}

// At a set piece both teams read the restart's cell as the restart team sees it: the restart team the first point,
// the others the second, each turned round for its own end. Places have no offsets there. A goal kick is open play
// with the ball in cell 162 for the restart team and 137 for the others.
TEST_F(TeamShapeCases, RestartTargetsComeFromTheRestartTeamsView) {
    struct Row {
        const char* name;
        PlayState state;
        int restartTeam;
        int team;
        int32_t x;
        int32_t z;
    };
    const Row rows[] = {
        {"a free kick, the restart team", PlayState::FreeKick, 0, 0, 5 * 32, -60 * 32},
        {"a free kick, the other team", PlayState::FreeKick, 0, 1, -7 * 32, 20 * 32},
        {"a throw-in taken by the other end", PlayState::ThrowIn, 1, 1, -5 * 32, 60 * 32},
        {"a corner, the defending side at end 0", PlayState::Corner, 1, 0, 7 * 32, -20 * 32},
        {"the restart kind 7 is a set piece too", PlayState::OtherSetPiece, 0, 0, 5 * 32, -60 * 32},
        // a goal kick takes cell 162's point (7, -84) or cell 137's (-17, -34), with the place offset's 4 in pitch
        // units: 7 * 32 + 4 = 228, -84 * 32 + 4 = -2684, -17 * 32 + 4 = -540, -34 * 32 + 4 = -1084, negated for end 1
        {"a goal kick, the restart team", PlayState::GoalKick, 0, 0, 228, -2684},
        {"a goal kick, the other team", PlayState::GoalKick, 0, 1, 540, 1084},
        {"a goal kick by the other end", PlayState::GoalKick, 1, 1, -228, 2684},
        {"a near miss places as a goal kick", PlayState::NearMiss, 1, 0, -540, -1084},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int each : {0, 1}) {
            MatchTeam& team = matchteams[each];
            team.teamflags.clear(TeamFlag::InPossession);
            currentTactics(team).slots[kGoalkeeperPlace].x = 9;
            currentTactics(team).slots[kGoalkeeperPlace].y = 9;
        }
        enginestate.playstateteam = row.restartTeam;
        enginestate.playstateend = matchteams[row.restartTeam].side;
        // the restart team's view first
        ball.restartcell = row.restartTeam == 0 ? std::array<int32_t, 2>{kTestCell, 298 - kTestCell}
                                                : std::array<int32_t, 2>{298 - kTestCell, kTestCell};
        formationtables.setPiece[kGoalkeeperPlace][kTestCell] = {{5, -60}, {7, -20}};
        formationtables.setPiece[kGoalkeeperPlace][298 - kTestCell] = {{1, 1}, {1, 1}};
        putOpenPlay(kGoalkeeperPlace, 162, 7, -84);  // the place offset 9 adds 4 in pitch units
        putOpenPlay(kGoalkeeperPlace, 137, -17, -34);
        putOpenPlay(kGoalkeeperPlace, kTestCell, 1, 1);
        Vec3 target;
        FORM_target(row.state, inPlace(row.team, kGoalkeeperPlace), target, kTestCell, 0, false);
        EXPECT_EQ(target.x, row.x);
        EXPECT_EQ(target.z, row.z);
        EXPECT_EQ(target.y, 0);
    }
}

TEST_F(TeamShapeCases, AWallPlayerKeepsTheWallsPosition) {
    MatchPlayer& keeper = inPlace(0, kGoalkeeperPlace);
    keeper.action = ACT_WALL;
    enginestate.playstateteam = 1;
    formationtables.setPiece[kGoalkeeperPlace][kTestCell] = {{5, -60}, {7, -20}};
    ball.restartcell = {kTestCell, 298 - kTestCell};
    Vec3 target{111, 5, -222};
    FORM_target(PlayState::FreeKick, keeper, target, kTestCell, 0, false);
    EXPECT_EQ(target.x, 111);
    EXPECT_EQ(target.y, 5);
    EXPECT_EQ(target.z, -222);
}

// A penalty reads the second point when it is taken at the end the team attacks, and stands 96 further from the
// spot's goal line, in units of a 2860 by 5380 pitch.
TEST_F(TeamShapeCases, APenaltyTargetDependsOnTheEndItIsTakenAt) {
    struct Row {
        const char* name;
        int32_t width;
        int32_t length;
        int team;
        int32_t spotZ;
        int32_t x;
        int32_t z;
    };
    const Row rows[] = {
        {"at the end it attacks", 2860, 5380, 0, 2150, 200, 1500 - 96},
        {"at the end it defends", 2860, 5380, 0, -2150, 100, -2000 + 96},
        {"the other end's team at the end it defends", 2860, 5380, 1, 2150, -100, 2000 - 96},
        {"the other end's team at the end it attacks", 2860, 5380, 1, -2150, -200, -1500 + 96},
        // 100 * 3775 / 2860 = 132.0, -2000 * 5593 / 5380 = -2079.2; 200 -> 264, 1500 -> 1559.4
        {"the default pitch scales the points", 4080, 5664, 0, -2300, 132, -2079 + 96},
        {"the default pitch at the end it attacks", 4080, 5664, 0, 2300, 264, 1559 - 96},
    };
    // In memory the point for the end the team attacks comes first, as for the team with the ball elsewhere; the
    // stored entry holds the point for the other end first.
    const PointPair<int16_t> points = {{200, 1500}, {100, -2000}};
    FormationTables stored{};
    stored.penalty[kGoalkeeperPlace] = points;
    int penaltyEntries = 0;
    for (const auto& [name, bytes] : writeFormationTables(stored)) {
        if (name.find("PK") == std::string::npos) continue;
        ++penaltyEntries;
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(bytes[0] | bytes[1] << 8, 100);
        EXPECT_EQ(bytes[4] | bytes[5] << 8, 200);
    }
    EXPECT_GT(penaltyEntries, 0) << "the stored tables have a penalty entry";
    // And the match's reader takes the stored entry back in the same order.
    Bytes archive = readFileBytes(gameFolder() / "data/cmn/ai/gen4tbls.t");
    const ByteSpan member = locatebigentrybynamequiet(archive, "J23PK.FMT");
    ASSERT_GE(member.size(), 8u);
    ByteWriter record;
    for (const int16_t value : std::array<int16_t, 4>{100, -2000, 200, 1500}) record.i16(value);
    std::ranges::copy(record.written(), archive.begin() + (member.data() - archive.data()));
    FormationTables read{};
    ASSERT_TRUE(readFormationTables(archive, read));
    EXPECT_EQ(read.penalty[kGoalkeeperPlace].withBall.x, 200);
    EXPECT_EQ(read.penalty[kGoalkeeperPlace].withBall.y, 1500);
    EXPECT_EQ(read.penalty[kGoalkeeperPlace].withoutBall.x, 100);
    EXPECT_EQ(read.penalty[kGoalkeeperPlace].withoutBall.y, -2000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pitch.width = row.width;
        pitch.length = row.length;
        PITCH_setgeometry(5);
        FORM_setpitch();
        formationtables.penalty[kGoalkeeperPlace] = points;
        ball.restartspot = {0, 0, row.spotZ};
        Vec3 target{1, 1, 1};
        FORM_target(PlayState::Penalty, inPlace(row.team, kGoalkeeperPlace), target, kBallsCell, 0, false);
        EXPECT_EQ(target.x, row.x);
        EXPECT_EQ(target.y, 0);
        EXPECT_EQ(target.z, row.z);
    }
}

// A player of a line that is not five strong is pulled towards his mirror place when they stand far apart: by the
// smaller of half the gap beyond his line's least gap (for defenders 16, less 8 / 72 of his depth) and the gap times
// the squeeze, a fraction by his line's count, his place in it and whether his team has the ball; at a kick-off the
// points come from the kick-off table.
TEST_F(TeamShapeCases, APlayerIsSqueezedTowardsHisMirrorPlace) {
    struct Row {
        const char* name;
        int place;
        int8_t x;
        int8_t y;
        int8_t mirrorX;
        int32_t holding;  // players holding his line
        uint8_t sweeper;
        bool inPossession;
        int32_t targetX;
        bool kickOff = false;
    };
    const Row rows[] = {
        // d = 40, h = 16: min(12, 40 * 0.75 / 2 = 15) = 12: -20 + 12 = -8
        {"an inner one of four, half the gap beyond 16", 3, -20, 0, 20, 4, 0, false, -8 * 32},
        // h = 16 - 36 * 8 / 72 = 12: min(14, 15)
        {"deeper in his half the gap allowed is smaller", 3, -20, -36, 20, 4, 0, false, -6 * 32},
        // d = 100: min(42, 100 * 0.75 / 2 = 37)
        {"a wide gap is closed by its squeeze", 3, -20, 0, 80, 4, 0, false, 17 * 32},
        // 100 * 0.65 / 2 = 32
        {"an inner one of two squeezes less", 3, -20, 0, 80, 2, 0, false, 12 * 32},
        // five holding, less the sweeper, are four
        {"the sweeper is not counted in the line", 3, -20, 0, 80, 5, 1, false, 17 * 32},
        {"an inner one of three is not squeezed without the ball", 3, -20, 0, 80, 3, 0, false, -20 * 32},
        {"an inner one of five is not squeezed", 3, -20, 0, 80, 5, 0, false, -20 * 32},
        {"a gap of 12 is within the 16 allowed", 3, -20, 0, -8, 4, 0, false, -20 * 32},
        {"a gap of exactly 16 pulls nothing", 3, -20, 0, -4, 4, 0, false, -20 * 32},
        // h = 16 - 568 / 72 = 16 - 7 = 9 (truncated): min((30 - 9) >> 1 = 10, 30 * 0.75 / 2 = 11)
        {"the depth slope is truncated", 3, -20, 71, 10, 4, 0, false, -10 * 32},
        // d = -30: min(7, 11) with the sign of d
        {"a pull the other way takes the sign of the gap", 3, 20, 0, -10, 4, 0, false, 13 * 32},
        // d = 100 to place 6: min(42, 100 * 0.5 / 2 = 25)
        {"an outer one of four without the ball", 2, -40, 0, 60, 4, 0, false, -15 * 32},
        // 100 * 0x3333 >> 17 = 9.9998, so 9
        {"an outer one of four with the ball", 2, -40, 0, 60, 4, 0, true, -31 * 32},
        // midfield and attack lines, and the kick-off, whose point comes from the kick-off table
        {"a defence of two", 3, -28, 80, 28, 2, 0, false, -320, false},
        {"a defence of three with the ball spreads", 3, -28, 80, 28, 3, 0, true, -1184, false},
        {"a defence of three without it stays", 3, -28, 80, 28, 3, 0, false, -896, false},
        {"the wing of a defence of four with the ball", 2, -40, 80, 40, 4, 0, true, -1056, false},
        {"the wing of a defence of four without it", 2, -40, 80, 40, 4, 0, false, -640, false},
        {"inside a defence of four", 3, -28, 80, 28, 4, 0, false, -224, false},
        {"a midfield of two", 8, -28, 80, 28, 2, 0, false, -864, false},
        {"a midfield of three spreads", 8, -28, 80, 28, 3, 0, false, -992, false},
        {"the wing of a midfield of four with the ball", 7, -40, 80, 40, 4, 0, true, -1280, false},
        {"the wing of a midfield of four without it", 7, -40, 80, 40, 4, 0, false, -1056, false},
        {"inside a midfield of four", 8, -28, 80, 28, 4, 0, true, -640, false},
        {"an attack of three spreads", 13, -28, 80, 28, 3, 0, false, -1344, false},
        {"an attack of three with the ball spreads alike", 13, -28, 80, 28, 3, 0, true, -1344, false},
        {"the other inner forward of three spreads the other way", 15, 28, 80, -28, 3, 0, true, 1344, false},
        {"an attack of four keeps its points", 13, -28, 80, 28, 4, 0, false, -896, false},
        {"partners at the least gap", 8, -8, 0, 8, 4, 0, false, -256, false},
        {"partners just beyond it", 8, -9, 0, 9, 4, 0, false, -256, false},
        {"defenders a little upfield, a unit beyond their narrower gap", 3, -8, 9, 8, 4, 0, false, -256, false},
        {"defenders a little upfield, two units beyond it", 3, -9, 9, 9, 4, 0, false, -256, false},
        {"a line of three spreads wider at a kick-off", 3, -20, -80, 20, 3, 0, false, -1088, true},
        {"at a kick-off the wing of a line of three spreads too", 2, -20, -80, 20, 3, 0, false, -1088, true},
        {"at a kick-off an attack of three spreads by both its fractions", 13, -20, -80, 20, 3, 0, false, -1408, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchTeam& team = matchteams[0];
        const int mirror = mirrorPlace(row.place);
        for (int place : {row.place, mirror}) {
            currentTactics(team).slots[place].x = 0;
            currentTactics(team).slots[place].y = 0;
            teamshapes[0].lineOffsets[place] = {0, 0};
        }
        currentTactics(team).style.sweeper = row.sweeper;
        team.defendersLeft = team.midfieldersLeft = row.holding;
        currentTactics(team).style.forwards = static_cast<uint8_t>(row.holding);
        if (row.inPossession) {
            team.teamflags.set(TeamFlag::InPossession);
        } else {
            team.teamflags.clear(TeamFlag::InPossession);
        }
        putOpenPlay(row.place, kTestCell, row.x, row.y);
        putOpenPlay(mirror, kTestCell, row.mirrorX, row.y);
        putKickOff(row.place, row.x, row.y);
        putKickOff(mirror, row.mirrorX, row.y);
        enginestate.playstate = row.kickOff ? PlayState::KickOff : PlayState::InPlay;
        MatchPlayer& moved = inPlace(0, row.place);
        Vec3 target;
        FORM_target(enginestate.playstate, moved, target, kTestCell, 0, false);
        EXPECT_EQ(target.x, row.targetX);
        EXPECT_EQ(target.z, row.y * 32);
    }
}

// A defending team's point moves a fraction of 128 by its mentality towards the opponent; one with the ball stays.
TEST_F(TeamShapeCases, ADefendingPointMovesTowardsTheOpponent) {
    struct Row {
        const char* name;
        bool inPossession;
        int32_t fraction;  // of 128
        Vec3 from;
        Vec3 to;
        int32_t x;
        int32_t z;
    };
    const Row rows[] = {
        {"half-way", false, 64, {100, 0, 200}, {300, 0, -200}, 200, 0},
        {"a quarter of the way", false, 32, {100, 0, 200}, {300, 0, -200}, 150, 100},
        {"not at all", false, 0, {100, 0, 200}, {300, 0, -200}, 100, 200},
        {"all the way", false, 128, {100, 0, 200}, {300, 0, -200}, 300, -200},
        // 64 / 128 = 0.5 rounds up, -0.5 up to 0
        {"a half rounds up", false, 1, {0, 0, 0}, {64, 0, -64}, 1, 0},
        // 101 / 2 = 50.5 up to 51, -101 / 2 = -50.5 up to -50
        {"half of an odd gap rounds up both ways", false, 64, {0, 0, 0}, {101, 0, -101}, 51, -50},
        {"with the ball it stays at its point, height and all", true, 64, {100, 33, 200}, {300, 0, -200}, 100, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchTeam& team = matchteams[0];
        if (row.inPossession) {
            team.teamflags.set(TeamFlag::InPossession);
        } else {
            team.teamflags.clear(TeamFlag::InPossession);
        }
        formationtables.defenceBlend[team.mentality] = row.fraction;
        Vec3 result{5, 77, 5};
        FORM_defendblend(result, team, row.from, row.to);
        EXPECT_EQ(result.x, row.x);
        EXPECT_EQ(result.y, row.inPossession ? row.from.y : 77);  // the height is left alone when it moves
        EXPECT_EQ(result.z, row.z);
    }
}

// A target asked of the cache is worked out on a later step and then given until the cell or blend changes. The
// goalkeeper's place is never marked out of date. His blend is 0 + 16 - 2 * 8 = 0 here.
TEST_F(TeamShapeCases, ACachedTargetIsWorkedOutOnALaterStep) {
    MatchPlayer& keeper = cachedKeeper();
    putOpenPlay(kGoalkeeperPlace, kOtherTestCell, 1, -50);

    Vec3 target{7, 7, 7};
    FORM_cachedtarget(&FORM_openplay, keeper, target, kTestCell, TargetPlace::Current);
    EXPECT_EQ(target, (Vec3{0, 0, 0})) << "a cleared cache holds nothing yet";
    FORM_tick();
    FORM_cachedtarget(&FORM_openplay, keeper, target, kTestCell, TargetPlace::Current);
    EXPECT_EQ(target, (Vec3{160, 0, -1920}));

    putOpenPlay(kGoalkeeperPlace, kTestCell, 6, -61);
    FORM_cachedtarget(&FORM_openplay, keeper, target, kTestCell, TargetPlace::Current);
    FORM_tick();
    FORM_cachedtarget(&FORM_openplay, keeper, target, kTestCell, TargetPlace::Current);
    EXPECT_EQ(target, (Vec3{160, 0, -1920})) << "asked again for the same cell and blend, it is not worked out again";

    ball.cell = {kOtherTestCell, 298 - kOtherTestCell};
    FORM_cachedtarget(&FORM_openplay, keeper, target, kOtherTestCell, TargetPlace::Current);
    EXPECT_EQ(target, (Vec3{160, 0, -1920})) << "until the new cell is worked out the old target stands";
    FORM_tick();
    FORM_cachedtarget(&FORM_openplay, keeper, target, kOtherTestCell, TargetPlace::Current);
    EXPECT_EQ(target, (Vec3{32, 0, -1600}));

    keeper.attributes->skill7 = 7;  // blend 2
    putOpenPlay(kGoalkeeperPlace, kOtherTestCell, 2, -50);
    FORM_cachedtarget(&FORM_openplay, keeper, target, kOtherTestCell, TargetPlace::Current);
    EXPECT_EQ(target, (Vec3{32, 0, -1600}));
    FORM_tick();
    FORM_cachedtarget(&FORM_openplay, keeper, target, kOtherTestCell, TargetPlace::Current);
    EXPECT_EQ(target, (Vec3{64, 0, -1600})) << "a new blend is worked out again";

    // His home place has a cache of its own.
    FORM_cachedtarget(&FORM_openplay, keeper, target, kOtherTestCell, TargetPlace::Home);
    EXPECT_EQ(target, (Vec3{0, 0, 0}));
    FORM_tick();
    FORM_cachedtarget(&FORM_openplay, keeper, target, kOtherTestCell, TargetPlace::Home);
    EXPECT_EQ(target, (Vec3{64, 0, -1600}));
}

// A target computed and stored answers the cache at once, for the same cell and blend.
// Each step works out one waiting request of each team, the first asked first. The goalkeepers stand at (5, -60):
// (160, -1920), turned round for the other end; the inside left back at (-4, -40) is 8 from his mirror place, within
// the gap allowed, so he is not pulled: (-128, -1280).
TEST_F(TeamShapeCases, TheCacheAnswersOneRequestOfEachTeamEachStepInTheOrderAsked) {
    MatchPlayer& keeper = cachedKeeper();
    MatchPlayer& back = inPlace(0, 3);
    MatchPlayer& otherKeeper = inPlace(1, kGoalkeeperPlace);
    for (int place : {3, 5}) {
        currentTactics(matchteams[0]).slots[place].x = 0;
        currentTactics(matchteams[0]).slots[place].y = 0;
        teamshapes[0].lineOffsets[place] = {0, 0};
    }
    currentTactics(matchteams[1]).slots[kGoalkeeperPlace].x = 0;
    currentTactics(matchteams[1]).slots[kGoalkeeperPlace].y = 0;
    matchteams[1].teamflags.clear(TeamFlag::InPossession);
    putOpenPlay(3, kTestCell, -4, -40);
    putOpenPlay(5, kTestCell, 4, -40);
    Vec3 first{7, 7, 7};
    Vec3 second{7, 7, 7};
    Vec3 other{7, 7, 7};
    const auto ask = [&] {
        FORM_cachedtarget(&FORM_openplay, keeper, first, kTestCell, TargetPlace::Current);
        FORM_cachedtarget(&FORM_openplay, back, second, kTestCell, TargetPlace::Current);
        FORM_cachedtarget(&FORM_openplay, otherKeeper, other, kTestCell, TargetPlace::Current);
    };
    ask();
    EXPECT_EQ(first, (Vec3{}));
    EXPECT_EQ(second, (Vec3{}));
    EXPECT_EQ(other, (Vec3{}));
    FORM_tick();
    ask();
    EXPECT_EQ(first, (Vec3{160, 0, -1920}));
    EXPECT_EQ(second, (Vec3{})) << "his team's second request waits a step";
    EXPECT_EQ(other, (Vec3{-160, 0, 1920})) << "the other team's first is answered in the same step";
    FORM_tick();
    ask();
    EXPECT_EQ(second, (Vec3{-128, 0, -1280}));
}

// A home place is worked out with the lines of the team's style, whoever holds them now: the inside left back at
// (-20, 0), 100 from his mirror place at 80, is pulled by a line of four min(42, 37) = 37 to 17, where his line's two
// who are left would pull him min(42, 32) = 32 to 12.
TEST_F(TeamShapeCases, AHomePlaceKeepsTheLinesOfTheStyle) {
    MatchTeam& team = matchteams[0];
    const TeamStyle& style = currentTactics(team).style;
    ASSERT_EQ(style.sweeper, 0);
    ASSERT_EQ(style.defenders, 4);
    MatchPlayer& back = inPlace(0, 3);
    team.teamflags.clear(TeamFlag::InPossession);
    for (int place : {3, 5}) {
        currentTactics(team).slots[place].x = 0;
        currentTactics(team).slots[place].y = 0;
        teamshapes[0].lineOffsets[place] = {0, 0};
    }
    putOpenPlay(3, kTestCell, -20, 0);
    putOpenPlay(5, kTestCell, 80, 0);
    team.defendersLeft = 2;
    FORM_resetcache();
    Vec3 home;
    Vec3 current;
    FORM_cachedtarget(&FORM_openplay, back, home, kTestCell, TargetPlace::Home);
    FORM_cachedtarget(&FORM_openplay, back, current, kTestCell, TargetPlace::Current);
    for (int step = 0; step < 2; ++step) FORM_tick();
    FORM_cachedtarget(&FORM_openplay, back, home, kTestCell, TargetPlace::Home);
    FORM_cachedtarget(&FORM_openplay, back, current, kTestCell, TargetPlace::Current);
    EXPECT_EQ(home, (Vec3{17 * 32, 0, 0}));
    EXPECT_EQ(current, (Vec3{12 * 32, 0, 0}));
}

TEST_F(TeamShapeCases, AStoredTargetAnswersTheCache) {
    MatchPlayer& keeper = cachedKeeper();
    Vec3 computed;
    FORM_target(PlayState::InPlay, keeper, computed, kTestCell, 0, true);
    ASSERT_EQ(computed, (Vec3{160, 0, -1920}));
    Vec3 target;
    FORM_cachedtarget(&FORM_openplay, keeper, target, kTestCell, TargetPlace::Current);
    EXPECT_EQ(target, computed);
    // Not stored: the cache still holds the stored one.
    putOpenPlay(kGoalkeeperPlace, kTestCell, 1, -50);
    FORM_target(PlayState::InPlay, keeper, computed, kTestCell, 0, false);
    ASSERT_EQ(computed, (Vec3{32, 0, -1600}));
    FORM_cachedtarget(&FORM_openplay, keeper, target, kTestCell, TargetPlace::Current);
    EXPECT_EQ(target, (Vec3{160, 0, -1920}));
}

// In a shoot-out the goalkeeper waits beside the goal at the far touchline (1430 + 48), 1200 out from the goal line
// of the spot's end; an outfield player stands 480 from the centre spot on the side away from the direction of his
// line-up position times 32, then 240 to 303 further up and to the left (to the right for the other end).
TEST_F(TeamShapeCases, AShootOutPlacesPlayersAroundTheCentreCircle) {
    struct Row {
        const char* name;
        int team;
        int number;  // his line-up position; 0 is the goalkeeper when `keeper` is set
        bool keeper;
        int32_t spotZ;
        int32_t lowX, highX, lowZ, highZ;
    };
    const Row rows[] = {
        {"the goalkeeper, spot at the far end", 0, 0, true, 2150, 1478, 1478, 1490, 1490},
        {"the goalkeeper, spot at the near end", 0, 0, true, -2150, 1478, 1478, -1490, -1490},
        {"the goalkeeper, spot on the half-way line counts as the far end", 0, 0, true, 0, 1478, 1478, 1490, 1490},
        {"the goalkeeper, spot just short of it is the near end", 0, 0, true, -1, 1478, 1478, -1490, -1490},
        // direction 0: 0 across, -480 along
        {"line-up position 0 of an outfield player", 0, 0, false, 2150, -303, -240, -240, -177},
        {"line-up position 0 of the other end", 1, 0, false, 2150, 240, 303, -240, -177},
        // direction 256: -480 across, 0 along
        {"line-up position 8", 0, 8, false, 2150, -480 - 303 - 2, -480 - 240 + 2, 240 - 2, 303 + 2},
        {"line-up position 8 of the other end", 1, 8, false, 2150, 480 + 240 - 2, 480 + 303 + 2, 240 - 2, 303 + 2},
        // direction 128: -339 each way
        {"line-up position 4", 0, 4, false, 2150, -339 - 303 - 2, -339 - 240 + 2, -339 + 240 - 2, -339 + 303 + 2},
        // direction 320: -480 sin = -443, -480 cos = 184
        {"line-up position 10", 0, 10, false, -2150, -443 - 303 - 2, -443 - 240 + 2, 184 + 240 - 2, 184 + 303 + 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ball.restartspot = {0, 0, row.spotZ};
        MatchPlayer& each = row.keeper ? player(row.team, 0) : player(row.team, 5);
        ASSERT_EQ(each.isGoalkeeper(), row.keeper);
        const int32_t number = each.number;
        if (!row.keeper) each.number = row.number;
        for (int attempt = 0; attempt < 20; ++attempt) {
            Vec3 target{1, 1, 1};
            FORM_target(PlayState::ShootOutKick, each, target, kBallsCell, 0, false);
            EXPECT_GE(target.x, row.lowX);
            EXPECT_LE(target.x, row.highX);
            EXPECT_GE(target.z, row.lowZ);
            EXPECT_LE(target.z, row.highZ);
            EXPECT_EQ(target.y, 0);
        }
        each.number = number;
    }

    // A taker's place takes two draws of 0..63, the one for z first, and no more: line-up position 8 stands at
    // x -720 less the second, z 240 plus the first, and the other end's x is turned round.
    for (const int team : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "the draws, side " << team);
        MatchPlayer& taker = player(team, 8);
        ASSERT_FALSE(taker.isGoalkeeper());
        seedmatchrandom(9);
        const int32_t first = matchrandom() & 63;
        const int32_t second = matchrandom() & 63;
        const uint16_t after = matchrandom();
        ASSERT_NE(first, second) << "a seed whose two draws tell the order";
        seedmatchrandom(9);
        Vec3 target;
        FORM_target(PlayState::ShootOutKick, taker, target, kBallsCell, 0, false);
        EXPECT_EQ(target.x, (team == 0 ? 1 : -1) * (-720 - second));
        EXPECT_EQ(target.z, 240 + first);
        EXPECT_EQ(matchrandom(), after) << "two draws";
    }
}

// Late in the second half a side that is behind with a minute or less left sends a defender forward, and one that
// leads with less than five minutes left (18000 ticks) pulls a player back, each once. Time left is read as clock
// seconds of 60 ticks. Formation 5 is 1-0-4-4-2, 6 is 1-0-4-3-3, 0 is 1-1-4-4-1, 1 is 1-1-4-3-2, 2 is 1-1-3-5-1,
// 3 is 1-1-3-4-2, 11 is 1-0-2-3-5, 12 is 1-0-3-2-5 and 14 (five-a-side) is 1-0-1-1-2.
TEST_F(TeamShapeCases, LateInAMatchASideChasesOrHoldsTheScore) {
    struct Row {
        const char* name;
        PeriodKind period;
        GameType game;
        int32_t formation;
        uint32_t secondsLeft;
        int32_t goalDifference;
        LateChange before;
        TeamStyle style;
        LateChange after;
    };
    constexpr PeriodKind kSecond = PeriodKind::SecondHalf, kFirst = PeriodKind::FirstHalf;
    constexpr GameType kFriendly = GameType::Friendly, kTargetScore = GameType::TargetScore;
    constexpr LateChange kNone = LateChange::None, kForward = LateChange::PushedForward, kBack = LateChange::PulledBack;
    const Row rows[] = {
        {"behind with 50 seconds left: a defender goes up",
         kSecond,
         kFriendly,
         6,
         50,
         -1,
         kNone,
         {1, 0, 3, 3, 4},
         kForward},
        {"behind with 60 seconds left", kSecond, kFriendly, 6, 60, -1, kNone, {1, 0, 3, 3, 4}, kForward},
        {"behind with 61 seconds left: not yet", kSecond, kFriendly, 6, 61, -1, kNone, {1, 0, 4, 3, 3}, kNone},
        {"behind, but it has already gone forward", kSecond, kFriendly, 6, 50, -1, kForward, {1, 0, 4, 3, 3}, kForward},
        {"ahead: a forward drops into defence", kSecond, kFriendly, 6, 200, 1, kNone, {1, 0, 5, 3, 2}, kBack},
        {"two forwards: a midfielder drops back", kSecond, kFriendly, 5, 200, 1, kNone, {1, 0, 5, 3, 2}, kBack},
        // defenders 4 with the sweeper are 5, too many: the midfield gives one to itself
        {"ahead with a full back line nobody moves", kSecond, kFriendly, 0, 200, 1, kNone, {1, 1, 4, 4, 1}, kBack},
        {"ahead after going forward it pulls back", kSecond, kFriendly, 6, 200, 1, kForward, {1, 0, 5, 3, 2}, kBack},
        {"ahead, but it has already pulled back", kSecond, kFriendly, 6, 200, 1, kBack, {1, 0, 4, 3, 3}, kBack},
        {"ahead with 299 seconds left", kSecond, kFriendly, 6, 299, 1, kNone, {1, 0, 5, 3, 2}, kBack},
        {"ahead with 300 seconds left: not yet", kSecond, kFriendly, 6, 300, 1, kNone, {1, 0, 4, 3, 3}, kNone},
        {"level: nothing changes", kSecond, kFriendly, 6, 50, 0, kNone, {1, 0, 4, 3, 3}, kNone},
        {"the first half: nothing changes", kFirst, kFriendly, 6, 50, -1, kNone, {1, 0, 4, 3, 3}, kNone},
        {"a target-score game: nothing changes", kSecond, kTargetScore, 6, 50, -1, kNone, {1, 0, 4, 3, 3}, kNone},
        {"five-a-side: nothing changes", kSecond, kFriendly, 14, 50, -1, kNone, {1, 0, 1, 1, 2}, kNone},
        // neither the sweeper nor a defence of two has three to give; the change counts as made
        {"behind with a defence of two nobody moves", kSecond, kFriendly, 11, 50, -1, kNone, {1, 0, 2, 3, 5}, kForward},
        {"behind, five forwards: a midfielder gets him",
         kSecond,
         kFriendly,
         12,
         50,
         -1,
         kNone,
         {1, 0, 2, 3, 5},
         kForward},
        {"ahead, one forward: a midfielder drops back", kSecond, kFriendly, 2, 200, 1, kNone, {1, 1, 4, 4, 1}, kBack},
        // a sweeper and four defenders are five, too many: the midfielder stays in the midfield
        {"ahead, sweeper and four: nobody moves", kSecond, kFriendly, 1, 200, 1, kNone, {1, 1, 4, 3, 2}, kBack},
        {"ahead, sweeper and three: one drops back", kSecond, kFriendly, 3, 200, 1, kNone, {1, 1, 4, 3, 2}, kBack},
    };
    MatchTeam& team = matchteams[0];
    ASSERT_EQ(team.humancount, 0);
    const MatchClock clock = matchclock;
    matchclock.periodlength = 2700;
    matchclock.addedseconds = 0;
    const GameType game = matchsettings.gametype;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        matchclock.periodkind = row.period;
        matchclock.periodseconds = matchclock.periodlength - row.secondsLeft;
        matchsettings.gametype = row.game;
        team.formation = row.formation;
        team.playerCount = kPlayersPerTeam;
        matchlog.score = {row.goalDifference > 0 ? 1u : 0u, row.goalDifference < 0 ? 1u : 0u};
        teamshapes[0].lateChange = row.before;
        FORM_adjuststyle(0);
        EXPECT_EQ(currentTactics(team).style, row.style);
        EXPECT_EQ(teamshapes[0].lateChange, row.after);
    }
    matchclock = clock;
    matchsettings.gametype = game;
    matchlog.score = {0, 0};
}

// A side with human controllers keeps its manager's style while it has a goalkeeper. With the side's switch for
// automatic management (`computercontrolled` in its match set-up) off, the style is applied again unchanged; with it
// on, each line is raised to its minimum and levelled back to the players it has. Without a goalkeeper, the style is
// chosen for it as for a computer side, whatever the switch says.
// Minimums not behind: midfield 2, attack 2, defence 3, sweeper 0; behind: defence 3, midfield 3, attack 1, sweeper
// 0. Surpluses are levelled visiting (defence or attack first) pairs 2-3, 3-1, 1-0, 0-3, 3-2, ...
TEST_F(TeamShapeCases, AHumanSidesStyleIsLeftToItsManager) {
    struct Row {
        const char* name;
        bool managed;
        TeamStyle current;
        int32_t onPitch;
        bool behind;
        TeamStyle after;
    };
    const Row rows[] = {
        {"unmanaged: his own choice stands", false, {1, 1, 4, 1, 3}, 10, false, {1, 1, 4, 1, 3}},
        {"unmanaged: a short defence stays short", false, {1, 0, 2, 5, 3}, 11, false, {1, 0, 2, 5, 3}},
        {"unmanaged: seven keep his style", false, {1, 0, 4, 4, 2}, 7, false, {1, 0, 4, 4, 2}},
        {"unmanaged without a goalkeeper: the formation's own style",
         false,
         {0, 1, 4, 4, 1},
         9,
         false,
         {1, 1, 4, 3, 0}},
        {"a style within the minimums stays", true, {1, 0, 4, 4, 2}, 11, false, {1, 0, 4, 4, 2}},
        // defence 2 -> 3; the midfield's surplus of 3 gives one back on the visit 0-3
        {"a short defence is filled from the midfield", true, {1, 0, 2, 5, 3}, 11, false, {1, 0, 3, 4, 3}},
        // midfield 1 -> 2; on the visit 2-3 the defence's surplus 1 is not below the sweeper's 1: one more, limited to
        // 1
        {"a short midfield is filled from the defence", true, {1, 1, 4, 1, 3}, 10, false, {1, 1, 3, 2, 3}},
        // defence 0 -> 3: on the visit 1-0 the attack's surplus 3 less the midfield's 1, plus one, gives all three
        {"a surplus is levelled one further when the next line has one too",
         true,
         {1, 0, 0, 3, 5},
         11,
         false,
         {1, 0, 3, 3, 2}},
        // midfield 0 -> 2: the defence and the sweeper have nothing to spare, so the attack gives both
        {"the forwards give after two lines with none to spare", true, {1, 0, 3, 0, 5}, 9, false, {1, 0, 3, 2, 3}},
        // behind: midfield 2 -> 3; the attack's surplus of 2 gives one back on the first visit
        {"behind, a short midfield is filled from the attack", true, {1, 0, 4, 2, 3}, 11, true, {1, 0, 4, 3, 2}},
        // behind: midfield 2 -> 3; the attack's 0 is below the sweeper's 1, then the sweeper's 1 over the midfield's 0
        // goes
        {"behind, the sweeper gives before the midfield", true, {1, 1, 5, 2, 1}, 10, true, {1, 0, 5, 3, 1}},
        // With too few men on the sheet to spare any, the lines are only filled: nobody is taken away (taking men who
        // are not there would never bring the lines up to their least, and the levelling would never end).
        {"behind, too few to spare", true, {1, 0, 2, 2, 0}, 10, true, {1, 0, 3, 3, 1}},
        {"not behind, too few to spare", true, {1, 0, 1, 1, 1}, 9, false, {1, 0, 3, 2, 2}},
        {"seven play the small side's style", true, {1, 0, 4, 4, 2}, 7, false, {1, 0, 2, 2, 2}},
        // formation 0 with nine: 1-1-4-4-1 less a midfielder and the forward
        {"without a goalkeeper the formation's own style is taken", true, {0, 1, 4, 4, 1}, 9, false, {1, 1, 4, 3, 0}},
    };
    MatchTeam& team = matchteams[0];
    const int32_t humans = team.humancount;
    const bool managed = team.setup().computercontrolled;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FORM_applystyle(0, row.current);
        team.humancount = 1;
        team.setup().computercontrolled = row.managed;
        team.formation = 0;
        team.playerCount = row.onPitch;
        matchlog.score = {0, row.behind ? 1u : 0u};
        FORM_adjuststyle(0);
        EXPECT_EQ(currentTactics(team).style, row.after);
    }
    team.humancount = humans;
    team.setup().computercontrolled = managed;
    team.playerCount = kPlayersPerTeam;
    matchlog.score = {0, 0};
}

// Choosing a tactic set, a change of the team's possession, or of the number of defenders holding their line, marks
// every place but the goalkeeper's out of date, so a cached target is worked out again on a later step even for the
// same cell and blend.
TEST_F(TeamShapeCases, ANewTacticSetPossessionOrDefenceRefreshesCachedTargets) {
    MatchTeam& team = matchteams[0];
    MatchPlayer& keeper = inPlace(0, kGoalkeeperPlace);
    MatchPlayer& defender = inPlace(0, 3);
    team.teamflags.clear(TeamFlag::InPossession);
    team.throughPlayer = nullptr;
    team.teamflags.clear(TeamFlag::WingAttack);
    for (MatchPlayer* each : {&keeper, &defender}) {
        currentTactics(team).slots[each->position].x = 0;
        currentTactics(team).slots[each->position].y = 0;
        teamshapes[0].lineOffsets[each->position] = {0, 0};
    }
    ball.cell = {kTestCell, 298 - kTestCell};
    putOpenPlay(kGoalkeeperPlace, kTestCell, 5, -60);
    putOpenPlay(3, kTestCell, 0, -40);
    putOpenPlay(5, kTestCell, 0, -40);  // his mirror place, so that he is not squeezed
    FORM_resetcache();
    Vec3 kept;
    Vec3 held;
    FORM_cachedtarget(&FORM_openplay, keeper, kept, kTestCell, TargetPlace::Current);
    FORM_cachedtarget(&FORM_openplay, defender, held, kTestCell, TargetPlace::Current);
    for (int step = 0; step < 3; ++step) FORM_tick();
    FORM_cachedtarget(&FORM_openplay, keeper, kept, kTestCell, TargetPlace::Current);
    FORM_cachedtarget(&FORM_openplay, defender, held, kTestCell, TargetPlace::Current);
    ASSERT_EQ(kept, (Vec3{160, 0, -1920}));
    ASSERT_EQ(held, (Vec3{0, 0, -1280}));

    putOpenPlay(kGoalkeeperPlace, kTestCell, 6, -60);
    putOpenPlay(3, kTestCell, 0, -30);
    putOpenPlay(5, kTestCell, 0, -30);
    FORM_selectset(0, team.teamsheet.currentSet);
    FORM_cachedtarget(&FORM_openplay, keeper, kept, kTestCell, TargetPlace::Current);
    FORM_cachedtarget(&FORM_openplay, defender, held, kTestCell, TargetPlace::Current);
    EXPECT_EQ(held, (Vec3{0, 0, -1280})) << "until it is worked out again";
    for (int step = 0; step < 3; ++step) FORM_tick();
    FORM_cachedtarget(&FORM_openplay, keeper, kept, kTestCell, TargetPlace::Current);
    FORM_cachedtarget(&FORM_openplay, defender, held, kTestCell, TargetPlace::Current);
    EXPECT_EQ(kept, (Vec3{160, 0, -1920})) << "the goalkeeper's place is never out of date";
    EXPECT_EQ(held, (Vec3{0, 0, -960}));

    // Winning the ball: both points are the same, so only the refresh shows.
    putOpenPlay(3, kTestCell, 0, -20);
    putOpenPlay(5, kTestCell, 0, -20);
    team.teamflags.set(TeamFlag::InPossession);
    FORM_tick();
    FORM_cachedtarget(&FORM_openplay, defender, held, kTestCell, TargetPlace::Current);
    EXPECT_EQ(held, (Vec3{0, 0, -960}));
    for (int step = 0; step < 3; ++step) FORM_tick();
    FORM_cachedtarget(&FORM_openplay, defender, held, kTestCell, TargetPlace::Current);
    EXPECT_EQ(held, (Vec3{0, 0, -640}));

    // A defender gone: his mirror place stays with him, so no squeeze shows, only the refresh.
    putOpenPlay(3, kTestCell, 0, -10);
    putOpenPlay(5, kTestCell, 0, -10);
    team.defendersLeft -= 1;
    FORM_tick();
    FORM_cachedtarget(&FORM_openplay, defender, held, kTestCell, TargetPlace::Current);
    EXPECT_EQ(held, (Vec3{0, 0, -640}));
    for (int step = 0; step < 3; ++step) FORM_tick();
    FORM_cachedtarget(&FORM_openplay, defender, held, kTestCell, TargetPlace::Current);
    EXPECT_EQ(held, (Vec3{0, 0, -320})) << "a defender gone";
    team.defendersLeft += 1;
}

// A cached target's blend is the share of the team's mentality for the player's line, plus 16, less twice his liking
// for getting forward, kept within 0..128; the share of all-out attack stands in while a player breaks through or the
// team attacks down a wing. The inside left back's two points are 0 and 32 across, so each 128th is eight units.
TEST_F(TeamShapeCases, TheTeamWithTheBallStaysBackByItsMentality) {
    constexpr struct {
        const char* name;
        int32_t share;
        int32_t breakingShare;
        uint8_t forwardness;
        bool breaking;
        bool wing;
        int32_t targetX;
    } kCases[] = {
        {"a share of 48 for a middling player: 48 + 16 - 20", 48, 0, 10, false, false, 352},
        {"none, for the keenest: 16 - 38 is held at 0", 0, 0, 19, false, false, 0},
        {"a share above the whole: 136 is held at 128", 120, 0, 0, false, false, 1024},
        {"breaking through: 8 + 16 - 20", 48, 8, 10, true, false, 32},
        {"down a wing: 8 + 16 - 20", 48, 8, 10, false, true, 32},
    };
    MatchTeam& team = matchteams[0];
    MatchPlayer& back = inPlace(0, 3);
    currentTactics(team).slots[3].x = 0;
    currentTactics(team).slots[3].y = 0;
    teamshapes[0].lineOffsets[3] = {0, 0};
    team.teamflags.set(TeamFlag::InPossession);
    team.mentality = MentalityBalanced;
    team.defendersLeft = kPlacesPerLine;  // no squeeze
    ball.cell = {kTestCell, 298 - kTestCell};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        formationtables.openPlay[3][kTestCell] = {{0, 40}, {32, 40}};
        formationtables.attackBlend[MentalityBalanced][LineDefence] = c.share;
        formationtables.attackBlend[MentalityAllOutAttack][LineDefence] = c.breakingShare;
        back.attributes->skill7 = c.forwardness;
        team.throughPlayer = c.breaking ? &back : nullptr;
        team.teamflags.assign(TeamFlag::WingAttack, c.wing);
        FORM_resetcache();
        Vec3 target;
        FORM_cachedtarget(&FORM_openplay, back, target, kTestCell, TargetPlace::Current);
        FORM_tick();
        FORM_cachedtarget(&FORM_openplay, back, target, kTestCell, TargetPlace::Current);
        EXPECT_EQ(target.x, c.targetX);
        EXPECT_EQ(target.y, 0);
    }
    team.throughPlayer = nullptr;
    team.teamflags.clear(TeamFlag::WingAttack);
}

}  // namespace
