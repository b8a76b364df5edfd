// The vocabularies of kicking: what a player asks for, what kind of strike it becomes, and how the ball is launched.
#pragma once

#include <cstdint>

// What a command, a call or a restart asks for.
enum class KickRequest : int32_t {
    None = 0,
    Chip = 1,
    PassAhead = 2,
    FlickUp = 3,
    Lob = 4,
    Pass = 5,
    Shot = 6,
    ThroughLob = 7,
    ThroughPass = 8,
    VolleyPass = 9,
    VolleyLob = 10,
    VolleyShot = 11,
    HeadedLob = 12,
    HeadedPass = 13,
    HeadedShot = 14,
    OverheadLob = 15,
    OverheadPass = 16,
    OverheadShot = 17,
    Clearance = 18,
    Cross = 19,
    ThroughCross = 20,
    LowShot = 21,
    AimedPass = 22,
    AimedLob = 23,
    LongBall = 24,
    ThrowToReceiver = 25,
};

// Handed to the ball and the commentary with every kick.
enum class StrikeKind : uint8_t {
    Deflection = 0,
    Lofted = 1,
    GroundPass = 2,
    Shot = 3,
    Header = 4,
    Overhead = 5,
    Volley = 6,
    ThrowIn = 9,
    PushOn = 11,
    Flick = 12,
    BackHeel = 14,
    Feint = 15,  // this and higher kinds are cancelled at the moment of contact
};

enum class KickRoutine : int32_t { TablePass, Velocity, RollTo, FlightSteps, FlightApex, FlightSpeed, Vector };

// The ball's kickvalue: a rebound off a goalkeeper does not make the goal his own.
enum class KickValue : int32_t { Played = 0, Rebound = 1 };

// What a restart taker or a goalkeeper with the ball has been told, or has chosen, to do with it.
enum class KickDecision : int32_t {
    None = 0,
    PenaltyOverdue = 1,
    KickToReceiver = 4,
    Pass = 8,
    Shot = 10,
    DropBall = 11,
    ThrowShort = 12,
    ThrowLong = 13,
    ThrowThrough = 14,
    ThrowLofted = 15,
    KickOverdue = 16,
    Cross = 17,
};
