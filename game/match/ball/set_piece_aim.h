// How a human aims a restart or a goalkeeper's distribution: direction, elevation, curve and power, or a receiver or
// a point to kick to. The takers' actions drive it and make the kick; the presentation draws the marker from it.
#pragma once

#include <cstdint>

#include "game/match/engine/vec3.h"

struct ControlSlot;
struct MatchPlayer;

constexpr int32_t kMostAimCurve = 171;

struct AimLimits {
    int32_t initial = 0;
    int32_t lowest = 0;
    int32_t highest = 0;
};

struct SetPieceAim {
    ControlSlot* aimcontrol = nullptr;  // moves the aim point
    Vec3 aimpoint;
    MatchPlayer* aimtaker = nullptr;
    MatchPlayer* aimreceiver = nullptr;
    MatchPlayer* aimactive = nullptr;  // set while the marker is to be drawn
    int32_t aimangle = 0;
    int32_t aimcurve = 0;
    int32_t aimelevation = 0;           // 1024ths of a turn
    int32_t aimscale = 0;               // 16.16 power
    const int32_t* aimgauge = nullptr;  // the percentage that a held button is charging
    const AimLimits* aimlimits = nullptr;
};

inline SetPieceAim setpieceaim;

void AIM_setcontrol(ControlSlot* control);
void AIM_clearcontrol();
void AIM_setreceiverpointer(MatchPlayer* receiver);
void AIM_reset();

// `announce` tells the cameras.
void AIM_start(MatchPlayer& taker, int32_t angle, bool announce);
void AIM_defaultpoint(const MatchPlayer& taker);
void AIM_begin(MatchPlayer& taker);
const AimLimits& AIM_limits(const MatchPlayer& taker);
void AIM_cycle(MatchPlayer& taker);
void AIM_returncontrol(MatchPlayer& taker);

void AIM_update(MatchPlayer& taker);
void AIM_movepoint(int32_t ticks);
void AIM_turntaker(MatchPlayer& taker);

// Where the kick as aimed would land, in whole units from the ball.
struct AimPreview {
    PlanarVector vector;
    int32_t apex = 0;
    int32_t spin = 0;
};
AimPreview AIM_preview();
