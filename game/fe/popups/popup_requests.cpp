/*
 * Builds the requests that name a player, reading the live match state, the goal log and the squad
 * lists and keeping nothing between calls. Requests start in `naming`, which sets slot, team, time
 * and name, and the other functions then add counts or put in a different time or text; only the
 * stored leading scorer is filled in by hand. A goal is named first and classified afterwards,
 * because its kind depends on the counts already filled in. At full time four candidates are
 * tried, and each yields nothing when it does not apply.
 */
#include "game/fe/popups/popup_requests.h"

#include <algorithm>
#include <string>

#include "game/audio/commentary/commentary.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/searches.h"
#include "game/match/rules/clock.h"
#include "game/match/rules/foul.h"

namespace {

constexpr int32_t kMinutesPerHalf = 45;
constexpr int32_t kGoalsPerMilestone = 5;
constexpr int32_t kHatTrick = 3;
constexpr uint32_t kLatePercent = 90;

bool inCompetition() {
    return matchsettings.gametype == GameType::SuperLeague || matchsettings.gametype == GameType::Season;
}

// The real seconds of the match at the nominal end of the running period.
int32_t endOfPeriod() {
    int32_t end = 0;
    // Includes the running period, so during the second of two 300-second periods the sum is 600.
    // The minimum keeps the index within the known periods.
    for (uint32_t period = 0; period <= std::min(matchclock.periodindex, kPeriodCount - 1); ++period) {
        end += ENG_period(period).length;
    }
    return end;
}

// Seconds of the football clock: the real seconds scaled to 45-minute halves, an event of added time held at the
// period's end as the score box holds it.
int32_t displayedSeconds(int32_t loggedSeconds) {
    if (matchsettings.gametype == GameType::TargetScore) return loggedSeconds;
    const auto halfLength = static_cast<int32_t>(matchsettings.halflength);
    // halflength is in minutes here. With 5-minute halves the factor is 9, so an event at 150 real
    // seconds is shown at 1350, which is 22:30, and one at 310 in the first half is held at 300
    // and shown at 45:00.
    return halfLength == 0 ? 0 : std::min(loggedSeconds, endOfPeriod()) * kMinutesPerHalf / halfLength;
}

PopupRequest naming(PopupSlot slot, int32_t team, int32_t entry) {
    const KddbPlayerInfo& info = matchsettings.sides[team].players[entry];
    PopupRequest request{.slot = slot, .side = team, .time = displayedSeconds(loggedMatchSeconds())};
    // Either a zero or a blank means that there is no initial, and the name then stands without a
    // leading space.
    const bool hasInitial = info.initial != 0 && info.initial != ' ';
    request.text.assign((hasInitial ? std::string{info.initial, ' '} : "").append(info.name.view()));
    return request;
}

PopupRequest naming(PopupSlot slot, const MatchPlayer& player) {
    return naming(slot, player.team->index, player.attributes->squadindex);
}

// The squad's statistics plus the goals of the running match: 4 there and 1 now make 5.
int32_t competitionGoals(int32_t team, int32_t entry) {
    return matchsettings.sides[team].stats[entry].goals + teamattributes[team].players[entry].goalstat;
}

PopupRequest lastGoal(PopupSlot slot, const MatchPlayer& scorer) {
    PopupRequest request = naming(slot, scorer);
    // Replaces the present moment taken by `naming`, which would be wrong for a winning goal
    // requested only at full time.
    if (matchlog.goalCount > 0) request.time = displayedSeconds(matchlog.goals[matchlog.goalCount - 1].time);
    request.matchCount = scorer.attributes->goalstat;
    request.competitionCount = competitionGoals(request.side, scorer.attributes->squadindex);
    return request;
}

// The first test that holds decides. A player's third goal of the match that is also his tenth of
// the competition is a milestone, not a hat-trick, and a fourth goal is no hat-trick either.
PopupSlot kindOfGoal(const PopupRequest& goal, int32_t largestLead) {
    if (enginestate.ownGoalPlayer) return PopupSlot::OwnGoal;
    if (inCompetition() && goal.competitionCount % kGoalsPerMilestone == 0) return PopupSlot::MilestoneGoal;
    if (goal.matchCount == kHatTrick) return PopupSlot::HatTrick;
    if (enginestate.scorcher) return PopupSlot::Scorcher;
    // In a period of 1000 seconds a goal is late from second 901 on; multiplying both sides avoids
    // a rounding division.
    const bool late = matchclock.periodseconds * 100 > matchclock.periodlength * kLatePercent;
    return goalDifference(0) == 0 && (largestLead > 1 || late) ? PopupSlot::Equaliser : PopupSlot::Goal;
}

std::optional<PopupRequest> winningGoal() {
    const MatchPlayer* const scorer = enginestate.scorer;
    if (!scorer) return std::nullopt;
    const bool reachedTarget = matchclock.periodkind == PeriodKind::TargetScore &&
                               matchlog.score[scorer->team->index] >= matchsettings.targetscore;
    // Only a golden-goal period or a target just reached lets a single goal decide the match;
    // otherwise the last goal is not singled out.
    if (matchclock.periodkind != PeriodKind::GoldenGoal && !reachedTarget) return std::nullopt;
    return lastGoal(PopupSlot::WinningGoal, *scorer);
}

std::optional<PopupRequest> cleanSheet() {
    // Equal answers mean that both or neither conceded nothing, so 0:0 and 2:1 name nobody. At 2:0
    // the goalkeeper of side 0 is named.
    if ((matchlog.score[0] == 0) == (matchlog.score[1] == 0)) return std::nullopt;
    const MatchPlayer* const keeper = SIDE_goalkeeper(matchteams[matchlog.score[1] == 0 ? 0 : 1]);
    if (!keeper) return std::nullopt;
    return naming(PopupSlot::CleanSheet, *keeper);
}

std::optional<PopupRequest> bestPlayer() {
    const std::optional<BestPlayer> best = COMMENT_bestplayer();
    if (!best) return std::nullopt;
    return naming(PopupSlot::BestPlayer, best->team, best->squadindex);
}

bool endsCompetition() {
    const bool league = matchsettings.competitionType == CompetitionType::CustomLeague ||
                        matchsettings.competitionType == CompetitionType::League;
    // A league within a season is over when either side has its last league match; it never gets
    // to the test for a final below.
    if (matchsettings.gametype == GameType::Season && league)
        return std::ranges::any_of(matchsettings.sides, &MatchSide::lastLeagueMatch);
    return inCompetition() && matchsettings.stage == StageType::Final && matchsettings.leadingScorer.goals != 0;
}

std::optional<PopupRequest> topScorer() {
    if (!endsCompetition()) return std::nullopt;
    const LeadingScorer& leader = matchsettings.leadingScorer;
    PopupRequest request{.slot = PopupSlot::TopScorer, .teamName = leader.teamName};
    request.text.assign(leader.name.view());
    int32_t most = leader.goals;
    for (int32_t team = 0; team < kTeamCount; ++team) {
        const MatchSide& side = matchsettings.sides[team];
        for (int32_t entry = 0; entry < std::min<int32_t>(side.squadsize, kMatchSquadSize); ++entry) {
            // Ties go to the later entry: a player of this match who draws level with the stored
            // leader replaces him, and among equals the last one listed remains.
            if (competitionGoals(team, entry) < most) continue;
            most = competitionGoals(team, entry);
            request = naming(PopupSlot::TopScorer, team, entry);
            request.teamName.assign(side.team.fullName.view());
        }
    }
    // With no goals anywhere, the tie rule has still named the last player listed, and that
    // request is discarded here.
    if (most == 0) return std::nullopt;
    // Set after the loop because each new leader there starts a fresh request without counts.
    request.matchCount = request.competitionCount = most;
    return request;
}

}  // namespace

std::optional<PopupRequest> goalRequest(int32_t largestLead) {
    if (!enginestate.scorer) return std::nullopt;
    PopupRequest request = lastGoal(PopupSlot::Goal, *enginestate.scorer);
    request.slot = kindOfGoal(request, largestLead);
    return request;
}

PopupRequest bookingRequest(const MatchPlayer& offender) {
    // Any card but red is shown as yellow.
    PopupRequest request = naming(foulrecord.card == Card::Red ? PopupSlot::RedCard : PopupSlot::YellowCard, offender);
    request.matchCount = offender.attributes->foulstat;
    return request;
}

PopupRequest offenceRequest(PopupSlot slot, const MatchPlayer& offender) {
    PopupRequest request = naming(slot, offender);
    request.matchCount = request.offsides = offender.attributes->offsidestat;
    return request;
}

PopupRequest injuryRequest(const MatchPlayer& injured) {
    return naming(PopupSlot::Injury, injured);
}

PopupRequest substitutionRequest(PopupSlot slot, const MatchPlayer& player) {
    PopupRequest request = naming(slot, player);
    // Replaces the text from `naming`, so a substitution shows the name without its initial.
    request.text.assign(player.info->name.view());
    return request;
}

std::vector<PopupRequest> fullTimeRequests() {
    std::vector<PopupRequest> requests;
    // This order is also the order in the queue, where these follow the final score.
    for (const std::optional<PopupRequest>& request : {winningGoal(), cleanSheet(), bestPlayer(), topScorer()}) {
        if (request) requests.push_back(*request);
    }
    return requests;
}
