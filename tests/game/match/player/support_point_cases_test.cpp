// Where a player covering for a team-mate offers himself: level with the man on the ball when he is within 816, then
// 432 up the pitch when he has dropped behind his own line or 432 back otherwise, never within 144 of a goal line.
// Worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/control/formations.h"
#include "game/match/player/decisions.h"
#include "tests/support/match/match_fixture.h"

namespace {

class SupportPoint : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(matchteams[0].side, 0);  // attacks +z; the goal lines are at +-2832
    }

    // Team 0's number 7, a midfielder by his place, stands on the centre spot; number 9 has the ball at keyZ.
    static int32_t supportZ(TeamLine line, int32_t keyX, int32_t keyZ) {
        MatchPlayer& who = player(0, 7);
        MatchPlayer& key = player(0, 9);
        who.homeLine = LineMidfield;
        who.line = line;
        who.mover.pos = Vec3{0, 0, 0};
        key.mover.pos = Vec3{keyX, 0, keyZ};
        matchteams[0].keyPlayer = &key;
        ball.position = Vec3{0, 0, 300};
        return AI_supportpoint(who).z;
    }
};

TEST_F(SupportPoint, CoveringPlayerOffersHimselfNearTheManOnTheBall) {
    struct Row {
        const char* name;
        TeamLine line;
        int32_t keyX;
        int32_t keyZ;
        int32_t expectedZ;
    };
    const Row rows[] = {
        {"in his line he stays 432 behind the ball", LineMidfield, 0, 500, 68},
        {"dropped behind his line he goes 432 beyond", LineDefence, 0, 500, 932},
        {"816 away still counts as near", LineMidfield, 0, 816, 384},
        // Octagonal: 600 + 400 - 200 = 800 away.
        {"near across the pitch too", LineMidfield, 600, 400, -32},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        EXPECT_EQ(supportZ(row.line, row.keyX, row.keyZ), row.expectedZ);
    }
}

// Near the goal lines: he stands near the man on the ball, who is deep in the opponents' half or in ours.
TEST_F(SupportPoint, SupportPointStopsShortOfTheGoalLines) {
    MatchPlayer& who = player(0, 7);
    MatchPlayer& key = player(0, 9);
    who.homeLine = LineMidfield;
    who.line = LineDefence;
    who.mover.pos = Vec3{0, 0, 2400};
    key.mover.pos = Vec3{0, 0, 2600};  // 200 away: 2600 + 432 = 3032, kept to 2832 - 144
    matchteams[0].keyPlayer = &key;
    EXPECT_EQ(AI_supportpoint(who).z, 2688);
    who.line = LineMidfield;
    who.mover.pos = Vec3{0, 0, -2400};
    key.mover.pos = Vec3{0, 0, -2600};  // -2600 - 432 = -3032, kept to -2688
    EXPECT_EQ(AI_supportpoint(who).z, -2688);
}

// 817 away he is not near: the point is then the same as with the man on the ball far away.
TEST_F(SupportPoint, ManOnTheBallMoreThan816AwayIsNotFollowed) {
    const int32_t far = supportZ(LineMidfield, 0, 2000);
    EXPECT_EQ(supportZ(LineMidfield, 0, 817), far);
    EXPECT_NE(supportZ(LineMidfield, 0, 816), far);
}

// Across and up the pitch he keeps to his place in the team's shape: only its z follows the man on the ball, and only
// when he is near; the 432 step is taken from whichever z that leaves.
TEST_F(SupportPoint, OnlyTheDepthOfHisPlaceInTheShapeFollowsTheManOnTheBall) {
    struct Row {
        const char* name;
        TeamLine line;
        int32_t keyZ;  // straight up the pitch from him
        bool levelWithKey;
    };
    const Row rows[] = {
        {"near, behind his line", LineDefence, 500, true},
        {"near, in his line", LineMidfield, 500, true},
        {"far, behind his line", LineDefence, 2000, false},
        {"far, in his line", LineMidfield, 2000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = player(0, 7);
        supportZ(row.line, 0, row.keyZ);
        Vec3 shape;
        FORM_cachedtarget(who.formcell, who, shape, kBallsCell, TargetPlace::Home);
        const int32_t base = row.levelWithKey ? row.keyZ : shape.z;
        const int32_t step = row.line == LineDefence ? 432 : -432;
        EXPECT_EQ(AI_supportpoint(who), (Vec3{shape.x, shape.y, base + step}));
    }
}

}  // namespace
