// How fast a human's stick makes his player run, and when a sprint may start. Speeds are 16.16 units a tick: 1.6 is
// 104857, 4.5 is 294912, 6.75 is 442368, and the run speed here is 7.0 = 458752, so m x run speed is exactly m x 7.
// The human's controller is a slot of this test's own, which nothing else reads.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/body.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Shifting by 16 gives whole 16.16 speeds, so a stick share m of the run speed, m x 458752 /
// 65536, comes out as m x 7 with nothing to round.
constexpr int32_t kRunSpeed = 7 << 16;
constexpr int32_t kSprintSpeed = 9 << 16;
// Matches no speed in the tables, not even the 0 of a stopped player, so finding it afterwards
// proves that the call wrote no speed.
constexpr int32_t kUntouched = 12345;

// The magnitude is a 16.16 fraction with 65536 as full push. The bands start at the truncated
// products: 0.4 x 65536 = 26214.4 gives 26214, and 0.65 x 65536 = 42598.4 gives 42598.
struct StickRow {
    const char* name;
    bool human;
    bool analogue;
    bool moved;  // the stick moved this tick
    int32_t magnitude;
    ActionId action;
    int32_t ballDistance;
    int32_t expected;
};

class StickSpeed : public MatchTest {};

// The dribbling rows show that 6.75 is a floor and not a fixed speed: at 67 from the ball a walk
// of 104857 is raised to 442368, while a full push keeps its 458752.
TEST_F(StickSpeed, StickSetsTheRunningSpeedByHowFarItIsPushed) {
    const StickRow rows[] = {
        {"stick at rest: he stops", true, true, true, 0, ACT_STAND, 500, 0},
        {"the least push: a walk", true, true, true, 1, ACT_STAND, 500, 104857},
        {"just under 0.4: a walk", true, true, true, 26213, ACT_STAND, 500, 104857},
        {"at 0.4: a jog", true, true, true, 26214, ACT_STAND, 500, 294912},
        {"just under 0.65: a jog", true, true, true, 42597, ACT_STAND, 500, 294912},
        // 42598 x 7 = 298186.
        {"at 0.65: his share of the run speed", true, true, true, 42598, ACT_STAND, 500, 298186},
        {"full push: the run speed", true, true, true, 65536, ACT_STAND, 500, kRunSpeed},
        {"dribbling more than 66 from the ball: at least 6.75", true, true, true, 26213, ACT_DRIBBLE, 67, 442368},
        {"dribbling 66 from the ball: the stick alone", true, true, true, 26213, ACT_DRIBBLE, 66, 104857},
        {"dribbling far off at full push: the run speed is more", true, true, true, 65536, ACT_DRIBBLE, 67, kRunSpeed},
        {"a stick that did not move this tick: the run speed", true, true, false, 0, ACT_STAND, 500, kRunSpeed},
        {"digital controls: the run speed", true, false, true, 0, ACT_STAND, 500, kRunSpeed},
        {"no human on him: left alone", false, true, true, 0, ACT_STAND, 500, kUntouched},
    };
    for (const StickRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = player(0, 6);
        // The slot lives for one row only, and player and slot point at each other while it does.
        // In a row without a human only the slot's side is linked.
        ControlSlot slot;
        slot.analogue = row.analogue;
        slot.magnitude = row.magnitude;
        slot.player = &who;
        who.controlSlot = row.human ? &slot : nullptr;
        who.playerflags.assign(PlayerFlag::StickMove, row.moved);
        who.action = row.action;
        who.mover.topSpeedB = kRunSpeed;
        who.mover.topSpeedA = kSprintSpeed;
        who.mover.targetSpeed = kUntouched;
        // The ball's position and the player's stored vector to it are set to the same distance
        // straight up the pitch, so the two agree for the 66 and 67 rows.
        BALL_place(who.pos() + Vec3{0, 0, row.ballDistance});
        who.mover.toBall = {row.ballDistance, 0, row.ballDistance, 0};
        PLAYER_stickspeed(who);
        EXPECT_EQ(who.mover.targetSpeed, row.expected);
        // Reading the stick uses up the move flag. Rows where the stick is not what decides the
        // speed make no claim about the flag.
        if (row.human && row.analogue && row.moved) {
            EXPECT_FALSE(who.playerflags.has(PlayerFlag::StickMove));
        }
        // Unlink before the slot goes out of scope, or the player would keep a dangling pointer
        // into the next row.
        who.controlSlot = nullptr;
    }
}

struct SprintRow {
    const char* name;
    bool human;
    bool limping;
    int32_t stamina;
    int32_t sprintload;
    bool starts;
};

class SprintStart : public MatchTest {};

// A limp is tested with a load of 0, so tiredness cannot be what refuses the sprint. The human's
// load of 5000 is far beyond the 282 that stops a computer player of the same stamina.
TEST_F(SprintStart, FreshEnoughPlayersSprintAndHumansAlwaysUnlessLimping) {
    // His team has the ball, so a computer player is not held back by chance.
    const SprintRow rows[] = {
        // stamina 10: L = 80 + 296 = 376, L - L / 4 = 376 - 94 = 282.
        {"computer player at his fatigue limit still sprints", false, false, 10, 282, true},
        {"computer player one over his fatigue limit does not", false, false, 10, 283, false},
        // stamina 5: 40 + 296 = 336 is below 360, so L = 360 and the limit 360 - 90 = 270.
        {"a weak stamina still allows a limit of 270", false, false, 5, 270, true},
        {"and one over it does not", false, false, 5, 271, false},
        {"a human's player sprints however tired", true, false, 10, 5000, true},
        {"a limping human's player never sprints", true, true, 10, 0, false},
        {"a limping computer player never sprints", false, true, 10, 0, false},
    };
    for (const SprintRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = player(0, 6);
        // Number 7 holds the ball, so the player under test has his team in possession without
        // being on the ball himself.
        BALL_takepossession(player(0, 7), false);
        ControlSlot slot;
        slot.player = &who;
        who.controlSlot = row.human ? &slot : nullptr;
        who.attributes->stamina = row.stamina;
        who.attributes->sprintload = row.sprintload;
        // Must be 0 before the call: a 15 left by a row that sprinted would look like a start in a
        // row that should refuse.
        who.attributes->sprintrequest = 0;
        who.attributes->attrflags.assign(AttrFlag::Injured, row.limping);
        who.attributes->attrflags.clear(AttrFlag::Exhausted);
        who.mover.topSpeedB = kRunSpeed;
        who.mover.topSpeedA = kSprintSpeed;
        who.mover.targetSpeed = kUntouched;
        who.mover.requestFlags = 0;
        PLAYER_startsprint(who);
        EXPECT_EQ(who.attributes->sprintrequest, row.starts ? 15 : 0);
        EXPECT_EQ(who.mover.targetSpeed, row.starts ? kSprintSpeed : kUntouched);
        // Only the lowest request bit is compared. It has to go up together with the request of 15
        // and the sprint speed, and stay down when the sprint is refused.
        EXPECT_EQ((who.mover.requestFlags & 1u) != 0, row.starts);
        who.controlSlot = nullptr;
    }
}

}  // namespace
