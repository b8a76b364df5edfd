// Where and when an attacker running on with the ball enters the goalkeeper's area, through its front line or one
// of its sides; nothing when he is inside already, stands, runs away or would pass outside it. Worked out by hand.
#include <gtest/gtest.h>

#include "game/match/engine/pitch.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

class CarrierCrossing : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
};

// Team 0's area is at -z: its front line at z = -F, its sides at x = +-W. Positions and speeds (units a tick) are
// given from those lines.
TEST_F(CarrierCrossing, AttackerOnTheBallEntersTheAreaWhereHisRunCrossesIt) {
    struct Row {
        const char* name;
        int32_t xFromSide;   // x = W + this (negative: inside the width); -9999 for x = 0
        int32_t zFromFront;  // z = -F + this (positive: out in the pitch)
        int32_t vx;
        int32_t vz;
        bool crosses;
        int32_t ticks;
        int32_t crossXFromSide;  // as above
        int32_t crossZFromFront;
    };
    const int32_t centre = -9999;
    const Row rows[] = {
        // 300 out, 10 a tick straight at the goal: 30 ticks to the front line.
        {"straight at goal", centre, 300, 0, -10, true, 30, centre, 0},
        {"running back out", centre, 300, 0, 10, false, 0, 0, 0},
        {"standing", centre, 300, 0, 0, false, 0, 0, 0},
        {"already inside", centre, -100, 0, -10, false, 0, 0, 0},
        // From W - 400 inside the width, 5 across and 10 in a tick: in 30 ticks he is at W - 250.
        {"slanting in through the front", -400, 300, 5, -10, true, 30, -250, 0},
        // From W - 100: in 30 ticks at W + 50, outside the width.
        {"passing wide of the front", -100, 300, 5, -10, false, 0, 0, 0},
        // Beside the area, 200 out from the side, 10 a tick across: 20 ticks to the side line.
        {"in from the side", 200, -300, -10, 0, true, 20, 0, -300},
        {"away from the side", 200, -300, 10, 0, false, 0, 0, 0},
        // At 8 a tick from 80 out: 10 ticks to the line; 1 out, he is on it at once.
        {"just inside its corner", 0, 80, 0, -8, true, 10, 0, 0},
        {"past its corner", 1, 80, 0, -8, false, 0, 0, 0},
        {"onto its front line", centre, 1, 0, -8, true, 0, centre, 1},
        {"across its side from level with its front", 80, 0, -8, 0, true, 10, 0, 0},
    };
    const int32_t front = pitch.penaltyline;
    const int32_t side = pitch.penaltyhalfwidth;
    const auto x = [&](int32_t fromSide) { return fromSide == centre ? 0 : side + fromSide; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& keeper = player(0, 0);
        MatchPlayer& carrier = player(1, 9);
        carrier.mover.pos = Vec3{x(row.xFromSide), 0, -front + row.zFromFront};
        const int32_t ax = row.vx < 0 ? -row.vx : row.vx;
        const int32_t az = row.vz < 0 ? -row.vz : row.vz;
        carrier.mover.velocity = PlanarVector{(ax + az - (ax < az ? ax : az) / 2) << 16, row.vx << 16, row.vz << 16, 0};

        const std::optional<PathPoint> crossing = KEEPER_carriercrossing(keeper, carrier);

        EXPECT_EQ(crossing.has_value(), row.crosses);
        if (crossing) {
            EXPECT_EQ(crossing->ticksAhead, row.ticks);
            EXPECT_EQ(crossing->position.x, x(row.crossXFromSide));
            EXPECT_EQ(crossing->position.z, -front + row.crossZFromFront);
        }
    }
}

}  // namespace
