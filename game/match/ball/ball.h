// Placing, launching, carrying and possessing the ball, and its tick in every simulation step.
#pragma once

#include <cstdint>

#include "game/data/match_setup.h"
#include "game/match/ball/ball_state.h"

constexpr int32_t kDefaultHorizon = 60;     // steps predicted at a launch
constexpr int32_t kAskDefaultHorizon = -1;  // a launch horizon that asks for kDefaultHorizon

void BALL_reset();
// Also rebuilds the flight tables, whose test flights leave the ball launched.
void BALL_setsurface(Weather weather);
void BALL_periodstart();

// Puts the ball at rest. Unless the carry is kept, nobody is moving it any longer.
void BALL_place(Vec3 position, bool keepCarry = false);
void BALL_place16(Vec3 position16, bool keepCarry = false);
void BALL_launch(Vec3 velocity, int32_t spin, int32_t horizon = kDefaultHorizon);

void BALL_setheld(bool held);
void BALL_takepossession(MatchPlayer& player, bool held);
// Does nothing unless he is the holder.
void BALL_release(MatchPlayer& player);
// Moves the ball with the holder; only during his own tick, and only while he has reserved it.
void BALL_carry(const Vec3& position);

void BALL_tick();
// Extend the prediction by free flight, or straight towards carrytarget; neither goes past a full ring.
void BALL_predict(int32_t steps);
void BALL_guide(int32_t steps);
// Moves the ball along its path and lets what was predicted there take effect.
void BALL_consume(int32_t ticks);
