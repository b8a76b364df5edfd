// Shapes as the objects hold them. Objects that show the same shape of the same file share one cache node, which goes
// with its last reference; the pixels stay the resource set's. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/fe/core/utilities.h"
#include "lib/cmn/gfx/shape.h"

struct FeShapeNode {
    FeId id = kNoFeId;
    ShapeRecord* shape = nullptr;
    FePoint size;
};

using FeShape = std::shared_ptr<const FeShapeNode>;

// Empty for a null file, for no id, and when the file has no such shape.
FeShape FER_cacheshape(ShapeFile* file, FeId id);
// A node of its own. The shape must outlive it.
FeShape FER_cacheshaperecord(ShapeRecord* shape, FeId id);
FeShape FER_findcached(const ShapeFile* file, FeId id);
size_t FER_cachedshapecount();

inline FePoint sizeOfShape(const FeShape& shape) {
    return shape ? shape->size : FePoint{};
}

// None for a number out of range.
FeId FER_shapeid(const ShapeFile* file, int32_t number);
// Of the first shape with that name, or -1.
int32_t FER_shapenumber(const ShapeFile* file, FeId id);

// The stored value, or an 8-bit pixel's palette entry; 0 outside the shape.
uint32_t FER_readpixel(const ShapeRecord& shape, int32_t x, int32_t y);
