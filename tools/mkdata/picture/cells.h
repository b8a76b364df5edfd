// A texture's page is cut into square cells, each of which is uploaded by itself. So every shape must lie inside one
// cell, and no two may overlap.
#pragma once

#include <span>
#include <vector>

#include "tools/mkdata/picture/shapes.h"

namespace mkdata {

struct Cell {
    int column = 0;
    int row = 0;
};

struct CellLayout {
    int side = 256;
    std::vector<Cell> cells = {{0, 0}};  // those that may be used, in order of preference
    int gap = 0;                         // pixels between neighbours, which keeps filtering from mixing them
};

// Sets every shape's x and y, leaving their order. A shape that finds no room stops the build at its source.
void packIntoCells(std::span<Shape> shapes, const CellLayout& layout);

// The same rules for shapes that were placed by hand.
void checkCells(std::span<const Shape> shapes, int cellSide);

}  // namespace mkdata
