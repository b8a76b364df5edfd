/*
 * Works out what the tables still allow, using upper bounds while a group is being played and the
 * final ranking once it is complete. Trial results are applied to copies of a group, so the
 * tournament's own tables stay as they are. The user teams' `out` flags are the one thing changed
 * in the tournament; TOURN_updatequalified sets them and TOURN_checkteams merely reads them, so
 * the update must come first. Stakes and the leading scorer go into `matchsettings` for the coming
 * match.
 */
#include "game/data/tournament/qualification.h"

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"

namespace {

// Players beyond the tenth in the sorted list are not compared, even if they are level on goals.
constexpr size_t kMostJointLeaders = 10;
constexpr TieBreak kScorerTieBreaks[] = {TieBreak::GoalsFor, TieBreak::Wins, TieBreak::UserOrder};

// The last one, because a team is in one tie of every knock-out round that it reaches.
const TournGroup* latestGroupOf(const TournStage& stage, TeamId team) {
    for (int index = stage.groupCount - 1; index >= 0; --index) {
        if (KDDB_findid(team, stage.groups[index].teams)) return &stage.groups[index];
    }
    return nullptr;
}

// Counts a win for every match left. A team with 10 points from 4 of 6 matches, at 3 a win, can
// reach 16.
int mostPointsPossible(const TournGroup& group, const TournTableRow& row) {
    return row.points + group.winPoints * (group.matchesPerTeam() - row.played);
}

// While the group is running this is a generous test: the team's best total is held against the
// row's present points, and a draw on points is enough. With 9 points and one match left at 3 a
// win, a row on 12 is in reach and one on 13 is not. A complete group is ranked in a copy, and the
// team must stand in exactly that row.
bool canReachRow(const TMCUP& state, const TournGroup& group, TeamId team, int row) {
    const TournTableRow* own = TOURN_findrow(group, team);
    if (!own || row < 0 || row >= std::ssize(group.rows)) return false;
    if (!group.complete()) return mostPointsPossible(group, *own) >= group.rows[row].points;
    TournGroup ranked = group;
    TOURN_rankgroup(state, ranked);
    return ranked.rows[row].team == team;
}

void TOURN_qualifytest(const TMCUP& state, TournUserTeam& user) {
    // Being out is final here, as the flag is not cleared again. Teams that are not in this stage,
    // and the carried team, are left as they are.
    if (user.out || !TOURN_isstageteam(state, user.team) || user.team == state.competition.carriedTeam) return;
    const TournGroup* group = latestGroupOf(state.competition.stage, user.team);
    const auto reachable = [&](int row) { return canReachRow(state, *group, user.team, row); };
    // One reachable place is enough, be it a direct qualifier, a second qualifier or the pass row.
    // The test for a group must come first, because `reachable` dereferences it; a stage team
    // without a group is out.
    const bool stillIn = group && (std::ranges::any_of(group->qualifiers, reachable, &QualifierRule::row) ||
                                   std::ranges::any_of(group->secondQualifierRows, reachable) ||
                                   (group->passRow && reachable(*group->passRow)));
    user.out = !stillIn;
}

// Changes the group in place, so it is meant for a copy. Setting the matches played to the full
// number keeps points and matches in step: a second call would add nothing.
void TOURN_rivalsmax(TournGroup& group, TeamId team) {
    for (TournTableRow& row : group.rows) {
        if (row.team == team) continue;
        row.points = mostPointsPossible(group, row);
        row.played = group.matchesPerTeam();
    }
}

struct StakeBits {
    uint16_t first;
    uint16_t second;
    uint16_t last;
};

// The places that the team would hold alone if it took these points and everyone else won all their matches.
uint16_t TOURN_stakestest(const TMCUP& state, TeamId team, int points, StakeBits bits) {
    TournGroup group = TOURN_group(state, 0);
    TournTableRow* own = TOURN_findrow(group, team);
    if (!own) return 0;
    // Written to the team's own row as well, so that row is counted below, and a count above 1
    // means that a rival can draw level. Say the team goes from 10 to 13: rivals at 12 and 15
    // leave it second, while a rival at 13 gives no bits at all.
    const int total = own->points += points;
    TOURN_rivalsmax(group, team);
    if (std::ranges::count(group.rows, total, &TournTableRow::points) > 1) return 0;
    const auto above = std::ranges::count_if(group.rows, [&](const TournTableRow& row) { return row.points > total; });
    // Places come from the number of rivals above. In a group of two, one rival above sets both
    // the second and the last bit.
    return (above == 0 ? bits.first : 0) | (above == 1 ? bits.second : 0) |
           (above == std::ssize(group.rows) - 1 ? bits.last : 0);
}

// Joint leaders are compared as table rows, with their squads' goals in the place of wins.
TournTableRow scorerRow(PlayerId player) {
    const KddbPlayerStats stats = KDDB_getplayerstats(player);
    const uint16_t squadGoals = KDDB_getteaminfo(stats.team).value_or(KddbTeamInfo{}).squadGoals;
    return {.team = stats.team, .won = static_cast<uint8_t>(squadGoals), .goalsFor = stats.goals};
}

}  // namespace

bool isInAnyGroup(const TournStage& stage, TeamId team) {
    return latestGroupOf(stage, team) != nullptr;
}

void TOURN_updatequalified(TMCUP& state) {
    for (TournUserTeam& user : state.competition.userTeams) TOURN_qualifytest(state, user);
}

// Also true when there are no user teams.
bool TOURN_checkteams(const TMCUP& state) {
    return std::ranges::all_of(state.competition.userTeams, &TournUserTeam::out);
}

// Tries a win, a loss and a draw, each on a fresh copy of group 0, and joins the bits. A result
// that leaves the team level with a rival's best adds nothing.
uint16_t stakesOfTeam(const TMCUP& state, TeamId team) {
    const TournGroup& group = TOURN_group(state, 0);
    return TOURN_stakestest(state, team, group.winPoints, {kStakeFirstOnWin, kStakeSecondOnWin, kStakeLastOnWin}) |
           TOURN_stakestest(state, team, group.lossPoints, {kStakeFirstOnLoss, kStakeSecondOnLoss, kStakeLastOnLoss}) |
           TOURN_stakestest(state, team, group.drawPoints, {kStakeFirstOnDraw, kStakeSecondOnDraw, kStakeLastOnDraw});
}

void TOURN_setstakes(const TMCUP& state) {
    for (MatchSide& side : matchsettings.sides) {
        // Other kinds get 0, since the test looks at group 0 alone and means nothing for a
        // competition of several groups.
        side.stakes = isLeagueKind(state.kind) ? stakesOfTeam(state, side.team.id) : 0;
    }
}

void TOURN_topscorer(const TMCUP& state) {
    LeadingScorer& shown = matchsettings.leadingScorer;
    shown = {};
    // The second test also fills the player-id list that is sorted below, and a count above zero
    // is what allows front() to be called. When either fails, the entry stays cleared.
    if (KDDB_statscount() == 0 || TOURN_listuserplayers(state) == 0) return;
    KDDB_sortplayers(KddbSortKind::Goals);
    std::vector<PlayerId> players = KDDB_listids(KDDB_list(KddbListId::PlayerIds));
    players.resize(std::min(players.size(), kMostJointLeaders));
    const int leadingGoals = KDDB_getplayerstats(players.front()).goals;
    // The list is sorted by goals, so the first player sets the mark and those who fall short of
    // it are dropped.
    std::erase_if(players, [&](PlayerId player) { return KDDB_getplayerstats(player).goals != leadingGoals; });
    // The comparison says who wins the tie-break, so the minimum is the player who beats the
    // others.
    const PlayerId leader = std::ranges::min(players, [&](PlayerId player, PlayerId other) {
        return winsTieBreak(state, kScorerTieBreaks, scorerRow(player), scorerRow(other));
    });

    const KddbPlayerStats stats = KDDB_getplayerstats(leader);
    shown.goals = stats.goals;
    shown.team = stats.team;
    shown.name.assign(KDDB_getplayer(leader).value_or(KddbPlayerInfo{}).name.view());
    shown.teamName = KDDB_getteaminfo(stats.team).value_or(KddbTeamInfo{}).fullName;
}
