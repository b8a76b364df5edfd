// The back end of both 3D layers. Surface memory holds the picture and OpenGL never touches the window: a pass draws
// off screen and ends by copying its result into memory. Each library that links this has its own; main thread only.
#pragma once

#include <span>

#include "platform/gl/raster_types.h"

namespace platform::rasteriser {

// False when OpenGL cannot start. Harmless when already started.
bool start();
void stop();
bool started();  // any thread

// Opens a pass over a picture of that size. Its colour is undefined until `loadColour` or a full clear; its depth stays
// from the last pass of the same size. Everything below needs an open pass.
void begin(int width, int height);

void loadColour(const RasterImage& picture);  // 565
void loadDepth(const RasterImage& depths);
void clearColour(const RasterRect& area, uint32_t rgb);
void clearDepth(const RasterRect& area, float depth);

// One, two or three vertices a primitive.
void draw(const RasterState& state, RasterPrimitive primitive, std::span<const RasterVertex> vertices);

void readDepth(const RasterImage& depths);

// Ends the pass and stores its colour as 565.
void finish(const RasterImage& picture);

}  // namespace platform::rasteriser
