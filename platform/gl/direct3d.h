// The 3D device under the Direct3D module: it draws scenes of transformed vertices into a surface. A device is a plain
// record that any thread may make, configure and release; only clearing and drawing reach OpenGL, on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gl/flip_display.h"
#include "platform/gl/raster_types.h"

namespace platform {

// Starts the back end and says whether it could; `stopDirect3D` undoes it. Main thread, and no device may exist.
bool startDirect3D();
void stopDirect3D();

struct Direct3DTextureFormat {
    int paletteBits = 0;  // 0 for direct colour
    PixelMasks masks;
};

enum class Direct3DTexture : uint32_t { None };

// A device starts with these.
struct Direct3DStates {
    Direct3DTexture texture = Direct3DTexture::None;
    TextureBlend textureBlend = TextureBlend::Modulate;
    bool bilinear = false;
    bool wrap = true;
    RasterCull cull = RasterCull::CounterClockwise;
    bool depthTest = false;  // less or equal
    bool depthWrite = false;
    bool alphaTest = false;  // drops alpha 0
    bool alphaBlend = false;
    BlendFactor sourceFactor = BlendFactor::One;
    BlendFactor destinationFactor = BlendFactor::Zero;
    bool fog = false;  // by the top byte of each vertex's specular word
    uint32_t fogColour = 0;
    uint32_t background = 0;
    // Accepted without effect. Dithering would spoil the exact colours that the game reads back.
    bool dither = false;
    bool antiAlias = false;
};

// Apart from these, a device has every capability that a module asks about.
struct Direct3DDescription {
    bool hardware = false;
    int depthBits = 0;
    int renderBits = 0;
    bool antiAliasing = false;
};

class Direct3DDevice {
public:
    static constexpr std::array<Direct3DTextureFormat, 4> kTextureFormats = {
        {{0, kMasks565}, {0, kMasks1555}, {0, kMasks4444}, {8, {}}}};

    // Null without a target or without a started back end. Every kind of device draws the same way.
    static std::unique_ptr<Direct3DDevice> create(bool hardware, Surface* target);

    Direct3DDescription description() const;

    // A texture starts as zeros. Its pitch is its width times the size of a texel. None for a size out of range.
    Direct3DTexture createTexture(size_t format, int width, int height);
    void loadTexture(Direct3DTexture texture, const void* texels);
    void setPalette(Direct3DTexture texture, std::span<const uint32_t, 256> colours);  // 0x..RRGGBB
    void releaseTextures() { textures_.clear(); }

    // The target's memory is out of date between these two.
    void beginScene() { inScene_ = true; }
    void endScene();

    // Sets the colour to the background and the depth to 1; in or outside a scene.
    void clear(const RasterRect& area);

    void draw(RasterPrimitive primitive, std::span<const RasterVertex> vertices);
    void drawIndexed(std::span<const RasterVertex> vertices, std::span<const uint16_t> triangles);
    void drawStrip(std::span<const RasterVertex> vertices);
    void drawFan(std::span<const RasterVertex> vertices);

    // The z-buffer's memory is out of date, too, until `fetchDepth`; what it holds then counts for the next scene.
    Surface& depthBuffer() { return depth_; }
    void fetchDepth();

    Direct3DStates states;

private:
    struct Texture {
        size_t format = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> texels;
        std::array<uint32_t, 256> palette{};
        RasterTexture expanded;  // null until it is next drawn with
    };

    Direct3DDevice(bool hardware, Surface& target);

    RasterRect wholeTarget() const { return {0, 0, target_.width(), target_.height()}; }
    Texture* find(Direct3DTexture texture);
    RasterTexture currentTexture();
    void openPass(bool keepColour);
    void clearMemory(const RasterRect& area);

    bool hardware_;
    Surface& target_;
    Surface depth_;
    std::vector<Texture> textures_;
    std::vector<RasterVertex> triangles_;
    bool inScene_ = false;
    bool passOpen_ = false;
    bool depthInMemory_ = false;
    std::vector<RasterRect> depthClears_;  // asked for since the last pass
};

}  // namespace platform
