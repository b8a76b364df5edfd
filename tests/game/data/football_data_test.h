// The fixture and the few clubs that the football data's tests share.
#pragma once

#include <gmock/gmock.h>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/database/transfers.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/match/engine/event_log.h"
#include "tests/support/football_data/started_football_data.h"

constexpr GroupId kAlbria = 37;
constexpr TeamId kKingsmere = 215;  // rivals in Albria
constexpr TeamId kHarrowgate = 144;
constexpr TeamId kValdoro = 140;  // a seed of the champions' cup
constexpr TeamId kAlbriaNationalTeam = 701;

class FootballData : public testing::Test {
protected:
    static KddbTeamInfo team(TeamId id) { return KDDB_getteaminfo(id).value(); }
    static TMCUP& cup() { return *TOURN_current(); }

    // The last of a squad is a cheap reserve.
    static PlayerId reserveOf(TeamId id) { return team(id).players().back(); }

    // As the game does it: the tournament is gone while the match runs.
    static void playMatch(uint32_t homeGoals, uint32_t awayGoals, MatchEnding ending = MatchEnding::Played) {
        TOURN_startmatch();
        TOURN_free();
        matchlog.score = {homeGoals, awayGoals};
        TOURN_alloc();
        TOURN_initstats();
        TOURN_nextscreen(ending);
    }

    StartedFootballData data;
};

inline TournDescription describeCustom(TournDescription shape, GroupId from = kNationalTeamsGroup) {
    std::ranges::copy_n(KDDB_groupteams(from).begin(), shape.teamCount, shape.teams.begin());
    shape.userTeamCount = 1;
    shape.userTeams[0] = shape.teams[0];
    shape.seed = describeTournament(shape.kind, {}).seed;
    return shape;
}
