/*
 * Tries the ids upwards from 1 and skips gaps, so the list stays short if the database runs out.
 */
#include "tests/support/football_data/first_teams.h"

#include "game/data/database/teams.h"

void addFirstTeams(TournDescription& description, int count) {
    constexpr TeamId kBeyondTheLastTeam = 2048;
    for (TeamId id = 1; id < kBeyondTheLastTeam && description.teamCount < count; ++id) {
        if (KDDB_teamexists(id)) description.teams[description.teamCount++] = id;
    }
}
