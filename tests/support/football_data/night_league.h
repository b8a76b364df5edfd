// A league as a user builds one, for the cases of the screens that show a competition: our club and the first clubs
// of the database, in a double round unless told otherwise. It picks the clubs through the setup screens' team
// look-up, so a program that uses it NEEDS game_screens_setup as well as what started_football_data.h needs.
#pragma once

#include "game/data/tournament/description.h"
#include "game/screens/setup/match_setup.h"
#include "tests/support/football_data/started_football_data.h"

inline TournDescription nightLeague(TeamId ours, int teams, int meetings = 2) {
    TournDescription description = describeTournament(TournKind::CustomLeague, {ours});
    int count = 0;
    description.teams[static_cast<size_t>(count++)] = ours;
    for (TeamId team = 1; team < 2048 && count < teams; ++team) {
        const auto info = FESETUP_teaminfo(team);
        if (info && info->isClub && team != ours) {
            description.teams[static_cast<size_t>(count++)] = team;
        }
    }
    description.teamCount = static_cast<uint8_t>(teams);
    description.groups = 1;
    description.meetings = static_cast<uint8_t>(meetings);
    description.name.assign("Night League");
    return description;
}
