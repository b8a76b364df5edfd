// The light on the grass, sampled from the pitch model's corner colours on a grid. Measures are world units.
#pragma once

#include <array>

#include "game/present/pipeline/object.h"

class LightMap {
public:
    // Covers a rectangle around the centre spot.
    void bake(const PCOB& ground, float width, float length);
    // 0xFFRRGGBB; black until it is baked.
    uint32_t at(const Vec3f& point) const;

private:
    static constexpr int kCellsAcross = 32;
    static constexpr int kCellsAlong = 64;

    float width_ = 0;
    float length_ = 0;
    std::array<std::array<uint32_t, kCellsAlong + 1>, kCellsAcross + 1> colours_{};
};
