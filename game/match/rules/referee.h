// The referee's figure: where he stands for each restart, and his step. He belongs to neither team. Points are whole
// pitch units.
#pragma once

#include "game/match/engine/engine_state.h"
#include "game/match/engine/module_state.h"
#include "game/match/motion/player_mover.h"

struct RefereeFigure {
    PlayerAnim anim;
    PlayerMover mover;
};

inline RefereeFigure refereefigure;
inline const MatchStateGuard refereeFigureGuard{refereefigure};

constexpr Vec3 kBesideCentreCircle = {384, 0, 0};
constexpr Vec3 kRefereeGoalKickSpot = {160, 0, 0};
// Where a figure is put when it should not be seen.
constexpr Vec3 kOutOfSight = {160000, 0, 160000};

// `distance` nearer to the middle of the pitch, on either axis.
constexpr int32_t towardsCentre(int32_t coordinate, int32_t distance) {
    return coordinate < 0 ? coordinate + distance : coordinate - distance;
}

void initReferee();
void resetReferee();
void placeRefereeForPeriod();
// At once, and standing still.
void placeReferee(Vec3 point);

// Sends him to his place for a restart or a play state.
void RULES_refereespot(PlayState state);
// His place for play at a point: on a diagonal across the pitch, and out of the way. Every caller wants the place
// alone, so its distance from the point is not returned.
Vec3 RULES_refereeoffset(const Vec3& point);
Vec3 besidePenaltySpot();

void moveReferee();
// Adds kLoco flags to what his next step is asked for.
void requestOfReferee(uint32_t flags);
void carryBallWithReferee();
