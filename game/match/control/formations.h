// Where a team's shape puts each player, for every play state and position of the ball. Teams are given by index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/data/team_sheet.h"
#include "game/match/engine/match_team.h"

// As a cell: the one that the ball is in.
constexpr int32_t kBallsCell = -1;

// False when the archive is damaged or lacks a table; `damaged`, when given, then names the member at fault, or is left
// empty when the bytes are no archive.
bool FORM_load(std::span<const uint8_t> archive, std::string* damaged = nullptr);
void FORM_setpitch();
void FORM_resetcache();
void FORM_tick();

int32_t FORM_styleindex(int32_t teamFormation);
void FORM_selectset(int32_t team, int32_t set);
void FORM_applystyle(int32_t team, const TeamStyle& style);

// Fits the style to the players who are left and, late in a match, to the score.
void FORM_adjuststyle(int32_t team);

// Takes a place out of a set and closes the gap in its line.
void FORM_repackline(std::optional<int32_t> removedPlace, TacticSet& set);

// The grid cell of a point in whole units, as seen from each end. `keep` stays in the last cell while the point is
// near it.
std::array<int32_t, 2> FORM_ballcell(const Vec3& point, bool keep);

// Computes the target now. `blend`, 0 to 128, is how far a team in possession stays back at its defensive points.
PositionFunction FORM_target(PlayState state, MatchPlayer& player, Vec3& target, int32_t cell, int32_t blend,
                             bool store);

enum class TargetPlace { Current, Home };

// Gives the target last computed for the player's place, and asks FORM_tick for a new one when that is out of date.
void FORM_cachedtarget(PositionFunction function, MatchPlayer& player, Vec3& target, int32_t cell, TargetPlace place);

// Moves a defending team's formation point part of the way to an opponent. The height of `result` is left alone.
void FORM_defendblend(Vec3& result, const MatchTeam& team, const Vec3& formationPoint, const Vec3& opponent);

// The position functions that other modules name.
void FORM_openplay(MatchPlayer& player, Vec3& target, int32_t cell, int32_t blend);
void FORM_kickoff(MatchPlayer& player, Vec3& target, int32_t cell, int32_t blend);
