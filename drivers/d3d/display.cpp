// The Direct3D module's life, from the presence test to `restore`, and its display modes.
#include <algorithm>
#include <cstdio>

#include "drivers/common/display_modes.h"
#include "drivers/common/host_link.h"
#include "drivers/d3d/module.h"
#include "platform/gl/undestroyed.h"

using platform::FlipDisplay;

namespace {

platform::Undestroyed<D3DModule> storage;

constexpr int32_t kScore = 79;
constexpr int32_t kMostBuffersListed = 3;
constexpr uint32_t kLocalTextureMemory = 3;
constexpr TextureSideLimits kTextureSides = {.smallest = 8, .largest = 256, .step = 1};
// Indexed by format code from 0 up to the highest, with the end mark in the last place.
constexpr std::array<int32_t, kHighestClutFormat + 2> kClutFormats = {0, 0, 0, 0, 5, kEndOfFormatTable};

// This module makes no difference between 555 pixels with an alpha bit and without.
PixelFormatCode D3D_pixelformatcode(const platform::PixelMasks& masks) {
    const PixelFormatCode format = classifyPixels(masks);
    return format == PixelFormatCode::Rgb555 ? PixelFormatCode::Argb1555 : format;
}

void listModes(int32_t videoMemory) {
    auto& modes = d3d.display.modes;
    modes = {};
    const bool direct = d3d.display.direct;
    modes[kDriverMode640x480] = presetMode(kDriverMode640x480, true, direct ? BufferCounts{1, 1} : BufferCounts{3, 2});
    modes[kDriverMode800x600] = presetMode(kDriverMode800x600, true, direct ? BufferCounts{1, 1} : BufferCounts{2, 1});
    d3d.about.modeCount = kFirstEnumeratedMode;
    d3d.about.modes = modes.data();

    const PixelFormatCode format = D3D_pixelformatcode(FlipDisplay::kPixels);
    for (const platform::DisplayMode& mode : d3d.display.ddraw->device().modes()) {
        // The second count is one lower until both reach the limit: 3 fitting buffers give {3, 2},
        // 4 give {3, 3}.
        const int32_t fitting = buffersThatFit(videoMemory, mode);
        recordMode(modes, d3d.about.modeCount, mode, format,
                   {std::min(fitting, kMostBuffersListed), std::min(fitting - 1, kMostBuffersListed)});
    }
}

// Needs `host.window`, which `D3D_wtpostcreate` has checked. It also reads `direct`, so that must
// be settled before the request runs.
bool D3D_wtcreate() {
    d3d.display.ddraw = std::make_unique<FlipDisplay>(*host.window);
    const bool direct = d3d.display.direct;
    if (!direct) shareDisplay(&d3d.display.ddraw->device());
    d3d.about.textureMemory = FlipDisplay::kVideoMemory;
    d3d.about.textureMemoryKind = direct ? 0 : kLocalTextureMemory;
    listModes(direct ? 0 : FlipDisplay::kVideoMemory);
    return true;
}

// Both pointers lead into surfaces that are about to go, so they are cleared first. `ddraw` must
// exist.
void D3D_releasesurfaces() {
    d3d.display.selected = nullptr;
    d3d.display.lock.pixels = nullptr;
    d3d.display.ddraw->releaseSurfaces();
}

// The device goes before the surfaces because it was created on the back one. `index` is used
// unchecked; `GLAVEN_setvideomode` has tested it with `hasMode`. After a failure the earlier mode
// is gone too, which is why the caller treats it as fatal.
bool D3D_wtsetmode(int32_t index, int32_t buffers) {
    D3D_releaseall();
    D3D_releasesurfaces();
    FlipDisplay& ddraw = *d3d.display.ddraw;
    const DisplayMode& mode = d3d.display.modes[index];
    const bool made = d3d.display.windowed ? ddraw.setWindowed(toPlatformMode(mode)) == FlipDisplay::Result::Done
                                           : makeFlippingChain(ddraw, mode, buffers);
    return made && D3D_createD3D();
}

bool D3D_wtrelease() {
    D3D_releasesurfaces();
    // The program is told to let go of the display before the object behind the pointer is
    // destroyed.
    if (!d3d.display.direct) shareDisplay(nullptr);
    d3d.display.ddraw = nullptr;
    return true;
}

// When there is no window or no Direct3D, `ddraw` stays null, and that is how the other entry
// points recognise that no display is open.
void D3D_wtpostcreate() {
    if (!findMainWindow() || !platform::startDirect3D()) return;
    d3d.display.direct = !host.services.mainwindow;
    openDisplayRequests({D3D_wtcreate, D3D_wtsetmode, D3D_wtrelease}, !d3d.display.direct);
    runDisplayRequest(WinMessageId::CreateDisplay);
}

// An unset variable counts as Hardware, so selecting a display puts the type back to Hardware. A
// number other than these two leaves the type as it was.
void applyDeviceTypeVariable() {
    const auto type = static_cast<DriverDeviceType>(
        environmentNumber("GLAVEN_D3DDEVICETYPE").value_or(static_cast<int32_t>(DriverDeviceType::Hardware)));
    if (type == DriverDeviceType::Hardware || type == DriverDeviceType::Ramp) d3d.deviceType = type;
}

// Called from both `GLAVEN_about` and `GLAVEN_setvideomode`, since the window may arrive only
// between them. Once a display is chosen it does nothing until `GLAVEN_restore` forgets the
// choice.
void D3D_applydisplayenv() {
    if (d3d.display.chosenDevice || !(host.services.mainwindow || host.window)) return;
    GLAVEN_selectdisplay(environmentNumber("GLAVEN_DISPLAY").value_or(0));
}

}  // namespace

D3DModule& d3d = storage.state;

void D3D_fatal(const std::string& text) {
    // This module shows the message on the standard output too, beside the debug output that the report writes.
    std::printf("%s\n", text.c_str());
    reportFatalError(text);
}

int32_t GLAVEN_is() {
    const bool present = platform::startDirect3D();
    // The test starts Direct3D only to see whether it can; it is stopped again unless a display is
    // using it.
    if (!d3d.display.ddraw) platform::stopDirect3D();
    return present ? kScore : 0;
}

int32_t GLAVEN_init() {
    // Must run before a display is selected: with a count of 0, every number would fall back to
    // display 0.
    return d3d.display.deviceCount = FlipDisplay::kDeviceNames.size();
}

const DriverAbout* GLAVEN_about() {
    DriverAbout& about = d3d.about;
    about.identity = driverIdentity("D3D5");
    about.size = sizeof about;
    about.version = kGlavenVersion;
    // Added to what is there, so that the software flag from `D3D_createdevice` survives a later
    // call.
    about.capabilities |= kDriverBaseCapabilities;
    about.textureWidth = about.textureHeight = kTextureSides;
    about.highestTextureFormat = kHighestPixelFormatCode;
    about.textureFormats = d3d.textures.support.data();
    d3d.textures.support.back() = kEndOfFormatTable;
    about.highestClutFormat = kHighestClutFormat;
    about.clutFormats = kClutFormats.data();
    about.modes = d3d.display.modes.data();
    D3D_applydisplayenv();
    return &about;
}

// An open display is released first, as only one can exist. A number out of range selects display
// 0. True says nothing about whether the display opened; `GLAVEN_setvideomode` gives false if it
// did not.
bool GLAVEN_selectdisplay(int32_t display) {
    if (d3d.display.ddraw) {
        // Without a window service, the window that `restore` forgets could not be found again.
        platform::ModuleWindow* window = host.window;
        GLAVEN_restore();
        host.window = window;
    }
    const int32_t chosen = display >= 0 && display < d3d.display.deviceCount ? display : 0;
    d3d.display.chosenDevice = chosen;
    std::snprintf(d3d.about.deviceName.data(), d3d.about.deviceName.size(), "%s", FlipDisplay::kDeviceNames[chosen]);
    D3D_wtpostcreate();
    applyDeviceTypeVariable();
    return true;
}

bool GLAVEN_setvideomode(int32_t mode, int32_t buffers, bool) {
    if (d3d.sceneOpen) {
        D3D_fatal("D3D Setting videomode in 3d scene !!!!\n");
        return false;
    }
    D3D_applydisplayenv();
    if (!d3d.display.ddraw || !hasMode(d3d.about, mode)) return false;
    // The lock refers to a surface that the new mode replaces, so it is given up before the
    // request starts.
    GLAVEN_unlockwindow(nullptr);
    const bool set = runDisplayRequest(WinMessageId::SetDisplayMode, mode, buffers);
    if (!set) D3D_fatal("DX5_setdisplay - error\n");
    return set;
}

// The order matters: the lock, then the device, then the display through its own thread, and
// Direct3D itself last. Clearing `chosenDevice` lets the next `GLAVEN_about` select a display
// again.
bool GLAVEN_restore() {
    GLAVEN_unlockwindow(nullptr);
    D3D_releaseall();
    d3d.display.chosenDevice.reset();
    if (d3d.display.ddraw) runDisplayRequest(WinMessageId::ReleaseDisplay);
    // Only a fatal error gets here on the window thread, which may not touch OpenGL; the process is about to end.
    if (isServingRequest()) return true;
    platform::stopDirect3D();
    host.window = nullptr;
    return true;
}
