// One-twos, tricks, the guarded body check and the kicks of a human restart taker, as a button's command gives them.
#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/commands.h"
#include "game/match/control/gestures.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

using enum PlayerCommand;

// Every test builds on one scene: open play, control slot 0 steering player 9 of team 0, and both
// one-twos and shot commands switched on. A test then bends single values of that scene, sends one
// command through PCMD_send and reads the result from the engine's global state. Since that state
// is shared, the table tests rebuild the scene for each row.
class OneTwoCommands : public MatchTest {
protected:
    // This gives a test without a table its scene. The tests with tables call begin again at the
    // top of each row, so their first row simply builds it twice.
    void SetUp() override { begin(); }

    void begin() {
        startOpenPlay();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        // The slot is moved from whichever player it was bound to over to player 9. The tests
        // compare the slot's player with human(), so the check that follows makes sure they start
        // from the right man.
        switchcontrol(controlslots[0].player, &human());
        ASSERT_EQ(slot().player, &human());
        slot().options.set(SlotOption::OneTwos, SlotOption::ShotCommands);
        matchteams[0].side = 0;
        // A locked animation makes a command wait in the queue, as the first test shows. With the
        // lock cleared here, the other tests see the effect of a command straight after PCMD_send.
        lock(human(), false);
    }

    static MatchPlayer& human() { return player(0, 9); }
    static MatchPlayer& mate() { return player(0, 7); }
    static ControlSlot& slot() { return controlslots[0]; }
    static MatchTeam& side() { return matchteams[0]; }

    // Only the kAnimLocked bit changes; the other state flags of the animation keep their values.
    static void lock(MatchPlayer& who, bool locked) {
        who.anim.stateFlags = locked ? who.anim.stateFlags | kAnimLocked : who.anim.stateFlags & ~kAnimLocked;
    }
    // The interruptible flag is set last, after the action has been started, so it is on whatever
    // the start of the action did to it.
    static void holdBall(MatchPlayer& who) {
        BALL_takepossession(who, false);
        PLAYER_setaction(who, ACT_DRIBBLE);
        who.playerflags.set(PlayerFlag::Interruptible);
    }
};

// A command that cannot be carried out yet is neither dropped nor half done: the requested kick
// stays as it was and the command sits alone in the slot's queue under its own code.
TEST_F(OneTwoCommands, TheReturnBallWaitsWhileThePlayerIsBusy) {
    // Cross serves as a marker here and in later tests. If it is still there after the command,
    // the command left the request alone.
    side().calledkick = KickRequest::Cross;
    lock(human(), true);
    PCMD_setcontext(slot(), ContextOneTwo);
    PCMD_send(slot(), ReturnShot);
    EXPECT_EQ(side().calledkick, KickRequest::Cross);
    ASSERT_EQ(slot().queue.count, 1);
    EXPECT_EQ(slot().queue.codes[0], ReturnShot);
}

// Starting a one-two: the holder becomes the caller when one-twos are allowed; the pass is played in every case.
TEST_F(OneTwoCommands, TheOneTwoPassMakesTheHolderTheCallerAndIsPlayedAnyway) {
    constexpr struct {
        const char* name;
        bool allowed;
        bool holds;
        // True only when one-twos are allowed and the player has the ball. The pass itself does
        // not depend on it, which is why the action is checked in each row.
        bool callerSet;
    } kCases[] = {
        {"allowed and on the ball", true, true, true},
        {"one-twos not allowed", false, true, false},
        {"not on the ball", true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin();
        if (!c.allowed) slot().options.clear(SlotOption::OneTwos);
        PLAYER_place(human(), Vec3{100, 0, 500});
        if (c.holds) {
            holdBall(human());
        } else {
            PLAYER_setaction(human(), ACT_POSITION);
            human().playerflags.set(PlayerFlag::Interruptible);
            // Nobody may have the ball in this row, so the holder is cleared by hand. The distance
            // to the ball is written directly as well, which puts it 400 away without running the
            // movement code.
            ball.holder = nullptr;
            human().mover.toBall.length = 400;
        }
        // The caller starts out null, so a pointer found there afterwards was written by the
        // command and is not left from the row before.
        side().caller = nullptr;
        side().calledkick = KickRequest::Cross;
        PCMD_send(slot(), OneTwoPass);
        EXPECT_EQ(side().caller, c.callerSet ? &human() : nullptr);
        // Becoming the caller also wipes an older request: the first row goes from Cross to None,
        // while the two rows without a caller keep Cross.
        EXPECT_EQ(side().calledkick, c.callerSet ? KickRequest::None : KickRequest::Cross);
        // the pass itself: a kick from the feet, or a first-time kick at a loose ball beyond them
        EXPECT_EQ(human().action, c.holds ? ACT_KICK : ACT_FIRST_TIME_KICK);
        if (c.holds) {
            EXPECT_EQ(human().pendingstrike.strikeKind, StrikeKind::GroundPass);
        }
    }
}

// Moving to the caller: the team-mate that the stick points at calls, and the human takes him over.
TEST_F(OneTwoCommands, MovingToTheCallerNeedsOneTwosTheBallAndOpenPlay) {
    constexpr struct {
        const char* name;
        bool allowed;
        bool holds;
        bool open;
        bool moves;
    } kCases[] = {
        {"all three", true, true, true, true},
        {"one-twos not allowed", false, true, true, false},
        {"not on the ball", true, false, true, false},
        {"not open play", true, true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin();
        if (!c.allowed) slot().options.clear(SlotOption::OneTwos);
        if (c.holds) {
            holdBall(human());
        } else {
            // The ball stays within the team, with player 6, so this row shows that the human
            // himself must hold it and that possession by a team-mate is not enough.
            holdBall(player(0, 6));
        }
        if (!c.open) enginestate.playstate = PlayState::FreeKick;
        // The stick's target is written directly together with its owner, so no stick input has to
        // be simulated. The command is expected to pick player 7 from these two fields.
        enginestate.stickOwner = &human();
        enginestate.sticktarget = &mate();
        side().caller = nullptr;
        side().calledkick = KickRequest::Cross;
        PCMD_send(slot(), MoveToCaller);
        EXPECT_EQ(side().caller, c.moves ? &mate() : nullptr);
        EXPECT_EQ(side().calledkick, c.moves ? KickRequest::None : KickRequest::Cross);
        EXPECT_EQ(slot().player, c.moves ? &mate() : &human());
    }
}

// Giving up the call and handing over the control are two separate results. With a rival on the
// ball the call still ends, but the control stays where it is, since there is no team-mate on the
// ball to receive it.
TEST_F(OneTwoCommands, TheCallerGivesUpAndTheControlGoesBackToATeamMateOnTheBall) {
    constexpr struct {
        const char* name;
        bool isCaller;
        bool mateHolds;  // else a rival
        bool released;
        bool back;
    } kCases[] = {
        {"a team-mate has it", true, true, true, true},
        {"a rival has it", true, false, true, false},
        {"he is not the caller", false, true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin();
        holdBall(c.mateHolds ? mate() : player(1, 5));
        // In the last row player 6 is the caller. The command must then leave his call standing,
        // so the check below expects player 6 there and not null.
        side().caller = c.isCaller ? &human() : &player(0, 6);
        PCMD_send(slot(), BackToHolder);
        EXPECT_EQ(side().caller, c.released ? nullptr : (c.isCaller ? &human() : &player(0, 6)));
        EXPECT_EQ(slot().player, c.back ? &mate() : &human());
    }
}

// The guarded body check is the plain one, held back in some states. Each row first sees that the plain body check
// starts in the same state, so that a refusal of the guarded one is the guard's.
enum class Guard {
    None,
    NotOpenPlay,
    NotInterruptible,
    Injured,
    KeeperHoldsAimTaker,
    KeeperHoldsAimReceiver,
    // This differs from KeeperHoldsAimTaker only in that the ball is not marked as held. The check
    // goes through here, which shows that aiming holds it back only together with a ball in the
    // keeper's hands.
    KeeperAtFeetAimTaker
};

TEST_F(OneTwoCommands, TheGuardedBodyCheckIsHeldBackByItsConditions) {
    constexpr struct {
        const char* name;
        Guard guard;
        bool checks;
    } kCases[] = {
        {"a rival outfield player on the ball", Guard::None, true},
        {"outside open play", Guard::NotOpenPlay, false},
        {"in a move that cannot be broken off", Guard::NotInterruptible, false},
        {"injured", Guard::Injured, false},
        {"the keeper has it in his hands and he aims", Guard::KeeperHoldsAimTaker, false},
        {"the keeper has it in his hands and he receives", Guard::KeeperHoldsAimReceiver, false},
        {"the keeper has it at his feet", Guard::KeeperAtFeetAimTaker, true},
    };
    // With `applied` false the same rival has the ball and nothing holds the check back.
    const auto arrange = [this](Guard guard, bool applied) {
        // The scene is rebuilt on each call, thus twice per row. Otherwise the challenge started
        // by the plain body check would still be running when the guarded one is sent.
        begin();
        const bool keeper = guard == Guard::KeeperHoldsAimTaker || guard == Guard::KeeperHoldsAimReceiver ||
                            guard == Guard::KeeperAtFeetAimTaker;
        // Player 0 of team 1 is the goalkeeper. The guards about him need him on the ball; the
        // other guards use outfield player 5.
        MatchPlayer& rival = keeper ? player(1, 0) : player(1, 5);
        PLAYER_place(human(), Vec3{0, 0, 0});
        PLAYER_place(rival, Vec3{0, 0, 40});
        BALL_takepossession(rival, false);
        PLAYER_setaction(human(), ACT_POSITION);
        human().playerflags.set(PlayerFlag::Interruptible);
        // Up to here both halves of a row are identical. The guard's own condition comes after
        // this point, so it is the only difference between the plain and the guarded attempt.
        if (!applied) return;
        if (guard == Guard::NotOpenPlay) enginestate.playstate = PlayState::FreeKick;
        if (guard == Guard::NotInterruptible) human().playerflags.clear(PlayerFlag::Interruptible);
        if (guard == Guard::Injured) human().attributes->attrflags.set(AttrFlag::Injured);
        if (guard == Guard::KeeperHoldsAimTaker || guard == Guard::KeeperHoldsAimReceiver) BALL_setheld(true);
        if (guard == Guard::KeeperHoldsAimTaker || guard == Guard::KeeperAtFeetAimTaker) {
            setpieceaim.aimtaker = &human();
        }
        if (guard == Guard::KeeperHoldsAimReceiver) setpieceaim.aimreceiver = &human();
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        arrange(c.guard, false);
        PCMD_send(slot(), BodyCheck);
        // An assertion is used here because the guarded result means nothing if the plain check
        // does not start in this position; the test stops instead of going on to the later rows.
        ASSERT_EQ(human().action, ACT_CHALLENGE) << "the plain body check starts here";
        arrange(c.guard, true);
        PCMD_send(slot(), GuardedBodyCheck);
        EXPECT_EQ(human().action == ACT_CHALLENGE, c.checks);
    }
}

// A human's kick at a restart: the vector to the aim point, its length clamped, the kick's parameter, kind and spin.
struct SetPieceKickCase {
    const char* name;
    PlayState state;
    PlayerCommand command;
    int32_t aimDistance;  // straight ahead, along z
    // A curve of 171 gives the full spin of 8000, and 0 gives none. At a throw-in the value is
    // ignored and the spin stays 0.
    int32_t curve;
    int32_t length;
    // Worked out from the length and the type of kick. At free kicks and corners a high ball gets
    // a sixth of the length, 600 / 6 = 100 and 64 / 6 = 10 after truncation, a driven one gets a
    // twelfth, 600 / 12 = 50, and a plain one gets 0.
    int32_t kickParam;
    StrikeKind kind;
    int32_t spin;
};

// Lengths are clamped to 64..2880 for kicks and 192..1600 for throws, with rows on each limit and
// one step beyond it. The high throws fit L / 64 + L / 8 + 85: for 600 that is 9 + 75 + 85 = 169.
// The parameter comes from the clamped length: an aim of 191 is raised to 192 and gives 3 + 24 +
// 85 = 112, where 191 itself would give 2 + 23 + 85 = 110.
constexpr SetPieceKickCase kSetPieceKickCases[] = {
    {"a high free kick", PlayState::FreeKick, SetPieceHigh, 600, 171, 600, 100, StrikeKind::Lofted, 8000},
    {"high through, the other button", PlayState::FreeKick, SetPieceHighThrough, 600, 171, 600, 100, StrikeKind::Lofted,
     8000},
    {"a driven corner", PlayState::Corner, SetPieceDriven, 600, 171, 600, 50, StrikeKind::Shot, 8000},
    {"a plain free kick", PlayState::FreeKick, SetPiecePlain2, 600, 171, 600, 0, StrikeKind::GroundPass, 8000},
    // Reading: the spin, curve x 8000 / 171, is truncated rather than rounded.
    {"half the curve", PlayState::FreeKick, SetPieceHigh, 600, 85, 600, 100, StrikeKind::Lofted, 3976},
    {"no curve", PlayState::FreeKick, SetPieceHigh, 600, 0, 600, 100, StrikeKind::Lofted, 0},
    {"too short a kick", PlayState::FreeKick, SetPieceHigh, 63, 0, 64, 10, StrikeKind::Lofted, 0},
    {"the shortest", PlayState::FreeKick, SetPieceHigh, 64, 0, 64, 10, StrikeKind::Lofted, 0},
    {"the longest", PlayState::FreeKick, SetPieceHigh, 2880, 0, 2880, 480, StrikeKind::Lofted, 0},
    {"too long a kick", PlayState::FreeKick, SetPieceHigh, 2881, 0, 2880, 480, StrikeKind::Lofted, 0},
    // A throw-in starts at L / 64 and never curves.
    {"a high throw", PlayState::ThrowIn, SetPieceHigh, 600, 171, 600, 169, StrikeKind::ThrowIn, 0},
    {"a driven throw", PlayState::ThrowIn, SetPieceDriven, 600, 171, 600, 27, StrikeKind::ThrowIn, 0},
    {"a plain throw", PlayState::ThrowIn, SetPiecePlain, 600, 171, 600, 9, StrikeKind::ThrowIn, 0},
    {"too short a throw", PlayState::ThrowIn, SetPieceHigh, 191, 0, 192, 112, StrikeKind::ThrowIn, 0},
    {"the shortest throw", PlayState::ThrowIn, SetPieceHigh, 192, 0, 192, 112, StrikeKind::ThrowIn, 0},
    {"the longest throw", PlayState::ThrowIn, SetPieceHigh, 1600, 0, 1600, 310, StrikeKind::ThrowIn, 0},
    {"too long a throw", PlayState::ThrowIn, SetPieceHigh, 1601, 0, 1600, 310, StrikeKind::ThrowIn, 0},
};

TEST_F(OneTwoCommands, ARestartKickIsStruckAtTheAimPoint) {
    for (const SetPieceKickCase& c : kSetPieceKickCases) {
        SCOPED_TRACE(c.name);
        begin();
        enginestate.playstate = c.state;
        BALL_place(Vec3{0, 0, 0});
        BALL_takepossession(human(), false);
        // The taker stands 20 behind the ball, yet the expected length for an aim point at 600 is
        // 600. A length measured from the taker would show up as 620.
        PLAYER_place(human(), Vec3{0, 0, -20});
        enginestate.aimStage = AimStage::TakerAlone;
        enginestate.mayAim = true;
        setpieceaim.aimtaker = &human();
        setpieceaim.aimpoint = Vec3{0, 0, c.aimDistance};
        setpieceaim.aimcurve = c.curve;
        setpieceaim.aimgauge = nullptr;
        // The strike of the row before is wiped, so the values checked below must come from this
        // command.
        human().pendingstrike = {};
        PCMD_send(slot(), c.command);
        const PendingStrike& strike = human().pendingstrike;
        EXPECT_EQ(strike.vector.length, c.length);
        EXPECT_EQ(strike.vector.dx, 0);
        EXPECT_EQ(strike.vector.dz, c.length);
        EXPECT_EQ(strike.kickParam, c.kickParam);
        EXPECT_EQ(strike.strikeKind, c.kind);
        EXPECT_EQ(strike.spin, c.spin);
        // The kick closes the aiming phase. The charging test has a row for the state after this,
        // in which the gauge can no longer be attached.
        EXPECT_FALSE(enginestate.mayAim);
    }
}

// The one-two from a restart: the receiver who holds the taker's control calls for the ball back.
TEST_F(OneTwoCommands, TheReceiverOfARestartCallsForTheBallBack) {
    constexpr struct {
        const char* name;
        AimStage stage;
        bool receiver;
        bool allowed;
        bool calls;
    } kCases[] = {
        {"the receiver, one-twos allowed", AimStage::ReceiverControlled, true, true, true},
        {"one-twos not allowed", AimStage::ReceiverControlled, true, false, false},
        {"not the receiver", AimStage::ReceiverControlled, false, true, false},
    };
    // Both commands must give the same results for the one-two, so the table runs once for each.
    // The trace adds the command's number because the row names repeat.
    for (const PlayerCommand command : {SetPieceOneTwo, SetPieceDrivenOneTwo}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", command " << static_cast<int>(command));
            begin();
            enginestate.playstate = PlayState::FreeKick;
            BALL_place(Vec3{0, 0, 0});
            BALL_takepossession(mate(), false);
            enginestate.aimStage = c.stage;
            enginestate.mayAim = true;
            setpieceaim.aimtaker = &mate();
            // In the last row player 6 is the receiver while the human still has the control, so
            // having the control is not enough to call.
            setpieceaim.aimreceiver = c.receiver ? &human() : &player(0, 6);
            if (!c.allowed) slot().options.clear(SlotOption::OneTwos);
            side().caller = nullptr;
            side().calledkick = KickRequest::Cross;
            PCMD_send(slot(), command);
            EXPECT_EQ(side().caller, c.calls ? &mate() : nullptr);
            EXPECT_EQ(side().calledkick, c.calls ? KickRequest::None : KickRequest::Cross);
        }
    }
}

// Charging a restart's power: the gauge is the held button's own duration, counted up from 0 from now on.
// Kept: a copy of the record, as the queue hands on, attaches nothing: the gesture machine never counts it up and it
// does not outlive its delivery, so a gauge on it would read a stale or freed value.
TEST_F(OneTwoCommands, ChargingPowerAttachesTheButtonToTheGaugeOnce) {
    constexpr struct {
        const char* name;
        bool holds;
        AimStage stage;
        bool mayAim;
        bool attachedBefore;
        // Selects whether the command gets the button's own record or a copy with equal contents.
        // Only the address tells the two apart.
        bool copy;
        bool attaches;
    } kCases[] = {
        {"the taker, aiming alone", true, AimStage::TakerAlone, true, false, false, true},
        {"not on the ball", false, AimStage::TakerAlone, true, false, false, false},
        {"the receiver has the control", true, AimStage::ReceiverControlled, true, false, false, false},
        {"after the kick", true, AimStage::TakerAlone, false, false, false, false},
        {"already charging", true, AimStage::TakerAlone, true, true, false, false},
        {"a copy of the button's record", true, AimStage::TakerAlone, true, false, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin();
        enginestate.playstate = PlayState::FreeKick;
        BALL_place(Vec3{0, 0, 0});
        BALL_takepossession(c.holds ? human() : mate(), false);
        setpieceaim.aimtaker = c.holds ? &human() : &mate();
        enginestate.aimStage = c.stage;
        enginestate.mayAim = c.mayAim;
        // The aim keeps a pointer to its gauge, not a value. Static storage keeps the target alive
        // after the row and the test have ended.
        static const int32_t kOtherGauge = 40;
        setpieceaim.aimgauge = c.attachedBefore ? &kOtherGauge : nullptr;
        GestureArgument& record = slot().gestures.buttons[2].argument;
        // The duration starts at 25, so a reset to 0 can be told from a record that was not
        // touched. In the rows that attach nothing it must still be 25.
        record = {Gesture::Hold, 25, 1};
        GestureArgument copy = record;
        GestureArgument& argument = c.copy ? copy : record;
        PCMD_send(slot(), ChargePower, &argument);
        // Charging is dealt with at once or refused; in neither case does it wait in the queue.
        EXPECT_EQ(slot().queue.count, 0);
        if (c.attaches) {
            // The addresses are compared, not the values: the gauge has to point into the live
            // record so that it follows the button as the duration grows.
            EXPECT_EQ(setpieceaim.aimgauge, &argument.duration);
            EXPECT_EQ(argument.duration, 0);
        } else {
            EXPECT_EQ(setpieceaim.aimgauge, c.attachedBefore ? &kOtherGauge : nullptr);
            EXPECT_EQ(argument.duration, 25);
        }
    }
}

// The kick as aimed: its apex is the preview's, raised by 114 for a throw; a kick with no apex goes along the ground.
// A free kick raised by 1 at full scale rises to an apex of 0.
TEST_F(OneTwoCommands, TheAimedKickIsStruckAsThePreviewShowsIt) {
    for (const PlayState state : {PlayState::FreeKick, PlayState::ThrowIn}) {
        // The three elevations cover a flat kick, one whose apex comes out as 0 although it was
        // raised, and one that is clearly raised.
        for (const int32_t elevation : {0, 1, 100}) {
            SCOPED_TRACE(testing::Message() << "play state " << static_cast<int>(state) << ", elevation " << elevation);
            begin();
            enginestate.playstate = state;
            BALL_place(Vec3{0, 0, 0});
            BALL_takepossession(human(), false);
            enginestate.aimStage = AimStage::TakerAlone;
            enginestate.mayAim = true;
            setpieceaim.aimtaker = &human();
            setpieceaim.aimangle = 0;
            setpieceaim.aimcurve = 0;
            setpieceaim.aimelevation = elevation;
            setpieceaim.aimscale = 0x10000;
            human().pendingstrike = {};
            // The preview is taken before the command is sent, from the same aim values, and
            // serves as the expected result. The kick is thus compared with what the preview
            // gives, not with fixed numbers.
            const AimPreview preview = AIM_preview();
            // This makes sure the case really occurs: an elevation above 0 with an apex of 0. It
            // must be struck as a ground pass, so the kind follows the apex and not the elevation.
            if (state == PlayState::FreeKick && elevation == 1) {
                ASSERT_EQ(preview.apex, 0);
            }
            PCMD_send(slot(), AimedKick);
            const PendingStrike& strike = human().pendingstrike;
            const bool throwIn = state == PlayState::ThrowIn;
            EXPECT_EQ(strike.kickParam, preview.apex + (throwIn ? 114 : 0));
            // The throw is decided first, so a throw whose preview has no apex is still a throw
            // and never becomes a ground pass.
            EXPECT_EQ(strike.strikeKind, throwIn             ? StrikeKind::ThrowIn
                                         : preview.apex == 0 ? StrikeKind::GroundPass
                                                             : StrikeKind::Shot);
            // A preview without spin is struck with a spin of 1; any other spin is passed on
            // unchanged.
            EXPECT_EQ(strike.spin, preview.spin == 0 ? 1 : preview.spin);
            EXPECT_EQ(strike.vector.length, preview.vector.length);
            EXPECT_FALSE(enginestate.mayAim);
        }
    }
}

// Handing a penalty to the next outfield player, round the line-up past the goalkeeper.
TEST_F(OneTwoCommands, ThePenaltyGoesToTheNextOutfieldPlayer) {
    constexpr struct {
        const char* name;
        int32_t taker;
        // The restart and the play state are set separately and both must be Penalty. The last two
        // rows change one of them each, and either is enough to refuse the handover.
        PlayState restart;
        PlayState state;
        int32_t players;
        int32_t next;  // -1: nobody takes over
    } kCases[] = {
        {"the next in the line-up", 9, PlayState::Penalty, PlayState::Penalty, 11, 10},
        {"round past the goalkeeper", 10, PlayState::Penalty, PlayState::Penalty, 11, 1},
        {"three players are enough", 1, PlayState::Penalty, PlayState::Penalty, 3, 2},
        {"not with two", 1, PlayState::Penalty, PlayState::Penalty, 2, -1},
        {"not in a shoot-out", 9, PlayState::Penalty, PlayState::ShootOutKick, 11, -1},
        {"not at another restart", 9, PlayState::FreeKick, PlayState::Penalty, 11, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin();
        MatchPlayer& taker = player(0, c.taker);
        switchcontrol(slot().player, &taker);
        ASSERT_EQ(slot().player, &taker);
        matchteams[0].playerCount = c.players;
        enginestate.restartstate = c.restart;
        enginestate.playstate = c.state;
        PLAYER_setaction(taker, ACT_PENALTY_KICK);
        // The others are put in a neutral action first, so a penalty action found on one of them
        // afterwards was given by the command.
        for (int n = 0; n < kPlayersPerTeam; ++n) {
            if (n != c.taker) PLAYER_setaction(player(0, n), ACT_POSITION);
        }
        PCMD_send(slot(), NextPenaltyTaker);
        if (c.next >= 0) {
            EXPECT_EQ(taker.action, ACT_STAND) << "the taker ends his action";
            EXPECT_EQ(player(0, c.next).action, ACT_PENALTY_KICK);
        } else {
            EXPECT_EQ(taker.action, ACT_PENALTY_KICK);
            // The whole team is searched, not just the next in line, so a handover to a wrong
            // player would be noticed too.
            for (int n = 0; n < kPlayersPerTeam; ++n) {
                if (n != c.taker) {
                    EXPECT_NE(player(0, n).action, ACT_PENALTY_KICK) << n;
                }
            }
        }
    }
}

}  // namespace
