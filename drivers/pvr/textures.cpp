// The PowerVR module's textures: square, 32 to 256 texels a side, and only ever freed all together.
#include <optional>

#include "drivers/common/host_link.h"
#include "drivers/pvr/module.h"
#include "drivers/pvr/texel_conversion.h"

using platform::PvrMapHeader;
using platform::PvrMapLayout;
using platform::PvrMapType;

namespace {

// Searches the library's codes for the one whose side matches exactly; any other side, zero and
// negatives included, gives no code.
std::optional<uint8_t> sizeCodeOf(int32_t side) {
    for (uint8_t code = 0; code < platform::kPvrSizeCodes; ++code) {
        if (side == 1 << platform::pvrSideLog2(code)) return code;
    }
    return std::nullopt;
}

std::optional<PvrMapType> mapTypeOf(PixelFormatCode format, ClutFormat clutFormat, bool mips) {
    const PvrMapType opaque = mips ? PvrMapType::Rgb555Mipped : PvrMapType::Rgb555;
    const PvrMapType translucent = mips ? PvrMapType::Argb4444Mipped : PvrMapType::Argb4444;
    switch (format) {
        // The indices carry no alpha themselves, so the colour table's format decides.
        case PixelFormatCode::Indexed8: return clutFormat == ClutFormat::Argb8888 ? translucent : opaque;
        case PixelFormatCode::Rgb565:
        case PixelFormatCode::Rgb888:
        case PixelFormatCode::Rgb555: return opaque;
        case PixelFormatCode::Argb8888:
        case PixelFormatCode::Argb4444: return translucent;
        default: return std::nullopt;
    }
}

bool reserveStagingBuffer() {
    // One buffer serves all textures and is allocated at the first need. A failed allocation
    // leaves the pointer null, so the next call tries again.
    if (!pvr.textures.staging) pvr.textures.staging = pvr.pool.allocate<PvrStagingBuffer>().data();
    return pvr.textures.staging != nullptr;
}

void loadIndexed(const PvrTextureNode& texture, const void* indices, const void* clut) {
    if (!clut) return reportFatalError("POWERVR_tupdate - UPDATING 8 BIT WITH NULL CLUT.\n");
    // Must agree with what convertClut produces. It does, because mapTypeOf makes an indexed
    // texture translucent only for an Argb8888 table, the one that convertClut turns into 4444.
    const auto format = platform::pvrHasAlpha(texture.mapType) ? platform::PvrPaletteFormat::Argb4444
                                                               : platform::PvrPaletteFormat::Rgb555;
    // The converted palette is a temporary that lives only until this call returns.
    pvr.sgl.sgl_direct_set_texture(texture.name, static_cast<const uint8_t*>(indices), format,
                                   convertClut(clut, texture.clutFormat).data());
}

// Loads at once, whatever the renderer is doing; GLAVEN_tupdate and POWERVR_applyupdates decide
// when. Null arguments are reported and nothing is loaded.
void POWERVR_updatetexture(const PvrTextureNode* texture, const void* texels, const void* clut) {
    if (!texture) return reportFatalError("POWERVR_tupdate - UPDATING NULL TEXTURE.\n");
    if (!texels) return reportFatalError("POWERVR_tupdate - UPDATING WITH NULL TEXTURE POINTER.\n");
    if (texture->format == PixelFormatCode::Indexed8) return loadIndexed(*texture, texels, clut);

    PvrMapHeader map = {PvrMapLayout::Plain, texture->mapType, texture->sizeCode, texels};
    // The 24-bit and 32-bit formats go to the library straight from the caller's rows, in the
    // plain layout. The 16-bit ones are staged first.
    if (texture->format != PixelFormatCode::Rgb888 && texture->format != PixelFormatCode::Argb8888) {
        // Not null here, because GLAVEN_talloc reserves the buffer before it hands out any
        // texture. The next staged update overwrites its contents.
        PvrStagingBuffer& staging = *pvr.textures.staging;
        stageTexels(texels, texture->format, platform::pvrSideLog2(map.sizeCode), platform::pvrHasMips(map.type),
                    staging);
        // Layout and texel pointer must change together, since the staged copy is twiddled and the
        // caller's rows are not.
        map.layout = PvrMapLayout::Twiddled;
        map.texels = staging.data();
    }
    pvr.sgl.sgl_set_texture(texture->name, map);
}

// Returns true if the update was queued, and false if the caller must load it now. Only the
// pointers are kept, so the caller's texels and colour table must stay valid and unchanged until
// POWERVR_applyupdates runs.
bool deferUpdate(PvrTextureNode* texture, const void* texels, const void* clut) {
    if (!pvr.settings.deferUpdates || !pvr.frame.renderPending || !isRenderRunning()) return false;
    PvrUpdateNode* update = pvr.textures.freeUpdates.take(pvr.pool);
    // With no memory for a record, the update is loaded at once and not lost.
    if (!update) return false;
    *update = {.texture = texture, .texels = texels, .clut = clut};
    pvr.textures.pendingUpdates.push(*update);
    return true;
}

}  // namespace

DriverTexture* GLAVEN_talloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat,
                             int32_t mips) {
    // A texture that is not square is refused silently, while a square of the wrong size is
    // reported.
    if (width != height) return nullptr;
    const std::optional<uint8_t> sizeCode = sizeCodeOf(width);
    if (!sizeCode) {
        reportFatalError("POWERVR_talloc - VALID TEXTURE SIZES ARE 32, 64, 128, OR 256.\n");
        return nullptr;
    }
    const std::optional<PvrMapType> mapType = mapTypeOf(format, clutFormat, mips != 0);
    // Everything that can be refused is checked before a node is taken, so these returns have
    // nothing to give back.
    if (!mapType || !pvr.sgl.module || !reserveStagingBuffer()) return nullptr;

    PvrTextures& textures = pvr.textures;
    PvrTextureNode* node = textures.freeNodes.take(pvr.pool);
    if (!node) return nullptr;
    // The texture starts with whatever the staging buffer happens to hold, until GLAVEN_tupdate
    // loads its texels. A name of zero or less means failure, and the node then goes back to the
    // free list.
    const int32_t name =
        pvr.sgl.sgl_create_texture({PvrMapLayout::Twiddled, *mapType, *sizeCode, textures.staging->data()});
    *node = {{}, nullptr, name, format, clutFormat, *mapType, *sizeCode};
    (name > 0 ? textures.inUse : textures.freeNodes).push(*node);
    return name > 0 ? node : nullptr;
}

DriverTexture* GLAVEN_tupdate(DriverTexture* texture, const void* texels, const void* clut) {
    auto* node = static_cast<PvrTextureNode*>(texture);
    if (deferUpdate(node, texels, clut)) return texture;
    // An older update that is still waiting would otherwise overwrite this one.
    POWERVR_applyupdates();
    POWERVR_updatetexture(node, texels, clut);
    return texture;
}

void POWERVR_applyupdates() {
    // The lists return the newest node first, so moving them all to a second list reverses the
    // order: A, B, C come off as C, B, A and are then applied as A, B, C. If two updates are for
    // one texture, the later one must load last.
    PvrNodeList<PvrUpdateNode> oldestFirst;
    while (PvrUpdateNode* update = pvr.textures.pendingUpdates.pop()) oldestFirst.push(*update);
    while (PvrUpdateNode* update = oldestFirst.pop()) {
        POWERVR_updatetexture(update->texture, update->texels, update->clut);
        // The record is released only after its fields have been used, since the free list may
        // hand it out again.
        pvr.textures.freeUpdates.push(*update);
    }
}

bool GLAVEN_settexture(DriverTexture* texture) {
    // Zero can stand for no texture because GLAVEN_talloc hands out only positive names. The name,
    // the texturing word and the flag change together.
    pvr.context.texture = texture ? static_cast<PvrTextureNode*>(texture)->name : 0;
    pvr.context.texturing = texture != nullptr;
    setContextFlag(platform::kPvrTextured, texture != nullptr);
    return true;
}

void deleteAllTextures() {
    // Waiting updates are dropped first, because they point to nodes that are about to be freed
    // and could be reused for other textures.
    PvrTextures& textures = pvr.textures;
    while (PvrUpdateNode* update = textures.pendingUpdates.pop()) textures.freeUpdates.push(*update);
    while (PvrTextureNode* node = textures.inUse.pop()) {
        pvr.sgl.sgl_delete_texture(node->name);
        textures.freeNodes.push(*node);
    }
    // The library gives the same names out again.
    GLAVEN_settexture(nullptr);
}

bool GLAVEN_treset() {
    while (isRenderRunning() && keepWaiting()) continue;
    // Reached when the render has ended or when keepWaiting gives up; the textures are deleted in
    // both cases.
    deleteAllTextures();
    return true;
}
