// Turns objects into pixels. On the 3D path polygons go straight to the driver. In software they are collected into a
// batch, which a flush draws from back to front into the current window: reset, draw objects, flush. What does not fit
// into a batch is left out. Matrices lead from the object to the camera. Main thread only.
#pragma once

#include <span>

#include "game/present/pipeline/object.h"

constexpr int32_t kScenePoints = 2700;
constexpr int32_t kScenePolygons = 1500;

// The 3D path is taken when a driver is in use, unless `forceSoftware` is set.
void R3DPIPE_init(int32_t points, int32_t polygons, bool forceSoftware, MemType memory);
void R3DPIPE_free();
// A hook that the match driver calls at fixed places of its load and its free. It hands back what it is given.
int32_t R3DPIPE_stub(int32_t value = 0);
bool R3DPIPE_is3d();
// Whether textures may stay 8-bit.
bool R3DPIPE_usepaltex();

void R3DPIPE_reset();
// Once a frame.
void R3DPIPE_resetlayerdepth();

enum class PoseForm { Quaternion, Angles };

enum class SkinnedDrawMode {
    Plain = 0,
    FrontTriangles = 1,  // software: triangles only, front faces only, whatever the cull mode
    Layered = 2,         // 3D: untextured, each primitive a little behind the last, so that a shadow darkens once
};

void R3DPIPE_drawrigid(const PCOB& object, const Matrix34& matrix);
// One for each bone.
void R3DPIPE_bonematrices(const PCOB& object, const Matrix34& matrix, std::span<Matrix34> out, PoseForm form);
void R3DPIPE_drawskinned(const PCOB& object, std::span<const Matrix34> bones, SkinnedDrawMode mode);

// Each draws all that was collected since the last reset, and does nothing on the 3D path.
void R3DPIPE_flush();
// As triangles through the current translation table.
void R3DPIPE_flushremap();
// In the references' flat colours unless `scenesettings.texturedStadium` is set.
void R3DPIPE_flushstadium(bool sort);

// What R3DPIPE_flush calls when it comes to a quad of DrawKind::Ball. Forgotten by R3DPIPE_free.
void R3DPIPE_setballdrawer(void (*draw)());
