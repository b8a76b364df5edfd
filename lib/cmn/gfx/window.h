// Windows: rectangles of pixels in memory or on a display surface, and the current window that all 2D drawing goes to.
// While a window on a surface is current, that surface is locked and the display lock is held, so a drawing pass on a
// display page ends with `releasecurrentwindow`. Main thread only.
#pragma once

#include <cstdint>

#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/shape.h"

namespace platform {
class Surface;
}

inline constexpr uint32_t kWindowTag = 0x57494E44;        // 'WIND'
inline constexpr uint32_t kPurgedWindowTag = 0x57494E6B;  // 'WINk'

// Values of `WIND::surfacenum`. Those in between are surfaces of the 3D driver.
inline constexpr uint8_t kMemoryWindowSurface = 0;
inline constexpr uint8_t kDriverFrontSurface = 1;
inline constexpr uint8_t kDriverBackSurface = 2;
inline constexpr uint8_t kVideoWindowSurface = 255;

struct WIND {
    uint32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t minx = 0;  // the clip rectangle; the maxima are exclusive
    int32_t miny = 0;
    int32_t maxx = 0;
    int32_t maxy = 0;
    uint8_t bpp = 0;  // 1, 4, 8, 15, 16, 24 or 32
    ShapeType type = ShapeType::None;
    uint8_t surfacenum = kMemoryWindowSurface;
    uint8_t* base = nullptr;  // in a memory window, the shape header in front of the pixels
    int32_t pitch = 0;
    const int32_t* rowtable = nullptr;  // byte offsets from `base`
    const int32_t* coltable = nullptr;
    platform::Surface* surface = nullptr;  // video windows only

    bool contains(int x, int y) const { return x >= minx && x < maxx && y >= miny && y < maxy; }
    uint8_t* pixelAddress(int x, int y) const { return base + rowtable[y] + coltable[x]; }
    // The pixels of a memory window are also a shape that can be drawn elsewhere.
    ShapeRecord& shape() const { return *reinterpret_cast<ShapeRecord*>(base); }
};

// Whole pixels of a window, or 16.16 values where a routine says so.
struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Texels of a shape: 16.16 values, or whole texels where a routine says so.
struct TexturePoint {
    int32_t u = 0;
    int32_t v = 0;
};

// A copy of the selected window's record: changing the record has no effect until it is selected again.
extern WIND currentwindow;

// Memory windows. Depth 0 means the display's. The pixels start unset.
WIND* createwindowadra(int width, int height, int depth, MemType memory, bool report);
WIND* createwindow(int width, int height, int depth, MemType memory);
WIND* createwindownoerr(int width, int height, int depth, MemType memory);
void purgewindow(WIND* window);  // also releases it if it is current

bool checkwindow(const WIND& window);
bool checkwindowfield(const WIND& window, int32_t value, const char* field, int32_t minimum, int32_t maximum,
                      bool hexadecimal);

// False when the window is invalid (nothing changes) or cannot be locked (drawing goes to a scratch window).
bool setcurrentwindow(WIND* window);
bool displaywindow();
bool selectbackwindow();
bool releasecurrentwindow();

// The display's two pages. To write pixels directly, take `base` from here and not from `currentwindow`.
WIND& getfrontwindow();
WIND& getbackwindow();

// Lets other threads at the display during a long drawing pass; false when drawing must stop.
bool yieldsurface();
void selectScratchWindow();  // 8 x 8 pixels in memory, where drawing does no harm
bool isScratchWindow(const WIND& window);

// Clips the current window until the next selection; the maxima are exclusive.
void setcliprect(int x0, int y0, int x1, int y1);
void resetcliprect();
void setwindowclip(WIND& window, int x0, int y0, int x1, int y1);

struct WindowState {
    WIND current;
    WIND front;
};
WindowState getwindowstate();
bool setwindowstate(const WindowState& state);  // a state saved with no window current releases the current one
