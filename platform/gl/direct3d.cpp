/*
 * Device calls become rasteriser passes over the target surface. The first draw or clear inside a
 * scene opens a pass, which loads whatever colour and depth the rasteriser must start from, and
 * ending the scene finishes the pass into the target. Clears outside a scene go straight to the
 * target's memory, while their depth part waits in a list for the next pass. Indexed, strip and
 * fan drawing unroll into one shared triangle list and go through the plain draw.
 */
#include "platform/gl/direct3d.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/rasteriser.h"
#include "platform/gl/texel_formats.h"

namespace platform {
namespace {

constexpr int kDepthBits = 16;
constexpr float kFarthest = 1;
constexpr int kLargestTextureSide = 1024;  // what every OpenGL 3.3 can hold

// The alpha mask alone tells the three direct formats apart: 0xF000 for 4444, 0x8000 for 1555 and
// 0 for 565.
uint32_t expand(uint16_t texel, const PixelMasks& masks) {
    if (masks.alpha == kMasks4444.alpha) return expand4444(texel);
    return masks.alpha == kMasks1555.alpha ? expand1555(texel) : expand565(texel);
}

}  // namespace

bool startDirect3D() {
    return rasteriser::start();
}

void stopDirect3D() {
    rasteriser::stop();
}

// The target is held by reference and must outlive the device. The whole depth buffer starts on
// the list of pending clears, so the first pass begins at the farthest depth.
Direct3DDevice::Direct3DDevice(bool hardware, Surface& target)
    : hardware_(hardware),
      target_(target),
      depth_(target.width(), target.height(), kDepthBits),
      depthClears_{wholeTarget()} {}

std::unique_ptr<Direct3DDevice> Direct3DDevice::create(bool hardware, Surface* target) {
    return std::unique_ptr<Direct3DDevice>(target && rasteriser::started() ? new Direct3DDevice(hardware, *target)
                                                                           : nullptr);
}

Direct3DDescription Direct3DDevice::description() const {
    return {.hardware = hardware_, .depthBits = kDepthBits, .renderBits = target_.bitsPerPixel()};
}

// A handle is the texture's index plus one, which keeps 0 free for None. An unknown format throws
// from `at`. A 256 by 256 texture takes 131072 bytes in a direct format and 65536 with a palette.
Direct3DTexture Direct3DDevice::createTexture(size_t format, int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestTextureSide) return Direct3DTexture::None;
    const size_t texelBytes = kTextureFormats.at(format).paletteBits ? 1 : 2;
    textures_.push_back({format, width, height, std::vector<uint8_t>(texelBytes * width * height)});
    return static_cast<Direct3DTexture>(textures_.size());
}

// None wraps round to the largest size_t and so fails the bounds check like any unknown handle.
// The pointer holds only until the next texture is created or all are released.
Direct3DDevice::Texture* Direct3DDevice::find(Direct3DTexture texture) {
    const size_t index = static_cast<size_t>(texture) - 1;
    return index < textures_.size() ? &textures_[index] : nullptr;
}

void Direct3DDevice::loadTexture(Direct3DTexture texture, const void* texels) {
    if (Texture* record = find(texture)) {
        // The caller must supply the full width times height texels, tightly packed, as the size
        // comes from the record and not from the caller.
        std::memcpy(record->texels.data(), texels, record->texels.size());
        record->expanded = nullptr;
    }
}

void Direct3DDevice::setPalette(Direct3DTexture texture, std::span<const uint32_t, 256> colours) {
    if (Texture* record = find(texture)) {
        std::ranges::copy(colours, record->palette.begin());
        // The palette is baked into the expanded texels, so they must be built again at the next
        // draw.
        record->expanded = nullptr;
    }
}

RasterTexture Direct3DDevice::currentTexture() {
    Texture* texture = find(states.texture);
    if (!texture) return nullptr;
    if (texture->expanded) return texture->expanded;

    const Direct3DTextureFormat& format = kTextureFormats[texture->format];
    const std::vector<uint8_t>& bytes = texture->texels;
    std::vector<uint32_t> argb(static_cast<size_t>(texture->width * texture->height));
    for (size_t i = 0; i < argb.size(); ++i) {
        // Palette entries get full alpha whatever their top byte holds. Direct texels are stored
        // low byte first: 0x00, 0xF8 gives 0xF800, pure red in 565.
        argb[i] = format.paletteBits
                      ? kOpaqueAlpha | texture->palette[bytes[i]]
                      : expand(static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8), format.masks);
    }
    texture->expanded = std::make_shared<RasterTexels>(texture->width, texture->height, std::move(argb));
    return texture->expanded;
}

// Later calls within a pass do nothing. The order matters: depth from memory goes in first and the
// pending clears over it, because `fetchDepth` empties the list through its own pass and whatever
// is listed now was asked for afterwards.
void Direct3DDevice::openPass(bool keepColour) {
    if (passOpen_) return;
    passOpen_ = true;
    rasteriser::begin(target_.width(), target_.height());
    if (keepColour) rasteriser::loadColour(imageOf(target_));
    if (depthInMemory_) rasteriser::loadDepth(imageOf(depth_));
    depthInMemory_ = false;
    for (const RasterRect& area : depthClears_) rasteriser::clearDepth(area, kFarthest);
    depthClears_.clear();
}

// A scene that neither drew nor cleared has no pass, and the target's memory stays as it was.
void Direct3DDevice::endScene() {
    if (passOpen_) rasteriser::finish(imageOf(target_));
    passOpen_ = inScene_ = false;
}

void Direct3DDevice::clear(const RasterRect& wanted) {
    // Clipping lets an oversized request count as a full clear: -10, -10, 700, 500 on a 640 by 480
    // target becomes 0, 0, 640, 480.
    const RasterRect area = {std::max(wanted.left, 0), std::max(wanted.top, 0), std::min(wanted.right, target_.width()),
                             std::min(wanted.bottom, target_.height())};
    if (!inScene_) return clearMemory(area);
    // A full clear overwrites every pixel, so the old colours need not be loaded; a smaller one
    // must keep those around it.
    openPass(area != wholeTarget());
    rasteriser::clearColour(area, states.background);
    rasteriser::clearDepth(area, kFarthest);
}

// The game clears and flips without ever opening a scene, which must not cost a round trip through OpenGL.
void Direct3DDevice::clearMemory(const RasterRect& area) {
    target_.fill({area.left, area.top, area.right - area.left, area.bottom - area.top}, reduceTo565(states.background));
    // A full clear covers all earlier ones, and an area already listed is not added again, so
    // clearing the same area every frame does not make the list grow.
    if (area == wholeTarget()) depthClears_.clear();
    if (std::ranges::find(depthClears_, area) == depthClears_.end()) depthClears_.push_back(area);
}

void Direct3DDevice::draw(RasterPrimitive primitive, std::span<const RasterVertex> vertices) {
    if (!inScene_ || vertices.empty()) return;
    openPass(true);
    // Switched-off states turn into neutral ones: no depth test means that every pixel passes and
    // none writes depth, and no blending means One and Zero, which replaces the target's colour.
    rasteriser::draw({.texture = currentTexture(),
                      .textureBlend = states.textureBlend,
                      .bilinear = states.bilinear,
                      .wrap = states.wrap,
                      .cull = states.cull,
                      .depthTest = states.depthTest ? DepthTest::LessOrEqual : DepthTest::Always,
                      .depthWrite = states.depthTest && states.depthWrite,
                      .dropTransparent = states.alphaTest,
                      .sourceFactor = states.alphaBlend ? states.sourceFactor : BlendFactor::One,
                      .destinationFactor = states.alphaBlend ? states.destinationFactor : BlendFactor::Zero,
                      .fog = states.fog,
                      .fogColour = states.fogColour,
                      .scissor = wholeTarget()},
                     primitive, vertices);
}

// Each index must be below the number of vertices, since a span's subscript is not required to
// check it.
void Direct3DDevice::drawIndexed(std::span<const RasterVertex> vertices, std::span<const uint16_t> triangles) {
    triangles_.clear();
    for (const uint16_t index : triangles) triangles_.push_back(vertices[index]);
    draw(RasterPrimitive::Triangles, triangles_);
}

void Direct3DDevice::drawStrip(std::span<const RasterVertex> vertices) {
    triangles_.clear();
    // Adding to i rather than subtracting from the size keeps short strips from wrapping below
    // zero. Four vertices give 0, 1, 2 and then 2, 1, 3.
    for (size_t i = 0; i + 2 < vertices.size(); ++i) {
        const size_t odd = i % 2;  // every other triangle is turned, so that all have the first one's winding
        triangles_.insert(triangles_.end(), {vertices[i + odd], vertices[i + 1 - odd], vertices[i + 2]});
    }
    draw(RasterPrimitive::Triangles, triangles_);
}

void Direct3DDevice::drawFan(std::span<const RasterVertex> vertices) {
    triangles_.clear();
    // Every triangle shares the first vertex: four vertices give 0, 1, 2 and 0, 2, 3. Fewer than
    // three give nothing, and `draw` ignores the empty list.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        triangles_.insert(triangles_.end(), {vertices[0], vertices[i], vertices[i + 1]});
    }
    draw(RasterPrimitive::Triangles, triangles_);
}

void Direct3DDevice::fetchDepth() {
    // Works outside a scene too, where the new pass applies pending clears before the depth is
    // read. The colour must be kept because ending the pass writes the target again.
    openPass(true);
    rasteriser::readDepth(imageOf(depth_));
    endScene();
    // Set last, as opening the pass resets it. An open scene is ended by this call.
    depthInMemory_ = true;
}

}  // namespace platform
