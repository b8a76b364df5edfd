// A grid of text items, laid out row by row, and seen through a window of whole cells: a table when it is one item
// wide, a picker when it is one item high. It has a cursor, scrolls in pixels, and can edit one cell in place.
#pragma once

#include "game/fe/objects/list_format.h"
#include "game/fe/objects/object_parts.h"
#include "game/fe/objects/text_entry.h"
#include "game/fe/objects/widgets.h"

struct ListItem {
    Flags<FeItemStatus> status;
    std::vector<ListCell> cells;  // none until it is set
};

// One direction of the grid.
struct ListAxis {
    int32_t items = 0;    // cells of the grid
    int32_t visible = 0;  // cells of the window
    int32_t cellSize = 0;
    bool isGrid = false;  // it had more than one cell when the screen opened; otherwise it scrolls by pixels
    int32_t scroll = 0;

    int32_t window() const { return visible * cellSize; }
    int32_t firstVisible() const { return scroll / cellSize; }
};

// A column with everything that carries over filled in. Offsets are from the cell's corner.
struct PlacedColumn {
    FePoint offset;
    float width = 0;
    FeAlign align = FeAlign::Left;
    int32_t font = 0;
};

struct ListCellAddress {
    int32_t item = 0;
    int32_t column = 0;
};

struct ListObject : FEObject {
    static constexpr std::string_view kBlockName = "plist";

    ListObject() { makeInteractive(*this, FeSound::Select); }
    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    // Null, or empty, outside the capacity.
    ListItem* itemAt(int32_t item);
    std::string_view cellText(ListCellAddress cell) const;
    std::vector<PlacedColumn> placedColumns() const;
    // The other lists of its ring.
    std::vector<ListObject*> linkedLists() const;

    int32_t rowsInUse() const { return (count + across.items - 1) / across.items; }
    int32_t contentWidth() const { return std::min(count, across.items) * across.cellSize; }
    int32_t contentHeight() const { return rowsInUse() * down.cellSize; }
    bool editing() const { return entry.text != nullptr; }

    ListAxis across{.items = 1, .visible = 2, .cellSize = 320};
    ListAxis down{.items = 128, .visible = 3, .cellSize = 16};
    bool wrapsRound = false;

    std::vector<ListColumn> columns;
    int32_t font = 0;
    std::array<int32_t, kFeLookCount> colours{0, 1, 2, 3};

    std::vector<ListItem> items;  // as many as it has room for
    int32_t count = 0;
    size_t itemTextLength = 63;  // of all an item's cells, each with a terminator
    FeListFill fill = nullptr;
    bool changed = false;  // since the last draw, so that every item in view is filled again
    int32_t itemsSetInDraw = 0;

    int32_t cursor = 0;
    bool cursorPinned = false;
    bool keepsScrollColumn = false;  // the pointer chooses the row only
    int32_t autoRepeat = -1;         // ticks; negative leaves the front end's own
    ShapeSource cursorSource;
    NamedShape cursorShape;
    FePoint pointer;
    FePoint releasePoint;
    const FEObject* nextLinked = nullptr;

    ShapeSource editCursorSource;
    FeId editCursorId = kNoFeId;
    size_t editLength = 16;
    FeKeyFilter keyFilter = nullptr;
    ListCellAddress editedCell;
    ListCellAddress selectedCell;
    std::string editedText;
    EditState entry;
};

void drawList(ListObject& list, const FeRect* area);
// Nothing for a message that is not about moving or scrolling.
std::optional<FeArg> navigateList(ListObject& list, const FeMessage& message);
// Moves the cursor to the item under the pointer.
void trackListPointer(ListObject& list);
