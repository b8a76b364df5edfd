// A human's cross goes where his stick puts it in front of the goal at the end where he stands: 640 across for each
// step of the stick sideways and 400 along for each step forward, from 720 off the goal line.
#include <gtest/gtest.h>

#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/decisions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class CrossAim : public BallPlayTest {};

TEST_F(CrossAim, AHumansCrossFindsTheManWhereHisStickAims) {
    constexpr int32_t kFront = 2832 - 720;  // in front of the goal, from halfway
    const struct {
        const char* name;
        bool human;
        int32_t passerZ;
        int32_t stickX;
        int32_t stickZ;
        Vec3 receiver;  // of the candidates below
    } kCases[] = {
        {"stick to the right", true, 600, 1, 0, {640, 0, kFront}},
        {"stick to the left", true, 600, -1, 0, {-640, 0, kFront}},
        {"stick forward", true, 600, 0, 1, {0, 0, kFront + 400}},
        {"stick back", true, 600, 0, -1, {0, 0, kFront - 400}},
        {"from halfway, the end ahead", true, 0, 1, 0, {640, 0, kFront}},
        {"from his own half, the end behind", true, -600, 1, 0, {640, 0, -kFront}},
        {"a computer passer goes by the direction given", false, 600, 1, 0, {-640, 0, kFront}},
    };
    const Vec3 candidates[] = {
        {640, 0, kFront}, {-640, 0, kFront}, {0, 0, kFront + 400}, {0, 0, kFront - 400}, {640, 0, -kFront}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        MatchPlayer& passer = standAt(player(0, 4), {0, 0, c.passerZ});
        int mate = 5;
        for (const Vec3& at : candidates) standAt(player(0, mate++), at);
        if (c.human) {
            ControlSlot& slot = controlslots[0];
            slot.player = &passer;
            passer.controlSlot = &slot;
            slot.stick = {.zone = 1, .x = c.stickX, .z = c.stickZ};
        }
        // The direction handed in points at the man on the left; only a computer passer keeps it.
        const int32_t given = vectordirection(passer.pos(), Vec3{-640, 0, kFront});
        const MatchPlayer* chosen = AI_passtarget(passer.pos(), passer, given, matchteams[0], PassKind::Cross, 0);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->pos(), c.receiver);
    }
}

}  // namespace
