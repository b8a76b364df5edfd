/*
 * Plays one whole match in a single call and returns its figures. playHeadlessMatch starts the
 * engine from the files and the seed, then steps through the periods until the match is over, a
 * period cannot start or a deadline passes. After each step a Watch reads the engine's shared
 * records for what has to be noticed as it happens, and at the end the totals are collected from
 * those records before the engine is shut down. Because the match lives in shared records, only
 * one can run at a time, and its settings must be in matchsettings beforehand.
 */
#include "tools/matchsim/runner/headless_match.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>

#include "game/data/database/teams.h"
#include "game/data/tournament/match.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/state_hash.h"
#include "game/match/rules/shootout.h"
#include "lib/cmn/core/memory.h"
#include "tools/matchsim/runner/play_counts.h"

namespace {

constexpr uint32_t kRefereeStrictness = 50;
constexpr uint32_t kSubstitutions = 3;
constexpr uint32_t kComputerLevel = 1;
constexpr int32_t kLargestPeriodOverrun = 3;                 // times the period's nominal length
constexpr uint32_t kSpareTicks = 10 * 60 * kTicksPerSecond;  // for ceremonies and scenes
constexpr uint32_t kSampleTicks = kTicksPerSecond;

// Gives nullopt only if the file cannot be opened; an empty file gives empty bytes.
std::optional<Bytes> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Watches the records between steps for what no call shows: restarts, stalls and the end of a period.
struct Watch {
    MatchFigures& figures;
    MatchStateHash hash;
    // Begins as a kick-off, so a match that opens in that state does not count as a change.
    PlayState lastState = PlayState::KickOff;
    uint32_t stallStart = 0;
    bool stalled = false;

    void afterStep() {
        hash.addStep();

        const PlayState state = enginestate.playstate;
        // Only a change of state counts, so a throw-in that lasts many steps adds one and not one
        // for each step.
        if (state != lastState) {
            if (state == PlayState::ThrowIn) ++figures.throwIns;
            if (state == PlayState::GoalKick) ++figures.goalKicks;
            if (!inOpenPlay()) PLAYCOUNT_playstopped();
            lastState = state;
        }

        const bool atRest = inOpenPlay() && ball.position == ball.previousposition && !ball.isHeld();
        if (!atRest) {
            stalled = false;
        } else if (!stalled) {
            stalled = true;
            // The ball was already still during the step that has just ended, so the stall starts
            // where that step did. With the clock at 1000 after a step of 4, it starts at 996 and
            // is 4 ticks long at once.
            stallStart = matchclock.ticks - static_cast<uint32_t>(matchclock.stepticks);
        }
        if (stalled) figures.longestStallTicks = std::max(figures.longestStallTicks, matchclock.ticks - stallStart);
    }
};

// Team 0 attacks +z in the picture, whichever end it defends.
MatchTrace::Spot seenFromAbove(const Vec3& point) {
    // Both coordinates change sign together, which turns the pitch by half a turn. Changing one
    // alone would mirror it and swap left and right.
    const int32_t sign = matchteams[0].side == 0 ? 1 : -1;
    return {sign * point.x, sign * point.z};
}

void recordTrace(MatchTrace& trace) {
    trace.ballPath.push_back(seenFromAbove(ball.position));
    // Goes on only if this step crossed a multiple of kSampleTicks, which a step need not hit
    // exactly. If that were 60, a step from 118 to 122 would give 1 and 2 and take a sample, and
    // one from 122 to 126 would give 2 twice and return.
    if (matchclock.ticks / kSampleTicks == (matchclock.ticks - matchclock.stepticks) / kSampleTicks) return;
    if (!inOpenPlay()) return;
    MatchTrace::Sample& sample = trace.samples.emplace_back();
    sample.ball = seenFromAbove(ball.position);
    for (int team = 0; team < kTeamCount; ++team) {
        for (const MatchPlayer* player : matchteams[team].onPitch())
            sample.team[team].push_back(seenFromAbove(player->pos()));
    }
}

// Each kick passes the turn to the other team, and each pair adds one to the pairs. (The goal log also notes every
// kick, but a long sudden death would fill it.)
uint32_t shootoutKicksBooked() {
    // With two pairs complete and the second team to kick, five kicks are booked.
    const bool secondOfPair = shootoutKickingTeam() != shootout.firstSide;
    return 2 * static_cast<uint32_t>(shootout.pairs) + (secondOfPair ? 1 : 0);
}

bool playPeriod(uint32_t index, const HeadlessPlay& play, Watch& watch) {
    PeriodDeadline deadline = startPeriodDeadline(ENG_period(index), matchclock.ticks, shootoutKicksBooked());
    while (!matchclock.matchflags.has(MatchFlag::Stopped)) {
        advancematch(play.stepTicks << 16, play.stepTicks << 16);
        // The hash and the trace are taken before the caller's afterStep, so they show the step as
        // the engine left it.
        watch.afterStep();
        if (play.trace) recordTrace(*play.trace);
        if (play.afterStep) play.afterStep();
        if (periodDeadlinePassed(deadline, matchclock.ticks, shootoutKicksBooked())) return false;
    }
    return true;
}

bool goalLogAgrees() {
    std::array<uint32_t, kTeamCount> logged{};
    // The count can run past the room in the log, so only the entries that exist are read. The
    // return below then says no, since a log with goals missing cannot vouch for the score.
    const uint32_t kept = std::min<uint32_t>(matchlog.goalCount, matchlog.goals.size());
    for (uint32_t entry = 0; entry < kept; ++entry) {
        const GoalLogEntry& goal = matchlog.goals[entry];
        if (goal.shootOut) continue;
        // An own goal counts for the other side: one by team 0 goes to 1 - 0, team 1.
        ++logged[goal.ownGoal ? 1 - goal.team : goal.team];
    }
    return matchlog.goalCount <= matchlog.goals.size() && logged == matchlog.score;
}

void collectTeamFigures(MatchFigures& figures) {
    for (int index = 0; index < kTeamCount; ++index) {
        const TeamAttributes& team = teamattributes[index];
        const PossessionTimes& held = team.possession;
        figures.possessionTicks[index] = held.attackingThird + held.middleThird + held.ownThird;
        figures.shotsOnTarget += team.shotsOnTarget;
        figures.saves += team.saves;
        figures.fouls += team.fouls;
        figures.offsides += team.offsides;
        figures.corners += team.corners;
    }
    figures.homeGoals = matchlog.score[0];
    figures.awayGoals = matchlog.score[1];
    figures.goalLogAgrees = goalLogAgrees();
    figures.shots = playcounts.shots;
    figures.shotsBySide = playcounts.shotsBySide;
    figures.passes = playcounts.passes;
    figures.passesCompleted = playcounts.passesCompleted;
    figures.headers = playcounts.headers;
    figures.tackles = playcounts.tackles;
    figures.strikesArmed = strikecount.played;
    figures.strikesMissed = strikecount.missed;
    figures.ticks = matchclock.ticks;
    figures.endState = enginestate.endState;
}

}  // namespace

std::optional<MatchFiles> readMatchFiles(const std::string& gameFolder) {
    const std::string folder = gameFolder + "/data/cmn/ai/";
    std::optional<Bytes> formations = readWholeFile(folder + "gen4tbls.t");
    std::optional<Bytes> motions = readWholeFile(folder + "moai.viv");
    std::optional<Bytes> moveTable = readWholeFile(folder + "aiseqs.tbi");
    if (!formations || !motions || !moveTable) return std::nullopt;
    return MatchFiles{std::move(*formations), std::move(*motions), std::move(*moveTable)};
}

std::optional<MatchSettings> headlessSettings(TeamId home, TeamId away, uint32_t halfMinutes) {
    if (!KDDB_getteaminfo(home) || !KDDB_getteaminfo(away)) return std::nullopt;
    MatchSettings settings{.gametype = GameType::Friendly,
                           .halflength = halfMinutes,
                           .sublimit = kSubstitutions,
                           .aimode = kComputerLevel,
                           .refereestrictness = kRefereeStrictness,
                           .rulebits = kRuleCards | kRuleOffside | kRuleInjuries,
                           .tieRule = TieRule::DrawStands};
    TOURN_loadside(settings.sides[0], home);
    TOURN_loadside(settings.sides[1], away);
    // This follows TOURN_loadside, so these two values stand whatever the loading put there.
    for (MatchSide& side : settings.sides) {
        side.computercontrolled = true;
        side.winThresholds = {};
    }
    return settings;
}

// A period of length 120 gets 3 * 120 = 360 seconds and the spare 600, so 960 seconds' worth of
// ticks. A negative length counts as 0 and leaves the spare time alone.
uint32_t periodTickLimit(const PeriodRecord& period) {
    return kLargestPeriodOverrun * static_cast<uint32_t>(std::max(period.length, 0)) * kTicksPerSecond + kSpareTicks;
}

PeriodDeadline startPeriodDeadline(const PeriodRecord& period, uint32_t ticks, uint32_t kicksBooked) {
    const bool shootOut = period.kind == PeriodKind::ShootOut;
    return {.shootOut = shootOut,
            .limit = shootOut ? kShootOutKickAllowance : periodTickLimit(period),
            .from = ticks,
            .kicksBooked = kicksBooked};
}

// Changes the deadline as well as testing it: in a shoot-out each newly booked kick starts the
// allowance again, so a long one may go on while kicks are taken. Other periods have one limit
// from their start.
bool periodDeadlinePassed(PeriodDeadline& deadline, uint32_t ticks, uint32_t kicksBooked) {
    if (deadline.shootOut && kicksBooked != deadline.kicksBooked) {
        deadline.kicksBooked = kicksBooked;
        deadline.from = ticks;
    }
    return ticks - deadline.from > deadline.limit;
}

bool startHeadlessEngine(const MatchFiles& files, uint32_t seed, ScheduleKind schedule) {
    if (!initmatchengine(files.formations, files.motions, files.moveTable, kMemLow)) return false;
    // These counters are shared by all matches and would otherwise add this one to the last.
    playcounts = {};
    strikecount = {};
    resetmatch(seed);
    setperiodschedule(0, schedule);
    return true;
}

std::optional<MatchFigures> playHeadlessMatch(const MatchFiles& files, uint32_t seed, const HeadlessPlay& play) {
    MatchFigures figures{.seed = seed};
    if (!startHeadlessEngine(files, seed, play.schedule)) return std::nullopt;
    if (play.trace) *play.trace = {.halfwidth = pitch.halfwidth, .halflength = pitch.halflength};
    if (play.beforeKickOff) play.beforeKickOff();

    Watch watch{.figures = figures};
    const std::clock_t startedAt = std::clock();
    bool inTime = true;
    for (uint32_t index = 0; inTime && index < kPeriodCount; ++index) {
        if (!startmatchperiod(index)) break;
        inTime = playPeriod(index, play, watch);
        // A period that ran out of time is counted too.
        figures.periodsPlayed = index + 1;
        if (matchclock.matchflags.has(MatchFlag::MatchOver)) break;
    }
    collectTeamFigures(figures);
    // The flag alone is not enough: a match whose last period passed its deadline is unfinished
    // even if the flag was set in that same step.
    figures.finished = inTime && matchclock.matchflags.has(MatchFlag::MatchOver);
    figures.hash = watch.hash.value;
    figures.cpuSeconds = static_cast<double>(std::clock() - startedAt) / CLOCKS_PER_SEC;
    exitmatchengine();
    return figures;
}
