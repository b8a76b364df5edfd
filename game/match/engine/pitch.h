// The size and markings of the pitch, in whole pitch units, and the tests against them. End 0 is the one at -z.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/vec3.h"

// Entries of PitchGeometry::stadiumpoints.
constexpr int kRefereeEntrance = 0;
constexpr int kFirstTunnelPoint = 1;  // of end 0; end 1's follows

struct PitchGeometry {
    int32_t width = 0;
    int32_t length = 0;
    int32_t penaltyareawidth = 0;
    int32_t penaltyareadepth = 0;
    int32_t penaltyspotdistance = 0;
    int32_t goalareawidth = 0;
    int32_t goalareadepth = 0;
    int32_t goalheight = 0;  // to the underside of the bar
    int32_t goalwidth = 0;   // between the posts
    int32_t netrise = 0;     // depth of the goal at the bar
    int32_t goaldepth = 0;   // and on the ground
    int32_t postradius = 0;  // in fact the whole thickness, as is the next
    int32_t barradius = 0;
    int32_t centrecircleradius = 0;
    int32_t surroundlength = 0;
    int32_t surroundwidth = 0;
    int32_t halfwidth = 0;
    int32_t halflength = 0;
    int32_t penaltyhalfwidth = 0;
    int32_t penaltyline = 0;  // |z| of the penalty area's front
    int32_t goalareahalfwidth = 0;
    int32_t goalhalfwidth = 0;
    int32_t surroundhalfwidth = 0;
    int32_t surroundhalflength = 0;
    int32_t goalarealine = 0;
    Vec3 centrespot;
    std::array<Vec3, 2> penaltyspot{};  // by end, as are the other pairs
    std::array<Vec3, 4> stadiumpoints{};
    bool stadiumpointsunset = true;
    std::array<int32_t, 2> goalline{};
    std::array<int32_t, 2> thirdline{};
    int32_t halflengthreciprocal = 0;  // 16.16
    int32_t fifthwidth = 0;
    int32_t fifthlength = 0;
    int32_t quarterwidth = 0;
    int32_t quarterlength = 0;
    int32_t thirdwidth = 0;
    int32_t thirdlength = 0;
    int32_t penaltyhalfdepth = 0;
    uint32_t pitchtype = 0;
    std::array<Vec3, 2> goalcentre{};
};

inline PitchGeometry pitch;

// Fills in the measurements alone; the engine then rebuilds the tables that depend on them.
void PITCH_setgeometry(uint32_t pitchtype);

// Strictly inside the area at either end, or behind it.
bool PITCH_inpenaltyarea(const Vec3& point);
// These two include the lines.
bool PITCH_inarea(int32_t end, const Vec3& point);
bool PITCH_ingoalarea(int32_t end, const Vec3& point);
// True for either goal.
bool PITCH_ingoal(int32_t end, const Vec3& point);
bool PITCH_inside(const Vec3& point);
void PITCH_clamp(Vec3& point);
Vec3 PITCH_goalkickspot(const Vec3& near);
Vec3 PITCH_cornerspot(const Vec3& near);
// Moves the target of a player at `position` so that he does not run into the penalty area.
void PITCH_keepoutofarea(bool positiveEnd, const Vec3& position, Vec3& target);

// The next three are as seen by a team that defends `side`. The half-way line belongs to end 1.
inline bool PITCH_inownhalf(int32_t side, int32_t z) {
    return side == 0 ? z < 0 : z >= 0;
}

inline bool PITCH_inownthird(int32_t side, int32_t z) {
    return side == 0 ? z < pitch.thirdline[0] : z >= pitch.thirdline[1];
}

inline bool PITCH_inattackingthird(int32_t side, int32_t z) {
    return PITCH_inownthird(1 - side, z);
}

inline const Vec3& PITCH_tunnelpoint(int32_t side) {
    return pitch.stadiumpoints[kFirstTunnelPoint + side];
}
