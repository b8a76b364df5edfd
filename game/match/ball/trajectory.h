// Closed forms of the ball's flight and roll, and the table-driven exponential, logarithm, Lambert W and square root
// under them. Every value is 16.16, times included.
#pragma once

#include <cstdint>
#include <optional>

// The flight model, for each tick.
constexpr int32_t kBallDrag = 235;
constexpr int32_t kBallGravity = 12124;
constexpr int32_t kBallSpinDecay = 63963;
constexpr int32_t kBallSpinFactor = 10000;

// Saturates where the result would leave 32 bits.
int32_t TRAJ_exp(int32_t x);
// An argument of 0 or less counts as the smallest positive one.
int32_t TRAJ_log(int32_t x);

struct LambertBranches {
    int32_t principal = 0;
    int32_t lower = 0;
};
std::optional<LambertBranches> TRAJ_lambertw(int32_t x);
// 0 outside the table.
int32_t TRAJ_lambertwlow(int32_t x);

// Within about one per cent.
int32_t fixsqrtapprox(uint32_t x);

// Chooses the rolling constants: a weather's index.
void TRAJ_setweather(uint32_t column);
int32_t TRAJ_rollspeed(int32_t distance, int32_t ticks);
int32_t TRAJ_rolltime(int32_t distance, int32_t finalSpeed);

int32_t TRAJ_apextime(int32_t verticalSpeed);
int32_t TRAJ_vyforapex(int32_t ticks);
int32_t TRAJ_apexheight(int32_t height, int32_t ticksToApex);
int32_t TRAJ_launchvy(int32_t startHeight, int32_t endHeight, int32_t ticks);
// -1 when the apex is out of range.
int32_t TRAJ_apextimefor(int32_t startHeight, int32_t apex);

struct CrossingTimes {
    int32_t later = 0;
    int32_t earlier = 0;
};
std::optional<CrossingTimes> TRAJ_crossingtimes(int32_t startHeight, int32_t height, int32_t verticalSpeed);
