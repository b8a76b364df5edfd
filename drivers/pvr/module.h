// The PowerVR module, "orbita": its state, and what its files ask of each other. It draws through a library of its own,
// which renders a whole frame at once and may still be at it when `flushwindow` returns. Entry points run on the
// program's main thread; the display is made and released on the window thread while the main thread waits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "drivers/common/exports.h"
#include "drivers/pvr/page_pool.h"
#include "platform/gl/flip_display.h"
#include "platform/gl/sgl/sgl.h"
#include "platform/module.h"

// The library version from which it filters textures and sorts translucent polygons.
constexpr uint32_t kPvrFilteringVersion = 0x46;

namespace platform {

// The functions are all bound or all null.
struct PvrLibrary {
    Module* module = nullptr;
#define SGL_SLOT(Result, name, parameters) Result(*name) parameters = nullptr;
    SGL_FUNCTIONS(SGL_SLOT)
#undef SGL_SLOT
};

}  // namespace platform

struct PvrTextureNode : DriverTexture {
    PvrTextureNode* next = nullptr;
    int32_t name = 0;
    PixelFormatCode format = PixelFormatCode::None;
    ClutFormat clutFormat = ClutFormat::None;
    platform::PvrMapType mapType = platform::PvrMapType::Rgb555;
    uint8_t sizeCode = 0;
};

struct PvrUpdateNode {
    PvrUpdateNode* next = nullptr;
    PvrTextureNode* texture = nullptr;
    const void* texels = nullptr;
    const void* clut = nullptr;
};

// Room for the largest texture with all its mip levels.
using PvrStagingBuffer = std::array<uint16_t, platform::pvrMipOffset(8) + 256 * 256>;

// All of it lives in the page pool.
struct PvrTextures {
    PvrNodeList<PvrTextureNode> inUse;
    PvrNodeList<PvrTextureNode> freeNodes;
    PvrNodeList<PvrUpdateNode> pendingUpdates;  // newest first
    PvrNodeList<PvrUpdateNode> freeUpdates;
    PvrStagingBuffer* staging = nullptr;
};

struct PvrDisplay {
    std::unique_ptr<platform::FlipDisplay> ddraw;
    int32_t screenDevice = 0;
    platform::Surface* selected = nullptr;
    platform::Surface* locked = nullptr;
    DriverLock lock;
};

// The next frame may be started while the last one is still rendering.
struct PvrFrame {
    bool started = false;
    bool renderPending = false;
    bool flipPending = false;
    bool regionChanged = false;
    platform::PvrRegion fullRegion;
    platform::PvrRegion clipRegion;
};

struct PvrSettings {
    bool fanHint = false;
    int32_t shadowMode = 0;
    platform::PvrShadowBounds shadowBounds{};
    void (*renderDone)() = nullptr;
    bool deferUpdates = false;
};

struct PvrModule {
    DriverAbout about;
    platform::PvrLibrary sgl;
    uint32_t libraryVersion = 0;  // outlasts the library
    platform::PvrRenderContext context;
    PvrPagePool pool;
    PvrDisplay display;
    PvrFrame frame;
    PvrTextures textures;
    PvrSettings settings;
};

extern PvrModule& pvr;

// library.cpp
bool loadPvrLibrary();
void freePvrLibrary();

// surfaces.cpp
int32_t POWERVR_addresscb(platform::PvrAddressRecord& record);

// frame.cpp
bool prepareFrame();  // before any drawing; false while there is no library to draw with
bool isRenderRunning();
inline void setContextFlag(uint32_t flag, bool on) {
    pvr.context.flags = on ? pvr.context.flags | flag : pvr.context.flags & ~flag;
}

// textures.cpp
void POWERVR_applyupdates();
void deleteAllTextures();
