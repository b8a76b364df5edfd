// The measures of the goal models, in their own units, shared by the game and the data builder. The mouth is at z = 0
// and the net lies towards +z.
#pragma once

#include <array>
#include <cstdint>

#include "lib/glavn/float_math.h"

constexpr float kGoalModelHalfWidth = 2.36f;
constexpr float kGoalModelHeight = 1.6f;
constexpr float kGoalModelRoofDepth = 0.76f;
constexpr float kGoalModelDepth = 1.52f;

// In 8-bit pictures of netting, this index is one eighth opaque and each of the next six an eighth more.
constexpr uint8_t kFirstNettingIndex = 187;
constexpr int kNettingLevels = 8;

enum class GoalPart { Whole = 0, WithoutBack = 1, WithoutLeft = 2, WithoutRight = 3 };

// Top left, top right, bottom right and bottom left, seen from inside the goal.
using NetPanel = std::array<Vec3f, 4>;

constexpr NetPanel kBackNetPanel = {{{-kGoalModelHalfWidth, kGoalModelHeight, kGoalModelRoofDepth},
                                     {kGoalModelHalfWidth, kGoalModelHeight, kGoalModelRoofDepth},
                                     {kGoalModelHalfWidth, 0, kGoalModelDepth},
                                     {-kGoalModelHalfWidth, 0, kGoalModelDepth}}};

constexpr NetPanel kRightNetPanel = {{{kGoalModelHalfWidth, kGoalModelHeight, kGoalModelRoofDepth},
                                      {kGoalModelHalfWidth, kGoalModelHeight, 0},
                                      {kGoalModelHalfWidth, 0, 0},
                                      {kGoalModelHalfWidth, 0, kGoalModelDepth}}};

constexpr NetPanel kLeftNetPanel = {{{-kGoalModelHalfWidth, kGoalModelHeight, 0},
                                     {-kGoalModelHalfWidth, kGoalModelHeight, kGoalModelRoofDepth},
                                     {-kGoalModelHalfWidth, 0, kGoalModelDepth},
                                     {-kGoalModelHalfWidth, 0, 0}}};
