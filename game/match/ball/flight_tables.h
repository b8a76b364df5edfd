// What a kick of unit speed does, step by step, measured with the ball's own physics. The kicks scale these figures
// instead of solving the flight.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t kFlightTableSteps = 320;

// A lofted pass that arrives rolling.
struct LoftedPass {
    int32_t verticalSpeed = 0;  // 16.16
    int32_t maxDistance = 0;    // whole units; not in rising order
    int32_t arrivalStep = 0;
    int32_t reach = 0;  // 16.16, for each unit of horizontal speed
};

struct FlightTables {
    // The reciprocal of the distance covered in that many steps, as a 16.16 fraction.
    std::array<uint16_t, kFlightTableSteps> REACHTABLE{};
    // Times the spin: how far the ball has curled off its line by then, in 65536ths of a turn.
    std::array<uint16_t, kFlightTableSteps> CURVETABLE{};
    std::array<LoftedPass, 12> LOFTTABLE{};
};

inline FlightTables flighttables;

// The lofted passes depend on the surface, and their test flights leave the ball launched.
void KICK_buildtables();
