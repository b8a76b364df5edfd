/*
 * Resolves the names in an object's texture references to entries of the texture tables, then
 * turns the polygons' fixed-point coordinates into driver coordinates or into texels.
 * R3DTEX_bindobject does this once, references first, because each polygon reaches its entry
 * through its reference. The other functions change only what references point to and leave
 * coordinates alone. References hold copies of the texture and palette pointers, so a change in
 * the slots shows only after the matching call here.
 */
#include "game/present/textures/texture_binding.h"

#include <algorithm>
#include <cctype>

#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/texture_animation.h"
#include "game/present/textures/texture_tables.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr std::string_view kCutOutKeyword = "TRANS";
constexpr size_t kVariantLetter = 3;
// In the order top left, top right, bottom right, bottom left, which is not that of TextureCorner.
// v counts up from the bottom edge.
constexpr std::array<TexturePoint, 4> kWholePicture = {
    {{0, kFixedOne}, {kFixedOne, kFixedOne}, {kFixedOne, 0}, {0, 0}}};

bool hasTeamColours(const TextureRef& reference) {
    return reference.name.view().starts_with('_');
}

// All variants of a team-colour texture share one shape.
TextureName shapeNameOf(const TextureRef& reference) {
    TextureName name = reference.name;
    if (hasTeamColours(reference)) name.chars[kVariantLetter] = '@';
    return name;
}

// The fourth character picks the variant: "_xxc" gives 2, if 2 is in the list, and shapeNameOf
// looks for "_xx@".
int32_t variantOf(const TextureRef& reference, std::span<const int32_t> variants) {
    const int32_t variant = std::tolower(static_cast<uint8_t>(reference.name.chars[kVariantLetter])) - 'a';
    const bool exists = std::ranges::find(variants, variant) != variants.end();
    return hasTeamColours(reference) && exists ? variant : kNoTextureVariant;
}

// The keyword alone decides, with or without numbers after it. Shape and palette must already be
// set in the reference.
DrawKind texturedKind(const TextureRef& reference) {
    if (R3DTEX_shapenumbers(*reference.shape, kCutOutKeyword)) {
        return reference.palette ? DrawKind::RemappedTransparent : DrawKind::Transparent;
    }
    return reference.palette ? DrawKind::Remapped : DrawKind::Textured;
}

void bindReference(TextureRef& reference, TextureSlotList slots, std::span<const int32_t> variants) {
    if (reference.kind == DrawKind::Textured || reference.kind == DrawKind::BlendedPicture) {
        reference.variant = variantOf(reference, variants);
        reference.entry = R3DTEX_find(shapeNameOf(reference).view(), slots);
        if (reference.entry) {
            reference.texture = reference.entry->texture;
            // Always the slot's plain palette; R3DTEX_refreshpalettes puts in the variant's. The
            // kind is settled here by whether this is null, and a later refresh does not change
            // it.
            reference.palette = texturetables.slots[reference.entry->slot].palette;
            reference.shape = reference.entry->shape;
            if (reference.kind == DrawKind::Textured) reference.kind = texturedKind(reference);
        } else {
            reference.kind = DrawKind::Flat;
        }
    }
    // Also reached by references that were flat from the start. The null entry is what makes
    // R3DTEX_bindobject pass over their polygons.
    if (reference.kind == DrawKind::Flat) {
        reference.entry = nullptr;
        reference.texture = nullptr;
    }
}

// A share of the way across a shape. The far edge stays half a texel inside, so that no neighbour bleeds in.
float shareOfShape(int32_t fixedShare, int32_t texels) {
    const auto span = static_cast<float>(texels - 1);
    // Only a share of exactly one is pulled in: across 64 texels it becomes 62.5 / 63, about
    // 0.992. A single texel has a span of 0, so it must not get into the division.
    return fixedShare == kFixedOne && texels > 1 ? (span - 0.5f) / span : static_cast<float>(fixedShare) / kFixedOne;
}

void convertForDriver(PCOBPolygon& polygon, const TextureEntry& entry) {
    const TextureSlot& slot = texturetables.slots[entry.slot];
    const auto& [u, v] = entry.corners;
    for (size_t corner = 0; corner < kWholePicture.size(); ++corner) {
        const TexturePoint pair = polygon.useUv ? polygon.uv[corner] : kWholePicture[corner];
        // Shares are measured from the bottom right corner, so u is turned round first: u = 0
        // gives the full share and lands at the left edge.
        polygon.driverUv.u[corner] = std::lerp(u[CornerBottomRight], u[CornerBottomLeft],
                                               shareOfShape(kFixedOne - pair.u, slot.stored(entry.shape->width())));
        polygon.driverUv.v[corner] =
            std::lerp(v[CornerBottomRight], v[CornerTopLeft], shareOfShape(pair.v, slot.stored(entry.shape->height())));
    }
}

void convertForSoftware(PCOBPolygon& polygon, const ShapeRecord& shape) {
    for (size_t corner = 0; corner < kWholePicture.size(); ++corner) {
        const TexturePoint pair = polygon.useUv ? polygon.uv[corner] : kWholePicture[corner];
        // Overwrites the fixed-point input, so a second pass would scale texels again. On a shape
        // 64 wide, u = 1 becomes column 63; v is flipped because rows count from the top.
        polygon.uv[corner] = {fixmul(pair.u, shape.width() - 1), fixmul(kFixedOne - pair.v, shape.height() - 1)};
    }
}

}  // namespace

void R3DTEX_bindobject(PCOB& object, TextureSlotList slots, const TextureBinding& binding) {
    for (TextureRef& reference : object.textures) bindReference(reference, slots, binding.variants);
    for (PCOBPart& part : object.parts()) {
        for (PCOBPolygon& polygon : part.polygons) {
            const TextureEntry* entry = polygon.texture->entry;
            if (!entry) continue;
            R3DPIPE_is3d() ? convertForDriver(polygon, *entry) : convertForSoftware(polygon, *entry->shape);
        }
    }
    // The hook sees converted coordinates and the polygons as they were before R3DMESH_build
    // merges them.
    if (binding.beforeMeshes) binding.beforeMeshes(object);
    if (binding.buildMeshes) R3DMESH_build(object);
    if (binding.keepFixedPoint || !R3DPIPE_is3d()) R3DOBJ_fixuv(object);
}

void R3DTEX_rebindclone(PCOB& object, TextureSlotList slots) {
    for (TextureRef& reference : object.textures) {
        if (reference.kind == DrawKind::Flat || !reference.shape) continue;
        // The coordinates are not worked out again, so the shape found must have the size and
        // place in its cell of the one bound before. That holds for a clone, which shares its
        // source's entries.
        if (const std::optional<TextureEntry> entry = R3DTEX_findforclone(shapeNameOf(reference).view(), slots)) {
            reference.texture = entry->texture;
            reference.shape = entry->shape;
        } else if (reference.entry) {
            reference.texture = reference.entry->texture;
        }
    }
}

void R3DTEX_refreshpalettes(PCOB& object) {
    for (TextureRef& reference : object.textures) {
        if (!reference.entry) continue;
        const TextureSlot& slot = texturetables.slots[reference.entry->slot];
        // A variant of -1, or one beyond the slot's table, falls back to the plain palette.
        const bool hasVariant = reference.variant >= 0 && reference.variant < std::ssize(slot.variantPalettes);
        reference.palette = hasVariant ? slot.variantPalettes[reference.variant] : slot.palette;
    }
}

void R3DTEX_enable(PCOB& object, bool on) {
    for (TextureRef& reference : object.textures) {
        // The entry is kept while textures are off, so that they can return. What returns is the
        // entry's own texture; a reference that showed a clone's needs R3DTEX_rebindclone again.
        if (reference.entry) reference.texture = on ? reference.entry->texture : nullptr;
    }
}
