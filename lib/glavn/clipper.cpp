/*
 * Sorts primitives by the clip codes of their corners. A bit common to all corners means that all
 * lie beyond one plane, so nothing can be visible; a bit in any corner that the current mask also
 * holds sends the primitive to the polygon clipper; the rest goes to the driver. `MeshBatch`
 * applies the same tests to indexed meshes and joins the uncut triangles into larger submissions.
 * The vertex format is shared state and governs what is submitted after it is set.
 */
#include "lib/glavn/clipper.h"

#include "lib/glavn/driver.h"
#include "lib/glavn/polygon_clipper.h"

namespace {

constexpr size_t kBatchIndices = 2000;

// A batch longer than this is sent ahead of a clipped triangle, which keeps large runs roughly in order.
constexpr size_t kMostWaitingInTriangleMesh = 200;
// Counted in triangles, as above. Whole quads never wait in the batch, only the uncut halves of
// split ones, so a few are enough.
constexpr size_t kMostWaitingInQuadMesh = 4;

struct ClipperState {
    VertexFormat format = VertexFormat::Flat;
    ClipCode mask = 0xFF;  // the planes that cause clipping in software
};

ClipperState clipper;

// Gathers the visible triangles of one mesh into indexed submissions.
class MeshBatch {
public:
    MeshBatch(std::span<const DriverVertex> vertices, std::span<const ClipCode> codes, size_t mostWaiting)
        : vertices_(vertices), codes_(codes), mostWaiting_(mostWaiting) {}

    void addTriangle(uint32_t a, uint32_t b, uint32_t c) {
        // Codes 0x10, 0x14 and 0x10 share the left bit, so the triangle is dropped. Codes 0x10 and
        // 0x20 share none: such a triangle may cross the view and has to go on.
        if (codes_[a] & codes_[b] & codes_[c]) return;
        // With the near-only mask of 0x01, a triangle that merely sticks out on the left (0x10) is
        // not cut and joins the batch.
        if ((codes_[a] | codes_[b] | codes_[c]) & clipper.mask) {
            // The cut triangle is drawn at once, so a shorter batch that is still waiting will be
            // drawn after it.
            if (length_ / 3 > mostWaiting_) submit();
            drawtricodes({&vertices_[a], &vertices_[b], &vertices_[c]}, {codes_[a], codes_[b], codes_[c]});
            return;
        }
        for (const uint32_t index : {a, b, c}) indices_[length_++] = index;
        // Keeps room for the next triangle, so the write above needs no check. With 2000 entries
        // the batch goes out at 1998 indices, which is 666 triangles.
        if (indices_.size() - length_ < 3) submit();
    }

    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        if (codes_[a] & codes_[b] & codes_[c] & codes_[d]) return;
        if ((codes_[a] | codes_[b] | codes_[c] | codes_[d]) & clipper.mask) {
            // Split along the diagonal from a to c. Each half is tested again, so one may be
            // dropped or batched while the other is cut.
            addTriangle(a, b, c);
            addTriangle(a, c, d);
        } else {
            // Goes to the driver immediately, ahead of any triangles waiting in the batch.
            glaven.drawquad(vertices_[a], vertices_[b], vertices_[c], vertices_[d]);
        }
    }

    void submit() {
        if (length_ > 0) glaven.drawtrimesh(static_cast<int32_t>(length_ / 3), vertices_.data(), indices_.data());
        // The buffer is reused from the start. Nothing submits on destruction, so whoever fills a
        // batch must end with this call or lose the remainder.
        length_ = 0;
    }

private:
    std::span<const DriverVertex> vertices_;
    std::span<const ClipCode> codes_;
    size_t mostWaiting_;
    std::array<uint32_t, kBatchIndices> indices_;
    size_t length_ = 0;
};

}  // namespace

void setvertexformat(VertexFormat format) {
    // Format and mask are replaced together, so a near-only mask cannot outlive its format.
    clipper = {.format = format, .mask = format == VertexFormat::NearOnly ? kClipCodeNear : ClipCode{0xFF}};
}

bool clippolygon(std::span<const DriverVertex* const> corners, std::span<const ClipCode> codes, ClipCode planes) {
    return drawClippedPolygon(clipper.format, corners, codes, planes);
}

NearCut cutatnearplane(std::span<const DriverVertex* const> corners, std::span<const ClipCode> codes) {
    return cutAtNearPlane(clipper.format, corners, codes);
}

void drawtricodes(const DriverTriangle& corners, const std::array<ClipCode, 3>& codes) {
    if (codes[0] & codes[1] & codes[2]) return;
    // Only planes that some corner lies beyond and that the mask allows are passed on, which
    // spares the clipper the others.
    if (const ClipCode planes = (codes[0] | codes[1] | codes[2]) & clipper.mask) {
        clippolygon(corners, codes, planes);
    } else {
        glaven.drawtri(*corners[0], *corners[1], *corners[2]);
    }
}

void drawquadcodes(const DriverQuad& corners, const std::array<ClipCode, 4>& codes) {
    if (codes[0] & codes[1] & codes[2] & codes[3]) return;
    if ((codes[0] | codes[1] | codes[2] | codes[3]) & clipper.mask) {
        drawtricodes({corners[0], corners[1], corners[2]}, {codes[0], codes[1], codes[2]});
        drawtricodes({corners[0], corners[2], corners[3]}, {codes[0], codes[2], codes[3]});
    } else {
        glaven.drawquad(*corners[0], *corners[1], *corners[2], *corners[3]);
    }
}

void cliptri(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    drawtricodes({&a, &b, &c}, {clipcode(a), clipcode(b), clipcode(c)});
}

void clipquad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    drawquadcodes({&a, &b, &c, &d}, {clipcode(a), clipcode(b), clipcode(c), clipcode(d)});
}

void cliptrimesh(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                 std::span<const ClipCode> codes) {
    MeshBatch batch(vertices, codes, kMostWaitingInTriangleMesh);
    // Indices left over after the last full triangle are ignored. Each index must be valid for
    // both the vertices and the codes, as neither is checked.
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) batch.addTriangle(indices[i], indices[i + 1], indices[i + 2]);
    batch.submit();
}

void clipquadmesh(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                  std::span<const ClipCode> codes) {
    MeshBatch batch(vertices, codes, kMostWaitingInQuadMesh);
    for (size_t i = 0; i + 4 <= indices.size(); i += 4) {
        batch.addQuad(indices[i], indices[i + 1], indices[i + 2], indices[i + 3]);
    }
    batch.submit();
}

void drawtrimeshcodes(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                      std::span<const ClipCode> codes) {
    // Each triangle is submitted on its own, which keeps the order of the mesh, unlike
    // `cliptrimesh`.
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        drawtricodes({&vertices[a], &vertices[b], &vertices[c]}, {codes[a], codes[b], codes[c]});
    }
}

void drawquadmeshcodes(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                       std::span<const ClipCode> codes) {
    for (size_t i = 0; i + 4 <= indices.size(); i += 4) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2], d = indices[i + 3];
        drawquadcodes({&vertices[a], &vertices[b], &vertices[c], &vertices[d]},
                      {codes[a], codes[b], codes[c], codes[d]});
    }
}

void drawlinemeshcodes(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                       std::span<const ClipCode> codes) {
    for (size_t i = 0; i + 2 <= indices.size(); i += 2) {
        const uint32_t a = indices[i], b = indices[i + 1];
        clipline3d(vertices[a], vertices[b], codes[a], codes[b]);
    }
}

void cliptristrip(std::span<const DriverVertex> vertices, std::span<const ClipCode> codes) {
    // A strip of n vertices gives n - 2 triangles, and none below three. Corners are passed in
    // strip order without swapping, so the winding of a regular strip alternates.
    for (size_t i = 0; i + 3 <= vertices.size(); ++i) {
        drawtricodes({&vertices[i], &vertices[i + 1], &vertices[i + 2]}, {codes[i], codes[i + 1], codes[i + 2]});
    }
}
