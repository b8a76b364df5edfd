// What the players whom people steer did in a match, as one sees it on the pitch: how far they ran while their
// controller pushed a way, their passes that a team-mate of theirs took, and their shots. Read from the match's own
// state after each step of the simulation, on the simulation's thread; distances are pitch units. A look sees only the
// last launch of the ball in its step, so a pass or a shot that another player deflects within the same step is not
// counted.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/vec3.h"

struct MatchPlayer;

struct SteeredPlay {
    int64_t distance = 0;
    uint32_t passes = 0;
    uint32_t shots = 0;

    // What the last look saw.
    bool seen = false;
    std::array<const MatchPlayer*, kControlSlotCount> players{};
    std::array<Vec3, kControlSlotCount> places{};
    int32_t launches = 0;
    uint32_t strikes = 0;  // kicks struck, as the match counts them
    PlayState playstate = PlayState::KickOff;
    const MatchPlayer* passer = nullptr;  // of a pass on its way
};

// After each step of the match. The first look only takes note of where things stand.
void watchSteeredPlay(SteeredPlay& play);
