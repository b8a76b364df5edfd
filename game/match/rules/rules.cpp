/*
 * Runs the rules once a tick: it watches the clock and the ball, moves the referee, then carries
 * the current restart phase one step further. Events go to the handler of the current mode, which
 * is chosen when a period starts. Phases wait in a ring whose read slot belongs to the running
 * phase, and a phase that ends hands over to the next slot until an empty one stops the chain.
 */
#include "game/match/rules/rules.h"

#include "game/match/ball/ball_state.h"
#include "game/match/rules/clock.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/rules_state.h"
#include "game/match/rules/shootout.h"

namespace {

void runPhase() {
    switch (rulesstate.phase) {
        case RestartPhase::None: return;
        case RestartPhase::TwoWhistles: return RESTART_twowhistles();
        case RestartPhase::ThreeWhistles: return RESTART_threewhistles();
        case RestartPhase::KickOff: return RESTART_kickoff();
        case RestartPhase::SetPiece: return RESTART_setpiece();
        case RestartPhase::Foul: return RESTART_foul();
        case RestartPhase::Offside: return RESTART_offside();
        case RestartPhase::Goal: return RESTART_goal();
        case RestartPhase::NextPenalty: return RESTART_nextpenalty();
        case RestartPhase::PeriodEnd: return RESTART_periodend();
        case RestartPhase::DrillSetUp: return RESTART_drillsetup();
        case RestartPhase::DrillEnd: return RESTART_drillend();
        case RestartPhase::PenaltyFlight: return RESTART_penaltyflight();
        case RestartPhase::RefereeWalk: return RESTART_refwalk();
        case RestartPhase::SilentRefereeWalk: return RESTART_refwalk2();
        case RestartPhase::NearMiss: return RESTART_nearmiss();
        case RestartPhase::Presentation: return RESTART_presentation();
    }
}

// Every phase starts with the referee free to look and to run, so one that forbids either need not
// restore it.
void beginPhase(RestartPhase phase) {
    rulesstate.phase = phase;
    rulesstate.refereeLook = rulesstate.refereeRun = true;
    setPhaseStep(0);
}

void RULES_reset() {
    RULES_clearphases();
    beginPhase(RestartPhase::None);
    rulesstate.cardEvent = MatchEvent::FoulWithoutCard;
    resetReferee();
}

// The order matters: training comes before a presentation, and both come before the kind of
// period.
RulesMode modeFor(PeriodKind kind) {
    if (inTraining()) return RulesMode::Training;
    if (matchsettings.singleMatchInContext) return RulesMode::Presentation;
    return kind == PeriodKind::ShootOut ? RulesMode::ShootOut : RulesMode::Match;
}

void checkBallOut() {
    // While a foul is being dealt with, a ball that rolls out must not start another restart.
    if (!RULES_isrestartphase5() && inOpenPlay() && ball.flags.has(BallFlag::OutOfPlay)) RULES_ballout();
}

void watchPlay() {
    switch (rulesstate.mode) {
        case RulesMode::Match:
            RULES_clock();
            checkBallOut();
            // Open play is tested again because the clock or the ball going out may have just
            // ended it.
            if (inOpenPlay()) RULES_refereespot(PlayState::InPlay);
            return;
        case RulesMode::Training: return RULES_trainingclock();
        case RulesMode::ShootOut: return checkBallOut();
        case RulesMode::Presentation: return;
    }
}

}  // namespace

void RULES_init() {
    foulrecord = {};
    initReferee();
    RULES_reset();
}

void RULES_startperiod(PeriodKind kind) {
    RULES_reset();
    rulesstate.mode = modeFor(kind);
    placeRefereeForPeriod();
}

// Play is watched before the phase runs, so a phase that starts there can take a step in the same
// tick. The step's time is added first, which means that its handler already sees this tick
// counted. The ball is carried last, after the referee and the phase have both moved on.
void RULES_tick() {
    enginestate.currentPlayer = nullptr;
    watchPlay();
    moveReferee();
    if (rulesstate.phase != RestartPhase::None) {
        rulesstate.stepTicks += matchclock.stepticks;
        runPhase();
    }
    carryBallWithReferee();
}

void RULES_event(RulesEvent event, int32_t team) {
    switch (rulesstate.mode) {
        case RulesMode::Match: return RULES_matchevent(event, team);
        case RulesMode::Training: return RULES_trainingevent(event, team);
        case RulesMode::ShootOut: return RULES_shootoutevent(event, team);
        case RulesMode::Presentation: return RULES_presentevent(event, team);
    }
}

bool RULES_isrestartphase5() {
    return rulesstate.phase == RestartPhase::Foul;
}

// Writing starts one slot ahead of reading, because slot 0 stands for the running phase. After two
// pushes the phases are in slots 1 and 2, and RULES_nextphase moves from 0 to 1 and starts the
// first.
void RULES_clearphases() {
    rulesstate.queue = {};
    rulesstate.queueRead = 0;
    rulesstate.queueWrite = 1;
}

void RULES_pushphase(RestartPhase phase) {
    const int32_t next = (rulesstate.queueWrite + 1) % kPhaseQueueLength;
    // Five slots hold three waiting phases after a clear. With reading at 0 and writing at 4, the
    // next slot would be 0 again, so a fourth push is dropped.
    if (next == rulesstate.queueRead) return;
    rulesstate.queue[rulesstate.queueWrite] = phase;
    rulesstate.queueWrite = next;
}

void RULES_nextphase(PhaseStart start) {
    int32_t& read = rulesstate.queueRead;
    // The slot is emptied as it is left, so reading on past the last pushed phase finds None and
    // the rules go idle.
    rulesstate.queue[read] = RestartPhase::None;
    if (read != rulesstate.queueWrite) read = (read + 1) % kPhaseQueueLength;
    beginPhase(rulesstate.queue[read]);
    // Runs the first step at once, without adding any time to it.
    if (start == PhaseStart::Now) runPhase();
}
