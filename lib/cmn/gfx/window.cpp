/*
 * Creates, checks and selects windows, and keeps the records of the display's two pages and a
 * small fallback window. Selecting copies a window's record into `currentwindow` once its fields
 * are checked and its lock is taken; drawing then reads the copy, and clip changes made there do
 * not reach the window's own record. Releasing drops the lock and leaves a blank window with an
 * empty clip rectangle. When a lock is refused, the scratch window becomes current, so drawing
 * still has memory to go to. Yielding and restoring a saved state go through the same lock and
 * select steps.
 */
#include "lib/cmn/gfx/window.h"

#include <algorithm>
#include <new>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/win/gfx/display_surfaces.h"

WIND currentwindow;

namespace {

constexpr int kLargestCheckedSize = 0x4000;
constexpr int kLargestShapeType = 127;
constexpr int kScratchSize = 8;
constexpr int32_t kFirstMemoryRow = kShapeHeaderSize;

// Takes the drawing after a refused lock. It has storage of its own, so that it cannot fail or outlive the row space.
struct ScratchWindow {
    // Sized for the widest pixel, 4 bytes: 8 x 8 x 4 = 256 bytes behind the header, whatever depth
    // the display has.
    std::array<uint8_t, kShapeHeaderSize + kScratchSize * kScratchSize * sizeof(uint32_t)> shape;
    std::array<int32_t, kScratchSize> rows;
    std::array<int32_t, kScratchSize> columns;
};

// The two pages are handed out by reference and selected from here. Until one is filled in, its id
// is 0 and `checkwindow` refuses it.
struct WindowRecords {
    WIND front;
    WIND back;
    ScratchWindow scratch;
} records;

// Everything but the two runs.
WIND describeMemoryWindow(void* shapeMemory, int width, int height, int depth) {
    const ShapeType type = shapetypeofbpp(depth);
    return {.id = kWindowTag,
            .width = width,
            .height = height,
            .maxx = width,
            .maxy = height,
            .bpp = static_cast<uint8_t>(depth),
            .type = type,
            .base = ShapeRecord::placeAt(shapeMemory, type, width, height).bytes(),
            .pitch = shapeTypeRowBytes(type, width)};
}

// Tests dimensions, depth and row space in that order and reports the first failure only. A width
// or height of 0 passes here, although `checkwindow` wants at least 1.
bool canCreate(int width, int height, int depth, bool report) {
    if (width < 0 || width > kMaxShapeWidth || height < 0 || height > kMaxShapeHeight) {
        if (report) {
            abortmessage("createwindow - INVALID WINDOW DIMENSIONS\nrequested: %dx%dx%d maximum: %dx%d\n", width,
                         height, depth, kMaxShapeWidth, kMaxShapeHeight);
        }
    } else if (shapetypeofbpp(depth) == ShapeType::None) {
        if (report) {
            abortmessage("createwindow - INVALID DEPTH\nrequested: %dx%dx%d BPP MUST BE 1,4,8,15,16,24,OR 32\n", width,
                         height, depth);
        }
    } else if (!hasRowSpace()) {
        // Asked before the block is reserved: without a row space a block would only be given straight back.
        if (report) {
            abortmessage(
                "createwindow - ROW TABLE MANAGER NOT INITIALIZED\ncall initrow or initgraphics first.  requested: "
                "%dx%dx%d.\n",
                width, height, depth);
        }
    } else {
        return true;
    }
    return false;
}

// A null window means unlock. A host's hook replaces the library's locking entirely; without one,
// a memory window passes a null surface.
bool lockWindow(WIND* window) {
    if (hosthooks.lock) return hosthooks.lock(window);
    return locksurface(maindisplay, window ? window->surface : nullptr, window);
}

bool selectCheckedWindow(WIND& window) {
    if (!lockWindow(&window)) {
        selectScratchWindow();
        return false;
    }
    // Copied after the lock, so that changes the lock makes to the record are in the copy as well.
    currentwindow = window;
    return true;
}

}  // namespace

// The record, the shape header and the pixels share one block, in that order, so a single purge
// frees them all. A failure returns null, and `report` decides only whether a message appears.
WIND* createwindowadra(int width, int height, int depth, MemType memory, bool report) {
    depth = depthOrDisplays(depth);
    if (!canCreate(width, height, depth, report)) return nullptr;

    const int pixelBytes = height * shapeTypeRowBytes(shapetypeofbpp(depth), width);
    const int size = static_cast<int>(sizeof(WIND) + kShapeHeaderSize) + pixelBytes;
    auto* block = static_cast<uint8_t*>(reservememadrquiet(formattext("%dx%dx%d", width, height, depth), size, memory));
    if (!block) {
        // Counted even when the caller asked for no message.
        ++outofmemorycount;
        if (report) {
            abortmessage("createwindowadr - OUT OF MEMORY\nrequested: %dx%dx%d bytes: %d available: %d\n", width,
                         height, depth, size, availmem());
        }
        return nullptr;
    }

    auto* window = new (block) WIND(describeMemoryWindow(block + sizeof(WIND), width, height, depth));
    // The rows start behind the shape header because `base` points at the header. If no runs are
    // left, the block is the only thing to give back.
    if (allocWindowRuns(*window, kFirstMemoryRow)) return window;
    purgememadr(block);
    if (report) abortmessage("createwindowblock - OUT OF ROW SPACE\nrequested: %dx%d\n", width, height);
    return nullptr;
}

WIND* createwindow(int width, int height, int depth, MemType memory) {
    return createwindowadra(width, height, depth, memory, errorreporting);
}

WIND* createwindownoerr(int width, int height, int depth, MemType memory) {
    return createwindowadra(width, height, depth, memory, false);
}

void purgewindow(WIND* window) {
    if (!window) return;
    // `currentwindow` is a copy, so the two are matched by `base` and not by the record's address.
    // Releasing comes first, because a current window's surface is still locked.
    if (currentwindow.base == window->base) releasecurrentwindow();
    if (window->surface) freesurface(maindisplay, window->surface);
    removeWindowRuns(*window);
    *window = {.id = kPurgedWindowTag};
    // The record lies at the start of its block, so this frees the pixels too.
    purgememadr(window);
}

// Both bounds are inclusive. A width of 0 is reported as "VALUE IS 0.  SHOULD BE 1..16384"; equal
// bounds, as for the id, are printed as one number.
bool checkwindowfield(const WIND& window, int32_t value, const char* field, int32_t minimum, int32_t maximum,
                      bool hexadecimal) {
    if (value >= minimum && value <= maximum) return true;
    const auto spell = [&](int32_t number) {
        return hexadecimal ? formattext("%x", number) : formattext("%d", number);
    };
    const std::string wanted = minimum == maximum ? spell(minimum) : spell(minimum) + ".." + spell(maximum);
    reporterror("checkwindow - BAD WINDOW FIELD '%s'.\nVALUE IS %s.  SHOULD BE %s.  %dx%dx%d @ %lx\n", field,
                spell(value), wanted, window.width, window.height, window.bpp, reinterpret_cast<uintptr_t>(&window));
    return false;
}

bool checkwindow(const WIND& window) {
    bool sound = checkwindowfield(window, static_cast<int32_t>(window.id), "id", kWindowTag, kWindowTag, true);
    // `&=` does not short-circuit, so one call reports each bad field and not just the first.
    sound &= checkwindowfield(window, window.width, "width", 1, kLargestCheckedSize, false);
    sound &= checkwindowfield(window, window.height, "height", 1, kLargestCheckedSize, false);
    sound &= checkwindowfield(window, window.bpp, "bpp", 1, 32, false);
    sound &= checkwindowfield(window, static_cast<int32_t>(window.type), "type", 0, kLargestShapeType, true);
    sound &= checkwindowfield(window, window.minx, "minx", 0, kLargestCheckedSize, false);
    sound &= checkwindowfield(window, window.maxx, "maxx", 0, kLargestCheckedSize, false);
    sound &= checkwindowfield(window, window.miny, "miny", 0, kLargestCheckedSize, false);
    sound &= checkwindowfield(window, window.maxy, "maxy", 0, kLargestCheckedSize, false);
    return sound;
}

// Null releases. An invalid window leaves the selection as it was, while a refused lock replaces
// it with the scratch window.
bool setcurrentwindow(WIND* window) {
    if (!window) return releasecurrentwindow();
    return checkwindow(*window) && selectCheckedWindow(*window);
}

bool displaywindow() {
    return setcurrentwindow(&records.front);
}

bool selectbackwindow() {
    return setcurrentwindow(&records.back);
}

// The current window is blanked even when unlocking fails. The blank record's id of 0 is how
// `setwindowstate` recognises that no window was selected.
bool releasecurrentwindow() {
    const bool unlocked = lockWindow(nullptr);
    // Colours can still be converted for the display, but the empty clip rectangle stops all drawing.
    const WIND& front = records.front;
    currentwindow = {.bpp = front.bpp, .type = front.type, .surfacenum = front.surfacenum, .coltable = front.coltable};
    return unlocked;
}

void selectScratchWindow() {
    ScratchWindow& scratch = records.scratch;
    currentwindow = describeMemoryWindow(scratch.shape.data(), kScratchSize, kScratchSize, depthOrDisplays(0));
    for (int index = 0; index < kScratchSize; ++index) {
        scratch.rows[index] = kFirstMemoryRow + index * currentwindow.pitch;
        // Multiplying before dividing lets narrow pixels share a byte: with 4 bits stored, columns
        // 2 and 3 both get offset 1.
        scratch.columns[index] = index * storedPixelBits(currentwindow.bpp) / 8;
    }
    currentwindow.rowtable = scratch.rows.data();
    currentwindow.coltable = scratch.columns.data();
}

bool isScratchWindow(const WIND& window) {
    return window.base == records.scratch.shape.data();
}

WIND& getfrontwindow() {
    return records.front;
}

WIND& getbackwindow() {
    return records.back;
}

bool yieldsurface() {
    // Windows in memory, the scratch window and the blank one hold no surface, so there is nothing
    // to yield.
    if (!currentwindow.surface) return true;
    if (!hosthooks.lock) return relocksurface(maindisplay);
    // The saved copy carries the clip rectangle, which selecting the page's own record again would
    // lose.
    const WindowState state = getwindowstate();
    releasecurrentwindow();
    // A lock that the hook refuses ends the pass too: drawing on would write to a surface that is no longer held.
    return setwindowstate(state);
}

// Coordinates are clamped, not swapped. In a window 640 wide, -5 and 700 become 0 and 640, but 500
// and 100 stay reversed, and such a rectangle contains no pixels.
void setwindowclip(WIND& window, int x0, int y0, int x1, int y1) {
    window.minx = std::clamp(x0, 0, window.width);
    window.miny = std::clamp(y0, 0, window.height);
    window.maxx = std::clamp(x1, 0, window.width);
    window.maxy = std::clamp(y1, 0, window.height);
}

void setcliprect(int x0, int y0, int x1, int y1) {
    setwindowclip(currentwindow, x0, y0, x1, y1);
}

void resetcliprect() {
    setcliprect(0, 0, currentwindow.width, currentwindow.height);
}

WindowState getwindowstate() {
    return {currentwindow, records.front};
}

// Works on a copy of the saved record, since locking takes a record it may write to. The front
// page's record is put back even when the lock is refused.
bool setwindowstate(const WindowState& state) {
    // A saved copy passed `checkwindow` when it was selected, unless it stands for no window.
    WIND saved = state.current;
    const bool selected = saved.id == kWindowTag ? selectCheckedWindow(saved) : releasecurrentwindow();
    records.front = state.front;
    return selected;
}
