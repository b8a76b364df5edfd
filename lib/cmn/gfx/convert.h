// Conversion between pixel types, a row or a whole shape at a time. A matrix gives, for each pair of types, the row
// converter that takes one step towards the target. The tables here are shared state: main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "lib/cmn/gfx/clut.h"
#include "lib/cmn/gfx/shape.h"

// Writes `count` pixels.
using RowRoutine = void (*)(const uint8_t* source, uint8_t* destination, int count);

enum class ConvClass : uint8_t { Indexed4, Indexed8, Argb1555, Rgb565, Rgb888, Argb8888, Argb4444, Abgr1555 };
inline constexpr int kConvClassCount = 8;

std::optional<ConvClass> shapeconvclass(ShapeType type);

template <typename Cell>
struct ConvTable {
    std::array<std::array<Cell, kConvClassCount>, kConvClassCount> cells;

    Cell& at(ConvClass from, ConvClass to) { return cells[static_cast<int>(from)][static_cast<int>(to)]; }
    const Cell& at(ConvClass from, ConvClass to) const { return cells[static_cast<int>(from)][static_cast<int>(to)]; }
};

// How ARGB becomes 15 or 16 bits. Threshold: alpha under 64 gives the transparent 0, and opaque black does not.
// Plain: the colour whatever its alpha.
enum class ConvMatrix { Plain, Threshold };

// Where a paletted shape's colours come from: its own table, or the library palette through the translation table.
enum class ConvColours { Own, Translated };

extern ConvTable<RowRoutine> convrows;       // ConvMatrix::Threshold; callers may replace entries of both
extern ConvTable<RowRoutine> convrowsplain;  // ConvMatrix::Plain
extern const ConvTable<ShapeType> convresult;

// The 16-bit pixel that becomes transparent on the way to 32 bits or 4444. Alpha drawing relies on its being 0, so
// whoever changes it puts it back.
extern uint16_t convkey;
extern Clut16 clut16buf;             // the colours of converters and spans from indices to 16 bits
extern const ArgbPalette* convclut;  // the colours of converters from indices to 24 and 32 bits

void convertRow565To4444(const uint8_t* source, uint8_t* destination, int count);  // the matrices' own entry

// Always a new block, to be freed with `purgememadr`; null on failure. It has no attached blocks.
ShapeRecord* convertshapetypex(const ShapeRecord& shape, ShapeType target, ConvColours colours, ConvMatrix matrix);
ShapeRecord* convertshapetype(const ShapeRecord& shape, ShapeType target);
ShapeRecord* convertshapedepth(const ShapeRecord& shape, int bpp);

// The converter that reaches the target in one step, with its colour tables prepared; otherwise null.
RowRoutine getconvertrow(const ShapeRecord& shape, ShapeType target, ConvMatrix matrix);

// A shape in a given type for the length of one drawing call: the shape itself, or a converted copy.
class ShapeInType {
public:
    ShapeInType(const ShapeRecord& shape, ShapeType type, ConvMatrix matrix = ConvMatrix::Threshold,
                ConvColours colours = ConvColours::Own)
        : copy_(shape.type() == type ? nullptr : convertshapetypex(shape, type, colours, matrix)),
          shape_(shape.type() == type ? &shape : copy_.get()) {}

    explicit operator bool() const { return shape_ != nullptr; }
    const ShapeRecord& operator*() const { return *shape_; }

private:
    OwnedShape copy_;
    const ShapeRecord* shape_;
};
