// A human penalty taker who may still aim can ask for the other run-up: he walks to the spot moved back towards the
// halfway line by the style's run-up distance and across by half of it, to the side he is not on.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/control/commands.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/action_id.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct RunUpCase {
    const char* name;
    bool mayAim;
    int32_t kickStyle;
    Vec3 spot;
    int32_t takerX;
    Vec3 runUp;  // or, when he may not aim, left as it was
};

// Styles 0 to 2 run up from 192 units: 192 back towards the halfway line and 96 across.
constexpr RunUpCase kRunUpCases[] = {
    {"from the right of the spot to its left", true, 0, {0, 0, 2400}, 50, {-96, 0, 2208}},
    {"from the left of the spot to its right", true, 1, {0, 0, 2400}, -50, {96, 0, 2208}},
    {"straight behind it goes to the right", true, 2, {0, 0, 2400}, 0, {96, 0, 2208}},
    {"at the other end back towards the halfway line", true, 0, {0, 0, -2400}, 50, {-96, 0, -2208}},
};

class PenaltyRunUpSwap : public MatchTest {};

TEST_F(PenaltyRunUpSwap, WalksToTheOtherRunUpPoint) {
    for (const auto& c : kRunUpCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& taker = player(0, 9);
        ControlSlot& slot = controlslots[0];
        slot.player = &taker;
        taker.controlSlot = &slot;
        taker.anim.stateFlags &= static_cast<uint8_t>(~kAnimLocked);
        taker.mover.pos = Vec3(c.takerX, 0, c.spot.z - c.spot.z / 12);
        taker.playerflags.set(PlayerFlag::LookEnabled);
        taker.actionstep = 3;
        taker.steptimer = 25;
        ball.restartspot = c.spot;
        enginestate.kickStyle = c.kickStyle;
        enginestate.mayAim = c.mayAim;
        // The order moves the taker on within his penalty kick, so it is given to a taker in one.
        taker.action = ACT_PENALTY_KICK;

        PCMD_send(slot, PlayerCommand::SwapRunUp);

        EXPECT_EQ(taker.mover.target, c.runUp);
        EXPECT_EQ(taker.actionstep, 7);
        EXPECT_EQ(taker.steptimer, 0);
        EXPECT_FALSE(taker.playerflags.has(PlayerFlag::LookEnabled));
    }
}

TEST_F(PenaltyRunUpSwap, IsIgnoredOnceTheTakerMayNoLongerAim) {
    startOpenPlay();
    MatchPlayer& taker = player(0, 9);
    ControlSlot& slot = controlslots[0];
    slot.player = &taker;
    taker.controlSlot = &slot;
    taker.anim.stateFlags &= static_cast<uint8_t>(~kAnimLocked);
    taker.playerflags.set(PlayerFlag::LookEnabled);
    taker.actionstep = 3;
    taker.steptimer = 25;
    taker.action = ACT_PENALTY_KICK;
    ball.restartspot = Vec3(0, 0, 2400);
    enginestate.mayAim = false;
    const Vec3 before = taker.mover.target;

    PCMD_send(slot, PlayerCommand::SwapRunUp);

    EXPECT_EQ(taker.mover.target, before);
    EXPECT_EQ(taker.actionstep, 3);
    EXPECT_EQ(taker.steptimer, 25);
    EXPECT_TRUE(taker.playerflags.has(PlayerFlag::LookEnabled));
}

}  // namespace
