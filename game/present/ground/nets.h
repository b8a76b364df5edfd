// The net that moves. While the ball is in a goal, the panel that it hit is replaced by a grid that bulges and ripples
// around it. Measures are world units. Main thread only.
#pragma once

#include <span>

#include "game/match/ball/ball_state.h"
#include "game/present/pipeline/scene_math.h"

// Row by row; without vertices when there is nothing to move.
struct NetGrid {
    std::span<Vec3f> vertices;
    int columns = 0;
    int rows = 0;

    Vec3f& at(int column, int row) const { return vertices[row * columns + column]; }
};

// The first gives the grid for a section with its four corners in place, and the second ends the movement.
using NetStartHook = NetGrid (*)(const Vec3f& ball, NetPart section);
using NetEndHook = void (*)();

void R3DNET_create();
void R3DNET_free();
void R3DNET_rebind();
void R3DNET_reset();
void R3DNET_sethooks(NetStartHook start, NetEndHook end);
NetGrid R3DNET_hitstart(const Vec3f& ball, NetPart section);
void R3DNET_hitend();

// Once a frame, with what the displayed frame says of the ball.
void R3DNET_update(const Vec3f& ball, NetMode state, NetPart section);
// Adds the moving grid to the batch, if it is at that end.
void R3DNET_draw(int end, const Matrix34& view);

// The tables through which the software renderer blends netting into the frame.
void R3DNET_blendtables();
void R3DNET_freetables();
