// Cuts the driver's time into simulation steps, and runs one step: every module in its fixed order.

#include <algorithm>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/formations.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/engine/management.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/team_update.h"
#include "game/match/engine/wake_timers.h"
#include "game/match/host.h"
#include "game/match/motion/move_table.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/scenario.h"

namespace {

// Times are 16.16 fixed point, so this is six whole ticks.
constexpr int32_t kLongestStep = 6 << 16;
constexpr int32_t kSkipStep = 30 << 16;
// While the level 1 skip is on, the match clock is handed only 2 ticks for a step of up to 30.
constexpr int32_t kClockInLevel1Skip = 2 << 16;
constexpr uint32_t kFastestGameSpeed = 4;
constexpr int32_t kMotionTimeUnit = 0x100;  // the finest time that the motion clock keeps

constexpr uint32_t kTicksBetweenMentalityChecks = 30;
constexpr int32_t kPurposefulSpeed = 0x19999;  // 1.6
constexpr int32_t kFocusOnHolderBelow = 48;
constexpr int32_t kFocusOnBallAbove = 160;

WakeTimers wakeTimers;
const MatchStateGuard wakeTimersGuard{wakeTimers};

// Leaves the fraction in the accumulator.
uint32_t takeWholeTicks(uint32_t& accumulator) {
    // For example 0x28000, two and a half ticks, returns 2 and leaves 0x8000 for the next call.
    const uint32_t whole = accumulator >> 16;
    accumulator &= 0xFFFF;
    return whole;
}

void ENG_clockadvance(int32_t simticks) {
    matchclock.eventfraction += simticks;
    matchclock.eventclock += takeWholeTicks(matchclock.eventfraction);
}

// False while less than a whole tick has gathered.
bool advanceClocks(int32_t simticks, int32_t clockticks) {
    // Both fractions are kept between calls, so short calls lose no time. Three calls of 0x6000
    // reach 0x12000: the first two return false, and the third gives one tick and leaves 0x2000.
    matchclock.stepfraction += simticks;
    matchclock.clockaccum += clockticks;
    const uint32_t ticks = takeWholeTicks(matchclock.stepfraction);
    if (ticks == 0) return false;
    matchclock.stepticks = static_cast<int32_t>(ticks);
    matchclock.clockticks = takeWholeTicks(matchclock.clockaccum);
    matchclock.ticks += ticks;
    matchclock.mentalityticks += ticks;
    if (matchclock.countdown > 0) matchclock.countdown = std::max(matchclock.countdown - matchclock.stepticks, 0);
    return true;
}

void tirePlayers() {
    matchclock.fatigueticks += matchclock.stepticks;
    // Stamina drops only once the interval is exceeded, and the surplus is then discarded. With an
    // interval of 60 and steps of 6 ticks, that happens at 66.
    if (matchclock.fatigueticks <= matchclock.fatigueinterval) return;
    for (MatchTeam& team : matchteams) ATTR_staminatick(team);
    matchclock.fatigueticks = 0;
}

void reviewMentality() {
    if (matchclock.mentalityticks <= kTicksBetweenMentalityChecks) return;
    matchclock.mentalityticks = 0;
    // One team is reviewed at each check, so a given team's turn comes at every second one.
    enginestate.mentalityside ^= 1;
    TEAM_choosementality(matchteams[enginestate.mentalityside]);
}

void timePossession() {
    const MatchPlayer* const holder = ball.holder;
    // A goalkeeper holding the ball in his own role leaves both timers as they are, neither
    // counting nor reset.
    if (!inOpenPlay() || holder == nullptr || (holder->isGoalkeeper() && holder->team->goalkeeper != nullptr)) return;
    const bool dawdling = holder->mover.speed() < kPurposefulSpeed;
    // One step at purposeful speed wipes the slow count, while the total below keeps growing.
    enginestate.slowpossessionticks = dawdling ? enginestate.slowpossessionticks + matchclock.stepticks : 0;
    enginestate.possessionticks += matchclock.stepticks;
}

// The teams take turns to go first, so that neither always wins a tie.
void stepTeams() {
    // Both teams are updated before any player steps, so the second team's update does not see
    // moves made by the first team's players in this step.
    MatchTeam& first = matchteams[enginestate.sideorder != 0 ? 0 : 1];
    MatchTeam& second = *first.opponents;
    TEAM_update(first);
    TEAM_update(second);
    TEAM_playersstep(first);
    TEAM_playersstep(second);
}

void manageTeams() {
    if (!inTraining() && matchsettings.gametype != GameType::ShootOut) SUBS_tick();
    if (!enginestate.flags.has(EngineFlag::ControlsChanged)) return;
    updateteambalance(matchsettings.balancemode != 0);
    enginestate.flags.clear(EngineFlag::ControlsChanged);
}

void logPossession() {
    if (ball.holder != nullptr) enginestate.lastholderteam = ball.holder->team->index;
    // A loose ball is credited to the last player recorded, and to no team if there is none.
    const MatchPlayer* const owner = ball.holder != nullptr ? ball.holder : enginestate.lastplayer;
    EVLOG_possession(matchclock.stepticks, owner != nullptr ? owner->team->index : kNoTeam, ball.position.z);
}

void chooseFocus() {
    if (!inOpenPlay()) return;
    const Vec3* const holder = ball.holder != nullptr ? &ball.holder->pos() : nullptr;
    // Two thresholds keep the view from flickering. Once on the holder it stays there until the
    // ball rises above 160; once on the ball it returns only when the ball is at 48 or lower. A
    // new holder starts with the lower limit, because the focus still points elsewhere.
    const int32_t highest = enginestate.focus == holder ? kFocusOnBallAbove : kFocusOnHolderBelow;
    enginestate.focus = holder != nullptr && ball.position.y <= highest ? holder : &ball.position;
}

void stepmatch(int32_t simticks, int32_t clockticks) {
    // The event clock has its own fraction and moves even when too little time has gathered for a
    // step.
    ENG_clockadvance(simticks);
    if (!advanceClocks(simticks, clockticks)) return;
    if (matchsettings.fatigue) tirePlayers();
    SCN_isplaying() ? SCN_timestep(simticks) : ANIM_step(simticks);
    // Cleared ahead of the control slots and everything after them, so no target survives from the
    // step before.
    enginestate.sticktarget = nullptr;
    enginestate.sideorder ^= 1;

    CTRL_updateslots();
    AIM_movepoint(matchclock.stepticks);
    SCN_tick(matchclock.stepticks);
    BALL_tick();
    RULES_tick();
    for (MatchTeam& team : matchteams) TEAM_openspace(team);
    ENG_leadboost();
    reviewMentality();
    timePossession();
    stepTeams();
    manageTeams();

    logPossession();
    COMMENT_tick();
    chooseFocus();
    EVT_raise(MatchEvent::StepEnds);
}

void ENG_splitstep(int32_t simticks, int32_t clockticks, int32_t longestStep) {
    FORM_tick();
    // The timers may shorten the step or return 0, in which case only the formations have been
    // ticked.
    const int32_t step = wakeTimers.nextStep(simticks, longestStep);
    if (step != 0) stepmatch(step, clockticks);
}

int32_t atGameSpeed(int32_t simticks) {
    const uint32_t speed = std::min(matchsettings.gamespeed, kFastestGameSpeed);
    // The shift is twice the distance from the top speed: speed 4 doubles the time, 3 adds a
    // quarter, 2 a sixteenth, 1 a sixty-fourth, and 0 adds nothing. One tick, 0x10000, becomes
    // 0x14000 at speed 3.
    if (speed != 0) simticks += simticks >> 2 * (kFastestGameSpeed - speed);
    // Rounds down to a multiple of 0x100; anything smaller becomes 0, and advancematch then takes
    // no ordinary step.
    return simticks & -kMotionTimeUnit;
}

bool isSkipping() {
    return enginestate.flags.has(EngineFlag::SkipLevel1, EngineFlag::SkipLevel2);
}

bool isStopped() {
    return matchclock.matchflags.has(MatchFlag::Stopped);
}

// The user's skip begins only when the presentation has finished with it, which may take several calls.
bool presentationDelaysSkip(int32_t simticks) {
    if (enginestate.flags.has(EngineFlag::SkipWaiting)) {
        // No step runs during the wait, so the event clock has to be moved on here.
        ENG_clockadvance(simticks);
    } else if (enginestate.flags.has(EngineFlag::SkipLevel2)) {
        EVT_raise(MatchEvent::UserSkipBegins);
    } else {
        return false;
    }
    // Asked again on every call until nothing is busy, whereas the event above is raised only on
    // the first.
    const bool busy = EVT_dispatch(MatchEvent::UserSkipBegins);
    enginestate.flags.assign(EngineFlag::SkipWaiting, busy);
    return busy;
}

void skipAhead(int32_t simticks) {
    // Remembered now, because the flag may be cleared inside the loop before the closing event is
    // due.
    const bool byUser = enginestate.flags.has(EngineFlag::SkipLevel2);
    if (presentationDelaysSkip(simticks)) return;

    EVT_raise(MatchEvent::SkipBegins);
    while (isSkipping()) {
        if (inOpenPlay()) {
            ENG_cancelskip(SkipLevel::Both);
            enginestate.skipsteps = 0;
        }
        if (isStopped()) break;
        // Level 1 decides the clock even when both levels are on.
        const int32_t clockticks = enginestate.flags.has(EngineFlag::SkipLevel1) ? kClockInLevel1Skip : kSkipStep;
        ENG_splitstep(kSkipStep, clockticks, kSkipStep);
        ++enginestate.skipsteps;
        EVT_raise(MatchEvent::SkipStep);
    }
    EVT_raise(MatchEvent::SkipEnds);
    if (byUser) EVT_raise(MatchEvent::UserSkipEnds);
}

}  // namespace

void advancematch(int32_t simticks, int32_t clockticks) {
    if (enginestate.flags.has(EngineFlag::Halted)) return;
    simticks = atGameSpeed(simticks);
    if (isSkipping()) {
        skipAhead(simticks);
    } else if (!isStopped() && simticks > 0) {
        ENG_splitstep(simticks, clockticks, kLongestStep);
    }
}

bool ENG_scheduletime(int32_t ticks) {
    // The fraction already gathered is passed along because the next step's ticks are counted on
    // top of it.
    return wakeTimers.schedule(ticks, static_cast<int32_t>(matchclock.stepfraction));
}

void ENG_requestskip(SkipLevel level) {
    if (inOpenPlay()) return;
    if (level != SkipLevel::Level2) enginestate.flags.set(EngineFlag::SkipLevel1);
    // A request for both levels still sets level 1 when the user's skip is not allowed.
    if (level != SkipLevel::Level1 && enginestate.flags.has(EngineFlag::SkipAllowed)) {
        enginestate.flags.set(EngineFlag::SkipLevel2);
    }
    enginestate.skipsteps = 0;
}

void ENG_cancelskip(SkipLevel level) {
    if (level != SkipLevel::Level2) enginestate.flags.clear(EngineFlag::SkipLevel1);
    if (level != SkipLevel::Level1) enginestate.flags.clear(EngineFlag::SkipLevel2);
}
