/*
 * Advances the match clock, adds time for stoppages and decides when a period may end. RULES_clock
 * counts first, then updates added time, then announces it, and calls time only once the period is
 * overdue and play has reached a quiet moment. RULES_trainingclock uses the same counting but
 * judges the end of a drill attempt instead. The functions share matchclock, and its TimeUp flag
 * stops further counting.
 */
#include "game/match/rules/clock.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_path.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/events.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/host.h"
#include "game/match/rules/result.h"
#include "game/match/rules/rules.h"

namespace {

constexpr uint32_t kFreeStoppageTicks = 10 * kTicksPerSecond;
constexpr uint32_t kLongestDawdle = 5 * kTicksPerSecond;
constexpr uint32_t kLongestAttack = 10 * kTicksPerSecond;
constexpr uint32_t kSettledPossession = kTicksPerSecond;
constexpr uint32_t kSecondsForAttack = 30;
constexpr uint32_t kSecondsInPenaltyArea = 10;

bool clockStopsDead() {
    return matchsettings.clockstopsdead == 1;
}

// Added time is part of the limit: a period of 2700 with 60 added is overdue by 30 from second
// 2790.
bool isOverdueBy(uint32_t seconds) {
    return matchclock.periodseconds >= matchclock.periodlength + matchclock.addedseconds + seconds;
}

void countTime() {
    matchclock.clockfraction += matchclock.clockticks;
    if (matchclock.clockfraction < kTicksPerSecond) return;
    // Subtracting rather than zeroing carries leftover ticks into the next second, so the clock
    // does not drift.
    matchclock.clockfraction -= kTicksPerSecond;
    ++matchclock.matchseconds;
    ++matchclock.periodseconds;
}

void countStoppage() {
    MatchClock& clock = matchclock;
    if (!clock.matchflags.has(MatchFlag::BallDead)) {
        // Each new stoppage gets its own free ten seconds, while stoppedseconds keeps its total.
        clock.stoppedticks = 0;
        return;
    }
    (clock.stoppedticks < kFreeStoppageTicks ? clock.stoppedticks : clock.stoppedseconds) += clock.clockticks;
    // Despite its name, stoppedseconds is counted in ticks, hence the division.
    const uint32_t lost = matchsettings.gametype == GameType::TargetScore ? 0 : clock.stoppedseconds / kTicksPerSecond;
    // Added time is capped at a quarter of the period: at most 675 seconds for one of 2700.
    clock.addedseconds = std::min(lost, clock.periodlength / 4);
}

void announceAddedTime() {
    // The equality holds for a whole second, which is many ticks, so the flag keeps the
    // announcement to one.
    if (matchclock.periodseconds != matchclock.periodlength || matchclock.addedseconds == 0 ||
        matchclock.matchflags.has(MatchFlag::AddedTimeAnnounced)) {
        return;
    }
    matchclock.matchflags.set(MatchFlag::AddedTimeAnnounced);
    COMMENT_latedraw(matchclock.periodseconds);
    EVT_raise(MatchEvent::AddedTime);
}

// TimeUp is set first, so the clock has stopped by the time the result is worked out. A first half
// or golden goal period merely ends; other periods, and target score games, go to the final
// result.
void callTime() {
    matchclock.matchflags.set(MatchFlag::TimeUp);
    const bool playGoesOn =
        matchclock.periodkind == PeriodKind::FirstHalf || matchclock.periodkind == PeriodKind::GoldenGoal;
    if (playGoesOn && matchsettings.gametype != GameType::TargetScore) {
        RULES_setresult(WhistleKind::TwoBlasts, PlayState::PeriodOver, kNoTeam);
    } else {
        RULES_finalresult();
    }
    RULES_event(RulesEvent::TimeUp, 0);
}

bool goalThreatens() {
    const PathMarks& marks = ball.path.marks;
    return ball.flags.has(BallFlag::KickerGoal) || BALL_markahead(marks.goal) || BALL_markahead(marks.goalArea) ||
           BALL_markahead(marks.woodwork);
}

bool inMiddleThird(const Vec3& point) {
    // The centre spot is z 0, so a length of 1200 gives a middle third from -200 to 200.
    return std::abs(point.z) <= pitch.length / 6;
}

bool possessionGoesOn(const MatchPlayer& holder) {
    // In the attacking third an attack is played out unless it dawdles for over 5 seconds, lasts
    // over 10, or the period is 30 seconds overdue.
    if (holder.pos().z * holder.team->forward() > pitch.length / 6) {
        return enginestate.slowpossessionticks <= kLongestDawdle && enginestate.possessionticks <= kLongestAttack &&
               !isOverdueBy(kSecondsForAttack);
    }
    // Elsewhere, a holder with the ball in a penalty area gets up to 10 seconds over; otherwise
    // possession need only last one second to be settled enough for the whistle.
    if (PITCH_inpenaltyarea(ball.position) && !isOverdueBy(kSecondsInPenaltyArea)) return true;
    return enginestate.possessionticks < kSettledPossession;
}

}  // namespace

void RULES_clock() {
    const Flags<MatchFlag>& flags = matchclock.matchflags;
    if (flags.has(MatchFlag::TimeUp, MatchFlag::NotStarted) || (flags.has(MatchFlag::BallDead) && clockStopsDead())) {
        return;
    }
    countTime();
    countStoppage();
    announceAddedTime();
    // Where the clock stops dead, time is called as soon as it is up in open play, without waiting
    // for RULES_canendperiod.
    if (isOverdueBy(0) && inOpenPlay() && (clockStopsDead() || RULES_canendperiod())) callTime();
}

void RULES_trainingclock() {
    if (!matchclock.matchflags.has(MatchFlag::TimeUp, MatchFlag::NotStarted, MatchFlag::BallDead)) {
        countTime();
        if (isOverdueBy(0)) RULES_event(RulesEvent::TimeUp, 0);
    }
    // An attempt that has ended keeps its outcome while the next one is prepared.
    if (!inOpenPlay() || drillphase.kickoffpending) return;
    // In these drills the attack runs towards positive z, so a ball behind halfway ends the
    // attempt as cleared.
    if (drillphase.drilltype != DrillType::OpenPlay && ball.position.z < 0) {
        drillphase.result = DrillResult::Cleared;
        RULES_event(RulesEvent::WrongHalf, enginestate.playstateteam);
    } else if (ball.flags.has(BallFlag::OutOfPlay)) {
        RULES_ballout();
    }
}

bool RULES_canendperiod() {
    if (!inOpenPlay() || goalThreatens() || std::ranges::any_of(matchteams, RULES_sidebusy)) return false;
    if (ball.holder) return !possessionGoesOn(*ball.holder);
    // A loose ball must be in the middle third and also be heading there, so a long ball towards
    // goal keeps the period alive.
    return inMiddleThird(ball.position) && inMiddleThird(ball.target);
}

// A side counts as busy while even one of its players is challenging, grounded or in a scripted
// move, so the whistle does not cut into it.
bool RULES_sidebusy(const MatchTeam& team) {
    return RULES_isrestartphase5() || std::ranges::any_of(team.onPitch(), [](const MatchPlayer* player) {
               return CHAL_isstanding(*player) || CHAL_islunging(*player) || CHAL_isbodycheck(*player) ||
                      isGroundedAction(player->action) || player->action == ACT_SCRIPTED_3;
           });
}

int32_t loggedMatchSeconds() {
    // Taking the smaller value first keeps the unsigned subtraction from wrapping before the
    // period is full. With 2760 seconds played of 2700, 60 come off and the log shows 2700.
    const uint32_t added = matchclock.periodseconds - std::min(matchclock.periodseconds, matchclock.periodlength);
    return static_cast<int32_t>(matchclock.matchseconds - added);
}
