// The texture manager, as far as its header promises: entries by name in the order added, found by name or by name
// and size, and only the entries of the group built put into an upload.
#include "game/present/textures/texture_manager.h"
#include "lib/cmn/gfx/shape.h"
#include "tests/game/screens/pause/pause_art_record.h"

namespace {

constexpr int32_t kArtSlot = 7;

bool sameName(std::string_view stored, std::string_view asked) {
    return stored.substr(0, 4) == asked.substr(0, 4);
}

}  // namespace

int32_t R3DTEX_create(std::string_view name, const TextureSlotOptions& options) {
    ++pauseArt.textures;
    pauseArt.textureName = name;
    pauseArt.textureOptions = options;
    return kArtSlot;
}

void R3DTEX_addbank(int32_t slot, int32_t group, ShapeFile* file) {
    for (int index = 0; index < shapecount(file); ++index) {
        ArtEntry& added = pauseArt.entries.emplace_back();
        added.name = getshapename(file, index);
        added.entry.shape = getshape(file, index);
        added.entry.slot = slot;
        added.entry.group = group;
    }
}

bool R3DTEX_layout(int32_t, int32_t) {
    return !pauseArt.entries.empty();
}

void R3DTEX_upload(int32_t slot, int32_t group) {
    std::vector<UploadedShape>& upload = pauseArt.uploads.emplace_back();
    for (const ArtEntry& art : pauseArt.entries)
        if (art.entry.slot == slot && art.entry.group == group) upload.push_back({art.name, art.entry.shape});
}

TextureEntry* R3DTEX_find(std::string_view name, TextureSlotList) {
    for (ArtEntry& art : pauseArt.entries)
        if (sameName(art.name, name)) return &art.entry;
    return nullptr;
}

TextureEntry* R3DTEX_findsized(std::string_view name, int32_t width, int32_t height, TextureSlotList) {
    for (ArtEntry& art : pauseArt.entries) {
        if (sameName(art.name, name) && art.entry.shape->width() == width && art.entry.shape->height() == height)
            return &art.entry;
    }
    return nullptr;
}
