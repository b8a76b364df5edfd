// The Direct3D module's textures. They can only be freed all together, and never outlast a change of mode.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "drivers/common/host_link.h"
#include "drivers/d3d/module.h"

using platform::Direct3DDevice;
using platform::Direct3DTexture;

namespace {

struct ChannelBits {
    int palette = 0;
    int alpha = 0;
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const ChannelBits&) const = default;
};

struct FormatWish {
    PixelFormatCode code;
    ChannelBits bits;
    int32_t support = kTextureFormatAccepted;
};

// The first wish that the device meets decides a code.
constexpr std::array<FormatWish, 8> kFormatWishes = {{
    {PixelFormatCode::Indexed4, {4, 0, 0, 0, 0}},
    {PixelFormatCode::Indexed8, {8, 0, 0, 0, 0}},
    {PixelFormatCode::Argb1555, {0, 1, 5, 5, 5}},
    {PixelFormatCode::Argb1555, {0, 0, 5, 5, 5}, kTextureFormatAccepted | kTextureFormatLosesAlpha},
    {PixelFormatCode::Rgb565, {0, 0, 5, 6, 5}},
    {PixelFormatCode::Rgb888, {0, 0, 8, 8, 8}},
    {PixelFormatCode::Argb8888, {0, 8, 8, 8, 8}},
    {PixelFormatCode::Argb4444, {0, 4, 4, 4, 4}},
}};

std::optional<size_t> D3D_findtextureformat(const ChannelBits& wanted) {
    for (size_t i = 0; i < Direct3DDevice::kTextureFormats.size(); ++i) {
        const auto& [paletteBits, masks] = Direct3DDevice::kTextureFormats[i];
        const ChannelBits offered = {paletteBits, std::popcount(masks.alpha), std::popcount(masks.red),
                                     std::popcount(masks.green), std::popcount(masks.blue)};
        if (offered == wanted) return i;
    }
    return std::nullopt;
}

std::optional<size_t> deviceFormatOf(PixelFormatCode format) {
    const auto code = static_cast<size_t>(format);
    return code < d3d.textures.deviceFormats.size() ? d3d.textures.deviceFormats[code] : std::nullopt;
}

// Lets a developer see when the game makes and loads textures.
void traceWhileKeyHeld(const char* text) {
    if (host.window && host.window->keyHeld(platform::ScanCode::F11)) std::fputs(text, stdout);
}

bool D3D_settexturehandle(const D3DTextureRecord* texture) {
    platform::Direct3DStates* states = D3D_setrenderstate();
    if (states) states->texture = texture ? texture->handle : Direct3DTexture::None;
    return states != nullptr;
}

}  // namespace

void D3D_choosetextureformats() {
    D3DTextures& textures = d3d.textures;
    textures.deviceFormats = {};
    std::fill_n(textures.support.begin(), textures.deviceFormats.size(), 0);
    for (const FormatWish& wish : kFormatWishes) {
        const auto code = static_cast<size_t>(wish.code);
        if (textures.deviceFormats[code]) continue;
        textures.deviceFormats[code] = D3D_findtextureformat(wish.bits);
        if (textures.deviceFormats[code]) textures.support[code] = wish.support;
    }
}

DriverTexture* GLAVEN_talloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, int32_t) {
    traceWhileKeyHeld("talloc \n");
    D3DTextures& textures = d3d.textures;
    const std::optional<size_t> deviceFormat = deviceFormatOf(format);
    if (!d3d.device || textures.outOfMemory || !deviceFormat) return nullptr;

    const Direct3DTexture handle = d3d.device->createTexture(*deviceFormat, width, height);
    textures.outOfMemory = handle == Direct3DTexture::None;
    if (textures.outOfMemory) return nullptr;

    D3DTextureRecord& record = textures.records.emplace_front();
    record.handle = handle;
    record.takesPalette = clutFormat != ClutFormat::None && Direct3DDevice::kTextureFormats[*deviceFormat].paletteBits;
    return &record;
}

DriverTexture* GLAVEN_tupdate(DriverTexture* texture, const void* texels, const void* clut) {
    traceWhileKeyHeld("tupdate \n");
    if (!texture || !d3d.device) return nullptr;
    const auto& record = *static_cast<D3DTextureRecord*>(texture);
    // A new palette, too, would otherwise recolour triangles drawn before it that are still waiting in the batch.
    if (d3d.sceneOpen) D3D_flushbatch();
    if (texels) d3d.device->loadTexture(record.handle, texels);
    if (clut && record.takesPalette) {
        std::array<uint32_t, 256> colours;
        std::memcpy(colours.data(), clut, sizeof colours);
        d3d.device->setPalette(record.handle, colours);
    }
    return texture;
}

// Choosing no texture leaves none chosen. Nothing is drawn in between, so there is no point in passing through a
// default texture on the way, and none is kept.
bool GLAVEN_settexture(DriverTexture* texture) {
    return D3D_settexturehandle(static_cast<D3DTextureRecord*>(texture));
}

bool GLAVEN_treset() {
    if (d3d.sceneOpen) D3D_endrender();
    if (d3d.device) d3d.device->releaseTextures();
    d3d.textures.records.clear();
    d3d.textures.outOfMemory = false;
    return true;
}
