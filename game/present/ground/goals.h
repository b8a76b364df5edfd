// The two goals and their shadows. Each is built four times: whole, and without each of the panels that the ball can
// set moving. End 0 is the one at +z, and measures are world units. Main thread only.
#pragma once

#include "game/present/ground/goal_shape.h"
#include "game/present/pipeline/scene_math.h"

constexpr int kGoalEnds = 2;

struct GoalPlacement {
    int32_t goalLine = 0;
    int32_t reach = 0;             // a ball behind the line and within this of x = 0 is drawn with the goal
    uint32_t colour = 0xFFFFFFFF;  // the light there, on the 3D path
    NetPanel back{};
    NetPanel left{};
    NetPanel right{};
};

// The stadium calls these in its own phases.
void R3DGOAL_load();
void R3DGOAL_start();
void R3DGOAL_free();
void R3DGOAL_rebind();

const GoalPlacement& R3DGOAL_placement(int end);
void R3DGOAL_select(int end, GoalPart part);
GoalPart R3DGOAL_selected(int end);
// Adds the selected part to the batch.
void R3DGOAL_draw(int end, const Matrix34& view);

// For the figures' pass, on the 3D path. Leaves an empty batch.
void R3DNET_drawshadows(const Matrix34& view);
