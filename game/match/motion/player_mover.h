// Moves one player: steers him to a target within his limits of turning and speed while a gait
// plays, and follows the clip while a move carries him. Points are whole pitch units, speeds 16.16
// units a tick and angles 1024ths of a turn. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/engine/vec3.h"
#include "game/match/motion/player_anim.h"

// PlayerMover::requestFlags, which the action layer sets anew each tick as its `presentflags`.
constexpr uint32_t kLocoFaceHeading = 0x1;  // else the body turns to the desired facing
constexpr uint32_t kLocoNoSharpStop = 0x2;
constexpr uint32_t kLocoGentleTurn = 0x4;  // half the turn rate, and no stop either
constexpr uint32_t kLocoCapWalk = 0x8;
constexpr uint32_t kLocoCapJog = 0x10;
constexpr uint32_t kLocoCapRun = 0x20;
constexpr uint32_t kLocoReducedTopSpeed = 0x40;
constexpr uint32_t kLocoTurnRightOnly = 0x80;  // the positive way
constexpr uint32_t kLocoTurnLeftOnly = 0x100;
constexpr uint32_t kLocoHoldingBall = kAnimModeHoldingBall << kAnimModeShift;  // 0x10000
constexpr uint32_t kLocoPressing = kAnimModePressing << kAnimModeShift;        // 0x20000
constexpr uint32_t kLocoKeeperReady = kAnimModeKeeperReady << kAnimModeShift;  // 0x40000
constexpr uint32_t kLocoLimping = kAnimModeLimping << kAnimModeShift;          // 0x80000
constexpr uint32_t kLocoSpeedSetA = 0x100000;
constexpr uint32_t kLocoAlert = kAnimModeAlert << kAnimModeShift;                      // 0x1000000
constexpr uint32_t kLocoBendToTarget = kAnimModeBendToTarget << kAnimModeShift;        // 0x2000000
constexpr uint32_t kLocoHeadFollowsBody = kAnimModeHeadFollowsBody << kAnimModeShift;  // 0x4000000
constexpr uint32_t kLocoTrickTurns = kAnimModeTrickTurns << kAnimModeShift;            // 0x8000000
constexpr uint32_t kLocoKeeperRush = kAnimModeKeeperRush << kAnimModeShift;            // 0x10000000

// PlayerMover::resultFlags: these two, and the last update's requests within kLocoEchoedRequests.
constexpr uint32_t kLocoResultSpeedLimited = 0x2;
constexpr uint32_t kLocoResultWaypointReached = 0x4;
constexpr uint32_t kLocoEchoedRequests =
    kLocoFaceHeading | kLocoCapWalk | kLocoHoldingBall | kLocoAlert | kLocoHeadFollowsBody;

// PlayerMover::flags.
constexpr uint8_t kMoverWaypointActive = 0x1;
constexpr uint8_t kMoverSteppingLeft = 0x2;  // sideways, with the heading to the left of the facing
constexpr uint8_t kMoverTargetAngleCached = 0x4;
constexpr uint8_t kMoverPlaced = 0x8;

constexpr int32_t kMoverCreepSpeed = 0x4CCC;  // anything slower counts as standing
constexpr int32_t kMoverArrivalDistance = 8;

// Which way the player travels, seen from his body.
enum class TurnClass { Forwards, Sideways, Backwards };

// The two sets of top speed and acceleration; kLocoSpeedSetA asks for the first.
enum class SpeedSet { A, B };

struct PlayerMover;
// Runs at the end of each update; true when it has changed `pos`.
using MoverCallback = bool (*)(PlayerMover& mover, Vec3& pos);

struct PlayerMover {
    PlayerAnim* anim = nullptr;
    Vec3 fixedPos{};  // 16.16; y is 0, for the pose already holds any jump
    int32_t reportedFacing = 0;
    int32_t reportedHeading = 0;
    int32_t agility = 0;
    Vec3 pos{};  // whole units; y is above 0 while he is airborne
    Vec3 posFraction{};
    Vec3 target{};
    Vec3 waypoint{};
    uint8_t flags = 0;
    PlanarVector toTarget{};  // to the active target
    int32_t targetAngle = 0;  // read it through LOCO_targetangle
    PlanarVector toBall{};
    int32_t ballAngle = 0;
    int32_t previousBallDistance = 0;
    int32_t facing = 0;
    int32_t heading = 0;
    int32_t headingChange = 0;
    int32_t desiredFacing = 0;
    int32_t facingOctant = 0;
    int32_t turnAngle = 0;  // between facing and heading, 0..512
    TurnClass turnClass = TurnClass::Forwards;
    PlanarVector velocity{};
    int32_t targetSpeed = 0;
    int32_t topSpeedA = 0;
    int32_t topSpeedB = 0;
    int32_t topSpeedReduction = 0;
    int32_t deceleration = 0;
    int32_t accelerationB = 0;
    int32_t accelerationA = 0;
    int32_t speedUpTimeB = 0;  // 16.16 ticks for each unit of speed, like the next two
    int32_t speedUpTimeA = 0;
    int32_t slowDownTime = 0;
    uint32_t requestFlags = 0;
    uint32_t resultFlags = 0;
    MoverCallback callback = nullptr;

    int32_t speed() const { return velocity.length; }
    const Vec3& activeTarget() const { return (flags & kMoverWaypointActive) ? waypoint : target; }
};

// Also links the animation block back to the mover; ANIM_reset must follow.
void LOCO_init(PlayerMover& mover, PlayerAnim& anim, const Vec3& position);
void LOCO_update(PlayerMover& mover, int32_t ticks);

void LOCO_settarget(PlayerMover& mover, const Vec3& point);
// True when a new waypoint is already within reach.
bool LOCO_setwaypoint(PlayerMover& mover, const Vec3& point);
void LOCO_place(PlayerMover& mover, const Vec3& point);
// Stops the player dead; either point may be null.
void LOCO_placefacing(PlayerMover& mover, const Vec3* point, const Vec3* lookPoint);

int32_t LOCO_targetangle(PlayerMover& mover);
bool LOCO_facingball(const PlayerMover& mover);
bool LOCO_facingsettled(const PlayerMover& mover);
void LOCO_setfacingvector(PlayerMover& mover, int32_t dx, int32_t dz);
// Turns the body at once, without the turn rate; the desired facing is left as it was.
void LOCO_setfacing(PlayerMover& mover, int32_t facing);
void LOCO_facepoint(PlayerMover& mover, const Vec3& point);

// How far he can get in a direction in the time. Unless he runs straight, his turn class slows him.
int32_t LOCO_reachdistance(const PlayerMover& mover, int32_t topSpeed, int32_t direction, int32_t ticks, SpeedSet set,
                           bool straight);
