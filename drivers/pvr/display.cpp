// The PowerVR module's life, from `init` to `restore`, and its display modes.
#include <algorithm>

#include "drivers/common/display_modes.h"
#include "drivers/common/host_link.h"
#include "drivers/pvr/module.h"
#include "platform/gl/undestroyed.h"

using platform::FlipDisplay;

namespace {

platform::Undestroyed<PvrModule> storage;

constexpr uint32_t kFirstLevelVersion = 0x2A;
constexpr uint32_t kLongestRenderMs = 1000;
constexpr TextureSideLimits kTextureSides = {.smallest = 16, .largest = 256, .step = 16};
constexpr int32_t kTextureAlignment = 32;

constexpr auto kTextureFormats = [] {
    using enum PixelFormatCode;
    // The table has one entry for each code from 0 to the highest and one more for the end marker,
    // hence the 2. Codes not named below stay 0, which marks them as not accepted.
    std::array<int32_t, kHighestPixelFormatCode + 2> table{};
    for (const auto code : {Indexed8, Rgb565, Rgb888}) {
        table[static_cast<size_t>(code)] = kTextureFormatAccepted | kTextureFormatConverted;
    }
    for (const auto code : {Argb4444, Rgb555}) table[static_cast<size_t>(code)] = kTextureFormatAccepted;
    table.back() = kEndOfFormatTable;
    return table;
}();

constexpr std::array<int32_t, kHighestClutFormat + 2> kClutFormats = {0, 2, 2, 2, 2, kEndOfFormatTable};

// Neither is marked valid; the program then falls back to the first.
constexpr std::array<DisplayMode, 3> kFixedModes = {
    {{}, presetMode(kDriverMode640x480, false, {3, 2}), presetMode(kDriverMode800x600, false, {2, 1})}};

using ProbedModes = std::array<DisplayMode, 300>;

// The table for a program that sets a mode without ever asking for the about record.
bool probeModes() {
    // The table lies in the page pool, so it lives only until `GLAVEN_restore` frees the pool.
    const std::span<ProbedModes> room = pvr.pool.allocate<ProbedModes>();
    if (room.empty()) return false;
    ProbedModes& modes = room.front();
    for (const int32_t index : {kDriverMode640x480, kDriverMode800x600}) modes[index] = presetMode(index, true, {1, 1});
    pvr.about.modes = modes.data();
    pvr.about.modeCount = kFirstEnumeratedMode;
    for (const platform::DisplayMode& mode : FlipDisplay::kModes) {
        // A mode needs room for a front and a back buffer. One that fits only once is left out.
        const int32_t fitting = buffersThatFit(FlipDisplay::kVideoMemory, mode);
        if (fitting >= 2)
            recordMode(modes, pvr.about.modeCount, mode, classifyPixels(FlipDisplay::kPixels), {fitting, fitting});
    }
    return true;
}

bool POWERVR_wtcreate() {
    pvr.display.ddraw = std::make_unique<FlipDisplay>(*host.window);
    shareDisplay(&pvr.display.ddraw->device());
    return true;
}

// The selected surface belongs to the old chain, so it is forgotten before a new one is made.
bool POWERVR_wtsetmode(int32_t mode, int32_t buffers) {
    pvr.display.selected = nullptr;
    return makeFlippingChain(*pvr.display.ddraw, pvr.about.modes[mode], buffers);
}

// The shared pointer is withdrawn first, because assigning an empty display destroys the object it
// refers to.
bool POWERVR_wtrelease() {
    shareDisplay(nullptr);
    pvr.display = {};
    return true;
}

// The three handlers must be registered before the first request, which runs `POWERVR_wtcreate`.
// Later requests set the mode and release the display.
bool POWERVR_wtpostcreate() {
    if (!findMainWindow()) return false;
    openDisplayRequests({POWERVR_wtcreate, POWERVR_wtsetmode, POWERVR_wtrelease}, true);
    return runDisplayRequest(WinMessageId::CreateDisplay);
}

// A frame that was being collected goes with the device.
void deleteScreenDevice() {
    // A handle of 0 means that there is no device, so calling this twice does no harm.
    if (pvr.display.screenDevice) pvr.sgl.sgl_delete_device(pvr.display.screenDevice);
    pvr.display.screenDevice = 0;
    pvr.frame = {};
}

bool createScreenDevice(const platform::Surface& front) {
    const int bits = front.bitsPerPixel();
    if (bits != 16 && bits != 32) {
        reportFatalError("POWERVR_setvideomode - " + std::to_string(bits) +
                         " bpp not supported by PowerVR hardware.\n");
        return false;
    }
    // The library is given the address callback before the screen device is created.
    if (pvr.sgl.sgl_use_address_mode(POWERVR_addresscb) != 0) return false;
    const auto depth = bits == 16 ? platform::PvrScreenDepth::Bits16 : platform::PvrScreenDepth::Bits32;
    // A negative result is an error and is stored as 0, so that `deleteScreenDevice` won't pass it
    // to the library.
    pvr.display.screenDevice = std::max(pvr.sgl.sgl_create_screen_device(front.width(), front.height(), depth), 0);
    return pvr.display.screenDevice != 0;
}

// Version 0x29 gives level 0, 0x2A to 0x45 give 1, and 0x46 or later gives 2.
int32_t libraryLevel() {
    if (pvr.libraryVersion >= kPvrFilteringVersion) return 2;
    return pvr.libraryVersion >= kFirstLevelVersion ? 1 : 0;
}

}  // namespace

PvrModule& pvr = storage.state;

// Modes are probed only if no table is there yet. After `GLAVEN_about` the fixed table is in place
// and is kept.
int32_t GLAVEN_init() {
    pvr.context = {};
    return loadPvrLibrary() && (pvr.about.modes || probeModes());
}

const DriverAbout* GLAVEN_about() {
    // The library is loaded for a moment to learn its version.
    if (!pvr.sgl.module && pvr.libraryVersion == 0 && GLAVEN_init()) GLAVEN_restore();
    // The record is filled after the brief load above, since `GLAVEN_restore` empties a record
    // with probed modes. The mode count leaves out the empty entry 0, so three entries give 2.
    pvr.about = {.identity = driverIdentity("PWVR"),
                 .size = sizeof(DriverAbout),
                 .version = kGlavenVersion,
                 .capabilities = kDriverBaseCapabilities,
                 .textureWidth = kTextureSides,
                 .textureHeight = kTextureSides,
                 .textureAlignment = kTextureAlignment,
                 .highestTextureFormat = kHighestPixelFormatCode,
                 .textureFormats = kTextureFormats.data(),
                 .highestClutFormat = kHighestClutFormat,
                 .clutFormats = kClutFormats.data(),
                 .modeCount = kFixedModes.size() - 1,
                 .modes = kFixedModes.data(),
                 .deviceName = {"NEC PowerVR"},
                 .libraryLevel = libraryLevel()};
    return &pvr.about;
}

bool GLAVEN_selectdisplay(int32_t) {
    return true;
}

bool GLAVEN_setvideomode(int32_t mode, int32_t buffers, bool) {
    if (!pvr.sgl.module || !hasMode(pvr.about, mode)) return false;
    if (pvr.display.ddraw) {
        // Work under way gets its chance to finish before the screen device goes. The device is
        // tied to the old front surface, so each change of mode makes a new one.
        GLAVEN_sync(DriverSync::WaitUntilIdle);
        deleteScreenDevice();
    } else if (!POWERVR_wtpostcreate()) {
        return false;
    }
    // A buffer count of zero or less is raised to 1. The screen device comes last because it takes
    // its size and depth from the new front surface.
    return runDisplayRequest(WinMessageId::SetDisplayMode, mode, std::max(buffers, 1)) &&
           createScreenDevice(*pvr.display.ddraw->front());
}

bool GLAVEN_restore() {
    // The render gets up to a second to finish, and the shutdown goes on whatever the answer.
    if (pvr.display.screenDevice) pvr.sgl.sgltri_isrendercomplete(pvr.context, kLongestRenderMs);
    pvr.frame = {};
    GLAVEN_unlockwindow(nullptr);
    // The device must be deleted while the library is still loaded, as `freePvrLibrary` clears the
    // function pointers used here.
    deleteScreenDevice();
    deleteAllTextures();
    freePvrLibrary();

    const bool released = !pvr.display.ddraw || runDisplayRequest(WinMessageId::ReleaseDisplay);
    unregisterDisplayHandlers();

    // Probed modes lie in the pool that is freed below, so the record pointing at them is emptied
    // and the next `GLAVEN_init` probes again. The fixed table is static and may stay.
    if (pvr.about.modes != kFixedModes.data()) pvr.about = {};
    // The texture lists point into the pool as well, so they are emptied before its pages go.
    pvr.textures = {};
    pvr.pool.POWERVR_pagefreeall();
    return released;
}
