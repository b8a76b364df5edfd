// How a goalkeeper sees the goal mouth and the shot: the zones that his save moves cover, which side a move is
// played to, where a shot counts as on target, and his guess at a penalty. Expected values are worked out by hand on
// the standard pitch (4080 by 5664, goal 456 wide with the bar at 152).
#include <gtest/gtest.h>

#include <array>

#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

class GoalMouth : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(pitch.goalwidth, 456);
        ASSERT_EQ(pitch.goalheight, 152);
        ASSERT_EQ(pitch.halfwidth, 2040);
        ASSERT_EQ(pitch.halflength, 2832);
    }
    static MatchPlayer& keeper() { return player(0, 0); }

    // Moves the generator on to where its next draw leaves `residue` modulo `modulo`.
    static void nextDrawIs(int32_t modulo, int32_t residue) {
        seedmatchrandom(1);
        int skipped = 0;
        while (matchrandom() % modulo != residue) ++skipped;
        seedmatchrandom(1);
        for (int draw = 0; draw < skipped; ++draw) matchrandom();
    }
};

SaveMove moveReaching(int32_t height, int32_t travel, bool central) {
    SaveMove move;
    move.left.motion = static_cast<MoveId>(179);
    move.right.motion = static_cast<MoveId>(central ? 179 : 180);
    move.left.contactheight = move.right.contactheight = height;
    move.left.contactdist = move.right.contactdist = travel;
    return move;
}

// Three by three: bands of 152 / 3 = 50 high, columns 456 / 3 = 152 wide, the ball's radius 5 on the contact
// height. Row from the top = 2 - (height + 5) / 50; side column = (228 - travel) / 152.
// Three by five: the same rows, columns 456 / 5 = 91 wide; side column = (228 - travel) / 91.
TEST_F(GoalMouth, SaveMovesCoverTheZonesOfTheirHeightAndReach) {
    constexpr struct {
        const char* name;
        int32_t height, travel;
        bool central;
        int32_t columns;
        std::array<int32_t, 2> zones;
    } kCases[] = {
        {"a central move on the ground covers the bottom centre", 0, 0, true, 3, {8, 8}},
        {"a central move just below the middle band", 44, 0, true, 3, {8, 8}},     // 49 / 50 = 0: bottom row
        {"a central move at the middle band", 45, 0, true, 3, {5, 5}},             // 50 / 50 = 1: middle row
        {"a central move at the top of the middle band", 94, 0, true, 3, {5, 5}},  // 99 / 50 = 1
        {"a central move in the top band", 95, 0, true, 3, {2, 2}},                // 100 / 50 = 2: top row
        {"a central move just under the bar", 145, 0, true, 3, {2, 2}},
        {"a central move above the bar falls into the top row", 400, 0, true, 3, {2, 2}},  // capped at 149
        {"a central move ignores its reach", 0, 300, true, 3, {8, 8}},
        {"a side move that barely travels stays central", 0, 76, false, 3, {8, 8}},          // 152 / 152 = 1
        {"a side move one unit farther reaches the side columns", 0, 77, false, 3, {9, 7}},  // 151 / 152 = 0
        {"a side move to the post", 0, 228, false, 3, {9, 7}},
        {"a side move just below the middle band", 44, 100, false, 3, {9, 7}},
        {"a side move at the middle band", 45, 100, false, 3, {6, 4}},
        {"a side move above the bar falls into the top corners", 300, 100, false, 3, {3, 1}},
        // Kept to the outermost column: a zone outside 1..9 could never be guessed at a penalty.
        {"a side move wider than the goal falls into the outermost columns", 0, 1000, false, 3, {9, 7}},
        {"a high side move covers the top corners", 120, 200, false, 3, {3, 1}},
        {"five columns: a central move on the ground", 0, 0, true, 5, {13, 13}},
        {"five columns: a central move ignores its reach", 0, 300, true, 5, {13, 13}},
        {"five columns: a short side move stays central", 0, 46, false, 5, {13, 13}},         // 182 / 91 = 2
        {"five columns: one unit farther is next to the centre", 0, 47, false, 5, {14, 12}},  // 181 / 91 = 1
        {"five columns: still next to the centre", 0, 137, false, 5, {14, 12}},               // 91 / 91 = 1
        {"five columns: one unit farther is the outer column", 0, 138, false, 5, {15, 11}},   // 90 / 91 = 0
        {"five columns: the middle band, a short side move", 50, 46, false, 5, {8, 8}},
        {"five columns: the middle band, next to the centre", 50, 47, false, 5, {9, 7}},
        {"five columns: the middle band, still next to the centre", 50, 137, false, 5, {9, 7}},
        {"five columns: the middle band", 60, 138, false, 5, {10, 6}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto zones = KEEPER_movezones(moveReaching(c.height, c.travel, c.central), 3, c.columns);
        EXPECT_EQ(zones[0], c.zones[0]);
        EXPECT_EQ(zones[1], c.zones[1]);
    }
}

TEST_F(GoalMouth, ZonesFallIntoTheirColumns) {
    constexpr ZoneColumn kColumns[] = {ZoneColumn::Left, ZoneColumn::Centre, ZoneColumn::Right,
                                       ZoneColumn::Left, ZoneColumn::Centre, ZoneColumn::Right,
                                       ZoneColumn::Left, ZoneColumn::Centre, ZoneColumn::Right};
    for (int32_t zone = 1; zone <= 9; ++zone) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(KEEPER_zonecolumn(zone), kColumns[zone - 1]);
    }
}

// The save moves as the game defines them: the motion for one side and its mirror, the kind and the flags.
TEST_F(GoalMouth, SaveMoveTableHoldsEveryRow) {
    constexpr struct {
        int32_t motion, mirror, kind, holdclass;
        bool nohands, slowball;
    } kRows[] = {
        {179, 180, 2, 2, false, false}, {213, 214, 4, 2, false, false}, {208, 209, 4, 2, false, false},
        {210, 211, 4, 2, false, false}, {197, 198, 2, 2, false, false}, {195, 196, 2, 2, false, false},
        {225, 226, 4, 1, false, false}, {190, 191, 0, 2, false, false}, {188, 189, 3, 1, false, false},
        {143, 144, 2, 1, false, false}, {212, 212, 4, 1, false, false}, {182, 182, 2, 1, false, true},
        {194, 194, 2, 0, false, true},  {178, 178, 2, 0, false, true},  {192, 192, 2, 0, false, true},
        {141, 141, 2, 0, false, true},  {161, 162, 4, 2, false, false}, {171, 172, 4, 2, false, false},
        {153, 154, 4, 2, false, false}, {157, 158, 4, 2, false, false}, {151, 152, 2, 1, false, false},
        {163, 164, 4, 2, false, false}, {227, 228, 4, 2, false, false}, {169, 170, 4, 2, false, false},
        {145, 146, 2, 1, false, false}, {159, 160, 4, 1, false, false}, {165, 166, 4, 1, false, false},
        {167, 168, 4, 2, false, false}, {155, 156, 4, 1, false, false}, {147, 148, 2, 2, false, false},
        {149, 150, 2, 2, false, false}, {5, 5, 5, 1, true, false},      {6, 6, 5, 1, true, false},
        {434, 435, 6, 1, true, false},  {429, 430, 6, 1, true, false},  {35, 35, 4, 1, true, false},
    };
    const auto& saves = keeperMoves().saves;
    ASSERT_EQ(saves.size(), std::size(kRows));
    for (size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE(524 + static_cast<int>(i));
        const auto& move = saves[i];
        EXPECT_EQ(static_cast<int>(move.id), 524 + static_cast<int>(i));
        EXPECT_EQ(static_cast<int>(move.left.motion), kRows[i].motion);
        EXPECT_EQ(static_cast<int>(move.right.motion), kRows[i].mirror);
        EXPECT_EQ(static_cast<int>(move.kind), kRows[i].kind);
        EXPECT_EQ(move.holdclass, kRows[i].holdclass);
        EXPECT_EQ(move.nohands, kRows[i].nohands);
        EXPECT_EQ(move.slowball, kRows[i].slowball);
        EXPECT_EQ(move.limits.parrymin, 5);
        EXPECT_EQ(move.limits.parrymax, 10);
        // Kinds 1, 3 and 4 are dives.
        EXPECT_EQ(move.isDive(), kRows[i].kind == 1 || kRows[i].kind == 3 || kRows[i].kind == 4);
        // Its zones are those of its contact in the 3 x 5 and the 3 x 3 grids of the goal mouth.
        EXPECT_EQ(move.zone5, KEEPER_movezones(move, 3, 5));
        EXPECT_EQ(move.zone3, KEEPER_movezones(move, 3, 3));
    }
}

// With a penalty guess in a side column he dives as he guessed: the move's own motion for the right column, its
// mirror for the left; without one, the motion for a shot on his left and the mirror otherwise.
TEST_F(GoalMouth, SaveGoesTheWayHeGuessedOrTheWayTheShotPasses) {
    constexpr struct {
        const char* name;
        int32_t guess;
        bool side;
        int32_t motion;
    } kCases[] = {
        {"no guess, shot on the one side", -1, true, 179},
        {"no guess, shot on the other side", -1, false, 180},
        {"guessed top right", 3, false, 179},
        {"guessed middle right", 6, false, 179},
        {"guessed low right, shot on the other side", 9, false, 179},
        {"guessed top left", 1, true, 180},
        {"guessed middle left", 4, true, 180},
        {"guessed low left, shot on the one side", 7, true, 180},
        // Reading: a centre guess names no side, so he falls towards the shot as with no guess; the save action does
        // so, and the move was chosen and its start point placed for that side.
        {"guessed the centre, shot on the one side", 5, true, 179},
        {"guessed the top centre, shot on the other side", 2, false, 180},
        {"guessed the low centre, shot on the one side", 8, true, 179},
        {"guessed the centre, shot on the other side", 5, false, 180},
    };
    const auto& move = keeperMoves().saveOf(ACT_KEEPER_SAVE);  // 179 to one side, 180 to the other
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& brain = KEEPER_brain(keeper());
        brain.penaltyguess = c.guess;
        brain.side = c.side;
        EXPECT_EQ(static_cast<int>(saveSide(keeper(), move).motion), c.motion);
    }
}

// Side 1 when the point lies more than half a turn round from his facing, going from straight ahead towards +x.
TEST_F(GoalMouth, ShotSideSplitsAtHalfATurnFromHisFacing) {
    constexpr struct {
        const char* name;
        int32_t facing, dx, dz;
        bool side;
        int32_t dy = 0;
    } kCases[] = {
        {"straight ahead", 0, 0, 500, false},
        {"a quarter turn", 0, 500, 0, false},
        {"just short of straight behind", 0, 20, -500, false},
        {"straight behind", 0, 0, -500, false},  // exactly 512
        {"just past straight behind", 0, -20, -500, true},
        {"three quarters round", 0, -500, 0, true},
        {"just short of straight ahead again", 0, -20, 500, true},
        {"a unit past half a turn", 1023, 0, -500, true},
        {"a unit short of half a turn", 1, 0, -500, false},
        {"half a turn the other way round", 768, 500, 0, false},
        {"his own spot", 0, 0, 0, true},
        {"above his own spot", 0, 0, 0, true, 50},
        {"turned a quarter: the point ahead of him", 256, 500, 0, false},
        {"turned a quarter: the point three quarters round", 256, 0, 500, true},
    };
    auto& k = keeper();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        k.mover.pos = {0, 0, -2000};
        k.mover.facing = c.facing;
        EXPECT_EQ(KEEPER_shotside(k, {c.dx, c.dy, -2000 + c.dz}), c.side);
    }
}

// On target: in his own half, no higher than 152 + 48 = 200, and no wider than 228 + 80 = 308.
TEST_F(GoalMouth, ShotIsOnTargetWithinTheGoalAndAMargin) {
    constexpr struct {
        const char* name;
        int32_t x, y, z;  // z towards his goal
        bool onTarget;
    } kCases[] = {
        {"in the middle of the goal", 0, 0, 2832, true},
        {"at the widest", 308, 0, 2832, true},
        {"a unit wide", 309, 0, 2832, false},
        {"at the widest on the other side", -308, 0, 2832, true},
        {"a unit wide on the other side", -309, 0, 2832, false},
        {"at the highest", 0, 200, 2832, true},
        {"a unit high", 0, 201, 2832, false},
        {"in the top corner of the margin", 308, 200, 2832, true},
        {"a unit wide of the top corner", 309, 200, 2832, false},
        {"short of the goal in his half", 0, 0, 1000, true},
        {"a unit into his half", 0, 0, 1, true},
        {"a unit into the other half", 0, 0, -1, false},
        {"in the other half", 0, 0, -1000, false},
    };
    for (int side = 0; side < 2; ++side) {
        const int32_t towardsGoal = side == 0 ? -1 : 1;
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << "side " << side << ": " << c.name);
            EXPECT_EQ(KEEPER_ontarget(side, {c.x, c.y, c.z * towardsGoal}), c.onTarget);
        }
    }
    // As everywhere in the game, the halfway line belongs to the half of the +z end.
    EXPECT_FALSE(KEEPER_ontarget(0, {0, 0, 0})) << "the halfway line is not the -z end's half";
    EXPECT_TRUE(KEEPER_ontarget(1, {0, 0, 0})) << "the halfway line is the +z end's half";
}

// A computer keeper draws one number and takes its remainder by 9 in the order 5, 2, 3, 6, 9, 8, 7, 4, 1.
TEST_F(GoalMouth, ComputerKeeperGuessesAZoneWithOneDraw) {
    constexpr int32_t kOrder[] = {5, 2, 3, 6, 9, 8, 7, 4, 1};
    keeper().controlSlot = nullptr;
    for (int32_t residue = 0; residue < 9; ++residue) {
        SCOPED_TRACE(residue);
        nextDrawIs(9, residue);
        matchrandom();
        const uint16_t after = matchrandom();
        nextDrawIs(9, residue);
        EXPECT_EQ(KEEPER_penaltyguess(keeper()), kOrder[residue]);
        EXPECT_EQ(matchrandom(), after);
    }
}

}  // namespace
