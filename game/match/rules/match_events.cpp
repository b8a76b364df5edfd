// What each rules event means in a match, in training and in the presentation.
#include "game/match/ball/ball_state.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/management.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/rules/clock.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/result.h"
#include "game/match/rules/rules_state.h"
#include "game/match/rules/scenario.h"

namespace {

// The phase, if any, shows what happened before the set piece is laid out.
void queueRestart(PlayState restart, RestartPhase first = RestartPhase::None) {
    enginestate.restartstate = restart;
    if (first != RestartPhase::None) RULES_pushphase(first);
    RULES_pushphase(RestartPhase::SetPiece);
}

void stopPlay() {
    matchclock.matchflags.set(MatchFlag::BallDead);
}

// For restarts whose whistle is due at once. Fouls and goals use stopPlay and queueRestart
// directly, so they sound no whistle here.
void whistleForRestart(PlayState restart, RestartPhase first = RestartPhase::None) {
    stopPlay();
    SFX_playsoon(SoundEffect::Whistle);
    queueRestart(restart, first);
}

// The kick-off is already the restart state when the ceremony's scene and play state begin.
// NotStarted stays up through it until enterOpenPlay clears it together with BallDead.
void openPeriod(int32_t team) {
    enginestate.restartstate = PlayState::KickOff;
    matchclock.matchflags.set(MatchFlag::NotStarted);
    SCN_start(PlayState::KickOffCeremony);
    ENG_setplaystate(PlayState::KickOffCeremony, team);
    EVT_raise(MatchEvent::PlayStops);
    queueRestart(PlayState::KickOff, RestartPhase::KickOff);
}

void clearSteering() {
    for (MatchTeam& team : matchteams) TEAM_clearsteering(team);
}

void resumePlay(int32_t team) {
    enterOpenPlay(team);
    clearSteering();
    EVT_raise(MatchEvent::PlayResumes);
}

// Neither stops play nor queues a restart: the match goes on with the ball in the keeper's hands.
void regroupForKeeper() {
    for (MatchTeam& team : matchteams) TEAM_setupplaystate(team);
}

// An own goal counts for the opponents of the player who made it, so one by team 0 is credited to
// team 1. Without an own goal the scorer must be set.
MatchTeam& creditedTeam() {
    return enginestate.ownGoalPlayer ? *enginestate.ownGoalPlayer->team->opponents : *enginestate.scorer->team;
}

// Reads the score as it stands after EVLOG_goal, so it must not be asked earlier. With a target of
// 3, a logged score of 3 ends the match; in a golden goal period any goal does.
bool goalEndsMatch(int32_t team) {
    return matchclock.periodkind == PeriodKind::GoldenGoal ||
           (matchclock.periodkind == PeriodKind::TargetScore && matchlog.score[team] >= matchsettings.targetscore);
}

void awardGoal() {
    // Needed for own goals too, because the log and the commentary take the player from here.
    const MatchPlayer& scorer = *enginestate.scorer;
    const bool ownGoal = enginestate.ownGoalPlayer != nullptr;
    // Both tests are needed: a team-mate who scores from the rebound is not the kicker, so his
    // goal is not logged as a penalty.
    const bool penalty = enginestate.previousplaystate == PlayState::Penalty && enginestate.penaltyKicker == &scorer;
    MatchTeam& credited = creditedTeam();
    stopPlay();
    // The team that conceded kicks off, so this replaces the team that came with the event.
    enginestate.playstateteam = credited.opponents->index;
    EVLOG_goal(scorer.team->index, scorer.number, ownGoal, penalty, loggedMatchSeconds());
    if (!ownGoal) TEAM_goalboost(credited);
    COMMENT_ongoal(SIDE_goalkeeper(*credited.opponents), &scorer);
    if (!ownGoal) ++credited.attributes().shotsOnTarget;
    enginestate.flags.clear(EngineFlag::AwaitingGoal);

    // The scorers win even when they are behind on the day, as they can be in the second leg of a tie.
    if (goalEndsMatch(credited.index)) return RULES_endmatch(credited.index);
    RULES_placeball(PlayState::KickOff);
    queueRestart(PlayState::KickOff, RestartPhase::Goal);
}

void awardFoul() {
    stopPlay();
    // The restart goes to the side that was fouled, whichever team the event named.
    enginestate.playstateteam = foulrecord.offender->team->opponents->index;
    queueRestart(foulrecord.penalty ? PlayState::Penalty : PlayState::FreeKick, RestartPhase::Foul);
}

// In open play a held ball rules offside out; outside it, only a free kick can bring one. The
// recorded offender is required because awardOffside reads his team.
bool offsideCounts() {
    const bool playable = inOpenPlay() ? !ball.isHeld() : enginestate.playstate == PlayState::FreeKick;
    return playable && ruleIsOn(kRuleOffside) && foulrecord.offender;
}

void awardOffside() {
    enginestate.playstateteam = foulrecord.offender->team->opponents->index;
    foulrecord.card = Card::None;  // a card of an earlier foul must not bring a whistle for this free kick
    EVLOG_offside();
    whistleForRestart(PlayState::FreeKick, RestartPhase::Offside);
}

// The result tells the caller when the queued phases begin. Period starts, fouls, offsides and the
// end of time begin in the same step, the others in the next.
PhaseStart decideMatchEvent(RulesEvent event, int32_t team) {
    switch (event) {
        case RulesEvent::KickOff: openPeriod(team); return PhaseStart::Now;
        case RulesEvent::Foul: awardFoul(); return PhaseStart::Now;
        case RulesEvent::Offside: awardOffside(); return PhaseStart::Now;
        case RulesEvent::TimeUp: queuePeriodEnd(); return PhaseStart::Now;
        case RulesEvent::ThrowIn: whistleForRestart(PlayState::ThrowIn); break;
        case RulesEvent::Corner:
            ++teamattributes[team].corners;
            whistleForRestart(PlayState::Corner);
            break;
        case RulesEvent::GoalKick: whistleForRestart(PlayState::GoalKick); break;
        case RulesEvent::NearMiss: whistleForRestart(PlayState::GoalKick, RestartPhase::NearMiss); break;
        case RulesEvent::KeeperHolds: regroupForKeeper(); break;
        case RulesEvent::Goal: awardGoal(); break;
        case RulesEvent::BallInPlay: resumePlay(team); break;
        // Without effect in a match; in training WrongHalf ends the attempt.
        case RulesEvent::KickMissed:
        case RulesEvent::WrongHalf: break;
    }
    return PhaseStart::InNextRulesStep;
}

// Corners and free kicks get a set-up phase before the set piece, open play and penalties go
// straight to it.
void startAttempt() {
    PHASE_outspot();
    switch (drillphase.drilltype) {
        case DrillType::Corner: return queueRestart(PlayState::Corner, RestartPhase::DrillSetUp);
        case DrillType::FreeKick: return queueRestart(PlayState::FreeKick, RestartPhase::DrillSetUp);
        case DrillType::OpenPlay: return queueRestart(PlayState::KickOff);
        case DrillType::Penalty: return queueRestart(PlayState::Penalty);
    }
}

void endAttempt(DrillResult result) {
    drillphase.result = result;
    // Makes RULES_trainingevent ignore further events, so the first result stands: a ball that
    // goes in and then triggers another event is still a goal.
    drillphase.kickoffpending = true;
    RULES_pushphase(RestartPhase::DrillEnd);
}

void decideTrainingEvent(RulesEvent event, int32_t team) {
    const bool penalties = drillphase.drilltype == DrillType::Penalty;
    switch (event) {
        case RulesEvent::KickOff: return startAttempt();
        case RulesEvent::ThrowIn:
        case RulesEvent::Corner:
        case RulesEvent::GoalKick:
        case RulesEvent::NearMiss:
            if (penalties) return endAttempt(DrillResult::PenaltyMissed);
            // Only a restart for team 0 counts as cleared; one for the other team ends the attempt
            // without a result.
            return endAttempt(team == 0 ? DrillResult::Cleared : DrillResult::None);
        // Passes the result already recorded, so ending the attempt this way does not change it.
        case RulesEvent::WrongHalf: return endAttempt(drillphase.result);
        case RulesEvent::KeeperHolds: return penalties ? endAttempt(DrillResult::PenaltyMissed) : regroupForKeeper();
        case RulesEvent::Goal:
            drillphase.goalScored = true;
            // Goes by the credited team, so an own goal by team 1 is a success for team 0.
            return endAttempt(creditedTeam().index == 0 ? DrillResult::Scored : DrillResult::Conceded);
        case RulesEvent::TimeUp: return endAttempt(DrillResult::TimeUp);
        case RulesEvent::BallInPlay:
            resumePlay(team);
            if (penalties) RULES_pushphase(RestartPhase::PenaltyFlight);
            return;
        default: return;
    }
}

}  // namespace

void enterOpenPlay(int32_t team) {
    // Takers point the focus at themselves during a restart; this gives it back to the ball.
    enginestate.focus = &ball.position;
    enginestate.flags.clear(EngineFlag::KeepDistance);
    matchclock.matchflags.clear(MatchFlag::BallDead, MatchFlag::NotStarted);
    ball.flags.clear(BallFlag::OutOfPlay);
    ENG_setplaystate(PlayState::InPlay, team);
}

void queuePeriodEnd() {
    stopPlay();
    enginestate.restartstate = PlayState::Whistle;
    // Holds the players, as playersAreHeld reads this flag.
    enginestate.flags.set(EngineFlag::SequenceRunning);
    // Whistle phases are pushed before the period's end so that they run first. With any other
    // kind of whistle only the end itself is queued.
    if (enginestate.whistleKind == WhistleKind::TwoBlasts) RULES_pushphase(RestartPhase::TwoWhistles);
    if (enginestate.whistleKind == WhistleKind::ThreeBlasts) RULES_pushphase(RestartPhase::ThreeWhistles);
    RULES_pushphase(RestartPhase::PeriodEnd);
    clearSteering();
}

void RULES_matchevent(RulesEvent event, int32_t team) {
    // An offence that is not given, or whose rule is off, must leave a queued set piece as it is.
    if (event == RulesEvent::Foul && !RULES_judgefoul()) return;
    if (event == RulesEvent::Offside && !offsideCounts()) return;

    // The old queue has to go before the event is decided, since deciding it pushes the new
    // phases. The team is set first as well, because goals, fouls and offsides overwrite it.
    RULES_clearphases();
    enginestate.playstateteam = team;
    const PhaseStart start = decideMatchEvent(event, team);
    // Runs after the decision, so a goal has been logged by the time the styles are worked out.
    for (MatchTeam& each : matchteams) TEAM_scorestyle(each);
    RULES_nextphase(start);
}

void RULES_trainingevent(RulesEvent event, int32_t team) {
    if (drillphase.kickoffpending || event == RulesEvent::Foul || event == RulesEvent::Offside) return;
    RULES_clearphases();
    enginestate.playstateteam = team;
    decideTrainingEvent(event, team);
    RULES_nextphase(PhaseStart::InNextRulesStep);
}

void RULES_presentevent(RulesEvent event, int32_t team) {
    RULES_clearphases();
    enginestate.playstateteam = team;
    // Other events have nothing to queue here and only move on from the phase that was cleared.
    if (event != RulesEvent::KickOff) return RULES_nextphase(PhaseStart::InNextRulesStep);
    // The presentation has no set piece: like the end of a period it only sends the referee to the tunnel.
    enginestate.restartstate = PlayState::PeriodOver;
    ENG_setplaystate(PlayState::Presentation, team);
    SCN_start(PlayState::Presentation);
    RULES_pushphase(RestartPhase::Presentation);
    RULES_nextphase(PhaseStart::Now);
}
