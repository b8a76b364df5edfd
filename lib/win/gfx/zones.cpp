#include "lib/win/gfx/zones.h"

#include <algorithm>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/win/gfx/display_surfaces.h"
#include "lib/win/gfx/video_window.h"

namespace {

constexpr int32_t kFarthestEdge = INT32_MAX - 1;
constexpr int kFullClearsAtStart = 2;

// All four edges are inclusive. It starts empty.
struct Zone {
    int32_t x0 = INT32_MAX;
    int32_t y0 = INT32_MAX;
    int32_t x1 = INT32_MIN;
    int32_t y1 = INT32_MIN;

    bool empty() const { return x1 < x0 || y1 < y0; }
    void clip(WIND& window) const { setwindowclip(window, x0, y0, x1 + 1, y1 + 1); }
};

constexpr Zone kEverything{0, 0, kFarthestEdge, kFarthestEdge};

struct Zones {
    std::span<Zone> room;
    size_t count = 0;

    std::span<Zone> used() const { return room.first(count); }
    bool full() const { return count == room.size(); }
    void add(const Zone& zone) { room[count++] = zone; }
};

struct ZoneList {
    Zone* block = nullptr;
    Zones current;
    Zones previous;
    Zones flip;
    int fullClears = 0;
    ZoneClearCallback clear = nullptr;
} zones;

bool isStarted(const char* caller) {
    if (!zones.block) abortmessage("%s - ZONE MANAGER NOT INITIALIZED.  MUST CALL zoneinit().\n", caller);
    return zones.block != nullptr;
}

// Adds what the entries from `first` on do not cover yet; false when the list is too short for it.
bool addToFlipList(const Zone& zone, size_t first) {
    if (zone.empty()) return true;
    for (size_t index = first; index < zones.flip.count; ++index) {
        const Zone& other = zones.flip.room[index];
        const Zone shared{std::max(zone.x0, other.x0), std::max(zone.y0, other.y0), std::min(zone.x1, other.x1),
                          std::min(zone.y1, other.y1)};
        // One shared row or column is cheaper to copy twice than to cut around.
        if (shared.x0 >= shared.x1 || shared.y0 >= shared.y1) continue;
        // The parts left and right keep to the shared rows, so the four never overlap one another, and none can
        // overlap an entry that the zone as a whole passed: the walk goes on from the next entry.
        return addToFlipList({zone.x0, zone.y0, zone.x1, shared.y0 - 1}, index + 1) &&
               addToFlipList({zone.x0, shared.y1 + 1, zone.x1, zone.y1}, index + 1) &&
               addToFlipList({zone.x0, shared.y0, shared.x0 - 1, shared.y1}, index + 1) &&
               addToFlipList({shared.x1 + 1, shared.y0, zone.x1, shared.y1}, index + 1);
    }
    if (zones.flip.full()) return false;
    zones.flip.add(zone);
    return true;
}

void buildFlipList() {
    const auto fits = [](const Zone& zone) { return addToFlipList(zone, 0); };
    zones.flip.count = 0;
    if (std::ranges::all_of(zones.previous.used(), fits) && std::ranges::all_of(zones.current.used(), fits)) return;
    zones.flip.count = 0;
    zones.flip.add(kEverything);
}

void presentFromSurface() {
    for (const Zone& zone : zones.flip.used()) {
        zone.clip(getfrontwindow());
        movevideowindow(getbackwindow(), getfrontwindow(), 0, 0, ColourKey::Ignore);
    }
}

void presentFromMemory(const ShapeRecord& page) {
    displaywindow();
    for (const Zone& zone : zones.flip.used()) {
        zone.clip(currentwindow);
        drawshapestored(page);
    }
    releasecurrentwindow();
}

// The page drawn to is the current window when that is in memory, and otherwise the display's back page.
void present() {
    const auto isInMemory = [](const WIND& window) { return window.base && window.surfacenum == kMemoryWindowSurface; };
    const WIND& back = getbackwindow();
    // The scratch window of a refused lock is in memory too, but holds no page.
    const WIND& page = isInMemory(currentwindow) && !isScratchWindow(currentwindow) ? currentwindow : back;
    if (page.surface || isInMemory(page)) {
        const MergedDisplayUpdates merged;
        page.surface ? presentFromSurface() : presentFromMemory(page.shape());
    } else {
        pageflip();  // a 3D driver's back surface can only be shown whole
    }
}

void clearDrawnZones() {
    if (zones.fullClears > 0) {
        --zones.fullClears;
        return zones.clear();
    }
    for (const Zone& zone : zones.current.used()) {
        zone.clip(currentwindow);
        zones.clear();
    }
}

}  // namespace

void zoneinit(ZoneClearCallback clear, int capacity) {
    addexitfunction(zoneexit);
    zoneexit();
    const size_t length = std::max(capacity, 1);
    const std::span<Zone> block = reservearray<Zone>(formattext("OQZone %d", capacity), 3 * length, defaultmemtype);
    if (block.empty()) return;
    zones = {.block = block.data(),
             .current = {block.first(length)},
             .previous = {block.subspan(length, length)},
             .flip = {block.last(length)},
             .fullClears = kFullClearsAtStart,
             .clear = clear ? clear : [] { clearwindow(0); }};
    zones.current.add(kEverything);
}

void zoneexit() {
    purgememadr(zones.block);
    zones = {};
}

void zonereset() {
    zones.current.count = zones.previous.count = zones.flip.count = 0;
    zones.fullClears = 0;
}

void zonenew() {
    if (isStarted("zonenew") && !zones.current.full()) zones.current.add({});
}

void zoneadd(int x, int y) {
    if (!isStarted("zoneadd") || zones.current.count == 0) return;
    Zone& open = zones.current.used().back();
    x = std::clamp(x, -kFarthestEdge, kFarthestEdge);
    y = std::clamp(y, -kFarthestEdge, kFarthestEdge);
    open = {std::min(open.x0, x), std::min(open.y0, y), std::max(open.x1, x), std::max(open.y1, y)};
}

void zoneaddrect(int x, int y, int width, int height) {
    zonenew();
    zoneadd(x, y);
    zoneadd(x + width - 1, y + height - 1);
}

void zoneflip() {
    if (!isStarted("zoneflip")) return;
    const WindowState state = getwindowstate();
    buildFlipList();
    present();
    setwindowstate(state);

    clearDrawnZones();
    std::swap(zones.current, zones.previous);
    zones.current.count = 0;
    setwindowstate(state);
}
