/*
 * Samples the corner colours of a pitch model into a grid of 33 by 65 points, and blends the four
 * points around a place when asked for its light. bake does the slow search over the polygon
 * corners once, so at only has to find a cell and mix.
 */
#include "game/present/ground/light_map.h"

#include <algorithm>
#include <limits>

#include "lib/cmn/gfx/pixel.h"

namespace {

// Compares squared distances over the ground and leaves height out. Of equally near corners the
// first one met wins, and a model without corners gives 0.
uint32_t colourOfNearestCorner(const PCOB& ground, float x, float z) {
    float nearest = std::numeric_limits<float>::max();
    uint32_t colour = 0;
    for (const PCOBPart& part : ground.parts()) {
        if (part.vertices.empty()) continue;
        for (const PCOBPolygon& polygon : part.polygons) {
            for (int corner = 0; corner < polygon.cornerCount; ++corner) {
                const Vec3f& vertex = part.vertices[polygon.vertices[corner]];
                const float distance = (vertex.x - x) * (vertex.x - x) + (vertex.z - z) * (vertex.z - z);
                if (distance >= nearest) continue;
                nearest = distance;
                colour = polygon.colours[corner];
            }
        }
    }
    return colour;
}

struct GridPlace {
    int cell;
    float share;  // of the way to the next
};

GridPlace locate(float coordinate, float extent, int cells) {
    const float fromEdge = coordinate + extent / 2;
    if (!(fromEdge >= 0)) return {0, 0};
    if (fromEdge > extent) return {cells - 1, 0};
    const float steps = fromEdge / (extent / static_cast<float>(cells));
    // At the far edge itself steps equals cells, so the cell is held back by one and the share
    // becomes 1, which keeps cell + 1 within the grid. With an extent of 320 and 32 cells,
    // coordinate 5 lies 16.5 steps in: cell 16, share 0.5.
    const int cell = std::min(static_cast<int>(steps), cells - 1);
    return {cell, steps - static_cast<float>(cell)};
}

uint8_t blend(uint8_t from, uint8_t to, float share) {
    return static_cast<uint8_t>(std::lerp(static_cast<float>(from), static_cast<float>(to), share));
}

}  // namespace

void LightMap::bake(const PCOB& ground, float width, float length) {
    width_ = width;
    length_ = length;
    for (int across = 0; across <= kCellsAcross; ++across) {
        for (int along = 0; along <= kCellsAlong; ++along) {
            colours_[across][along] = colourOfNearestCorner(ground, width * across / kCellsAcross - width / 2,
                                                            length * along / kCellsAlong - length / 2);
        }
    }
}

uint32_t LightMap::at(const Vec3f& point) const {
    uint32_t colour = kOpaqueAlpha;
    if (width_ <= 0 || length_ <= 0) return colour;
    const GridPlace across = locate(point.x, width_, kCellsAcross);
    const GridPlace along = locate(point.z, length_, kCellsAlong);
    // blend takes bytes, so each shifted colour is cut to the channel in its lowest eight bits.
    for (const int shift : {0, 8, 16}) {
        const auto blendAcross = [&](int row) {
            return blend(colours_[across.cell][row] >> shift, colours_[across.cell + 1][row] >> shift, across.share);
        };
        colour |= blend(blendAcross(along.cell), blendAcross(along.cell + 1), along.share) << shift;
    }
    return colour;
}
