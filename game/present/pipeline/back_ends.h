// The two halves behind pipeline.h, which hands them each part once its points are projected. Main thread only.
#pragma once

#include "game/present/pipeline/object.h"
#include "lib/glavn/clip_volume.h"
#include "lib/glavn/projection.h"

// What the corner indices of a part count from.
struct PartPoints {
    const ProjectedPoint* points = nullptr;
    const ClipCode* codes = nullptr;
};

void openSoftwareBatch(int32_t polygons, MemType memory);
void closeSoftwareBatch();
void emptySoftwareBatch();
// True for a triangle that runs counter-clockwise on the screen, or is a level or upright line.
bool R3DPIPE_winding(const ProjectedPoint& a, const ProjectedPoint& b, const ProjectedPoint& c);
// The points must stay until the batch is emptied.
void R3DPIPE_collect(const PCOBPart& part, PartPoints points, CullMode cull);
void R3DPIPE_collectfront(const PCOBPart& part, PartPoints points);

// Polygons without a vertex list are left out of the second and third.
void R3DPIPE_draw3d(const PCOBPart& part, PartPoints points);
void R3DPIPE_drawlayers(const PCOBPart& part, PartPoints points);
void R3DPIPE_multiplypass(const PCOB& object, const PCOBPart& part, PartPoints points);
