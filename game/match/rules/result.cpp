/*
 * Turns the score into a winner and an end state, which the phases that close a period read from
 * enginestate. The competition's thresholds are asked first and override the plain score; only
 * then do an abandoned shoot-out, the aggregate, away goals and the tie rule count.
 * RULES_setresult is the one place where a result is stored here, whether it comes from the end of
 * a period, a sudden decision or a forfeit.
 */
#include "game/match/rules/result.h"

#include <algorithm>

#include "game/match/engine/event_log.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/random.h"
#include "game/match/rules/rules_state.h"
#include "game/match/rules/shootout.h"

namespace {

using Score = std::array<uint32_t, kTeamCount>;

bool isSecondLeg() {
    return matchsettings.tieRule == TieRule::Aggregate;
}

// Over two legs that is the aggregate, or the away goals when the aggregate is level.
Score decidingScore() {
    const Score& today = matchlog.score;
    if (!isSecondLeg()) return today;
    const Score firstLeg = {matchsettings.sides[0].firstLegGoals, matchsettings.sides[1].firstLegGoals};
    const Score aggregate = {today[0] + firstLeg[0], today[1] + firstLeg[1]};
    return aggregate[0] != aggregate[1] ? aggregate : Score{firstLeg[0], today[1]};
}

template <typename Goals>
void winOn(const std::array<Goals, kTeamCount>& score) {
    RULES_setresult(WhistleKind::ThreeBlasts, PlayState::Won, score[0] > score[1] ? 0 : 1);
}

void settleLevelScore() {
    // A forfeit can leave even the away goals level: 2-0 in the first leg and 0-2 today give 2-2
    // both ways. Today's score then decides, so the side that forfeits still loses.
    if (isSecondLeg() && (teamtoofewplayers(0) || teamtoofewplayers(1))) return winOn(matchlog.score);
    if (isSecondLeg() ||
        (matchsettings.tieRule != TieRule::DrawStands && matchsettings.gametype != GameType::TargetScore)) {
        return RULES_setresult(WhistleKind::TwoBlasts, PlayState::PeriodOver, kNoTeam);
    }
    RULES_setresult(WhistleKind::ThreeBlasts, PlayState::Drawn, kNoTeam);
}

}  // namespace

// A level score tries side 0 first, so it wins if both sides reach their mark. Otherwise the
// leader's `lead` comes before the other side's `trail`. At 2-1, with a lead mark of 3 for side 0
// and a trail mark of 1 for side 1, side 1 wins.
int32_t RULES_decide(uint32_t score0, uint32_t score1) {
    const auto thresholds = [](int32_t team) { return matchsettings.sides[team].winThresholds; };
    if (score0 == score1) {
        if (score1 >= thresholds(0).level) return 0;
        return score1 >= thresholds(1).level ? 1 : kNoTeam;
    }
    const int32_t leader = score0 > score1 ? 0 : 1;
    if (std::max(score0, score1) >= thresholds(leader).lead) return leader;
    return std::min(score0, score1) >= thresholds(1 - leader).trail ? 1 - leader : kNoTeam;
}

int32_t RULES_matchwinner() {
    const Score score = decidingScore();
    return RULES_decide(score[0], score[1]);
}

void RULES_setresult(WhistleKind whistle, PlayState endState, int32_t winner) {
    enginestate.whistleKind = whistle;
    enginestate.endState = endState;
    enginestate.resultSide = winner;
    if (endState != PlayState::PeriodOver) matchclock.matchflags.set(MatchFlag::MatchOver);
}

void RULES_finalresult() {
    if (const int32_t winner = RULES_matchwinner(); winner != kNoTeam) {
        return RULES_setresult(WhistleKind::ThreeBlasts, PlayState::WonByRule, winner);
    }
    // A shoot-out that is abandoned before a kick goes by the forfeit's score.
    if (inShootOut() && !isSecondLeg() && shootout.goals[0] != shootout.goals[1]) return winOn(shootout.goals);
    const Score score = decidingScore();
    score[0] == score[1] ? settleLevelScore() : winOn(score);
}

// A winner by the thresholds replaces the one passed in. The phase is only queued, and it begins
// when RULES_nextphase reaches it.
void RULES_endmatch(int32_t winner) {
    enginestate.restartstate = PlayState::Whistle;
    if (const int32_t byRule = RULES_matchwinner(); byRule != kNoTeam) {
        RULES_setresult(WhistleKind::ThreeBlasts, PlayState::WonByRule, byRule);
    } else {
        RULES_setresult(WhistleKind::None, PlayState::Won, winner);
    }
    RULES_pushphase(RestartPhase::PeriodEnd);
}

// The forfeit is logged before the result is worked out from the logged score, and TimeUp is
// raised last, when the end state is already set.
void forfeitMatch(int32_t team) {
    EVLOG_forfeit(team);
    EVT_raise(MatchEvent::Abandoned);
    RULES_finalresult();
    RULES_event(RulesEvent::TimeUp, 0);
}

bool RULES_checktoofew() {
    if (matchclock.matchflags.has(MatchFlag::MatchOver) || matchclock.matchseconds + matchclock.clockfraction != 0 ||
        (!teamtoofewplayers(0) && !teamtoofewplayers(1))) {
        return false;
    }
    // The side with fewer players forfeits: 6 against 7 gives -1, and side 0 loses. A random
    // number is drawn only when both have the same count.
    const int32_t surplus = matchteams[0].playerCount - matchteams[1].playerCount;
    const bool homeForfeits = surplus == 0 ? (matchrandom() & 1) != 0 : surplus < 0;
    forfeitMatch(homeForfeits ? 0 : 1);
    return true;
}
