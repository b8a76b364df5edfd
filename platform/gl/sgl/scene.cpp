// The PowerVR library's screen device and frames. Rendering is over by the time `sgltri_render` returns.
#include <algorithm>
#include <cmath>
#include <span>

#include "platform/gl/rasteriser.h"
#include "platform/gl/sgl/sgl.h"
#include "platform/gl/sgl/textures.h"
#include "platform/gl/texel_formats.h"

namespace platform {
namespace {

constexpr PvrVersions kVersions = {"0x0046"};  // the first with bilinear filtering
constexpr int32_t kTheDevice = 1;
constexpr int32_t kNoDevice = -1;
// Regions count in tiles of this many pixels a side.
constexpr int kTileSide = 32;
// `rasteriser::finish` stores 565, so a target of another depth gets no picture.
constexpr uint8_t kTargetDepth = 16;
// Nearer means larger, and the shader clamps depth to 0 or more, so after this clear the first
// fragment at a pixel passes the GreaterOrEqual test.
constexpr float kFarthest = 0;  // depth is rhw here

// Textures lie in ordinary memory, so loading them never uses this up.
constexpr int32_t kTextureMemory = 4 << 20;

// `frameOpen` is set by `sgltri_startofframe` alone and guards the calls that need an open
// rasteriser pass.
struct Screen {
    PvrAddressCallback askForAddress = nullptr;
    int width = 0;  // 0 without a device
    int height = 0;
    bool frameOpen = false;
};

Screen screen;

// Red comes first and is shifted furthest up: {1, 0.5, 0} gives 255, 128 and 0, thus 0xFF8000.
// Shares outside 0 to 1 are clamped.
uint32_t toRgb(const PvrColour& colour) {
    uint32_t rgb = 0;
    for (const float share : colour)
        rgb = rgb << 8 | static_cast<uint32_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255));
    return rgb;
}

// One flag switches depth testing and depth writing together. The last tile is inside the region,
// hence the + 1: a height of 600 has last row 18, so the scissor ends at 19 * 32 = 608 and the
// rasteriser cuts it to 600. The state shares ownership of the texels, so deleting the texture
// name does not disturb a waiting draw.
RasterState stateOf(const PvrRenderContext& context) {
    const bool usesDepth = !(context.flags & kPvrNoDepthTest);
    const PvrRegion& region = context.region;
    return {.texture = context.flags & kPvrTextured ? findPvrTexture(context.texture) : nullptr,
            .bilinear = (context.flags & kPvrBilinear) != 0,
            .wrap = true,
            .cull = context.cull ? RasterCull::CounterClockwise : RasterCull::None,
            .depthTest = usesDepth ? DepthTest::GreaterOrEqual : DepthTest::Always,
            .depthWrite = usesDepth,
            .dropTransparent = true,
            .sourceFactor = BlendFactor::SourceAlpha,
            .destinationFactor = BlendFactor::InverseSourceAlpha,
            .scissor = {region.firstColumn * kTileSide, region.firstRow * kTileSide,
                        (region.lastColumn + 1) * kTileSide, (region.lastRow + 1) * kTileSide}};
}

// Draws the primitives of one call.
class Submission {
public:
    // The state is worked out once for a whole call. `vertices` is only borrowed and must outlive
    // the object; `rasteriser::draw` copies what it keeps.
    Submission(const PvrRenderContext& context, const RasterVertex* vertices)
        : state_(stateOf(context)),
          vertices_(vertices),
          forcedAlpha_(context.flags & kPvrVertexAlpha ? 0 : kOpaqueAlpha) {}

    // Takes as many indices as the primitives need, six for a quad as two triangles. Outside a
    // frame nothing is drawn.
    template <typename... Indices>
    void draw(RasterPrimitive primitive, Indices... indices) const {
        if (screen.frameOpen) rasteriser::draw(state_, primitive, std::array{prepared(vertices_[indices])...});
    }

private:
    // Works on a copy, so the caller's vertices stay as they are. Depth becomes rhw, matching
    // `kFarthest`. Without kPvrVertexAlpha the alpha bits are all set; with it, the OR with 0
    // changes nothing.
    RasterVertex prepared(RasterVertex vertex) const {
        vertex.z = vertex.rhw;
        vertex.colour |= forcedAlpha_;
        return vertex;
    }

    RasterState state_;
    const RasterVertex* vertices_;
    uint32_t forcedAlpha_;
};

}  // namespace

const PvrVersions* sgl_get_win_versions() {
    return &kVersions;
}

int32_t sgl_use_address_mode(PvrAddressCallback callback) {
    screen.askForAddress = callback;
    return 0;
}

int32_t sgl_create_screen_device(int32_t width, int32_t height, PvrScreenDepth depth) {
    // Starting comes last in the chain, so unsuitable arguments never touch OpenGL.
    if (width <= 0 || height <= 0 || depth != PvrScreenDepth::Bits16 || !rasteriser::start()) return kNoDevice;
    // Closes any open frame but keeps the callback, which may have been registered before the
    // device.
    screen = {.askForAddress = screen.askForAddress, .width = width, .height = height};
    return kTheDevice;
}

void sgl_delete_device(int32_t device) {
    if (device != kTheDevice) return;
    // Clearing `frameOpen` keeps later draw calls away from the rasteriser that stops next.
    screen = {.askForAddress = screen.askForAddress};
    rasteriser::stop();
}

// Finds out by trying. Without a device the rasteriser is stopped again, so the question leaves
// nothing running; with one, `start` changes nothing.
int32_t sgl_get_free_texture_mem() {
    const bool canDraw = rasteriser::start();
    if (screen.width == 0) rasteriser::stop();
    return canDraw ? kTextureMemory : 0;
}

PvrTextureMemory sgl_get_free_texture_mem_info() {
    const int32_t free = sgl_get_free_texture_mem();
    return {.total = free, .largestBlock = free};
}

void sgltri_startofframe(PvrRenderContext& context) {
    context.invTileWidth = context.invTileHeight = 1.0f / kTileSide;
    // 640 by 480 gives last column 639 / 32 = 19 and last row 479 / 32 = 14. Without a device, -1
    // / 32 truncates to 0.
    context.region = {.lastColumn = (screen.width - 1) / kTileSide, .lastRow = (screen.height - 1) / kTileSide};
    if (screen.width == 0) return;

    const RasterRect whole = {0, 0, screen.width, screen.height};
    rasteriser::begin(screen.width, screen.height);
    // Both clears cover the whole picture, as `begin` leaves its colour undefined and may keep the
    // depth of the frame before.
    rasteriser::clearColour(whole, toRgb(context.background));
    rasteriser::clearDepth(whole, kFarthest);
    screen.frameOpen = true;
}

void sgltri_render(const PvrRenderContext&) {
    if (!screen.frameOpen) return;
    // Closed before the early return below, so a frame whose target is refused is dropped and not
    // continued.
    screen.frameOpen = false;
    PvrAddressRecord target;
    if (!screen.askForAddress || screen.askForAddress(target) != 0 || target.depth != kTargetDepth) return;
    rasteriser::finish({target.pixels, target.pitch, screen.width, screen.height});
}

PvrRenderStatus sgltri_isrendercomplete(const PvrRenderContext&, uint32_t) {
    return PvrRenderStatus::Complete;
}

void sgltri_triangles(const PvrRenderContext& context, int32_t count, const void* faces, const RasterVertex* vertices) {
    const Submission submission(context, vertices);
    for (int32_t i = 0; i < count; ++i) {
        // Either bit of kPvrEdgeFaces selects the 8-byte records with 16-bit corners. Otherwise a
        // face is three 32-bit indices, so face 2 starts at index 6.
        if (context.flags & kPvrEdgeFaces) {
            const auto [a, b, c] = static_cast<const PvrEdgeFace*>(faces)[i].corners;
            submission.draw(RasterPrimitive::Triangles, a, b, c);
        } else {
            const uint32_t* face = static_cast<const uint32_t*>(faces) + 3 * i;
            submission.draw(RasterPrimitive::Triangles, face[0], face[1], face[2]);
        }
    }
}

void sgltri_quads(const PvrRenderContext& context, int32_t count, const uint32_t* faces, const RasterVertex* vertices) {
    const Submission submission(context, vertices);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t* face = faces + 4 * i;
        // Splits along the diagonal from corner 0 to corner 2. Both halves keep the quad's
        // winding, so for a flat convex quad culling treats them alike.
        submission.draw(RasterPrimitive::Triangles, face[0], face[1], face[2], face[0], face[2], face[3]);
    }
}

void sgltri_points(const PvrRenderContext& context, int32_t count, const RasterVertex* vertices) {
    const Submission submission(context, vertices);
    for (int32_t i = 0; i < count; ++i) submission.draw(RasterPrimitive::Points, i);
}

void sgltri_lines(const PvrRenderContext& context, int32_t count, const PvrLine* lines, const RasterVertex* vertices) {
    const Submission submission(context, vertices);
    for (int32_t i = 0; i < count; ++i) submission.draw(RasterPrimitive::Lines, lines[i][0], lines[i][1]);
}

// Shadow volumes are accepted and leave no mark.
void sgltri_shadow(const PvrRenderContext&, int32_t, const uint32_t*, const RasterVertex*, const PvrShadowBounds&) {}

}  // namespace platform
