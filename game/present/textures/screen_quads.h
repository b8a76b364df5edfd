// Pictures and flat shapes drawn straight in screen space through the 3D driver. Only the routines that say so also
// work in software. Quads go top left, top right, bottom right, bottom left; a depth is a camera distance, and colours
// are 0xAARRGGBB. Main thread only.
#pragma once

#include <span>

#include "game/present/textures/texture_manager.h"
#include "lib/cmn/gfx/polygon.h"

constexpr uint32_t kSpriteWhite = 0xFFFFFFFF;
// Stands for a translucent black in R3DSPR_fillquad, as does every colour whose top bit is set.
constexpr uint32_t kDefaultQuadColour = 0xFFFFFFFF;

// A vertex without texture coordinates.
DriverVertex screenVertex(Vec2f point, float depth, uint32_t colour);

// Tints the textured routines until it is set back to white.
void R3DSPR_setcolour(uint32_t colour);
void R3DSPR_drawquad(const TextureEntry& entry, float x0, float y0, float x1, float y1, float depth);
void R3DSPR_drawpoly(const TextureEntry& entry, std::span<const Vec2f, 4> screen, std::span<const Vec3f, 4> camera);
void R3DSPR_drawblend(const TextureEntry& entry, float x0, float y0, float x1, float y1, float depth, uint8_t alpha);

// On both back ends. In software, `keyed` lets the shade code darken.
void R3DSPR_draw(const TextureEntry& entry, int32_t x, int32_t y, bool keyed);
void R3DSPR_drawpolyany(const TextureEntry& entry, std::span<const Vec2f, 4> screen, std::span<const Vec3f, 4> camera,
                        MapMode softwareMode);
// Each quarter turn is clockwise. `camera` is four points or none.
void R3DSPR_drawrotated(const TextureEntry& entry, float x, float y, std::span<const Vec3f> camera,
                        MapMode softwareMode, int32_t quarterTurns);
void R3DSPR_drawblendany(const TextureEntry& entry, float x0, float y0, float x1, float y1, float depth, uint8_t alpha);

void R3DSPR_fillquad(uint32_t colour, std::span<const ScreenPoint, 4> points);
void R3DSPR_fillrect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, float depth);
void R3DSPR_filltri(uint32_t colour, std::span<const Vec2f, 3> screen, std::span<const Vec3f, 3> camera);
void R3DSPR_shadetri(std::span<const uint32_t, 3> colours, std::span<const Vec2f, 3> screen,
                     std::span<const Vec3f, 3> camera);
