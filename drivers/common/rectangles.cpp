/*
 * Both directions of copying share one walk that locks the surface, checks the rectangle against
 * the lock, hands over row after row and unlocks; only the direction of the memcpy differs.
 */
#include "drivers/common/rectangles.h"

#include <cstring>

#include "drivers/common/exports.h"

namespace {

// Subtracting the origin avoids a sum that huge sizes could overflow: at x 600 in a surface 640
// wide, width 40 fits and 41 does not.
bool holds(const DriverLock& lock, const platform::SurfaceRect& area) {
    return area.x >= 0 && area.y >= 0 && area.width >= 0 && area.height >= 0 && area.width <= lock.width - area.x &&
           area.height <= lock.height - area.y;
}

// `copyRow` takes the row in the surface, its offset in the caller's memory and its length.
template <typename CopyRow>
bool forEachRow(const platform::SurfaceRect& area, CopyRow copyRow) {
    const DriverLock* lock = GLAVEN_lockwindow();
    if (!lock) return false;
    const bool inside = holds(*lock, area);
    const size_t pixelBytes = lock->format == PixelFormatCode::Rgb888 ? 4 : 2;
    const size_t rowBytes = area.width * pixelBytes;
    for (int row = 0; inside && row < area.height; ++row) {
        copyRow(lock->pixels + (area.y + row) * lock->pitch + area.x * pixelBytes, row * rowBytes, rowBytes);
    }
    // Reached for a refused rectangle too, so that a lock once obtained is given back.
    GLAVEN_unlockwindow(lock);
    return inside;
}

}  // namespace

bool readLockedRectangle(const platform::SurfaceRect& area, void* destination) {
    return forEachRow(area, [destination](const uint8_t* row, size_t offset, size_t length) {
        std::memcpy(static_cast<uint8_t*>(destination) + offset, row, length);
    });
}

bool writeLockedRectangle(const platform::SurfaceRect& area, const void* source) {
    return forEachRow(area, [source](uint8_t* row, size_t offset, size_t length) {
        std::memcpy(row, static_cast<const uint8_t*>(source) + offset, length);
    });
}
