// The speed that a player's body aims for each tick: a sprint first, then a jog, then the hurry to the restart
// positions, then a human's stick; and the knock that a human's controller is sent.
#include <gtest/gtest.h>

#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/game/match/player/turn_hooks.h"

namespace {

// Runs the body update on one player under combinations of sprint, jog, hurry and stick, and
// checks which of them set his speed; a second test checks what a knock sends to a controller. The
// player and the engine state are kept from row to row, so each row first clears or assigns what
// the last one may have left. His speed is overwritten just before the update, so the value read
// afterwards shows what the update itself chose.
constexpr int32_t kJogSpeed = 0x48000;      // 4.5
constexpr int32_t kHurrySpeed = 0xF0000;    // 15.0
constexpr int32_t kWalkSpeed = 104857;      // 1.6
// Equals none of the speeds that the update can choose here, so finding it afterwards means that
// the update set nothing.
constexpr int32_t kActionsSpeed = 0x23456;  // left by his action

class BodySpeed : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }
    static MatchPlayer& runner() { return player(0, 7); }
};

TEST_F(BodySpeed, TheBodyChoosesItsSpeedInOrder) {
    // Names the rule that should win and not a number, because the sprint speed is the player's
    // own topSpeedA and no constant.
    enum class Expect { Sprint, Jog, Hurry, Stick, Unchanged };
    const struct {
        const char* name;
        bool speedEnabled;
        bool sprinting;
        bool jogging;
        bool sequence;
        bool hurry;
        bool human;
        Expect speed;
    } kCases[] = {
        {"sprinting", true, true, false, false, false, false, Expect::Sprint},
        {"sprinting beats jogging", true, true, true, true, true, true, Expect::Sprint},
        {"jogging", true, false, true, false, false, false, Expect::Jog},
        {"jogging beats the hurry", true, false, true, true, true, false, Expect::Jog},
        {"jogging beats the stick", true, false, true, false, false, true, Expect::Jog},
        {"hurrying to the restart", true, false, false, true, true, false, Expect::Hurry},
        {"hurry beats the stick", true, false, false, true, true, true, Expect::Hurry},
        {"a sequence without the hurry", true, false, false, true, false, false, Expect::Unchanged},
        {"the hurry without a sequence", true, false, false, false, true, false, Expect::Unchanged},
        {"a human's stick", true, false, false, false, false, true, Expect::Stick},
        {"a sequence without the hurry: a human's stick", true, false, false, true, false, true, Expect::Stick},
        {"the hurry without a sequence: a human's stick", true, false, false, false, true, true, Expect::Stick},
        {"speed not his body's to set", false, false, true, true, true, true, Expect::Unchanged},
    };
    MatchPlayer& p = runner();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A row with a human leaves a control slot and a human count behind, which would turn the
        // computer player's rows after it into human ones.
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        matchteams[0].humancount = 0;
        if (c.human) {
            p.controlSlot = &controlslots[0];
            controlslots[0].player = &p;
            controlslots[0].stick = {.zone = 1, .x = 0, .z = 1};
            controlslots[0].analogue = true;
            controlslots[0].magnitude = 1;  // the least push: a walk, 1.6
            p.playerflags.set(PlayerFlag::StickMove);
            matchteams[0].humancount = 1;
        }
        PLAYER_setaction(p, ACT_NONE);
        p.attributes->sprintrequest = 0;
        if (c.sprinting) PLAYER_startsprint(p);
        // The sprint is started through the real call, which may refuse it. Checking here keeps a
        // refused sprint from passing as a fault in the order of the speeds.
        ASSERT_EQ(PLAYER_issprinting(p), c.sprinting);
        p.playerflags.assign(PlayerFlag::SpeedEnabled, c.speedEnabled);
        p.playerflags.assign(PlayerFlag::Jogging, c.jogging);
        enginestate.flags.assign(EngineFlag::SequenceRunning, c.sequence);
        enginestate.flags.assign(EngineFlag::HurryToPositions, c.hurry);
        // Must come after PLAYER_startsprint, which sets the target speed to the sprint speed
        // itself. Set earlier, the marker would be lost and the sprint rows would pass even if the
        // body update did nothing.
        p.mover.targetSpeed = kActionsSpeed;
        PLAYER_bodytick(p, false);
        switch (c.speed) {
            case Expect::Sprint: EXPECT_EQ(p.mover.targetSpeed, p.mover.topSpeedA); break;
            case Expect::Jog: EXPECT_EQ(p.mover.targetSpeed, kJogSpeed); break;
            case Expect::Hurry: EXPECT_EQ(p.mover.targetSpeed, kHurrySpeed); break;
            case Expect::Stick: EXPECT_EQ(p.mover.targetSpeed, kWalkSpeed); break;
            case Expect::Unchanged: EXPECT_EQ(p.mover.targetSpeed, kActionsSpeed); break;
        }
    }
}

// The controller is told the knock's direction as seen from the way he faces; a computer player has no controller.
TEST_F(BodySpeed, AKnockReachesOnlyAHumansController) {
    const struct {
        const char* name;
        bool human;
        int32_t facing;
        int32_t direction;
        int32_t angle;
    } kCases[] = {
        {"from his right", true, 100, 300, 200},
        {"from behind his left", true, 50, -300, -350},
        {"a computer player", false, 100, 300, 0},
    };
    MatchPlayer& p = runner();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        p.controlSlot = c.human ? &controlslots[2] : nullptr;
        p.mover.facing = c.facing;
        // The record of knocks is kept between rows, so it is emptied first; otherwise the count
        // of one and the empty check would include earlier knocks.
        feltknocks.clear();
        PLAYER_turnhook(p, c.direction, 7);
        if (c.human) {
            ASSERT_EQ(feltknocks.size(), 1u);
            EXPECT_EQ(feltknocks[0].slot, &controlslots[2]);
            EXPECT_EQ(feltknocks[0].strength, 7);
            EXPECT_EQ(feltknocks[0].angle, c.angle);
        } else {
            EXPECT_TRUE(feltknocks.empty());
        }
    }
}

}  // namespace
