/*
 * Carries a competition from one stage or knock-out round to the next. Ending a stage gathers its
 * qualifiers into a pool and steps the stage number; starting the next one resets the stage and
 * builds groups that take teams from that pool. Inside a knock-out, the winners of a completed
 * round are paired into new ties directly. The mixing draws on the state's random words, so a
 * changed number or order of draws would give a replay other fixtures.
 */
#include "game/data/tournament/stages.h"

#include "game/data/database/groups.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/program.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/save_image.h"
#include "game/data/tournament/standings.h"
#include "game/data/tournament/tournament.h"

namespace {

constexpr int kPoolSwaps = 50;
constexpr int kWinnerSwaps = 10;
constexpr int kChampionsCupGroups = 6;
constexpr int kBestRunnersUp = 2;

void TOURN_collectqualifiers(TournCompetition& competition) {
    competition.pool.clear();
    for (const TournGroup& group : competition.stage.drawnGroups()) {
        for (const QualifierRule& rule : group.qualifiers) {
            competition.pool.push_back({TOURN_teamatposition(group, rule.row), rule.row, rule.destination});
        }
    }
}

// One draw picks the start, and the seeds are then dealt round the groups. With eight seeds and a
// start of 5, group 0 gets seed 5 and group 3 seed 0, as (5 + 3) % 8 is 0.
void TOURN_addseeded(TMCUP& state) {
    const std::vector<TeamId> seeds = KDDB_groupteams(kChampionsCupSeeds);
    const size_t start = drawBelow(state, kChampionsCupSeededTeams.size());
    for (size_t count = 0; count < seeds.size(); ++count) {
        state.competition.pool.push_back({.team = seeds[(start + count) % seeds.size()],
                                          .destination = static_cast<int>(count % kChampionsCupGroups)});
    }
}

// Ranks every group's second row in a scratch table and adds the best two as wildcards. HeadToHead
// must stay out of these rules, since the scratch group has no fixtures to look up.
void TOURN_addbestrunnersup(TMCUP& state) {
    using enum TieBreak;
    TournGroup runnersUp;
    runnersUp.tieBreaks = {Wins, GoalDifference, GoalsFor, AwayGoals, UserOrder};
    for (int group = 0; group < TOURN_groupcount(state); ++group) {
        runnersUp.rows.push_back(TOURN_tablerow(state, group, 1));
    }
    TOURN_rankgroup(state, runnersUp);
    for (int row = 0; row < kBestRunnersUp; ++row) {
        state.competition.pool.push_back({TOURN_teamatposition(runnersUp, row), 1, std::nullopt});
    }
}

// The last group with a pass row decides; if none has one, the carried team stays as it was.
void TOURN_passteam(TournCompetition& competition) {
    for (const TournGroup& group : competition.stage.drawnGroups()) {
        if (group.passRow) competition.carriedTeam = TOURN_teamatposition(group, *group.passRow);
    }
}

void TOURN_shufflepool(TMCUP& state) {
    swapAtRandom(state, state.competition.pool, kPoolSwaps);
}

// Pairs the worst placed with the best placed.
void TOURN_sortpool(std::vector<TournPoolEntry>& pool) {
    for (size_t front = 0; front < pool.size(); ++front) {
        for (size_t later = front + 1; later < pool.size(); ++later) {
            if (pool[later].row > pool[front].row) std::swap(pool[front], pool[later]);
        }
    }
    // Teams A, B, C, D from worst to best become A, D, B, C. Only the teams move; rows and
    // destinations stay with their slots.
    const std::vector<TournPoolEntry> worstFirst = pool;
    for (size_t pair = 0; pair < pool.size() / 2; ++pair) {
        pool[2 * pair].team = worstFirst[pair].team;
        pool[2 * pair + 1].team = worstFirst[pool.size() - 1 - pair].team;
    }
}

void fillPool(TMCUP& state) {
    TournCompetition& competition = state.competition;
    if (competition.stage.format != TournFormat::KnockOut) TOURN_collectqualifiers(competition);
    if (state.kind == TournKind::ChampionsCup) {
        if (competition.stage.format == TournFormat::QualifyingTies) TOURN_addseeded(state);
        if (competition.stage.format == TournFormat::Groups) TOURN_addbestrunnersup(state);
    }
    TOURN_passteam(competition);
    if (state.kind == TournKind::CustomCup) {
        // Shuffled first, because the sort goes by row alone and so leaves chance to order teams
        // that finished in the same row.
        TOURN_shufflepool(state);
        TOURN_sortpool(competition.pool);
    }
}

bool anyUserTeamAmong(const TMCUP& state, const auto& items, const auto& teamOf) {
    const auto isUserTeam = [&](TeamId team) { return TOURN_hasteam(state, team); };
    return std::ranges::any_of(items, isUserTeam, teamOf);
}

// Steps through the rounds until one ends past the tie: with ties 0 to 7 and then 8 to 11, tie 9
// is in the second. A round without ties also stops the search.
RoundTies roundContaining(TournBracket bracket, int tie) {
    RoundTies ties = TOURN_roundties(bracket, 0);
    for (int round = 1; tie >= ties.first + ties.count && ties.count > 0; ++round) {
        ties = TOURN_roundties(bracket, round);
    }
    return ties;
}

std::vector<TeamId> drawWinners(TMCUP& state, std::span<TournGroup> ties) {
    std::vector<TeamId> winners;
    for (TournGroup& tie : ties) {
        TOURN_rankgroup(state, tie);
        winners.push_back(TOURN_teamatposition(tie, 0));
    }
    if (state.kind != TournKind::SuperLeague) {
        swapAtRandom(state, winners, kWinnerSwaps);
        TOURN_skiptwoweeks(state.calendar);
    } else if (state.competition.stage.currentGroup == 0) {
        std::ranges::reverse(winners);  // whoever got through first is the final's home side
    }
    return winners;
}

}  // namespace

void TOURN_endstage(TMCUP& state) {
    TournCompetition& competition = state.competition;
    fillPool(state);
    if (!state.replaying) TOURN_saveuserflags(state);
    if (state.kind == TournKind::CustomCup) TOURN_stagedategap(state.calendar);
    competition.pauseAfterFixture = false;
    // Stages count from 0, so after the last of three the number becomes 3 and nothing is left
    // pending.
    if (++competition.currentStage >= competition.stageCount) {
        state.finished = competition.finished = true;
        return;
    }
    state.stagePending = true;
    // A pool without a user's team, even an empty one, ends the tournament although a stage is
    // still pending.
    state.finished = (competition.stopWhenUsersAreOut && TOURN_checkteams(state)) ||
                     !anyUserTeamAmong(state, competition.pool, &TournPoolEntry::team);
    // The screens look for the end before the next draw, so a finished tournament need not wait for one.
    state.waiting = !state.replaying && !state.finished;
}

void TOURN_nextstage(TMCUP& state) {
    TournCompetition& competition = state.competition;
    // Each test is spent by the stage that follows it, met or not; no ready-made program sets either.
    const bool noUserInTeamPool = std::exchange(competition.endUnlessUserInTeamPool, false) &&
                                  !anyUserTeamAmong(state, state.teamPool, std::identity());
    const bool usersAreOut = std::exchange(competition.endIfUsersAreOut, false) && TOURN_checkteams(state);
    if (noUserInTeamPool || usersAreOut) {
        state.finished = state.stagePending = true;
        return;
    }
    TOURN_resetstage(state);
    // Groups are filled from the front of the pool, so this order decides who goes where. A custom
    // cup's pool is already paired, and mixing it again would break the pairs.
    if (state.kind != TournKind::CustomCup) TOURN_shufflepool(state);
    TOURN_buildfixtures(state);
    TOURN_markuserfixtures(state);
    if (state.replaying) TOURN_restoreuserflags(state);
}

void TOURN_advanceknockout(TMCUP& state) {
    TournStage& stage = state.competition.stage;
    if (stage.groupCount >= TOURN_knockoutties(state)) return;
    const RoundTies round = roundContaining(stage.bracket, stage.currentGroup);
    const std::span<TournGroup> ties = std::span(stage.groups).subspan(round.first, round.count);
    if (!std::ranges::all_of(ties, &TournGroup::complete)) return;

    const std::vector<TeamId> winners = drawWinners(state, ties);
    const auto firstNewFixture = static_cast<int>(stage.fixtures.size());
    for (size_t pair = 0; pair < winners.size(); pair += 2) {
        // TOURN_drawtie builds the table and fixtures from these teams, so they must be in place
        // first.
        stage.groups[stage.groupCount].teams = {winners[pair], winners[pair + 1]};
        TOURN_drawtie(state, stage.groupCount++);
    }
    TOURN_markuserfixtures(state, firstNewFixture);
    if (state.replaying) TOURN_restoreuserflags(state);
    svtmp.storeLastRound(stage.groups[stage.groupCount - 1].round);
    // The date order lists a tie only once it is drawn, so the new ones have to be sorted in.
    TOURN_sortdates(state);
}
