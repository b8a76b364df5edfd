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
