// Meeting a dropping ball: the trapping move that a human interceptor's stick and buttons choose, by the sector of
// the wanted direction against the ball's heading, and when the interception gives up. The handler is called directly.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/action_id.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Calls the interception handler directly on one prepared player and reads the outcome from his
// action, `actionstep` and `trickword`. Each test first lets `interceptor()` build a state in
// which the interception can go on, then adds a stick, a rival or one spoiling change on top. That
// order matters, because `interceptor()` overwrites the ball, the key players, the play state and
// his distances each time.
class InterceptRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // His team's key player, 50 short of where the ball drops, in `TimeTrap` with time to spare before the drop.
    static MatchPlayer& interceptor(int32_t ticksToDrop = 500) {
        MatchPlayer& him = player(0, 7);
        const Vec3 at(0, 0, 0);
        const Vec3 drop(0, 0, 50);
        LOCO_placefacing(him.mover, &at, &drop);
        matchteams[0].keyPlayer = &him;
        // With no rival key player, the rule about leaving the ball to a rival has nobody to apply
        // to; the test of that rule puts one in afterwards.
        matchteams[1].keyPlayer = nullptr;
        BALL_place(Vec3(0, 150, 400));
        ball.position = Vec3(0, 150, 400);
        ball.velocity = Vec3(0, -unitsPerTick(0.5), -unitsPerTick(2.0));
        ball.lowdropposition = drop;
        ball.lowdropstep = ball.nowstep + ticksToDrop;
        // No match step runs between this set-up and the handler, so his distances are written by
        // hand and have to agree with the positions above: he stands at z 0, the ball is at z 400
        // and the drop at z 50.
        him.mover.toBall = PlanarVector{.length = 400, .dx = 0, .dz = 400, .angle = him.mover.facing};
        him.mover.ballAngle = him.mover.facing;
        // More than the present 400, so the ball counts as coming nearer.
        him.mover.previousBallDistance = 450;
        him.mover.toTarget = PlanarVector{.length = 50, .dx = 0, .dz = 50, .angle = him.mover.facing};
        enginestate.playstate = PlayState::InPlay;
        PLAYER_setaction(him, ACT_INTERCEPT, ActionOptions{.force = true});
        // Set after the action has been started, so that the handler begins from this step
        // whatever the start left there.
        him.actionstep = 1;
        him.steptimer = 0;
        return him;
    }

    // Gives him the first control slot and counts a human in his team. Both outlast the call, so a
    // later case that needs a computer player must undo them itself.
    static void humanStick(MatchPlayer& him, int32_t x, int32_t z, uint32_t held) {
        ControlSlot& slot = controlslots[0];
        slot.stick = StickDirection{.zone = (x != 0 || z != 0) ? 1 : 0, .x = x, .z = z};
        slot.held = held;
        him.controlSlot = &slot;
        him.team->humancount = 1;
    }
};

// Angles run 1024 to a turn, and both edges of each sector are pinned. The straight and reverse
// sectors are 64 wide, as are the first ones to either side; the others are 128. Back left runs
// across the half turn: 544 is the same angle as -480, so the sector goes on from there to -353.
// The first sector left shares move 419 with straight on, while the first sector right has 418.
TEST_F(InterceptRules, HumanStickChoosesTheTrappingMoveBySector) {
    constexpr struct {
        const char* name;
        int32_t offset;  // wanted direction minus the ball's heading
        int32_t move;
    } kCases[] = {
        {"straight on, left edge", -32, 419},
        {"straight on, right edge", 31, 419},
        {"first sector right", 32, 418},
        {"first sector right, far edge", 95, 418},
        {"wide right", 96, 416},
        {"wide right, far edge", 223, 416},
        {"square right", 224, 422},
        {"square right, far edge", 351, 422},
        {"back right", 352, 420},
        {"back right, far edge", 479, 420},
        {"back the way it came", 480, 424},
        {"back the way it came, far edge", 543, 424},
        {"back left", 544, 421},
        {"back left, far edge", -353, 421},
        {"square left", -352, 423},
        {"square left, far edge", -225, 423},
        {"wide left", -224, 417},
        {"wide left, far edge", -97, 417},
        {"first sector left", -96, 419},
        {"first sector left, far edge", -33, 419},
    };
    const int32_t wanted = vectorangle(1, 1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = interceptor();
        humanStick(him, 1, 1, 0);
        // The stick stays put and the ball's heading is turned instead. The mask brings a negative
        // difference back into 0 to 1023, so -416 becomes 608.
        ball.heading = (wanted - c.offset) & 1023;
        ACT_INTERCEPT_handler(him);
        EXPECT_EQ(him.trickword, c.move);
        EXPECT_EQ(him.action, ACT_INTERCEPT);
        EXPECT_EQ(him.actionstep, 2);
    }
}

// A button overrides the sectors: the diagonal stick is 128 off heading 0, which alone would give
// a wide move, not 418 or 419. The last row shows that a button also comes before the centred
// stick's 424.
TEST_F(InterceptRules, ButtonsAndACentredStickChooseTheirOwnMoves) {
    constexpr struct {
        const char* name;
        int32_t x, z;
        uint32_t held;
        int32_t move;
    } kCases[] = {
        {"centred stick", 0, 0, 0, 424},
        {"turn-left button", 1, 1, kControlSkillButton6, 418},
        {"turn-right button", 1, 1, kControlSkillButton7, 419},
        {"both buttons: the first wins", 0, 0, kControlSkillButton6 | kControlSkillButton7, 418},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = interceptor();
        humanStick(him, c.x, c.z, c.held);
        ball.heading = 0;
        ACT_INTERCEPT_handler(him);
        EXPECT_EQ(him.trickword, c.move);
    }
}

// No time left before the drop for the move's run-up, out of open play, injured, or not the key player: he gives up.
TEST_F(InterceptRules, InterceptionGivesUpWhereItCannotWork) {
    const struct {
        const char* name;
        // Breaks a single condition of the working state. The first row changes nothing here, as
        // its drop is already due at the current step.
        void (*spoil)(MatchPlayer&);
        int32_t ticksToDrop;
    } kCases[] = {
        {"no time for the move", [](MatchPlayer&) {}, 0},
        {"play has stopped", [](MatchPlayer&) { enginestate.playstate = PlayState::ThrowIn; }, 500},
        {"injured", [](MatchPlayer& him) { him.attributes->attrflags.set(AttrFlag::Injured); }, 500},
        {"not the key player", [](MatchPlayer& him) { him.team->keyPlayer = nullptr; }, 500},
        {"the drop has passed", [](MatchPlayer&) { ball.lowdropstep = ball.nowstep - 1; }, 500},
        {"somebody holds the ball", [](MatchPlayer&) { ball.holder = &player(1, 5); }, 500},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = interceptor(c.ticksToDrop);
        humanStick(him, 1, 1, 0);
        c.spoil(him);
        ACT_INTERCEPT_handler(him);
        EXPECT_EQ(him.action, ACT_STAND);
        // The injury and the holder are undone by hand because `interceptor()` does not reset
        // them; it does restore the key player, the play state and the drop step for the next row.
        him.attributes->attrflags.clear(AttrFlag::Injured);
        ball.holder = nullptr;
    }
}

// A computer interceptor leaves the ball to the rival key player who is already under it: the rival going for it in
// the air and within 64 of his spot, and the interceptor more than 16 farther from his own.
TEST_F(InterceptRules, ComputerLeavesAHighBallToTheRivalUnderIt) {
    // Both distance limits are strict. In the first row 63 is under 64 and 80 - 63 = 17 is over
    // 16, so he gives way; at 40 against 56 the difference is just 16 and he stays.
    constexpr struct {
        const char* name;
        ActionId rivalAction;
        int32_t rivalDistance, ownDistance;
        bool human;
        bool givesWay;
    } kCases[] = {
        {"rival intercepting, 63 away, he 80", ACT_INTERCEPT, 63, 80, false, true},
        {"rival 64 away", ACT_INTERCEPT, 64, 100, false, false},
        {"he only 16 farther", ACT_INTERCEPT, 40, 56, false, false},
        {"he 17 farther", ACT_INTERCEPT, 40, 57, false, true},
        {"rival heading it", ACT_HEADER, 10, 50, false, true},
        {"rival waiting for it", ACT_AWAIT_HIGH_BALL, 10, 50, false, true},
        {"rival only standing", ACT_STAND, 10, 50, false, false},
        {"his side has a human", ACT_INTERCEPT, 10, 50, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = interceptor();
        him.controlSlot = nullptr;
        // He has no control slot in any row, so it is the team's count of humans alone that keeps
        // him going in the last one.
        him.team->humancount = c.human ? 1 : 0;
        him.mover.toTarget.length = c.ownDistance;
        MatchPlayer& rival = player(1, 7);
        PLAYER_setaction(rival, c.rivalAction, ActionOptions{.force = true});
        rival.mover.toTarget.length = c.rivalDistance;
        matchteams[1].keyPlayer = &rival;
        ball.heading = 0;
        ACT_INTERCEPT_handler(him);
        // Checks just that he leaves the interception, not which action he takes up instead.
        EXPECT_EQ(him.action != ACT_INTERCEPT, c.givesWay) << him.action;
        him.team->humancount = 0;
    }
}

}  // namespace
