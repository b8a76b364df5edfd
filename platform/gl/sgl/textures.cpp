/*
 * Keeps the PowerVR textures by name and decodes each supported layout to 32-bit ARGB in row
 * order. Creating a texture fixes its type and size, loading supplies texels through `fill`, and
 * drawing fetches the result with `findPvrTexture`.
 */
#include "platform/gl/sgl/textures.h"

#include <map>

#include "platform/gl/sgl/sgl.h"
#include "platform/gl/texel_formats.h"
#include "platform/gl/undestroyed.h"

namespace platform {
namespace {

constexpr int32_t kNoTexture = 0;
// 4444 texels in twiddled maps store alpha upside down: 0xF123 becomes 0x0123, fully transparent.
constexpr uint16_t kInvertedAlpha = 0xF000;

struct Texture {
    PvrMapType type = PvrMapType::Rgb555;
    int sideLog2 = 0;
    // Null until the first load. Drawing states share it, so it is replaced and never changed in
    // place.
    RasterTexture texels;
};

Undestroyed<std::map<int32_t, Texture>> storage;
std::map<int32_t, Texture>& textures = storage.state;

Texture* find(int32_t name) {
    const auto entry = textures.find(name);
    return entry == textures.end() ? nullptr : &entry->second;
}

// `colourAt` takes a texel's x, its y and its place in row order.
template <typename ColourAt>
void fill(Texture& texture, ColourAt colourAt) {
    const uint32_t side = 1u << texture.sideLog2;
    std::vector<uint32_t> argb(side * side);
    // With side 32, place 70 is x = 70 & 31 = 6 and y = 70 >> 5 = 2.
    for (uint32_t i = 0; i < argb.size(); ++i) argb[i] = colourAt(i & (side - 1), i >> texture.sideLog2, i);
    texture.texels = std::make_shared<RasterTexels>(static_cast<int>(side), static_cast<int>(side), std::move(argb));
}

void loadTwiddled(Texture& texture, const uint16_t* texels) {
    // Skips the smaller levels: side 32 starts at texel (1024 + 2) / 3 = 342.
    if (pvrHasMips(texture.type)) texels += pvrMipOffset(texture.sideLog2);
    fill(texture, [texels, hasAlpha = pvrHasAlpha(texture.type)](uint32_t x, uint32_t y, uint32_t) {
        const uint16_t texel = texels[pvrTwiddledIndex(x, y)];
        return hasAlpha ? expand4444(texel ^ kInvertedAlpha) : expand555(texel);
    });
}

void loadPlain(Texture& texture, const uint8_t* bytes) {
    fill(texture, [bytes, hasAlpha = pvrHasAlpha(texture.type)](uint32_t, uint32_t, uint32_t place) {
        // Rows follow each other without padding: at side 32 and three bytes a texel, row 1 starts
        // at byte 96.
        const uint8_t* texel = bytes + place * (hasAlpha ? 4 : 3);
        return (hasAlpha ? uint32_t{texel[3]} << 24 : kOpaqueAlpha) | texel[2] << 16 | texel[1] << 8 | texel[0];
    });
}

}  // namespace

RasterTexture findPvrTexture(int32_t name) {
    const Texture* texture = find(name);
    return texture ? texture->texels : nullptr;
}

int32_t sgl_create_texture(const PvrMapHeader& map) {
    if (map.sizeCode >= kPvrSizeCodes) return kNoTexture;
    // One above the highest name in use, so gaps stay unused: after 1, 2 and 3, deleting 2 still
    // leads to 4. Starting at 1 keeps clear of `kNoTexture`.
    const int32_t name = textures.empty() ? 1 : textures.rbegin()->first + 1;
    textures[name] = {.type = map.type, .sideLog2 = pvrSideLog2(map.sizeCode)};
    return name;
}

void sgl_set_texture(int32_t name, const PvrMapHeader& map) {
    Texture* texture = find(name);
    if (!texture) return;
    // Only layout and texels are taken from `map`; type and side stay as created.
    if (map.layout == PvrMapLayout::Twiddled) {
        loadTwiddled(*texture, static_cast<const uint16_t*>(map.texels));
    } else {
        loadPlain(*texture, static_cast<const uint8_t*>(map.texels));
    }
}

void sgl_direct_set_texture(int32_t name, const uint8_t* indices, PvrPaletteFormat format, const uint16_t* palette) {
    Texture* texture = find(name);
    if (!texture) return;
    const auto expand = format == PvrPaletteFormat::Argb4444 ? expand4444 : expand555;
    // One index byte per texel, in row order. Palette alpha is not inverted, unlike that of
    // twiddled maps.
    fill(*texture, [=](uint32_t, uint32_t, uint32_t place) { return expand(palette[indices[place]]); });
}

void sgl_delete_texture(int32_t name) {
    textures.erase(name);
}

}  // namespace platform
