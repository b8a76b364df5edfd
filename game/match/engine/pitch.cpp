/*
 * Fills in the shared pitch record and answers questions about points on it. PITCH_setgeometry
 * chooses a size, writes the fixed markings and then derives the fractions, lines and spots, in
 * that order because each step reads what earlier ones wrote. The tests and spot finders read that
 * record, so they mean nothing until it has been filled. The origin is the centre spot, with x
 * across the pitch, y up and z along it.
 */
#include "game/match/engine/pitch.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

struct PitchSize {
    int32_t width;
    int32_t length;
};

constexpr uint32_t kOrdinaryPitch = 2;
constexpr uint32_t kPresetPitch = 5;  // keeps a size that is already set
// Indexed by pitch type, from the largest to the smallest.
constexpr std::array<PitchSize, 4> kPitchSizes = {{{4080, 5664}, {3840, 5376}, {3648, 5088}, {3600, 4800}}};

// Where the referee and the teams come from when the stadium names no points: beside the half-way line, outside the
// touch line and inside it.
constexpr int32_t kEntranceBeyondTouchLine = 720;
constexpr int32_t kEntranceHalfGap = 80;
constexpr int32_t kTunnelInsideTouchLine = 480;
constexpr int32_t kTunnelHalfGap = 112;

// How far inside the lines a goal kick and a corner are placed.
constexpr int32_t kGoalKickInsideAreaSide = 16;
constexpr int32_t kGoalKickInsideAreaFront = 32;
constexpr int32_t kCornerInsideTouchLine = 16;
constexpr int32_t kCornerInsideGoalLine = 28;

// Type 5 keeps a size already set. If either measure is still 0 it falls through and, like any
// other type from 4 up, becomes type 2, so the stored type can differ from the one asked for.
void chooseSize(uint32_t pitchtype) {
    pitch.pitchtype = pitchtype;
    if (pitchtype == kPresetPitch && pitch.width != 0 && pitch.length != 0) return;
    if (pitchtype >= kPitchSizes.size()) pitch.pitchtype = kOrdinaryPitch;
    pitch.width = kPitchSizes[pitch.pitchtype].width;
    pitch.length = kPitchSizes[pitch.pitchtype].length;
}

// The markings are the same on every size of pitch. Only the surround follows the size, so
// chooseSize must have run.
void setMarkings() {
    pitch.penaltyareawidth = 2112;
    pitch.penaltyareadepth = 864;
    pitch.penaltyspotdistance = 576;
    pitch.goalareawidth = 960;
    pitch.goalareadepth = 288;
    pitch.goalheight = 152;
    pitch.goalwidth = 456;
    pitch.netrise = 76;
    pitch.goaldepth = 152;
    pitch.postradius = 6;
    pitch.barradius = 6;
    pitch.centrecircleradius = 384;
    pitch.surroundlength = pitch.length + 2592;
    pitch.surroundwidth = pitch.width + 2112;
}

// Whole-number division drops the remainder: a width of 3648 gives a fifth of 729, and a half
// length of 2544 a reciprocal of 25.
void deriveFractions() {
    pitch.halfwidth = pitch.width / 2;
    pitch.halflength = pitch.length / 2;
    pitch.thirdwidth = pitch.width / 3;
    pitch.thirdlength = pitch.length / 3;
    pitch.quarterwidth = pitch.width / 4;
    pitch.quarterlength = pitch.length / 4;
    pitch.fifthwidth = pitch.width / 5;
    pitch.fifthlength = pitch.length / 5;
    pitch.halflengthreciprocal = kFixedOne / pitch.halflength;
    pitch.penaltyhalfwidth = pitch.penaltyareawidth / 2;
    pitch.penaltyhalfdepth = pitch.penaltyareadepth / 2;
    pitch.goalareahalfwidth = pitch.goalareawidth / 2;
    pitch.goalhalfwidth = pitch.goalwidth / 2;
    pitch.surroundhalfwidth = pitch.surroundwidth / 2;
    pitch.surroundhalflength = pitch.surroundlength / 2;
}

void deriveLinesAndSpots() {
    pitch.penaltyline = pitch.halflength - pitch.penaltyareadepth;
    pitch.goalarealine = pitch.halflength - pitch.goalareadepth;
    pitch.centrespot = {};
    for (const int end : {0, 1}) {
        const int32_t sign = end == 0 ? -1 : 1;
        pitch.goalline[end] = sign * pitch.halflength;
        // A sixth of the length either side of half-way bounds the middle third: 5088 gives -848
        // and 848.
        pitch.thirdline[end] = sign * pitch.length / 6;
        pitch.goalcentre[end] = {0, 0, pitch.goalline[end]};
        pitch.penaltyspot[end] = {0, 0, sign * (pitch.halflength - pitch.penaltyspotdistance)};
    }
}

bool inBox(int32_t end, const Vec3& point, int32_t halfWidth, int32_t frontLine) {
    // Turns z so that depth grows towards the chosen end, which lets one comparison serve both.
    // Any end but 1 is taken as 0.
    const int32_t depth = end == 1 ? point.z : -point.z;
    return std::abs(point.x) <= halfWidth && depth >= frontLine && depth <= pitch.halflength;
}

// A coordinate of exactly 0 counts as positive.
Vec3 inQuadrantOf(const Vec3& near, int32_t x, int32_t z) {
    return {near.x < 0 ? -x : x, 0, near.z < 0 ? -z : z};
}

}  // namespace

void PITCH_setgeometry(uint32_t pitchtype) {
    chooseSize(pitchtype);
    setMarkings();
    deriveFractions();
    deriveLinesAndSpots();
    // Points that the stadium supplied are kept. The flag stays set here, so a later call with
    // another size works the defaults out afresh.
    if (!pitch.stadiumpointsunset) return;
    const int32_t outside = pitch.halfwidth + kEntranceBeyondTouchLine;
    const int32_t inside = pitch.halfwidth - kTunnelInsideTouchLine;
    pitch.stadiumpoints = {{{outside, 0, -kEntranceHalfGap},
                            {outside, 0, kEntranceHalfGap},
                            {inside, 0, -kTunnelHalfGap},
                            {inside, 0, kTunnelHalfGap}}};
}

// On an ordinary pitch the front line is at 1680: a point at z 1680 is out here but in for
// PITCH_inarea, while one at 2600, behind the goal line, is the reverse.
bool PITCH_inpenaltyarea(const Vec3& point) {
    return std::abs(point.z) > pitch.penaltyline && std::abs(point.x) < pitch.penaltyhalfwidth;
}

bool PITCH_inarea(int32_t end, const Vec3& point) {
    return inBox(end, point, pitch.penaltyhalfwidth, pitch.penaltyline);
}

bool PITCH_ingoalarea(int32_t end, const Vec3& point) {
    return inBox(end, point, pitch.goalareahalfwidth, pitch.goalarealine);
}

bool PITCH_ingoal(int32_t end, const Vec3& point) {
    // Both goal lines are equally far from the centre, so the end passed in makes no difference.
    const int32_t depth = std::abs(point.z) - std::abs(pitch.goalline[end]);
    return std::abs(point.x) <= pitch.goalhalfwidth && point.y <= pitch.goalheight && depth >= 0 &&
           depth <= pitch.goaldepth;
}

bool PITCH_inside(const Vec3& point) {
    return std::abs(point.x) <= pitch.halfwidth && std::abs(point.z) <= pitch.halflength;
}

void PITCH_clamp(Vec3& point) {
    point.x = std::clamp(point.x, -pitch.halfwidth, pitch.halfwidth);
    point.z = std::clamp(point.z, -pitch.halflength, pitch.halflength);
}

// On an ordinary pitch this gives x 464 and z 2288, with the signs of the point passed in.
Vec3 PITCH_goalkickspot(const Vec3& near) {
    return inQuadrantOf(near, pitch.goalareahalfwidth - kGoalKickInsideAreaSide,
                        pitch.goalarealine + kGoalKickInsideAreaFront);
}

Vec3 PITCH_cornerspot(const Vec3& near) {
    return inQuadrantOf(near, pitch.halfwidth - kCornerInsideTouchLine, pitch.halflength - kCornerInsideGoalLine);
}

// Looks one step of 32 ahead and acts only if that step would enter the area or its margin, in the
// half where the ball is. On an ordinary pitch, a player at x 0, z 1630 bound for z 2000 would
// reach 1662, past the front of 1648, so his target is drawn back to 1648.
void PITCH_keepoutofarea(bool positiveEnd, const Vec3& position, Vec3& target) {
    constexpr int32_t kWatchedApproach = 144;
    constexpr int32_t kClearance = 32;
    if (std::abs(position.z) < pitch.penaltyline - kWatchedApproach) return;
    if ((position.z < 0) != (ball.position.z < 0)) return;

    const int32_t front = pitch.penaltyline - kClearance;
    const int32_t side = pitch.penaltyhalfwidth + kClearance;
    const Vec3 next = pointatangle(position, kClearance, vectordirection(position, target));
    if (std::abs(next.z) <= front || std::abs(next.x) >= side) return;

    // A player already beside the area is sent along its side. One in front of it is held at the
    // front.
    if (std::abs(position.x) >= pitch.penaltyhalfwidth) {
        target.x = target.x > 0 ? side : -side;
    } else if (positiveEnd ? target.z > 0 : target.z < 0) {
        target.z = positiveEnd ? front : -front;
    }
}
