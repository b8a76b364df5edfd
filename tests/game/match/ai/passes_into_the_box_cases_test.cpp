// A pass to a team-mate inside the opponents' penalty area is always rated as an even chance at worst, however
// poorly he is placed to reach it; anywhere else a poor chance stays poor.
#include <gtest/gtest.h>

#include "game/match/ai/pass_options.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class PassIntoTheBoxTest : public DecisionTest {};

TEST_F(PassIntoTheBoxTest, APoorChanceIntoTheOpponentsBoxCountsAsEven) {
    // A short pass (under 1200, so no lane check) to the receiver's free space 700 to his side, where an opponent
    // already stands: the opponent is there at once, the ball takes some 27 ticks (about 860 / 32), the receiver
    // needs 700 / his speed, some 90 ticks or more. The margin is about 27 - 90 = -63: a chance of
    // 50 + 45 x -63 / 150, about 31, a poor chance but not none. The rating aims at his free space on every other
    // call; the call that did is the one looked at.
    struct Row {
        const char* name;
        int32_t beyondTheBoxFront;  // of the receiver, along z
        bool inTheBox;
    };
    const Row rows[] = {
        {"inside the box: raised to 50", 100, true},
        {"just outside the box: stays poor", -150, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startStill();
        MatchPlayer& passer = outfieldOf(team(), 6);
        MatchPlayer& receiver = outfieldOf(team(), 9);
        MatchPlayer& opponent = outfieldOf(rivals(), 3);
        for (MatchPlayer* each : team().onPitch()) {
            if (!each->isGoalkeeper()) put(*each, -1200 + 120 * each->number, 200);
        }
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -1500 + 150 * each->number, -2000);
        const int32_t front = pitch.penaltyline;
        put(passer, 0, front - 400);
        put(receiver, 0, front + row.beyondTheBoxFront);
        const Vec3 freeSpace = receiver.pos() + Vec3{-700, 0, 0};
        receiver.movetarget = freeSpace;
        put(opponent, freeSpace.x, freeSpace.z);
        BALL_place(Vec3{0, 0, front - 390});
        everybodySeesTheBall();
        bool seen = false;
        for (int call = 0; call < 2; ++call) {
            const PassOption option = PASS_options(passer).options[receiver.number];
            if (option.point.x != freeSpace.x || option.point.z != freeSpace.z) continue;
            seen = true;
            if (row.inTheBox) {
                EXPECT_EQ(option.success, 50);
            } else {
                EXPECT_GT(option.success, 0);
                EXPECT_LT(option.success, 50);
            }
        }
        EXPECT_TRUE(seen) << "no rating aimed at his free space";
    }
}

}  // namespace
