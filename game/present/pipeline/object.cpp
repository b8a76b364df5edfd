/*
 * Searches, edits and rescales a run-time model in place. Parts and bones are singly linked lists,
 * searched by reduced names; one helper returns the link itself, so that the same search serves
 * finding and unlinking. Texture references are found by their exact names. Taking a node out only
 * relinks the list and frees no memory.
 */
#include "game/present/pipeline/object.h"

#include <algorithm>
#include <utility>

namespace {

bool matchesFromStart(std::string_view pattern, std::string_view name) {
    for (size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] == '*') return true;
        // A "?" needs a character to stand for, so a name that ends early fails here too.
        if (at == name.size() || (pattern[at] != '?' && pattern[at] != name[at])) return false;
    }
    return pattern.size() == name.size();
}

bool matches(std::string_view pattern, std::string_view name) {
    if (!pattern.starts_with('*')) return matchesFromStart(pattern, name);
    pattern.remove_prefix(1);
    // Tries each place in the name as a start: "*post" meets "leftpost" at 4. The test for 0 gives
    // an empty name its one try.
    for (size_t start = 0; start == 0 || start < name.size(); ++start) {
        if (matchesFromStart(pattern, name.substr(start))) return true;
    }
    return false;
}

// The link that leads to the first node of that name, or the null link at the end of the list.
template <typename Node>
Node*& linkTo(Node*& first, std::string_view name) {
    const std::string wanted = R3DOBJ_basename(name);
    // Points at the pointer under test, first the list's head and then a node's next, so that
    // unlinking the first node needs no special case.
    Node** link = &first;
    while (*link && R3DOBJ_basename((*link)->name.view()) != wanted) link = &(*link)->next;
    return *link;
}

template <typename Node>
Node* unlink(Node*& first, std::string_view name) {
    Node*& link = linkTo(first, name);
    Node* node = link;
    if (node) link = std::exchange(node->next, nullptr);
    return node;
}

}  // namespace

std::string R3DOBJ_basename(std::string_view name) {
    // "Arm_01" gives "arm". A name of digits alone gives an empty one, since npos + 1 is 0.
    std::string base(name.substr(0, name.find_last_not_of("0123456789_") + 1));
    for (char& letter : base) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return base;
}

PCOBPart* R3DOBJ_findpart(const PCOB& object, std::string_view pattern, int match) {
    const std::string wanted = R3DOBJ_basename(pattern);
    for (PCOBPart& part : object.parts()) {
        // The count drops only on a hit: with match 2, the second hit brings it to 0. Values below
        // 1 act as 1.
        if (matches(wanted, R3DOBJ_basename(part.name.view())) && --match <= 0) return &part;
    }
    return nullptr;
}

PCOBBone* R3DOBJ_findbone(const PCOB& object, std::string_view name) {
    PCOBBone* first = object.firstBone;
    return linkTo(first, name);
}

PCOBPart* R3DOBJ_detachpart(PCOB& object, std::string_view name) {
    PCOBPart* part = unlink(object.firstPart, name);
    if (part) --object.partCount;
    return part;
}

PCOBBone* R3DOBJ_removebone(PCOB& object, std::string_view name) {
    PCOBBone* removed = unlink(object.firstBone, name);
    if (!removed) return nullptr;
    // Counts again from 0 to close the gap in the indexes: when bone 1 of 0, 1 and 2 goes, bone 2
    // becomes 1, and if it hung from bone 1 it now hangs from that bone's parent.
    object.boneCount = 0;
    for (PCOBBone& bone : object.bones()) {
        if (bone.parent == removed) bone.parent = removed->parent;
        bone.index = object.boneCount++;
    }
    return removed;
}

TextureRef* R3DOBJ_findtexture(const PCOB& object, std::string_view name) {
    size_t index = 0;
    return R3DOBJ_findtexturefrom(object, name, index);
}

TextureRef* R3DOBJ_findtexturefrom(const PCOB& object, std::string_view name, size_t& index) {
    while (index < object.textures.size()) {
        // Steps past the entry before testing it, so that another call with the same index goes on
        // to the next hit.
        TextureRef& reference = object.textures[index++];
        if (reference.name.view() == name) return &reference;
    }
    return nullptr;
}

ShapeRecord* R3DOBJ_findshape(std::string_view name, std::span<ShapeFile* const> files) {
    for (ShapeFile* file : files) {
        if (ShapeRecord* shape = findshape(file, name)) return shape;
    }
    return nullptr;
}

void R3DOBJ_scale(PCOB& object, float factor) {
    for (PCOBBone& bone : object.bones()) R3DOBJ_scalebone(bone, factor);
    for (PCOBPart& part : object.parts()) R3DOBJ_scalepart(part, factor);
}

// Works in place, so factors multiply: 2 and then 3 make 6.
void R3DOBJ_scalebone(PCOBBone& bone, float factor) {
    bone.pivot = bone.pivot * factor;
    vecscale(bone.positions, factor, bone.positions);
}

void R3DOBJ_scalepart(PCOBPart& part, float factor) {
    vecscale(part.vertices, factor, part.vertices);
}

void R3DOBJ_fixuv(PCOB& object) {
    for (PCOBPart& part : object.parts()) {
        for (PCOBPolygon& polygon : part.polygons) {
            if (polygon.cornerCount == 3) {
                // Texel 5 becomes 327680. A second call would shift again, so run this once for
                // each set of texels.
                for (TexturePoint& texel : std::span(polygon.uv).first(3)) texel = {texel.u << 16, texel.v << 16};
            }
            // Copied after the shift, so that the closing pair is in the same units as the first.
            polygon.uv.back() = polygon.uv.front();
        }
    }
}

void R3DOBJ_setoverlay(PCOB& object, DriverTexture* texture, const void* palette) {
    object.overlayTexture = texture;
    object.overlayPalette = palette;
}

std::span<uint8_t> R3DOBJ_copyblock(std::string_view name, ByteSpan source, MemType memory) {
    const std::span<uint8_t> block = reservebytes(name, std::ssize(source), memory);
    // The block's size sets the amount, so an empty block means that nothing is copied.
    std::ranges::copy(source.first(block.size()), block.begin());
    return block;
}
