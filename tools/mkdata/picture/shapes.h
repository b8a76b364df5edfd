// Shapes and shape files (.fsh) as the builder writes them.
#pragma once

#include <span>
#include <string>

#include "lib/cmn/gfx/shape_format.h"
#include "tools/mkdata/core/bytes.h"
#include "tools/mkdata/picture/palette.h"

namespace mkdata {

struct Shape {
    std::string name;  // four characters
    Location where;    // the source to blame when the shape breaks a limit
    ShapeType type = ShapeType::None;
    int width = 0;
    int height = 0;
    Bytes pixels;  // the rows as stored

    ShapeType tableType = ShapeType::None;  // ClutArgb, ClutRgb, or None for a shape without a table
    Palette table = {};
    std::string comment;  // "TRANS" marks a cut-out texture

    int x = 0;  // the place on its texture's page, or on the screen
    int y = 0;
    int hotX = 0;
    int hotY = 0;
};

// An 8-bit shape with a table of 256 colours and their alphas.
Shape indexedShape(std::string name, const IndexedImage& image, const Palette& table, const Location& where = {});

// An 8-bit shape with a table computed for it alone. With Alpha::Blended the table is premultiplied, as 2D alpha
// drawing expects.
Shape reducedShape(std::string name, const Image& image, const Reduction& reduction = {}, const Location& where = {});

// A 4-bit shape, from indices below 16.
Shape nibbleShape(std::string name, const IndexedImage& image, const Palette& table, const Location& where = {});

// Rgb565, Argb1555, Argb4444, Rgb888 or Argb8888. In the first three, clear pixels become the transparent value 0 and
// opaque black stays visible. Alphas are stored as given: pass premultiplied(image) for pictures blended in 2D.
Shape trueColourShape(std::string name, const Image& image, ShapeType type, const Location& where = {});

// The shapes keep their order. Their names must differ.
Bytes shapeFile(std::span<const Shape> shapes);

// One shape with its attached blocks, for formats that embed it.
Bytes shapeRecord(const Shape& shape);

}  // namespace mkdata
