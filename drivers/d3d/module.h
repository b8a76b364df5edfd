// The Direct3D module, "glyda": its state, and what its files ask of each other. Entry points run on the program's main
// thread; the display and the device are made and released on the window thread while the main thread waits.
#pragma once

#include <array>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <string>

#include "drivers/common/exports.h"
#include "drivers/d3d/fog_tables.h"
#include "platform/gl/direct3d.h"

struct D3DTextureRecord : DriverTexture {
    platform::Direct3DTexture handle = platform::Direct3DTexture::None;
    bool takesPalette = false;
};

struct D3DDisplay {
    static constexpr size_t kModeTableSize = 31;

    int32_t deviceCount = 0;
    std::optional<int32_t> chosenDevice;
    bool windowed = false;
    std::unique_ptr<platform::FlipDisplay> ddraw;
    bool direct = false;  // made on the caller's thread, for a program that offers no window service
    std::array<DisplayMode, kModeTableSize> modes;

    platform::Surface* selected = nullptr;
    platform::Surface* locked = nullptr;
    DriverLock lock;
};

struct D3DBatch {
    static constexpr size_t kMostVertices = 253;

    std::array<platform::RasterVertex, kMostVertices> vertices;
    std::array<uint16_t, kMostVertices * 6 / 4> indices{};  // quads need the most
    uint16_t vertexCount = 0;
    size_t indexCount = 0;
};

// What is done to each vertex on its way in. It outlasts a change of mode.
struct D3DVertexRules {
    bool gouraud = true;
    bool fog = false;
    float depthBias = 0;
    float fogDensity = 0.5f;
    FogAlphaTable fogAlpha{};
};

struct D3DTextures {
    static constexpr size_t kChosenCodes = 8;

    std::array<std::optional<size_t>, kChosenCodes> deviceFormats;  // by format code
    std::array<int32_t, kHighestPixelFormatCode + 2> support{};     // by format code, then the end mark
    std::forward_list<D3DTextureRecord> records;
    bool outOfMemory = false;
};

struct D3DModule {
    DriverAbout about;
    D3DDisplay display;
    DriverDeviceType deviceType = DriverDeviceType::Hardware;
    std::unique_ptr<platform::Direct3DDevice> device;
    D3DDeviceCaps caps;
    bool sceneOpen = false;
    platform::RasterRect clip;
    D3DBatch batch;
    D3DVertexRules rules;
    int32_t batchKey = 0;
    D3DTextures textures;
};

extern D3DModule& d3d;

void D3D_fatal(const std::string& text);  // see reportFatalError

// device.cpp
bool D3D_createD3D();
void D3D_releaseall();
bool D3D_startrender();  // opens a scene unless one is open; false when there is none afterwards
bool D3D_endrender();
// Opens a scene and draws the pending batch. Gives the device's states to change, or null without a device.
platform::Direct3DStates* D3D_setrenderstate();

// drawing.cpp
void D3D_flushbatch();

// textures.cpp
void D3D_choosetextureformats();
