// A copy of the colour table that is attached to a shape, and the ways in which pictures recolour it. Amounts run from
// 0 (no change) to 256. Only tables of 32-bit colours can be greyed, faded or tinted; others stay as they are.
#pragma once

#include <optional>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/gfx/shape.h"

class FePalette {
public:
    // Nothing unless the shape has 4 or 8 bits a pixel and a table.
    static std::optional<FePalette> of(const ShapeRecord& shape);

    ShapeType type() const { return type_; }
    // Does nothing unless the shape's table has the same type and size.
    void copyTo(ShapeRecord& shape) const;

    void setEntry(int32_t index, uint32_t colour);
    void grey();
    void scaleAlpha(int32_t amount);
    // These two also multiply each entry by its alpha.
    void fadeTowards(uint32_t colour, int32_t amount);
    void tintWith(uint32_t colour, int32_t amount);

private:
    template <typename Change>
    void changeEach(Change change);
    template <typename Mix>
    void mixEach(uint32_t colour, Mix mix);

    ShapeType type_ = ShapeType::None;
    Bytes entries_;
};
