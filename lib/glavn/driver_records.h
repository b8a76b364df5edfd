// The records that cross between the program and a 3D driver module: vertices, the module's description of itself, its
// display modes and surface locks. They live in memory only and never reach a file.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t kGlavenVersion = 104;

// A projected vertex, as every drawing entry point takes it.
struct DriverVertex {
    float x = 0;            // pixels
    float y = 0;            // pixels, growing downwards
    float z = 0;            // 0 at the eye, 1 at the far distance
    float rhw = 0;          // 1 / camera z
    uint32_t colour = 0;    // 0xAARRGGBB
    uint32_t specular = 0;  // the top byte is the fog factor, 255 being no fog
    float u = 0;
    float v = 0;
};
static_assert(sizeof(DriverVertex) == 32);

// The base of whatever record a module keeps for a texture. A handle is valid until the next `treset`.
struct DriverTexture {};

enum class PixelFormatCode : int32_t {
    None = 0,
    Indexed4 = 1,
    Indexed8 = 2,
    Argb1555 = 3,
    Rgb565 = 4,
    Rgb888 = 5,  // three bytes a texel, but four a pixel in a locked surface
    Argb8888 = 6,
    Argb4444 = 7,
    AlphaIntensity44 = 8,
    AlphaIndexed88 = 9,
    Spare16 = 10,  // two bytes a texel; no module accepts it
    Rgb555 = 11,
};
constexpr int32_t kHighestPixelFormatCode = 11;

// The layout of a texture's 256-entry colour table.
enum class ClutFormat : int32_t {
    None = 0,
    Rgb565 = 2,
    Rgb888 = 3,  // three bytes: red, green, blue
    Argb8888 = 4,
};
constexpr int32_t kHighestClutFormat = 4;

// Bits of a word of `DriverAbout::textureFormats`.
constexpr int32_t kTextureFormatAccepted = 1;
constexpr int32_t kTextureFormatConverted = 2;   // the module turns the texels into another format itself
constexpr int32_t kTextureFormatLosesAlpha = 4;  // served by a format without its alpha bits
constexpr int32_t kEndOfFormatTable = -1;

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;  // 15 for the 555 formats
    PixelFormatCode format = PixelFormatCode::None;
    bool valid = false;
    int32_t buffers = 0;           // colour buffers that fit in video memory
    int32_t buffersWithDepth = 0;  // those that fit beside a z-buffer
};

// The first two entries of every module's mode table.
constexpr int32_t kDriverMode640x480 = 1;
constexpr int32_t kDriverMode800x600 = 2;

constexpr uint32_t driverIdentity(const char (&letters)[5]) {
    uint32_t identity = 0;
    for (int i = 0; i < 4; ++i) identity = identity << 8 | static_cast<uint8_t>(letters[i]);
    return identity;
}

// Bits of `DriverAbout::capabilities`.
constexpr uint32_t kDriverBaseCapabilities = 0x0F;
constexpr uint32_t kDriverSoftwareDevice = 0x10;

struct TextureSideLimits {
    int32_t smallest = 0;
    int32_t largest = 0;
    int32_t step = 0;
};

// Who a module is and what it can do. The module owns the record and its tables; the program only reads them.
struct DriverAbout {
    uint32_t identity = 0;
    // sizeof(DriverAbout): its three table pointers take 8 bytes each here, so the fields cannot fit in 128 bytes.
    int32_t size = 0;
    int32_t version = 0;
    uint32_t capabilities = 0;
    TextureSideLimits textureWidth;
    TextureSideLimits textureHeight;
    int32_t textureAlignment = 0;
    int32_t highestTextureFormat = 0;
    const int32_t* textureFormats = nullptr;  // by format code, 0 to the highest
    int32_t highestClutFormat = 0;
    const int32_t* clutFormats = nullptr;  // by CLUT format; format c is supported when entry c holds c
    int32_t modeCount = 0;
    const DisplayMode* modes = nullptr;  // entries 1 to modeCount inclusive may be read
    std::array<char, 32> deviceName{};
    int32_t libraryLevel = 0;
    uint32_t textureMemory = 0;
    uint32_t textureMemoryKind = 0;

    // The kTextureFormat bits of a format; 0 for one that the table does not reach.
    int32_t textureSupport(PixelFormatCode format) const {
        const auto code = static_cast<int32_t>(format);
        return textureFormats && code >= 0 && code <= highestTextureFormat ? textureFormats[code] : 0;
    }

    bool supportsClut(ClutFormat format) const {
        const auto code = static_cast<int32_t>(format);
        return clutFormats && code >= 0 && code <= highestClutFormat && clutFormats[code] == code;
    }
};

// A locked surface; valid until it is unlocked.
struct DriverLock {
    uint8_t* pixels = nullptr;
    int32_t pitch = 0;                               // bytes
    PixelFormatCode format = PixelFormatCode::None;  // a z-buffer gives its depth in bits instead
    int32_t width = 0;
    int32_t height = 0;
};

enum class DriverSurface : int32_t { None = 0, Front = 1, Back = 2, Depth = 3 };

enum class DriverSync : int32_t { WaitUntilIdle = 0, Test = 1, WaitForVerticalBlank = 2 };
