// Plays a fixture by formula: the result from the two teams' strengths, then scorers, a booking and perhaps an injury
// for each side. A replayed fixture makes exactly the same draws but leaves the statistics alone.
#pragma once

#include <cstdint>

#include "game/data/tournament/records.h"

struct SimulatedFixture {
    int homeStrength = 0;
    int awayStrength = 0;
    bool userInvolved = false;
    bool needsWinner = false;
};

struct SimulatedScore {
    uint8_t home = 0;
    uint8_t away = 0;

    bool operator==(const SimulatedScore&) const = default;
};

SimulatedScore scoreFromDraws(const SimulatedFixture& fixture, uint16_t outcomeDraw, uint16_t goalsDraw);

// Gives the fixture its score, without recording it.
void TOURN_simulate(TMCUP& state, TournFixture& fixture);
void TOURN_simulatestats(TMCUP& state, const TournFixture& fixture);

struct PlayerMatchDeeds {
    int goals = 0;
    int yellowCards = 0;
    int redCards = 0;
    int injury = 0;  // matches to miss
};

// Books one match for a squad player. One who is suspended or injured sits it out instead, and the result is false.
bool TOURN_addplayerstats(const TMCUP& state, PlayerId player, TeamId team, const PlayerMatchDeeds& deeds);

// How many players the team can put on the pitch.
int TOURN_squadcount(TeamId team);
// Awards a user's fixture when a side cannot field seven, and notes the result in the save image.
bool TOURN_forfeit(TMCUP& state, TournFixture& fixture);
