// The pitch and the players as one team sees them, for the AI's judgements.
#pragma once

#include <cstdlib>

#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"

// How far a point lies beyond the half-way line towards the goal that the team attacks.
inline int32_t depthFor(const MatchTeam& team, const Vec3& point) {
    return point.z * team.forward();
}

inline int32_t attackDirection(const MatchTeam& team) {
    return team.side == 0 ? 0 : kHalfTurn;
}

inline int32_t opposingGoalLine(const MatchTeam& team) {
    return pitch.halflength * team.forward();
}

inline bool standsInOwnHalf(const MatchPlayer& player) {
    return PITCH_inownhalf(player.team->side, player.pos().z);
}

inline bool standsInOwnThird(const MatchPlayer& player) {
    return PITCH_inownthird(player.team->side, player.pos().z);
}

inline bool standsInFinalThird(const MatchPlayer& player) {
    return PITCH_inattackingthird(player.team->side, player.pos().z);
}

inline bool inOpposingPenaltyArea(const MatchTeam& team, const Vec3& point) {
    return !PITCH_inownhalf(team.side, point.z) && PITCH_inpenaltyarea(point);
}

// The team's shape looks at thirds that start strictly beyond the lines a sixth of the length from the centre, so a
// point on either line is in the middle third for both teams.
inline bool liesInFinalThird(const MatchTeam& team, const Vec3& point) {
    return depthFor(team, point) > pitch.length / 6;
}

inline bool liesInDefensiveThird(const MatchTeam& team, const Vec3& point) {
    return depthFor(team, point) < -(pitch.length / 6);
}

inline bool standsInOwnPenaltyArea(const MatchPlayer& player) {
    return standsInOwnHalf(player) && PITCH_inpenaltyarea(player.pos());
}

inline bool isWiderThanArea(const Vec3& point) {
    return std::abs(point.x) > pitch.penaltyhalfwidth;
}

inline bool playsInDefence(const MatchPlayer& player) {
    return player.line == LineDefence || player.position == kSweeperPlace;
}

inline bool isFit(const MatchPlayer& player) {
    return !player.playerflags.has(PlayerFlag::Down) && !player.isInjured();
}
