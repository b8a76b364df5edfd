// The Direct3D module's device: making it for a mode, and the scenes that bracket all drawing.
#include "drivers/d3d/module.h"

namespace {

// The type comes unchecked from the `D3dDeviceType` state, so its range is tested here, when a
// device is really made.
bool D3D_createdevice() {
    const DriverDeviceType type = d3d.deviceType;
    if (type < DriverDeviceType::Default || type > DriverDeviceType::Hardware) {
        D3D_fatal("D3D device type not recognised\n");
        return false;
    }
    const bool hardware = type == DriverDeviceType::Default || type == DriverDeviceType::Hardware;
    // Assigned afresh, not added to, so that going from a software device to a hardware one drops
    // the software flag.
    d3d.about.capabilities = kDriverBaseCapabilities | (hardware ? 0 : kDriverSoftwareDevice);
    d3d.device = platform::Direct3DDevice::create(hardware, d3d.display.ddraw->back());
    if (!d3d.device) D3D_fatal("D3DDEV D3D_createdevice() IDirect3D2_CreateDevice failed .\n");
    return d3d.device != nullptr;
}

// Only a hardware device is asked about its shading and blending.
void summariseCapabilities(const platform::Direct3DDescription& description) {
    D3DDeviceCaps& caps = d3d.caps;
    const bool hardware = description.hardware;
    caps.hardware = caps.depthInVideoMemory = caps.backInVideoMemory = hardware;
    caps.depthBits = description.depthBits;
    caps.renderDepths = description.renderBits;
    caps.hasDepthBuffer = caps.perspective = true;
    caps.alphaShading = caps.gouraudAlpha = caps.textureAlpha = caps.modulateAlpha = hardware;
    caps.additiveBlending = caps.gouraudColour = caps.gouraudSpecular = hardware;
    if (hardware) {
        caps.dither = true;
        caps.antiAliasing = description.antiAliasing;
    }
}

// Runs after `summariseCapabilities`, because the texture blend depends on `modulateAlpha`.
void D3D_initstates(platform::Direct3DStates& states) {
    states.alphaBlend = states.alphaTest = true;
    states.sourceFactor = platform::BlendFactor::SourceAlpha;
    states.destinationFactor = platform::BlendFactor::InverseSourceAlpha;
    states.depthTest = states.depthWrite = true;
    states.bilinear = states.dither = true;
    states.textureBlend =
        d3d.caps.modulateAlpha ? platform::TextureBlend::ModulateAlpha : platform::TextureBlend::Modulate;
    states.wrap = false;
    states.fogColour = 0x010101;
}

}  // namespace

bool D3D_createD3D() {
    if (!D3D_createdevice()) return false;
    summariseCapabilities(d3d.device->description());
    D3D_choosetextureformats();
    D3D_initstates(d3d.device->states);
    // An all-zero clip stands for the whole surface; `GLAVEN_clearwindow` recognises it by its
    // right edge.
    d3d.clip = {};
    return true;
}

void D3D_releaseall() {
    // With no scene open this may be the window thread, which must not draw.
    if (!d3d.sceneOpen) d3d.batch.vertexCount = d3d.batch.indexCount = 0;
    GLAVEN_treset();
    // The depth buffer belongs to the device, so a selection of it would dangle once the device
    // goes.
    if (d3d.device && d3d.display.selected == &d3d.device->depthBuffer()) d3d.display.selected = nullptr;
    d3d.device = nullptr;
}

// Calling this with a scene open is harmless and gives true. Without a device it gives false and
// reports nothing, so drawing calls simply do nothing.
bool D3D_startrender() {
    if (d3d.sceneOpen || !d3d.device) return d3d.sceneOpen;
    if (d3d.display.locked) {
        D3D_fatal("D3D startrender called in while locked\n");
        return false;
    }
    d3d.device->beginScene();
    return d3d.sceneOpen = true;
}

bool D3D_endrender() {
    // Flushing may itself open a scene to draw in, so `sceneOpen` is tested only afterwards.
    D3D_flushbatch();
    if (!d3d.sceneOpen) return true;
    // The bias lasts for one scene; the next one starts from 0 unless the program sets it again.
    d3d.rules.depthBias = 0;
    d3d.device->states.texture = platform::Direct3DTexture::None;
    d3d.device->endScene();
    d3d.sceneOpen = false;
    return true;
}

// Triangles already batched belong to the old states, so they are drawn before the caller gets the
// pointer. It points at the live states of the current device and must not be kept across a change
// of mode.
platform::Direct3DStates* D3D_setrenderstate() {
    if (!D3D_startrender()) return nullptr;
    D3D_flushbatch();
    return &d3d.device->states;
}

bool GLAVEN_clip(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    d3d.clip = {x0, y0, x1, y1};
    return true;
}

bool GLAVEN_clearwindow() {
    if (!d3d.device) return false;
    const platform::Surface& target = *d3d.display.ddraw->back();
    d3d.device->clear(d3d.clip.right == 0 ? platform::RasterRect{0, 0, target.width(), target.height()} : d3d.clip);
    return true;
}

// Ends the scene as well as drawing the batch; the next drawing call or state change opens a new
// one.
bool GLAVEN_flushwindow() {
    return D3D_endrender();
}
