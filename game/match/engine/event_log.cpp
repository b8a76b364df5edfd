/*
 * Keeps the score, the goal and card logs and the statistics in step as events are reported.
 * Line-up positions are turned into squad indices first, because the logs and player records are
 * kept by squad index. Logging a card and booking the player are separate calls, and a forfeit
 * overwrites the score and wipes the goals.
 */
#include "game/match/engine/event_log.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/control/sheet.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/rules/foul.h"

namespace {

template <typename Entry, size_t Capacity>
void append(std::array<Entry, Capacity>& log, uint32_t& count, const Entry& entry) {
    // With 20 cards logged, entry 0 is lost, 1 to 19 move down to 0 to 18, and the new one goes in
    // at 19. The entry must not lie inside the log, as the shift would change it.
    if (count == Capacity) {
        std::shift_left(log.begin(), log.end(), 1);
        --count;
    }
    log[count++] = entry;
}

}  // namespace

void EVLOG_goal(int32_t team, int32_t position, bool owngoal, bool penalty, int32_t time) {
    const auto squadindex = static_cast<uint8_t>(SHEET_lineupentry(team, position));
    append(matchlog.goals, matchlog.goalCount,
           {static_cast<uint8_t>(team), owngoal, penalty, inShootOut(), squadindex, static_cast<int16_t>(time)});
    // Shoot-out kicks are logged but add nothing to the score or to the scorer's statistics.
    if (inShootOut() || matchsettings.gametype == GameType::ShootOut) return;

    // An own goal by team 0 raises score[1], while the own-goal count goes to the player of team
    // 0.
    ++matchlog.score[owngoal ? 1 - team : team];
    PlayerAttributes& scorer = teamattributes[team].players[squadindex];
    ++(owngoal ? scorer.owngoalstat : scorer.goalstat);
}

void EVLOG_card(int32_t team, int32_t position, bool sendsoff, int32_t time) {
    const auto squadindex = static_cast<uint8_t>(SHEET_lineupentry(team, position));
    ++teamattributes[team].cards;
    append(matchlog.cards, matchlog.cardCount,
           {static_cast<uint8_t>(team), sendsoff, squadindex, static_cast<int16_t>(time)});
}

void EVLOG_book(int32_t team, int32_t squadindex, Card card) {
    Flags<AttrFlag>& flags = teamattributes[team].players[squadindex].attrflags;
    if (card == Card::Red) {
        flags.set(AttrFlag::RedCard, AttrFlag::SentOff);
    } else if (card == Card::Yellow && flags.has(AttrFlag::Booked)) {
        // After a second yellow the player is sent off and no longer booked; a straight red leaves
        // an earlier Booked in place.
        flags.clear(AttrFlag::Booked);
        flags.set(AttrFlag::RedCard, AttrFlag::SentOff);
    } else if (card == Card::Yellow) {
        flags.set(AttrFlag::Booked);
        flags.clear(AttrFlag::Unpunished);
    }
}

void EVLOG_foul() {
    // Both players are needed, as each has a count of his own; an offside needs only the offender.
    if (foulrecord.offender == nullptr || foulrecord.victim == nullptr) return;
    ++foulrecord.offender->attributes->foulstat;
    ++foulrecord.victim->attributes->fouledstat;
    ++foulrecord.offender->team->attributes().fouls;
}

void EVLOG_offside() {
    if (foulrecord.offender == nullptr) return;
    ++foulrecord.offender->attributes->offsidestat;
    ++foulrecord.offender->team->attributes().offsides;
}

void EVLOG_possession(int32_t ticks, int32_t team, int32_t ballz) {
    if (team == kNoTeam || !inOpenPlay()) return;
    PossessionTimes& possession = teamattributes[team].possession;
    // A ball exactly on the line counts as the middle third. Beyond it, ballz and forward() of the
    // same sign, even both negative, mean the attacking third.
    if (std::abs(ballz) <= pitch.thirdline[1]) {
        possession.middleThird += ticks;
    } else {
        (ballz * matchteams[team].forward() > 0 ? possession.attackingThird : possession.ownThird) += ticks;
    }
}

bool teamtoofewplayers(int32_t team) {
    // Seven players are still enough and six are not. Drills are exempt, since they use reduced
    // teams.
    return !inTraining() && matchteams[team].playerCount < kFewestPlayers;
}

void EVLOG_forfeit(int32_t team) {
    matchlog.score[team] = 0;
    matchlog.score[1 - team] = kGoalsForForfeit;
    // Emptying the log and the goal counts of both teams keeps them from contradicting the 0-2
    // result; cards and fouls stay.
    matchlog.goalCount = 0;
    teamattributes[team].resultflags.set(ResultFlag::Forfeited);
    for (TeamAttributes& attributes : teamattributes) {
        for (PlayerAttributes& player : attributes.players) player.goalstat = player.owngoalstat = 0;
    }
}
