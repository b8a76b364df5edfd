// Entering and leaving actions, the run target's hysteresis and the AI's choice of the next action, as the action
// rules state them.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Several tests call SetUp() again for each row, so it has to undo whatever a row may have set:
// the holder, the last player and the team pointers all go back to null and the match back to open
// play.
class ActionRulesTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.playstate = PlayState::InPlay;
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::Held);
        enginestate.lastplayer = nullptr;
        // The choice of the next action follows these pointers, so one left over from an earlier
        // scene would change the answer. keyPlayer is cleared for another reason: a test checks
        // that choosing an action writes it.
        for (MatchTeam& team : matchteams) {
            team.passTarget = nullptr;
            team.goalSidePlayer = nullptr;
            team.chaser = nullptr;
            team.keyPlayer = nullptr;
        }
    }
    static MatchPlayer& outfield() { return player(0, 6); }
    // The goalkeeper is the first entry of his side's list. Tests pick between him and the
    // outfield player by a row's keeper column, because the same request can lead to different
    // actions for the two.
    static MatchPlayer& keeper() { return *matchteams[0].players[0]; }
};

TEST_F(ActionRulesTest, WhichActionsMayBeInterrupted) {
    struct Row {
        ActionId id;
        bool keeper;
        bool interruptible;
    };
    const Row rows[] = {
        {ACT_STAND, false, true},
        {ACT_PAUSE, false, true},
        {ACT_POSITION_ATTACK, false, true},
        {ACT_POSITION_DEFEND, false, true},
        {ACT_POSITION, false, true},
        {ACT_FALL, false, false},
        {ACT_GET_UP, false, false},
        {ACT_DIVE, false, false},
        {ACT_FALL_RECOVER, false, false},
        {ACT_HURT, false, false},
        {ACT_INJURED, false, false},
        {ACT_STUMBLE, false, false},
        {ACT_CHALLENGE, false, false},
        {ACT_KICKOFF, false, false},
        {ACT_THROW_IN, false, false},
        {ACT_SET_PIECE, false, false},
        {ACT_PENALTY_KICK, false, false},
        {ACT_GOAL_KICK, false, false},
        {ACT_WALL, false, false},
        {ACT_SCRIPTED_3, false, false},
        {ACT_KEEPER_READY, true, true},
        {ACT_KEEPER_HOLD, true, false},
        {ACT_KEEPER_PENALTY, true, false},
        {ACT_KEEPER_SWEEP, true, false},
        {ACT_KEEPER_RUSH, true, true},
        {ACT_KEEPER_CLAIM, true, false},
        {ACT_KEEPER_CATCH, true, false},
        {ACT_KEEPER_PARRY, true, false},
        {ACT_KEEPER_SAVE, true, false},
        {static_cast<ActionId>(540), true, false},
        {ACT_KEEPER_SAVE_LAST, true, false},
        {ACT_PRESS, false, true},
        {ACT_MARK, false, true},
        {ACT_KICK, false, false},
        {ACT_HEADER, false, false},
        {ACT_INTERCEPT, false, false},
        {ACT_RECEIVE, false, false},
        {ACT_NONE, false, false},
        {ACT_DRIBBLE, false, true},
        {ACT_FETCH_BALL, false, true},
        {ACT_FIRST_TIME_KICK, false, false},
        {ACT_SUPPORT, false, true},
        {ACT_TRICK, false, false},
        {ACT_TO_FETCH, false, false},
        {ACT_TACTIC_1, false, false},
        {ACT_TACTIC_4, false, false},
    };
    for (const Row& row : rows) {
        MatchPlayer& who = row.keeper ? keeper() : outfield();
        // Forcing ACT_NONE gives each row the same starting point, so the unforced request below
        // is a real change. The ACT_NONE row is the exception: its second call asks for the action
        // he is already in and does nothing, so what it checks is the forced entry.
        PLAYER_setaction(who, ACT_NONE, {.force = true});
        PLAYER_setaction(who, row.id);
        // Stops here if the request was refused or turned into another action, as the flag read
        // below would then belong to the wrong one. ACT_POSITION asked of a goalkeeper, for
        // instance, becomes ACT_KEEPER_READY.
        ASSERT_EQ(who.action, row.id) << static_cast<int>(row.id);
        EXPECT_EQ(who.playerflags.has(PlayerFlag::Interruptible), row.interruptible) << static_cast<int>(row.id);
        EXPECT_NE(who.actionhandler, nullptr) << static_cast<int>(row.id);
    }
}

TEST_F(ActionRulesTest, EnteringAnActionStartsItAfresh) {
    MatchPlayer& who = outfield();
    // The starting action must differ from ACT_NONE, as asking without force for the action he is
    // in changes nothing. It also gives prevaction a known value to take.
    PLAYER_setaction(who, ACT_STAND, {.force = true});
    who.actionvariant = 3;
    who.actionstep = 5;
    who.steptimer = 40;
    who.pendingcall = true;
    who.pendingcallvalue = PendingCall{CallKind::RivalOnBall, 5, 2};
    // Every flag is put in the opposite state to the one expected: those that entry must clear are
    // set here, and those that it must set are cleared. A flag that entry left alone would
    // therefore fail the test.
    who.playerflags.set(PlayerFlag::Substituting, PlayerFlag::ActionMark);
    who.playerflags.clear(PlayerFlag::LookEnabled, PlayerFlag::SpeedEnabled);
    who.mover.targetSpeed = 0;
    PLAYER_setaction(who, ACT_NONE, {.first = 11, .second = -7});
    EXPECT_EQ(who.action, ACT_NONE);
    EXPECT_EQ(who.prevaction, ACT_STAND);
    EXPECT_EQ(who.actionvariant, 0);
    EXPECT_EQ(who.actionstep, 0);
    EXPECT_EQ(who.steptimer, 0);
    EXPECT_EQ(who.actionarg1, 11);
    EXPECT_EQ(who.actionarg2, -7);
    EXPECT_FALSE(who.pendingcall);
    EXPECT_EQ(who.pendingcallvalue.priority, 0) << "the call a team-mate left is forgotten";
    EXPECT_FALSE(who.playerflags.has(PlayerFlag::Substituting));
    EXPECT_FALSE(who.playerflags.has(PlayerFlag::ActionMark));
    EXPECT_TRUE(who.playerflags.has(PlayerFlag::LookEnabled));
    EXPECT_TRUE(who.playerflags.has(PlayerFlag::SpeedEnabled));
    // Compared with the mover's own field and not with a number, so the check holds whatever this
    // player's speeds are. The zero written before the change shows that entry filled it in.
    EXPECT_EQ(who.mover.targetSpeed, who.mover.topSpeedB) << "his run speed";
}

TEST_F(ActionRulesTest, WhenSettingAnActionChangesNothing) {
    struct Row {
        const char* name;
        bool keeper;
        bool locked;
        ActionId from;
        ActionId asked;
        bool force;
        ActionId expected;
        int32_t step;  // the step left behind; 3 when nothing happened
    };
    const Row rows[] = {
        {"positioning a goalkeeper makes him ready", true, false, ACT_NONE, ACT_POSITION, false, ACT_KEEPER_READY, 0},
        {"positioning an outfield player", false, false, ACT_NONE, ACT_POSITION, false, ACT_POSITION, 0},
        {"the same action again does nothing", false, false, ACT_NONE, ACT_NONE, false, ACT_NONE, 3},
        {"the same action forced starts again", false, false, ACT_NONE, ACT_NONE, true, ACT_NONE, 0},
        {"a locked player keeps his action", false, true, ACT_NONE, ACT_POSITION, true, ACT_NONE, 3},
        {"a locked player is not sent for the ball", false, true, ACT_NONE, ACT_FETCH_BALL, false, ACT_NONE, 3},
        {"a locked player may be substituted", false, true, ACT_NONE, ACT_SUBSTITUTION, false, ACT_SUBSTITUTION, 0},
        {"a locked player is not taken off at once", false, true, ACT_NONE, ACT_SUBSTITUTION_QUICK, true, ACT_NONE, 3},
        {"a locked player does not fall", false, true, ACT_NONE, ACT_FALL, true, ACT_NONE, 3},
    };
    for (const Row& row : rows) {
        MatchPlayer& who = row.keeper ? keeper() : outfield();
        // The lock comes off first because it holds even against a forced change, which would
        // leave the row without its starting action.
        who.playerflags.clear(PlayerFlag::Locked);
        PLAYER_setaction(who, row.from, {.force = true});
        // The step works as a marker. Entering an action sets it to 0, so a 3 that is still there
        // means that nothing was entered. That tells the two ACT_NONE to ACT_NONE rows apart,
        // where the action itself looks the same either way.
        who.actionstep = 3;
        // Locked after the starting action is in place, so the lock meets just the request under
        // test. Of the requests tried here ACT_SUBSTITUTION gets through it even without force,
        // while ACT_SUBSTITUTION_QUICK does not get through even with it.
        who.playerflags.assign(PlayerFlag::Locked, row.locked);
        PLAYER_setaction(who, row.asked, {.force = row.force});
        EXPECT_EQ(who.action, row.expected) << row.name;
        EXPECT_EQ(who.actionstep, row.step) << row.name;
        if (row.step == 0) {
            EXPECT_EQ(who.prevaction, row.from) << row.name << ": the action he left";
        }
        who.playerflags.clear(PlayerFlag::Locked);
    }
}

TEST_F(ActionRulesTest, EndingAnAction) {
    struct Row {
        const char* name;
        bool keeper;
        ActionId from;
        ActionId expected;
        // Ending leads to the idle action, ACT_STAND or ACT_KEEPER_READY. Coming from another
        // action he enters it afresh and the step is 0; if he is in it already it is not entered
        // again, and the step goes from 4 to -1.
        int32_t step;
    };
    const Row rows[] = {
        {"an outfield player stands", false, ACT_NONE, ACT_STAND, 0},
        {"a goalkeeper gets ready", true, ACT_NONE, ACT_KEEPER_READY, 0},
        {"already standing: only the step ends", false, ACT_STAND, ACT_STAND, -1},
        {"a goalkeeper already ready: only the step ends", true, ACT_KEEPER_READY, ACT_KEEPER_READY, -1},
    };
    for (const Row& row : rows) {
        MatchPlayer& who = row.keeper ? keeper() : outfield();
        PLAYER_setaction(who, row.from, {.force = true});
        who.actionstep = 4;
        // These have to be set after the starting action, since entering an action clears
        // Substituting and the check at the end would then prove nothing about ending it.
        who.playerflags.set(PlayerFlag::Positioning, PlayerFlag::Substituting);
        ball.holder = &who;
        PLAYER_endaction(who);
        EXPECT_EQ(who.action, row.expected) << row.name;
        EXPECT_EQ(who.actionstep, row.step) << row.name;
        EXPECT_NE(ball.holder, &who) << row.name << ": he lets go of the ball";
        EXPECT_FALSE(who.playerflags.has(PlayerFlag::Positioning)) << row.name;
        EXPECT_FALSE(who.playerflags.has(PlayerFlag::Substituting)) << row.name;
    }
}

// His ball distance is 800, so a new target within 100 that is no nearer than his present one is refused.
TEST_F(ActionRulesTest, ASmallChangeOfTargetFarFromTheBallIsRefused) {
    struct Row {
        const char* name;
        int32_t pointAway;
        int32_t targetAway;
        PlayState state;
        bool free;
        bool refused;
        int32_t ballAway = 800;
    };
    // At 800 the window is 800 / 8 = 100, so 100 is inside it and 101 is not. Being as far away as
    // the present target counts as no nearer, so 100 against 100 is refused while 100 against 101
    // is taken. At 1600 the window grows to 200. At 799 it is just under 100, so a point 100 away
    // is already outside.
    const Row rows[] = {
        {"100 away, no nearer than his target", 100, 100, PlayState::InPlay, false, true},
        {"100 away, farther than his target", 100, 60, PlayState::InPlay, false, true},
        {"101 away", 101, 60, PlayState::InPlay, false, false},
        {"nearer than his present target", 100, 101, PlayState::InPlay, false, false},
        {"at a restart", 100, 60, PlayState::FreeKick, false, false},
        {"free to retarget", 100, 60, PlayState::InPlay, true, false},
        // The window is an eighth of his ball distance, not a fixed 100.
        {"1600 from the ball: 200 away is refused", 200, 100, PlayState::InPlay, false, true, 1600},
        {"1600 from the ball: 201 away", 201, 100, PlayState::InPlay, false, false, 1600},
        {"799 from the ball: 100 away is taken", 100, 60, PlayState::InPlay, false, false, 799},
    };
    for (const Row& row : rows) {
        MatchPlayer& who = outfield();
        standAt(who, Vec3{0, 0, 0});
        // Both distances are written straight into the mover, without moving the ball. The rows
        // that differ just in ballAway expect different results, so the rule works from this
        // stored length. The stored target distance must agree with the target set on the next
        // line.
        who.mover.toBall.length = row.ballAway;
        who.mover.toTarget.length = row.targetAway;
        who.mover.target = Vec3{0, 0, -row.targetAway};
        // Cleared for each row, because the same player is used throughout and a refusal in an
        // earlier row would otherwise still show.
        who.playerflags.clear(PlayerFlag::KeptTarget);
        who.playerflags.assign(PlayerFlag::FreeRetarget, row.free);
        enginestate.playstate = row.state;
        // The new point lies on the opposite side of him from the old target, so the two can never
        // be equal and the target alone tells which one he kept. It also shows that the window is
        // measured from the player: in the first row the points are 200 apart, yet the new one is
        // refused as only 100 away from him.
        PLAYER_moveto(who, Vec3{0, 0, row.pointAway});
        EXPECT_EQ(who.playerflags.has(PlayerFlag::KeptTarget), row.refused) << row.name;
        EXPECT_EQ(who.mover.target == Vec3(0, 0, -row.targetAway), row.refused) << row.name << ": his run";
    }
}

// Each scene names a situation, which the switch in the test below turns into a holder, a last
// player, team pointers, a play state or a current action. Whatever a scene does not mention stays
// as SetUp() left it: a loose ball in open play that nobody has played or is chasing.
enum class Scene {
    MateOnBall,
    HeIsPassTarget,
    HeHasBall,
    KeeperHoldsTheirs,
    HeIsGoalSide,
    PressCloserMate,
    PressFartherMate,
    Pausing,
    NobodyHasIt,
    HeWasMeantForPass,
    MateWasMeantForPass,
    HeIsChaser,
    HumanAtThrowIn,
    ComputerAtThrowIn,
    KickOff,
    ComputerMarkingAtKickOff,
    ChaserAwaitingHighBall,
    TheyPlayedItHeChases,
    TheyPlayedItAnotherChases
};

TEST_F(ActionRulesTest, WhatTheComputerChoosesNext) {
    struct Row {
        const char* name;
        Scene scene;
        ActionId expected;
    };
    // For a loose ball the last player is looked at before the chaser. If it is he, he fetches; if
    // it is a team-mate, he takes up position even as the chaser. If it is a rival or nobody, the
    // chaser fetches the ball.
    const Row rows[] = {
        {"a team-mate has the ball: position", Scene::MateOnBall, ACT_POSITION},
        {"a team-mate has the ball and he is the pass target: support", Scene::HeIsPassTarget, ACT_SUPPORT},
        {"he has the ball: no change", Scene::HeHasBall, ACT_NONE},
        {"their keeper holds it: position", Scene::KeeperHoldsTheirs, ACT_POSITION},
        {"they have it and he is goal side: press", Scene::HeIsGoalSide, ACT_PRESS},
        // He is left pausing: a pause replaced at once by positioning would never be seen, nor his reaction in it.
        {"pressing, the goal-side mate is 65 nearer: pause first", Scene::PressCloserMate, ACT_PAUSE},
        {"pressing, the goal-side mate is 64 nearer: press on", Scene::PressFartherMate, ACT_PRESS},
        // The step leaves him as he is, so the pause lasts its 2 x (20 - reaction) ticks and ends in standing.
        {"pausing after a press, they still have it: pause on", Scene::Pausing, ACT_PAUSE},
        {"a loose ball: position", Scene::NobodyHasIt, ACT_POSITION},
        {"a loose ball meant for him: fetch it", Scene::HeWasMeantForPass, ACT_FETCH_BALL},
        {"a loose ball meant for a mate, though he chases: position", Scene::MateWasMeantForPass, ACT_POSITION},
        {"a loose ball meant for nobody, he chases: fetch it", Scene::HeIsChaser, ACT_FETCH_BALL},
        {"a human at a throw-in: no change", Scene::HumanAtThrowIn, ACT_NONE},
        {"a computer player at a throw-in: position", Scene::ComputerAtThrowIn, ACT_POSITION},
        {"a human at the kick-off: position", Scene::KickOff, ACT_POSITION},
        {"a computer player marking at the kick-off: position", Scene::ComputerMarkingAtKickOff, ACT_POSITION},
        {"a loose ball, the chaser waiting under it: position", Scene::ChaserAwaitingHighBall, ACT_POSITION},
        {"their loose ball, he chases: fetch it", Scene::TheyPlayedItHeChases, ACT_FETCH_BALL},
        {"their loose ball, a mate chases: position", Scene::TheyPlayedItAnotherChases, ACT_POSITION},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& me = outfield();
        MatchPlayer& mate = player(0, 8);
        MatchPlayer& rival = player(1, 9);
        // ACT_NONE is not an action that any of the choices leads to, so finding it afterwards
        // means no change was made. Scenes that need him in another action set it themselves in
        // the switch.
        PLAYER_setaction(me, ACT_NONE, {.force = true});
        me.controlSlot = nullptr;
        // His half of the comparison in the two pressing scenes; the switch sets the mate's
        // distance against this 200.
        me.mover.toBall.length = 200;
        switch (row.scene) {
            case Scene::MateOnBall: ball.holder = &mate; break;
            case Scene::HeIsPassTarget:
                ball.holder = &mate;
                matchteams[0].passTarget = &me;
                break;
            case Scene::HeHasBall: ball.holder = &me; break;
            case Scene::KeeperHoldsTheirs:
                ball.holder = matchteams[1].players[0];
                ball.flags.set(BallFlag::Held);
                // He is goal side here as well, which on its own would make him press. The row
                // shows that a ball held by their goalkeeper comes first.
                matchteams[0].goalSidePlayer = &me;
                break;
            case Scene::HeIsGoalSide:
                ball.holder = &rival;
                matchteams[0].goalSidePlayer = &me;
                break;
            case Scene::PressCloserMate:
            case Scene::PressFartherMate:
                ball.holder = &rival;
                PLAYER_setaction(me, ACT_PRESS, {.force = true});
                matchteams[0].goalSidePlayer = &mate;
                // 200 - 135 = 65 is enough of a lead for the mate to make him pause, and 200 - 136
                // = 64 is not, so the lead has to be more than 64.
                mate.mover.toBall.length = row.scene == Scene::PressCloserMate ? 135 : 136;
                break;
            case Scene::Pausing:
                ball.holder = &rival;
                PLAYER_setaction(me, ACT_PAUSE, {.force = true});
                matchteams[0].goalSidePlayer = &mate;
                break;
            case Scene::NobodyHasIt: break;
            case Scene::HeWasMeantForPass: enginestate.lastplayer = &me; break;
            case Scene::MateWasMeantForPass:
                enginestate.lastplayer = &mate;
                // Making him the chaser sets the two rules against each other: the same pointer
                // with no last player sends him to fetch the ball.
                matchteams[0].chaser = &me;
                break;
            case Scene::HeIsChaser: matchteams[0].chaser = &me; break;
            case Scene::HumanAtThrowIn:
                enginestate.playstate = PlayState::ThrowIn;
                // The control slot is what makes him a human's player. The next scene has the same
                // play state without a slot, and there he is sent to his position.
                me.controlSlot = &controlslots[0];
                break;
            case Scene::ComputerAtThrowIn: enginestate.playstate = PlayState::ThrowIn; break;
            case Scene::KickOff:
                enginestate.playstate = PlayState::KickOff;
                me.controlSlot = &controlslots[0];
                break;
            case Scene::ComputerMarkingAtKickOff:
                enginestate.playstate = PlayState::KickOff;
                PLAYER_setaction(me, ACT_MARK, {.force = true});
                break;
            case Scene::TheyPlayedItHeChases:
                enginestate.lastplayer = &rival;
                matchteams[0].chaser = &me;
                break;
            case Scene::TheyPlayedItAnotherChases:
                enginestate.lastplayer = &rival;
                matchteams[0].chaser = &mate;
                break;
            case Scene::ChaserAwaitingHighBall:
                // The team pointers are the same as for HeIsChaser, which ends in fetching, so the
                // difference comes from the action he is already in.
                PLAYER_setaction(me, ACT_AWAIT_HIGH_BALL, {.force = true});
                matchteams[0].chaser = &me;
                break;
        }
        PLAYER_chooseaction(me);
        EXPECT_EQ(me.action, row.expected) << row.name;
        // His action stays the same, but the call is not without effect: it records him as his
        // team's key player.
        if (row.scene == Scene::HeHasBall) {
            EXPECT_EQ(matchteams[0].keyPlayer, &me) << row.name;
        }
        // The slot is given back so that a human scene does not leave its mark on the player once
        // the row is over.
        me.controlSlot = nullptr;
    }
}

// What the tick asks of his movement and his animation after the action has run.
TEST_F(ActionRulesTest, TheRequestsAddedAfterTheAction) {
    struct Row {
        const char* name;
        bool injured;
        bool carriesHeld;
        uint32_t present;
        uint32_t absent;
    };
    const Row rows[] = {
        {"an injured player limps", true, false, 0x80000, 0x4010008},
        {"a sound player does not", false, false, 0, 0x80000},
        // What the body update asked for is cleared before the action: a player with nothing to do asks for nothing.
        {"a player with nothing to do asks for no turn to his heading", false, false, 0, 0x1},
        {"the ball held under control", false, true, 0x4010008, 0x80000},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& who = outfield();
        // With ACT_NONE the action itself asks for nothing, so the bits found afterwards come from
        // the rest of the tick.
        PLAYER_setaction(who, ACT_NONE, {.force = true});
        // Written for both values, so a sound row does not depend on what the player's attributes
        // held before. The flag is cleared again at the end of the row because it is kept with the
        // attributes and not with the action.
        who.attributes->attrflags.assign(AttrFlag::Injured, row.injured);
        if (row.carriesHeld) {
            ball.holder = &who;
            ball.flags.set(BallFlag::Held);
        }
        PLAYER_tick(who);
        // The bits in present must all be there, and not one of those in absent may be. A present
        // of 0 asks for nothing, so such a row rests on its absent bits.
        EXPECT_EQ(who.mover.requestFlags & row.present, row.present) << row.name;
        EXPECT_EQ(who.mover.requestFlags & row.absent, 0u) << row.name;
        EXPECT_EQ(enginestate.currentPlayer, &who) << row.name << ": the current player of the tick";
        who.attributes->attrflags.clear(AttrFlag::Injured);
    }
}

// A keeper without the ball is asked to stand ready near the ball in open play, and at a restart only while he faces
// a penalty. After his action his side's flag that he is rushing out is cleared, as that action is not the rush, and
// he forgets the save he was committed to.
TEST_F(ActionRulesTest, AKeeperStandsReadyNearTheBallOrFacingAPenalty) {
    // The request bits by their numbers, not by the header's names for them, so that the names' values are checked
    // too.
    constexpr uint32_t kReady = 0x40000;
    // This bit is in the absent mask of every row, also where the side's rushing flag was set
    // before the tick: the flag by itself must not bring the request about.
    constexpr uint32_t kRush = 0x10000000;
    struct Row {
        const char* name;
        PlayState state;
        ActionId action;
        int32_t ballAway;
        uint32_t present;
        uint32_t absent;
        bool rushingBefore = false;  // his side's flag before the tick
    };
    // In open play the limit is 1920, not included: 1919 asks for the ready stance and 1920 does
    // not. The penalty row gets it at 2400, so distance plays no part there, and the throw-in row
    // is refused it at 300, so being near is not enough at a restart.
    const Row rows[] = {
        {"near the ball in play", PlayState::InPlay, ACT_NONE, 1919, kReady, kRush, true},
        {"at the edge of his watch", PlayState::InPlay, ACT_NONE, 1920, 0, kReady | kRush},
        {"facing a penalty", PlayState::Penalty, ACT_KEEPER_PENALTY, 2400, kReady, kRush, true},
        {"at a throw-in near the ball", PlayState::ThrowIn, ACT_NONE, 300, 0, kReady | kRush},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        enginestate.playstate = row.state;
        MatchPlayer& who = keeper();
        PLAYER_setaction(who, row.action, {.force = true});
        ball.holder = nullptr;
        // The offset runs along z alone, so the distance is exactly ballAway, and it points
        // towards the halfway line from whichever end he keeps. With a fixed sign the ball could
        // land behind his own goal.
        BALL_place(who.pos() + Vec3{0, 0, who.pos().z > 0 ? -row.ballAway : row.ballAway});
        who.team->teamflags.assign(TeamFlag::KeeperRushing, row.rushingBefore);
        // Any value other than kNoGeneration would do; it is planted so that the tick has
        // something to forget.
        KEEPER_brain(who).savecommit = 7;
        KEEPER_tick(who);
        ASSERT_EQ(who.action, row.action) << "the action stays for the look";
        EXPECT_EQ(who.mover.requestFlags & row.present, row.present);
        EXPECT_EQ(who.mover.requestFlags & row.absent, 0u);
        EXPECT_FALSE(who.team->teamflags.has(TeamFlag::KeeperRushing));
        EXPECT_EQ(KEEPER_brain(who).savecommit, kNoGeneration) << "not saving, he forgets his commitment";
    }
}

// An outfield player steers round a man in his way while no restart sequence runs, before the end of a period, and
// unless he is lunging in or body-checking a challenge; a standing challenge leaves him steering.
TEST_F(ActionRulesTest, AnOutfielderSteersRoundAManInHisWayUnlessCommittedToAChallenge) {
    // Finds the first row of the challenge table with the wanted kind, so the test does not depend
    // on the order of the table. A lambda that returns a value cannot use a fatal assertion, so a
    // missing kind is reported as a failure and the test goes on with row 0.
    const auto rowOf = [](ChallengeMode kind) {
        for (int32_t row = 0; row < 12; ++row) {
            if (CHAL_row(row).kind == kind) return row;
        }
        ADD_FAILURE() << "no challenge of kind " << static_cast<int>(kind);
        return 0;
    };
    struct Row {
        const char* name;
        std::optional<ChallengeMode> challenge;
        PlayState state;
        bool sequence;
        bool steers;
    };
    const Row rows[] = {
        {"running in play", std::nullopt, PlayState::InPlay, false, true},
        {"in a standing challenge", ChallengeMode::Standing, PlayState::InPlay, false, true},
        {"lunging in a challenge", ChallengeMode::Lunging, PlayState::InPlay, false, false},
        {"body-checking", ChallengeMode::BodyCheck, PlayState::InPlay, false, false},
        {"while a restart sequence runs", std::nullopt, PlayState::InPlay, true, false},
        {"after a goal, before the period ends", std::nullopt, PlayState::Goal, false, true},
        {"once the period is over", std::nullopt, PlayState::PeriodOver, false, false},
    };
    MatchPlayer& runner = player(0, 5);
    MatchPlayer& obstacle = player(1, 5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        matchclock.ticks += 100;  // so that the distances between players are measured again
        BALL_place({1500, 0, 2000});
        // The obstacle stands 100 ahead of the runner and 10 to the side, well short of the run
        // target 400 ahead. He is therefore in the way in every row, and the rows differ just in
        // whether the runner may react to him.
        PLAYER_place(runner, Vec3{1500, 0, 1800});
        PLAYER_place(obstacle, Vec3{1510, 0, 1900});
        PLAYER_setaction(runner, row.challenge ? ACT_CHALLENGE : ACT_NONE, {.force = true});
        // Set after the action is entered, since entry puts the variant back to 0. In a challenge
        // it holds the row of the challenge table, and so decides the kind of challenge.
        if (row.challenge) runner.actionvariant = rowOf(*row.challenge);
        LOCO_settarget(runner.mover, {1500, 0, 2200});
        runner.mover.velocity.length = 5 * kFixedOne;
        enginestate.playstate = row.state;
        enginestate.flags.assign(EngineFlag::SequenceRunning, row.sequence);
        PLAYER_tick(runner);
        EXPECT_EQ(runner.steeraroundplayer == &obstacle, row.steers);
        // Taken off again so that a running sequence does not outlast the row that asked for it.
        enginestate.flags.clear(EngineFlag::SequenceRunning);
    }
}

// What a change of action does on the way: leaving a dribble or a trick forgets it, going for the ball lets go of
// it, and a player on the ground is stood up outside open play. Worked out by hand from the rules.
class ActionChange : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
    static MatchPlayer& outfielder() { return player(0, 7); }
};

TEST_F(ActionChange, LeavingADribbleForgetsItAndDrawsItsLuckAgain) {
    struct Row {
        const char* name;
        ActionId from;
        // The third row goes into a dribble instead of out of one. It must leave the state and the
        // random sequence alone, which ties both the clearing and the draw to leaving.
        ActionId to;
        bool forgets;  // the dribble state cleared, with one draw for its luck (draw & 3)
    };
    const Row rows[] = {
        {"leaving a dribble", ACT_DRIBBLE, ACT_POSITION, true},
        {"leaving a stand", ACT_STAND, ACT_POSITION, false},
        {"entering a dribble", ACT_STAND, ACT_DRIBBLE, false},
    };
    for (const Row& row : rows) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(seed);
            startOpenPlay();
            MatchPlayer& who = outfielder();
            PLAYER_setaction(who, row.from);
            ASSERT_EQ(who.action, row.from);
            // Written once the starting action is in place, so the second change is the one that
            // meets these values.
            dribblestate.direction = PlanarVector{100, 0, 100, 0};
            dribblestate.decisions = 5;
            dribblestate.luck = 9;  // no draw gives 9
            seedmatchrandom(seed);
            const uint16_t first = matchrandom();
            const uint16_t second = matchrandom();
            // Setting the seed again rewinds the sequence after the two draws were read. A change
            // that drew twice, or drew without need, would shift the next number and fail the
            // check on it.
            seedmatchrandom(seed);

            PLAYER_setaction(who, row.to);

            EXPECT_EQ(who.action, row.to);
            if (row.forgets) {
                EXPECT_EQ(dribblestate.decisions, 0);
                EXPECT_EQ(dribblestate.direction.length, 0);
                EXPECT_EQ(dribblestate.luck, first & 3);
                EXPECT_EQ(matchrandom(), second);  // exactly one draw
            } else {
                EXPECT_EQ(dribblestate.decisions, 5);
                EXPECT_EQ(dribblestate.luck, 9);
                EXPECT_EQ(matchrandom(), first);  // no draw
            }
        }
    }
}

TEST_F(ActionChange, LeavingATrickForgetsTheTrick) {
    struct Row {
        const char* name;
        ActionId from;
        ActionId to;
        int32_t trickAfter;
    };
    const Row rows[] = {
        {"leaving a trick", ACT_TRICK, ACT_POSITION, -1},
        {"leaving a stand", ACT_STAND, ACT_POSITION, 123},
        {"a trick started afresh", ACT_TRICK, ACT_TRICK, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = outfielder();
        PLAYER_setaction(who, row.from);
        who.trickword = 123;
        // The force matters to the third row: asking for ACT_TRICK again without it would do
        // nothing and leave 123. Forced, the restart counts as leaving the old trick, so its word
        // goes to -1.
        PLAYER_setaction(who, row.to, {.force = true});
        EXPECT_EQ(who.trickword, row.trickAfter);
    }
}

TEST_F(ActionChange, GoingToFetchTheBallLetsGoOfIt) {
    struct Row {
        const char* name;
        ActionId to;
        bool stillHolds;
    };
    const Row rows[] = {
        {"fetching the ball", ACT_FETCH_BALL, false},
        {"taking up position", ACT_POSITION, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = outfielder();
        PLAYER_setaction(who, ACT_STAND);
        ball.holder = &who;
        // The ball is put where he stands, so that holder and position agree before the change.
        ball.position = who.pos();
        PLAYER_setaction(who, row.to);
        EXPECT_EQ(who.action, row.to);
        EXPECT_EQ(ball.holder == &who, row.stillHolds);
    }
}

TEST_F(ActionChange, PlayerOnTheGroundIsStoodUpOnlyOutsidePlay) {
    struct Row {
        const char* name;
        PlayState state;
        bool staysDown;
    };
    const Row rows[] = {
        {"in open play he stays down", PlayState::InPlay, true},
        {"while a foul is given he stays down", PlayState::Foul, true},
        {"at a free kick he is stood up", PlayState::FreeKick, false},
        {"at a throw-in he is stood up", PlayState::ThrowIn, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = outfielder();
        PLAYER_setaction(who, ACT_STAND);
        // Put down while still in open play, and before the row's state is set, so the change to
        // ACT_POSITION alone decides whether he gets up.
        who.playerflags.set(PlayerFlag::Down);
        enginestate.playstate = row.state;
        PLAYER_setaction(who, ACT_POSITION);
        EXPECT_EQ(who.action, ACT_POSITION);
        EXPECT_EQ(who.playerflags.has(PlayerFlag::Down), row.staysDown);
    }
}

// Whether a player taking up his position may change his run target freely: far from the ball, well away along the
// pitch and in a role that allows it, small changes of target are damped. Worked out by hand from the rules.
class MovementLock : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
};

TEST_F(MovementLock, PlayerFarFromTheBallInPositionIsDamped) {
    enum Carrier { Nobody, TeamMate, Rival };
    struct Row {
        const char* name;
        ActionId action;
        int32_t x;
        int32_t z;  // he stands at (x, -z); the ball is on the centre spot
        TeamRole role;
        Carrier carrier;
        bool longBallBack;
        bool throughPlayer;
        bool wingAttack;
        bool free;  // may change his target freely
    };
    // Far away means a ball distance of 960 or more and at least 480 along the pitch; one short on
    // either count and he is free. What frees him then depends on his role. A team-mate on the
    // ball frees the supporting player but not the one holding his place, who needs the long ball
    // back, while the one running forward is freed by a through ball or a wing attack.
    const Row rows[] = {
        {"1000 from the ball in position", ACT_POSITION, 0, 1000, RoleSupportAhead, Nobody, false, false, false, false},
        {"960 from the ball", ACT_POSITION, 0, 960, RoleSupportAhead, Nobody, false, false, false, false},
        {"959 from the ball", ACT_POSITION, 0, 959, RoleSupportAhead, Nobody, false, false, false, true},
        {"standing, not in position", ACT_STAND, 0, 1000, RoleSupportAhead, Nobody, false, false, false, true},
        // 900 across and 479 along: 1140 away, but less than 480 along the pitch.
        {"479 along the pitch", ACT_POSITION, 900, 479, RoleSupportAhead, Nobody, false, false, false, true},
        {"480 along the pitch", ACT_POSITION, 900, 480, RoleSupportAhead, Nobody, false, false, false, false},
        {"a team-mate on the ball", ACT_POSITION, 0, 1000, RoleSupportAhead, TeamMate, false, false, false, true},
        {"a rival on the ball", ACT_POSITION, 0, 1000, RoleSupportAhead, Rival, false, false, false, false},
        {"holding his place, team-mate on the ball", ACT_POSITION, 0, 1000, RoleHoldPosition, TeamMate, false, false,
         false, false},
        {"holding his place, long ball back", ACT_POSITION, 0, 1000, RoleHoldPosition, Nobody, true, false, false,
         true},
        {"running forward, nothing on", ACT_POSITION, 0, 1000, RoleAttackingRun, Nobody, false, false, false, false},
        {"running forward with a through ball on", ACT_POSITION, 0, 1000, RoleAttackingRun, Nobody, false, true, false,
         true},
        {"running forward in a wing attack", ACT_POSITION, 0, 1000, RoleAttackingRun, Nobody, false, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchTeam& team = matchteams[0];
        MatchPlayer& who = player(0, 7);
        PLAYER_setaction(who, row.action);
        who.teamRole = row.role;
        who.mover.pos = Vec3{row.x, 0, -row.z};
        // With his target on the spot where he stands and no speed, he has no run under way when
        // the tick begins.
        who.mover.target = who.mover.pos;
        who.mover.velocity = PlanarVector{};
        // His ball distance as his last body update left it: the rule is checked before this tick's update.
        const int32_t ax = row.x;
        const int32_t az = row.z;
        // The length is the longer side plus half the shorter, not the true distance: 900 and 479
        // give 1379 - 239 = 1140, where the exact figure is about 1020. 900 and 480 also give
        // 1140, so those two rows differ just in the distance along the pitch. With x at 0 the
        // length is z itself, which makes 959 and 960 exact. The other components point from him
        // to the centre spot.
        who.mover.toBall = PlanarVector{ax + az - (ax < az ? ax : az) / 2, -row.x, row.z, 0};
        // Cleared beforehand, so a row that expects him to be free needs the tick to set the flag.
        who.playerflags.clear(PlayerFlag::FreeRetarget);
        MatchPlayer* carrier = row.carrier == TeamMate ? &player(0, 4) : row.carrier == Rival ? &player(1, 9) : nullptr;
        ball.position = Vec3{0, 0, 0};
        ball.velocity = Vec3{};
        ball.holder = carrier;
        // The carrier is moved to the ball, so that the holder and the ball are in the same place.
        if (carrier) carrier->mover.pos = Vec3{0, 0, 0};
        // A condition the rows rely on: with the ball on the centre spot, it is not in his side's
        // attacking third.
        ASSERT_FALSE(PITCH_inattackingthird(team.side, 0));
        row.longBallBack ? team.teamflags.set(TeamFlag::LongBallBack) : team.teamflags.clear(TeamFlag::LongBallBack);
        row.wingAttack ? team.teamflags.set(TeamFlag::WingAttack) : team.teamflags.clear(TeamFlag::WingAttack);
        // The through ball is meant for another player than the one under test, so he is freed by
        // his team having one on and not by being its target.
        team.throughPlayer = row.throughPlayer ? &player(0, 10) : nullptr;

        PLAYER_tick(who);

        EXPECT_EQ(who.playerflags.has(PlayerFlag::FreeRetarget), row.free);
    }
}

}  // namespace
