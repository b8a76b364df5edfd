/*
 * Sets the colours of vertices that are already in polygon lists, either to one colour or to a
 * blend of words kept for each output vertex. The words belong to the caller, and each part holds
 * pointers to where its own begin. A word is found by counting output vertices in polygon order,
 * so data and polygons must stay in step; the swap and copy functions move the words when polygons
 * move.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "game/present/pipeline/object_colour.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

size_t outputVertices(std::span<const PCOBPolygon> polygons) {
    size_t count = 0;
    for (const PCOBPolygon& polygon : polygons) {
        count += polygon.list ? polygon.list->vertices.size() : polygon.cornerCount;
    }
    return count;
}

template <typename Visit>
void forEachListedVertex(const PCOBPart& part, Visit visit) {
    for (const PCOBPolygon& polygon : part.polygons) {
        if (polygon.list) std::ranges::for_each(polygon.list->vertices, visit);
    }
}

struct ChannelWeights {
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};

// Makes one weight for each channel, with a negative weight taken as 0. A tint of 0 means no tint,
// not black. Otherwise a weight of 256 with a red of 128 gives 128 for red.
ChannelWeights tinted(int32_t signedWeight, uint32_t tint) {
    const auto weight = static_cast<uint32_t>(std::max(signedWeight, 0));
    if (tint == 0) return {weight, weight, weight};
    return {weight * argbRed(tint) >> 8, weight * argbGreen(tint) >> 8, weight * argbBlue(tint) >> 8};
}

// The sum is formed before it is scaled down and capped. Two reds of 200 with weights 256 and 128
// make 76800, which is 300 after the shift and is held at 255.
uint32_t blend(uint32_t first, const ChannelWeights& ofFirst, uint32_t second, const ChannelWeights& ofSecond) {
    const auto channel = [](uint32_t sum) { return std::min(sum >> 8, 255u); };
    return makeArgb(0xFF, channel(ofFirst.red * argbRed(first) + ofSecond.red * argbRed(second)),
                    channel(ofFirst.green * argbGreen(first) + ofSecond.green * argbGreen(second)),
                    channel(ofFirst.blue * argbBlue(first) + ofSecond.blue * argbBlue(second)));
}

}  // namespace

void R3DOBJ_setcolour(PCOB& object, uint32_t colour, bool paintVertices) {
    object.colour = colour;
    if (!paintVertices) return;
    for (PCOBPart& part : object.parts()) {
        // Stores the new colour and compares the old one in one step, so a part that was last
        // painted in this colour is not walked again.
        if (std::exchange(part.lightCache, colour) == colour) continue;
        forEachListedVertex(part, [&](DriverVertex& vertex) { vertex.colour = colour; });
    }
}

int32_t R3DOBJ_partoutverts(const PCOBPart& part) {
    return static_cast<int32_t>(outputVertices(part.polygons));
}

int32_t R3DOBJ_countoutverts(const PCOB& object) {
    int32_t count = 0;
    for (const PCOBPart& part : object.parts()) count += R3DOBJ_partoutverts(part);
    return count;
}

void R3DOBJ_gathercolours(const PCOB& object, std::span<uint32_t> out, int32_t stride) {
    size_t at = 0;
    const auto put = [&](uint32_t colour) {
        // Colours that do not fit are dropped, but the place still moves on. Words between two
        // places are left as they were.
        if (at < out.size()) out[at] = colour;
        at += stride;
    };
    for (const PCOBPart& part : object.parts()) {
        for (const PCOBPolygon& polygon : part.polygons) {
            if (polygon.list) {
                std::ranges::for_each(polygon.list->vertices, put, &DriverVertex::colour);
            } else {
                std::ranges::for_each(std::span(polygon.colours).first(polygon.cornerCount), put);
            }
        }
    }
}

bool R3DOBJ_setvertdata(PCOB& object, int32_t array, std::span<uint32_t> data, int32_t stride) {
    // The product is taken in 64 bits so that it cannot overflow, and the test comes before the
    // first part is changed.
    if (stride <= 0 || std::ssize(data) < int64_t{R3DOBJ_countoutverts(object)} * stride) return false;
    uint32_t* next = data.data();
    for (PCOBPart& part : object.parts()) {
        part.dataStride = stride;
        part.data[array] = next;
        // Parts follow each other without gaps: one with 10 output vertices and a stride of 3
        // takes 30 words.
        next += R3DOBJ_partoutverts(part) * stride;
    }
    return true;
}

void R3DOBJ_selectvertdata(PCOB& object, int32_t array) {
    for (PCOBPart& part : object.parts()) part.selectedData = std::clamp(array, 0, kVertexDataArrays - 1);
}

void R3DOBJ_blendlight(PCOB& object, int32_t wordA, int32_t weightA, int32_t wordB, int32_t weightB) {
    const ChannelWeights ofA = tinted(weightA, object.colour);
    const ChannelWeights ofB = tinted(weightB, object.colour);
    for (const PCOBPart& part : object.parts()) {
        const uint32_t* words = part.data[part.selectedData];
        // A part without the selected data, or with too few words for a vertex, keeps the colours
        // it has.
        if (!words || std::max(wordA, wordB) >= part.dataStride) continue;
        forEachListedVertex(part, [&](DriverVertex& vertex) {
            vertex.colour = blend(words[wordA], ofA, words[wordB], ofB);
            words += part.dataStride;
        });
    }
}

// The offsets are counted from the polygons as they stand now, which is why the polygons must be
// exchanged afterwards. The selected array and the others are all moved.
void R3DOBJ_swappolydata(PCOBPart& part, size_t polygonA, size_t polygonB) {
    if (polygonA == polygonB || part.dataStride == 0) return;
    const auto [first, second] = std::minmax(polygonA, polygonB);
    const auto wordsBefore = [&](size_t polygon) {
        return outputVertices(part.polygons.first(polygon)) * part.dataStride;
    };
    const size_t start = wordsBefore(first);
    const size_t between = wordsBefore(first + 1);
    const size_t secondStart = wordsBefore(second);
    const size_t end = wordsBefore(second + 1);
    // By rotation, because a triangle and a quad do not fit each other's place.
    for (uint32_t* words : part.data) {
        if (!words) continue;
        // With A, M, B for the first polygon, those between and the second, this turns A M B into
        // B A M and returns where A now starts. The next rotation turns A M into M A, which leaves
        // B M A.
        uint32_t* const movedFirst = std::rotate(words + start, words + secondStart, words + end);
        std::rotate(movedFirst, movedFirst + (between - start), words + end);
    }
}

// `from`, `to` and `count` are in output vertices, not polygons or words.
void R3DOBJ_copyvertdata(PCOBPart& part, size_t from, size_t to, size_t count) {
    if (from == to) return;
    const size_t stride = part.dataStride;
    for (uint32_t* words : part.data) {
        // The two ranges may overlap when polygons are moved by a short way, which memmove allows.
        if (words) std::memmove(words + to * stride, words + from * stride, count * stride * sizeof *words);
    }
}
