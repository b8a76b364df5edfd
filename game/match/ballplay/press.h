// Closing down the opponent who has the ball, and marking a man. The presser holds a line between the ball and his goal
// until his chance of winning the ball outscores his reasons for holding off. Distances are whole pitch units, depths
// are measured from the half-way line towards the goal that the presser attacks. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/engine/match_team.h"
#include "game/match/engine/vec3.h"

// How good the moment is for a challenge on the holder; 0 when it is no moment at all.
int32_t PRESS_tacklescore(const MatchPlayer& player, const MatchPlayer& holder);
// What the tackle score must reach for him to go in, with the ball bound for that point.
int32_t PRESS_holdscore(const MatchPlayer& player, const Vec3& point);
// How far off the holder he stays.
int32_t PRESS_depth(const MatchPlayer& player, const MatchPlayer& holder);
// The widest angle between the presser's way to the ball and the goal's at which he still screens the goal.
int32_t PRESS_anglelimit(int32_t ballDistance);
// Whether he gives up the chase, by his team's marking; one draw.
bool PRESS_breakoff(const MatchPlayer& player);
// Where the presser takes up his line when he starts to press.
void PRESS_setline(MatchPlayer& player, const MatchPlayer& holder);

struct PressTarget {
    Vec3 point;
    bool far = false;  // he is chasing, and not there yet
};
// Moves his press line on and gives the point to go to.
PressTarget PRESS_target(MatchPlayer& player, const MatchPlayer& holder, bool engage);

enum class MarkDistance : int32_t { Tight, ByPace, ByBallAndGoal, ByBall };
// How closely to mark an opponent where he stands, by the marker's team's mentality.
MarkDistance MARK_distancemode(const MatchPlayer& opponent, Mentality mentality);
