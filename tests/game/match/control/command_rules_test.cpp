// What a button command does to the human's player: which codes wait while he is busy, how the queue fills and
// empties, and the effect of the kicks, tricks, calls, tactics and set-piece codes.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/commands.h"
#include "game/match/control/gestures.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "tests/support/match/match_fixture.h"

namespace {

using enum PlayerCommand;

class CommandRules : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        switchcontrol(controlslots[0].player, &human());
        ASSERT_EQ(slot().player, &human());
        ASSERT_EQ(enginestate.playstate, PlayState::InPlay);
    }

    static MatchPlayer& human() { return player(0, 9); }
    static ControlSlot& slot() { return controlslots[0]; }
    // +1 when the human's side attacks the goal at +z.
    static int32_t ahead() { return human().team->side == 0 ? 1 : -1; }

    static void lock(MatchPlayer& who, bool locked) {
        who.anim.stateFlags = locked ? who.anim.stateFlags | kAnimLocked : who.anim.stateFlags & ~kAnimLocked;
    }

    static void interruptible(MatchPlayer& who, bool on) { who.playerflags.assign(PlayerFlag::Interruptible, on); }

    static void holdBall(MatchPlayer& who) {
        BALL_takepossession(who, false);
        interruptible(who, true);
    }

    static void looseBallAt(MatchPlayer& who, int32_t distance) {
        ball.holder = nullptr;
        ball.reservedby = nullptr;
        who.mover.toBall.length = distance;
        interruptible(who, true);
    }

    static void emptyQueue() {
        slot().queue.count = 0;
        slot().queue.once = false;
    }

    static std::vector<PlayerCommand> queued() {
        const CommandQueue& queue = slot().queue;
        return {queue.codes.begin(), queue.codes.begin() + queue.count};
    }

    static void send(PlayerCommand code, Gesture gesture = Gesture::Press, int32_t duration = 0) {
        GestureArgument argument{gesture, duration, 0};
        PCMD_send(slot(), code, &argument);
    }
};

// ---- dispatch: which codes wait while the player's move does not accept another ----

// ---- the controls' once-a-tick handling of the queue ----

// ---- kicks on the ball ----

TEST_F(CommandRules, ShootOrClearClearsOnlyFromTheDefensiveThird) {
    // A clearance gets an apex of at least 192; a shot is struck as hard as he can (-1).
    const int32_t sixth = pitch.length / 6;
    struct Row {
        const char* name;
        int32_t z;  // towards the goal he attacks
        bool clears;
    };
    const Row rows[] = {
        {"one unit inside the defensive third", -sixth - 1, true},
        {"on the line of the defensive third", -sixth, false},
        {"in the opposing half", 1200, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PLAYER_setaction(human(), ACT_NONE);
        PLAYER_place(human(), Vec3{0, 0, row.z * ahead()});
        holdBall(human());
        send(ShootOrClear);
        EXPECT_EQ(human().action, ACT_KICK);
        EXPECT_EQ(human().pendingstrike.strikeKind, StrikeKind::Shot);
        if (row.clears) {
            EXPECT_GE(human().pendingstrike.kickParam, 192);
        } else {
            EXPECT_EQ(human().pendingstrike.kickParam, -1);
        }
    }
}

TEST_F(CommandRules, PassAheadInHisOwnHalfIsOneClearanceOnly) {
    struct Row {
        const char* name;
        int32_t z;
        StrikeKind kind;
    };
    const Row rows[] = {
        {"own half clears (and the pass after it finds him busy)", -400, StrikeKind::Shot},
        {"opposing half passes ahead along the ground", 400, StrikeKind::GroundPass},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PLAYER_setaction(human(), ACT_NONE);
        PLAYER_place(human(), Vec3{0, 0, row.z * ahead()});
        holdBall(human());
        send(PassAheadOrClear);
        EXPECT_EQ(human().action, ACT_KICK);
        EXPECT_EQ(human().pendingstrike.strikeKind, row.kind);
    }
}

// ---- calls for a pass ----

// Only the receiver of a restart, while it is not yet taken, cannot call for the ball to himself.
TEST_F(CommandRules, CallToSelfIsRefusedOnlyToTheRestartsReceiverBeforeTheKick) {
    const struct {
        const char* name;
        PlayState state;
        bool receiver;
        bool calls;
    } rows[] = {
        {"in open play, as the receiver", PlayState::InPlay, true, true},
        {"in open play, not the receiver", PlayState::InPlay, false, true},
        {"at a free kick, not the receiver", PlayState::FreeKick, false, true},
        {"at a free kick, as the receiver", PlayState::FreeKick, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        holdBall(human());
        human().team->runner = nullptr;
        human().team->calltimer = 0;
        enginestate.playstate = row.state;
        setpieceaim.aimreceiver = row.receiver ? &human() : nullptr;
        send(CallToSelf, Gesture::Press);
        EXPECT_EQ(human().team->runner, row.calls ? &human() : nullptr);
        EXPECT_EQ(human().team->calltimer, row.calls ? 60 : 0);
    }
    setpieceaim.aimreceiver = nullptr;
    enginestate.playstate = PlayState::InPlay;
}

// Handing over control moves the human to a team-mate, unless he holds the ball or, at a restart, is the one it
// is to be played to.
TEST_F(CommandRules, HandingOverControlKeepsTheHolderAndTheRestartsReceiver) {
    const struct {
        const char* name;
        PlayState state;
        bool holds, receiver;
        bool keeps;
    } rows[] = {
        {"off the ball in open play", PlayState::InPlay, false, false, false},
        {"holding the ball", PlayState::InPlay, true, false, true},
        {"the receiver in open play", PlayState::InPlay, false, true, false},
        {"the receiver at a free kick", PlayState::FreeKick, false, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        switchcontrol(slot().player, &human());
        ASSERT_EQ(slot().player, &human());
        enginestate.playstate = row.state;
        if (row.holds) {
            holdBall(human());
        } else {
            looseBallAt(human(), 300);
        }
        // A loose ball, no rival chasing it and a pass meant for a team-mate: he is the one to take over.
        human().team->passTarget = &player(0, 5);
        human().team->opponents->chaser = nullptr;
        setpieceaim.aimreceiver = row.receiver ? &human() : nullptr;
        send(SwitchPlayer, Gesture::Press);
        EXPECT_EQ(slot().player == &human(), row.keeps);
    }
    setpieceaim.aimreceiver = nullptr;
    enginestate.playstate = PlayState::InPlay;
}

// ---- one-twos ----

// ---- tricks ----

// ---- tactics ----

TEST_F(CommandRules, ATeamTacticRemembersTheSlotThatOrderedIt) {
    human().team->tacticslot = -7;
    send(OffsideTrap);
    EXPECT_EQ(human().team->tacticslot, slot().number);
    human().team->tacticslot = -7;
    matchclock.periodkind = PeriodKind::ShootOut;
    send(WingRun);
    EXPECT_EQ(human().team->tacticslot, -7);
    matchclock.periodkind = PeriodKind::FirstHalf;
}

// ---- set pieces and penalties ----

TEST_F(CommandRules, IdleCodesChangeNothing) {
    for (PlayerCommand code : {Idle1, Idle2, Idle3, Idle4, PenaltyIdle}) {
        SCOPED_TRACE(static_cast<int>(code));
        PLAYER_setaction(human(), ACT_NONE);
        holdBall(human());
        enginestate.kickDecision = KickDecision::Cross;
        enginestate.mayAim = true;
        send(code);
        EXPECT_EQ(enginestate.kickDecision, KickDecision::Cross);
        EXPECT_TRUE(enginestate.mayAim);
        EXPECT_EQ(human().action, ACT_NONE);
        EXPECT_EQ(ball.holder, &human());
    }
}

// The cycling command moves the aim on for the taker of a throw-in, corner, free kick or goal kick, and for nobody else
// who is not the receiver being aimed at.
TEST_F(CommandRules, CycleAimMovesTheAimOnOnlyForARestartTaker) {
    constexpr struct {
        ActionId action;
        bool cycles;
    } kCases[] = {
        {ACT_THROW_IN, true},    {ACT_SET_PIECE, true}, {ACT_SET_PIECE_2, true},   {ACT_GOAL_KICK, true},
        {ACT_SET_PIECE_3, true}, {ACT_NONE, false},     {ACT_PENALTY_KICK, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        holdBall(human());
        lock(human(), false);
        human().action = c.action;
        enginestate.aimStage = AimStage::TakerAlone;
        setpieceaim.aimgauge = nullptr;
        setpieceaim.aimreceiver = nullptr;
        PCMD_restartcommand(human(), CycleAim, nullptr);
        EXPECT_EQ(enginestate.aimStage != AimStage::TakerAlone, c.cycles);
    }
}

}  // namespace
