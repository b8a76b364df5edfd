/*
 * Takes the library's calls and copies what the tests compare into one static record, which also
 * holds the answers that the tests choose. Arguments are copied during the call, so the record
 * does not depend on the caller's buffers afterwards. A render calls back through the address
 * callback, so sgl_use_address_mode has to come before sgltri_render.
 */
#include "tests/drivers/recording_sgl.h"

namespace platform {
namespace {

SglRecord record;

}  // namespace

// C linkage keeps the name unmangled, so that it can be looked up as plain text.
extern "C" SglRecord* sgl_record() {
    return &record;
}

const PvrVersions* sgl_get_win_versions() {
    // Static, so the pointer outlives the call; it is refilled each time, so a version set later
    // still counts.
    static PvrVersions versions;
    versions.library = record.version;
    return &versions;
}
int32_t sgl_create_screen_device(int32_t, int32_t, PvrScreenDepth) {
    return record.refusesDevice ? -1 : 1;
}
void sgl_delete_device(int32_t) {}
int32_t sgl_get_free_texture_mem() {
    return 1;
}
PvrTextureMemory sgl_get_free_texture_mem_info() {
    return {};
}
// Every texture gets the same handle, so the tests tell loads apart by their order.
int32_t sgl_create_texture(const PvrMapHeader&) {
    return 1;
}
void sgl_direct_set_texture(int32_t, const uint8_t*, PvrPaletteFormat format, const uint16_t* palette) {
    record.paletteLoads.emplace_back(format, std::vector(palette, palette + 2));
}
void sgl_delete_texture(int32_t) {}
void sgltri_points(const PvrRenderContext&, int32_t count, const RasterVertex* vertices) {
    std::vector<float>& points = record.pointLists.emplace_back();
    for (int32_t i = 0; i < count; ++i) points.push_back(vertices[i].x);
}
void sgltri_lines(const PvrRenderContext&, int32_t count, const PvrLine* lines, const RasterVertex*) {
    record.lineLists.emplace_back(lines, lines + count);
}
void sgltri_shadow(const PvrRenderContext& context, int32_t count, const uint32_t*, const RasterVertex*,
                   const PvrShadowBounds& bounds) {
    record.shadowMeshes.push_back({context.shadows, count, bounds});
}

int32_t sgl_use_address_mode(PvrAddressCallback callback) {
    record.askForAddress = callback;
    return 0;
}

void sgl_set_texture(int32_t, const PvrMapHeader& map) {
    // Read as sixteen 16-bit words whatever the format, so a 32-bit texel takes two of them.
    const auto* texels = static_cast<const uint16_t*>(map.texels);
    record.textureLoads.emplace_back(texels, texels + 16);
}

void sgltri_startofframe(PvrRenderContext& context) {
    context.invTileWidth = context.invTileHeight = 1.0f / 32;
    // The full 640 by 480 screen, 20 by 15 tiles of 32. This overwrites a region set before the
    // frame started.
    context.region = {0, 19, 0, 14};
}

void sgltri_render(const PvrRenderContext& context) {
    record.renders.push_back(context);
    PvrAddressRecord target;
    record.askForAddress(target);
}

PvrRenderStatus sgltri_isrendercomplete(const PvrRenderContext&, uint32_t timeoutMs) {
    record.pollTimeouts.push_back(timeoutMs);
    constexpr auto kFailed = static_cast<PvrRenderStatus>(-1);
    // Failure wins over a running render. The poll returns at once, whatever the time-out.
    if (record.failsToRender) return kFailed;
    return record.rendering ? PvrRenderStatus::Running : PvrRenderStatus::Complete;
}

void sgltri_triangles(const PvrRenderContext& context, int32_t count, const void* faces, const RasterVertex*) {
    const auto* first = static_cast<const PvrEdgeFace*>(faces);
    // The flag tells how the untyped faces are laid out; without it they are not read, only
    // counted.
    if (context.flags & kPvrEdgeFaces) {
        record.faceLists.emplace_back(first, first + count);
    } else {
        record.triangleMeshes.push_back({.shadowWord = context.shadows, .count = count});
    }
}

void sgltri_quads(const PvrRenderContext& context, int32_t, const uint32_t*, const RasterVertex*) {
    record.quadRegions.push_back(context.region);
}

}  // namespace platform
