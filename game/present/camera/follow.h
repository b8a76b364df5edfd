// The follow camera behind seven of the user's kinds. Its eye trails the ball inside a box, and it turns towards the
// ball, or ahead of the player who has it, within its preset's limits. Steps here are 16.16 ticks. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "game/present/camera/follow_presets.h"
#include "game/present/camera/geometry.h"

struct MatchPlayer;

enum class FollowFlag : uint32_t {
    NewKind = 0x000002,  // load the kind's preset and start from its plain view
    Jump = 0x000040,     // take the next view without easing
    HighBall = 0x100000,
    WideHeading = 0x200000,
    ResetTarget = 0x400000,
};

// Raised by the camera, the director and the replay recorder.
inline Flags<FollowFlag> followflags;

// Forgets everything, as for a new kind.
void FOLLOW_restart();
void FOLLOW_loadpreset(CameraKind kind);
// The camera does not look ahead of a player until play has started and match time has reached this tick.
void FOLLOW_holdlead(uint32_t untilTick);
void FOLLOW_compute(CameraKey& key);

// The holder of the ball; nobody during a replay.
const MatchPlayer* FOLLOW_player();
Vec3 FOLLOW_balltarget();
void FOLLOW_smoothtarget();
Vec3 FOLLOW_gettarget();
int32_t FOLLOW_step();
int32_t FOLLOW_replaystep();

CameraAngles FOLLOW_angles(const Vec3& eye, const Vec3& point);
// The bearing and elevation of the eye as seen from the point, signed.
CameraAngles FOLLOW_anglesraw(const Vec3& eye, const Vec3& point);
int32_t FOLLOW_anglediff(int32_t first, int32_t second);
int32_t FOLLOW_clamppitch(int32_t angle, AngleRange range);
int32_t FOLLOW_clampheading(int32_t angle, AngleRange range);
int32_t FOLLOW_smoothangle(int32_t current, int32_t target, int32_t& velocity, int32_t divisor, int32_t step);
