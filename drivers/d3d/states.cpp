// The states that the Direct3D module handles.
#include "drivers/common/host_link.h"
#include "drivers/d3d/module.h"

using platform::BlendFactor;
using platform::Direct3DStates;

namespace {

constexpr uint32_t kRgbBits = 0xFFFFFF;
// A bias state of 1 moves the depth by 1/32768, and 16384 by 0.5.
constexpr float kDepthBiasUnit = 1.0f / 32768;

struct BlendPair {
    BlendFactor source;
    BlendFactor destination;
};

// By DriverBlendMode.
constexpr std::array<BlendPair, 4> kBlendModes = {{
    {BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha},
    {BlendFactor::SourceAlpha, BlendFactor::One},
    {BlendFactor::Zero, BlendFactor::InverseSourceAlpha},
    {BlendFactor::DestinationColour, BlendFactor::Zero},
}};

// The interface lists cull modes, blend factors and texture blends in the device's own order.
static_assert(static_cast<int>(DriverCull::Clockwise) == static_cast<int>(platform::RasterCull::Clockwise));
// Numbers from the program are cast straight to the device's enums, so the lists must stay in
// step. These checks compare one enumerator from each list, not the whole order.
static_assert(static_cast<int>(DriverBlendFactor::InverseDestinationColour) ==
              static_cast<int>(BlendFactor::InverseDestinationColour));
static_assert(static_cast<int>(DriverTextureBlend::Add) == static_cast<int>(platform::TextureBlend::Add));

template <typename Enum>
bool isUpTo(int32_t number, Enum last) {
    return number >= 0 && number <= static_cast<int32_t>(last);
}

template <typename Field>
using StateField = Field Direct3DStates::*;

// Going through `D3D_setrenderstate` draws the waiting triangles with the old value before the new
// one is stored, and opens a scene if there is none. It does so even when the value stays the
// same. False means that there was no device or no scene could be opened.
template <typename Field, typename Value>
bool change(StateField<Field> field, Value value) {
    Direct3DStates* states = D3D_setrenderstate();
    if (states) states->*field = static_cast<Field>(value);
    return states != nullptr;
}

// For a state with one value for off and one for on; any other is refused.
template <typename Enum>
bool changeSwitch(StateField<bool> field, int32_t number, Enum on) {
    return (number == 0 || static_cast<Enum>(number) == on) && change(field, number != 0);
}

// The range test comes first because `mode` then indexes the table.
bool setBlendMode(int32_t mode) {
    return isUpTo(mode, DriverBlendMode::Multiply) && change(&Direct3DStates::sourceFactor, kBlendModes[mode].source) &&
           change(&Direct3DStates::destinationFactor, kBlendModes[mode].destination);
}

// Unlike a blend mode, a factor out of range is accepted and ignored: the answer is true and the
// old factor stays.
bool setBlendFactor(StateField<BlendFactor> field, int32_t factor) {
    return !isUpTo(factor, DriverBlendFactor::InverseDestinationColour) || change(field, factor);
}

bool setShading(DriverShading shading) {
    // Flat shading makes every vertex white, so the device itself has nothing to do for it.
    D3D_setrenderstate();
    d3d.rules.gouraud = shading != DriverShading::Flat;
    return true;
}

bool setFog(DriverFog fog) {
    switch (fog) {
        case DriverFog::Off:
        // The rule is stored before the device is asked, so vertices follow it even if `change`
        // gives false for want of a device.
        case DriverFog::On: d3d.rules.fog = fog == DriverFog::On; return change(&Direct3DStates::fog, d3d.rules.fog);
        case DriverFog::BuildTable:
            // Uses the density as it stands now, so the program must set `FogDensity` before
            // asking for the table; a later density has no effect until the next build.
            d3d.rules.fogAlpha = D3D_fogtableresample(D3D_fogtableexp(d3d.rules.fogDensity));
            return true;
        case DriverFog::Linear:
        // Accepted without effect: the table in use stays as it was.
        case DriverFog::Squared: return true;
        default: return false;
    }
}

// The pointer must lead to 64 readable bytes. They are resampled into the module's own table, so
// the program's memory is not needed afterwards.
bool setFogTable(const uint8_t* table) {
    if (table)
        d3d.rules.fogAlpha =
            D3D_fogtableresample(std::span<const uint8_t, kDriverFogTableSize>(table, kDriverFogTableSize));
    return table != nullptr;
}

// For values that live in the module and not in the device. The waiting triangles are drawn only
// if the value really changes, so repeating a state does not break up a batch.
template <typename Value>
bool changeBetweenBatches(Value& stored, Value value) {
    if (stored != value) D3D_flushbatch();
    stored = value;
    return true;
}

// Where the buffers lie, dithering and anti-aliasing are not told.
void reportCapabilities(D3DDeviceCaps& record) {
    D3DDeviceCaps told = d3d.caps;
    told.depthInVideoMemory = record.depthInVideoMemory;
    told.hasDepthBuffer = record.hasDepthBuffer;
    told.backInVideoMemory = record.backInVideoMemory;
    told.dither = record.dither;
    told.antiAliasing = record.antiAliasing;
    record = told;
}

bool setNumberState(DriverStateId id, int32_t number) {
    using enum DriverStateId;
    const bool on = number != 0;
    switch (id) {
        case Cull: return isUpTo(number, DriverCull::Clockwise) && change(&Direct3DStates::cull, number);
        // Testing and writing go on and off together here; `DepthWrite` can then change writing
        // alone.
        case DepthBuffer: return change(&Direct3DStates::depthTest, on) && change(&Direct3DStates::depthWrite, on);
        case DepthWrite: return change(&Direct3DStates::depthWrite, on);
        // The state is set in any case, and the answer then tells whether the device can dither.
        case Dither: return change(&Direct3DStates::dither, on) && d3d.caps.dither;
        // Turning it off succeeds wherever there is a device; turning it on also needs the
        // capability.
        case AntiAlias: return change(&Direct3DStates::antiAlias, on) && (!on || d3d.caps.antiAliasing);
        case AlphaTest: return change(&Direct3DStates::alphaTest, on);
        case Filter: return changeSwitch(&Direct3DStates::bilinear, number, DriverFilter::Bilinear);
        case AlphaBlend: return changeSwitch(&Direct3DStates::alphaBlend, number, DriverAlphaBlend::On);
        case TextureAddress: return changeSwitch(&Direct3DStates::wrap, number, DriverTextureAddress::Wrap);
        case Shading: return setShading(static_cast<DriverShading>(number));
        case BlendMode: return setBlendMode(number);
        case D3dSourceBlend: return setBlendFactor(&Direct3DStates::sourceFactor, number);
        case D3dDestinationBlend: return setBlendFactor(&Direct3DStates::destinationFactor, number);
        case D3dTextureBlend:
            return isUpTo(number, DriverTextureBlend::Add) && change(&Direct3DStates::textureBlend, number);
        case Fog: return setFog(static_cast<DriverFog>(number));
        // The top byte is dropped: 0xFF102030 becomes 0x102030.
        case FogColour: return change(&Direct3DStates::fogColour, number & kRgbBits);
        // The program gives the reciprocal: 2 means a density of 0.5, the initial value. The
        // division is done in floating point, so 0 gives infinity, and a table built from that is
        // full fog throughout.
        case FogDensity: d3d.rules.fogDensity = 1 / static_cast<float>(number); return true;
        case DepthBias:
        case SceneDepthBias:
            // Both states write the same bias, so the later one wins, and `D3D_endrender` sets it
            // back to 0. Vertices take the bias as they enter the batch.
            return changeBetweenBatches(d3d.rules.depthBias, static_cast<float>(number) * kDepthBiasUnit);
        case D3dBatchKey: return changeBetweenBatches(d3d.batchKey, number);
        case Background:
            // No scene is opened for this one: it only matters to a clear.
            if (d3d.device) d3d.device->states.background = number & kRgbBits;
            return true;
        // Only remembered here, like the device type below; both take effect when the next video
        // mode is set.
        case Windowed: d3d.display.windowed = on; return true;
        case D3dDeviceType: d3d.deviceType = static_cast<DriverDeviceType>(number); return true;
        case RestoreSurfaces:  // none is ever lost
        case FogStart:
        case FogEnd:
        case D3dUserWord: return true;
        default: return false;
    }
}

}  // namespace

// States that carry pointers are handled before `setNumberState`, because narrowing to 32 bits
// would cut a 64-bit address. `setHostState` goes first for the same reason and gives false for
// ids that are not its own.
DriverStateValue GLAVEN_setstate(DriverStateId id, DriverStateValue value) {
    switch (id) {
        case DriverStateId::Texture: GLAVEN_settexture(reinterpret_cast<DriverTexture*>(value)); return true;
        case DriverStateId::FogTable: return setFogTable(reinterpret_cast<const uint8_t*>(value));
        case DriverStateId::D3dDeviceCaps:
            if (value) reportCapabilities(*reinterpret_cast<D3DDeviceCaps*>(value));
            // The answer is the pointer itself, so a null record counts as a failure.
            return value;
        default: return setHostState(id, value) || setNumberState(id, static_cast<int32_t>(value));
    }
}
