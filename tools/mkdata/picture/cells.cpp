/*
 * Arranges shapes in the square cells of a texture, or checks an arrangement that already exists.
 * Packing goes from the tallest shape to the smallest and puts each into the first listed cell
 * with room, writing the position into the shape itself. Shapes are compared only with others in
 * the same cell, so the gap is not kept across cell borders.
 */
#include "tools/mkdata/picture/cells.h"

#include <algorithm>
#include <set>

namespace mkdata {
namespace {

std::string describe(const Shape& shape) {
    return concat("shape \"", shape.name, "\" (", shape.width, " x ", shape.height, ')');
}

// Shapes exactly `gap` apart do not overlap: with a gap of 2, a neighbour of a shape from 0 to 10
// may start at 12 but not at 11.
bool overlap(const Shape& one, const Shape& other, int gap) {
    return one.x < other.x + other.width + gap && other.x < one.x + one.width + gap &&
           one.y < other.y + other.height + gap && other.y < one.y + one.height + gap;
}

void checkSize(const Shape& shape, int cellSide) {
    if (shape.width > cellSide || shape.height > cellSide) {
        fail(shape.where, describe(shape), " is too large for a cell of ", cellSide, " x ", cellSide);
    }
}

// Takes the highest free place, and of those the leftmost. Such a place always touches the cell's edge or a neighbour.
bool placeInCell(Shape& shape, std::vector<const Shape*>& neighbours, Cell cell, const CellLayout& layout) {
    const int left = cell.column * layout.side;
    const int top = cell.row * layout.side;
    // The sets are sorted and drop duplicates, so the loops below try places from the top down and
    // from left to right.
    std::set<int> columns{left};
    std::set<int> rows{top};
    for (const Shape* neighbour : neighbours) {
        columns.insert(neighbour->x + neighbour->width + layout.gap);
        rows.insert(neighbour->y + neighbour->height + layout.gap);
    }
    const auto isInTheWay = [&](const Shape* neighbour) { return overlap(shape, *neighbour, layout.gap); };
    for (const int y : rows) {
        for (const int x : columns) {
            // Columns only grow, so once one is too far right the rest of the row is as well.
            if (x + shape.width > left + layout.side || y + shape.height > top + layout.side) break;
            // The shape moves for each trial, because `isInTheWay` reads its position; when
            // nothing fits it keeps the last one tried.
            shape.x = x;
            shape.y = y;
            if (std::ranges::none_of(neighbours, isInTheWay)) {
                neighbours.push_back(&shape);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void packIntoCells(std::span<Shape> shapes, const CellLayout& layout) {
    std::vector<Shape*> tallestFirst;
    for (Shape& shape : shapes) {
        checkSize(shape, layout.side);
        tallestFirst.push_back(&shape);
    }
    // Big shapes go first, while there is room, and small ones fill what remains. Equal heights
    // are ordered by width, and a stable sort keeps full ties in their given order, so the same
    // input gives the same layout.
    std::ranges::stable_sort(tallestFirst, std::greater{},
                             [](const Shape* shape) { return std::pair(shape->height, shape->width); });
    std::vector<std::vector<const Shape*>> placed(layout.cells.size());
    for (Shape* shape : tallestFirst) {
        size_t cell = 0;
        while (cell < placed.size() && !placeInCell(*shape, placed[cell], layout.cells[cell], layout)) ++cell;
        if (cell == placed.size()) fail(shape->where, "the texture's cells have no room left for ", describe(*shape));
    }
}

void checkCells(std::span<const Shape> shapes, int cellSide) {
    for (size_t index = 0; index < shapes.size(); ++index) {
        const Shape& shape = shapes[index];
        checkSize(shape, cellSide);
        // Negative positions are refused first, as their remainder would be negative and could
        // pass. In cells of 64, a shape 8 wide at x 60 reaches 68 and fails.
        if (shape.x < 0 || shape.y < 0 || shape.x % cellSide + shape.width > cellSide ||
            shape.y % cellSide + shape.height > cellSide) {
            fail(shape.where, describe(shape), " at (", shape.x, ", ", shape.y, ") crosses the edge of its cell");
        }
        // Looking only at earlier shapes tests each pair once. The gap of 0 lets shapes touch.
        for (const Shape& earlier : shapes.first(index)) {
            if (overlap(shape, earlier, 0)) fail(shape.where, describe(shape), " overlaps ", describe(earlier));
        }
    }
}

}  // namespace mkdata
