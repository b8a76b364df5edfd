// What the stadium, the goals and the flags do to their objects after loading them. Main thread only.
#pragma once

#include <span>
#include <string_view>

#include "game/present/pipeline/object.h"

// Both move every part that matches. The first leaves them in reverse order.
void R3DSTAD_movetofront(PCOB& object, std::string_view pattern);
void R3DSTAD_movetoend(PCOB& object, std::string_view pattern);

enum class DistanceOrder { FarthestFirst, NearestFirst };

// By the distance of each part's middle, over the ground.
void R3DSTAD_sortparts(PCOB& object, const Vec3f& point, DistanceOrder order);
// Within each part and each vertex list, by the distance of the farthest corner.
void R3DSTAD_sortpolys(PCOB& object, const Vec3f& point, DistanceOrder order);
// Turns the first part by half a turn about the vertical.
void R3DSTAD_turnhead(PCOB& object);
// Gives each textured reference the palette index that stands for its picture when it is drawn flat. Pictures without
// a table of their own take the `fallbacks` in turn.
void R3DSTAD_flatcolours(PCOB& object, std::span<const uint32_t> fallbacks);

// Scales the object so that its first part is that high, and gives the factor. A flat model is reported as damaged.
float scaleToHeight(PCOB& object, float height, MatchRow source);
float lowestPoint(const PCOBPart& part);

// Brings the pictures of an object to the game palette, each once. Netting keeps its indices, which are opacities.
void remapObjectShapes(PCOB& object);

// Draws the object by itself, between two empty batches.
void drawInOwnBatch(const PCOB& object, const Matrix34& matrix);

// A point in pitch units as world units.
Vec3f toWorld(int32_t x, int32_t y, int32_t z);
