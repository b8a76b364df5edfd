// The one small texture from which a 3D driver draws the pause screens over a running replay. Every match loads it.
#include <vector>

#include "tools/mkdata/core/build.h"
#include "tools/mkdata/picture/cells.h"
#include "tools/mkdata/picture/svg.h"

namespace mkdata {
namespace {

constexpr int kTextureSide = 128;

// The key serves twice: it names the shape and it picks what is drawn from the SVG. Neither side
// may exceed the texture's 128, so no single picture can outgrow it.
Shape makeShape(Sources& sources, const Node& picture) {
    picture.allowOnly({"drawing", "size"});
    const std::span<const Node> size = picture["size"].items(2);
    const int width = size[0].integer(1, kTextureSide);
    const int height = size[1].integer(1, kTextureSide);
    const Svg drawing(sources, "pause_texture/" + picture["drawing"].text());
    return reducedShape(picture.key(), drawing.image(width, height, picture.key()), {}, picture.where());
}

// Holds room in the texture without drawing into it: the shape is filled with the transparent
// index over a blank palette, and joins the same list as the drawn pictures.
Shape makeReservedPlace(const Node& place) {
    const std::span<const Node> size = place.items(2);
    const IndexedImage clear(size[0].integer(1, kTextureSide), size[1].integer(1, kTextureSide), kTransparentIndex);
    return indexedShape(place.key(), clear, blankPalette(), place.where());
}

}  // namespace

void buildPauseTexture(Build& build) {
    const Node file = build.sources.toml("pause_texture/pictures.toml");
    std::vector<Shape> shapes;
    for (const Node& picture : file["shapes"].items()) shapes.push_back(makeShape(build.sources, picture));
    for (const Node& place : file["reserved"].items()) shapes.push_back(makeReservedPlace(place));
    for (Shape& shape : shapes) shape.comment = "TRANS";
    // Nothing is returned here, so the packing leaves its result in the shapes themselves. It
    // needs the complete list, reserved places included, and must run before the shapes are
    // written.
    packIntoCells(shapes, {.side = kTextureSide, .gap = 1});
    build.output.write("beart/global/pmglaven.fsh", shapeFile(shapes));
}

}  // namespace mkdata
