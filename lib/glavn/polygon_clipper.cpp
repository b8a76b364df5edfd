/*
 * Clips a triangle or quad one plane at a time and either draws the rest as a fan or hands back
 * its corners. `load` copies the corners into the shared `buffer`; each `cut` then appends the new
 * corners there and returns an `Outline` of slot numbers, so vertices are never moved. Between
 * `load` and the end, u and v are held multiplied by rhw and must be divided again before anyone
 * uses them. Each new polygon overwrites the one before it.
 */
#include "lib/glavn/polygon_clipper.h"

#include <algorithm>
#include <array>

#include "lib/glavn/driver.h"

namespace {

// Six cuts of a convex quad need 16 slots. Even codes that contradict the positions cannot fill this many, because a
// cut of n corners makes at most n new ones and leaves at most 1.5 n.
constexpr size_t kClipBufferSize = 100;

// The depth cuts come first because they change x and y, after which `crossingCode` works out the
// side bits afresh.
constexpr std::array kPlaneOrder = {kClipCodeNear, kClipCodeFar,  kClipCodeBottom,
                                    kClipCodeTop,  kClipCodeLeft, kClipCodeRight};
constexpr ClipCode kDepthPlanes = kClipCodeNear | kClipCodeFar;
constexpr ClipCode kVerticalPlanes = kClipCodeTop | kClipCodeBottom;
constexpr ClipCode kHorizontalPlanes = kClipCodeLeft | kClipCodeRight;

constexpr int kAlphaShift = 24;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kGreyStep = 0x010101;

struct ClipBuffer {
    std::array<DriverVertex, kClipBufferSize> vertices;
    std::array<ClipCode, kClipBufferSize> codes{};
    uint32_t used = 0;
};

ClipBuffer buffer;

// The corners of a polygon, as slots of the clip buffer.
struct Outline {
    std::array<uint8_t, kClipBufferSize> slots;
    size_t count = 0;

    void add(uint32_t slot) { slots[count++] = static_cast<uint8_t>(slot); }
    std::span<const uint8_t> corners() const { return {slots.data(), count}; }
};

using VertexField = float DriverVertex::*;

struct Plane {
    VertexField field;
    float bound;
};

Plane planeOf(ClipCode bit) {
    const ClipVolume& volume = getclipvolume();
    switch (bit) {
        case kClipCodeNear: return {&DriverVertex::rhw, volume.nearLimit};
        case kClipCodeFar: return {&DriverVertex::rhw, volume.farLimit};
        case kClipCodeBottom: return {&DriverVertex::y, volume.bottom};
        case kClipCodeTop: return {&DriverVertex::y, volume.top};
        case kClipCodeLeft: return {&DriverVertex::x, volume.left};
        default: return {&DriverVertex::x, volume.right};
    }
}

// `along` leaves 0..1 when one end is behind the eye, so the result is held inside its byte.
uint32_t mixByte(uint32_t start, uint32_t end, int shift, float along) {
    const auto from = static_cast<int>(start >> shift & 0xFF);
    const auto to = static_cast<int>(end >> shift & 0xFF);
    // The limits keep the conversion to int in range. The argument order matters: when the product
    // is not a number, std::min returns its first argument, 255, so the cast never sees it. In the
    // normal case, 200 to 100 at 0.25 changes by 25 and gives 175.
    const float change = std::max(-255.0f, std::min(255.0f, static_cast<float>(from - to) * along));
    return static_cast<uint32_t>(std::clamp(from - static_cast<int>(change), 0, 255)) << shift;
}

uint32_t mixColour(VertexFormat format, uint32_t start, uint32_t end, float along) {
    const auto mix = [&](int shift) { return mixByte(start, end, shift, along); };
    switch (format) {
        // The lowest byte stands for all three channels: 0x80 times the grey step is 0x808080.
        case VertexFormat::Grey: return kOpaque | mix(0) * kGreyStep;
        case VertexFormat::Rgba: return mix(kAlphaShift) | mix(16) | mix(8) | mix(0);
        case VertexFormat::Alpha: return mix(kAlphaShift) | (start & ~kOpaque);
        case VertexFormat::GreyAlpha: return mix(kAlphaShift) | mix(0) * kGreyStep;
        default: return start;
    }
}

DriverVertex crossing(VertexFormat format, const DriverVertex& start, const DriverVertex& end, ClipCode bit) {
    const auto [field, bound] = planeOf(bit);
    // `cut` calls this for edges whose ends have different codes for this plane, so the two field
    // values are expected to differ.
    const float along = (start.*field - bound) / (start.*field - end.*field);
    const auto mix = [along](float from, float to) { return from - (from - to) * along; };
    DriverVertex vertex{.x = mix(start.x, end.x),
                        .y = mix(start.y, end.y),
                        .z = mix(start.z, end.z),
                        .rhw = mix(start.rhw, end.rhw),
                        .colour = mixColour(format, start.colour, end.colour, along),
                        .specular = 0,
                        .u = mix(start.u, end.u),
                        .v = mix(start.v, end.v)};
    // Rounding could leave the mixed value just off the plane, so the exact bound replaces it. The
    // depth below is set outright for the same reason.
    vertex.*field = bound;
    if (bit & kDepthPlanes) vertex.z = bit == kClipCodeNear ? 0.0f : 1.0f;
    return vertex;
}

// Only the bits of the planes still to come need to be exact.
ClipCode crossingCode(const DriverVertex& vertex, ClipCode startCode, ClipCode bit) {
    const ClipCode sides = clipcode(vertex.x, vertex.y, 0) & (kVerticalPlanes | kHorizontalPlanes);
    if (bit & kDepthPlanes) return kClipCodeNear | sides;
    if (bit & kVerticalPlanes) return (startCode & kDepthPlanes) | bit | (sides & kHorizontalPlanes);
    return (startCode & ~kHorizontalPlanes) | bit;
}

Outline cut(VertexFormat format, const Outline& outline, ClipCode bit) {
    Outline kept;
    // Starting from the last corner makes the closing edge the first one handled. The outline must
    // not be empty, which the callers ensure.
    uint8_t start = outline.corners().back();
    for (const uint8_t end : outline.corners()) {
        const ClipCode startCode = buffer.codes[start];
        // Each edge adds its start if that is inside, then its crossing if the codes differ, which
        // keeps the corners in order. A triangle in slots 0, 1, 2 with only corner 0 outside
        // becomes 2, 3, 4, 1, where 3 and 4 are the new slots.
        if (!(startCode & bit)) kept.add(start);
        if ((startCode ^ buffer.codes[end]) & bit) {
            const uint32_t slot = buffer.used++;
            buffer.vertices[slot] = crossing(format, buffer.vertices[start], buffer.vertices[end], bit);
            buffer.codes[slot] = crossingCode(buffer.vertices[slot], startCode, bit);
            kept.add(slot);
        }
        start = end;
    }
    return kept;
}

Outline load(std::span<const DriverVertex* const> corners, std::span<const ClipCode> codes) {
    Outline outline;
    for (buffer.used = 0; buffer.used < corners.size(); ++buffer.used) {
        DriverVertex& vertex = buffer.vertices[buffer.used] = *corners[buffer.used];
        // u and v do not vary linearly across the screen, but u * rhw and v * rhw do, so the cuts
        // can mix them like x and y. The caller's vertices stay unchanged.
        vertex.u *= vertex.rhw;
        vertex.v *= vertex.rhw;
        buffer.codes[buffer.used] = codes[buffer.used];
        outline.add(buffer.used);
    }
    return outline;
}

bool liesOutsideOnePlane(const Outline& outline) {
    ClipCode shared = 0xFF;
    // A bit that survives in all corners means that the whole outline is beyond that one plane.
    for (const uint8_t slot : outline.corners()) shared &= buffer.codes[slot];
    return shared != 0;
}

void drawFan(const Outline& outline) {
    // An outline names each slot once, so no vertex is divided twice.
    for (const uint8_t slot : outline.corners()) {
        DriverVertex& vertex = buffer.vertices[slot];
        vertex.u /= vertex.rhw;
        vertex.v /= vertex.rhw;
    }
    std::array<uint32_t, 3 * kClipBufferSize> fan;
    size_t length = 0;
    // All triangles share the first corner: a quad gives 0 1 2 and 0 2 3. The indices are buffer
    // slots, so the whole vertex array goes to the driver with them.
    for (size_t i = 1; i + 1 < outline.count; ++i) {
        for (const size_t corner : {size_t{0}, i, i + 1}) fan[length++] = outline.slots[corner];
    }
    glaven.drawtrimesh(static_cast<int32_t>(length / 3), buffer.vertices.data(), fan.data());
}

}  // namespace

bool drawClippedPolygon(VertexFormat format, std::span<const DriverVertex* const> corners,
                        std::span<const ClipCode> codes, ClipCode planes) {
    const bool knownFormat = format >= VertexFormat::Flat && format <= VertexFormat::GreyAlpha;
    // A refused format or corner count gives the same false as a polygon that is clipped away.
    if (!knownFormat || format == VertexFormat::Unclipped || corners.size() < 3 || corners.size() > 4) return false;
    if (format == VertexFormat::NearOnly) planes &= kClipCodeNear;

    Outline outline = load(corners, codes);
    for (const ClipCode bit : kPlaneOrder) {
        if (planes & bit) outline = cut(format, outline, bit);
        // This must be tested before the next plane, because `cut` reads the last corner of its
        // outline.
        if (outline.count < 3) return false;
    }
    // The sides were not cut for this format, so a polygon wholly beyond one of them is dropped
    // here by its codes.
    if (format == VertexFormat::NearOnly && liesOutsideOnePlane(outline)) return false;
    drawFan(outline);
    return true;
}

NearCut cutAtNearPlane(VertexFormat format, std::span<const DriverVertex* const> corners,
                       std::span<const ClipCode> codes) {
    NearCut kept;
    const bool knownFormat = format >= VertexFormat::Flat && format <= VertexFormat::GreyAlpha;
    if (!knownFormat || format == VertexFormat::Unclipped || corners.size() < 3 || corners.size() > 4) return kept;
    // No other plane is applied, so corners beyond the far plane or the sides stay in the result.
    // When every corner is too near, the count stays 0.
    const Outline outline = cut(format, load(corners, codes), kClipCodeNear);
    for (const uint8_t slot : outline.corners()) {
        DriverVertex& vertex = kept.corners[kept.count++] = buffer.vertices[slot];
        vertex.u /= vertex.rhw;
        vertex.v /= vertex.rhw;
    }
    return kept;
}
