// The 3D view: the screen rectangle that is drawn into, the near and far distances and the fields of view. Camera space
// has x to the right, y up and z away from the eye; a field of view is the half-angle, in turns. Main thread only.
#pragma once

#include <cstdint>

#include "lib/glavn/float_math.h"

struct ViewState {
    bool aspectderived = false;  // the vertical field of view follows from the horizontal one
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float xscale = 0;
    float yscale = 0;
    float centrex = 0;
    float centrey = 0;
    float near = 0;
    float invnear = 0;
    float far = 0;
    float invfar = 0;
    float invdepth = 0;
    float coshfov = 0;
    float sinhfov = 0;
    float tanhfov = 0;
    float cosvfov = 0;
    float sinvfov = 0;
    float tanvfov = 0;
};

// Both also set the projection of projection.h and the clip volume of clip_volume.h.
void setview(int32_t x, int32_t y, int32_t width, int32_t height, float near, float far, float hfov, float vfov);
void setviewaspect(int32_t x, int32_t y, int32_t width, int32_t height, float near, float far, float hfov);

const ViewState& getviewstate();
// Leaves the projection and the clip volume as they are.
void setviewstate(const ViewState& state);

Mat4f buildprojmatrix();
