// Unscaled shapes in the current window. `movdfl` clips, converts and walks the rows; each kind of drawing is a table
// of row routines. Every drawer has three forms: top-left corner at (x, y), "stored" at the shape's own position, and
// "hot" with its hot spot at (x, y). Main thread only.
#pragma once

#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/shape.h"

// How a shape of another type than the target's reaches the row routine.
enum class RowConversion {
    Threshold,
    Translated,  // as Threshold, but a shape converted whole takes translated colours
    PlainCopy,   // the row converter writes the window directly
};

struct RowOps {
    RowRoutine row4 = nullptr;  // by the window's depth; null draws nothing
    RowRoutine row8 = nullptr;
    RowRoutine row15 = nullptr;
    RowRoutine row16 = nullptr;
    RowRoutine row24 = nullptr;
    RowRoutine row32 = nullptr;
    RowRoutine override = nullptr;  // for every depth, on the unconverted rows
    RowConversion convmode = RowConversion::Threshold;
    ShapeType target = ShapeType::None;  // what the routines read; None means the window's type
};

void movdfl(const ShapeRecord& shape, int x, int y, const RowOps& table);

// Opaque.
void drawshape(const ShapeRecord& shape, int x, int y);
void drawshapestored(const ShapeRecord& shape);
void drawshapehot(const ShapeRecord& shape, int x, int y);

// Opaque, and (x, y) becomes the shape's stored position.
void drawshapepos(ShapeRecord& shape, int x, int y);
void drawshapeposstored(ShapeRecord& shape);
void drawshapeposhot(ShapeRecord& shape, int x, int y);

// Transparent: skips nibble 0, index 255, 16-bit 0, 24-bit black and alpha 0.
void drawshapeclut(const ShapeRecord& shape, int x, int y);
void drawshapeclutstored(const ShapeRecord& shape);
void drawshapecluthot(const ShapeRecord& shape, int x, int y);

// Transparent, and the shade codes darken what is underneath.
void drawshapekey(const ShapeRecord& shape, int x, int y);
void drawshapekeystored(const ShapeRecord& shape);
void drawshapekeyhot(const ShapeRecord& shape, int x, int y);

// Transparent, through the translation table.
void drawshapekeyclut(const ShapeRecord& shape, int x, int y);
void drawshapekeyclutstored(const ShapeRecord& shape);
void drawshapekeycluthot(const ShapeRecord& shape, int x, int y);

// The other way round: fills a shape of the window's type, 8 bits or more, with the window's pixels at (x, y), which
// becomes its stored position. Pixels outside the clip rectangle are left as they are.
void grabshape(ShapeRecord& shape, int x, int y);
