// Copies rectangles out of and into the selected surface, through the module's own lock. The caller's rows are packed.
// Both give false when the lock fails or the rectangle does not lie inside the surface.
#pragma once

#include "platform/surfaces/surface.h"

bool readLockedRectangle(const platform::SurfaceRect& area, void* destination);
bool writeLockedRectangle(const platform::SurfaceRect& area, const void* source);
