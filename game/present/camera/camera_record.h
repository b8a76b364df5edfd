// What a match camera is: where its eye is, where it looks, how wide it sees and which kind of camera moves it.
// Positions are whole pitch units, angles 65536ths of a turn and times 16.16 seconds. Heading 0 looks along +z and a
// quarter turn along -x; a pitch just under a full turn looks down. The field of view is half the width of the view.
#pragma once

#include <cstdint>
#include <optional>

#include "game/match/engine/flags.h"
#include "game/match/engine/vec3.h"

// The user chooses among those up to Orbit; the director calls up the ones from GoalKick on.
enum class CameraKind : int32_t {
    Side = 0,
    LowSide = 1,
    BehindGoal = 2,
    CloseBehindGoal = 3,
    Diagonal = 4,
    LowDiagonal = 5,
    End = 6,
    HighSide = 7,
    Orbit = 8,
    DiagonalGrid = 9,
    SideGrid = 10,
    Fixed = 11,  // as a mode, it locks the camera
    GoalKick = 12,
    SetPiece = 13,
    Corner = 14,
    ThrowIn = 15,
    Penalty = 16,
    SecondOrbit = 17,
    GoalLine = 18,
    Return = 19,
    Touchline = 20,
    FreeKick = 21,
    Gantry = 22,
    Panorama = 23,
    TwoPoint = 24,
    Scenario = 25,
};
constexpr int kCameraKindCount = 26;

// How a camera reaches the view of a new kind.
enum class CameraEntry : int32_t { Jump = 0, Glide = 1 };

enum class CameraFlag : uint32_t {
    Frozen = 0x002,
    NoUpdate = 0x004,  // it still changes kind
    FrameReceiver = 0x010,
    FrameAimPoint = 0x020,
    FollowBall = 0x040,
    ScriptRunning = 0x080,
    ScriptStepDue = 0x100,
    ScriptWaiting = 0x200,  // until the taker is in position
    SequenceOver = 0x400,
};

struct CameraView {
    int32_t heading = 0;
    int32_t pitch = 0;
    Vec3 eye;
    int32_t fov = 0;

    bool operator==(const CameraView&) const = default;
};

// A view with the rate at which each of its values changes over a whole path.
struct CameraKey : CameraView {
    CameraView tangent;
};

// a s^3 + b s^2 + c s + d, for s from 0 to 1.
struct CameraCubic {
    int32_t a = 0, b = 0, c = 0, d = 0;
};

struct CameraPathClock {
    int32_t duration = 0;
    int32_t elapsed = 0;
    int32_t rate = 0;  // 16.16 progress a second
    bool active = false;
};

struct CameraPaths {
    CameraCubic eyeX, eyeY, eyeZ, heading, pitch, fov;
    CameraPathClock positionClock, angleClock, fovClock;
};

struct CameraRequest {
    CameraKind kind = CameraKind::Side;
    CameraEntry entry = CameraEntry::Jump;
    int32_t delay = 0;
};

// What the user has set for the orbit camera.
struct CameraUserView {
    int32_t heading = 0;
    int32_t distance = 1120;
    int32_t elevation = 1280;
    int32_t fov = 3624;
};

struct EndCameraState {
    int32_t turnRate = 0;
    int32_t holdTime = 0;
    std::optional<int32_t> end;  // it looks the way that the team defending this end attacks
    bool turning = false;
    int32_t direction = 1;
    int32_t startHeading = -1;
};

struct CameraScriptStep;

struct CameraRecord {
    Flags<CameraFlag> flags;
    int32_t timeStep = 0;
    CameraKind kind = CameraKind::Side;
    CameraKind mode = CameraKind::Side;  // the user's choice, to which the director returns
    CameraEntry entry = CameraEntry::Jump;
    std::optional<CameraRequest> request;

    int32_t scriptIndex = 0;
    int32_t scriptDelay = 0;
    const CameraScriptStep* setPieceShot = nullptr;
    int32_t restartVariant = 0;
    int32_t touchlineHeading = 0;
    CameraUserView user;
    EndCameraState endCamera;

    CameraKey current;
    CameraKey goal;
    CameraKey key;  // where the kinds work out the view that they hand to the paths
    CameraPaths paths;
};
