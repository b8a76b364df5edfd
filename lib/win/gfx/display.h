// The display: choosing and setting a mode, its two pages, and showing a finished frame. Modes are set on the window
// thread at the main thread's request; everything else here is for the main thread unless it says otherwise. A 3D
// driver takes the display over by installing `hosthooks`.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/window.h"
#include "platform/surfaces/display_device.h"

// Bits of `GraphicsSettings::flags`.
inline constexpr uint8_t kGraphicsFullScreen = 0x01;
inline constexpr uint8_t kGraphicsDramBack = 0x02;
inline constexpr uint8_t kGraphicsSystemBack = 0x04;
inline constexpr uint8_t kGraphicsLibraryBack = 0x08;  // the back page is a memory window
inline constexpr uint8_t kGraphicsSpecial3d = 0x10;    // always two pages, presented by blit
inline constexpr uint8_t kGraphicsResizable = 0x20;
inline constexpr uint8_t kGraphicsNoFlipChain = 0x40;
inline constexpr uint8_t kGraphicsEmulationOnly = 0x80;  // set once every mode has failed

// Read at every display start.
struct GraphicsSettings {
    uint8_t flags = kGraphicsFullScreen | kGraphicsSystemBack | kGraphicsNoFlipChain;
    int pages = 2;  // afterwards, the number of pages made
    std::span<const platform::DisplayMode> offeredModes = platform::kStandardDisplayModes;
};
extern GraphicsSettings graphicssettings;

enum class GraphicsState { NotStarted = 0, OnDriver = 1, OnDisplay = 7 };
extern GraphicsState graphicsstate;

// What the whole library takes the display to be; all 0 before the first start.
struct DisplaySize {
    int width = 0;
    int height = 0;
    int depth = 0;
};
extern DisplaySize displaysize;

int depthOrDisplays(int depth);  // 0 means the display's depth, or 8 before there is a display

// Width and height 0 mean 640 x 480 and -1 means 1024 x 768; depths 0, -1 and 15 mean 16.
DisplaySize withDisplayDefaults(DisplaySize wanted);

struct HostHooks {
    void (*restore)() = nullptr;
    bool (*setMode)(int width, int height, int depth) = nullptr;
    bool (*lock)(WIND* window) = nullptr;  // null releases
    void (*flip)() = nullptr;
    bool (*setUpWindow)(uint8_t surfacenum, platform::Surface* surface, WIND& window) = nullptr;
};
extern HostHooks hosthooks;

struct DdrawMode {
    platform::DisplayMode mode;
    bool failed = false;  // the mode search skips it
};

inline constexpr int kDefaultModeIndex = -1;
inline constexpr int kNoModeIndex = -2;

struct WinDisplay {
    std::unique_ptr<platform::DisplayDevice> ddraw;
    std::vector<DdrawMode> modes;
    int modeindex = kDefaultModeIndex;
    int width = 0;  // what is drawn to; the mode may be larger
    int height = 0;
    int depth = 0;
    int pixeldepth = 0;
    int offsetx = 0;  // half the surplus of a larger mode
    int offsety = 0;
    MemType memtype{};  // of a back page in library memory

    ArgbPalette entries{};      // the display's copy of the palette
    int palmin = kPaletteSize;  // the entries changed since they were last shown
    int palmax = -1;

    bool fullscreen = false;
    bool sysback = false;
    bool dramback = false;
    bool libback = false;
    bool special3d = false;
    int pages = 0;
    int buffers = 0;  // in the flip chain; 1 presents by copying

    std::unique_ptr<platform::Surface> primary;
    std::unique_ptr<platform::Surface> backsurface;
    std::atomic<platform::Surface*> locked = nullptr;  // any thread may ask
    uint8_t* lockptr = nullptr;
    WIND* frontwin = nullptr;
    WIND* backwin = nullptr;
};
extern WinDisplay maindisplay;

// Starts the display or changes its mode, falling back to smaller and shallower modes. False when none can be set.
bool selectdisplaymode(int width, int height, int depth);
bool preinitgraphics();  // true when the full-screen option changed
void restoregraphics();

// For every display start, also a 3D driver's. The first reports when it gives false. The second tells the core library
// how to ask about the display, release it, and give it up before a fatal report.
bool memorySystemReady();
void installDisplayHooks();

void pageflip();  // presents the back page, and leaves no window current

// Passes entries of the library palette on to an 8-bit display (null: the main one).
void applypalette(WinDisplay* display, int first, int count);

platform::DisplayDevice* getdirectdraw();
int getddrawserial();                                         // changes whenever that device does
void sharedirectdraw(const platform::DisplayDevice* device);  // takes a copy of a 3D driver's; null drops it
