// Lays out a stage: fills its groups with teams, starts their tables, and makes their fixtures from a template or by
// the round robin. Every draw here is part of what a saved tournament replays, so their order is fixed.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "game/data/tournament/records.h"

void TOURN_buildfixtures(TMCUP& state);
// Adds one knock-out tie to the stage's fixtures.
void TOURN_drawtie(TMCUP& state, int tie);
// Gives the user the fixtures of his teams, from fixture `first` on.
void TOURN_markuserfixtures(TMCUP& state, int first = 0);

// Makes these the group's teams, as far as it has room.
void TOURN_placefromlist(TMCUP& state, TournGroup& group, std::span<const TeamId> teams);
void TOURN_inittable(TournGroup& group);
// Shuffles the group's teams among its slots with a run of draws.
void TOURN_mixslots(TMCUP& state, TournGroup& group);

// Both append the group's fixtures to the stage's and add them to the group's count.
void TOURN_templatefixtures(TMCUP& state, int group);
void TOURN_roundrobin(TMCUP& state, int group);

// The pairs of slots that meet in each round. Rounds are filled greedily, so most sizes need more than the fewest.
using RoundRobinRound = std::vector<std::pair<int, int>>;
std::vector<RoundRobinRound> planRoundRobin(int teams, int meetings);

// Sets the time of a template fixture whose date is known, and for a league its light. `late` picks one of two times.
void TOURN_kickofftime(TournKind kind, TournFixture& fixture, bool late);

// Earlier kick-offs have smaller keys; at the same time the higher group comes first. The minute's field holds the
// whole and half hours that kick-offs use; from 32 minutes on it would reach into the hour's.
uint32_t TOURN_fixturekey(const TournFixture& fixture);
void TOURN_sortdates(TMCUP& state);
