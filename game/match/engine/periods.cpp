// The schedule of a match's periods, and the start of each.

#include <array>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/control/formations.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/management.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/host.h"
#include "game/match/rules/rules.h"

namespace {

// The fields run kind, length in seconds, the side of team 0 and the team that kicks off. A length
// of 0 also makes startClock work out a fatigue interval of 0.
constexpr PeriodRecord kShootOut = {PeriodKind::ShootOut, 0, 0, 1};
constexpr PeriodRecord kDrill = {PeriodKind::FirstHalf, 3000, 0, 0};

constexpr int32_t kNoStoppageCountdown = 9999;
constexpr int32_t kShortestStoppageCountdown = 10;
constexpr uint32_t kMinutesInHalf = 45;
constexpr uint32_t kMinutesBetweenTiring = 5;

std::array<PeriodRecord, kPeriodCount> schedule;
// Cleared at engine start but not at a match reset, so a schedule set before the reset survives
// it.
const MatchStateGuard scheduleGuard{schedule};

int32_t halfSeconds() {
    return static_cast<int32_t>(matchsettings.halflength) * 60;
}

int32_t tossForKickOff() {
    return (matchrandom() & 1) == 0 ? 1 : 0;
}

// The other end, and the other team to kick off.
PeriodRecord turnedRound(const PeriodRecord& period) {
    return {period.kind, period.length, 1 - period.side, 1 - period.kickoff};
}

// Fills two places, so index + 1 must lie within the table. Ends and kick-off are copied from
// period 0, which must be set first. Each part lasts a third of a half: a 5-minute half of 300
// seconds gives 100.
void scheduleExtraTime(uint32_t index, PeriodKind kind) {
    schedule[index] = {kind, halfSeconds() / 3, schedule[0].side, schedule[0].kickoff};
    schedule[index + 1] = turnedRound(schedule[index]);
}

void scheduleWholeMatch(PeriodKind extraTime) {
    schedule[0] = {PeriodKind::FirstHalf, halfSeconds(), 0, tossForKickOff()};
    schedule[1] = turnedRound(schedule[0]);
    // turnedRound copies the kind as well, so the second half has to be given its own.
    schedule[1].kind = PeriodKind::SecondHalf;
    scheduleExtraTime(2, extraTime);
    schedule[kShootOutPeriod] = kShootOut;
}

void startClock(uint32_t index) {
    const PeriodRecord& period = schedule[index];
    const MatchClock before = matchclock;
    // matchseconds moves on by whatever periodseconds left of the old periodlength: 280 with a
    // length of 300 and 280 played becomes 300. Fields not named here go back to their defaults.
    matchclock = {.periodlength = static_cast<uint32_t>(period.length),
                  .matchseconds = before.matchseconds + before.periodlength - before.periodseconds,
                  .ticks = before.ticks,
                  .eventclock = before.eventclock,
                  .eventfraction = before.eventfraction,
                  .mentalityticks = before.mentalityticks,
                  .lastsubcheck = before.lastsubcheck,
                  .periodkind = period.kind,
                  .periodindex = index,
                  .matchflags = before.matchflags};
    // A ninth of the period now starting, so it must follow the new periodlength. Dividing before
    // multiplying rounds down to a multiple of 5.
    matchclock.fatigueinterval = matchclock.periodlength * kTicksPerSecond / kMinutesInHalf * kMinutesBetweenTiring;
    // This has to come before the set below, which it would otherwise undo.
    matchclock.matchflags.keepOnly(MatchFlag::Retained, MatchFlag::MatchOver);
    matchclock.matchflags.set(MatchFlag::BallDead, MatchFlag::NotStarted);
    // With the rule on, the countdown is from 10 to 25. With it off, no random number is drawn.
    matchclock.stoppagecountdown =
        ruleIsOn(kRuleRandomStoppage) ? kShortestStoppageCountdown + (matchrandom() & 15) : kNoStoppageCountdown;
}

// Runs after startClock, whose periodindex it reads, and after ENG_resetperiodstate, whose KickOff
// state a shoot-out replaces.
void startTeams(const PeriodRecord& period) {
    // In a shoot-out both teams use the one goal.
    if (inShootOut()) enginestate.playstate = enginestate.restartstate = PlayState::ShootOutKick;
    matchteams[0].side = period.side;
    matchteams[1].side = inShootOut() ? period.side : 1 - period.side;
    // Both sides are set by now, so the start of either team can rely on the other's.
    for (MatchTeam& team : matchteams) TEAM_periodstart(team, team.side);
    // The first period has nothing to refresh from.
    if (matchclock.periodindex > 0) {
        for (const MatchTeam& team : matchteams) ATTR_periodrefresh(team.index);
    }
    for (MatchTeam& team : matchteams) TEAM_setailevels(team);
}

void forgetPlayersOfNote() {
    EngineState& state = enginestate;
    state.ownGoalPlayer = state.scorer = state.lastRestartKicker = nullptr;
    state.scorcher = false;
    state.stickOwner = state.sticktarget = state.lastplayer = nullptr;
    AIM_reset();
    setpieceaim.aimtaker = setpieceaim.aimreceiver = state.controlledReceiver = nullptr;
    state.mayAim = false;
}

}  // namespace

// An index that doesn't fit is ignored without a word. The two kinds that lay out a whole match
// don't use it at all.
void setperiodschedule(uint32_t index, ScheduleKind kind) {
    const bool fits = index < kPeriodCount;
    switch (kind) {
        case ScheduleKind::ShootOut:
            if (fits) schedule[index] = kShootOut;
            break;
        case ScheduleKind::ExtraTime:
            // Extra time takes two places, so the last index is refused here though the other
            // kinds accept it.
            if (index < kPeriodCount - 1) scheduleExtraTime(index, PeriodKind::GoldenGoal);
            break;
        case ScheduleKind::Drill:
            if (fits) schedule[index] = kDrill;
            break;
        case ScheduleKind::TargetScore:
            if (fits) schedule[index] = {PeriodKind::TargetScore, halfSeconds(), 0, tossForKickOff()};
            break;
        case ScheduleKind::GoldenGoalMatch: scheduleWholeMatch(PeriodKind::GoldenGoal); break;
        default: scheduleWholeMatch(PeriodKind::SecondHalf); break;
    }
}

// Throws std::out_of_range for a bad index, where startmatchperiod returns false. The reference is
// into the table, so a later change of schedule shows through it.
const PeriodRecord& ENG_period(uint32_t index) {
    return schedule.at(index);
}

// A bad index returns false before anything has been touched. Otherwise the general reset comes
// first, since the clock, the teams, the ball and the rules then build on it.
bool startmatchperiod(uint32_t index) {
    if (index >= kPeriodCount) return false;
    const PeriodRecord& period = schedule[index];
    FORM_resetcache();
    ENG_resetperiodstate();
    enginestate.flags.clear(EngineFlag::PeriodMark, EngineFlag::HurryToPositions, EngineFlag::SkipAllowed,
                            EngineFlag::CardShown, EngineFlag::TrickSucceeded);
    startClock(index);
    startTeams(period);

    enginestate.currentPlayer = nullptr;
    enginestate.deflectionLockout = enginestate.blockCheckTime = 0;
    BALL_periodstart();
    RULES_startperiod(period.kind);
    RULES_event(RulesEvent::KickOff, period.kickoff);
    COMMENT_startperiod();
    return true;
}

void ENG_resetperiodstate() {
    EngineState& state = enginestate;
    // A drill other than open play keeps its own play state and leaves the ball where it lies.
    const bool fromCentre = !inTraining() || drillphase.drilltype == DrillType::OpenPlay;
    if (fromCentre) state.playstate = state.restartstate = PlayState::KickOff;
    state.sideorder = state.mentalityside = 0;
    state.possessionticks = state.slowpossessionticks = state.skipsteps = 0;
    state.flags.clear(EngineFlag::PlacingPlayers, EngineFlag::SubstitutionRunning, EngineFlag::FoulSequence,
                      EngineFlag::SequenceRunning, EngineFlag::SkipLevel1, EngineFlag::SkipLevel2,
                      EngineFlag::SkipWaiting, EngineFlag::AwaitingGoal);
    forgetPlayersOfNote();
    state.focus = &ball.position;
    // Taken before the ball is moved, so it holds the place where the ball was, not the centre
    // spot.
    state.periodstartball = ball.position;
    if (fromCentre) BALL_place(pitch.centrespot);
    DRIB_resetstate();
}
