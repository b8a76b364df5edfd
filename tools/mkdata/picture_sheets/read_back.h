// Built shapes and fonts as the game's graphics library sees them. Main thread only.
#pragma once

#include <span>
#include <string>

#include "lib/cmn/gfx/shape.h"
#include "lib/font/bitmap_font.h"
#include "tools/mkdata/picture/image.h"

namespace mkdata {

// Starts as much of the library as drawing into memory takes. One must be alive during the calls below.
class StartedDrawing {
public:
    StartedDrawing();
    StartedDrawing(const StartedDrawing&) = delete;
    ~StartedDrawing();
};

Image imageOfShape(const ShapeRecord& shape);

// Lines of Latin-1 text, drawn as on the game's 16-bit screen.
Image imageOfText(FontBlock font, std::span<const std::string> lines, int width, Colour ink, Colour paper);

}  // namespace mkdata
