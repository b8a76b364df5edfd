// The team's judgements of the moment: whether a player is through on goal, how many stand goal-side of the ball,
// man-marking pairs, and whether the team plays in its attacking shape. Expected values are worked from the rules on
// the standard pitch: half length 2832, the penalty area 1056 either side of the centre and its front at |z| 1968.
#include <gtest/gtest.h>

#include "game/match/ai/team_ai.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class TeamShape : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        // His team by his own goal line, the opponents by his own corner on the right, out of every reckoning below
        // unless a case moves them.
        int32_t along = 0;
        for (MatchPlayer* each : team().onPitch()) {
            put(*each, -2000 + along, -2800);
            along += 20;
        }
        along = 0;
        for (MatchPlayer* each : rivals().onPitch()) {
            put(*each, 2000 - along, -2800);
            along += 20;
        }
    }

    static MatchPlayer& outfield(MatchTeam& side, int which) { return outfieldOf(side, which); }
};

// --- Through on goal ----------------------------------------------------------------------------------------------

// He stands at (0, 500), 2332 from the middle of the goal he attacks. The opponent is placed 2332 or 2331 from it.
enum class Rival { None, Level, Nearer, NearerReserved, NearerDown, KeeperNearer };

struct BreakawayCase {
    const char* name;
    int32_t z;
    Rival rival;
    bool someoneElseHolds;
    bool through;
};

constexpr BreakawayCase kBreakawayCases[] = {
    {"with nobody goal-side he is through", 500, Rival::None, false, true},
    {"an opponent as far from goal as he is does not stop him", 500, Rival::Level, false, true},
    {"an opponent a unit nearer the goal does", 500, Rival::Nearer, false, false},
    {"a reserved opponent nearer the goal is passed over", 500, Rival::NearerReserved, false, true},
    {"an opponent on the ground nearer the goal is passed over", 500, Rival::NearerDown, false, true},
    {"the goalkeeper nearer the goal is not counted", 500, Rival::KeeperNearer, false, true},
    {"in his own half he is never through", -10, Rival::None, false, false},
    {"on the half-way line he may be", 0, Rival::None, false, true},
    {"while a team-mate holds the ball he is not", 500, Rival::None, true, false},
};

TEST_F(TeamShape, APlayerIsThroughWhenNoOpponentIsNearerTheGoal) {
    for (const BreakawayCase& c : kBreakawayCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& who = outfield(team(), 8);
        put(who, 0, c.z);
        MatchPlayer& other = c.rival == Rival::KeeperNearer ? keeperOf(rivals()) : outfield(rivals(), 3);
        switch (c.rival) {
            case Rival::None: break;
            case Rival::Level: put(other, 1000, 1000); break;  // 1832 + 1000 - 500 = 2332 from the goal
            case Rival::Nearer:
            case Rival::NearerReserved:
            case Rival::NearerDown:
            case Rival::KeeperNearer: put(other, 1000, 1001); break;
        }
        other.playerflags.clear(PlayerFlag::Reserved, PlayerFlag::Down);
        if (c.rival == Rival::NearerReserved) other.playerflags.set(PlayerFlag::Reserved);
        if (c.rival == Rival::NearerDown) other.playerflags.set(PlayerFlag::Down);
        if (c.someoneElseHolds) {
            MatchPlayer& mate = outfield(team(), 2);
            put(mate, 0, 0);
            BALL_place(mate.pos());
            BALL_takepossession(mate, false);
        } else {
            BALL_place(who.pos());
            BALL_takepossession(who, false);
        }
        clearpaircache();
        PlanarVector toGoal;
        EXPECT_EQ(TEAMAI_breakaway(who, toGoal), c.through);
        if (c.through) {
            EXPECT_EQ(toGoal.dx, 0);
            EXPECT_EQ(toGoal.dz, 2832 - c.z);
        }
        other.playerflags.clear(PlayerFlag::Reserved, PlayerFlag::Down);
    }
}

// --- Goal-side counts ---------------------------------------------------------------------------------------------

// The ball is at z 0. Nine outfield players stand 2000 behind it (goal-side, not level); the tenth is placed.
struct GoalSideCase {
    const char* name;
    int32_t z;
    bool down;
    int32_t goalSide;
    int32_t level;  // -1: not asserted
};

constexpr GoalSideCase kGoalSideCases[] = {
    {"47 ahead of the ball is still goal-side and level", 47, false, 10, 1},
    {"48 ahead of the ball is not goal-side", 48, false, 9, -1},
    {"95 behind the ball is level", -95, false, 10, 1},
    {"96 behind the ball is no longer level", -96, false, 10, 0},
    {"a player on the ground does not count", 0, true, 9, 0},
};

TEST_F(TeamShape, CountsThePlayersGoalSideOfTheBall) {
    for (const GoalSideCase& c : kGoalSideCases) {
        SCOPED_TRACE(c.name);
        MatchTeam& counted = team();
        int which = 0;
        for (MatchPlayer* each : counted.onPitch()) {
            each->playerflags.clear(PlayerFlag::Down);
            if (each->isGoalkeeper()) continue;
            put(*each, -1500 + 300 * which, which == 9 ? c.z : -2000);
            if (which == 9 && c.down) each->playerflags.set(PlayerFlag::Down);
            ++which;
        }
        ASSERT_EQ(which, 10);
        BALL_place({300, 0, 0});
        everybodySeesTheBall();
        enginestate.sideorder = counted.index;
        TEAMAI_countgoalside(counted);
        EXPECT_EQ(counted.goalSideCount, c.goalSide);
        if (c.level >= 0) {
            EXPECT_EQ(counted.levelCount, c.level);
        }
    }
}

TEST_F(TeamShape, CountsOnlyOnItsOwnTurn) {
    MatchTeam& counted = team();
    counted.goalSideCount = 77;
    BALL_place({300, 0, 0});
    everybodySeesTheBall();
    enginestate.sideorder = counted.opponents->index;
    TEAMAI_countgoalside(counted);
    EXPECT_EQ(counted.goalSideCount, 77);
}

// --- Man-marking pairs --------------------------------------------------------------------------------------------

TEST_F(TeamShape, AMarkingPairIsMadeAndEnded) {
    MatchPlayer& marker = outfield(team(), 2);
    MatchPlayer& marked = outfield(rivals(), 7);
    TEAMAI_mark(&marker, &marked);
    EXPECT_EQ(marker.markTarget, &marked);
    EXPECT_EQ(marked.markedBy, &marker);
    EXPECT_EQ(marker.markTimer, 120);
    TEAMAI_unmark(&marked);
    EXPECT_EQ(marker.markTarget, nullptr);
    EXPECT_EQ(marked.markedBy, nullptr);

    TEAMAI_mark(nullptr, &marked);
    EXPECT_EQ(marked.markedBy, nullptr);
    TEAMAI_mark(&marker, nullptr);
    EXPECT_EQ(marker.markTarget, nullptr);
    TEAMAI_unmark(&marked);  // no pair: nothing to end
    EXPECT_EQ(marked.markedBy, nullptr);
}

TEST_F(TeamShape, ClearingMarksEndsOnlyTheTeamsOwnPairs) {
    MatchPlayer& ours = outfield(team(), 2);
    MatchPlayer& theirs = outfield(rivals(), 7);
    MatchPlayer& theirMarker = outfield(rivals(), 2);
    MatchPlayer& ourMan = outfield(team(), 7);
    TEAMAI_mark(&ours, &theirs);
    TEAMAI_mark(&theirMarker, &ourMan);
    TEAMAI_clearmarks(team());
    EXPECT_EQ(ours.markTarget, nullptr);
    EXPECT_EQ(theirs.markedBy, nullptr);
    EXPECT_EQ(theirMarker.markTarget, &ourMan);
    EXPECT_EQ(ourMan.markedBy, &theirMarker);
}

// --- Attacking or defending shape ---------------------------------------------------------------------------------

TEST_F(TeamShape, WithoutBothChasersATeamDefends) {
    MatchPlayer& holder = outfield(team(), 8);
    put(holder, 0, 0);
    BALL_place(holder.pos());
    BALL_takepossession(holder, false);
    everybodySeesTheBall();
    team().chaser = &holder;
    rivals().chaser = nullptr;
    EXPECT_FALSE(TEAMAI_possession(team()));
    team().chaser = nullptr;
    rivals().chaser = &outfield(rivals(), 3);
    EXPECT_FALSE(TEAMAI_possession(team()));
    team().chaser = &holder;
    EXPECT_TRUE(TEAMAI_possession(team()));  // with both, a holder of his own in midfield attacks
}

// The ball at (0, 0, 0) is going back towards the team's own goal: twice the distance must exceed half the length,
// 2832.
struct LongBallCase {
    const char* name;
    int32_t targetZ;
    bool longBack;
};

constexpr LongBallCase kLongBallCases[] = {
    {"a ball going 1417 back is a long ball back", -1417, true},
    {"a ball going 1416 back is not", -1416, false},
    {"a ball going 1417 forward is not", 1417, false},
};

TEST_F(TeamShape, ALongBallBackTurnsTheTeamToDefend) {
    for (const LongBallCase& c : kLongBallCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, 0});
        ball.holder = nullptr;
        ball.target = {0, 0, c.targetZ};
        everybodySeesTheBall();
        team().chaser = &outfield(team(), 8);
        rivals().chaser = &outfield(rivals(), 3);
        team().teamflags.clear(TeamFlag::LongBallBack);
        const bool attacking = TEAMAI_possession(team());
        EXPECT_EQ(team().teamflags.has(TeamFlag::LongBallBack), c.longBack);
        if (c.longBack) {
            EXPECT_FALSE(attacking);
        }
    }
}

// A holder of the team deep in his own half under pressure: in his own area a chaser within 192 of the ball, in his
// defensive third within 96, turns the team to defend.
struct PressedHolderCase {
    const char* name;
    int32_t holderZ;
    int32_t chaserAway;
    bool attacking;
};

constexpr PressedHolderCase kPressedHolderCases[] = {
    {"in his own area with a chaser 191 away the team defends", -2400, 191, false},
    {"in his own area with a chaser 192 away the team attacks", -2400, 192, true},
    {"in his defensive third with a chaser 95 away the team defends", -1500, 95, false},
    {"in his defensive third with a chaser 96 away the team attacks", -1500, 96, true},
    {"in midfield a chaser on top of him does not matter", -500, 20, true},
};

TEST_F(TeamShape, AHolderUnderPressureDeepInHisHalfTurnsTheTeamToDefend) {
    for (const PressedHolderCase& c : kPressedHolderCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& holder = outfield(team(), 8);
        put(holder, 0, c.holderZ);
        BALL_place(holder.pos());
        BALL_takepossession(holder, false);
        ball.target = ball.position;
        MatchPlayer& chaser = outfield(rivals(), 3);
        put(chaser, 0, c.holderZ + c.chaserAway);
        everybodySeesTheBall();
        team().chaser = &holder;
        rivals().chaser = &chaser;
        rivals().throughPlayer = nullptr;
        team().teamflags.clear(TeamFlag::WingAttack);
        EXPECT_EQ(TEAMAI_possession(team()), c.attacking);
        put(chaser, 1500, -2800);
    }
}

// --- The defensive and midfield lines ----------------------------------------------------------------------------

// The first two defenders and the first two midfielders in number order who are positioning themselves give the
// lines: the deeper of the two means 480 forward, the midfield mean 720 forward. Outfield players 0..3 are defenders
// (at z -1000, -1200, -2500, -2600), 4..7 midfielders (at -200, -400, -1800, -1900), 8 and 9 forwards.
enum class Absent { Nobody, FirstDefender, FirstDefenderCovering, AllDefenders, AllMidfielders };

struct LinesCase {
    const char* name;
    Absent absent;
    int32_t defence, midfield;
};

constexpr LinesCase kLinesCases[] = {
    // (-1000 - 1200) / 2 = -1100; (-200 - 400) / 2 = -300.
    {"the first two of each line set the lines", Absent::Nobody, -1100 + 480, -300 + 720},
    // (-1200 - 2500) / 2 = -1850.
    {"a defender busy elsewhere is passed over for the next", Absent::FirstDefender, -1850 + 480, -300 + 720},
    {"a defender covering for a team-mate is passed over", Absent::FirstDefenderCovering, -1850 + 480, -300 + 720},
    // Without defenders their mean is the far goal line, so the midfield mean is the deeper.
    {"with no defender the midfield sets the defensive line", Absent::AllDefenders, -300 + 480, -300 + 720},
    // Without midfielders their mean is the far goal line.
    {"with no midfielder the midfield line is past the far goal line", Absent::AllMidfielders, -1100 + 480, 2832 + 720},
};

TEST_F(TeamShape, TheLinesFollowTheFirstTwoOfEachLine) {
    constexpr int32_t kZ[] = {-1000, -1200, -2500, -2600, -200, -400, -1800, -1900, 500, 600};
    constexpr int32_t kPositions[] = {2, 3, 4, 5, 7, 8, 9, 10, 12, 13};
    for (const LinesCase& c : kLinesCases) {
        SCOPED_TRACE(c.name);
        MatchTeam& lined = team();
        int which = 0;
        for (MatchPlayer* each : lined.onPitch()) {
            if (each->isGoalkeeper()) continue;
            put(*each, -1500 + 300 * which, kZ[which]);
            each->line = which < 4 ? LineDefence : which < 8 ? LineMidfield : LineAttack;
            each->position = kPositions[which];
            each->action = ACT_POSITION;
            each->playerflags.clear(PlayerFlag::Covering, PlayerFlag::CoverSwap);
            if (which == 0 && c.absent == Absent::FirstDefender) each->action = ACT_PRESS;
            if (which == 0 && c.absent == Absent::FirstDefenderCovering) each->playerflags.set(PlayerFlag::Covering);
            if (which < 4 && c.absent == Absent::AllDefenders) each->action = ACT_PRESS;
            if (which >= 4 && which < 8 && c.absent == Absent::AllMidfielders) each->action = ACT_PRESS;
            ++which;
        }
        ASSERT_EQ(which, 10);
        BALL_place({0, 0, 0});
        everybodySeesTheBall();
        lined.teamflags.set(TeamFlag::InPossession);
        enginestate.sideorder = lined.index;
        TEAMAI_lines(lined);
        EXPECT_EQ(lined.defenceLine, c.defence);
        EXPECT_EQ(lined.midfieldLine, c.midfield);
    }
}

// A loose ball in the middle of the pitch, nobody having played it: the team attacks when its key player is nearer
// where the ball is going by the margin of the zone it lies in: more than 96 in its defensive third, any margin (0
// included) in midfield, and whatever the margin in its final third. g = the opponents' key player's distance less
// its own's.
struct LooseBallCase {
    const char* name;
    int32_t z;
    int32_t margin;  // g
    bool attacking;
};

constexpr LooseBallCase kLooseBallCases[] = {
    {"in its defensive third 97 nearer is enough", -1500, 97, true},
    {"in its defensive third 96 nearer is not", -1500, 96, false},
    {"in midfield level is enough", 0, 0, true},
    {"in midfield a unit farther is not", 0, -1, false},
    {"in its final third it attacks even when farther", 1500, -500, true},
};

TEST_F(TeamShape, ALooseBallGoesToTheShapeOfTheTeamNearerIt) {
    for (const LooseBallCase& c : kLooseBallCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, c.z});
        ball.holder = nullptr;
        ball.lastholder = nullptr;
        ball.target = ball.position;
        ball.velocity = {};
        MatchPlayer& ours = outfield(team(), 8);
        MatchPlayer& theirs = outfield(rivals(), 8);
        put(ours, -500, c.z);  // 500 away
        put(theirs, 500 + c.margin, c.z);
        everybodySeesTheBall();
        team().chaser = &ours;
        team().keyPlayer = &ours;
        rivals().chaser = &theirs;
        rivals().keyPlayer = &theirs;
        rivals().mostAdvanced = nullptr;
        team().passTarget = nullptr;
        rivals().passTarget = nullptr;
        EXPECT_EQ(TEAMAI_possession(team()), c.attacking);
        put(ours, -1500, -2800);
        put(theirs, 1500, -2800);
    }
}

// --- Support points ----------------------------------------------------------------------------------------------

// Around the holder: 708 ahead towards the point 336 short of the far goal line (plus 1020 when he is wide in the
// final third), 708 behind towards the point 336 in front of his own, and a wide point a sixth of the width (680) to
// each side, 170 up; one that would pass 1800 across stops there and turns along the line by up to 680, back from
// beyond the area's front (1968), forward short of it. The left point is the right one worked on the mirror image.
struct SupportCase {
    const char* name;
    int32_t x, z;
    Vec3 right, left;
    int32_t behindZ;  // straight behind him, for a holder in the middle
};

const SupportCase kSupportCases[] = {
    {"in the middle the wide points are 680 out and 170 up", 0, 0, {680, 0, 170}, {-680, 0, 170}, -708},
    // From x 1500 the right point would reach 2180: 380 over, (380 x 21) >> 3 = 997, so the full 680 along.
    {"wide on the right the right point turns forward along the touchline", 1500, 0, {1800, 0, 680}, {820, 0, 170}, 0},
    {"beyond the area's front it turns back instead", 1500, 2000, {1800, 0, 1320}, {820, 0, 2000}, 0},
    // 1150 + 680 = 1830: 30 over, (30 x 21) >> 3 = 78 along.
    {"a point just past the limit turns by a little", 1150, 0, {1800, 0, 78}, {470, 0, 170}, 0},
    // Near the centre line's far side the small step up is left out: 800 + 170 is not short of 944.
    {"a point that would reach 944 is not stepped up", 0, 800, {680, 0, 800}, {-680, 0, 800}, 0},
};

TEST_F(TeamShape, SupportPointsSurroundTheHolder) {
    for (const SupportCase& c : kSupportCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& holder = outfield(team(), 8);
        put(holder, c.x, c.z);
        BALL_place(holder.pos());
        BALL_takepossession(holder, false);
        everybodySeesTheBall();
        team().keyPlayer = &holder;
        team().teamflags.set(TeamFlag::InPossession);
        enginestate.sideorder = team().index;
        TEAMAI_attackshape(team());
        EXPECT_EQ(team().supportRight.x, c.right.x);
        EXPECT_EQ(team().supportRight.z, c.right.z);
        EXPECT_EQ(team().supportLeft.x, c.left.x);
        EXPECT_EQ(team().supportLeft.z, c.left.z);
        if (c.x == 0 && c.z == 0) {
            EXPECT_NEAR(team().supportBehind.x, 0, 1);
            EXPECT_NEAR(team().supportBehind.z, c.behindZ, 1);
            EXPECT_NEAR(team().supportAhead.x, 0, 1);
            EXPECT_NEAR(team().supportAhead.z, 708, 1);
        }
        EXPECT_EQ(holder.teamRole, RoleAttackingRun);  // the holder always counts as on a run
    }
}

}  // namespace
