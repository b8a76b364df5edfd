// Which context a human's buttons are read in, from his player's situation, the first that fits deciding.
#include <gtest/gtest.h>

#include <functional>

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/gestures.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The fixture wires slot 0 to a player by hand, so it must also undo the wiring. A derived
// destructor runs before that of its base, so the link is gone by the time MatchTest is torn down.
class ControlContexts : public MatchTest {
protected:
    ~ControlContexts() override { release(); }
    // Clears the link from both ends: the players lose their pointer to the slot, and the slot is
    // reset along with its pointer to the player.
    static void release() {
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        controlslots[0] = {};
    }
};

// One row's change to the neutral scene that the loop builds. arrange runs after that scene is
// ready and before PCMD_update, so it needs to set just what makes the row differ. The rows use
// number 5 for a field player and 0 for the goalkeeper.
struct Situation {
    int number = 5;  // the human's player, of the home side
    std::function<void(MatchPlayer&, ControlSlot&)> arrange;
};

// The rows also fix the order of precedence: where two situations hold at once, the expected
// context shows which of them is asked first. Moving a test in the code under PCMD_update can
// therefore break a row that names neither of the two rules.
TEST_F(ControlContexts, FollowThePlayersSituation) {
    const struct {
        const char* name;
        Situation situation;
        ControlContext context;
        bool skillFlag = false;  // his skill flag after the call; set beforehand to the other value
    } kCases[] = {
        {"off the ball in open play", {5, [](MatchPlayer&, ControlSlot&) {}}, ContextOffBall},
        {"with the ball", {5, [](MatchPlayer& p, ControlSlot&) { BALL_takepossession(p, false); }}, ContextOnBall},
        {"with the ball and skill button 6",
         {5,
          [](MatchPlayer& p, ControlSlot& s) {
              BALL_takepossession(p, false);
              s.held = kControlSkillButton6;
          }},
         ContextFirstSkills,
         true},
        {"with the ball and skill button 7",
         {5,
          [](MatchPlayer& p, ControlSlot& s) {
              BALL_takepossession(p, false);
              s.held = kControlSkillButton7;
          }},
         ContextSecondSkills,
         true},
        {"with the ball and a skill button, skill moves not allowed",
         {5,
          [](MatchPlayer& p, ControlSlot& s) {
              BALL_takepossession(p, false);
              s.held = kControlSkillButton6;
              // With the option off the context falls back to that of the ball, but the skill flag
              // is still expected to be set: the flag follows the button and the ball, not the
              // option.
              s.options.clear(SlotOption::SkillContexts);
          }},
         ContextOnBall,
         true},
        {"a skill button without the ball",
         {5, [](MatchPlayer&, ControlSlot& s) { s.held = kControlSkillButton6; }},
         ContextOffBall},
        {"both skill buttons",
         {5, [](MatchPlayer&, ControlSlot& s) { s.held = kControlSkillButton6 | kControlSkillButton7; }},
         ContextTeamOrders},
        {"both skill buttons with the ball",
         {5,
          [](MatchPlayer& p, ControlSlot& s) {
              BALL_takepossession(p, false);
              // Both buttons together outrank the ball and lead to the team orders. The skill flag
              // is expected to be off here, although either button alone with the ball sets it.
              s.held = kControlSkillButton6 | kControlSkillButton7;
          }},
         ContextTeamOrders},
        {"both skill buttons in a shoot-out",
         {5,
          [](MatchPlayer&, ControlSlot& s) {
              s.held = kControlSkillButton6 | kControlSkillButton7;
              matchclock.periodkind = PeriodKind::ShootOut;
          }},
         ContextOffBall},
        {"both skill buttons with the ball in a shoot-out",
         {5,
          [](MatchPlayer& p, ControlSlot& s) {
              BALL_takepossession(p, false);
              s.held = kControlSkillButton6 | kControlSkillButton7;
              // There are no team orders in a shoot-out, so the pair of buttons is passed over and
              // the ball decides. It does not count as a single skill button either, as the flag
              // stays off.
              matchclock.periodkind = PeriodKind::ShootOut;
          }},
         ContextOnBall},
        {"the other side has the ball",
         {5, [](MatchPlayer&, ControlSlot&) { BALL_takepossession(player(1, 7), false); }},
         ContextDefending},
        {"a ball coming down from 85", {5, [](MatchPlayer&, ControlSlot&) { ball.apexheight = 85; }}, ContextHighBall},
        {"a ball that rises no higher than 84",
         {5, [](MatchPlayer&, ControlSlot&) { ball.apexheight = 84; }},
         ContextOffBall},
        {"a ball coming down from 85, in the middle of a move",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              ball.apexheight = 85;
              // A locked move does not take him out of the high-ball context; this row and the
              // next pin down which part of his state does.
              p.anim.stateFlags |= kAnimLocked;
          }},
         ContextHighBall},
        {"a ball coming down from 85 that he is intercepting already",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              ball.apexheight = 85;
              // This differs from the row before by the action alone, so it is the interception,
              // not the lock, that ends the high-ball context.
              p.action = ACT_INTERCEPT;
              p.anim.stateFlags |= kAnimLocked;
          }},
         ContextOffBall},
        {"a ball 85 high now", {5, [](MatchPlayer&, ControlSlot&) { ball.position.y = 85; }}, ContextHighBall},
        {"a high ball that a team-mate holds",
         {5,
          [](MatchPlayer&, ControlSlot&) {
              // Possession by a team-mate does not cancel the high ball: an apex of 90 is over the
              // limit of 85 and is asked about first.
              BALL_takepossession(player(0, 7), false);
              ball.apexheight = 90;
          }},
         ContextHighBall},
        {"the chosen receiver",
         {5, [](MatchPlayer& p, ControlSlot&) { matchteams[0].passTarget = &p; }},
         ContextReceiver},
        {"the receiver of the last pass",
         {5, [](MatchPlayer& p, ControlSlot&) { enginestate.lastplayer = &p; }},
         ContextReceiver},
        {"in support", {5, [](MatchPlayer& p, ControlSlot&) { p.action = ACT_SUPPORT; }}, ContextReceiver},
        {"the one-two caller", {5, [](MatchPlayer& p, ControlSlot&) { matchteams[0].caller = &p; }}, ContextOneTwo},
        {"20 steps after his own kick",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              ball.kicker = &p;
              // Step 20 still belongs to the time after his own kick in which no context applies,
              // and step 21, in the next row, is the first one past it.
              ball.nowstep = 20;
          }},
         kNoControlContext},
        {"21 steps after his own kick",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              ball.kicker = &p;
              ball.nowstep = 21;
          }},
         ContextOffBall},
        {"just after his own kick, in the opposing area",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              ball.kicker = &p;
              ball.nowstep = 5;
              // Inside the opposing area the wait after his own kick is dropped, so at step 5 he
              // already has the off-ball context.
              p.mover.pos = Vec3(0, 0, pitch.penaltyline + 100);
          }},
         ContextOffBall},
        {"just after his own kick, on the side line of the opposing area",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              ball.kicker = &p;
              ball.nowstep = 20;
              // He is one unit past the front line, so the side line alone decides. Standing
              // exactly on it counts as outside, and the wait after the kick still applies.
              p.mover.pos = Vec3(pitch.penaltyhalfwidth, 0, pitch.penaltyline + 1);
          }},
         kNoControlContext},
        {"just after his own kick, on the front line of the opposing area",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              ball.kicker = &p;
              ball.nowstep = 20;
              // Here x is in the middle and z exactly on the front line, which again counts as
              // outside: both edges are compared strictly.
              p.mover.pos = Vec3(0, 0, pitch.penaltyline);
          }},
         kNoControlContext},
        {"at a foul",
         {5, [](MatchPlayer&, ControlSlot&) { enginestate.playstate = PlayState::Foul; }},
         ContextStoppage},
        {"at a goal",
         {5, [](MatchPlayer&, ControlSlot&) { enginestate.playstate = PlayState::Goal; }},
         ContextStoppage},
        {"between shoot-out kicks",
         {5, [](MatchPlayer&, ControlSlot&) { enginestate.playstate = PlayState::BetweenKicks; }},
         ContextStoppage},
        {"with the ball once the match is over",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              BALL_takepossession(p, false);
              // The end of the match outranks possession, so the ball he has just been given does
              // not lead to the on-ball context.
              matchclock.matchflags.set(MatchFlag::MatchOver);
          }},
         ContextStoppage},
        {"at a throw-in that he does not take",
         {5, [](MatchPlayer&, ControlSlot&) { enginestate.playstate = PlayState::ThrowIn; }},
         ContextDefending},
        {"in a scripted action", {5, [](MatchPlayer& p, ControlSlot&) { p.action = ACT_SCRIPTED; }}, kNoControlContext},
        {"the kick-off taker's partner",
         {5, [](MatchPlayer& p, ControlSlot&) { p.action = ACT_KICKOFF_PARTNER; }},
         kNoControlContext},
        {"his kick on its way",
         {5, [](MatchPlayer& p, ControlSlot&) { p.pendingstrike.flags.set(StrikeFlag::Armed); }},
         kNoControlContext},
        {"taking the kick-off", {5, [](MatchPlayer& p, ControlSlot&) { p.action = ACT_KICKOFF; }}, kNoControlContext},
        // A restart that a human aims: the taker, then the receiver while his team-mate aims at him.
        {"a throw-in that his side aims",
         {5,
          [](MatchPlayer&, ControlSlot&) {
              enginestate.playstate = PlayState::ThrowIn;
              enginestate.mayAim = true;
              // The holder's side decides who aims. Player 7 is a team-mate, so the human's
              // buttons aim even though he does not have the ball himself; the next row changes
              // just the holder's side.
              BALL_takepossession(player(0, 7), false);
          }},
         ContextAiming},
        {"a throw-in that the other side aims",
         {5,
          [](MatchPlayer&, ControlSlot&) {
              enginestate.playstate = PlayState::ThrowIn;
              enginestate.mayAim = true;
              BALL_takepossession(player(1, 7), false);
          }},
         ContextDefending},
        {"a throw-in aimed at a receiver",
         {5,
          [](MatchPlayer&, ControlSlot&) {
              enginestate.playstate = PlayState::ThrowIn;
              enginestate.mayAim = true;
              enginestate.aimStage = AimStage::ReceiverControlled;
              BALL_takepossession(player(0, 7), false);
          }},
         ContextSetPieceReceiver},
        {"a throw-in back with the taker",
         {5,
          [](MatchPlayer&, ControlSlot&) {
              enginestate.playstate = PlayState::ThrowIn;
              enginestate.mayAim = true;
              enginestate.aimStage = AimStage::BackWithTaker;
              BALL_takepossession(player(0, 7), false);
          }},
         ContextSetPieceReceiver},
        {"a throw-in with the taker alone aiming",
         {5,
          [](MatchPlayer&, ControlSlot&) {
              enginestate.playstate = PlayState::ThrowIn;
              enginestate.mayAim = true;
              // The stage set here gives the same context as the idle stage of the earlier row,
              // while the two receiver stages above lead to the receiver's context.
              enginestate.aimStage = AimStage::TakerAlone;
              BALL_takepossession(player(0, 7), false);
          }},
         ContextAiming},
        {"the penalty taker who may aim",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              enginestate.playstate = PlayState::Penalty;
              enginestate.mayAim = true;
              p.action = ACT_PENALTY_KICK;
          }},
         ContextPenalty},
        {"the shoot-out taker who may not aim",
         {5,
          [](MatchPlayer& p, ControlSlot&) {
              enginestate.playstate = PlayState::ShootOutKick;
              // The action marks him as the taker, but without the right to aim he gets no context
              // at all, not the penalty one.
              enginestate.mayAim = false;
              p.action = ACT_PENALTY_KICK_2;
          }},
         kNoControlContext},
        {"holding the ball as keeper, in his holding action",
         {0,
          [](MatchPlayer& p, ControlSlot&) {
              BALL_takepossession(p, true);
              // The ball in his hands is not enough: the holding action must go with it. In the
              // next row he has the ball in the same way but merely stands, and no context
              // applies.
              p.action = ACT_KEEPER_HOLD;
          }},
         ContextKeeperHolding},
        {"the ball in a keeper's hands before he holds it",
         {0,
          [](MatchPlayer& p, ControlSlot&) {
              BALL_takepossession(p, true);
              p.action = ACT_STAND;
          }},
         kNoControlContext},
        {"the ball at a keeper's feet",
         {0, [](MatchPlayer& p, ControlSlot&) { BALL_takepossession(p, false); }},
         ContextOnBall},
        {"the ball in the other keeper's hands",
         {0, [](MatchPlayer&, ControlSlot&) { BALL_takepossession(player(1, 0), true); }},
         ContextDefending},
        {"the keeper facing a penalty",
         {0,
          [](MatchPlayer&, ControlSlot&) {
              enginestate.playstate = PlayState::Penalty;
              // playstateteam is the side that takes the penalty. With 1 the home keeper faces the
              // kick and has no context; with 0 he belongs to the taking side and counts as
              // defending.
              enginestate.playstateteam = 1;
          }},
         kNoControlContext},
        {"the keeper of the side taking a penalty",
         {0,
          [](MatchPlayer&, ControlSlot&) {
              enginestate.playstate = PlayState::Penalty;
              enginestate.playstateteam = 0;
          }},
         ContextDefending},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each row starts the match afresh. The loop puts back no clock field itself, so the rows
        // that set a shoot-out or the end of the match depend on this start to keep them from
        // leaking into the next one.
        startOpenPlay();
        MatchPlayer& p = player(0, c.situation.number);
        ControlSlot& s = controlslots[0];
        s = {};
        s.player = &p;
        s.options = {};
        // All three options are on by default, so that a row can show the effect of one by
        // clearing it.
        s.options.set(SlotOption::SkillContexts);
        s.options.set(SlotOption::ShotCommands);
        s.options.set(SlotOption::OneTwos);
        p.controlSlot = &s;
        p.action = ACT_STAND;
        // This spot is in his own half, well away from the opposing area, so the wait after his
        // own kick applies unless a row moves him.
        p.mover.pos = Vec3(300, 0, -600);
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::Held);
        ball.kicker = nullptr;
        ball.apexheight = 0;
        ball.position.y = 0;
        // The pass target, the caller and the last player each lead to a context of their own, so
        // a leftover from the start of play would hide the one that a row is after.
        for (MatchTeam& team : matchteams) team.passTarget = team.caller = team.runner = nullptr;
        enginestate.lastplayer = nullptr;
        enginestate.mayAim = false;
        enginestate.aimStage = AimStage::Idle;
        c.situation.arrange(p, s);
        // The flag is set to the wrong value first, so the check below fails if PCMD_update leaves
        // it alone, whichever value the row expects.
        p.playerflags.assign(PlayerFlag::SkillButton, !c.skillFlag);
        PCMD_update(p);
        // PCMD_update settles the context and stores it with the slot's gestures; PCMD_queuemode
        // reads it back from there.
        EXPECT_EQ(PCMD_queuemode(s.gestures), c.context);
        EXPECT_EQ(p.playerflags.has(PlayerFlag::SkillButton), c.skillFlag);
        // The slot is let go before the engine is shut down, so the next start does not meet
        // players that still point at it.
        release();
        exitmatchengine();
    }
}

// On the ball in open play the stick points out the team-mate a pass would go to, searched for as a ground pass, or
// with the lob button held as a lofted one, for which a goalkeeper is no candidate. His keeper stands alone 600 behind
// him, where the stick points.
TEST_F(ControlContexts, TheStickPointsAtTheKeeperOnlyForAPassAlongTheGround) {
    // The two rows differ in the held word alone, so any change in the target comes from the kind
    // of pass that is searched for.
    const struct {
        const char* name;
        uint32_t held;
        bool keeper;
    } kCases[] = {
        {"no button: the keeper", 0, true},
        {"the lob button: nobody", kControlLobButton, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& p = player(0, 5);
        MatchPlayer& keeper = player(0, 0);
        // The whole side is moved out to the wing, 40 apart by shirt number (number 9 stands at z
        // 2360), away from the line of the stick. This has to come before the two lines that bring
        // the human's man and the keeper back to the middle.
        for (MatchPlayer* each : matchteams[0].onPitch()) each->mover.pos = Vec3(1800, 0, 2000 + 40 * each->number);
        p.mover.pos = Vec3(0, 0, -1000);
        keeper.mover.pos = Vec3(0, 0, -1600);
        ControlSlot& s = controlslots[0];
        s = {};
        s.player = &p;
        // The stick points to -z, from his place at -1000 straight to the keeper at -1600.
        s.stick = {.zone = 5, .x = 0, .z = -1};
        s.held = c.held;
        p.controlSlot = &s;
        p.action = ACT_STAND;
        ball.flags.clear(BallFlag::Held);
        ball.kicker = nullptr;
        ball.apexheight = 0;
        for (MatchTeam& team : matchteams) team.passTarget = team.caller = team.runner = nullptr;
        enginestate.lastplayer = nullptr;
        BALL_takepossession(p, false);
        PCMD_update(p);
        EXPECT_EQ(PCMD_queuemode(s.gestures), ContextOnBall);
        // The stick belongs to him in both rows, so an empty target in the lob row does not come
        // from a stick that was left without an owner.
        EXPECT_EQ(enginestate.stickOwner, &p);
        EXPECT_EQ(enginestate.sticktarget, c.keeper ? &keeper : nullptr);
        release();
        exitmatchengine();
    }
}

// The keys that need no gesture: the next tactic set on any device, the team's tactic moves and the one-two keys on
// the keyboard only.
TEST_F(ControlContexts, SendTheOrdersOfTheExtraKeys) {
    // A row gives the device, the key and his part in the play, then the three things that may
    // change: the tactic set, the slot recorded for a tactic move, and the caller. Control set 0
    // serves as the pad. Rows that expect no change matter as much, since they show that a
    // keyboard key does nothing on a pad.
    const struct {
        const char* name;
        int32_t controlSet;
        uint32_t pressed;
        bool holds;
        bool caller;
        bool tacticSetChanges;
        bool tacticMoveOrdered;
        bool callerAfter;
    } kCases[] = {
        {"nothing pressed", 0, 0, false, false, false, false, false},
        {"next tactic set on a pad", 0, kControlNextTactics, false, false, true, false, false},
        {"next tactic set on the keyboard", kKeyboardControlSet, kControlNextTactics, false, false, true, false, false},
        {"a wing run on the keyboard", kKeyboardControlSet, kControlWingRun, false, false, false, true, false},
        {"a far-side run on the keyboard", kKeyboardControlSet, kControlFarSideRun, false, false, false, true, false},
        {"the offside trap on the keyboard", kKeyboardControlSet, kControlOffsideTrap, false, false, false, true,
         false},
        {"double teaming on the keyboard", kKeyboardControlSet, kControlDoubleTeam, false, false, false, true, false},
        {"a wing run on a pad", 0, kControlWingRun, false, false, false, false, false},
        {"the one-two key for the holder", kKeyboardControlSet, kControlOneTwo, true, false, false, false, true},
        {"the one-two key for the holder on a pad", 0, kControlOneTwo, true, false, false, false, false},
        {"the one-two key calls off the caller's run", kKeyboardControlSet, kControlOneTwo, false, true, false, false,
         false},
        {"the move key calls it off too", kKeyboardControlSet, kControlMoveToCaller, false, true, false, false, false},
        {"the one-two key on a pad leaves the caller", 0, kControlOneTwo, false, true, false, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& p = player(0, 5);
        ControlSlot& s = controlslots[0];
        s = {};
        // The slot sits at index 0 but carries number 3, so the check on tacticslot shows that the
        // slot's own number is recorded and not its place in the array.
        s.number = 3;
        s.controlSet = c.controlSet;
        s.player = &p;
        s.options.set(SlotOption::SkillContexts);
        s.options.set(SlotOption::ShotCommands);
        s.options.set(SlotOption::OneTwos);
        // The key is both held and newly pressed, as on the first tick of a real press.
        s.held = s.pressed = c.pressed;
        p.controlSlot = &s;
        p.action = ACT_STAND;
        p.mover.pos = Vec3(300, 0, -600);
        p.playerflags.set(PlayerFlag::Interruptible);
        ball.holder = nullptr;
        ball.apexheight = 0;
        for (MatchTeam& team : matchteams) team.passTarget = team.caller = team.runner = nullptr;
        enginestate.lastplayer = nullptr;
        // This comes after the holder and the callers are cleared, or the row's own setting would
        // be wiped. A holder who presses the one-two key becomes the caller; a caller without the
        // ball who presses it is called off.
        if (c.holds) BALL_takepossession(p, false);
        if (c.caller) matchteams[0].caller = &p;
        // No slot has the number -1, so a value that is still -1 after the update means that no
        // tactic move was ordered.
        matchteams[0].tacticslot = -1;
        matchteams[0].tacticbanner = 0;
        const uint8_t set = matchteams[0].teamsheet.currentSet;
        PCMD_update(p);
        // The set is read before the update and wraps round: from the last one, kTacticSetCount -
        // 1, the key leads back to 0.
        EXPECT_EQ(matchteams[0].teamsheet.currentSet, c.tacticSetChanges ? (set + 1) % kTacticSetCount : set);
        EXPECT_EQ(matchteams[0].tacticbanner, c.tacticSetChanges ? 2 * kTicksPerSecond : 0);  // shown two seconds
        EXPECT_EQ(matchteams[0].tacticslot, c.tacticMoveOrdered ? 3 : -1);
        EXPECT_EQ(matchteams[0].caller == &p, c.callerAfter);
        release();
        exitmatchengine();
    }
}

}  // namespace
