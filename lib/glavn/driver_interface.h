// The interface between the program and a 3D driver module: the module's entry points and the services that the program
// offers in return. Entry points are called on the main thread only.
#pragma once

#include <cstdint>

#include "lib/glavn/driver_records.h"
#include "lib/glavn/driver_states.h"
#include "lib/win/core/win_messages.h"

namespace platform {
class DisplayDevice;
class ModuleWindow;
}  // namespace platform

// X(result, name, argument bytes in the exported name, parameters), in slot order.
//
// Counts are of primitives: a strip or fan of n triangles has n + 2 vertices, a line strip n + 1, and a mesh has one
// index for each corner. Strips, fans and points may change the caller's vertices. Rectangles exclude x1 and y1.
// clang-format off
#define GLAVEN_ENTRY_POINTS(X) \
    X(const DriverAbout*, about, 0, ()) \
    X(int32_t, is, 0, ())  /* how well the module suits this machine; 0 when its hardware is absent */ \
    X(int32_t, init, 0, ())  /* 0 on failure */ \
    X(bool, restore, 0, ())  /* releases everything, the display included */ \
    X(bool, selectdisplay, 4, (int32_t display)) \
    X(bool, setvideomode, 12, (int32_t mode, int32_t buffers, bool depthBuffer)) \
    X(DriverTexture*, talloc, 20, (int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, \
                                   int32_t mips)) \
    X(DriverTexture*, tupdate, 12, (DriverTexture* texture, const void* texels, const void* clut)) \
    X(bool, treset, 0, ())  /* frees every texture */ \
    X(bool, window, 4, (DriverSurface surface))  /* selects the surface to lock; false when there is no such one */ \
    X(bool, clearwindow, 0, ())  /* starts a frame */ \
    X(bool, flushwindow, 0, ())  /* draws everything submitted */ \
    X(bool, pageflip, 0, ()) \
    X(void, idle, 0, ())  /* the program reaches it through DriverStateId::Idle only */ \
    X(int32_t, sync, 4, (DriverSync mode))  /* not 0 while the hardware is busy */ \
    X(bool, clip, 16, (int32_t x0, int32_t y0, int32_t x1, int32_t y1)) \
    X(DriverStateValue, setstate, 8, (DriverStateId id, DriverStateValue value))  /* 0 when refused */ \
    X(bool, settexture, 4, (DriverTexture* texture)) \
    X(const DriverLock*, lockwindow, 0, ()) \
    X(bool, unlockwindow, 4, (const DriverLock* lock)) \
    X(bool, readrect, 20, (int32_t x, int32_t y, int32_t width, int32_t height, void* destination)) \
    X(bool, writerect, 20, (int32_t x, int32_t y, int32_t width, int32_t height, const void* source)) \
    X(void, drawquad, 16, (const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d)) \
    X(void, drawquadmesh, 12, (int32_t count, const DriverVertex* vertices, const uint32_t* indices)) \
    X(void, drawtri, 12, (const DriverVertex& a, const DriverVertex& b, const DriverVertex& c)) \
    X(void, drawtrimesh, 12, (int32_t count, const DriverVertex* vertices, const uint32_t* indices)) \
    X(void, drawtristrip, 8, (int32_t count, DriverVertex* vertices)) \
    X(void, drawtrifan, 8, (int32_t count, DriverVertex* vertices)) \
    X(void, drawline, 8, (const DriverVertex& a, const DriverVertex& b)) \
    X(void, drawlinemesh, 12, (int32_t count, const DriverVertex* vertices, const uint32_t* indices)) \
    X(void, drawlinestrip, 8, (int32_t count, const DriverVertex* vertices)) \
    X(void, drawpoint, 4, (DriverVertex& vertex)) \
    X(void, drawpointmesh, 12, (int32_t count, DriverVertex* vertices, const uint32_t* indices)) \
    X(void, drawpointstrip, 8, (int32_t count, DriverVertex* vertices))
// clang-format on

// An entry that the module does not export is null.
struct GlavenInterface {
#define GLAVEN_SLOT(Result, name, bytes, parameters) Result(*name) parameters = nullptr;
    GLAVEN_ENTRY_POINTS(GLAVEN_SLOT)
#undef GLAVEN_SLOT
};

enum class DriverMessageKind : int32_t { Fatal = 0, TextConsole = 1, StandardOutput = 2, Debugger = 3 };
enum class DriverEvent : int32_t { SurfaceLost = 1, DisplayChanged = 2 };

// A module copies the table, and does without any entry that is null.
struct DriverServices {
    // Runs the program's system tasks; a negative result asks the module to stop waiting.
    int32_t (*yield)() = nullptr;
    platform::ModuleWindow* (*mainwindow)() = nullptr;
    // The module makes and releases its display in handlers that run on the window thread.
    bool (*sethandler)(WinMessageId id, WinMessageHandler handler) = nullptr;
    WinMessageHandler (*gethandler)(WinMessageId id) = nullptr;
    // With the module's display device once it exists, and with null before it goes.
    void (*sharedirectdraw)(const platform::DisplayDevice* device) = nullptr;
    // Around every surface lock.
    void (*locknotify)(bool locked) = nullptr;
    void (*message)(DriverMessageKind kind, const char* text) = nullptr;
    void (*event)(DriverEvent event) = nullptr;
};
