// Named pictures, and the sheets that they are cut from. A sheet is an SVG file in which each picture is a nested
// <svg id="name" x="" y="" width="" height="">, with its attributes in that order.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/picture/shapes.h"
#include "tools/mkdata/picture/svg.h"

namespace mkdata {

struct Picture {
    std::string name;
    Image image;
    Location where = {};
};

using Pictures = std::vector<Picture>;
using Shapes = std::vector<Shape>;

constexpr std::string_view kWordsSource = "ground/words.toml";

// `words`, when given, holds for some pictures the lines that are set over them (picture/words.h).
Pictures readSheet(Sources& sources, std::string_view path, const SvgValues& values = {}, const Node* words = nullptr);
// A TOML table of texts, as the values of a sheet.
SvgValues sheetValues(const Node& table);
std::vector<Colour> readColours(const Node& names, const Look& look);

// The colours from index 0 on, with the first repeated in the spare entries.
Palette paletteOf(std::span<const Colour> colours);
Palette sharedPalette(const Pictures& pictures, IndexRange indices);

// A picture with clear pixels is marked as a cut-out.
Shapes indexedShapes(const Pictures& pictures, const Palette& palette, IndexRange indices);
Shapes translucentShapes(const Pictures& pictures);
// Packs them into a row of at most `cellCount` cells.
Shapes inCells(Shapes shapes, int cellSide, int cellCount);

// "bl07" from "bl" and 7.
std::string numberedName(std::string_view stem, int number);

}  // namespace mkdata
