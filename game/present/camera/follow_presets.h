// The numbers that make seven different cameras out of the one follow camera. Divisors say how lazily it follows: it
// covers that fraction of the way in a tick. Units are those of camera_record.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "game/present/camera/camera_record.h"

// A range whose `low` is above its `high` runs across 0.
struct AngleRange {
    int32_t low = 0;
    int32_t high = 0;
};

struct PitchArea {
    int32_t fromX = 0, toX = 0, fromZ = 0, toZ = 0;
};

constexpr int32_t kLastZone = INT32_MAX;

// Zones are listed in rising order; each reaches up to, but not onto, its `limit`.
struct AngleZone {
    int32_t limit = kLastZone;
    AngleRange range;
};

struct AngleLimits {
    AngleRange range;  // without zones, and while the ball is strictly inside the exempt area
    int32_t divisor = 1;
    Vec3Axis zoneAxis = &Vec3::z;
    std::span<const AngleZone> zones;
    std::optional<PitchArea> exempt;
};

// How far ahead of the ball's holder the camera looks, by the end that he defends.
struct LeadZone {
    int32_t limit = kLastZone;  // of z
    std::array<int32_t, 2> lead{};
};

struct HighBallRule {
    int32_t height = 0;
    int32_t entryAngle = 100;
    AngleRange pitch;
    int32_t divisor = 1;
    int32_t lookLift = 0;
};

// Lets the heading leave its usual range after a loose ball.
struct WideHeadingRule {
    int32_t entryAngle = 0;
    int32_t exitAngle = 0;
    AngleRange heading;
    int32_t divisor = 1;
};

struct EyeRow {
    int32_t xOffset = 0;
    int32_t height = 0;
    int32_t z = 0;
};

struct EyeRule {
    Vec3 offset;  // from the ball; y is the height itself
    int32_t divisor = 1;
    int32_t boxX = 0, boxZ = 0, boxWidth = 0, boxLength = 0;
    std::array<std::span<const EyeRow>, 2> rows{};  // by the end that the team on the ball defends; may be empty
};

struct FollowPreset {
    AngleLimits heading;
    AngleLimits pitch;
    HighBallRule highBall;
    WideHeadingRule wide;
    std::span<const LeadZone> leads;
    EyeRule eye;
};

// The side camera's for a kind that has no preset.
const FollowPreset& followPresetOf(CameraKind kind);
