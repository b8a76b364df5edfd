/*
 * Paints the cells of a list that its window shows. drawList walks the grid row by row, lets the
 * list's fill callback supply the items that need it, and draws the cursor shape and then the
 * column texts of each item. The clip, the column placement and the focus are worked out once,
 * when the painter is built, and hold for the whole pass. The changed flag is what makes items
 * fill again, so it may be cleared only after the walk.
 */
#include <algorithm>

#include "game/fe/objects/list_box.h"

namespace {

class ListPainter {
public:
    ListPainter(ListObject& list, const FeRect* area)
        : list_(list),
          clip_(FEOBJ_relativeclip(list, area)),
          columns_(list.placedColumns()),
          focused_(FEOBJ_isfocused(list) ||
                   std::ranges::any_of(list.linkedLists(), [](ListObject* other) { return FEOBJ_isfocused(*other); })) {
    }

    // A grid gets one more row or column, for the part of a cell that scrolling brings into view. A row ends with its
    // last item even where the window is wider, as a results grid of fewer teams than its window has columns is:
    // the cells beyond would repeat the next row's items.
    void drawCells() {
        const ListAxis& across = list_.across;
        const ListAxis& down = list_.down;
        for (int32_t row = 0; row < down.visible + down.isGrid; ++row) {
            for (int32_t column = 0; column < across.visible + across.isGrid; ++column) {
                if (across.firstVisible() + column >= across.items) break;
                // With 4 items across, a first visible row of 2 and a first visible column of 1,
                // the window's row 1, column 0 is item (2 + 1) * 4 + 1 = 13. The sum is made in 64
                // bits so that it cannot overflow before it is compared with the count.
                int64_t item = int64_t{down.firstVisible() + row} * across.items + across.firstVisible() + column;
                if (item >= list_.count && list_.wrapsRound) item = 0;
                if (item >= list_.count || !fill(static_cast<int32_t>(item))) return;
                drawItem(static_cast<int32_t>(item), list_.corner() + FePoint{edge(across, column), edge(down, row)});
            }
        }
    }

private:
    static float edge(const ListAxis& axis, int32_t cell) {
        // With cells of 16 pixels and a scroll of 20, cell 0 starts at -4 and cell 1 at 12.
        return static_cast<float>(cell * axis.cellSize - axis.scroll % axis.cellSize);
    }

    bool showsHilite() const { return focused_ && list_.flags.has(FeFlag::ShowHilite); }

    // False when the drawing is to end here.
    bool fill(int32_t item) {
        if (!list_.fill) return true;
        if (list_.changed && !list_.wrapsRound && list_.itemsSetInDraw > list_.down.visible) return false;
        if (list_.changed || !list_.items[item].status.has(FeItemStatus::Set)) list_.fill(list_, item);
        // Looked up again after the callback; null ends the whole pass, not just this row.
        return list_.itemAt(item) != nullptr;
    }

    FeLook lookOf(const ListItem& item) const {
        // The hilited colour stands in for the cursor shape, so it is used only where there is no
        // shape.
        if (showsHilite() && !list_.cursorShape.shape && item.status.has(FeItemStatus::Hilited)) return HilitedLook;
        if (item.status.has(FeItemStatus::Depressed)) return DepressedLook;
        return FEOBJ_isdisabled(list_) || item.status.has(FeItemStatus::Disabled) ? DisabledLook : NormalLook;
    }

    void drawItem(int32_t index, FePoint corner) const {
        FER_setdrawmode(list_.drawMode);
        // A pinned cursor shows even without the focus. It is drawn before the text, and so lies
        // under it.
        if (index == list_.cursor && (showsHilite() || list_.cursorPinned)) {
            const FeClipScope clipped(clip_);
            FER_drawshape(list_.cursorShape.shape, corner);
        }
        if (!FEUTIL_pointinrect(FER_screenrect(), corner)) return;

        const ListItem& item = list_.items[index];
        const bool edited = list_.editing() && focused_ && index == list_.cursor;
        int32_t colour = list_.colours[lookOf(item)];
        for (size_t column = 0; column < std::min({item.cells.size(), columns_.size(), list_.columns.size()});
             ++column) {
            const ListCell& cell = item.cells[column];
            // A cell's colour outranks its column's, and either one stays in force for the columns
            // after it.
            colour = cell.colour.value_or(list_.columns[column].colour.value_or(colour));
            // Tested after the colour is settled, so that a column holding an object still passes
            // its colour on.
            if (list_.columns[column].holdsObject) continue;
            drawText(cell.text, columns_[column], corner, colour,
                     edited && std::cmp_equal(column, list_.editedCell.column));
        }
    }

    void drawText(std::string_view text, const PlacedColumn& column, FePoint corner, int32_t colour,
                  bool edited) const {
        FePoint at = corner + column.offset;
        const FeRect shown =
            FEUTIL_intersect(clip_, FeRect::sized(at, {column.width, static_cast<float>(list_.down.cellSize)}));
        // Most repairs, those for the pointer, touch only a cell or two.
        if (shown.x0 >= shown.x1 || shown.y0 >= shown.y1) return;
        const FeClipScope clipped(shown);
        FER_setfont(column.font);
        FER_selecttextcolour(colour);
        // Held at 0 or more, so that text wider than its column keeps its beginning in view.
        at.x += std::max(alignmentOffset(column.align, column.width, FER_measuretext(text).x), 0.f);
        if (edited) OEDIT_drawcursor(at, text.substr(0, list_.entry.position), list_.entry);
        FER_drawtext(text, at);
    }

    ListObject& list_;
    const FeRect clip_;
    const std::vector<PlacedColumn> columns_;
    const bool focused_;
};

}  // namespace

void drawList(ListObject& list, const FeRect* area) {
    if (!FEOBJ_isvisible(list)) return;
    list.itemsSetInDraw = 0;
    ListPainter(list, area).drawCells();
    list.changed = false;
}
