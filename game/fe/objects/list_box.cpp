/*
 * Runs a list or grid of items made of text cells, with storage allotted in TakeResources and a
 * count of the items in use. ListObject::handle offers each message first to changeContents, then
 * to answerQuestion, then to navigateList, and the first that takes it ends the search; what is
 * left goes to the switch and, if not dealt with there, to FEOBJ_basehandler. Editing a cell works
 * on a separate text that is copied back into the item after each key the entry accepts.
 */
#include "game/fe/objects/list_box.h"

#include <algorithm>

#include "game/fe/core/focus.h"
#include "game/fe/core/sound.h"

namespace {

// A count given for either axis is held to this too, so the product of both, at most
// 1,073,676,289, still fits an int32_t before it is cut down to the limit.
constexpr int32_t kMaxItems = INT16_MAX;
constexpr int32_t kMaxVisibleCells = 255;
constexpr int32_t kLargestCell = 4096;

bool parseGridKey(ListObject& list, const LayItem& item) {
    // Nothing below 1 gets through, which matters because the item count of the across axis is a
    // divisor in placeOfObject.
    const auto within = [&](int32_t most) { return std::clamp(item.number(), 1, most); };
    if (item.is("NUMITEMSH", "NUMITEMSV")) {
        (item.is("NUMITEMSH") ? list.across : list.down).items = within(kMaxItems);
    } else if (item.is("NUMCOLUMNS", "NUMLINES")) {
        (item.is("NUMCOLUMNS") ? list.across : list.down).visible = within(kMaxVisibleCells);
    } else if (item.is("ITEMWIDTH", "ITEMHEIGHT")) {
        (item.is("ITEMWIDTH") ? list.across : list.down).cellSize = within(kLargestCell);
    } else if (item.is("WRAPROUND")) {
        list.wrapsRound = true;
    } else if (item.is("AUTOREPEATRATE")) {
        list.autoRepeat = item.number();
    } else {
        return false;
    }
    return true;
}

bool parseTextKey(ListObject& list, const LayItem& item) {
    if (item.is("FONTID")) {
        list.font = item.number();
    } else if (const std::optional<FeLook> look = lookOfKey(item, "TEXTCOLOURID")) {
        list.colours[*look] = item.number();
    } else if (item.is("FORMAT")) {
        list.columns = parseListFormat(item.value);
    } else if (item.is("ITEMTEXTLENGTH")) {
        list.itemTextLength = item.count();
    } else if (item.is("EDTEXTLENGTH")) {
        list.editLength = item.count();
    } else {
        return false;
    }
    return true;
}

bool parseCursorKey(ListObject& list, const LayItem& item) {
    if (item.is("FNAME")) {
        list.cursorSource.name = item.value;
    } else if (item.is("CURSORSHAPEID", "SNAME")) {
        list.cursorShape.id = item.id();
    } else if (item.is("EDCURFNAME")) {
        list.editCursorSource.name = item.value;
    } else if (item.is("EDCURSHAPEID")) {
        list.editCursorId = item.id();
    } else if (item.is("SHOWHILITE")) {
        list.flags.assign(FeFlag::ShowHilite, item.number() != 0);
    } else {
        return false;
    }
    return true;
}

void setCount(ListObject& list, int64_t count) {
    list.count = static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::ssize(list.items)));
}

void resizeGrid(ListObject& list, ListAxis& axis, int32_t cells) {
    // Zero cells leave the axis at 1, a usable divisor, and empty the list through the count
    // instead. The storage is not resized: 3 by 4 asks for 12 items but gets 10 if TakeResources
    // allotted 10.
    axis.items = std::clamp(cells, 1, kMaxItems);
    setCount(list, cells > 0 ? list.across.items * list.down.items : 0);
}

void takeResources(ListObject& list) {
    if (!list.flags.has(FeFlag::ClipGiven)) list.clip = {0, 0, list.width, list.height};
    list.cursorSource.take(list.cursorShape);
    list.entry.cursorShape = FER_cacheshape(list.editCursorSource.file(), list.editCursorId);
    list.items.assign(std::min(list.across.items * list.down.items, kMaxItems), {});
    setCount(list, list.count);
    list.across.isGrid = list.across.items > 1;
    list.down.isGrid = list.down.items > 1;
    // A fill callback lasts until the next TakeResources, so it has to be given after it.
    list.fill = nullptr;
}

void freeResources(ListObject& list) {
    list.cursorShape.shape.reset();
    list.entry.cursorShape.reset();
    list.items.clear();
    list.count = 0;
}

void setItem(ListObject& list, int32_t index, std::string_view fields) {
    ListItem* item = list.itemAt(index);
    if (!item) return;
    item->cells = expandListItem(list.columns, fields);
    size_t room = list.itemTextLength;
    for (ListCell& cell : item->cells) {
        // Each cell costs its text and one more. With a length of 10, cells of Smith and Jones
        // leave 4 after the first and store Jon for the second. The minimum keeps the unsigned
        // room from wrapping below zero.
        room -= std::min<size_t>(room, 1);
        cell.text.resize(std::min(cell.text.size(), room));
        room -= cell.text.size();
    }
    item->status.set(FeItemStatus::Set);
    list.changed = true;
    ++list.itemsSetInDraw;
}

void appendItem(ListObject& list, std::string_view fields) {
    // A full list ignores the item. The test also covers the index used below.
    if (!list.itemAt(list.count)) return;
    setItem(list, list.count, fields);
    // setItem has marked the item as Set; an appended item starts with no status at all.
    list.items[list.count++].status = {};
}

void deleteItem(ListObject& list, int32_t index) {
    // An index outside the list names no item, so none is lost; the last one would be, were the count still taken down.
    if (index < 0 || index >= list.count) return;
    // With 4 items, deleting index 1 moves 2 and 3 down by one and blanks slot 3. The storage
    // keeps its length, so the slot is free for the next append.
    std::shift_left(list.items.begin() + index, list.items.begin() + list.count, 1);
    list.items[--list.count] = {};
}

void changeStatus(ListObject& list, int32_t index, uint32_t bits, bool set) {
    ListItem* item = list.itemAt(index);
    if (item) item->status.bits = static_cast<uint8_t>(set ? item->status.bits | bits : item->status.bits & ~bits);
}

// Where the first cell of an object column that names the id lies on the screen.
std::optional<FePoint> placeOfObject(const ListObject& list, FeId id) {
    float left = list.x - static_cast<float>(list.across.scroll);
    for (int32_t column = 0; column < std::ssize(list.columns); ++column) {
        for (int32_t item = 0; list.columns[column].holdsObject && item < list.count; ++item) {
            if (FEOBJ_makeid(list.cellText({item, column})) != id) continue;
            // With 3 items to a row, item 7 is in row 2; at a cell height of 20 and a scroll of 15
            // its top lies at 25.
            const int32_t top = item / list.across.items * list.down.cellSize - list.down.scroll;
            return FePoint{left, list.y + static_cast<float>(top)};
        }
        left += list.columns[column].width.value_or(0);
    }
    return std::nullopt;
}

bool placeObject(const ListObject& list, FEObject* object) {
    if (!object) return false;
    FePosition old;
    FEOBJ_send(object, FeMsg::GetPosition, &old);
    const std::optional<FePoint> place = placeOfObject(list, object->id);
    // An object that no cell names is moved to the far corner of the screen, and its clip is left
    // alone. The depth it had is kept in either case.
    const FePoint to = place.value_or(FePoint{FER_screenrect().x1, FER_screenrect().y1});
    const FePosition position{to.x, to.y, old.z};
    FEOBJ_send(object, FeMsg::SetPosition, &position);
    if (!place) return false;
    const FePoint topLeft = list.corner();
    const FePoint bottomRight = topLeft + FePoint{list.clip.x1, list.clip.y1};
    FEOBJ_send(object, FeMsg::SetClip, &topLeft, &bottomRight);
    return to != FePoint{old.x, old.y};
}

void startEditing(ListObject& list, ListCellAddress cell) {
    // The column test makes the index into placedColumns valid, since that gives one entry for
    // each column.
    if (list.editing() || !list.itemAt(cell.item) || cell.column < 0 || cell.column >= std::ssize(list.columns)) return;
    const PlacedColumn column = list.placedColumns()[cell.column];
    list.editedCell = cell;
    OEDIT_init(list.entry, list.editedText);
    list.entry.maxLength = list.editLength;
    list.entry.width = column.width;
    list.entry.font = column.font;
    OEDIT_settext(list.entry, list.cellText(cell));
    FE_setpointerlock(true);
}

void stopEditing(ListObject& list) {
    // Nothing is stored here, because storeEditedText has already run for each key that the entry
    // took. The lock from startEditing is given back.
    list.entry.text = nullptr;
    FE_setpointerlock(false);
}

// The other cells keep their texts, so it is the edited one that gives way when the item is full.
void storeEditedText(ListObject& list) {
    ListItem* item = list.itemAt(list.editedCell.item);
    // SetFormat may have taken the column away during the edit.
    if (!item || list.editedCell.column >= std::ssize(list.columns)) return;
    item->cells.resize(list.columns.size());
    std::string& text = item->cells[list.editedCell.column].text;
    // Cleared before the sum so that its old text isn't counted against the new one. With a length
    // of 10 and Smith in the only other cell, 10 - 6 - 1 leaves 3 characters.
    text.clear();
    size_t room = list.itemTextLength;
    for (const ListCell& cell : item->cells) room -= std::min(room, cell.text.size() + 1);
    list.editedText.resize(std::min(list.editedText.size(), room));
    text = list.editedText;
    FEOBJ_setredraw(list);
}

FeArg pressOrRelease(ListObject& list, const FeMessage& message) {
    const uint32_t input = message.param.bits();
    const ListItem* item = list.itemAt(list.cursor);
    // A disabled item swallows the select input, press and release alike, so that
    // FEOBJ_basehandler doesn't see it; the sound comes with the press alone.
    if (isSelectInput(input) && item && item->status.has(FeItemStatus::Disabled)) {
        if (message.kind == FeMsg::Press) FESND_request(&list, FeSound::Back, FeSoundPriority::High);
        return {};
    }
    if (message.kind == FeMsg::Release) {
        list.releasePoint = list.pointer;
        const auto key = static_cast<KeyCode>(input & kFeInputKeyCode);
        if (list.editing() && key != kNoKey && OEDIT_key(list, list.entry, key, list.keyFilter)) {
            // The base handler is skipped for a key that the entry took, so the Pressed flag has
            // to be cleared here.
            list.flags.clear(FeFlag::Pressed);
            storeEditedText(list);
            return {};
        }
    }
    return FEOBJ_basehandler(list, message);
}

void update(ListObject& list, const FeMessage& message) {
    list.pointer = pointerOf(message).value_or(list.pointer);
    if (list.editing() && OEDIT_blink(list.entry, message.param.number())) FEOBJ_setredraw(list);
    trackListPointer(list);
}

int32_t releaseColumn(const ListObject& list) {
    const std::vector<PlacedColumn> columns = list.placedColumns();
    const float x = list.releasePoint.x - list.x;
    const auto found = std::ranges::find_if(columns, [&](const PlacedColumn& column) {
        // The right edge belongs to the next column: with two columns 50 wide, a release at 50 is
        // in the second.
        return x >= column.offset.x && x < column.offset.x + column.width;
    });
    return FEOBJ_isusable(list) && found != columns.end() ? static_cast<int32_t>(found - columns.begin()) : -1;
}

// An empty result means that the message is no question. An answer of 0 or an empty text still
// counts as one and ends the handling.
std::optional<FeArg> answerQuestion(ListObject& list, const FeMessage& message) {
    using enum FeMsg;
    switch (message.kind) {
        case GetVisibleLines: return list.down.visible;
        case GetCount: return list.count;
        case GetCapacity: return list.items.size();
        case GetFirstColumn: return list.across.firstVisible();
        case GetFirstRow: return list.down.firstVisible();
        case GetItemStatus: {
            const ListItem* item = list.itemAt(message.data.number());
            return item ? item->status.bits : 0;
        }
        case GetItemText: return list.cellText({message.param.number(), 0});
        case GetCellText: return FEUTIL_fields(list.cellText(list.selectedCell), ';').front();
        case GetReleaseColumn: return releaseColumn(list);
        case IsEditing: return list.editing();
        case IsCursorPinned: return list.cursorPinned;
        case GetContentWidth: return list.contentWidth();
        case GetContentHeight: return list.contentHeight();
        case GetVisibleWidth: return list.across.isGrid ? list.across.window() : truncatedPixel(list.width);
        case GetVisibleHeight: return list.down.isGrid ? list.down.window() : truncatedPixel(list.height);
        case GetScrollX: return list.across.scroll;
        case GetScrollY: return list.down.scroll;
        default: return std::nullopt;
    }
}

// False for a message that does not change what the list shows.
bool changeContents(ListObject& list, const FeMessage& message) {
    using enum FeMsg;
    const auto& [kind, data, param] = message;
    switch (kind) {
        case TakeResources: takeResources(list); break;
        case SetFormat: list.columns = parseListFormat(data.text()); break;
        case AppendItem: appendItem(list, data.text()); break;
        case SetItem: setItem(list, param.number(), data.text()); break;
        case DeleteItem: deleteItem(list, param.number()); break;
        case ClearItems:
            // Blanks the items but keeps the storage, so that appending can begin again at 0.
            std::ranges::fill(list.items, ListItem{});
            list.count = 0;
            break;
        case SetItemStatus:
        case ClearItemStatus: changeStatus(list, data.number(), param.bits(), kind == SetItemStatus); break;
        case SetItemsPerRow: resizeGrid(list, list.across, param.number()); break;
        case SetRows: resizeGrid(list, list.down, param.number()); break;
        case SetCount: setCount(list, param.number()); break;
        case PinCursor:
        case UnpinCursor: list.cursorPinned = kind == PinCursor; break;
        case StartEditing: startEditing(list, {data.number(), param.number()}); break;
        case StopEditing: stopEditing(list); break;
        default: return false;
    }
    // Reached also when the change was refused, such as an append to a full list; the message is
    // used up either way.
    FEOBJ_setredraw(list);
    return true;
}

}  // namespace

// MAXITEMS, SCROLLFLAGS and DRAWTIMESETITEM are accepted and have no effect.
bool ListObject::parseKey(const LayItem& item) {
    // Every item keeps storage of its own, even for a list that a callback fills as it draws: in a ring of slots an
    // item read back after a few others were set would give one of theirs.
    return parseGridKey(*this, item) || parseTextKey(*this, item) || parseCursorKey(*this, item) ||
           item.is("MAXITEMS", "SCROLLFLAGS", "DRAWTIMESETITEM");
}

ListItem* ListObject::itemAt(int32_t item) {
    // Checked against the storage and not the count, as appendItem writes to the slot just past
    // the last counted item.
    return item >= 0 && item < std::ssize(items) ? &items[item] : nullptr;
}

std::string_view ListObject::cellText(ListCellAddress cell) const {
    if (cell.item < 0 || cell.item >= std::ssize(items)) return {};
    const std::vector<ListCell>& cells = items[cell.item].cells;
    // The view points into the item's own string and holds only until that item is changed.
    return cell.column >= 0 && cell.column < std::ssize(cells) ? cells[cell.column].text : std::string_view();
}

std::vector<PlacedColumn> ListObject::placedColumns() const {
    std::vector<PlacedColumn> placed;
    PlacedColumn running{.width = static_cast<float>(across.cellSize), .font = font};
    for (const ListColumn& column : columns) {
        // What a column leaves out it takes from the one before, and the first from the list.
        // After a column at 0 that is 60 wide, one with no values of its own starts at 60 and is
        // 60 wide; an x of its own moves those after it too.
        running = {.offset = {column.x.value_or(running.offset.x), column.y.value_or(running.offset.y)},
                   .width = column.width.value_or(running.width),
                   .align = column.align.value_or(running.align),
                   .font = column.font.value_or(running.font)};
        placed.push_back(running);
        running.offset.x += running.width;
    }
    return placed;
}

// A link is followed only while its list is still on the screen.
std::vector<ListObject*> ListObject::linkedLists() const {
    std::vector<ListObject*> ring;
    // nextLinked may point to an object that is gone, so it is compared with the screen's objects
    // before it is used. A ring that does not lead back here ends at the first repeat: from A,
    // links A to B to C to B give B and C.
    for (const FEObject* link = nextLinked; link && link != this; link = ring.back()->nextLinked) {
        const auto found = std::ranges::find(screen->objects, link);
        auto* list = found == screen->objects.end() ? nullptr : objectAs<ListObject>(*found);
        if (!list || std::ranges::count(ring, list) > 0) break;
        ring.push_back(list);
    }
    return ring;
}

FeArg ListObject::handle(const FeMessage& message) {
    using enum FeMsg;
    if (changeContents(*this, message)) return {};
    if (std::optional<FeArg> answer = answerQuestion(*this, message)) return *answer;
    if (std::optional<FeArg> answer = navigateList(*this, message)) return *answer;
    const auto& [kind, data, param] = message;
    switch (kind) {
        case ParseKey: return offerKey(*this, message);
        case RequestFiles:
            cursorSource.request();
            editCursorSource.request();
            break;
        case FreeResources: freeResources(*this); break;
        case Draw:
        case DrawInto: drawList(*this, repairAreaOf(message)); break;
        case Update: update(*this, message); break;
        case Press:
        case Release: return pressOrRelease(*this, message);
        case FocusGained:
        case FocusLost:
            for (ListObject* linked : linkedLists()) FEOBJ_setredraw(*linked);
            return FEOBJ_basehandler(*this, message);
        case SelectCell: selectedCell = {data.number(), param.number()}; break;
        case SetListKeyFilter: keyFilter = data.held<FeKeyFilter>(); break;
        case SetFillCallback:
            if (!param.flag()) fill = data.held<FeListFill>();
            break;
        case PlaceObject: return placeObject(*this, data.object());
        case LinkList: nextLinked = data.object(); break;
        case KeepScrollColumn: keepsScrollColumn = true; break;
        default: return FEOBJ_basehandler(*this, message);
    }
    return {};
}
