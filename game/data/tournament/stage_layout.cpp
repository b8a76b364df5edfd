#include <numeric>
#include <utility>

#include "game/data/database/groups.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"

namespace {

constexpr int kComparisonsBetweenHooks = 501;

bool hasRoom(const TournGroup& group) {
    return std::ssize(group.teams) < group.size;
}

void place(TournGroup& group, TournPoolEntry& entry) {
    if (entry.placed || !hasRoom(group)) return;
    group.teams.push_back(entry.team);
    entry.placed = true;
}

// Without a destination: the wildcards.
void TOURN_placequalifiers(TournCompetition& competition, TournGroup& group, std::optional<int> destination) {
    for (TournPoolEntry& entry : competition.pool) {
        if (entry.destination == destination) place(group, entry);
    }
}

void TOURN_placepool(TMCUP& state, TournGroup& group) {
    while (group.drawsFromTeamPool && hasRoom(group) && !state.teamPool.empty()) {
        group.teams.push_back(state.teamPool.front());
        state.teamPool.erase(state.teamPool.begin());
    }
}

void TOURN_placecarried(const TournCompetition& competition, TournGroup& group) {
    if (group.takesCarriedTeam && hasRoom(group)) group.teams.push_back(competition.carriedTeam);
}

}  // namespace

// The masks are part of the recipe: another would give saved tournaments other fixtures.
void TOURN_mixslots(TMCUP& state, TournGroup& group) {
    const int swaps = TOURN_random(state) & 63;
    for (int swap = 0; swap < swaps; ++swap) {
        const int first = (TOURN_random(state) & 127) % group.size;
        const int second = (TOURN_random(state) & 255) % group.size;
        // Slots past the last team are empty. Moving a team into one would leave a gap that the fixtures name as no
        // team, so such a swap only spends its draws.
        if (std::max(first, second) < std::ssize(group.teams)) std::swap(group.teams[first], group.teams[second]);
    }
}

namespace {

void addFixtures(TMCUP& state, int index) {
    TournStage& stage = state.competition.stage;
    TournGroup& group = stage.groups[index];
    group.firstFixture = static_cast<int>(stage.fixtures.size());
    // The generators add what they make to the count, so a group that is built again starts from none.
    group.fixtureCount = 0;
    group.fixturesPlayed = 0;
    if (stage.usesTemplates) {
        TOURN_templatefixtures(state, index);
    } else {
        TOURN_roundrobin(state, index);
    }
}

// A league, a group or a qualifying tie.
void buildGroup(TMCUP& state, int index) {
    TournCompetition& competition = state.competition;
    TournGroup& group = competition.stage.groups[index];
    const bool qualifying = competition.stage.format == TournFormat::QualifyingTies;
    // A group without a database group, such as a custom league's, has its teams dealt at the start or placed below,
    // and they are recorded as the stage's teams there. Adding the teams of some shipped group as well would count
    // clubs that play no part in the competition.
    if (group.databaseGroup != kNoGroupId) TOURN_placefromlist(state, group, KDDB_groupteams(group.databaseGroup));
    if (competition.currentStage > 0) {
        if (!qualifying) TOURN_placepool(state, group);
        TOURN_placecarried(competition, group);
        TOURN_placequalifiers(competition, group, index);
        TOURN_placequalifiers(competition, group, std::nullopt);
    }
    TOURN_inittable(group);
    if (!qualifying) TOURN_mixslots(state, group);
    addFixtures(state, index);
}

}  // namespace

void TOURN_buildfixtures(TMCUP& state) {
    TournStage& stage = state.competition.stage;
    stage.fixtures.clear();
    if (!stage.hasFixtures()) return;
    const bool knockOut = stage.format == TournFormat::KnockOut;
    // A knock-out of one tie keeps the number of ties that its program gave.
    if (knockOut && stage.bracket > TournBracket::One) stage.groupCount = firstRoundTies(stage.bracket);
    for (int index = 0; index < stage.groupCount; ++index) (knockOut ? TOURN_drawtie : buildGroup)(state, index);
    TOURN_sortdates(state);
}

void TOURN_drawtie(TMCUP& state, int tie) {
    TournCompetition& competition = state.competition;
    TournGroup& group = competition.stage.groups[tie];
    if (competition.currentStage > 0) {
        TOURN_placequalifiers(competition, group, std::nullopt);
        TOURN_placequalifiers(competition, group, tie);
    }
    group.active = true;
    TOURN_inittable(group);
    addFixtures(state, tie);
}

void TOURN_markuserfixtures(TMCUP& state, int first) {
    for (TournFixture& fixture : std::span(state.competition.stage.fixtures).subspan(first)) {
        fixture.user |= TOURN_hasteam(state, fixture.home) || TOURN_hasteam(state, fixture.away);
    }
}

void TOURN_placefromlist(TMCUP& state, TournGroup& group, std::span<const TeamId> teams) {
    group.teams.clear();
    for (const TeamId team : teams) {
        if (!hasRoom(group)) break;
        group.teams.push_back(team);
        if (!TOURN_isstageteam(state, team)) state.stageTeams.push_back(team);
    }
}

void TOURN_inittable(TournGroup& group) {
    group.rows.clear();
    for (const TeamId team : group.teams) {
        if (team != kNoTeamId) group.rows.push_back({.team = team});
    }
    std::ranges::sort(group.rows, {}, &TournTableRow::team);
}

uint32_t TOURN_fixturekey(const TournFixture& fixture) {
    const auto field = [](int value, int shift) { return static_cast<uint32_t>(value) << shift; };
    return field(fixture.date.year, 30) + field(fixture.date.month, 26) + field(fixture.date.day, 21) +
           field(fixture.hour, 16) + field(fixture.minute, 11) + field(kMaxTournGroups - 1 - fixture.group, 6);
}

// Every pair is compared once, earlier against later, so that the front end's hook is called at a steady pace however
// the fixtures lie. A knock-out lists only the ties already drawn.
void TOURN_sortdates(TMCUP& state) {
    TournStage& stage = state.competition.stage;
    const bool knockOut = stage.format == TournFormat::KnockOut;
    stage.dateOrder.clear();
    for (int index = 0; index < static_cast<int>(stage.fixtures.size()); ++index) {
        const int group = stage.fixtures[index].group;
        if (!knockOut || (group < kMaxTournGroups && stage.groups[group].active)) stage.dateOrder.push_back(index);
    }
    const auto order = [&](int index) {
        return std::pair(TOURN_fixturekey(stage.fixtures[index]), stage.fixtures[index].number);
    };
    int comparisons = 0;
    for (size_t first = 0; first < stage.dateOrder.size(); ++first) {
        for (size_t second = first + 1; second < stage.dateOrder.size(); ++second) {
            if (order(stage.dateOrder[second]) < order(stage.dateOrder[first])) {
                std::swap(stage.dateOrder[first], stage.dateOrder[second]);
            }
            if (++comparisons % kComparisonsBetweenHooks == 0 && state.hook) state.hook();
        }
    }
}
