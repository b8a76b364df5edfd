// The library under the PowerVR module, a module of its own that is bound by name. It collects a frame between
// `sgltri_startofframe` and `sgltri_render`, and only then asks where to put it. Loading it starts nothing. Main thread
// only.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gl/raster_types.h"

namespace platform {

// Bits of `PvrRenderContext::flags`.
constexpr uint32_t kPvrGouraud = 1 << 0;
constexpr uint32_t kPvrTextured = 1 << 1;
constexpr uint32_t kPvrHighlights = 1 << 2;
constexpr uint32_t kPvrVertexAlpha = 1 << 9;
constexpr uint32_t kPvrEdgeFaces = 3 << 11;  // the faces are `PvrEdgeFace` records
constexpr uint32_t kPvrNoDepthTest = 1 << 13;
constexpr uint32_t kPvrNewPass = 1 << 17;
constexpr uint32_t kPvrBackdrop = 1 << 18;
constexpr uint32_t kPvrBilinear = 1 << 19;
constexpr uint32_t kPvrNoDither = 1 << 23;
constexpr uint32_t kPvrDepthOffset = 1 << 28;

// Tiles; the last column and row are inside.
struct PvrRegion {
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
    int32_t firstRow = 0;
    int32_t lastRow = 0;

    bool operator==(const PvrRegion&) const = default;
};

using PvrColour = std::array<float, 3>;  // red, green and blue from 0 to 1

// Each primitive is drawn with the context as it then stands.
struct PvrRenderContext {
    uint32_t flags = kPvrGouraud | kPvrBilinear;
    bool cull = true;  // drops counter-clockwise triangles
    bool texturing = false;
    int32_t texture = 0;
    PvrColour background{};
    PvrRegion region;  // set by the library at the start of a frame, as are the next two
    float invTileWidth = 0;
    float invTileHeight = 0;

    // This library accepts the rest without effect.
    bool fog = false;
    PvrColour fogColour = {1, 1, 1};
    uint32_t fogDensity = 0;
    int32_t shadows = 0;
    int32_t shadowLevel = 0;
    int32_t translucentSort = 0;
    int32_t sceneOption = 0;
    int32_t qualityOption = 0;
    int32_t depthOffset = 0;
};

struct PvrEdgeFace {
    std::array<uint16_t, 3> corners{};
    uint16_t edge = 0;

    bool operator==(const PvrEdgeFace&) const = default;
};

using PvrLine = std::array<uint16_t, 2>;
using PvrShadowBounds = std::array<uint8_t, 16>;

// Where a frame goes.
struct PvrAddressRecord {
    uint8_t* pixels = nullptr;
    uint16_t pitch = 0;
    uint8_t depth = 0;  // 15, 16 or 32
};

// Fills the record and gives 0, or gives an error code.
using PvrAddressCallback = int32_t (*)(PvrAddressRecord& record);

enum class PvrScreenDepth { Bits16, Bits32 };
enum class PvrMapType : uint8_t { Rgb555 = 0, Rgb555Mipped = 1, Argb4444 = 3, Argb4444Mipped = 4 };
enum class PvrPaletteFormat { Argb4444 = 7, Rgb555 = 8 };

enum class PvrMapLayout {
    Twiddled,  // 16-bit texels with the bits of x and y interleaved; 4444 has its alpha inverted
    Plain,     // rows of blue, green, red, and alpha for a texture that was created with alpha
};

struct PvrMapHeader {
    PvrMapLayout layout = PvrMapLayout::Twiddled;
    PvrMapType type = PvrMapType::Rgb555;
    uint8_t sizeCode = 0;
    const void* texels = nullptr;
};

constexpr uint8_t kPvrSizeCodes = 4;

// Size codes 0 to 3 are sides 32 to 256.
constexpr int pvrSideLog2(uint8_t sizeCode) {
    return sizeCode + 5;
}
constexpr bool pvrHasMips(PvrMapType type) {
    return type == PvrMapType::Rgb555Mipped || type == PvrMapType::Argb4444Mipped;
}
constexpr bool pvrHasAlpha(PvrMapType type) {
    return type >= PvrMapType::Argb4444;
}

// The texel at which the level of that side starts in a twiddled map with mip levels. The smallest comes first.
constexpr int pvrMipOffset(int sideLog2) {
    return ((1 << 2 * sideLog2) + 2) / 3;
}

// The bits of x take the odd places of a texel's index and those of y the even ones.
constexpr uint32_t pvrTwiddledIndex(uint32_t x, uint32_t y) {
    const auto spread = [](uint32_t bits) {
        bits = (bits | bits << 4) & 0x0F0F;
        bits = (bits | bits << 2) & 0x3333;
        return (bits | bits << 1) & 0x5555;
    };
    return spread(x) << 1 | spread(y);
}

struct PvrVersions {
    const char* library = nullptr;  // as "0x%04x"
};

// A plain C record, as it is returned across the library's C boundary.
struct PvrTextureMemory {
    int32_t total;
    int32_t largestBlock;
};

enum class PvrRenderStatus { Complete = 0, Running = 1 };

// X(result, name, parameters). Device handles and texture names are positive; anything else is a failure. Faces are
// three or four 32-bit indices each unless the context says kPvrEdgeFaces. Texels are copied during the call.
// clang-format off
#define SGL_FUNCTIONS(X) \
    X(const PvrVersions*, sgl_get_win_versions, ()) \
    X(int32_t, sgl_use_address_mode, (PvrAddressCallback callback)) \
    X(int32_t, sgl_create_screen_device, (int32_t width, int32_t height, PvrScreenDepth depth)) \
    X(void, sgl_delete_device, (int32_t device)) \
    X(int32_t, sgl_get_free_texture_mem, ())  /* 0 on a machine where the library cannot draw */ \
    X(PvrTextureMemory, sgl_get_free_texture_mem_info, ()) \
    X(int32_t, sgl_create_texture, (const PvrMapHeader& map)) \
    X(void, sgl_set_texture, (int32_t name, const PvrMapHeader& map)) \
    X(void, sgl_direct_set_texture, (int32_t name, const uint8_t* indices, PvrPaletteFormat format, \
                                     const uint16_t* palette)) \
    X(void, sgl_delete_texture, (int32_t name)) \
    X(void, sgltri_startofframe, (PvrRenderContext& context)) \
    X(void, sgltri_render, (const PvrRenderContext& context)) \
    X(PvrRenderStatus, sgltri_isrendercomplete, (const PvrRenderContext& context, uint32_t timeoutMs)) \
    X(void, sgltri_triangles, (const PvrRenderContext& context, int32_t count, const void* faces, \
                               const RasterVertex* vertices)) \
    X(void, sgltri_quads, (const PvrRenderContext& context, int32_t count, const uint32_t* faces, \
                           const RasterVertex* vertices)) \
    X(void, sgltri_points, (const PvrRenderContext& context, int32_t count, const RasterVertex* vertices)) \
    X(void, sgltri_lines, (const PvrRenderContext& context, int32_t count, const PvrLine* lines, \
                           const RasterVertex* vertices)) \
    X(void, sgltri_shadow, (const PvrRenderContext& context, int32_t count, const uint32_t* faces, \
                            const RasterVertex* vertices, const PvrShadowBounds& bounds))
// clang-format on

extern "C" {
#define SGL_DECLARE(Result, name, parameters) Result name parameters;
SGL_FUNCTIONS(SGL_DECLARE)
#undef SGL_DECLARE
}

}  // namespace platform
