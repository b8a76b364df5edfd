// Where a team's shape puts each player, for every play state and position of the ball. Teams are given by index.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/data/team_sheet.h"
#include "game/match/engine/match_player.h"

// As a cell: the one that the ball is in.
constexpr int32_t kBallsCell = -1;

// False when the archive is damaged or lacks a table.
bool FORM_load(std::span<const uint8_t> archive);
void FORM_setpitch();
void FORM_resetcache();
void FORM_tick();

int32_t FORM_styleindex(int32_t teamFormation);
void FORM_applystyle(int32_t team, const TeamStyle& style);
void FORM_adjuststyle(int32_t team);

// The grid cell of a point in whole units, as seen from each end. `keep` stays in the last cell while the point is
// near it.
std::array<int32_t, 2> FORM_ballcell(const Vec3& point, bool keep);
PositionFunction FORM_target(PlayState state, MatchPlayer& player, Vec3& target, int32_t cell, int32_t blend,
                             bool store);
