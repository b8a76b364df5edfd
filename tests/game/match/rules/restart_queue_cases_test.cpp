// The referee's queue of restart phases, and the stoppages that he gives or refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/match/engine/event_log.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/rules/rules_fixture.h"
#include "tests/game/match/rules/sound_effects.h"

namespace {

using Phase = RestartPhase;

// Each row pushes a list of phases and then asks for the next one once per entry of run. The final
// None in a row does two jobs: it shows that a call on an exhausted queue gives no phase, and, in
// the rows that push four, that the last one was dropped instead of overwriting one already
// waiting.
const struct {
    const char* name;
    // The running phase has already been taken from the queue, so it does not use up one of the
    // three places. With Goal running, SetPiece, Offside and NearMiss still fit, and DrillEnd is
    // the one refused.
    bool startOneFirst;  // one phase runs already when the others are pushed
    std::vector<Phase> pushed;
    std::vector<Phase> run;  // one a call of the next phase, from the first
} kQueueCases[] = {
    {"four pushed onto an empty queue keep the first three",
     false,
     {Phase::KickOff, Phase::SetPiece, Phase::Foul, Phase::Goal},
     {Phase::KickOff, Phase::SetPiece, Phase::Foul, Phase::None}},
    {"two pushed run in the order pushed, then nothing",
     false,
     {Phase::Offside, Phase::SetPiece},
     {Phase::Offside, Phase::SetPiece, Phase::None, Phase::None}},
    {"nothing pushed runs nothing", false, {}, {Phase::None, Phase::None}},
    {"three wait behind a running phase, a fourth is dropped",
     true,
     {Phase::SetPiece, Phase::Offside, Phase::NearMiss, Phase::DrillEnd},
     {Phase::SetPiece, Phase::Offside, Phase::NearMiss, Phase::None}},
};

TEST(RestartQueue, RunsWhatWasPushedInOrderAndDropsWhatDoesNotFit) {
    for (const auto& c : kQueueCases) {
        SCOPED_TRACE(c.name);
        // These queue tests use no fixture, and rulesstate is a global that keeps what an earlier
        // test or row left in it, so it is reset by hand before the queue is emptied.
        rulesstate = {};
        RULES_clearphases();
        if (c.startOneFirst) {
            RULES_pushphase(Phase::Goal);
            RULES_nextphase(PhaseStart::InNextRulesStep);
            ASSERT_EQ(rulesstate.phase, Phase::Goal);
        }
        for (Phase phase : c.pushed) RULES_pushphase(phase);
        for (size_t i = 0; i < c.run.size(); ++i) {
            SCOPED_TRACE(i);
            RULES_nextphase(PhaseStart::InNextRulesStep);
            EXPECT_EQ(rulesstate.phase, c.run[i]);
        }
    }
}

// Clearing concerns the queue alone. The phase taken from it lives in rulesstate.phase with its
// own step and tick count, so a stoppage under way carries on while whatever was due after it is
// lost.
TEST(RestartQueue, EmptyingItLeavesTheRunningPhaseAlone) {
    rulesstate = {};
    RULES_clearphases();
    EXPECT_EQ(rulesstate.queueRead, 0);
    EXPECT_EQ(rulesstate.queueWrite, 1);
    RULES_pushphase(Phase::Offside);
    RULES_pushphase(Phase::SetPiece);
    RULES_nextphase(PhaseStart::InNextRulesStep);
    // Values that a freshly started phase would not have, so a clear that also restarted the
    // running phase would show up as step 0 and 0 ticks.
    rulesstate.step = 3;
    rulesstate.stepTicks = 40;

    RULES_clearphases();
    EXPECT_EQ(rulesstate.phase, Phase::Offside);
    EXPECT_EQ(rulesstate.step, 3);
    EXPECT_EQ(rulesstate.stepTicks, 40);
    EXPECT_EQ(rulesstate.queueRead, 0);
    // A write index one ahead of the read index is the empty state, not two equal indices: the
    // read slot belongs to the phase already taken, and the first push goes into the slot after
    // it.
    EXPECT_EQ(rulesstate.queueWrite, 1);
    for (Phase slot : rulesstate.queue) EXPECT_EQ(slot, Phase::None);
    // The set piece behind it was forgotten.
    RULES_nextphase(PhaseStart::InNextRulesStep);
    EXPECT_EQ(rulesstate.phase, Phase::None);
}

TEST(RestartQueue, ANewPhaseStartsAtItsFirstStepWithTheRefereeFree) {
    rulesstate = {};
    RULES_clearphases();
    RULES_pushphase(Phase::SetPiece);
    // The leftovers are set after the push and before RULES_nextphase, so it is the taking of a
    // phase that must reset them. A reset done in the push would leave step 6 and 77 ticks here,
    // and the set piece would begin in the middle of its sequence.
    rulesstate.step = 6;
    rulesstate.stepTicks = 77;
    rulesstate.refereeLook = false;
    rulesstate.refereeRun = false;
    RULES_nextphase(PhaseStart::InNextRulesStep);
    EXPECT_EQ(rulesstate.phase, Phase::SetPiece);
    EXPECT_EQ(rulesstate.step, 0);
    EXPECT_EQ(rulesstate.stepTicks, 0);
    EXPECT_TRUE(rulesstate.refereeLook);
    EXPECT_TRUE(rulesstate.refereeRun);
}

// Tests of what an event does to the match at once: the restart it chooses, the team that takes
// it, the phases it queues and the flags and counts it changes. Most of them raise the event by
// hand and look at the globals before any further tick has run.
class RefereeCalls : public RulesTest {
protected:
    // Counts only the long whistles whose second field is true, the ones requested to sound a
    // little later. A whistle blown at once carries false and is not counted, nor are short
    // whistles.
    static int whistlesSoon() {
        return static_cast<int>(
            std::count(playedsounds.begin(), playedsounds.end(), PlayedSound{SoundEffect::Whistle, true}));
    }

    // The offence is reported first and the event raised second. The event names the side that
    // gets the free kick, not the offender's: for a player of team 1 it carries 0, while the
    // offside itself is counted for team 1.
    static void flagOffside(MatchPlayer& offender) {
        RULES_reportfoul(FoulKind::Offside, &offender, nullptr, offender.pos(), false);
        RULES_event(RulesEvent::Offside, offender.team->opponents->index);
    }
};

// Offside is given only in open play with the ball not in a keeper's hands, or at a free kick being set up.
TEST_F(RefereeCalls, GiveOffsideOnlyWhereTheRuleAllowsIt) {
    const struct {
        const char* name;
        PlayState playstate;
        // A held ball rules out an offside only in open play. At a free kick being set up the same
        // flag changes nothing, as the fourth row shows.
        bool ballInHands;
        bool ruleOn;
        bool given;
    } kCases[] = {
        {"in open play", PlayState::InPlay, false, true, true},
        {"in open play with the ball in a keeper's hands", PlayState::InPlay, true, true, false},
        {"at a free kick being set up", PlayState::FreeKick, false, true, true},
        {"at a free kick with the ball in hands", PlayState::FreeKick, true, true, true},
        {"at a throw-in", PlayState::ThrowIn, false, true, false},
        {"at a corner", PlayState::Corner, false, true, false},
        {"with the offside rule off", PlayState::InPlay, false, false, false},
        {"at a free kick being set up with the offside rule off", PlayState::FreeKick, false, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        if (!c.ruleOn) matchsettings.rulebits &= ~kRuleOffside;
        enginestate.playstate = c.playstate;
        ball.flags.assign(BallFlag::Held, c.ballInHands);
        playedsounds.clear();
        // A phase runs already: an offside that is ignored leaves it running, one that is judged ends it. With the rule
        // off it is ignored too, rather than ending the running phase: ending a set piece half laid out leaves the
        // players held by its sequence, and the free kick is never taken.
        RULES_clearphases();
        // NearMiss serves as a marker. A judged offside leaves Phase::Offside running, so finding
        // NearMiss afterwards proves that the call was ignored and the sequence under way was not
        // disturbed.
        RULES_pushphase(Phase::NearMiss);
        RULES_nextphase(PhaseStart::InNextRulesStep);
        // The tally is compared with its value just before the call, so the check does not depend
        // on the count starting at zero.
        const int32_t offsides = teamattributes[1].offsides;
        flagOffside(player(1, 9));
        EXPECT_EQ(teamattributes[1].offsides, offsides + (c.given ? 1 : 0));
        if (c.given) {
            EXPECT_EQ(rulesstate.phase, Phase::Offside);
            EXPECT_EQ(enginestate.restartstate, PlayState::FreeKick);
            EXPECT_EQ(enginestate.playstateteam, 0);
            EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::BallDead));
            EXPECT_EQ(whistlesSoon(), 1);
        } else {
            EXPECT_EQ(rulesstate.phase, Phase::NearMiss);
            EXPECT_EQ(enginestate.playstate, c.playstate);
            EXPECT_EQ(whistlesSoon(), 0);
        }
        // The rows with the rule off clear a bit in the global matchsettings, so the plain
        // settings are put back before something else runs with them.
        matchsettings = plainMatchSettings();
        exitmatchengine();
    }
}

// A ball over a line is whistled a little later; a corner is counted for the side that takes it.
TEST_F(RefereeCalls, WhistleABallOutALittleLaterAndSetThePieceUp) {
    const auto sides = homeSetPieces();
    const struct {
        int index;  // of the home team's set pieces
        PlayState restart;
    } kCases[] = {{0, PlayState::ThrowIn}, {1, PlayState::Corner}, {2, PlayState::GoalKick}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(sides[c.index].name);
        startOpenPlay();
        const uint32_t corners = matchteams[0].attributes().corners;
        playedsounds.clear();
        sides[c.index].stopPlay();
        EXPECT_EQ(enginestate.restartstate, c.restart);
        EXPECT_EQ(enginestate.playstateteam, 0);
        EXPECT_EQ(rulesstate.phase, Phase::SetPiece);
        EXPECT_EQ(whistlesSoon(), 1);
        // The delayed whistle must be the only sound. This catches a second whistle blown at once,
        // which whistlesSoon would not count.
        EXPECT_EQ(playedsounds.size(), 1u);
        EXPECT_EQ(matchteams[0].attributes().corners, corners + (c.restart == PlayState::Corner ? 1u : 0u));
        exitmatchengine();
    }
}

// A foul that the referee does not see stops nothing: play goes on, and so does a phase that was running.
TEST_F(RefereeCalls, LetPlayOnAfterAFoulThatTheRefereeMissed) {
    startOpenPlay();
    RULES_clearphases();
    RULES_pushphase(Phase::Offside);
    RULES_nextphase(PhaseStart::InNextRulesStep);
    // A step other than 0 tells a phase that was left alone from one that was started again, since
    // RULES_nextphase sets the step back to 0.
    rulesstate.step = 1;
    foul(player(1, 3), FoulKind::Unseen, {300, 0, 1700});
    EXPECT_EQ(enginestate.playstate, PlayState::InPlay);
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::BallDead));
    EXPECT_EQ(rulesstate.phase, Phase::Offside);
    EXPECT_EQ(rulesstate.step, 1);
}

// The phases that wait behind the running one.
std::vector<Phase> waitingPhases() {
    std::vector<Phase> waiting;
    // queueRead stands on the running phase, so the walk begins one slot later and ends before
    // queueWrite, the next free slot, wrapping at the end of the array. With read 1 and write 3 it
    // returns the phase in slot 2; with read 0 and write 1, as after a clear, it returns nothing.
    for (int32_t at = (rulesstate.queueRead + 1) % kPhaseQueueLength; at != rulesstate.queueWrite;
         at = (at + 1) % kPhaseQueueLength) {
        waiting.push_back(rulesstate.queue[at]);
    }
    return waiting;
}

// What each stoppage of a match sets up: the restart, its team, and the phases that carry it through.
TEST_F(RefereeCalls, QueueThePhasesOfEachStoppage) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything. They
        // reach the match through globals and static helpers, and run only after startOpenPlay has
        // set the row's match up.
        void (*stop)();
        // For a foul the place decides the restart. The same offender of team 1 gives away a free
        // kick at z 1700 and a penalty at z 2400; for a home offender the area lies at the other
        // end, at z -2400.
        PlayState restart;
        int team;
        Phase running;
        std::vector<Phase> waiting;
        // Only whistles requested by the event itself count here. The foul rows expect 0 because
        // the foul phase blows its own whistle some ticks later, and the time-up rows because
        // their blasts belong to the whistle phases.
        int whistlesLater;
    } kCases[] = {
        {"a throw-in", [] { RULES_event(RulesEvent::ThrowIn, 1); }, PlayState::ThrowIn, 1, Phase::SetPiece, {}, 1},
        {"a goal kick after a near miss",
         [] { RULES_event(RulesEvent::NearMiss, 1); },
         PlayState::GoalKick,
         1,
         Phase::NearMiss,
         {Phase::SetPiece},
         1},
        {"a kick-off",
         [] { RULES_event(RulesEvent::KickOff, 1); },
         PlayState::KickOff,
         1,
         Phase::KickOff,
         {Phase::SetPiece},
         0},
        {"time up with two blasts",
         [] {
             // This has to be set before the event, which picks the phase from it: TwoBlasts leads
             // to TwoWhistles, ThreeBlasts to ThreeWhistles, and PeriodEnd waits behind either.
             enginestate.whistleKind = WhistleKind::TwoBlasts;
             RULES_event(RulesEvent::TimeUp, 0);
         },
         PlayState::Whistle,
         0,
         Phase::TwoWhistles,
         {Phase::PeriodEnd},
         0},
        {"time up with three blasts",
         [] {
             enginestate.whistleKind = WhistleKind::ThreeBlasts;
             RULES_event(RulesEvent::TimeUp, 0);
         },
         PlayState::Whistle,
         0,
         Phase::ThreeWhistles,
         {Phase::PeriodEnd},
         0},
        {"a foul outside the area",
         [] { foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 1700)); },
         PlayState::FreeKick,
         0,
         Phase::Foul,
         {Phase::SetPiece},
         0},
        {"a foul in the offender's area",
         [] { foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 2400)); },
         PlayState::Penalty,
         0,
         Phase::Foul,
         {Phase::SetPiece},
         0},
        {"a home foul in the home area",
         [] { foul(player(0, 3), FoulKind::Plain, Vec3(-300, 0, -2400)); },
         PlayState::Penalty,
         1,
         Phase::Foul,
         {Phase::SetPiece},
         0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        playedsounds.clear();
        c.stop();
        EXPECT_EQ(enginestate.restartstate, c.restart);
        EXPECT_EQ(enginestate.playstateteam, c.team);
        EXPECT_EQ(rulesstate.phase, c.running);
        EXPECT_EQ(waitingPhases(), c.waiting);
        EXPECT_EQ(whistlesSoon(), c.whistlesLater);
        // A kick-off is the exception among the stoppages: it marks the match as not started
        // instead of marking the ball dead, and the other rows must show exactly the reverse.
        const bool kickOff = c.restart == PlayState::KickOff;
        EXPECT_EQ(matchclock.matchflags.has(MatchFlag::BallDead), !kickOff);
        EXPECT_EQ(matchclock.matchflags.has(MatchFlag::NotStarted), kickOff);
        if (kickOff) {
            // The ceremony is the current state while restartstate already names the kick-off that
            // follows it, so the two fields differ here.
            EXPECT_EQ(enginestate.playstate, PlayState::KickOffCeremony);
        }
        exitmatchengine();
    }
}

// The event ends the running phase without queueing another, so the near miss gives way to no
// phase at all, and the ball stays alive.
TEST_F(RefereeCalls, LetAKeeperHoldTheBallWithoutStoppingPlay) {
    startOpenPlay();
    RULES_clearphases();
    RULES_pushphase(Phase::NearMiss);
    RULES_nextphase(PhaseStart::InNextRulesStep);
    RULES_event(RulesEvent::KeeperHolds, 1);
    EXPECT_EQ(rulesstate.phase, Phase::None);
    EXPECT_EQ(enginestate.playstate, PlayState::InPlay);
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::BallDead));
}

TEST_F(RefereeCalls, PutTheBallBackInPlayForTheTeamThatTookTheRestart) {
    startOpenPlay();
    RULES_event(RulesEvent::ThrowIn, 1);
    // A throw-in sets BallDead but not NotStarted, so this flag is set by hand, as is OutOfPlay
    // below. Otherwise the checks that BallInPlay clears them could pass without it doing
    // anything.
    matchclock.matchflags.set(MatchFlag::NotStarted);
    ball.flags.set(BallFlag::OutOfPlay);
    RULES_event(RulesEvent::BallInPlay, 1);
    EXPECT_EQ(enginestate.playstate, PlayState::InPlay);
    EXPECT_EQ(enginestate.playstateteam, 1);
    EXPECT_EQ(rulesstate.phase, Phase::None);
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::BallDead));
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::NotStarted));
    EXPECT_FALSE(ball.flags.has(BallFlag::OutOfPlay));
    // The addresses are compared: the focus must point at the ball's own position, so that it
    // follows the ball as it moves.
    EXPECT_EQ(enginestate.focus, &ball.position);
}

// Training comes before a shoot-out, which comes before an ordinary period.
TEST_F(RefereeCalls, ChooseTheRulesOfEachPeriod) {
    const struct {
        const char* name;
        GameType game;
        PeriodKind period;
        RulesMode mode;
    } kCases[] = {
        {"a first half", GameType::Friendly, PeriodKind::FirstHalf, RulesMode::Match},
        {"golden-goal extra time", GameType::Friendly, PeriodKind::GoldenGoal, RulesMode::Match},
        {"a match's shoot-out", GameType::Friendly, PeriodKind::ShootOut, RulesMode::ShootOut},
        {"training", GameType::Training, PeriodKind::FirstHalf, RulesMode::Training},
        {"training in a shoot-out period", GameType::Training, PeriodKind::ShootOut, RulesMode::Training},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        // The game type is set after loading and before RULES_startperiod, which chooses the mode
        // from it and the period together. Training wins even when the period is a shoot-out.
        matchsettings.gametype = c.game;
        // Leftovers of an earlier period, which starting a new one must clear.
        rulesstate.step = 4;
        rulesstate.refereeLook = false;
        RULES_startperiod(c.period);
        EXPECT_EQ(rulesstate.mode, c.mode);
        EXPECT_EQ(rulesstate.phase, Phase::None);
        EXPECT_EQ(rulesstate.step, 0);
        EXPECT_TRUE(rulesstate.refereeLook);
        if (c.mode == RulesMode::Training) {
            EXPECT_EQ(RULES_refereeposition(), Vec3(10000, 0, 10000));  // far off the pitch
        }
        matchsettings = plainMatchSettings();
        exitmatchengine();
    }
}

// The side that conceded kicks off, whoever put the ball in; only a goal that is no own goal counts as a shot on
// target for the scorer's side.
TEST_F(RefereeCalls, GiveTheKickOffToTheSideThatConceded) {
    const struct {
        const char* name;
        int scorerTeam;
        bool ownGoal;
        // The side the goal counts for, which is what the event is given. The kick-off goes to the
        // other one: a home own goal is credited to 1, so team 0 kicks off although its own player
        // scored.
        int credited;
        int kickOff;
    } kCases[] = {
        {"a home goal", 0, false, 0, 1},
        {"an away goal", 1, false, 1, 0},
        {"a home own goal", 0, true, 1, 0},
        {"an away own goal", 1, true, 0, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& scorer = player(c.scorerTeam, 9);
        enginestate.scorer = &scorer;
        // Null marks an ordinary goal. Both pointers are in place before the event, which has to
        // tell an own goal from a shot when it updates the counts.
        enginestate.ownGoalPlayer = c.ownGoal ? &scorer : nullptr;
        const uint32_t home = teamattributes[0].shotsOnTarget;
        const uint32_t away = teamattributes[1].shotsOnTarget;
        RULES_event(RulesEvent::Goal, c.credited);
        EXPECT_EQ(enginestate.playstateteam, c.kickOff);
        EXPECT_EQ(enginestate.restartstate, PlayState::KickOff);
        EXPECT_EQ(rulesstate.phase, Phase::Goal);
        EXPECT_EQ(waitingPhases(), std::vector<Phase>{Phase::SetPiece});
        // The shot belongs to the scorer's team and not to the credited one. A home own goal is
        // credited to team 1 but must leave both counts as they were.
        const bool homeShot = !c.ownGoal && c.scorerTeam == 0;
        const bool awayShot = !c.ownGoal && c.scorerTeam == 1;
        EXPECT_EQ(teamattributes[0].shotsOnTarget, home + (homeShot ? 1u : 0u));
        EXPECT_EQ(teamattributes[1].shotsOnTarget, away + (awayShot ? 1u : 0u));
        exitmatchengine();
    }
}

// The referee looks at a ball over the line only in open play, and not while he deals with a foul.
TEST_F(RefereeCalls, JudgeABallOutOnlyInOpenPlay) {
    const struct {
        const char* name;
        Phase running;
        PlayState playstate;
        bool flagged;
        bool throwIn;
    } kCases[] = {
        {"in open play", Phase::None, PlayState::InPlay, true, true},
        {"while a foul is dealt with", Phase::Foul, PlayState::InPlay, true, false},
        {"while the referee walks to an offside", Phase::Offside, PlayState::InPlay, true, true},
        {"at a corner being set up", Phase::None, PlayState::Corner, true, false},
        {"not flagged out of play", Phase::None, PlayState::InPlay, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        RULES_clearphases();
        // Rows without a running phase push None, which leaves the current phase at None, so the
        // same three calls serve the whole table.
        RULES_pushphase(c.running);
        RULES_nextphase(PhaseStart::InNextRulesStep);
        enginestate.playstate = c.playstate;
        // A marker that is not a throw-in, so a ThrowIn found after the tick must have been
        // decided by that tick.
        enginestate.restartstate = PlayState::KickOff;
        touch(player(1, 3));
        ball.position = ball.outposition = Vec3(2050, 0, 700);
        // The flag, not the position, makes the referee look. The last row puts the ball in the
        // same place beyond the touchline without the flag, and no throw-in follows.
        ball.flags.assign(BallFlag::OutOfPlay, c.flagged);
        RULES_tick();
        // In the refused rows this only demands that no throw-in was given. The offside row does
        // give one: the set piece replaces the referee's walk, whereas a foul being dealt with
        // holds the decision off.
        EXPECT_EQ(enginestate.restartstate == PlayState::ThrowIn, c.throwIn);
        if (c.throwIn) {
            EXPECT_EQ(rulesstate.phase, Phase::SetPiece);
        }
        exitmatchengine();
    }
}

}  // namespace
