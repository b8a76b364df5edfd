// Which of a human's orders wait while his player is in the middle of a move, how many wait, and what the kicks,
// tricks and the change of tactics do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/control/commands.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

using P = PlayerCommand;

// A trick word that no order gives: the order did nothing.
constexpr int32_t kNothing = -7;

class PlayerCommands : public MatchTest {
protected:
    ~PlayerCommands() override { release(); }

    // Player 5 of the side, driven by slot 0, free to start a new move.
    MatchPlayer& human(int team = 0) {
        MatchPlayer& p = player(team, 5);
        ControlSlot& slot = controlslots[0];
        slot = {};
        slot.player = &p;
        p.controlSlot = &slot;
        p.anim.stateFlags &= static_cast<uint8_t>(~kAnimLocked);
        return p;
    }
    static void release() {
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        controlslots[0] = {};
    }
    static ControlSlot& slot() { return controlslots[0]; }
};

// The codes that wait: 1-3, 5, 6, 8-10, 20-23, 35-42, 74-80, 83-95 and 97.
bool waits(int code) {
    const auto in = [code](int low, int high) { return code >= low && code <= high; };
    return in(1, 3) || code == 5 || code == 6 || in(8, 10) || in(20, 23) || in(35, 42) || in(74, 80) || in(83, 95) ||
           code == 97;
}

TEST_F(PlayerCommands, WaitWhileTheMoveIsLockedOnlyWhenTheyCanBothWaitAndQueue) {
    for (int code = 1; code < kPlayerCommandCount; ++code) {
        SCOPED_TRACE(code);
        loadMatch();
        MatchPlayer& p = human();
        p.anim.stateFlags |= kAnimLocked;
        slot().gestures.context = ContextFirstSkills;  // where every order that waits is kept
        PCMD_send(slot(), static_cast<PlayerCommand>(code));
        if (waits(code)) {
            EXPECT_EQ(slot().queue.count, 1);
            EXPECT_EQ(slot().queue.codes[0], static_cast<PlayerCommand>(code));
        } else {
            EXPECT_EQ(slot().queue.count, 0);
        }
        release();
        exitmatchengine();
    }
}

TEST_F(PlayerCommands, RunAtOnceWhenTheMoveIsNotLocked) {
    loadMatch();
    human();
    slot().gestures.context = ContextFirstSkills;
    PCMD_send(slot(), P::Pass);
    EXPECT_EQ(slot().queue.count, 0);
}

TEST_F(PlayerCommands, DoNothingForASlotWithoutAPlayer) {
    loadMatch();
    ControlSlot& empty = controlslots[1];
    empty = {};
    empty.gestures.context = ContextFirstSkills;
    std::vector<ActionId> before;
    for (const MatchPlayer& each : matchplayers) before.push_back(each.action);
    PCMD_send(empty, P::Pass);
    EXPECT_EQ(empty.queue.count, 0);
    std::vector<ActionId> after;
    for (const MatchPlayer& each : matchplayers) after.push_back(each.action);
    EXPECT_EQ(after, before);
}

// Skill moves keep four orders; elsewhere one waits until the controls empty the queue.
TEST_F(PlayerCommands, QueueFourInTheSkillContextsAndOneElsewhere) {
    const struct {
        const char* name;
        ControlContext context;
        int kept;
        bool once;
    } kCases[] = {
        {"first skills", ContextFirstSkills, 4, false}, {"second skills", ContextSecondSkills, 4, false},
        {"on the ball", ContextOnBall, 1, true},        {"team orders", ContextTeamOrders, 1, true},
        {"off the ball", ContextOffBall, 1, true},      {"defending", ContextDefending, 1, true},
        {"no context", kNoControlContext, 1, true},
    };
    const PlayerCommand orders[] = {P::Pass, P::ShootOrClear, P::Chip, P::ThroughPass, P::LobOrCross};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ControlSlot queueing;
        queueing.gestures.context = c.context;
        GestureArgument argument{Gesture::Tap, 7, 1};
        for (PlayerCommand order : orders) PCMD_queue(queueing, order, &argument);
        EXPECT_EQ(queueing.queue.count, c.kept);
        for (int i = 0; i < c.kept; ++i) {
            EXPECT_EQ(queueing.queue.codes[i], orders[i]);
            EXPECT_EQ(queueing.queue.arguments[i].duration, 7);
        }
        EXPECT_EQ(queueing.queue.once, c.once);
    }
}

// The power of a long kick falls the longer the button is held: 1.3 - ticks / 40, kept within 0.3 and 1.0.
TEST_F(PlayerCommands, TakeTheLongKicksPowerFromTheTimeHeld) {
    const struct {
        int32_t ticks;
        int32_t power;  // 16.16
    } kCases[] = {
        {0, 0x10000}, {11, 0x10000}, {12, 0x10000}, {13, 63897},  // 85196 - 13 x 65536 / 40 (21299)
        {20, 52428},                                              // 85196 - 32768
        {26, 42598},                                              // 85196 - 42598
        {40, 19660},  {41, 19660},   {200, 19660},
    };
    for (PlayerCommand order : {P::LobOrCross, P::ThroughLobOrCross}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(order) << ", " << c.ticks << " ticks");
            loadMatch();
            MatchPlayer& p = human();
            GestureArgument argument{Gesture::ReleaseAfterHold, c.ticks, 0};
            PCMD_send(slot(), order, &argument);
            EXPECT_EQ(p.holdpower, c.power);
            release();
            exitmatchengine();
        }
    }
}

// A loose ball beyond 160 units is met first time with the kick that the order asks for. Pitch 5664 long: the
// defensive third ends 944 from halfway. The ball at his own feet is kicked from there, under the same conditions;
// a ball another player holds is not his to kick.
TEST_F(PlayerCommands, MeetALooseBallFirstTimeWithTheKickOrdered) {
    enum Ball { Loose, AtHisFeet, AnotherHoldsIt };
    constexpr int32_t kFromHisFeet = -8;  // a kick from his feet: the kick action starts, its trick word not looked at
    const struct {
        const char* name;
        PlayerCommand order;
        int team;
        int32_t z;
        int32_t ballDistance;
        bool interruptible;
        bool openPlay;
        int32_t kick;  // kNothing: he does nothing
        Ball where = Loose;
    } kCases[] = {
        {"a pass, the ball 161 away", P::Pass, 0, 0, 161, true, true, 5},
        {"a pass, the ball 160 away", P::Pass, 0, 0, 160, true, true, kNothing},
        {"a pass during a stoppage", P::Pass, 0, 0, 400, true, false, kNothing},
        {"a pass in the middle of an action", P::Pass, 0, 0, 400, false, true, kNothing},
        {"a chip", P::Chip, 0, 0, 400, true, true, 1},
        {"a through pass", P::ThroughPass, 0, 0, 400, true, true, 8},
        {"a shot inside the home defensive third clears", P::ShootOrClear, 0, -945, 400, true, true, 18},
        {"a shot on the home third's line", P::ShootOrClear, 0, -944, 400, true, true, 6},
        {"a shot on the away third's line clears", P::ShootOrClear, 1, 944, 400, true, true, 18},
        {"a shot just outside the away third", P::ShootOrClear, 1, 943, 400, true, true, 6},
        {"a pass ahead in the home half clears", P::PassAheadOrClear, 0, -1, 400, true, true, 18},
        {"a pass ahead on halfway, home", P::PassAheadOrClear, 0, 0, 400, true, true, 2},
        {"a pass ahead on halfway, away, clears", P::PassAheadOrClear, 1, 0, 400, true, true, 18},
        {"a pass ahead just over halfway, away", P::PassAheadOrClear, 1, -1, 400, true, true, 2},
        {"a pass with the ball at his feet", P::Pass, 0, 0, 0, true, true, kFromHisFeet, AtHisFeet},
        {"the ball at his feet during a stoppage", P::Pass, 0, 0, 0, true, false, kNothing, AtHisFeet},
        {"the ball at his feet in the middle of an action", P::Pass, 0, 0, 0, false, true, kNothing, AtHisFeet},
        {"an opponent holds the ball", P::Pass, 0, 0, 400, true, true, kNothing, AnotherHoldsIt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        ASSERT_EQ(pitch.length, 5664);
        if (!c.openPlay) enginestate.playstate = PlayState::ThrowIn;
        ball.holder = nullptr;
        MatchPlayer& p = human(c.team);
        if (c.where == AtHisFeet) BALL_takepossession(p, false);
        if (c.where == AnotherHoldsIt) BALL_takepossession(player(1 - c.team, 9), false);
        p.playerflags.assign(PlayerFlag::Interruptible, c.interruptible);
        p.mover.pos.z = c.z;
        p.mover.toBall.length = c.ballDistance;
        p.trickword = kNothing;
        const ActionId before = p.action;
        PCMD_send(slot(), c.order);
        if (c.kick == kFromHisFeet) {
            EXPECT_EQ(p.action, ACT_KICK);
        } else {
            EXPECT_EQ(p.trickword, c.kick);
            EXPECT_EQ(p.action, c.kick == kNothing ? before : ACT_FIRST_TIME_KICK);
        }
        release();
        exitmatchengine();
    }
}

// The tricks' moves; where two are given the second is taken while button 7 is held.
TEST_F(PlayerCommands, StartTheTrickOfTheOrder) {
    const struct {
        PlayerCommand order;
        int32_t ticks;
        uint32_t held;
        int32_t move;
    } kCases[] = {
        {P::Shimmy, 0, 0, 129},
        {P::DragStepOver, 0, 0, 122},
        {P::DragStepOver, 0, kControlSkillButton7, 123},
        {P::Spin, 0, 0, 116},
        {P::Spin, 0, kControlSkillButton7, 117},
        {P::SpinLeft, 0, kControlSkillButton7, 116},
        {P::SpinRight, 0, 0, 117},
        {P::QuickSpinLeft, 29, 0, 116},
        {P::QuickSpinLeft, 30, 0, kNothing},
        {P::QuickSpinRight, 29, 0, 117},
        {P::QuickSpinRight, 30, 0, kNothing},
        {P::StepOver, 0, 0, 124},
        {P::StepOver, 0, kControlSkillButton7, 125},
        {P::StepOverLeft, 0, kControlSkillButton7, 124},
        {P::StepOverRight, 0, 0, 125},
        {P::CutRight, 0, 0, 126},
        {P::CutLeft, 0, 0, 127},
        {P::Cut, 0, 0, 126},
        {P::Cut, 0, kControlSkillButton7, 127},
        {P::Shimmy2, 0, 0, 129},
        {P::Shuffle, 0, 0, 130},
        {P::Shuffle2, 0, 0, 130},
        {P::Shuffle3, 0, 0, 130},
        {P::Shimmy3, 0, 0, 129},
        {P::DragBack, 0, 0, 108},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(c.order) << ", " << c.ticks << " ticks, held "
                                        << c.held);
        startOpenPlay();
        MatchPlayer& p = human();
        p.anim.stateFlags |= kAnimLocked;  // a trick does not wait
        slot().held = c.held;
        p.trickword = kNothing;
        const ActionId before = p.action;
        GestureArgument argument{Gesture::Press, c.ticks, 0};
        PCMD_send(slot(), c.order, &argument);
        EXPECT_EQ(p.trickword, c.move);
        EXPECT_EQ(p.action, c.move == kNothing ? before : ACT_TRICK);
        EXPECT_EQ(slot().queue.count, 0);
        release();
        exitmatchengine();
    }
}

TEST_F(PlayerCommands, ChangeToTheNextTacticSetOutsideTrainingAndShootOuts) {
    const struct {
        const char* name;
        GameType game;
        PeriodKind period;
        uint8_t set, setAfter;
        int32_t banner;
    } kCases[] = {
        {"from the first set", GameType::Friendly, PeriodKind::FirstHalf, 0, 1, 120},
        {"from the last set back to the first", GameType::Friendly, PeriodKind::SecondHalf, 2, 0, 120},
        {"not in training", GameType::Training, PeriodKind::FirstHalf, 0, 0, 0},
        {"not in a shoot-out game", GameType::ShootOut, PeriodKind::FirstHalf, 0, 0, 0},
        {"not in a match's shoot-out", GameType::Friendly, PeriodKind::ShootOut, 1, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        if (c.set != 0) SHEET_selectset(0, c.set);
        matchsettings.gametype = c.game;
        matchclock.periodkind = c.period;
        matchteams[0].tacticbanner = 0;
        human();
        PCMD_send(slot(), P::NextTacticSet);
        EXPECT_EQ(matchteams[0].teamsheet.currentSet, c.setAfter);
        EXPECT_EQ(matchteams[0].tacticbanner, c.banner);
        release();
        matchsettings = plainMatchSettings();
        exitmatchengine();
    }
}

// A one-two's return kick is ordered in open play only; the pass ahead becomes a clearance in his own half.
TEST_F(PlayerCommands, OrderTheKickOfAOneTwosReturn) {
    const struct {
        const char* name;
        PlayerCommand order;
        int32_t z;
        bool openPlay;
        KickRequest kick;
    } kCases[] = {
        {"a pass", P::ReturnPass, 300, true, KickRequest::Pass},
        {"a lob", P::ReturnLob, 300, true, KickRequest::Lob},
        {"a shot", P::ReturnShot, 300, true, KickRequest::Shot},
        {"a chip", P::ReturnChip, 300, true, KickRequest::Chip},
        {"a pass ahead in the other half", P::ReturnPassAheadOrClear, 0, true, KickRequest::PassAhead},
        {"a pass ahead in his own half clears", P::ReturnPassAheadOrClear, -1, true, KickRequest::Clearance},
        {"a through pass", P::ReturnThroughPass, 300, true, KickRequest::ThroughPass},
        {"a through lob", P::ReturnThroughLob, 300, true, KickRequest::ThroughLob},
        {"not during a stoppage", P::ReturnPass, 300, false, KickRequest::None},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        if (!c.openPlay) enginestate.playstate = PlayState::Corner;
        MatchPlayer& p = human();
        p.mover.pos.z = c.z;
        matchteams[0].calledkick = KickRequest::None;
        PCMD_send(slot(), c.order);
        EXPECT_EQ(matchteams[0].calledkick, c.kick);
        release();
        exitmatchengine();
    }
}

// Calling for the ball to oneself with it at one's feet: a through pass after a gesture, else a pass, for 60 ticks.
TEST_F(PlayerCommands, CallForTheBallToOneself) {
    const struct {
        const char* name;
        Gesture gesture;
        KickRequest kick;
    } kCases[] = {
        {"on a press", Gesture::Press, KickRequest::Pass},
        {"on a tap", Gesture::Tap, KickRequest::ThroughPass},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& p = human();
        BALL_takepossession(p, false);
        GestureArgument argument{c.gesture, 3, 0};
        PCMD_send(slot(), P::CallToSelf, &argument);
        EXPECT_EQ(matchteams[0].runner, &p);
        EXPECT_EQ(matchteams[0].requestedkick, c.kick);
        EXPECT_EQ(matchteams[0].calltimer, 60);
        release();
        exitmatchengine();
    }
}

TEST_F(PlayerCommands, ForgetTheCallWhenTheHumanSprints) {
    for (bool interruptible : {true, false}) {
        SCOPED_TRACE(interruptible ? "free to sprint" : "busy");
        startOpenPlay();
        MatchPlayer& p = human();
        p.playerflags.assign(PlayerFlag::Interruptible, interruptible);
        matchteams[0].calltimer = 40;
        matchteams[0].runner = &player(0, 8);
        PCMD_send(slot(), P::Sprint);
        EXPECT_EQ(matchteams[0].calltimer, interruptible ? 0 : 40);
        EXPECT_EQ(matchteams[0].runner, interruptible ? nullptr : &player(0, 8));
        release();
        exitmatchengine();
    }
}

// Above 2.5 units a tick the stop knocks the ball on; at 2.5 or slower he stops and flicks it up. A loose ball is met
// first time; with the ball at his feet the knock is a flick of 400 along his facing, and the stop is followed by a tap
// of 48 along it (apex 178 + 48 / 3), which he skips when he cannot break off what he is doing, though he still stops.
TEST_F(PlayerCommands, StopOrKnockOnByTheRunningSpeed) {
    const struct {
        int32_t speed;
        bool knocks;
        bool atFeet = false;
        bool interruptible = true;
        int32_t facing = 256;  // with the ball at his feet; his heading is 0
    } kCases[] = {
        {0x28000, false},
        {0x28001, true},
        {0x10000, false},
        {0x28001, true, true},
        {0x28000, false, true},
        {0, false, true},
        {0x20000, false, true, false, 300},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.speed << (c.atFeet ? " at his feet" : " loose")
                                        << (c.interruptible ? "" : ", busy"));
        startOpenPlay();
        MatchPlayer& p = human();
        ball.holder = nullptr;
        if (c.atFeet) {
            BALL_takepossession(p, false);
            p.mover.facing = c.facing;
            p.mover.heading = 0;
            p.mover.targetSpeed = c.speed;
            p.mover.velocity.length = c.speed;
        } else {
            p.mover.toBall.length = 400;
            p.mover.velocity = {.length = c.speed, .dx = c.speed, .dz = 0, .angle = 256};
        }
        p.playerflags.assign(PlayerFlag::Interruptible, c.interruptible);
        p.trickword = -7;
        const ActionId before = p.action;
        enginestate.lastplayer = nullptr;
        PCMD_send(slot(), P::StopOrKnock);
        if (c.knocks) {
            EXPECT_EQ(p.action, ACT_KICK);
            EXPECT_EQ(enginestate.lastplayer, nullptr);
            if (c.atFeet) {
                EXPECT_EQ(p.pendingstrike.vector.length, 400);
                EXPECT_EQ(p.pendingstrike.vector.angle, c.facing);
                EXPECT_EQ(p.pendingstrike.kickParam, 192);
                EXPECT_EQ(p.pendingstrike.strikeKind, StrikeKind::Flick);
            }
        } else if (!c.atFeet) {
            // His target speed is the first-time kick's business once it has started.
            EXPECT_EQ(p.mover.velocity.length, 0);
            EXPECT_EQ(enginestate.lastplayer, &p);
            EXPECT_EQ(p.trickword, static_cast<int32_t>(KickRequest::FlickUp));
            EXPECT_EQ(p.action, ACT_FIRST_TIME_KICK);
        } else {
            EXPECT_EQ(enginestate.lastplayer, &p);
            EXPECT_EQ(enginestate.deflectionLockout, matchclock.ticks + 90);
            if (c.interruptible) {
                EXPECT_EQ(p.action, ACT_KICK);
                EXPECT_EQ(p.pendingstrike.kickParam, 194);
                EXPECT_EQ(p.pendingstrike.vector.length, 48);
                EXPECT_EQ(p.pendingstrike.vector.angle, c.facing);
            } else {
                // The stop itself: the tap that would set him off again is not played.
                EXPECT_EQ(p.mover.targetSpeed, 0);
                EXPECT_EQ(p.mover.speed(), 0);
                EXPECT_EQ(p.mover.heading, c.facing);
                EXPECT_EQ(p.action, before);
            }
        }
        release();
        exitmatchengine();
    }
}

// A keeper with the ball in his hands and a penalty taker choose the kick; the penalty's own orders end the aiming.
TEST_F(PlayerCommands, ChooseTheRestartKick) {
    const struct {
        PlayerCommand order;
        int32_t decision;
        bool aimingEnds;
    } kCases[] = {
        {P::KeeperThrowLong, 13, false},
        {P::KeeperThrowShort, 12, false},
        {P::KeeperKick, 4, false},
        {P::KeeperThrowLofted, 15, false},
        {P::KeeperThrowThrough, 14, false},
        {P::KeeperKickLong, 16, false},
        {P::KeeperDropBall, 11, false},
        {P::TakePenalty, 0, true},
        {P::ChipPenalty, 4, true},
        {P::PenaltyIdle, static_cast<int32_t>(KickDecision::Cross), false},  // the idle button changes nothing
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        loadMatch();
        human();
        enginestate.kickDecision = KickDecision::Cross;
        enginestate.mayAim = true;
        PCMD_send(slot(), c.order);
        EXPECT_EQ(static_cast<int32_t>(enginestate.kickDecision), c.decision);
        EXPECT_EQ(enginestate.mayAim, !c.aimingEnds);
        release();
        exitmatchengine();
    }
}

// Once a step the controls send the step's order, or the oldest waiting one with the step's behind it.
TEST_F(PlayerCommands, LetTheOldestWaitingOrderGoFirst) {
    const struct {
        const char* name;
        bool holds;
        bool locked;
        std::vector<PlayerCommand> waiting;
        PlayerCommand order;
        std::vector<PlayerCommand> after;
        bool once;
        bool kicks;  // the order that goes is played
    } kCases[] = {
        {"nothing waits", true, false, {}, P::None, {}, false, false},
        {"nothing waits: the step's order goes at once", true, false, {}, P::Pass, {}, false, true},
        {"the ball is lost: everything waiting is forgotten",
         false,
         false,
         {P::Pass, P::Chip},
         P::None,
         {},
         false,
         false},
        {"still in a move: the step's order joins the queue",
         true,
         true,
         {P::Pass},
         P::Chip,
         {P::Pass, P::Chip},
         false,
         false},
        {"free again: the oldest goes and the step's order joins the rest",
         true,
         false,
         {P::ShootOrClear, P::Pass},
         P::Chip,
         {P::Pass, P::Chip},
         false,
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& p = human();
        slot().gestures.context = ContextFirstSkills;
        if (c.holds) BALL_takepossession(p, false);
        p.playerflags.set(PlayerFlag::Interruptible);
        for (PlayerCommand waiting : c.waiting) PCMD_queue(slot(), waiting);
        slot().queue.once = true;
        if (c.locked) p.anim.stateFlags |= kAnimLocked;
        PCMD_deliver(slot(), c.order, nullptr);
        const std::vector<PlayerCommand> queued(slot().queue.codes.begin(),
                                                slot().queue.codes.begin() + slot().queue.count);
        EXPECT_EQ(queued, c.after);
        if (c.waiting.empty() || !c.holds) {
            EXPECT_EQ(slot().queue.once, c.once);
        }
        EXPECT_EQ(p.action == ACT_KICK, c.kicks);
        release();
        exitmatchengine();
    }
}

// Within shooting range a lob becomes a cross: in open play, in the opposing half, beyond the area's line less half of
// |x|, with no one-two called and, for a human, shot commands allowed on the slot. Every row judges the range; where
// an order can be sent (a human in open play) the kick it gives is checked as well.
TEST_F(PlayerCommands, CrossInsteadOfLobbingWithinShootingRange) {
    enum Where { Ahead, OwnHalf };
    const struct {
        const char* name;
        PlayerCommand order;
        int team;
        int32_t x, zBeyondLine;  // z past the area's line less |x| / 2, towards the goal attacked
        bool callerSet;
        bool shotCommands;
        KickRequest kick;  // a cross or a through cross: within range
        bool human = true;
        bool open = true;
        Where where = Ahead;  // OwnHalf: just past the other area's line, in his own half
    } kCases[] = {
        {"one unit beyond the line", P::LobOrCross, 0, 200, 1, false, true, KickRequest::Cross},
        {"on the line", P::LobOrCross, 0, 200, 0, false, true, KickRequest::Lob},
        {"on the line, further out", P::LobOrCross, 0, -600, 0, false, true, KickRequest::Lob},
        {"one unit beyond, further out", P::LobOrCross, 0, -600, 1, false, true, KickRequest::Cross},
        {"the away side, one unit beyond", P::LobOrCross, 1, 200, 1, false, true, KickRequest::Cross},
        {"the away side, on the line", P::LobOrCross, 1, 200, 0, false, true, KickRequest::Lob},
        {"with a one-two called", P::LobOrCross, 0, 200, 1, true, true, KickRequest::Lob},
        {"without shot commands", P::LobOrCross, 0, 200, 1, false, false, KickRequest::Lob},
        {"a through lob becomes a through cross", P::ThroughLobOrCross, 0, 200, 1, false, true,
         KickRequest::ThroughCross},
        {"a through lob on the line", P::ThroughLobOrCross, 0, 200, 0, false, true, KickRequest::ThroughLob},
        {"in his own half", P::LobOrCross, 0, 0, 1, false, true, KickRequest::Lob, true, true, OwnHalf},
        {"the away side in its own half", P::LobOrCross, 1, 0, 1, false, true, KickRequest::Lob, true, true, OwnHalf},
        {"a computer player needs no shot commands", P::LobOrCross, 0, 200, 1, false, false, KickRequest::Cross, false},
        {"a computer player on the line", P::LobOrCross, 0, 200, 0, false, false, KickRequest::Lob, false},
        {"a computer player with a one-two called", P::LobOrCross, 0, 200, 1, true, false, KickRequest::Lob, false},
        {"outside open play", P::LobOrCross, 0, 200, 1, false, true, KickRequest::Lob, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        ball.holder = nullptr;
        MatchPlayer& p = human(c.team);
        slot().options.assign(SlotOption::ShotCommands, c.shotCommands);
        p.playerflags.set(PlayerFlag::Interruptible);
        const int32_t ahead = pitch.penaltyline - std::abs(c.x) / 2 + c.zBeyondLine;
        const int32_t z = c.where == OwnHalf ? -ahead : ahead;
        p.mover.pos = Vec3(c.x, 0, c.team == 0 ? z : -z);
        p.mover.toBall.length = 400;
        matchteams[c.team].caller = c.callerSet ? &player(c.team, 8) : nullptr;
        if (!c.open) enginestate.playstate = PlayState::FreeKick;
        if (!c.human) p.controlSlot = nullptr;
        EXPECT_EQ(PCMD_incrossingrange(p), c.kick == KickRequest::Cross || c.kick == KickRequest::ThroughCross);
        if (c.human && c.open) {
            PCMD_send(slot(), c.order);
            EXPECT_EQ(p.trickword, static_cast<int32_t>(c.kick));
        }
        release();
        exitmatchengine();
    }
}

// A ball in the air is met by the side's player nearest to where it goes (or drops through 85), who takes the human
// control if he is another; a player in the middle of a move does nothing, or keeps a first-time order for later.
TEST_F(PlayerCommands, MeetABallInTheAirWithThePlayerNearestToIt) {
    const struct {
        const char* name;
        PlayerCommand order;
        bool mateNearer;
        bool nearestLocked;
        int32_t z;
        int32_t launchcount;
        int32_t kick;  // kNothing: no kick ordered
        ActionId action;
        bool queued;  // the order waits on the nearest player's slot
    } kCases[] = {
        {"a headed lob", P::HeadedLob, false, false, 0, 1, 12, ACT_AWAIT_HIGH_BALL, false},
        {"a headed pass", P::HeadedPass, false, false, 0, 1, 13, ACT_AWAIT_HIGH_BALL, false},
        {"a headed shot", P::HeadedShot, false, false, 0, 1, 14, ACT_AWAIT_HIGH_BALL, false},
        {"a headed lob by a team-mate nearer", P::HeadedLob, true, false, 0, 1, 12, ACT_AWAIT_HIGH_BALL, false},
        {"a headed lob, the nearest in a move", P::HeadedLob, false, true, 0, 1, kNothing, ACT_STAND, false},
        {"a volleyed lob", P::VolleyLob, false, false, 0, 1, 10, ACT_FIRST_TIME_KICK, false},
        {"a volleyed pass", P::VolleyPass, false, false, 0, 1, 9, ACT_FIRST_TIME_KICK, false},
        {"a volleyed pass by a team-mate nearer", P::VolleyPass, true, false, 0, 1, 9, ACT_FIRST_TIME_KICK, false},
        {"a volley, the nearest in a move", P::VolleyLob, false, true, 0, 1, kNothing, ACT_STAND, true},
        {"a volleyed pass, the nearest in a move", P::VolleyPass, false, true, 0, 1, kNothing, ACT_STAND, true},
        // The attacking third begins 944 (a sixth of 5664) beyond halfway.
        {"a volleyed shot", P::VolleyShot, false, false, 943, 8, 11, ACT_FIRST_TIME_KICK, false},
        {"in the attacking third, every fourth ball, an overhead kick", P::VolleyShot, false, false, 944, 8, 17,
         ACT_AWAIT_HIGH_BALL, false},
        {"in the attacking third, other balls", P::VolleyShot, false, false, 944, 9, 11, ACT_FIRST_TIME_KICK, false},
        {"deep in the attacking third, the fourth ball", P::VolleyShot, false, false, 2000, 4, 17, ACT_AWAIT_HIGH_BALL,
         false},
        {"deep in the attacking third, the fifth ball", P::VolleyShot, false, false, 2000, 5, 11, ACT_FIRST_TIME_KICK,
         false},
        {"deep in the attacking third, the sixth ball", P::VolleyShot, false, false, 2000, 6, 11, ACT_FIRST_TIME_KICK,
         false},
        {"deep in the attacking third, the seventh ball", P::VolleyShot, false, false, 2000, 7, 11, ACT_FIRST_TIME_KICK,
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& p = human();
        MatchPlayer& mate = player(0, 8);
        ball.holder = nullptr;
        p.mover.pos = Vec3(300, 0, c.z);
        mate.mover.pos = Vec3(-900, 0, c.z - 400);
        MatchPlayer& nearest = c.mateNearer ? mate : p;
        ball.target = ball.lowdropposition = nearest.pos();
        ball.launchcount = c.launchcount;
        for (MatchPlayer* each : {&p, &mate}) {
            each->action = ACT_STAND;
            each->trickword = kNothing;
        }
        if (c.nearestLocked) nearest.anim.stateFlags |= kAnimLocked;
        PCMD_send(slot(), c.order);
        EXPECT_EQ(slot().player, &nearest);
        EXPECT_EQ(nearest.trickword, c.kick);
        EXPECT_EQ(nearest.action, c.action);
        if (c.action == ACT_FIRST_TIME_KICK) {
            EXPECT_EQ(static_cast<int32_t>(nearest.pendingstrike.reaimKick), c.kick) << "the kick is aimed again";
        }
        EXPECT_EQ(slot().queue.count, c.queued ? 1 : 0);
        if (c.queued) {
            EXPECT_EQ(slot().queue.codes[0], c.order);
        }
        release();
        exitmatchengine();
    }
}

}  // namespace
