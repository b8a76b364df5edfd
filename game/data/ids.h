// The ids by which the database knows teams, players and groups, and the groups that the program itself relies on.
// Id 0 always means "none".
#pragma once

#include <cstdint>

using TeamId = uint16_t;    // 11 bits; statistics keep 10
using PlayerId = uint16_t;  // 14 bits
using GroupId = uint16_t;   // 12 bits

constexpr TeamId kNoTeamId = 0;
constexpr PlayerId kNoPlayerId = 0;
constexpr GroupId kNoGroupId = 0;

constexpr GroupId kNationalTeamsGroup = 45;
constexpr GroupId kOtherClubsGroup = 284;
constexpr GroupId kSuperLeagueGroup = 197;
constexpr GroupId kChampionsCupGroup = 233;     // its sub-groups are the qualifying ties and the seeds
constexpr GroupId kChampionsCupFirstTie = 213;  // the sixteen ties have consecutive ids
constexpr GroupId kChampionsCupSeeds = 229;
constexpr GroupId kPairedCupGroup = 234;  // its sub-groups are the first-round ties
constexpr GroupId kPairedCupFirstTie = 212;
constexpr GroupId kPairedCupSecondTie = 235;  // the remaining fourteen follow
constexpr GroupId kOpenCupGroup = 232;

// The friendly that the menus offer first, and that the match tool plays unless told otherwise: each team with the
// group whose kit list it is picked from.
constexpr GroupId kDefaultHomeGroup = 37;
constexpr TeamId kDefaultHomeTeam = 215;
constexpr GroupId kDefaultAwayGroup = 38;
constexpr TeamId kDefaultAwayTeam = 140;
