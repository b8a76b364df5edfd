// The orders that a human's player carries out at once, whatever move he is in: a push on, a dive, calling off a
// first-time kick, the goalkeeper's pick-up or kick and the two plain kicks along his facing.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/control/commands.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/keeper.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Runs a table of orders through PCMD_send and checks what each does to the player at the moment
// of sending. For each row the one test starts open play, puts the player, his team and the ball
// into the row's state, links him to control slot 0 and sends the order. It then compares his
// action, his pending strike and the ball's reserver with the row. The state must be complete
// before the send, because the results are read straight after it with no match step in between.
constexpr int kKeeper = 0;
constexpr int kOutfield = 5;

// Only z depends on this; x stays 0, so the player is always level with the middle of the goal.
enum class Spot { Midfield, DeepInOwnArea, JustOutsideOwnArea };

struct OrderCase {
    const char* name;
    PlayerCommand order;
    // Also decides whether the goalkeeper's own state is set up: that happens only for kKeeper.
    int number;  // in the home line-up
    PlayState playstate;
    bool interruptible;
    ActionId doing;
    Spot spot;
    bool backPass;     // the ball last came from a team-mate
    bool droppedBall;  // the goalkeeper has put the ball down
    // When this equals `doing`, the row shows that the order was ignored.
    ActionId expected;
    // A kick along his facing (or, for the hurdle, his heading): its length and apex, 0 when no kick is made.
    int32_t strikeLength = 0;
    // Compared only when strikeLength is not 0.
    int32_t strikeParam = 0;
    // An input as well as a result: it makes him the ball's holder before the order is sent.
    bool holdsBall = false;  // he becomes the ball's reserver
};

// Facing and heading must differ, or a kick sent along the wrong one of them would still pass.
constexpr int32_t kFacing = -300;
constexpr int32_t kHeading = -256;

constexpr PlayState kOpen = PlayState::InPlay;

// The first pick-up row is the base for the four after it, which each change one condition: ball
// put down, back pass, spot or player. With backPass alone set, for example, ACT_KEEPER_PICKUP
// turns into ACT_KICK with length 384 and parameter 64. Rows that end before the strike values
// rely on the defaults of 0 and false.
constexpr OrderCase kOrderCases[] = {
    {"a push on in open play", PlayerCommand::PushOn, kOutfield, kOpen, true, ACT_RUN_ON, Spot::Midfield, false, false,
     ACT_PUSH_ON},
    {"no push on at a stoppage", PlayerCommand::PushOn, kOutfield, PlayState::ThrowIn, true, ACT_RUN_ON, Spot::Midfield,
     false, false, ACT_RUN_ON},
    {"no push on in a move that may not be broken", PlayerCommand::PushOn, kOutfield, kOpen, false, ACT_RUN_ON,
     Spot::Midfield, false, false, ACT_RUN_ON},
    {"a dive at a stoppage and in any move", PlayerCommand::Dive, kOutfield, PlayState::ThrowIn, false, ACT_RUN_ON,
     Spot::Midfield, false, false, ACT_DIVE},
    {"a first-time kick is called off", PlayerCommand::CancelOrder, kOutfield, kOpen, true, ACT_FIRST_TIME_KICK,
     Spot::Midfield, false, false, ACT_STAND},
    {"waiting for a high ball is called off", PlayerCommand::CancelOrder, kOutfield, kOpen, true, ACT_AWAIT_HIGH_BALL,
     Spot::Midfield, false, false, ACT_STAND},
    {"another move is not called off", PlayerCommand::CancelOrder, kOutfield, kOpen, true, ACT_RUN_ON, Spot::Midfield,
     false, false, ACT_RUN_ON},
    {"the goalkeeper picks up in his area", PlayerCommand::HurdleOrPickUp, kKeeper, kOpen, true, ACT_RUN_ON,
     Spot::DeepInOwnArea, false, false, ACT_KEEPER_PICKUP},
    {"the goalkeeper who put the ball down does nothing", PlayerCommand::HurdleOrPickUp, kKeeper, kOpen, true,
     ACT_RUN_ON, Spot::DeepInOwnArea, false, true, ACT_RUN_ON},
    {"the goalkeeper kicks a back pass", PlayerCommand::HurdleOrPickUp, kKeeper, kOpen, true, ACT_RUN_ON,
     Spot::DeepInOwnArea, true, false, ACT_KICK, 384, 64},
    {"the goalkeeper kicks outside his area", PlayerCommand::HurdleOrPickUp, kKeeper, kOpen, true, ACT_RUN_ON,
     Spot::JustOutsideOwnArea, false, false, ACT_KICK, 384, 64},
    {"an outfield player kicks where a goalkeeper would pick up", PlayerCommand::HurdleOrPickUp, kOutfield, kOpen, true,
     ACT_RUN_ON, Spot::DeepInOwnArea, false, false, ACT_KICK, 384, 64},
    {"a short kick along his facing", PlayerCommand::FlickAhead, kOutfield, kOpen, false, ACT_RUN_ON, Spot::Midfield,
     false, false, ACT_KICK, 360, 192},
    {"a short kick with the ball at his feet keeps it his", PlayerCommand::FlickAhead, kOutfield, kOpen, false,
     ACT_RUN_ON, Spot::Midfield, false, false, ACT_KICK, 360, 192, true},
    {"a long kick along his facing", PlayerCommand::LongFlick, kOutfield, PlayState::ThrowIn, false, ACT_RUN_ON,
     Spot::Midfield, false, false, ACT_KICK, 580, 144},
    {"a long kick with the ball at his feet keeps it his", PlayerCommand::LongFlick, kOutfield, kOpen, false,
     ACT_RUN_ON, Spot::Midfield, false, false, ACT_KICK, 580, 144, true},
};

class OrdersRunAtOnce : public MatchTest {
protected:
    // Sets the link in both directions, so that slot and player name each other.
    static ControlSlot& humanOn(MatchPlayer& p) {
        ControlSlot& slot = controlslots[0];
        slot.player = &p;
        p.controlSlot = &slot;
        return slot;
    }
};

TEST_F(OrdersRunAtOnce, StartTheMoveThatTheOrderNames) {
    for (const auto& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& p = player(0, c.number);
        // A failure here ends the whole test, as the negative z values below would put him at the
        // wrong end.
        ASSERT_EQ(matchteams[0].side, 0);  // his own goal is at -z
        // Deep is 100 units in front of his goal line; just outside is 50 units nearer halfway
        // than the area's line.
        const int32_t z = c.spot == Spot::DeepInOwnArea        ? -(pitch.halflength - 100)
                          : c.spot == Spot::JustOutsideOwnArea ? -(pitch.penaltyline - 50)
                                                               : 0;
        p.mover.pos = Vec3(0, 0, z);
        p.mover.facing = kFacing;
        p.mover.heading = kHeading;
        enginestate.playstate = c.playstate;
        p.playerflags.assign(PlayerFlag::Interruptible, c.interruptible);
        // Orders that run at once do so in a locked move too.
        p.anim.stateFlags |= kAnimLocked;
        p.action = c.doing;
        matchteams[0].keepermark = c.backPass;
        if (c.number == kKeeper) KEEPER_brain(p).droppedball = c.droppedBall;
        ball.holder = c.holdsBall ? &p : nullptr;
        // Cleared so that a reserver found after the order can only have come from it.
        ball.reservedby = nullptr;

        PCMD_send(humanOn(p), c.order);

        EXPECT_EQ(p.action, c.expected);
        // Rows without a kick skip these checks, so whatever the pending strike holds then does
        // not matter.
        if (c.strikeLength != 0) {
            EXPECT_EQ(p.pendingstrike.vector.length, c.strikeLength);
            EXPECT_EQ(p.pendingstrike.vector.angle, c.order == PlayerCommand::HurdleOrPickUp ? kHeading : kFacing);
            EXPECT_EQ(p.pendingstrike.kickParam, c.strikeParam);
            EXPECT_EQ(p.pendingstrike.strikeKind, StrikeKind::Flick);
        }
        // Checked for every row: an order given without the ball must leave it unreserved.
        EXPECT_EQ(ball.reservedby, c.holdsBall ? &p : nullptr);
    }
}

}  // namespace
