// Where a challenger expects the ball some ticks ahead. A ball that somebody has, or one whose believed motion is not
// its real one (a trick), is expected where its believed position and velocity carry it.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/challenge.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Who { Holder, Reserver, Nobody };

struct AheadRow {
    const char* name;
    Who who;
    Vec3 believedVelocity;  // 16.16 units a tick
    int32_t ticks;
    Vec3 expected;
};

class ChallengerExpects : public BallPlayTest {};

TEST_F(ChallengerExpects, TheBallWhereItsBelievedMotionCarriesIt) {
    // The believed position is (100, 20, 200); the real ball lies still elsewhere, at (-400, 0, -400).
    const AheadRow rows[] = {
        // 1.5 x 10 = 15 and -0.5 x 10 = -5; the height stays as believed.
        {"a held ball runs on with its holder's motion", Who::Holder, {0x18000, 0, -0x8000}, 10, {115, 20, 195}},
        {"so does a ball that a player has claimed", Who::Reserver, {0x18000, 0, -0x8000}, 10, {115, 20, 195}},
        {"and a loose ball whose believed motion is not its own",
         Who::Nobody,
         {0x18000, 0, -0x8000},
         10,
         {115, 20, 195}},
        // 0x1999A x 3 = 0x4CCCE, 4.8 units: the part of a unit is dropped.
        {"parts of a unit are dropped", Who::Holder, {0x1999A, 0, 0x10000}, 3, {104, 20, 203}},
        {"no ticks ahead is where it is believed to be", Who::Holder, {0x18000, 0, -0x8000}, 0, {100, 20, 200}},
    };
    for (const AheadRow& row : rows) {
        SCOPED_TRACE(row.name);
        startStillPlay();
        BALL_place(Vec3{-400, 0, -400});
        ball.holder = row.who == Who::Holder ? &player(0, 5) : nullptr;
        ball.reservedby = row.who == Who::Reserver ? &player(1, 5) : nullptr;
        ball.heldposition = Vec3{100, 20, 200};
        ball.heldvelocity = row.believedVelocity;

        EXPECT_EQ(CHAL_ballahead(row.ticks), row.expected);
    }
}

}  // namespace
