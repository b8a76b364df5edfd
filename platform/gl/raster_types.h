// What the 3D layers and their back end have in common: vertices in screen space, textures and the drawing state. These
// are plain records that any thread may make and destroy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct RasterVertex {
    float x = 0;  // pixels; a pixel's centre is at +0.5
    float y = 0;
    float z = 0;            // depth, clamped to 0..1 for each pixel
    float rhw = 0;          // 1 / w, for perspective
    uint32_t colour = 0;    // 0xAARRGGBB
    uint32_t specular = 0;  // the top byte is the share of the colour that shows through fog
    float u = 0;
    float v = 0;
};

// The right and bottom edges are outside.
struct RasterRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const RasterRect&) const = default;
};

// 16-bit pixels in plain memory.
struct RasterImage {
    uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes
    int width = 0;
    int height = 0;
};

// A texture's texels. They never change: loading a texture replaces them, so what was drawn with them stays as it was,
// and the back end forgets its copy once nobody else holds them.
struct RasterTexels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};
using RasterTexture = std::shared_ptr<const RasterTexels>;

enum class RasterPrimitive { Points, Lines, Triangles };
enum class RasterCull { None, CounterClockwise, Clockwise };  // the winding on the screen that is dropped
enum class DepthTest { Always, LessOrEqual, GreaterOrEqual };

enum class BlendFactor {
    One,
    Zero,
    SourceAlpha,
    InverseSourceAlpha,
    DestinationAlpha,  // a 565 picture is opaque
    InverseDestinationAlpha,
    SourceColour,
    DestinationColour,
    InverseSourceColour,
    InverseDestinationColour,
};

// How a texel and the vertex colour combine.
enum class TextureBlend {
    Decal,          // the texel
    Modulate,       // their product, with the texel's alpha
    DecalAlpha,     // the texel laid over the colour by its alpha, with the vertex's alpha
    ModulateAlpha,  // their product
    DecalMask,      // the texel where it is not transparent, else the colour
    ModulateMask,   // their product where the texel is not transparent, else the colour
    Copy,           // as Decal
    Add,            // their sum, with the vertex's alpha
};

struct RasterState {
    RasterTexture texture;  // none draws the vertex colour
    TextureBlend textureBlend = TextureBlend::ModulateAlpha;
    bool bilinear = false;
    bool wrap = false;
    RasterCull cull = RasterCull::None;
    DepthTest depthTest = DepthTest::Always;
    bool depthWrite = false;
    bool dropTransparent = false;  // a pixel of alpha 0 writes neither colour nor depth
    BlendFactor sourceFactor = BlendFactor::One;
    BlendFactor destinationFactor = BlendFactor::Zero;
    bool fog = false;
    uint32_t fogColour = 0;  // 0x00RRGGBB
    RasterRect scissor;

    bool operator==(const RasterState&) const = default;
};

}  // namespace platform
