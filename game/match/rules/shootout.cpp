#include "game/match/rules/shootout.h"

#include <algorithm>
#include <span>

#include "game/match/ball/ball.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/rules/result.h"
#include "game/match/rules/rules_state.h"
#include "game/match/rules/scenario.h"

namespace {

using KickingOrder = std::array<int32_t, kPlayersPerTeam>;

std::array<KickingOrder, kTeamCount> kickingOrders;
const MatchStateGuard kickingOrdersGuard{kickingOrders, ClearedAt::MatchReset};

ShootoutMark& currentMark(int32_t team) {
    return shootout.marks[team][shootout.pairs % kRegularShootoutKicks];
}

int32_t bestPossible(int32_t team) {
    return shootout.goals[team] + shootout.remaining[team];
}

void nameTaker(int32_t team) {
    enginestate.penaltyTaker = matchteams[team].players[shootout.taker[team]];
}

void callUpNextTaker(int32_t team) {
    shootout.flags.assign(ShootoutFlag::Team1Next, team == 1);
    shootout.taker[team] = RULES_shootouttaker(team, shootout.pairs);
    currentMark(team) = ShootoutMark::Next;
    nameTaker(team);
}

void passTurnTo(int32_t team) {
    const int32_t other = 1 - team;
    if (shootout.remaining[team] == 0 && shootout.remaining[other] == 0) shootout.remaining = {1, 1};
    if (team == shootout.firstSide && ++shootout.pairs % kRegularShootoutKicks == 0) shootout.marks = {};
    callUpNextTaker(team);
    shootout.flags.assign(ShootoutFlag::CanWin, bestPossible(other) < shootout.goals[team] + 1);
    shootout.flags.assign(ShootoutFlag::MustScore, bestPossible(team) - 1 < shootout.goals[other]);
}

void queueKick(RestartPhase scene) {
    enginestate.restartstate = PlayState::ShootOutKick;
    RULES_placeball(PlayState::ShootOutKick);
    RULES_pushphase(scene);
    RULES_pushphase(RestartPhase::SetPiece);
}

void beginShootout(int32_t first) {
    shootout = {.remaining = {kRegularShootoutKicks, kRegularShootoutKicks}, .firstSide = first};
    for (const MatchTeam& team : matchteams) RULES_shootoutorder(team.index);
    callUpNextTaker(first);
    enginestate.flags.clear(EngineFlag::ShootOutKickScored);
    enginestate.playstateend = matchteams[first].side;
    queueKick(RestartPhase::KickOff);
    BALL_place(ball.restartspot);
    enginestate.focus = &ball.position;
    if (MatchPlayer* const keeper = SIDE_goalkeeper(*matchteams[first].opponents)) {
        PLAYER_place(*keeper, PlayState::ShootOutKick);
    }
    SCN_start(PlayState::KickOffCeremony);
    EVT_raise(MatchEvent::PlayStops);
    ENG_setplaystate(PlayState::KickOffCeremony, first);
}

int32_t bookKick(bool scored) {
    enginestate.flags.assign(EngineFlag::ShootOutKickFavouredTeam1, (shootoutKickingTeam() == 1) == scored);
    const int32_t winner = RULES_shootoutkick(scored);
    enginestate.flags.assign(EngineFlag::ShootOutKickScored, scored);
    enginestate.playstateteam = shootoutKickingTeam();
    return winner;
}

void kickMissed() {
    const int32_t winner = bookKick(false);
    EVT_raise(MatchEvent::ShootOutMiss);
    winner == kNoTeam ? queueKick(RestartPhase::NextPenalty) : RULES_endmatch(winner);
}

void kickScored(int32_t team) {
    if (const int32_t winner = bookKick(true); winner != kNoTeam) {
        EVT_raise(MatchEvent::Goal);
        return RULES_endmatch(winner);
    }
    COMMENT_ongoal(SIDE_goalkeeper(*matchteams[team].opponents), enginestate.scorer);
    queueKick(RestartPhase::Goal);
}

// One kick has one outcome, whatever else happens to the ball before the next phase has taken over.
bool kickAwaitsOutcome() {
    return rulesstate.phase == RestartPhase::PenaltyFlight || enginestate.playstate == PlayState::ShootOutKick;
}

// An offside report, as a player takes the ball, must not cost the kick its phases, nor book it a second time.
bool concernsShootout(RulesEvent event) {
    if (event == RulesEvent::KickOff || event == RulesEvent::TimeUp) return true;
    if (event == RulesEvent::Foul || event == RulesEvent::Offside || event == RulesEvent::WrongHalf) return false;
    return kickAwaitsOutcome();
}

}  // namespace

void RULES_shootoutevent(RulesEvent event, int32_t team) {
    if (!concernsShootout(event)) return;
    RULES_clearphases();
    enginestate.playstateteam = team;
    switch (event) {
        case RulesEvent::KickOff: beginShootout(team); break;
        case RulesEvent::BallInPlay:
            enterOpenPlay(team);
            EVT_raise(MatchEvent::PlayResumes);
            RULES_pushphase(RestartPhase::PenaltyFlight);
            break;
        case RulesEvent::Goal: kickScored(team); break;
        case RulesEvent::TimeUp: queuePeriodEnd(); break;  // a forfeit before the first kick still ends the match
        default: kickMissed(); break;
    }
    RULES_nextphase(PhaseStart::InNextRulesStep);
}

void RULES_shootoutorder(int32_t index) {
    const MatchTeam& team = matchteams[index];
    KickingOrder& order = kickingOrders[index] = {};
    auto end = order.begin();
    const auto list = [&](const MatchPlayer* player) {
        if (player && std::find(order.begin(), end, player->number) == end) *end++ = player->number;
    };
    for (const uint16_t entry : std::span(team.teamsheet.takers).subspan(kFirstPenaltyTaker)) {
        list(SIDE_findplayer(team, entry));
    }
    for (const MatchPlayer* player : team.onPitch()) {
        if (!player->isGoalkeeper()) list(player);
    }
    list(SIDE_goalkeeper(team));
}

int32_t RULES_shootouttaker(int32_t team, int32_t pair) {
    return kickingOrders[team][pair % std::max(matchteams[team].playerCount, 1)];
}

int32_t RULES_shootoutkick(bool scored) {
    if (shootout.flags.has(ShootoutFlag::Decided)) return enginestate.resultSide;
    const int32_t team = shootoutKickingTeam();
    const int32_t other = 1 - team;
    --shootout.remaining[team];
    EVLOG_goal(team, shootout.taker[team], !scored, true, shootout.pairs);
    if (scored) ++shootout.goals[team];
    currentMark(team) = scored ? ShootoutMark::Scored : ShootoutMark::Missed;

    const bool otherBeaten = bestPossible(other) < shootout.goals[team];
    if (!otherBeaten && bestPossible(team) >= shootout.goals[other]) {
        passTurnTo(other);
        return kNoTeam;
    }
    const int32_t winner = otherBeaten ? team : other;
    shootout.flags.set(ShootoutFlag::Decided);
    shootout.flags.clear(ShootoutFlag::CanWin, ShootoutFlag::MustScore);
    ++matchlog.score[winner];
    nameTaker(other);
    return winner;
}
