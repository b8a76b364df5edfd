// The render and control states of a 3D driver module, and the values they take. Both modules share one space of ids;
// each answers 0 to an id that it does not handle.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

// A number in the low 32 bits, or a pointer.
using DriverStateValue = intptr_t;

enum class DriverStateId : int32_t {
    Nothing = 0,
    Texture = 1,                // DriverTexture* or null
    Cull = 2,                   // DriverCull
    Background = 3,             // 0x00RRGGBB
    DepthBuffer = 4,            // bool: test and write
    Dither = 5,                 // bool
    Shading = 6,                // DriverShading
    Filter = 7,                 // DriverFilter
    AntiAlias = 9,              // bool
    AlphaBlend = 10,            // DriverAlphaBlend
    MipMapping = 11,            // DriverMipMapping
    ChromaKey = 12,             // 0x00RRGGBB; neither module handles it
    TextureAddress = 13,        // DriverTextureAddress
    FogDensity = 14,            // a number; larger is thinner on Direct3D
    FogColour = 15,             // 0x00RRGGBB
    PvrSceneOption = 16,        // passed on to the PowerVR library
    FanHint = 17,               // bool: short fans tell the PowerVR library their length
    Windowed = 18,              // bool
    Services = 19,              // const DriverServices*
    Fog = 21,                   // DriverFog
    FogStart = 22,              // kept, no effect
    FogEnd = 23,                // kept, no effect
    DepthBias = 24,             // 32768ths of the depth range
    MainWindow = 25,            // platform::ModuleWindow*
    MessageService = 26,        // replaces DriverServices::message
    SetHandlerService = 27,     // replaces DriverServices::sethandler
    LockNotifyService = 28,     // replaces DriverServices::locknotify
    InterfaceVersion = 31,      // kGlavenVersion
    RestoreSurfaces = 35,       // no value
    AlphaTest = 36,             // bool
    Idle = 37,                  // no value; a module that answers 1 wants it every tick
    Gamma = 101,                // float; neither module handles it
    SceneDepthBias = 102,       // as DepthBias, on Direct3D only
    BlendMode = 104,            // DriverBlendMode
    FogTable = 105,             // kDriverFogTableSize bytes
    DepthWrite = 106,           // bool
    PvrTranslucentSort = 201,   // DriverTranslucentSort
    PvrShadows = 202,           // bool
    PvrShadowMode = 203,        // not 0: triangle meshes are shadow volumes
    PvrShadowBounds = 204,      // 16 bytes
    PvrBackdrop = 205,          // bool: set while the pitch is drawn
    PvrVertexAlpha = 206,       // bool: the vertices' alpha counts
    PvrRenderDone = 207,        // void (*)()
    PvrUserWord = 208,          // kept, no effect
    PvrNewPass = 209,           // bool
    PvrDebugLevel = 210,        // DriverMessageKind of debug lines; 0 for none
    PvrDeferUpdates = 211,      // bool
    PvrShadowLevel = 212,       // passed on to the PowerVR library
    PvrLightLevel = 213,        // shares its word with PvrShadowLevel
    PvrQualityOption = 214,     // bool
    D3dDeviceType = 400,        // DriverDeviceType
    D3dUserWord = 401,          // kept, no effect
    D3dDeviceCaps = 403,        // D3DDeviceCaps* to fill; the answer is the pointer
    D3dSourceBlend = 404,       // DriverBlendFactor
    D3dDestinationBlend = 405,  // DriverBlendFactor
    D3dTextureBlend = 406,      // DriverTextureBlend
    D3dBatchKey = 407,          // a change sends the pending batch
};

enum class DriverCull { None = 0, CounterClockwise = 1, Clockwise = 2 };  // the winding that is dropped
enum class DriverShading { Flat = 0, Gouraud = 1, GouraudWithHighlights = 2 };
enum class DriverFilter { Nearest = 0, Bilinear = 1 };
enum class DriverAlphaBlend { Off = 0, On = 2 };
enum class DriverMipMapping { Nearest = 1, Blended = 3 };
enum class DriverTextureAddress { Clamp = 0, Wrap = 1 };
enum class DriverFog { Off = 0, On = 1, Linear = 2, BuildTable = 4, Squared = 8 };
enum class DriverBlendMode { Over = 0, Add = 1, Darken = 2, Multiply = 3 };
enum class DriverTranslucentSort { Off = 0, Full = 2 };
enum class DriverDeviceType { Default = -1, Rgb = 0, Ramp = 1, Mmx = 2, Hardware = 3 };
enum class DriverBlendFactor {
    One,
    Zero,
    SourceAlpha,
    InverseSourceAlpha,
    DestinationAlpha,
    InverseDestinationAlpha,
    SourceColour,
    DestinationColour,
    InverseSourceColour,
    InverseDestinationColour,
};
enum class DriverTextureBlend { Decal, Modulate, DecalAlpha, ModulateAlpha, DecalMask, ModulateMask, Copy, Add };

constexpr int kDriverFogTableSize = 64;

// What the Direct3D module found out about its device.
struct D3DDeviceCaps {
    bool hardware = false;
    int32_t depthBits = 0;
    uint32_t renderDepths = 0;
    bool depthInVideoMemory = false;
    bool hasDepthBuffer = false;
    bool backInVideoMemory = false;
    bool dither = false;
    bool perspective = false;
    bool alphaShading = false;
    bool gouraudAlpha = false;
    bool textureAlpha = false;
    bool modulateAlpha = false;
    bool additiveBlending = false;
    uint32_t antiAliasing = 0;
    bool gouraudColour = false;
    bool gouraudSpecular = false;
};

// A number, flag, enumerator, pointer or the bits of a float, as `setstate` carries it.
template <typename Value>
DriverStateValue toDriverStateValue(Value value) {
    if constexpr (std::is_pointer_v<Value> || std::is_null_pointer_v<Value>) {
        return reinterpret_cast<DriverStateValue>(value);
    } else if constexpr (std::is_floating_point_v<Value>) {
        return std::bit_cast<int32_t>(value);
    } else {
        return static_cast<DriverStateValue>(value);
    }
}
