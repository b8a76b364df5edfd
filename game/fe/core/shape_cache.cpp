/*
 * Finds a shape by file and id and hands out one shared node for it, so that equal requests share
 * a node while someone holds it. A request first tries the map, then searches the file, builds a
 * node and records it. The map holds weak references only: the callers own the nodes, and expired
 * entries stay until a miss or a count sweeps them out.
 */
#include "game/fe/core/shape_cache.h"

#include <map>

#include "lib/cmn/gfx/clut.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

using CacheKey = std::pair<const ShapeFile*, FeId>;

std::map<CacheKey, std::weak_ptr<const FeShapeNode>> cache;

// The last of that name, as the library finds it.
ShapeRecord* shapeWithId(ShapeFile* file, FeId id) {
    // Counts down so that the last of several shapes with one name wins; FER_shapenumber counts up
    // and gives the first. With a name stored as shapes 1 and 4, the cache holds shape 4 and
    // FER_shapenumber says 1.
    for (int32_t number = shapecount(file) - 1; number >= 0; --number) {
        if (FER_shapeid(file, number) == id) return getshape(file, number);
    }
    return nullptr;
}

void dropUnusedNodes() {
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
}

}  // namespace

FeShape FER_cacheshape(ShapeFile* file, FeId id) {
    if (!file || id == kNoFeId) return {};
    if (FeShape cached = FER_findcached(file, id)) return cached;
    dropUnusedNodes();
    FeShape node = FER_cacheshaperecord(shapeWithId(file, id), id);
    // A shape that was not found leaves an empty reference, which counts as expired. The next
    // request therefore searches the file again, and the sweep removes the entry.
    cache[{file, id}] = node;
    return node;
}

FeShape FER_cacheshaperecord(ShapeRecord* shape, FeId id) {
    if (!shape) return {};
    const FePoint size{static_cast<float>(shape->width()), static_cast<float>(shape->height())};
    return std::make_shared<const FeShapeNode>(FeShapeNode{id, shape, size});
}

FeShape FER_findcached(const ShapeFile* file, FeId id) {
    const auto found = cache.find({file, id});
    // An entry whose last holder has gone locks to an empty pointer, which callers treat like no
    // entry at all.
    return found == cache.end() ? FeShape() : found->second.lock();
}

size_t FER_cachedshapecount() {
    dropUnusedNodes();
    return cache.size();
}

FeId FER_shapeid(const ShapeFile* file, int32_t number) {
    const std::string_view name = file ? getshapename(file, number) : std::string_view();
    // The name ends at its first zero byte; without one, find gives npos and the whole name is
    // used.
    return FEOBJ_makeid(name.substr(0, name.find('\0')));
}

int32_t FER_shapenumber(const ShapeFile* file, FeId id) {
    for (int32_t number = 0; file && number < shapecount(file); ++number) {
        if (FER_shapeid(file, number) == id) return number;
    }
    return -1;
}

// A pixel is found by its own size along its row: counting bytes by the width alone would read another pixel of any
// shape wider than one byte a pixel.
uint32_t FER_readpixel(const ShapeRecord& shape, int32_t x, int32_t y) {
    if (shape.packed() || x < 0 || y < 0 || x >= shape.width() || y >= shape.height()) return 0;
    const uint8_t* row = shape.pixels() + y * shaperowbytes(shape);
    switch (shape.type()) {
        case ShapeType::Argb4444:
        case ShapeType::Rgb565:
        case ShapeType::Argb1555: return loadPixel<uint16_t>(row, x);
        case ShapeType::Rgb888: return loadPixel<Pixel24>(row, x).rgb();
        case ShapeType::Argb8888: return loadPixel<uint32_t>(row, x);
        case ShapeType::Indexed8: {
            ArgbPalette buffer;
            return getclutptr(&shape, buffer)[row[x]];
        }
        default: return 0;
    }
}
